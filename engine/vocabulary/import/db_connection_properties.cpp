#include "engine/vocabulary/import/db_connection_properties.h"

#include <cereal/archives/xml.hpp>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/texts/enum_name_table.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kCurrentVersion = 2;

// Calls `visit` with each attribute ("key=value", a value in braces may
// hold ";" and "}}") of the connection string as it stands, and whether a
// ";" ends it.
template <typename FVisit>
void ForEachAttribute(const std::string& text, FVisit visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t at = start;
    bool braced = false;
    for (; at < text.size(); ++at) {
      const char c = text[at];
      if (braced) {
        if (c == '}' && at + 1 < text.size() && text[at + 1] == '}') {
          ++at;
        } else if (c == '}') {
          braced = false;
        }
      } else if (c == '{') {
        braced = true;
      } else if (c == ';') {
        break;
      }
    }
    visit(text.substr(start, at - start), at < text.size());
    start = at + 1;
  }
}

std::string AttributeKey(const std::string& attribute) {
  return utilities::Trim(attribute.substr(0, attribute.find('=')), " \t");
}

// The connection string's attributes but those that give a password.
std::string WithoutPasswordAttributes(const std::string& text) {
  std::string kept;
  ForEachAttribute(text, [&kept](const std::string& attribute, bool ended) {
    const std::string key = AttributeKey(attribute);
    const bool password = attribute.find('=') != std::string::npos &&
                          (utilities::AreEqualIgnoringCase(key, "PWD") || utilities::AreEqualIgnoringCase(key, "PASSWORD"));
    if (!password) kept += attribute + (ended ? ";" : "");
  });
  return kept;
}

}  // namespace

std::string ConnectionStringAttribute(const std::string& text, const std::string& key) {
  std::optional<std::string> found;
  ForEachAttribute(text, [&](const std::string& attribute, bool /*ended*/) {
    const std::size_t equals = attribute.find('=');
    if (found || equals == std::string::npos || !utilities::AreEqualIgnoringCase(AttributeKey(attribute), key)) return;
    std::string value = utilities::Trim(attribute.substr(equals + 1), " \t");
    if (value.size() >= 2 && value.front() == '{' && value.back() == '}') {
      std::string unbraced;
      for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        unbraced += value[i];
        if (value[i] == '}' && value[i + 1] == '}') ++i;
      }
      value = unbraced;
    }
    found = value;
  });
  return found.value_or(std::string());
}

SDBConnectionProperties WithoutPassword(const SDBConnectionProperties& connection) {
  SDBConnectionProperties kept = connection;
  kept.m_sPassword.clear();
  if (kept.m_eConnectionType == EConnectionStringType::USER_DEFINED) {
    kept.m_sDatasource = WithoutPasswordAttributes(kept.m_sDatasource);
  }
  return kept;
}

void SDBConnectionProperties::save(cereal::XMLOutputArchive& ar) const {
  ar.appendAttribute("version", "2");
  ar(cereal::make_nvp("name", m_sName), cereal::make_nvp("description", m_sDescription),
     cereal::make_nvp("datasource", m_sDatasource), cereal::make_nvp("username", m_sUserName),
     cereal::make_nvp("connectionStringType", std::string(GetEnumName(ConnectionStringTypeNames, m_eConnectionType))),
     cereal::make_nvp("password", m_sPassword));
}

void SDBConnectionProperties::load(cereal::XMLInputArchive& ar) {
  if (const auto version = utilities::GetXmlAttribute(ar, "version")) {
    // A text that is no number is 0; a number beyond the field's range
    // stands at its end.
    const double number = std::round(utilities::StringToDouble(*version, false, 0.0));
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    m_iVersion = std::isnan(number) ? 0 : static_cast<std::int32_t>(std::clamp(number, kLowest, kHighest));
  }
  m_sName = utilities::LoadXmlText(ar, "name");
  m_sDescription = utilities::LoadXmlText(ar, "description");
  m_sDatasource = utilities::LoadXmlText(ar, "datasource");
  m_sUserName = utilities::LoadXmlText(ar, "username");
  const std::string type = utilities::LoadXmlText(ar, "connectionStringType");
  if (m_iVersion < kCurrentVersion) {
    utilities::LoadXmlText(ar, "connectionType");  // nothing reads it
    m_sPassword = utilities::LoadXmlText(ar, "password");
    m_eConnectionType = type == "1" ? EConnectionStringType::USER_DEFINED : EConnectionStringType::ODBC;
    m_iVersion = 1;
    return;
  }
  m_sPassword = utilities::LoadXmlText(ar, "password");
  std::int32_t value = 0;
  m_eConnectionType = FindEnumFromName(ConnectionStringTypeNames, type, value) && value >= 0
                          ? static_cast<EConnectionStringType>(value)
                          : EConnectionStringType::ODBC;
}

}  // namespace aeolyx_engine_lib
