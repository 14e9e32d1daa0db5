#pragma once
// How far apart turbines must stand, by direction sector, so that a turbine
// in the wake of its upwind neighbour sees no more effective turbulence
// than a turbulence category permits. The mast's TI is binned by sector and
// by speed (30 bins of 1 m/s centred on 1 to 30 m/s), a wake-added
// turbulence model gives the effective TI at a spacing, and unless the
// spacing is fixed each sector's spacing is raised from 2 rotor diameters
// until it complies or reaches 10. The unit only reads the workbook.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/turbulence/turbulence_bin.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class CSegmentChain;
class CVizadivaSettingsTurbineSpacing;

class CVizadivaTurbineSpacing : public CVizadiva {
 public:
  // The speed bins and TI statistics of one sector (or of all directions).
  class CSectorData {
   public:
    struct SSpeedBin {
      float m_fLower = 0.0f;     // m/s
      float m_fUpper = 0.0f;     // m/s
      float m_fMidpoint = 0.0f;  // m/s
      CVizadivaTurbulenceBin m_turbulence;
      // Set by CalculateEffectiveTurbulence; missing when the bin has no
      // ambient TI (no step at its speeds in any direction).
      float m_fCentreWakeTI = 0.0f;           // on the wake's centre line at the sector's spacing
      float m_fEffectiveTI = 0.0f;            // with the upwind neighbour in this sector
      float m_fPermittedAdditionalTI = 0.0f;  // the wake TI that just reaches the permitted TI
      float m_fMinimumSpacing = 0.0f;         // rotor diameters; NaN or infinite where unreachable
    };

    CSectorData() = default;
    // Splits the chain's steps by the speed column (its speeds compared in
    // their own units) into the 30 speed bins and reads the TI of each; no
    // bins when the speed or TI column is missing, the speed units do not
    // convert from m/s, or the split fails.
    CSectorData(const CDataFrame& frame, const CVizadivaSettingsTurbineSpacing& settings, const CSegmentChain& chain,
                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
    CSectorData(const CSectorData&) = default;
    CSectorData& operator=(const CSectorData&) = default;
    virtual ~CSectorData();

    // The four computed fields of every speed bin, for the unit's sector
    // `sector` at this sector's spacing.
    void CalculateEffectiveTurbulence(const CVizadivaTurbineSpacing& unit, std::size_t sector);
    // Whether any bin's effective TI exceeds the permitted TI where it counts.
    bool IsNoncompliant(const CVizadivaTurbineSpacing& unit) const;
    // False where no bin breaks the limit but one that counts has no
    // ambient TI (no step at its speeds with a valid direction): whether
    // the sector complies, and at what spacing, is then not known.
    bool IsComplianceKnown(const CVizadivaTurbineSpacing& unit) const;
    // The midpoints and effective TIs of the bins with steps and an
    // effective TI that are
    // compliant (true) or noncompliant (false), in bin order.
    void GetEffectiveTIPoints(bool compliant, const CVizadivaTurbineSpacing& unit, std::vector<float>& speeds,
                              std::vector<float>& effectiveTIs) const;

    std::vector<SSpeedBin> m_aSpeedBins;  // ascending speed
    CVizadivaTurbulenceBin m_allSpeeds;
    float m_fSpacing = 2.0f;  // rotor diameters

   private:
    // Whether the bin's effective TI is held to the permitted TI: frequent
    // enough over all sectors, its midpoint within a valid speed range.
    bool IsBinCounted(const CVizadivaTurbineSpacing& unit, std::size_t bin,
                      const std::vector<float>& frequencies) const;
    bool IsBinNoncompliant(const CVizadivaTurbineSpacing& unit, std::size_t bin,
                           const std::vector<float>& frequencies) const;
  };

  CVizadivaTurbineSpacing() = default;
  // Deep copies of the results; the progress receiver is not copied.
  CVizadivaTurbineSpacing(const CVizadivaTurbineSpacing& other);
  CVizadivaTurbineSpacing& operator=(const CVizadivaTurbineSpacing& other);
  ~CVizadivaTurbineSpacing() override;

  // False, with no sector data, when the speed key is not of this frame,
  // the speed column has no TI column, the direction column is missing,
  // the speed units do not convert from m/s, the filter lies on another
  // grid than the frame's, the direction split does not give the
  // settings' sectors (none or more than 360) or the work is cancelled.
  bool GenerateTurbineSpacing(const CDataFrame& frame, const CVizadivaSettingsTurbineSpacing& settings);
  void Reset();

  // The fewest speed bins of any sector; 0 without sectors.
  std::uint64_t GetNumberOfSpeedBins() const;
  // Of sector 0; 0 without sectors or beyond its bins.
  float GetSpeedBinMidpoint(std::uint64_t bin) const;
  // Percent of all binned steps (every sector) in the bin.
  float GetSpeedBinFrequency(std::uint64_t bin) const;
  // Percent of the bin's steps (every sector) that lie in the sector.
  float GetSectorShareOfSpeedBin(std::uint64_t sector, std::uint64_t bin) const;
  std::uint64_t GetSectorOccurrences(std::uint64_t sector) const;
  // Whether the bin's midpoint lies in a valid speed range (ends included).
  bool IsSpeedBinConsidered(std::uint64_t bin) const;
  // The category's representative TI of the normal turbulence model at the
  // bin's midpoint, and that raised by the allowable exceedance; 0.18
  // without settings.
  float GetCategoryRepresentativeTI(std::uint64_t bin) const;
  float GetPermittedRepresentativeTI(std::uint64_t bin) const;
  float GetPermittedRepresentativeTIAtSpeed(float speed) const;
  // 101 points of the category TI from sector 0's first to its last
  // midpoint; false without sectors, no points with two bins or fewer.
  bool GetCategoryRepresentativeTICurve(std::vector<float>& speeds, std::vector<float>& TIs) const;
  // The exceedance as legends show it ("+5%", "-3%"); empty when it is 0.
  std::string GetAllowableExceedanceText() const;
  std::uint64_t GetNumberOfNoncompliantSectors() const;
  std::vector<float> GetSpacingsBySector() const;

  std::unique_ptr<CVizadivaSettingsTurbineSpacing> m_pSettings;  // of the last generation
  std::vector<CSectorData> m_aSectors;                           // sector 0 centred on north
  std::unique_ptr<CSectorData> m_pAllSectors;                    // every direction

 private:
  float GetCategoryRepresentativeTIAtSpeed(float speed) const;
  // The steps of each speed bin summed over the sectors.
  std::vector<std::uint64_t> GetSpeedBinTotals() const;
  // GetSpeedBinFrequency of every bin of the totals.
  static std::vector<float> GetSpeedBinFrequencies(const std::vector<std::uint64_t>& totals);
};

}  // namespace aeolyx_engine_lib
