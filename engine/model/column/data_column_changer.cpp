/*
 * Writes one data column through a short-lived changer: setters that report whether something
 * changed, bulk copies and scaling of values, and destructors that do the finishing. Values move
 * between columns through CopyShifted, which adds one offset, worked out from the two time grids,
 * to each source index. Bulk writes clear the column's cache themselves. A caller that writes
 * point by point gets the bare array instead, and its length and the caches are put right only
 * when the changer is destroyed, so it should end before the column is read.
 */
#include "engine/model/column/data_column_changer.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Copies the source's values at its indices shifted by `offset` wherever
// both ends lie inside the values.
template <typename TIndices>
void CopyShifted(const std::vector<float>& source, std::vector<float>& target, std::int64_t offset,
                 const TIndices& forEachIndex) {
  // Signed counts let a negative index fail the range test below instead of wrapping round to a
  // huge unsigned number.
  const auto sourceCount = static_cast<std::int64_t>(source.size());
  const auto targetCount = static_cast<std::int64_t>(target.size());
  forEachIndex([&](std::int64_t index) {
    // With 10 source values, 8 target values and offset 3, index 4 lands on 7 while index 5 would
    // land on 8 and is dropped; with offset -2, indices 0 and 1 are dropped.
    if (index >= 0 && index < sourceCount && index + offset >= 0 && index + offset < targetCount) {
      target[static_cast<std::size_t>(index + offset)] = source[static_cast<std::size_t>(index)];
    }
  });
}

}  // namespace

IDataColumnChangerBase::~IDataColumnChangerBase() = default;

bool IDataColumnChangerBase::SetDataFrame(CDataFrame* frame) {
  if (m_pColumn->GetDataFrame() == frame) {
    return false;
  }
  m_pColumn->GetDataFrameForWriting(WriteKey()) = frame;
  return true;
}

bool IDataColumnChangerBase::ReplaceDatasetIDInReferences(const std::string& oldID, const std::string& newID) {
  bool changed = false;
  for (auto& entry : m_pColumn->GetColumnExpressionsForWriting(WriteKey())) {
    // The call stands left of the `||` so that it runs for every expression; the other way round,
    // the first change would skip the rest.
    changed = entry.second.ChangeDatasetID(oldID, newID) || changed;
  }
  if (m_pColumn->IsCalculated()) {
    for (SCalculatedColumnInput& input : m_pColumn->GetCalculatorForWriting(WriteKey())->GetDefinition()->m_aInputs) {
      changed = input.m_expression.ChangeDatasetID(oldID, newID) || changed;
    }
  }
  return changed;
}

// The new array is built in full and handed over in one call, whose refusal is passed on, so a
// refused fill leaves the old values standing.
bool IDataColumnChangerBase::FillValues(std::uint64_t count, float value) {
  std::vector<float> values(static_cast<std::size_t>(count), value);
  return m_pColumn->SwapValues(values);
}

bool IDataColumnChangerBase::SetColumnID(const std::string& id) { return m_pColumn->SetID(id); }

bool IDataColumnChangerBase::SetHeight(float height) {
  return m_pColumn->SetNumericProperty(CDataColumn::HEIGHT, height);
}

bool IDataColumnChangerBase::SetSubtype(std::int32_t subtype) {
  if (m_pColumn->GetSubtype() == subtype) {
    return false;
  }
  m_pColumn->GetSubtypeForWriting(WriteKey()) = subtype;
  return true;
}

bool IDataColumnChangerBase::AddCalibrationEvent(const CCalibrationEvent& event, const SDateTime& date) {
  // A copy, not a reference, since AddEvent changes the history in place. Comparing the whole
  // history afterwards gives false for an event that was in effect already.
  const CEventSequence<CCalibrationEvent> before = m_pColumn->GetOwnCalibrationEvents();
  m_pColumn->GetOwnCalibrationEventsForWriting(WriteKey()).AddEvent(event, date);
  return !(before == m_pColumn->GetOwnCalibrationEvents());
}

bool IDataColumnChangerBase::SetUseAutomaticLabel(bool on) {
  // An absent switch is on.
  if (m_pColumn->GetBoolProperty(CDataColumn::AUTOMATIC_LABEL) == on) {
    return false;
  }
  // Read before the switch is flipped, while it is still the label the user sees; afterwards the
  // label would follow the new setting.
  const std::string shown = m_pColumn->GetLabel(false);
  m_pColumn->SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, on);
  if (on) {
    m_pColumn->GetPropertiesForWriting(WriteKey()).m_mapTextProperties.erase(CDataColumn::CUSTOM_LABEL);
  } else {
    m_pColumn->SetTextProperty(CDataColumn::CUSTOM_LABEL, shown);
  }
  return true;
}

