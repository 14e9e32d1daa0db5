/*
 * Counts, for each column to be filled, the missing and the flagged steps inside the period.
 * Generate rebuilds the entries and totals from the chains cached with each column, and the
 * getters only look up what it stored.
 */
#include "engine/analysis/statistics/gapfill/vizadiva_gap_fill_statistics.h"

#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {
namespace {

// The cached chain of the kind, copied out before it is narrowed.
std::unique_ptr<CSegmentChain> CopyCachedChain(const CDataColumn& column, std::int32_t kind) {
  return std::make_unique<CSegmentChain>(*column.GetCache().GetSegmentChain(kind));
}

}  // namespace

CVizadivaGapFillStatistics::~CVizadivaGapFillStatistics() = default;

bool CVizadivaGapFillStatistics::Generate(const CDataFrame& frame, const CModSettingsReconstruction& settings) {
  // Stored before the checks, so a refused call also replaces the settings and drops the earlier
  // counts.
  m_Settings = settings;
  m_mapColumns.clear();
  m_nTotalMissing = 0;
  m_nTotalExcluded = 0;
  if (frame.GetDataset() == nullptr || settings.m_asColumnsToReconstruct.empty()) {
    return false;
  }
  // Without steps the segment from 0 to the last step would end at -1; the call succeeds with no
  // entries.
  if (frame.GetNumberOfTimeSteps() <= 0) {
    return true;
  }
  // Without a date range of its own, the whole frame is the period.
  const CDateRange period = settings.m_dateRange.IsSet() ? settings.m_dateRange.GetRange() : frame.GetDateRange();
  const CSegmentChain whole(frame, CSegment(0, frame.GetNumberOfTimeSteps() - 1));
  const CSegmentChain periodChain = whole.GetStepsWithinTimeSpan(period);
  for (const std::string& id : settings.m_asColumnsToReconstruct) {
    const CDataColumn* column = frame.FindColumnByID(id);
    if (column == nullptr || m_mapColumns.count(id) != 0) {
      continue;  // a column named twice is one column to fill
    }
    SColumnGapStatistics entry;
    entry.m_sLabel = column->GetLabel(false);
    entry.m_pMissing = CopyCachedChain(*column, CDataColumnCache::MISSING);
    entry.m_pExcluded = CopyCachedChain(*column, CDataColumnCache::EXCLUDED_BY_FLAGS);
    // Missing steps 0, 1, 6 and 10 with a period of steps 5 to 8 leave only step 6.
    entry.m_pMissing->And(periodChain);
    entry.m_pExcluded->And(periodChain);
    // A step both missing and flagged adds to both totals, so their sum can exceed the number of
    // steps concerned.
    m_nTotalMissing += entry.m_pMissing->GetNumberOfTimeSteps();
    m_nTotalExcluded += entry.m_pExcluded->GetNumberOfTimeSteps();
    m_mapColumns[id] = std::move(entry);
  }
  return true;
}

std::int64_t CVizadivaGapFillStatistics::GetMissingSteps(const std::string& columnID) const {
  const auto found = m_mapColumns.find(columnID);
  return found != m_mapColumns.end() ? found->second.m_pMissing->GetNumberOfTimeSteps() : 0;
}

std::int64_t CVizadivaGapFillStatistics::GetExcludedSteps(const std::string& columnID) const {
  const auto found = m_mapColumns.find(columnID);
  return found != m_mapColumns.end() ? found->second.m_pExcluded->GetNumberOfTimeSteps() : 0;
}

}  // namespace aeolyx_engine_lib
