#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;

constexpr std::uint64_t kJanuarySteps = 31 * 144;
constexpr std::uint64_t kCaboodleSteps = kJanuarySteps + 144;  // and 1 February

CBinSettings UnitBins() {
  CBinSettings bins;
  bins.m_fBinWidth.SetValue(1.0f);
  bins.m_fBinStart.SetValue(0.5f);
  return bins;
}

// January 2021 and the first day of February. "WS" (m/s) is 1 in January
// and 3 on 1 February; "WSKN" (knots) is 5 but misses its first 100 steps;
// "X" and "Y" have no unit code but units texts.
class FrequencyByBinCaboodle : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", kCaboodleSteps);
    CDataFrame& frame = *dataset.m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast";
    frame.GetMetadataForWriting(TestWriteKey()).m_crColor = 0x123456;
    m_pSpeed = &AddColumn(frame, "WS", 3, 1);
    m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    std::vector<float>& speeds = m_pSpeed->GetValuesForWriting(TestWriteKey());
    std::fill(speeds.begin() + kJanuarySteps, speeds.end(), 3.0f);
    m_pKnots = &AddColumn(frame, "WSKN", 3, 1);
    m_pKnots->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KNOTS);
    std::vector<float>& knots = m_pKnots->GetValuesForWriting(TestWriteKey());
    std::fill(knots.begin(), knots.end(), 5.0f);
    std::fill(knots.begin(), knots.begin() + 100, MissingValue);
    for (const char* id : {"X", "Y"}) {
      CDataColumn& other = AddColumn(frame, id, 2, 1);
      other.GetUnitsForWriting(TestWriteKey()).m_sUnits = id == std::string("X") ? "bar" : "baz";
    }
  }

  TriKey Key(const char* id) const { return TriKey("Mast", "", id); }

  testing::CStatisticsTestPreferences m_preferences{false};
  CWorkbook m_workbook;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pKnots = nullptr;
};

TEST_F(FrequencyByBinCaboodle, NoKeys) {
  CVizadivaFrequencyByBinCaboodle caboodle;
  caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook), {}, UnitBins(), false);
  EXPECT_TRUE(caboodle.m_aVizadivas.empty());
  std::vector<float> edges;
  ASSERT_TRUE(CalculateBinEdges(0.0f, 0.0f, 40, 80, UnitBins(), edges));
  EXPECT_EQ(caboodle.m_afBinEdges, edges);
  EXPECT_EQ(caboodle.m_iDecimals, 2);
  EXPECT_FALSE(caboodle.m_bSpeedMean);
  EXPECT_TRUE(caboodle.HaveCommonBins());
  std::int32_t units = -1;
  std::string text = "x";
  caboodle.GetUnits(units, text);
  EXPECT_EQ(units, 0);
  EXPECT_TRUE(text.empty());
}

// The edges cover both columns' values whatever their units; the columns
// share the edges but, in different units, not their bins.
TEST_F(FrequencyByBinCaboodle, CommonEdgesOverColumnsInDifferentUnits) {
  CVizadivaFrequencyByBinCaboodle caboodle;
  caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook), {Key("WS"), Key("WSKN"), Key("none")},
                             UnitBins(), false);
  EXPECT_EQ(caboodle.m_afBinEdges, (std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f}));
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 3u);
  const CVizadivaFrequencyByBin& speed = caboodle.m_aVizadivas[0].m_vizadiva;
  const CVizadivaFrequencyByBin& knots = caboodle.m_aVizadivas[1].m_vizadiva;
  EXPECT_EQ(speed.m_anCounts, (std::vector<std::uint64_t>{kJanuarySteps, 0, 144, 0, 0}));
  EXPECT_EQ(knots.m_anCounts, (std::vector<std::uint64_t>{0, 0, 0, 0, kCaboodleSteps - 100}));
  EXPECT_EQ(caboodle.m_aVizadivas[0].m_sLabel, m_pSpeed->GetLabel(true));
  EXPECT_EQ(caboodle.m_aVizadivas[0].m_sLabel.rfind("Mast", 0), 0u);
  EXPECT_EQ(caboodle.m_aVizadivas[1].m_iColor, 0x123456);
  // A key without a column keeps an empty entry.
  EXPECT_TRUE(caboodle.m_aVizadivas[2].m_sLabel.empty());
  EXPECT_TRUE(caboodle.m_aVizadivas[2].m_vizadiva.m_afEdges.empty());
  EXPECT_EQ(caboodle.m_aVizadivas[2].m_iColor, 0x123456);
  EXPECT_TRUE(caboodle.m_bSpeedMean);
  EXPECT_FALSE(caboodle.HaveCommonBins());
  std::int32_t units = 0;
  std::string text;
  caboodle.GetUnits(units, text);
  EXPECT_EQ(units, ToCode(EUnit::METRES_PER_SECOND));

  caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook), {Key("WS"), Key("WS")}, UnitBins(), false);
  EXPECT_TRUE(caboodle.HaveCommonBins());
}

