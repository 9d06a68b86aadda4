/*
 * Turns text into a pugixml tree and searches it. Parsing first repairs invalid UTF-8, then loads
 * the text and converts a failure offset into a line and column for the log. The searches and the
 * text collection share one iterative walk and differ only in the callback that picks nodes and
 * decides when to stop. The nodes handed out point into the document's tree, so the XmlDocument
 * must outlive them.
 */
#include "engine/resources/xml.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/resources/utf8.h"

namespace engine {

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string_view source) {
  XmlDocument doc;
  // Text resources are UTF-8; damaged bytes become U+FFFD rather than odd characters or controls.
  std::string repaired;
  if (!IsValidUtf8(text)) {
    Log::Warning("XML text in " + std::string(source) + " is not valid UTF-8; invalid bytes replaced");
    repaired = ToValidUtf8(text);
    // The view now refers to `repaired`, which is declared outside this block so that it lasts
    // through the parse and the position lookup. Reported offsets therefore count bytes of the
    // repaired text.
    text = repaired;
  }
  const pugi::xml_parse_result result =
      doc.doc_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    // Clamped to the text so that the substring below cannot start from a negative or overlong
    // offset.
    const size_t offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = 1 + offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    Log::Error("XML error in " + std::string(source) + ": " + result.description() + " at line " +
               std::to_string(line) + ", column " + std::to_string(column) + " (offset " + std::to_string(offset) +
               ")");
    return std::nullopt;
  }
  if (!doc.doc_->document_element()) {
    Log::Error("XML error in " + std::string(source) + ": no root element");
    return std::nullopt;
  }
  return doc;
}

namespace {

// Pre-order walk of everything below `node`, without recursion so deep
// documents cannot exhaust the stack. Stops when `visit` returns false.
template <class Visit>
void WalkBelow(XmlNode node, Visit visit) {
  if (!node) return;
  XmlNode current = node.first_child();
  while (current) {
    if (!visit(current)) return;
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current != node && !current.next_sibling()) current = current.parent();
    // Climbing back to `node` means its subtree is used up; going on would stray into the siblings
    // of `node`.
    if (current == node) return;
    current = current.next_sibling();
  }
}

// Processing instructions and declarations have names too, so the node type is tested as well.
bool IsElementNamed(XmlNode n, std::string_view tag) { return n.type() == pugi::node_element && tag == n.name(); }

}  // namespace

std::vector<XmlNode> FindAll(XmlNode node, std::string_view tag) {
  std::vector<XmlNode> found;
  WalkBelow(node, [&](XmlNode n) {
    if (IsElementNamed(n, tag)) found.push_back(n);
    return true;
  });
  return found;
}

XmlNode FindFirst(XmlNode node, std::string_view tag) {
  XmlNode found;
  WalkBelow(node, [&](XmlNode n) {
    if (!IsElementNamed(n, tag)) return true;
    found = n;
    return false;
  });
  return found;
}

std::optional<std::string> Attribute(XmlNode node, std::string_view name) {
  // An attribute that is present but empty gives an empty string, which callers can tell from a
  // missing one.
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    if (name == a.name()) return std::string(a.value());
  return std::nullopt;
}

std::string InnerText(XmlNode node) {
  // The walk leaves out its starting node, so a text or CDATA node has to return its own value
  // here.
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
  std::string text;
  WalkBelow(node, [&](XmlNode n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    return true;
  });
  return text;
}

}  // namespace engine
