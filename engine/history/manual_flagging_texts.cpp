/*
 * Turns flagging settings into history sentences, in a short form or a detailed one. Manual
 * flagging starts from a summary of the recorded instructions: the short form reduces it to one
 * sentence, and the detailed form lists the summary records and then the single instructions.
 * Power curve validity starts from the considered variables and looks up the definition of each
 * one; the detailed form writes variables with one range first and those with several ranges after
 * them. Column lists, variable names and date ranges come from the shared phrases.
 */
#include "engine/history/manual_flagging_texts.h"

#include <vector>

#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/history/history_numbers.h"
#include "engine/history/history_phrases.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

constexpr int kRangeDigits = 5;
// Upper limit for the decimals used on speed bin edges, so that a float without a short decimal
// form does not produce an endless tail of digits.
constexpr unsigned kMostEdgeDecimals = 7;

using CPowerCurve = CModSettingsFlagPowerCurveValidity;

// With a trailing blank; nothing for an action the settings cannot hold.
std::string ActionWords(std::int32_t action, const std::string& flag) {
  // The blank at the end lets a count follow directly. Removing all flags concerns no particular
  // flag, so that case ignores the flag argument.
  switch (action) {
    case FLAG_INSTRUCTION_APPLY:
      return "Applied flag '" + flag + "' to ";
    case FLAG_INSTRUCTION_REMOVE:
      return "Removed flag '" + flag + "' from ";
    case FLAG_INSTRUCTION_REMOVE_ALL:
      return "Removed all flags from ";
    default:
      return {};
  }
}

// A negative count becomes 0, because a direct cast to the unsigned type would wrap it to an
// enormous number.
std::uint64_t Count(std::int64_t value) { return value < 0 ? 0 : static_cast<std::uint64_t>(value); }

std::string DataPoints(std::uint64_t count) { return CountText(count) + " data points"; }

std::string InColumns(const std::vector<std::string>& columns) {
  return columns.empty() ? "" : " in " + DescribeColumnList(columns, kMostColumnsNamed);
}

// No record gives a fixed phrase, a single record is told with its own action and flag, and
// several records are merged into totals that no longer name the flags.
std::string SummaryLine(const std::vector<SFlagInstructionSummary>& summary) {
  if (summary.empty()) {
    return "Manually flagged";
  }
  if (summary.size() == 1) {
    const SFlagInstructionSummary& only = summary.front();
    const std::string words = ActionWords(only.m_iType, only.m_idFlag);
    // An action without words leaves the whole line empty, so no sentence begins in the middle.
    return words.empty() ? "" : words + DataPoints(Count(only.m_iTimeSteps)) + InColumns(only.m_asColumnIDs) + ".";
  }
  std::uint64_t applied = 0;
  std::uint64_t unflagged = 0;
  std::vector<std::string> appliedColumns;
  std::vector<std::string> unflaggedColumns;
  for (const SFlagInstructionSummary& record : summary) {
    // Whatever is not an apply action counts as unflagging, which puts removing one flag and
    // removing all flags into the same total. For example, 5 points removed from 'X' and 2 from
    // 'Y' become "Manually unflagged 7 data points in columns 'X' and 'Y'."
    const bool bApplied = record.m_iType == FLAG_INSTRUCTION_APPLY;
    (bApplied ? applied : unflagged) += Count(record.m_iTimeSteps);
    auto& columns = bApplied ? appliedColumns : unflaggedColumns;
    columns.insert(columns.end(), record.m_asColumnIDs.begin(), record.m_asColumnIDs.end());
  }
  // A total of zero drops its half of the sentence. If both totals are zero, the function reaches
  // the end and returns an empty text.
  if (applied > 0) {
    std::string text = "Manually flagged " + DataPoints(applied) + InColumns(appliedColumns);
    if (unflagged > 0) {
      text += " and unflagged " + DataPoints(unflagged) + InColumns(unflaggedColumns);
    }
    return text + ".";
  }
  if (unflagged > 0) {
    return "Manually unflagged " + DataPoints(unflagged) + InColumns(unflaggedColumns) + ".";
  }
  return {};
}

std::string Bound(float value) { return TrimmedNumber(value, kRangeDigits); }

std::string RangeText(const SFloatRange& range) {
  const std::string low = Bound(range.m_fMinimum);
  return "[" + low + ", " + Bound(range.m_fMaximum) + "]";
}

// With a data column the values are tied to that column's ID; without one the text says that they
// are defined in the window.
std::string VariableWords(std::int32_t variable, const CPowerCurve::CDefinition& definition) {
  const std::string name = GetPowerCurveVariableName(variable);
  return definition.m_bUseDataColumn ? name + " values in '" + definition.m_idDataColumn + "'"
                                     : "values of " + name + " (defined in window)";
}

}  // namespace

