#pragma once
// What one MCP fit works on: the target column to predict, the reference
// column to predict it from and the reference direction column that picks
// the sector, the concurrent steps to fit on (whose grid the columns are
// resampled onto), the limits of the predictions and the reference's
// statistics, computed on first request. The caller fills it; the
// algorithm owns it once it ran.

#include <memory>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CStatsDataColumn;
class CWorkbook;

class CMCPDataPackage {
 public:
  CMCPDataPackage();
  CMCPDataPackage(const CMCPDataPackage& other);
  CMCPDataPackage& operator=(const CMCPDataPackage&) = delete;
  virtual ~CMCPDataPackage();

  // The reference column's statistics over the whole workbook, kept after
  // the first request (empty statistics for a key without a column). A
  // caller that changes the reference key calls ResetReferenceStats.
  const CStatsDataColumn& GetReferenceStats(const CWorkbook& workbook);
  void ResetReferenceStats();

  // The prediction within the limits that are on.
  float ApplyLimits(float prediction) const {
    if (m_bUseLowerLimit && prediction < m_fLowerLimit) {
      return m_fLowerLimit;
    }
    if (m_bUseUpperLimit && prediction > m_fUpperLimit) {
      return m_fUpperLimit;
    }
    return prediction;
  }

  TriKey m_kTarget;
  TriKey m_kReference;
  TriKey m_kReferenceDirection;  // empty: every direction reads as 0
  CSegmentChain m_ConcurrentPeriod;
  bool m_bUseLowerLimit = false;
  float m_fLowerLimit = 0.0f;
  bool m_bUseUpperLimit = false;
  float m_fUpperLimit = 0.0f;

 private:
  std::unique_ptr<CStatsDataColumn> m_pReferenceStats;
};

// All three texts of the key are empty.
inline bool IsEmptyKey(const TriKey& key) {
  return key.m_sDatasetID.empty() && key.m_sRevisionID.empty() && key.m_sColumnID.empty();
}

}  // namespace aeolyx_engine_lib
