#pragma once
// How often the wind blew from each direction sector: the data of wind
// roses and the sector weights of other statistics. Each count is split
// into steps at or above the dataset's calm threshold and calm steps below
// it when the direction column has an associated speed column.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/tri_key.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

class CVizadivaFrequencyBySector {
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
  CVizadivaFrequencyBySector(const CVizadivaFrequencyBySector& other);
  CVizadivaFrequencyBySector& operator=(const CVizadivaFrequencyBySector& other);
  virtual ~CVizadivaFrequencyBySector();

  // The frequency by sector of the frame's mean direction column under the
  // filter, split by the associated speed column when there is one. Speeds
  // and directions are paired on their time steps: a step counts only when
  // the direction (and, with a speed column, the speed) has a value there.
  // False, keeping the previous content, when the ID names no mean
  // direction column.
  bool Calculate(const CDataFrame& frame, const std::string& directionColumnID, const CFilterCriteria& filter,
                 std::size_t sectors);

  // Keeps a copy of the filter in place of the previous one.
  void SetFilterCriteria(const CFilterCriteria& filter);
  // `sectors` zeroed sectors and a zeroed total.
  void ResetSectors(std::size_t sectors);
  std::vector<std::uint64_t> GetSectorCounts() const;
  std::vector<float> GetSectorFrequencies() const;
  const std::vector<SSectorFrequency>& GetSectors() const { return m_aSectors; }
  const SSectorFrequency& GetTotal() const { return m_Total; }

  TriKey m_kWDColumn;
  std::string m_sLabel;  // without the dataset's name
  std::int32_t m_iColor = 0;

 private:
  std::vector<SSectorFrequency> m_aSectors;
  SSectorFrequency m_Total;
  std::unique_ptr<CFilterCriteria> m_pFilterCriteria;  // the filter of the last calculation
};

}  // namespace aeolyx_engine_lib
