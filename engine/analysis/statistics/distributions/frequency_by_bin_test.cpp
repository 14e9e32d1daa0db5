#include "engine/analysis/statistics/distributions/frequency_by_bin.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;

// A seeded Weibull sample at least 0.01 from every edge of 0, 0.5 .. 16,
// and its counts by numpy.histogram (testdata/crosscheck/frequency_by_bin.py).
const std::vector<float> kNumpyWeibullSample{
    14.34f, 6.28f,  4.13f,  2.11f, 5.44f, 5.66f, 1.68f, 3.08f, 2.58f,  6.96f, 9.60f, 7.16f, 14.60f, 5.64f,
    6.88f,  4.14f,  13.10f, 7.38f, 5.40f, 4.20f, 5.96f, 2.54f, 3.67f,  5.71f, 3.81f, 9.03f, 2.07f,  10.96f,
    3.65f,  7.71f,  2.52f,  6.72f, 5.14f, 9.29f, 3.87f, 5.54f, 6.35f,  3.88f, 2.52f, 7.92f, 4.37f,  9.13f,
    2.33f,  10.15f, 8.09f,  2.65f, 9.59f, 1.96f, 3.28f, 3.17f, 10.94f, 7.32f, 3.91f, 3.88f, 13.77f, 7.44f,
    5.10f,  1.92f,  5.43f,  4.47f, 7.16f, 7.89f, 5.62f, 3.31f, 4.25f,  2.85f, 2.33f, 5.81f, 14.61f, 3.06f,
    4.32f,  6.76f,  11.47f, 1.52f, 3.05f, 1.92f, 5.44f, 9.34f, 6.35f,  14.20f};
const std::vector<std::uint64_t> kNumpyCounts{0, 0, 0, 5, 4, 6, 6, 7, 7, 0, 6, 7, 3, 4, 5, 3,
                                              1, 0, 4, 2, 1, 2, 1, 0, 0, 0, 1, 1, 2, 2, 0, 0};
constexpr float kNumpyMeanFromBins = 5.99375f;

std::vector<float> HalfMetreEdges() {
  std::vector<float> edges;
  for (int i = 0; i <= 32; ++i) {
    edges.push_back(0.5f * static_cast<float>(i));
  }
  return edges;
}

TEST(FrequencyByBin, CountsAgreeWithNumpyAwayFromTheEdges) {
  CVizadivaFrequencyByBin unit;
  ASSERT_TRUE(unit.BinWithEdges(kNumpyWeibullSample, 2, "m/s", HalfMetreEdges(), 0));
  EXPECT_EQ(unit.GetNumberOfBins(), 32u);
  EXPECT_EQ(unit.m_anCounts, kNumpyCounts);
  EXPECT_EQ(unit.m_nOutside, 0u);
  EXPECT_FLOAT_EQ(unit.GetTotalFrequency(), 100.0f);
  EXPECT_FLOAT_EQ(unit.GetFrequency(3), 5.0f * 100.0f / 80.0f);
  float mean = 0.0f;
  ASSERT_TRUE(unit.GetMeanFromBins(mean));
  EXPECT_NEAR(mean, kNumpyMeanFromBins, 1e-4);
  EXPECT_EQ(unit.m_Weibull.m_eMethod, 0);
}

