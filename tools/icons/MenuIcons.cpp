/*
 * Draws each menu icon by combining Shape values and filling the result on a Canvas. The origin is
 * the middle of the icon and y grows downwards, so roofs and heads have negative y. Base shapes
 * are filled before the shades that go on top. AddTo pairs every draw function with its name and
 * size.
 */
#include "tools/icons/MenuIcons.h"

#include <cmath>

#include "tools/icons/Style.h"

namespace icons {
namespace {

using S = Shape;
using namespace style;

void Home(Canvas& c) {
    const S roof = S::Polygon({{-46, -6}, {0, -44}, {46, -6}}).Offset(4).Translate({0, 2});
    // The roof's lower edge is at -6 + 2 + 4 = 0; growing it by kGap before the cut starts the
    // walls at y = 4.
    const S walls = S::Box({0, 20}, {32, 26}, 5) - roof.Offset(kGap);
    const S door = S::Box({0, 36}, {10, 16}, 4);
    c.Fill(roof | (walls - door));
}

// Head and shoulders, the head set apart by a clear gap.
S Bust(Vec2 at, float size) {
    const S head = S::Circle(at + Vec2{0, -24} * size, 20 * size);
    // Intersection takes the larger field, so Offset moves both limits and keeps the corners
    // sharp: at size 1 the arc's radius goes from 36 to 40 and the base from y = 40 to 44.
    const S body = (S::Circle(at + Vec2{0, 48} * size, 36 * size) & S::HalfPlane(at + Vec2{0, 40} * size, {0, 1}))
                       .Offset(4 * size);
    return head | (body - head.Offset(kGap * size));
}

void Character(Canvas& c) { c.Fill(Bust({0, 0}, 1.0f)); }

void Settings(Canvas& c) {
    // Copies sit 45 degrees apart. The tooth's foot at y = -30 lies inside the disc of radius 36,
    // so no seam shows between them.
    const S tooth = S::Polygon({{-12, -30}, {12, -30}, {8.5f, -44}, {-8.5f, -44}}).Offset(2.5f).RepeatAround(8);
    c.Fill((S::Circle({}, 36) | tooth) - S::Circle({}, 14));
}

S Speaker() {
    const S box = S::Box({-31, 0}, {10, 13}, 3);
    const S cone = S::Polygon({{-24, -13}, {-6, -31}, {-6, 31}, {-24, 13}}).Offset(3);
    return box | cone;
}

void SoundOn(Canvas& c) {
    const Vec2 at{-6, 0};
    const S waves = S::Arc(at, 21, kLine, 50, 130) | S::Arc(at, 37, kLine, 45, 135);
    // Centres the drawing: it spans x = -41 to 35.5 before the shift and -38 to 38.5 after.
    c.Fill((Speaker() | waves).Translate({3, 0}));
}

void SoundOff(Canvas& c) { c.Fill((Speaker() | S::XMark({25, 0}, 12, kLine)).Translate({1, 0})); }

void Video(Canvas& c) {
    const S screen = S::Box({0, 0}, {50, 36}, 12);
    const S mark = S::Polygon({{-10, -15}, {-10, 15}, {17, 0}}).Offset(3);
    c.Fill(screen - mark);
}

void Share(Canvas& c) {
    const Vec2 a{-24, 0}, b{22, -28}, d{22, 28};
    const S links = S::Segment(a, b, kThin + 1) | S::Segment(a, d, kThin + 1);
    const S nodes = S::Circle(a, 13) | S::Circle(b, 13) | S::Circle(d, 13);
    c.Fill((links | nodes).Translate({1, 0}));
}

// Outline, equator, two parallels and three meridians, all clipped to the sphere.
void Globe(Canvas& c) {
    const float r = 44;
    const S sphere = S::Circle({}, r);
    const float bend = 36;
    // Makes the ring pass through both poles: centred at x = -36, it meets (0, -44) and (0, 44)
    // and crosses the equator at about 56.9 - 36 = 20.9. MirrorX keeps only its right-hand part
    // and reflects it.
    const float meridian = std::sqrt(bend * bend + r * r);
    const S lines = S::Segment({-r, 0}, {r, 0}, kThin) | S::Segment({0, -r}, {0, r}, kThin) |
                    S::Segment({-r, -22}, {r, -22}, kThin) | S::Segment({-r, 22}, {r, 22}, kThin) |
                    S::Ring({-bend, 0}, meridian, kThin).MirrorX();
    c.Fill(S::Ring({}, r, kLine) | (lines & sphere));
}

void Info(Canvas& c) {
    const S letter = S::Circle({0, -22}, 7.5f) | S::Box({0, 13}, {6.5f, 20}, 3);
    c.Fill(S::Circle({}, 48) - letter);
}

void Quit(Canvas& c) {
    const Vec2 centre{0, 6};
    c.Fill(S::Arc(centre, 32, kStroke - 1, 38, 322) | S::Segment({0, -40}, {0, -4}, kStroke - 1));
}

// A shield, lit from the left: the right half of its inner face is a shade darker.
void ShieldIcon(Canvas& c) {
    const S shield =
        S::Polygon(
            {{0, -47}, {38, -35}, {38, 1}, {31, 21}, {17, 35}, {0, 45}, {-17, 35}, {-31, 21}, {-38, 1}, {-38, -35}})
            .Offset(4);
    c.Fill(shield);
    // Shrinking by 9 leaves an unshaded rim of that width.
    c.Fill(shield.Offset(-9) & S::HalfPlane({0, 0}, {-1, 0}), kShade);
}

// Two chain links, open towards each other and joined by a short bar, set on the diagonal.
void Web(Canvas& c) {
    const float r = 13, reach = 18;
    const S loop = S::Segment({reach - 10, 0}, {reach + 10, 0}, 2 * r).Outline(kLine);
    // Discs of half the stroke's width round off the ends where the loop is cut at x = 6. They
    // reach x = 1.5, so the mirrored links stay 3 units apart beside the bar.
    const S ends = S::Circle({6, r}, kLine / 2) | S::Circle({6, -r}, kLine / 2);
    const S half = (loop & S::HalfPlane({6, 0}, {-1, 0})) | ends;
    const S bar = S::Segment({-12, 0}, {12, 0}, kLine);
    c.Fill((half.MirrorX() | bar).Rotate(-45));
}

// A thumb raised from a fist of four stacked fingers, with a cuff at the wrist.
void Like(Canvas& c) {
    const S cuff = S::Box({-40, 19}, {8, 25}, 3);
    const S thumb =
        S::Segment({-12, -2}, {-5, -34}, 20) | S::Polygon({{-20, 4}, {-8, -20}, {12, -6}, {12, 4}}).Offset(2);
    S hand = S::Box({-4, 20}, {22, 24}, 8) | thumb;
    const float reach[4] = {40, 38, 35, 31};
    for (int i = 0; i < 4; ++i) {
        const float y = 2 + 12 * static_cast<float>(i);
        hand = hand | S::Segment({0, y}, {reach[i], y}, 11);
    }
    c.Fill(cuff - hand.Offset(kGap));
    c.Fill(hand);
    // Each line lies midway between two fingers: for i = 1, y = 8 between centres 2 and 14.
    for (int i = 1; i < 4; ++i) c.Cut(S::Segment({16, 12.0f * i - 4}, {46, 12.0f * i - 4}, 2.5f));
}

void Rate(Canvas& c) { c.Fill(S::Circle({}, 48) - S::Star({0, 3}, 5, 27, 11.5f).Offset(2)); }

// An arrow entering a door frame.
void SignIn(Canvas& c) {
    const S frame = S::Polyline({{6, -40}, {38, -40}, {38, 40}, {6, 40}}, kLine + 1);
    const S arrow = S::Segment({-42, 0}, {14, 0}, kLine + 1) | S::Polyline({{-5, -19}, {14, 0}, {-5, 19}}, kLine + 1);
    c.Fill(frame | arrow);
}

} // namespace

// Appends without clearing, as the groups share one vector. Find returns the first match, so a
// name must not recur in another group.
void MenuIcons::AddTo(std::vector<IconRecipe>& set) {
    set.push_back({"home", 128, 128, Home});
    set.push_back({"character", 128, 128, Character});
    set.push_back({"settings", 128, 128, Settings});
    set.push_back({"sound_on", 128, 128, SoundOn});
    set.push_back({"sound_off", 128, 128, SoundOff});
    set.push_back({"video", 128, 128, Video});
    set.push_back({"share", 128, 128, Share});
    set.push_back({"globe", 128, 128, Globe});
    set.push_back({"info", 128, 128, Info});
    set.push_back({"quit", 128, 128, Quit});
    set.push_back({"shield", 128, 128, ShieldIcon});
    set.push_back({"web", 128, 128, Web});
    set.push_back({"like", 128, 128, Like});
    set.push_back({"rate", 128, 128, Rate});
    set.push_back({"signin", 128, 128, SignIn});
}

} // namespace icons
