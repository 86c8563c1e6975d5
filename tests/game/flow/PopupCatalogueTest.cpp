#include <string>

#include "engine/ui/Button.h"
#include "game/flow/FlowTest.h"
#include "game/flow/PopupCatalogue.h"

namespace {

class PopupCatalogueTest : public flowtest::FlowTest {};

// Every button of every popup, in both forms and on every panel (shown or not), is bound, and
// each binding calls an operation that exists on its target.
TEST_F(PopupCatalogueTest, EveryButtonOfEveryPopupIsBoundAndReachesItsOperation) {
    int bindings = 0;
    for (game::PopupCatalogue::Popup popup : game::PopupCatalogue::kAll) {
        for (const bool portrait : {true, false}) {
            const std::string path = game::PopupCatalogue::TemplatePath(popup, portrait);
            SCOPED_TRACE(path);
            engine::GameObject* root = game::PopupCatalogue::Open(*world, popup, portrait);
            ASSERT_NE(root, nullptr);
            for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true)) {
                EXPECT_FALSE(b->onClick.empty()) << b->gameObject().name() << " does nothing";
                for (const engine::ButtonBinding& binding : b->onClick) {
                    ASSERT_TRUE(binding.target) << b->gameObject().name();
                    engine::Component* c = binding.target->GetComponent(binding.component);
                    ASSERT_NE(c, nullptr) << b->gameObject().name() << ": " << binding.component;
                    EXPECT_TRUE(c->HasMethod(binding.method)) << binding.component << "." << binding.method;
                    ++bindings;
                }
            }
            world->Destroy(root);
            Frames(1);
        }
    }
    EXPECT_GT(bindings, 90);
}

} // namespace
