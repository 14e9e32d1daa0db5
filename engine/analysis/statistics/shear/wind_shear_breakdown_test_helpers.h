#pragma once
// Masts for the shear breakdown tests: hourly steps with speeds at 40, 60
// and 80 m that follow, in each division of the kind asked for (sector,
// hour, month, their pairs, or a bin of a temperature column), one of six
// power laws exactly, so that every division's profile recovers its law.
// The direction turns one sector a day (16 sectors), the temperature one
// bin of 5 degrees a day (7 bins).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib::testing {

// v(z) = A (z - d)^alpha, and the laws numpy.polyfit fits to it at 40, 60
// and 80 m (testdata/crosscheck/wind_shear_breakdowns.py).
struct SShearLaw {
  float m_fAlpha;
  float m_fA;
  float m_fDisplacement;
  float m_fFittedAlpha;
  float m_fFittedA;
  float m_fRoughness;  // log law of v on ln(z - d)
  float m_fLogCoefficient;
};

inline constexpr SShearLaw kShearLaws[] = {
    {0.10f, 3.0f, 0.0f, 0.1f, 3.0f, 0.002538739f, 0.4488021f},
    {0.14f, 3.5f, 0.0f, 0.1400001f, 3.499999f, 0.0441667f, 0.8612938f},
    {0.18f, 4.0f, 0.0f, 0.18f, 4.000001f, 0.2158168f, 1.487088f},
    {0.22f, 4.5f, 0.0f, 0.22f, 4.5f, 0.5921112f, 2.402791f},
    {0.26f, 5.0f, 0.0f, 0.26f, 5.000001f, 1.190536f, 3.707902f},
    {0.30f, 5.5f, 0.0f, 0.3f, 5.499999f, 1.986531f, 5.530963f},
    {0.10f, 3.0f, 10.0f, 0.1000001f, 2.999999f, 0.002045574f, 0.4393034f},
    {0.14f, 3.5f, 10.0f, 0.14f, 3.5f, 0.0355711f, 0.8359261f},
    {0.18f, 4.0f, 10.0f, 0.1800001f, 3.999999f, 0.1737397f, 1.431114f},
    {0.22f, 4.5f, 10.0f, 0.2200001f, 4.499999f, 0.4764592f, 2.292913f},
    {0.26f, 5.0f, 10.0f, 0.26f, 5.0f, 0.9575791f, 3.50871f},
    {0.30f, 5.5f, 10.0f, 0.3f, 5.499999f, 1.597122f, 5.190161f},
};
inline constexpr std::size_t kLawsPerDisplacement = 6;

enum class EShearDivision { SECTOR, HOUR, MONTH, SECTOR_AND_HOUR, MONTH_AND_HOUR, SECTOR_AND_MONTH, BIN };

inline constexpr std::size_t kMastSectors = 16;
inline constexpr std::size_t kMastBins = 7;
inline constexpr float kBinWidth = 5.0f;

// The division index of each kind for a step: its sector, hour, month
// (0 January), bin, or the sum of the pair's indices.
struct SMastStep {
  std::size_t m_nSector;
  std::size_t m_nHour;
  std::size_t m_nMonth;
  std::size_t m_nBin;

  std::size_t Division(EShearDivision division) const {
    switch (division) {
      case EShearDivision::SECTOR:
        return m_nSector;
      case EShearDivision::HOUR:
        return m_nHour;
      case EShearDivision::MONTH:
        return m_nMonth;
      case EShearDivision::SECTOR_AND_HOUR:
        return m_nSector + m_nHour;
      case EShearDivision::MONTH_AND_HOUR:
        return m_nMonth + m_nHour;
      case EShearDivision::SECTOR_AND_MONTH:
        return m_nSector + m_nMonth;
      case EShearDivision::BIN:
        return m_nBin;
    }
    return 0;
  }
};

inline SMastStep GetMastStep(std::int64_t startTicks, std::uint64_t t) {
  const std::uint64_t day = t / 24;
  const SDateTimeFields fields =
      date_time_functions::TicksToCalendarFields(startTicks + static_cast<std::int64_t>(t) * kMicrosecondsPerHour * 10);
  return {day % kMastSectors, t % 24, static_cast<std::size_t>(fields.tm_mon), day % kMastBins};
}

// The law of a division index.
inline const SShearLaw& GetShearLaw(std::size_t division, float displacement) {
  return kShearLaws[(displacement > 0.0f ? kLawsPerDisplacement : 0) + division % kLawsPerDisplacement];
}

