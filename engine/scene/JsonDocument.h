#pragma once
#include <deque>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/JsonValue.h"

namespace engine {

// A parsed scene or template file: every value in one array, strings in the file's own text
// (those with escapes apart), so building, walking and dropping a document of thousands of objects
// costs a few allocations instead of several per value.
class JsonDocument {
public:
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // The quick reader; null when it refuses the text (malformed, or a rarity it leaves to the
    // JSON library: a byte-order mark, \u escapes, numbers beyond 64 bits or a double's range,
    // nesting past maxDepth), in which case the library decides and words the error. The text
    // is taken when it is read, and left to the caller when it is refused.
    static std::unique_ptr<JsonDocument> Parse(std::string& text, int maxDepth);
    // A copy of a value the JSON library holds (its objects' keys come sorted already).
    static std::unique_ptr<JsonDocument> FromLibrary(const nlohmann::json& value);

    const JsonValue& root() const { return nodes_.back(); }

private:
    friend class JsonParser;
    JsonDocument() = default;
    std::size_t Copy(const nlohmann::json& value, std::size_t index);
    // Turns the element indices kept while reading into pointers, once the array is final.
    void Link();

    std::string text_;
    std::vector<JsonValue> nodes_;  // the root last
    std::deque<std::string> owned_; // strings of a copied value
};

} // namespace engine
