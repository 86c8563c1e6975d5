/*
 * Turns a text file into rows that are looked up by field name. Load reads the file and hands it
 * to Parse, which splits each line, undoes the escapes and stops at the first fault, so the caller
 * gets either a whole table or none, with the reason in the error. Cells are split before escapes
 * are undone, so a tab written as an escape stays inside its text.
 */
#include "game/localization/TextTable.h"

#include "engine/core/TextFile.h"

namespace game {

namespace {

// False for a backslash that starts no known escape.
bool Unescape(std::string_view cell, std::string& out) {
    out.clear();
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            out += cell[i];
            continue;
        }
        // Steps onto the character after the backslash; a cell that ends in a lone backslash fails
        // here. Taking both together means two backslashes and an n give one backslash and an n,
        // not a line break.
        if (++i == cell.size()) return false;
        switch (cell[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

} // namespace

// The cells are views into the line, so its characters must outlive them. Empty cells are kept:
// two tabs between a and b give three cells, and a tab at the end gives an empty last one.
std::vector<std::string_view> TextTable::SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

std::optional<TextTable> TextTable::Parse(std::string_view text, const std::string& file, std::string& error) {
    TextTable table;
    int lineNumber = 0;
    bool header = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        const std::vector<std::string_view> cells = SplitTabs(line);
        // Only the first cell of the header is checked; the other column titles are free.
        if (header) {
            header = false;
            if (cells.empty() || cells[0] != "field")
                return fail("the first line must be the header, starting with \"field\"");
            continue;
        }
        // With five languages this means six or seven cells; a row of six keeps shaping on.
        if (cells.size() != 1 + kLanguages && cells.size() != 2 + kLanguages)
            return fail("expected a field, five texts and an optional \"shaped\" or \"unshaped\", found " +
                        std::to_string(cells.size()) + " cells");
        Row row;
        row.field = std::string(cells[0]);
        if (row.field.empty()) return fail("empty field name");
        // Find stops at the first match, so a second row of the same name could never be reached.
        if (table.Find(row.field)) return fail("field " + row.field + " appears twice");
        for (int i = 0; i < kLanguages; ++i)
            if (!Unescape(cells[1 + i], row.texts[i]))
                return fail("unknown escape in the text of language " + std::to_string(i));
        if (cells.size() == 2 + kLanguages) {
            const std::string_view shaping = cells[1 + kLanguages];
            if (shaping == "unshaped")
                row.shapeArabic = false;
            else if (!shaping.empty() && shaping != "shaped")
                return fail("expected \"shaped\" or \"unshaped\", found \"" + std::string(shaping) + "\"");
        }
        table.rows_.push_back(std::move(row));
    }
    // A file with a header and no rows passes as an empty table; one with only blank lines ends
    // here.
    if (header) {
        error = file + ": empty text table";
        return std::nullopt;
    }
    return table;
}

std::optional<TextTable> TextTable::Load(const std::string& file, std::string& error) {
    const std::optional<std::string> text = engine::ReadTextFile(file, error);
    if (!text) return std::nullopt;
    return Parse(*text, file, error);
}

// Names must match whole, so "titles" does not find "titles[0]". The pointer leads into the
// table's own rows and must not be kept longer than the table.
const TextTable::Row* TextTable::Find(std::string_view field) const {
    for (const Row& row : rows_)
        if (row.field == field) return &row;
    return nullptr;
}

} // namespace game
