#pragma once
#include <cmath>

namespace icons {

// A point or offset in icon units: the icon spans -64..64 on its shorter side, y grows downwards.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    friend float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    friend float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
};

// The unit direction at an angle in degrees: 0 points up, positive turns clockwise on screen.
inline Vec2 Direction(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    return {std::sin(r), -std::cos(r)};
}

} // namespace icons
