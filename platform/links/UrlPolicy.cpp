/*
 * Turns a link from the game into one a desktop can open, or refuses it. ForDesktop rejects
 * unwanted characters first, then lets Scheme split off the lower-cased scheme and chooses a rule
 * by it; a scheme without a rule is refused.
 */
#include "platform/links/UrlPolicy.h"

#include <cctype>

namespace platform {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Query and path pieces copied into https links must stay inert.
bool IsSafePiece(const std::string& piece) {
    for (unsigned char c : piece) {
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    }
    return !piece.empty();
}

} // namespace

std::string UrlPolicy::Scheme(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.')) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

std::optional<std::string> UrlPolicy::ForDesktop(const std::string& url) {
    // Spaces, quotes, control bytes and shell metacharacters have no place in the game's links.
    for (unsigned char c : url) {
        // The loop variable is unsigned, so UTF-8 bytes from 0x80 up are not negative and do not
        // fall under the 0x20 test.
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '<' || c == '>' || c == '\\' ||
            c == '|' || c == ';' || c == '$' || c == '{' || c == '}')
            return std::nullopt;
    }
    std::string scheme = Scheme(url);
    if (scheme.empty()) return std::nullopt;
    std::string rest = url.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") {
        if (!StartsWith(rest, "//") || rest.size() <= 2) return std::nullopt;
        return url;
    }
    if (scheme == "itms-apps") {
        if (!StartsWith(rest, "//")) return std::nullopt;
        return "https:" + rest;
    }
    if (scheme == "market") {
        const std::string prefix = "//details?id=";
        if (!StartsWith(rest, prefix) || !IsSafePiece(rest.substr(prefix.size()))) return std::nullopt;
        return "https://play.google.com/store/apps/details?id=" + rest.substr(prefix.size());
    }
    if (scheme == "fb") {
        // fb://page/ID and fb://page/?id=ID (the two mobile forms) both name the page.
        std::string id;
        // The longer prefix must be tested first: "//page/?id=5" also starts with "//page/", which
        // would leave "?id=5", and IsSafePiece refuses the "?". With neither prefix id stays empty
        // and is refused too.
        if (StartsWith(rest, "//page/?id="))
            id = rest.substr(11);
        else if (StartsWith(rest, "//page/"))
            id = rest.substr(7);
        if (!IsSafePiece(id)) return std::nullopt;
        return "https://www.facebook.com/" + id;
    }
    return std::nullopt;
}

} // namespace platform
