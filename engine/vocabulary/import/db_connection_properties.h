#pragma once
// One saved database connection: the record of its settings file and the
// copy a dataset's database link keeps.

#include <cstdint>
#include <string>

#include "engine/foundation/archives/xml_class.h"
#include "engine/vocabulary/import/connection_enums.h"
#include "engine/vocabulary/import/connection_string_attributes.h"

namespace aeolyx_engine_lib {

struct SDBConnectionProperties : public cereal::IAeolyxXMLclass {
  const char* GetElementName() const override { return "db_connection_properties"; }
  // Attribute "version" = "2", then "name", "description", "datasource",
  // "username", "connectionStringType" (the type's name; a type the table
  // lacks is written by the table's first name), "password" (the stored
  // text) and, where a typed string holds a password, "datasourceEnciphered"
  // (the whole string in the password's scheme; "datasource" is then the
  // string without its passwords, all an older reader finds).
  void save(cereal::XMLOutputArchive& ar) const override;
  // The current form (version 2 and later: the type by its exact name,
  // ODBC for any other) and the older one (no version or a lower one: "1"
  // is a user-defined string, anything else ODBC; version 1 after it). A
  // missing child fails in the archive, the record partly filled.
  void load(cereal::XMLInputArchive& ar) override;

  // The password of the stored text; masked, kPasswordMask. Made
  // with the password schemes of the database area.
  std::string GetPassword(bool masked) const;

  EConnectionStringType m_eConnectionType = EConnectionStringType::ODBC;
  std::string m_sName;
  std::string m_sDescription;
  // An ODBC data source name, or the connection string the user typed.
  std::string m_sDatasource;
  std::string m_sUserName;
  std::string m_sPassword;  // the stored, enciphered form
  // 0 in a new record, else the form it was read in; never written.
  std::int32_t m_iVersion = 0;
  std::string m_sFilePath;  // where the record was read from; never stored
  // The typed string enciphered, only between the settings file and its
  // reader and writer; never compared.
  std::string m_sEncipheredDatasource;

  // The same connection, wherever and in whichever form it was read.
  friend bool operator==(const SDBConnectionProperties& a, const SDBConnectionProperties& b) {
    return a.m_eConnectionType == b.m_eConnectionType && a.m_sName == b.m_sName &&
           a.m_sDescription == b.m_sDescription && a.m_sDatasource == b.m_sDatasource &&
           a.m_sUserName == b.m_sUserName && a.m_sPassword == b.m_sPassword;
  }
};

// The connection without any password: no stored password, and a
// connection string the user typed without its "PWD" and "PASSWORD"
// attributes, read as connection_string_attributes.h reads them. What a dataset's link keeps,
// so that a workbook carries no password to whoever receives it.
SDBConnectionProperties WithoutPassword(const SDBConnectionProperties& connection);

// The value of the connection string's first attribute of the key (any
// case; a braced value without its braces, "}}" read as "}"); empty when
// the string has none.
std::string ConnectionStringAttribute(const std::string& text, const std::string& key);

// The same connection whatever password either holds, stored or typed into
// the connection string.
inline bool IsSameConnectionIgnoringPassword(const SDBConnectionProperties& a, const SDBConnectionProperties& b) {
  return WithoutPassword(a) == WithoutPassword(b);
}

// The user the connection logs in as, as far as its record tells: the
// user-name field goes to the driver only with a password, so without one
// the string's own "UID" (or "USER") is the user where it names one; else
// the field (a link keeps no password, and its field is the user it was
// made as).
std::string ConnectionUserName(const SDBConnectionProperties& connection);

// What the grammar of a typed string refuses in the connection
// (FindConnectionStringFault), and a typed user or password that the
// login fields give too (the string that connects would give it twice).
// A data source by name has none.
EConnectionStringFault ConnectionPropertiesFault(const SDBConnectionProperties& connection);

// Whether both connections reach the same database as the same user, on
// the safe side: every attribute of a typed string counts (its key in any
// case, "UID" and "USER" as one; blanks and line ends around a value
// passed over; the names of a data source, a driver and a host in any
// case) but the password and those known to change nothing (the character
// set, the time-outs, the description); the user is ConnectionUserName.
// A data source by name is the typed "DSN=" of that name.
// The connection's own name and description, and the order of the
// attributes, do not count. A connection the grammar refuses, or one that
// names nothing but a user, reaches no known database.
bool IsSameDatabase(const SDBConnectionProperties& a, const SDBConnectionProperties& b);

// The sentence of the connection's fault (ConnectionStringFaultReason),
// and for a control character where it stands; empty without a fault.
std::string DescribeConnectionPropertiesFault(const SDBConnectionProperties& connection);

}  // namespace aeolyx_engine_lib
