#include "tools/icons/RewardIcons.h"

#include "tools/icons/Style.h"

namespace icons {
namespace {

using S = Shape;
using namespace style;

// The crown's three parts: the pointed body, the balls on its tips and the band below.
S CrownBody() {
    return S::Polygon({{-38, 25}, {-44, -17}, {-21, 3}, {0, -27}, {21, 3}, {44, -17}, {38, 25}}).Offset(2);
}
S CrownBalls() { return S::Circle({0, -34}, 7) | S::Circle({44, -22}, 7).MirrorX(); }
S CrownBand() { return S::Box({0, 35}, {40, 7}, 3); }

void Crown(Canvas& c) {
    c.Fill(CrownBalls() | (CrownBody() - CrownBand().Offset(kGap)) | CrownBand());
    // The right half a shade darker for depth, and three jewels along the band.
    c.Shade(S::HalfPlane({0, 0}, {-1, 0}) & S::HalfPlane({0, 28}, {0, 1}), kLight);
    for (float x : {-22.0f, 0.0f, 22.0f}) c.Fill(S::Polygon({{x, 30}, {x + 5, 35}, {x, 40}, {x - 5, 35}}), kDeep);
}

// An empty crown slot: a faint fill inside the crown's outline; the tip balls stay solid.
void CrownOutline(Canvas& c) {
    const S crown = (CrownBody() | CrownBand() | S::Box({0, 27}, {38, 4})) - CrownBalls().Offset(kGap);
    c.Fill(crown | CrownBalls(), kWhite, kFaint);
    c.Fill(crown.Offset(-kThin / 2).Outline(kThin) | CrownBalls());
}

S StarShape() { return S::Star({0, 5}, 5, 46, 20, 0).Offset(3); }

// A star whose points are split down the middle, the left half of each lit, the right half shaded.
void Star(Canvas& c) {
    c.Fill(StarShape(), kLight);
    for (int i = 0; i < 5; ++i) {
        const float tip = 72.0f * static_cast<float>(i);
        c.Shade(S::Wedge({0, 5}, tip - 36, tip), kWhite);
    }
}

void StarOutline(Canvas& c) {
    const S star = StarShape();
    c.Fill(star, kWhite, kFaint);
    c.Fill(star.Offset(-kThin / 2 - 0.5f).Outline(kThin + 1));
}

// A U-shaped shackle whose legs end at the given heights (the left may stop short when open).
S Shackle(float top, float leftEnd, float rightEnd) {
    const float r = 21;
    const Vec2 centre{0, top + r};
    const S bow = S::Ring(centre, r, kStroke - 1) & S::HalfPlane(centre, {0, 1});
    const S left = S::Segment({-r, centre.y}, {-r, leftEnd}, kStroke - 1);
    return bow | left | S::Segment({r, centre.y}, {r, rightEnd}, kStroke - 1);
}

S LockBody() {
    const S keyhole = S::Circle({0, 12}, 7.5f) | S::Segment({0, 12}, {0, 28}, 7);
    return S::Box({0, 18}, {36, 27}, 8) - keyhole;
}

void Lock(Canvas& c) { c.Fill(Shackle(-38.5f, 0, 0) | LockBody()); }

void Unlock(Canvas& c) { c.Fill((Shackle(-47.5f, -24, 0) | LockBody()).Translate({0, 2})); }

// A coin: a bright rim round a darker face with a raised star.
void Coin(Canvas& c) {
    c.Fill(S::Circle({}, 48));
    c.Fill(S::Circle({}, 38), kShade);
    c.Fill(S::Circle({}, 38).Outline(2), kDeep);
    c.Fill(S::Star({0, 2.5f}, 5, 24, 10.5f).Offset(2));
}

// An isometric cube: lit top, mid-grey left face, dark right face.
void Cube(Canvas& c) {
    const float w = 40.5f, h = 23.5f;
    const S hex = S::Polygon({{0, -2 * h}, {w, -h}, {w, h}, {0, 2 * h}, {-w, h}, {-w, -h}}).Offset(3);
    const Vec2 centre{0, 0};
    c.Fill(hex, kDeep);
    c.Shade(S::HalfPlane(centre, {1, 0}), kShade);
    c.Shade(S::HalfPlane(centre, {h, w}).MirrorX(), kWhite);
}

// Everything on the left of the line through a and b, as seen on screen looking from a towards b.
S LeftOf(Vec2 a, Vec2 b) { return S::HalfPlane(a, {a.y - b.y, b.x - a.x}); }

// A cut diamond: table and crown facets above the girdle, pavilion facets meeting at the tip. Each
// facet recolours everything beyond its inner edges, so the outline stays one clean edge.
void Gem(Canvas& c) {
    const Vec2 a{-22, -32}, b{22, -32}, r{46, -10}, tip{0, 42}, l{-46, -10}, f{-16, -10}, g{16, -10};
    const S above = S::HalfPlane(l, {0, 1});
    c.Fill(S::Polygon({a, b, r, tip, l}), kDeep);
    c.Shade(LeftOf(tip, g), kLight);
    c.Shade(LeftOf(tip, f), kShade);
    c.Shade(above, kShade);
    c.Shade(above & LeftOf(g, b), kWhite);
    c.Shade(above & LeftOf(f, a), kLight);
}

void Trophy(Canvas& c) {
    const S cup = S::Box({0, -33}, {30, 11}, 3) | (S::Circle({0, -24}, 30) & S::HalfPlane({0, -24}, {0, -1}));
    const S handle = S::Arc({30, -27}, 11, kThin + 1, -10, 200).MirrorX();
    const S stem = S::Box({0, 14}, {6, 10});
    const S foot = S::Box({0, 30}, {15, 4}, 2) | S::Box({0, 40}, {26, 6}, 3);
    c.Fill(cup | handle | stem | foot);
    c.Fill(S::Star({0, -22}, 5, 13, 5.5f).Offset(1), kShade);
}

void Gift(Canvas& c) {
    const S lid = S::Box({0, -14}, {44, 9}, 4);
    const S box = S::Box({0, 22}, {38, 24}, 4);
    const S bow = S::Ring({15, -34}, 9, kThin + 1).MirrorX() | S::Circle({0, -29}, 6);
    c.Fill(lid | box | bow);
    c.Fill((lid | box) & S::Box({0, 14}, {7, 40}), kShade);
}

void Heart(Canvas& c) {
    const float h = 40, y = 4;
    const S square = S::Polygon({{0, y - h}, {h, y}, {0, y + h}, {-h, y}});
    const S lobes = S::Circle({h / 2, y - h / 2}, h * 0.7071f).MirrorX();
    c.Fill((square | lobes).Offset(3));
    c.Fill(S::Arc({-19, -17}, 13, 5, 275, 345), kLight);
}

// A stopwatch: ring, crown button, the elapsed part of the dial shaded, one hand.
void Clock(Canvas& c) {
    const Vec2 centre{0, 6};
    c.Fill(S::Ring(centre, 38, kLine) | S::Box({0, -44}, {10, 5}, 2) | S::Box({0, -38}, {4, 4}));
    c.Fill(S::Circle(centre, 27) & S::Wedge(centre, 0, 120), kShade);
    c.Fill(S::Segment(centre, centre + Vec2{0, -25}, kThin + 1) | S::Circle(centre, 6));
}

} // namespace

void RewardIcons::AddTo(std::vector<IconRecipe>& set) {
    set.push_back({"crown", 256, 256, Crown});
    set.push_back({"crown_outline", 256, 256, CrownOutline});
    set.push_back({"star", 128, 128, Star});
    set.push_back({"star_outline", 128, 128, StarOutline});
    set.push_back({"lock", 128, 128, Lock});
    set.push_back({"unlock", 128, 128, Unlock});
    set.push_back({"coin", 128, 128, Coin});
    set.push_back({"cube", 128, 128, Cube});
    set.push_back({"gem", 128, 128, Gem});
    set.push_back({"trophy", 128, 128, Trophy});
    set.push_back({"gift", 128, 128, Gift});
    set.push_back({"heart", 128, 128, Heart});
    set.push_back({"clock", 128, 128, Clock});
}

} // namespace icons
