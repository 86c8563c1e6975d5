#pragma once
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A view of one element of an XmlDocument; valid while the document lives and is not re-parsed.
// A default or missing element is empty: its text is "", it has no attributes or children.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node node) : node_(node) {}

    bool IsValid() const { return static_cast<bool>(node_); }
    std::string Name() const { return node_.name(); }
    // All text inside the element, descendants included, untrimmed.
    std::string InnerText() const;
    std::optional<std::string> Attribute(std::string_view name) const;
    // The first child element of that name (empty when there is none).
    XmlElement Child(std::string_view name) const;
    // Elements matching an XPath relative to this one; empty (and logged) on a bad path.
    std::vector<XmlElement> SelectNodes(std::string_view path) const;

private:
    pugi::xml_node node_;
};

} // namespace platform
