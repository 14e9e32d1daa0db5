// The kinds that merge sensors of two booms or several heights: reconstruct
// and average with its SD/maximum variant, the choice by boom orientation
// and the rotor-equivalent wind speed, on small frames that show each rule.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include "engine/analysis/calculated/sensors/calculated_column_definition_boom_orientation.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using namespace aeolyx_engine_lib::testing;
using Floats = std::vector<float>;
using aeolyx_engine_lib::testing_support::M;

class SensorKinds : public ::testing::Test {
 protected:
  CDataColumn& Column(const std::string& id, std::int32_t type, std::int32_t subtype, const Floats& values,
                      float height = 80.0f) {
    if (m_frame.GetNumberOfTimeSteps() == 0) {
      SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, values.size());
    }
    CDataColumn& column = AddColumn(m_frame, id, type, subtype, height);
    column.GetValuesForWriting(TestWriteKey()) = values;
    return column;
  }
  CDataColumn& Output() { return AddColumn(m_frame, "Out", 3, 1); }
  // "TS" is the tower-shading flag; both it and "Bad" are excluded from
  // calculations.
  void AddFlags() {
    CFlagManager& flags = m_frame.GetFlagManagerForWriting(TestWriteKey());
    flags.AddFlagIfNew(CFlag("TS", 0, true, false, ""));
    flags.AddFlagIfNew(CFlag("Bad", 0, true, false, ""));
    flags.AddFlagIfNew(CFlag("Invalid", 0, true, false, ""));
    flags.AddFlagIfNew(CFlag("Synthesized", 0, true, true, ""));
    flags.SetSpecialPurposeFlagIDs({"TS", "Invalid", "Synthesized"});
  }
  void Flag(const std::string& column, const std::string& flag, std::int64_t step) {
    m_frame.FindColumnByID(column)->GetFlaggedSegmentsForWriting(TestWriteKey())
        .SetChain(flag, CSegmentChain(m_frame, CSegment(step, step)));
  }

  CDataFrame m_frame;
};

TEST_F(SensorKinds, ReconstructAndAverageRebuildsAMissingSensorFromItsSectorLine) {
  // Fifty concurrent pairs from 10 degrees on B = 2A + 1, then one step per
  // rule.
  Floats a;
  Floats b;
  for (int i = 0; i < 50; ++i) {
    a.push_back(2.0f + static_cast<float>(i % 10));
    b.push_back(2.0f * a.back() + 1.0f);
  }
  const Floats aRules{M, 4.0f, 3.0f, 999.0f, M, M, 3.0f, M};
  const Floats bRules{11.0f, M, 7.0f, 9.0f, M, 9.0f, 100.0f, -5.0f};
  a.insert(a.end(), aRules.begin(), aRules.end());
  b.insert(b.end(), bRules.begin(), bRules.end());
  Floats d(a.size(), 10.0f);
  d[55] = M;
  d[56] = 200.0f;  // off the line, in a sector of its own
  Column("A", 3, 1, a);
  Column("B", 3, 1, b);
  Column("D", 5, 1, d);
  AddFlags();
  Flag("A", "TS", 52);   // shaded: neither averaged nor rebuilt
  Flag("A", "Bad", 53);  // excluded otherwise: rebuilt from the shaded B
  Flag("B", "TS", 53);
  CDataColumn& out = Output();
  CCalculatedColumnDefinitionReconstructAndAverage definition;
  definition.SetFirstSourceColumnID("A");
  definition.SetSecondColumnID("B");
  definition.SetDirectionColumnID("D");
  std::int32_t status = 0;
  ASSERT_TRUE(definition.CheckInputs(m_frame, status));
  ASSERT_TRUE(definition.Calculate(out, {}));
  const Floats& v = out.GetValues();
  EXPECT_FLOAT_EQ(v[0], (2.0f + 5.0f) / 2.0f);
  EXPECT_NEAR(v[50], (5.0f + 11.0f) / 2.0f, 1e-4f);  // A = (11 - 1) / 2
  EXPECT_NEAR(v[51], (4.0f + 9.0f) / 2.0f, 1e-4f);   // B = 2 x 4 + 1
  EXPECT_FLOAT_EQ(v[52], 7.0f);
  EXPECT_NEAR(v[53], 4.0f, 1e-4f);
  EXPECT_EQ(v[54], M);
  EXPECT_FLOAT_EQ(v[55], 9.0f);  // no direction: nothing rebuilt
  EXPECT_FLOAT_EQ(v[56], 51.5f);  // both measured: their mean
  EXPECT_EQ(v[57], 0.0f);        // a negative mean becomes 0

  // A sector with fewer pairs than asked for rebuilds nothing.
  definition.m_iMinOccurrences = 100;
  ASSERT_TRUE(definition.Calculate(out, {}));
  EXPECT_FLOAT_EQ(out.GetValues()[50], 11.0f);
  // Fewer than one sector is refused by the check, and nothing is written.
  definition.m_iNumSectors = 0;
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 2);
  EXPECT_FALSE(definition.Calculate(out, {}));
  definition.m_iNumSectors = 72;
  // So is a least R2 that is no number.
  definition.m_fMinR2 = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 2);
  definition.m_fMinR2 = 0.9f;
  definition.SetDirectionColumnID("A");
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 33);
  definition.SetDirectionColumnID("none");
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 5);
}

