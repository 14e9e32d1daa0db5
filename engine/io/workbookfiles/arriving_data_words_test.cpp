// What reaches the user when data arrive: a dataset whose flag counts in
// calculations otherwise than the workbook's flag of that name keeps its
// figures and is told so, and stamps the file gives twice are told with
// what became of them. The figures are read off the files themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/io/workbookfiles/arriving_data_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/modifications/revision_stack.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

const CDataFrame& Frame(const CWorkbook& workbook, const std::string& id) {
  return *workbook.GetDataset(id)->m_pDataFrame;
}

// The generic mast in the workbook, the Campbell mast in the one whose
// dataset arrives.
void ImportTwoMasts(CWorkbook& workbook, CWorkbook& arriving) {
  AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {TestDataPath("generic/mast_10min_demo.csv")}),
                    nullptr);
  AddDataToWorkbook(arriving, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {TestDataPath("campbell/toa5_mast_demo.csv")}),
                    nullptr);
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  ASSERT_EQ(arriving.GetAllDatasets().size(), 1u);
}

// Workbooks of either setting meet: each dataset's figures are those of
// its own file under its own setting, before and after, and the import's
// warning names the flag, the dataset and the new ID.
TEST(ArrivingDatasets, KeepTheirFiguresUnderTheirOwnFlagSettingsAndSaySo) {
  const std::string arrivingFile = TestDataPath("generic/mast_10min_demo.csv");
  const std::string openFile = TestDataPath("campbell/toa5_mast_demo.csv");
  // Read apart from the import: every speed, and those below the flagged.
  const std::vector<double> arrivingAll = ColumnOfFile(arrivingFile, "Spd80mN", 0, 1);
  const std::vector<double> openAll = ColumnOfFile(openFile, "Spd80mN", 1, 4);
  ASSERT_EQ(arrivingAll.size(), 188u);
  ASSERT_EQ(openAll.size(), 188u);
  ASSERT_GT(arrivingAll.size() - BelowFlagged(arrivingAll).size(), 0u);
  ASSERT_GT(openAll.size() - BelowFlagged(openAll).size(), 0u);

  struct SCase {
    const char* szWhat;
    bool bOpenCounts;
    bool bArrivingCounts;
    const char* szDetail;
  };
  const std::vector<SCase> cases = {
      {"the workbook excludes, the arriving dataset counts", false, true,
       "`Low quality` of `mast_10min_demo` counts in calculations, the workbook's does not: kept as `Low quality (1)`"},
      {"the workbook counts, the arriving dataset excludes", true, false,
       "`Low quality` of `mast_10min_demo` does not count in calculations, the workbook's does: kept as "
       "`Low quality (1)`"},
      {"both count", true, true, ""},
      {"neither counts", false, false, ""},
  };
  const file_functions::CTemporaryFolder folder("aeolyte_arriving_flags_");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szWhat);
    const std::string opened =
        SaveFlaggedWorkbook(openFile, "Spd80mN", c.bOpenCounts, folder.GetPath() + "site.aeolyx");
    const std::string arriving =
        SaveFlaggedWorkbook(arrivingFile, "Spd80mN", c.bArrivingCounts, folder.GetPath() + "other.aeolyx");
    const SFigures openExpected = OfValues(c.bOpenCounts ? openAll : BelowFlagged(openAll));
    const SFigures arrivingExpected = OfValues(c.bArrivingCounts ? arrivingAll : BelowFlagged(arrivingAll));

    // Before: each in a workbook of its own.
    CWorkbook alone;
    AddDataToWorkbook(alone, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {arriving}), nullptr);
    const SFigures before = AsCalculated(Frame(alone, "mast_10min_demo"), "Spd80mN");
    EXPECT_EQ(before.m_nSteps, arrivingExpected.m_nSteps);
    EXPECT_NEAR(before.m_fMean, arrivingExpected.m_fMean, 1e-5);

    CWorkbook workbook;
    AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {opened}), nullptr);
    const auto results = AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {arriving}), nullptr);
    ASSERT_EQ(workbook.GetDatasetIDs(false), (std::vector<std::string>{"toa5_mast_demo", "mast_10min_demo"}));
    for (const auto& [id, expected] : {std::pair{"mast_10min_demo", arrivingExpected}, std::pair{"toa5_mast_demo", openExpected}}) {
      SCOPED_TRACE(id);
      const SFigures after = AsCalculated(Frame(workbook, id), "Spd80mN");
      EXPECT_EQ(after.m_nSteps, expected.m_nSteps);
      EXPECT_NEAR(after.m_fMean, expected.m_fMean, 1e-5);
      EXPECT_NEAR(after.m_fMaximum, expected.m_fMaximum, 1e-5);
    }
    ASSERT_EQ(results->m_aImportResults.size(), 1u);
    const CModResultsFileImport& told = results->m_aImportResults.front();
    const CFlagManager& arrivingFlags = Frame(workbook, "mast_10min_demo").GetFlagManager();
    if (*c.szDetail == '\0') {
      EXPECT_EQ(told.m_iStatus, CModResultsFileImport::STATUS_SUCCESS);
      EXPECT_FALSE(arrivingFlags.HasFlag("Low quality (1)"));
      EXPECT_TRUE(workbook.AreFlagsEqualInAllDatasets());
      continue;
    }
    EXPECT_EQ(told.m_iStatus, CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS);
    ASSERT_EQ(told.m_aWarnings.size(), 1u);
    EXPECT_EQ(told.m_aWarnings.front().m_sKey, "WARNING_IMPORT_FLAG_KEPT_UNDER_NEW_ID");
    EXPECT_EQ(told.m_aWarnings.front().m_sDetail, c.szDetail);
    // The kept flag carries the steps the file's workbook flagged, with
    // its own setting, and the workbook's flag keeps its own in every
    // dataset.
    ASSERT_NE(arrivingFlags.FindFlag("Low quality (1)"), nullptr);
    EXPECT_EQ(arrivingFlags.FindFlag("Low quality (1)")->m_bIncludeInCalculations, c.bArrivingCounts);
    const CSegmentChain* kept =
        Frame(workbook, "mast_10min_demo").FindColumnByID("Spd80mN")->GetFlaggedSegments().FindChain("Low quality (1)");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetNumberOfTimeSteps(),
              static_cast<std::int64_t>(arrivingAll.size() - BelowFlagged(arrivingAll).size()));
    for (const std::string& id : workbook.GetDatasetIDs(false)) {
      EXPECT_EQ(Frame(workbook, id).GetFlagManager().FindFlag(kFlag)->m_bIncludeInCalculations, c.bOpenCounts) << id;
    }
    // The dataset's history holds the rename as its last revision.
    const CRevisionStack& history = workbook.GetDataset("mast_10min_demo")->m_revisionStack;
    ASSERT_FALSE(history.m_aRevisions.empty());
    CModSettingsAddRemoveModifyFlags renamed;
    ASSERT_TRUE(history.m_aRevisions.back().LoadSnapshots(&renamed, nullptr, nullptr));
    EXPECT_EQ(renamed.m_modification.m_aRenames,
              (std::vector<std::pair<std::string, std::string>>{{"Low quality", "Low quality (1)"}}));

    // Saved and opened again, the figures hold.
    const std::string resaved = folder.GetPath() + "both.aeolyx";
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(resaved, workbook,
                                              MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));
    CWorkbook reopened;
    AddDataToWorkbook(reopened, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {resaved}), nullptr);
    EXPECT_EQ(AsCalculated(Frame(reopened, "mast_10min_demo"), "Spd80mN").m_nSteps, arrivingExpected.m_nSteps);
    EXPECT_EQ(AsCalculated(Frame(reopened, "toa5_mast_demo"), "Spd80mN").m_nSteps, openExpected.m_nSteps);
  }
}

