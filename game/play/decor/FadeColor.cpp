/*
 * Eases a sprite's colour by a share of what is left, so the change slows as it nears the target.
 */
#include "game/play/decor/FadeColor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/graphics/SpriteRenderer.h"

namespace game {

void FadeColor::Update() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // With fadeTime 2 and a 0.02 s frame the share is 0.04: a channel going from 1 to 0 reads
    // 0.96, then about 0.92.
    const float f = fadeTime * engine().time().deltaTime();
    const engine::Color& c = sprite->GetColor();
    sprite->SetColor({engine::Lerp(c.r, newCol.r, f), engine::Lerp(c.g, newCol.g, f), engine::Lerp(c.b, newCol.b, f),
                      engine::Lerp(c.a, newCol.a, f)});
}

void FadeColor::Bind(engine::TypeBuilder<FadeColor>& type) {
    type.Field("newCol", &FadeColor::newCol).Field("fadeTime", &FadeColor::fadeTime);
}

} // namespace game
