/*
 * Answers frame-wide questions from the per-column caches: statistics by column ID, a range over
 * several columns, the displacement height weighted by sector and whether gaps remain. The frame
 * holds the view in an attachment slot. Clearing runs in a circle: ClearCaches goes to the frame,
 * which calls back ClearCache on its attached objects, this view among them. Generated columns are
 * kept outside the view and reached through free functions of the same names.
 */
#include "engine/views/data_frame_spy.h"

#include <algorithm>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/analysis/workhorses/pcv_columns.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

CDataFrameSpy& CDataFrame::GetSpy() const {
  return GetAttachmentSlot(QUERY_VIEW).GetOrMake<CDataFrameSpy>([this] { return new CDataFrameSpy(this); });
}

CDataFrameSpy::CDataFrameSpy(const CDataFrame* frame) : CDataFrameQuery(frame) {}

// The job runs on this object, so it has to end before the members go. Without the stop flag,
// destroying the future would wait until the job had gone through the remaining columns.
CDataFrameSpy::~CDataFrameSpy() { StopBackgroundWork(); }

void CDataFrameSpy::ClearCaches() {
  // The frame drops its calendar chains, then asks every attached object
  // (this view's ClearCache among them) to drop what it derived.
  m_pDataFrame->ClearDerivedObjects();
}

void CDataFrameSpy::ClearCache(std::int32_t /*mode*/) {
  // The mutex isn't recursive, so code that holds it must not clear the frame's caches. The mode
  // is ignored: any clearing drops the composite.
  const std::lock_guard lock(m_compositeMutex);
  m_pShearProfileComposite.reset();
}

CGingerbreadColumnContainer& CDataFrameSpy::GetGingerbreadColumnContainer() const {
  // The namespace must be written out: inside the class the plain name finds this member, which
  // hides the free function. GetPCVColumn needs it for the same reason.
  return aeolyx_engine_lib::GetGingerbreadColumnContainer(*m_pDataFrame);
}

std::deque<CDataColumn>& CDataFrameSpy::GetPCVColumnCache() const {
  return GetGingerbreadColumnContainer().GetPCVColumnCache();
}

CDataColumn* CDataFrameSpy::GetPCVColumn(const CModSettingsFlagPowerCurveValidity::CSettingAndDefinition& definition,
                                         const CDataColumn* speed) const {
  return aeolyx_engine_lib::GetPCVColumn(*m_pDataFrame, definition, speed);
}

float CDataFrameSpy::GetSectorWeightedDisplacementHeight() const {
  const CDisplacementHeightSettings& settings = m_pDataFrame->GetMetadata().m_displacementHeightSettings;
  const std::string directionID = settings.m_sDirectionColumnId.empty()
                                      ? GetPrimaryColumnIDOfType(ToCode(EMeasurementType::WD))
                                      : settings.m_sDirectionColumnId;
  CVizadivaFrequencyBySector frequency;
  if (!frequency.Calculate(*m_pDataFrame, directionID, CFilterCriteria(*m_pDataFrame),
                           settings.m_afSectorHeights.size())) {
    return 0.0f;
  }
  std::vector<float> weights;
  for (const std::uint64_t count : frequency.GetSectorCounts()) {
    weights.push_back(static_cast<float>(count));
  }
  // With heights 0 and 4 and counts of 300 and 100 steps, the result is 400 / 400 = 1.
  return utilities::GetWeightedMean(settings.m_afSectorHeights, weights);
}

bool CDataFrameSpy::GetRangeOfValues(const STypeSubtypeKey& key, const CFilterCriteria& filter, float& minimum,
                                     float& maximum) const {
  bool found = false;
  minimum = 0.0f;
  maximum = 25.0f;
  for (const CDataColumn* column :
       Search(key, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::NONE)) {
    const CStatsDataColumn stats = GetColumnStats(column->GetID(), filter, false);
    // A column without counted values is skipped, so its minimum and maximum can't widen the
    // range.
    if (stats.m_nCount == 0) {
      continue;
    }
    // The first column with values replaces the defaults instead of being merged with them.
    // Columns of 3 to 12 and 5 to 18 give 3 to 18; merged with the defaults they would give 0 to
    // 25.
    minimum = found ? std::min(minimum, stats.m_fMin) : stats.m_fMin;
    maximum = found ? std::max(maximum, stats.m_fMax) : stats.m_fMax;
    found = true;
  }
  return found;
}

CStatsDataColumn CDataFrameSpy::GetColumnStats(const std::string& columnID, const CFilterCriteria& filter,
                                               bool withDistribution) const {
  const CDataColumn* column = m_pDataFrame->FindColumnByID(columnID);
  if (column == nullptr) {
    CStatsDataColumn empty;
    empty.Reset();
    return empty;
  }
  // The caller gets a copy, which stays as it is when the cache later drops or replaces its
  // record.
  return *GetCachedStats(column->GetCache(), filter, withDistribution);
}

bool CDataFrameSpy::HasNothingToFill(bool includeCalculated) const {
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  // The lambda is true for a column that has something to fill, and none_of turns that round. A
  // frame without columns gives false.
  return !columns.empty() && std::none_of(columns.begin(), columns.end(), [includeCalculated](const CDataColumn* c) {
    if (c->IsCalculated() && !includeCalculated) {
      // False here means that the column is passed over. A frame with nothing but calculated
      // columns therefore has nothing to fill unless they are asked for.
      return false;
    }
    const CDataColumnCache& cache = c->GetCache();
    return cache.GetSegmentChain(CDataColumnCache::MISSING)->GetNumberOfTimeSteps() > 0 ||
           cache.GetSegmentChain(CDataColumnCache::EXCLUDED_BY_FLAGS)->GetNumberOfTimeSteps() > 0;
  });
}

}  // namespace aeolyx_engine_lib
