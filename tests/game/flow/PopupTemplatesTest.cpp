/*
 * Checks the shipped popup templates on disk in two ways. One test compares each with its fixture
 * copy byte for byte, so that results gained from the copies hold for the shipped screens too. The
 * other instantiates the shipped templates in the test world and follows each button binding to
 * its target, component and method.
 */
#include "game/flow/FlowTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace {

namespace fs = std::filesystem;

// Binary mode makes line endings count in the comparison. A file that cannot be opened reads as an
// empty string, so a missing copy differs from a shipped file that has content.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// File name stems; with the two form suffixes they give 20 templates. A new popup must be added
// here to be covered.
const char* const kPopups[] = {"PauseMenu", "LowCoins",      "Sure",      "CharacterSelection", "Options",
                               "LevelLocked", "Loading",     "LevelComplete", "LevelFail",      "TryAgain"};

class PopupTemplatesTest : public flowtest::FlowTest {};

// The flow tests open the fixture copies; they must be the shipped screens.
TEST_F(PopupTemplatesTest, FixtureCopiesAreTheShippedTemplates) {
    const fs::path shipped = fs::path(TRELLUNE_ASSET_DIR) / "Resources/Prefabs/Menues";
    const fs::path copies = fs::path(TRELLUNE_FIXTURE_DIR) / "game/Resources/Prefabs/Menues";
    for (const char* popup : kPopups) {
        for (const char* form : {"-Portrait.json", "-Landscape.json"}) {
            SCOPED_TRACE(std::string(popup) + form);
            ASSERT_TRUE(fs::exists(shipped / (popup + std::string(form))));
            EXPECT_EQ(ReadFile(shipped / (popup + std::string(form))), ReadFile(copies / (popup + std::string(form))));
        }
    }
}

// Every button of every shipped popup calls an operation that exists on its target.
TEST_F(PopupTemplatesTest, EveryBoundButtonReachesItsOperation) {
    // A separate loader rooted at the shipped assets, so that the templates do not come from the
    // fixture directory.
    engine::Resources shipped(TRELLUNE_ASSET_DIR);
    for (const char* popup : kPopups) {
        for (const char* form : {"-Portrait", "-Landscape"}) {
            SCOPED_TRACE(std::string(popup) + form);
            engine::TemplatePtr t = shipped.LoadTemplate(std::string("Prefabs/Menues/") + popup + form);
            ASSERT_NE(t, nullptr);
            engine::GameObject* root = world->Instantiate(t);
            ASSERT_NE(root, nullptr);
            for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
                // Bindings name their component and method as text, so a renamed method shows up
                // only in a lookup like this one. A button without bindings passes.
                for (const engine::ButtonBinding& binding : b->onClick) {
                    ASSERT_TRUE(binding.target);
                    engine::Component* c = binding.target->GetComponent(binding.component);
                    ASSERT_NE(c, nullptr) << binding.component;
                    EXPECT_TRUE(c->HasMethod(binding.method)) << binding.method;
                }
            }
            // Destruction is queued, so a frame runs before the next template is opened.
            world->Destroy(root);
            Frames(1);
        }
    }
}

} // namespace
