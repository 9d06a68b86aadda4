#pragma once
// XML documents over pugixml: parse with a logged error, look elements up by
// tag at any depth, read attributes and inner text.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

using XmlNode = pugi::xml_node;

class XmlDocument {
 public:
  // Empty, with an error naming `source`, the line, column and byte offset,
  // when `text` is not well-formed XML or holds no element.
  static std::optional<XmlDocument> Parse(std::string_view text, std::string_view source = "XML text");

  // The document's top element.
  XmlNode root() const { return doc_->document_element(); }
  // The document node above the top element; searches from it include the top element.
  XmlNode document() const { return *doc_; }

 private:
  XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
  std::unique_ptr<pugi::xml_document> doc_;
};

// Every element named `tag` below `node` (not `node` itself), in document order.
std::vector<XmlNode> FindAll(XmlNode node, std::string_view tag);
// The first of those, or an empty node (which converts to false).
XmlNode FindFirst(XmlNode node, std::string_view tag);
// The attribute's value, or nothing when the element has no such attribute.
std::optional<std::string> Attribute(XmlNode node, std::string_view name);
// All text below `node` (text and CDATA), concatenated in document order.
std::string InnerText(XmlNode node);

}  // namespace engine
