/*
 * Turns bytes into a single deflate block, optionally wrapped as a zlib stream. Compress walks the
 * input once, looks up earlier positions with the same three-byte hash, and sends either a literal
 * or a length and distance pair through BitWriter. The hash chains hold just positions already
 * coded, so each match points backwards. The writer must be flushed after the end symbol, or the
 * last partial byte would be lost.
 */
#include "tools/icons/Deflate.h"

#include <algorithm>
#include <array>

#include "tools/icons/Checksum.h"

namespace icons {
namespace {

constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 48;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate packs bits from the least significant end; Huffman codes go in most significant bit first.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    // Runs after each eighth bit and once at the end, where the unused high bits of the last byte
    // stay zero.
    void Flush() {
        if (used_ > 0) out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void Bit(std::uint32_t b) {
        current_ |= static_cast<std::uint8_t>(b << used_);
        if (++used_ == 8) Flush();
    }
    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// Also codes the end mark 256 and the length symbols from 257 up. Symbol 200 falls in the nine-bit
// range and goes out as 0x190 + 56 = 0x1C8.
void Literal(BitWriter& bits, unsigned symbol) {
    if (symbol < 144)
        bits.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.Code(symbol - 256, 7);
    else
        bits.Code(0xC0 + symbol - 280, 8);
}

// Needs a length of 3 to 258 and a distance of at least 1, so that the downward searches stop
// within the tables. Length 20 gives symbol 269 with 1 in two extra bits; distance 100 gives code
// 13 with 3 in five extra bits. Searching from the end gives length 258 its own symbol.
void Match(BitWriter& bits, std::size_t length, std::size_t distance) {
    std::size_t l = kLengthBase.size() - 1;
    while (kLengthBase[l] > length) --l;
    Literal(bits, 257 + static_cast<unsigned>(l));
    bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    std::size_t d = kDistBase.size() - 1;
    while (kDistBase[d] > distance) --d;
    bits.Code(static_cast<std::uint32_t>(d), 5);
    bits.Bits(static_cast<std::uint32_t>(distance - kDistBase[d]), kDistExtra[d]);
}

// Reads three bytes, so callers first check that they exist. Different bytes may share a hash; the
// comparison in Compress sorts those out.
std::uint32_t Hash(const std::uint8_t* p) {
    const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
}

} // namespace

std::vector<std::uint8_t> Deflate::Compress(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out;
    BitWriter bits(out);
    bits.Bits(1, 1); // the last block
    bits.Bits(1, 2); // fixed Huffman codes

    // Most recent position of each 3-byte hash, and for each position the one before with that hash.
    std::vector<std::int64_t> head(std::size_t{1} << kHashBits, -1);
    std::vector<std::int64_t> previous(kWindow, -1);
    auto insert = [&](std::size_t at) {
        if (at + kMinMatch > size) return;
        const std::uint32_t h = Hash(data + at);
        previous[at % kWindow] = head[h];
        head[h] = static_cast<std::int64_t>(at);
    };

    std::size_t at = 0;
    while (at < size) {
        std::size_t bestLength = 0, bestDistance = 0;
        if (at + kMinMatch <= size) {
            const std::size_t limit = std::min(kMaxMatch, size - at);
            std::int64_t candidate = head[Hash(data + at)];
            for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
                const std::size_t from = static_cast<std::size_t>(candidate);
                // Older positions lie further back still, so the chain ends here. Within this
                // limit the slot in previous has not yet been overwritten by a position one window
                // later.
                if (at - from > kWindow - 1) break;
                // A match may run past the current position into the bytes it is coding. Five
                // equal bytes become one literal and a match of length 4 at distance 1.
                std::size_t length = 0;
                while (length < limit && data[from + length] == data[at + length]) ++length;
                // On equal lengths the earlier find stays, which is the nearer one.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = at - from;
                    if (length == limit) break;
                }
                candidate = previous[from % kWindow];
            }
        }
        if (bestLength >= kMinMatch) {
            Match(bits, bestLength, bestDistance);
            // Positions inside the match are indexed too, so later matches can start at them.
            for (std::size_t i = 0; i < bestLength; ++i) insert(at + i);
            at += bestLength;
        } else {
            Literal(bits, data[at]);
            insert(at);
            ++at;
        }
    }
    Literal(bits, 256); // end of block
    bits.Flush();
    return out;
}

std::vector<std::uint8_t> Deflate::ZlibCompress(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out = {0x78, 0x01}; // deflate, 32 KiB window, header check bits
    const std::vector<std::uint8_t> body = Compress(data, size);
    out.insert(out.end(), body.begin(), body.end());
    // Taken over the input, not the compressed body, and stored with the highest byte first.
    const std::uint32_t adler = Checksum::Adler32(data, size);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

} // namespace icons
