// Arbitrary bytes through the Arabic shaper, whole and cell by cell (the seeds are the shipped
// text tables, whose tab-separated cells the game shapes one at a time). Nothing may crash or read
// past the text (the text is put just before a page that cannot be read); well-formed UTF-8 must come out well-formed,
// with its line breaks kept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/foundation/Utf8Text.h"
#include "platform/shaping/FribidiArabicShaper.h"
#include "tests/support/GuardedText.h"

namespace {

void ShapeAndCheck(const platform::FribidiArabicShaper& shaper, std::string_view text) {
    const testsupport::GuardedText guarded(text);
    const std::string_view logical = guarded.text();
    const std::string shaped = shaper.Shape(logical);
    if (!game::Utf8Text::IsValid(logical)) return;
    if (!game::Utf8Text::IsValid(shaped)) std::abort();
    if (std::count(shaped.begin(), shaped.end(), '\n') != std::count(logical.begin(), logical.end(), '\n'))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const platform::FribidiArabicShaper shaper;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ShapeAndCheck(shaper, input);
    while (!input.empty()) {
        const std::size_t end = input.find_first_of("\t\n");
        ShapeAndCheck(shaper, input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return 0;
}
