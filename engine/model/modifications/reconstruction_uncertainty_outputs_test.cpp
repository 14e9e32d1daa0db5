/*
 * Checks the error figures at three levels: one subdivision filled from paired values, a column
 * averaged over its tests, and summaries combined over columns. The fill cases pass through
 * FillFromTestData with a real segment chain, while the aggregate and summary tests write the
 * figures straight into the entries through MakeTest. Their inputs therefore need not agree with
 * one another, and each expected number follows from the averaging alone. The last test covers
 * look-ups and Reset.
 */
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing_support::T;
using Outputs = CReconstructionUncertaintyTestOutputs;

// Builds a chain of hourly steps; the segments are given as step numbers counted from the start of
// 2021 and are appended in the order listed.
std::shared_ptr<CSegmentChain> ChainOf(const std::vector<CSegment>& segments) {
  auto chain = std::make_shared<CSegmentChain>(CTimeContext(T("2021-01-01T00:00:00"), kMicrosecondsPerHour));
  for (const CSegment& segment : segments) {
    chain->AppendSegment(segment);
  }
  return chain;
}

// Expected figures worked out by hand from the values.
struct SFillCase {
  const char* name;
  bool direction;
  std::vector<float> truth;
  std::vector<float> filled;
  // Bias is the signed mean error and rmse its unsigned size, so a case can have bias 0 and rmse 1
  // when errors of 1 and -1 cancel.
  float bias;
  float rmse;
  float relativeRMSE;
};

class SubdivisionFill : public ::testing::TestWithParam<SFillCase> {};

