#include "game/play/cube/PlayerMovement.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"

namespace game {

void PlayerMovement::Awake() {
    startMovement = false;
    SelectPlayerCharacter();
}

void PlayerMovement::FixedUpdate() {
    if (!startMovement) return;
    engine::Transform& t = transform();
    engine::Vector3 axis{0, 0, 0};
    switch (state) {
    case State::pos_X: axis = t.right(); break;
    case State::neg_X: axis = -t.right(); break;
    case State::pos_Y: axis = t.up(); break;
    case State::neg_Y: axis = -t.up(); break;
    case State::pos_Z: axis = t.forward(); break;
    case State::neg_Z: axis = -t.forward(); break;
    default: return;
    }
    t.SetPosition(t.position() + axis * engine().time().deltaTime() * speed);
}

void PlayerMovement::SelectPlayerCharacter() {
    Toolbox* box = Toolbox::Instance();
    UserPrefs* prefs = box ? box->userPrefs.Get() : nullptr;
    int chosen = prefs ? prefs->curCharacter : 0;
    if (chosen < 0 || chosen >= static_cast<int>(characters.size())) {
        engine::Log::Warning("PlayerMovement: no character " + std::to_string(chosen) + ", showing character 0");
        chosen = 0;
    }
    if (characters.empty() || !characters[0]) {
        engine::Log::Warning("PlayerMovement: no characters set");
        return;
    }
    if (engine::GameObject* character = characters[static_cast<size_t>(chosen)].Get()) character->SetActive(true);
    if (chosen == 2 && char2Effect) char2Effect->SetActive(true);
}

void PlayerMovement::ChangeDirection() {
    engine::Transform* holder = nullptr;
    if (!characters.empty() && characters[0]) holder = characters[0]->transform().parent();
    if (isforward) {
        if (holder) holder->SetEulerAngles({0, -90, 0});
        state = State::neg_Z;
    } else {
        if (holder) holder->SetEulerAngles({0, 0, 0});
        state = State::neg_X;
    }
    isforward = !isforward;
    if (tempCube && createTempCube) Instantiate_TempCube();
}

void PlayerMovement::Instantiate_TempCube() {
    if (!tempCube) return;
    engine().Instantiate(tempCube, transform().position(), engine::Quaternion{1, 0, 0, 0});
}

void PlayerMovement::ResetMovement(bool isF) {
    startMovement = false;
    state = isF ? State::neg_X : State::neg_Z;
    isforward = isF;
}

void PlayerMovement::Bind(engine::TypeBuilder<PlayerMovement>& type) {
    type.Enum<State>("PlayerMovement.State",
                     {{"pos_X", 0}, {"neg_X", 1}, {"pos_Y", 2}, {"neg_Y", 3}, {"pos_Z", 4}, {"neg_Z", 5}})
        .Field("state", &PlayerMovement::state)
        .Field("speed", &PlayerMovement::speed)
        .Field("createTempCube", &PlayerMovement::createTempCube)
        .Field("tempCube", &PlayerMovement::tempCube)
        .Field("isforward", &PlayerMovement::isforward)
        .Field("characters", &PlayerMovement::characters)
        .Field("char2Effect", &PlayerMovement::char2Effect)
        .Method("SelectPlayerCharacter", &PlayerMovement::SelectPlayerCharacter)
        .Method("ChangeDirection", &PlayerMovement::ChangeDirection)
        .Method("Instantiate_TempCube", &PlayerMovement::Instantiate_TempCube)
        .Method("ResetMovement", &PlayerMovement::ResetMovement);
    engine::StaticResets::Add(&PlayerMovement::ResetStatics);
}

} // namespace game
