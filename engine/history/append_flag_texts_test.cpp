// Appends, flag-rule runs, flag changes and tower shading in words: the
// plural that the detailed append keeps for one file, the rule texts the
// application gives, the empty line a case-only rename leaves, and shaded
// sectors that wrap past north.
#include "engine/history/append_flag_texts.h"

#include <gtest/gtest.h>

#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/append/mod_settings_append.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/history/history_test_helpers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

using testing::At;
using testing::Range;

// Only the path is set on each file, so the texts checked below can draw on nothing else but the
// dataset ID. An empty list gives an append of no files.
CModSettingsAppend AppendOf(const std::vector<std::string>& files, const std::string& dataset) {
  CModSettingsAppend settings;
  settings.m_idDataset = dataset;
  for (const std::string& file : files) {
    settings.m_aFiles.emplace_back().m_sFilePath = file;
  }
  return settings;
}

TEST(AppendFlagTexts, AppendsOfFilesAndOfDatasets) {
  // Each row holds the files, the dataset, the short line and the detailed text. A file listed
  // twice is counted and named twice.
  const struct {
    std::vector<std::string> m_asFiles;
    const char* m_sDataset;
    const char* m_sLine;
    const char* m_sDetailed;
  } cases[] = {
      {{"data.txt"}, "Mast A", "Appended 'data.txt' to dataset 'Mast A'",
       "Appended 1 files to dataset 'Mast A'\n\n* data.txt"},
      {{"a.txt", "a.txt"}, "Mast A", "Appended 2 files to dataset 'Mast A'",
       "Appended 2 files to dataset 'Mast A'\n\n* a.txt\n* a.txt"},
      {{""}, "", "Appended a file to dataset ''", "Appended 1 files to dataset ''\n\n* "},
      {{}, "M", "Appended 0 files to dataset 'M'", "Appended 0 files to dataset 'M'\n\n"},
      {std::vector<std::string>(1200, "x"), "M", "Appended 1,200 files to dataset 'M'", nullptr},
  };
  for (const auto& entry : cases) {
    const CModSettingsAppend settings = AppendOf(entry.m_asFiles, entry.m_sDataset);
    EXPECT_EQ(DescribeFileAppend(settings, false), entry.m_sLine);
    // The row with 1,200 files has no detailed text to compare; it is there for the thousands
    // separator in the count.
    if (entry.m_sDetailed != nullptr) {
      EXPECT_EQ(DescribeFileAppend(settings, true), entry.m_sDetailed);
    }
  }

  // The dataset ID is still empty here, so neither form may mention a dataset.
  CModSettingsAppendExistingDataframe existing;
  CModResultsAppendFiles results;
  // Paths with slashes, with backslashes and without a folder must all come down to the bare file
  // name.
  for (const char* path : {"/in/a.csv", "C:\\in\\b.csv", "c.csv"}) {
    results.m_aFileResults.emplace_back(path);
  }
  EXPECT_EQ(DescribeAppendToExistingDataset(existing, results, false), "Appended 3 files");
  EXPECT_EQ(DescribeAppendToExistingDataset(existing, results, true),
            "Appended 3 files\r\n\r\n* a.csv\r\n* b.csv\r\n* c.csv");
  existing.m_idDataset = "Höhe";
  // Cutting the results down to one file switches the short line from a count to the file's name.
  results.m_aFileResults.resize(1);
  EXPECT_EQ(DescribeAppendToExistingDataset(existing, results, false), "Appended 'a.csv' to dataset 'Höhe'");
}

TEST(AppendFlagTexts, FlagRuleRunsUseTheRuleTextsForASingleRuleWithoutInterval) {
  testing::CHistoryTestPreferences preferences;
  CModSettingsExecuteFlagRules settings;
  settings.m_aRules.resize(1);
  settings.m_aRules[0].m_sName = "Icing";
  // With one rule and no interval both forms return the rule text from the user preferences;
  // "rule: " and "rule in full: " show which value of `detailed` was handed on.
  EXPECT_EQ(DescribeFlagRuleExecution(settings, false), "rule: Icing");
  EXPECT_EQ(DescribeFlagRuleExecution(settings, true), "rule in full: Icing");

  const CDateRange range = Range("2020-01-01T00:00:00", "2020-02-01T00:00:00");
  // The expected interval comes from the same date functions as the text and not from a literal,
  // so these checks do not pin the date format. The second flag is false here and true in the
  // tower-shading test, where the zone is expected.
  const std::string interval = date_time_functions::GetTimeSpanText(range, true, false, false);
  settings.m_dateRange = COptionalDateRange(range);
  EXPECT_EQ(DescribeFlagRuleExecution(settings, false), "Executed flag rule 'Icing' in the interval " + interval);
  EXPECT_EQ(DescribeFlagRuleExecution(settings, true), "In the interval " + interval + ":\n\nrule in full: Icing");

  // One rule more than the short line names, so only the count is left. The three added rules have
  // no names set, which does not matter for a count.
  settings.m_aRules.resize(4);
  settings.m_dateRange = COptionalDateRange();
  EXPECT_EQ(DescribeFlagRuleExecution(settings, false), "Executed 4 flag rules");
  // Back below the limit, the rules are named again. The detailed form gives one rule text per
  // line, with no heading because the interval was cleared above.
  settings.m_aRules.resize(2);
  settings.m_aRules[1].m_sName = "Tower";
  EXPECT_EQ(DescribeFlagRuleExecution(settings, false), "Executed flag rules 'Icing' and 'Tower'");
  EXPECT_EQ(DescribeFlagRuleExecution(settings, true), "rule in full: Icing\nrule in full: Tower");
}