TEST_F(FrequencyByBinCaboodle, UnitsWithoutACodeCompareTheirTexts) {
  CVizadivaFrequencyByBinCaboodle caboodle;
  caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook), {Key("X"), Key("Y")}, UnitBins(), false);
  EXPECT_FALSE(caboodle.HaveCommonBins());
  caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook), {Key("X"), Key("X")}, UnitBins(), false);
  EXPECT_TRUE(caboodle.HaveCommonBins());
  EXPECT_FALSE(caboodle.m_bSpeedMean);
}

// Only concurrency across datasets makes the columns share their steps.
TEST_F(FrequencyByBinCaboodle, ConcurrencyModes) {
  struct Case {
    std::int32_t mode;
    std::uint64_t speedCount;
  };
  for (const Case& c : {Case{CConcurrencyRequirement::NONE, kCaboodleSteps},
                        Case{CConcurrencyRequirement::WITHIN_DATASETS, kCaboodleSteps},
                        Case{CConcurrencyRequirement::ACROSS_DATASETS, kCaboodleSteps - 100},
                        Case{CConcurrencyRequirement::WITHIN_LAYERS, kCaboodleSteps}}) {
    CFilterCriteria filter(m_workbook);
    filter.m_concurrency.m_iMode = c.mode;
    CVizadivaFrequencyByBinCaboodle caboodle;
    caboodle.GenerateVizadivas(m_workbook, filter, {Key("WS"), Key("WSKN")}, UnitBins(), false);
    ASSERT_EQ(caboodle.m_aVizadivas.size(), 2u);
    std::uint64_t count = 0;
    for (const std::uint64_t n : caboodle.m_aVizadivas[0].m_vizadiva.m_anCounts) {
      count += n;
    }
    EXPECT_EQ(count, c.speedCount) << c.mode;
  }
}

// Each month weighs by its length, not by its count: January (31 days) and
// the one day of February (28.24 days) share the 4608 values 31 : 28.24.
TEST_F(FrequencyByBinCaboodle, SeasonalBiasRemoved) {
  CVizadivaFrequencyByBinCaboodle caboodle;
  caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook), {Key("WS")}, UnitBins(), true);
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 1u);
  const std::vector<std::uint64_t>& counts = caboodle.m_aVizadivas[0].m_vizadiva.m_anCounts;
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts[0], 2411u);  // 4608 x 31 / 59.24 = 2411.3
  EXPECT_EQ(counts[2], 2197u);  // 4608 x 28.24 / 59.24 = 2196.7
  EXPECT_FALSE(caboodle.m_bSpeedMean);
}

