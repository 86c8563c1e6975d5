/*
 * The icon set is checked by properties of the drawn pixels, not against stored pictures: names
 * and sizes, greyscale drawing inside the padding, symmetry, and repeatable bytes that survive a
 * PNG round trip. Most tests take their images from Rendered, which draws an icon once and keeps
 * it for later tests. The last test goes round that cache, because it has to compare two separate
 * drawings.
 */
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "tools/icons/IconSet.h"
#include "tools/icons/PngWriter.h"

using namespace icons;

namespace {

// The asset names the scenes refer to, as "Icons/<name>.png", and their sizes.
const struct {
    // Names must not repeat in this table: the first test compares its length with the number of
    // distinct recipe names.
    const char* name;
    int width, height;
} kIcons[] = {
    {"crown", 256, 256},         {"crown_outline", 256, 256}, {"star", 128, 128},          {"star_outline", 128, 128},
    {"lock", 128, 128},          {"unlock", 128, 128},        {"coin", 128, 128},          {"cube", 128, 128},
    {"gem", 128, 128},           {"trophy", 128, 128},        {"gift", 128, 128},          {"heart", 128, 128},
    {"clock", 128, 128},         {"play", 128, 128},          {"pause", 128, 128},         {"restart", 128, 128},
    {"next", 128, 128},          {"back", 128, 128},          {"arrow_right", 128, 128},   {"arrow_left", 128, 128},
    {"close", 128, 128},         {"check", 128, 128},         {"plus", 128, 128},          {"home", 128, 128},
    {"character", 128, 128},     {"settings", 128, 128},      {"sound_on", 128, 128},      {"sound_off", 128, 128},
    {"video", 128, 128},         {"share", 128, 128},         {"globe", 128, 128},         {"info", 128, 128},
    {"quit", 128, 128},          {"shield", 128, 128},        {"web", 128, 128},           {"like", 128, 128},
    {"rate", 128, 128},          {"signin", 128, 128},        {"control_tap", 128, 128},   {"control_swipe", 128, 128},
    {"environment", 128, 128},   {"vehicle", 128, 128},       {"no_connection", 128, 128}, {"button_glow", 128, 128},
    {"tab_highlight", 256, 128},
};

// The three values are separate bits, so one entry can ask for several checks: kMirrorX | kMirrorY
// is 3 and runs both mirror tests.
constexpr int kMirrorX = 1; // left matches right
constexpr int kMirrorY = 2; // top matches bottom
// Half a turn needs a bit of its own, since a shape can pass it while failing both mirrors, as the
// letter Z does.
constexpr int kTurn = 4;    // unchanged by half a turn

// An icon that is not listed here is simply not tested for symmetry, so a new symmetric icon needs
// its own row.
const struct {
    const char* name;
    int symmetry;
} kSymmetric[] = {
    {"crown", kMirrorX},
    {"crown_outline", kMirrorX},
    {"star", kMirrorX},
    {"star_outline", kMirrorX},
    {"lock", kMirrorX},
    {"coin", kMirrorX},
    {"cube", kMirrorX},
    {"gem", kMirrorX},
    {"trophy", kMirrorX},
    {"gift", kMirrorX},
    {"heart", kMirrorX},
    {"home", kMirrorX},
    {"character", kMirrorX},
    {"info", kMirrorX},
    {"quit", kMirrorX},
    {"shield", kMirrorX},
    {"rate", kMirrorX},
    {"vehicle", kMirrorX},
    {"settings", kMirrorX | kMirrorY},
    {"globe", kMirrorX | kMirrorY},
    {"pause", kMirrorX | kMirrorY},
    {"close", kMirrorX | kMirrorY},
    {"plus", kMirrorX | kMirrorY},
    {"play", kMirrorY},
    {"next", kMirrorY},
    {"back", kMirrorY},
    {"arrow_left", kMirrorY},
    {"arrow_right", kMirrorY},
    {"sound_on", kMirrorY},
    {"sound_off", kMirrorY},
    {"video", kMirrorY},
    {"share", kMirrorY},
    {"signin", kMirrorY},
    {"control_swipe", kTurn},
    {"web", kTurn},
    {"button_glow", kMirrorX | kMirrorY},
    {"tab_highlight", kMirrorX | kMirrorY},
};

// Soft highlights fade out right up to the edge; symbols keep clear of it.
bool IsGlow(const std::string& name) { return name == "button_glow" || name == "tab_highlight"; }

// Shape is judged by the fourth byte of a pixel, its alpha, so the symmetry tests do not notice a
// difference in grey level alone.
int Alpha(const RgbaImage& image, int x, int y) { return image.At(x, y)[3]; }

// The cache lives until the program ends, and a std::map does not move its entries when others are
// added. A caller may therefore hold two of these references at once, as the arrow test does. The
// name must exist in the set, because the result of Find is dereferenced directly.
const RgbaImage& Rendered(const std::string& name) {
    static std::map<std::string, RgbaImage> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, IconSet::Render(*IconSet::Find(name))).first;
    return it->second;
}

// Largest alpha difference between the image and itself (or other) mirrored or turned.
int Mismatch(const RgbaImage& image, const RgbaImage& other, bool flipX, bool flipY) {
    // The worst pixel is kept rather than a sum or an average, so a single wrong pixel is enough
    // to show.
    int worst = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // In an image 128 wide, column 0 is compared with column 127. Flipping both axes
            // equals half a turn. The coordinates come from the first image's size, so both images
            // must have the same size.
            const int ox = flipX ? image.width - 1 - x : x, oy = flipY ? image.height - 1 - y : y;
            worst = std::max(worst, std::abs(Alpha(image, x, y) - Alpha(other, ox, oy)));
        }
    }
    return worst;
}

} // namespace

