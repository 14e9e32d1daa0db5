/*
 * Checks the workbook-wide queries of CWorkbookSpy against small workbooks built by hand in
 * memory. AddDataset puts a dataset with one day of data into a workbook, the tests then alter
 * metadata, columns or flags through the frame it returns and read the answers from
 * workbook.GetSpy(). A spy fetched once is queried again after later edits, so its answers have to
 * follow the model as it is at the call. In the cache and background tests the order of calls is
 * itself part of what is checked.
 */
#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/primary_column_settings.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::SetGrid;

// The returned frame belongs to the dataset, which the workbook owns through a unique_ptr. Adding
// more datasets may move the pointers in m_apDatasets but not the datasets themselves, so a test
// can hold several of these references at once. The ID doubles as the nickname until a test
// overwrites it.
CDataFrame& AddDataset(CWorkbook& workbook, const std::string& id, std::int32_t type, bool active = true) {
  auto dataset = std::make_unique<CDataset>();
  dataset->m_sDatasetID = id;
  dataset->m_pWorkbook = &workbook;
  dataset->m_bActive = active;
  CDataFrame& frame = *dataset->m_pDataFrame;
  // 144 steps of ten minutes make exactly one day, from midnight to midnight.
  SetGrid(frame, "2020-01-01T00:00:00", kTenMinutes, 144);
  frame.GetMetadataForWriting(TestWriteKey()).m_eStationType = type;
  frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = id;
  workbook.m_apDatasets.push_back(std::move(dataset));
  return frame;
}

TEST(WorkbookSpy, NicknamesAndColours) {
  CWorkbook workbook;
  AddDataset(workbook, "D1", 0).GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast";
  AddDataset(workbook, "D2", 0).GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast (1)";
  AddDataset(workbook, "D3", 0).GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast (9)";
  AddDataset(workbook, "D4", 0).GetMetadataForWriting(TestWriteKey()).m_sNickname = "Site [3]";
  const CWorkbookSpy& spy = workbook.GetSpy();
  // The answer follows the order of the request, not that of the workbook, and an unknown ID
  // leaves an empty text in its place, so positions still match the IDs asked for.
  EXPECT_EQ(spy.GetDatasetNicknames({"D2", "Unknown", "D1"}), (std::vector<std::string>{"Mast (1)", "", "Mast"}));
  struct SCase {
    const char* proposal;
    const char* expected;
  };
  // "Mast" and "Mast (1)" are taken, so "Mast" becomes "Mast (2)". A proposal that already ends in
  // a number counts on from it: "Mast (9)" gives "Mast (10)" although (2) is free, and "Site [3]"
  // keeps its square brackets. "mast" comes back unchanged because the comparison respects case.
  for (const SCase& c : {SCase{"Mast", "Mast (2)"}, SCase{"Mast (9)", "Mast (10)"}, SCase{"Site [3]", "Site [4]"},
                         SCase{"New", "New"}, SCase{"mast", "mast"}}) {
    EXPECT_EQ(spy.MakeUniqueNickname(c.proposal), c.expected) << c.proposal;
  }

  // Chosen by the user, assigned automatically with the same colour, set by a change.
  const std::uint32_t colors[] = {0x112233, 0x112233, 0x445566, 0x778899};
  const std::int32_t levels[] = {SDataFrameMetadata::SET_EXPLICITLY, SDataFrameMetadata::LEVEL_1,
                                 SDataFrameMetadata::LEVEL_2, SDataFrameMetadata::SET_EXPLICITLY};
  for (std::size_t i = 0; i < 4; ++i) {
    workbook.m_apDatasets[i]->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_crColor = colors[i];
    workbook.m_apDatasets[i]->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_iColorSourceLevel = levels[i];
  }
  // D2 has the same colour as D1 but at LEVEL_1, so 0x112233 is listed once here, for D1, while
  // the full list below keeps it twice. D3 is left out because its level is not SET_EXPLICITLY.
  EXPECT_EQ(spy.GetUserChosenDatasetColors(), (std::vector<std::uint32_t>{0x112233, 0x778899}));
  EXPECT_EQ(spy.GetDatasetColors(), (std::vector<std::uint32_t>{0x112233, 0x112233, 0x445566, 0x778899}));
  // An unknown dataset yields 0, which cannot be told apart from a dataset whose colour is 0.
  EXPECT_EQ(spy.GetDatasetColor("Unknown"), 0u);
}

