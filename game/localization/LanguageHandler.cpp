/*
 * Supplies screens with text in the player's language from one table per screen, loaded from
 * Texts/ on first use and then kept. Screens hand over pairs of field name and text element, and
 * ApplyTexts writes the matching table rows into them; other callers ask for a single string
 * instead. Both ways first call RefreshLanguage, which copies the index from the profile and
 * checks its range, because that index then selects a position in each row without a further
 * check. Arabic strings pass through a shaping service when their row asks for it.
 */
#include "game/localization/LanguageHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/IntroLanguageHandler.h"
#include "game/localization/PopupTexts.h"
#include "game/menus/AboutUsController.h"
#include "game/menus/QuitGameEventListner.h"
#include "game/menus/SettingsMenuEventListner.h"
#include "game/monetization/ConsentHandler.h"
#include "game/progression/CubesMenuEventListner.h"
#include "game/progression/GoldMenuEventListner.h"
#include "game/progression/LevelCompleteEventListner.h"
#include "game/progression/LevelFailEventListner.h"
#include "game/progression/LevelSelectionMenuEventListner.h"
#include "game/progression/PracticeMenu.h"
#include "game/progression/TryAgainEventListner.h"
#include "game/timing/CalibrationEventListner.h"
#include "platform/PlatformServices.h"

