#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// The line beside a screen's cube total that says when the next cube comes ("Next cube in 0:42"),
// shown only while the player has no cube left and one is recharging. It sits on an object that
// stays on (the total's pill) and shows or hides `line`; the words change once a second.
class NextCubeCountdown : public engine::Component {
public:
    // The line's own object, hidden while there is nothing to count.
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::Text> lineText;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    // Whole seconds until the next cube, rounded up; nothing while the player has a cube or none
    // is on its way.
    static std::optional<std::int64_t> SecondsToNextCube();
    // "m:ss", minutes counting on past the hour.
    static std::string Clock(std::int64_t seconds);

    static void Bind(engine::TypeBuilder<NextCubeCountdown>& type);

private:
    void Refresh();

    std::int64_t shownSeconds_ = -1;
    int shownLanguage_ = -1;
};

} // namespace game
