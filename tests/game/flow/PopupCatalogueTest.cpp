#include <string>

#include "engine/ui/Button.h"
#include "game/ButtonBindings.h"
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
            bindings += gametest::ExpectButtonsReachTheirOperations(*root);
            world->Destroy(root);
            Frames(1);
        }
    }
    EXPECT_GT(bindings, 90);
}

} // namespace