std::string DescribeManualFlagging(const CModSettingsFlagSegments& settings, bool detailed) {
  const std::vector<SFlagInstructionSummary> summary = settings.SummarizeInstructions();
  if (!detailed) {
    return SummaryLine(summary);
  }
  std::string text;
  // With a single summary record this block is skipped, since the instruction lines below already
  // tell the same story.
  if (summary.size() > 1) {
    for (const SFlagInstructionSummary& record : summary) {
      std::string words = ActionWords(record.m_iType, record.m_idFlag);
      // The line below adds its own blank after the words, so the trailing one is removed here.
      // The check is needed because pop_back on an empty string is undefined behaviour.
      if (!words.empty()) {
        words.pop_back();
      }
      const std::uint64_t points = Count(record.m_iTimeSteps);
      text += words + " " + CountText(points) + " data point" + (points == 1 ? "" : "s") + " in " +
              DescribeColumnList(record.m_asColumnIDs, kMostColumnsNamed) + "\n";
    }
    text += "\n\n";
    if (!settings.m_aRecordedInstructions.empty()) {
      text += "Details:\n\n";
    }
  }
  // Without recorded instructions the fixed phrase replaces whatever was collected in the text so
  // far.
  if (settings.m_aRecordedInstructions.empty()) {
    return "Manually flagged";
  }
  for (const SFlagInstruction& instruction : settings.m_aRecordedInstructions) {
    // The span runs from the start of the first step to the end of the last: one ten-minute step
    // at midnight reads as 00:00 to 00:10.
    const CDateRange span(instruction.m_segments.GetStart(), instruction.m_segments.GetEnd());
    text += ActionWords(instruction.m_iType, instruction.m_idFlag) +
            CountText(Count(instruction.m_segments.GetNumberOfTimeSteps())) + " time steps in " +
            DescribeColumnList(instruction.m_asColumnIDs, kMostColumnsNamed) + DescribeDateRange(span) + "\n";
  }
  return text;
}

std::string DescribePowerCurveValidityFlagging(const CModSettingsFlagPowerCurveValidity& settings, bool detailed) {
  utilities::StringList flags;
  for (const std::string& flag : settings.GetFlagIDs()) {
    flags.push_back("'" + flag + "'");
  }
  // Each variable sets a flag of its own; the considered ones name them.
  std::string text = "Flagged " + (flags.empty() ? "" : utilities::JoinAsList(flags) + " ") + "for power curve invalidity";
  const std::vector<std::int32_t> variables = settings.GetConsideredVariables();
  if (!detailed) {
    utilities::StringList names;
    for (const std::int32_t variable : variables) {
      names.push_back(GetPowerCurveVariableName(variable));
    }
    // The full stop belongs to the list of variables; without variables the phrase is returned
    // bare.
    return names.empty() ? text : text + " considering " + utilities::JoinAsList(names) + ".";
  }
  // One variable with ranges per bin is enough to give every entry an extra line break, including
  // the entries with a single range, so the blank lines are uniform.
  const std::string lineEnd = settings.CountVariablesWithBinRanges() > 0 ? "\n" : "";
  text += ":";
  for (const std::int32_t variable : variables) {
    // at() throws for a missing key, so the considered variables must all be keys of the
    // definitions map. The second loop relies on the same rule.
    const CPowerCurve::CSettingAndDefinition& entry = settings.m_mapDefinitions.at(variable);
    const CPowerCurve::CDefinition& definition = entry.m_definition;
    // This pass takes the entries with exactly one range and the later pass those with more. An
    // entry without ranges is written by neither.
    if (definition.m_aValidRanges.size() != 1) {
      continue;
    }
    const std::vector<float> bounds = definition.GetLimitValues(-1);
    // Two limit values can be shown as a range; with any other number the text says "invalid" and
    // shows no bounds. The range 5 to 5 takes the second way.
    const bool bRange = bounds.size() == 2;
    text += "\n  applied flag '" + entry.m_idFlag + "' for " + (bRange ? "" : "invalid ") +
            VariableWords(variable, definition);
    if (bRange) {
      text += " outside range " + RangeText({bounds[0], bounds[1]});
    }
    text += lineEnd;
  }
  const std::vector<float> edges = settings.GetSpeedBins();
  // A row of n edges encloses n - 1 bins, so 0, 12.5 and 25 give two. The empty case is separate
  // because 0 - 1 would wrap around in an unsigned type.
  const std::size_t bins = edges.empty() ? 0 : edges.size() - 1;
  // All edges share the number of decimals that the most demanding one needs, so next to 12.5 the
  // edge 0 is printed as "0.0".
  const unsigned decimals = utilities::GetDecimalPlacesNeededForValues(edges, kMostEdgeDecimals);
  const auto edge = [&](std::size_t i) {
    return utilities::FloatToString(edges[i], utilities::FLOAT_TEXT_FIXED_DECIMALS, static_cast<int>(decimals), true);
  };
  for (const std::int32_t variable : variables) {
    const CPowerCurve::CSettingAndDefinition& entry = settings.m_mapDefinitions.at(variable);
    const CPowerCurve::CDefinition& definition = entry.m_definition;
    if (definition.m_aValidRanges.size() <= 1) {
      continue;
    }
    const std::vector<SFloatRange> ranges = definition.GetRangesForBins(bins);
    // Ranges are listed bin by bin only when there is one for each bin. This also keeps ranges[i]
    // and edge(i + 1) within their vectors in the loop below.
    const bool bPerBin = ranges.size() == bins;
    text += "\n  applied flag '" + entry.m_idFlag + "' for " + (bPerBin ? "" : "invalid ") +
            VariableWords(variable, definition);
    if (bPerBin) {
      text += " outside the following ranges:";
      for (std::size_t i = 0; i < bins; ++i) {
        text += "\n      " + RangeText(ranges[i]) + " when speed is " + edge(i) + "-" + edge(i + 1) + "m/s";
      }
    }
    text += lineEnd;
  }
  return text;
}

}  // namespace aeolyx_engine_lib::modification_texts
