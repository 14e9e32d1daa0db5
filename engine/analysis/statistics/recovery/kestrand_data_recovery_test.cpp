/*
 * Checks both monthly recovery tables against a small record whose fractions can be worked out by
 * hand. The fixture builds a main dataset that crosses from February into March 2020, and a second
 * dataset whose column must never reach a row. The tests cover grouping and row positions, a
 * period narrowed by a date filter, and height levels that pool their columns. Expected fractions
 * follow from one column, Spd80b, that has gaps in March only.
 */
#include "engine/analysis/statistics/recovery/kestrand_data_recovery.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;
using testing::T;

// Ten-minute steps make 144 a day. The value doubles as the index of the first March step, leaving
// 288 steps in March.
constexpr std::size_t kFebruarySteps = 3 * 144;  // 27 to 29 February 2020
constexpr std::size_t kSteps = 5 * 144;

// Five days from 27 February 2020. Spd80b lacks every other March step.
class MakersTables : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& frame = *AddDataset(m_workbook, "M", "2020-02-27T00:00:00Z", kSteps).m_pDataFrame;
    AddColumn(frame, "Spd100", 3, 1, 100.0f);
    AddColumn(frame, "Spd60", 3, 1, 60.0f);
    // Type 3 is grouped as wind speed, but subtype 4 is not a mean, so this row is expected in
    // white.
    AddColumn(frame, "Spd60Max", 3, 4, 60.0f);
    AddColumn(frame, "Dir98", 5, 1, 98.0f);
    AddColumn(frame, "T", 6, 1, 2.0f);
    AddColumn(frame, "Batt", 16, 1);
    AddColumn(frame, "Spd80a", 3, 1, 80.0f);
    // The height differs from Spd80a's by 0.00005 m, little enough for the two to share one level.
    std::vector<float>& half = AddColumn(frame, "Spd80b", 3, 1, 80.00005f).GetValuesForWriting(TestWriteKey());
    // Every second step from the first of March goes missing: 144 of 288.
    for (std::size_t i = kFebruarySteps; i < kSteps; i += 2) {
      half[i] = MissingValue;
    }
    // A wind speed in another dataset, so that it joins the speed group yet is absent from the
    // analysed frame.
    AddColumn(*AddDataset(m_workbook, "N", "2020-02-27T00:00:00Z", kSteps).m_pDataFrame, "Spd90", 3, 1, 90.0f);
    m_pFrame = &frame;
  }

  CVizadivaSettings Settings(const std::vector<TriKey>& keys) const {
    CVizadivaSettings settings;
    settings.m_akColumns = keys;
    settings.m_aidSelectedFlags = {kUnflaggedDataFlagID};
    settings.m_FilterCriteria = CFilterCriteria(m_workbook);
    return settings;
  }

  static TriKey M(const char* id) { return TriKey("M", "", id); }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

