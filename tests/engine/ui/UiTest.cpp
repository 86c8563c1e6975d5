/*
 * Drives the "ui" scene with queued pointer and key events and checks what comes out in two
 * places: the journal, where bindings and drag handlers leave lines, and the RenderFrame that
 * RenderSystem builds from the world. Queued input takes effect when the next frame runs, so
 * events are followed by Frames before anything is checked. The journal is shared by the whole
 * scene and compared exactly, so tests clear it between steps. Frames are built over a
 * NullRenderer. Points are in a view 720 wide, with its centre at (360, 640).
 */
#include <cmath>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

using namespace enginetest;
using engine::PointerPhase;
using Lines = std::vector<std::string>;

namespace {

// Journals the drag events of the strip it sits on.
class DragLog : public Recorder, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    void OnBeginDrag(const engine::PointerEventData&) override { Note("begin"); }
    void OnEndDrag(const engine::PointerEventData&) override { Note("end"); }
};

// DragLog has to be registered before the scene that uses it is loaded, as a scene with an unknown
// component type fails to load. One frame then runs and the journal is cleared, so that each test
// starts with an empty one.
class Ui : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world->types().RegisterDerived<DragLog, Recorder>("DragLog");
        ASSERT_TRUE(Load("ui"));
        Get<DragLog>("Canvas/Strip")->label = "strip";
        Get<DragLog>("Canvas/Strip")->noteFrames = false;
        Frames(1);
        journal().clear();
    }
    // Queues one event for pointer 0 and runs a frame, so a Down and its Up fall in different
    // frames. No age is given, which makes the press an untimed one.
    void Pointer(PointerPhase phase, float x, float y) {
        world->input().QueuePointer({phase, 0, {x, y}});
        Frames(1);
    }
    void Tap(float x, float y) {
        Pointer(PointerPhase::Down, x, y);
        Pointer(PointerPhase::Up, x, y);
    }
};

} // namespace

TEST_F(Ui, TapsGoToTheTopmostElementAndCallTheBindingWithItsArgument) {
    Tap(360, 640); // the centre: Front lies over Back
    // One line only: Front takes the tap and Back, which lies under the same point, hears nothing.
    // The 7 is the binding's argument.
    EXPECT_EQ(journal(), (Lines{"front:Mark7"}));
    journal().clear();
    Tap(20, 20); // a corner: only Back
    EXPECT_EQ(journal(), (Lines{"back:Mark"}));
    journal().clear();
    world->Find("Canvas/Front")->SetActive(false);
    Tap(360, 640);
    EXPECT_EQ(journal(), (Lines{"back:Mark"})) << "an inactive element takes no taps";
}

TEST_F(Ui, ADisabledCanvasTakesNoTapsAndAPressNeedsUpOnTheSameButton) {
    Tap(360, 640);
    for (const auto& line : journal()) EXPECT_NE(line, "ghost:Mark") << "the disabled overlay canvas";
    journal().clear();
    // The Up lands on Back, which saw no Down, and Front saw no Up, so neither is pressed.
    Pointer(PointerPhase::Down, 360, 640);
    Pointer(PointerPhase::Up, 20, 20);
    EXPECT_TRUE(journal().empty()) << "released elsewhere: no press";
}

TEST_F(Ui, DraggingTheStripBeginsAndEndsAndMovesItsContent) {
    auto* strip = Get<engine::ScrollRect>("Canvas/Strip");
    EXPECT_FLOAT_EQ(strip->horizontalNormalizedPosition(), 0.0f);
    // The finger goes 200 to the left in two moves. The content follows it, which raises the
    // normalized position from its start at 0 towards 1 at the far end.
    Pointer(PointerPhase::Down, 300, 1200); // on the strip's first item
    Pointer(PointerPhase::Move, 250, 1200);
    Pointer(PointerPhase::Move, 100, 1200);
    Pointer(PointerPhase::Up, 100, 1200);
    EXPECT_EQ(journal(), (Lines{"strip:begin", "strip:end"})) << "a drag is no press of the item under it";
    EXPECT_GT(strip->horizontalNormalizedPosition(), 0.1f);
    strip->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 1.0f, 1e-5f);
}

