#pragma once
// A mast for the veer and temperature breakdown tests: a year of hourly
// steps whose vanes at 40, 80 and 120 m turn with height, and whose
// temperatures at 2 and 80 m change with height, at one of six rates per
// division of the kind asked for (sector, hour, month, their pairs, or a
// bin of a column "B"), so that every division's profile recovers its
// rate. The divisions follow the shear mast's (the 40 m vane turns one
// sector a day, "B" one bin a day).

#include <cmath>
#include <string>

#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/foundation/numbers/curves_and_directions.h"

namespace aeolyx_engine_lib::testing {

inline constexpr float kVeerRates[] = {-20.0f, -10.0f, 0.0f, 10.0f, 25.0f, 40.0f};                // degrees per 100 m
inline constexpr float kTemperatureGradients[] = {-1.0f, -0.65f, 0.0f, 0.5f, 1.2f, -2.0f};  // degrees per 100 m

inline float VeerRateOf(std::size_t division) { return kVeerRates[division % std::size(kVeerRates)]; }
inline float GradientOf(std::size_t division) {
  return kTemperatureGradients[division % std::size(kTemperatureGradients)];
}

class CProfileMast {
 public:
  explicit CProfileMast(EShearDivision division, const char* start = "2021-01-01T00:00:00Z", std::uint64_t steps = 8760) {
    CDataFrame& frame = *AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame;
    SetGrid(frame, start, kMicrosecondsPerHour, steps);
    m_pFrame = &frame;
    const std::int64_t startTicks = frame.GetReferenceDate().GetTicks();
    std::vector<float>& speed = AddColumn(frame, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& wd40 = AddColumn(frame, "WD40", 5, 1, 40.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& wd80 = AddColumn(frame, "WD80", 5, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& wd120 = AddColumn(frame, "WD120", 5, 1, 120.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& t2 = AddColumn(frame, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& t80 = AddColumn(frame, "T80", 6, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& bins = AddColumn(frame, "B", 2, 1, 0.0f).GetValuesForWriting(TestWriteKey());
    for (std::uint64_t t = 0; t < steps; ++t) {
      const SMastStep step = GetMastStep(startTicks, t);
      const std::size_t k = step.Division(division);
      const auto x = static_cast<float>(t);
      speed[t] = 6.0f + 3.0f * std::sin(0.1f * x);
      wd40[t] = utilities::NormalizeDirection(22.5f * static_cast<float>(step.m_nSector) + 3.0f + 4.0f * std::sin(0.3f * x));
      wd80[t] = utilities::NormalizeDirection(wd40[t] + 0.4f * VeerRateOf(k));
      wd120[t] = utilities::NormalizeDirection(wd40[t] + 0.8f * VeerRateOf(k));
      t2[t] = 10.0f + 5.0f * std::sin(x * 6.2831853f / 24.0f);
      t80[t] = t2[t] + 0.78f * GradientOf(k);
      bins[t] = kBinWidth * static_cast<float>(step.m_nBin) + 2.5f;
    }
  }

  TriKey Key(const std::string& columnID) const { return m_pFrame->FindColumnByID(columnID)->GetTriKey(); }

  // The three vanes weighted by the speed, 16 sectors of the 40 m vane, 5
  // degree bins of "B" from 0.
  CVizadivaSettingsWindVeer VeerSettings() const {
    CVizadivaSettingsWindVeer settings(*m_pFrame);
    settings.m_kWDColumn = Key("WD40");
    settings.m_iSectors = kMastSectors;
    settings.m_kBinColumn = Key("B");
    settings.m_BinSettings.m_fBinWidth = COptionalFloat(kBinWidth, true);
    settings.m_BinSettings.m_fBinStart = COptionalFloat(0.0f, true);
    return settings;
  }

  CVizadivaSettingsTemperatureGradient TemperatureSettings() const {
    CVizadivaSettingsTemperatureGradient settings(*m_pFrame);
    settings.m_kWDColumn = Key("WD40");
    settings.m_iSectors = static_cast<std::int64_t>(kMastSectors);
    return settings;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

}  // namespace aeolyx_engine_lib::testing
