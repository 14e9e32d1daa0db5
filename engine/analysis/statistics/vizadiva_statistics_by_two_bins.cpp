#include "engine/analysis/statistics/vizadiva_statistics_by_two_bins.h"

namespace aeolyx_engine_lib {

CVizadivaStatisticsByTwoBins::~CVizadivaStatisticsByTwoBins() = default;

void CVizadivaStatisticsByTwoBins::Reset() {
  m_afFirstEdges.clear();
  m_afSecondEdges.clear();
  m_aanCounts.clear();
  m_anRowTotals.clear();
  m_nTotal = 0;
}

}  // namespace aeolyx_engine_lib
