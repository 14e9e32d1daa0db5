/*
 * Answers read-only questions about one column from its values, cache, links, calculator and data
 * frame, and writes its row of the property table. Child columns are found by following statistic
 * links to IDs that the frame resolves. Boom orientations come from the calibration history: the
 * periods are built from its events, and the latest orientation is taken from those periods.
 * Methods that test the column for null return an empty or zero answer, while the cache, filter,
 * missing-step and property-row methods need a real column.
 */
#include "engine/model/column/data_column_query.h"

#include <algorithm>
#include <ostream>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

std::string_view GetVisibilityText(EColumnVisibility visibility) {
  switch (visibility) {
    case EColumnVisibility::VISIBLE:
      return "Visible";
    case EColumnVisibility::HIDDEN:
      return "Hidden";
    case EColumnVisibility::BY_DISPLAY_SETTINGS:
      return "CDS";
  }
  return {};
}

// Returns an empty ID when no such child is linked, so the cell in the property row stays blank
// and the later cells keep their places.
std::string GetChildColumnID(const CDataColumn& column, EMeasurementSubtype subtype) {
  const CDataColumn* child = column.FindLinkedColumnWithSubtype(ToCode(subtype));
  return child != nullptr ? child->GetID() : std::string();
}

}  // namespace

bool IsDirectionMean(const CDataColumn& column) {
  return column.GetMeasurementType() == EMeasurementType::WD &&
         column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
}

// The calculated link is followed just when the measured one leads to no column, so a measured
// column wins when both exist.
const CDataColumn* FindTIColumn(const CDataColumn& speed) {
  const CDataColumn* ti = speed.GetLinkedColumn(LINK_TO_TI);
  return ti != nullptr ? ti : speed.GetLinkedColumn(LINK_TO_CALCULATED_TI);
}

const CDataColumn& CDataColumnQuery::GetColumnForFilter(const CFilterCriteria& filter) const {
  // The fallback keeps the reference valid when the filter's grid has no counterpart of this
  // column.
  const CDataColumn* onGrid = FindColumnOnGrid(*m_pColumn, filter.GetTimeContext());
  return onGrid != nullptr ? *onGrid : *m_pColumn;
}

const CDataColumnCache& CDataColumnQuery::GetCache() const { return m_pColumn->GetCache(); }

const CDataColumnCache& CDataColumnQuery::GetCacheForFilter(const CFilterCriteria& filter) const {
  return GetColumnForFilter(filter).GetCache();
}

bool CDataColumnQuery::IsCombinedOrReconstructed() const {
  if (m_pColumn == nullptr || !m_pColumn->IsCalculated()) {
    return false;
  }
  // IsCalculated was checked first because the calculator and its definition are dereferenced here
  // without a test; a calculator that has no definition does not count as calculated.
  const std::int32_t kind = m_pColumn->GetCalculator()->GetDefinition()->m_iTypeCode;
  // Codes 300 to 304 are accepted without a table lookup. Any other code depends on the class of
  // its table entry, and a code the table does not know gives false.
  if (kind >= 300 && kind <= 304) {
    return true;
  }
  const SCalculatedColumnKind* entry = FindCalculatedColumnKind(kind);
  return entry != nullptr && (entry->m_iClassCode == CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE ||
                              entry->m_iClassCode == CALCULATED_CLASS_COMBINE_BY_BOOM_ORIENTATION);
}

bool CDataColumnQuery::HasMissingOrExcludedTimeSteps() const {
  return !m_pColumn->GetCache().GetSegmentChain(CDataColumnCache::MISSING)->IsEmpty() ||
         !m_pColumn->GetCache().GetSegmentChain(CDataColumnCache::EXCLUDED_BY_FLAGS)->IsEmpty();
}

std::vector<float> CDataColumnQuery::GetValidValues() const {
  std::vector<float> values;
  if (m_pColumn != nullptr) {
    // Dropping the missing values loses the positions: {1, missing, 3} becomes {1, 3}, so an index
    // into the result is no longer a time step.
    std::copy_if(m_pColumn->GetValues().begin(), m_pColumn->GetValues().end(), std::back_inserter(values),
                 [](float value) { return value != MissingValue; });
  }
  return values;
}

std::vector<CDataColumn*> CDataColumnQuery::GetChildColumns(const std::vector<std::int32_t>& subtypes) const {
  std::vector<CDataColumn*> children;
  if (m_pColumn == nullptr || m_pColumn->GetDataFrame() == nullptr) {
    return children;
  }
  for (const SColumnLink& link : m_pColumn->GetLinks()) {
    if (link.m_eKind != LINK_TO_STATISTIC) {
      continue;
    }
    CDataColumn* child = m_pColumn->GetDataFrame()->FindColumnByID(link.m_idColumn);
    // A link may name an ID that the frame cannot resolve; it is skipped, so the result holds no
    // null pointers.
    if (child == nullptr) {
      continue;
    }
    // Counting instead of testing for membership repeats the child: with subtypes {2, 2, 3} a
    // child of subtype 2 is added twice, one of subtype 3 once, and one of subtype 4 not at all.
    const auto count = std::count(subtypes.begin(), subtypes.end(), child->GetSubtype());
    children.insert(children.end(), static_cast<std::size_t>(count), child);
  }
  return children;
}

