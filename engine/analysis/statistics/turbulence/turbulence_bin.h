#pragma once
// The turbulence intensities of one bin (a sector, an hour, a speed range,
// a month or a sensor) reduced to their count, mean, spread, peak and key
// values at four percentiles, read three ways.

#include <cstdint>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

class CVizadivaTurbulenceBin {
 public:
  // The TI at the 50th, 70th, 84th and 90th percentile.
  struct SKeyTIs {
    virtual ~SKeyTIs() = default;
    float m_fP50 = MissingValue;
    float m_fP70 = MissingValue;
    float m_fP84 = MissingValue;
    float m_fP90 = MissingValue;
  };

  virtual ~CVizadivaTurbulenceBin() = default;

  // Fills the bin from its TI values (missing values already removed).
  // Without values every statistic stays missing; the log-normal key values
  // stay missing when no value is above 0.
  void Compute(const std::vector<float>& values);

  std::uint64_t m_nCount = 0;
  float m_fMean = MissingValue;
  float m_fSD = MissingValue;  // sample standard deviation, 0 below two values
  SKeyTIs m_NormalKeyTIs;      // mean + z x SD; the 90th is the representative TI
  SKeyTIs m_LogNormalKeyTIs;
  SKeyTIs m_EmpiricalKeyTIs;   // read from the sorted values, not interpolated
  float m_fMax = MissingValue;
};

// A bin with its edges: degrees for a sector (start and end normalised into
// 0 to 360), m/s for a speed range.
struct STurbulenceBinWithRange {
  CVizadivaTurbulenceBin m_Bin;
  float m_fStart = 0.0f;
  float m_fEnd = 0.0f;
  float m_fCentre = 0.0f;
};

}  // namespace aeolyx_engine_lib
