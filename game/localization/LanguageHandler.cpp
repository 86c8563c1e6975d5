#include "game/localization/LanguageHandler.h"

#include "engine/core/TypeBuilder.h"
#include <array>

#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "platform/PlatformServices.h"

namespace game {

namespace {

using Row = std::array<const char*, LanguageHandler::kLanguageCount>;

const Row kEquipped = {"Equipped", "Équipé", "Uitgerust", "Equipado", "مجهز"};
const Row kEquip = {"Equip", "Équiper", "Uitrusten", "Equipar", "تجهيز"};
const std::array<Row, 4> kQuality = {{
    {"Low", "Faible", "Laag", "Bajo", "منخفض"},
    {"Medium", "Moyen", "Medium", "Medio", "متوسط"},
    {"High", "Haute", "hoog", "Alto", "جيد"},
    {"Ultra", "Ultra", "Ultra", "Ultra", "فائق"},
}};
const Row kLoading = {"Loading...", "Chargement...", "Bezig met laden...", "Cargando...", "...جار التحميل"};

std::string Shaped(const char* text) {
    platform::PlatformServices* services = GameServices::Get();
    if (services && services->arabicShaper) return services->arabicShaper->Shape(text);
    return text;
}

} // namespace

void LanguageHandler::Start() { RefreshLanguage(); }

bool LanguageHandler::RefreshLanguage() {
    Toolbox* box = Toolbox::Instance();
    if (box && box->userPrefs) currentLanguage = box->userPrefs->language;
    return currentLanguage >= 0 && currentLanguage < kLanguageCount;
}

void LanguageHandler::Set_PauseMenu_TxtLanguage(PauseMenuEventListner* listner) {
    (void)listner;
    RefreshLanguage();
}

void LanguageHandler::Set_Loading_TxtLanguage(Loading* listner) {
    (void)listner;
    RefreshLanguage();
}

std::optional<std::string> LanguageHandler::CharacterMenu_GetButtonTxt(int i) {
    if (!RefreshLanguage()) return std::nullopt;
    const char* text = (i == 0 ? kEquipped : kEquip)[currentLanguage];
    if (currentLanguage == kArabic) return Shaped(text);
    return std::string(text);
}

std::optional<std::string> LanguageHandler::SettingsMenu_GetQualityTxt(int i) {
    if (!RefreshLanguage()) return std::nullopt;
    if (i < 0 || i >= static_cast<int>(kQuality.size())) return std::string();
    return std::string(kQuality[i][currentLanguage]);
}

std::string LanguageHandler::LoadingMenu_GetLoadingTxt() {
    if (!RefreshLanguage()) return {};
    return kLoading[currentLanguage];
}

void LanguageHandler::UpdateCurrentLanguage(int i) {
    currentLanguage = i;
    Toolbox* box = Toolbox::Instance();
    if (box && box->userPrefs) box->userPrefs->language = i;
}

void LanguageHandler::Bind(engine::TypeBuilder<LanguageHandler>& type) {
    type.Field("currentLanguage", &LanguageHandler::currentLanguage)
        .Method("UpdateCurrentLanguage", &LanguageHandler::UpdateCurrentLanguage);
}

} // namespace game
