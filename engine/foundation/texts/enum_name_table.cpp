#include "engine/foundation/texts/enum_name_table.h"

#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib::enum_names_detail {

void ThrowUnknownName(std::string_view name, const std::vector<std::string_view>& validNames) {
  std::string detail = "'";
  detail.append(name).append("' is not one of ");
  for (std::size_t i = 0; i < validNames.size(); ++i) {
    detail.append(i == 0 ? "" : ", ").append(validNames[i]);
  }
  detail += '.';
  throw callbacks::general_exception("ERROR_SETTINGS_UNKNOWN_NAME", detail, 3);
}

}  // namespace aeolyx_engine_lib::enum_names_detail
