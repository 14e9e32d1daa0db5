/*
 * Turns the settings of deletions, sensor combinations, rescalings and time shifts into the
 * English text of a history entry. Most of the public functions take a detailed flag: off gives a
 * one-line summary in which long lists shrink to a count, on gives indented blocks of names and,
 * for rescaling, tables of factors. The helpers in the unnamed namespace supply the shared pieces,
 * such as quoted names, indented blocks and factor rows. The text comes from the settings passed
 * in, except that sector labels also follow the user preferences, and nothing is kept between
 * calls.
 */
#include "engine/history/data_edit_texts.h"

#include <array>
#include <string_view>

#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/history/history_numbers.h"
#include "engine/history/history_phrases.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// Limit for the short deletion text: seven columns are written as "7 columns" instead of by name.
constexpr std::size_t kMostDeletedColumnsNamed = 6;
// Applies to the detailed text only, while the short one uses kMostColumnsNamed. Five sensors are
// therefore named in detail but counted in the short form.
constexpr std::size_t kMostSensorsNamedInDetail = 10;
// Significant digits, not decimals: 1234.5678 comes out as "1,234.568".
constexpr int kConstantDigits = 7;
constexpr int kTableDigits = 8;
// The clock code with which FormatDateTime writes the seconds, as in "05:06:07".
constexpr std::int32_t kClockWithSeconds = 5;
constexpr std::size_t kMonths = 12;
constexpr std::size_t kHours = 24;

// The combination methods as the combine dialog names them.
constexpr std::array<std::string_view, 4> kCombinationMethodNames{
    "average", "primary - backup", "by boom orientation", "reconstruct and average"};

// The method is a plain integer from the settings, so both ends of the range are checked before it
// indexes the table: 1 gives "primary - backup", while 9 or a negative number gives "method" and
// the number.
std::string CombinationMethodName(std::int32_t method) {
  if (method >= 0 && method < static_cast<std::int32_t>(kCombinationMethodNames.size())) {
    return std::string(kCombinationMethodNames[static_cast<std::size_t>(method)]);
  }
  return "method " + utilities::IntToString(method);
}

// Quotes each name whatever it holds, so a numeric ID is quoted here, unlike in the deletion
// blocks, which go through QuoteUnlessNumeric.
utilities::StringList Quoted(const std::vector<std::string>& names) {
  utilities::StringList quoted;
  quoted.reserve(names.size());
  for (const std::string& name : names) {
    quoted.push_back("'" + name + "'");
  }
  return quoted;
}

// Closes the block with a blank line, so callers can append the next part at the start of a line.
// An empty list leaves just that newline.
std::string IndentedLines(const utilities::StringList& items) {
  std::string text;
  for (const std::string& item : items) {
    text += "  " + item + "\n";
  }
  return text + "\n";
}

std::string LongDateTime(const SDateTime& value) {
  return date_time_functions::FormatDateTime(value, kLongDate, kClockWithSeconds, ' ', false, false);
}

// Each row ends in a blank before its newline, as in "  1 2 0.5 ", and the tests compare it
// exactly.
std::string FactorRow(std::string_view label, const SScaleOffset& factors) {
  return "  " + std::string(label) + " " + TrimmedNumber(factors.m_fScale, kTableDigits) + " " +
         TrimmedNumber(factors.m_fOffset, kTableDigits) + " \n";
}

