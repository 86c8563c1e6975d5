#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/localization/ScreenTextMap.h"
#include "game/localization/TextTable.h"

namespace engine {
class Text;
}

namespace game {

class PopupTexts;

// Every localized text of the game, by the profile's language: 0 English, 1 French, 2 Dutch,
// 3 Spanish, 4 Arabic; any other index leaves the scene's texts and gives no text. The texts are
// data: one table per screen under "Texts/" in the assets (see TextTable), and which field of a
// screen shows which row is data too ("Texts/ScreenFields.tsv", see ScreenTextMap); both are read
// at first use. Each setter takes its screen's component and names the screen the map lists; a
// component of another type is logged and keeps its texts.
class LanguageHandler : public engine::Component {
public:
    static constexpr int kLanguageCount = 5;
    static constexpr int kArabic = 4;

    void Start() override;
    // Arabic screens read from the right: every frame the interface follows the profile's
    // language (which the language page, a profile load or a script may change), mirrored with
    // Arabic-Indic digits for Arabic, left to right with Western digits for the others.
    void Update() override;

    // The settings page's six labels.
    void Set_Settings_TxtLanguage(engine::Component* listner);
    // The quit dialog's question and its two answers.
    void Set_QuitMenu_TxtLanguage(engine::Component* listner);
    // The six lines of the about-us paragraph.
    void Set_aboutusMenu_TxtLanguage(engine::Component* listner);
    // The intro screen's two-line hint.
    void Set_Intro_TxtLanguage(engine::Component* listner);

    // These screens have no texts of their own here; they only refresh currentLanguage.
    void Set_PauseMenu_TxtLanguage(engine::Component* listner);
    void Set_Loading_TxtLanguage(engine::Component* listner);
    void Set_MainMenu_TxtLanguage(engine::Component* listner);
    void Set_CharacterSelectionMenu_TxtLanguage(engine::Component* listner);
    void Set_HUD_TxtLanguage(engine::Component* listner);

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
    // The same with "{n}" replaced by a text of digits already written out ("0:42").
    std::optional<std::string> FormatText(const std::string& screen, std::string_view field, std::string_view value);
    // Sets the language here and in the profile; does not save.
    void UpdateCurrentLanguage(int i);

    // An Arabic text in its displayed form, through the platform's shaper (as given without one).
    static std::string ShapeArabic(const std::string& text);

    int currentLanguage = 0;
    // Where the map of screen fields to table rows is (read again when this changes); tests point
    // it at a fixture of their own.
    std::string screenFieldsAsset = "Texts/ScreenFields.tsv";

    static void Bind(engine::TypeBuilder<LanguageHandler>& type);

    // The offer menus' captions and buttons, and the consent page's nine texts.
    void Set_CubesMenu_TxtLanguage(engine::Component* listner);
    void Set_GoldMenu_TxtLanguage(engine::Component* listner);
    void Set_consentMenu_TxtLanguage(engine::Component* listner);
    // The level selection's nine level names.
    void Set_LevelSelectionMenu_TxtLanguage(engine::Component* listner);

    // The result screens' titles (Arabic as written: the screens shape it) and the gold caption.
    void Set_LevelCompleteMenu_TxtLanguage(engine::Component* listner);
    void Set_LevelFailMenu_TxtLanguage(engine::Component* listner);
    void Set_TryAgainMenu_TxtLanguage(engine::Component* listner);
    // The words of the popups that keep none in their own component (PopupTexts).
    void Set_Popup_TxtLanguage(PopupTexts* listner);

    // The calibration popup's labels, and the level selection's practice button and panel.
    void Set_CalibrationMenu_TxtLanguage(engine::Component* listner);
    void Set_PracticeMenu_TxtLanguage(engine::Component* listner);

private:
    // Copies the profile's language into currentLanguage; true when it is one of the five.
    bool RefreshLanguage();
    // The table of one screen, read once; null (logged once) when its file is missing or bad.
    const TextTable* Table(const std::string& screen);
    // The text of a field in currentLanguage, shaped when Arabic and its row says so; nothing when
    // the table or the field is missing (logged).
    std::optional<std::string> Text(const std::string& screen, std::string_view field);

    // The setters' one step: refreshes currentLanguage and, for one of the five languages, writes
    // the screen's table into its fields in the order of the table's rows, Arabic shaped where the
    // row says so. Fields the screen lacks are skipped; another language index leaves every text.
    void ApplyTexts(const std::string& screen, const std::vector<ScreenTextMap::TextField>& fields);
    // The map of screen fields to table rows, read once; empty (logged) when its file is missing.
    const ScreenTextMap& ScreenMap();
    // Writes the texts the map lists for `screen` on `listner`, a component of that type.
    void ApplyScreen(std::string_view screen, engine::Component* listner);
    // Logs, once per screen, the lines of the map whose row its table lacks.
    void CheckRows(std::string_view screen, const ScreenTextMap::Screen& entries);

    std::map<std::string, std::optional<TextTable>, std::less<>> tables_;
    std::optional<ScreenTextMap> screenMap_;
    std::string screenMapAsset_; // the file screenMap_ was read from
    std::set<std::string, std::less<>> checkedScreens_;
};

} // namespace game