class CSDPreferences final : public IEngineLibUserPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "ana"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::int32_t GetSDDownsampleMethod() const override { return m_iMode; }
  std::int32_t m_iMode = 1;
};

TEST_F(SensorKinds, StandardDeviationsCombineAsThePreferenceSays) {
  CSDPreferences preferences;
  SetUserPreferences(&preferences);
  Column("MA", 3, 1, {8.0f, 8.0f, 8.0f});
  Column("MB", 3, 1, {10.0f, 10.0f, 10.0f});
  CDataColumn& sdA = Column("SA", 3, 2, {0.6f, 0.6f, M});
  CDataColumn& sdB = Column("SB", 3, 2, {0.8f, M, M});
  Link(sdA, *m_frame.FindColumnByID("MA"), 1);
  Link(sdB, *m_frame.FindColumnByID("MB"), 1);
  CDataColumn& out = Output();
  CCalculatedColumnDefinitionReconstructAndAverageSDMax definition;
  definition.SetFirstSourceColumnID("SA");
  definition.SetSecondColumnID("SB");
  const struct {
    std::int32_t m_iMode;
    float m_fCombined;
  } cases[] = {{0, 0.7f}, {1, std::sqrt(0.5f)}, {2, std::sqrt(82.5f - 81.0f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_iMode);
    preferences.m_iMode = c.m_iMode;
    ASSERT_TRUE(definition.Calculate(out, {}));
    EXPECT_NEAR(out.GetValues()[0], c.m_fCombined, 1e-4f);
    EXPECT_FLOAT_EQ(out.GetValues()[1], 0.6f);  // one value alone
    EXPECT_EQ(out.GetValues()[2], M);
  }
  SetUserPreferences(nullptr);
}

TEST_F(SensorKinds, BoomOrientationTakesTheSensorClosestToTheOptimalAngle) {
  CCalculatedColumnDefinitionCombineByBoomOrientation definition;
  const struct {
    float m_fOffset;
    float m_fDirection;
    float m_fFirst;
    float m_fSecond;
    bool m_bFirst;
  } cases[] = {
      {45.0f, 45.0f, 0.0f, 180.0f, true},    // 0 against 90 from optimal
      {45.0f, 225.0f, 0.0f, 180.0f, false},
      {45.0f, 45.0f, 0.0f, 90.0f, true},     // a tie goes to the first
      {90.0f, 90.0f, 0.0f, 180.0f, true},
      {90.0f, 270.0f, 0.0f, 180.0f, true},
      {45.0f, 350.0f, 30.0f, 210.0f, true},  // across north
  };
  for (const auto& c : cases) {
    definition.m_fOptimalBoomOffset = c.m_fOffset;
    EXPECT_EQ(definition.IsFirstBoomPreferred(c.m_fDirection, c.m_fFirst, c.m_fSecond), c.m_bFirst)
        << c.m_fDirection;
  }
  definition.m_fOptimalBoomOffset = 45.0f;
  const auto sectors = definition.GetPreferredBoomSectors(0.0f, 180.0f);
  ASSERT_EQ(sectors.size(), 3u);
  EXPECT_EQ(sectors[0].m_iSensor, 0);
  EXPECT_FLOAT_EQ(sectors[0].m_fStart, 0.0f);
  EXPECT_FLOAT_EQ(sectors[0].m_fEnd, 90.25f);  // 90 is a tie
  EXPECT_EQ(sectors[1].m_iSensor, 1);
  EXPECT_FLOAT_EQ(sectors.back().m_fEnd, 0.0f);

  // Booms at 0 and 180 degrees from the calibration history of each sensor;
  // the second sensor has none: where both are usable its orientation is
  // unknown and the first sensor counts.
  Column("A", 3, 1, {1.0f, 1.0f, M, 1.0f, 1.0f});
  Column("B", 3, 1, {2.0f, 2.0f, 2.0f, M, 2.0f});
  Column("D", 5, 1, {45.0f, 225.0f, 45.0f, 225.0f, M});
  CCalibrationEvent boom;
  boom.m_fBoomOrientation = 0.0f;
  m_frame.FindColumnByID("A")->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(boom, T("2019-01-01T00:00"));
  definition.SetSensorColumnIDs("A", "B");
  definition.SetDirectionColumnID("D");
  CDataColumn& out = Output();
  ASSERT_TRUE(definition.Calculate(out, {}));
  EXPECT_EQ(out.GetValues(), (Floats{1.0f, 1.0f, 2.0f, 1.0f, M}));
  boom.m_fBoomOrientation = 180.0f;
  m_frame.FindColumnByID("B")->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(boom, T("2019-01-01T00:00"));
  ASSERT_TRUE(definition.Calculate(out, {}));
  EXPECT_EQ(out.GetValues(), (Floats{1.0f, 2.0f, 2.0f, 1.0f, M}));
  // A boom turned at 00:15 by the first sensor's history: the step centred
  // at 00:15 (00:10 to 00:20) already uses the new orientation.
  boom.m_fBoomOrientation = 180.0f;
  m_frame.FindColumnByID("A")->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(boom, T("2020-01-01T00:15"));
  boom.m_fBoomOrientation = 0.0f;
  m_frame.FindColumnByID("B")->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(boom, T("2020-01-01T00:15"));
  ASSERT_TRUE(definition.Calculate(out, {}));
  EXPECT_EQ(out.GetValues(), (Floats{1.0f, 1.0f, 2.0f, 1.0f, M}));

  std::int32_t status = 0;
  definition.SetDirectionColumnID("A");
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 32);
  // An optimal offset that is no number is refused.
  definition.SetDirectionColumnID("D");
  EXPECT_TRUE(definition.CheckInputs(m_frame, status));
  definition.m_fOptimalBoomOffset = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 2);
}

