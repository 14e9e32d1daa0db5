// The two-column comparisons by direction sector: nearest-rank percentiles,
// the sectors of directions, the ratio unit's figures, curves, median at a
// direction and binary form, the difference unit, and both run over a
// workbook and a frame.
#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include <cereal/archives/binary.hpp>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Floats Percentiles(const CStatsWithPercentiles& stats) {
  return {stats.m_fPercentile10, stats.m_fPercentile25, stats.m_fMedian, stats.m_fPercentile75,
          stats.m_fPercentile90};
}

TEST(StatsWithPercentiles, NearestRankWithoutInterpolation) {
  struct SCase {
    Floats m_afValues;
    Floats m_afPercentiles;  // 10, 25, 50, 75, 90
  };
  const SCase cases[] = {
      {{1, 2, 3, 4}, {1, 2, 3, 4, 4}},
      {{4, 1, 3, 2}, {1, 2, 3, 4, 4}},
      {{-1, 0, 2, 5}, {-1, 0, 2, 5, 5}},
      {{1.0f, 1.1f, 1.2f, 1.3f}, {1.0f, 1.1f, 1.2f, 1.3f, 1.3f}},
      {{0.7f}, {0.7f, 0.7f, 0.7f, 0.7f, 0.7f}},
      {{}, {0, 0, 0, 0, 0}},
      // Ten values: indices 1, 2, 5, 7 and 9.
      {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {1, 2, 5, 7, 9}},
  };
  for (const SCase& c : cases) {
    CVizadivaDifferenceBySectorBin bin;
    bin.Calculate(c.m_afValues, false);
    EXPECT_EQ(Percentiles(bin), c.m_afPercentiles) << ::testing::PrintToString(c.m_afValues);
    EXPECT_EQ(bin.m_nCount, c.m_afValues.size());
  }
  // Selection in place gives what the sorted values give, ties and all.
  std::mt19937 random(51);
  std::uniform_int_distribution<int> draw(0, 40);
  Floats values(1001);
  for (float& value : values) {
    value = static_cast<float>(draw(random)) * 0.25f;
  }
  Floats sorted = values;
  std::sort(sorted.begin(), sorted.end());
  CVizadivaRatioBySectorBin bin;
  bin.CalculateBin(values);
  EXPECT_EQ(Percentiles(bin), (Floats{sorted[100], sorted[250], sorted[500], sorted[750], sorted[900]}));
  EXPECT_FLOAT_EQ(bin.m_fMedianDeviation, std::fabs(sorted[500] - 1.0f));
}

// One triple per direction, ratio 2 each (ratio 7 where B is 0 apart).
struct SDirectionCase {
  float m_fDirection;
  std::uint64_t m_iSectors;
  std::int64_t m_iSector;  // -1: none
};

TEST(RatioBySector, SectorOfEachDirection) {
  const SDirectionCase cases[] = {
      {2.5f, 72, 1},           // the upper sector owns a boundary
      {2.4999f, 72, 0},
      {357.5f, 72, 0},
      {360.0f, 72, 0},
      {360.0005f, 72, 0},      // up to 360.001 counts as north
      {360.001f, 72, -1},
      {361.0f, 72, -1},
      {-1.0f, 72, -1},
      {kNaN, 72, -1},
      {MissingValue, 72, -1},
      {315.0f, 4, 0},
      {44.99f, 4, 0},
      {45.0f, 4, 1},
      {349.41174f, 17, 16},    // rounds to 17 in single precision
  };
  for (const SDirectionCase& c : cases) {
    CVizadivaRatioBySector unit;
    ASSERT_TRUE(unit.GenerateFromValues({2.0f}, {1.0f}, {c.m_fDirection}, c.m_iSectors));
    ASSERT_EQ(unit.m_aBins.size(), c.m_iSectors);
    EXPECT_EQ(unit.m_iTotalOccurrences, 1u);
    const Floats counts = unit.GetOccurrences();
    const auto found = std::find(counts.begin(), counts.end(), 1.0f);
    const std::int64_t sector = found == counts.end() ? -1 : found - counts.begin();
    EXPECT_EQ(sector, c.m_iSector) << c.m_fDirection << " of " << c.m_iSectors;
  }
}

