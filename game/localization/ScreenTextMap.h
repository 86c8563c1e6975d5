#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class Text;
class TypeRegistry;
struct FieldInfo;
struct TypeInfo;
} // namespace engine

namespace game {

// Which text field of which screen shows which row of which text table, kept as data beside the
// tables: a tab-separated file with a header line ("screen", "table", "field", "row"), then one
// line per field: the screen's component type, the table under "Texts/", the screen's text field
// as its scene files name it, and the table's row. A field that is a list of texts shows the rows
// "row[0]", "row[1]", ... element by element. A line naming an unknown screen or a field that is
// not a text is logged with its line and left out, so those texts keep the scene's words.
class ScreenTextMap {
public:
    // A screen's text under the name of its table row ("title", "titles[3]").
    struct TextField {
        std::string row;
        engine::Text* text;
    };
    struct Entry {
        std::string table;
        const engine::FieldInfo* field = nullptr;
        std::string row;
        int line = 0;
    };
    struct Screen {
        const engine::TypeInfo* type = nullptr;
        std::vector<Entry> entries;
    };

    // The map of every well-formed line; a header that is not the one above gives an empty map.
    static ScreenTextMap Parse(std::string_view text, const std::string& file, const engine::TypeRegistry& types);

    const Screen* Find(std::string_view screen) const;
    const std::map<std::string, Screen, std::less<>>& screens() const { return screens_; }

    // The texts an entry names on a live screen of its type: one, or each element of a list.
    static std::vector<TextField> Texts(const Entry& entry, engine::Component& screen);

private:
    std::map<std::string, Screen, std::less<>> screens_;
};

} // namespace game
