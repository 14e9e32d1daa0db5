/*
 * Applies the precedence of time zone sources, reads whole numbers from text and builds the
 * flagging settings for sentinel values. A zone in hours is rounded to minutes, checked for range
 * and then handed to the function that decides whether its source may replace the present one. The
 * number readers return no value unless the entire text was used.
 */
#include "engine/io/import/formats/text_format_helpers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/editing/flags/import_auto_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {
namespace {

// A zone further than 13:59 from UTC is no zone.
constexpr std::int32_t kLargestZoneMinutes = 839;

}  // namespace

void OfferDetectedTimeZone(CTextFileReadSettings& settings, std::int32_t minutes, EHowValueZidSet source) {
  auto& zone = settings.m_timeSeriesConfig.m_timeZone;
  // The user's zone stays whatever is offered, and the format's zone yields to another from the
  // format but not to a detected one.
  if (zone.how_value_zid_set == EHowValueZidSet::BY_USER ||
      (source == EHowValueZidSet::DETECTED && zone.how_value_zid_set == EHowValueZidSet::FILETYPE)) {
    return;
  }
  zone.Set(minutes, source);
}

void OfferTimeZoneHours(CTextFileReadSettings& settings, double hours, EHowValueZidSet source) {
  // 5.75 hours become 345 minutes and -7.0 become -420; 14.0 gives 840 and is dropped. The range
  // is checked before the cast, which is undefined for a double that does not fit.
  const double minutes = std::round(hours * 60.0);
  if (std::isfinite(minutes) && minutes >= -kLargestZoneMinutes && minutes <= kLargestZoneMinutes) {
    OfferDetectedTimeZone(settings, static_cast<std::int32_t>(minutes), source);
  }
}

std::optional<double> ReadWholeDouble(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an old ERANGE would otherwise
  // refuse a good number.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // "1.2.3" stops at the second point and fails the end test; "inf" and "nan" parse whole and are
  // refused by the last test.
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
  // Base 0 lets the prefix choose: "0x1F" is 31 and "010" is 8, while "08" stops after the 0 and
  // gives none.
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