TEST_F(Ui, ImageFillAndTextChangesReachTheFrame) {
    engine::NullRenderer renderer;
    engine::RenderSystem system(renderer);
    Get<engine::UiImage>("Canvas/Bar")->SetFillAmount(0.25f);
    Get<engine::Text>("Canvas/Label")->SetText("Bonjour");
    engine::RenderFrame frame;
    // Built straight after the setters with no frame run between, so the changes must be readable
    // from the components at once.
    system.Build(*world, frame);
    // The checks in the loop would pass on a frame without a bar or a label; the flags make sure
    // both were met.
    bool sawFill = false, sawText = false;
    for (const auto& e : frame.ui) {
        if (e.kind != engine::UiKind::Text && e.fill == engine::FillMethod::Horizontal) {
            sawFill = true;
            EXPECT_FLOAT_EQ(e.fillAmount, 0.25f);
            // The rectangle keeps its full width of 400 at a quarter fill; the fill travels beside
            // it as its own value.
            EXPECT_NEAR(e.rect.width, 400.0f, 0.01f);
        }
        if (e.kind == engine::UiKind::Text) {
            sawText = true;
            EXPECT_EQ(frame.TextOf(e), "Bonjour");
        }
    }
    EXPECT_TRUE(sawFill && sawText);
    // The amount is clamped to the range 0 to 1, so 3 is stored as 1.
    Get<engine::UiImage>("Canvas/Bar")->SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(Get<engine::UiImage>("Canvas/Bar")->fillAmount, 1.0f);
}

// An outlined text reaches the frame as eight copies in the outline colour round it, drawn
// before the text itself; a clear outline colour or no width draws the text alone.
TEST_F(Ui, AnOutlinedTextIsDrawnOverEightShiftedCopies) {
    engine::NullRenderer renderer;
    engine::RenderSystem system(renderer);
    auto* label = Get<engine::Text>("Canvas/Label");
    struct Case {
        engine::Color outline;
        float width;
        size_t copies;
    } cases[] = {{{0, 0, 0, 0.6f}, 3, 9}, {{0, 0, 0, 0}, 3, 1}, {{0, 0, 0, 0.6f}, 0, 1}};
    // The expected 9 is eight copies and the text itself; the two cases without an outline leave
    // 1.
    for (const Case& c : cases) {
        label->outlineColor = c.outline;
        label->outlineWidth = c.width;
        engine::RenderFrame frame;
        system.Build(*world, frame);
        std::vector<const engine::UiElement*> texts;
        for (const auto& e : frame.ui)
            if (e.kind == engine::UiKind::Text) texts.push_back(&e);
        ASSERT_EQ(texts.size(), c.copies);
        // Elements are listed in drawing order, so the text that lies on top is the last.
        const engine::UiElement& main = *texts.back();
        EXPECT_FLOAT_EQ(main.colour.a, label->color.a);
        // The outline width is in canvas units while the frame's rectangles are scaled, so a width
        // of 3 is expected as 3 times the scale factor.
        const float scale = label->GetComponent<engine::RectTransform>()->canvas()->scaleFactor();
        // Stops before the last element, the text itself, and so does nothing when there is no
        // outline.
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            EXPECT_FLOAT_EQ(texts[i]->colour.a, 0.6f);
            const float dx = texts[i]->rect.x - main.rect.x, dy = texts[i]->rect.y - main.rect.y;
            // The copies lie on a circle: a diagonal one is also 3 units away, not the 4.24 that a
            // shift by 3 along both axes would give.
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 3 * scale, 0.01f) << "copy " << i;
            EXPECT_EQ(frame.TextOf(*texts[i]), frame.TextOf(main));
        }
    }
}

// What a press calls may ask when the press happened: the age it was queued with, for the
// press only; a key handler opens the same scope around the key's own age.
TEST_F(Ui, AButtonsBindingKnowsWhenItsPressHappened) {
    std::vector<std::optional<double>> seen;
    engine::Input& input = world->input();
    world->Find("Canvas/Front")->GetComponent<engine::Button>()->AddListener([&] { seen.push_back(input.pressAge()); });
    // Both events are handled in one frame but carry different ages, which shows whose age the
    // listener sees: 0.012 from the Up, not 0.031 from the Down.
    input.QueuePointer({PointerPhase::Down, 0, {360, 640}, 0.031});
    input.QueuePointer({PointerPhase::Up, 0, {360, 640}, 0.012});
    Frames(1);
    Tap(360, 640);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::optional<double>(0.012)) << "a button presses on the way up";
    EXPECT_EQ(seen[1], std::nullopt) << "an untimed press";
    EXPECT_EQ(input.pressAge(), std::nullopt) << "only while the press is handled";

    input.QueueKeyDown(engine::Key::A, 0.02);
    input.QueueKeyDown(engine::Key::Space);
    Frames(1);
    EXPECT_EQ(input.KeyDownAge(engine::Key::A), std::optional<double>(0.02));
    // Space did go down, but without a time. An empty age therefore does not tell that a key was
    // not pressed.
    EXPECT_EQ(input.KeyDownAge(engine::Key::Space), std::nullopt);
    {
        const engine::Input::PressScope outer(input, 0.5);
        {
            // Scopes nest: the inner one replaces the age 0.5 by the key's 0.02, and its end
            // brings 0.5 back.
            const engine::Input::PressScope inner(input, input.KeyDownAge(engine::Key::A));
            EXPECT_EQ(input.pressAge(), std::optional<double>(0.02));
        }
        EXPECT_EQ(input.pressAge(), std::optional<double>(0.5));
    }
    Frames(1);
    EXPECT_EQ(input.KeyDownAge(engine::Key::A), std::nullopt) << "a new frame";
}

