#include "game/play/cube/TempCubeTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/play/cube/PlayerMovement.h"

namespace game {

void TempCubeTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("PlayerCube")) return;
    if (!coli) coli = other.gameObject().GetComponent<PlayerMovement>();
    // Every entry schedules one more turn; the marker never switches itself off.
    Invoke("ChangeDIR", kTurnDelay);
}

void TempCubeTrigger::ChangeDIR() {
    if (coli) coli->ChangeDirection();
}

void TempCubeTrigger::Bind(engine::TypeBuilder<TempCubeTrigger>& type) {
    type.Method("ChangeDIR", &TempCubeTrigger::ChangeDIR);
}

} // namespace game
