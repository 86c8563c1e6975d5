#pragma once
#include "tools/levelgen/SceneJson.h"
#include "tools/levelgen/Vec3.h"

namespace levelgen {

// An axis-aligned box in scene space.
struct Box3 {
    Vec3 min{1e300, 1e300, 1e300}, max{-1e300, -1e300, -1e300};

    bool empty() const { return min.x > max.x; }
    void Add(const Vec3& p);
    void Add(const Box3& b);
    bool Overlaps(const Box3& o) const;
    // True when the segment from a to b passes through the box.
    bool Crosses(const Vec3& a, const Vec3& b) const;
};

// The space a scene-file object tree takes up with its meshes, over `seconds` of the level: a
// piece that slides ("MoveInDir") sweeps its whole way, one that bobs (a tween to a point) both
// ends, one that spins the sphere round its box.
class PropBounds {
public:
    static Box3 Of(const Json& object, double seconds);
};

} // namespace levelgen