// Right to left, the canvas is drawn and hit mirrored: the strip's first item is at the right, a
// drag moves the strip with the finger, start-aligned texts start at the right, a pointing picture
// turns round, a bar fills from the right and digits are Arabic-Indic. A subtree that keeps left
// to right is placed as before, and turning the mirror off gives back every place exactly.
TEST_F(Ui, ARightToLeftCanvasIsMirroredAndItsStripFollowsTheFinger) {
    auto* strip = Get<engine::ScrollRect>("Canvas/Strip");
    auto* item = Get<engine::RectTransform>("Canvas/Strip/Content/Item");
    auto* label = Get<engine::Text>("Canvas/Label");
    auto* bar = Get<engine::UiImage>("Canvas/Bar");
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->SetText("Level 12");
    bar->directional = true;
    // Kept to be compared at the end, once every switch has been turned back.
    const engine::UiBox before = item->rect();
    EXPECT_FLOAT_EQ(before.x, 100.0f);

    world->ui().SetRightToLeft(true);
    world->ui().SetArabicIndicDigits(true);
    // The item spans 100 to 400. Mirrored in the width of 720, its right edge becomes its left:
    // 720 - 400 = 320. No frame runs in between, so the switch shows in the rectangles at once.
    EXPECT_FLOAT_EQ(item->rect().x, 720.0f - 400.0f);
    EXPECT_FLOAT_EQ(item->layoutRect().x, 100.0f) << "the fields' own place";
    // The item is drawn from 320 to 620 now, so 400 lies inside it. The line expected is the one
    // its own binding writes.
    Tap(400, 1200);
    EXPECT_EQ(journal(), (Lines{"ghost:Mark"})) << "the item is hit where it is drawn";
    journal().clear();

    engine::NullRenderer renderer;
    engine::RenderSystem system(renderer);
    engine::RenderFrame frame;
    system.Build(*world, frame);
    int checked = 0;
    for (const auto& e : frame.ui) {
        if (e.fill == engine::FillMethod::Horizontal) {
            EXPECT_EQ(e.fillOrigin, engine::FillOrigin::Right);
            EXPECT_TRUE(e.flipX);
            ++checked;
        }
        if (e.kind == engine::UiKind::Text) {
            EXPECT_EQ(e.alignH, engine::TextAlignH::Right);
            EXPECT_EQ(frame.TextOf(e), "Level \u0661\u0662");
            ++checked;
        }
    }
    // Exactly one bar and one text, so neither group of checks was skipped.
    EXPECT_EQ(checked, 2);
    // The digits are replaced on the way to the frame only; the component keeps the text it was
    // given.
    EXPECT_EQ(label->GetText(), "Level 12");

    const float drawnBefore = Get<engine::RectTransform>("Canvas/Strip/Content")->rect().x;
    Pointer(PointerPhase::Down, 400, 1200);
    Pointer(PointerPhase::Move, 450, 1200);
    Pointer(PointerPhase::Move, 600, 1200);
    // Measured before the Up, while the content is held: 400 to 600 is 200 to the right, and the
    // content has moved just as far. After release it glides further, so the next check only asks
    // for more than 200.
    EXPECT_NEAR(Get<engine::RectTransform>("Canvas/Strip/Content")->rect().x - drawnBefore, 200.0f, 0.01f)
        << "the content moves with the finger";
    Pointer(PointerPhase::Up, 600, 1200);
    EXPECT_GT(Get<engine::RectTransform>("Canvas/Strip/Content")->rect().x - drawnBefore, 200.0f)
        << "and glides on the same way";
    // Mirrored, a drag to the right is what raises the position, where left to right it is a drag
    // to the left.
    EXPECT_GT(strip->horizontalNormalizedPosition(), 0.05f);
    // Back to the start, or the scrolled distance would show in the item's place below. No frame
    // runs after this, so no glide can move it again.
    strip->SetHorizontalNormalizedPosition(0.0f);

    // Set on the strip but read on the item two levels below: the flag holds for the whole
    // subtree, and the item is back at 100 while the canvas stays mirrored.
    Get<engine::RectTransform>("Canvas/Strip")->keepLeftToRight = true;
    EXPECT_FLOAT_EQ(item->rect().x, 100.0f);
    EXPECT_FALSE(item->mirrored());
    Get<engine::RectTransform>("Canvas/Strip")->keepLeftToRight = false;

    world->ui().SetRightToLeft(false);
    world->ui().SetArabicIndicDigits(false);
    const engine::UiBox after = item->rect();
    // Compared with == and not within a tolerance, so even a rounding error left by the mirror
    // would fail.
    EXPECT_TRUE(after.x == before.x && after.y == before.y && after.width == before.width &&
                after.height == before.height);
}
