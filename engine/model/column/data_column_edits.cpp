// Edits of a column on the time axis, scale and offset, and the
// recalculation of calculated columns.
#include <algorithm>
#include <stdexcept>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/scale_offset.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The same zone setting and offset, validity and ticks.
bool AreIdentical(const SDateTime& a, const SDateTime& b) { return a == b; }

// The date range of `count` steps of the grid from `start`.
CDateRange StepsFrom(const SDateTime& start, std::int64_t timeStep, std::int64_t count) {
  // The time step is in microseconds, so the product is turned into ticks. Three steps of ten
  // minutes give a range of thirty minutes.
  return CDateRange(start, date_time_functions::AddTicks(start, count * timeStep * kTicksPerMicrosecond));
}

// Erasing and resizing keep the old capacity of a vector, so a long column cut short would go on
// holding its memory.
void ReleaseSpareCapacity(std::vector<float>& values) { values.shrink_to_fit(); }

// Keeps the steps 0..count-1 of the grid in every flag's chain.
void KeepFlaggedSteps(CColumnSegmentChainCollection& flags, const ITimeContext& grid, std::int64_t count) {
  const CSegmentChain kept(grid, CSegment(0, count - 1));
  flags.EditChains([&kept](CSegmentChain& chain) { return chain.And(kept); });
}

}  // namespace

// Has to run while GetStart() still gives the old start, because the calibration events of the
// removed span are looked up from there. The new start is passed in and is not checked against
// count.
bool CDataColumn::RemoveLeadingTimeSteps(std::int64_t count, const SDateTime& newStart) {
  if (count <= 0) {
    return false;
  }
  const std::int64_t timeStep = GetTimeStep();
  const SDateTime oldStart = GetStart();
  // A count beyond the column's length removes every value: 25 out of 20 steps removes 20.
  const auto removed = static_cast<std::size_t>(std::min<std::int64_t>(count, GetNumberOfTimeSteps()));
  std::vector<float>& values = OwnValues();
  values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(removed));
  ReleaseSpareCapacity(values);
  // The flags are first cut to the steps that remain and then counted from the new start. With 10
  // steps removed, a flag on steps 5 to 15 keeps 10 to 15, which become 0 to 5.
  KeepFlaggedSteps(m_flaggedSegments, CTimeContext(newStart, timeStep), GetNumberOfTimeSteps());
  m_flaggedSegments.EditChains([&newStart](CSegmentChain& chain) { return chain.SetReferenceDate(newStart); });
  m_calibrationEvents.RemoveEventsWithin(StepsFrom(oldStart, timeStep, count));
  return true;
}

bool CDataColumn::RemoveTrailingTimeSteps(std::int64_t count) {
  if (count <= 0) {
    return false;
  }
  const std::int64_t timeStep = GetTimeStep();
  // A count larger than the column leaves it empty instead of giving a negative size.
  const auto remaining = static_cast<std::size_t>(std::max<std::int64_t>(GetNumberOfTimeSteps() - count, 0));
  std::vector<float>& values = OwnValues();
  values.resize(remaining);
  ReleaseSpareCapacity(values);
  KeepFlaggedSteps(m_flaggedSegments, GetTimeContext(), GetNumberOfTimeSteps());
  // The length is read after the resize, so it points just past the last kept step. With 17 of 20
  // ten-minute steps left, the removed span starts 170 minutes after the column's start.
  const SDateTime removedStart = date_time_functions::AddTicks(GetStart(), GetNumberOfTimeSteps() * timeStep * kTicksPerMicrosecond);
  m_calibrationEvents.RemoveEventsWithin(StepsFrom(removedStart, timeStep, count));
  return true;
}

