#include "engine/EngineFixture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/NullAudio.h"
#include "engine/scene/Resources.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioSource.h"

using namespace enginetest;

namespace {

// A silent mono 16-bit WAV of the given length.
void WriteWav(const std::string& path, double seconds) {
    const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), bytes);
}

class Audio : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) / "trellune-audio";
        std::filesystem::create_directories(folder);
        WriteWav((folder / "tone.wav").string(), 2.0);
        world->resources().AddAssetRoot(folder.string());
        ASSERT_TRUE(Load("audio"));
        music = Get<engine::AudioSource>("Music");
    }
    std::filesystem::path folder;
    engine::AudioSource* music = nullptr;
};

} // namespace

TEST_F(Audio, NullDeviceTimeFollowsPlayPauseSetTimeLoopAndStop) {
    music->Play();
    Seconds(1.0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.0f, 0.02f);
    music->Pause();
    Seconds(1.0);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.0f, 0.02f) << "paused, the time stands";
    music->UnPause();
    Seconds(0.5);
    EXPECT_NEAR(music->time(), 1.5f, 0.02f);
    music->SetTime(0.2f);
    EXPECT_NEAR(music->time(), 0.2f, 1e-4f);
    music->loop = true;
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->time(), 0.0f);
    music->SetTime(1.5f);
    music->Play();
    Seconds(1.0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 0.03f) << "looped past the 2 s end";
    music->loop = false;
    music->Stop();
    music->Play();
    Seconds(2.5);
    EXPECT_FALSE(music->isPlaying()) << "run to the end";
}

TEST_F(Audio, ListenerVolumeAndMuteAndAMissingClipIsSilent) {
    auto& device = static_cast<engine::NullAudio&>(world->audio());
    engine::AudioListener::SetVolume(*world, 0.3f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(*world), 0.3f);
    music->Play();
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.3f);
    Get<engine::AudioListener>("Listener")->SetEnabled(false);
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.0f) << "no listener, nothing heard";
    Get<engine::AudioListener>("Listener")->SetEnabled(true);
    EXPECT_FLOAT_EQ(device.EffectiveMusicVolume(), 0.3f);

    auto* missing = Get<engine::AudioSource>("Missing");
    missing->Play();
    EXPECT_FALSE(missing->isPlaying());
}
