/*
 * Enters the cube, trigger and run components in the type registry, and PlayerMovement's static
 * reset function in StaticResets. RegisterPlayTypes is the entry point and runs one helper for
 * each of the three groups. Within a helper, an enum is registered just before the component that
 * has a field of that type. Each entry pairs a string with a member pointer, and the compiler
 * checks only the pointer, so a renamed member keeps its old registered name until the string is
 * changed too.
 */
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Light.h"
#include "engine/sound/AudioListener.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/play/triggers/AirTrigger.h"
#include "game/play/triggers/BoxColliderSizeChanger.h"
#include "game/play/triggers/CamViewChanger.h"
#include "game/play/triggers/DiamondTriggerHandler.h"
#include "game/play/triggers/EffectTriggerActivator.h"
#include "game/play/run/GameplayScript.h"
#include "game/play/triggers/GoldTriggerHandler.h"
#include "game/play/run/HUDEventListner.h"
#include "game/play/cube/LevelBuilder.h"
#include "game/play/triggers/LevelEnd.h"
#include "game/play/cube/PlayerCollisionHandler.h"
#include "game/play/cube/PlayerMovement.h"
#include "game/play/triggers/PlayerTriggerHandler.h"
#include "game/play/cube/TempCubeTrigger.h"
#include "game/play/camera/camera.h"

