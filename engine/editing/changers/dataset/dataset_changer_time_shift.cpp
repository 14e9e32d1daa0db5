// The runner of the time shift (kind 100012): a new start for the whole
// dataset, or the values of chosen columns in a range moved by whole steps,
// the frame growing at either end when they would leave it. Every tick and
// step count is worked out, and refused when it overflows, before anything
// changes.
#include <limits>
#include <optional>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kOutOfRangeKey = "ERROR_TIME_SHIFT_OUT_OF_RANGE";

std::int64_t Multiply(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    throw callbacks::general_exception(kOutOfRangeKey);
  }
  return product;
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    throw callbacks::general_exception(kOutOfRangeKey);
  }
  return sum;
}

// The ticks of `steps` whole steps of the frame.
std::int64_t StepsInTicks(const CDataFrame& frame, std::int64_t steps) {
  return Multiply(Multiply(steps, frame.GetTimeStep()), kTicksPerMicrosecond);
}

// The start the whole dataset moves to, in the frame's time convention.
SDateTime GetNewStart(const CModSettingsTimeShift& settings, const CDataFrame& frame) {
  const SDateTime& reference = frame.GetReferenceDate();
  if (settings.m_newStartDate.IsValid()) {
    SDateTime start = settings.m_newStartDate;
    if (start.HasOffset() && !reference.HasOffset()) {
      // Kept as UTC, with the offset 0 written.
      date_time_functions::ConvertToTimeZoneOf(start, SDateTime::FromTicks(0, 0));
    } else if (!start.HasOffset() && reference.HasOffset()) {
      start.m_oiUTCOffsetMinutes = reference.m_oiUTCOffsetMinutes;
    } else if (start.HasOffset() && start.m_oiUTCOffsetMinutes != reference.m_oiUTCOffsetMinutes) {
      date_time_functions::ConvertToTimeZoneOf(start, reference);
    }
    return start;
  }
  if (settings.m_iTimeStepsToShift != 0) {
    SDateTime start = reference;
    start.m_tp.m_iTicks = Add(reference.GetTicks(), StepsInTicks(frame, settings.m_iTimeStepsToShift));
    return start;
  }
  return reference;
}

// How a segment shift grows the frame.
struct SSegmentGrowth {
  std::uint64_t m_nAtStart = 0;
  std::uint64_t m_nAtEnd = 0;
};

// The growth the shift of steps a..b by s needs; refused when the grown
// frame's steps or dates cannot be held.
SSegmentGrowth GetSegmentGrowth(const CDataFrame& frame, std::int64_t a, std::int64_t b, std::int64_t s) {
  const std::int64_t count = frame.GetNumberOfTimeSteps();
  const std::int64_t newFirst = Add(a, s);
  const std::int64_t newLast = Add(b, s);
  SSegmentGrowth growth;
  std::int64_t grown = 0;
  if (newFirst < 0) {
    grown = Multiply(newFirst, -1);
    growth.m_nAtStart = static_cast<std::uint64_t>(grown);
    Add(frame.GetReferenceDate().GetTicks(), -StepsInTicks(frame, grown));
  } else if (newLast >= count) {
    grown = Add(newLast, 1 - count);
    growth.m_nAtEnd = static_cast<std::uint64_t>(grown);
  }
  const std::int64_t total = Add(count, grown);
  if (static_cast<std::uint64_t>(total) > std::vector<float>().max_size()) {
    throw callbacks::general_exception(kOutOfRangeKey);
  }
  Add(frame.GetReferenceDate().GetTicks(), StepsInTicks(frame, total));
  // The calibration events of the range move by s steps.
  StepsInTicks(frame, s);
  return growth;
}

}  // namespace

void MoveReviewerEvents(CEventSequence<std::string>& events, const SDateTime& from, const SDateTime& to) {
  if (date_time_functions::AreEqual(to, from)) {
    events.SetTimeZone(to.m_oiUTCOffsetMinutes);
    return;
  }
  SDateTime fromInZone = from;
  if (from.m_oiUTCOffsetMinutes != to.m_oiUTCOffsetMinutes) {
    fromInZone = date_time_functions::ConvertTimeZone(from.m_tp, from.m_oiUTCOffsetMinutes, to.m_oiUTCOffsetMinutes);
  }
  events.ShiftEventTimes(to.GetTicks() - fromInZone.GetTicks());
  // The zone is taken without moving the events again.
  const std::optional<std::int32_t> old = events.GetTimeZone();
  if (events.SetTimeZone(to.m_oiUTCOffsetMinutes)) {
    events.ShiftEventTimes(-(static_cast<std::int64_t>(to.m_oiUTCOffsetMinutes.value_or(0)) - old.value_or(0)) *
                           kTicksPerMinute);
  }
}

