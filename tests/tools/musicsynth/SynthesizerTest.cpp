/*
 * Renders the tiny score to stereo samples and checks length, peak, loudness and repeatability.
 * Parsing and arranging come first, since the renderer takes both the score and its notes.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "TinyScore.h"
#include "tools/musicsynth/Arranger.h"
#include "tools/musicsynth/Synthesizer.h"

using namespace musicsynth;

namespace {

StereoBuffer RenderTiny() {
    const Score score = ParseText(kTinyScore);
    return Synthesizer::Render(score, Arranger::Arrange(score));
}

} // namespace

TEST(Synthesizer, RendersTheScoreLengthAtFixedPeak) {
    const StereoBuffer track = RenderTiny();
    EXPECT_EQ(track.sampleRate, 44100);
    // 12.5 s times 44100 frames; the tail is part of the rendered length.
    ASSERT_EQ(track.left.size(), 551250u); // 12.5 s
    ASSERT_EQ(track.right.size(), track.left.size());
    float peak = 0.0f;
    double energy = 0.0;
    for (size_t n = 0; n < track.left.size(); ++n) {
        // The peak is taken over both channels together, so one of them may stay below kPeak.
        peak = std::max({peak, std::abs(track.left[n]), std::abs(track.right[n])});
        energy += track.left[n] * track.left[n];
    }
    EXPECT_NEAR(peak, Synthesizer::kPeak, 1e-4);
    EXPECT_GT(std::sqrt(energy / track.left.size()), 0.02); // not silent
    EXPECT_EQ(track.left.back(), 0.0f);                     // faded out
}

// Compares floats exactly, and each render parses the score afresh, so state left over from the
// first render would show up.
TEST(Synthesizer, SameScoreSameSamples) {
    const StereoBuffer a = RenderTiny();
    const StereoBuffer b = RenderTiny();
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TEST(Synthesizer, SeedChangesOnlyTheNoise) {
    Score score = ParseText(kTinyScore);
    const auto notes = Arranger::Arrange(score);
    const StereoBuffer a = Synthesizer::Render(score, notes);
    // The notes are reused, so the seed, 3 before, is the only input that differs. The beep's
    // noise oscillator gives it something to change.
    score.seed = 4;
    const StereoBuffer b = Synthesizer::Render(score, notes);
    EXPECT_NE(a.left, b.left);
}