TEST_P(SubdivisionFill, ErrorsAreTheFilledMinusTheTrueValues) {
  const SFillCase& c = GetParam();
  Outputs::CColumnOutputsSingleTestSubdivision subdivision;
  // Every other hour: one segment per step.
  std::vector<CSegment> steps;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(c.truth.size()); ++i) {
    // First and last step are the same and both belong to the segment, so it covers one step. The
    // gap to the next one keeps segment count and step count equal to the number of values.
    steps.emplace_back(2 * i, 2 * i);
  }
  ASSERT_TRUE(subdivision.FillFromTestData(c.direction, {ChainOf(steps), c.truth, c.filled}));
  EXPECT_TRUE(subdivision.m_bValid);
  EXPECT_EQ(subdivision.m_nSegments, static_cast<std::int64_t>(c.truth.size()));
  EXPECT_EQ(subdivision.m_nTimeSteps, static_cast<std::int64_t>(c.truth.size()));
  // For truths 4, 6, 8 and fillings 5, 5, 10 the errors are 1, -1 and 2, with mean 2 / 3.
  EXPECT_NEAR(subdivision.m_statsError.m_fMean, c.bias, 1e-4);
  EXPECT_NEAR(subdivision.m_fRMSE, c.rmse, 1e-4);
  EXPECT_NEAR(subdivision.m_fRelativeRMSE, c.relativeRMSE, 1e-3);
  EXPECT_EQ(subdivision.m_statsTrue.m_nCount, c.truth.size());
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SubdivisionFill,
    ::testing::Values(SFillCase{"SpeedAbove", false, {5.0f}, {5.5f}, 0.5f, 0.5f, 10.0f},
                    // 2/3, sqrt(2), 100 sqrt(2) / 6.
                    SFillCase{"SpeedMixed", false, {4.0f, 6.0f, 8.0f}, {5.0f, 5.0f, 10.0f}, 0.666667f, 1.414214f,
                              23.570226f},
                    // Across north the error takes the short way round, with
                    // the same sign as for any other column.
                    SFillCase{"DirectionPastNorth", true, {350.0f}, {10.0f}, 20.0f, 20.0f, 5.714286f},
                    SFillCase{"DirectionBeforeNorth", true, {10.0f}, {350.0f}, -20.0f, 20.0f, 200.0f},
                    SFillCase{"DirectionOpposite", true, {0.0f}, {180.0f}, -180.0f, 180.0f, 0.0f},
                    // A true mean below 0 leaves the relative RMSE at 0.
                    SFillCase{"TemperatureBelowZero", false, {-2.0f, -4.0f}, {-1.0f, -5.0f}, 0.0f, 1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubdivisionFill, NeedsAChainAndPairedValues) {
  Outputs::CColumnOutputsSingleTestSubdivision subdivision;
  // The value lists pair up here, so the missing chain alone accounts for the false.
  EXPECT_FALSE(subdivision.FillFromTestData(false, {nullptr, {1.0f}, {2.0f}}));
  EXPECT_FALSE(subdivision.m_bValid);
  // The chain covers two steps and there are two true values but one filled value; the unequal
  // lists make it throw.
  EXPECT_THROW(subdivision.FillFromTestData(false, {ChainOf({{0, 1}}), {1.0f, 2.0f}, {2.0f}}), std::invalid_argument);
}

// The figures of one test, in the order used by the braced lists below. The first six go to
// subdivision 0, the last three to the test as a whole.
struct STestFigures {
  bool valid;
  std::int64_t steps;
  float trueMean;
  float bias;
  float rmse;
  float relativeRMSE;
  std::uint64_t trainingCount;
  float trainingMean;
  float similarity;
};

// Writes subdivision 0 and the whole-test figures; subdivisions 1 to 4 keep their defaults and so
// do not count unless a test changes them.
Outputs::SSingleTestEntry MakeTest(const STestFigures& f) {
  Outputs::SSingleTestEntry entry;
  Outputs::CColumnOutputsSingleTestSubdivision& s = entry.m_test.m_aSubdivisions[0];
  s.m_bValid = f.valid;
  s.m_nTimeSteps = f.steps;
  s.m_statsTrue.m_fMean = f.trueMean;
  s.m_statsError.m_fMean = f.bias;
  // Derived from the other two so that the reconstructed mean always agrees with the bias.
  s.m_statsReconstructed.m_fMean = f.trueMean + f.bias;
  s.m_fRMSE = f.rmse;
  s.m_fRelativeRMSE = f.relativeRMSE;
  entry.m_test.m_statsTraining.m_nCount = f.trainingCount;
  entry.m_test.m_statsTraining.m_fMean = f.trainingMean;
  entry.m_test.m_fSimilarityError = f.similarity;
  return entry;
}

// Two tests that count and one whose split failed (valid, no steps).
TEST(ColumnAggregates, AverageTheTestsThatCompareSteps) {
  Outputs::CColumnOutputs column;
  // The third test carries large figures but no steps. If it slipped into a mean, the result would
  // be far off: the mean bias would be 9.2 / 3 = 3.07 instead of 0.1.
  column.m_aSingleTests = {MakeTest({true, 10, 5.0f, 0.5f, 1.0f, 20.0f, 100, 5.2f, 0.2f}),
                           MakeTest({true, 20, 4.0f, -0.3f, 0.6f, 15.0f, 200, 3.9f, -0.1f}),
                           MakeTest({true, 0, 9.0f, 9.0f, 9.0f, 9.0f, 900, 9.0f, 9.0f})};
  EXPECT_TRUE(column.HasValidTest(0));
  EXPECT_EQ(column.GetMeanTimeSteps(0), 10);  // (10 + 20 + 0) / 3
  EXPECT_NEAR(column.GetMeanTrueMean(0), 4.5f, 1e-5);
  EXPECT_NEAR(column.GetMeanReconstructedMean(0), 4.6f, 1e-5);
  EXPECT_NEAR(column.GetMeanBias(0), 0.1f, 1e-5);
  EXPECT_NEAR(column.GetMeanRelativeBias(0), 1.25f, 1e-4);  // (10 - 7.5) / 2
  EXPECT_NEAR(column.GetMeanRMSE(0), 0.8f, 1e-5);
  EXPECT_NEAR(column.GetMeanRelativeRMSE(0), 17.5f, 1e-4);
  EXPECT_NEAR(column.GetRMSOfBias(0), 0.412311f, 1e-5);          // sqrt(0.17)
  EXPECT_NEAR(column.GetRelativeRMSOfBias(0), 9.162457f, 1e-3);  // 100 sqrt(0.17) / 4.5
  EXPECT_EQ(column.GetMeanTrainingCount(), 150);
  EXPECT_NEAR(column.GetMeanTrainingMean(), 4.55f, 1e-5);
  EXPECT_NEAR(column.GetMeanSimilarityError(), 0.05f, 1e-5);
  EXPECT_NEAR(column.GetRMSOfSimilarityError(), 0.158114f, 1e-5);           // sqrt(0.025)
  EXPECT_NEAR(column.GetRelativeRMSOfSimilarityError(), 3.513642f, 1e-3);  // over 4.5

  // No test filled by the Markov chain: nothing counts, yet the mean step
  // count takes every test.
  column.m_aSingleTests[0].m_test.m_aSubdivisions[4].m_nTimeSteps = 5;
  // The flag of subdivision 4 stays false, so these steps alone do not make a test count. The sum
  // is 16 over 3 tests, and 5.33 rounds to 5.
  column.m_aSingleTests[1].m_test.m_aSubdivisions[4].m_nTimeSteps = 6;
  column.m_aSingleTests[2].m_test.m_aSubdivisions[4].m_nTimeSteps = 5;
  EXPECT_FALSE(column.HasValidTest(4));
  EXPECT_EQ(column.GetMeanTimeSteps(4), 5);
  EXPECT_EQ(column.GetMeanBias(4), 0.0f);
  EXPECT_EQ(column.GetRMSOfBias(4), 0.0f);
  column.m_aSingleTests[2].m_test.m_aSubdivisions[4].m_nTimeSteps = 7;
  EXPECT_EQ(column.GetMeanTimeSteps(4), 6);  // 18 / 3
  // Leaves 5 and 6 steps over two tests, a mean of exactly 5.5.
  column.m_aSingleTests.pop_back();
  EXPECT_EQ(column.GetMeanTimeSteps(4), 6);  // 5.5 rounds away from zero
}

// A mean of -3 is plausible for a temperature. The absolute figure stays at 0.5, while the
// percentages, which have no sensible reference, come out as 0.
TEST(ColumnAggregates, RelativeFiguresOfNegativeMeansAreZero) {
  Outputs::CColumnOutputs column;
  column.m_aSingleTests = {MakeTest({true, 10, -3.0f, 0.5f, 1.0f, 0.0f, 100, -2.5f, 0.5f})};
  EXPECT_NEAR(column.GetRMSOfBias(0), 0.5f, 1e-6);
  EXPECT_EQ(column.GetRelativeRMSOfBias(0), 0.0f);
  EXPECT_EQ(column.GetMeanRelativeBias(0), 0.0f);
  EXPECT_EQ(column.GetRelativeRMSOfSimilarityError(), 0.0f);
}

// Dataset "A": a temperature, a speed with a test, a speed whose only
// test compared nothing; dataset "B": a speed.
class Summaries : public ::testing::Test {
 protected:
  Summaries() {
    // This reference is used up before dataset "B" is added, because adding a dataset may move the
    // stored ones.
    Outputs::CDatasetOutputs& a = m_outputs.FindOrAddDataset("A");
    a.m_sName = "Mast A";
    AddColumn(a, "T", {6, 1}, MakeTest({true, 8, 10.0f, 0.1f, 0.3f, 3.0f, 80, 10.0f, 0.0f}));
    AddColumn(a, "WS", {3, 1}, MakeTest({true, 10, 5.0f, 0.4f, 1.0f, 20.0f, 100, 5.2f, 0.2f}));
    // Has a test entry, so the column gets a summary, but neither the flag nor the steps make it
    // count.
    AddColumn(a, "WS2", {3, 1}, MakeTest({false, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f}));
    Outputs::CDatasetOutputs& b = m_outputs.FindOrAddDataset("B");
    b.m_sName = "Mast B";
    AddColumn(b, "WS", {3, 1}, MakeTest({true, 30, 6.0f, -0.2f, 0.8f, 13.0f, 300, 5.6f, -0.4f}));
    // No tests at all: no summary of its own.
    b.FindOrAddColumn("SD").m_kType = {3, 2};
  }

  // Adds one test per call and sets the label and units that the summaries copy. Units follow the
  // kind, so columns of one kind share theirs.
  static void AddColumn(Outputs::CDatasetOutputs& dataset, const std::string& id, STypeSubtypeKey kind,
                        const Outputs::SSingleTestEntry& test) {
    Outputs::CColumnOutputs& column = dataset.FindOrAddColumn(id);
    column.m_kType = kind;
    column.m_sLabel = id + " label";
    column.m_sUnitsText = kind.m_iType == 6 ? "C" : "m/s";
    column.m_aSingleTests.push_back(test);
  }

  Outputs m_outputs;
};

void ExpectEntry(const Outputs::CResultsSummary& summary, std::int32_t d, const Outputs::SSummaryEntry& expected) {
  // at() throws if the subdivision is absent, so this also checks that the entry exists. The
  // number streamed after each check names the subdivision that differs.
  const Outputs::SSummaryEntry& entry = summary.m_mapSubdivisions.at(d);
  EXPECT_EQ(entry.m_bValid, expected.m_bValid) << d;
  EXPECT_EQ(entry.m_nTimeSteps, expected.m_nTimeSteps) << d;
  EXPECT_NEAR(entry.m_fBias, expected.m_fBias, 1e-5) << d;
  EXPECT_NEAR(entry.m_fUncertainty, expected.m_fUncertainty, 1e-5) << d;
}

// The order is that of datasets and then of columns as added, not that of the kind list. "WS2" is
// included although its test compared nothing; "SD" is not, having no tests.
TEST_F(Summaries, ByColumnFollowTheColumnsWithTests) {
  m_outputs.BuildSummariesByColumn();
  ASSERT_EQ(m_outputs.m_aSummariesByColumn.size(), 4U);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"Mast A", "T label"}, {"Mast A", "WS label"}, {"Mast A", "WS2 label"}, {"Mast B", "WS label"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Outputs::CResultsSummary& summary = m_outputs.m_aSummariesByColumn[i];
    EXPECT_EQ(summary.m_sDatasetName, expected[i].first);
    EXPECT_EQ(summary.m_sColumnLabel, expected[i].second);
    EXPECT_EQ(summary.m_nTests, 1);
    EXPECT_EQ(summary.m_mapSubdivisions.size(), kUncertaintySubdivisions);
  }
  const Outputs::CResultsSummary& speed = m_outputs.m_aSummariesByColumn[3];
  EXPECT_EQ(speed.m_nSimilarityTimeSteps, 300);
  // With a single test the mean is the value itself, and the root mean square is its magnitude:
  // -0.4 becomes 0.4.
  EXPECT_NEAR(speed.m_fSimilarityBias, -0.4f, 1e-6);
  EXPECT_NEAR(speed.m_fSimilarityUncertainty, 0.4f, 1e-6);
  ExpectEntry(speed, 0, {true, 30, -0.2f, 0.2f});
  ExpectEntry(speed, 3, {false, 0, 0.0f, 0.0f});
}

