#pragma once
// The short description of one dataset as ready texts for the two-column
// dataset-summary table: location, time zone, period of record, time step,
// calm threshold, the means of monthly means of temperature, pressure and
// air density, the wind power class and density at 50 m, and the shear.

#include <cstdint>
#include <string>

#include "engine/analysis/statistics/base/vizadiva.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

class CVizadivaDatasetSummary : public CVizadivaDiscerning {
 public:
  // Reads the completeness-factor preference of the means of monthly means.
  CVizadivaDatasetSummary();
  CVizadivaDatasetSummary(const CVizadivaDatasetSummary& other) = default;
  // Every text and the time zone; the preference stays this summary's.
  CVizadivaDatasetSummary& operator=(const CVizadivaDatasetSummary& other);
  ~CVizadivaDatasetSummary() override;

  // The settings' dataset's current frame under their filter; false, with
  // every text emptied, without one.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  std::string m_sLatitude;
  std::string m_sLongitude;
  std::string m_sElevation;
  std::int32_t m_iUTCOffsetMinutes = 0;
  bool m_bHasTimeZone = false;
  std::string m_sPORStart;
  std::string m_sPOREnd;
  std::string m_sDuration;
  std::string m_sTimeStep;
  std::string m_sCalmThreshold;
  // Empty without the primary column.
  std::string m_sMoMMTemperature;
  std::string m_sMoMMPressure;
  std::string m_sMoMMAirDensity;
  std::string m_sWindPowerClass;
  std::string m_sPowerDensityAt50m;
  // "n/a" without a valid fit.
  std::string m_sPowerLawExponent;
  std::string m_sSurfaceRoughness;
  std::string m_sRoughnessClass;
  bool m_bMoMMUseFractionalCompletenessFactors = true;

 private:
  void Fill(const CDataFrame& frame, const CFilterCriteria& filter);
};

// The roughness class of a roughness length in metres, from 0 to 100.
double GetRoughnessClass(double roughnessLength);

}  // namespace aeolyx_engine_lib
