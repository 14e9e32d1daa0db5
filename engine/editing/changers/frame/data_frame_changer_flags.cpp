// The frame's flag definitions, the flags set on its columns and the
// calibration histories of its columns.
#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/flags/mod_results_add_remove_modify_flags.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// A chain needs a valid reference date and a positive time step before its indices mean any time
// at all, and an empty chain has nothing to flag.
bool HasTimeSteps(const CSegmentChain& chain) {
  return chain.GetReferenceDate().IsValid() && chain.GetTimeStep() > 0 && !chain.IsEmpty();
}

// The column and its statistic columns.
std::vector<CDataColumn*> WithChildren(CDataColumn& column) {
  // A copy of the link list, so putting the column itself in front does not touch its links. The
  // column stays first, and callers handle it before its statistics.
  std::vector<CDataColumn*> columns = column.GetLinkedColumns(LINK_TO_STATISTIC);
  columns.insert(columns.begin(), &column);
  return columns;
}

// Takes the sequence by value and edits that copy, so the caller keeps its offsets.
CEventSequence<CCalibrationEvent> WithoutOffsets(CEventSequence<CCalibrationEvent> events) {
  for (auto& entry : events.GetEvents()) {
    entry.second.m_fOffset = 0.0f;
  }
  return events;
}

// Recalibrates the values whose calibration changes; whether one changed.
bool Recalibrate(CDataColumn& column, const CTimeContext& grid, const CEventSequence<CCalibrationEvent>& oldEvents,
                 const CEventSequence<CCalibrationEvent>& newEvents, const CModelWriteKey& key) {
  // The loop dereferences the event found for each step, so both histories need at least one
  // event.
  if (oldEvents.IsEmpty() || newEvents.IsEmpty()) {
    return false;
  }
  // A direction wraps around the circle, but its standard deviation is a spread and must not be
  // normalized like a heading.
  const bool isDirection =
      column.GetMeasurementType() == EMeasurementType::WD && column.GetMeasurementSubtype() != EMeasurementSubtype::SD;
  bool changed = false;
  for (std::size_t i = 0; i < column.GetValues().size(); ++i) {
    float& value = column.GetValuesForWriting(key)[i];
    if (value == MissingValue) {
      continue;
    }
    // An event that falls within a step applies to that step if it is in force at the step's
    // centre.
    const SDateTime centre = grid.GetRecordCentreTime(static_cast<std::int64_t>(i));
    const CCalibrationEvent& before = oldEvents.FindEventAt(centre)->second;
    const CCalibrationEvent& after = newEvents.FindEventAt(centre)->second;
    // Undoing and redoing an equal calibration could still shift the value by rounding, so it is
    // left alone. For a standard deviation the offsets were set to zero beforehand, so a change of
    // offset alone ends here.
    if (before == after) {
      continue;
    }
    if (before.m_fScale == 0.0f) {
      // A sensor that read nothing cannot be recalibrated.
      value = MissingValue;
    } else {
      // Goes back to the raw reading and applies the new calibration. With scale 2 and offset 1
      // before, and scale 4 and offset 0.5 after, 10 becomes (10 - 1) / 2 * 4 + 0.5 = 18.5.
      value = (value - before.m_fOffset) / before.m_fScale * after.m_fScale + after.m_fOffset;
      if (isDirection) {
        value = utilities::NormalizeDirection(value);
      }
    }
    changed = true;
  }
  return changed;
}

}  // namespace

