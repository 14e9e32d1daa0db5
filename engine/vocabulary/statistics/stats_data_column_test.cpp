/*
 * Checks the statistics of a data column against hand-built archive bytes and hand-computed
 * figures. One sample object feeds the record, scaling and conversion tests, and a byte builder
 * produces the matching start of a record for versions 0 to 2. Changing a sample value therefore
 * means changing the builder and the expected numbers with it.
 */
#include "engine/vocabulary/statistics/stats_data_column.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;

// The figures differ from one another, so two fields swapped in a record or a text would show.
// Unit code 0 makes the label "kn" count in comparisons, while total code 32 leaves its label out
// of them.
CStatsDataColumn Sample() {
  CStatsDataColumn stats;
  stats.m_nCount = 50;
  stats.m_fMean = 7.5f;
  stats.m_fMin = 1.0f;
  stats.m_fMax = 20.0f;
  stats.m_fSD = 2.0f;
  stats.m_nPossibleTimeSteps = 200;
  stats.m_fMoMMWithCFs = 7.4f;
  stats.m_fMoMMSansCFs = 7.3f;
  stats.m_fMedian = 7.0f;
  stats.m_Weibull = CWeibullDistribution(2.1f, 8.4f, 1);
  stats.m_iUnits = 0;
  stats.m_sUnits = "kn";
  stats.m_iTotalUnits = 32;
  stats.m_fTotalFactor = 0.5f;
  return stats;
}

// The record up to the units, for versions 0 to 2.
std::string RecordStart(std::uint16_t version) {
  std::string bytes;
  AppendBytes(bytes, version);
  // The nested basic record has its own version, followed by count, mean, minimum, maximum and
  // standard deviation.
  AppendBytes(bytes, std::uint16_t{0});
  AppendBytes(bytes, std::uint64_t{50});
  for (float value : {7.5f, 1.0f, 20.0f, 2.0f}) {
    AppendBytes(bytes, value);
  }
  AppendBytes(bytes, std::uint64_t{200});
  AppendBytes(bytes, 7.4f);
  if (version >= 2) {
    AppendBytes(bytes, 7.3f);
  }
  AppendBytes(bytes, 7.0f);
  // The nested Weibull record: its version, k, A and the method code.
  AppendBytes(bytes, std::uint16_t{0});
  AppendBytes(bytes, 2.1f);
  AppendBytes(bytes, 8.4f);
  AppendBytes(bytes, std::int32_t{1});
  AppendBytes(bytes, std::uint16_t{0});
  AppendBytes(bytes, std::int32_t{0});
  AppendText(bytes, "kn");
  return bytes;
}

TEST(StatsDataColumn, RecordBytesAndOlderVersions) {
  std::string expected = RecordStart(2);
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::int32_t{32});
  AppendText(expected, "");
  AppendBytes(expected, 0.5f);
  // Comparing whole byte strings pins the order and width of the fields, which a save and load
  // round trip alone would not.
  EXPECT_EQ(testing::SaveBinary(Sample()), expected);
  CStatsDataColumn read;
  testing::LoadBinary(read, expected);
  EXPECT_EQ(read, Sample());
  // The equality above ignores the fit method, so it needs its own check.
  EXPECT_EQ(read.m_Weibull.m_eMethod, 1);

  // What follows the first units record is the same in versions 1 and 2, so the tail is cut from
  // the version 2 bytes and joined to the shorter start.
  std::string version1 = RecordStart(1) + expected.substr(RecordStart(2).size());
  testing::LoadBinary(read, version1);
  EXPECT_EQ(read.m_fMoMMSansCFs, 7.4f);
  EXPECT_EQ(read.m_nVersion, 2);

  // The object still holds total code 32 and factor 0.5 from the previous load, so this also shows
  // that a version 0 record overwrites them.
  testing::LoadBinary(read, RecordStart(0));
  EXPECT_EQ(read.m_iTotalUnits, 0);
  EXPECT_EQ(read.m_sTotalUnits, "kn");
  EXPECT_EQ(read.m_fTotalFactor, 1.0f);

  std::string version3 = expected;
  // The version's low byte comes first on a little-endian machine, so this turns 2 into 3.
  version3[0] = 3;
  try {
    testing::LoadBinary(read, version3);
    FAIL();
  } catch (const callbacks::general_exception& error) {
    EXPECT_EQ(std::string(error.what()), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }
}

TEST(StatsDataColumn, EqualityResetAndAssignment) {
  CStatsDataColumn a;
  CStatsDataColumn b;
  a.m_fMean = 100.0f;
  // The tolerance grows with the figures: near 100 it is about 0.01, so a gap of 0.009 passes and
  // 0.02 fails. Near 0 it is absolute, and 0.00005 passes.
  b.m_fMean = 100.009f;
  EXPECT_EQ(a, b);
  b.m_fMean = 100.02f;
  EXPECT_FALSE(a == b);
  a.m_fMean = 0.0f;
  b.m_fMean = 0.00005f;
  EXPECT_EQ(a, b);
  // Labels count only where the unit code is 0.
  a.m_iUnits = b.m_iUnits = 9;
  a.m_iTotalUnits = b.m_iTotalUnits = 9;
  a.m_sUnits = "x";
  EXPECT_EQ(a, b);
  a.m_iUnits = b.m_iUnits = 0;
  EXPECT_FALSE(a == b);

  CStatsDataColumn assigned;
  // A version unlike the default reveals whether assignment or Reset() touches it; equality would
  // not, as it does not compare versions.
  assigned.m_nVersion = 1;
  assigned = Sample();
  EXPECT_EQ(assigned.m_nVersion, 1);
  EXPECT_EQ(assigned, Sample());
  assigned.Reset();
  EXPECT_EQ(assigned.m_nVersion, 1);
  EXPECT_EQ(assigned, CStatsDataColumn());
  EXPECT_EQ(assigned.m_Weibull.m_fK, 2.0f);
  EXPECT_EQ(assigned.m_iUnits, 2);
  EXPECT_EQ(assigned.m_fTotalFactor, 1.0f);
}

