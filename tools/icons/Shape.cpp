/*
 * Builds shapes as closures that return a signed distance for a point. The factories capture their
 * geometry, while the operators capture copies of their operands' fields, so evaluating a combined
 * shape runs the whole chain. Moves and turns change the sample point, not the shape. After
 * unions, cuts and intersections the value can differ from the true distance, which affects a
 * later Offset or Outline.
 */
#include "tools/icons/Shape.h"

#include <algorithm>
#include <cmath>

namespace icons {
namespace {

constexpr float kPi = 3.14159265358979f;

// Turns v clockwise on screen by the angle with this cosine and sine.
Vec2 Turn(Vec2 v, float c, float s) { return {c * v.x - s * v.y, s * v.x + c * v.y}; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // Projection of p on the segment, held to its ends; equal ends give 0, so the result is the
    // distance to a.
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

// Clockwise screen angle of v in degrees, 0 straight up, in (-180, 180].
float AngleOf(Vec2 v) { return std::atan2(v.x, -v.y) * 180.0f / kPi; }

} // namespace

Shape Shape::Circle(Vec2 centre, float radius) {
    return Shape([=](Vec2 p) { return Length(p - centre) - radius; });
}

Shape Shape::Box(Vec2 centre, Vec2 half, float radius) {
    // Keeps the corner circles inside the box: half {10, 4} with radius 6 gives 4.
    const float r = std::min({radius, half.x, half.y});
    return Shape([=](Vec2 p) {
        const float qx = std::fabs(p.x - centre.x) - half.x + r;
        const float qy = std::fabs(p.y - centre.y) - half.y + r;
        const Vec2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
        // Outside, the first term counts, inside the second. For half {10, 10} and no radius, an
        // offset of (13, 14) gives 5 and (4, 0) gives -6.
        return Length(outside) + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

Shape Shape::Segment(Vec2 a, Vec2 b, float width) {
    return Shape([=](Vec2 p) { return SegmentDistance(p, a, b) - width / 2; });
}

Shape Shape::Polyline(const std::vector<Vec2>& points, float width) {
    return Shape([=](Vec2 p) {
        // Needs at least one point; a single one gives a round dot.
        float d = Length(p - points.front());
        for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
        return d - width / 2;
    });
}

Shape Shape::XMark(Vec2 centre, float reach, float width) {
    return Segment(centre + Vec2{-reach, -reach}, centre + Vec2{reach, reach}, width) |
           Segment(centre + Vec2{reach, -reach}, centre + Vec2{-reach, reach}, width);
}

Shape Shape::Ring(Vec2 centre, float radius, float width) {
    return Shape([=](Vec2 p) { return std::fabs(Length(p - centre) - radius) - width / 2; });
}

Shape Shape::Arc(Vec2 centre, float radius, float width, float fromDegrees, float toDegrees) {
    const float span = toDegrees - fromDegrees;
    const Vec2 start = centre + Direction(fromDegrees) * radius;
    const Vec2 end = centre + Direction(toDegrees) * radius;
    return Shape([=](Vec2 p) {
        const Vec2 v = p - centre;
        // Degrees clockwise from the start, from 0 up to 360. Adding 720 keeps fmod's input
        // positive: with a start of -10, a point at -20 gives 710, so 350.
        const float along = std::fmod(AngleOf(v) - fromDegrees + 720.0f, 360.0f);
        // Inside the swept sector the nearest point lies on the circle, elsewhere it is an end.
        if (along <= span) return std::fabs(Length(v) - radius) - width / 2;
        return std::min(Length(p - start), Length(p - end)) - width / 2;
    });
}

Shape Shape::Polygon(const std::vector<Vec2>& points) {
    return Shape([=](Vec2 p) {
        float best = Dot(p - points[0], p - points[0]);
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[i], b = points[j];
            const Vec2 e = b - a, w = p - a;
            const float len2 = Dot(e, e);
            const float h = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
            const Vec2 gap = w - e * h;
            best = std::min(best, Dot(gap, gap));
            // Even-odd crossing count of a ray towards +x.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    });
}

std::vector<Vec2> Shape::StarPoints(Vec2 centre, int points, float outer, float inner, float rotationDegrees) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners are half a point's spacing apart: with 5 points and no rotation, outer ones fall
        // at 0, 72 and so on, inner ones at 36, 108 and so on.
        const float angle = rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points);
        corners.push_back(centre + Direction(angle) * (i % 2 == 0 ? outer : inner));
    }
    return corners;
}

Shape Shape::Star(Vec2 centre, int points, float outer, float inner, float rotationDegrees) {
    return Polygon(StarPoints(centre, points, outer, inner, rotationDegrees));
}

Shape Shape::HalfPlane(Vec2 point, Vec2 normal) {
    // Unit length makes the field a distance in icon units; a zero normal has no direction and
    // must not be passed.
    const Vec2 n = normal * (1.0f / Length(normal));
    return Shape([=](Vec2 p) { return Dot(p - point, n); });
}

Shape Shape::Wedge(Vec2 centre, float fromDegrees, float toDegrees) {
    const Vec2 first = Direction(fromDegrees), last = Direction(toDegrees);
    // Clockwise of the first edge and short of the last one.
    return Shape([=](Vec2 p) {
        const Vec2 v = p - centre;
        // The overlap of two half-planes, hence the half-turn limit: 0 to 270 would leave only 90
        // to 180.
        return std::max(-Cross(first, v), -Cross(v, last));
    });
}

Shape Shape::operator|(const Shape& other) const {
    return Shape([a = field_, b = other.field_](Vec2 p) { return std::min(a(p), b(p)); });
}

Shape Shape::operator-(const Shape& other) const {
    // Negating a field swaps inside and outside, so this intersects a with everything but b.
    return Shape([a = field_, b = other.field_](Vec2 p) { return std::max(a(p), -b(p)); });
}

Shape Shape::operator&(const Shape& other) const {
    return Shape([a = field_, b = other.field_](Vec2 p) { return std::max(a(p), b(p)); });
}

Shape Shape::Offset(float amount) const {
    return Shape([a = field_, amount](Vec2 p) { return a(p) - amount; });
}

Shape Shape::Outline(float width) const {
    // Reaches half the width to either side of the edge; shrink the shape by that much first to
    // keep the stroke inside it.
    return Shape([a = field_, width](Vec2 p) { return std::fabs(a(p)) - width / 2; });
}

Shape Shape::Translate(Vec2 by) const {
    return Shape([a = field_, by](Vec2 p) { return a(p - by); });
}

Shape Shape::Rotate(float degrees, Vec2 about) const {
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    // Sample the unturned shape at the point turned back.
    return Shape([a = field_, c, s, about](Vec2 p) { return a(about + Turn(p - about, c, -s)); });
}

Shape Shape::Scale(float factor, Vec2 about) const {
    // Distances are multiplied back, or a later Offset would be off by factor, which must be above
    // 0.
    return Shape([a = field_, factor, about](Vec2 p) { return a(about + (p - about) * (1.0f / factor)) * factor; });
}

Shape Shape::MirrorX() const {
    return Shape([a = field_](Vec2 p) { return a({std::fabs(p.x), p.y}); });
}

Shape Shape::RepeatAround(int copies) const {
    const float sector = 360.0f / static_cast<float>(copies);
    return Shape([a = field_, sector](Vec2 p) {
        // Folds p back to the copy around straight up: with 8 copies, an angle of 100 rounds to k
        // = 2 and is turned back by 90 to 10. Only that copy is sampled, so parts beyond 22.5
        // degrees either side are clipped.
        const float k = std::round(AngleOf(p) / sector);
        const float r = -k * sector * kPi / 180.0f;
        return a(Turn(p, std::cos(r), std::sin(r)));
    });
}

} // namespace icons