// Replaces the frame's flag definitions as a whole. False means that the frame was left as it was,
// either because the new set is not acceptable or because it equals the present one.
bool IDataFrameChangerBase::AssignFlags(const CFlagManager& flags) {
  CDataFrame& frame = *m_pDataFrame;
  if (!AreSpecialPurposeFlagIDsValid(flags.GetFlagList(), flags.GetSpecialPurposeFlagIDs())) {
    return false;
  }
  if (!GetColumns().empty()) {
    // Every flag the columns and the flag rules use needs a definition
    // among the new flags.
    CFlagManager trial(&frame);
    // Checked on a separate manager, so a refused set never reaches the frame's own.
    trial = flags;
    if (!trial.AreFlagsComplete()) {
      return false;
    }
  }
  if (flags == frame.GetFlagManager()) {
    return false;
  }
  frame.GetFlagManagerForWriting(WriteKey()) = flags;
  return true;
}

// Validates the whole modification first, then applies renames and removals, then definitions,
// then special-purpose IDs. A modification refused by the validation leaves the flags unchanged
// and the results cleared.
bool IDataFrameChangerBase::AddRemoveModifyFlags(const SFlagModification& modification,
                                                 CModResultsAddRemoveModifyFlags& results) {
  results.Clear();
  CFlagManager& manager = m_pDataFrame->GetFlagManagerForWriting(WriteKey());
  try {
    if (!manager.IsFlagModificationValid(modification)) {
      return false;
    }
  } catch (const callbacks::general_exception&) {
    return false;  // special-purpose IDs that would name no flag
  }
  for (const auto& [oldID, newID] : modification.m_aRenames) {
    const CFlag* found = manager.FindFlag(oldID);
    if (found == nullptr || newID == oldID) {
      continue;
    }
    // Copied because found points into the manager, whose entry is about to be removed or renamed.
    // The copy is needed afterwards for the results and for the stored ID.
    const CFlag before = *found;
    if (newID.empty()) {
      manager.RemoveFlag(oldID);
      results.m_aRemovedFlags.push_back(before);
    } else {
      manager.RenameFlag(oldID, newID);
      results.AddModifiedFlag(before, *manager.FindFlag(newID));
    }
    // The columns hold the flag under its stored spelling.
    for (CDataColumn* column : GetColumns()) {
      if (newID.empty()) {
        column->GetFlaggedSegmentsForWriting(WriteKey()).RemoveFlag(before.m_sFlagID);
      } else {
        column->GetFlaggedSegmentsForWriting(WriteKey()).RenameFlag(before.m_sFlagID, newID);
      }
    }
    // The shear model's filter takes in or leaves out the same steps.
    const std::unique_ptr<CShearModel>& shear = m_pDataFrame->GetShearModelForWriting(WriteKey());
    if (!newID.empty() && shear != nullptr && shear->GetFilterCriteria() != nullptr) {
      // Edits a copy of the filter and hands it back to the shear model only if the criterion
      // reports that it renamed something.
      CFilterCriteria filter = *shear->GetFilterCriteria();
      if (filter.m_flagCriterion.RenameFlag(before.m_sFlagID, newID)) {
        shear->SetFilterCriteria(&filter);
      }
    }
  }
  // Runs after the renames, so a definition is looked up under its new ID. If "Ice" was renamed to
  // "Icing" and the list holds "Icing", the renamed flag is updated and no second one is added.
  for (const CFlag& flag : modification.m_aFlags) {
    const CFlag* stored = manager.FindFlag(flag.m_sFlagID);
    if (stored == nullptr) {
      if (manager.AddFlagIfNew(flag)) {
        results.m_aAddedFlags.push_back(flag);
      }
    } else if (!(*stored == flag)) {
      // Kept for the results, since stored points at the entry that UpdateFlag changes.
      const CFlag before = *stored;
      if (manager.UpdateFlag(flag)) {
        results.AddModifiedFlag(before, flag);
      }
    }
  }
  SSpecialPurposeFlagIDChanges changes;
  try {
    manager.SetSpecialPurposeFlagIDs(modification.m_SpecialPurposeFlagIDs, &changes);
  } catch (const callbacks::general_exception&) {
    // Left to the defaults below.
  }
  // A list may hold several old and new pairs; the last one is reported. An empty list leaves the
  // cleared result as it is.
  const auto record = [](const std::vector<std::pair<std::string, std::string>>& list, auto& change) {
    if (!list.empty()) {
      change = list.back();
    }
  };
  record(changes.m_aTowerShading, results.m_TowerShadingIDChange);
  record(changes.m_aInvalidData, results.m_InvalidDataIDChange);
  record(changes.m_aSynthesizedData, results.m_SynthesizedDataIDChange);
  // Removing or renaming flags can leave a special-purpose ID without its flag, so the IDs are
  // checked against the final flag list.
  if (!AreSpecialPurposeFlagIDsValid(manager.GetFlagList(), manager.GetSpecialPurposeFlagIDs())) {
    manager.AssignDefaultSpecialPurposeFlags();
  }
  return results.HasEffect();
}

