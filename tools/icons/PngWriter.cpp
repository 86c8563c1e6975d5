/*
 * Encodes an image as a PNG in memory and writes byte buffers to disk. Encode runs every row
 * through FilterRow with all five filter types, keeps the cheapest result and passes the joined
 * rows to the deflater. Chunk then frames header, data and end marker, each with its length and
 * checksum.
 */
#include "tools/icons/PngWriter.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tools/icons/Checksum.h"
#include "tools/icons/Deflate.h"

namespace icons {
namespace {

// Also the distance back to the same channel of the pixel on the left.
constexpr int kChannels = 4;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length, which the CRC leaves out; an index stays good when the inserts
    // reallocate.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Checksum::Crc32(out.data() + start, out.size() - start));
}

// Picks the neighbour closest to a + b - c. Ties go to a, then b, and decoders rely on that order.
// For 10, 20, 10 the estimate is 20, so b wins.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Filters one row (left = a, above = b, above-left = c) with the given PNG filter type.
void FilterRow(int type, const std::uint8_t* row, const std::uint8_t* above, size_t bytes, std::uint8_t* out) {
    for (size_t i = 0; i < bytes; ++i) {
        const int a = i >= kChannels ? row[i - kChannels] : 0;
        const int b = above ? above[i] : 0;
        const int c = (above && i >= kChannels) ? above[i - kChannels] : 0;
        int predicted = 0;
        switch (type) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: break;
        }
        // Wraps modulo 256, which the decoder undoes: 3 - 5 is stored as 254. Predictions read the
        // raw row, so out must not overlap it.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}

} // namespace

std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * kChannels) {
        throw std::runtime_error("PNG: the image has no pixels or the wrong number of them");
    }
    const size_t rowBytes = static_cast<size_t>(image.width) * kChannels;
    std::vector<std::uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * image.height);
    std::vector<std::uint8_t> best(rowBytes), trial(rowBytes);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.At(0, y);
        const std::uint8_t* above = y > 0 ? image.At(0, y - 1) : nullptr;
        int bestType = 0;
        // Negative means no candidate yet, so type 0 is taken first; on equal cost the lower type
        // stays.
        long bestCost = -1;
        for (int type = 0; type <= 4; ++type) {
            FilterRow(type, row, above, rowBytes, trial.data());
            long cost = 0; // residues near zero either way compress best
            for (std::uint8_t v : trial) cost += v < 128 ? v : 256 - v;
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestType = type;
                // Keeps the winner without copying; the next FilterRow call overwrites the old
                // buffer in full.
                best.swap(trial);
            }
        }
        filtered.push_back(static_cast<std::uint8_t>(bestType));
        filtered.insert(filtered.end(), best.begin(), best.end());
    }

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", Deflate::ZlibCompress(filtered.data(), filtered.size()));
    Chunk(out, "IEND", {});
    return out;
}

// Replaces an existing file; the directory must already exist.
void PngWriter::Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot open " + path + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

} // namespace icons
