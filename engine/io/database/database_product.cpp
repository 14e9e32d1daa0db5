#include "engine/io/database/database_product.h"

#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

#include <array>
#include <string>
#include <utility>

namespace aeolyx_engine_lib {

EDatabaseServerType DatabaseTypeFromProductName(std::string_view productName) {
  static constexpr std::array<std::pair<std::string_view, EDatabaseServerType>, 5> kWords{{
      {"mysql", EDatabaseServerType::MYSQL},
      {"mariadb", EDatabaseServerType::MYSQL},
      {"postgresql", EDatabaseServerType::POSTGRESQL},
      {"sql server", EDatabaseServerType::SQL_SERVER},
      {"oracle", EDatabaseServerType::ORACLE},
  }};
  std::string lower(productName);
  utilities::ToLowerCase(lower);
  for (const auto& [word, type] : kWords) {
    if (lower.find(word) != std::string::npos) return type;
  }
  return EDatabaseServerType::UNKNOWN;
}

bool IsMariaDB(EDatabaseServerType type, std::string_view productName, std::string_view version) {
  if (type != EDatabaseServerType::MYSQL) return false;
  for (std::string text : {std::string(productName), std::string(version)}) {
    utilities::ToLowerCase(text);
    if (text.find("mariadb") != std::string::npos) return true;
  }
  return false;
}

std::string DatabaseServerTitle(EDatabaseServerType type, std::string_view productName, std::string_view version) {
  if (IsMariaDB(type, productName, version)) return "MariaDB";
  return std::string(GetEnumName(DatabaseServerTypeNames, type));
}

}  // namespace aeolyx_engine_lib