TEST(WorkbookSpy, DatasetsByTypeActivityAndContents) {
  CWorkbook workbook;
  AddDataset(workbook, "Mast", 0);
  AddDataset(workbook, "Scada", 5);
  AddDataset(workbook, "Other", 7);
  AddDataset(workbook, "Lidar", 3, false);
  CDataFrame& sodar = AddDataset(workbook, "Sodar", 4);
  // Replaces the one-day grid from AddDataset by three days, 31 December to the end of 2 January.
  SetGrid(sodar, "2019-12-31T00:00:00", kTenMinutes, 3 * 144);  // touches two calendar years
  const CWorkbookSpy& spy = workbook.GetSpy();

  // Types 0 and 4 count as measurements here, 5 and 7 do not. Lidar is missing because it is
  // inactive.
  EXPECT_EQ(spy.GetActiveMeasurementDatasetIDs(), (std::vector<std::string>{"Mast", "Sodar"}));
  // An unknown ID is answered with the dataset of type 7. The next check shows that this query
  // also looks at inactive datasets, since Lidar finds itself.
  EXPECT_EQ(spy.GetDatasetIDsOfSameType("Unknown"), std::vector<std::string>{"Other"});
  EXPECT_EQ(spy.GetDatasetIDsOfSameType("Lidar"), std::vector<std::string>{"Lidar"});
  // Lidar has type 3 and stands earlier in the workbook, but it is inactive, so the search goes on
  // to Sodar.
  EXPECT_EQ(spy.GetFirstActiveDatasetIDOfTypes({3, 4}), "Sodar");
  EXPECT_EQ(spy.GetFirstActiveDatasetIDOfTypes({6}), "");
  EXPECT_EQ(spy.GetExistingDatasetIDs({"Other", "Unknown", "Mast"}), (std::vector<std::string>{"Other", "Mast"}));
  EXPECT_EQ(spy.GetActiveDatasetIDsSpanningYears(2), std::vector<std::string>{"Sodar"});
  // The number of years is a minimum: Sodar touches two and is still among the four active
  // datasets found for one.
  EXPECT_EQ(spy.GetActiveDatasetIDsSpanningYears(1).size(), 4u);

  EXPECT_TRUE(spy.GetActiveDatasetIDsWithTurbulenceData().empty());
  AddColumn(*workbook.GetDataset("Mast")->m_pDataFrame, "WS_SD", 3, 2);
  // The reference is kept so that the visibility of this one column can be switched below without
  // looking it up again.
  CDataColumn& ti = AddColumn(*workbook.GetDataset("Scada")->m_pDataFrame, "TI", 10, 1);
  ti.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::VISIBLE;
  AddColumn(*workbook.GetDataset("Lidar")->m_pDataFrame, "WS_SD", 3, 2);  // not active
  EXPECT_EQ(spy.GetActiveDatasetIDsWithTurbulenceData(), (std::vector<std::string>{"Mast", "Scada"}));
  // Hiding its only turbulence column takes Scada out of the answer, so the list has to be worked
  // out from the current visibility at each call.
  ti.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  EXPECT_EQ(spy.GetActiveDatasetIDsWithTurbulenceData(), std::vector<std::string>{"Mast"});

  // Three columns were added to this workbook, yet a single entry comes back.
  EXPECT_EQ(spy.GetColumnDisplaySettingsInUse().size(), 1u);
}