// The heading is written in every case. Column titles and rows follow only if the table for the
// chosen mode has a usable size, so 23 hourly entries yield the heading alone.
std::string FactorTable(const CModSettingsApplyScaleAndOffset& settings) {
  std::string text = "Scale and offset factors:\n";
  switch (settings.m_iVariationMode) {
    case CModSettingsApplyScaleAndOffset::BY_MONTH:
      // Requiring the exact size keeps the loop from reading past the end of the vector, and also
      // leaves out a table that is too long.
      if (settings.m_aByMonth.size() == kMonths) {
        text += "  Month Scale Offset\n";
        for (std::size_t month = 0; month < kMonths; ++month) {
          text += FactorRow(date_time_functions::GetMonthShortName(static_cast<std::int64_t>(month)),
                            settings.m_aByMonth[month]);
        }
      }
      break;
    case CModSettingsApplyScaleAndOffset::BY_HOUR_OF_DAY:
      if (settings.m_aByHour.size() == kHours) {
        text += "  Hour Scale Offset\n";
        for (std::size_t hour = 0; hour < kHours; ++hour) {
          // Hours are numbered from 1, so index 0 is row "1" and index 23 is row "24".
          text += FactorRow(utilities::UInt64ToString(hour + 1), settings.m_aByHour[hour]);
        }
      }
      break;
    case CModSettingsApplyScaleAndOffset::BY_SECTOR: {
      const std::size_t sectors = settings.m_aBySector.size();
      // There is no fixed number of sectors: the vector's own size sets the number of rows, and an
      // empty one gets no column titles.
      if (sectors > 0) {
        const SSectorLabelOptions options = GetUserPreferences().GetSectorLabelSettings();
        text += "  Sector Scale Offset\n";
        for (std::size_t sector = 0; sector < sectors; ++sector) {
          text += FactorRow(GetSectorLabel(static_cast<std::int32_t>(sector), static_cast<std::int32_t>(sectors),
                                           options),
                            settings.m_aBySector[sector]);
        }
      }
      break;
    }
    default:
      break;
  }
  return text;
}

}  // namespace

// Joins a range part, a flag part and a column part. The short form puts the flag state before
// "data", as in "Deleted flagged data"; the detailed form places it after the range and lists the
// flag names in a block.
std::string DescribeDataDeletion(const CModSettingsDeleteData& settings, bool detailed) {
  const EDeleteMode flags = settings.m_eDeleteMode;
  std::string text = "Deleted ";
  if (!detailed) {
    text += flags == EDeleteMode::DELETE_FLAGGED_SEGMENTS     ? "flagged "
            : flags == EDeleteMode::DELETE_UNFLAGGED_SEGMENTS ? "unflagged "
                                                              : "";
  }
  // DescribeDateRange brings its own leading blank and gives nothing for an unset range. Other
  // mechanisms, such as DELETE_COLUMNS, add no range words at all.
  if (settings.m_eDeleteMechanism == EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE) {
    text += "data" + DescribeDateRange(settings.m_dateRange);
  } else if (settings.m_eDeleteMechanism == EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE) {
    text += "data except" + DescribeDateRange(settings.m_dateRange);
  }
  // The flag block ends in a blank line, so "from" starts a new line there; without the block a
  // single blank has to separate it from what came before.
  if (detailed && flags != EDeleteMode::IGNORE_FLAGS) {
    text += flags == EDeleteMode::DELETE_FLAGGED_SEGMENTS     ? " flagged with"
            : flags == EDeleteMode::DELETE_UNFLAGGED_SEGMENTS ? " not flagged with"
                                                              : "";
    utilities::StringList names;
    for (const std::string& flag : settings.m_asFlagIDs) {
      names.push_back(utilities::QuoteUnlessNumeric(flag));
    }
    text += ":\n" + IndentedLines(names);
  } else {
    text += " ";
  }
  text += "from";
  if (!detailed) {
    return text + " " + DescribeColumnList(settings.m_asColumnIDs, kMostDeletedColumnsNamed);
  }
  utilities::StringList columns;
  for (const std::string& id : settings.m_asColumnIDs) {
    columns.push_back(utilities::QuoteUnlessNumeric(id));
  }
  return text + ":\n" + IndentedLines(columns);
}

// Only enabled pairs count, and one method serves them all. A single pair is named even in the
// short form; with three pairs the short form gives the count and the detailed form one line per
// pair.
std::string DescribeAnemometerCombination(const CModSettingsCombineAnemometers& settings, bool detailed) {
  const std::string method = CombinationMethodName(settings.m_iCombinationMethod);
  utilities::StringList pairs;
  for (const auto& pair : settings.m_aSensorPairs) {
    if (pair.m_bEnabled) {
      pairs.push_back("Combined anenometers '" + pair.m_sFirstColumn + "' and '" + pair.m_sSecondColumn +
                      "' using " + method);
    }
  }
  if (pairs.empty()) {
    return "Combine anemometers";
  }
  if (pairs.size() == 1 || detailed) {
    return utilities::JoinStrings(pairs, "\n");
  }
  return "Combined " + utilities::UInt64ToString(pairs.size()) + " pairs of anemometers using " + method;
}

