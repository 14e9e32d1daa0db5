// The merge of an appended column into its master column.
#include "engine/model/append/append_result.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/discrepancies/conflict_resolution_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using ETsOption = ETimeSeriesDataConflictOption;
using EFlagOption = EFlaggedSegmentsConflictOption;

// Aspects beyond the end of the vector count as not exempt, so an empty vector exempts nothing. An
// exemption only keeps m_bMasterChanged from being set; the data are still merged.
bool IsExempt(const std::vector<bool>& unchangedAspects, EAppendAspect aspect) {
  return aspect < unchangedAspects.size() && unchangedAspects[aspect];
}

// Options outside the four resolving ones give nullptr, which the caller must test before adding a
// warning.
const char* ResolvedConflictWarning(ETsOption option) {
  switch (option) {
    case ETsOption::USE_MASTER:
      return "WARNING_TIME_SERIES_DATA_CONFLICT_APPENDED_IGNORED";
    case ETsOption::USE_MASTER_UNLESS_GAP:
      return "WARNING_TIME_SERIES_DATA_CONFLICT_APPENDED_IGNORED_KINDOF";
    case ETsOption::USE_APPENDED_UNLESS_GAP:
      return "WARNING_TIME_SERIES_DATA_CONFLICT_MASTER_OVERWRITTEN_KINDOF";
    case ETsOption::USE_APPENDED:
      return "WARNING_TIME_SERIES_DATA_CONFLICT_MASTER_OVERWRITTEN";
    default:
      return nullptr;
  }
}

// The appended column's steps without a value, on its own grid.
CSegmentChain GetMissingSteps(const CDataColumn& column) {
  return *column.GetCache().GetSegmentChain(CDataColumnCache::MISSING);
}

// The appended column's chain of one flag, trimmed to what the options
// take from the appended data.
CSegmentChain GetAppendedFlagSteps(const CSegmentChain& appendedChain, ETsOption dataOption, EFlagOption flagOption,
                                   const CSegmentChain& overlap, const CSegmentChain& taken,
                                   const CSegmentChain* masterChain, const CSegmentChain& appendedMissing) {
  // Works on a copy, so the appended column's own chain stays whole. An option without a case
  // below, such as UNKNOWN, returns it untrimmed.
  CSegmentChain steps = appendedChain;
  switch (dataOption) {
    case ETsOption::USE_MASTER:
      if (flagOption != EFlagOption::USE_APPENDED) {
        steps.Not(overlap);
      }
      break;
    case ETsOption::USE_MASTER_UNLESS_GAP:
      if (flagOption != EFlagOption::USE_APPENDED) {
        // The taken part must be set aside before Not(overlap) removes it. With a flag on 3..8,
        // overlap 3..5 and only step 3 taken there, the result is 3 and 6..8.
        CSegmentChain takenInOverlap = steps;
        takenInOverlap.And(overlap);
        takenInOverlap.And(taken);
        steps.Not(overlap);
        steps.Or(takenInOverlap);
      }
      break;
    case ETsOption::USE_APPENDED_UNLESS_GAP:
      if (flagOption == EFlagOption::USE_MASTER) {
        steps.Not(overlap);
      } else if (masterChain != nullptr) {
        // The master's flags stay where the appended data has no value.
        CSegmentChain kept = *masterChain;
        kept.And(appendedMissing);
        steps.Or(kept);
      }
      break;
    case ETsOption::USE_APPENDED:
      if (flagOption == EFlagOption::USE_MASTER) {
        steps.Not(overlap);
      }
      break;
    default:
      break;
  }
  return steps;
}

}  // namespace

