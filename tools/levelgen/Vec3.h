#pragma once
#include <cmath>

namespace levelgen {

// A point or direction in scene space (+X right, +Y up, +Z forward).
struct Vec3 {
    double x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    double Length() const { return std::sqrt(Dot(*this)); }
};

// A colour, linear 0..1 channels.
struct Rgb {
    double r = 1, g = 1, b = 1;

    Rgb Mix(const Rgb& o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
    Rgb Scaled(double s) const { return {r * s, g * s, b * s}; }
};

} // namespace levelgen
