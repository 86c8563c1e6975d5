#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/ResultTest.h"

namespace {

// Rows and button sets that close up when the screen hides one of them, on the shipped screens.
class SlotLayoutTest : public resulttest::ResultTest {
protected:
    game::LevelCompleteEventListner* CompleteIn(int level, bool portrait, int gold = 0) {
        Restart();
        prefs->totalCoins = gold;
        world->application().SetScreenSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
        flow->isPortrait = portrait;
        Play(level);
        return Complete();
    }
    static engine::RectTransform* RectAt(engine::GameObject& root, const char* path) {
        engine::Transform* t = root.transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    }
};

// Home, Next and Share in their places; on the last level Next is hidden and the other two sit
// either side of the middle instead of leaving its gap.
TEST_F(SlotLayoutTest, TheResultButtonsCloseUpAroundTheMiddleWhenNextIsHidden) {
    struct Case {
        int level;
        bool portrait;
        std::vector<float> homeNextShare; // centres across, from the card's centre; Next's when shown
    };
    for (const Case& c : {Case{0, true, {-210, 0, 210}}, Case{0, false, {-210, 0, 210}}, Case{1, true, {-105, 105}},
                          Case{1, false, {-105, 105}}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.portrait ? " portrait" : " landscape"));
        game::LevelCompleteEventListner* screen = CompleteIn(c.level, c.portrait);
        ASSERT_NE(screen, nullptr);
        engine::RectTransform* card = RectAt(screen->gameObject(), "Result/Card");
        ASSERT_NE(card, nullptr);
        std::vector<float> centres;
        for (const char* button : {"Result/Card/Home", "Result/Card/Next", "Result/Card/Share"}) {
            engine::RectTransform* rect = RectAt(screen->gameObject(), button);
            ASSERT_NE(rect, nullptr) << button;
            if (rect->gameObject().activeInHierarchy())
                centres.push_back(rect->rect().center().x - card->rect().center().x);
        }
        ASSERT_EQ(centres.size(), c.homeNextShare.size());
        for (size_t i = 0; i < centres.size(); ++i) EXPECT_NEAR(centres[i], c.homeNextShare[i], 0.5f) << i;
    }
}

// With 300 gold or more the small gold video is not offered: the offers below it move up a place
// each, and none is left in the last place; with little gold every offer is in its own place.
TEST_F(SlotLayoutTest, TheGoldOffersMoveUpIntoTheHiddenOffersPlace) {
    struct Case {
        int gold;
        std::vector<float> tops; // the top anchor of offers 0 to 3; -1 for a hidden offer
    };
    for (const Case& c : {Case{0, {0.815f, 0.635f, 0.455f, 0.275f}}, Case{500, {-1, 0.815f, 0.635f, 0.455f}}}) {
        SCOPED_TRACE(c.gold);
        game::LevelCompleteEventListner* screen = CompleteIn(0, true, c.gold);
        ASSERT_NE(screen, nullptr);
        screen->Enable_Gold();
        Frames(2);
        for (int i = 0; i < 4; ++i) {
            const std::string path = "GoldOffers/Panel/Offer" + std::to_string(i);
            engine::RectTransform* offer = RectAt(*screen->goldMenu, path.c_str());
            ASSERT_NE(offer, nullptr) << path;
            EXPECT_FLOAT_EQ(offer->gameObject().activeSelf() ? offer->anchorMax.y : -1, c.tops[i]) << path;
        }
    }
}

// The card behind the offers ends just below the last offer shown: a hidden offer takes its room
// off the card instead of leaving it empty.
TEST_F(SlotLayoutTest, TheOfferCardEndsBelowItsLastShownOffer) {
    for (const bool portrait : {true, false}) {
        std::vector<float> heights;
        for (const int gold : {0, 500}) {
            SCOPED_TRACE(testing::Message() << gold << (portrait ? " portrait" : " landscape"));
            game::LevelCompleteEventListner* screen = CompleteIn(0, portrait, gold);
            ASSERT_NE(screen, nullptr);
            screen->Enable_Gold();
            Frames(2);
            engine::RectTransform* back = RectAt(*screen->goldMenu, "GoldOffers/Panel/Back");
            ASSERT_NE(back, nullptr);
            float lowest = 1e9f;
            int shown = 0;
            for (int i = 0; i < 4; ++i) {
                engine::RectTransform* offer =
                    RectAt(*screen->goldMenu, ("GoldOffers/Panel/Offer" + std::to_string(i)).c_str());
                ASSERT_NE(offer, nullptr);
                if (!offer->gameObject().activeSelf()) continue;
                lowest = std::min(lowest, offer->rect().y);
                ++shown;
            }
            EXPECT_EQ(shown, gold == 0 ? 4 : 3);
            const float margin = lowest - back->rect().y;
            EXPECT_GT(margin, 8.0f);
            EXPECT_LT(margin, 48.0f) << "no empty room below the offers";
            heights.push_back(back->rect().height);
        }
        EXPECT_LT(heights[1], heights[0] - 40.0f) << "one offer fewer, a shorter card";
    }
}

} // namespace
