/*
 * The PNG encoder is tested by round trip: images with very different byte patterns are encoded,
 * written, loaded through the engine's decoder and compared byte for byte. Further tests cover
 * compression, refused images and the error for a bad path, and the checksums are compared with
 * published check values.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "engine/render/Image.h"
#include "tools/icons/Checksum.h"
#include "tools/icons/PngWriter.h"

using namespace icons;

namespace {

// Values change smoothly across rows and columns, and the casts keep just the low byte, so the
// ramps wrap: at x = 37 red is 259, stored as 3.
RgbaImage Gradient(int w, int h) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = image.At(x, y);
            px[0] = static_cast<std::uint8_t>(x * 7);
            px[1] = static_cast<std::uint8_t>(y * 5);
            px[2] = static_cast<std::uint8_t>(x ^ y);
            px[3] = static_cast<std::uint8_t>(x + y);
        }
    }
    return image;
}

// A fixed seed gives the same bytes on each run, with hardly any repeats for a compressor to find.
RgbaImage Noise(int w, int h, unsigned seed) {
    RgbaImage image(w, h);
    std::mt19937 random(seed);
    for (std::uint8_t& v : image.rgba) v = static_cast<std::uint8_t>(random());
    return image;
}

// Mostly clear, a few dots, and a band of noise rows repeated 27 rows later: long runs and
// matches from nearly the whole window back.
RgbaImage RunsAndEchoes() {
    // The echo lies 27 rows of 1200 bytes back, 32400 bytes or 32427 with PNG's filter byte per
    // row, just inside deflate's window of 32768.
    RgbaImage image(300, 120);
    const RgbaImage band = Noise(300, 4, 7);
    for (int y = 0; y < 4; ++y) {
        std::memcpy(image.At(0, 10 + y), band.At(0, y), 300 * 4);
        std::memcpy(image.At(0, 37 + y), band.At(0, y), 300 * 4);
    }
    // This is the very last byte of the image, so a long run of zeros has to end correctly right
    // before the end of the data.
    image.At(299, 119)[3] = 255;
    // Red is set while alpha stays 0: the colour of an invisible pixel must survive too, since the
    // comparison covers all four bytes.
    image.At(150, 80)[0] = 200;
    return image;
}

} // namespace

TEST(PngWriter, WhatItWritesDecodesToTheSamePixels) {
    const struct {
        const char* name;
        RgbaImage image;
    } cases[] = {
        {"gradient", Gradient(67, 45)}, {"noise", Noise(64, 64, 3)},    {"runs", RunsAndEchoes()},
        {"single", Noise(1, 1, 5)},     {"blank", RgbaImage(256, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string(TRELLUNE_TOOLS_OUT_DIR) + "/png_" + c.name + ".png";
        PngWriter::Write(path, PngWriter::Encode(c.image));
        engine::Image decoded;
        std::string error;
        ASSERT_TRUE(engine::Image::LoadFile(path, decoded, &error)) << error;
        EXPECT_EQ(decoded.width, c.image.width);
        EXPECT_EQ(decoded.height, c.image.height);
        EXPECT_TRUE(decoded.rgba == c.image.rgba);
    }
}

TEST(PngWriter, ClearImagesCompressWell) {
    // The limit asks for a reduction of more than 65 times, which storing the data uncompressed
    // could never reach.
    const std::vector<std::uint8_t> bytes = PngWriter::Encode(RgbaImage(256, 256));
    EXPECT_LT(bytes.size(), 4000u); // 256 KiB of zeros
}

TEST(PngWriter, RefusesAnImageWithoutPixels) {
    EXPECT_THROW(PngWriter::Encode(RgbaImage()), std::runtime_error);
    RgbaImage wrong(4, 4);
    // A 4 by 4 image needs 64 bytes; with 63 left the size no longer fits the width and height,
    // and encoding must stop before it reads past the end.
    wrong.rgba.pop_back();
    EXPECT_THROW(PngWriter::Encode(wrong), std::runtime_error);
}

TEST(PngWriter, AnUnwritablePathIsNamed) {
    try {
        // The three bytes are no PNG, yet the error must be about the path.
        PngWriter::Write("/nonexistent-folder/icon.png", {1, 2, 3});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/icon.png"), std::string::npos);
    }
}

TEST(Checksum, MatchesTheKnownCheckValues) {
    const std::string digits = "123456789";
    const auto* d = reinterpret_cast<const std::uint8_t*>(digits.data());
    EXPECT_EQ(Checksum::Crc32(d, digits.size()), 0xCBF43926u);
    // The CRC of the first four digits is passed in as the starting value for the other five, and
    // must end at the value of a single pass.
    EXPECT_EQ(Checksum::Crc32(d + 4, 5, Checksum::Crc32(d, 4)), 0xCBF43926u); // continued in two parts
    EXPECT_EQ(Checksum::Adler32(d, digits.size()), 0x091E01DEu);
    // Adler-32 starts its low half at 1, so no input at all gives 1 and the null pointer is never
    // read.
    EXPECT_EQ(Checksum::Adler32(nullptr, 0), 1u);
}
