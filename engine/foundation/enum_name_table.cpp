#include "engine/foundation/enum_name_table.h"

#include "engine/foundation/general_exception.h"

namespace aeolyx_engine_lib::enum_names_detail {

void ThrowUnknownName(std::string_view name, const std::vector<std::string_view>& validNames) {
  std::string detail = "'" + std::string(name) + "' is not one of ";
  for (std::size_t i = 0; i < validNames.size(); ++i) {
    detail += (i == 0 ? "" : ", ") + std::string(validNames[i]);
  }
  detail += '.';
  throw callbacks::general_exception("ERROR_SETTINGS_UNKNOWN_NAME", detail, 3);
}

}  // namespace aeolyx_engine_lib::enum_names_detail