// Edges 0, 1, 2: a value on an edge goes up, the last edge closes the last
// bin, 1e-4 beyond it is still inside, further out counts outside only.
TEST(FrequencyByBin, ValuesAtTheEdges) {
  struct Case {
    float value;
    std::vector<std::uint64_t> counts;
    std::uint64_t outside;
  };
  for (const Case& c : {Case{0.0f, {1, 0}, 0}, Case{1.0f, {0, 1}, 0}, Case{0.9999f, {1, 0}, 0}, Case{2.0f, {0, 1}, 0},
                        Case{2.0001f, {0, 1}, 0}, Case{2.01f, {0, 0}, 1}, Case{-0.01f, {0, 0}, 1}}) {
    CVizadivaFrequencyByBin unit;
    ASSERT_TRUE(unit.BinWithEdges({c.value}, 2, "", {0.0f, 1.0f, 2.0f}, 0));
    EXPECT_EQ(unit.m_anCounts, c.counts) << c.value;
    EXPECT_EQ(unit.m_nOutside, c.outside) << c.value;
  }
  // Values outside the bins take no part in the frequencies.
  std::vector<float> values(90, 0.5f);
  values.insert(values.end(), 10, 5.0f);
  CVizadivaFrequencyByBin unit;
  ASSERT_TRUE(unit.BinWithEdges(values, 2, "", {0.0f, 1.0f, 2.0f}, 0));
  EXPECT_EQ(unit.m_nOutside, 10u);
  EXPECT_FLOAT_EQ(unit.GetFrequency(0), 100.0f);
  EXPECT_FLOAT_EQ(unit.GetTotalFrequency(), 100.0f);
  // A bin past the unit's reads 0.
  EXPECT_EQ(unit.GetFrequency(2), 0.0f);
  EXPECT_EQ(unit.GetFrequency(1000), 0.0f);
  EXPECT_FALSE(unit.BinWithEdges(values, 2, "", {1.0f}, 0));
}

TEST(FrequencyByBin, NoValuesGiveTheUnitRangeWithoutCounts) {
  CVizadivaFrequencyByBin unit;
  ASSERT_TRUE(unit.BinValues({}, 2, "m/s"));
  ASSERT_GE(unit.m_afEdges.size(), 2u);
  EXPECT_EQ(unit.m_afEdges.front(), 0.0f);
  EXPECT_GE(unit.m_afEdges.back(), 1.0f);
  EXPECT_EQ(unit.m_anCounts, std::vector<std::uint64_t>(unit.GetNumberOfBins(), 0));
  EXPECT_EQ(unit.GetFrequencies(), std::vector<float>(unit.GetNumberOfBins(), 0.0f));
  EXPECT_EQ(unit.GetTotalFrequency(), 0.0f);
  float mean = 0.0f;
  EXPECT_FALSE(unit.GetMeanFromBins(mean)) << "a distribution of no value has no mean, not one of 0";
  EXPECT_EQ(mean, -1.0f);
  // Without edges there is nothing to read.
  CVizadivaFrequencyByBin empty;
  EXPECT_TRUE(empty.GetFrequencies().empty());
  EXPECT_TRUE(empty.GetCounts().empty());
  mean = 0.0f;
  EXPECT_FALSE(empty.GetMeanFromBins(mean));
  EXPECT_EQ(mean, -1.0f);
  // Values that no edges can be made for: false, no bins.
  EXPECT_FALSE(unit.BinValues({0.0f, std::numeric_limits<float>::infinity()}, 2, ""));
  EXPECT_EQ(unit.GetNumberOfBins(), 0u);
}

TEST(FrequencyByBin, SameBins) {
  struct Case {
    std::vector<float> a;
    std::vector<float> b;
    bool same;
  };
  const Case cases[] = {
      {{0, 1, 2}, {0, 1, 2, 3}, true},      // same start and width
      {{0, 1, 2}, {0.00001f, 1, 2}, true},  // starts within 1e-4
      {{0, 1, 2}, {0.5f, 1.5f, 2.5f}, false},
      {{0, 0.5f, 1.5f}, {0, 1, 2}, true},  // a half first bin: the second bin's width
      {{0, 1}, {0, 1, 2}, true},           // one bin: its own width
      {{0, 1, 2}, {0, 2, 4}, false},
      {{}, {}, true},  // both without bins: width -1 each
      {{}, {0, 1}, false},
  };
  for (const Case& c : cases) {
    CVizadivaFrequencyByBin a;
    CVizadivaFrequencyByBin b;
    a.m_afEdges = c.a;
    b.m_afEdges = c.b;
    EXPECT_EQ(a.HasSameBins(b), c.same) << c.a.size() << " " << c.b.size();
  }
}

