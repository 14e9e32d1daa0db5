#pragma once
// Every column of one measurement type and statistic across the active
// datasets correlated with every other: for each ordered pair r^2 over
// their common filtered steps, the number of those steps and the distance
// between the two datasets' sites. The correlation window's matrix and
// correlation-versus-distance modes read it.

#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/r_squared.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;
struct SDescribedFilter;

struct SCorrelationMatrixColumn {
  TriKey m_kColumn;
  std::string m_sLabel;  // without the frame's name; empty when the column is gone
  CSegmentChain m_Chain;  // the steps at which this column passes the filter
};

struct SCorrelationMatrixEntry {
  TriKey m_kRow;
  std::string m_sRowLabel;  // with the frame's name
  TriKey m_kColumn;
  std::string m_sColumnLabel;
  CRSquared m_RSquared;
  // Not a number when either dataset, its frame or its location is not
  // known: a site never located is no place at 0, 0.
  float m_fDistanceKm = std::numeric_limits<float>::quiet_NaN();
};

class CVizadivaCorrelationMatrix : public CVizadiva {
 public:
  CVizadivaCorrelationMatrix();
  ~CVizadivaCorrelationMatrix() override;

  // On the first dataset's grid, or the filter's when it has one. True at
  // once when the unit is clean and type, filter and grid equal those of
  // its last run; false without an active dataset or a matching column.
  bool Generate(const CWorkbook& workbook, const STypeSubtypeKey& typeSubtype, const CFilterCriteria& filter);
  // Everything but the dirty flag emptied.
  void Reset();

  const CRSquared* FindEntry(const TriKey& row, const TriKey& column) const;
  // The keys, in their order and each once, that are rows of the matrix.
  std::vector<TriKey> GetMatrixColumns(const std::vector<TriKey>& keys) const;
  // (ki, kj) for i < j over GetMatrixColumns.
  std::vector<std::vector<TriKey>> GetKeyPairs(const std::vector<TriKey>& keys) const;
  std::vector<SCorrelationMatrixEntry> GetPairEntries(const std::vector<TriKey>& keys) const;
  void GetRSquaredVersusDistance(const std::vector<TriKey>& keys, std::int64_t minimumCount,
                                 std::vector<float>& distances, std::vector<float>& rSquared) const;
  std::string GetDatasetNickname(const std::string& datasetID) const;
  std::string GetColumnLabel(const TriKey& key) const;
  // Runs of consecutive keys of one dataset: its nickname and the length.
  std::list<std::pair<std::string, std::int64_t>> GetDatasetGroups(const std::vector<TriKey>& keys) const;

  std::list<SCorrelationMatrixEntry> m_lEntries;  // rows outer, in column order
  std::unique_ptr<SDescribedFilter> m_pFilter;
  STypeSubtypeKey m_TypeSubtype;
  CTimeContext m_TimeContext;
  std::list<std::pair<std::string, std::string>> m_lDatasets;  // ID and nickname, workbook order
  std::vector<SCorrelationMatrixColumn> m_aColumns;
};

}  // namespace aeolyx_engine_lib
