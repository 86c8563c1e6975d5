/*
 * Switches the running menu between English and Arabic and compares both where its rectangles lie
 * and what is drawn for them. Positions come straight from the RectTransforms, gathered by Walk
 * under their paths. Alignment, flipping, digits and fill direction are read from the draw
 * commands of a frame that Frame builds, where ElementOf finds a rectangle's command by its screen
 * box. A test therefore has to set the language and show the page before it takes positions or
 * builds a frame. Most tests end on English again, so that anything Arabic leaves behind shows up.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/localization/LanguageHandler.h"
#include "game/menus/MenuTest.h"

namespace {

constexpr int kEnglish = 0;
constexpr int kArabic = game::LanguageHandler::kArabic;

// The shipped menu in Arabic: every row reads from the right, start-aligned texts start at the
// right, pointing pictures point the other way, digits are Arabic-Indic, and English comes back
// exactly as it was.
class RightToLeftLayoutTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Seconds(2); // the level strip has settled on the current level
    }
    // The preference is written first, because the menu's update call is given no language of its
    // own. The frame that follows runs before any caller reads a rectangle.
    void Language(int language) {
        prefs->language = language;
        menu->UpdateAllMenuTexts_Language();
        Frames(1);
    }
    // Turns on the named page and turns off the other five, so Walk, which skips inactive objects,
    // sees one page at a time. A name outside the list would leave all six off.
    void Show(const std::string& page) {
        for (const char* p : {"LevelSelection", "Characters", "Settings", "Language", "CubesOffers", "GoldOffers"})
            Page(p)->SetActive(page == p);
        Frames(1);
    }
    // Visits a parent before its children and leaves out an inactive object with everything below
    // it. An object without a RectTransform is not visited, but its children still are. A fatal
    // assertion inside visit ends that one visit; the walk goes on and the test is still marked as
    // failed.
    static void Walk(engine::GameObject& object, const std::function<void(engine::RectTransform&)>& visit) {
        if (!object.activeInHierarchy()) return;
        if (auto* rect = object.GetComponent<engine::RectTransform>()) visit(*rect);
        for (engine::Transform* child : object.transform().children()) Walk(child->gameObject(), visit);
    }
    // Climbs to the topmost parent and puts each name in front, giving "Root/Page/Row" for a Row
    // two levels down. Siblings of the same name get the same path.
    static std::string PathOf(const engine::GameObject& object) {
        std::string path = object.name();
        for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }
    // Where every shown rectangle of the menu is drawn, by path.
    std::map<std::string, engine::UiBox> Drawn() {
        std::map<std::string, engine::UiBox> boxes;
        // If two shown objects share a path, the one visited later keeps the entry.
        Walk(menu->gameObject(), [&](engine::RectTransform& r) { boxes[PathOf(r.gameObject())] = r.rect(); });
        return boxes;
    }
    // The nearest rectangle from this one up that keeps left to right; null when none does.
    static const engine::RectTransform* KeptRoot(const engine::RectTransform& rect) {
        // The search starts at the rectangle itself, so one that carries the flag is its own root.
        for (const engine::Transform* t = &rect.transform(); t; t = t->parent())
            if (auto* r = t->gameObject().GetComponent<engine::RectTransform>(); r && r->keepLeftToRight) return r;
        return nullptr;
    }
    // The draw command of a rectangle's component of this kind in a frame of the whole screen.
    const engine::UiElement* ElementOf(const engine::RenderFrame& frame, const engine::RectTransform& rect,
                                       engine::UiKind kind) const {
        // Draw commands hold screen coordinates while rect() is in canvas units, so the box is
        // converted before comparing. A command is matched by kind and box alone, to within 0.01
        // on each side, because nothing else here ties it to its component.
        const engine::UiBox s = rect.canvas()->CanvasToScreen(rect.rect());
        const engine::UiElement* found = nullptr;
        for (const engine::UiElement& e : frame.ui)
            if (e.kind == kind && std::abs(e.rect.x - s.x) < 0.01f && std::abs(e.rect.y - s.y) < 0.01f &&
                std::abs(e.rect.width - s.width) < 0.01f && std::abs(e.rect.height - s.height) < 0.01f)
                found = &e; // the last one: an outlined text's own copy comes after its outline
        return found;
    }
    // An image's draw command: a plain rectangle when its picture is not loaded (no renderer).
    const engine::UiElement* ImageOf(const engine::RenderFrame& frame, const engine::RectTransform& rect) const {
        const engine::UiElement* e = ElementOf(frame, rect, engine::UiKind::Image);
        return e ? e : ElementOf(frame, rect, engine::UiKind::Rect);
    }
    // A snapshot: changes to the world made later are not in it, so build another after switching
    // page or language. ElementOf returns pointers into the frame it is given, so that frame has
    // to outlive them.
    engine::RenderFrame Frame() {
        engine::RenderFrame frame;
        system.Build(*world, frame);
        return frame;
    }
    engine::RectTransform* RectAt(const std::string& path) const {
        engine::GameObject* o = InMenu(path);
        return o ? o->GetComponent<engine::RectTransform>() : nullptr;
    }
    // A missing object gives -1, left of any real centre on the screen. In the row test that
    // cannot pass unnoticed: a missing first item satisfies "left of" in English but fails "right
    // of" in Arabic.
    float CentreX(const std::string& path) const {
        engine::RectTransform* r = RectAt(path);
        return r ? r->rect().center().x : -1.0f;
    }

    // Declared before system, which is constructed with a reference to it; members are initialised
    // in the order of declaration.
    engine::NullRenderer renderer;
    engine::RenderSystem system{renderer};
};

TEST_F(RightToLeftLayoutTest, InArabicEveryRowIsMirroredAndEnglishComesBackExactly) {
    for (const bool portrait : {true, false}) {
        world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
        Seconds(2); // the tab highlight has followed its tab to the new shape
        for (const char* page : {"LevelSelection", "Settings", "Language", "CubesOffers", "GoldOffers"}) {
            SCOPED_TRACE(std::string(page) + (portrait ? " upright" : " sideways"));
            // Taken afresh for every page and shape, as the reference that both the Arabic boxes
            // and the later English ones are compared with.
            Language(kEnglish);
            Show(page);
            const std::map<std::string, engine::UiBox> english = Drawn();
            Language(kArabic);
            const std::map<std::string, engine::UiBox> arabic = Drawn();
            // Equal counts come first; the lookups by path below use at(), which throws if a path
            // was shown in one language and not in the other.
            ASSERT_EQ(arabic.size(), english.size());
            // Taken in canvas units, like the boxes, so that it can serve as the axis of the
            // mirroring.
            const float width = menu->gameObject().GetComponentInParent<engine::Canvas>()->rect().width;
            int mirrored = 0, kept = 0;
            Walk(menu->gameObject(), [&](engine::RectTransform& r) {
                const std::string path = PathOf(r.gameObject());
                const engine::UiBox& en = english.at(path);
                const engine::UiBox& ar = arabic.at(path);
                EXPECT_NEAR(ar.width, en.width, 0.01f) << path;
                EXPECT_NEAR(ar.y, en.y, 0.01f) << path;
                if (const engine::RectTransform* root = KeptRoot(r)) {
                    // A picture of the game world moves with its frame and keeps its own order.
                    const std::string rootPath = PathOf(root->gameObject());
                    // The offset from the kept frame must not change: a child 30 right of its
                    // frame in English is 30 right of it in Arabic, wherever the frame has moved.
                    EXPECT_NEAR(ar.x - arabic.at(rootPath).x, en.x - english.at(rootPath).x, 0.01f) << path;
                    ++kept;
                } else {
                    // Centres are compared because mirroring swaps the left and right edges. On a
                    // canvas 720 wide, a centre at 100 must move to 620.
                    EXPECT_NEAR(ar.center().x, width - en.center().x, 0.01f) << path;
                    ++mirrored;
                }
            });
            // Guards against a page that shows next to nothing and so passes with hardly a
            // comparison.
            EXPECT_GT(mirrored, 20);
            if (std::string(page) == "LevelSelection") {
                // The count is a total over the page: more than 90, or ten for each of nine cards.
                EXPECT_GT(kept, 9 * 10) << "each level card's picture";
            }
            Language(kEnglish);
            for (const auto& [path, box] : Drawn()) {
                const engine::UiBox& before = english.at(path);
                // Compared exactly, without the 0.01 allowed above, so that even a small drift
                // from mirroring there and back fails.
                EXPECT_TRUE(box.x == before.x && box.y == before.y && box.width == before.width &&
                            box.height == before.height)
                    << path << " is not where English had it";
            }
        }
    }
}

// One row in detail: English reads icon, caption, price, button from the left; Arabic from the right.
TEST_F(RightToLeftLayoutTest, AnOfferRowReadsFromTheRightInArabic) {
    Show("CubesOffers");
    // In English order from the left. Checking the three neighbouring pairs is enough to fix the
    // order of all four.
    const std::vector<std::string> row = {"Icon", "Caption", "Price", "Pill"};
    for (const int language : {kEnglish, kArabic, kEnglish}) {
        Language(language);
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            const float a = CentreX("Content/CubesOffers/Panel/Offer1/" + row[i]);
            const float b = CentreX("Content/CubesOffers/Panel/Offer1/" + row[i + 1]);
            if (language == kArabic) {
                EXPECT_GT(a, b) << row[i] << " should be right of " << row[i + 1];
            } else {
                EXPECT_LT(a, b) << row[i] << " should be left of " << row[i + 1];
            }
        }
    }
}

TEST_F(RightToLeftLayoutTest, InArabicTextsStartAtTheRightChevronsPointRightAndDigitsAreArabicIndic) {
    // What one language should produce: the caption's side, whether the chevron is flipped, and
    // the price as drawn.
    struct Case {
        int language;
        engine::TextAlignH caption;
        bool chevronTurned;
        std::string price;
    };
    // The last case repeats the first, to show that Arabic leaves nothing behind. The Arabic price
    // is 100 written with the digits U+0661, U+0660 and U+0660.
    const Case cases[] = {{kEnglish, engine::TextAlignH::Left, false, "100"},
                          {kArabic, engine::TextAlignH::Right, true, "\u0661\u0660\u0660"},
                          {kEnglish, engine::TextAlignH::Left, false, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        Language(c.language);
        Show("CubesOffers");
        engine::RenderFrame frame = Frame();
        // The wrapped offer caption and its price.
        const engine::UiElement* caption =
            ElementOf(frame, *RectAt("Content/CubesOffers/Panel/Offer1/Caption"), engine::UiKind::Text);
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->wrap);
        EXPECT_EQ(caption->alignH, c.caption);
        const engine::UiElement* price =
            ElementOf(frame, *RectAt("Content/CubesOffers/Panel/Offer1/Price"), engine::UiKind::Text);
        ASSERT_NE(price, nullptr);
        // Reads the string stored in the frame for drawing, which may differ from the component's
        // own text checked next.
        EXPECT_EQ(frame.TextOf(*price), c.price);
        EXPECT_EQ(InMenu("Content/CubesOffers/Panel/Offer1/Price")->GetComponent<engine::Text>()->GetText(), "100")
            << "only the drawing changes";
        // Every start- or end-aligned text of the page swaps its side in Arabic.
        Walk(*Page("CubesOffers"), [&](engine::RectTransform& r) {
            auto* text = r.GetComponent<engine::Text>();
            // Leaves this one rectangle and lets the walk continue; objects without a text or with
            // an empty one are not compared.
            if (!text || text->text.empty()) return;
            // The remainder gives the horizontal side, whatever the vertical one: 0 start, 1
            // centre, 2 end. In Arabic 2 - side swaps 0 and 2 and leaves 1 alone, so an alignment
            // of value 5 has side 2 and must be drawn with 0.
            const int side = static_cast<int>(text->alignment) % 3;
            const engine::UiElement* e = ElementOf(frame, r, engine::UiKind::Text);
            ASSERT_NE(e, nullptr) << PathOf(r.gameObject());
            EXPECT_EQ(static_cast<int>(e->alignH), c.language == kArabic ? 2 - side : side) << PathOf(r.gameObject());
        });

        // The language page's back chevron, drawn pointing left in English and right in Arabic.
        Show("Language");
        // Replacing the frame ends the life of the elements that caption and price point to, so
        // neither may be used from here on.
        frame = Frame();
        int chevrons = 0;
        Walk(*Page("Language"), [&](engine::RectTransform& r) {
            auto* image = r.GetComponent<engine::UiImage>();
            if (!image || image->sprite.path != "Icons/arrow_left.png") return;
            const engine::UiElement* e = ImageOf(frame, r);
            ASSERT_NE(e, nullptr);
            // The picture itself points left, so English draws it unflipped.
            EXPECT_EQ(e->flipX, c.chevronTurned);
            const float width = r.canvas()->rect().width;
            // The button belongs in the right half of the canvas in Arabic and in the other half
            // in English.
            EXPECT_EQ(r.rect().center().x > width / 2, c.language == kArabic) << "the back button's side";
            ++chevrons;
        });
        // Without this count, a renamed picture would leave the walk with nothing to check and the
        // test would pass.
        EXPECT_EQ(chevrons, 1);
    }
}

// Bars fill from the right in Arabic, as the loading bar does.
TEST_F(RightToLeftLayoutTest, InArabicTheLoadingBarFillsFromTheRight) {
    for (const bool portrait : {true, false}) {
        for (const int language : {kEnglish, kArabic, kEnglish}) {
            // Set before the loading screen is created, so the screen starts out in the language
            // under test.
            Language(language);
            engine::GameObject* loading = world->Instantiate(world->resources().LoadTemplate(
                portrait ? "Prefabs/Menues/Loading-Portrait" : "Prefabs/Menues/Loading-Landscape"));
            ASSERT_NE(loading, nullptr);
            Frames(1);
            const engine::RenderFrame frame = Frame();
            int bars = 0;
            Walk(*loading, [&](engine::RectTransform& r) {
                auto* image = r.GetComponent<engine::UiImage>();
                // Picks the bar by its horizontal fill, so images filled in another way are passed
                // over.
                if (!image || image->fillMethod != engine::ImageFill::Horizontal) return;
                const engine::UiElement* e = ImageOf(frame, r);
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->fillOrigin, language == kArabic ? engine::FillOrigin::Right : engine::FillOrigin::Left);
                ++bars;
            });
            EXPECT_EQ(bars, 1);
            // Removed before the next turn creates its own. ElementOf matches by box over the
            // whole frame, so a bar left over at the same place could be taken for the new one.
            world->Destroy(loading);
            Frames(1);
        }
    }
}

} // namespace
