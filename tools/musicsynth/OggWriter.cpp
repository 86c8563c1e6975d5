/*
 * Turns a stereo float track into Ogg Vorbis bytes in memory and saves such bytes to disk. Encode
 * sets up the libvorbis and libogg state, emits the header packets, then feeds the samples in
 * chunks, appending finished pages to the output vector. The libraries fix the order: headers
 * before audio, then a zero-length write to mark the end.
 */
#include "tools/musicsynth/OggWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vorbis/vorbisenc.h>

namespace musicsynth {
namespace {

void AppendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

// The left channel sets the frame count, so right must hold at least as many samples.
std::vector<unsigned char> OggWriter::Encode(const StereoBuffer& track, const std::string& title) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, track.sampleRate, kQuality) != 0) {
        // The throw skips the cleanup at the bottom, so info is released here.
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused 2 channels at " + std::to_string(track.sampleRate) +
                                 " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "ARTIST", "Trellune");

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x7e11);

    std::vector<unsigned char> out;
    ogg_page page;
    ogg_packet packet;
    {
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        // Audio starts on a fresh page, as players expect.
        while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
    }

    // Takes out the blocks that are ready. The null packet leaves the output to the bitrate
    // manager, which flushpacket reads from. pageout gives up only sufficiently filled pages, so a
    // remainder can stay in the stream between calls.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
            }
        }
    };

    constexpr size_t kChunk = 4096;
    const size_t frames = track.left.size();
    for (size_t at = 0; at < frames; at += kChunk) {
        // The last chunk may be shorter: 10000 frames go in as 4096, 4096 and 1808.
        const size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::copy_n(track.left.begin() + static_cast<ptrdiff_t>(at), n, buffer[0]);
        std::copy_n(track.right.begin() + static_cast<ptrdiff_t>(at), n, buffer[1]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Zero samples signal the end of input, so this last drain yields the remaining blocks. The
    // flush after it forces out a partly filled page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // The block and the dsp state go before info, which the dsp state still refers to.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void OggWriter::Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Binary mode keeps newline translation from altering the bytes.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error(path + ": cannot open for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error(path + ": write failed");
}

} // namespace musicsynth
