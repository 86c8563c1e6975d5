/*
 * Compares the world poses that transforms keep with poses worked out anew from the local values,
 * and counts the notices a listener gets. The fixture builds a chain of root, middle and leaf plus
 * a separate object to re-parent to. A test changes one thing and ExpectFresh then reads all the
 * world getters it covers, which also fills the kept values that the next change must let go. The
 * comparison is by bits, so a transform has to do the same arithmetic in the same order as the
 * helpers here, not just come close.
 */
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/EngineFixture.h"

using namespace enginetest;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The world pose worked out from the local poses, without anything a transform keeps.
glm::mat4 Fresh(const Transform& t) {
    // Read from right to left: a point is scaled, then turned, then moved. Another order gives
    // another matrix as soon as the scale is uneven or the position is not zero.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? Fresh(*t.parent()) * local : local;
}
// Rotations are multiplied on their own, never taken out of the matrix, where an uneven scale
// above a turned object would distort them.
Quaternion FreshRotation(const Transform& t) {
    return t.parent() ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// Tells -0 from +0, which == takes as equal. It suits only types without padding, such as vectors,
// quaternions and matrices of floats, since padding bytes would be compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class TransformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = world->CreateGameObject("Root");
        mid = world->CreateGameObject("Mid", &root->transform());
        leaf = world->CreateGameObject("Leaf", &mid->transform());
        other = world->CreateGameObject("Other");
        // The negative zeros are deliberate probes: adding +0 to -0 gives +0, so a path that takes
        // a different sum shows up in the bits.
        root->transform().SetPosition({3, -0.0f, 2});
        root->transform().SetEulerAngles({0, 30, 0});
        mid->transform().SetLocalPosition({-0.0f, 1.5f, 0});
        // An uneven scale above a turned child makes the leaf's matrix sheared, a case that plain
        // moves and turns would not cover.
        mid->transform().SetLocalScale({2, 1, 0.5f});
        mid->transform().SetLocalEulerAngles({10, 0, 45});
        leaf->transform().SetLocalPosition({0.25f, 0, -4});
        leaf->transform().SetLocalEulerAngles({0, 90, 0});
        other->transform().SetPosition({-7, 1, 1});
    }

    // Every world getter of the objects in the tree agrees to the bit with a fresh computation.
    void ExpectFresh(const std::string& step) {
        for (engine::GameObject* g : {root, mid, leaf}) {
            const Transform& t = g->transform();
            const glm::mat4 m = Fresh(t);
            // The position first: it is worked out without the object's own matrix.
            // (A root's position is its local one as it was set, -0 included.)
            const Vector3 position = t.parent() ? Vector3(m[3]) : t.localPosition();
            // Position, matrix, rotation and inverse are read in this order for each object,
            // parents first. After the call all of them are worked out, which is the state the
            // next change needs to start from.
            EXPECT_TRUE(SameBits(t.position(), position)) << step << ": position of " << g->name();
            EXPECT_TRUE(SameBits(t.localToWorld(), m)) << step << ": matrix of " << g->name();
            EXPECT_TRUE(SameBits(t.rotation(), FreshRotation(t))) << step << ": rotation of " << g->name();
            for (const Vector3 p : {Vector3{1, 2, 3}, Vector3{0, -0.0f, 5}})
                EXPECT_TRUE(SameBits(t.InverseTransformPoint(p), Vector3(glm::inverse(m) * glm::vec4(p, 1))))
                    << step << ": inverse of " << g->name() << " at " << p.x << " " << p.y << " " << p.z;
        }
    }

    // Owned by the world; the fixture only borrows them.
    engine::GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
};

} // namespace

// Each change is made after every getter has been read, so a kept value that is not let go
// shows as a mismatch.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeAboveOrAtTheObject) {
    // The steps run in this order on the same objects, each starting from what the last one left.
    // For example, the middle must go under the other object before it can come back, so moving an
    // entry changes what the later ones test.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"root moves",
         [&] {
             root->transform().SetPosition({-1, 4, 0.5f});
         }},
        {"root turns",
         [&] {
             root->transform().SetRotation(engine::EulerDegrees({5, -60, 0}));
         }},
        {"root scales",
         [&] {
             root->transform().SetLocalScale({1, 3, 1});
         }},
        {"middle moves in the world",
         [&] {
             mid->transform().SetPosition({0, 0, 9});
         }},
        {"middle turns in the world",
         [&] {
             mid->transform().SetRotation(engine::EulerDegrees({0, 0, 90}));
         }},
        {"leaf moves and turns",
         [&] {
             leaf->transform().SetPositionAndRotation({2, 2, 2}, {0.5f, 0.5f, 0.5f, 0.5f});
         }},
        {"leaf posed silently",
         [&] {
             // Silent or not, the getters must give the new pose afterwards.
             leaf->transform().SetWorldPoseSilently({-3, 0, 1}, {1, 0, 0, 0});
         }},
        {"middle under another parent", [&] { mid->transform().SetParent(&other->transform()); }},
        {"middle back, local pose kept", [&] { mid->transform().SetParent(&root->transform(), false); }},
        {"leaf at the top", [&] { leaf->transform().SetParent(nullptr); }},
        {"leaf under the middle again", [&] { leaf->transform().SetParent(&mid->transform()); }},
        {"root at the origin, unturned, unscaled",
         [&] {
             // With the root at identity, the middle's world pose equals its local one, which
             // invites a shortcut. The next step sets y to -0 there, while the full product gives
             // +0, so a shortcut that passes the local value straight through would be caught.
             root->transform().SetPositionAndRotation({0, 0, 0}, {1, 0, 0, 0});
             root->transform().SetLocalScale({1, 1, 1});
         }},
        {"middle moves under the plain root",
         [&] {
             mid->transform().SetPosition({4, -0.0f, 2});
         }},
        {"middle set where it is", [&] { mid->transform().SetPosition(mid->transform().position()); }},
        {"root set where it is", [&] { root->transform().SetLocalPosition(root->transform().localPosition()); }},
        {"root leaves the origin",
         [&] {
             root->transform().SetLocalPosition({0, 1, 0});
         }},
    };
    // Needed before the first change: without this read nothing would be kept yet, and a value
    // that is wrongly held on to could not show.
    ExpectFresh("start");
    for (const auto& [step, change] : changes) {
        change();
        ExpectFresh(step);
    }
}

