#pragma once
// The wind-shear profile broken down by the value of a third column, the
// bin column (a speed, a temperature, a direction...): one profile per bin,
// and in the second unit one per bin and direction sector with the margins
// by bin and by sector. The bins come from the bin column's range under the
// filter and the settings' bin settings; a direction bin column wraps its
// bins at north. The steps of each bin are split from the filtered steps
// once, never filtered again per bin.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;

class CVizadivaWindShearProfileByBin : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindShearProfileByBin() = default;
  ~CVizadivaWindShearProfileByBin() override;

  // False, changing nothing, when the bin column cannot be found (the
  // frame must belong to a dataset of a workbook); false, with no bin and
  // no profile, when the frame on the filter's grid cannot be made.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);

  // The bins' centres and, per bin, the exponent (roughness length) when
  // valid; -999999 in a fresh vector for the others. Both empty below two
  // edges.
  void GetPowerLawExponentsByBin(std::vector<float>& centres, std::vector<float>& values) const;
  void GetRoughnessLengthsByBin(std::vector<float>& centres, std::vector<float>& values) const;

  std::vector<CVizadivaWindShearProfile> m_aBinProfiles;
  std::vector<float> m_afBinEdges;  // ascending; bin i is [edge i, edge i + 1)
  std::string m_sBinColumnLabel;
  std::string m_sBinColumnUnits;
  std::string m_sSpeedUnits;  // of the frame's first speed column
  std::string m_sText;
  CVizadivaWindShearProfile m_RangeProfile;  // between the first and the last edge
  CVizadivaWindShearProfile m_Profile;       // no bin limit

 private:
  template <typename Value>
  void GetValuesByBin(std::vector<float>& centres, std::vector<float>& values, Value value) const;
};

class CVizadivaWindShearProfileByBinAndSector : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindShearProfileByBinAndSector() = default;
  ~CVizadivaWindShearProfileByBinAndSector() override;

  // False when the bin column cannot be found, and, keeping the earlier
  // profiles, below two edges; false, with no bin and no profile, when the
  // frame on the filter's grid cannot be made.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);
  // Sizes the lists (b x s cells, sector fastest) without clearing them.
  void SetDimensions(std::size_t bins, std::size_t sectors);

  std::vector<CVizadivaWindShearProfile> m_aCellProfiles;  // bin b, sector s at s + m_iSectors * b
  std::vector<CVizadivaWindShearProfile> m_aBinProfiles;
  std::vector<CVizadivaWindShearProfile> m_aSectorRangeProfiles;
  CVizadivaWindShearProfile m_RangeProfile;
  std::vector<CVizadivaWindShearProfile> m_aSectorProfiles;
  CVizadivaWindShearProfile m_Profile;
  std::vector<float> m_afBinEdges;
  std::uint64_t m_iSectors = 0;
  std::string m_sBinColumnLabel;
  std::string m_sBinColumnUnits;
  std::string m_sSpeedUnits;
};

}  // namespace aeolyx_engine_lib
