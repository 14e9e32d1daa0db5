#include "engine/io/database/database_product.h"

#include "engine/foundation/texts/string_utilities.h"

#include <array>
#include <utility>

namespace aeolyx_engine_lib {

std::string GetDatabaseTypeName(EDatabaseType type) {
  switch (type) {
    case EDatabaseType::Other: return "Unknown";
    case EDatabaseType::SQLServer: return "SQL Server";
    case EDatabaseType::MySQL: return "MySQL";
    case EDatabaseType::PostgreSQL: return "PostgreSQL";
    case EDatabaseType::Oracle: return "Oracle";
    case EDatabaseType::Undetermined: break;
  }
  return "<na>";
}

EDatabaseType DatabaseTypeFromProductName(std::string_view productName) {
  static constexpr std::array<std::pair<std::string_view, EDatabaseType>, 5> kWords{{
      {"mysql", EDatabaseType::MySQL},
      {"mariadb", EDatabaseType::MySQL},
      {"postgresql", EDatabaseType::PostgreSQL},
      {"sql server", EDatabaseType::SQLServer},
      {"oracle", EDatabaseType::Oracle},
  }};
  std::string lower(productName);
  utilities::ToLowerCase(lower);
  for (const auto& [word, type] : kWords) {
    if (lower.find(word) != std::string::npos) return type;
  }
  return EDatabaseType::Other;
}

}  // namespace aeolyx_engine_lib
