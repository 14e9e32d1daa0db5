/*
 * Turns the stored settings of an append or a flagging change into the text that the history gives
 * for it. The functions that take settings have two forms, chosen by `detailed`: a short line that
 * names a few items or just counts them, and a longer text that goes through them line by line.
 * Columns in the tower-shading texts are named through ColumnText, and both sector functions share
 * one sentence, so a change of wording there reaches both forms of mast setup.
 */
#include "engine/history/append_flag_texts.h"

#include <vector>

#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/append/mod_settings_append.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/history/history_numbers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// Up to three rules are named in the short line; with four it reads "Executed 4 flag rules".
constexpr std::size_t kMostRulesNamed = 3;
// Passed to TrimmedNumber for sector limits; with three digits, 170.6 is written as 171.
constexpr int kAngleDigits = 3;

// "Appended 'a.txt'", "Appended a file" or "Appended 3 files".
std::string AppendedFilesText(const std::vector<std::string>& names) {
  // A single file whose name is empty reads "a file" instead of a pair of empty quotes.
  if (names.size() == 1) {
    return names.front().empty() ? "Appended a file" : "Appended '" + names.front() + "'";
  }
  return "Appended " + CountText(names.size()) + " files";
}

// Records saved before labels were stored name their columns by ID.
std::string ColumnText(const std::string& label, const std::string& id) {
  // Numeric names stay without quotes: the ID "60" with no label gives 60, while the label "WS80"
  // gives 'WS80'.
  return utilities::QuoteUnlessNumeric(label.empty() ? id : label);
}

}  // namespace

std::string DescribeFileAppend(const CModSettingsAppend& settings, bool detailed) {
  const std::vector<std::string> names = settings.GetFileNames();
  if (detailed) {
    std::string text = "Appended " + CountText(names.size()) + " files to dataset '" + settings.m_idDataset + "'\n\n";
    // The line break goes before each name but the first, so the text ends with the last name and
    // not with a break.
    for (std::size_t i = 0; i < names.size(); ++i) {
      text += (i == 0 ? "* " : "\n* ") + names[i];
    }
    return text;
  }
  return AppendedFilesText(names) + " to dataset '" + settings.m_idDataset + "'";
}

std::string DescribeAppendToExistingDataset(const CModSettingsAppendExistingDataframe& settings,
                                            const CModResultsAppendFiles& results, bool detailed) {
  // The names come from the results, one for each file result, and are cut down from full paths:
  // "/in/a.csv" is listed as a.csv.
  std::vector<std::string> names;
  names.reserve(results.m_aFileResults.size());
  for (const CAppendResult& result : results.m_aFileResults) {
    names.push_back(file_functions::GetFileNameFromPath(result.m_sFileName));
  }
  // Without a dataset ID the whole phrase is left out, where DescribeFileAppend would write empty
  // quotes.
  const std::string dataset = settings.m_idDataset.empty() ? "" : " to dataset '" + settings.m_idDataset + "'";
  if (!detailed) {
    return AppendedFilesText(names) + dataset;
  }
  std::string text = "Appended " + CountText(names.size()) + " files" + dataset + "\r\n";
  for (const std::string& name : names) {
    text += "\r\n* " + name;
  }
  return text;
}

std::string DescribeFlagRuleExecution(const CModSettingsExecuteFlagRules& settings, bool detailed) {
  const bool bInterval = settings.m_dateRange.IsSet();
  // A lone rule without an interval uses the application's own rule text even in the short form;
  // `detailed` is passed on, so that text can still be short or full. An interval rules this out
  // for the short form, because the interval has to follow a sentence that starts with "Executed".
  if (detailed || (settings.m_aRules.size() == 1 && !bInterval)) {
    // The interval is a heading above the rules here, but closes the sentence in the short form.
    // Both leave out the time zone.
    std::string text = bInterval ? "In the interval " + IntervalText(settings.m_dateRange, false) + ":\n\n" : "";
    const IEngineLibUserPreferences& preferences = GetUserPreferences();
    for (std::size_t i = 0; i < settings.m_aRules.size(); ++i) {
      if (i > 0) {
        text += '\n';
      }
      text += preferences.DescribeExecutedFlagRule(settings.m_aRules[i], detailed);
    }
    return text;
  }
  utilities::StringList names;
  for (const CFlagRuleDefinition& rule : settings.m_aRules) {
    names.push_back("'" + rule.m_sName + "'");
  }
  std::string text = "Executed " + utilities::GetLabelledListText(names, "flag rule", kMostRulesNamed);
  if (bInterval) {
    text += " in the interval " + IntervalText(settings.m_dateRange, false);
  }
  return text;
}

std::string DescribeFlagModification(const CModSettingsAddRemoveModifyFlags& settings, bool detailed) {
  const auto& changes = settings.m_modification.m_aRenames;
  // No renames at all gives the general text in both forms. A single rename is spelled out even in
  // the short form; two or more are spelled out only when detailed.
  if (changes.empty() || (changes.size() >= 2 && !detailed)) {
    return "Modified flags";
  }
  std::string text;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // The pair holds the name before and after. An empty name after means removed, an empty name
    // before means added. Removal is tested first, so a pair with two empty names counts as a
    // removal.
    const auto& [before, after] = changes[i];
    if (i != 0) {
      text += "\n";
    }
    if (after.empty()) {
      text += "Removed flag '" + before + "'";
    } else if (utilities::AreEqualIgnoringCase(after, before)) {
      // The line break is already in the text at this point, so a rename that changes only the
      // case still takes up a line: added A, b to B, removed C gives two sentences with an empty
      // line between them.
      continue;
    } else if (before.empty()) {
      text += "Added flag '" + after + "'";
    } else {
      text += "Updated flag '" + after + "'";
    }
  }
  return text;
}

