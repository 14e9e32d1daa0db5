#pragma once
// A site rated by its wind power density at 50 m: a power law of the mean
// power density against height through the frame's speed sensors, read at
// 50 m, and the class of that density from 1 ("Poor") to 8.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

class CVizadivaWindPowerClass : public CVizadiva {
 public:
  using SHeightAndDensity = std::pair<float, float>;  // metres, W/m²

  ~CVizadivaWindPowerClass() override;

  // False when the frame has no mean speed column with a linked power
  // density column, or no density above 0.1 W/m²; true otherwise, even
  // when no density at 50 m could be found (one sensor at another height,
  // or a fit that failed).
  bool Calculate(const CDataFrame& frame, const CFilterCriteria& filter);
  // "3  (Fair)", or "n/a" without a density at 50 m.
  std::string GetClassText() const;
  // "1,234 W/m²", or "n/a" without a density at 50 m.
  std::string GetDensityText() const;
  // 0 for a negative density, else 1 to 8; a boundary belongs to the class
  // above it.
  static std::int64_t GetClassOfDensity(float densityAt50m);
  // "n/a" for 0, "Poor" to "Superb" for 1 to 8.
  static std::string GetClassName(std::int64_t powerClass);

  std::vector<SHeightAndDensity> m_aObservations;  // equal heights combined, highest first
  bool m_bValid = false;
  float m_fDensityAt50m = -1.0f;
  std::int64_t m_iClass = 0;
  std::int64_t m_iHeightDecimals = 0;
  bool m_bFitValid = false;
  float m_fSlope = 0.0f;  // of ln density against ln height
  float m_fIntercept = 0.0f;
  float m_fR2 = 0.0f;
  std::vector<SHeightAndDensity> m_aFittedCurve;  // 100 points, for plotting

 private:
  void Clear();
  void FitPowerLaw();
};

}  // namespace aeolyx_engine_lib