// Speed comes first although the temperature was added before it, because the order follows the
// kind list. The speed summary joins both datasets, so it names neither.
TEST_F(Summaries, ByTypeWeighTheColumnsByTheirSteps) {
  m_outputs.BuildSummariesByType();
  ASSERT_EQ(m_outputs.m_aSummariesByType.size(), 2U);
  const Outputs::CResultsSummary& speed = m_outputs.m_aSummariesByType[0];
  EXPECT_EQ(speed.m_kColumnKind, (STypeSubtypeKey{3, 1}));
  EXPECT_EQ(speed.m_sDatasetName, "");
  EXPECT_EQ(speed.m_sUnitsText, "m/s");
  // Training counts 100, 0 and 300: the column without a comparison takes
  // part in the mean count with weight 0.
  EXPECT_EQ(speed.m_nSimilarityTimeSteps, 133);
  EXPECT_NEAR(speed.m_fSimilarityBias, -0.25f, 1e-6);        // (20 - 120) / 400
  EXPECT_NEAR(speed.m_fSimilarityUncertainty, 0.35f, 1e-6);  // (20 + 120) / 400
  ExpectEntry(speed, 0, {true, 20, -0.05f, 0.25f});          // steps 10 and 30
  // No column has a counting test in these subdivisions, so the entries are reset and never
  // filled.
  for (std::int32_t d = 1; d < 5; ++d) {
    ExpectEntry(speed, d, {false, 0, 0.0f, 0.0f});
  }
  EXPECT_EQ(m_outputs.m_aSummariesByType[1].m_kColumnKind, (STypeSubtypeKey{6, 1}));
}

