#pragma once
// How well two wind-speed columns agree, over all their common steps and
// within each sector of a direction column: r^2 and the pairs it rests on
// per group, and the dominant sectors (the most frequent ones that hold
// half of the data, at most a quarter of the sectors) with their
// count-weighted r^2. The correlation window's by-sector mode and the
// remote-sensing comparisons read it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/r_squared.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;
struct SDescribedFilter;

struct SDominantSectors {
  std::vector<std::uint64_t> m_aiSectors;  // most frequent first
  std::int64_t m_iSectorCount = 0;
  CRSquared m_RSquared;  // count-weighted mean r^2, summed count
};

class CVizadivaCorrelationBySector : public CVizadiva {
 public:
  CVizadivaCorrelationBySector();
  ~CVizadivaCorrelationBySector() override;

  // True at once, keeping the results, when the unit is clean and keys,
  // sector count and filter equal those of its last run. False, the unit
  // reset, when the first key's dataset, revision or frame is missing or
  // there are more than 360 sectors.
  bool Generate(const CWorkbook& workbook, const TriKey& column1, const TriKey& column2, const TriKey& direction,
                const CFilterCriteria& filter, std::uint64_t sectors);
  // Results and stored inputs emptied; the dirty flag stays.
  void Reset();

  std::vector<std::uint64_t> GetDominantSectors() const;
  SDominantSectors GetDominantSectorsRSquared() const;
  std::vector<float> GetSectorCentres() const;
  std::vector<float> GetSectorRSquared() const;
  // Centres and r^2, the missing value for a sector below the minimum
  // count; false when there are no sectors.
  bool GetSectorSeries(std::vector<float>& centres, std::vector<float>& rSquared) const;

  CRSquared m_AllData;     // both speeds pass the filter
  CSegmentChain m_BothSpeeds;  // those steps, of the last run
  CRSquared m_AllSectors;  // the direction too
  std::vector<CRSquared> m_aSectors;
  TriKey m_kColumn1;
  std::string m_sColumn1Label;  // with the frame's name
  TriKey m_kColumn2;
  std::string m_sColumn2Label;
  TriKey m_kDirectionColumn;
  std::string m_sDirectionColumnLabel;
  std::uint64_t m_iSectors = 0;
  std::unique_ptr<SDescribedFilter> m_pFilter;  // of the last run
  const std::uint64_t m_iMinCount = 5;  // fewest pairs for a sector's r^2 to be shown
};

}  // namespace aeolyx_engine_lib