// Works in the order values, flags, calibration, because the latter two depend on which steps took
// appended values. Both overlap and newSteps index the master's values directly, so they must be
// on the master's grid, and the values must already be sized for the new steps: steps outside the
// vector are skipped.
void CDataColumn::MergeAppendedData(const CDataColumn& appended, const SConflictResolutionOptionTimeSeriesData& options,
                                    const std::vector<bool>& unchangedAspects, const CDataFrame& appendedFrame,
                                    const CSegmentChain& overlap, const CSegmentChain& newSteps,
                                    CAppendResult& result) {
  const ETsOption dataOption = options.m_eOption;
  // A stop is decided before anything is written, so the master stays as
  // it was.
  if (!overlap.IsEmpty() && dataOption == ETsOption::STOP_AND_REPORT_ERROR) {
    result.SetError("ERROR_APPEND_TIME_SERIES_DATA_OVERLAPPED", m_idColumn);
    return;
  }
  std::vector<float>& values = OwnValues();
  const auto valueCount = static_cast<std::int64_t>(values.size());
  for (const CSegment& segment : newSteps.GetSegments()) {
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= segment.m_iLast && i < valueCount; ++i) {
      values[static_cast<std::size_t>(i)] = appended.GetValue(newSteps, i);
    }
  }
  // The values were changed in place, so cached results must go. Writing new steps does not by
  // itself set m_bMasterChanged.
  ClearCache(1);

  // Collects the overlap steps that receive the appended value, and later the new steps too. The
  // flag trimming and the calibration overlay both read it.
  CSegmentChain taken(GetTimeContext());
  if (!overlap.IsEmpty()) {
    const char* warning = ResolvedConflictWarning(dataOption);
    // The warning depends on the overlap and the option alone; it is raised even if both columns
    // hold equal values.
    if (warning != nullptr && options.m_bWarnIfConflictResolved) {
      result.AddWarning(warning, m_idColumn);
    }
    if (dataOption != ETsOption::USE_MASTER) {
      for (const CSegment& segment : overlap.GetSegments()) {
        for (std::int64_t j = std::max<std::int64_t>(segment.m_iFirst, 0); j <= segment.m_iLast && j < valueCount; ++j) {
          float& master = values[static_cast<std::size_t>(j)];
          const float value = appended.GetValue(overlap, j);
          // For master M, 5, 6 against appended 10, M, 12, USE_MASTER_UNLESS_GAP takes only the
          // first, USE_APPENDED_UNLESS_GAP the first and third, and USE_APPENDED all three, so
          // that the 5 becomes missing. UNKNOWN takes all as well, but without a warning.
          const bool take = (dataOption == ETsOption::USE_MASTER_UNLESS_GAP && master == MissingValue) ||
                            (dataOption == ETsOption::USE_APPENDED_UNLESS_GAP && value != MissingValue) ||
                            dataOption == ETsOption::USE_APPENDED || dataOption == ETsOption::UNKNOWN;
          if (take) {
            master = value;
            // A step counts as taken even if the value written equals the old one.
            taken.AddTimeStep(j);
          }
        }
      }
      if (!taken.IsEmpty()) {
        ClearCache(1);
        if (!IsExempt(unchangedAspects, APPEND_ASPECT_TIME_SERIES_DATA)) {
          result.m_bMasterChanged = true;
        }
      }
    }
  }
  // Joined only after the check for a changed master, or new steps would count as a change to
  // existing data.
  taken.Or(newSteps);

  const EFlagOption flagOption = options.m_eFlaggedSegmentsOption;
  const bool flagsExempt = IsExempt(unchangedAspects, APPEND_ASPECT_FLAGGED_SEGMENTS);
  const std::set<std::string> flagIDs = appended.m_flaggedSegments.GetFlagIDs();
  const CSegmentChain appendedMissing = flagIDs.empty() ? CSegmentChain() : GetMissingSteps(appended);
  // Only flags present in the appended column are visited; other flags of the master keep their
  // segments.
  for (const std::string& flagID : flagIDs) {
    // The master's segments are removed before the appended ones are merged, since merging only
    // adds. With USE_MASTER nothing is removed.
    if (flagOption != EFlagOption::USE_MASTER) {
      bool changed = false;
      if (dataOption == ETsOption::USE_APPENDED) {
        changed = m_flaggedSegments.RemoveSegments(flagID, overlap);
      } else if (dataOption == ETsOption::USE_APPENDED_UNLESS_GAP || flagOption == EFlagOption::USE_APPENDED) {
        // Only steps where the appended data has a value lose the master's flag: with overlap 3..5
        // and appended data missing at step 4, steps 3 and 5 are cleared.
        CSegmentChain replaced = overlap;
        replaced.Not(appendedMissing);
        changed = m_flaggedSegments.RemoveSegments(flagID, replaced);
      }
      if (changed && !flagsExempt) {
        result.m_bMasterChanged = true;
      }
    }
    // The master's chain is looked up after the removal above, so the trimming sees what is left
    // of it.
    const CSegmentChain steps =
        GetAppendedFlagSteps(appended.m_flaggedSegments.GetSegmentChainForFlag(flagID), dataOption, flagOption, overlap,
                             taken, m_flaggedSegments.FindChain(flagID), appendedMissing);
    if (!steps.IsEmpty() && m_flaggedSegments.MergeChain(flagID, steps)) {
      ClearCache(0);
      if (!flagsExempt) {
        result.m_bMasterChanged = true;
      }
    }
  }

  // New steps are part of taken, so a mean column gets appended calibration for them even under
  // USE_MASTER.
  if (GetMeasurementSubtype() != EMeasurementSubtype::MEAN || taken.IsEmpty()) {
    return;
  }
  // Kept for comparison, so that an overlay which leaves the events as they were is not reported
  // as a change.
  const CEventSequence<CCalibrationEvent> before = m_calibrationEvents;
  const CEventSequence<CCalibrationEvent> appendedEvents = appended.GetCalibrationEvents();
  const CDateRange outer = appendedFrame.GetDateRange();
  // Each taken segment is overlaid on its own, which leaves the calibration between segments to
  // the master.
  for (const CSegment& segment : taken.GetSegments()) {
    m_calibrationEvents.OverlayEvents(outer, appendedEvents, taken.GetDateRangeOfSegment(segment));
  }
  // Must precede the comparison: events that the overlay adds and this step drops again are then
  // no change.
  m_calibrationEvents.RemoveRedundantEvents();
  if (!(m_calibrationEvents == before) && !IsExempt(unchangedAspects, APPEND_ASPECT_CALIBRATION_EVENTS)) {
    result.m_bMasterChanged = true;
  }
}

}  // namespace aeolyx_engine_lib