std::string DescribeTowerShadingFlagging(const CModSettingsFlagTowerShading& settings, bool detailed) {
  const std::string flag = utilities::QuoteUnlessNumeric(settings.m_idFlag);
  // Each mode other than SENSORS is read from the sensor pairs.
  const bool bPairs = settings.m_iMode != CModSettingsFlagTowerShading::SENSORS;
  if (!detailed) {
    utilities::StringList columns;
    if (bPairs) {
      for (const auto& pPair : settings.m_apSensorPairs) {
        // The list holds pointers that may be null; those entries are skipped like the pairs that
        // generate no rules.
        if (pPair && pPair->m_bGenerateFlagRules) {
          columns.push_back(ColumnText(pPair->m_sSpeedColumnALabel, pPair->m_idSpeedColumnA));
          columns.push_back(ColumnText(pPair->m_sSpeedColumnBLabel, pPair->m_idSpeedColumnB));
        }
      }
    } else {
      for (const auto& sensor : settings.m_aSensors) {
        if (sensor.m_bGenerateFlagRules) {
          columns.push_back(ColumnText(sensor.m_sSpeedColumnLabel, sensor.m_idSpeedColumn));
        }
      }
    }
    // With no column left in the list, the line still appears and reads "0 columns".
    return "Flagged for tower shading " + utilities::GetLabelledListText(columns, "column", kMostColumnsNamed);
  }
  utilities::StringList lines;
  if (bPairs) {
    for (const auto& pPair : settings.m_apSensorPairs) {
      if (!pPair || !pPair->m_bGenerateFlagRules) {
        continue;
      }
      const std::string direction = ColumnText(pPair->m_sDirectionColumnLabel, pPair->m_idDirectionColumn);
      std::string pair;
      // Works out a sector from its centre and width and adds its sentence to `pair`. The end is
      // counted from the normalised start and then normalised itself, so a sector across north
      // keeps its width: centre 5 and width 30 give -10, which becomes 350, and 350 + 30 = 380,
      // which becomes 20.
      const auto addSensor = [&](const std::string& column, float centre, std::int32_t width) {
        const float start = utilities::NormalizeDirection(centre - static_cast<float>(width) * 0.5f);
        const float end = utilities::NormalizeDirection(static_cast<float>(width) + start);
        pair += DescribeTowerShadingSector(flag, column, direction, start, end);
      };
      addSensor(ColumnText(pPair->m_sSpeedColumnALabel, pPair->m_idSpeedColumnA), pPair->m_fSensorAShadedSectorCenter,
                pPair->m_iSensorAShadedSectorWidth);
      pair += "\n";
      addSensor(ColumnText(pPair->m_sSpeedColumnBLabel, pPair->m_idSpeedColumnB), pPair->m_fSensorBShadedSectorCenter,
                pPair->m_iSensorBShadedSectorWidth);
      lines.push_back(pair);
    }
    return utilities::JoinStrings(lines, "\n");
  }
  for (const auto& sensor : settings.m_aSensors) {
    // A sensor without boom orientations has no sector to describe, so it adds no line.
    if (!sensor.m_bGenerateFlagRules || sensor.m_aBoomOrientations.empty()) {
      continue;
    }
    const std::string column = ColumnText(sensor.m_sSpeedColumnLabel, sensor.m_idSpeedColumn);
    const std::string direction = ColumnText(sensor.m_sDirectionColumnLabel, sensor.m_idDirectionColumn);
    const float width = static_cast<float>(sensor.m_iShadedSectorWidth);
    utilities::StringList sectors;
    for (const SBoomOrientationAndDateRange& boom : sensor.m_aBoomOrientations) {
      // The shaded sector lies opposite the boom. A boom at 350 gives 530, normalised to 170; with
      // a width of 40 the sector runs from 150 to 190.
      const float centre = utilities::NormalizeDirection(boom.m_fBoomOrientation + 180.0f);
      const float start = utilities::NormalizeDirection(centre - width * 0.5f);
      const float end = utilities::NormalizeDirection(width + start);
      // A single orientation is described without its date range. From two on, each sentence needs
      // its interval to show when that sector applied.
      sectors.push_back(sensor.m_aBoomOrientations.size() == 1
                            ? DescribeTowerShadingSector(flag, column, direction, start, end)
                            : DescribeTowerShadingSectorInInterval(flag, column, direction, start, end,
                                                                   boom.m_dateRange));
    }
    lines.push_back(utilities::JoinStrings(sectors, "\n"));
  }
  return utilities::JoinStrings(lines, "\n");
}

std::string DescribeTowerShadingSector(const std::string& flag, const std::string& column,
                                       const std::string& directionColumn, float start, float end) {
  return "To flag tower shading, applied " + flag + " flag to " + column + " where " + directionColumn +
         " is between " + TrimmedNumber(start, kAngleDigits) + "° and " + TrimmedNumber(end, kAngleDigits) + "°";
}

std::string DescribeTowerShadingSectorInInterval(const std::string& flag, const std::string& column,
                                                 const std::string& directionColumn, float start, float end,
                                                 const CDateRange& range) {
  return DescribeTowerShadingSector(flag, column, directionColumn, start, end) + " in interval " +
         IntervalText(range, true);
}

}  // namespace aeolyx_engine_lib::modification_texts