TEST(RatioBySector, DirectionsInNoSectorLeaveNorthAlone) {
  // Ratio 1 from north; 5 at directions that lie in no sector. Counted in
  // sector 0 they would move its median, which corrects data.
  CVizadivaRatioBySector unit;
  ASSERT_TRUE(unit.GenerateFromValues({1, 1, 5, 5, 5}, {1, 1, 1, 1, 1}, {0.0f, 1.0f, -5.0f, 400.0f, kNaN}, 72));
  EXPECT_EQ(unit.m_aBins[0].m_nCount, 2u);
  EXPECT_EQ(unit.m_aBins[0].m_fMedian, 1.0f);
  EXPECT_EQ(unit.GetMedianRatioAtDirection(0.0f), 1.0f);
  EXPECT_EQ(unit.m_iTotalOccurrences, 5u);
}

TEST(RatioBySector, SectorCountsRefusedBeforeAnythingIsMade) {
  const std::uint64_t refused[] = {0, 3, 361, std::uint64_t{1} << 40, std::numeric_limits<std::uint64_t>::max()};
  for (const std::uint64_t sectors : refused) {
    CVizadivaRatioBySector ratio;
    EXPECT_FALSE(ratio.GenerateFromValues({1}, {1}, {0}, sectors));
    EXPECT_TRUE(ratio.m_aBins.empty());
    CVizadivaDifferenceBySector difference;
    EXPECT_FALSE(difference.GenerateFromValues({1}, {1}, {0}, sectors));
    EXPECT_TRUE(difference.m_aBins.empty());
  }
  CVizadivaRatioBySector unit;
  EXPECT_TRUE(unit.GenerateFromValues({1}, {1}, {0}, 4));
  EXPECT_TRUE(unit.GenerateFromValues({1}, {1}, {0}, 360));
  // Lists of different lengths or none at all are no comparison.
  EXPECT_FALSE(unit.GenerateFromValues({1, 2}, {1}, {0, 0}, 4));
  EXPECT_FALSE(unit.GenerateFromValues({}, {}, {}, 4));
  EXPECT_TRUE(unit.m_aBins.empty());
}

// Four sectors: north 1.0 and 1.2, east 0.9, south empty, west 1.1, 1.1 and
// 1.4; a step with B = 0 and one with a missing A count in the total only.
class RatioFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_unit.GenerateFromValues({1.0f, 2.4f, 0.9f, 1.1f, 2.2f, 1.4f, 3.0f, MissingValue},
                                          {1.0f, 2.0f, 1.0f, 1.0f, 2.0f, 1.0f, 0.0f, 1.0f},
                                          {350.0f, 10.0f, 90.0f, 270.0f, 280.0f, 260.0f, 90.0f, 90.0f}, 4));
  }
  CVizadivaRatioBySector m_unit;
};

TEST_F(RatioFigures, PerSectorAndWeightedSummary) {
  EXPECT_EQ(m_unit.m_iTotalOccurrences, 8u);
  EXPECT_EQ(m_unit.GetOccurrences(), (Floats{2, 1, 0, 3}));
  EXPECT_EQ(m_unit.GetSectorMidpoints(true), (Floats{0, 90, 180, 270}));
  EXPECT_EQ(m_unit.GetSectorMidpoints(false), (Floats{0, 90, 270}));
  EXPECT_EQ(m_unit.GetMedians(false), (Floats{1.2f, 0.9f, 1.1f}));
  EXPECT_EQ(m_unit.GetMedians(true), (Floats{1.2f, 0.9f, MissingValue, 1.1f}));
  EXPECT_EQ(m_unit.GetLowerQuartiles(), (Floats{1.0f, 0.9f, MissingValue, 1.1f}));
  EXPECT_EQ(m_unit.GetUpperQuartiles(), (Floats{1.2f, 0.9f, MissingValue, 1.4f}));
  const Floats sds = m_unit.GetStandardDeviations();
  EXPECT_NEAR(sds[0], std::sqrt(0.02f), 1e-5f);
  EXPECT_EQ(sds[1], 0.0f);
  EXPECT_EQ(sds[2], MissingValue);
  EXPECT_NEAR(sds[3], std::sqrt(0.03f), 1e-5f);
  // The empty sector: percentiles 0, its median 1 away from 1.
  const CVizadivaRatioBySectorBin& south = m_unit.m_aBins[2];
  EXPECT_EQ(Percentiles(south), (Floats{0, 0, 0, 0, 0}));
  EXPECT_EQ(south.m_fMedianDeviation, 1.0f);
  EXPECT_EQ(south.m_fSectorMidpoint, 180.0f);
  // Count-weighted: (0.2 x 2 + 0.1 + 0.1 x 3) / 6 and (sqrt 0.02 x 2 +
  // sqrt 0.03 x 3) / 6; the sample SD of the means 1.1, 0.9 and 1.2.
  EXPECT_NEAR(m_unit.m_fTowerDistortionFactor, 0.8f / 6.0f, 1e-6f);
  EXPECT_NEAR(m_unit.m_fScatterFactor, (2.0f * std::sqrt(0.02f) + 3.0f * std::sqrt(0.03f)) / 6.0f, 1e-6f);
  EXPECT_NEAR(m_unit.m_fStdevOfMeanRatios, std::sqrt(0.07f / 3.0f), 1e-5f);
  EXPECT_FLOAT_EQ(m_unit.m_fTowerEffectsUncertainty, 0.5f * m_unit.m_fStdevOfMeanRatios);

  // One sector with data: no spread of the means.
  CVizadivaRatioBySector single;
  ASSERT_TRUE(single.GenerateFromValues({1.3f}, {1.0f}, {4.0f}, 36));
  EXPECT_EQ(single.m_fStdevOfMeanRatios, 0.0f);
  EXPECT_EQ(single.m_fTowerEffectsUncertainty, 0.0f);
  EXPECT_EQ(single.m_aBins[0].m_fSD, 0.0f);
  EXPECT_EQ(Percentiles(single.m_aBins[0]), (Floats{1.3f, 1.3f, 1.3f, 1.3f, 1.3f}));
}

