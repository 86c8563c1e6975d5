#pragma once
#include <optional>
#include <string>

namespace app {

// The levels the first scene's game manager lists, read from the scene file before anything
// starts, so that a level the game does not have is refused with the range it does have.
class LevelList {
public:
    // How many levels `scene` (a name under the asset folders or a .json file) lists; empty when
    // the file cannot be read or lists none (starting the level then says what is wrong).
    static std::optional<int> Count(const std::string& assetDir, const std::string& scene);
};

} // namespace app
