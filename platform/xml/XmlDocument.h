#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/xml/XmlElement.h"

namespace platform {

// An XML document read from text, with element selection by path ("DATA/LINKS").
// Nothing here throws: errors are logged and reported by return values.
class XmlDocument {
public:
    XmlDocument();
    // Returns false and logs an error when the text is not well-formed; the document then holds
    // whatever was read before the error (the whole root when something follows it, nothing when
    // something comes before it, the elements before one that names an attribute twice).
    bool Parse(std::string_view text);
    // Elements at an XPath from the document root, in document order.
    std::vector<XmlElement> SelectNodes(std::string_view path) const;
    XmlElement Root() const;

private:
    std::unique_ptr<pugi::xml_document> doc_;
};

} // namespace platform