TEST(IconSet, HoldsEveryNamedIconAtItsSize) {
    std::set<std::string> names;
    for (const IconRecipe& recipe : IconSet::All())
        EXPECT_TRUE(names.insert(recipe.name).second) << recipe.name << " twice";
    // Equal counts, no repeated recipe, and each expected name found below together mean that the
    // two sets are the same, with no extra icon.
    EXPECT_EQ(names.size(), std::size(kIcons));
    for (const auto& expected : kIcons) {
        const IconRecipe* recipe = IconSet::Find(expected.name);
        // The pointer is used on the next lines, so a missing icon has to stop the test here.
        ASSERT_NE(recipe, nullptr) << expected.name;
        EXPECT_EQ(recipe->width, expected.width) << expected.name;
        EXPECT_EQ(recipe->height, expected.height) << expected.name;
    }
    EXPECT_EQ(IconSet::Find("nothing"), nullptr);
}

// Each icon is white (or grey detail) on clear, drawn inside its padding, with soft edges.
TEST(IconSet, EveryIconIsTintableDrawnInsideItsPaddingAndAntiAliased) {
    for (const IconRecipe& recipe : IconSet::All()) {
        SCOPED_TRACE(recipe.name);
        const RgbaImage& image = Rendered(recipe.name);
        ASSERT_EQ(image.width, recipe.width);
        ASSERT_EQ(image.height, recipe.height);
        // The shorter side sets the scale: a crown of 256 by 256 gets 2, the tab highlight of 256
        // by 128 gets 1.
        const float scale = static_cast<float>(std::min(image.width, image.height)) / 128.0f;
        // Symbols keep 6 pixels clear at 128 and 12 at 256, while a glow needs just its outermost
        // row and column clear.
        const int margin = IsGlow(recipe.name) ? 1 : static_cast<int>(std::lround(6 * scale));
        int solid = 0, partial = 0, outside = 0, coloured = 0, brightest = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* px = image.At(x, y);
                const bool inPadding =
                    x < margin || y < margin || x >= image.width - margin || y >= image.height - margin;
                // A clear pixel shows nothing, so it may lie in the padding and its colour bytes
                // do not matter.
                if (px[3] == 0) continue;
                if (inPadding) ++outside;
                if (px[3] == 255)
                    ++solid;
                else
                    ++partial;
                if (px[0] != px[1] || px[1] != px[2]) ++coloured;
                // Red alone will do for brightness, because the count of coloured pixels must be 0
                // and then all three channels are equal.
                brightest = std::max<int>(brightest, px[0]);
            }
        }
        // The counts are judged once after the scan, so a bad icon gives a few messages under its
        // name and not one for each pixel.
        EXPECT_GT(solid, 0) << "nothing fully drawn";
        EXPECT_GT(partial, 0) << "no soft edge";
        EXPECT_EQ(outside, 0) << "drawn into the " << margin << " px padding";
        EXPECT_EQ(coloured, 0) << "not greyscale";
        EXPECT_EQ(brightest, 255) << "the tint would never show at full strength";
    }
}

TEST(IconSet, SymmetricIconsMatchTheirMirrorImages) {
    for (const auto& s : kSymmetric) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(IconSet::Find(s.name), nullptr);
        const RgbaImage& image = Rendered(s.name);
        if (s.symmetry & kMirrorX) {
            // A difference of 2 out of 255 is allowed for, since sampling and rounding on the two
            // sides of an edge need not agree to the last step.
            EXPECT_LE(Mismatch(image, image, true, false), 2) << "left and right differ";
        }
        if (s.symmetry & kMirrorY) {
            EXPECT_LE(Mismatch(image, image, false, true), 2) << "top and bottom differ";
        }
        if (s.symmetry & kTurn) {
            EXPECT_LE(Mismatch(image, image, true, true), 2) << "changes when turned";
        }
    }
    // And an unsymmetric one really is not, or the comparison would prove nothing.
    EXPECT_GT(Mismatch(Rendered("check"), Rendered("check"), true, false), 200);
}

TEST(IconSet, LeftAndRightArrowsAreMirrorImagesOfEachOther) {
    // Column 0 of one arrow is held against column 127 of the other, so a matching pair has to
    // agree in size, position and soft edges.
    EXPECT_LE(Mismatch(Rendered("arrow_left"), Rendered("arrow_right"), true, false), 2);
    EXPECT_LE(Mismatch(Rendered("back"), Rendered("next"), true, false), 2);
}

// Drawing the set afresh gives the same bytes, and the files decode to the drawn pixels.
TEST(IconSet, DrawsTheSameBytesEveryTimeAndThePngsDecodeToThem) {
    for (const IconRecipe& recipe : IconSet::All()) {
        SCOPED_TRACE(recipe.name);
        // Rendered is not used here: it would hand back the same stored image, and a drawing that
        // changes from run to run would go unnoticed.
        const RgbaImage image = IconSet::Render(recipe);
        const std::vector<std::uint8_t> bytes = PngWriter::Encode(image);
        EXPECT_TRUE(bytes == PngWriter::Encode(IconSet::Render(recipe)));
        const std::string path = std::string(TRELLUNE_TOOLS_OUT_DIR) + "/icon_" + recipe.name + ".png";
        PngWriter::Write(path, bytes);
        engine::Image decoded;
        std::string error;
        // The engine's own loader does the decoding, so the files are proved readable by the code
        // that will load them, not just by their writer.
        ASSERT_TRUE(engine::Image::LoadFile(path, decoded, &error)) << error;
        EXPECT_EQ(decoded.width, image.width);
        EXPECT_TRUE(decoded.rgba == image.rgba);
    }
}
