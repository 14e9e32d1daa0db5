/*
 * Turns the centre time of each step into one calendar number and writes it over the column's
 * values. Calculate walks the column's time grid and hands each centre to GetDateTimeValue, which
 * breaks it into fields and picks the number by kind code. Day of year and week of year share a
 * day count that ignores the leap day, so the same date has the same day number in every year. The
 * week start is the one setting added to the base definition, and it affects only the week number.
 */
#include "engine/analysis/calculated/time/calculated_column_definition_date_time.h"

#include <stdexcept>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/column_units.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionDateTime)

namespace aeolyx_engine_lib {
namespace {

// Calculate accepts a kind by comparing it with the first and last of these, so the codes must
// stay contiguous with HOUR_OF_DAY lowest and QUARTER_OF_YEAR highest.
enum EDateTimeKind : std::int32_t {
  HOUR_OF_DAY = 500,
  DAY_OF_WEEK = 501,
  DAY_OF_YEAR = 502,
  WEEK_OF_YEAR = 503,
  DECIMAL_HOUR_OF_DAY = 504,
  MONTH_OF_YEAR = 505,
  QUARTER_OF_YEAR = 506,
};

// The 1-based day of the year on a 365-day year: 29 February shares 28
// February's number and every later day moves back by one.
std::int32_t GetDayOfNonLeapYear(const SDateTimeFields& fields) {
  // In 2020, 29 February is day 60 and becomes 59, and 1 March is day 61 and becomes 60, as in
  // 2021.
  const std::int32_t day = date_time_functions::GetDayOfYear(fields);
  return day > 59 && date_time_functions::IsLeapYear(fields.tm_year + 1900) ? day - 1 : day;
}

// Weekday counted from Monday (0) to Sunday (6).
std::int32_t GetWeekdayFromMonday(const SDateTimeFields& fields) {
  return fields.tm_wday == 0 ? 6 : fields.tm_wday - 1;
}

std::int32_t GetWeekOfYear(const SDateTime& value, const SDateTimeFields& fields, std::int32_t weekStart) {
  // The weekday of 1 January, read one hour into the day.
  const std::int64_t newYear =
      static_cast<std::int64_t>(date_time_functions::DaysFromCivil(fields.tm_year + 1900, 1, 1)) * kTicksPerDay;
  const std::int32_t weekday = GetWeekdayFromMonday(date_time_functions::BreakDownDateTime(
      SDateTime::FromTicks(newYear + kTicksPerHour, value.m_oiUTCOffsetMinutes)));
  // Days from the last week start up to 1 January, 0 to 6 for a weekStart of 0 to 6. For Wednesday
  // 1 January 2020 (weekday 2) it is 2 with weeks from Monday and 2 - 6 + 7 = 3 with weeks from
  // Sunday.
  const std::int32_t offset = weekday < weekStart ? weekday - weekStart + 7 : weekday - weekStart;
  // Week 1 holds 1 January however short it is, and the result stays within 1 to 53. With offset
  // 2, Sunday 5 January 2020 gives 6 / 7 + 1 = 1 and Monday the 6th gives 7 / 7 + 1 = 2.
  return (offset + GetDayOfNonLeapYear(fields) - 1) / 7 + 1;
}

float GetDateTimeValue(std::int32_t kind, std::int32_t weekStart, const SDateTime& centre) {
  const SDateTimeFields fields = date_time_functions::BreakDownDateTime(centre);
  switch (kind) {
    case HOUR_OF_DAY:
      // Counts the hour that is running, 1 to 24, so 13:55 gives 14.
      return static_cast<float>(fields.tm_hour + 1);
    case DECIMAL_HOUR_OF_DAY: {
      const SDateTime midnight = date_time_functions::FloorToTimeStep(centre, kMicrosecondsPerDay);
      // Integer division drops fractions of a second; 13:55 is 50100 seconds, giving 13.91667.
      const std::int64_t seconds = (centre.GetTicks() - midnight.GetTicks()) / kTicksPerSecond;
      return static_cast<float>(static_cast<double>(seconds) / 3600.0);
    }
    case DAY_OF_WEEK:
      // Sunday is 0 here, unlike the Monday-based weekday of the week number.
      return static_cast<float>(fields.tm_wday);
    case DAY_OF_YEAR:
      // Zero-based, 0 to 364; 28 and 29 February both give 58.
      return static_cast<float>(GetDayOfNonLeapYear(fields) - 1);
    case WEEK_OF_YEAR:
      return static_cast<float>(GetWeekOfYear(centre, fields, weekStart));
    case MONTH_OF_YEAR:
      return static_cast<float>(fields.tm_mon + 1);
    case QUARTER_OF_YEAR:
      return static_cast<float>(fields.tm_mon / 3 + 1);
    default:
      return 0.0f;
  }
}

}  // namespace

CCalculatedColumnDefinitionDateTime::CCalculatedColumnDefinitionDateTime()
    : CCalculatedColumnDefinitionDateTime(HOUR_OF_DAY) {}

CCalculatedColumnDefinitionDateTime::CCalculatedColumnDefinitionDateTime(std::int32_t typeCode)
    : CCalculatedColumnDefinition(typeCode) {
  if (!BelongsToClass(CALCULATED_CLASS_DATE_TIME)) {
    throw std::runtime_error("Attempted to create date/time column with wrong type");
  }
}

void CCalculatedColumnDefinitionDateTime::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  // The class check guards the cast; a definition of another class passes on its base part only
  // and the week start here is kept.
  if (other.BelongsToClass(CALCULATED_CLASS_DATE_TIME)) {
    m_iWeekStart = static_cast<const CCalculatedColumnDefinitionDateTime&>(other).m_iWeekStart;
  }
}

