#include "engine/io/workbookfiles/legacy/legacy_phrases.h"

#include <set>
#include <stdexcept>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"

namespace LegacyFileOpen {
namespace {

constexpr std::int32_t kLongLocaleDate = 2;
constexpr std::int32_t kHoursMinutes = 3;
constexpr std::size_t kNamedColumns = 3;

}  // namespace

std::string DescribeLegacyDate(const SLegacyDate& date) {
  if (date.m_iStatus != kLegacyDateValid) {
    return {};
  }
  const aeolyx_engine_lib::SDateTime value(std::nullopt, date.ToTimePoint());
  return date_time_functions::FormatDateTime(value, kLongLocaleDate, kHoursMinutes, ' ', false, false);
}

std::string DescribeLegacyInterval(const SLegacyDate& start, const SLegacyDate& end) {
  const bool hasStart = start.m_iStatus == kLegacyDateValid;
  const bool hasEnd = end.m_iStatus == kLegacyDateValid;
  if (hasStart && hasEnd) {
    return " from " + DescribeLegacyDate(start) + " to " + DescribeLegacyDate(end);
  }
  if (hasEnd) {
    return " before " + DescribeLegacyDate(end);
  }
  if (hasStart) {
    return " after " + DescribeLegacyDate(start);
  }
  return {};
}

std::string DescribeLegacyColumns(const SLegacyWindDataSequence& sequence, const std::vector<std::int32_t>& indexes) {
  const std::set<std::int32_t> distinct(indexes.begin(), indexes.end());
  for (const std::int32_t index : distinct) {
    if (index < 0 || static_cast<std::size_t>(index) >= sequence.m_aColumns.size()) {
      throw std::out_of_range("legacy column index " + std::to_string(index));
    }
  }
  if (distinct.size() > kNamedColumns) {
    return utilities::UInt64ToString(distinct.size(), true) + " columns";
  }
  utilities::StringList names;
  for (const std::int32_t index : distinct) {
    names.push_back("'" + sequence.m_aColumns[static_cast<std::size_t>(index)].m_sName + "'");
  }
  return utilities::JoinAsList(names);
}

}  // namespace LegacyFileOpen