TEST(RotorSlices, AreasAndWeightsOfTheDisk) {
  const float pi = 4.0f * std::atan(1.0f);
  // Hub 100 m, diameter 90 m, inputs at 120, 100 and 80 m.
  auto slices = BuildRotorSlices({120.0f, 100.0f, 80.0f}, 100.0f, 90.0f);
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_FLOAT_EQ(slices[0].m_fTop, 145.0f);
  EXPECT_FLOAT_EQ(slices[0].m_fBottom, 110.0f);
  EXPECT_FLOAT_EQ(slices[1].m_fBottom, 90.0f);
  EXPECT_FLOAT_EQ(slices[2].m_fBottom, 0.0f);
  // The cap above 110 m: depth 35 of radius 45.
  const float theta = 2.0f * std::acos(10.0f / 45.0f);
  EXPECT_NEAR(slices[0].m_fArea, (theta - std::sin(theta)) * 45.0f * 45.0f / 2.0f, 0.05f);
  EXPECT_NEAR(slices[0].m_fFraction, slices[2].m_fFraction, 1e-5f);  // symmetric about the hub
  EXPECT_NEAR(slices[0].m_fFraction + slices[1].m_fFraction + slices[2].m_fFraction, 1.0f, 1e-5f);
  // Hub 100 m, diameter 40 m: the 150 m slice lies above the rotor and goes.
  slices = BuildRotorSlices({150.0f, 110.0f, 90.0f}, 100.0f, 40.0f);
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_FLOAT_EQ(slices[0].m_fHeight, 110.0f);
  EXPECT_FLOAT_EQ(slices[0].m_fTop, 130.0f);
  EXPECT_NEAR(slices[0].m_fFraction, 0.5f, 1e-5f);
  EXPECT_NEAR(slices[1].m_fFraction, 0.5f, 1e-5f);
  // No slice cuts the disk: the one nearest the hub takes all of it.
  slices = BuildRotorSlices({300.0f, 250.0f}, 100.0f, 40.0f);
  ASSERT_EQ(slices.size(), 1u);
  EXPECT_FLOAT_EQ(slices[0].m_fHeight, 250.0f);
  EXPECT_FLOAT_EQ(slices[0].m_fFraction, 1.0f);
  EXPECT_NEAR(slices[0].m_fArea, pi * 400.0f, 1e-2f);
  EXPECT_TRUE(BuildRotorSlices({}, 100.0f, 90.0f).empty());
}

