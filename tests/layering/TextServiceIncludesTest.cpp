#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "layering/IncludeRules.h"

namespace {

// The text service knows screens only by the names its data gives them: it includes the engine,
// the platform, the game's foundation and its own folder, and no screen of the folders above.
TEST(TextServiceIncludes, TheLanguageHandlerIncludesNoScreen) {
    for (const std::string file : {"game/localization/LanguageHandler.h", "game/localization/LanguageHandler.cpp",
                                   "game/localization/ScreenTextMap.h", "game/localization/ScreenTextMap.cpp"}) {
        std::ifstream in(std::string(TRELLUNE_SOURCE_DIR) + "/" + file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        for (const layering::Include& include : layering::IncludeRules::Parse(file, text.str())) {
            if (include.angled) continue;
            const std::string& t = include.target;
            const bool allowed = t.starts_with("engine/") || t.starts_with("platform/") ||
                                 t.starts_with("game/foundation/") || t.starts_with("game/localization/");
            EXPECT_TRUE(allowed) << file << ":" << include.line << ": " << t;
        }
    }
}

} // namespace