bool CCalculatedColumnDefinitionDateTime::IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const {
  return CCalculatedColumnDefinition::IsEqual(other, compareBase) && other.BelongsToClass(CALCULATED_CLASS_DATE_TIME) &&
         m_iWeekStart == static_cast<const CCalculatedColumnDefinitionDateTime&>(other).m_iWeekStart;
}

bool CCalculatedColumnDefinitionDateTime::GetOutputUnits(const CDataFrame& /*frame*/, SUnits& units) const {
  units = SUnits{};
  return true;
}

bool CCalculatedColumnDefinitionDateTime::Calculate(CDataColumn& column,
                                                    const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  // Refused before the changer exists, so the column's values are left as they were.
  if (column.GetDataFrame() == nullptr || m_iTypeCode < HOUR_OF_DAY || m_iTypeCode > QUARTER_OF_YEAR) {
    return false;
  }
  const CTimeContext grid = column.GetTimeContext();
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = GetDateTimeValue(m_iTypeCode, m_iWeekStart, grid.GetRecordCentreTime(static_cast<std::int64_t>(i)));
  }
  return true;
}

void CCalculatedColumnDefinitionDateTime::ResetToDefaults() {
  CCalculatedColumnDefinition::ResetToDefaults();
  m_iWeekStart = 0;
}

void CCalculatedColumnDefinitionDateTime::InitialiseForDataFrame(const CDataFrame& /*frame*/) { ResetToDefaults(); }

void CCalculatedColumnDefinitionDateTime::save(cereal::BinaryOutputArchive& ar) const {
  // The binary archive stores no field names, so load must read in exactly this order.
  SaveRecordStart(ar, 0);
  ar(m_iWeekStart);
}

void CCalculatedColumnDefinitionDateTime::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionDateTime");
  ar(m_iWeekStart);
}

void RegisterDateTimeDefinition() {
  RegisterCalculatedColumnClass(CALCULATED_CLASS_DATE_TIME, "CCalculatedColumnDefinitionDateTime",
                                &MakeCalculatedColumnDefinitionOfKind<CCalculatedColumnDefinitionDateTime>);
}

}  // namespace aeolyx_engine_lib