// Without source columns the text falls back to a fixed phrase that leaves out the new column's
// name.
std::string DescribeDirectionSensorCombination(const CModSettingsCombineDirectionSensors& settings, bool detailed) {
  if (settings.m_asColumnIDs.empty()) {
    return "Combined direction sensors";
  }
  std::string text = "Created column '" + settings.m_sNewColumnName + "' by combining " +
                     utilities::GetLabelledListText(Quoted(settings.m_asColumnIDs), "direction sensor",
                                                    detailed ? kMostSensorsNamedInDetail : kMostColumnsNamed);
  if (detailed && settings.m_bHideOriginalColumns) {
    text += "\n\n(And hid original columns)";
  }
  return text;
}

// Adds the parts in a fixed order: the mode phrase, the columns, the interval if one is set, and
// finally the factor table.
std::string DescribeScaleAndOffset(const CModSettingsApplyScaleAndOffset& settings, bool detailed) {
  std::string text;
  switch (settings.m_iVariationMode) {
    case CModSettingsApplyScaleAndOffset::CONSTANT:
      text = "Applied scale " + TrimmedNumber(settings.m_constant.m_fScale, kConstantDigits) + " and offset " +
             TrimmedNumber(settings.m_constant.m_fOffset, kConstantDigits);
      break;
    case CModSettingsApplyScaleAndOffset::BY_MONTH:
      text = "Applied scale and offset by month";
      break;
    case CModSettingsApplyScaleAndOffset::BY_HOUR_OF_DAY:
      text = "Applied scale and offset by hour of day";
      break;
    case CModSettingsApplyScaleAndOffset::BY_SECTOR:
      text = "Applied scale and offset by sector";
      break;
    default:
      break;
  }
  const utilities::StringList columns = Quoted(settings.m_asColumnIDs);
  text += detailed ? " to:\n" + IndentedLines(columns)
                   : " to " + utilities::GetLabelledListText(columns, "column", kMostColumnsNamed);
  // In the detailed form the column block has already ended the line, so the interval needs no
  // leading blank, and it closes with a blank line to set off the factor table.
  if (settings.m_dateRange.IsSet()) {
    text += std::string(detailed ? "" : " ") + "in interval " + IntervalText(settings.m_dateRange, true) +
            (detailed ? "\n\n" : "");
  }
  const std::int32_t mode = settings.m_iVariationMode;
  // A constant scale and offset already stand in the first sentence, so they get no table. The
  // comparison depends on the numeric order of the enumerators from BY_MONTH to BY_SECTOR.
  if (detailed && mode >= CModSettingsApplyScaleAndOffset::BY_MONTH &&
      mode <= CModSettingsApplyScaleAndOffset::BY_SECTOR) {
    text += FactorTable(settings);
  }
  return text;
}

std::string DescribeTimeShift(const CModSettingsTimeShift& settings) {
  // Adding 1 before negating keeps the negation within range, and the 1 is given back in unsigned
  // arithmetic: -1 becomes 0 and then 1, and INT64_MIN becomes 9,223,372,036,854,775,807 and then
  // one more.
  const std::int64_t steps = settings.m_iTimeStepsToShift;
  // The magnitude of the most negative count does not fit its own type.
  const std::uint64_t magnitude =
      steps < 0 ? static_cast<std::uint64_t>(-(steps + 1)) + 1 : static_cast<std::uint64_t>(steps);
  const std::string direction = steps < 0 ? " earlier" : " later";
  // The kind of shift is tested first, so a new start date left in the settings has no effect on
  // the text of a shift limited to some columns.
  if (settings.m_eTimeShiftType != ETimeShiftType::SHIFT_ENTIRE_DATASET) {
    return "Shifted " + utilities::GetLabelledListText(Quoted(settings.m_asColumnIDs), "column", kMostColumnsNamed) +
           " by " + CountText(magnitude) + " time steps" + direction + " in time in the interval " +
           LongDateTime(settings.m_dateRange.GetStart()) + " to " + LongDateTime(settings.m_dateRange.GetEnd());
  }
  // A valid new start date takes precedence over the step count, which is then not mentioned.
  if (settings.m_newStartDate.IsValid()) {
    return "Changed start date to " + LongDateTime(settings.m_newStartDate);
  }
  if (steps != 0) {
    return "Shifted start date by " + CountText(magnitude) + " time step" + (magnitude > 1 ? "s" : "") + direction +
           " in time";
  }
  return "Applied time shift to entire dataset";
}

}  // namespace aeolyx_engine_lib::modification_texts