std::shared_ptr<IModResults> CDatasetChanger::ApplyTimeShift(IModSettings& settings, CDataset& dataset) {
  auto results = std::make_shared<CModResultsBeforeAndAfter>();
  const auto* shift = dynamic_cast<const CModSettingsTimeShift*>(&settings);
  if (shift == nullptr || shift->m_idDataset != m_pDataset->m_sDatasetID) {
    return results;
  }
  CDataFrame& frame = *dataset.m_pDataFrame;
  ReportStatus("Applying time shift...");
  results->RecordBefore(frame);
  bool changed = false;
  if (shift->m_eTimeShiftType == ETimeShiftType::SHIFT_ENTIRE_DATASET) {
    const SDateTime from = frame.GetReferenceDate();
    const SDateTime to = GetNewStart(*shift, frame);
    if (!(to == from)) {
      {
        CDataFrameChangerComplete changer(frame);
        changer.SetCallbackReceiver(GetReceiver());
        changed = changer.SetReferenceDate(to);
      }
      // The reviewer events follow the data.
      const CEventSequence<std::string> before = dataset.m_esReviewerEvents;
      MoveReviewerEvents(dataset.m_esReviewerEvents, from, to);
      changed = changed || !(before == dataset.m_esReviewerEvents);
    }
  } else {
    const CDateRange& range = shift->m_dateRange;
    const std::int64_t s = shift->m_iTimeStepsToShift;
    const CSmartSegment window = range.GetStart().IsValid() ? frame.GetSmartSegment(range) : CSmartSegment();
    if (window.GetNumberOfTimeSteps() > 0 && !shift->m_asColumnIDs.empty() && s != 0) {
      const std::int64_t a = date_time_functions::GetTimeStepOffset(window, frame);
      const std::int64_t b = a + window.GetNumberOfTimeSteps() - 1;
      const SSegmentGrowth growth = GetSegmentGrowth(frame, a, b, s);
      CDataFrameChangerComplete changer(frame);
      changer.SetCallbackReceiver(GetReceiver());
      if (growth.m_nAtStart > 0 || growth.m_nAtEnd > 0) {
        // Prepending is the changer's insertion at the start.
        changed = growth.m_nAtStart > 0 ? changer.InsertTimeStepsAtStart(growth.m_nAtStart)
                                        : changer.AppendTimeSteps(growth.m_nAtEnd);
        if (!settings.m_abDatabaseSwitches[DATABASE_SWITCH_TIME_STEPS_ADDED]) {
          results->m_bDatabaseDisconnect = true;
        }
      }
      if (range.IsValid()) {
        for (const std::string& columnID : shift->m_asColumnIDs) {
          if (CDataColumn* column = changer.GetColumn(columnID)) {
            changed = column->ShiftValues(range, s) || changed;
          }
        }
        changer.m_bValuesChangedOnFinish = true;
      }
    }
  }
  if (changed) {
    // The complete changer left every calculated column stale: they take
    // the moved values before the state after is recorded.
    RecalculateStaleColumns(frame);
    results->RecordAfter(frame);
    if (!settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATA_VALUES]) {
      results->m_bDatabaseDisconnect = true;
    }
  } else {
    results->Clear();
  }
  return results;
}

void CDatasetChanger::UndoReviewerEventShift(const CRevision& revision, const SDateTime& shiftedStart) {
  if (revision.m_iSettingsKind != MOD_KIND_TIME_SHIFT) {
    return;
  }
  // A revision without a settings record moves nothing.
  CModSettingsTimeShift settings;
  settings.m_eTimeShiftType = ETimeShiftType::SHIFT_SPECIFIC_SEGMENT;
  if (!revision.LoadSnapshots(&settings, nullptr, nullptr) ||
      settings.m_eTimeShiftType != ETimeShiftType::SHIFT_ENTIRE_DATASET) {
    return;
  }
  MoveReviewerEvents(m_pDataset->m_esReviewerEvents, shiftedStart, m_pDataset->m_pDataFrame->GetReferenceDate());
}

}  // namespace aeolyx_engine_lib
