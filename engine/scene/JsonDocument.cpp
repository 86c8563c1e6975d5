/*
 * Builds the flat array of values behind a JSON document, from text through JsonParser or from a
 * tree the JSON library holds. While the array grows, a container keeps the index of its first
 * element, because growth moves the nodes; Link swaps the indices for pointers at the end. String
 * values point into text_ or owned_, so they last only as long as the document.
 */
#include "engine/scene/JsonDocument.h"

#include <nlohmann/json.hpp>

#include "engine/scene/JsonParser.h"

namespace engine {

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string& text, int maxDepth) {
    std::unique_ptr<JsonDocument> doc(new JsonDocument());
    // Moved in before the parser is made: the parser takes its pointers from text_, and unescaped
    // strings stay there.
    doc->text_ = std::move(text);
    if (!JsonParser(*doc, maxDepth).Run()) {
        text = std::move(doc->text_);
        return nullptr;
    }
    doc->Link();
    return doc;
}

std::unique_ptr<JsonDocument> JsonDocument::FromLibrary(const nlohmann::json& value) {
    std::unique_ptr<JsonDocument> doc(new JsonDocument());
    doc->nodes_.emplace_back();
    // For [1, 2] the root sits at 0 and its elements at 1 and 2; the root is then repeated at 3.
    doc->Copy(value, 0);
    // The root goes last, as the reader leaves it.
    doc->nodes_.push_back(doc->nodes_.front());
    doc->nodes_.front() = JsonValue();
    doc->Link();
    return doc;
}

std::size_t JsonDocument::Copy(const nlohmann::json& value, std::size_t index) {
    using K = JsonValue::Kind;
    JsonValue node;
    switch (value.type()) {
    case nlohmann::json::value_t::boolean: node.kind_ = K::Bool, node.v_.b = value.get<bool>(); break;
    case nlohmann::json::value_t::number_integer: node.kind_ = K::Integer, node.v_.i = value.get<std::int64_t>(); break;
    case nlohmann::json::value_t::number_unsigned:
        node.kind_ = K::Unsigned, node.v_.u = value.get<std::uint64_t>();
        break;
    case nlohmann::json::value_t::number_float: node.kind_ = K::Float, node.v_.d = value.get<double>(); break;
    case nlohmann::json::value_t::string: {
        // A deque does not move its strings when it grows at the end, so data() stays valid even
        // for short ones.
        const std::string& s = owned_.emplace_back(value.get<std::string>());
        node.kind_ = K::String, node.v_.s = s.data(), node.length_ = static_cast<std::uint32_t>(s.size());
        break;
    }
    case nlohmann::json::value_t::array:
    case nlohmann::json::value_t::object: {
        node.kind_ = value.is_array() ? K::Array : K::Object;
        node.length_ = static_cast<std::uint32_t>(value.size());
        // The children's slots are taken together before any is filled, so they stay adjacent and
        // deeper levels land behind them.
        const std::size_t first = nodes_.size();
        node.v_.first = first;
        nodes_.resize(first + value.size());
        std::size_t i = first;
        for (auto it = value.begin(); it != value.end(); ++it, ++i) {
            Copy(*it, i);
            if (value.is_object()) {
                const std::string& key = owned_.emplace_back(it.key());
                nodes_[i].key_ = key.data();
                nodes_[i].keyLength_ = static_cast<std::uint32_t>(key.size());
            }
        }
        break;
    }
    default: break; // null, and the binary type no text has
    }
    node.key_ = nodes_[index].key_;
    node.keyLength_ = nodes_[index].keyLength_;
    nodes_[index] = node;
    return index;
}

// Runs once, after the last node is added: index and pointer share a union, and later growth would
// leave the pointers dangling.
void JsonDocument::Link() {
    for (JsonValue& node : nodes_)
        if (node.kind_ == JsonValue::Kind::Array || node.kind_ == JsonValue::Kind::Object)
            node.v_.items = node.length_ ? nodes_.data() + node.v_.first : nullptr;
}

} // namespace engine