std::vector<CDataColumn*> CDataColumnQuery::GetColumnAndChildren(const std::vector<std::int32_t>& subtypes) const {
  // The query reads; the list hands out the frame's columns as the frame does.
  std::vector<CDataColumn*> columns{const_cast<CDataColumn*>(m_pColumn)};
  const std::vector<CDataColumn*> children = GetChildColumns(subtypes);
  columns.insert(columns.end(), children.begin(), children.end());
  return columns;
}

void CDataColumnQuery::WritePropertyRow(std::ostream& stream) const {
  const CDataColumn& column = *m_pColumn;
  stream << column.GetID() << '\t' << column.GetLabel(false) << '\t' << column.GetUnitsText() << '\t'
         << column.GetHeightText() << '\t' << GetMeasurementTypeCode(static_cast<EMeasurementType>(column.GetType()))
         << '\t' << GetMeasurementSubtypeCode(static_cast<EMeasurementSubtype>(column.GetSubtype())) << '\t'
         << GetVisibilityText(column.GetVisibility()) << '\t';
  // A column that is not calculated leaves this cell empty. The tab that closes it is written
  // afterwards in either case, which keeps the number of cells constant.
  if (column.IsCalculated()) {
    const SCalculatedColumnKind* kind = FindCalculatedColumnKind(column.GetCalculator()->GetDefinition()->m_iTypeCode);
    stream << (kind != nullptr ? kind->m_sLongName : std::string_view("<unknown>"));
  }
  stream << '\t' << GetChildColumnID(column, EMeasurementSubtype::SD) << '\t'
         << GetChildColumnID(column, EMeasurementSubtype::MAX) << '\t'
         << GetChildColumnID(column, EMeasurementSubtype::MIN) << '\t';
  // The last cell has no closing tab and stays empty when the column has no expression for this
  // role.
  const auto expression = column.GetColumnExpressions().find(ASSOCIATED_HWS_COLUMN);
  if (expression != column.GetColumnExpressions().end()) {
    expression->second.WriteToStream(stream);
    stream << ' ';
    // An expression for a single column is resolved in the frame, and "Error" marks one that finds
    // nothing. Any other expression shows the associated column that the column itself determines,
    // or "null".
    if (expression->second.IsSingleColumn()) {
      if (column.GetDataFrame() != nullptr) {
        const CDataColumn* found = column.GetDataFrame()->FindFirstColumn(expression->second);
        stream << (found != nullptr ? found->GetID() : std::string("Error"));
      }
    } else {
      const CDataColumn* associated = column.GetAssociatedColumn();
      stream << " NearestInHeight[" << (associated != nullptr ? associated->GetID() : std::string("null")) << ']';
    }
  }
  stream << '\n';
}

float CDataColumnQuery::GetBoomOrientationAt(const SDateTime& time) const {
  if (m_pColumn == nullptr || m_pColumn->GetDataFrame() == nullptr) {
    return 0.0f;
  }
  const CEventSequence<CCalibrationEvent> history = m_pColumn->GetCalibrationEvents();
  // The event found below is dereferenced without a check, so an empty history has to leave here.
  if (history.GetEvents().empty()) {
    return 0.0f;
  }
  const CTimeContext grid = m_pColumn->GetTimeContext();
  // Going through the step index gives all times within one step the same orientation, even when
  // an event begins in the middle of that step. A time outside the date range gets index -1.
  const std::int64_t index = date_time_functions::IsInTimeSpan(m_pColumn->GetDateRange(), time)
                                 ? date_time_functions::GetTimeStepIndex(grid, time)
                                 : -1;
  // GetEventAt requires this argument; what it holds after the call is not used.
  std::int64_t ticks = 0;
  return history.GetEventAt(grid.GetRecordCentreTime(index), ticks)->second.m_fBoomOrientation;
}

std::vector<SBoomOrientationPeriod> CDataColumnQuery::GetBoomOrientationPeriods() const {
  std::vector<SBoomOrientationPeriod> periods;
  if (m_pColumn == nullptr || m_pColumn->GetDataFrame() == nullptr) {
    return periods;
  }
  // This local object must outlive the loop, since the events reference and the iterators point
  // into it.
  const CEventSequence<CCalibrationEvent> history = m_pColumn->GetCalibrationEvents();
  const CDateRange span = m_pColumn->GetDateRange();
  const auto& events = history.GetEvents();
  for (auto position = events.begin(); position != events.end(); ++position) {
    SBoomOrientationPeriod period{position->second.m_fBoomOrientation, {}};
    if (!history.GetEventDateRange(span, position, period.m_range)) {
      continue;
    }
    // The comparison is with the last period kept, so a skipped event does not stop a merge.
    // Events of 90, 90 and 270 degrees give two periods, the first running from the start of the
    // first event's range to the end of the second's.
    if (!periods.empty() && periods.back().m_fOrientation == period.m_fOrientation) {
      periods.back().m_range = CDateRange(periods.back().m_range.GetStart(), period.m_range.GetEnd());
    } else {
      periods.push_back(std::move(period));
    }
  }
  return periods;
}

float CDataColumnQuery::GetLatestBoomOrientation() const {
  const std::vector<SBoomOrientationPeriod> periods = GetBoomOrientationPeriods();
  if (periods.empty()) {
    return 0.0f;
  }
  // With 90 degrees over a valid range followed by 270 over an invalid one, the answer is 90. A
  // lone period is used even if its range is invalid.
  if (periods.size() >= 2 && !periods.back().m_range.IsValid()) {
    return periods[periods.size() - 2].m_fOrientation;
  }
  return periods.back().m_fOrientation;
}

}  // namespace aeolyx_engine_lib
