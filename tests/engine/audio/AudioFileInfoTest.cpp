/*
 * Checks that audio lengths are read from generated WAV and Ogg files and that unusable files are
 * refused. Each test starts the output at -1, which no real length can be, so an untouched value
 * shows.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "TestClips.h"
#include "engine/audio/AudioFileInfo.h"

namespace engine {
namespace {

TEST(AudioFileInfo, ReadsWavLengthFromHeader) {
    struct Case {
        double seconds;
        int rate;
        int channels;
    };
    // 0.25 s at 22050 Hz is 5512.5 frames; rounding to a whole frame shifts the length by about
    // 0.00002 s, within the tolerance.
    for (const Case c : {Case{1.0, 44100, 1}, Case{0.25, 22050, 2}, Case{2.5, 48000, 2}}) {
        const std::string path = testclips::WriteWav("len.wav", c.seconds, c.rate, c.channels);
        double got = -1.0;
        ASSERT_TRUE(AudioFileInfo::ReadDuration(path, got));
        EXPECT_NEAR(got, c.seconds, 1e-4) << c.rate << " Hz, " << c.channels << " ch";
    }
}

TEST(AudioFileInfo, ReadsOggVorbisLengthFromLastGranule) {
    // The last granule is 154350 samples, and 154350 / 44100 is exactly 3.5 s.
    const std::string path = testclips::WriteOggHeaders("len.ogg", 44100, 44100 * 3 + 22050);
    double got = -1.0;
    ASSERT_TRUE(AudioFileInfo::ReadDuration(path, got));
    EXPECT_NEAR(got, 3.5, 1e-9);
}

TEST(AudioFileInfo, RejectsMissingAndForeignFiles) {
    double got = -1.0;
    EXPECT_FALSE(AudioFileInfo::ReadDuration(testclips::TempPath("nope.wav"), got));
    const std::string junk = testclips::TempPath("junk.ogg");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(junk) << "this is not audio at all, just some words to fill more than sixty bytes";
    EXPECT_FALSE(AudioFileInfo::ReadDuration(junk, got));
    // Both refusals must leave the output as it was.
    EXPECT_EQ(got, -1.0);
}

} // namespace
} // namespace engine
