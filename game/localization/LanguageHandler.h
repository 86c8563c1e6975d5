#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/localization/TextTable.h"

namespace engine {
class Text;
}

namespace game {

class PauseMenuEventListner;
class Loading;
class SettingsMenuEventListner;
class QuitGameEventListner;
class AboutUsController;
class IntroLanguageHandler;
class MainMenuEventListner;
class CharacterSelectEventListner;
class HUDEventListner;
class CubesMenuEventListner;
class GoldMenuEventListner;
class ConsentHandler;
class LevelCompleteEventListner;
class LevelFailEventListner;
class LevelSelectionMenuEventListner;
class TryAgainEventListner;
class CalibrationEventListner;
class PracticeMenu;
class PopupTexts;

// Every localized text of the game, by the profile's language: 0 English, 1 French, 2 Dutch,
// 3 Spanish, 4 Arabic; any other index leaves the scene's texts and gives no text. The texts are
// data: one table per screen under "Texts/" in the assets (see TextTable), read at first use.
class LanguageHandler : public engine::Component {
public:
    static constexpr int kLanguageCount = 5;
    static constexpr int kArabic = 4;

    void Start() override;

    // The settings page's six labels.
    void Set_Settings_TxtLanguage(SettingsMenuEventListner* listner);
    // The quit dialog's question and its two answers.
    void Set_QuitMenu_TxtLanguage(QuitGameEventListner* listner);
    // The six lines of the about-us paragraph.
    void Set_aboutusMenu_TxtLanguage(AboutUsController* listner);
    // The intro screen's two-line hint.
    void Set_Intro_TxtLanguage(IntroLanguageHandler* listner);

    // These screens have no texts of their own here; they only refresh currentLanguage.
    void Set_PauseMenu_TxtLanguage(PauseMenuEventListner* listner);
    void Set_Loading_TxtLanguage(Loading* listner);
    void Set_MainMenu_TxtLanguage(MainMenuEventListner* listner);
    void Set_CharacterSelectionMenu_TxtLanguage(CharacterSelectEventListner* listner);
    void Set_HUD_TxtLanguage(HUDEventListner* listner);

    // i = 0: the equipped state; any other i: the equip action. Arabic comes back shaped.
    std::optional<std::string> CharacterMenu_GetButtonTxt(int i);
    // Quality names 0..3 (empty outside); Arabic comes back unshaped.
    std::optional<std::string> SettingsMenu_GetQualityTxt(int i);
    // Empty outside the five languages; Arabic comes back unshaped.
    std::string LoadingMenu_GetLoadingTxt();
    // A text of a screen's table with "{n}" replaced by the number, then shaped when Arabic and
    // the row says so; nothing when the table or the field is missing or the language is not one
    // of the five.
    std::optional<std::string> FormatText(const std::string& screen, std::string_view field, int number);
    // Sets the language here and in the profile; does not save.
    void UpdateCurrentLanguage(int i);

    // An Arabic text in its displayed form, through the platform's shaper (as given without one).
    static std::string ShapeArabic(const std::string& text);

    int currentLanguage = 0;

    static void Bind(engine::TypeBuilder<LanguageHandler>& type);

    // The offer menus' captions and buttons, and the consent page's nine texts.
    void Set_CubesMenu_TxtLanguage(CubesMenuEventListner* listner);
    void Set_GoldMenu_TxtLanguage(GoldMenuEventListner* listner);
    void Set_consentMenu_TxtLanguage(ConsentHandler* listner);
    // The level selection's nine level names.
    void Set_LevelSelectionMenu_TxtLanguage(LevelSelectionMenuEventListner* listner);

    // The result screens' titles (Arabic as written: the screens shape it) and the gold caption.
    void Set_LevelCompleteMenu_TxtLanguage(LevelCompleteEventListner* listner);
    void Set_LevelFailMenu_TxtLanguage(LevelFailEventListner* listner);
    void Set_TryAgainMenu_TxtLanguage(TryAgainEventListner* listner);
    // The words of the popups that keep none in their own component (PopupTexts).
    void Set_Popup_TxtLanguage(PopupTexts* listner);

    // The calibration popup's labels, and the level selection's practice button and panel.
    void Set_CalibrationMenu_TxtLanguage(CalibrationEventListner* listner);
    void Set_PracticeMenu_TxtLanguage(PracticeMenu* listner);

private:
    // Copies the profile's language into currentLanguage; true when it is one of the five.
    bool RefreshLanguage();
    // The table of one screen, read once; null (logged once) when its file is missing or bad.
    const TextTable* Table(const std::string& screen);
    // The text of a field in currentLanguage, shaped when Arabic and its row says so; nothing when
    // the table or the field is missing (logged).
    std::optional<std::string> Text(const std::string& screen, std::string_view field);

    // A screen's text field under the name its table row gives it ("title", "titles[3]").
    struct TextField {
        std::string field;
        engine::Text* text;
    };
    // The elements "name[0]" .. of an array of texts, as many as the screen has.
    static std::vector<TextField> Elements(const std::string& name,
                                           const std::vector<engine::Ref<engine::Text>>& texts);
    // The setters' one step: refreshes currentLanguage and, for one of the five languages, writes
    // the screen's table into its fields in the order of the table's rows, Arabic shaped where the
    // row says so. Fields the screen lacks are skipped; another language index leaves every text.
    void ApplyTexts(const std::string& screen, const std::vector<TextField>& fields);

    std::map<std::string, std::optional<TextTable>, std::less<>> tables_;
};

} // namespace game