TEST(FrequencyByBin, QuantilesOfASampleMapOntoItself) {
  CVizadivaFrequencyByBin reference;
  ASSERT_TRUE(reference.BinValues(kNumpyWeibullSample, 2, ""));
  const std::vector<float> mapped = MapQuantiles(kNumpyWeibullSample, reference);
  ASSERT_EQ(mapped.size(), kNumpyWeibullSample.size());
  for (std::size_t i = 0; i < kNumpyWeibullSample.size(); ++i) {
    EXPECT_NEAR(mapped[i], kNumpyWeibullSample[i], 1e-4f) << i;
  }
  // Onto a distribution twice as wide, every value doubles.
  std::vector<float> doubled;
  for (const float v : kNumpyWeibullSample) {
    doubled.push_back(2.0f * v);
  }
  CVizadivaFrequencyByBin wide;
  ASSERT_TRUE(wide.BinWithEdges(
      doubled, 2, "",
      [&] {
        std::vector<float> edges;
        for (const float e : reference.m_afEdges) {
          edges.push_back(2.0f * e);
        }
        return edges;
      }(),
      0));
  const std::vector<float> stretched = MapQuantiles(kNumpyWeibullSample, wide);
  for (std::size_t i = 0; i < kNumpyWeibullSample.size(); ++i) {
    EXPECT_NEAR(stretched[i], 2.0f * kNumpyWeibullSample[i], 2e-4f) << i;
  }
  // A reference without bins maps nothing.
  EXPECT_EQ(MapQuantiles({1.0f}, CVizadivaFrequencyByBin()), std::vector<float>{-1.0f});
}

// A 10-minute frame: a speed, a direction and a missing column.
class FrequencyByBinOfFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = testing::AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", kNumpyWeibullSample.size());
    m_pFrame = dataset.m_pDataFrame.get();
    m_pFrame->GetMetadataForWriting(TestWriteKey()).m_eWeibullFitAlgorithm = 1;
    CDataColumn& speed = AddColumn(*m_pFrame, "WS", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
    speed.GetValuesForWriting(TestWriteKey()) = kNumpyWeibullSample;
    speed.GetValuesForWriting(TestWriteKey())[0] = MissingValue;
    CDataColumn& direction =
        AddColumn(*m_pFrame, "WD", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN));
    direction.GetValuesForWriting(TestWriteKey()) = kNumpyWeibullSample;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

TEST_F(FrequencyByBinOfFrame, SpeedMeansAreFittedByTheFramesMethod) {
  CVizadivaFrequencyByBin speed;
  ASSERT_TRUE(speed.Calculate(*m_pFrame, "WS", CFilterCriteria(*m_pFrame), CBinSettings()));
  std::uint64_t counted = speed.m_nOutside;
  for (const std::uint64_t count : speed.m_anCounts) {
    counted += count;
  }
  EXPECT_EQ(counted, kNumpyWeibullSample.size() - 1);  // the missing value left out
  EXPECT_GE(speed.GetNumberOfBins(), CVizadivaFrequencyByBin::kFewestBins);
  EXPECT_LE(speed.GetNumberOfBins(), CVizadivaFrequencyByBin::kMostBins);
  EXPECT_EQ(speed.m_Weibull.m_eMethod, 1);
  EXPECT_EQ(speed.m_sLabel, "WS");

  CVizadivaFrequencyByBin direction;
  ASSERT_TRUE(direction.Calculate(*m_pFrame, "WD", CFilterCriteria(*m_pFrame), CBinSettings()));
  EXPECT_EQ(direction.m_Weibull.m_eMethod, 0);
  // A method given explicitly fits any column.
  ASSERT_TRUE(
      direction.CalculateScaledWithEdges(*m_pFrame, "WD", CFilterCriteria(*m_pFrame), 0.5f, HalfMetreEdges(), 3));
  EXPECT_EQ(direction.m_Weibull.m_eMethod, 3);
  EXPECT_EQ(direction.m_anCounts[4], 7u);  // the values of 4 .. 5 halved

  // Another active dataset puts its name before the label.
  testing::AddDataset(m_workbook, "Other", "2021-01-01T00:00:00Z", 2);
  m_pFrame->GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast";
  ASSERT_TRUE(speed.Calculate(*m_pFrame, "WS", CFilterCriteria(*m_pFrame), CBinSettings()));
  EXPECT_NE(speed.m_sLabel, "WS");
  EXPECT_NE(speed.m_sLabel.find("Mast"), std::string::npos);

  EXPECT_FALSE(speed.Calculate(*m_pFrame, "None", CFilterCriteria(*m_pFrame), CBinSettings()));
  EXPECT_TRUE(speed.m_afEdges.empty());
  EXPECT_FALSE(speed.CalculateForKey(m_workbook, TriKey("Mast", "", "None"), CFilterCriteria(m_workbook),
                                     HalfMetreEdges(), false));
  ASSERT_TRUE(speed.CalculateForKey(m_workbook, TriKey("Mast", "", "WS"), CFilterCriteria(m_workbook), HalfMetreEdges(),
                                    false));
  EXPECT_EQ(speed.m_afEdges, HalfMetreEdges());
}

