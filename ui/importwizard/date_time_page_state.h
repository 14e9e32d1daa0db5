#pragma once
// What the date/time step of the import wizard holds, and how it turns
// into the time-stamp columns of the file and back: the layout of the
// stamps (one column, two, year and day of year, every field alone, or a
// prescribed start and step), the column numbers the user typed and the
// order of day, month and year.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/foundation/dates/date_time.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"

namespace ui {

enum EDateTimeLayout : std::int32_t {
  kLayoutUnknown = 0,
  kLayoutDateTimeColumn = 1,
  kLayoutDateAndTimeColumns = 2,
  kLayoutYearDayOfYearTime = 3,
  kLayoutYearDayOfYearFields = 4,
  kLayoutAllFields = 5,
  kLayoutPrescribed = 6,
};

// The orders of day, month and year; kDateOrderSearch leaves the order to
// the values.
inline constexpr std::int32_t kDateOrderSearch = -1;
inline constexpr std::int32_t kDateOrderCount = 6;
// "YYYYMMDD", "YYMMDD", "DDMMYYYY", "DDMMYY", "MMDDYY", "MMDDYYYY".
const char* GetDateOrderName(std::int32_t order);
// The date's parser kind and its parts in order for a date order.
aeolyx_engine_lib::SChosenDateTimeColumn GetDateOrderColumn(std::int32_t order);

struct SDateTimePageState {
  std::int32_t m_nLayout = kLayoutUnknown;
  std::int32_t m_nDateOrder = kDateOrderSearch;
  // 1-based column numbers as typed.
  std::string m_sDateAndTime;
  std::string m_sDate;
  std::string m_sTime;
  std::string m_sYear;
  std::string m_sDayOfYear;
  std::string m_sMonth;
  std::string m_sDay;
  std::string m_sHour;
  std::string m_sMinute;
  std::string m_sSecond;
  std::string m_sTimeStep = "10";
  // Microseconds per unit of the time step; minutes at first.
  std::int64_t m_nTimeUnit = 60000000;
  // The prescribed start, in UTC.
  aeolyx_engine_lib::STimePoint m_start;

  friend bool operator==(const SDateTimePageState&, const SDateTimePageState&) = default;
};

// The column index of a typed number: a whole decimal number from 1; -1
// for anything else.
std::int64_t ParseColumnNumber(const std::string& text);
// The number the page shows for a column index; empty for none.
std::string ColumnNumberText(std::uint64_t column);

// The time-stamp columns of the state's layout, keyed by column index
// (columns named twice are one). Empty unless enough of them lie below
// `columnsFound`: one for a single column, two for a date and a time,
// three for the layouts of separate fields.
std::map<std::int64_t, aeolyx_engine_lib::SChosenDateTimeColumn> BuildDateTimeColumns(
    const SDateTimePageState& state, std::uint64_t columnsFound);

// The column texts of the configuration into the state; the layout that
// shows them.
std::int32_t LayoutOfConfiguration(const date_time_parsing::CDateTimeConfiguration& configuration,
                                   SDateTimePageState& state);
// The date order of the configuration's date; kDateOrderSearch when it has
// no date, or an order the list does not hold.
std::int32_t DateFormatOfConfiguration(const date_time_parsing::CDateTimeConfiguration& configuration);

// A prescribed time step in microseconds: a whole number of units from 1
// to 65,535; nothing, with the reason in `why`, for any other text.
std::optional<std::int64_t> ParsePrescribedTimeStep(const std::string& text, std::int64_t unit, std::string& why);

}  // namespace ui