TEST_F(RatioFigures, RoseCurveAndMedianAtDirection) {
  Floats midpoints;
  Floats medians;
  m_unit.GetRoseCurve(midpoints, medians);
  EXPECT_EQ(midpoints, (Floats{0, 90, 180, 270, 360}));
  EXPECT_EQ(medians, (Floats{1.2f, 0.9f, MissingValue, 1.1f, 1.2f}));
  struct SCase {
    float m_fDirection;
    float m_fMedian;
  };
  const SCase cases[] = {
      {0.0f, 1.2f},    {90.0f, 0.9f},   {45.0f, 1.05f},  // at and between midpoints
      {180.0f, 1.0f},                                  // the empty sector is skipped
      {315.0f, 1.15f}, {360.0f, 1.2f},                 // towards north again
      {400.0f, 1.2f},  {-10.0f, 1.2f},                 // held at the ends
  };
  for (const SCase& c : cases) {
    EXPECT_NEAR(m_unit.GetMedianRatioAtDirection(c.m_fDirection), c.m_fMedian, 1e-5f) << c.m_fDirection;
  }
  // Without data in sector 0 the curve does not wrap: beyond the last
  // midpoint the last median, before the first the first.
  CVizadivaRatioBySector noNorth;
  ASSERT_TRUE(noNorth.GenerateFromValues({0.9f, 1.1f}, {1, 1}, {90, 270}, 4));
  EXPECT_FLOAT_EQ(noNorth.GetMedianRatioAtDirection(350.0f), 1.1f);
  EXPECT_FLOAT_EQ(noNorth.GetMedianRatioAtDirection(10.0f), 0.9f);
  noNorth.GetRoseCurve(midpoints, medians);
  EXPECT_EQ(midpoints, (Floats{0, 90, 180, 270, 360}));
  EXPECT_EQ(medians.back(), MissingValue);
  EXPECT_EQ(CVizadivaRatioBySector().GetMedianRatioAtDirection(90.0f), 1.0f);
}

