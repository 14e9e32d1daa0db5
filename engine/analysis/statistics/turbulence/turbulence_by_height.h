#pragma once
// Turbulence intensity by measurement height within one dataset: one entry
// per speed sensor with the TI statistics of its time steps and its height,
// and a power law of mean TI over height. With the 15 m/s option only steps
// with the sensor's speed from 14.5 to 15.5 m/s count, which gives the TI
// at 15 m/s that the IEC turbulence category reads.

#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

struct STurbulenceAtHeight {
  CVizadivaTurbulenceBin m_Bin;
  TriKey m_kSpeedColumn;
  std::string m_sLabel;  // of the speed column, without the frame's name
  float m_fHeightInMetres = 0.0f;  // NaN when the height unit does not convert
};

class CVizadivaTurbulenceByHeight : public CVizadivaTurbulence {
 public:
  ~CVizadivaTurbulenceByHeight() override;

  ETurbulenceType GetTurbulenceType() const override { return ETurbulenceType::BY_HEIGHT; }
  // Rebuilds the entries of the settings' speed columns (sensors without a
  // TI column or without TI values under the filter get none) and fits the
  // profile. False, changing neither, only without the dataset or its
  // current frame. With the filter's concurrency within datasets every
  // sensor sees the steps common to all of them.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                const std::string& filterDescription) override;
  std::size_t GetNumberOfBins() const override { return m_aEntries.size(); }
  const CVizadivaTurbulenceBin& GetBin(std::size_t index) const override { return m_aEntries.at(index).m_Bin; }
  std::vector<float> GetBinPositions() const override { return GetHeights(); }
  std::string GetTitle() const override { return "TI by Height"; }

  std::vector<float> GetHeights() const;
  // Least squares of ln TI on ln height over the entries (equal heights
  // within the frame's colocation threshold merged). False, the fit reset,
  // without the settings' dataset or frame or with fewer than two entries.
  bool FitTIProfile(const CWorkbook& workbook);
  // The fitted mean TI at a height in metres; 0 for an invalid fit, at or
  // below the displacement height with a negative exponent, or when the
  // power is not a normal number.
  float EvaluateTIProfile(float heightInMetres) const;

  std::vector<STurbulenceAtHeight> m_aEntries;  // in the order of the settings' speed keys
  CShearParametersSpeed m_TIProfileFit;
};

}  // namespace aeolyx_engine_lib
