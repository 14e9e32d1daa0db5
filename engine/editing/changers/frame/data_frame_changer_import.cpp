/*
 * Fills a frame during an import and repairs it when the changer is destroyed. The time context is
 * set on the frame, columns are moved into it one by one, and links are made between columns
 * already there, so a column has to be added before it can be linked. The repair waits until the
 * end because a link may name a column that arrives later or not at all.
 */
#include "engine/editing/changers/frame/data_frame_changer_import.h"

#include <utility>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Column IDs are unique without regard to case.
std::string LowerCase(std::string id) {
  // Works on the copy taken by value: the column keeps its own spelling and the lowered form
  // serves as the lookup key.
  utilities::ToLowerCase(id);
  return id;
}

}  // namespace

CDataFrameChangerForImport::~CDataFrameChangerForImport() {
  CDataFrame& frame = *m_pDataFrame;
  // A column that fails its own check loses what makes it fail; links
  // that name no column of the frame are the usual cause.
  for (const std::unique_ptr<CDataColumn>& column : frame.GetColumnSlots()) {
    if (column->IsConsistent()) {
      continue;
    }
    // Must come before the subtype test below: a leftover LINK_TO_MEAN that names no column would
    // count there, and the lone statistic would keep its subtype.
    column->RemoveInvalidLinks();
    column->RepairColumnExpressions();
    // A statistic whose mean the file does not hold (a battery minimum
    // alone) stands for itself.
    if (column->GetMeasurementSubtype() != EMeasurementSubtype::MEAN && !column->HasLinkOfKind(LINK_TO_MEAN)) {
      column->GetSubtypeForWriting(WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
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
  // Offset and validity are compared apart from the ticks, so a date that differs in just one of
  // them is still taken over.
  if (current.m_oiUTCOffsetMinutes != wanted.m_oiUTCOffsetMinutes || current.IsValid() != wanted.IsValid() ||
      current.GetTicks() != wanted.GetTicks()) {
    reference = wanted;
    changed = true;
  }
  if (context.GetTimeStep() >= 1 && context.GetTimeStep() != step) {
    // May throw. Date and step are held in locals until the single write at the end, so the frame
    // then keeps both.
    CheckSupportedTimeStep(context.GetTimeStep());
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
  // The set is filled once and afterwards kept up by this method alone; an ID that enters the
  // frame by another way later is not in it.
  if (!m_bTakenIDsKnown) {
    for (const CDataColumn* existing : frame.GetColumns()) {
      m_setTakenIDs.insert(LowerCase(existing->GetID()));
    }
    m_bTakenIDsKnown = true;
  }
  if (!column || !IsValidColumnID(column->GetID()) ||
      m_setTakenIDs.contains(LowerCase(column->GetID()))) {
    return nullptr;
  }
  const std::uint64_t length = column->GetValues().size();
  // After a first column of 6 values, one of 5 is turned away.
  if (frame.GetColumnSlots().empty()) {
    frame.GetNumberOfTimeStepsForWriting(WriteKey()) = length;
  } else if (std::cmp_not_equal(length, frame.GetNumberOfTimeSteps())) {
    return nullptr;
  }
  // The ID has to be read before the move below empties the pointer.
  m_setTakenIDs.insert(LowerCase(column->GetID()));
  column->GetDataFrameForWriting(WriteKey()) = &frame;
  frame.GetColumnSlotsForWriting(WriteKey()).push_back(std::move(column));
  return frame.GetColumnSlots().back().get();
}

bool CDataFrameChangerForImport::LinkColumns(CDataColumn& column, std::int32_t kind, CDataColumn& other) {
  // AddColumn sets the frame pointer tested here, so a column not yet added is refused.
  if (column.GetDataFrame() != m_pDataFrame || other.GetDataFrame() != m_pDataFrame || &column == &other) {
    return false;
  }
  return column.AddLink(kind, &other, true);
}

}  // namespace aeolyx_engine_lib