namespace game {

namespace {

void RegisterCube(engine::TypeRegistry& types) {
    // Six directions in pairs, where a direction and its opposite differ only in the lowest bit: 0
    // and 1 for X, 2 and 3 for Y, 4 and 5 for Z. MoveInDir.State has the same names and numbers
    // but is a separate type with its own entry.
    types.RegisterEnum<PlayerMovement::State>(
        "PlayerMovement.State",
        {{"pos_X", 0}, {"neg_X", 1}, {"pos_Y", 2}, {"neg_Y", 3}, {"pos_Z", 4}, {"neg_Z", 5}});
    // FixedUpdate is not in this list, although LevelBuilder::UpdateMovement calls it; that call
    // is made directly in C++ and needs no registered name.
    types.Register<PlayerMovement>("PlayerMovement")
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
    // Static members belong to the class and outlive its objects, so creating a new PlayerMovement
    // does not by itself put them back. The reset function is handed over here and not called.
    engine::StaticResets::Add(&PlayerMovement::ResetStatics);

    types.Register<TempCubeTrigger>("TempCubeTrigger").Method("ChangeDIR", &TempCubeTrigger::ChangeDIR);
    // ChangeDirection and UpdateMovement work through `cube` and do nothing while it is null, so
    // the field has to be filled before these two have an effect.
    types.Register<LevelBuilder>("LevelBuilder")
        .Field("cube", &LevelBuilder::cube)
        .Method("StartMovement", &LevelBuilder::StartMovement)
        .Method("ChangeDirection", &LevelBuilder::ChangeDirection)
        .Method("UpdateMovement", &LevelBuilder::UpdateMovement);

    types.Register<PlayerCollisionHandler>("PlayerCollisionHandler")
        .Field("died", &PlayerCollisionHandler::died)
        .Field("collisionCheckTime", &PlayerCollisionHandler::collisionCheckTime)
        .Field("totalCollisions", &PlayerCollisionHandler::totalCollisions)
        .Field("dontDieMode", &PlayerCollisionHandler::dontDieMode)
        .Field("dontUltraDieMode", &PlayerCollisionHandler::dontUltraDieMode)
        .Method("Die", &PlayerCollisionHandler::Die);
}

// None of the trigger components lists a method here; their entries consist of fields alone.
void RegisterTriggers(engine::TypeRegistry& types) {
    types.Register<PlayerTriggerHandler>("PlayerTriggerHandler")
        .Field("enableOtherMesh", &PlayerTriggerHandler::enableOtherMesh);
    types.Register<LevelEnd>("LevelEnd").Field("finalRotation", &LevelEnd::finalRotation);
    // These numbers differ from camera.CamState, which has REST at 0: CHANGEVIEW is 1 here but 2
    // there, and a plain 1 would mean DEFAULTVIEW to the camera. Convert between the two enums by
    // name and not by number.
    types.RegisterEnum<CamViewChanger::CamState>("CamViewChanger.CamState", {{"DEFAULTVIEW", 0}, {"CHANGEVIEW", 1}});
    types.Register<CamViewChanger>("CamViewChanger")
        .Field("camState", &CamViewChanger::camState)
        .Field("viewIndex", &CamViewChanger::viewIndex)
        .Field("updateCamSpeed", &CamViewChanger::updateCamSpeed)
        .Field("camSpeed", &CamViewChanger::camSpeed);
    types.Register<BoxColliderSizeChanger>("BoxColliderSizeChanger")
        .Field("boxColliderSize", &BoxColliderSizeChanger::boxColliderSize);
    types.Register<AirTrigger>("AirTrigger").Field("hasTriggered", &AirTrigger::hasTriggered);
    // `effect` appears again under GoldTriggerHandler in the next entry. Each use names a member
    // of its own class, so changing one leaves the other alone.
    types.Register<DiamondTriggerHandler>("DiamondTriggerHandler").Field("effect", &DiamondTriggerHandler::effect);
    types.Register<GoldTriggerHandler>("GoldTriggerHandler").Field("effect", &GoldTriggerHandler::effect);
    types.Register<EffectTriggerActivator>("EffectTriggerActivator").Field("effects", &EffectTriggerActivator::effects);
}

void RegisterRun(engine::TypeRegistry& types) {
    // The list mixes references to scene objects with values that belong to a run, such as the
    // checkpoint positions and the progress. RevivePlayer is also called straight from C++, by
    // RewardTable::Pay for code 3, so a change to its signature touches that call as well as this
    // entry.
    types.Register<GameplayScript>("GameplayScript")
        .Field("livesAvailable", &GameplayScript::livesAvailable)
        .Field("checkpointLevel", &GameplayScript::checkpointLevel)
        .Field("isLevelsScene", &GameplayScript::isLevelsScene)
        .Field("player", &GameplayScript::player)
        .Field("curEnvironment", &GameplayScript::curEnvironment)
        .Field("environmentPrefab", &GameplayScript::environmentPrefab)
        .Field("camScript", &GameplayScript::camScript)
        .Field("camListner", &GameplayScript::camListner)
        .Field("dirLight", &GameplayScript::dirLight)
        .Field("curLevelDiamondsAchieved", &GameplayScript::curLevelDiamondsAchieved)
        .Field("onePercentRate", &GameplayScript::onePercentRate)
        .Field("currentProgress", &GameplayScript::currentProgress)
        .Field("checkpointPlayerPosition", &GameplayScript::checkpointPlayerPosition)
        .Field("checkpointCamPosition", &GameplayScript::checkpointCamPosition)
        .Field("checkpointPlayerMoveSide", &GameplayScript::checkpointPlayerMoveSide)
        .Field("startTimer", &GameplayScript::startTimer)
        .Method("Inc_Progress", &GameplayScript::Inc_Progress)
        .Method("SaveCheckpointInfo", &GameplayScript::SaveCheckpointInfo)
        .Method("Inc_Gold", &GameplayScript::Inc_Gold)
        .Method("IncDiamondsAchieved", &GameplayScript::IncDiamondsAchieved)
        .Method("EnableHud", &GameplayScript::EnableHud)
        .Method("DisableHud", &GameplayScript::DisableHud)
        .Method("SetGraphicQuality", &GameplayScript::SetGraphicQuality)
        .Method("EnableThingsInStart", &GameplayScript::EnableThingsInStart)
        .Method("Init_NewEnvironment", &GameplayScript::Init_NewEnvironment)
        .Method("RevivePlayer", &GameplayScript::RevivePlayer);

    // The registered name matches the class name letter for letter, `Listner` included; changing
    // only one of them would part the two.
    types.Register<HUDEventListner>("HUDEventListner")
        .Field("firstTap", &HUDEventListner::firstTap)
        .Field("noInput", &HUDEventListner::noInput)
        .Field("scoreTxt", &HUDEventListner::scoreTxt)
        .Method("Press_Tap", &HUDEventListner::Press_Tap)
        .Method("Press_Pause", &HUDEventListner::Press_Pause)
        .Method("DestroyHud", &HUDEventListner::DestroyHud)
        .Method("Set_ScoreText", &HUDEventListner::Set_ScoreText);
}

} // namespace

// The order of the three calls carries no data: each helper works on `types` alone and returns
// nothing.
void RegisterPlayTypes(engine::TypeRegistry& types) {
    RegisterCube(types);
    RegisterTriggers(types);
    RegisterRun(types);
}

} // namespace game