TEST(WorkbookSpy, FlagsAcrossDatasets) {
  CWorkbook workbook;
  CDataFrame& a = AddDataset(workbook, "A", 0);
  CDataFrame& b = AddDataset(workbook, "B", 0);
  AddDataset(workbook, "C", 0, false);
  // Defines the flag in the frame and then sets it on a segment at the start of the first column,
  // because a flag that is merely defined marks no data. The column is created on the first call
  // for a frame and reused afterwards, so both flags of a frame sit on the same column.
  const auto flag = [](CDataFrame& frame, const CFlag& definition) {
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(definition);
    CDataColumn* column = frame.GetColumnSlots().empty() ? &AddColumn(frame, "WS", 3, 1) : frame.GetColumnSlots()[0].get();
    column->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(definition.m_sFlagID, CSegmentChain(frame, CSegment(0, 0)));
  };
  const CWorkbookSpy& spy = workbook.GetSpy();
  flag(a, CFlag("Icing", 1, true, false, ""));
  flag(a, CFlag("Synthesized", 2, true, true, ""));
  // A dataset compared with itself alone has nothing to differ from, which gives 0.
  EXPECT_EQ(spy.CompareFlagsOfDatasets({"A"}), 0);
  flag(b, CFlag("ICING", 1, true, false, ""));
  // B has "ICING" where A has "Icing", and no Synthesized yet. That counts as the mildest
  // difference, 1.
  EXPECT_EQ(spy.CompareFlagsOfDatasets({"A", "B"}), 1);
  flag(b, CFlag("Synthesized", 3, true, true, ""));  // another colour
  // Colour 2 in A against 3 in B raises the result to 2.
  EXPECT_EQ(spy.CompareFlagsOfDatasets({"A", "B"}), 2);
  // The fourth argument of CFlag says whether flagged data is included in calculations. Icing is
  // now excluded in A and included in B, which gives 3. The colour difference is still there, so
  // the gravest difference decides, and the unknown ID changes nothing.
  b.GetFlagManagerForWriting(TestWriteKey()).UpdateFlag(CFlag("ICING", 1, true, true, ""));
  EXPECT_EQ(spy.CompareFlagsOfDatasets({"A", "B", "Unknown"}), 3);

  // A union of texts: spellings of one flag stay apart.
  EXPECT_EQ(spy.GetFlagIDsUsedInDatasets({"A", "B"}), (std::set<std::string>{"ICING", "Icing", "Synthesized"}));
  // IDs are looked up without regard to case, so "synthesized" finds "Synthesized", and an unknown
  // ID is dropped without leaving a gap. The ID for unflagged data is found although the test
  // never defines such a flag.
  const std::vector<CFlag> found = spy.GetFlagsByID({kUnflaggedDataFlagID, "synthesized", "Unknown"});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].m_sFlagID, kUnflaggedDataFlagID);
  EXPECT_EQ(found[1].m_iColor, 2u);  // the first dataset's

  // Included in calculations in A: Synthesized; in B: Icing and Synthesized.
  EXPECT_EQ(spy.GetFlagIDsCommonToActiveDatasets(), std::set<std::string>{"Synthesized"});
  EXPECT_EQ(spy.GetPreferredSynthesizedDataFlagID(), "Synthesized");
  // Once B excludes Synthesized from calculations, the intersection is empty and there is no
  // preferred flag left, which is reported as an empty text.
  b.GetFlagManagerForWriting(TestWriteKey()).UpdateFlag(CFlag("Synthesized", 3, true, false, ""));
  EXPECT_TRUE(spy.GetFlagIDsCommonToActiveDatasets().empty());
  EXPECT_EQ(spy.GetPreferredSynthesizedDataFlagID(), "");
}

TEST(WorkbookSpy, CacheSlotsFollowTheirKeys) {
  // An empty result is enough, because the test checks whether a slot holds something and not what
  // it holds.
  struct CResult final : ICachedResult {};
  CWorkbook workbook;
  AddDataset(workbook, "A", 0);
  CWorkbookCache& cache = workbook.GetSpy().GetCache();
  cache.GetWorkbookFilterSubset().SetCachedResult(std::make_unique<CResult>());
  cache.GetWorkbookResult() = std::make_unique<CResult>();
  CWorkbookCache::CCacheSubset& other = cache.GetOtherFilterSubset();
  const CFilterCriteria filter(workbook);
  // True means that the criteria differ from the slot's key. The key therefore has to be set
  // before the result is stored, as a change of key is what makes an old result invalid.
  EXPECT_TRUE(other.SetFilterCriteria(filter));
  other.SetCachedResult(std::make_unique<CResult>());
  EXPECT_FALSE(other.SetFilterCriteria(filter));  // equal criteria keep the result
  EXPECT_NE(other.GetCachedResult(), nullptr);

  // The references taken above are read again after the reset, so the reset has to empty the slots
  // in place rather than replace the cache.
  workbook.GetSpy().ResetCache();
  EXPECT_EQ(cache.GetWorkbookFilterSubset().GetCachedResult(), nullptr);
  ASSERT_NE(cache.GetWorkbookFilterSubset().GetFilterCriteria(), nullptr);
  // The first slot is always keyed by the workbook's own filter, so after a reset it holds
  // criteria equal to those built from the workbook.
  EXPECT_TRUE(*cache.GetWorkbookFilterSubset().GetFilterCriteria() == filter);
  EXPECT_EQ(other.GetCachedResult(), nullptr);
  EXPECT_NE(other.GetFilterCriteria(), nullptr);  // the second slot keeps its key
  EXPECT_EQ(cache.GetWorkbookResult(), nullptr);
}