// Converts the chain in place if its grid differs from the frame's, so callers pass a copy of
// their own chain. The check is repeated after the conversion, and false means the steps cannot be
// used on this frame.
bool IDataFrameChangerBase::MakeChainFitFrame(CSegmentChain& chain) const {
  if (date_time_functions::AreTimeContextsCompatible(chain, *m_pDataFrame)) {
    return true;
  }
  return chain.ConvertToTimeContext(*m_pDataFrame) && date_time_functions::AreTimeContextsCompatible(chain, *m_pDataFrame);
}

// Returns one result per column handled, the named column first. A column that gained no steps
// still has a result, with an empty m_flaggedChain; an empty vector means that the request itself
// was refused.
std::vector<CFlagRuleResults> IDataFrameChangerBase::FlagColumn(const std::string& columnID, const std::string& flagID,
                                                                const CSegmentChain& chain, bool includeChildren) {
  CSegmentChain steps = chain;
  CDataColumn* column = GetColumn(columnID);
  if (!HasTimeSteps(steps) || !MakeChainFitFrame(steps) || !m_pDataFrame->GetFlagManager().HasFlag(flagID) ||
      column == nullptr) {
    return {};
  }
  std::vector<CDataColumn*> columns{column};
  if (includeChildren) {
    // Calculated statistics are skipped because they take their flags from their inputs, through
    // FollowFlagChanges.
    for (CDataColumn* child : column->GetLinkedColumns(LINK_TO_STATISTIC)) {
      if (!child->IsCalculated()) {
        columns.push_back(child);
      }
    }
  }
  std::vector<CFlagRuleResults> results;
  std::vector<const CDataColumn*> changed;
  for (CDataColumn* target : columns) {
    CFlagRuleResults& result = results.emplace_back();
    result.m_idColumn = target->GetID();
    result.m_requestedChain = steps;
    result.m_flaggedChain = target->GetFlaggedSegmentsForWriting(WriteKey()).AddSegments(flagID, steps);
    if (!result.m_flaggedChain.IsEmpty()) {
      changed.push_back(target);
    }
  }
  FollowFlagChanges(changed);
  return results;
}

// Takes the flag off the column and its statistic columns, and answers true if at least one of
// them lost a step.
bool IDataFrameChangerBase::RemoveFlagFromColumn(const std::string& columnID, const std::string& flagID,
                                                 const CSegmentChain& chain) {
  CSegmentChain steps = chain;
  CDataColumn* column = GetColumn(columnID);
  if (!MakeChainFitFrame(steps) || column == nullptr) {
    return false;
  }
  std::vector<const CDataColumn*> changed;
  for (CDataColumn* target : WithChildren(*column)) {
    if (target->GetFlaggedSegmentsForWriting(WriteKey()).RemoveSegments(flagID, steps)) {
      changed.push_back(target);
    }
  }
  FollowFlagChanges(changed);
  return !changed.empty();
}