bool IDataColumnChangerBase::SetUseAutomaticColour(bool on) {
  // Leaving early also protects a custom colour: switching off a switch that is off already must
  // not overwrite it with the automatic one.
  if (m_pColumn->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR) == on) {
    return false;
  }
  m_pColumn->SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, on);
  if (on) {
    m_pColumn->GetPropertiesForWriting(WriteKey()).m_mapColorProperties.erase(CDataColumn::CUSTOM_COLOR);
  } else {
    m_pColumn->SetCustomColor(m_pColumn->GetAutomaticColor());
  }
  return true;
}

bool IDataColumnChangerBase::SetCalculatedColumnDefinition(const CCalculatedColumnDefinition* definition) {
  if (definition == nullptr) {
    return false;
  }
  // The factory makes an empty definition of the same kind, which CopyFrom then fills, so the
  // column never shares the caller's object. A null result leaves the present calculator in place.
  std::unique_ptr<CCalculatedColumnDefinition> copy = CreateCalculatedColumnDefinition(definition->m_iTypeCode);
  if (copy == nullptr) {
    return false;
  }
  copy->CopyFrom(*definition);
  // The copy is complete before this assignment destroys the old calculator, so the definition
  // passed in may be the one that calculator holds.
  m_pColumn->GetCalculatorForWriting(WriteKey()) = std::make_unique<CColumnCalculator>(std::move(copy), m_pColumn);
  return true;
}

void IDataColumnChangerBase::ScaleUsableValues(float factor) {
  const CDataColumnCache& cache = m_pColumn->GetCache();
  // Copied because the cached chain is shared and read-only, while Not changes the chain it is
  // called on. With steps 0 to 1 and 4 to 9 valid and 0 to 1 excluded, 4 to 9 are scaled.
  CSegmentChain usable = *cache.GetSegmentChain(CDataColumnCache::VALID);
  usable.Not(*cache.GetSegmentChain(CDataColumnCache::EXCLUDED_BY_FLAGS));
  std::vector<float>& values = m_pColumn->GetValuesForWriting(WriteKey());
  for (const CSegment& segment : usable.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      // The chain follows the time steps, and the array may be shorter than those.
      if (i >= 0 && i < static_cast<std::int64_t>(values.size())) {
        values[static_cast<std::size_t>(i)] *= factor;
      }
    }
  }
  // Statistics of the old values must not be read again.
  m_pColumn->ClearCache(1);
}

void IDataColumnChangerBase::CopyValuesInChain(const CDataColumn& source, const CSegmentChain& chain) {
  // Only columns of frames have times to meet at.
  if (chain.IsEmpty() || source.GetDataFrame() == nullptr || m_pColumn->GetDataFrame() == nullptr ||
      !date_time_functions::AreTimeContextsCompatible(source, *m_pColumn)) {
    return;
  }
  CSegmentChain steps = chain;
  // The chain's indices count from its own start but are used below to read the source's values,
  // so both must have the same start. Moving the start does not cure a different step length,
  // hence the second comparison, which gives up before anything is written.
  if (!date_time_functions::AreTimeContextsEqual(steps, source)) {
    if (!steps.SetReferenceDate(source.GetReferenceDate()) ||
        !date_time_functions::AreTimeContextsEqual(steps, source)) {
      return;
    }
  }
  // Added to a source index it gives this column's index for the same time: if the source starts
  // at 00:00 and this column at 01:00 in ten-minute steps, the offset is -6 and source step 6
  // lands on step 0.
  const std::int64_t offset = date_time_functions::GetTimeStepOffset(source, *m_pColumn);
  CopyShifted(source.GetValues(), m_pColumn->GetValuesForWriting(WriteKey()), offset, [&steps](const auto& copy) {
    for (const CSegment& segment : steps.GetSegments()) {
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        copy(i);
      }
    }
  });
  // Mode 1, because values changed: any other mode would keep the chains of valid and missing
  // steps.
  m_pColumn->ClearCache(1);
}

bool IDataColumnChangerBase::AddFlagsAtTimeStep(const std::set<std::string>& flagIDs, std::int64_t index) {
  return m_pColumn->GetFlaggedSegmentsForWriting(WriteKey()).AddTimeStep(flagIDs, index);
}