TEST_F(Summaries, ByDatasetFollowTheKindListWithinEachDataset) {
  m_outputs.BuildSummariesByDataset();
  ASSERT_EQ(m_outputs.m_aSummariesByDataset.size(), 3U);
  const std::vector<std::pair<std::string, STypeSubtypeKey>> expected{
      {"Mast A", {3, 1}}, {"Mast A", {6, 1}}, {"Mast B", {3, 1}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(m_outputs.m_aSummariesByDataset[i].m_sDatasetName, expected[i].first);
    EXPECT_EQ(m_outputs.m_aSummariesByDataset[i].m_kColumnKind, expected[i].second);
  }
  // Combines "WS" and "WS2" of dataset "A".
  const Outputs::CResultsSummary& speedA = m_outputs.m_aSummariesByDataset[0];
  // "WS2" adds a training count of 0, so (100 + 0) / 2 = 50, while the comparison below keeps 10
  // steps because the column is left out there. The bias stays 0.2, since a weight of 0 adds
  // nothing.
  EXPECT_EQ(speedA.m_nSimilarityTimeSteps, 50);
  EXPECT_NEAR(speedA.m_fSimilarityBias, 0.2f, 1e-6);
  ExpectEntry(speedA, 0, {true, 10, 0.4f, 0.4f});
  // Building again replaces the list.
  m_outputs.BuildSummariesByDataset();
  EXPECT_EQ(m_outputs.m_aSummariesByDataset.size(), 3U);
}

TEST(UncertaintyOutputs, LookUpsAndReset) {
  Outputs outputs;
  EXPECT_EQ(outputs.FindDatasetIndex("A"), -1);
  EXPECT_EQ(outputs.FindColumn("A", "WS"), nullptr);
  outputs.FindOrAddDataset("A").FindOrAddColumn("WS");
  // The repeated call has to find the dataset and column of the first one; a second entry would
  // hide tests behind a duplicate ID, as look-ups stop at the first match.
  outputs.FindOrAddDataset("A").FindOrAddColumn("WS");
  ASSERT_EQ(outputs.m_aDatasets.size(), 1U);
  EXPECT_EQ(outputs.m_aDatasets[0].m_aColumns.size(), 1U);
  EXPECT_NE(outputs.FindColumn("A", "WS"), nullptr);
  // Here the dataset exists and the column does not; the earlier null came from a missing dataset.
  EXPECT_EQ(outputs.FindColumn("A", "WD"), nullptr);
  EXPECT_EQ(outputs.m_aDatasets[0].m_aColumns[0].m_nColour, 0xFFFFFFU);
  outputs.BuildSummariesByColumn();
  outputs.m_bFailed = true;
  // Sets the running status straight away, so a caller does not set it separately before a run.
  outputs.Reset(7);
  EXPECT_EQ(outputs.m_iStatus, -2);
  EXPECT_EQ(outputs.m_nFolds, 7);
  EXPECT_FALSE(outputs.m_bFailed);
  EXPECT_TRUE(outputs.m_aDatasets.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
