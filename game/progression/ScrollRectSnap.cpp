/*
 * Scrolls a strip so that one button rests at the centre marker, and plays that level's music.
 * Start picks the first target and measures the button spacing; Update heads for that target until
 * time runs out, then picks the nearest button each frame. minButtonNum holds the target and is
 * also what PracticeMenu reads as the centred level.
 */
#include "game/progression/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/play/sound/SoundManager.h"

namespace game {

void ScrollRectSnap::Start() {
    // No button has this index, so the first nearest button found counts as a change and starts
    // its music.
    lastMinButton = -1;
    UserPrefs* prefs = Toolbox::Prefs();
    minButtonNum = prefs ? prefs->currentLevel : 0;
    distance.assign(bttn.size(), 0.0f);
    if (bttn.size() < 2 || !bttn[0] || !bttn[1]) {
        engine::Log::Error("ScrollRectSnap: the strip needs at least two buttons");
        return;
    }
    // A current level without a button of its own (a bad profile value) starts at the nearest one.
    minButtonNum = std::clamp(minButtonNum, 0, static_cast<int>(bttn.size()) - 1);
    auto* first = bttn[0]->gameObject().GetComponent<engine::RectTransform>();
    auto* second = bttn[1]->gameObject().GetComponent<engine::RectTransform>();
    // The spacing is cut to a whole number: buttons at 0 and 350.6 give 350, and button 3 then
    // belongs at panel x -1050.
    if (first && second)
        bttnDistance = static_cast<int>(std::abs(second->anchoredPosition.x - first->anchoredPosition.x));
}

void ScrollRectSnap::MoveTowards(int index, float factor) {
    if (!panel) return;
    const float target = -static_cast<float>(bttnDistance) * static_cast<float>(index);
    // The cap prevents overshooting: a 0.04 s frame in the opening phase gives a factor of 2,
    // which becomes 1 and lands on the target.
    const float t = std::min(factor, 1.0f);
    panel->anchoredPosition.x += (target - panel->anchoredPosition.x) * t;
}

void ScrollRectSnap::Update() {
    const float dt = engine().time().deltaTime();
    // While this phase lasts no distances are measured; otherwise a button the strip is only
    // passing would replace the starting target.
    if (time > 0) {
        time -= dt;
        MoveTowards(minButtonNum, dt * 50);
        return;
    }
    if (!center || distance.size() != bttn.size() || bttn.size() < 2) return;
    const float centreX = CentreX(*center);
    for (size_t i = 0; i < bttn.size(); ++i) {
        auto* rect = bttn[i] ? bttn[i]->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        // A missing button gets infinity, so it loses to one with a real distance.
        distance[i] = rect ? std::abs(centreX - CentreX(*rect)) : INFINITY;
    }
    const float nearest = *std::min_element(distance.begin(), distance.end());
    for (size_t i = 0; i < distance.size(); ++i) {
        if (distance[i] != nearest) continue;
        minButtonNum = static_cast<int>(i);
        if (minButtonNum != lastMinButton)
            if (SoundManager* sound = Toolbox::Sound()) sound->Play_MenuBGSound(minButtonNum);
        lastMinButton = minButtonNum;
    }
    // A drag only stops the easing; the target and the music above still change.
    if (!dragging) MoveTowards(minButtonNum, dt * 2);
}

void ScrollRectSnap::Bind(engine::TypeBuilder<ScrollRectSnap>& type) {
    using S = ScrollRectSnap;
    type.Field("panel", &S::panel)
        .Field("bttn", &S::bttn)
        .Field("center", &S::center)
        .Field("distance", &S::distance)
        .Field("dragging", &S::dragging)
        .Field("bttnDistance", &S::bttnDistance)
        .Field("minButtonNum", &S::minButtonNum)
        .Field("lastMinButton", &S::lastMinButton)
        .Field("time", &S::time)
        .Method("StartDrag", &S::StartDrag)
        .Method("EndDrag", &S::EndDrag);
}

} // namespace game
