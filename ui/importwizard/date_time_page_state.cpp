#include "ui/importwizard/date_time_page_state.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace ui {

namespace {

using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimeParserType;
using P = date_time_parsing::EDateTimePart;
using aeolyx_engine_lib::SChosenDateTimeColumn;

constexpr std::int64_t kLargestTimeStep = 65535;

struct SDateOrder {
  const char* name;
  EDateTimeParserType kind;
  date_time_parsing::PartList parts;
};

const std::vector<SDateOrder>& DateOrders() {
  static const std::vector<SDateOrder> orders{
      {"YYYYMMDD", EDateTimeParserType::Date, {P::Year, P::Month, P::DayOfMonth}},
      {"YYMMDD", EDateTimeParserType::DateTwoDigitYear, {P::Year2Digit, P::Month, P::DayOfMonth}},
      {"DDMMYYYY", EDateTimeParserType::Date, {P::DayOfMonth, P::Month, P::Year}},
      {"DDMMYY", EDateTimeParserType::DateTwoDigitYear, {P::DayOfMonth, P::Month, P::Year2Digit}},
      {"MMDDYY", EDateTimeParserType::DateTwoDigitYear, {P::Month, P::DayOfMonth, P::Year2Digit}},
      {"MMDDYYYY", EDateTimeParserType::Date, {P::Month, P::DayOfMonth, P::Year}},
  };
  return orders;
}

std::string TextOfColumn(CDateTimeConfiguration::Column column) {
  return column == CDateTimeConfiguration::kNoColumn ? std::string() : ColumnNumberText(column);
}

// The column of the first parser of the kind among the first parsers.
CDateTimeConfiguration::Column FirstColumnOfKind(const CDateTimeConfiguration& configuration,
                                                 EDateTimeParserType kind) {
  for (const auto& [column, dual] : configuration.GetParsers()) {
    if (dual.m_parser1.m_eType == kind) {
      return column;
    }
  }
  return CDateTimeConfiguration::kNoColumn;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

const char* GetDateOrderName(std::int32_t order) {
  return order >= 0 && order < kDateOrderCount ? DateOrders()[static_cast<std::size_t>(order)].name : "<search>";
}

SChosenDateTimeColumn GetDateOrderColumn(std::int32_t order) {
  if (order < 0 || order >= kDateOrderCount) {
    return {};
  }
  const SDateOrder& entry = DateOrders()[static_cast<std::size_t>(order)];
  return {entry.kind, entry.parts};
}

std::int64_t ParseColumnNumber(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  const std::int64_t number = std::stoll(text);
  return number >= 1 ? number - 1 : -1;
}

std::string ColumnNumberText(std::uint64_t column) { return std::to_string(column + 1); }

std::map<std::int64_t, SChosenDateTimeColumn> BuildDateTimeColumns(const SDateTimePageState& state,
                                                                   std::uint64_t columnsFound) {
  std::vector<std::pair<const std::string*, SChosenDateTimeColumn>> entries;
  std::size_t needed = 3;
  const SChosenDateTimeColumn date = GetDateOrderColumn(state.m_nDateOrder);
  const auto part = [](P p) { return SChosenDateTimeColumn{EDateTimeParserType::None, {p}}; };
  const SChosenDateTimeColumn time{EDateTimeParserType::Time, {}};
  switch (state.m_nLayout) {
    case kLayoutDateTimeColumn:
      entries = {{&state.m_sDateAndTime, {EDateTimeParserType::None, date.m_aeParts}}};
      needed = 1;
      break;
    case kLayoutDateAndTimeColumns:
      entries = {{&state.m_sTime, time}, {&state.m_sDate, date}};
      needed = 2;
      break;
    case kLayoutYearDayOfYearTime:
      entries = {{&state.m_sYear, part(P::Year)}, {&state.m_sDayOfYear, part(P::DayOfYear)}, {&state.m_sTime, time}};
      break;
    case kLayoutYearDayOfYearFields:
      entries = {{&state.m_sYear, part(P::Year)},     {&state.m_sDayOfYear, part(P::DayOfYear)},
                 {&state.m_sHour, part(P::Hour)},     {&state.m_sMinute, part(P::Minute)},
                 {&state.m_sSecond, part(P::Second)}};
      break;
    case kLayoutAllFields:
      entries = {{&state.m_sYear, part(P::Year)}, {&state.m_sMonth, part(P::Month)},
                 {&state.m_sDay, part(P::DayOfMonth)}, {&state.m_sHour, part(P::Hour)},
                 {&state.m_sMinute, part(P::Minute)}, {&state.m_sSecond, part(P::Second)}};
      break;
    default:
      return {};
  }
  std::map<std::int64_t, SChosenDateTimeColumn> columns;
  std::size_t valid = 0;
  for (const auto& [text, entry] : entries) {
    const std::int64_t column = ParseColumnNumber(*text);
    if (column < 0 || static_cast<std::uint64_t>(column) >= columnsFound) {
      continue;
    }
    ++valid;
    const auto [at, added] = columns.emplace(column, entry);
    if (!added) {
      // A date and a time in the same column are one stamp of date and
      // time; the date's order stays.
      const SChosenDateTimeColumn& dated = entry.m_eKind == EDateTimeParserType::Time ? at->second : entry;
      at->second = {EDateTimeParserType::None, dated.m_aeParts};
    }
  }
  if (valid < needed) {
    return {};
  }
  return columns;
}

std::int32_t LayoutOfConfiguration(const CDateTimeConfiguration& configuration, SDateTimePageState& state) {
  state.m_sDateAndTime = TextOfColumn(FirstColumnOfKind(configuration, EDateTimeParserType::DateTime));
  CDateTimeConfiguration::Column dateColumn = FirstColumnOfKind(configuration, EDateTimeParserType::Date);
  if (dateColumn == CDateTimeConfiguration::kNoColumn) {
    dateColumn = FirstColumnOfKind(configuration, EDateTimeParserType::DateTwoDigitYear);
  }
  state.m_sDate = TextOfColumn(dateColumn);
  state.m_sTime = TextOfColumn(configuration.GetColumnOfParserType(EDateTimeParserType::Time));
  CDateTimeConfiguration::Column yearColumn = configuration.GetColumnOfPart(P::Year);
  if (yearColumn == CDateTimeConfiguration::kNoColumn) {
    yearColumn = configuration.GetColumnOfPart(P::Year2Digit);
  }
  state.m_sYear = TextOfColumn(yearColumn);
  state.m_sMonth = TextOfColumn(configuration.GetColumnOfPart(P::Month));
  state.m_sDay = TextOfColumn(configuration.GetColumnOfPart(P::DayOfMonth));
  state.m_sDayOfYear = TextOfColumn(configuration.GetColumnOfPart(P::DayOfYear));
  state.m_sHour = TextOfColumn(configuration.GetColumnOfPart(P::Hour));
  state.m_sMinute = TextOfColumn(configuration.GetColumnOfPart(P::Minute));
  state.m_sSecond = TextOfColumn(configuration.GetColumnOfPart(P::Second));
  if (!state.m_sDateAndTime.empty()) {
    return kLayoutDateTimeColumn;
  }
  if (!state.m_sDate.empty()) {
    if (state.m_sDate == state.m_sTime) {
      state.m_sDateAndTime = state.m_sDate;
      return kLayoutDateTimeColumn;
    }
    if (!state.m_sTime.empty()) {
      return kLayoutDateAndTimeColumns;
    }
  }
  if (state.m_sYear.empty()) {
    return kLayoutUnknown;
  }
  if (state.m_sDayOfYear.empty()) {
    return kLayoutAllFields;
  }
  if (!state.m_sTime.empty()) {
    return kLayoutYearDayOfYearTime;
  }
  return state.m_sHour.empty() ? kLayoutUnknown : kLayoutYearDayOfYearFields;
}

std::int32_t DateFormatOfConfiguration(const CDateTimeConfiguration& configuration) {
  const date_time_parsing::SDateTimeParser date = configuration.GetDateParser();
  const auto indexOf = [&date](P p) {
    for (std::size_t i = 0; i < date.m_aeParts.size(); ++i) {
      if (date.m_aeParts[i] == p) {
        return static_cast<std::int64_t>(i);
      }
    }
    return std::int64_t{-1};
  };
  switch (date.m_eType) {
    case EDateTimeParserType::DateTime:
    case EDateTimeParserType::Date:
      if (indexOf(P::Year) == 0) {
        return 0;
      }
      if (indexOf(P::Month) == 0) {
        return 5;
      }
      return indexOf(P::Month) == 1 ? 2 : kDateOrderSearch;
    case EDateTimeParserType::DateTwoDigitYear:
      if (indexOf(P::Year2Digit) == 0) {
        return 1;
      }
      if (indexOf(P::Month) == 0) {
        return 4;
      }
      return indexOf(P::Month) == 1 ? 3 : kDateOrderSearch;
    default:
      return kDateOrderSearch;
  }
}

std::optional<std::int64_t> ParsePrescribedTimeStep(const std::string& text, std::int64_t unit, std::string& why) {
  const std::string trimmed = Trimmed(text);
  double value = 0.0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() || value != std::floor(value) ||
      value < 1.0 || value > static_cast<double>(kLargestTimeStep)) {
    why = "The time step must be a whole number from 1 to 65,535.";
    return std::nullopt;
  }
  why.clear();
  return static_cast<std::int64_t>(value) * unit;
}

}  // namespace ui