TEST_F(RatioFigures, BinaryFormRoundTripAndVersionZero) {
  m_unit.m_kWDColumn = TriKey("Mast", "", "WD");
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive out(stream);
    m_unit.save(out);
  }
  CVizadivaRatioBySector read;
  {
    cereal::BinaryInputArchive in(stream);
    read.load(in);
  }
  ASSERT_EQ(read.m_aBins.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(read.m_aBins[k] == m_unit.m_aBins[k]);
    EXPECT_EQ(Percentiles(read.m_aBins[k]), Percentiles(m_unit.m_aBins[k]));
    EXPECT_EQ(read.m_aBins[k].m_fSectorMidpoint, m_unit.m_aBins[k].m_fSectorMidpoint);
    EXPECT_EQ(read.m_aBins[k].m_fMedianDeviation, m_unit.m_aBins[k].m_fMedianDeviation);
  }
  EXPECT_EQ(read.m_iTotalOccurrences, 8u);
  EXPECT_EQ(read.m_fTowerDistortionFactor, m_unit.m_fTowerDistortionFactor);
  EXPECT_EQ(read.m_fTowerEffectsUncertainty, m_unit.m_fTowerEffectsUncertainty);
  EXPECT_EQ(read.m_kWDColumn, m_unit.m_kWDColumn);
  // The form itself: u16 version 1, u64 bin count, u16 0, u16 0, u16 0
  // and the count of the first bin's CStatsBasic record.
  const std::string bytes = stream.str();
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(bytes.substr(2, 8), std::string("\x04\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(bytes.substr(10, 14), std::string("\0\0\0\0\0\0\x02\0\0\0\0\0\0\0", 14));

  // Version 0 holds no bins: those of the reading unit stay.
  std::stringstream old;
  {
    cereal::BinaryOutputArchive out(old);
    out(std::uint16_t{0}, std::uint64_t{12}, 0.5f, 0.25f, 0.125f, 0.0625f);
    TriKey("Mast", "", "WD2").save(out);
  }
  {
    cereal::BinaryInputArchive in(old);
    read.load(in);
  }
  EXPECT_EQ(read.m_aBins.size(), 4u);
  EXPECT_EQ(read.m_iTotalOccurrences, 12u);
  EXPECT_EQ(read.m_fScatterFactor, 0.5f);
  EXPECT_EQ(read.m_fTowerEffectsUncertainty, 0.0625f);
  EXPECT_EQ(read.m_kWDColumn.m_sColumnID, "WD2");
}

TEST(DifferenceBySector, FromValues) {
  // North: -1, 0, 2, 5; a missing B and directions in no sector count in
  // the total only.
  CVizadivaDifferenceBySector unit;
  ASSERT_TRUE(unit.GenerateFromValues({1, 3, 5, 7, 4, 9, 9}, {2, 3, 3, 2, MissingValue, 1, 1},
                                      {0, 10, 350, 5, 90, -5, 400}, 4));
  EXPECT_EQ(unit.m_iTotalOccurrences, 7u);
  EXPECT_EQ(Percentiles(unit.m_aBins[0]), (Floats{-1, 0, 2, 5, 5}));
  EXPECT_EQ(unit.m_aBins[1].m_nCount, 0u);
  ASSERT_TRUE(unit.GenerateFromValues({4, 1}, {0, 1}, {0, 0}, 4));
  EXPECT_EQ(unit.m_aBins[0].m_fMax, 4.0f);  // B = 0 takes part
  EXPECT_EQ(unit.GetMedians(-7.0f), (Floats{4.0f, -7.0f, -7.0f, -7.0f}));
  EXPECT_EQ(unit.GetLowerQuartiles(-7.0f)[1], -7.0f);
  // The rose curves of 36 sectors: 37 points, the last repeating north.
  ASSERT_TRUE(unit.GenerateFromValues({3}, {1}, {0}, 36));
  Floats midpoints;
  Floats lower;
  Floats medians;
  Floats upper;
  unit.GetRoseCurves(midpoints, lower, medians, upper);
  ASSERT_EQ(midpoints.size(), 37u);
  EXPECT_EQ(midpoints.back(), 360.0f);
  EXPECT_EQ(midpoints[1], 10.0f);
  EXPECT_EQ(medians.front(), 2.0f);
  EXPECT_EQ(medians.back(), 2.0f);
  EXPECT_EQ(lower[5], 0.0f);  // an empty sector plots at 0
  EXPECT_EQ(upper.size(), 37u);
  // Never paired by position across lists of different lengths.
  EXPECT_FALSE(unit.GenerateFromValues({1, 2, 3}, {1, 2}, {0, 0, 0}, 4));
  EXPECT_EQ(unit.m_aBins.size(), 4u);
  EXPECT_EQ(unit.GetSectorMidpoints(), (Floats{0, 90, 180, 270}));  // the sectors' own
  EXPECT_EQ(unit.m_aBins[0].m_nCount, 0u);
  EXPECT_EQ(unit.m_iTotalOccurrences, 0u);
}

// A mast of one dataset: A, B and a vane, with values missing at
// different steps; B is 0 at one step.
class ComparisonOverWorkbook : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 7);
    m_pFrame = dataset.m_pDataFrame.get();
    testing::AddColumn(*m_pFrame, "A", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {
        2.0f, MissingValue, 3.0f, 4.0f, 6.0f, 8.0f, 1.0f};
    CDataColumn& b = testing::AddColumn(*m_pFrame, "B", 3, 1, 80.0f);
    b.GetValuesForWriting(TestWriteKey()) = {1.0f, 2.0f, MissingValue, 2.0f, 3.0f, 0.0f, 2.0f};
    b.GetUnitsForWriting(TestWriteKey()) = {2, ""};
    testing::AddColumn(*m_pFrame, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = {
        0.0f, 0.0f, 0.0f, MissingValue, 90.0f, 90.0f, 180.0f};
    m_settings.m_kFirstColumn = TriKey("Mast", "", "A");
    m_settings.m_kSecondColumn = TriKey("Mast", "", "B");
    m_settings.m_kDirectionColumn = TriKey("Mast", "", "WD");
    m_settings.m_iSectors = 4;
    m_settings.m_Criteria = CFilterCriteria(m_workbook);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettingsDataColumnComparison m_settings;
};

TEST_F(ComparisonOverWorkbook, TriplesOfOneStepEachWhateverTheDataRequirement) {
  // Without a data requirement the chain keeps steps that lack a value: a
  // step that lacks any of the three is dropped, never paired with
  // another step's values.
  for (const std::int32_t requirement : {CFilterCriteria::VALID_VALUES, CFilterCriteria::NO_REQUIREMENT}) {
    m_settings.m_Criteria.m_iDataRequirement = requirement;
    CVizadivaRatioBySector ratio;
    ASSERT_TRUE(ratio.Generate(m_workbook, m_settings)) << requirement;
    EXPECT_EQ(ratio.m_iTotalOccurrences, 3u);  // steps 0, 4 and 6: the filter leaves B = 0 out
    EXPECT_EQ(ratio.GetMedians(true), (Floats{2.0f, 2.0f, 0.5f, MissingValue}));
    EXPECT_EQ(ratio.GetOccurrences(), (Floats{1, 1, 1, 0}));
    CVizadivaDifferenceBySector difference;
    ASSERT_TRUE(difference.Generate(m_workbook, m_settings));
    EXPECT_EQ(difference.m_iTotalOccurrences, 4u);  // B = 0 takes part
    EXPECT_EQ(difference.GetMedians(MissingValue), (Floats{1.0f, 8.0f, -1.0f, MissingValue}));
    EXPECT_EQ(difference.m_aBins[1].m_nCount, 2u);
  }
}

TEST_F(ComparisonOverWorkbook, LabelsUnitsAndSettings) {
  CVizadivaRatioBySector ratio;
  ASSERT_TRUE(ratio.Generate(m_workbook, m_settings));
  EXPECT_EQ(ratio.GetComparisonText(), "A to B");
  EXPECT_EQ(ratio.GetTitleText(), "Median Ratio of A to B");
  EXPECT_EQ(ratio.m_kWDColumn, m_settings.m_kDirectionColumn);
  // The unit keeps its own copy of the settings.
  m_settings.m_iSectors = 8;
  ASSERT_NE(ratio.m_pSettings, nullptr);
  EXPECT_EQ(ratio.m_pSettings->m_iSectors, 4u);
  // A copy has the results, not the labels or the settings.
  const CVizadivaRatioBySector copy(ratio);
  EXPECT_EQ(copy.m_aBins.size(), 4u);
  EXPECT_EQ(copy.m_iTotalOccurrences, 3u);
  EXPECT_TRUE(copy.m_sFirstLabel.empty());
  EXPECT_EQ(copy.m_pSettings, nullptr);

  CVizadivaDifferenceBySector difference;
  m_settings.m_iSectors = 4;
  ASSERT_TRUE(difference.Generate(*m_pFrame, m_settings));
  EXPECT_EQ(difference.GetComparisonText(), "'A' and 'B'");
  EXPECT_EQ(difference.GetTitleText(), "Median Difference between 'A' and 'B'");
  EXPECT_EQ(difference.m_iUnits, 2);
  EXPECT_EQ(difference.m_sWDColumnLabel, "WD");
  EXPECT_EQ(difference.m_iTotalOccurrences, 4u);

  // A first key of a missing dataset: no first label, the second stays.
  CVizadivaSettingsDataColumnComparison missing = m_settings;
  missing.m_kFirstColumn = TriKey("Nowhere", "", "A");
  EXPECT_FALSE(ratio.Generate(m_workbook, missing));
  EXPECT_TRUE(ratio.m_aBins.empty());
  EXPECT_TRUE(ratio.m_sFirstLabel.empty());
  EXPECT_EQ(ratio.m_sSecondLabel, "B");
  // The frame form refuses keys of another dataset.
  EXPECT_FALSE(ratio.Generate(*m_pFrame, missing));
  EXPECT_TRUE(difference.Generate(*m_pFrame, missing));  // which only reads column IDs

  missing.Reset();
  EXPECT_EQ(missing.m_iSectors, 72u);
  EXPECT_TRUE(missing.m_kFirstColumn.m_sColumnID.empty() && missing.m_kDirectionColumn.m_sColumnID.empty());
  EXPECT_EQ(missing.m_Criteria, m_settings.m_Criteria);
}

TEST_F(ComparisonOverWorkbook, RefusedSectorCountsAndGridsNotMadeYet) {
  m_settings.m_iSectors = std::uint64_t{1} << 40;
  CVizadivaRatioBySector ratio;
  CVizadivaDifferenceBySector difference;
  EXPECT_FALSE(ratio.Generate(m_workbook, m_settings));
  EXPECT_FALSE(difference.Generate(m_workbook, m_settings));
  EXPECT_FALSE(ratio.Generate(*m_pFrame, m_settings));
  EXPECT_FALSE(difference.Generate(*m_pFrame, m_settings));
  EXPECT_TRUE(ratio.m_aBins.empty());
  EXPECT_TRUE(difference.m_aBins.empty());
  // An hourly filter while the frame is not resampled onto that grid.
  m_settings.m_iSectors = 4;
  ASSERT_TRUE(m_settings.m_Criteria.SetTimeContext(CTimeContext(testing::T("2020-01-01T00:00:00Z"),
                                                                kMicrosecondsPerHour)));
  EXPECT_FALSE(ratio.Generate(m_workbook, m_settings));
  EXPECT_FALSE(difference.Generate(m_workbook, m_settings));
  EXPECT_FALSE(ratio.Generate(*m_pFrame, m_settings));
  EXPECT_EQ(difference.m_iTotalOccurrences, 0u);
  // Its table still lists the sectors: each at its own centre, never at
  // the missing value's.
  EXPECT_EQ(difference.GetSectorMidpoints(), (Floats{0, 90, 180, 270}));
}

TEST(SpeedRatioBySector, RatiosOfTheMeans) {
  CVizadivaSpeedRatioBySector holder;
  EXPECT_EQ(holder.m_fOverallRatio, -1.0f);
  holder.m_SectorStatsFirst.m_aSectors.resize(3);
  holder.m_SectorStatsSecond.m_aSectors.resize(2);
  for (std::size_t k = 0; k < 3; ++k) {
    holder.m_SectorStatsFirst.m_aSectors[k].m_nCount = 5;
    holder.m_SectorStatsFirst.m_aSectors[k].m_fMean = 6.0f;
  }
  holder.m_SectorStatsSecond.m_aSectors[0].m_nCount = 5;
  holder.m_SectorStatsSecond.m_aSectors[0].m_fMean = 4.0f;
  holder.m_SectorStatsSecond.m_aSectors[1].m_nCount = 5;  // mean 0
  holder.m_SectorStatsFirst.m_AllSectors.m_nCount = 15;
  holder.m_SectorStatsFirst.m_AllSectors.m_fMean = 6.0f;
  holder.m_SectorStatsSecond.m_AllSectors.m_nCount = 10;
  holder.CalculateRatios();
  EXPECT_EQ(holder.m_afRatios, (Floats{1.5f, 0.0f, 0.0f}));
  EXPECT_EQ(holder.m_fOverallRatio, 0.0f);  // the second's overall mean is 0
  EXPECT_EQ(holder.GetSecondSectorMeans(), (Floats{4.0f, 0.0f, 0.0f}));
  EXPECT_EQ(holder.GetFirstSectorMeans(), (Floats{6.0f, 6.0f, 6.0f}));
  holder.m_SectorStatsSecond.m_AllSectors.m_fMean = 3.0f;
  holder.CalculateRatios();
  EXPECT_EQ(holder.m_fOverallRatio, 2.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
