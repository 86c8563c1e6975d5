#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// One value of a JSON document read from a scene or template file (JsonDocument owns them all).
// The members of an object are sorted by key, a repeated key keeping its last value, as the JSON
// library's own objects are: code that walks them sees the keys in the same order either way.
class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isString() const { return kind_ == Kind::String; }
    // Whole numbers are Integer when negative, Unsigned otherwise (as the JSON library types them).
    bool isInteger() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
    bool isUnsigned() const { return kind_ == Kind::Unsigned; }
    bool isNumber() const { return isInteger() || kind_ == Kind::Float; }

    // Read only after the matching check.
    bool boolean() const { return v_.b; }
    std::string_view string() const { return {v_.s, length_}; }
    std::string str() const { return std::string(string()); }
    double number() const;
    std::int64_t integer() const;
    std::uint64_t unsignedInteger() const;

    // Elements of an array or members of an object; nothing for anything else.
    std::size_t size() const { return isArray() || isObject() ? length_ : 0; }
    const JsonValue& operator[](std::size_t i) const { return v_.items[i]; }
    const JsonValue* begin() const { return size() ? v_.items : nullptr; }
    const JsonValue* end() const { return size() ? v_.items + length_ : nullptr; }
    // A member's key (members of an object only).
    std::string_view key() const { return {key_, keyLength_}; }
    // The member with that key; null when there is none or this is not an object.
    const JsonValue* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // The member, or a null value when it is missing.
    const JsonValue& Member(std::string_view key) const;

    static const JsonValue& Null();

private:
    friend class JsonDocument;
    friend class JsonParser;

    const char* key_ = nullptr;
    std::uint32_t keyLength_ = 0;
    std::uint32_t length_ = 0; // string bytes, elements or members
    Kind kind_ = Kind::Null;
    union {
        bool b;
        std::int64_t i;
        std::uint64_t u;
        double d;
        const char* s;
        const JsonValue* items;
        std::size_t first; // while parsing: index of the first element in the document's nodes
    } v_{};
};

} // namespace engine