TEST_F(SensorKinds, RotorEquivalentSpeedPairsSlicesWithInputsByHeight) {
  // Hub 100 m, diameter 40 m: the 150 m input has no slice, the 110 m and
  // 90 m inputs weigh half each.
  Column("S150", 3, 1, {20.0f, 20.0f, 20.0f}, 150.0f);
  Column("S110", 3, 1, {6.0f, 8.0f, M}, 110.0f);
  Column("S90", 3, 1, {10.0f, 8.0f, 8.0f}, 90.0f);
  CDataColumn& out = Output();
  CCalculatedColumnDefinitionREWS definition;
  definition.m_fRotorDiameter = 40.0f;
  definition.AddInputColumnIDs({"S150", "S110", "S90"});
  std::int32_t status = 0;
  EXPECT_TRUE(definition.CheckInputs(m_frame, status));
  ASSERT_TRUE(definition.Calculate(out, {}));
  EXPECT_NEAR(out.GetValues()[0], std::cbrt(0.5f * 216.0f + 0.5f * 1000.0f), 1e-4f);  // 8.47
  EXPECT_NEAR(out.GetValues()[1], 8.0f, 1e-4f);
  EXPECT_EQ(out.GetValues()[2], M);  // a slice without its speed
  definition.m_bCubeMean = false;
  ASSERT_TRUE(definition.Calculate(out, {}));
  EXPECT_NEAR(out.GetValues()[0], 8.0f, 1e-5f);

  // Two inputs at one height cannot each have a slice.
  Column("S110b", 3, 1, {6.0f, 8.0f, 8.0f}, 110.3f);
  definition.AddInputColumnIDs({"S110b"});
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 24);
  definition.ClearInputs();
  definition.AddInputColumnIDs({"S150", "none"});
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 25);
  Column("T", 6, 1, {1.0f, 1.0f, 1.0f}, 60.0f);
  definition.ClearInputs();
  definition.AddInputColumnIDs({"S150", "T"});
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 26);
}

TEST(SensorKindRecords, RoundTripCopyAndNewerSchema) {
  CCalculatedColumnDefinitionReconstructAndAverage reconstruct;
  reconstruct.m_iNumSectors = 36;
  reconstruct.m_iMinOccurrences = 5;
  reconstruct.m_fMinR2 = 0.8f;
  reconstruct.SetFirstSourceColumnID("A");
  CCalculatedColumnDefinitionCombineByBoomOrientation boom;
  boom.m_fOptimalBoomOffset = 90.0f;
  boom.SetSensorColumnIDs("A", "B");
  CCalculatedColumnDefinitionREWS rews;
  rews.m_fHubHeight = 120.0f;
  rews.m_bCubeMean = false;
  rews.AddInputColumnIDs({"A", "B"});
  CCalculatedColumnDefinitionReconstructAndAverageSDMax sd;
  sd.SetSecondColumnID("B");
  const CCalculatedColumnDefinition* definitions[] = {&reconstruct, &boom, &rews, &sd};
  for (const CCalculatedColumnDefinition* definition : definitions) {
    SCOPED_TRACE(definition->m_iTypeCode);
    std::unique_ptr<CCalculatedColumnDefinition> made = CreateCalculatedColumnDefinition(definition->m_iTypeCode);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->IsEqual(*definition, true));
    made->CopyFrom(*definition);
    EXPECT_TRUE(made->IsEqual(*definition, true));
  }
  const auto check = [](auto& original, auto& read, const char* className) {
    const std::string bytes = SaveBinary(original);
    LoadBinary(read, bytes);
    EXPECT_TRUE(read.IsEqual(original, true)) << className;
    std::string newer = bytes;
    newer[0] = 1;
    try {
      LoadBinary(read, newer);
      ADD_FAILURE() << className;
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    }
  };
  CCalculatedColumnDefinitionReconstructAndAverage readReconstruct;
  check(reconstruct, readReconstruct, "reconstruct");
  CCalculatedColumnDefinitionCombineByBoomOrientation readBoom;
  check(boom, readBoom, "boom");
  CCalculatedColumnDefinitionREWS readRews;
  check(rews, readRews, "rews");
  CCalculatedColumnDefinitionReconstructAndAverageSDMax readSD;
  check(sd, readSD, "sd");
}

}  // namespace
}  // namespace aeolyx_engine_lib
