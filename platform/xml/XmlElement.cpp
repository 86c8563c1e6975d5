/*
 * Reads text, attributes, children and XPath matches through a pugixml node handle. A null handle
 * is a legal state: lookups on it give empty results, so calls can be chained and checked once at
 * the end. Names and paths are copied into strings because pugixml expects null-terminated text,
 * which a string_view does not promise.
 */
#include "platform/xml/XmlElement.h"

#include <exception>

#include "engine/core/Log.h"

namespace platform {

std::string XmlElement::InnerText() const {
    // Walked with an explicit stack in document order: a remote document may nest as deep as its
    // size allows, which recursion would pay for with the call stack.
    std::string out;
    std::vector<pugi::xml_node> pending;
    // Children are pushed last to first so that they pop in document order: for <a>x<b>y</b>z</a>
    // the stack pops x, then b, which pushes y, then z, giving "xyz".
    for (pugi::xml_node child = node_.last_child(); child; child = child.previous_sibling()) pending.push_back(child);
    while (!pending.empty()) {
        pugi::xml_node node = pending.back();
        pending.pop_back();
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            out += node.value();
        } else if (node.type() == pugi::node_element) {
            for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
                pending.push_back(child);
        }
    }
    return out;
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
    pugi::xml_attribute attribute = node_.attribute(std::string(name).c_str());
    // A missing attribute gives nullopt, while one present with an empty value gives "".
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

XmlElement XmlElement::Child(std::string_view name) const { return XmlElement(node_.child(std::string(name).c_str())); }

std::vector<XmlElement> XmlElement::SelectNodes(std::string_view path) const {
    std::vector<XmlElement> result;
    // An empty element returns before the path is compiled, so a bad path is not logged here.
    if (!node_) return result;
    try {
        pugi::xpath_query query(std::string(path).c_str());
        // pugixml reports a bad path by exception or, when built without exceptions, by a false
        // query; both ways end in a logged error and an empty result.
        if (!query) {
            engine::Log::Error("XML path " + std::string(path) + " is invalid: " + query.result().description());
            return result;
        }
        for (const pugi::xpath_node& hit : query.evaluate_node_set(node_)) {
            // XPath can also match attributes and text; for an attribute node() is null, so
            // "LINK/@url" selects nothing.
            if (hit.node() && hit.node().type() == pugi::node_element) result.emplace_back(hit.node());
        }
    } catch (const std::exception& e) {
        engine::Log::Error("XML path " + std::string(path) + " is invalid: " + e.what());
        result.clear();
    }
    return result;
}

} // namespace platform
