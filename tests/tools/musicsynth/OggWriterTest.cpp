/*
 * Encodes stereo samples to Ogg Vorbis in memory, writes the bytes to disk and reads them back
 * with libvorbisfile to compare length, format, title and loudness. Encoding and writing are
 * separate steps, so repeatability is checked on the bytes alone and the write error on a few
 * arbitrary bytes.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vorbis/vorbisfile.h>

#include "TinyScore.h"
#include "tools/musicsynth/Arranger.h"
#include "tools/musicsynth/OggWriter.h"
#include "tools/musicsynth/Synthesizer.h"

using namespace musicsynth;

namespace {

// A 440 Hz sine at half of full scale, about 100 frames per period. The right channel is the left
// one inverted, so the two channels differ.
StereoBuffer Tone(size_t frames) {
    StereoBuffer track;
    for (size_t n = 0; n < frames; ++n) {
        const float s = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * n / 44100.0));
        track.left.push_back(s);
        track.right.push_back(-s);
    }
    return track;
}

} // namespace

TEST(OggWriter, DecodesBackToTheSameLength) {
    const Score score = ParseText(kTinyScore);
    const StereoBuffer track = Synthesizer::Render(score, Arranger::Arrange(score));
    const std::string path = std::string(TRELLUNE_TOOLS_OUT_DIR) + "/tiny.ogg";
    OggWriter::Write(path, OggWriter::Encode(track, score.title));

    OggVorbis_File file;
    ASSERT_EQ(ov_fopen(path.c_str(), &file), 0);
    const vorbis_info* info = ov_info(&file, -1);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->rate, 44100);
    // Link -1 asks for the whole stream, counted in frames per channel: 12.5 s at 44100 Hz is
    // 551250.
    EXPECT_EQ(ov_pcm_total(&file, -1), static_cast<ogg_int64_t>(track.left.size()));
    EXPECT_NEAR(ov_time_total(&file, -1), 12.5, 1e-6);
    vorbis_comment* comment = ov_comment(&file, -1);
    ASSERT_NE(vorbis_comment_query(comment, "TITLE", 0), nullptr);
    EXPECT_STREQ(vorbis_comment_query(comment, "TITLE", 0), "TINY");

    // The decoded audio is the music, not silence.
    float** pcm = nullptr;
    int section = 0;
    double energy = 0.0;
    long frames = 0;
    // A read may return fewer frames than asked for; 0 marks the end and a negative value an
    // error. Both stop the loop, and the frame count below tells an early stop from a full read.
    for (long got; (got = ov_read_float(&file, &pcm, 4096, &section)) > 0; frames += got)
        for (long i = 0; i < got; ++i) energy += pcm[0][i] * pcm[0][i];
    EXPECT_EQ(frames, static_cast<long>(track.left.size()));
    EXPECT_GT(std::sqrt(energy / static_cast<double>(frames)), 0.02);
    // Also closes the file that ov_fopen opened.
    ov_clear(&file);
}

TEST(OggWriter, SameSamplesSameBytes) {
    const StereoBuffer track = Tone(44100);
    const auto a = OggWriter::Encode(track, "TONE");
    const auto b = OggWriter::Encode(track, "TONE");
    // Keeps two empty or header-sized results from passing as equal. Equality also covers the Ogg
    // stream serial number, which must not vary between calls.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
}

TEST(OggWriter, UnwritablePathNamesIt) {
    try {
        OggWriter::Write("/nonexistent-dir/x.ogg", {1, 2, 3});
        // Reached only when Write did not throw.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/x.ogg"), std::string::npos);
    }
}
