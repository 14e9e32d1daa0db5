#include "engine/io/import/formats/text_format_helpers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/editing/flags/import_auto_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

std::optional<double> ReadWholeDouble(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int64_t> ReadWholeInteger(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 0);
  if (end != text.c_str() + text.size() || errno == ERANGE) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(value);
}

std::shared_ptr<IModSettings> MakeSentinelFlagging(CDataset& dataset, const std::vector<float>& invalid,
                                                   const std::vector<float>& icing) {
  SImportAutoFlagValues values;
  values.m_afInvalidData = invalid;
  values.m_afIcing = icing;
  std::shared_ptr<IModSettings> settings = CreateImportAutoFlagSettings(dataset.m_pDataFrame->GetFlagManager(), values);
  if (settings) {
    settings->m_idDataset = dataset.m_sDatasetID;
  }
  return settings;
}

}  // namespace aeolyx_engine_lib
