#pragma once
// The temperature profile of one data frame: for each temperature column
// its statistics over the analysed time steps, and the straight line of
// mean temperature against height through them: the gradient per 100 m (in
// the columns' units) and the temperature at height 0. A negative gradient
// means colder air aloft. The building block of the temperature breakdowns
// and tables; with the helpers the vertical extrapolation uses step by
// step. Computed in memory, never saved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CVizadivaSettingsTemperatureGradient;

// One height of a temperature profile; it has data when its count is not 0.
struct STemperatureMeasurement {
  std::string m_sColumnID;
  float m_fHeight = 0.0f;  // metres; NaN when the frame's unit does not convert
  CStatsBasic m_Stats;     // of the values over the steps analysed for the column
  std::string m_sLabel;    // without the frame's name; filled by the day-of-year table

  bool HasData() const { return m_Stats.m_nCount != 0; }
};

class CVizadivaTemperatureProfileBase : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaTemperatureProfileBase() = default;
  // The measurements; a copy has no settings and no receiver.
  CVizadivaTemperatureProfileBase(const CVizadivaTemperatureProfileBase& other);
  CVizadivaTemperatureProfileBase& operator=(const CVizadivaTemperatureProfileBase& other);
  ~CVizadivaTemperatureProfileBase() override;

  // Keeps a copy in place of the previous one.
  void SetSettings(const CVizadivaSettingsTemperatureGradient& settings);
  // Those of the last computation; null before one.
  const CVizadivaSettingsTemperatureGradient* GetSettings() const { return m_pSettings.get(); }
  // The label of measurement i; empty for an index out of range.
  virtual std::string GetMeasurementLabel(std::size_t index) const;

  std::vector<STemperatureMeasurement> m_aMeasurements;  // in the order of the settings' IDs

 protected:
  std::unique_ptr<CVizadivaSettingsTemperatureGradient> m_pSettings;
};

class CVizadivaTemperatureProfile : public CVizadivaTemperatureProfileBase {
 public:
  // Concurrent and cleared.
  CVizadivaTemperatureProfile();
  CVizadivaTemperatureProfile(const CVizadivaTemperatureProfile& other) = default;
  CVizadivaTemperatureProfile& operator=(const CVizadivaTemperatureProfile& other) = default;
  ~CVizadivaTemperatureProfile() override;

  // No measurements and no fit; the settings and the concurrency flag stay.
  void Clear();
  // The frame's columns of the settings' IDs, in their order (IDs that name
  // no column skipped), each with its statistics in its own units over the
  // common steps (when the settings ask for them) or over its own, then the
  // line fitted to the means of those with data.
  void Generate(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings);

  // Heights and mean temperatures of the measurements with data.
  std::vector<float> GetHeights() const;
  std::vector<float> GetMeanTemperatures() const;
  // The line through the measurements with data (valid for two or more
  // distinct heights, else both figures -999999).
  void FitGradient();

  bool m_bFitValid = false;
  float m_fIntercept = -999999.0f;  // temperature at height 0
  float m_fGradient = -999999.0f;   // temperature units per 100 m
  std::int64_t m_iHeightDecimals = 0;
  bool m_bConcurrent = true;
};

// The least-squares line of temperatures on heights: gradient per 100 m
// and intercept. False, both -999999, for lists of different lengths,
// fewer than two values or heights that are all equal.
bool FitTemperatureGradient(const std::vector<float>& heights, const std::vector<float>& temperatures,
                            float& intercept, float& gradient);

// The heights (metres) and stored values at the step of the columns whose
// validity bit at the step is set, in column order.
void GetObservationsAtTimeStep(std::int64_t step, const std::vector<CDataColumn*>& columns,
                               const std::vector<std::vector<bool>>& validity, std::vector<float>& heights,
                               std::vector<float>& values);

}  // namespace aeolyx_engine_lib
