#pragma once
// The program's XML writer for settings files: cereal's XML output archive
// whose root element carries the file version and the program that wrote
// it, and whose floating-point numbers read in scientific notation with four
// decimals (0.1 is written 1.0000e-01) unless a file asks for more; and its
// reader of XML files from outside. This header pulls cereal in: .cpp files
// only.

#include <cstddef>
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

#include <cereal/archives/xml.hpp>

namespace utilities {

class CSettingsXMLOutputArchive final : public cereal::XMLOutputArchive {
 public:
  // Indented, no type attributes, size="dynamic" on lists of variable
  // length; the root gets version="2" and created_by=`createdBy` (no
  // created_by when it is empty).
  // `floatDecimals`: digits after the point of floating-point numbers.
  CSettingsXMLOutputArchive(std::ostream& stream, const std::string& createdBy, int floatDecimals = 4);
};

// The deepest element nesting a file from outside may have. The program's
// own files reach about ten levels; the archive's parser recurses once per
// level, so that a file nested some ten thousand levels deep would exhaust
// the stack.
inline constexpr std::size_t kMaxXmlNesting = 64;

// The XML text that the archive parses, made before the archive: every line
// end handed on as one line feed (CR LF and a lone CR alike), as XML
// requires and the archive's parser does not do. A text nested deeper than
// kMaxXmlNesting throws cereal::Exception, which readers report as a
// damaged file.
struct SXMLText {
  explicit SXMLText(std::istream& stream);
  std::istringstream m_stream;
};

// cereal's XML input archive for files from outside (every XML reader uses
// it): the stream is read whole and checked before the archive parses it.
class CXMLInputArchive final : private SXMLText, public cereal::XMLInputArchive {
 public:
  explicit CXMLInputArchive(std::istream& stream) : SXMLText(stream), cereal::XMLInputArchive(m_stream) {}
};

// A list as the element `name` with size="dynamic", holding one element
// named `itemName` per item, in list order, whose content `save` (archive,
// item) writes.
template <typename TItems, typename TSave>
void SaveXmlListItems(cereal::XMLOutputArchive& ar, const char* name, const char* itemName, const TItems& items,
                      const TSave& save) {
  ar.setNextName(name);
  ar.startNode();
  ar.appendAttribute("size", "dynamic");
  for (const auto& item : items) {
    ar.setNextName(itemName);
    ar.startNode();
    save(ar, item);
    ar.finishNode();
  }
  ar.finishNode();
}

// A list of objects, each element named by the item's GetElementName.
template <typename TItem>
void SaveXmlList(cereal::XMLOutputArchive& ar, const char* name, const std::vector<TItem>& items) {
  ar.setNextName(name);
  ar.startNode();
  ar.appendAttribute("size", "dynamic");
  for (const TItem& item : items) {
    ar.setNextName(item.GetElementName());
    ar.startNode();
    item.save(ar);
    ar.finishNode();
  }
  ar.finishNode();
}

// Opens the list's next item element. A list that holds fewer items than
// its count (a read that failed inside an item and was caught leaves the
// count behind) is refused with the reader's exception.
void StartNextXmlListItem(cereal::XMLInputArchive& ar);

// Runs `read` (item index) standing on each child element of the list
// element `name`, whatever the child's name, in order; at most `limit`
// items are visited.
template <typename TRead>
void ForEachXmlListItem(cereal::XMLInputArchive& ar, const char* name, const TRead& read,
                        std::size_t limit = static_cast<std::size_t>(-1)) {
  ar.setNextName(name);
  ar.startNode();
  cereal::size_type count = 0;
  ar.loadSize(count);
  for (std::size_t i = 0; i < count && i < limit; ++i) {
    StartNextXmlListItem(ar);
    read(i);
    ar.finishNode();
  }
  ar.finishNode();
}

// Reads such a list: one item per child element, whatever its name. The
// list is replaced only when every item was read.
template <typename TItem>
void LoadXmlList(cereal::XMLInputArchive& ar, const char* name, std::vector<TItem>& items) {
  ar.setNextName(name);
  ar.startNode();
  cereal::size_type count = 0;
  ar.loadSize(count);
  std::vector<TItem> read(static_cast<std::size_t>(count));
  for (TItem& item : read) {
    StartNextXmlListItem(ar);
    item.load(ar);
    ar.finishNode();
  }
  ar.finishNode();
  items.swap(read);
}

}  // namespace utilities
