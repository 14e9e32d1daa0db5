#include "engine/vocabulary/import/db_connection_properties.h"

#include <cereal/archives/xml.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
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

// Attributes known to change nothing of where the connection goes: the
// character set, the time-outs and the description.
constexpr std::array<std::string_view, 12> kHarmlessKeys{
    "CHARSET",        "CHARACTERSET",     "DESCRIPTION",   "CONN_TIMEOUT",   "READ_TIMEOUT",  "WRITE_TIMEOUT",
    "CONNECTTIMEOUT", "CONNECT TIMEOUT",  "LOGINTIMEOUT",  "LOGIN TIMEOUT", "TIMEOUT",       "CONNECTION TIMEOUT",
};

// Names the drivers read in any letter case: of a data source, a driver,
// a host.
constexpr std::array<std::string_view, 4> kAnyCaseKeys{"DSN", "DRIVER", "SERVER", "HOST"};

bool IsOneOf(const std::string& key, const auto& keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [&key](std::string_view listed) { return utilities::AreEqualIgnoringCase(key, listed); });
}

std::string Upper(std::string text) {
  utilities::ToUpperCaseAscii(text);
  return text;
}

// What names the connection's database: every attribute of a typed string
// but the password and the harmless ones, by its key in upper case (the
// user's two spellings as one), and the user; empty when the string is
// refused.
std::map<std::string, std::string> DatabaseName(const SDBConnectionProperties& connection) {
  std::map<std::string, std::string> name;
  if (ConnectionPropertiesFault(connection) != EConnectionStringFault::NONE) return {};
  if (connection.m_eConnectionType != EConnectionStringType::USER_DEFINED) {
    name["DSN"] = Upper(utilities::Trim(connection.m_sDatasource));
  } else {
    for (const SConnectionAttribute& attribute : ReadConnectionAttributes(connection.m_sDatasource)) {
      if (!attribute.m_bHasValue || IsPasswordAttribute(attribute) || IsOneOf(attribute.m_sKey, kHarmlessKeys)) {
        continue;
      }
      const std::string key = CanonicalConnectionKey(attribute.m_sKey);
      // The value as the driver reads it: a braced one keeps its blanks.
      const std::string& value = attribute.m_sValue;
      if (key != "UID") name[key] = IsOneOf(key, kAnyCaseKeys) ? Upper(value) : value;
    }
  }
  const std::string user = ConnectionUserName(connection);
  if (!user.empty()) name["UID"] = user;
  return name;
}

}  // namespace

std::string ConnectionUserName(const SDBConnectionProperties& connection) {
  const bool fieldsSent = !connection.m_sUserName.empty() && !connection.m_sPassword.empty();
  if (!fieldsSent && connection.m_eConnectionType == EConnectionStringType::USER_DEFINED) {
    for (const SConnectionAttribute& attribute : ReadConnectionAttributes(connection.m_sDatasource)) {
      if (attribute.m_bHasValue && CanonicalConnectionKey(attribute.m_sKey) == "UID") return attribute.m_sValue;
    }
  }
  return connection.m_sUserName;
}

EConnectionStringFault ConnectionPropertiesFault(const SDBConnectionProperties& connection) {
  if (connection.m_eConnectionType != EConnectionStringType::USER_DEFINED) {
    // The name goes into "DSN=": a name the grammar would read as more
    // than that one attribute is refused like a typed string.
    const std::string text = "DSN=" + connection.m_sDatasource;
    const EConnectionStringFault fault = FindConnectionStringFault(text);
    if (fault != EConnectionStringFault::NONE) return fault;
    return ReadConnectionAttributes(text).size() > 1 ? EConnectionStringFault::NOT_KEY_AND_VALUE
                                                     : EConnectionStringFault::NONE;
  }
  const EConnectionStringFault fault = FindConnectionStringFault(connection.m_sDatasource);
  if (fault != EConnectionStringFault::NONE) return fault;
  // The login of the fields goes after the string: a user or password the
  // string names too would be given twice.
  if (!connection.m_sUserName.empty() && !connection.m_sPassword.empty()) {
    for (const SConnectionAttribute& attribute : ReadConnectionAttributes(connection.m_sDatasource)) {
      if (attribute.m_bHasValue && (IsPasswordAttribute(attribute) || utilities::AreEqualIgnoringCase(attribute.m_sKey, "UID") ||
                                    utilities::AreEqualIgnoringCase(attribute.m_sKey, "USER"))) {
        return EConnectionStringFault::REPEATED_KEY;
      }
    }
  }
  return EConnectionStringFault::NONE;
}

std::string DescribeConnectionPropertiesFault(const SDBConnectionProperties& connection) {
  const EConnectionStringFault fault = ConnectionPropertiesFault(connection);
  if (fault == EConnectionStringFault::NONE) return {};
  std::string text = ConnectionStringFaultReason(fault);
  if (fault == EConnectionStringFault::CONTROL_CHARACTER) {
    const bool typed = connection.m_eConnectionType == EConnectionStringType::USER_DEFINED;
    // A data source's name alone has no key to name.
    const std::string place = DescribeControlCharacterPlace(connection.m_sDatasource);
    if (!place.empty()) {
      text += " ";
      text += place;
      text += typed ? "." : " of the data source's name.";
    }
  }
  return text;
}

bool IsSameDatabase(const SDBConnectionProperties& a, const SDBConnectionProperties& b) {
  std::map<std::string, std::string> first = DatabaseName(a);
  std::map<std::string, std::string> second = DatabaseName(b);
  // The user alone names no database.
  const bool namesOne = std::any_of(first.begin(), first.end(), [](const auto& part) { return part.first != "UID"; });
  return namesOne && first == second;
}

SDBConnectionProperties WithoutPassword(const SDBConnectionProperties& connection) {
  SDBConnectionProperties kept = connection;
  kept.m_sPassword.clear();
  // A data source's name goes into the string too: one that holds a
  // password (refused) keeps it no more than a typed string.
  kept.m_sDatasource = WithoutPasswordAttributes(kept.m_sDatasource);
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
