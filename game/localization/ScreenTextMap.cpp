/*
 * Turns the tab-separated map of screens into entries that can be read straight off live
 * components. Parse resolves each screen and field name against the type registry once, so Texts
 * needs no lookup by name later. A bad line costs only itself, while a bad header costs the whole
 * map. The entries keep pointers to the registry's type and field descriptions, so the registry
 * has to outlive the map.
 */
#include "game/localization/ScreenTextMap.h"

#include <typeinfo>

#include "engine/core/FieldType.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextTable.h"

namespace game {

namespace {

// The type has to be exactly engine::Text: comparing typeid turns down a class derived from it.
// The cast in Texts relies on this check.
bool IsText(const engine::FieldType* type) {
    return type && type->kind == engine::FieldKind::ComponentRef && *type->type == typeid(engine::Text);
}

// One level of list is accepted and no more, because Texts reads each element as a single text.
bool IsTextOrTexts(const engine::FieldType* type) {
    return IsText(type) || (type && type->kind == engine::FieldKind::List && IsText(type->element));
}

} // namespace

ScreenTextMap ScreenTextMap::Parse(std::string_view text, const std::string& file, const engine::TypeRegistry& types) {
    ScreenTextMap map;
    int lineNumber = 0;
    bool header = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves nothing to read, which ends the loop after that
        // line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are skipped after being counted, so the numbers in the log match the file.
        if (line.empty()) continue;
        const std::string where = file + ":" + std::to_string(lineNumber) + ": ";
        const std::vector<std::string_view> cells = TextTable::SplitTabs(line);
        if (header) {
            header = false;
            if (cells.size() != 4 || cells[0] != "screen" || cells[1] != "table" || cells[2] != "field" ||
                cells[3] != "row") {
                engine::Log::Error(where +
                                   "the first line must be the header \"screen table field row\"; every "
                                   "screen keeps the scene's texts");
                return map;
            }
            continue;
        }
        if (cells.size() != 4 || cells[0].empty() || cells[1].empty() || cells[2].empty() || cells[3].empty()) {
            engine::Log::Error(where + "expected a screen, a table, a field and a row, found " +
                               std::to_string(cells.size()) + " cells; the line is left out");
            continue;
        }
        const std::string screen(cells[0]), field(cells[2]);
        const engine::TypeInfo* type = types.Find(screen);
        if (!type) {
            engine::Log::Error(where + "no screen named " + screen + "; the line is left out");
            continue;
        }
        const engine::FieldInfo* info = type->FindField(field);
        if (!info || !IsTextOrTexts(info->type)) {
            engine::Log::Error(where + screen + " has no text field named " + field + "; the line is left out");
            continue;
        }
        Screen& s = map.screens_[screen];
        s.type = type;
        // The line number stays with the entry so that a later check of its row against the table
        // can still name the line.
        s.entries.push_back({std::string(cells[1]), info, std::string(cells[3]), lineNumber});
    }
    // Still set when the file held nothing but blank lines.
    if (header) engine::Log::Error(file + ": empty; every screen keeps the scene's texts");
    return map;
}

const ScreenTextMap::Screen* ScreenTextMap::Find(std::string_view screen) const {
    auto it = screens_.find(screen);
    return it == screens_.end() ? nullptr : &it->second;
}

// The screen must be of the type the entry was parsed for, since the field is read through that
// type's accessor.
std::vector<ScreenTextMap::TextField> ScreenTextMap::Texts(const Entry& entry, engine::Component& screen) {
    std::vector<TextField> fields;
    void* value = entry.field->access(screen);
    const engine::FieldType& type = *entry.field->type;
    const auto text = [](const engine::FieldType& t, void* v) { return static_cast<engine::Text*>(t.getComponent(v)); };
    if (type.kind != engine::FieldKind::List) {
        fields.push_back({entry.row, text(type, value)});
        return fields;
    }
    // For the row "titles" and a list of three this gives "titles[0]", "titles[1]" and
    // "titles[2]"; an empty list gives nothing.
    for (size_t i = 0; i < type.size(value); ++i)
        fields.push_back({entry.row + "[" + std::to_string(i) + "]", text(*type.element, type.at(value, i))});
    return fields;
}

} // namespace game
