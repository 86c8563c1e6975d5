#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedScreen.h"

namespace game {

// The settings page of the main menu: graphics quality (cycled, stored, applied to the shadows
// when a level starts), the language page, the options popup (sound and controls), about-us,
// the privacy policy and the game's Facebook page. Every press plays the button click first.
class SettingsMenuEventListner : public engine::Component, public LocalizedScreen {
public:
    static constexpr const char* kFacebookPackage = "com.facebook.katana";

    engine::Ref<engine::Text> achievementTxt;
    engine::Ref<engine::Text> signInTxt;
    engine::Ref<engine::Text> fbTxt;
    engine::Ref<engine::Text> graphicsQualityTxt;
    engine::Ref<engine::Text> graphicsQuality_ValueTxt;
    engine::Ref<engine::Text> languageTxt;
    engine::Ref<engine::Text> privacyPolicyTxt;
    engine::Ref<engine::Text> calibrationTxt;
    int currentQuality = 3;

    // Takes the stored quality and shows its name.
    void OnEnable() override;

    // The labels in the current language, then the quality name.
    void SetTxtsLanguage();
    void ApplyLanguage() override { SetTxtsLanguage(); }
    // The name of quality i (0..3), shaped when Arabic; any other i leaves the text.
    void SetGraphicsTxt(int i);

    void OnPress_Quality();
    void OnPress_Language();
    void OnPress_PrivacyPolicy();
    void OnPress_FacebookButton();
    // Sound and controls: the options popup, over a menu that steps aside until it closes.
    void OnPress_Options();
    void OnPress_AboutUs();
    // The timing calibration popup, over a menu that steps aside until it closes.
    void OnPress_Calibration();
    // Whether an installed app has that package name (false, logged, when the bridge fails).
    bool FacebookCheckerAndroid(const std::string& package);

    static void Bind(engine::TypeBuilder<SettingsMenuEventListner>& type);
};

} // namespace game