// Without preferred decimals the largest value decides: 2 - its order of
// magnitude, at least 0; a first key without a column gives 3.
TEST_F(FrequencyByBinCaboodle, Decimals) {
  CDataColumn& column = *m_workbook.GetDataColumn(Key("X"));
  for (const auto& [maximum, decimals] : {std::pair{0.5f, 3}, std::pair{150.0f, 0}, std::pair{12.0f, 1}}) {
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    std::fill(values.begin(), values.end(), maximum);
    column.GetCache().Invalidate(1);
    CVizadivaFrequencyByBinCaboodle caboodle;
    caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook), {Key("X")}, CBinSettings(), false);
    EXPECT_EQ(caboodle.m_iDecimals, decimals) << maximum;
  }
  CVizadivaFrequencyByBinCaboodle caboodle;
  caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook), {Key("none"), Key("X")}, CBinSettings(), false);
  EXPECT_EQ(caboodle.m_iDecimals, 3);
  caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook), {Key("WS")}, CBinSettings(), false);
  EXPECT_EQ(caboodle.m_iDecimals, m_pSpeed->GetPreferredUnits());
}

// Long series (the fit of each splits over the cores) computed side by side
// give each key the unit it gets alone, in key order, with both kinds of
// concurrency and a key without a column between them.
TEST(FrequencyByBinCaboodleOfLongSeries, EachEntryIsItsKeysOwnUnit) {
  constexpr std::uint64_t kSteps = 80000;
  CWorkbook workbook;
  CDataset& dataset = AddDataset(workbook, "Long", "2021-01-01T00:00:00Z", kSteps);
  const std::vector<const char*> ids = {"A", "B", "C"};
  std::uint32_t state = 12345u;
  for (std::size_t c = 0; c < ids.size(); ++c) {
    CDataColumn& column = AddColumn(*dataset.m_pDataFrame, ids[c], 3, 1);
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    for (float& value : values) {
      state = state * 1664525u + 1013904223u;
      value = 0.5f + static_cast<float>(c + 1) * 4.0f * static_cast<float>(state >> 8) / 16777216.0f;
    }
  }
  const TriKey none("Long", "", "none");
  // Every column holds a value at every step, so the steps the keys share
  // across datasets are all of them, as for each key alone; a key without
  // a column leaves no shared steps, so it is given without concurrency.
  struct SCase {
    std::int32_t mode;
    std::vector<TriKey> keys;
  };
  const std::vector<SCase> cases = {
      {CConcurrencyRequirement::NONE,
       {TriKey("Long", "", "A"), none, TriKey("Long", "", "B"), TriKey("Long", "", "C")}},
      {CConcurrencyRequirement::ACROSS_DATASETS,
       {TriKey("Long", "", "C"), TriKey("Long", "", "A"), TriKey("Long", "", "B")}}};
  for (const SCase& c : cases) {
    CFilterCriteria filter(workbook);
    filter.m_concurrency.m_iMode = c.mode;
    CVizadivaFrequencyByBinCaboodle caboodle;
    caboodle.GenerateVizadivas(workbook, filter, c.keys, UnitBins(), false);
    ASSERT_EQ(caboodle.m_aVizadivas.size(), c.keys.size()) << c.mode;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      const CVizadivaFrequencyByBin& entry = caboodle.m_aVizadivas[i].m_vizadiva;
      if (c.keys[i] == none) {
        EXPECT_TRUE(entry.m_afEdges.empty()) << c.mode;
        continue;
      }
      CVizadivaFrequencyByBin alone;
      ASSERT_TRUE(alone.CalculateForKey(workbook, c.keys[i], filter, caboodle.m_afBinEdges, false));
      EXPECT_EQ(entry.m_anCounts, alone.m_anCounts) << c.mode << " " << i;
      EXPECT_EQ(entry.m_Weibull.m_fK, alone.m_Weibull.m_fK) << c.mode << " " << i;
      EXPECT_EQ(entry.m_Weibull.m_fA, alone.m_Weibull.m_fA) << c.mode << " " << i;
      EXPECT_GT(entry.m_Weibull.m_fA, 0.0f) << c.mode << " " << i;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