// The arriving dataset's rule flags with its own flag, kept under the new
// ID: run again after the arrival (and in the workbook saved and opened
// again) it flags the steps the file's values give with the arriving
// setting, and the column's figures stay those of its own workbook.
TEST(ArrivingDatasets, TheirFlagRulesFlagWithTheKeptFlag) {
  const std::string arrivingFile = TestDataPath("generic/mast_10min_demo.csv");
  constexpr float kAbove = 8.9995f;
  const std::vector<double> all = ColumnOfFile(arrivingFile, "Spd60mN", 0, 1);
  const std::int64_t high = std::count_if(all.begin(), all.end(), [](double v) { return v > kAbove; });
  ASSERT_EQ(all.size(), 188u);
  ASSERT_GT(high, 0);
  const SFigures expected = OfValues(all);  // the arriving dataset counts its flag

  const file_functions::CTemporaryFolder folder("aeolyte_arriving_rules_");
  const std::string site = SaveFlaggedWorkbook(TestDataPath("campbell/toa5_mast_demo.csv"), "Spd80mN", false,
                                               folder.GetPath() + "site.aeolyx");
  const std::string other = SaveFlaggedWorkbook(arrivingFile, "Spd80mN", true, folder.GetPath() + "other.aeolyx");
  AddRuleToSavedWorkbook(other, MakeRuleAbove("Spd60mN", kAbove));

  const auto expectFlaggedByTheRule = [&](const CWorkbook& workbook, const char* flagID) {
    const CDataset& dataset = *workbook.GetDataset("mast_10min_demo");
    ASSERT_EQ(dataset.m_flagRuleManager.m_aRules.size(), 1u);
    EXPECT_EQ(dataset.m_flagRuleManager.m_aRules.front().m_idFlag, flagID);
    const CDataFrame& frame = *dataset.m_pDataFrame;
    const SFigures figures = AsCalculated(frame, "Spd60mN");
    EXPECT_EQ(figures.m_nSteps, expected.m_nSteps);
    EXPECT_NEAR(figures.m_fMean, expected.m_fMean, 1e-5);
    EXPECT_NEAR(figures.m_fMaximum, expected.m_fMaximum, 1e-5);
    ASSERT_NE(frame.GetFlagManager().FindFlag(flagID), nullptr);
    EXPECT_TRUE(frame.GetFlagManager().FindFlag(flagID)->m_bIncludeInCalculations);
    const auto& segments = frame.FindColumnByID("Spd60mN")->GetFlaggedSegments();
    EXPECT_EQ(segments.GetFlagIDs(), std::set<std::string>{flagID});
    const CSegmentChain* flagged = segments.FindChain(flagID);
    ASSERT_NE(flagged, nullptr);
    EXPECT_EQ(flagged->GetNumberOfTimeSteps(), high);
  };

  {
    SCOPED_TRACE("in a workbook of its own");
    CWorkbook alone;
    AddDataToWorkbook(alone, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {other}), nullptr);
    RunRulesOfDataset(alone, "mast_10min_demo");
    expectFlaggedByTheRule(alone, kFlag);
  }
  CWorkbook workbook;
  AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {site}), nullptr);
  AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {other}), nullptr);
  ASSERT_EQ(workbook.GetDatasetIDs(false), (std::vector<std::string>{"toa5_mast_demo", "mast_10min_demo"}));
  ASSERT_FALSE(workbook.GetDataset("toa5_mast_demo")->m_pDataFrame->GetFlagManager().FindFlag(kFlag)->m_bIncludeInCalculations);
  {
    SCOPED_TRACE("added, run again");
    RunRulesOfDataset(workbook, "mast_10min_demo");
    expectFlaggedByTheRule(workbook, "Low quality (1)");
  }
  const std::string resaved = folder.GetPath() + "both.aeolyx";
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(resaved, workbook,
                                            MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));
  CWorkbook reopened;
  AddDataToWorkbook(reopened, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {resaved}), nullptr);
  {
    SCOPED_TRACE("saved, opened and run again");
    RunRulesOfDataset(reopened, "mast_10min_demo");
    expectFlaggedByTheRule(reopened, "Low quality (1)");
  }
}

