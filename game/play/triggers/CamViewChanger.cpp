/*
 * Registers the camera settings that PlayerTriggerHandler::ChangeCamera reads.
 */
#include "game/play/triggers/CamViewChanger.h"

#include "engine/core/TypeBuilder.h"
namespace game {

void CamViewChanger::Bind(engine::TypeBuilder<CamViewChanger>& type) {
    // The numbers here must stay equal to those of CamState in the header.
    type.Enum<CamState>("CamViewChanger.CamState", {{"DEFAULTVIEW", 0}, {"CHANGEVIEW", 1}})
        .Field("camState", &CamViewChanger::camState)
        .Field("viewIndex", &CamViewChanger::viewIndex)
        .Field("updateCamSpeed", &CamViewChanger::updateCamSpeed)
        .Field("camSpeed", &CamViewChanger::camSpeed);
}

} // namespace game
