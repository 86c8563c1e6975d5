#include "engine/ui/Button.h"
#include "game/flow/FlowTest.h"
#include "game/flow/PopupCatalogue.h"

namespace {

class PopupCatalogueTest : public flowtest::FlowTest {};

// Every button of every popup, in both forms, calls an operation that exists on its target.
TEST_F(PopupCatalogueTest, EveryBoundButtonOfEveryPopupReachesItsOperation) {
    for (game::PopupCatalogue::Popup popup : game::PopupCatalogue::kAll) {
        for (const bool portrait : {true, false}) {
            const std::string path = game::PopupCatalogue::TemplatePath(popup, portrait);
            SCOPED_TRACE(path);
            engine::GameObject* root = game::PopupCatalogue::Open(*world, popup, portrait);
            ASSERT_NE(root, nullptr);
            for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
                for (const engine::ButtonBinding& binding : b->onClick) {
                    ASSERT_TRUE(binding.target);
                    engine::Component* c = binding.target->GetComponent(binding.component);
                    ASSERT_NE(c, nullptr) << binding.component;
                    EXPECT_TRUE(c->HasMethod(binding.method)) << binding.method;
                }
            }
            world->Destroy(root);
            Frames(1);
        }
    }
}

} // namespace
