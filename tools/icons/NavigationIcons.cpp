#include "tools/icons/NavigationIcons.h"

#include "tools/icons/Style.h"

namespace icons {
namespace {

using S = Shape;
using namespace style;

// A straight arrow with its head at the end dir points to (+1 right, -1 left).
S ShaftArrow(float dir) {
    const S shaft = S::Segment({-35 * dir, 0}, {33 * dir, 0}, kStroke);
    const S head = S::Polyline({{9 * dir, -26}, {35 * dir, 0}, {9 * dir, 26}}, kStroke);
    return shaft | head;
}

// A bold chevron pointing right (+1) or left (-1).
S Chevron(float dir) { return S::Polyline({{-14 * dir, -34}, {14 * dir, 0}, {-14 * dir, 34}}, kStroke + 2); }

void Play(Canvas& c) { c.Fill(S::Polygon({{-21, -30}, {-21, 30}, {31, 0}}).Offset(6)); }

void Pause(Canvas& c) { c.Fill(S::Box({16, 0}, {10, 34}, 4).MirrorX()); }

void Close(Canvas& c) { c.Fill(S::XMark({}, 27, kStroke)); }

void Check(Canvas& c) { c.Fill(S::Polyline({{-31, 2}, {-11, 22}, {31, -22}}, kStroke)); }

void Plus(Canvas& c) { c.Fill(S::Segment({0, -36}, {0, 36}, kStroke) | S::Segment({-36, 0}, {36, 0}, kStroke)); }

// An anticlockwise circular arrow: the ring opens at the upper left and the head points into the gap.
void Restart(Canvas& c) {
    const Vec2 centre{0, 5};
    const float radius = 32;
    const Vec2 end = centre + Direction(0) * radius;
    c.Fill(S::Arc(centre, radius, kStroke - 1, 0, 290));
    c.Fill(S::Polygon({end + Vec2{-17, 0}, end + Vec2{3, -13}, end + Vec2{3, 13}}).Offset(2));
}

} // namespace

void NavigationIcons::AddTo(std::vector<IconRecipe>& set) {
    set.push_back({"play", 128, 128, Play});
    set.push_back({"pause", 128, 128, Pause});
    set.push_back({"restart", 128, 128, Restart});
    set.push_back({"next", 128, 128, [](Canvas& c) { c.Fill(ShaftArrow(1)); }});
    set.push_back({"back", 128, 128, [](Canvas& c) { c.Fill(ShaftArrow(-1)); }});
    set.push_back({"arrow_right", 128, 128, [](Canvas& c) { c.Fill(Chevron(1)); }});
    set.push_back({"arrow_left", 128, 128, [](Canvas& c) { c.Fill(Chevron(-1)); }});
    set.push_back({"close", 128, 128, Close});
    set.push_back({"check", 128, 128, Check});
    set.push_back({"plus", 128, 128, Plus});
}

} // namespace icons
