/*
 * Checks the speed table built for a whole dataset: the order of its rows, which child columns
 * feed each row, the rounding of the time step, and the results after a missing or an empty
 * dataset. The fixture gives each column a constant value of its own, so a mean in the table
 * identifies the column it was computed from. Each test runs Generate on the fixture's workbook,
 * and two of them add further datasets to it.
 */
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Speed sensors at 40, 80, 60 and again 80 m, in that column order; each
// column holds one value throughout, so that each entry shows which column
// its statistics came from.
class KestranMinMeanMaxSpeed : public ::testing::Test {
 protected:
  void SetUp() override {
    // Six steps, all of them filled by Add, so a count of 6 means the statistics saw the whole
    // column and 0 means there was no column.
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00Z", 6).m_pDataFrame.get();
    Add("S40", ToCode(EMeasurementType::HWS), 1, 40.0f, 4.0f);
    // This reference and at60 are used after more columns have been added, so adding a column must
    // not move the existing ones.
    CDataColumn& first80 = Add("S80A", ToCode(EMeasurementType::HWS), 1, 80.0f, 8.0f);
    CDataColumn& at60 = Add("S60", ToCode(EMeasurementType::HWS), 1, 60.0f, 6.0f);
    Add("S80B", ToCode(EMeasurementType::HWS), 1, 80.0f, 7.5f);
    // Only this column is set to knots. It is second in the frame but first in the table, so the
    // units check tells the highest column from the first one added.
    first80.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KNOTS);
    Link(first80, Add("S80A_Min", ToCode(EMeasurementType::HWS), 3, 80.0f, 2.0f), LINK_TO_STATISTIC);
    Link(first80, Add("S80A_Max", ToCode(EMeasurementType::HWS), 4, 80.0f, 15.0f), LINK_TO_STATISTIC);
    Link(first80, Add("TI80", ToCode(EMeasurementType::TI), 1, 80.0f, 0.10f), LINK_TO_TI);
    // Both kinds of turbulence column are linked to S80A, with 0.10 measured and 0.20 calculated,
    // so the mean in the row reveals which was chosen.
    Link(first80, Add("TI80calc", ToCode(EMeasurementType::TI), 1, 80.0f, 0.20f), LINK_TO_CALCULATED_TI);
    // S60 gets a maximum but no minimum, which shows that the children are looked up independently
    // of each other.
    Link(at60, Add("S60_Max", ToCode(EMeasurementType::HWS), 4, 60.0f, 11.0f), LINK_TO_STATISTIC);
    Link(at60, Add("TI60calc", ToCode(EMeasurementType::TI), 1, 60.0f, 0.15f), LINK_TO_CALCULATED_TI);
    m_settings.m_idDataset = "Mast";
    m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  }

  CDataColumn& Add(const std::string& id, std::int32_t type, std::int32_t subtype, float height, float value) {
    CDataColumn& column = testing::AddColumn(*m_pFrame, id, type, subtype, height);
    // The vector is sized to the frame's number of steps, so the frame must have its grid before
    // columns are added.
    column.GetValuesForWriting(TestWriteKey()).assign(m_pFrame->GetNumberOfTimeSteps(), value);
    return column;
  }
  static void Link(CDataColumn& from, const CDataColumn& to, EColumnLinkKind kind) {
    // A link stores the ID of its target rather than a pointer to it.
    from.GetLinksForWriting(TestWriteKey()).push_back({to.GetID(), kind});
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(KestranMinMeanMaxSpeed, HighestFirstWithEachColumnsChildren) {
  CVizadivaKESTRANMinMeanMaxSpeed unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  struct SRow {
    const char* m_pID;
    float m_fHeight;
    float m_fMean;
    float m_fMin;  // 0: no child, default statistics
    float m_fMax;
    float m_fTI;
  };
  // Equal heights keep the column order; the measured turbulence column is
  // taken before the calculated one, which serves when it is the only one.
  const std::vector<SRow> expected = {{"S80A", 80.0f, 8.0f, 2.0f, 15.0f, 0.10f},
                                      {"S80B", 80.0f, 7.5f, 0.0f, 0.0f, 0.0f},
                                      {"S60", 60.0f, 6.0f, 0.0f, 11.0f, 0.15f},
                                      {"S40", 40.0f, 4.0f, 0.0f, 0.0f, 0.0f}};
  ASSERT_EQ(unit.m_aColumnStats.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SRow& row = expected[i];
    const CVizadivaKESTRANMinMeanMaxSpeed::CDataColumnStats& entry = unit.m_aColumnStats[i];
    SCOPED_TRACE(row.m_pID);
    EXPECT_EQ(entry.m_sLabel, m_pFrame->FindColumnByID(row.m_pID)->GetLabel(false));
    EXPECT_FLOAT_EQ(entry.m_fHeightInMetres, row.m_fHeight);
    EXPECT_EQ(entry.m_MeanStats.m_nCount, 6u);
    EXPECT_FLOAT_EQ(entry.m_MeanStats.m_fMean, row.m_fMean);
    const std::pair<const CStatsDataColumn*, float> children[] = {
        {&entry.m_MinStats, row.m_fMin}, {&entry.m_MaxStats, row.m_fMax}, {&entry.m_TIStats, row.m_fTI}};
    for (const auto& [stats, mean] : children) {
      // An expected mean of zero doubles as the mark for a missing child, so no real child column
      // in the fixture may hold the value 0.
      EXPECT_EQ(stats->m_nCount, mean != 0.0f ? 6u : 0u);
      if (mean != 0.0f) {
        EXPECT_FLOAT_EQ(stats->m_fMean, mean);
      }
    }
  }
  EXPECT_EQ(unit.m_iUnits, ToCode(EUnit::KNOTS)) << "the units of the highest column";
  EXPECT_EQ(unit.m_iTimeStepMinutes, 10);
}

TEST_F(KestranMinMeanMaxSpeed, TimeStepToTheNearestMinute) {
  // 90 s is 1.5 minutes and gives 2, 70 s is about 1.17 and gives 1, and 29 s is below half a
  // minute and gives 0. The 150 s case, 2.5 minutes, gives 3 and so separates rounding halves up
  // from rounding them to even.
  const std::vector<std::pair<std::int64_t, std::int32_t>> cases = {
      {kMicrosecondsPerTenMinutes, 10}, {90 * kMicrosecondsPerSecond, 2}, {70 * kMicrosecondsPerSecond, 1},
      {150 * kMicrosecondsPerSecond, 3}, {29 * kMicrosecondsPerSecond, 0}, {kMicrosecondsPerHour, 60}};
  for (const auto& [step, minutes] : cases) {
    // The step is part of the ID because all the cases add their datasets to the same workbook.
    const std::string id = "Step" + std::to_string(step);
    CDataFrame& frame = *testing::AddDataset(m_workbook, id, nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, "2020-01-01T00:00Z", step, 6);
    CVizadivaSettings settings;
    settings.m_idDataset = id;
    settings.m_FilterCriteria = CFilterCriteria(frame);
    CVizadivaKESTRANMinMeanMaxSpeed unit;
    // These frames have no columns at all, yet Generate succeeds and still reports the time step.
    ASSERT_TRUE(unit.Generate(m_workbook, settings));
    EXPECT_EQ(unit.m_iTimeStepMinutes, minutes) << step;
  }
}

TEST_F(KestranMinMeanMaxSpeed, NoSpeedsOrNoDataset) {
  CVizadivaKESTRANMinMeanMaxSpeed unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  CVizadivaSettings missing = m_settings;
  // The unit already holds four rows and knots from the first run, so the checks below can tell
  // kept results from cleared ones.
  missing.m_idDataset = "Gone";
  EXPECT_FALSE(unit.Generate(m_workbook, missing));
  EXPECT_EQ(unit.m_aColumnStats.size(), 4u) << "a run without a dataset changes nothing";
  EXPECT_EQ(unit.m_iUnits, ToCode(EUnit::KNOTS));

  CDataFrame& empty = *testing::AddDataset(m_workbook, "Empty", nullptr, 0).m_pDataFrame;
  testing::SetGrid(empty, "2020-01-01T00:00Z", 30 * kMicrosecondsPerMinute, 6);
  CVizadivaSettings settings;
  settings.m_idDataset = "Empty";
  settings.m_FilterCriteria = CFilterCriteria(empty);
  // An existing dataset without speed columns is a successful run: the four earlier rows go and
  // the units fall back to 0, while the time step comes from the new frame.
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  EXPECT_TRUE(unit.m_aColumnStats.empty());
  EXPECT_EQ(unit.m_iUnits, 0);
  EXPECT_EQ(unit.m_iTimeStepMinutes, 30);
}

}  // namespace
}  // namespace aeolyx_engine_lib
