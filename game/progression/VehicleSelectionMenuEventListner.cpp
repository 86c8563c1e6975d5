/*
 * A page that shows one vehicle of a list at a time, with its name and its place in the list,
 * beside a sound switch and steps to the neighbouring pages. The index is the only record of the
 * choice: browsing hides the old vehicle, moves the index and shows the new one. The index
 * outlives a disabling, so the page comes back to the same vehicle.
 */
#include "game/progression/VehicleSelectionMenuEventListner.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/foundation/Toolbox.h"
#include "game/localization/LanguageHandler.h"
#include "game/play/sound/SoundManager.h"
#include "game/progression/PageListStep.h"

namespace game {

namespace {
constexpr const char* kNoParent = "Main menu has no parent to call its function!";
constexpr const char* kNoSoundSprite = "Sound-On sprite not initialzied!";
constexpr const char* kTable = "VehicleMenu";
} // namespace

// An index outside the list or an empty slot is passed over, so callers need not check first.
void VehicleSelectionMenuEventListner::Show(int i, bool shown) {
    if (i >= 0 && static_cast<size_t>(i) < vehicles.size() && vehicles[static_cast<size_t>(i)])
        vehicles[static_cast<size_t>(i)]->SetActive(shown);
}

void VehicleSelectionMenuEventListner::OnEnable() {
    // Every vehicle is hidden first, whatever was active before, so that just the chosen one is
    // left showing.
    for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) Show(i, false);
    Show(index, true);
    ShowCaption();
}

void VehicleSelectionMenuEventListner::ShowCaption() {
    // The index counts from 0 and the caption from 1: index 2 of five vehicles reads "3 / 5".
    if (countTxt) countTxt->SetText(std::to_string(index + 1) + " / " + std::to_string(vehicles.size()));
    LanguageHandler* texts = Toolbox::Texts();
    if (!nameTxt || !texts) return;
    // Outside the five languages the name placed in the scene stays.
    if (std::optional<std::string> name = texts->FormatText(kTable, "names[" + std::to_string(index) + "]", 0))
        nameTxt->SetText(*name);
}

void VehicleSelectionMenuEventListner::Start() {
    SoundManager* sound = Toolbox::Sound();
    if (!soundOnSprite) {
        engine::Log::Error(kNoSoundSprite);
        return;
    }
    // Without a sound manager the sprite shows sound as on.
    soundOnSprite->SetActive(!(sound && sound->isMute));
}

void VehicleSelectionMenuEventListner::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) Press_BackButton();
}

void VehicleSelectionMenuEventListner::Browse(int step) {
    Toolbox::Click();
    // Has to come before the index moves, or the old vehicle would stay visible beside the new
    // one. The step is not checked here; the two callers keep the index inside the list.
    Show(index, false);
    index += step;
    Show(index, true);
    ShowCaption();
}

void VehicleSelectionMenuEventListner::Press_PrevVehicleButton() {
    // The list does not wrap round. At either end the press returns before Browse, so there is no
    // click and no change.
    if (index <= 0) {
        engine::Log::Info("This is the first vehicle in the list!");
        return;
    }
    Browse(-1);
}

void VehicleSelectionMenuEventListner::Press_NextVehicleButton() {
    // Adding to the index, instead of taking 1 from the size, also covers an empty list: 0 + 1 is
    // not below 0, so the press stops here.
    if (index + 1 >= static_cast<int>(vehicles.size())) {
        engine::Log::Info("This is the last vehicle in the list!");
        return;
    }
    Browse(1);
}

void VehicleSelectionMenuEventListner::Press_SoundButton() {
    SoundManager* sound = Toolbox::Sound();
    if (!sound) return;
    // Read before the switch, because it serves twice: it picks the call, and it is the sprite's
    // new state, shown exactly when the sound comes back.
    const bool unmute = sound->isMute;
    if (unmute)
        sound->UnMute();
    else
        sound->Mute();
    // The sound has already been switched by now, so a missing sprite costs only the display and a
    // log line.
    if (soundOnSprite)
        soundOnSprite->SetActive(unmute);
    else
        engine::Log::Error(kNoSoundSprite);
}

void VehicleSelectionMenuEventListner::Press_BackButton() {
    // False from the step means that the object directly above has no page list; the page then
    // stays and the error is logged.
    if (!PageListStep::Step(gameObject(), false, PageListStep::Reach::Parent)) engine::Log::Error(kNoParent);
}

void VehicleSelectionMenuEventListner::Press_ForwardButton() {
    if (!PageListStep::Step(gameObject(), true, PageListStep::Reach::Parent)) engine::Log::Error(kNoParent);
}

void VehicleSelectionMenuEventListner::Bind(engine::TypeBuilder<VehicleSelectionMenuEventListner>& type) {
    using V = VehicleSelectionMenuEventListner;
    type.Field("vehicles", &V::vehicles)
        .Field("index", &V::index)
        .Field("soundOnSprite", &V::soundOnSprite)
        .Field("nameTxt", &V::nameTxt)
        .Field("countTxt", &V::countTxt)
        .Method("Press_PrevVehicleButton", &V::Press_PrevVehicleButton)
        .Method("Press_NextVehicleButton", &V::Press_NextVehicleButton)
        .Method("Press_SoundButton", &V::Press_SoundButton)
        .Method("Press_BackButton", &V::Press_BackButton)
        .Method("Press_ForwardButton", &V::Press_ForwardButton);
}

} // namespace game