// Two flags of one arriving dataset counted otherwise, one flag counted
// alike and one carried on no step: the two keep new IDs, told in one
// warning of the file that brought them; the others take the workbook's.
TEST(ArrivingDatasets, EachFlagCountedOtherwiseIsNamedInTheOneWarningOfItsFile) {
  CWorkbook workbook;
  CWorkbook arriving;
  ASSERT_NO_FATAL_FAILURE(ImportTwoMasts(workbook, arriving));
  CDataFrame& frame = *arriving.GetFirstDataset()->m_pDataFrame;
  SetCountedInCalculations(frame, "Low quality", true);
  SetCountedInCalculations(frame, "Icing", true);
  SetCountedInCalculations(frame, "Tower shading", true);  // carried on no step
  {
    CDataFrameChangerBasic changer(frame);
    CSegmentChain early(frame);
    early.AddTimeStep(0);
    early.AddTimeStep(1);
    changer.FlagColumn("Spd80mN", "Low quality", early, true);
    changer.FlagColumn("Spd60mN", "Icing", early, true);
    changer.FlagColumn("Spd40mN", "Invalid", early, true);  // counted alike
  }
  std::vector<CModResultsFileImport> results(2);
  results[1].SetDatasetOrigin("toa5_mast_demo", true);
  MoveDatasetsIntoWorkbook(workbook, arriving, false, nullptr, results);
  const CDataFrame& arrived = *workbook.GetDataset("toa5_mast_demo")->m_pDataFrame;
  EXPECT_TRUE(results[0].m_aWarnings.empty());
  ASSERT_EQ(results[1].m_aWarnings.size(), 1u);
  EXPECT_EQ(results[1].m_aWarnings[0].m_sDetail,
            "`Icing` of `toa5_mast_demo` counts in calculations, the workbook's does not: kept as `Icing (1)`; "
            "`Low quality` of `toa5_mast_demo` counts in calculations, the workbook's does not: kept as "
            "`Low quality (1)`");
  for (const auto& [id, column] : {std::pair{"Low quality (1)", "Spd80mN"}, std::pair{"Icing (1)", "Spd60mN"}}) {
    ASSERT_NE(arrived.GetFlagManager().FindFlag(id), nullptr) << id;
    EXPECT_TRUE(arrived.GetFlagManager().FindFlag(id)->m_bIncludeInCalculations) << id;
    EXPECT_EQ(AsCalculated(arrived, column).m_nSteps, 188) << column;
  }
  EXPECT_EQ(AsCalculated(arrived, "Spd40mN").m_nSteps, 186);
  EXPECT_FALSE(arrived.GetFlagManager().HasFlag("Tower shading (1)"));
  EXPECT_FALSE(arrived.GetFlagManager().FindFlag("Tower shading")->m_bIncludeInCalculations);
}

