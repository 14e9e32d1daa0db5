#include "engine/vocabulary/import/connection_string_attributes.h"

#include "engine/foundation/texts/string_utilities.h"

namespace aeolyx_engine_lib {
namespace {

bool IsBlank(char c) { return utilities::ControlCharacters.find(c) != std::string_view::npos; }

}  // namespace

std::vector<SConnectionAttribute> ReadConnectionAttributes(const std::string& text) {
  std::vector<SConnectionAttribute> attributes;
  std::size_t at = 0;
  while (at < text.size()) {
    SConnectionAttribute attribute;
    attribute.m_iStart = at;
    const std::size_t equals = text.find_first_of("=;", at);
    if (equals == std::string::npos || text[equals] == ';') {
      attribute.m_iEnd = equals == std::string::npos ? text.size() : equals;
      attribute.m_iValueStart = attribute.m_iEnd;
      attribute.m_sKey = utilities::Trim(std::string_view(text).substr(at, attribute.m_iEnd - at));
    } else {
      attribute.m_bHasValue = true;
      attribute.m_sKey = utilities::Trim(std::string_view(text).substr(at, equals - at));
      std::size_t value = equals + 1;
      while (value < text.size() && IsBlank(text[value]) && text[value] != ';') {
        ++value;
      }
      attribute.m_iValueStart = value;
      at = value;
      if (at < text.size() && text[at] == '{') {
        for (++at; at < text.size(); ++at) {
          if (text[at] == '}' && at + 1 < text.size() && text[at + 1] == '}') {
            attribute.m_sValue += '}';
            ++at;
          } else if (text[at] == '}') {
            break;
          } else {
            attribute.m_sValue += text[at];
          }
        }
        // What follows the closing brace up to the ";" stays with the
        // attribute.
        const std::size_t end = text.find(';', at);
        attribute.m_iEnd = end == std::string::npos ? text.size() : end;
      } else {
        const std::size_t end = text.find(';', at);
        attribute.m_iEnd = end == std::string::npos ? text.size() : end;
        attribute.m_sValue = utilities::Trim(std::string_view(text).substr(at, attribute.m_iEnd - at));
      }
    }
    at = attribute.m_iEnd + 1;
    attributes.push_back(std::move(attribute));
  }
  return attributes;
}

bool IsPasswordAttribute(const SConnectionAttribute& attribute) {
  return attribute.m_bHasValue && (utilities::AreEqualIgnoringCase(attribute.m_sKey, "PWD") ||
                                   utilities::AreEqualIgnoringCase(attribute.m_sKey, "PASSWORD"));
}

std::string WithoutPasswordAttributes(const std::string& text) {
  std::string kept;
  for (const SConnectionAttribute& attribute : ReadConnectionAttributes(text)) {
    if (IsPasswordAttribute(attribute)) continue;
    kept += text.substr(attribute.m_iStart, attribute.m_iEnd - attribute.m_iStart);
    if (attribute.m_iEnd < text.size()) kept += ';';
  }
  return kept;
}

std::string MaskedPasswordAttributes(const std::string& text) {
  std::string masked;
  std::size_t copied = 0;
  for (const SConnectionAttribute& attribute : ReadConnectionAttributes(text)) {
    if (!IsPasswordAttribute(attribute)) continue;
    masked += text.substr(copied, attribute.m_iValueStart - copied) + std::string(attribute.m_sValue.size(), '*');
    copied = attribute.m_iEnd;
  }
  return masked + text.substr(copied);
}

std::vector<std::string> TypedPasswords(const std::string& text) {
  std::vector<std::string> passwords;
  for (const SConnectionAttribute& attribute : ReadConnectionAttributes(text)) {
    if (IsPasswordAttribute(attribute) && !attribute.m_sValue.empty()) passwords.push_back(attribute.m_sValue);
  }
  return passwords;
}

}  // namespace aeolyx_engine_lib