// The speeds at the heights, the vane "WD" and the temperature "T" of a mast
// on the frame's grid.
inline void AddShearMastColumns(CDataFrame& frame, EShearDivision division, float displacement,
                                const std::vector<float>& heights = {40.0f, 60.0f, 80.0f}) {
  frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_fHeight = displacement;
  const std::int64_t startTicks = frame.GetReferenceDate().GetTicks();
  const std::uint64_t steps = frame.GetNumberOfTimeSteps();
  for (const float height : heights) {
    CDataColumn& column = AddColumn(frame, "WS" + std::to_string(static_cast<int>(height)), 3, 1, height);
    for (std::uint64_t t = 0; t < steps; ++t) {
      const SShearLaw& law = GetShearLaw(GetMastStep(startTicks, t).Division(division), displacement);
      column.GetValuesForWriting(TestWriteKey())[t] = law.m_fA * std::pow(height - displacement, law.m_fAlpha);
    }
  }
  CDataColumn& direction = AddColumn(frame, "WD", 5, 1, 78.0f);
  CDataColumn& temperature = AddColumn(frame, "T", 6, 1, 2.0f);
  for (std::uint64_t t = 0; t < steps; ++t) {
    const SMastStep step = GetMastStep(startTicks, t);
    direction.GetValuesForWriting(TestWriteKey())[t] = 22.5f * static_cast<float>(step.m_nSector) + 3.0f;
    temperature.GetValuesForWriting(TestWriteKey())[t] = kBinWidth * static_cast<float>(step.m_nBin) + 2.5f;
  }
}

// A dataset of hourly steps from the start with a mast's columns.
inline CDataFrame& AddShearMastDataset(CWorkbook& workbook, const std::string& id, EShearDivision division,
                                       float displacement, const char* start, std::uint64_t steps,
                                       const std::vector<float>& heights = {40.0f, 60.0f, 80.0f}) {
  CDataFrame& frame = *AddDataset(workbook, id, nullptr, 0).m_pDataFrame;
  SetGrid(frame, start, kMicrosecondsPerHour, steps);
  frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = id;
  AddShearMastColumns(frame, division, displacement, heights);
  return frame;
}

// Mean speeds, no minimum speed at the target height, 16 sectors of the
// frame's direction.
inline CVizadivaSettingsWindShear MakeMastSettings(const CDataFrame& frame) {
  CVizadivaSettingsWindShear settings(frame, 1, false);
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  settings.m_iSectors = kMastSectors;
  return settings;
}

// One dataset "Mast", 2021 by default.
class CShearMast {
 public:
  CShearMast(EShearDivision division, float displacement, const char* start = "2021-01-01T00:00:00Z",
             std::uint64_t steps = 8760)
      : m_pFrame(&AddShearMastDataset(m_workbook, "Mast", division, displacement, start, steps)),
        m_fDisplacement(displacement) {}

  const SShearLaw& Law(std::size_t division) const { return GetShearLaw(division, m_fDisplacement); }
  CVizadivaSettingsWindShear Settings() const { return MakeMastSettings(*m_pFrame); }
  TriKey Key(const std::string& columnID) const { return m_pFrame->FindColumnByID(columnID)->GetTriKey(); }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame;
  float m_fDisplacement;
};

// The profile recovers the law: the power law exactly, the log law as
// numpy fits it.
inline void ExpectLaw(const CVizadivaWindShearProfile& profile, const SShearLaw& law) {
  ASSERT_TRUE(profile.HasValidShearParameters());
  const CShearParametersSpeed power = profile.GetShearParameters();
  EXPECT_NEAR(power.m_fParameter, law.m_fFittedAlpha, 1e-4f);
  EXPECT_NEAR(power.m_fCoefficient, law.m_fFittedA, 1e-4f * law.m_fFittedA);
  EXPECT_FLOAT_EQ(power.m_fDisplacementHeight, law.m_fDisplacement);
  ASSERT_TRUE(profile.AreShearParametersValid());
  const CShearParametersSpeed log = profile.LookUpShearParameters();
  EXPECT_NEAR(log.m_fParameter, law.m_fRoughness, 1e-3f * law.m_fRoughness);
  EXPECT_NEAR(log.m_fCoefficient, law.m_fLogCoefficient, 1e-4f * law.m_fLogCoefficient);
}

}  // namespace aeolyx_engine_lib::testing
