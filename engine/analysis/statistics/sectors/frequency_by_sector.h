#pragma once
// How often the wind blew from each direction sector: the data of wind
// roses and the sector weights of other statistics. Each count is split
// into steps at or above the dataset's calm threshold and calm steps below
// it when the direction column has an associated speed column.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CSegmentChain;
class CWorkbook;

class CVizadivaFrequencyBySector : public CVizadiva {
 public:
  struct SSectorFrequency {
    std::uint64_t m_nCount = 0;      // steps at or above the calm threshold (all without a speed)
    std::uint64_t m_nCalmCount = 0;  // steps below it
    float m_fFrequency = 0.0f;       // percent of all counted steps
    float m_fCalmFrequency = 0.0f;

    // Both percentages of `total` counted steps; 0 when it is 0.
    void SetPercentages(std::uint64_t total);
  };

  CVizadivaFrequencyBySector();
  // Copies the results and the filter, not the receiver.
  CVizadivaFrequencyBySector(const CVizadivaFrequencyBySector& other);
  CVizadivaFrequencyBySector& operator=(const CVizadivaFrequencyBySector& other);
  ~CVizadivaFrequencyBySector() override;

  // The frequency by sector of the keyed mean direction column under the
  // filter, over the workbook. With `useCalmThreshold` and an associated
  // speed column the counts are split at the calm threshold of the
  // direction's dataset. False, keeping the previous content, when the key
  // names no mean direction column; false with zeroed sectors when a
  // column is not on the filter's grid (no resampled frame can be made).
  bool CalculateForKey(const CWorkbook& workbook, const TriKey& directionKey, const CFilterCriteria& filter,
                       std::size_t sectors, bool useCalmThreshold);
  // The same for a column of one frame; the associated speed column is
  // always used when there is one. Speeds and directions are paired on
  // their time steps: a step counts only when the direction (and, with a
  // speed column, the speed) has a value there. A filter on another grid
  // is read on the dataset's frame resampled onto it; false without one.
  bool Calculate(const CDataFrame& frame, const std::string& directionColumnID, const CFilterCriteria& filter,
                 std::size_t sectors);

  // Keeps a copy of the filter in place of the previous one.
  void SetFilterCriteria(const CFilterCriteria& filter);
  const CFilterCriteria* GetFilterCriteria() const { return m_pFilterCriteria.get(); }
  // `sectors` zeroed sectors and a zeroed total.
  void ResetSectors(std::size_t sectors);
  // The non-calm counts of the sectors, sector 0 (centred on north) first.
  std::vector<std::uint64_t> GetSectorCounts() const;
  // Every counted step of each sector, calm or not.
  std::vector<std::uint64_t> GetSectorTimeStepCounts() const;
  std::vector<float> GetSectorFrequencies() const;
  const std::vector<SSectorFrequency>& GetSectors() const { return m_aSectors; }
  const SSectorFrequency& GetTotal() const { return m_Total; }

  // Per sector, how far the two roses lie apart in percent points, calm
  // steps included; empty when they cannot be compared.
  std::vector<float> GetSectorDifferences(const CVizadivaFrequencyBySector& other) const;
  // Their sum; none when they cannot be compared.
  std::optional<float> GetTotalDifference(const CVizadivaFrequencyBySector& other) const;
  // One sector's; none when they cannot be compared or the sector is not
  // one of them.
  std::optional<float> GetSectorDifference(const CVizadivaFrequencyBySector& other, std::size_t sector) const;

  TriKey m_kWDColumn;
  std::string m_sLabel;  // without the dataset's name
  std::int32_t m_iColor = 0;

 private:
  // Whether the two roses can be compared: the same sectors, and each
  // counted a step (a rose of none has no frequencies to differ from).
  bool IsComparableWith(const CVizadivaFrequencyBySector& other) const;
  // Takes the direction column's key, label and colour, the filter, and
  // zeroes `sectors` sectors.
  void Begin(const CDataColumn& direction, const CFilterCriteria& filter, std::size_t sectors);
  // Counts the steps of the chain from the two columns' values there; the
  // speed column may be null. Sets the percentages.
  void Count(const CSegmentChain& chain, const CDataColumn& direction, const CDataColumn* speed,
             float calmThreshold);
  // The non-calm counts of the zeroed sectors, with the percentages.
  void SetCounts(const std::vector<std::uint64_t>& counts);
  void SetPercentages();

  std::vector<SSectorFrequency> m_aSectors;
  SSectorFrequency m_Total;
  std::unique_ptr<CFilterCriteria> m_pFilterCriteria;  // the filter of the last calculation
};

// The possible steps of a description by sector: the steps with a
// direction in each sector that the filter lets through (its period,
// conditions and concurrency), whatever their flags (a flagged step is
// possible, not valid) unless the flag selection takes in no step (then
// none is possible), counted on the filter's grid without the calm
// split. A step the filter leaves out is no more possible in a sector
// than over all data.
CVizadivaFrequencyBySector CountPossibleStepsBySector(const CWorkbook& workbook, const TriKey& directionKey,
                                                      const CFilterCriteria& filter, std::size_t sectors);

}  // namespace aeolyx_engine_lib
