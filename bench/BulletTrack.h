#pragma once
#include <memory>

namespace bench {

// The same track in raw Bullet, stepped the way a contact-reporting engine has to: teleport,
// step, read the cube back, walk the contact manifolds. What the engine frame is held against.
class BulletTrack {
public:
    BulletTrack();
    ~BulletTrack();
    void Frame();
    int fixedSteps() const;
    float cubeY() const; // about 0.75 while the cube rests on the track

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace bench