// January half covered (every other 10-minute step holds 1), February with
// a few steps of 3: the months weighted by their lengths, their coverage
// counted fractionally or as 0 or 1 (weight 1 from a coverage above 0.001).
TEST(FrequencyByBinMonthWeighted, SparseMonthsByCompletenessPreference) {
  struct Case {
    bool fractional;
    std::size_t februarySteps;
    std::vector<std::uint64_t> counts;
  };
  // 5 steps cover 5 / (28.24 x 144) = 0.0012 of February, 4 cover 0.00098.
  // Without fractions January and February weigh 31 and 28.24 days: 2,237
  // values split 52.33 % / 47.67 %. With them the weights are the months'
  // counts, and the raw counts come back.
  const Case cases[] = {{false, 4, {2236, 0}}, {false, 5, {1171, 1066}}, {true, 5, {2232, 5}}, {true, 4, {2232, 4}}};
  for (const Case& c : cases) {
    const testing::CStatisticsTestPreferences preferences(c.fractional);
    CWorkbook workbook;
    CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", 59 * 144).m_pDataFrame;
    CDataColumn& column = AddColumn(frame, "V", ToCode(EMeasurementType::OTHER), ToCode(EMeasurementSubtype::MEAN));
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = i < 31 * 144 ? (i % 2 == 0 ? 1.0f : MissingValue) : MissingValue;
    }
    for (std::size_t i = 0; i < c.februarySteps; ++i) {
      values[31 * 144 + i] = 3.0f;
    }
    CVizadivaFrequencyByBin unit;
    unit.m_Weibull = CWeibullDistribution(1.5f, 6.0f, 1);
    ASSERT_TRUE(unit.CalculateWithEdges(frame, "V", CFilterCriteria(frame), 1.0f, {0.0f, 2.0f, 4.0f}, true));
    EXPECT_EQ(unit.m_anCounts, c.counts) << c.fractional << " " << c.februarySteps;
    EXPECT_EQ(unit.m_nOutside, 0u);
    EXPECT_EQ(unit.m_Weibull.m_fK, 1.5f);  // kept from before
  }
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", 10).m_pDataFrame;
  AddColumn(frame, "V", ToCode(EMeasurementType::OTHER), ToCode(EMeasurementSubtype::MEAN));
  CVizadivaFrequencyByBin unit;
  EXPECT_FALSE(unit.CalculateWithEdges(frame, "V", CFilterCriteria(frame), 1.0f, {0.0f}, true));
  EXPECT_FALSE(unit.CalculateWithEdges(frame, "None", CFilterCriteria(frame), 1.0f, {0.0f, 1.0f}, true));
  EXPECT_TRUE(unit.m_afEdges.empty());
  EXPECT_TRUE(unit.m_anCounts.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
