// Clearing a frame's data over segment chains: all values of chosen
// columns, or only their flagged or unflagged values; a frame whose every
// static column is cleared at its ends becomes shorter there.

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/append/append_links.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// The column's steps that carry any of the criterion's selected flags.
CSegmentChain FlaggedSteps(const CDataColumn& column, const CFilterCriterionFlag& flags) {
  return *column.GetCache().GetFlagSelectionChain(flags);
}

}  // namespace

bool IDataFrameChangerBase::DeleteDataInSegments(const std::vector<std::string>& columnIDs,
                                                 const CSegmentChain& chain) {
  if (!date_time_functions::AreTimeContextsCompatible(chain, *m_pDataFrame)) {
    return false;
  }
  CSegmentChain steps(chain);
  steps.SetReferenceDate(m_pDataFrame->GetReferenceDate());
  steps.RemoveNegativeIndices();
  steps.RemoveIndicesAbove(GetNumberOfTimeSteps() - 1);
  for (CDataColumn* column : m_pDataFrame->FindColumnsByIDs(columnIDs)) {
    SetValuesToMissingInSegments(*column, steps);
  }
  if (steps.IsEmpty() || !m_pDataFrame->GetSpy().AreAllStaticColumns(columnIDs)) {
    return true;
  }
  // The end first: cutting the start renumbers every step.
  const CSegment last = steps.GetSegments().back();
  if (last.m_iLast == GetNumberOfTimeSteps() - 1) {
    RemoveTimeStepsAtEnd(static_cast<std::uint64_t>(last.GetNumberOfTimeSteps()));
    if (steps.GetSegments().size() == 1) {
      return true;
    }
  }
  const CSegment first = steps.GetSegments().front();
  if (first.m_iFirst == 0) {
    RemoveTimeStepsAtStart(static_cast<std::uint64_t>(first.GetNumberOfTimeSteps()));
  }
  return true;
}

bool IDataFrameChangerBase::DeleteDataOutsideDateRange(const CDateRange& range) {
  const std::int64_t count = GetNumberOfTimeSteps();
  CSegmentChain outside(*m_pDataFrame, CSegment(0, count - 1));
  if (range.GetStart().IsValid()) {
    outside.Not(CSegmentChain(CSmartSegment(*m_pDataFrame, range)));
  }
  if (outside.IsEmpty()) {
    return true;
  }
  // Every static column cleared at both ends: the frame is cut to the range.
  return DeleteDataInSegments(GetStaticColumnIDs(*m_pDataFrame), outside);
}

void IDataFrameChangerBase::DeleteFlaggedData(const std::vector<std::string>& columnIDs, const CSegmentChain& chain,
                                              const CFilterCriterionFlag& flags) {
  for (CDataColumn* column : m_pDataFrame->FindColumnsByIDs(columnIDs)) {
    CSegmentChain cleared(chain);
    cleared.And(FlaggedSteps(*column, flags));
    SetValuesToMissingInSegments(*column, cleared);
  }
}

void IDataFrameChangerBase::DeleteUnflaggedData(const std::string& columnID, const CSegmentChain& chain,
                                                const CFilterCriterionFlag& flags) {
  CDataColumn* column = GetColumn(columnID);
  if (column == nullptr) {
    return;
  }
  CSegmentChain cleared(chain);
  cleared.Not(FlaggedSteps(*column, flags));
  SetValuesToMissingInSegments(*column, cleared);
}

}  // namespace aeolyx_engine_lib
