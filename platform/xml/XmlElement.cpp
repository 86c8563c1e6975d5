#include "platform/xml/XmlElement.h"

#include <exception>

#include "engine/core/Log.h"

namespace platform {

namespace {

void AppendText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}

} // namespace

std::string XmlElement::InnerText() const {
    std::string out;
    AppendText(node_, out);
    return out;
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
    pugi::xml_attribute attribute = node_.attribute(std::string(name).c_str());
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

XmlElement XmlElement::Child(std::string_view name) const { return XmlElement(node_.child(std::string(name).c_str())); }

std::vector<XmlElement> XmlElement::SelectNodes(std::string_view path) const {
    std::vector<XmlElement> result;
    if (!node_) return result;
    try {
        pugi::xpath_query query(std::string(path).c_str());
        if (!query) {
            engine::Log::Error("XML path " + std::string(path) + " is invalid: " + query.result().description());
            return result;
        }
        for (const pugi::xpath_node& hit : query.evaluate_node_set(node_)) {
            if (hit.node() && hit.node().type() == pugi::node_element) result.emplace_back(hit.node());
        }
    } catch (const std::exception& e) {
        engine::Log::Error("XML path " + std::string(path) + " is invalid: " + e.what());
        result.clear();
    }
    return result;
}

} // namespace platform
