/*
 * Loads XML text into a pugixml tree and hands out XmlElement views of it. Parse runs the
 * library's parser first and then a check of its own for content around the root element; a
 * document passes only if both accept it. Selection and root lookup read the tree the last Parse
 * left behind.
 */
#include "platform/xml/XmlDocument.h"

#include "engine/core/Log.h"

namespace platform {

// The tree sits on the heap, so moving an XmlDocument leaves its nodes, and the views of them, in
// place.
XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// pugixml skips text outside the root element and accepts several roots; a well-formed
// document has neither, and a document missing its first "<" must not pass.
const char* OutsideRootProblem(std::string_view text, const pugi::xml_document& doc) {
    // A UTF-8 byte order mark is no text, so it must not count as the first character.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t first = 0;
    while (first < text.size() && IsSpace(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && IsSpace(text[last - 1])) --last;
    // Blank text has nothing outside a root; returning here also keeps the two index reads below
    // in range.
    if (first == last) return nullptr;
    // "x<a/>" stops here at 'x', and "<a/> x" at the next check; "<a/><b/>" passes both and is
    // caught by the count.
    if (text[first] != '<') return "text before the root element";
    if (text[last - 1] != '>') return "text after the root element";
    int roots = 0;
    for (pugi::xml_node child : doc.children())
        if (child.type() == pugi::node_element) ++roots;
    if (roots > 1) return "more than one root element";
    return nullptr;
}

} // namespace

bool XmlDocument::Parse(std::string_view text) {
    pugi::xml_parse_result result =
        doc_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        engine::Log::Error(std::string("XML parse error: ") + result.description() + " at offset " +
                           std::to_string(result.offset));
        return false;
    }
    if (const char* problem = OutsideRootProblem(text, *doc_)) {
        engine::Log::Error(std::string("XML parse error: ") + problem);
        // Unlike after a parser error, the tree is emptied, since it was read in full and would
        // look usable.
        doc_->reset();
        return false;
    }
    return true;
}

std::vector<XmlElement> XmlDocument::SelectNodes(std::string_view path) const {
    // The search starts at the document node above the root element, so the first step of a
    // relative path names the root itself.
    return XmlElement(*doc_).SelectNodes(path);
}

XmlElement XmlDocument::Root() const { return XmlElement(doc_->document_element()); }

} // namespace platform