// The flag for synthesised steps kept under a new ID: the long-term
// adjustment of the dataset that came along sets it on the steps it
// synthesises, as its own workbook's counted them; the special-purpose IDs
// are the workbook's, as the import makes the datasets' flags alike.
TEST(ArrivingDatasets, TheirAdjustmentsSetTheKeptSynthesisedDataFlag) {
  CWorkbook workbook;
  CWorkbook arriving;
  ASSERT_NO_FATAL_FAILURE(ImportTwoMasts(workbook, arriving));
  CDataFrame& frame = *arriving.GetFirstDataset()->m_pDataFrame;
  const std::string synthesised = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData;
  const CFlag* held = workbook.GetFirstDataset()->m_pDataFrame->GetFlagManager().FindFlag(synthesised);
  ASSERT_NE(held, nullptr) << synthesised;
  SetCountedInCalculations(frame, synthesised, !held->m_bIncludeInCalculations);
  {
    CDataFrameChangerBasic changer(frame);
    CSegmentChain first(frame);
    first.AddTimeStep(0);
    changer.FlagColumn("Spd80mN", synthesised, first, true);
  }
  CLongTermAdjustment& adjustment = AddAdjustment(arriving, "toa5_mast_demo", "toa5_mast_demo");
  ASSERT_NE(adjustment.m_pPathwayInputs->m_pVerticalExtrapolation, nullptr);
  adjustment.m_pPathwayInputs->m_pVerticalExtrapolation->apply_flag = synthesised;

  MoveDatasetsIntoWorkbook(workbook, arriving, false, nullptr);
  const std::string kept = synthesised + " (1)";
  const CDataFrame& arrived = *workbook.GetDataset("toa5_mast_demo")->m_pDataFrame;
  EXPECT_EQ(arrived.GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData, synthesised);
  ASSERT_NE(arrived.GetFlagManager().FindFlag(kept), nullptr);
  EXPECT_NE(arrived.GetFlagManager().FindFlag(kept)->m_bIncludeInCalculations, held->m_bIncludeInCalculations);
  ASSERT_EQ(workbook.m_apAdjustments.size(), 1u);
  const auto& moved = dynamic_cast<const CLongTermAdjustment&>(*workbook.m_apAdjustments.front());
  EXPECT_EQ(moved.m_sTargetDatasetID, "toa5_mast_demo");
  EXPECT_EQ(moved.m_pPathwayInputs->m_pVerticalExtrapolation->apply_flag, kept);
}

