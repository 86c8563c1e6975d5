#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/JsonValue.h"

namespace engine {

class JsonDocument;

// Reads a document's text into its values, strictly: it accepts only text the JSON library
// accepts too, with the same values, and refuses anything else (the caller then asks the
// library, which words the error or reads the rarity).
class JsonParser {
public:
    JsonParser(JsonDocument& doc, int maxDepth);
    bool Run();

private:
    // Read the value at open_[slot].
    bool Value(std::size_t slot);
    bool Container(std::size_t slot, bool object);
    bool String(const char*& start, std::uint32_t& length);
    bool Number(JsonValue& out);
    bool Literal(const char* word, std::size_t length);
    void SkipSpace();
    // The members of the object just read, sorted by key, a repeated key keeping its last value.
    std::size_t SortMembers(std::size_t mark);

    JsonDocument& doc_;
    const char* p_;
    const char* end_;
    int depth_ = 0;
    int maxDepth_;
    std::vector<JsonValue> open_; // values of the containers being read, innermost last
};

} // namespace engine