// Treats three cases: identical starts change nothing, the same instant in another zone changes
// only how times are written, and a different instant moves events and flags along with the
// values.
bool CDataColumn::ChangeStart(const SDateTime& oldStart, const SDateTime& newStart) {
  if (AreIdentical(oldStart, newStart)) {
    return false;
  }
  if (date_time_functions::AreEqual(oldStart, newStart)) {
    bool changed = m_calibrationEvents.SetTimeZone(newStart.m_oiUTCOffsetMinutes);
    // EditChains stands before || on purpose: the other way round, a change of the events' zone
    // would skip the flags.
    changed = m_flaggedSegments.EditChains([&newStart](CSegmentChain& chain) {
      SDateTime reference = chain.GetReferenceDate();
      return date_time_functions::ConvertToTimeZoneOf(reference, newStart) && chain.SetReferenceDate(reference);
    }) || changed;
    return changed;
  }
  // Ticks follow the clock of the zone, so both starts must be read in the same zone before they
  // are subtracted. From 00:00Z to 01:10+01:00 the old start reads 01:00 and the shift is 10
  // minutes, not 70.
  SDateTime oldInNewZone = oldStart;
  date_time_functions::ConvertToTimeZoneOf(oldInNewZone, newStart);
  // The history is read in the new zone first, so that each event keeps its
  // place among the values once it moves with them.
  m_calibrationEvents.SetTimeZone(newStart.m_oiUTCOffsetMinutes);
  m_calibrationEvents.ShiftEventTimes(newStart.GetTicks() - oldInNewZone.GetTicks());
  m_flaggedSegments.EditChains([&newStart](CSegmentChain& chain) {
    if (AreIdentical(chain.GetReferenceDate(), newStart)) {
      return false;
    }
    // Only the origin is replaced and the step indices stay, so a flag on steps 2 to 3 is still on
    // the same values.
    chain.SetTimeContext(CTimeContext(newStart, chain.GetTimeStep()));
    return true;
  });
  return true;
}

// Moves the values, events and flags of a range by whole steps, overwriting what lies at the
// target and leaving missing values behind. A positive count moves them later. The answer is false
// if there is nothing to move, and a shift past either end throws.
bool CDataColumn::ShiftValues(const CDateRange& range, std::int64_t steps) {
  if (!range.IsValid() || steps == 0 || m_pDataFrame == nullptr) {
    return false;
  }
  const CSmartSegment window = GetSmartSegment(range);
  if (window.GetNumberOfTimeSteps() <= 0) {
    return false;
  }
  // The window's steps as indices of this column, both ends included: 00:50 to 01:40 on a
  // ten-minute grid from 00:00 gives 5 to 9.
  const std::int64_t first = date_time_functions::GetTimeStepOffset(window, *this);
  const std::int64_t last = first + window.GetNumberOfTimeSteps() - 1;
  // Checked before anything moves: a refused shift leaves the column whole.
  if (first + steps < 0 || last + steps >= GetNumberOfTimeSteps()) {
    throw std::out_of_range("CDataColumn::ShiftValues: the shifted range leaves the column");
  }
  const auto begin = OwnValues().begin();
  if (steps < 0) {
    // Source and target may overlap. Moving down, the copy runs forwards so that no value is
    // overwritten before it is read; moving up needs copy_backward for the same reason.
    std::copy(begin + first, begin + last + 1, begin + first + steps);
    // Only vacated steps inside the window become missing. Steps 7 to 11 moved by -2 leave 10 and
    // 11; if the shift is longer than the window, max keeps the fill from starting before it.
    std::fill(begin + std::max(first, last + steps + 1), begin + last + 1, MissingValue);
  } else {
    std::copy_backward(begin + first, begin + last + 1, begin + last + 1 + steps);
    // Steps 5 to 9 moved by 2 leave 5 and 6 missing. For a shift longer than the window, min ends
    // the fill at its last step.
    std::fill(begin + first, begin + std::min(first + steps - 1, last) + 1, MissingValue);
  }
  m_calibrationEvents.ShiftEventsInRange(range, steps * GetTimeStep() * kTicksPerMicrosecond);
  m_flaggedSegments.EditChains([&window, steps](CSegmentChain& chain) {
    chain.ShiftTimeSteps(window, steps);
    return true;
  });
  ClearCache(1);
  return true;
}

