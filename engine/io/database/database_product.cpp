#include "engine/io/database/database_product.h"

#include "engine/foundation/texts/string_utilities.h"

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

}  // namespace aeolyx_engine_lib
