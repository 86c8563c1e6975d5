#include "platform/shaping/FribidiArabicShaper.h"

#include <algorithm>
#include <fribidi.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace platform {

namespace {

bool IsArabic(FriBidiChar c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Harakat, tanween, shadda, sukun, the small high marks and the superscript alef.
bool IsDiacritic(FriBidiChar c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
           (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

// FriBidi's own UTF-8 reader trusts its input: a sequence cut short at the end of a line reads
// past it. The engine's reader stays within the text and turns malformed bytes into U+FFFD, as
// the renderer shows them; code points no UTF-8 may hold (surrogates, past U+10FFFF) go the same way.
std::vector<FriBidiChar> Decode(std::string_view utf8) {
    std::vector<char32_t> points;
    engine::Utf8::Decode(utf8, points);
    std::vector<FriBidiChar> text(points.begin(), points.end());
    for (FriBidiChar& c : text)
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    return text;
}

bool HasArabic(std::string_view utf8) {
    const std::vector<FriBidiChar> text = Decode(utf8);
    return std::any_of(text.begin(), text.end(), IsArabic);
}

} // namespace

std::string FribidiArabicShaper::Shape(std::string_view logicalText) const {
    // Each line is a paragraph of its own: reordering the whole text at once would swap the
    // lines, since the reversal of a right-to-left paragraph runs across its line breaks.
    if (!HasArabic(logicalText)) return std::string(logicalText);
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = logicalText.find('\n', start);
        out += ShapeLine(logicalText.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return out;
        out += '\n';
        start = end + 1;
    }
}

std::string FribidiArabicShaper::ShapeLine(std::string_view logicalText) const {
    if (logicalText.empty()) return {};
    std::vector<FriBidiChar> text = Decode(logicalText);

    std::erase_if(text, IsDiacritic);
    for (FriBidiChar& c : text) {
        if (c >= '0' && c <= '9') c = 0x0660 + (c - '0');
    }
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    if (length == 0) return {};

    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiJoiningType> joining(text.size());
    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    FriBidiLevel maxLevel =
        fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data());
    if (maxLevel == 0) {
        engine::Log::Error("Arabic shaping failed; text shown unshaped");
        return std::string(logicalText);
    }
    fribidi_get_joining_types(text.data(), length, joining.data());
    std::vector<FriBidiArabicProp> props(joining.begin(), joining.end());
    fribidi_join_arabic(types.data(), length, levels.data(), props.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), length, props.data(), text.data());
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), text.data(), nullptr) == 0) {
        engine::Log::Error("Arabic reordering failed; text shown unshaped");
        return std::string(logicalText);
    }
    // Ligatures leave a filler in place of the letter they absorbed.
    std::erase(text, static_cast<FriBidiChar>(FRIBIDI_CHAR_FILL));

    std::string out(text.size() * 4 + 1, '\0');
    FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, text.data(),
                                                       static_cast<FriBidiStrIndex>(text.size()), out.data());
    out.resize(static_cast<std::size_t>(bytes));
    return out;
}

} // namespace platform
