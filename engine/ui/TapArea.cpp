/*
 * Answers a pointer down by invoking the bound onTap entries first and the listeners added in code
 * after them, unless the component is inactive or disabled.
 */
#include "engine/ui/TapArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void TapArea::OnPointerDown(const PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    const std::string who = "TapArea " + gameObject().name();
    for (size_t i = 0; i < onTap.size(); ++i) onTap[i].Invoke(who);
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

void TapArea::Bind(TypeBuilder<TapArea>& type) { type.Field("onTap", &TapArea::onTap); }

} // namespace engine
