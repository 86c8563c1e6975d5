/*
 * Switches parts of a loaded scene on and off and compares what the render system puts into a
 * frame with what a plain walk over the world's objects finds. Drawn builds a RenderFrame without
 * rendering it and leaves the sprite count and light intensity in the fixture, so both are current
 * only after a call to it. Mesh colours serve as identity, which lets the comparison catch a wrong
 * order as well as a wrong number. Canvases are collected through UiSystem and compared by name.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace {

// The render system keeps lists of what it draws as components are enabled and disabled; what
// it draws and in which order must be what a walk of the whole scene finds.
class DrawLists : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A failed load is fatal here, and googletest then skips the test body, which looks
        // objects up by name.
        ASSERT_TRUE(Load("draw_order"));
        Frames(1);
    }
    // Mesh colours as the frame has them, and as a walk of every object and component gives them.
    std::vector<glm::vec4> Drawn() {
        engine::RenderFrame frame;
        system.Build(*world, frame);
        std::vector<glm::vec4> out;
        for (const auto& m : frame.meshes) out.push_back(m.colour);
        sprites = frame.sprites.size();
        light = frame.light.intensity;
        return out;
    }
    std::vector<glm::vec4> Walked() const {
        std::vector<glm::vec4> out;
        for (const auto& o : world->objects()) {
            // Destroy only queues an object, so the walk has to skip queued ones to agree with a
            // frame built before the removal.
            if (!o->activeInHierarchy() || o->isDestroyQueued()) continue;
            for (const auto& c : o->components())
                if (auto* mr = dynamic_cast<engine::MeshRenderer*>(c.get()); mr && mr->isActiveAndEnabled())
                    out.emplace_back(mr->color.r, mr->color.g, mr->color.b, mr->color.a);
        }
        return out;
    }
    std::vector<std::string> Canvases() {
        std::vector<engine::Canvas*> canvases;
        engine::UiSystem::CollectCanvases(*world, canvases);
        std::vector<std::string> names;
        for (auto* c : canvases) names.push_back(c->gameObject().name());
        return names;
    }
    // The path must name an object in the scene, since the result of Find is dereferenced
    // unchecked.
    engine::GameObject& Obj(const char* path) { return *world->Find(path); }

    // Declared before the system that refers to it, so it is constructed first and destroyed last.
    engine::NullRenderer renderer;
    engine::RenderSystem system{renderer};
    size_t sprites = 0;
    float light = 0;
};

TEST_F(DrawLists, TheFrameKeepsSceneOrderThroughEnablesDisablesNewAndDestroyedObjects) {
    // Steps build on each other: each count holds for the state that all earlier steps left.
    struct Step {
        const char* what;
        std::function<void()> act;
        size_t meshes;
    };
    engine::GameObject& red = Obj("Red");
    engine::GameObject& holder = Obj("Holder");
    engine::GameObject& two = Obj("Two");
    // Two carries two renderers, Red and Holder/Green one each, which makes the 4 as loaded.
    auto* twoFirst = two.GetComponents<engine::MeshRenderer>()[0];
    const std::vector<Step> steps = {
        {"as loaded", [] {}, 4},
        {"the first one off", [&] { red.SetActive(false); }, 3},
        {"and on again: back in its place", [&] { red.SetActive(true); }, 4},
        {"a parent off", [&] { holder.SetActive(false); }, 3},
        {"and on", [&] { holder.SetActive(true); }, 4},
        {"one component of two off", [&] { twoFirst->SetEnabled(false); }, 3},
        {"and on", [&] { twoFirst->SetEnabled(true); }, 4},
        {"a new object goes last",
         [&] {
             world->CreateGameObject("New")->AddComponent<engine::MeshRenderer>()->color = {0.5f, 0.5f, 0.5f, 1};
         },
         5},
        {"an object being destroyed is not drawn", [&] { world->Destroy(&Obj("Holder/Green")); }, 4},
        {"nor after the frame", [&] { Frames(1); }, 4},
        {"off and on in one frame, another off",
         [&] {
             // No frame is built between these three calls. Red ends up on, so only Two's pair is
             // missing: 4 - 2 = 2.
             red.SetActive(false);
             two.SetActive(false);
             red.SetActive(true);
         },
         2},
        {"all back", [&] { two.SetActive(true); }, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        const auto drawn = Drawn();
        // The fixed count catches the case where list and walk are wrong in the same way.
        EXPECT_EQ(drawn.size(), s.meshes);
        EXPECT_EQ(drawn, Walked());
    }
}

TEST_F(DrawLists, TheFirstLightAndTheTaggedCameraInSceneOrderAreTheFramesOwn) {
    // Called for the light and sprite figures it stores; the colours are not needed.
    Drawn();
    EXPECT_FLOAT_EQ(light, 0.5f);
    EXPECT_EQ(sprites, 1u);
    EXPECT_EQ(engine::Camera::main(*world)->fieldOfView, 70.0f) << "the tagged camera, though made later";
    engine::GameObject& sun1 = Obj("Sun1");
    sun1.SetActive(false);
    Obj("Cam2").SetActive(false);
    Drawn();
    EXPECT_FLOAT_EQ(light, 0.8f);
    EXPECT_EQ(engine::Camera::main(*world)->fieldOfView, 50.0f) << "no tagged one: the first";
    sun1.SetActive(true);
    Drawn();
    EXPECT_FLOAT_EQ(light, 0.5f) << "first in scene order, though enabled last";
    sun1.SetActive(false);
    Obj("Sun2").SetActive(false);
    Drawn();
    // The previous build left 0.5 here, so the zero comes from this one.
    EXPECT_FLOAT_EQ(light, 0.0f) << "no light";
}

TEST_F(DrawLists, CanvasesGoBySortingOrderThenSceneOrderAndANestedOneIsPartOfItsParent) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Canvases(), (Names{"Low", "Low2", "Top"}));
    engine::GameObject& low = Obj("Low");
    low.SetActive(false);
    EXPECT_EQ(Canvases(), (Names{"Low2", "Top"}));
    low.SetActive(true);
    EXPECT_EQ(Canvases(), (Names{"Low", "Low2", "Top"})) << "back before the one made after it";
    // The order is written straight into the field, so the next collection has to read it afresh.
    Obj("Top").GetComponent<engine::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(Canvases(), (Names{"Top", "Low", "Low2"}));
}

} // namespace
