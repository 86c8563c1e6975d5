/*
 * Puts translated texts on screens, taking them from tables under Texts/ whose rows hold one text
 * per language. ApplyScreen looks the screen up in the map that ScreenMap reads, checks the
 * component's type, groups the fields by table and hands each group to ApplyTexts. Callers that
 * need a single line get it through Text or FormatText instead. Tables and the map are cached
 * after the first read. RefreshLanguage has to succeed before a row is used, because
 * currentLanguage is the index into its texts.
 */
#include "game/localization/LanguageHandler.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/FieldType.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/UserPrefs.h"
#include "game/localization/PopupTexts.h"
#include "platform/PlatformServices.h"

namespace game {

namespace {

// A popup's rows and texts, pair by pair (PopupTexts warns when the two lists differ in length).
std::vector<ScreenTextMap::TextField> PopupFields(const PopupTexts& popup) {
    std::vector<ScreenTextMap::TextField> fields;
    // Stops at the shorter list, so a row without a partner is left out. A text reference that is
    // not set goes in as null and ApplyTexts skips it.
    for (size_t i = 0; i < popup.fields.size() && i < popup.texts.size(); ++i)
        fields.push_back({popup.fields[i], popup.texts[i].Get()});
    return fields;
}

} // namespace

// Without a shaping service the text comes back unchanged.
std::string LanguageHandler::ShapeArabic(const std::string& text) {
    platform::PlatformServices* services = GameServices::Get();
    if (services && services->arabicShaper) return services->arabicShaper->Shape(text);
    return text;
}

void LanguageHandler::Start() { RefreshLanguage(); }

// Reads the profile rather than currentLanguage, so the layout follows a language change even
// before any text is refreshed. Both switches are also set to false for the other languages, which
// undoes Arabic after a change.
void LanguageHandler::Update() {
    const UserPrefs* prefs = Toolbox::Prefs();
    const bool arabic = prefs && prefs->language == kArabic;
    engine().ui().SetRightToLeft(arabic);
    engine().ui().SetArabicIndicDigits(arabic);
}

// The result is the guard for indexing a row's texts: false means currentLanguage is out of range
// and the caller must not look anything up. Without a profile the previous index is kept and
// tested.
bool LanguageHandler::RefreshLanguage() {
    if (UserPrefs* prefs = Toolbox::Prefs()) currentLanguage = prefs->language;
    return currentLanguage >= 0 && currentLanguage < kLanguageCount;
}

const TextTable* LanguageHandler::Table(const std::string& screen) {
    auto it = tables_.find(screen);
    if (it == tables_.end()) {
        const std::string asset = "Texts/" + screen + ".tsv";
        const std::string file = engine().resources().ResolveAsset(asset);
        // This message is used when the asset resolves to no file, since Load is then not called.
        std::string error = asset + ": not found";
        std::optional<TextTable> table = file.empty() ? std::nullopt : TextTable::Load(file, error);
        if (!table) engine::Log::Error("LanguageHandler: " + error + "; the scene's texts stay");
        // A failed load is stored too, as an empty optional. Later calls find that entry and
        // return null without trying the file or logging again.
        it = tables_.emplace(screen, std::move(table)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Uses currentLanguage as an index without a check, so RefreshLanguage must have returned true
// first, as in the menu getters below that call this.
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

void LanguageHandler::ApplyTexts(const std::string& screen, const std::vector<ScreenTextMap::TextField>& fields) {
    if (!RefreshLanguage()) return;
    const TextTable* table = Table(screen);
    if (!table) return;
    for (const TextTable::Row& row : table->rows()) {
        for (const ScreenTextMap::TextField& f : fields) {
            // Several fields may name the same row and each gets its text. A field whose row is
            // not in the table is passed over silently here; for mapped screens CheckRows reports
            // it.
            if (f.row != row.field || !f.text) continue;
            const std::string& text = row.texts[static_cast<size_t>(currentLanguage)];
            f.text->SetText(currentLanguage == kArabic && row.shapeArabic ? ShapeArabic(text) : text);
        }
    }
}

const ScreenTextMap& LanguageHandler::ScreenMap() {
    // Read on first use, and again when screenFieldsAsset names another file than the one last
    // read.
    if (!screenMap_ || screenMapAsset_ != screenFieldsAsset) {
        const std::string& asset = screenMapAsset_ = screenFieldsAsset;
        // Screens checked against the previous map must be checked again against the new one.
        checkedScreens_.clear();
        const std::string file = engine().resources().ResolveAsset(asset);
        std::string error = asset + ": not found";
        const std::optional<std::string> text = file.empty() ? std::nullopt : engine::ReadTextFile(file, error);
        if (text) {
            screenMap_ = ScreenTextMap::Parse(*text, asset, engine().types());
        } else {
            engine::Log::Error("LanguageHandler: " + error + "; every screen keeps the scene's texts");
            // An empty map stands in for the unreadable one, so the dereference below is valid and
            // the next call does not read and log again.
            screenMap_.emplace();
        }
    }
    return *screenMap_;
}

void LanguageHandler::CheckRows(std::string_view screen, const ScreenTextMap::Screen& entries) {
    // emplace reports false for a screen already in the set, which limits the check to once per
    // screen and map.
    if (!checkedScreens_.emplace(screen).second) return;
    for (const ScreenTextMap::Entry& e : entries.entries) {
        const TextTable* table = Table(e.table);
        const bool list = e.field->type->kind == engine::FieldKind::List;
        // A null table was already logged by Table. Rows of a list carry an index, so a list entry
        // with the row "quality" is looked up as "quality[0]"; only this first element is checked.
        if (!table || table->Find(list ? e.row + "[0]" : e.row)) continue;
        engine::Log::Error("LanguageHandler: " + screenFieldsAsset + ":" + std::to_string(e.line) + ": Texts/" +
                           e.table + ".tsv has no row " + e.row + " for " + std::string(screen) + "." + e.field->name);
    }
}

void LanguageHandler::ApplyScreen(std::string_view screen, engine::Component* listner) {
    if (!RefreshLanguage() || !listner) return;
    const ScreenTextMap::Screen* entries = ScreenMap().Find(screen);
    if (!entries) {
        // A missing map is logged once, when it is read; a map without this screen, once per screen.
        if (!ScreenMap().screens().empty() && checkedScreens_.emplace(screen).second)
            engine::Log::Error("LanguageHandler: " + screenFieldsAsset + " has no line for " + std::string(screen) +
                               "; its texts stay as placed");
        return;
    }
    // The map's entries describe fields of one particular type, so they may be applied only to an
    // instance of it.
    if (!entries->type->isInstance(*listner)) {
        // typeid on the dereferenced pointer gives the actual class of the component; its
        // registered name is preferred, with the demangled C++ name as the substitute.
        const engine::TypeInfo* type = engine().types().Find(typeid(*listner));
        engine::Log::Error("LanguageHandler: " + (type ? type->name : engine::DemangledName(typeid(*listner))) +
                           " is not a " + std::string(screen) + "; its texts stay as placed");
        return;
    }
    CheckRows(screen, *entries);
    // One pass per table, in the order the map first names them.
    std::vector<std::pair<std::string, std::vector<ScreenTextMap::TextField>>> tables;
    // Entries that name the tables A, B, A give two groups: A with the first and third entry, then
    // B.
    for (const ScreenTextMap::Entry& e : entries->entries) {
        auto it = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.first == e.table; });
        // Inserting may move the vector's storage, so the iterator is taken from insert's result.
        if (it == tables.end()) it = tables.insert(tables.end(), {e.table, {}});
        for (ScreenTextMap::TextField& f : ScreenTextMap::Texts(e, *listner)) it->second.push_back(std::move(f));
    }
    for (const auto& [table, fields] : tables) ApplyTexts(table, fields);
}

// The wrappers below differ only in the screen name, which must match a screen in the map and the
// type of the component passed; ApplyScreen ignores a null component.
void LanguageHandler::Set_Settings_TxtLanguage(engine::Component* l) { ApplyScreen("SettingsMenuEventListner", l); }
void LanguageHandler::Set_QuitMenu_TxtLanguage(engine::Component* l) { ApplyScreen("QuitGameEventListner", l); }
void LanguageHandler::Set_aboutusMenu_TxtLanguage(engine::Component* l) { ApplyScreen("AboutUsController", l); }
void LanguageHandler::Set_Intro_TxtLanguage(engine::Component* l) { ApplyScreen("IntroLanguageHandler", l); }
void LanguageHandler::Set_CubesMenu_TxtLanguage(engine::Component* l) { ApplyScreen("CubesMenuEventListner", l); }
void LanguageHandler::Set_GoldMenu_TxtLanguage(engine::Component* l) { ApplyScreen("GoldMenuEventListner", l); }
void LanguageHandler::Set_consentMenu_TxtLanguage(engine::Component* l) { ApplyScreen("ConsentHandler", l); }
void LanguageHandler::Set_LevelSelectionMenu_TxtLanguage(engine::Component* l) {
    ApplyScreen("LevelSelectionMenuEventListner", l);
}
void LanguageHandler::Set_LevelCompleteMenu_TxtLanguage(engine::Component* l) {
    ApplyScreen("LevelCompleteEventListner", l);
}
void LanguageHandler::Set_LevelFailMenu_TxtLanguage(engine::Component* l) { ApplyScreen("LevelFailEventListner", l); }
void LanguageHandler::Set_TryAgainMenu_TxtLanguage(engine::Component* l) { ApplyScreen("TryAgainEventListner", l); }
void LanguageHandler::Set_CalibrationMenu_TxtLanguage(engine::Component* l) {
    ApplyScreen("CalibrationEventListner", l);
}
void LanguageHandler::Set_PracticeMenu_TxtLanguage(engine::Component* l) { ApplyScreen("PracticeMenu", l); }
// A popup carries its own table name and rows, so it bypasses the screen map and its checks. Here
// the pointer is dereferenced at once and must not be null.
void LanguageHandler::Set_Popup_TxtLanguage(PopupTexts* l) { ApplyTexts(l->table, PopupFields(*l)); }

// From here to the HUD entry no text is written and the argument is unused; the calls only bring
// currentLanguage up to date.
void LanguageHandler::Set_PauseMenu_TxtLanguage(engine::Component*) { RefreshLanguage(); }
void LanguageHandler::Set_Loading_TxtLanguage(engine::Component*) { RefreshLanguage(); }
void LanguageHandler::Set_MainMenu_TxtLanguage(engine::Component*) { RefreshLanguage(); }
void LanguageHandler::Set_CharacterSelectionMenu_TxtLanguage(engine::Component*) { RefreshLanguage(); }
void LanguageHandler::Set_HUD_TxtLanguage(engine::Component*) { RefreshLanguage(); }

std::optional<std::string> LanguageHandler::CharacterMenu_GetButtonTxt(int i) {
    if (!RefreshLanguage()) return std::nullopt;
    // Only 0 gives the "equipped" row; any other number gives "equip".
    return Text("CharacterMenu", i == 0 ? "equipped" : "equip");
}

std::optional<std::string> LanguageHandler::SettingsMenu_GetQualityTxt(int i) {
    if (!RefreshLanguage()) return std::nullopt;
    // An index outside 0 to 3 gives an empty string, which a caller can tell from the missing
    // value returned when there is no text. Within the range, 2 looks up "quality[2]".
    if (i < 0 || i > 3) return std::string();
    return Text("SettingsMenu", "quality[" + std::to_string(i) + "]");
}

// Returns a plain string, so a bad language index or a missing row both show as empty text.
std::string LanguageHandler::LoadingMenu_GetLoadingTxt() {
    if (!RefreshLanguage()) return {};
    return Text("LoadingMenu", "loading").value_or(std::string());
}

std::optional<std::string> LanguageHandler::FormatText(const std::string& screen, std::string_view field, int number) {
    const std::string digits = std::to_string(number);
    return FormatText(screen, field, std::string_view(digits));
}

std::optional<std::string> LanguageHandler::FormatText(const std::string& screen, std::string_view field,
                                                       std::string_view value) {
    if (!RefreshLanguage()) return std::nullopt;
    const TextTable* table = Table(screen);
    const TextTable::Row* row = table ? table->Find(field) : nullptr;
    if (!row) {
        // Logged only when the table exists, because Table has already reported a missing one.
        if (table) engine::Log::Error("LanguageHandler: Texts/" + screen + ".tsv has no " + std::string(field));
        return std::nullopt;
    }
    // The number goes in before shaping: shaping reorders the whole line for display.
    std::string text = row->texts[static_cast<size_t>(currentLanguage)];
    // Works on a copy, so the cached row keeps its placeholder for the next call. Only the first
    // "{n}" is replaced, 3 being its length: "Level {n}" with 12 becomes "Level 12", and a text
    // without it stays as it is.
    if (const size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, value);
    return currentLanguage == kArabic && row->shapeArabic ? ShapeArabic(text) : text;
}

// The profile has to change along with the field, since RefreshLanguage copies the index back from
// there. Nothing is saved here, and an index out of range is stored as given, after which
// RefreshLanguage returns false.
void LanguageHandler::UpdateCurrentLanguage(int i) {
    currentLanguage = i;
    if (UserPrefs* prefs = Toolbox::Prefs()) prefs->language = i;
}

void LanguageHandler::Bind(engine::TypeBuilder<LanguageHandler>& type) {
    type.Field("currentLanguage", &LanguageHandler::currentLanguage)
        .Method("UpdateCurrentLanguage", &LanguageHandler::UpdateCurrentLanguage);
}

} // namespace game
