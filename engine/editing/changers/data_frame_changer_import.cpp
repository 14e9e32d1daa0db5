/*
 * Builds up a frame during an import: sets its time context, takes over finished columns and links
 * them. Columns have to be added before they can be linked, because linking accepts only columns
 * that belong to this frame. Inconsistencies are tolerated meanwhile and repaired in the
 * destructor, when all columns are present.
 */
#include "engine/editing/changers/data_frame_changer_import.h"

#include "engine/foundation/string_utilities.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_column.h"
#include "engine/vocabulary/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kMean = static_cast<std::int32_t>(EMeasurementSubtype::MEAN);

}  // namespace

CDataFrameChangerForImport::~CDataFrameChangerForImport() {
  CDataFrame& frame = *m_pDataFrame;
  // A column that fails its own check loses what makes it fail; links
  // that name no column of the frame are the usual cause.
  for (const std::unique_ptr<CDataColumn>& column : frame.m_apColumns) {
    if (column->IsConsistent()) {
      continue;
    }
    // Links go first, so that the test for a mean below sees only the links that remain.
    column->RemoveInvalidLinks();
    column->RepairColumnExpressions();
    // A statistic whose mean the file does not hold (a battery minimum
    // alone) stands for itself.
    if (column->m_iSubtype != kMean && !column->HasLinkOfKind(LINK_TO_MEAN)) {
      column->m_iSubtype = kMean;
    }
  }
}

bool CDataFrameChangerForImport::SetTimeContext(const ITimeContext& context) {
  CDataFrame& frame = *m_pDataFrame;
  const SDateTime& current = frame.GetReferenceDate();
  const SDateTime& wanted = context.GetReferenceDate();
  bool changed = false;
  std::int64_t step = frame.GetTimeStep();
  SDateTime reference = current;
  // The offset is compared as well as the ticks, so the same clock reading in another time zone
  // counts as a change.
  if (current.m_oiUTCOffsetMinutes != wanted.m_oiUTCOffsetMinutes || current.IsValid() != wanted.IsValid() ||
      current.GetTicks() != wanted.GetTicks()) {
    reference = wanted;
    changed = true;
  }
  // A step below 1 means that the context has none to offer, and the frame keeps its own.
  if (context.GetTimeStep() >= 1 && context.GetTimeStep() != step) {
    step = context.GetTimeStep();
    changed = true;
  }
  if (changed) {
    frame.CTimeContext::SetTimeContext(CTimeContext(reference, step));
  }
  return changed;
}

CDataColumn* CDataFrameChangerForImport::AddColumn(std::unique_ptr<CDataColumn>& column) {
  CDataFrame& frame = *m_pDataFrame;
  // On refusal the caller's pointer is left untouched and still owns the column. After success it
  // is empty.
  if (!column || column->m_idColumn.empty() || !frame.IsColumnIDAvailable(column->m_idColumn)) {
    return nullptr;
  }
  const std::uint64_t length = column->m_afValues.size();
  // The first column sets the frame's length, and later ones must match it: after one of 100
  // values, a column of 99 is refused.
  if (frame.m_apColumns.empty()) {
    frame.m_nTimeSteps = length;
  } else if (length != frame.m_nTimeSteps) {
    return nullptr;
  }
  column->m_pDataFrame = &frame;
  frame.m_apColumns.push_back(std::move(column));
  // The frame holds its columns by unique_ptr, so this address stays valid when the vector grows.
  return frame.m_apColumns.back().get();
}

bool CDataFrameChangerForImport::LinkColumns(CDataColumn& column, std::int32_t kind, CDataColumn& other) {
  if (column.m_pDataFrame != m_pDataFrame || other.m_pDataFrame != m_pDataFrame || &column == &other) {
    return false;
  }
  return column.AddLink(kind, &other, true);
}

}  // namespace aeolyx_engine_lib