namespace game {

// Without a shaping service the text is returned unchanged, so Arabic is still shown, just
// unshaped.
std::string LanguageHandler::ShapeArabic(const std::string& text) {
    platform::PlatformServices* services = GameServices::Get();
    if (services && services->arabicShaper) return services->arabicShaper->Shape(text);
    return text;
}

void LanguageHandler::Start() { RefreshLanguage(); }

// The profile overrides currentLanguage on every call. Without a profile the last index stays and
// is still range-checked, so false means that no table position exists for it.
bool LanguageHandler::RefreshLanguage() {
    if (UserPrefs* prefs = Toolbox::Prefs()) currentLanguage = prefs->language;
    return currentLanguage >= 0 && currentLanguage < kLanguageCount;
}

// Looks the screen up in tables_ and loads it on a miss. The result is null when the table could
// not be loaded.
const TextTable* LanguageHandler::Table(const std::string& screen) {
    auto it = tables_.find(screen);
    if (it == tables_.end()) {
        const std::string asset = "Texts/" + screen + ".tsv";
        const std::string file = engine().resources().ResolveAsset(asset);
        // This preset message covers the case where no file resolves and Load is not called.
        std::string error = asset + ": not found";
        std::optional<TextTable> table = file.empty() ? std::nullopt : TextTable::Load(file, error);
        if (!table) engine::Log::Error("LanguageHandler: " + error + "; the scene's texts stay");
        // A failed load is stored as an empty entry, so the error is logged once per screen and
        // the file is not tried again on later calls.
        it = tables_.emplace(screen, std::move(table)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Call this only after RefreshLanguage returned true: the index is cast to size_t, so -1 would
// become a huge position. A missing row is logged on each request, unlike a missing table.
std::optional<std::string> LanguageHandler::Text(const std::string& screen, std::string_view field) {
    const TextTable* table = Table(screen);
    if (!table) return std::nullopt;
    const TextTable::Row* row = table->Find(field);
    if (!row) {
        engine::Log::Error("LanguageHandler: Texts/" + screen + ".tsv has no " + std::string(field));
        return std::nullopt;
    }
    const std::string& text = row->texts[static_cast<size_t>(currentLanguage)];
    if (currentLanguage == kArabic && row->shapeArabic) return ShapeArabic(text);
    return text;
}

// Builds names such as "offersTxt[0]" and "offersTxt[1]", which must equal the field names in the
// table. Unassigned references become null pointers, which ApplyTexts skips.
std::vector<LanguageHandler::TextField> LanguageHandler::Elements(const std::string& name,
                                                                  const std::vector<engine::Ref<engine::Text>>& texts) {
    std::vector<TextField> fields;
    for (size_t i = 0; i < texts.size(); ++i) fields.push_back({name + "[" + std::to_string(i) + "]", texts[i].Get()});
    return fields;
}

// Compares each table row with each field, so two elements given under the same name both receive
// its text. Rows without a matching element are passed over silently, such as the quality rows
// that SettingsMenu_GetQualityTxt reads. An element whose name has no row keeps its current text.
void LanguageHandler::ApplyTexts(const std::string& screen, const std::vector<TextField>& fields) {
    if (!RefreshLanguage()) return;
    const TextTable* table = Table(screen);
    if (!table) return;
    for (const TextTable::Row& row : table->rows()) {
        for (const TextField& f : fields) {
            if (f.field != row.field || !f.text) continue;
            const std::string& text = row.texts[static_cast<size_t>(currentLanguage)];
            f.text->SetText(currentLanguage == kArabic && row.shapeArabic ? ShapeArabic(text) : text);
        }
    }
}

// The screen passed in must not be null, here and in the setters like it, since its references are
// read before ApplyTexts runs any check.
void LanguageHandler::Set_Settings_TxtLanguage(SettingsMenuEventListner* l) {
    ApplyTexts("SettingsMenu", {{"achievementTxt", l->achievementTxt.Get()},
                                {"signInTxt", l->signInTxt.Get()},
                                {"fbTxt", l->fbTxt.Get()},
                                {"graphicsQualityTxt", l->graphicsQualityTxt.Get()},
                                {"languageTxt", l->languageTxt.Get()},
                                {"privacyPolicyTxt", l->privacyPolicyTxt.Get()}});
}

void LanguageHandler::Set_QuitMenu_TxtLanguage(QuitGameEventListner* l) {
    ApplyTexts("QuitMenu", {{"message", l->message.Get()}, {"yes", l->yes.Get()}, {"no", l->no.Get()}});
}

void LanguageHandler::Set_aboutusMenu_TxtLanguage(AboutUsController* l) {
    ApplyTexts("AboutUsMenu", {{"test1", l->test1.Get()},
                               {"test2", l->test2.Get()},
                               {"test3", l->test3.Get()},
                               {"test4", l->test4.Get()},
                               {"test5", l->test5.Get()},
                               {"test6", l->test6.Get()}});
}

void LanguageHandler::Set_Intro_TxtLanguage(IntroLanguageHandler* l) {
    ApplyTexts("IntroMenu", {{"t1", l->t1.Get()}, {"t2", l->t2.Get()}});
}

// For these five screens only the language index is brought up to date; the argument is not used
// and no text is written.
void LanguageHandler::Set_PauseMenu_TxtLanguage(PauseMenuEventListner*) { RefreshLanguage(); }
void LanguageHandler::Set_Loading_TxtLanguage(Loading*) { RefreshLanguage(); }
void LanguageHandler::Set_MainMenu_TxtLanguage(MainMenuEventListner*) { RefreshLanguage(); }
void LanguageHandler::Set_CharacterSelectionMenu_TxtLanguage(CharacterSelectEventListner*) { RefreshLanguage(); }
void LanguageHandler::Set_HUD_TxtLanguage(HUDEventListner*) { RefreshLanguage(); }

// Index 0 selects the "equipped" row and every other value "equip". No value comes back when the
// language is out of range or the text is missing.
std::optional<std::string> LanguageHandler::CharacterMenu_GetButtonTxt(int i) {
    if (!RefreshLanguage()) return std::nullopt;
    return Text("CharacterMenu", i == 0 ? "equipped" : "equip");
}

std::optional<std::string> LanguageHandler::SettingsMenu_GetQualityTxt(int i) {
    if (!RefreshLanguage()) return std::nullopt;
    // Valid levels are 0 to 3, so 2 reads the row "quality[2]". Other values return an empty text
    // before the lookup, which avoids logging a missing row.
    if (i < 0 || i > 3) return std::string();
    return Text("SettingsMenu", "quality[" + std::to_string(i) + "]");
}

// Here an empty string stands for both an invalid language and a missing text, so the caller
// cannot tell them apart.
std::string LanguageHandler::LoadingMenu_GetLoadingTxt() {
    if (!RefreshLanguage()) return {};
    return Text("LoadingMenu", "loading").value_or(std::string());
}

// Does its own row lookup instead of calling Text, because Text returns a string that is already
// shaped, too late to insert the number.
std::optional<std::string> LanguageHandler::FormatText(const std::string& screen, std::string_view field, int number) {
    if (!RefreshLanguage()) return std::nullopt;
    const TextTable* table = Table(screen);
    const TextTable::Row* row = table ? table->Find(field) : nullptr;
    if (!row) {
        // Table has already logged a table that failed to load, so only a missing row is reported
        // here.
        if (table) engine::Log::Error("LanguageHandler: Texts/" + screen + ".tsv has no " + std::string(field));
        return std::nullopt;
    }
    // The number goes in before shaping: shaping reorders the whole line for display.
    std::string text = row->texts[static_cast<size_t>(currentLanguage)];
    // Replaces the first "{n}", three characters long: with 12, "Level {n}" becomes "Level 12". A
    // text without the mark stays as it is.
    if (const size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return currentLanguage == kArabic && row->shapeArabic ? ShapeArabic(text) : text;
}

// The profile must change together with the member, because the next RefreshLanguage copies
// prefs->language back and would undo a change made to currentLanguage alone. Nothing is saved
// here; that takes a call to UserPrefs::Save.
void LanguageHandler::UpdateCurrentLanguage(int i) {
    currentLanguage = i;
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->language = i;
}

void LanguageHandler::Bind(engine::TypeBuilder<LanguageHandler>& type) {
    type.Field("currentLanguage", &LanguageHandler::currentLanguage)
        .Method("UpdateCurrentLanguage", &LanguageHandler::UpdateCurrentLanguage);
}

// Both lists go into one call; their different prefixes keep offersTxt[0] and buttonsTxt[0] apart.
void LanguageHandler::Set_CubesMenu_TxtLanguage(CubesMenuEventListner* l) {
    auto fields = Elements("offersTxt", l->offersTxt);
    for (const auto& f : Elements("buttonsTxt", l->buttonsTxt)) fields.push_back(f);
    ApplyTexts("CubesMenu", fields);
}

void LanguageHandler::Set_GoldMenu_TxtLanguage(GoldMenuEventListner* l) {
    auto fields = Elements("offersTxt", l->offersTxt);
    for (const auto& f : Elements("buttonsTxt", l->buttonsTxt)) fields.push_back(f);
    ApplyTexts("GoldMenu", fields);
}

// Names are compared exactly, including case, so "Test1" here would not match a row called
// "test1", the spelling used for the about-us screen.
void LanguageHandler::Set_consentMenu_TxtLanguage(ConsentHandler* l) {
    ApplyTexts("ConsentMenu", {{"Test1", l->Test1.Get()},
                               {"Test2", l->Test2.Get()},
                               {"Test3", l->Test3.Get()},
                               {"Test4", l->Test4.Get()},
                               {"Test5", l->Test5.Get()},
                               {"PrivacyTxt", l->PrivacyTxt.Get()},
                               {"TosTxt", l->TosTxt.Get()},
                               {"PersonalizedTxt", l->PersonalizedTxt.Get()},
                               {"NonPersonalizedTxt", l->NonPersonalizedTxt.Get()}});
}

void LanguageHandler::Set_LevelSelectionMenu_TxtLanguage(LevelSelectionMenuEventListner* l) {
    ApplyTexts("LevelSelectionMenu", Elements("titles", l->titles));
}

void LanguageHandler::Set_LevelCompleteMenu_TxtLanguage(LevelCompleteEventListner* l) {
    ApplyTexts("LevelCompleteMenu", {{"title", l->title.Get()}, {"goldTitle", l->goldTitle.Get()}});
}

void LanguageHandler::Set_LevelFailMenu_TxtLanguage(LevelFailEventListner* l) {
    ApplyTexts("LevelFailMenu", {{"title", l->title.Get()}});
}

void LanguageHandler::Set_TryAgainMenu_TxtLanguage(TryAgainEventListner* l) {
    ApplyTexts("TryAgainMenu", {{"title", l->title.Get()}});
}

// The names on the left are those of the table, not of the members: the row "hint" fills hintTxt.
void LanguageHandler::Set_CalibrationMenu_TxtLanguage(CalibrationEventListner* l) {
    ApplyTexts("CalibrationMenu", {{"title", l->titleTxt.Get()},
                                   {"hint", l->hintTxt.Get()},
                                   {"offsetLabel", l->offsetLabelTxt.Get()},
                                   {"start", l->startTxt.Get()},
                                   {"reset", l->resetTxt.Get()}});
}

// "title" is listed twice on purpose of the matching in ApplyTexts: one row fills both the button
// that carries buttonTxt and the heading in titleTxt.
void LanguageHandler::Set_PracticeMenu_TxtLanguage(PracticeMenu* l) {
    ApplyTexts("PracticeMenu", {{"title", l->buttonTxt.Get()},
                                {"title", l->titleTxt.Get()},
                                {"fromStart", l->fromStartTxt.Get()},
                                {"from50", l->from50Txt.Get()},
                                {"from75", l->from75Txt.Get()},
                                {"note", l->noteTxt.Get()}});
}

// The component itself names its table and pairs fields[i] with texts[i]. The loop stops at the
// shorter list, so with three names and two texts the third name is ignored.
void LanguageHandler::Set_Popup_TxtLanguage(PopupTexts* l) {
    std::vector<TextField> fields;
    for (size_t i = 0; i < l->fields.size() && i < l->texts.size(); ++i)
        fields.push_back({l->fields[i], l->texts[i].Get()});
    ApplyTexts(l->table, fields);
}

} // namespace game