TEST_F(MakersTables, GroupsNameTheRowsOfTheirOwnColumns) {
  CVizadivaKESTRANDRRByColumnAndMonth unit;
  // A speed of another dataset and a key without a column are grouped but
  // have no row in the analysed frame.
  const CVizadivaSettings settings = Settings(
      {M("T"), M("Dir98"), M("Spd60"), M("Batt"), TriKey("N", "", "Spd90"), M("Spd100"), M("nowhere"), M("Spd60Max")});
  // Expected order: Spd100, Spd90, Spd60, Spd60Max, Dir98, T, nowhere, Batt. The two 60 m speeds
  // tie and keep the order of the settings.
  const std::vector<TriKey> grouped = unit.GroupColumnKeys(m_workbook, settings);
  ASSERT_EQ(grouped.size(), 8u);
  EXPECT_EQ(grouped[0], M("Spd100"));
  EXPECT_EQ(grouped[1].m_sColumnID, "Spd90");
  EXPECT_EQ(grouped.back(), M("Batt"));  // "Other": the key without a column (at 2 m), then the battery

  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  struct SGroup {
    const char* m_sName;
    std::int64_t m_nFirst, m_nLast;
  };
  // The four speed keys fill positions 0 to 3 in the grouped list, but Spd90 has no row, so the
  // group ends at 2 and Direction moves up from 4 to 3. "Other" likewise shrinks from two keys to
  // one row, and no humidity or pressure group appears.
  const SGroup expected[] = {{"Wind Speed", 0, 2}, {"Direction", 3, 3}, {"Temperature", 4, 4}, {"Other", 5, 5}};
  ASSERT_EQ(unit.m_aColumnGroups.size(), std::size(expected));
  ASSERT_EQ(unit.m_aColumnStats.size(), 6u);
  for (std::size_t g = 0; g < std::size(expected); ++g) {
    SCOPED_TRACE(expected[g].m_sName);
    EXPECT_EQ(unit.m_aColumnGroups[g].m_sName, expected[g].m_sName);
    EXPECT_EQ(unit.m_aColumnGroups[g].m_nFirstRow, expected[g].m_nFirst);
    EXPECT_EQ(unit.m_aColumnGroups[g].m_nLastRow, expected[g].m_nLast);
  }
  const char* labels[] = {"Spd100", "Spd60", "Spd60Max", "Dir98", "T", "Batt"};
  for (std::size_t r = 0; r < 6; ++r) {
    EXPECT_EQ(unit.GetRow(r)->m_sLabel, m_pFrame->FindColumnByID(labels[r])->GetLabel(false)) << r;
  }
  EXPECT_EQ(unit.GetRow(6), nullptr);
  EXPECT_EQ(unit.GetRow(0)->m_iColor, static_cast<std::int32_t>(GetMeasurementTypeColor(EMeasurementType::HWS)));
  EXPECT_EQ(unit.GetRow(2)->m_iColor, 0xFFFFFF);
  EXPECT_FLOAT_EQ(unit.GetRow(0)->m_fHeight, 100.0f);
  EXPECT_GE(unit.GetRow(5)->m_iDecimals, 0);
  // The whole record: February then March, every value there.
  EXPECT_EQ(unit.m_nFirstYear, 2020);
  // Months count from 0 here, so 1 is February.
  EXPECT_EQ(unit.m_nFirstMonth, 1);
  EXPECT_EQ(unit.GetRow(0)->m_afMonthlyRecovery, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(unit.GetRow(0)->m_fOverallRecovery, 1.0f);

  // Without keys there is no dataset to analyse; the call fails and the six earlier rows remain.
  CVizadivaSettings none = settings;
  none.m_akColumns.clear();
  EXPECT_FALSE(unit.Generate(m_workbook, none));
  EXPECT_EQ(unit.m_aColumnStats.size(), 6u);
}

TEST_F(MakersTables, PeriodOfTheFilter) {
  CVizadivaSettings settings = Settings({M("Spd80b")});
  auto& dates = settings.m_FilterCriteria.GetTimeCriterionForChange().m_dateRangeFilter;
  dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  // The range runs past the record, which ends with 2 March, so April must not add a month.
  dates.m_customRange = CDateRange(T("2020-03-01T00:00:00Z"), T("2020-05-01T00:00:00Z"));
  CVizadivaKESTRANDRRByColumnAndMonth unit;
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  EXPECT_EQ(unit.m_nFirstMonth, 2);
  EXPECT_EQ(unit.m_nFirstYear, 2020);
  // Within March 144 of 288 steps are valid. The overall value is the same because the filter
  // leaves out February there too.
  EXPECT_EQ(unit.GetRow(0)->m_afMonthlyRecovery, (std::vector<float>{0.5f}));
  EXPECT_FLOAT_EQ(unit.GetRow(0)->m_fOverallRecovery, 0.5f);
}

TEST_F(MakersTables, HeightLevelsCountTheirColumnsTogether) {
  CVizadivaKESTRANDRRByHeightAndMonth unit;
  // Spd80b stands before Spd80a, which fixes the label order checked below. Batt and the other
  // dataset's Spd90 form no level, leaving 60 m and 80 m.
  CVizadivaSettings settings = Settings({M("Spd80b"), M("Batt"), M("Spd60"), M("Spd80a"), TriKey("N", "", "Spd90")});
  ASSERT_TRUE(unit.Generate(*m_pFrame, settings));
  ASSERT_EQ(unit.m_aHeightStats.size(), 2u);
  EXPECT_FLOAT_EQ(unit.GetRow(0)->m_fHeight, 60.0f);
  const CVizadivaKESTRANDRRByHeightAndMonth::CStatsForOneHeight& eighty = *unit.GetRow(1);
  EXPECT_EQ(eighty.m_apColumns.size(), 2u);
  EXPECT_EQ(eighty.m_asColumnLabels[1], m_pFrame->FindColumnByID("Spd80a")->GetLabel(false));
  // In March the pair has 288 + 144 = 432 valid points of 576, hence 0.75. Over the whole record
  // it is 1296 of 1440, hence 0.9.
  EXPECT_EQ(eighty.m_afMonthlyRecovery, (std::vector<float>{1.0f, 0.75f}));
  EXPECT_FLOAT_EQ(eighty.m_fOverallRecovery, 0.9f);
  EXPECT_EQ(unit.GetRow(2), nullptr);
  // A month without a step under the filter reads 0.
  settings.m_FilterCriteria.SetSegmentChain(CSegmentChain(*m_pFrame, CSegment(kFebruarySteps, kSteps - 1)));
  ASSERT_TRUE(unit.Generate(*m_pFrame, settings));
  EXPECT_EQ(unit.GetRow(1)->m_afMonthlyRecovery, (std::vector<float>{0.0f, 0.75f}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
