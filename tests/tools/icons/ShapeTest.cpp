/*
 * A shape is called with a point and returns the signed distance to its outline, negative inside
 * and positive outside. The tests compare that number for basic shapes and for shapes combined or
 * moved, then check the sign alone for wedges. In these coordinates y grows downwards, and angles
 * run clockwise from straight up.
 */
#include <gtest/gtest.h>

#include "tools/icons/Shape.h"

using namespace icons;

TEST(Shape, DistancesAreExactWhereTheyCanBe) {
    // The circles overlap, each passing through the other's centre, which gives the combined
    // shapes below both shared and separate regions.
    const Shape a = Shape::Circle({0, 0}, 10), b = Shape::Circle({10, 0}, 10);
    // The corners are listed in one direction here and in the other in a row below: the sign must
    // not depend on it.
    const Shape square = Shape::Polygon({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}});
    // Boxes take half sizes: (13, 9) lies 3 and 4 beyond the corner (10, 5), so 5 away. Strokes
    // take full widths: 5 from a segment of width 4 leaves 3. The arc's nearest end is (0, -10),
    // which is 14.1421 from (-10, 0), less half its width of 2.
    const struct {
        const char* what;
        Shape shape;
        Vec2 at;
        // For combined shapes the values follow from the parts: at (8, 0) circle a gives -2 and b
        // gives -8, and a minus b is the larger of -2 and 8.
        float distance;
    } cases[] = {
        {"circle outside", a, {13, 0}, 3},
        {"circle centre", a, {0, 0}, -10},
        {"box side", Shape::Box({0, 0}, {10, 5}), {13, 0}, 3},
        {"box corner", Shape::Box({0, 0}, {10, 5}), {13, 9}, 5},
        {"box inside", Shape::Box({0, 0}, {10, 5}), {0, 0}, -5},
        {"rounded box corner", Shape::Box({0, 0}, {10, 5}, 2), {10, 5}, 0.8284f},
        {"segment side", Shape::Segment({-10, 0}, {10, 0}, 4), {0, 5}, 3},
        {"segment cap", Shape::Segment({-10, 0}, {10, 0}, 4), {13, 4}, 3},
        {"polyline corner", Shape::Polyline({{0, 0}, {10, 0}, {10, 10}}, 2), {13, -4}, 4},
        {"cross between its arms", Shape::XMark({0, 0}, 10, 2), {5, 0}, 2.5355f},
        {"cross on an arm", Shape::XMark({0, 0}, 10, 2), {-5, 5}, -1},
        {"ring middle", Shape::Ring({0, 0}, 10, 2), {0, 0}, 9},
        {"ring on line", Shape::Ring({0, 0}, 10, 2), {10, 0}, -1},
        {"arc inside its sweep", Shape::Arc({0, 0}, 10, 2, 0, 90), {7.0711f, -7.0711f}, -1},
        {"arc past its end", Shape::Arc({0, 0}, 10, 2, 0, 90), {-10, 0}, 13.1421f},
        {"arc sweeping through up", Shape::Arc({0, 0}, 10, 2, 300, 420), {0, -12}, 1},
        {"polygon inside", square, {0, 0}, -5},
        {"polygon outside", square, {8, 0}, 3},
        {"polygon other way round", Shape::Polygon({{-5, 5}, {5, 5}, {5, -5}, {-5, -5}}), {8, 4}, 3},
        {"star tip points up", Shape::Star({0, 0}, 5, 20, 8), {0, -23}, 3},
        {"union", a | b, {-12, 0}, 2},
        {"subtraction", a - b, {8, 0}, 8},
        {"intersection", a & b, {5, 0}, -5},
        {"offset", a.Offset(2), {13, 0}, 1},
        {"outline", a.Outline(2), {0, 0}, 9},
        {"translate", a.Translate({5, 5}), {5, 5}, -10},
        {"rotate a quarter turn clockwise", Shape::Box({10, 0}, {2, 2}).Rotate(90), {0, 10}, -2},
        {"scale", Shape::Circle({0, 0}, 5).Scale(2), {12, 0}, 2},
        {"mirror", Shape::Circle({10, 0}, 3).MirrorX(), {-10, 0}, -3},
        {"repeat around", Shape::Circle({0, -10}, 2).RepeatAround(4), {10, 0}, -2},
        {"half plane", Shape::HalfPlane({0, 4}, {0, 1}), {3, 10}, 6},
    };
    // The tolerance covers expected values written with four decimals, such as 0.8284 for the
    // square root of 8 less 2.
    for (const auto& c : cases) EXPECT_NEAR(c.shape(c.at), c.distance, 1e-3f) << c.what;
}

TEST(Shape, WedgeHoldsTheSectorSweptClockwise) {
    const Shape wedge = Shape::Wedge({0, 0}, 0, 90); // from straight up round to the right
    // Up and to the right is (5, -5), because y grows downwards; the sector from 90 to 180 degrees
    // below covers the lower right instead.
    EXPECT_LT(wedge({5, -5}), 0);
    EXPECT_GT(wedge({-5, -5}), 0);
    EXPECT_GT(wedge({5, 5}), 0);
    EXPECT_GT(Shape::Wedge({0, 0}, 90, 180)({5, -5}), 0);
    EXPECT_LT(Shape::Wedge({0, 0}, 90, 180)({5, 5}), 0);
}
