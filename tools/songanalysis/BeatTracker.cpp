/*
 * Walks the mono song in hops of 256 samples and feeds each block to two aubio detectors, one for
 * beats and one for onsets, while measuring loudness and low-band rise itself. The energy, flux
 * and lowFlux rows gain one entry per hop, so index times hopSeconds is the time in each of them.
 * After the pass the tempo comes from the median beat gap. A progress callback that returns false
 * ends the pass with an exception.
 */
#include "tools/songanalysis/BeatTracker.h"

#include <algorithm>
#include <aubio/aubio.h>
#include <cmath>
#include <memory>

#include "tools/songanalysis/SongProblem.h"

namespace songanalysis {
namespace {

struct TempoDeleter {
    void operator()(aubio_tempo_t* t) const { del_aubio_tempo(t); }
};
struct OnsetDeleter {
    void operator()(aubio_onset_t* o) const { del_aubio_onset(o); }
};
struct VecDeleter {
    void operator()(fvec_t* v) const { del_fvec(v); }
};

// Works on a copy because nth_element reorders it. With an even count the upper middle value wins:
// 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

} // namespace

BeatTrack BeatTracker::Track(const DecodedSong& song, const Progress& progress) {
    BeatTrack out;
    const auto rate = static_cast<unsigned>(song.sampleRate);
    std::unique_ptr<aubio_tempo_t, TempoDeleter> tempo(new_aubio_tempo("default", kWindow, kHop, rate));
    std::unique_ptr<aubio_onset_t, OnsetDeleter> onset(new_aubio_onset("default", kWindow, kHop, rate));
    std::unique_ptr<fvec_t, VecDeleter> in(new_fvec(kHop)), tempoOut(new_fvec(2)), onsetOut(new_fvec(1));
    if (!tempo || !onset || !in || !tempoOut || !onsetOut)
        throw SongError(SongProblem::NotAudio, "the beat tracker cannot run at " + std::to_string(rate) + " Hz");
    aubio_onset_set_minioi_ms(onset.get(), 40);

    // A two-pole low-pass at ~150 Hz: where the kick and the bass say the beat is.
    const double w = 2.0 * 3.14159265358979 * 150.0 / rate;
    const float a = static_cast<float>(w / (1.0 + w));
    // Filter state and lastLow carry over from hop to hop; starting them afresh in a block would
    // show up as a false rise in lowFlux.
    float lp1 = 0, lp2 = 0, lastLow = 0;
    out.hopSeconds = static_cast<double>(kHop) / rate;
    // A tail shorter than one hop is dropped, which keeps the block reads inside the song: 1000
    // samples make 3 hops and leave 232 unheard.
    const size_t hops = song.mono.size() / kHop;
    out.energy.reserve(hops);
    out.flux.reserve(hops);
    for (size_t h = 0; h < hops; ++h) {
        const float* block = &song.mono[h * kHop];
        double sum = 0, low = 0;
        for (unsigned i = 0; i < kHop; ++i) {
            in->data[i] = block[i];
            sum += static_cast<double>(block[i]) * block[i];
            lp1 += a * (block[i] - lp1);
            lp2 += a * (lp1 - lp2);
            low += static_cast<double>(lp2) * lp2;
        }
        out.energy.push_back(static_cast<float>(std::sqrt(sum / kHop)));
        // The logarithm makes a rise count by ratio more than by size: a low-band RMS going from
        // 0.1 to 0.2 moves this from about 4.62 to 5.30, a rise of 0.69. Silence gives 0.
        const auto lowLevel = static_cast<float>(std::log1p(1000.0 * std::sqrt(low / kHop)));
        out.lowFlux.push_back(std::max(0.0f, lowLevel - lastLow));
        lastLow = lowLevel;
        aubio_tempo_do(tempo.get(), in.get(), tempoOut.get());
        if (tempoOut->data[0] != 0) out.beats.push_back(aubio_tempo_get_last_s(tempo.get()));
        aubio_onset_do(onset.get(), in.get(), onsetOut.get());
        out.flux.push_back(aubio_onset_get_descriptor(onset.get()));
        if (onsetOut->data[0] != 0) {
            out.onsets.push_back(aubio_onset_get_last_s(onset.get()));
            out.onsetStrength.push_back(aubio_onset_get_descriptor(onset.get()));
        }
        // Asked once in 512 hops, about 6 s of music at 22,050 Hz, starting with the first.
        if (progress && h % 512 == 0 && !progress(static_cast<double>(h) / static_cast<double>(hops)))
            throw SongError(SongProblem::Cancelled, "stopped");
    }
    out.confidence = aubio_tempo_get_confidence(tempo.get());
    out.trackerBeats = out.beats;
    std::vector<double> gaps;
    for (size_t i = 1; i < out.beats.size(); ++i) gaps.push_back(out.beats[i] - out.beats[i - 1]);
    const double gap = Median(gaps);
    // A gap of 0.5 s gives 120. With fewer than two beats there are no gaps, Median returns 0 and
    // the tempo stays 0.
    out.tempo = gap > 0 ? 60.0 / gap : 0;
    return out;
}

} // namespace songanalysis
