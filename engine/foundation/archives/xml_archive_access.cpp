/*
 * Answers questions about the open XML element by looking into the archive's own stack of nodes,
 * whose top is the element being read. The queries leave the read position alone, while the loads
 * move it through cereal's named reads. The scope class uses the same stack to restore the depth
 * after a failed read.
 */
#include "engine/foundation/archives/xml_archive_access.h"

#include <cereal/archives/xml.hpp>
#include <fstream>
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archives.h"

#include "engine/foundation/texts/string_utilities.h"
#include "platform/files.h"

namespace utilities {
namespace {

// The reader keeps its stack of open elements private. An explicit
// instantiation may name a private member, so the stack is reached through
// the friend function that this one instantiation defines.
auto& NodeStack(cereal::XMLInputArchive& ar);

template <auto Member>
struct SNodeStackAccess {
  friend auto& NodeStack(cereal::XMLInputArchive& ar) { return ar.*Member; }
};

template struct SNodeStackAccess<&cereal::XMLInputArchive::itsNodes>;

cereal::rapidxml::xml_node<>* CurrentElement(cereal::XMLInputArchive& ar) {
  auto& nodes = NodeStack(ar);
  return nodes.empty() ? nullptr : nodes.top().node;
}

}  // namespace

std::optional<std::string> GetXmlAttribute(cereal::XMLInputArchive& ar, const char* name) {
  const cereal::rapidxml::xml_node<>* element = CurrentElement(ar);
  if (element == nullptr) {
    return std::nullopt;
  }
  const cereal::rapidxml::xml_attribute<>* attribute = element->first_attribute(name);
  if (attribute == nullptr) {
    return std::nullopt;
  }
  // Copied out with its length, so the result does not depend on the archive's text buffer.
  return std::string(attribute->value(), attribute->value_size());
}

bool HasXmlChild(cereal::XMLInputArchive& ar, const char* name) {
  const cereal::rapidxml::xml_node<>* element = CurrentElement(ar);
  // Searches all children from the first, including those already read, unlike
  // GetNextXmlChildName, which follows the read position.
  return element != nullptr && element->first_node(name) != nullptr;
}

std::string GetXmlElementName(cereal::XMLInputArchive& ar) {
  const cereal::rapidxml::xml_node<>* element = CurrentElement(ar);
  return element == nullptr ? std::string() : std::string(element->name(), element->name_size());
}

std::optional<std::string> GetNextXmlChildName(cereal::XMLInputArchive& ar) {
  auto& nodes = NodeStack(ar);
  if (nodes.empty() || nodes.top().child == nullptr) {
    return std::nullopt;
  }
  const cereal::rapidxml::xml_node<>* child = nodes.top().child;
  return std::string(child->name(), child->name_size());
}

CXmlReadScope::CXmlReadScope(cereal::XMLInputArchive& ar) : m_pArchive(&ar), m_iDepth(NodeStack(ar).size()) {}

CXmlReadScope::~CXmlReadScope() {
  auto& nodes = NodeStack(*m_pArchive);
  // With depth 2 recorded and 3 elements open after a failed read, one finishNode runs and the
  // parent moves on to the next sibling. finishNode needs a parent left on the stack, so a scope
  // made at depth 0 closes nothing.
  while (nodes.size() > m_iDepth && m_iDepth > 0) {
    m_pArchive->finishNode();
  }
}

std::string LoadXmlText(cereal::XMLInputArchive& ar, const char* name) {
  std::string text;
  ar(cereal::make_nvp(name, text));
  return text;
}

bool XmlTextToBool(std::string_view text) {
  return AreEqualIgnoringCase(text, "true") || AreEqualIgnoringCase(text, "yes");
}

// An absent child throws in the named read; it does not count as false.
bool LoadXmlBool(cereal::XMLInputArchive& ar, const char* name) { return XmlTextToBool(LoadXmlText(ar, name)); }

bool ReadFirstXmlElement(const std::string& path, const std::function<bool(const std::string&)>& accept,
                         const std::function<void(cereal::XMLInputArchive&)>& read) {
  std::ifstream file(platform::NativePath(path));
  if (!file) {
    return false;
  }
  // Text that does not parse or is nested too deep throws here, before accept is asked.
  CXMLInputArchive ar(file);
  const std::optional<std::string> element = GetNextXmlChildName(ar);
  if (!element || !accept(*element)) {
    return false;
  }
  // The archive keeps only the pointer, so the name must live until startNode has used it.
  ar.setNextName(element->c_str());
  ar.startNode();
  read(ar);
  ar.finishNode();
  return true;
}

}  // namespace utilities