// A logger's file whose marker value the import flags as invalid, added to
// a workbook that counts its invalid flag: the marker stays out of the
// speed's figures, as in a workbook of its own, and the import says so.
TEST(ArrivingDatasets, ALoggerFilesMarkedStepsStayOutWhereTheWorkbookCountsTheirFlag) {
  CWorkbook workbook;
  AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {TestDataPath("generic/mast_10min_demo.csv")}),
                    nullptr);
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  SetCountedInCalculations(*workbook.GetFirstDataset()->m_pDataFrame, "Invalid", true);

  const std::string breeze = TestDataPath("import_formats/sentinel/breeze.txt");
  const auto results = AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {breeze}), nullptr);
  ASSERT_EQ(workbook.GetAllDatasets().size(), 2u);
  const CDataset& arrived = *workbook.GetAllDatasets().back();
  // 4.1, 9999 (the lidar's error code), 4.3, 4.4, 4.5 and 4.6 m/s.
  const SFigures speed = AsCalculated(*arrived.m_pDataFrame, "WS 30m");
  EXPECT_EQ(speed.m_nSteps, 5);
  EXPECT_NEAR(speed.m_fMean, (4.1 + 4.3 + 4.4 + 4.5 + 4.6) / 5, 1e-5);
  EXPECT_NEAR(speed.m_fMaximum, 4.6, 1e-5);
  ASSERT_EQ(results->m_aImportResults.size(), 1u);
  const std::vector<SErrorOrWarningMessage>& warnings = results->m_aImportResults.front().m_aWarnings;
  const auto kept = std::find_if(warnings.begin(), warnings.end(), [](const SErrorOrWarningMessage& warning) {
    return warning.m_sKey == "WARNING_IMPORT_FLAG_KEPT_UNDER_NEW_ID";
  });
  ASSERT_NE(kept, warnings.end());
  EXPECT_EQ(kept->m_sDetail, "`Invalid` of `" + arrived.m_sDatasetID +
                                 "` does not count in calculations, the workbook's does: kept as `Invalid (1)`");
  // The workbook's mast keeps counting its own flag.
  EXPECT_TRUE(workbook.GetFirstDataset()->m_pDataFrame->GetFlagManager().FindFlag("Invalid")->m_bIncludeInCalculations);
}

// A logger's file in which one day's hours are written twice, the second
// time over the next day's data: each of the settings for repeated stamps
// makes one day of it and the import says how many stamps repeated, the
// first of them and what became of them.
TEST(ArrivingDatasets, RepeatedStampsAreToldWithWhatBecameOfThem) {
  const file_functions::CTemporaryFolder folder("aeolyte_repeated_stamps_");
  const std::string path = folder.GetPath() + "mast_day_twice.csv";
  WriteDayWrittenTwice(path);
  struct SCase {
    ERepeatedTimestamps eSetting;
    const char* szKey;
  };
  for (const SCase& c : {SCase{ERepeatedTimestamps::AVERAGE, "WARNING_IMPORT_REPEATED_TIME_STAMPS_AVERAGED"},
                         SCase{ERepeatedTimestamps::USE_FIRST, "WARNING_IMPORT_REPEATED_TIME_STAMPS_FIRST_KEPT"},
                         SCase{ERepeatedTimestamps::USE_LAST, "WARNING_IMPORT_REPEATED_TIME_STAMPS_LAST_KEPT"}}) {
    SCOPED_TRACE(c.szKey);
    CWorkbookSettingsAddData request = DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {path});
    request.m_textFileReadSettings.m_timeSeriesConfig.m_eRepeatedTimeStamps.Set(c.eSetting, EHowValueZidSet::BY_USER);
    CWorkbook workbook;
    const auto results = AddDataToWorkbook(workbook, request, nullptr);
    ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
    const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
    EXPECT_EQ(frame.GetNumberOfTimeSteps(), 24);
    EXPECT_EQ(date_time_functions::FormatISO8601DateTime(frame.GetReferenceDate()), "2021-03-04T00:00");
    const std::vector<float>& speeds = frame.FindColumnByID("WS80m_Avg")->GetValues();
    ASSERT_EQ(speeds.size(), 24u);
    for (int hour = 0; hour < 24; ++hour) {
      const double first = 9.0 + 0.1 * hour;
      const double last = 2.0 + 0.05 * hour;
      const double expected = c.eSetting == ERepeatedTimestamps::AVERAGE     ? (first + last) / 2
                              : c.eSetting == ERepeatedTimestamps::USE_FIRST ? first
                                                                             : last;
      EXPECT_NEAR(speeds[static_cast<std::size_t>(hour)], expected, 1e-5) << hour;
    }
    ASSERT_EQ(results->m_aImportResults.size(), 1u);
    const CModResultsFileImport& told = results->m_aImportResults.front();
    EXPECT_EQ(told.m_iStatus, CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS);
    const auto warning = std::find_if(told.m_aWarnings.begin(), told.m_aWarnings.end(),
                                      [&c](const SErrorOrWarningMessage& w) { return w.m_sKey == c.szKey; });
    ASSERT_NE(warning, told.m_aWarnings.end());
    EXPECT_EQ(warning->m_sDetail, "24 time stamps repeated, the first 2021-03-04 00:00:00; 24 rows merged into them");
  }
}

}  // namespace

