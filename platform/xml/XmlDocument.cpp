#include "platform/xml/XmlDocument.h"

#include <unordered_set>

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

// The first element (in document order) with an attribute named twice, or an empty node.
pugi::xml_node FirstDuplicateAttribute(const pugi::xml_document& doc, std::string& name) {
    std::vector<pugi::xml_node> pending{doc};
    std::unordered_set<std::string_view> seen;
    while (!pending.empty()) {
        pugi::xml_node node = pending.back();
        pending.pop_back();
        seen.clear();
        for (pugi::xml_attribute a : node.attributes()) {
            if (!seen.insert(a.name()).second) {
                name = a.name();
                return node;
            }
        }
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) pending.push_back(child);
    }
    return {};
}

// Drops `node` and everything after it in document order, as a reader stopping there would.
void CutFrom(pugi::xml_node node) {
    for (pugi::xml_node at = node; at && at.type() != pugi::node_document; at = at.parent())
        while (pugi::xml_node next = at.next_sibling()) at.parent().remove_child(next);
    node.parent().remove_child(node);
}

} // namespace

bool XmlDocument::Parse(std::string_view text) {
    pugi::xml_parse_result result =
        doc_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    bool wellFormed = static_cast<bool>(result);
    if (!result) {
        engine::Log::Error(std::string("XML parse error: ") + result.description() + " at offset " +
                           std::to_string(result.offset));
    } else if (const char* problem = OutsideRootProblem(text, *doc_)) {
        engine::Log::Error(std::string("XML parse error: ") + problem);
        wellFormed = false;
        pugi::xml_node root = doc_->document_element();
        if (!root || std::string_view(problem) == "text before the root element") {
            doc_->reset();
            return false;
        }
        // What follows the root is where the document went wrong: the root itself was read whole.
        if (pugi::xml_node next = root.next_sibling()) CutFrom(next);
    }
    // Also in what a broken document left: a reader would have stopped at the attribute first.
    std::string attribute;
    if (pugi::xml_node element = FirstDuplicateAttribute(*doc_, attribute)) {
        engine::Log::Error("XML parse error: attribute " + attribute + " appears twice in " + element.name());
        CutFrom(element);
        wellFormed = false;
    }
    return wellFormed;
}

std::vector<XmlElement> XmlDocument::SelectNodes(std::string_view path) const {
    // The search starts at the document node above the root element, so the first step of a
    // relative path names the root itself.
    return XmlElement(*doc_).SelectNodes(path);
}

XmlElement XmlDocument::Root() const { return XmlElement(doc_->document_element()); }

} // namespace platform