TEST(WorkbookSpy, HeightsAndPrimaryColumnsOfActiveDatasets) {
  CWorkbook workbook;
  CDataFrame& mast = AddDataset(workbook, "Mast", 0);
  AddColumn(mast, "WS80", 3, 1, 80.0f);
  AddColumn(mast, "WS79", 3, 1, 79.5f);  // the same level as 80 m
  AddColumn(mast, "T2", 6, 1, 2.0f);
  CDataFrame& lidar = AddDataset(workbook, "Lidar", 3);
  AddColumn(lidar, "WS40", 3, 1, 40.0f);
  AddColumn(lidar, "WS100", 3, 1, 100.0f);
  AddColumn(lidar, "WD100", 5, 1, 100.0f);
  CDataFrame& idle = AddDataset(workbook, "Idle", 3, false);
  AddColumn(idle, "WS40", 3, 1, 40.0f);
  AddColumn(idle, "WS100", 3, 1, 100.0f);
  // Heights closer than this threshold count as one level: 80 and 79.5 differ by 0.5, below 1.0,
  // so Mast has a single wind speed height.
  for (CDataFrame* frame : {&mast, &lidar, &idle}) {
    frame->GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
  }
  const CWorkbookSpy& spy = workbook.GetSpy();
  // Lidar has 40 and 100 for type 3. Idle has the same two heights but is inactive. For type 5
  // there is just one column, hence the empty answer below.
  EXPECT_EQ(spy.GetDatasetIDsWithSeveralHeights(3), std::vector<std::string>{"Lidar"});
  EXPECT_TRUE(spy.GetDatasetIDsWithSeveralHeights(5).empty());

  // The settings list types in their order; a type without a column of the
  // frame has no primary column and is left out.
  auto& settings = mast.GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings;
  settings.clear();
  settings.emplace_back(6, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, "");
  settings.emplace_back(7, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, "");
  settings.emplace_back(3, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, "");
  auto& lidarSettings = lidar.GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings;
  lidarSettings.clear();
  lidarSettings.emplace_back(5, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, "");
  lidarSettings.emplace_back(3, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, "");
  // Mast contributes 6 and 3, as it has no column of type 7. Lidar then adds 5, and its 3 is
  // already listed, so types appear once, in the order they are first met.
  EXPECT_EQ(spy.GetTypesWithPrimaryColumn(), (std::vector<std::int32_t>{6, 3, 5}));
}

TEST(WorkbookSpy, BackgroundWorkOfEveryDataset) {
  CWorkbook workbook;
  CDataFrame& active = AddDataset(workbook, "A", 0);
  CDataFrame& inactive = AddDataset(workbook, "B", 0, false);
  for (CDataFrame* frame : {&active, &inactive}) {
    AddColumn(*frame, "WS", 3, 1);
  }
  CWorkbookSpy& spy = workbook.GetSpy();
  spy.RestartBackgroundWork();  // the active datasets only
  // Waiting hands out the result of the finished work; a frame for which nothing was started has
  // none.
  EXPECT_TRUE(active.GetSpy().WaitForBackgroundWork().has_value());
  EXPECT_FALSE(inactive.GetSpy().WaitForBackgroundWork().has_value());

  // Starts the work again, as the wait above has already consumed the first result.
  spy.RestartBackgroundWork();
  spy.RaiseBackgroundStopFlags();  // does not wait; the stop below does
  spy.StopBackgroundWork();
  EXPECT_FALSE(active.GetSpy().TakeBackgroundResult().has_value());  // the result was dropped

  EXPECT_TRUE(spy.AreCalculatedColumnsReady());
  // The column becomes a calculated one whose values are still to be computed, which turns the
  // answer from ready to not ready.
  aeolyx_engine_lib::testing::MakeCalculated(AddColumn(inactive, "C", 3, 1), 100);
  EXPECT_FALSE(spy.AreCalculatedColumnsReady());  // inactive datasets count too
}

// A change followed at once by the calculation restarts only the frames
// that calculation leaves alone; every other restart starts them all.
TEST(WorkbookSpy, RestartWithoutTheFramesLeftToCalculate) {
  CWorkbook workbook;
  CDataFrame& computed = AddDataset(workbook, "A", 0);
  CDataFrame& toCalculate = AddDataset(workbook, "B", 0);
  AddColumn(computed, "WS", 3, 1);
  AddColumn(toCalculate, "WS", 3, 1);
  aeolyx_engine_lib::testing::MakeCalculated(AddColumn(toCalculate, "C", 3, 1), 100);
  // The cases below mean nothing unless B really has a calculated column waiting, so the test
  // stops here if it does not.
  ASSERT_FALSE(toCalculate.GetSpy().AreCalculatedColumnsComputed());
  struct SCase {
    bool m_bWithUncalculated;
    bool m_bComputedStarted;
    bool m_bToCalculateStarted;
  };
  // The case without uncalculated frames runs first, before the test has started any work for B,
  // so a result found there could come from no earlier restart.
  for (const SCase& c : {SCase{false, true, false}, SCase{true, true, true}}) {
    SCOPED_TRACE(c.m_bWithUncalculated);
    workbook.GetSpy().RestartBackgroundWork(c.m_bWithUncalculated);
    EXPECT_EQ(computed.GetSpy().WaitForBackgroundWork().has_value(), c.m_bComputedStarted);
    EXPECT_EQ(toCalculate.GetSpy().WaitForBackgroundWork().has_value(), c.m_bToCalculateStarted);
  }
}

}  // namespace