TEST(AppendFlagTexts, FlagChanges) {
  const struct {
    std::vector<std::pair<std::string, std::string>> m_aChanges;
    const char* m_sLine;
    const char* m_sDetailed;
  } cases[] = {
      {{}, "Modified flags", "Modified flags"},
      {{{"", "Icing"}}, "Added flag 'Icing'", "Added flag 'Icing'"},
      {{{"Icing", ""}}, "Removed flag 'Icing'", "Removed flag 'Icing'"},
      {{{"Icing", "Ice"}}, "Updated flag 'Ice'", "Updated flag 'Ice'"},
      {{{"icing", "ICING"}}, "", ""},
      {{{"", "A"}, {"b", "B"}, {"C", ""}}, "Modified flags", "Added flag 'A'\n\nRemoved flag 'C'"},
  };
  for (const auto& entry : cases) {
    CModSettingsAddRemoveModifyFlags settings;
    settings.m_modification.m_aRenames = entry.m_aChanges;
    EXPECT_EQ(DescribeFlagModification(settings, false), entry.m_sLine);
    EXPECT_EQ(DescribeFlagModification(settings, true), entry.m_sDetailed);
  }
}

TEST(AppendFlagTexts, TowerShadingSectorsAreNormalisedAndNameTheirLabels) {
  // The mode is left at its default, and the checks below rely on that default reading m_aSensors
  // and not the pairs. They also rely on new sensors generating flag rules unless told otherwise.
  CModSettingsFlagTowerShading settings;
  settings.m_idFlag = "Shade";
  auto& first = settings.m_aSensors.emplace_back();
  first.m_idSpeedColumn = "ws80";
  first.m_sSpeedColumnLabel = "WS80";
  first.m_idDirectionColumn = "wd77";
  first.m_iShadedSectorWidth = 60;
  // The only orientation of this sensor, so its date range does not show in the text. The boom at
  // 10 puts the centre at 190, and a width of 60 gives 160 to 220.
  first.m_aBoomOrientations.push_back({10.0f, {}});
  auto& second = settings.m_aSensors.emplace_back();
  // No label is set for this column, so the ID stands in; being numeric, it appears without
  // quotes.
  second.m_idSpeedColumn = "60";
  second.m_idDirectionColumn = "wd77";
  second.m_iShadedSectorWidth = 40;
  const CDateRange early = Range("2019-01-01T00:00:00", "2020-01-01T00:00:00");
  const CDateRange late = Range("2020-01-01T00:00:00", "2021-01-01T00:00:00");
  // Two orientations, so each gets its own sentence with its interval. 350 + 180 wraps to 170,
  // which gives 150 to 190; the boom at 0 gives 180 and so 160 to 200.
  second.m_aBoomOrientations.push_back({350.0f, early});
  second.m_aBoomOrientations.push_back({0.0f, late});
  // This sensor is switched off below and must not turn up in either form, although it has a
  // label.
  settings.m_aSensors.emplace_back().m_sSpeedColumnLabel = "unused";
  settings.m_aSensors.back().m_bGenerateFlagRules = false;

  EXPECT_EQ(DescribeTowerShadingFlagging(settings, false), "Flagged for tower shading columns 'WS80' and 60");
  const auto zoned = [](const CDateRange& range) {
    return date_time_functions::GetTimeSpanText(range, true, true, false);
  };
  EXPECT_EQ(DescribeTowerShadingFlagging(settings, true),
            "To flag tower shading, applied 'Shade' flag to 'WS80' where 'wd77' is between 160° and 220°\n"
            "To flag tower shading, applied 'Shade' flag to 60 where 'wd77' is between 150° and 190° in interval " +
                zoned(early) +
                "\nTo flag tower shading, applied 'Shade' flag to 60 where 'wd77' is between 160° and 200° in "
                "interval " +
                zoned(late));

  CModSettingsFlagTowerShading pairs;
  pairs.m_iMode = CModSettingsFlagTowerShading::SENSOR_PAIRS;
  pairs.m_idFlag = "7";
  // The list owns the pair; the reference stays good because the pointer is not replaced while the
  // test runs.
  auto& pair = *pairs.m_apSensorPairs.emplace_back(std::make_unique<CModSettingsFlagTowerShading::CSensorPairData>());
  pair.m_sSpeedColumnALabel = "A";
  pair.m_sSpeedColumnBLabel = "B";
  pair.m_sDirectionColumnLabel = "D";
  // The sector crosses north: 5 - 15 wraps to 350, and 350 + 30 wraps to 20.
  pair.m_fSensorAShadedSectorCenter = 5.0f;
  pair.m_iSensorAShadedSectorWidth = 30;
  // A centre with a fraction checks the rounding: 170.6 and 200.6 are written as 171 and 201.
  pair.m_fSensorBShadedSectorCenter = 185.6f;
  pair.m_iSensorBShadedSectorWidth = 30;
  EXPECT_EQ(DescribeTowerShadingFlagging(pairs, false), "Flagged for tower shading columns 'A' and 'B'");
  EXPECT_EQ(DescribeTowerShadingFlagging(pairs, true),
            "To flag tower shading, applied 7 flag to 'A' where 'D' is between 350° and 20°\n"
            "To flag tower shading, applied 7 flag to 'B' where 'D' is between 171° and 201°");
  // With the only pair switched off, the detailed form has no lines and is empty, while the short
  // form still gives its sentence with a count of zero.
  pair.m_bGenerateFlagRules = false;
  EXPECT_EQ(DescribeTowerShadingFlagging(pairs, true), "");
  EXPECT_EQ(DescribeTowerShadingFlagging(pairs, false), "Flagged for tower shading 0 columns");
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
