/*
 * Wraps a pugixml document: Parse fills it from UTF-8 text and the other methods hand out elements
 * of that tree.
 */
#include "platform/XmlDocument.h"

#include "engine/core/Log.h"

namespace platform {

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}

// Each call replaces the previous tree, so elements taken from it must not be used afterwards.
bool XmlDocument::Parse(std::string_view text) {
    pugi::xml_parse_result result = doc_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (result) return true;
    engine::Log::Error(std::string("XML parse error: ") + result.description() + " at offset " +
                       std::to_string(result.offset));
    return false;
}

std::vector<XmlElement> XmlDocument::SelectNodes(std::string_view path) const {
    // The search starts at the document node, one level above Root().
    return XmlElement(*doc_).SelectNodes(path);
}

XmlElement XmlDocument::Root() const { return XmlElement(doc_->document_element()); }

} // namespace platform
