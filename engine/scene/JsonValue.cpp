/*
 * Reads typed values and object members out of parsed nodes. The number readers convert between
 * the three stored number kinds and give 0 for anything else, while lookups rely on members being
 * sorted by key.
 */
#include "engine/scene/JsonValue.h"

#include <algorithm>

namespace engine {

double JsonValue::number() const {
    switch (kind_) {
    case Kind::Integer: return static_cast<double>(v_.i);
    case Kind::Unsigned: return static_cast<double>(v_.u);
    case Kind::Float: return v_.d;
    default: return 0;
    }
}

// A fraction is cut towards zero, so 2.9 gives 2 and -2.9 gives -2.
std::int64_t JsonValue::integer() const {
    switch (kind_) {
    case Kind::Integer: return v_.i;
    case Kind::Unsigned: return static_cast<std::int64_t>(v_.u);
    case Kind::Float: return static_cast<std::int64_t>(v_.d);
    default: return 0;
    }
}

std::uint64_t JsonValue::unsignedInteger() const {
    switch (kind_) {
    case Kind::Integer: return static_cast<std::uint64_t>(v_.i);
    case Kind::Unsigned: return v_.u;
    case Kind::Float: return static_cast<std::uint64_t>(v_.d);
    default: return 0;
    }
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!isObject() || length_ == 0) return nullptr;
    const JsonValue* first = v_.items;
    const JsonValue* last = v_.items + length_;
    // The search stops at the first key not less than the wanted one: with "a" and "c", looking
    // for "b" lands on "c", hence the second comparison.
    const JsonValue* it =
        std::lower_bound(first, last, key, [](const JsonValue& m, std::string_view k) { return m.key() < k; });
    return it != last && it->key() == key ? it : nullptr;
}

// Calls can be chained through missing members, since Find on the shared null value finds nothing.
const JsonValue& JsonValue::Member(std::string_view key) const {
    const JsonValue* found = Find(key);
    return found ? *found : Null();
}

const JsonValue& JsonValue::Null() {
    static const JsonValue null;
    return null;
}

} // namespace engine
