#pragma once
// The settings of the turbine-spacing analysis: the mast's speed and
// direction columns, the sectors, the speed range and smallest bin
// frequency that count, the turbulence category with its allowed
// exceedance, the spacing (fixed or searched), the blade material's Woehler
// exponent and the filter. Held in memory only.

#include <cstdint>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/turbulence_categories.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CVizadivaSettingsTurbineSpacing {
 public:
  // Empty keys and the frame's filter, then Initialise.
  explicit CVizadivaSettingsTurbineSpacing(const CDataFrame& frame);
  CVizadivaSettingsTurbineSpacing(const CVizadivaSettingsTurbineSpacing&) = default;
  CVizadivaSettingsTurbineSpacing& operator=(const CVizadivaSettingsTurbineSpacing&) = default;
  virtual ~CVizadivaSettingsTurbineSpacing();

  // The frame's primary speed and direction columns (an empty key where it
  // has none), the preferred sectors and every default; the filter stays.
  void Initialise(const CDataFrame& frame);

  // Both ends at least 0 and the lower below the upper.
  bool IsSpeedRangeValid() const;

  TriKey m_kSpeedColumn;
  TriKey m_kDirectionColumn;
  std::uint64_t m_nSectors = 0;
  float m_fMinSpeed = 7.0f;       // m/s
  float m_fMaxSpeed = 25.0f;      // m/s
  float m_fMinFrequency = 1.0f;   // percent of all binned steps
  EIECTurbulenceCategory m_eIECCategory = EIECTurbulenceCategory::A_PLUS;
  float m_fAllowableExceedance = 0.0f;  // percent above the category's TI
  bool m_bFixedSpacing = false;
  float m_fFixedSpacing = 2.0f;    // rotor diameters
  float m_fWohlerExponent = 4.0f;  // 4 steel, 10 fibreglass
  CFilterCriteria m_filterCriteria;

 private:
  // The defaults, for Initialise.
  CVizadivaSettingsTurbineSpacing() = default;
};

}  // namespace aeolyx_engine_lib
