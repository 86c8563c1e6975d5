#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One screen's texts in the five languages, kept as data: a tab-separated file with a header line
// ("field", the five languages, "arabic"), then one line per text field with its five texts in the
// order English, French, Dutch, Spanish, Arabic. The last column says "shaped" (the default when
// it is empty) or "unshaped" for an Arabic text shown exactly as written. In a text, "\n" is a
// line break, "\t" a tab and "\\" a backslash. Arabic is stored in logical order.
class TextTable {
public:
    static constexpr int kLanguages = 5;

    struct Row {
        std::string field; // "title", or "titles[3]" for an element of an array
        std::array<std::string, kLanguages> texts;
        bool shapeArabic = true;
    };

    // The table, or nothing with `error` naming the file and line of what is wrong.
    // The cells of one line of a tab-separated table (a line without a tab is one cell).
    static std::vector<std::string_view> SplitTabs(std::string_view line);
    static std::optional<TextTable> Parse(std::string_view text, const std::string& file, std::string& error);
    static std::optional<TextTable> Load(const std::string& file, std::string& error);

    const Row* Find(std::string_view field) const;
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

} // namespace game