// Works like RemoveFlagFromColumn but for all flags at once, and lets the caller choose whether
// the statistic columns are included.
bool IDataFrameChangerBase::UnflagColumn(const std::string& columnID, const CSegmentChain& chain,
                                         bool includeChildren) {
  CSegmentChain steps = chain;
  CDataColumn* column = GetColumn(columnID);
  if (!MakeChainFitFrame(steps) || column == nullptr) {
    return false;
  }
  const std::vector<CDataColumn*> columns = includeChildren ? WithChildren(*column) : std::vector{column};
  std::vector<const CDataColumn*> changed;
  for (CDataColumn* target : columns) {
    if (target->GetFlaggedSegmentsForWriting(WriteKey()).RemoveSegmentsFromAllFlags(steps)) {
      changed.push_back(target);
    }
  }
  FollowFlagChanges(changed);
  return !changed.empty();
}

// The changed columns keep their values, so they do not count as stale themselves; their readers
// may either inherit the flags or go stale.
void IDataFrameChangerBase::FollowFlagChanges(const std::vector<const CDataColumn*>& changed) {
  FollowChanges(changed, false);
}

// Changed values make each direct or indirect calculated reader stale, even one that computes
// every step.
void IDataFrameChangerBase::FollowValueChanges(const std::vector<const CDataColumn*>& changed) {
  FollowChanges(changed, true);
}

// Passes a change on to the calculated columns that read the changed ones, directly or through
// others. It computes no values: a reader either inherits the new flags or is marked stale for a
// later recalculation. Flagging a temperature makes an air density that filters its inputs stale,
// and a power density reading that air density goes stale with it, though it does not filter its
// own inputs.
void IDataFrameChangerBase::FollowChanges(const std::vector<const CDataColumn*>& changed, bool valuesChanged) {
  if (changed.empty()) {
    return;
  }
  // The calculated columns with their inputs, each after the calculated
  // inputs it reads (a cycle keeps its frame order at the end), so that one
  // pass meets every input before its readers.
  struct SReader {
    CDataColumn* m_pColumn;
    std::vector<CDataColumn*> m_aSources;
  };
  std::vector<SReader> pending;
  for (CDataColumn* column : GetColumns()) {
    // A column without a definition has no inputs to follow, and the definition is dereferenced
    // below.
    if (column->IsCalculated() && column->GetCalculator()->GetDefinition() != nullptr) {
      pending.push_back({column, column->GetCalculator()->GetSourceColumns()});
    }
  }
  std::vector<SReader> ordered;
  std::set<const CDataColumn*> placed;
  // Each round places the readers whose calculated inputs are already placed, and the loop ends
  // when a round places none. If B reads A but stands before it in the frame, the first round
  // passes over B and places A, and the second places B.
  for (bool progress = true; progress && !pending.empty();) {
    progress = false;
    for (auto reader = pending.begin(); reader != pending.end();) {
      const bool ready = std::ranges::all_of(reader->m_aSources, [&placed](const CDataColumn* source) {
        return !source->IsCalculated() || placed.contains(source);
      });
      if (!ready) {
        ++reader;
        continue;
      }
      placed.insert(reader->m_pColumn);
      ordered.push_back(std::move(*reader));
      reader = pending.erase(reader);
      progress = true;
    }
  }
  // What is left belongs to a cycle or reads from one. It is still appended, so these columns are
  // visited too.
  std::ranges::move(pending, std::back_inserter(ordered));

  // Two kinds of change travel along the order: flagsChanged holds columns with new flags, stale
  // those whose values can no longer be relied on. Both sets grow during the pass, which is why
  // inputs must come before their readers.
  std::set<const CDataColumn*> flagsChanged(changed.begin(), changed.end());
  std::set<const CDataColumn*> stale;
  if (valuesChanged) {
    stale = flagsChanged;
  }
  for (const SReader& reader : ordered) {
    const auto readsAny = [&reader](const std::set<const CDataColumn*>& columns) {
      return std::ranges::any_of(reader.m_aSources,
                                 [&columns](const CDataColumn* source) { return columns.contains(source); });
    };
    CDataColumn& column = *reader.m_pColumn;
    const bool inputFlagsChanged = readsAny(flagsChanged);
    if (!inputFlagsChanged && !readsAny(stale)) {
      continue;
    }
    // Inheriting flags is enough only if the inputs' values still hold, the definition uses inputs
    // whatever their flags, and the column was up to date. Otherwise its values may change as
    // well, and its own readers must learn of it through stale.
    if (readsAny(stale) || !column.GetCalculator()->GetDefinition()->m_bUnfilteredInputs ||
        !column.GetCalculator()->IsUpToDate()) {
      column.GetCalculatorForWriting(WriteKey())->SetUpToDate(false);
      stale.insert(&column);
      continue;
    }
    CColumnSegmentChainCollection& flags = column.GetFlaggedSegmentsForWriting(WriteKey());
    // A detached copy of the old flags, to tell whether inheriting them changed anything.
    CColumnSegmentChainCollection before(nullptr);
    before = flags;
    flags.InheritFromSourceColumns();
    // Chains selected by flag are read from the column's cache, so it is cleared once the flags
    // are rewritten.
    column.ClearCache(0);
    // If the inherited flags come out the same, the change stops here and readers of this column
    // are not touched on its account.
    if (!(flags == before)) {
      flagsChanged.insert(&column);
    }
  }
}

