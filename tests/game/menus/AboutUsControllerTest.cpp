/*
 * Checks that the about page shows its paragraph in the language set before it opens, and that its
 * website button opens the controller's link silently.
 */
#include "engine/core/Application.h"
#include "game/menus/AboutUsController.h"
#include "game/menus/MenuTest.h"

namespace {

class AboutUsTest : public menutest::MenuTest {};

TEST_F(AboutUsTest, TheParagraphIsInTheCurrentLanguageAndTheSiteOpensWithoutAClick) {
    prefs->language = 1;
    menu->OnPress_AboutUs();
    auto* about = Page("AboutUs")->GetComponent<game::AboutUsController>();
    EXPECT_EQ(about->test1->GetText(), "Notre campany travaille a l'industrie des jeu");
    EXPECT_EQ(about->test6->GetText(), "Consultez notre site Web ci-dessous.");
    // Counted after the page is open, so only the tap on the website button is measured.
    const int clicks = audio().EffectsPlayed();
    TapMenu("Content/AboutUs/Card/Website");
    EXPECT_EQ(world->application().lastOpenedUrl(), about->WebsiteLink);
    EXPECT_FALSE(about->WebsiteLink.empty());
    EXPECT_EQ(audio().EffectsPlayed(), clicks);
}

} // namespace
