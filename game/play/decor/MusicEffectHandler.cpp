/*
 * Steps through a ring of notes on a countdown, switching on one note each time it runs out. Start
 * switches on note 0 where it stands, so the first timed note is number 1.
 */
#include "game/play/decor/MusicEffectHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace game {

void MusicEffectHandler::Start() {
    time_ = mtime_;
    curIndex_ = 0;
    if (!musicNotes.empty() && musicNotes[0]) musicNotes[0]->SetActive(true);
}

void MusicEffectHandler::Update() {
    time_ -= engine().time().deltaTime();
    if (time_ > 0) return;
    // Restarted in full, so overshoot is dropped: 0.03 s frames give a note every 0.21 s, and a
    // long frame shows one note, not several.
    time_ = mtime_;
    ShowNextNote();
}

void MusicEffectHandler::ShowNextNote() {
    if (musicNotes.empty()) return;
    if (skipWhileStill && startPos) {
        const engine::Vector3 at = startPos->transform().position();
        const engine::Vector3 moved = at - lastShownAt_;
        // Compares squared distances against 0.05 units. A skip keeps lastShownAt_, so slow drift
        // adds up until it earns a note.
        if (shownAtStart_ && glm::dot(moved, moved) < 0.05f * 0.05f) return;
        shownAtStart_ = true;
        lastShownAt_ = at;
    }
    curIndex_ = (curIndex_ + 1) % static_cast<int>(musicNotes.size());
    engine::GameObject* note = musicNotes[static_cast<size_t>(curIndex_)].Get();
    // An unset slot still uses up its turn, leaving a gap of one interval.
    if (!note) return;
    note->SetActive(true);
    if (startPos) note->transform().SetPosition(startPos->transform().position());
}

void MusicEffectHandler::Bind(engine::TypeBuilder<MusicEffectHandler>& type) {
    type.Field("musicNotes", &MusicEffectHandler::musicNotes)
        .Field("startPos", &MusicEffectHandler::startPos)
        .Field("skipWhileStill", &MusicEffectHandler::skipWhileStill);
}

} // namespace game