namespace {

// Ten-minute rows from 2021-03-04 00:00 to 01:50 with 00:20 written twice
// (5.02, then 6.50 m/s), with or without the row of 01:00: the speeds of
// the rows in file order.
std::vector<double> WriteStampTwice(const std::string& path, bool withoutOneOClock) {
  std::ofstream file(path);
  file << "Site: Test mast\r\nTimestamp,WS80m_Avg,WD78m_Avg\r\n";
  std::vector<double> speeds;
  for (int minutes = 0; minutes < 120; minutes += 10) {
    if (withoutOneOClock && minutes == 60) {
      continue;
    }
    const std::vector<double> given = minutes == 20 ? std::vector<double>{5.02, 6.50} : std::vector<double>{4.0 + minutes / 20.0};
    for (const double speed : given) {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "2021-03-04 %02d:%02d", minutes / 60, minutes % 60);
      file << stamp << ',' << speed << ",180\r\n";
      speeds.push_back(speed);
    }
  }
  return speeds;
}

}  // namespace

// A stamp given twice with the next step missing is re-spaced onto the
// regular series, as the program always did, and now told as the
// averaging is: the same file with that step present is averaged.
TEST(ArrivingDatasets, RepeatedStampsBesideAMissingStepAreReSpacedAndTold) {
  const file_functions::CTemporaryFolder folder("aeolyte_respaced_stamps_");
  for (const bool gap : {true, false}) {
    SCOPED_TRACE(gap ? "01:00 missing" : "no step missing");
    const std::string path = folder.GetPath() + (gap ? "mast_gap.csv" : "mast_nogap.csv");
    const std::vector<double> rows = WriteStampTwice(path, gap);
    CWorkbook workbook;
    const auto results =
        AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {path}), nullptr);
    ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
    const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
    EXPECT_EQ(date_time_functions::FormatISO8601DateTime(frame.GetReferenceDate()), "2021-03-04T00:00");
    const std::vector<float>& speeds = frame.FindColumnByID("WS80m_Avg")->GetValues();
    ASSERT_EQ(speeds.size(), 12u);
    // Re-spaced: row i at 00:00 + 10 min x i, so that 6.50 stands at 00:30
    // and the file's 00:30 to 00:50 at 00:40 to 01:00. Averaged: 00:20
    // holds the mean, every other stamp its own row.
    std::vector<double> expected = rows;
    if (!gap) {
      expected = {rows[0], rows[1], (5.02 + 6.50) / 2};
      expected.insert(expected.end(), rows.begin() + 4, rows.end());
    }
    ASSERT_EQ(expected.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
      EXPECT_NEAR(speeds[i], expected[i], 1e-5) << "step " << i;
    }
    ASSERT_EQ(results->m_aImportResults.size(), 1u);
    const CModResultsFileImport& told = results->m_aImportResults.front();
    EXPECT_EQ(told.m_iStatus, CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS);
    const auto named = [&told](const char* key) {
      return std::find_if(told.m_aWarnings.begin(), told.m_aWarnings.end(),
                          [key](const SErrorOrWarningMessage& w) { return w.m_sKey == key; });
    };
    const auto respaced = named("WARNING_IMPORT_REPEATED_TIME_STAMPS_RESPACED");
    const auto averaged = named("WARNING_IMPORT_REPEATED_TIME_STAMPS_AVERAGED");
    ASSERT_NE(gap ? respaced : averaged, told.m_aWarnings.end());
    EXPECT_EQ(gap ? averaged : respaced, told.m_aWarnings.end());
    EXPECT_EQ((gap ? respaced : averaged)->m_sDetail,
              gap ? "1 time stamp repeated, the first 2021-03-04 00:20:00; 4 rows re-spaced onto the regular series of "
                    "time steps"
                  : "1 time stamp repeated, the first 2021-03-04 00:20:00; 1 row merged into them");
  }
}