bool CDataColumn::ApplyScaleAndOffset(const SScaleOffset& scaleOffset, const CSegmentChain& chain) {
  if (scaleOffset.m_fOffset == 0.0f && scaleOffset.m_fScale == 1.0f) {
    return false;
  }
  return RescaleValues(chain, [&scaleOffset](std::int64_t) { return &scaleOffset; });
}

// pairOfStep is indexed by this column's own steps and holds positions in pairs. A step beyond its
// end, or one with a position that pairs does not have, keeps its value.
bool CDataColumn::ApplyScaleAndOffsets(const std::vector<SScaleOffset>& pairs,
                                       const std::vector<std::uint32_t>& pairOfStep, const CSegmentChain& chain) {
  return RescaleValues(chain, [&](std::int64_t index) -> const SScaleOffset* {
    const auto step = static_cast<std::size_t>(index);
    if (step >= pairOfStep.size() || pairOfStep[step] >= pairs.size()) {
      return nullptr;
    }
    const SScaleOffset& pair = pairs[pairOfStep[step]];
    // A pair without effect counts as no pair, which also spares temperatures the rounding of a
    // trip through kelvin.
    return pair.m_fOffset == 0.0f && pair.m_fScale == 1.0f ? nullptr : &pair;
  });
}

// The shared loop of both public methods: pairAt gives the pair for a step of this column, or null
// to leave the value alone. The answer is whether at least one value came out different.
template <typename FPairAt>
bool CDataColumn::RescaleValues(const CSegmentChain& chain, const FPairAt& pairAt) {
  if (m_pDataFrame == nullptr) {
    return false;
  }
  // Works on a copy, so the caller's chain keeps its zone. The copy's origin is converted before
  // the step offset between chain and column is taken.
  if (chain.GetReferenceDate().m_oiUTCOffsetMinutes != GetStart().m_oiUTCOffsetMinutes) {
    CSegmentChain converted = chain;
    SDateTime reference = converted.GetReferenceDate();
    date_time_functions::ConvertToTimeZoneOf(reference, GetStart());
    converted.SetReferenceDate(reference);
    return RescaleValues(converted, pairAt);
  }
  // Columns of subtype SD take neither special path and use the plain formula.
  const bool isTemperature =
      GetMeasurementType() == EMeasurementType::TMP && GetMeasurementSubtype() != EMeasurementSubtype::SD;
  const bool isDirection =
      GetMeasurementType() == EMeasurementType::WD && GetMeasurementSubtype() != EMeasurementSubtype::SD;
  const std::int64_t offset = date_time_functions::GetTimeStepOffset(chain, *this);
  const std::int64_t count = GetNumberOfTimeSteps();
  // Runs every value of the chain's steps that has a pair through
  // `rescale`; whether any changed.
  const auto rewrite = [&](auto rescale) {
    std::vector<float>& values = OwnValues();
    bool changed = false;
    for (const CSegment& segment : chain.GetSegments()) {
      // The chain may reach beyond the column at either end, so its steps are clamped: with an
      // offset of -2, segment 0 to 3 covers only steps 0 and 1.
      const std::int64_t first = std::max<std::int64_t>(segment.m_iFirst + offset, 0);
      const std::int64_t last = std::min<std::int64_t>(segment.m_iLast + offset, count - 1);
      for (std::int64_t i = first; i <= last; ++i) {
        float& value = values[static_cast<std::size_t>(i)];
        const SScaleOffset* pair = pairAt(i);
        if (value == MissingValue || pair == nullptr) {
          continue;
        }
        const float scaled = rescale(value, *pair);
        // Compared before the value is overwritten; a result that rounds to the old value is no
        // change.
        changed = changed || scaled != value;
        value = scaled;
      }
    }
    return changed;
  };
  if (isTemperature) {
    SUnitConversion toKelvin;
    SUnitConversion fromKelvin;
    convert_units(m_units.m_iUnits, ToCode(EUnit::KELVIN), toKelvin);
    convert_units(ToCode(EUnit::KELVIN), m_units.m_iUnits, fromKelvin);
    // Scale and offset are applied in kelvin. 10 degrees Celsius with scale 1.01 is 283.15 K,
    // becomes 285.9815 K and returns as 12.8315 degrees.
    return rewrite([&](float v, const SScaleOffset& p) {
      return fromKelvin.Apply(toKelvin.Apply(v) * p.m_fScale + p.m_fOffset);
    });
  }
  if (isDirection) {
    // The result is brought back onto the circle: 355 with an offset of 10 gives 365, stored as 5.
    return rewrite(
        [](float v, const SScaleOffset& p) { return utilities::NormalizeDirection(v * p.m_fScale + p.m_fOffset); });
  }
  // The common case without conversions: a plain loop the compiler can keep tight.
  return rewrite([](float v, const SScaleOffset& p) { return v * p.m_fScale + p.m_fOffset; });
}

