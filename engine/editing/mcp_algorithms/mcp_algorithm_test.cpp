/*
 * Checks what the MCP algorithms have in common, mostly through the linear least-squares one:
 * creation from a type, texts and colours, changes of settings, the types offered for a column
 * type, when Run refuses, and seeded draws. The tests that fit build two masts in one workbook,
 * hand Run a package that names target and reference, and read the pairs back from the algorithm's
 * properties. Run takes the package over, so each run gets a new one. In the seeding test the
 * order of calls matters, as every seed comes from one shared counter and each seeded run moves
 * the algorithm's own draws on.
 */
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CMCPMasts;

TEST(MCPAlgorithm, TypesNamesAbbreviationsAndColours) {
  struct Case {
    EMCPAlgorithm type;
    const char* nameAndAbbreviation;
    std::uint32_t color;
  };
  const Case cases[] = {
      {EMCPAlgorithm::LINEAR_LEAST_SQUARES, "Linear Least Squares (LLS)", 0x1C1AE4},
      {EMCPAlgorithm::TOTAL_LEAST_SQUARES, "Total Least Squares (TLS)", 0xB87E37},
      {EMCPAlgorithm::VARIANCE_RATIO, "Variance Ratio (VR)", 0x4AAF4D},
      {EMCPAlgorithm::WEIBULL_FIT, "Weibull Fit (WBL)", 0x007FFF},
      {EMCPAlgorithm::SPEEDSORT, "SpeedSort (SS)", 0xBF81F7},
      {EMCPAlgorithm::VERTICAL_SLICE, "Vertical Slice (VS)", 0x2856A6},
      {EMCPAlgorithm::BULK_SPEED_RATIO, "Bulk Speed Ratio (BSR)", 0x808080},
      {EMCPAlgorithm::CONSTANT_OFFSET, "Constant Offset (CO)", 0xFFB0D8},
      {EMCPAlgorithm::MATRIX_TIME_SERIES, "Matrix Time Series (MTS)", 0xA34E98},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(c.type);
    ASSERT_NE(algorithm, nullptr) << c.nameAndAbbreviation;
    EXPECT_EQ(algorithm->GetAlgorithmType(), c.type);
    EXPECT_EQ(algorithm->GetNameAndAbbreviation(), c.nameAndAbbreviation);
    EXPECT_EQ(algorithm->GetColor(), c.color) << c.nameAndAbbreviation;
    // The clone comes back as a pointer to the base class; the equal name shows that it is still
    // the same kind of algorithm.
    EXPECT_EQ(algorithm->Clone()->GetNameAndAbbreviation(), c.nameAndAbbreviation);
  }
  // Ids outside the table make none.
  EXPECT_EQ(CreateMCPAlgorithm(EMCPAlgorithm::UNKNOWN), nullptr);
  EXPECT_EQ(CreateMCPAlgorithm(static_cast<EMCPAlgorithm>(9)), nullptr);
  // The name lookup is static and needs no object, so an id that creates nothing still gets a text
  // to show.
  EXPECT_EQ(CMCPAlgorithm::GetAlgorithmDisplayName(static_cast<EMCPAlgorithm>(12)), "<unknown>");
}

TEST(MCPAlgorithm, DescriptionsAndSettingsChanges) {
  CMCPAlgorithmLinearLeastSquares algorithm;
  EXPECT_EQ(algorithm.GetDescription(),
            "Algorithm name: Linear Least Squares\nSettings:\nDirection sectors: 1\nYearly divisions: 1\n"
            "Time of day divisions: 1\nForce zero intercept: No");
  EXPECT_EQ(algorithm.GetSummary(), "Linear Least Squares with ");

  CMCPAlgorithmSettingsLinear forced = static_cast<const CMCPAlgorithmSettingsLinear&>(algorithm.GetSettings());
  // Settings equal to the present ones return false. The changed copy below returns true and also
  // drops the finished mark, since test results of other settings no longer hold.
  EXPECT_FALSE(algorithm.SetSettings(forced));
  forced.m_bForceZeroIntercept = true;
  algorithm.SetTestFinished(true);
  EXPECT_TRUE(algorithm.SetSettings(forced));
  EXPECT_FALSE(algorithm.IsTestFinished());
  EXPECT_EQ(algorithm.GetSummary(), "Linear Least Squares with , forcing zero intercept");
  // The same settings again, but the second argument makes them count as a change.
  EXPECT_TRUE(algorithm.SetSettings(forced, true));

  algorithm.SetTestFinished(true);
  // The sector count follows the same rule: 1 to 12 is a change and ends the finished state, 12 to
  // 12 is none.
  EXPECT_TRUE(algorithm.SetDirectionSectors(12));
  EXPECT_FALSE(algorithm.IsTestFinished());
  EXPECT_EQ(algorithm.GetSettings().m_nDirectionSectors, 12u);
  EXPECT_FALSE(algorithm.SetDirectionSectors(12));
  // Nothing has been fitted yet, so slope and R2 read zero; the text has no intercept term while
  // zero intercept is forced.
  EXPECT_EQ(algorithm.GetPropertiesDescription(), "y = 0.000x  (R2 = 0.000)");
}

