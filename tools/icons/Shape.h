#pragma once
#include <functional>
#include <vector>

#include "tools/icons/Vec2.h"

namespace icons {

// A signed-distance shape in icon units: negative inside, positive outside, zero on the edge.
// Shapes are values; combining them builds a new field and never changes the operands.
class Shape {
public:
    using Field = std::function<float(Vec2)>;

    explicit Shape(Field field) : field_(std::move(field)) {}
    float operator()(Vec2 p) const { return field_(p); }

    static Shape Circle(Vec2 centre, float radius);
    // A box by its centre and half size, its corners rounded by radius (kept inside the box).
    static Shape Box(Vec2 centre, Vec2 half, float radius = 0);
    // A stroke of the given width from a to b with round caps.
    static Shape Segment(Vec2 a, Vec2 b, float width);
    // Strokes through the points in order, joined and capped round.
    static Shape Polyline(const std::vector<Vec2>& points, float width);
    // An X: two strokes crossing at centre along the diagonals, each reaching reach along both axes.
    static Shape XMark(Vec2 centre, float reach, float width);
    static Shape Ring(Vec2 centre, float radius, float width);
    // A round-capped stroke along a circle, clockwise from one angle to another (0 is up).
    static Shape Arc(Vec2 centre, float radius, float width, float fromDegrees, float toDegrees);
    // Any simple polygon; the points may run either way round.
    static Shape Polygon(const std::vector<Vec2>& points);
    // A star with one point straight up, turned clockwise by rotationDegrees.
    static Shape Star(Vec2 centre, int points, float outer, float inner, float rotationDegrees = 0);
    // The points of such a star, outer first, alternating with inner ones.
    static std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float rotationDegrees = 0);
    // The sector swept clockwise from one angle to the other around centre (at most half a turn).
    static Shape Wedge(Vec2 centre, float fromDegrees, float toDegrees);
    // Everything on the side of the line through point that normal points away from.
    static Shape HalfPlane(Vec2 point, Vec2 normal);

    Shape operator|(const Shape& other) const; // union
    Shape operator-(const Shape& other) const; // this with other cut away
    Shape operator&(const Shape& other) const; // intersection
    // Grows the shape outwards by amount, rounding its corners; negative shrinks.
    Shape Offset(float amount) const;
    // A stroke of the given width centred on the edge.
    Shape Outline(float width) const;
    Shape Translate(Vec2 by) const;
    Shape Rotate(float degrees, Vec2 about = {}) const;
    Shape Scale(float factor, Vec2 about = {}) const;
    // Left-right mirror: the right half (x > 0) is reflected onto the left, so drawing one side suffices.
    Shape MirrorX() const;
    // Copies the part around the upward axis n times around the origin.
    Shape RepeatAround(int copies) const;

private:
    Field field_;
};

} // namespace icons
