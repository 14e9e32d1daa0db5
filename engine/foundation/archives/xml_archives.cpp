#include "engine/foundation/archives/xml_archives.h"

#include <ios>
#include <istream>
#include <string>

#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_nesting.h"

namespace utilities {
namespace {

// The archive formats every value through a private string stream; the one
// explicit instantiation below may name it and defines the friend that
// reaches it.
std::ostringstream& ValueStream(cereal::XMLOutputArchive& ar);

template <auto Member>
struct SValueStreamAccess {
  friend std::ostringstream& ValueStream(cereal::XMLOutputArchive& ar) { return ar.*Member; }
};

template struct SValueStreamAccess<&cereal::XMLOutputArchive::itsOS>;

// The file's CR LF line ends as LF. A CR without an LF after it is a
// text's own (the writer gives each LF a CR before it, so a text's CR LF
// stands as CR CR LF) and is kept: made an LF, a text's CR LF came back
// as two line ends.
std::string ReadWithLineFeeds(std::istream& stream) {
  std::string text;
  char c = 0;
  while (stream.get(c)) {
    if (c == '\r' && stream.peek() == '\n') {
      continue;
    }
    text += c;
  }
  return text;
}

std::string CheckedXmlText(std::istream& stream) {
  std::string text = ReadWithLineFeeds(stream);
  if (!IsXmlNestingWithin(text, kMaxXmlNesting)) {
    throw cereal::Exception("XML elements are nested more than " + std::to_string(kMaxXmlNesting) + " levels deep");
  }
  return text;
}

}  // namespace

SXMLText::SXMLText(std::istream& stream) : m_stream(CheckedXmlText(stream)) {}

CSettingsXMLOutputArchive::CSettingsXMLOutputArchive(std::ostream& stream, const std::string& createdBy,
                                                     int floatDecimals)
    : cereal::XMLOutputArchive(stream, Options().indent(true).outputType(false).sizeAttributes(true)) {
  appendAttribute("version", "2");
  if (!createdBy.empty()) {
    appendAttribute("created_by", createdBy.c_str());
  }
  std::ostringstream& values = ValueStream(*this);
  values.setf(std::ios::scientific, std::ios::floatfield);
  values.precision(floatDecimals);
}

void StartNextXmlListItem(cereal::XMLInputArchive& ar) {
  if (!GetNextXmlChildName(ar)) {
    throw cereal::Exception("XML list holds fewer items than it counts");
  }
  ar.startNode();
}

}  // namespace utilities
