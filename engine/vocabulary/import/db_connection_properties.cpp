#include "engine/vocabulary/import/db_connection_properties.h"

#include <cereal/archives/xml.hpp>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/texts/enum_name_table.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/import/connection_string_attributes.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kCurrentVersion = 2;

}  // namespace

std::string ConnectionStringAttribute(const std::string& text, const std::string& key) {
  for (const SConnectionAttribute& attribute : ReadConnectionAttributes(text)) {
    if (attribute.m_bHasValue && utilities::AreEqualIgnoringCase(attribute.m_sKey, key)) {
      return attribute.m_sValue;
    }
  }
  return {};
}

namespace {

// One part of what names a database: the attribute keys that give it, and
// whether its values differ only in their letter case.
struct SDatabaseNamePart {
  std::vector<const char*> m_aKeys;
  bool m_bAnyCase;
};

const std::vector<SDatabaseNamePart>& DatabaseNameParts() {
  static const std::vector<SDatabaseNamePart> parts{
      {{"DSN"}, true},    {{"DRIVER"}, true},         {{"SERVER", "HOST"}, true}, {{"SOCKET"}, false},
      {{"PORT"}, false},  {{"DATABASE", "DB"}, false},
  };
  return parts;
}

// The first value of any of the keys, blanks and line ends around it
// passed over.
std::string PartValue(const std::vector<SConnectionAttribute>& attributes, const std::vector<const char*>& keys) {
  for (const SConnectionAttribute& attribute : attributes) {
    if (!attribute.m_bHasValue) continue;
    for (const char* key : keys) {
      if (utilities::AreEqualIgnoringCase(utilities::Trim(attribute.m_sKey), key)) {
        return utilities::Trim(attribute.m_sValue);
      }
    }
  }
  return {};
}

// What names the connection's database, in the order of DatabaseNameParts,
// then the user.
std::vector<std::string> DatabaseName(const SDBConnectionProperties& connection) {
  const bool typed = connection.m_eConnectionType == EConnectionStringType::USER_DEFINED;
  const std::vector<SConnectionAttribute> attributes =
      typed ? ReadConnectionAttributes(connection.m_sDatasource) : std::vector<SConnectionAttribute>{};
  std::vector<std::string> name;
  for (const SDatabaseNamePart& part : DatabaseNameParts()) {
    const bool dataSource = std::string(part.m_aKeys.front()) == "DSN";
    name.push_back(!typed && dataSource ? utilities::Trim(connection.m_sDatasource) : PartValue(attributes, part.m_aKeys));
  }
  const std::string user = utilities::Trim(connection.m_sUserName);
  name.push_back(!user.empty() ? user : PartValue(attributes, {"UID", "USER"}));
  return name;
}

}  // namespace

bool IsSameDatabase(const SDBConnectionProperties& a, const SDBConnectionProperties& b) {
  const std::vector<std::string> first = DatabaseName(a);
  const std::vector<std::string> second = DatabaseName(b);
  const std::vector<SDatabaseNamePart>& parts = DatabaseNameParts();
  bool namesOne = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    namesOne = namesOne || !first[i].empty();
    const bool same = parts[i].m_bAnyCase ? utilities::AreEqualIgnoringCase(first[i], second[i]) : first[i] == second[i];
    if (!same) return false;
  }
  return namesOne && first.back() == second.back();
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
  if (!m_sEncipheredDatasource.empty()) {
    ar(cereal::make_nvp("datasourceEnciphered", m_sEncipheredDatasource));
  }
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
  if (utilities::HasXmlChild(ar, "datasourceEnciphered")) {
    m_sEncipheredDatasource = utilities::LoadXmlText(ar, "datasourceEnciphered");
  }
  std::int32_t value = 0;
  m_eConnectionType = FindEnumFromName(ConnectionStringTypeNames, type, value) && value >= 0
                          ? static_cast<EConnectionStringType>(value)
                          : EConnectionStringType::ODBC;
}

}  // namespace aeolyx_engine_lib