namespace {

// Keeps what the changer reports.
class CKeepingReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

struct SCounted {
  std::int64_t m_nArriving = 0;
  std::int64_t m_nOpen = 0;
};

SCounted CountedSteps(const CWorkbook& workbook) {
  return {AsCalculated(Frame(workbook, "mast_10min_demo"), "Spd80mN").m_nSteps,
          AsCalculated(Frame(workbook, "toa5_mast_demo"), "Spd80mN").m_nSteps};
}

// Whether every dataset gives each flag ID one setting.
bool EachFlagCountsOneWay(const CWorkbook& workbook) {
  for (const CDataset* one : workbook.GetAllDatasets()) {
    for (const CFlag& flag : one->m_pDataFrame->GetFlagManager().GetFlagList()) {
      for (const CDataset* other : workbook.GetAllDatasets()) {
        const CFlag* held = other->m_pDataFrame->GetFlagManager().FindFlag(flag.m_sFlagID);
        if (held != nullptr && held->m_bIncludeInCalculations != flag.m_bIncludeInCalculations) {
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

// The rename that kept the arriving dataset's flag is not undone apart
// from the arrival: the undo is refused, saying which flag, and the
// figures of both datasets hold, also saved and opened again. A file an
// earlier release saved with the clash (the undo made at the dataset's
// own level, as that release let it) opens with the clash resolved as
// the arrival resolves it, and told.
TEST(ArrivingDatasets, TheKeptFlagsRenameIsNotUndoneApartFromTheArrival) {
  const std::string arrivingFile = TestDataPath("generic/mast_10min_demo.csv");
  const std::string openFile = TestDataPath("campbell/toa5_mast_demo.csv");
  const std::vector<double> arrivingAll = ColumnOfFile(arrivingFile, "Spd80mN", 0, 1);
  const std::vector<double> openAll = ColumnOfFile(openFile, "Spd80mN", 1, 4);
  const file_functions::CTemporaryFolder folder("aeolyte_kept_flag_undo_");
  for (const bool arrivingCounts : {true, false}) {
    SCOPED_TRACE(arrivingCounts ? "the arriving dataset counts its flag" : "the workbook counts its flag");
    const std::string opened =
        SaveFlaggedWorkbook(openFile, "Spd80mN", !arrivingCounts, folder.GetPath() + "site.aeolyx");
    const std::string arriving =
        SaveFlaggedWorkbook(arrivingFile, "Spd80mN", arrivingCounts, folder.GetPath() + "other.aeolyx");
    // Each file's figures under its own setting, read off the files.
    const SCounted expected{
        static_cast<std::int64_t>((arrivingCounts ? arrivingAll : BelowFlagged(arrivingAll)).size()),
        static_cast<std::int64_t>((arrivingCounts ? BelowFlagged(openAll) : openAll).size())};
    ASSERT_NE(BelowFlagged(arrivingAll).size(), arrivingAll.size()) << "the flag moves the figures";
    ASSERT_NE(BelowFlagged(openAll).size(), openAll.size()) << "the flag moves the figures";

    CWorkbook workbook;
    AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {opened}), nullptr);
    const auto added =
        AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {arriving}), nullptr);
    // What the open windows' filters follow.
    EXPECT_EQ(added->m_aKeptFlagIDs,
              (std::vector<std::pair<std::string, std::string>>{{"Low quality", "Low quality (1)"}}));
    const SCounted before = CountedSteps(workbook);
    EXPECT_EQ(before.m_nArriving, expected.m_nArriving);
    EXPECT_EQ(before.m_nOpen, expected.m_nOpen);
    const std::size_t revisions = workbook.GetDataset("mast_10min_demo")->m_revisionStack.m_aRevisions.size();

    const auto receiver = std::make_shared<CKeepingReceiver>();
    {
      CWorkbookChanger changer(workbook, receiver);
      EXPECT_FALSE(changer.UndoLastRevision("mast_10min_demo"));
    }
    const std::vector<callbacks::general_exception> told = receiver->GetExceptions();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_STREQ(told.front().what(), "ERROR_UNDO_WOULD_GIVE_FLAG_TWO_SETTINGS");
    EXPECT_EQ(told.front().GetDetail(), std::string("`Low quality` of `mast_10min_demo` would ") +
                                            (arrivingCounts ? "count" : "not count") +
                                            " in calculations, that of `toa5_mast_demo` " +
                                            (arrivingCounts ? "does not" : "counts"));
    EXPECT_EQ(workbook.GetDataset("mast_10min_demo")->m_revisionStack.m_aRevisions.size(), revisions);
    EXPECT_TRUE(EachFlagCountsOneWay(workbook));
    const SCounted refused = CountedSteps(workbook);
    EXPECT_EQ(refused.m_nArriving, expected.m_nArriving);
    EXPECT_EQ(refused.m_nOpen, expected.m_nOpen);
    const std::string resaved = folder.GetPath() + "both.aeolyx";
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(resaved, workbook,
                                              MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));
    CWorkbook reopened;
    const auto reopenResults =
        AddDataToWorkbook(reopened, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {resaved}), nullptr);
    EXPECT_EQ(CountedSteps(reopened).m_nArriving, expected.m_nArriving);
    EXPECT_EQ(CountedSteps(reopened).m_nOpen, expected.m_nOpen);
    EXPECT_TRUE(reopenResults->m_aImportResults.front().m_aWarnings.empty() ||
                reopenResults->m_aImportResults.front().m_aWarnings.front().m_sKey !=
                    "WARNING_IMPORT_FILE_FLAG_KEPT_UNDER_NEW_ID")
        << "nothing to resolve";

    // The clash as an earlier release saved it.
    ASSERT_TRUE(CDatasetChanger(*workbook.GetDataset("mast_10min_demo")).UndoLastRevision());
    ASSERT_FALSE(EachFlagCountsOneWay(workbook));
    const std::string clashing = folder.GetPath() + "clash.aeolyx";
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(clashing, workbook,
                                              MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));
    CWorkbook resolved;
    const auto results =
        AddDataToWorkbook(resolved, DocumentRequest(CWorkbookSettingsAddData::MODE_OPEN, {clashing}), nullptr);
    ASSERT_EQ(resolved.GetDatasetIDs(false), (std::vector<std::string>{"toa5_mast_demo", "mast_10min_demo"}));
    EXPECT_TRUE(EachFlagCountsOneWay(resolved));
    const SCounted after = CountedSteps(resolved);
    EXPECT_EQ(after.m_nArriving, expected.m_nArriving);
    EXPECT_EQ(after.m_nOpen, expected.m_nOpen);
    ASSERT_EQ(results->m_aImportResults.size(), 1u);
    const auto& warnings = results->m_aImportResults.front().m_aWarnings;
    const auto warning = std::find_if(warnings.begin(), warnings.end(), [](const SErrorOrWarningMessage& w) {
      return w.m_sKey == "WARNING_IMPORT_FILE_FLAG_KEPT_UNDER_NEW_ID";
    });
    ASSERT_NE(warning, warnings.end());
    const CFlag* kept = Frame(resolved, "mast_10min_demo").GetFlagManager().FindFlag("Low quality (2)");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_bIncludeInCalculations, arrivingCounts);
    EXPECT_EQ(warning->m_sDetail, std::string("`Low quality` of `mast_10min_demo` ") +
                                      (arrivingCounts ? "counts" : "does not count") +
                                      " in calculations, that of `toa5_mast_demo` " +
                                      (arrivingCounts ? "does not" : "does") + ": kept as `Low quality (2)`");
  }
}
