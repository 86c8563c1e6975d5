/*
 * Reads a sound file through libsndfile and reduces it to one channel at a lower rate. Cheap
 * checks on the file and its header come first, then a chunked read that averages channels and
 * neighbouring frames, then checks on how much really arrived. Failures leave as SongError with a
 * problem kind, which callers use to tell a bad file from a stop. Progress is reported after each
 * chunk and can end the work.
 */
#include "tools/songanalysis/SongDecoder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sndfile.h>

#include "tools/songanalysis/SongProblem.h"

namespace songanalysis {
namespace {

struct FileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

std::string Seconds(double s) { return std::to_string(static_cast<long long>(std::lround(s))) + " s"; }

} // namespace

DecodedSong SongDecoder::Decode(const std::string& path, const Progress& progress, double maxSeconds) {
    std::error_code ec;
    // The error_code overloads keep the filesystem library from throwing its own exception, so a
    // missing path or a folder ends up as Vanished.
    if (!std::filesystem::is_regular_file(path, ec)) throw SongError(SongProblem::Vanished, path + ": no such file");
    if (std::filesystem::file_size(path, ec) == 0 && !ec) throw SongError(SongProblem::Empty, path + ": empty file");
    SF_INFO info{};
    std::unique_ptr<SNDFILE, FileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) throw SongError(SongProblem::NotAudio, path + ": not a sound file (" + sf_strerror(nullptr) + ")");
    if (info.channels <= 0 || info.samplerate <= 0)
        throw SongError(SongProblem::NotAudio, path + ": no channels or sample rate");
    if (info.frames <= 0) throw SongError(SongProblem::Empty, path + ": no samples");
    // libsndfile reads a WAV or AIFF cut short up to where it stops, and says so only in its log.
    {
        // The remark counts only if it stands on the data line itself, before the next line break.
        // When it is absent, find returns npos, which is less than nothing, so the test fails as
        // it should.
        char log[8192] = {};
        sf_command(file.get(), SFC_GET_LOG_INFO, log, sizeof log);
        const std::string text(log);
        const size_t data = text.find("\ndata : ");
        if (data != std::string::npos && text.find("(should be", data) < text.find('\n', data + 1))
            throw SongError(SongProblem::Damaged, path + ": cut short (its header promises more than it holds)");
    }
    // The header's length is tested before decoding; the loop tests again on frames really read,
    // in case the header understates them.
    const double declared = static_cast<double>(info.frames) / info.samplerate;
    if (declared > maxSeconds)
        throw SongError(SongProblem::TooLong,
                        path + ": " + Seconds(declared) + " long, more than " + Seconds(maxSeconds));

    // Whole frames of the input fold into one output sample: a box filter is low-pass enough for
    // onsets and keeps the rate an exact divisor, so times stay exact.
    const int fold = std::max(1, info.samplerate / kMaxRate);
    DecodedSong out;
    out.sampleRate = info.samplerate / fold;
    out.mono.reserve(static_cast<size_t>(info.frames / fold + 1));

    constexpr sf_count_t kChunk = 16384;
    std::vector<float> buffer(static_cast<size_t>(kChunk * info.channels));
    // One output sample sums channels * fold values, so this makes it their mean: stereo with a
    // fold of 2 adds four values and scales by 1/4.
    const float scale = 1.0f / static_cast<float>(info.channels * fold);
    // acc and inFold outlive the chunks, so a fold may begin in one chunk and end in the next.
    // Frames left over at the end that do not fill a fold are dropped.
    float acc = 0;
    int inFold = 0;
    sf_count_t read = 0;
    while (true) {
        const sf_count_t got = sf_readf_float(file.get(), buffer.data(), kChunk);
        if (got <= 0) break;
        for (sf_count_t f = 0; f < got; ++f) {
            const float* frame = &buffer[static_cast<size_t>(f * info.channels)];
            for (int c = 0; c < info.channels; ++c) acc += frame[c];
            if (++inFold == fold) {
                out.mono.push_back(acc * scale);
                acc = 0;
                inFold = 0;
            }
        }
        // Counts input frames, not output samples, so it compares directly with info.frames.
        read += got;
        if (static_cast<double>(read) / info.samplerate > maxSeconds)
            throw SongError(SongProblem::TooLong, path + ": longer than " + Seconds(maxSeconds));
        if (progress && !progress(std::min(1.0, static_cast<double>(read) / static_cast<double>(info.frames))))
            throw SongError(SongProblem::Cancelled, path + ": stopped");
    }
    // A read error is fatal here only if nothing was decoded. After a partial read the 95% test
    // below decides: of a promised 200 s, at least 190 s must have arrived.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR && read == 0)
        throw SongError(SongProblem::Damaged, path + ": " + sf_strerror(file.get()));
    if (read == 0) throw SongError(SongProblem::Empty, path + ": no samples");
    // A file cut short decodes to less than its header promised.
    if (static_cast<double>(read) < 0.95 * static_cast<double>(info.frames))
        throw SongError(
            SongProblem::Damaged,
            path + ": ends after " + Seconds(static_cast<double>(read) / info.samplerate) + " of " + Seconds(declared));
    if (!std::filesystem::exists(path, ec))
        throw SongError(SongProblem::Vanished, path + ": removed while it was read");
    // One NaN or infinity would stay in BeatTracker's running low-pass filter for the rest of the
    // song.
    for (float& s : out.mono)
        if (!std::isfinite(s)) s = 0;
    return out;
}

} // namespace songanalysis