TEST(MCPAlgorithm, AlgorithmTypesForColumnTypes) {
  using enum EMCPAlgorithm;
  EXPECT_EQ(CMCPAlgorithm::GetAlgorithmTypesForColumnType(5), std::vector<EMCPAlgorithm>{CONSTANT_OFFSET});
  // The lists are compared in order, so a reordering fails too. VERTICAL_SLICE is in none of the
  // three lists, although it can be created.
  EXPECT_EQ(CMCPAlgorithm::GetAlgorithmTypesForColumnType(3),
            (std::vector<EMCPAlgorithm>{LINEAR_LEAST_SQUARES, TOTAL_LEAST_SQUARES, VARIANCE_RATIO, WEIBULL_FIT,
                                        SPEEDSORT, BULK_SPEED_RATIO, MATRIX_TIME_SERIES}));
  EXPECT_EQ(CMCPAlgorithm::GetAlgorithmTypesForColumnType(6),
            (std::vector<EMCPAlgorithm>{LINEAR_LEAST_SQUARES, TOTAL_LEAST_SQUARES, VARIANCE_RATIO,
                                        MATRIX_TIME_SERIES}));
}

TEST(MCPAlgorithm, RunNeedsWorkbookAndBothKeysAndKeepsThePackage) {
  CMCPMasts masts(10);
  CMCPAlgorithmLinearLeastSquares algorithm;
  std::unique_ptr<CMCPDataPackage> package = masts.MakePackage();
  package->m_kReference = TriKey();
  // A refused run still keeps the package it was given, as the next check shows.
  EXPECT_FALSE(algorithm.Run(&masts.m_workbook, std::move(package)));
  ASSERT_NE(algorithm.GetDataPackage(), nullptr);
  EXPECT_FALSE(algorithm.Run(nullptr, masts.MakePackage()));
  // A null package replaces the one kept from the run before, so none is left afterwards.
  EXPECT_FALSE(algorithm.Run(&masts.m_workbook, nullptr));
  EXPECT_EQ(algorithm.GetDataPackage(), nullptr);
  // An unknown column resolves to nothing: no fit.
  package = masts.MakePackage();
  package->m_kTarget = TriKey("Site", "", "Nothing");
  EXPECT_FALSE(algorithm.Run(&masts.m_workbook, std::move(package)));
  EXPECT_TRUE(algorithm.Run(&masts.m_workbook, masts.MakePackage()));
  // One pair for each of the 10 steps, although all values are 1: pairs are counted whether or not
  // they vary.
  EXPECT_EQ(algorithm.GetProperties().GetNumberOfDataPoints(), 10u);
}

// A seeded fit draws its steps with replacement; the next fit draws others,
// a copy of the seeded algorithm draws the same.
TEST(MCPAlgorithm, BootstrapSeedsDrawRepeatableSamples) {
  CMCPMasts masts(200);
  for (std::size_t i = 0; i < 200; ++i) {
    // Each step has its own reference value, 0 to 199, so a step drawn twice shows up as a
    // repeated value.
    masts.Reference()[i] = static_cast<float>(i);
    masts.Target()[i] = static_cast<float>(i % 7) + 0.5f * static_cast<float>(i);
  }
  std::atomic<std::int32_t> shared = -6912;
  CMCPAlgorithmLinearLeastSquares first;
  CMCPAlgorithmLinearLeastSquares second;
  first.SetBootstrapSeed(shared);
  // SetBootstrapSeed changes the shared counter, so the second algorithm starts from another value
  // than the first and draws other steps.
  const std::int32_t afterFirst = shared.load();
  second.SetBootstrapSeed(shared);
  EXPECT_NE(shared.load(), afterFirst);
  const std::unique_ptr<CMCPAlgorithm> copy = first.Clone();
  EXPECT_NE(copy->DrawSampleIndices(20), second.DrawSampleIndices(20));

  ASSERT_TRUE(first.Run(&masts.m_workbook, masts.MakePackage(false)));
  // Copied between the two runs of the first algorithm, so it holds the state from which the
  // second sample is drawn. A copy taken before the first run would repeat the first sample
  // instead.
  const std::unique_ptr<CMCPAlgorithm> again = first.Clone();
  const std::vector<float> sample = first.GetProperties().GetOverallData().m_afReference;
  EXPECT_EQ(sample.size(), 200u);
  // Of 200 draws with replacement from 200 steps about 127 are expected to differ; a sample
  // without a repeat is practically impossible.
  EXPECT_LT(std::set<float>(sample.begin(), sample.end()).size(), 200u);  // some repeated
  ASSERT_TRUE(first.Run(&masts.m_workbook, masts.MakePackage(false)));
  EXPECT_NE(first.GetProperties().GetOverallData().m_afReference, sample);
  ASSERT_TRUE(again->Run(&masts.m_workbook, masts.MakePackage(false)));
  EXPECT_EQ(again->GetProperties().GetOverallData().m_afReference, first.GetProperties().GetOverallData().m_afReference);

  // Without a seed every step once, in order.
  CMCPAlgorithmLinearLeastSquares plain;
  EXPECT_EQ(plain.DrawSampleIndices(4), (std::vector<std::int64_t>{0, 1, 2, 3}));
  ASSERT_TRUE(plain.Run(&masts.m_workbook, masts.MakePackage(false)));
  EXPECT_EQ(plain.GetProperties().GetOverallData().m_afReference, masts.Reference());
}

}  // namespace
}  // namespace aeolyx_engine_lib
