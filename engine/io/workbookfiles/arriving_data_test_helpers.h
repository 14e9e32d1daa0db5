#pragma once
// Files and figures for the tests of data arriving in a workbook: logger
// files read apart from the import, a workbook of a logger file with its
// high speeds flagged (and a rule that flags them), the figures
// calculations take, and a logger's file with one day's hours written
// twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib::testing {

inline constexpr char kFlag[] = "Low quality";
inline constexpr float kFlaggedFrom = 9.0f;  // speeds flagged as of low quality

// A request with the time-stamp settings the program's document gives.
inline CWorkbookSettingsAddData DocumentRequest(std::int32_t mode, std::vector<std::string> files) {
  CWorkbookSettingsAddData request;
  request.m_iMode = mode;
  request.m_asFiles = std::move(files);
  // What the program's document asks for.
  CTimeSeriesConfigParameters& config = request.m_textFileReadSettings.m_timeSeriesConfig;
  config.m_bSortOutOfOrderTimeStamps.Set(true, EHowValueZidSet::BY_USER);
  config.m_eRepeatedTimeStamps.Set(ERepeatedTimestamps::AVERAGE, EHowValueZidSet::BY_USER);
  return request;
}

// One column of a comma-separated logger file, read apart from the
// import: the cells after `skippedLines` lines, blanks left out.
inline std::vector<double> ColumnOfFile(const std::string& path, const std::string& label, int labelLine, int skippedLines) {
  std::ifstream file(path);
  std::string line;
  std::size_t position = std::string::npos;
  std::vector<double> values;
  for (int n = 0; std::getline(file, line); ++n) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) {
      cells.push_back(cell);
    }
    if (n == labelLine) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == label) {
          position = i;
        }
      }
    } else if (n >= skippedLines && position < cells.size() && !cells[position].empty()) {
      values.push_back(std::stod(cells[position]));
    }
  }
  return values;
}

struct SFigures {
  std::int64_t m_nSteps = 0;
  double m_fMean = 0.0;
  double m_fMaximum = 0.0;
};

inline SFigures OfValues(const std::vector<double>& values) {
  SFigures figures;
  double sum = 0.0;
  for (const double value : values) {
    ++figures.m_nSteps;
    sum += value;
    figures.m_fMaximum = std::max(figures.m_fMaximum, value);
  }
  figures.m_fMean = sum / static_cast<double>(figures.m_nSteps);
  return figures;
}

// The column's steps and figures as calculations take them in its
// workbook: by the flags the workbook counts.
inline SFigures AsCalculated(const CDataFrame& frame, const std::string& columnID) {
  CFilterCriteria filter(frame);
  const CSegmentChain used = GetFilteredSegmentChain(frame, {columnID}, filter);
  const std::vector<float>& values = frame.FindColumnByID(columnID)->GetValues();
  std::vector<double> taken;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(values.size()); ++i) {
    if (used.ContainsTimeStep(i) && values[static_cast<std::size_t>(i)] != MissingValue) {
      taken.push_back(values[static_cast<std::size_t>(i)]);
    }
  }
  return OfValues(taken);
}

// The frame's flag of the ID counts in calculations or not, as a user sets
// it; a failure when the frame has no such flag.
inline void SetCountedInCalculations(CDataFrame& frame, const std::string& flagID, bool counted) {
  CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
  const CFlag* found = flags.FindFlag(flagID);
  ASSERT_NE(found, nullptr) << flagID;
  CFlag flag = *found;
  flag.m_bIncludeInCalculations = counted;
  flags.UpdateFlag(flag);
}

// The file imported into a workbook of its own, its flag counted or not,
// the column's speeds from kFlaggedFrom on flagged with it, saved.
inline std::string SaveFlaggedWorkbook(const std::string& logger, const std::string& columnID, bool counted,
                                const std::string& path) {
  CWorkbook workbook;
  AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {logger}), nullptr);
  EXPECT_EQ(workbook.GetAllDatasets().size(), 1u);
  CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
  SetCountedInCalculations(frame, kFlag, counted);
  CSegmentChain high(frame);
  const std::vector<float>& values = frame.FindColumnByID(columnID)->GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != MissingValue && values[i] >= kFlaggedFrom) {
      high.AddTimeStep(static_cast<std::int64_t>(i));
    }
  }
  {
    CDataFrameChangerBasic changer(frame);
    changer.FlagColumn(columnID, kFlag, high, true);
  }
  EXPECT_TRUE(
      SWorkbookSaver().SaveWorkbook(path, workbook, MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));
  return path;
}

// The rule of the value of one column above the threshold, flagging that
// column with kFlag; it names the column alone, so that it applies in any
// dataset that has it.
inline CFlagRuleDefinition MakeRuleAbove(const std::string& columnID, float above) {
  CFlagRuleDefinition rule;
  rule.m_sName = columnID + " above " + std::to_string(above);
  rule.m_idFlag = kFlag;
  CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
  criterion.m_eType = ECriterionType::VALUE_OF;
  criterion.m_eComparison = EComparison::GREATER_THAN;
  criterion.m_fParameter1 = above;
  criterion.m_columnExpression1.SetLimitingColumn(TriKey("", "", columnID));
  rule.SetColumnsToFlag({columnID});
  return rule;
}

// The saved workbook's first dataset takes the rule, saved again.
inline void AddRuleToSavedWorkbook(const std::string& path, const CFlagRuleDefinition& rule) {
  CWorkbook workbook;
  AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {path}), nullptr);
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  ASSERT_NE(workbook.GetFirstDataset()->m_flagRuleManager.AddRule(rule), 0);
  ASSERT_TRUE(
      SWorkbookSaver().SaveWorkbook(path, workbook, MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));
}

// The dataset's rules run through the changer as Flag With Rules runs them.
inline void RunRulesOfDataset(CWorkbook& workbook, const std::string& datasetID) {
  const CDataset* dataset = workbook.FindDataset(datasetID);
  ASSERT_NE(dataset, nullptr) << datasetID;
  CModSettingsExecuteFlagRules settings;
  settings.m_idDataset = datasetID;
  settings.m_iSessionStep = kSessionStepClose;
  settings.m_aRules = dataset->m_flagRuleManager.m_aRules;
  CWorkbookChanger changer(workbook);
  const std::shared_ptr<IModResults> results = changer.ModifyDataset(settings, {});
  ASSERT_NE(results, nullptr);
}

// The speeds below those flagged.
inline std::vector<double> BelowFlagged(const std::vector<double>& values) {
  std::vector<double> kept;
  std::copy_if(values.begin(), values.end(), std::back_inserter(kept), [](double v) { return v < kFlaggedFrom; });
  return kept;
}

// Hourly, 2021-03-04 00:00 to 23:00 twice: first 9.0 + 0.1 h m/s and
// 180 degrees, then 2.0 + 0.05 h m/s and 200 degrees.
inline void WriteDayWrittenTwice(const std::string& path) {
  std::ofstream file(path);
  file << "Site: Test mast\r\nTimestamp,WS80m_Avg,WD78m_Avg\r\n";
  for (int pass = 0; pass < 2; ++pass) {
    for (int hour = 0; hour < 24; ++hour) {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "2021-03-04 %02d:00", hour);
      const double speed = pass == 0 ? 9.0 + 0.1 * hour : 2.0 + 0.05 * hour;
      file << stamp << ',' << speed << ',' << (pass == 0 ? 180 : 200) << "\r\n";
    }
  }
}

}  // namespace aeolyx_engine_lib::testing
