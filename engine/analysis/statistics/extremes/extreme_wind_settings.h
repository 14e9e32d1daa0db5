#pragma once
// The settings of the extreme-wind analysis (the speed column, mean speeds
// or gusts, the filter and one block per method) and the table of its
// 50-year speeds. The windows, the site-suitability window and the reports
// build the settings; the extreme-wind unit compares them with those of its
// last run to decide whether to compute again.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CWorkbook;

// Two setting values are equal within a relative 1e-4 (absolute next to 0).
bool AreExtremeWindSettingsValuesEqual(float a, float b);

class CVizadivaModeBase {
 public:
  enum EMode : std::int32_t { MEAN_SPEEDS = 0, GUSTS = 1 };

  CVizadivaModeBase() = default;
  CVizadivaModeBase(const CVizadivaModeBase&) = default;
  CVizadivaModeBase& operator=(const CVizadivaModeBase&) = default;
  virtual ~CVizadivaModeBase();

  std::int32_t m_eMode = MEAN_SPEEDS;
};

// How maxima are preconditioned before their Gumbel fit.
class CVizadivaSettingsExtremeWindGumbel {
 public:
  enum EPreconditioning : std::int32_t { NONE = 0, SQUARE = 1, WEIBULL_K = 2, CUSTOM = 3 };

  CVizadivaSettingsExtremeWindGumbel() = default;
  CVizadivaSettingsExtremeWindGumbel(const CVizadivaSettingsExtremeWindGumbel&) = default;
  CVizadivaSettingsExtremeWindGumbel& operator=(const CVizadivaSettingsExtremeWindGumbel&) = default;
  virtual ~CVizadivaSettingsExtremeWindGumbel();

  // The power the maxima are raised to: 1, 2, the Weibull k of the method's
  // statistics or the custom exponent; 1 for an unknown code and for any
  // value within the tolerance of 1. A k or custom exponent of 0 stays 0,
  // which the fit refuses.
  float GetExponent(float weibullK) const;
  bool operator==(const CVizadivaSettingsExtremeWindGumbel& other) const;

  std::int32_t m_ePreconditioning = NONE;
  float m_fCustomExponent = 1.0f;
};

class CVizadivaSettingsExtremeWindPM : public CVizadivaSettingsExtremeWindGumbel {
 public:
  ~CVizadivaSettingsExtremeWindPM() override;
  bool operator==(const CVizadivaSettingsExtremeWindPM& other) const;

  std::uint64_t m_nMonthsPerPeriod = 12;
};

class CVizadivaSettingsExtremeWindMIS : public CVizadivaSettingsExtremeWindGumbel {
 public:
  ~CVizadivaSettingsExtremeWindMIS() override;
  bool operator==(const CVizadivaSettingsExtremeWindMIS& other) const;

  float m_fStormThreshold = 15.0f;        // m/s
  float m_fMergeSeparationHours = 48.0f;  // runs closer than this are one storm
  std::int32_t m_eGumbelFitMethod = 2;    // Harris 1999
};

class CVizadivaSettingsExtremeWindEWTS {
 public:
  CVizadivaSettingsExtremeWindEWTS() = default;
  CVizadivaSettingsExtremeWindEWTS(const CVizadivaSettingsExtremeWindEWTS&) = default;
  CVizadivaSettingsExtremeWindEWTS& operator=(const CVizadivaSettingsExtremeWindEWTS&) = default;
  virtual ~CVizadivaSettingsExtremeWindEWTS();
  bool operator==(const CVizadivaSettingsExtremeWindEWTS& other) const = default;

  // k and mean speed from the windiest of that many direction sectors.
  bool m_bUseWindiestSector = false;
  std::uint64_t m_nSectors = 12;
};

class CVizadivaSettingsExtremeWind : public CVizadivaModeBase {
 public:
  // An empty column key and the workbook's default filter.
  explicit CVizadivaSettingsExtremeWind(const CWorkbook& workbook);
  CVizadivaSettingsExtremeWind(const CVizadivaSettingsExtremeWind&) = default;
  CVizadivaSettingsExtremeWind& operator=(const CVizadivaSettingsExtremeWind&) = default;
  ~CVizadivaSettingsExtremeWind() override;

  // Every setting equal, the float ones within the tolerance.
  bool operator==(const CVizadivaSettingsExtremeWind& other) const;

  TriKey m_kSpeedColumn;
  CFilterCriteria m_filterCriteria;
  CVizadivaSettingsExtremeWindPM m_settingsPM;
  CVizadivaSettingsExtremeWindMIS m_settingsMIS;
  CVizadivaSettingsExtremeWindEWTS m_settingsEWTS;
};

// The 50-year speeds by method, in m/s.
class CVizadivaExtremeWindResults {
 public:
  // The heading of the values: "Vref (50 yr)" or "Ve50".
  enum ELabelKind : std::int32_t { REFERENCE_SPEED = 0, EXTREME_GUST = 1 };

  struct SResult {
    std::string m_sName;
    float m_fValue = 0.0f;
  };

  CVizadivaExtremeWindResults() = default;
  CVizadivaExtremeWindResults(const CVizadivaExtremeWindResults&) = default;
  CVizadivaExtremeWindResults& operator=(const CVizadivaExtremeWindResults&) = default;
  virtual ~CVizadivaExtremeWindResults();

  void Clear();
  void AddResult(const std::string& name, float value);

  std::int32_t m_eLabelKind = REFERENCE_SPEED;
  std::vector<SResult> m_aResults;  // in the order added
  std::int64_t m_nDecimals = 0;
};

}  // namespace aeolyx_engine_lib
