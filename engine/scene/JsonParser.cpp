#include "engine/scene/JsonParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/scene/JsonDocument.h"

namespace engine {
namespace {

using K = JsonValue::Kind;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes after a UTF-8 lead byte and the range of the first of them (the ranges the JSON library
// checks: no overlong forms, no surrogates, nothing past U+10FFFF); 0 for a byte that cannot lead.
int Continuation(unsigned char lead, unsigned char& low, unsigned char& high) {
    low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead == 0xE0) return low = 0xA0, 2;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return 2;
    if (lead == 0xED) return high = 0x9F, 2;
    if (lead == 0xF0) return low = 0x90, 3;
    if (lead >= 0xF1 && lead <= 0xF3) return 3;
    if (lead == 0xF4) return high = 0x8F, 3;
    return 0;
}

} // namespace

JsonParser::JsonParser(JsonDocument& doc, int maxDepth)
    : doc_(doc), p_(doc.text_.data()), end_(doc.text_.data() + doc.text_.size()), maxDepth_(maxDepth) {}

bool JsonParser::Run() {
    doc_.nodes_.clear();
    // Scene and template files hold a value per eight or nine bytes of text: room for a little
    // more, so the values of a level are not moved while it is read.
    doc_.nodes_.reserve(doc_.text_.size() / 6 + 16);
    open_.reserve(256);
    open_.emplace_back(); // the root
    SkipSpace();
    if (!Value(0)) return false;
    SkipSpace();
    if (p_ != end_) return false;
    doc_.nodes_.push_back(open_[0]);
    return true;
}

void JsonParser::SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

bool JsonParser::Value(std::size_t slot) {
    if (p_ == end_) return false;
    if (*p_ == '{' || *p_ == '[') return Container(slot, *p_ == '{');
    JsonValue& out = open_[slot]; // nothing below adds to open_
    switch (*p_) {
    case '"': out.kind_ = K::String; return String(out.v_.s, out.length_);
    case 't': out.kind_ = K::Bool, out.v_.b = true; return Literal("true", 4);
    case 'f': out.kind_ = K::Bool, out.v_.b = false; return Literal("false", 5);
    case 'n': out.kind_ = K::Null; return Literal("null", 4);
    default: return Number(out);
    }
}

bool JsonParser::Literal(const char* word, std::size_t length) {
    if (static_cast<std::size_t>(end_ - p_) < length || std::memcmp(p_, word, length) != 0) return false;
    p_ += length;
    return true;
}

bool JsonParser::Container(std::size_t slot, bool object) {
    if (depth_ >= maxDepth_) return false;
    ++depth_;
    ++p_;
    const char close = object ? '}' : ']';
    const std::size_t mark = open_.size();
    SkipSpace();
    if (p_ != end_ && *p_ == close) {
        ++p_;
    } else {
        for (;;) {
            // Each value is read in its place, not copied there: a copy of a value just written
            // field by field stalls on the stores.
            const std::size_t item = open_.size();
            open_.emplace_back();
            if (object) {
                if (p_ == end_ || *p_ != '"' || !String(open_[item].key_, open_[item].keyLength_)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                SkipSpace();
            }
            if (!Value(item)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ != close) return false;
            ++p_;
            break;
        }
    }
    --depth_;
    const std::size_t count = object ? SortMembers(mark) : open_.size() - mark;
    JsonValue& out = open_[slot];
    out.kind_ = object ? K::Object : K::Array;
    out.length_ = static_cast<std::uint32_t>(count);
    out.v_.first = doc_.nodes_.size();
    doc_.nodes_.insert(doc_.nodes_.end(), open_.begin() + static_cast<std::ptrdiff_t>(mark), open_.end());
    open_.resize(mark);
    return true;
}

std::size_t JsonParser::SortMembers(std::size_t mark) {
    const auto first = open_.begin() + static_cast<std::ptrdiff_t>(mark);
    const auto byKey = [](const JsonValue& a, const JsonValue& b) { return a.key() < b.key(); };
    if (open_.end() - first <= 16) {
        // Objects of a scene have a handful of keys: a stable insertion sort, no buffer.
        for (auto it = first + (first != open_.end()); it < open_.end(); ++it)
            for (auto j = it; j != first && byKey(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
    } else if (!std::is_sorted(first, open_.end(), byKey)) {
        std::stable_sort(first, open_.end(), byKey);
    }
    // Of a run of equal keys the last one read stays, in the run's first place.
    auto out = first;
    for (auto it = first; it != open_.end(); ++it) {
        if (it + 1 != open_.end() && (it + 1)->key() == it->key()) continue;
        *out++ = *it;
    }
    open_.erase(out, open_.end());
    return open_.size() - mark;
}

bool JsonParser::String(const char*& start, std::uint32_t& length) {
    ++p_; // the opening quote
    const char* from = p_;
    std::string* unescaped = nullptr; // made at the first escape; the text itself stays as read
    for (;;) {
        if (p_ == end_) return false;
        const unsigned char c = static_cast<unsigned char>(*p_);
        if (c == '"') break;
        if (c < 0x20) return false;
        if (c == '\\') {
            if (end_ - p_ < 2) return false;
            char plain;
            switch (p_[1]) {
            case '"': plain = '"'; break;
            case '\\': plain = '\\'; break;
            case '/': plain = '/'; break;
            case 'b': plain = '\b'; break;
            case 'f': plain = '\f'; break;
            case 'n': plain = '\n'; break;
            case 'r': plain = '\r'; break;
            case 't': plain = '\t'; break;
            default: return false; // \u and anything unknown: the library's part
            }
            if (!unescaped) unescaped = &doc_.owned_.emplace_back();
            unescaped->append(from, p_);
            unescaped->push_back(plain);
            p_ += 2;
            from = p_;
            continue;
        }
        if (c < 0x80) {
            ++p_;
            continue;
        }
        unsigned char low, high;
        const int more = Continuation(c, low, high);
        if (more == 0 || end_ - p_ <= more) return false;
        for (int i = 1; i <= more; ++i) {
            const unsigned char next = static_cast<unsigned char>(p_[i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return false;
        }
        p_ += more + 1;
    }
    if (unescaped) {
        unescaped->append(from, p_);
        start = unescaped->data();
        length = static_cast<std::uint32_t>(unescaped->size());
    } else {
        start = from;
        length = static_cast<std::uint32_t>(p_ - from);
    }
    ++p_; // the closing quote
    return true;
}

bool JsonParser::Number(JsonValue& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    if (*p_ == '0') {
        ++p_;
    } else {
        while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
        whole = false;
        ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
        whole = false;
        ++p_;
        if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (whole) {
        std::uint64_t magnitude = 0;
        for (const char* d = start + (negative ? 1 : 0); d != p_; ++d) {
            const auto digit = static_cast<std::uint64_t>(*d - '0');
            if (magnitude > (UINT64_MAX - digit) / 10) return false; // beyond 64 bits
            magnitude = magnitude * 10 + digit;
        }
        if (!negative) {
            out.kind_ = K::Unsigned, out.v_.u = magnitude;
            return true;
        }
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1) return false;
        out.kind_ = K::Integer;
        out.v_.i =
            magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
        return true;
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(start, p_, value);
    // Out of a double's range either way (overflow, or underflow to nothing): the library's part.
    if (ec != std::errc() || ptr != p_ || !std::isfinite(value)) return false;
    out.kind_ = K::Float, out.v_.d = value;
    return true;
}

} // namespace engine