// True means that new values were calculated in this call. False can mean that the column is up to
// date, that it cannot be calculated or that it waits for an input, so a caller cannot tell these
// apart by the answer.
bool CDataColumn::UpdateCalculatedColumn(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (!IsCalculated() || m_pCalculator->IsUpToDate()) {
    return false;
  }
  // Comes before the checks, so a column that cannot be calculated yet does not go on showing
  // outdated values.
  m_pCalculator->ResetValues();
  std::int32_t status = 0;
  CCalculatedColumnDefinition& definition = *m_pCalculator->GetDefinition();
  if (m_pDataFrame == nullptr || !definition.CheckInputs(*m_pDataFrame, status)) {
    return false;
  }
  for (const CDataColumn* source : m_pCalculator->GetSourceColumns()) {
    // Inputs are calculated first: the caller repeats its pass.
    if (source->IsCalculated() && !source->m_pCalculator->IsUpToDate()) {
      return false;
    }
  }
  // The receiver is locked for each message only. It may disappear during a long calculation, and
  // the second lock then finds nothing.
  if (const auto target = receiver.lock()) {
    target->SetStatusText("Updating calculated column '" + GetLabel(true) + "'...", false);
  }
  const bool calculated = definition.Calculate(*this, receiver);
  m_pCalculator->TakeBackUnchangedValues();
  // A calculation that failed stays out of date, so the next call tries again.
  m_pCalculator->SetUpToDate(calculated);
  if (const auto target = receiver.lock()) {
    target->SetStatusText(std::string(), false);
  }
  if (!calculated) {
    return false;
  }
  ClearCache(1);
  // A kind that computes every step from its inputs' stored values, flagged
  // or not, carries their flags, so that every reader leaves out the steps
  // it leaves out of the inputs; the kinds that read only usable inputs
  // have no value there.
  m_flaggedSegments.InheritFromSourceColumns();
  // Cleared again, because the flags have changed since the first time.
  ClearCache(0);
  return true;
}

void CDataColumn::DetachCalculator() {
  // The label is read while the calculator and the automatic label are still in place; after the
  // next two statements it could come out differently.
  SetTextProperty(CUSTOM_LABEL, GetLabel(false));
  m_pCalculator.reset();
  SetBoolProperty(AUTOMATIC_LABEL, false);
  // A column in a frame ends up with at least one calibration event. Existing events are kept, and
  // a column without a frame gets none.
  if (m_calibrationEvents.IsEmpty() && m_pDataFrame != nullptr) {
    m_calibrationEvents.AddEvent(CCalibrationEvent(), m_pDataFrame->GetReferenceDate());
  }
}

}  // namespace aeolyx_engine_lib
