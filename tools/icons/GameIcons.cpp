#include "tools/icons/GameIcons.h"

#include <algorithm>

#include "tools/icons/Style.h"

namespace icons {
namespace {

using S = Shape;
using namespace style;

// A raised finger touching the screen, with ripples spreading from its tip.
void ControlTap(Canvas& c) {
    const Vec2 tip{-10, -14};
    const S ripples = S::Arc(tip, 19, kThin, -62, 62) | S::Arc(tip, 31, kThin, -55, 55);
    const S finger = S::Segment(tip + Vec2{0, 8}, tip + Vec2{0, 46}, 17);
    const S folded =
        S::Segment({4, 24}, {4, 40}, 12) | S::Segment({16, 26}, {16, 40}, 12) | S::Segment({28, 29}, {28, 40}, 11);
    const S palm = S::Box({8, 40}, {26, 10}, 9);
    const S thumb = S::Segment({-30, 24}, {-15, 41}, 12);
    const S hand = finger | folded | palm | thumb;
    c.Fill(ripples - hand.Offset(kGap), kShade);
    c.Fill(hand);
    c.Cut(S::Segment({10, 24}, {10, 36}, 2.5f) | S::Segment({22, 27}, {22, 37}, 2.5f));
}

// Two opposed arrows: a swipe either way.
void ControlSwipe(Canvas& c) {
    const S right =
        S::Segment({-34, -18}, {30, -18}, kLine + 1) | S::Polyline({{17, -31}, {32, -18}, {17, -5}}, kLine + 1);
    c.Fill(right | right.Rotate(180));
}

// Two peaks under a sun, the front one snow-capped.
void Environment(Canvas& c) {
    const S front = S::Polygon({{-48, 38}, {-12, -30}, {24, 38}}).Offset(2);
    const S back = S::Polygon({{-2, 38}, {24, -10}, {48, 38}}).Offset(2);
    const S snow = front & S::Polygon({{-12, -40}, {-34, 0}, {-22, -8}, {-12, 2}, {-2, -8}, {10, 0}});
    c.Fill(S::Circle({30, -32}, 10));
    c.Fill(back - front.Offset(kGap), kDeep);
    c.Fill(front, kShade);
    c.Fill(snow);
}

// A small car from the side: body, cabin with two windows, wheels set in clear arches.
void Vehicle(Canvas& c) {
    const S cabin = S::Polygon({{-30, -4}, {-18, -30}, {18, -30}, {30, -4}}).Offset(4);
    const S windows = S::Polygon({{24, -6}, {15, -25}, {4, -25}, {4, -6}}).Offset(1).MirrorX();
    const S body = S::Box({0, 10}, {50, 14}, 9);
    const S wheel = S::Circle({27, 24}, 12).MirrorX();
    c.Fill(((cabin - windows) | body) - wheel.Offset(kGap));
    c.Fill(wheel - S::Circle({27, 24}, 4).MirrorX());
}

// Wi-fi waves with a cross beside them: no connection.
void NoConnection(Canvas& c) {
    const Vec2 at{-6, 30};
    const S waves = S::Circle(at, 7) | S::Arc(at, 22, kLine, -45, 45) | S::Arc(at, 39, kLine, -45, 45) |
                    S::Arc(at, 56, kLine, -45, 45);
    const S cross = S::XMark({31, 33}, 10, kLine);
    c.Fill(((waves - cross.Offset(kGap)) | cross).Translate({3, -6}));
}

// A soft disc, brightest in the middle and fading to nothing just inside the edge.
void ButtonGlow(Canvas& c) {
    const float radius = 62;
    c.FillProfile(S::Circle({}, 0), [radius](float d) {
        const float t = std::clamp(d / radius, 0.0f, 1.0f);
        return (1 - t * t) * (1 - t * t);
    });
}

// A pill with a feathered edge, twice as wide as it is tall.
void TabHighlight(Canvas& c) {
    c.FillProfile(S::Box({}, {118, 50}, 50), [](float d) {
        const float t = std::clamp((6 - d) / 14, 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    });
}

} // namespace

void GameIcons::AddTo(std::vector<IconRecipe>& set) {
    set.push_back({"control_tap", 128, 128, ControlTap});
    set.push_back({"control_swipe", 128, 128, ControlSwipe});
    set.push_back({"environment", 128, 128, Environment});
    set.push_back({"vehicle", 128, 128, Vehicle});
    set.push_back({"no_connection", 128, 128, NoConnection});
    set.push_back({"button_glow", 128, 128, ButtonGlow});
    set.push_back({"tab_highlight", 256, 128, TabHighlight});
}

} // namespace icons