TEST(StatsDataColumn, ScaleOffsetResetAndTexts) {
  CStatsDataColumn stats = Sample();
  stats.Scale(2.0f);
  // The order matters: the mean becomes 7.5 x 2 + 1 = 16, where offsetting first would give 17.
  // The standard deviation is only scaled, to 4.
  stats.Offset(1.0f);
  EXPECT_FLOAT_EQ(stats.m_fMean, 16.0f);
  EXPECT_FLOAT_EQ(stats.m_fSD, 4.0f);
  EXPECT_FLOAT_EQ(stats.GetMoMM(true), 15.8f);
  EXPECT_FLOAT_EQ(stats.GetMoMM(false), 15.6f);
  EXPECT_FLOAT_EQ(stats.m_fMedian, 15.0f);
  EXPECT_FLOAT_EQ(stats.m_Weibull.m_fA, 17.8f);
  EXPECT_FLOAT_EQ(stats.m_Weibull.m_fK, 2.1f);
  EXPECT_EQ(stats.GetTimeStepFactor(), 0.5f);
  EXPECT_FLOAT_EQ(stats.GetDataRecoveryRate(), 25.0f);
  // The amount: count x mean x the factor to the amount per step.
  EXPECT_FLOAT_EQ(stats.GetSum(), 50.0f * 16.0f * 0.5f);

  EXPECT_EQ(Sample().GetText(),
            "Timesteps = 50\nMean = 7.50\nMin = 1.00\nMax = 20.0\nSD = 2.00\nPossibleTimeSteps = 200\n"
            "MoMMWithCFs = 7.40\nMoMMSansCFs = 7.30\nMedian = 7.00\nWeibullK = 2.10\nWeibullA = 8.40\n");

  // Through the base: the full reset, then the value as every mean.
  CStatsBasic& base = stats;
  // The one-argument Reset is virtual, so the call reaches the derived fields too.
  base.Reset(3.0f);
  EXPECT_EQ(stats.m_nCount, 0u);
  EXPECT_EQ(stats.m_fMin, 3.0f);
  EXPECT_EQ(stats.m_fMax, 3.0f);
  EXPECT_EQ(stats.GetMoMM(true), 3.0f);
  EXPECT_EQ(stats.GetMoMM(false), 3.0f);
  EXPECT_EQ(stats.m_fMedian, 0.0f);
  EXPECT_EQ(stats.m_nPossibleTimeSteps, 0u);
  EXPECT_EQ(stats.m_iUnits, 2);
  EXPECT_EQ(stats.GetDataRecoveryRate(), 0.0f);  // no possible steps
}

TEST(StatsDataColumn, ConvertToUnitsScalesEveryValueOrRefuses) {
  CStatsDataColumn stats = Sample();
  // The sample's code 0 is replaced by a unit that has a conversion to kilometres per hour.
  stats.m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  stats.m_iTotalUnits = ToCode(EUnit::METRES_PER_SECOND);

  const CStatsDataColumn before = stats;
  EXPECT_FALSE(stats.ConvertToUnits(ToCode(EUnit::DEGREES_CELSIUS)));
  EXPECT_EQ(stats, before);
  // An exact check, since the equality above would let a small change of the mean pass.
  EXPECT_EQ(stats.m_fMean, before.m_fMean);

  ASSERT_TRUE(stats.ConvertToUnits(ToCode(EUnit::KILOMETRES_PER_HOUR)));
  const float kmh = 3.6f;
  const std::vector<std::pair<float, float>> converted = {
      {stats.m_fMean, 7.5f * kmh},         {stats.m_fMin, 1.0f * kmh},
      {stats.m_fMax, 20.0f * kmh},         {stats.m_fSD, 2.0f * kmh},
      {stats.GetMoMM(true), 7.4f * kmh},   {stats.GetMoMM(false), 7.3f * kmh},
      {stats.m_fMedian, 7.0f * kmh},       {stats.m_Weibull.m_fA, 8.4f * kmh}};
  for (const auto& [actual, expected] : converted) {
    EXPECT_NEAR(actual, expected, 1e-3f);
  }
  // The shape has no unit, so it must come through bit for bit.
  EXPECT_EQ(stats.m_Weibull.m_fK, 2.1f);
  EXPECT_EQ(stats.m_nCount, 50u);
  EXPECT_EQ(stats.m_iUnits, ToCode(EUnit::KILOMETRES_PER_HOUR));
  EXPECT_EQ(stats.m_iTotalUnits, ToCode(EUnit::KILOMETRES_PER_HOUR));
  EXPECT_EQ(stats.m_fTotalFactor, 0.5f);  // the factor stays
}

}  // namespace
}  // namespace aeolyx_engine_lib