void IDataColumnChangerBase::CopyColumnOntoTimeAxis(const CDataColumn& source, const std::string& id,
                                                    const ITimeSeries& target) {
  CDataColumn& column = *m_pColumn;
  column.GetPropertiesForWriting(WriteKey()) = source.GetProperties();
  column.GetTypeForWriting(WriteKey()) = source.GetType();
  column.GetSubtypeForWriting(WriteKey()) = source.GetSubtype();
  column.GetUnitsForWriting(WriteKey()) = source.GetUnits();
  column.GetOwnCalibrationEventsForWriting(WriteKey()) = source.GetOwnCalibrationEvents();
  column.GetFlaggedSegmentsForWriting(WriteKey()) = source.GetFlaggedSegments();
  column.GetIDForWriting(WriteKey()) = id;
  // Has to follow the copying of the properties, which brings the source's alternative name along.
  column.GetPropertiesForWriting(WriteKey()).m_mapTextProperties.erase(CDataColumn::ALTERNATIVE_NAME);
  // Sizes the array for the target before the copy, which never lengthens it; steps the source
  // does not reach keep the missing value.
  FillValues(static_cast<std::uint64_t>(target.GetNumberOfTimeSteps()), MissingValue);
  column.ClearCache(1);
  // A source without times, or on another grid, has no values at the
  // target's steps.
  if (source.GetDataFrame() == nullptr || !date_time_functions::AreTimeContextsCompatible(source, target)) {
    return;
  }
  const std::int64_t offset = date_time_functions::GetTimeStepOffset(source, target);
  const auto count = static_cast<std::int64_t>(source.GetValues().size());
  // Offers every source value and leaves the cutting to CopyShifted: with 10 values and a target
  // of 8 steps that starts two steps later, the offset is -2 and values 2 to 9 fill steps 0 to 7.
  CopyShifted(source.GetValues(), column.GetValuesForWriting(WriteKey()), offset, [count](const auto& copy) {
    for (std::int64_t i = 0; i < count; ++i) {
      copy(i);
    }
  });
}

CDataColumnChangerForSettingDataPoints::~CDataColumnChangerForSettingDataPoints() {
  CDataFrame* frame = m_pColumn->GetDataFrame();
  // Compares correctly across signed and unsigned types. The resize works both ways: an array
  // longer than the frame's steps is cut.
  if (frame != nullptr && std::cmp_not_equal(m_pColumn->GetValues().size(), frame->GetNumberOfTimeSteps())) {
    // Steps the writer did not reach hold no measurement.
    m_pColumn->GetValuesForWriting(WriteKey()).resize(frame->GetNumberOfTimeSteps(), MissingValue);
  }
  // Cleared after the length is settled, so that no result taken from an array of the wrong length
  // outlives the changer.
  m_pColumn->ClearCache(1);
  m_pColumn->GetOwnCalibrationEventsForWriting(WriteKey()).RemoveRedundantEvents();
  // A column without a frame has no further caches to clear.
  if (frame != nullptr && !m_pColumn->IsCalculated()) {
    frame->ClearDerivedObjects();
    frame->ClearCache(0);
  }
}

std::vector<float>& CDataColumnChangerForSettingDataPoints::GetValues() { return m_pColumn->GetValuesForWriting(WriteKey()); }

std::vector<float>& CDataColumnChangerForSettingDataPoints::GetValuesToReplace() {
  return m_pColumn->GetValuesToReplace(WriteKey());
}

// Held by the column alone, the array counts 2 holders here and the answer is null; with one
// record holding it too, the count is 3 and the array is returned.
std::shared_ptr<std::vector<float>> CDataColumnChangerForSettingDataPoints::ShareValuesHeldElsewhere() {
  std::shared_ptr<std::vector<float>> values = m_pColumn->ShareValuesForReading(WriteKey());
  // The column's pointer and this copy: any more is another holder's.
  return values.use_count() > 2 ? values : nullptr;
}

void CDataColumnChangerForSettingDataPoints::TakeSharedValues(std::shared_ptr<std::vector<float>> values) {
  m_pColumn->TakeSharedValues(std::move(values), WriteKey());
}

CDataColumnChangerForOrphans::CDataColumnChangerForOrphans(CDataColumn& column) : IDataColumnChangerBase(column) {
  // This class's destructor clears no caches, so a frame's column changed through it could leave
  // the frame with results of its old state. When the constructor throws, that destructor does not
  // run and the column stays as it was.
  if (column.GetDataFrame() != nullptr) {
    throw std::runtime_error("CDataColumnChangerForOrphans cannot be used on columns that are part of a dataframe");
  }
}

// Repeated events are dropped once at the end, so events may be added in between without tidying
// after each.
CDataColumnChangerForOrphans::~CDataColumnChangerForOrphans() { m_pColumn->GetOwnCalibrationEventsForWriting(WriteKey()).RemoveRedundantEvents(); }

// Tidies the calibration history only: unlike the changer for setting data points, it neither
// adjusts the length nor clears a cache on ending.
CDataColumnChangerForAppend::~CDataColumnChangerForAppend() { m_pColumn->GetOwnCalibrationEventsForWriting(WriteKey()).RemoveRedundantEvents(); }

}  // namespace aeolyx_engine_lib