// Stores the history on the column and its statistic columns without touching a value;
// ApplyCalibration is the one that also recalculates values. False means an unknown column or the
// same history as before.
bool IDataFrameChangerBase::SetCalibrationEvents(const std::string& columnID,
                                                 const CEventSequence<CCalibrationEvent>& events) {
  CDataColumn* column = GetColumn(columnID);
  if (column == nullptr || column->GetOwnCalibrationEvents() == events) {
    return false;
  }
  for (CDataColumn* target : WithChildren(*column)) {
    target->GetOwnCalibrationEventsForWriting(WriteKey()) = events;
  }
  return true;
}

// Moves the stored values from the old calibration to the new one and then stores the new history,
// for a measured mean column and its statistic columns. The answer tells whether a value was
// recalibrated, so the history may be replaced although it is false.
bool IDataFrameChangerBase::ApplyCalibration(const std::string& columnID,
                                             const CEventSequence<CCalibrationEvent>& events) {
  CDataColumn* column = GetColumn(columnID);
  if (column == nullptr || column->GetMeasurementSubtype() != EMeasurementSubtype::MEAN || column->IsCalculated()) {
    return false;
  }
  // Copied before the loop, whose first round overwrites the mean column's own history; the
  // statistic columns still need the old one to undo their calibration.
  const CEventSequence<CCalibrationEvent> oldEvents = column->GetCalibrationEvents();
  const CEventSequence<CCalibrationEvent> oldWithoutOffsets = WithoutOffsets(oldEvents);
  const CEventSequence<CCalibrationEvent> newWithoutOffsets = WithoutOffsets(events);
  bool changed = false;
  for (CDataColumn* target : WithChildren(*column)) {
    // A standard deviation does not move with an offset.
    const bool isSD = target->GetMeasurementSubtype() == EMeasurementSubtype::SD;
    if (GetNumberOfTimeSteps() > 0) {
      // Recalibrate stands to the left of ||, so it runs for each column even after an earlier one
      // has set changed.
      changed = Recalibrate(*target, *m_pDataFrame, isSD ? oldWithoutOffsets : oldEvents,
                            isSD ? newWithoutOffsets : events, WriteKey()) ||
                changed;
    }
    // The statistic columns receive the full history, offsets included, although a standard
    // deviation was recalibrated without them.
    target->GetOwnCalibrationEventsForWriting(WriteKey()) = events;
  }
  m_bValuesChangedOnFinish = true;
  return changed;
}

}  // namespace aeolyx_engine_lib