// A transform that works out one part of its pose lets its parent know, so a change above it lets
// that part go even when nothing else below was worked out.
TEST_F(TransformTest, EachWorldGetterAloneIsLetGoByAChangeAbove) {
    // The results are thrown away; each function is called only so that the transform works out
    // and keeps that one part.
    const std::vector<std::pair<std::string, std::function<void(const Transform&)>>> getters = {
        {"position", [](const Transform& t) { t.position(); }},
        {"rotation", [](const Transform& t) { t.rotation(); }},
        {"matrix", [](const Transform& t) { t.localToWorld(); }},
        {"inverse",
         [](const Transform& t) {
             t.InverseTransformPoint({1, 2, 3});
         }},
    };
    for (const auto& [name, read] : getters) {
        // Writing a scale to all three lets go of everything kept by earlier rounds, so the read
        // below starts from stale transforms and fills only what its getter needs.
        for (engine::GameObject* g : {root, mid, leaf})
            g->transform().SetLocalScale(g->transform().localScale() * 1.5f);
        read(leaf->transform());
        mid->transform().SetLocalPosition(mid->transform().localPosition() + Vector3(0, 1, 0));
        ExpectFresh("after reading only the leaf's " + name + " and moving the middle");
        read(leaf->transform());
        root->transform().SetLocalScale({1, 2, 1});
        ExpectFresh("after reading only the leaf's " + name + " and scaling the root");
    }
}

TEST_F(TransformTest, WorldSettersLandWhereAsked) {
    leaf->transform().SetPosition({5, -2, 8});
    leaf->transform().SetRotation(engine::EulerDegrees({0, 45, 0}));
    // The leaf asked for x = 5 and the root then moves by 1, so it ends at 6. The root is turned
    // by 30 degrees, so this also shows that Translate goes along the world axes.
    root->transform().Translate({1, 0, 0});
    EXPECT_NEAR(glm::distance(leaf->transform().position(), Vector3(6, -2, 8)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value: 1 means equal
    // either way.
    EXPECT_NEAR(std::abs(glm::dot(leaf->transform().rotation(), engine::EulerDegrees({0, 45, 0}))), 1.0f, 1e-5f);
}

namespace {
struct CountingListener : engine::TransformListener {
    int calls = 0;
    void OnTransformChanged() override { ++calls; }
};
} // namespace

// Nothing reads the poses between the changes, so every transform below stays stale; the
// listener deep down must still hear each change above it, also after its branch moved.
TEST_F(TransformTest, AListenerBelowStaleTransformsHearsEveryChangeAboveIt) {
    CountingListener heard;
    // The counter is a local that dies before the fixture's world, so the leaf must not keep
    // pointing at it; the end of the test unhooks it.
    leaf->transform().SetListener(&heard);
    root->transform().SetPosition({1, 1, 1});
    root->transform().SetPosition({2, 2, 2});
    mid->transform().SetLocalScale({3, 3, 3});
    // Three writes give three calls. They are not folded into one, although the transforms were
    // already stale after the first.
    EXPECT_EQ(heard.calls, 3);

    mid->transform().SetParent(&other->transform());
    // Exactly one more call, although keeping the world pose means that the local pose is
    // rewritten as well.
    EXPECT_EQ(heard.calls, 4) << "re-parenting moves the branch";
    root->transform().SetPosition({5, 5, 5});
    EXPECT_EQ(heard.calls, 4) << "the old parent is no longer above it";
    other->transform().SetPosition({0, 9, 0});
    other->transform().SetPosition({0, 8, 0});
    EXPECT_EQ(heard.calls, 6);
    other->transform().SetPosition({0, 8, 0});
    EXPECT_EQ(heard.calls, 7) << "a write that changes nothing is still heard below";
    ExpectFresh("after the moves");

    // Unhooking takes effect at once: the next move leaves the count at 7.
    leaf->transform().SetListener(nullptr);
    other->transform().SetPosition({0, 7, 0});
    EXPECT_EQ(heard.calls, 7);
}
