/*
 * Applies modifications to a dataset, records them as revisions and takes them back.
 * ApplyModification sends untagged settings to ApplySingleModification and tagged ones to
 * ApplySessionStep; both call the runner registered for the settings' kind and, on success with an
 * effect, leave a revision on the dataset's stack. When the runner fails, the frame is put back
 * from the snapshot in a revision. Runners and undoers sit in one table shared by the whole
 * process, so they must be registered before the first modification. Other methods copy datasets,
 * write notes and manage the database link, and the destructor drops derived data.
 */
#include "engine/editing/changers/dataset/dataset_changer.h"

#include <algorithm>
#include <array>
#include <cereal/archives/binary.hpp>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {


// Filled by the registration calls of the layers that hold the runners.
struct SRunnerTable {
  // Guards both maps. Code that calls a registered function copies it out first and releases the
  // mutex before the call.
  std::mutex m_mutex;
  std::map<std::int32_t, CDatasetChanger::FRunner> m_runners;
  std::map<std::int32_t, CDatasetChanger::FUndoer> m_undoers;
};

// The table is built on the first call, so registration works from static initialisers too,
// whatever their order, and the language makes that first construction thread-safe.
SRunnerTable& GetRunnerTable() {
  static SRunnerTable table;
  return table;
}

SDateTime NowInUTC() {
  SDateTime now = SDateTime::Now();
  now.m_oiUTCOffsetMinutes = 0;
  return now;
}

std::string QuotedNickname(const CDataset& dataset) {
  return "`" + dataset.m_pDataFrame->GetMetadata().m_sNickname + "`";
}

}  // namespace

// The lambdas bring methods that take a frame and methods that take the whole dataset to one
// signature. Those that pass a frame dereference m_pDataFrame, so the dataset must have one.
// Calling this again replaces each entry with an equal one.
void RegisterDatasetChangerRunners() {
  CDatasetChanger::SetRunner(MOD_KIND_EXECUTE_FLAG_RULES,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.ExecuteFlagRules(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.AddRemoveModifyFlags(settings, dataset);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.AddRemoveModifyFlagRules(settings, dataset);
                             });
  // Only these two kinds get an undoer here. For the others UndoLastRevision finds none and goes
  // straight on to restoring the frame.
  CDatasetChanger::SetUndoer(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS, &CDatasetChanger::PrepareFlagDefinitionsUndo);
  CDatasetChanger::SetUndoer(MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES, &CDatasetChanger::PrepareFlagRuleListUndo);
  CDatasetChanger::SetRunner(MOD_KIND_DELETE_DATA, [](CDatasetChanger& changer, IModSettings& settings,
                                                      CDataset& dataset) {
    return changer.DeleteData(settings, *dataset.m_pDataFrame);
  });
  CDatasetChanger::SetRunner(MOD_KIND_SPECIAL_ADJUSTMENTS,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.PerformSpecialAdjustments(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_CALIBRATION, [](CDatasetChanger& changer, IModSettings& settings,
                                                      CDataset& dataset) {
    return changer.ChangeCalibration(settings, *dataset.m_pDataFrame);
  });
  CDatasetChanger::SetRunner(MOD_KIND_APPEND_EXISTING_DATAFRAME,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.AppendDataFrame(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_CONFIG_CHANGE, [](CDatasetChanger& changer, IModSettings& settings,
                                                        CDataset& dataset) {
    return changer.ChangeConfiguration(settings, *dataset.m_pDataFrame);
  });
  CDatasetChanger::SetRunner(MOD_KIND_APPLY_SCALE_AND_OFFSET,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.ApplyScaleAndOffset(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_TIME_SHIFT, [](CDatasetChanger& changer, IModSettings& settings,
                                                     CDataset& dataset) {
    return changer.ApplyTimeShift(settings, dataset);
  });
  CDatasetChanger::SetRunner(MOD_KIND_SHEAR_MODEL, [](CDatasetChanger& changer, IModSettings& settings,
                                                      CDataset& dataset) {
    return changer.UpdateShearModel(settings, *dataset.m_pDataFrame);
  });
  CDatasetChanger::SetRunner(MOD_KIND_FLAG_POWER_CURVE_VALIDITY,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.FlagPowerCurveValidity(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_FLAG_ICING_EVENTS,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.FlagIcingEvents(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_COMBINE_ANEMOMETERS,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.CombineAnemometers(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_COMBINE_DIRECTION_SENSORS,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.CombineDirectionSensors(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_CORRECT_TOWER_DISTORTION,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.CorrectTowerDistortion(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_FLAG_TOWER_SHADING,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.FlagTowerShading(settings, *dataset.m_pDataFrame);
                             });
  CDatasetChanger::SetRunner(MOD_KIND_FLAG_SEGMENTS, [](CDatasetChanger& changer, IModSettings& settings,
                                                        CDataset& dataset) {
    return changer.FlagSegments(settings, dataset);
  });
  CDatasetChanger::SetRunner(MOD_KIND_RECONSTRUCTION, [](CDatasetChanger& changer, IModSettings& settings,
                                                         CDataset& dataset) {
    return changer.FillGaps(settings, *dataset.m_pDataFrame);
  });
  CDatasetChanger::SetRunner(MOD_KIND_VERTICAL_EXTRAPOLATION,
                             [](CDatasetChanger& changer, IModSettings& settings, CDataset& dataset) {
                               return changer.ExtrapolateVertically(settings, dataset);
                             });
}

namespace {

// Replaces the kind's entry; an empty function removes it.
template <typename FFunction>
FFunction ReplaceEntry(std::map<std::int32_t, FFunction>& entries, std::int32_t kind, FFunction function) {
  // The mutex is that of the shared table, so entries must be one of its two maps.
  std::lock_guard<std::mutex> lock(GetRunnerTable().m_mutex);
  // Stays empty when the kind had no entry. Handing the returned function back to the same setter
  // therefore restores the earlier state in both cases, since an empty function means no entry.
  FFunction previous;
  const auto found = entries.find(kind);
  if (found != entries.end()) {
    previous = std::move(found->second);
    entries.erase(found);
  }
  // The old entry was erased above, so emplace cannot meet an existing key and silently keep the
  // old function.
  if (function) {
    entries.emplace(kind, std::move(function));
  }
  return previous;
}

// Returns a copy, so the undoer runs without the lock. The mutex is not recursive: an undoer
// called under it could not register anything without a deadlock.
CDatasetChanger::FUndoer FindUndoer(std::int32_t kind) {
  SRunnerTable& table = GetRunnerTable();
  std::lock_guard<std::mutex> lock(table.m_mutex);
  const auto found = table.m_undoers.find(kind);
  return found != table.m_undoers.end() ? found->second : CDatasetChanger::FUndoer();
}

}  // namespace

CDatasetChanger::FRunner CDatasetChanger::SetRunner(std::int32_t kind, FRunner runner) {
  return ReplaceEntry(GetRunnerTable().m_runners, kind, std::move(runner));
}

CDatasetChanger::FUndoer CDatasetChanger::SetUndoer(std::int32_t kind, FUndoer undoer) {
  return ReplaceEntry(GetRunnerTable().m_undoers, kind, std::move(undoer));
}

std::shared_ptr<IModResults> CDatasetChanger::DeleteData(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsBeforeAndAfter>();
  const auto* deletion = dynamic_cast<const CModSettingsDeleteData*>(&settings);
  // Settings of another class, for another dataset or without columns give untouched results
  // rather than null. The difference matters: the callers take null for a failure and put the
  // frame back.
  if (deletion == nullptr || deletion->m_idDataset != m_pDataset->m_sDatasetID || deletion->m_asColumnIDs.empty()) {
    return results;
  }
  ReportStatus("Deleting data...");
  deletion->Apply(frame, *results, GetReceiver());
  return results;
}

std::shared_ptr<IModResults> CDatasetChanger::PerformSpecialAdjustments(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsBeforeAndAfter>();
  const auto* adjustments = dynamic_cast<const CModSettingsSpecialAdjustments*>(&settings);
  // As in DeleteData, settings that do not fit give untouched results. An empty status text also
  // counts as nothing to do.
  if (adjustments == nullptr || adjustments->m_idDataset != m_pDataset->m_sDatasetID ||
      adjustments->GetStatusText().empty()) {
    return results;
  }
  ReportStatus(adjustments->GetStatusText());
  adjustments->Apply(frame, *results, GetReceiver());
  return results;
}

// Uses a frame changer of its own for the calculated columns and passes this changer's receiver
// on, so that reports from the recalculation go to the same place.
void CDatasetChanger::RecalculateStaleColumns(CDataFrame& frame) {
  CDataFrameChangerDoNothingOnDestruction recalculation(frame);
  recalculation.SetCallbackReceiver(GetReceiver());
  recalculation.RecalculateStaleCalculatedColumns();
}

CDatasetChanger::CDatasetChanger(CDataset& dataset) : CDatasetChanger(dataset, true) {}

// The revision count is kept so that the destructor can tell whether a revision was added. If
// RefuseChangeWhileBlocked throws, the background readers are not stopped and, as the object was
// not fully built, the destructor does not run either.
CDatasetChanger::CDatasetChanger(CDataset& dataset, bool finish)
    : m_pDataset(&dataset),
      m_iRevisionCountAtStart(static_cast<std::int64_t>(dataset.m_revisionStack.m_aRevisions.size())),
      m_bRefreshOnDestruction(finish) {
  if (dataset.m_pWorkbook != nullptr) {
    dataset.m_pWorkbook->RefuseChangeWhileBlocked();
    dataset.m_pWorkbook->StopBackgroundReaders();
  }
}

// With the flag set, the resampled frames and the frame's caches all go. Without it only the
// resampled frames go, and only if the stack grew: with 3 revisions at the start and 4 now they
// are cleared, with 3 or 2 they are left as they are.
CDatasetChanger::~CDatasetChanger() {
  if (m_bRefreshOnDestruction) {
    m_pDataset->m_lstResampledDataFrames.clear();
    m_pDataset->m_pDataFrame->GetSpy().ClearCaches();
    m_pDataset->m_pDataFrame->ClearCache(0);
  } else if (static_cast<std::int64_t>(m_pDataset->m_revisionStack.m_aRevisions.size()) > m_iRevisionCountAtStart) {
    m_pDataset->m_lstResampledDataFrames.clear();
  }
}

std::shared_ptr<IModResults> CDatasetChanger::ApplyModification(
    IModSettings& settings, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  SetCallbackReceiver(receiver);
  const std::int32_t kind = settings.GetKind();
  // Refused before anything is touched. Null alone does not tell the caller why: a refusal, a
  // failure and a cancelled session step all return it. File reads enter the stack through
  // RecordFileImport instead.
  if (kind < kOldestApplicableModificationKind || kind == MOD_KIND_TEXT_FILE_READ || m_pDataset->m_sDatasetID.empty()) {
    return nullptr;
  }
  // Without a database link all switches are on. The settings get the current permissions here,
  // before a revision is begun with them.
  std::array<bool, DATABASE_SWITCH_COUNT> switches;
  switches.fill(true);
  if (m_pDataset->m_pDatabaseLink) {
    switches = m_pDataset->m_pDatabaseLink->m_abDatabasePermissions;
  }
  if (settings.m_abDatabaseSwitches != switches) {
    settings.m_abDatabaseSwitches = switches;
  }

  // Read now, because ApplySessionStep may set the step in the settings to 0 before the tests
  // below.
  const std::int32_t stepBefore = settings.m_iSessionStep;
  const bool single = settings.m_sSessionTag.empty();
  bool changed = false;
  bool sessionChanged = false;
  std::shared_ptr<IModResults> results;
  if (single) {
    results = ApplySingleModification(settings);
    changed = results && results->HasEffect();
  } else {
    results = ApplySessionStep(settings);
    sessionChanged = results && results->HasEffect();
    // A closing step counts as a change even if it had no effect itself, because earlier steps of
    // the session may have. The columns are then sorted once more.
    changed = stepBefore == kSessionStepClose;
  }

  CRevisionStack& stack = m_pDataset->m_revisionStack;
  // Once a modification is complete, its revision keeps the values only if it is marked to;
  // RestoreFrame can otherwise take them from the current columns. Steps of an open session skip
  // this, so their revision still has its values when the next step replaces it.
  if ((single || stepBefore == kSessionStepClose) && !stack.m_aRevisions.empty()) {
    CRevision& top = stack.m_aRevisions.back();
    if (top.m_bHasValues && !top.m_bKeepValues) {
      top.DropValues();
    }
  }
  DecideDatabaseLink(settings, results.get());
  if (changed || sessionChanged) {
    m_pDataset->m_pDataFrame->SortColumns();
  }
  // Comes after the values were dropped, so the limit is applied to the smaller stack. The
  // preference is in MB and is multiplied by 1000: a limit of 200 is passed as 200000.
  stack.TrimToMemoryLimit(GetUserPreferences().GetUndoStorageLimitRAMInMB() * 1000.0f);
  return results;
}

std::shared_ptr<IModResults> CDatasetChanger::ApplySingleModification(IModSettings& settings) {
  CRevision revision;
  // Must come before the runner: the revision has to hold the frame as it was before the change,
  // both for the undo and for RestoreFrame below.
  revision.Begin(settings, *m_pDataset->m_pDataFrame);
  std::shared_ptr<IModResults> results = RunReportingFailure(settings);
  // An append that was cancelled or took no effect may have changed part
  // of the frame before it stopped: the dataset is put back as it was.
  if (results && results->GetResultsType() == MOD_RESULTS_APPEND_FILES &&
      (IsCancelled() || !results->HasEffect()) && RestoreFrame(revision)) {
    return results;
  }
  // An append whose restore failed also arrives here. If it had an effect it is pushed like any
  // other change, so it can still be undone.
  if (results && results->HasEffect()) {
    revision.SetResults(*results);
    CRevisionStack& stack = m_pDataset->m_revisionStack;
    stack.Push(revision);
    // The mark goes on the revision in the stack, not on the local one, since ApplyModification
    // reads it there when it decides whether to drop the values.
    if (settings.ChangesDataValues()) {
      stack.m_aRevisions.back().m_bKeepValues = true;
    }
    return results;
  }
  // Results without an effect leave no revision, and the frame is not put back.
  if (results) {
    return results;
  }
  // Null means that the runner failed, perhaps halfway through, so the frame goes back to the
  // state from before.
  RestoreFrame(revision);
  return nullptr;
}

// The steps of a session share a tag and end up as one revision: the first step pushes it, later
// ones merge into it or replace it. The step value decides which, and the top of the stack shows
// whether the session is already open.
std::shared_ptr<IModResults> CDatasetChanger::ApplySessionStep(IModSettings& settings) {
  CRevisionStack& stack = m_pDataset->m_revisionStack;
  const std::string tag = settings.m_sSessionTag;
  const std::int32_t kind = settings.GetKind();
  const std::int32_t step = settings.m_iSessionStep;
  // A session is open only if the top revision has both its tag and its kind. With the same tag
  // but another kind, the step starts a new revision. This is a function because undoing and
  // pushing change the answer.
  const auto isSessionCurrent = [&stack, &tag, kind] {
    return stack.IsTopRevisionTagged(tag) && stack.m_aRevisions.back().m_iSettingsKind == kind;
  };

  if (step == kSessionStepCancel) {
    // If another revision is on top, there is no step of this session to take back and the stack
    // stays as it is.
    if (isSessionCurrent()) {
      UndoLastRevision();
    }
    // The frame's caches still go when the changer ends: the undo changed
    // its data.
    if (settings.RestoresSavedStateOnCancel()) {
      stack.MarkAsSaved();
    }
    return nullptr;
  }

  CRevision revision;
  if (isSessionCurrent()) {
    // Settings that repeat the last step reuse its results: the runner is not called and the frame
    // does not change.
    if (std::unique_ptr<IModResults> repeated = m_pDataset->GetResultsOfRepeatedModification(settings)) {
      // A close that repeats the last step still closes the session.
      if (step == kSessionStepClose) {
        FinishSessionRevision();
      }
      return std::shared_ptr<IModResults>(std::move(repeated));
    }
    if (step == kSessionStepReplaceLast) {
      // The earlier result is undone first, so the runner starts from the frame as it was before
      // the session. The undo also pops the revision, so a new one must begin here, and
      // isSessionCurrent turns false for the code below.
      UndoLastRevision();
      revision.Begin(settings, *m_pDataset->m_pDataFrame);
    }
  } else {
    revision.Begin(settings, *m_pDataset->m_pDataFrame);
  }

  std::shared_ptr<IModResults> results = RunReportingFailure(settings);
  if (!results) {
    // With the session's revision still on top, undoing it takes back all its merged steps.
    // Otherwise, for a first step or one that replaces the last, the revision begun above holds
    // the frame to go back to.
    if (isSessionCurrent()) {
      UndoLastRevision();
    } else {
      RestoreFrame(revision);
    }
    settings.m_iSessionStep = 0;
    return nullptr;
  }
  // Asked again on purpose, as a replacing step has popped the old revision by now. Its results
  // are then pushed as a new revision, while those of a plain further step are merged into the
  // existing one.
  if (isSessionCurrent()) {
    if (stack.MergeIntoTopRevision(settings, *results) && step == kSessionStepClose) {
      FinishSessionRevision();
    }
  } else {
    revision.SetResults(*results);
    stack.Push(revision);
  }
  // These two steps are used up once done. If the step stayed at kSessionStepReplaceLast, running
  // the same settings again would undo the result just made.
  if (step == kSessionStepReplaceLast || step == kSessionStepResetToPlain) {
    settings.m_iSessionStep = 0;
  }
  if (settings.ChangesDataValues()) {
    // Merging and pushing both leave the session's revision on top, so the mark reaches the right
    // one.
    stack.m_aRevisions.back().m_bKeepValues = true;
  }
  return results;
}

// Closes an open session from outside, without running a further step. It returns false, and
// changes nothing, when the top revision has another tag.
bool CDatasetChanger::ReleaseTaggedTopRevision(const std::string& tag) {
  if (!m_pDataset->m_revisionStack.IsTopRevisionTagged(tag)) {
    return false;
  }
  FinishSessionRevision();
  return true;
}

// Needs a revision on the stack. The live settings and results are written to snapshots before
// they are released; the other order would lose them. On a second call both pointers are null, so
// only the end time moves.
void CDatasetChanger::FinishSessionRevision() {
  CRevision& top = m_pDataset->m_revisionStack.m_aRevisions.back();
  top.m_dtEnd = NowInUTC();
  if (top.m_pKeptSettings) {
    top.m_abSettingsSnapshot = WriteSnapshot(*top.m_pKeptSettings);
    top.m_pKeptSettings.reset();
  }
  if (top.m_pKeptResults) {
    top.m_abResultsSnapshot = WriteSnapshot(*top.m_pKeptResults);
    top.m_pKeptResults.reset();
  }
}

std::shared_ptr<IModResults> CDatasetChanger::RunModification(IModSettings& settings) {
  FRunner runner;
  {
    // The runner is copied under the lock and called after it is released, so a long modification
    // does not block other threads that need the table.
    SRunnerTable& table = GetRunnerTable();
    std::lock_guard<std::mutex> lock(table.m_mutex);
    const auto found = table.m_runners.find(settings.GetKind());
    if (found != table.m_runners.end()) {
      runner = found->second;
    }
  }
  if (!runner) {
    // A kind whose runner is not built yet says so, through the failure
    // report of the caller, rather than leaving the dataset unchanged
    // without a word.
    const SModificationKind* row = FindModificationKind(settings.GetKind());
    // For a kind 57 whose row names the class X, the detail reads "No runner for the modification
    // kind 57 (X)."; without a row the part in brackets is left out.
    throw callbacks::general_exception(
        kModificationNotAvailableKey,
        "No runner for the modification kind " + std::to_string(settings.GetKind()) +
            (row != nullptr ? " (" + std::string(row->m_sSettingsClass) + ")" : std::string()) + ".",
        3);
  }
  // The steady clock is not moved by changes to the system time. The measured duration includes
  // the recalculation of stale columns below.
  const auto start = std::chrono::steady_clock::now();
  std::shared_ptr<IModResults> results = runner(*this, settings, *m_pDataset);
  // Whatever the runner changed, no reader (an export, a table, a plot)
  // may meet a calculated column left stale by it.
  if (results && m_pDataset->m_pDataFrame) {
    RecalculateStaleColumns(*m_pDataset->m_pDataFrame);
  }
  if (results) {
    results->m_iDurationNanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  }
  return results;
}

// Turns the exceptions of a runner into reports and a null result. It restores nothing itself, so
// the caller must put the frame back when it gets null.
std::shared_ptr<IModResults> CDatasetChanger::RunReportingFailure(IModSettings& settings) {
  const std::string opening = "Aeolyte failed to make the modification to " + QuotedNickname(*m_pDataset);
  try {
    return RunModification(settings);
  } catch (const callbacks::general_exception& exception) {
    // The exception's text serves as a key for the translation and is shown as it is when there is
    // none.
    std::string text = GetUserPreferences().TranslateMessage(exception.what());
    if (text.empty()) {
      text = exception.what();
    }
    std::string status = opening + " after encountering the following error: " + text;
    if (!exception.GetDetail().empty()) {
      status += "; Details: " + exception.GetDetail();
    }
    ReportStatus(status, false);
    // The status goes out in each case, but an error is added only if none is held yet, so the
    // first cause is not covered by a later one.
    if (!HasExceptions()) {
      if (!exception.GetDetail().empty()) {
        ReportException(exception);
      } else {
        ReportError(exception.what(), status, 0);
      }
    }
  } catch (const std::runtime_error& exception) {
    const std::string message = exception.what();
    // A message such as "bad size" is appended as "; Details: bad size"; an empty one leaves just
    // the opening sentence.
    ReportFailure(message.empty() ? opening : opening + "; Details: " + message, "ERROR_FAILED_TO_MODIFY_DATASET", 3);
  } catch (...) {
    // Standard exceptions outside std::runtime_error, such as std::bad_alloc, end here too, so
    // only the opening sentence is reported for them.
    ReportFailure(opening, "ERROR_FAILED_TO_MODIFY_DATASET", 3);
  }
  return nullptr;
}

void CDatasetChanger::ReportFailure(const std::string& statusText, const std::string& key, std::int32_t code) const {
  ReportStatus(statusText, false);
  if (!HasExceptions()) {
    ReportError(key, statusText, code);
  }
}

// Works from checks to changes: steps that can fail come before the ID and the stack are altered.
// On false the revision stays on the stack.
bool CDatasetChanger::UndoLastRevision() {
  CRevisionStack& stack = m_pDataset->m_revisionStack;
  if (stack.m_aRevisions.empty()) {
    return false;
  }
  const CRevision& top = stack.m_aRevisions.back();
  if (!top.CanBeUndone()) {
    return false;
  }
  m_pDataset->m_lstResampledDataFrames.clear();
  // A configuration change that renamed the dataset gives the old ID back,
  // once its frame is restored: a failed undo must leave the ID as it is.
  std::string oldID;
  std::string newID;
  // The rename is read while its revision is still on the stack, but applied only after the frame
  // is back.
  const bool renamed = stack.GetLastRename(oldID, newID);
  // RestoreFrame replaces the frame's contents, so the shifted date must be read first;
  // UndoReviewerEventShift needs it afterwards.
  const SDateTime shiftedStart = m_pDataset->m_pDataFrame->GetReferenceDate();
  std::function<void(CDataset&)> restoreBesideFrame;
  // The undoer hands over a function for the state beside the frame, which is called once the
  // frame is restored. If it returns false, the undo ends with the frame as it was. A kind without
  // an undoer passes straight on.
  if (const FUndoer undoer = FindUndoer(top.m_iSettingsKind); undoer && !undoer(top, restoreBesideFrame)) {
    return false;
  }
  if (!RestoreFrame(top)) {
    return false;
  }
  if (restoreBesideFrame) {
    restoreBesideFrame(*m_pDataset);
  }
  UndoReviewerEventShift(top, shiftedStart);
  if (renamed) {
    m_pDataset->m_sDatasetID = oldID;
  }
  {
    // The next revision takes the undone one's ID: its rebuilt frame must go.
    std::lock_guard<std::mutex> lock(m_pDataset->m_mutex);
    m_pDataset->m_mapArchivedDataFrames.erase(top.m_idRevision);
  }
  // Must stay last: top is a reference into this vector, and it is still read for the erase above.
  stack.m_aRevisions.pop_back();
  return true;
}

// There are two ways back. A revision with values is loaded straight into the frame; one without
// gives only the structure, which is joined with the values the current columns hold. On false the
// caller must assume that nothing was restored.
bool CDatasetChanger::RestoreFrame(const CRevision& revision) {
  CDataFrame& frame = *m_pDataset->m_pDataFrame;
  if (revision.m_bHasValues) {
    // The frame's reader takes the record over only once it was read whole.
    if (!revision.LoadSnapshots(nullptr, nullptr, &frame)) {
      return false;
    }
    frame.UpdateAutomaticColumnNames();
    return true;
  }
  // A snapshot without values gives the structure; the values come from
  // the current columns of the same IDs. Everything is checked before the
  // current frame is touched.
  CDataFrame restored(m_pDataset);
  if (!revision.LoadSnapshots(nullptr, nullptr, &restored)) {
    return false;
  }
  // Columns pair by ID; when an ID has gone (a configuration change renamed
  // columns) and the lists are as long, they pair by position.
  const std::vector<CDataColumn*> restoredColumns = restored.GetColumns();
  const std::vector<CDataColumn*> currentColumns = frame.GetColumns();
  const bool byID = std::all_of(restoredColumns.begin(), restoredColumns.end(), [&frame](const CDataColumn* column) {
    return frame.FindColumnByID(column->GetID()) != nullptr;
  });
  // If the snapshot has A, B, C and the frame A, X, C, then B is not found and the columns pair by
  // position, which needs equal counts. If the snapshot has A, B and the frame A, B, C, they pair
  // by ID and C is dropped, which is how an added column is taken back.
  if (!byID && restoredColumns.size() != currentColumns.size()) {
    return false;
  }
  std::vector<std::pair<CDataColumn*, CDataColumn*>> pairs;
  for (std::size_t i = 0; i < restoredColumns.size(); ++i) {
    CDataColumn* current = byID ? frame.FindColumnByID(restoredColumns[i]->GetID()) : currentColumns[i];
    // One column of the wrong length refuses the whole restore while nothing has been exchanged
    // yet. std::cmp_not_equal compares the two counts correctly even if one is signed.
    if (std::cmp_not_equal(current->GetValues().size(), frame.GetNumberOfTimeSteps())) {
      return false;
    }
    pairs.emplace_back(restoredColumns[i], current);
  }
  // The sizes are checked above, so the values are exchanged directly; the
  // exchange is undone when the restored frame proves inconsistent, so the
  // current frame ends as it was.
  restored.GetNumberOfTimeStepsForWriting(WriteKey()) = frame.GetNumberOfTimeSteps();
  // Swapping copies no values, and a second call puts each array back where it was. That makes the
  // same function both the exchange and its reversal.
  const auto exchangeValues = [&pairs] {
    for (const auto& [restoredColumn, currentColumn] : pairs) {
      restoredColumn->GetValuesForWriting(CModelWriteKey()).swap(currentColumn->GetValuesForWriting(CModelWriteKey()));
    }
  };
  exchangeValues();
  // The consistency check runs only if the number of column slots differs between the two frames.
  if (restored.GetColumnSlots().size() != frame.GetColumnSlots().size() && !restored.IsConsistent()) {
    exchangeValues();
    return false;
  }
  // By now the values are in the restored frame, so clearing the current one loses only what is
  // about to be replaced.
  frame.Clear();
  frame.TakeContentsFrom(restored);
  frame.UpdateAutomaticColumnNames();
  return true;
}

void CDatasetChanger::DecideDatabaseLink(const IModSettings& settings, const IModResults* results) {
  if (!m_pDataset->m_pDatabaseLink) {
    return;
  }
  // Results that ask for a disconnect are obeyed first, whatever their effect and the interface
  // revision.
  if (results != nullptr && results->NeedsDatabaseDisconnect()) {
    m_pDataset->DisconnectFromDatabase();
    return;
  }
  // Interfaces before 8 cannot store deleted, duplicated or frozen columns
  // nor new calculated ones. A modification that seems to have failed
  // changed nothing the database cannot hold, so the link stays.
  const auto* deletion = dynamic_cast<const CModSettingsDeleteData*>(&settings);
  const auto* configuration = dynamic_cast<const CModSettingsConfigChange*>(&settings);
  // Each cast gives null for settings of another class, so at most the matching test counts.
  // Deleting columns on revision 7 with an effect ends the link; on revision 8 the link stays.
  const bool needsNewerInterface =
      (deletion != nullptr && deletion->m_eDeleteMechanism == EDeleteMechanism::DELETE_COLUMNS) ||
      (configuration != nullptr && configuration->NeedsNewerDatabaseInterface());
  if (m_pDataset->m_pDatabaseLink->m_iDatabaseInterfaceRevision < 8 && needsNewerInterface && results != nullptr &&
      results->HasEffect()) {
    m_pDataset->DisconnectFromDatabase();
  }
}

bool CDatasetChanger::SetDatasetID(const std::string& newID) {
  // An empty ID is treated as an error of the caller and throws, whereas an ID the workbook does
  // not accept just returns false.
  if (newID.empty()) {
    throw std::runtime_error("Illegal dataset ID in CDatasetChanger::SetDatasetID");
  }
  const std::string oldID = m_pDataset->m_sDatasetID;
  if (m_pDataset->m_pWorkbook != nullptr && !m_pDataset->m_pWorkbook->IsValidNewDatasetID(oldID, newID)) {
    return false;
  }
  const bool renamed = m_pDataset->ChangeDatasetID(newID);
  if (renamed) {
    // A nickname the workbook made from the old ID goes with it; the
    // workbook names the dataset anew when the change ends.
    m_pDataset->m_pDataFrame->GetMetadataForWriting(WriteKey()).DropAutomaticNickname();
  }
  // A rename leaves the data as it is, so the destructor need not clear the frame's caches. It
  // still drops the resampled frames if a revision was added.
  m_bRefreshOnDestruction = false;
  return renamed;
}

bool CDatasetChanger::AddHistoryNote(const std::string& text) {
  SDatasetDatabaseLink* link = m_pDataset->m_pDatabaseLink.get();
  if (link != nullptr && !m_pDataset->m_esUserNotes.IsEmpty()) {
    // Older database interfaces keep one note only.
    if (link->m_iDatabaseInterfaceRevision <= 7) {
      m_pDataset->m_esUserNotes.GetEvents().begin()->second = text;
    }
  } else if (!text.empty()) {
    SDateTime now = SDateTime::Now();
    // The note is stored without a UTC offset, in contrast to the revision times, where the offset
    // is set to 0.
    now.m_oiUTCOffsetMinutes.reset();
    m_pDataset->m_esUserNotes.AddEvent(text, now);
  }
  if (m_pDataset->m_pWorkbook != nullptr) {
    m_pDataset->m_pWorkbook->m_bWorkbookChangedSinceLastFileSave = true;
  }
  if (link != nullptr) {
    link->m_bChanged = true;
  }
  return true;
}

// In contrast to AddHistoryNote, this adds the note whether or not the dataset is linked, and it
// does not mark the link as changed.
void CDatasetChanger::AddProgramNote(const std::string& text) {
  if (text.empty()) {
    return;
  }
  SDateTime now = SDateTime::Now();
  now.m_oiUTCOffsetMinutes.reset();
  m_pDataset->m_esUserNotes.AddEvent(text, now);
  if (m_pDataset->m_pWorkbook != nullptr) {
    m_pDataset->m_pWorkbook->m_bWorkbookChangedSinceLastFileSave = true;
  }
}

void CDatasetChanger::SetDatabaseLink(const SDatasetDatabaseLink& link) {
  m_pDataset->m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>(link);
  // The link names the connection; the password stays with the user's
  // saved connection.
  m_pDataset->m_pDatabaseLink->m_connectionProperties = WithoutPassword(link.m_connectionProperties);
}

// The old frame is destroyed here, so pointers to it or its columns must not be used afterwards.
// The resampled frames belong to the old data and go with it. The new frame should have been built
// for this dataset, as the callers here do.
void CDatasetChanger::ReplaceCurrentFrame(std::unique_ptr<CDataFrame> frame) {
  m_pDataset->m_lstResampledDataFrames.clear();
  m_pDataset->m_pDataFrame = std::move(frame);
}

void CDatasetChanger::CopyPropertiesFrom(const CDataset& source, bool withHistory) {
  m_pDataset->CopyPropertiesFrom(source);
  // The revisions and the list of saved ones are copied together, since the list refers to
  // revisions by their GUIDs.
  if (withHistory) {
    m_pDataset->m_revisionStack.m_aRevisions = source.m_revisionStack.m_aRevisions;
    m_pDataset->m_revisionStack.m_aSavedRevisionGUIDs = source.m_revisionStack.m_aSavedRevisionGUIDs;
  }
}

void CDatasetChanger::CopyDatasetFrom(const CDataset& source) {
  CopyPropertiesFrom(source, false);
  // The frame is built for this dataset and filled completely from a snapshot of the source,
  // values included. Only then does it replace the current one, so a read that throws leaves the
  // old frame in place.
  auto frame = std::make_unique<CDataFrame>(m_pDataset);
  ReadSnapshot(WriteSnapshot(*source.m_pDataFrame, true), *frame);
  ReplaceCurrentFrame(std::move(frame));
}

// Differs from CopyDatasetFrom only in taking the revision stack along, so the changes made in the
// source can be undone in the copy.
void CDatasetChanger::CopyDatasetWithHistoryFrom(const CDataset& source) {
  CopyPropertiesFrom(source, true);
  auto frame = std::make_unique<CDataFrame>(m_pDataset);
  ReadSnapshot(WriteSnapshot(*source.m_pDataFrame, true), *frame);
  ReplaceCurrentFrame(std::move(frame));
}

void CDatasetChanger::DuplicateDataset(const CDataset& source) {
  CopyDatasetWithHistoryFrom(source);
  m_pDataset->m_pDataFrame->GetFlagManagerForWriting(WriteKey()).AssignDefaultSpecialPurposeFlags();
  // One record, one dataset: the duplicate starts unlinked, else both
  // would offer to update the record, each over the other's values.
  m_pDataset->DisconnectFromDatabase();
}

void CDatasetChanger::CopyDatasetForExport(const CDataset& source, bool retainHistory, bool retainReviewerEvents) {
  CopyPropertiesFrom(source, retainHistory);
  // The record without its values, then each column shares the source's
  // values: a copy that is only saved costs neither the memory nor the time
  // of the values, and a later write to either column copies them first.
  const CDataFrame& sourceFrame = *source.m_pDataFrame;
  auto frame = std::make_unique<CDataFrame>(m_pDataset);
  ReadSnapshot(WriteSnapshot(sourceFrame, false), *frame);
  const std::uint64_t steps = sourceFrame.GetNumberOfTimeSteps();
  // The snapshot was written without values, so the step count is set by hand before the columns
  // get theirs.
  frame->GetNumberOfTimeStepsForWriting(WriteKey()) = steps;
  const std::vector<CDataColumn*> from = sourceFrame.GetColumns();
  const std::vector<CDataColumn*> to = frame->GetColumns();
  // As a record read back with its values would be refused.
  if (from.size() != to.size() || std::any_of(from.begin(), from.end(), [steps](const CDataColumn* column) {
        return column->GetValues().size() != steps;
      })) {
    throw std::runtime_error("Error in CDatasetChanger::CopyDatasetForExport: a column does not fit the frame's steps");
  }
  for (std::size_t i = 0; i < to.size(); ++i) {
    to[i]->ShareValuesOf(*from[i], WriteKey());
  }
  ReplaceCurrentFrame(std::move(frame));
  if (!retainReviewerEvents) {
    m_pDataset->m_esReviewerEvents = CEventSequence<std::string>();
  }
  // An exported file must not carry the connection or its stored password.
  m_pDataset->DisconnectFromDatabase();
}

// Only records: the file has already been read when this runs. One time serves as both start and
// end, so the revision shows no duration.
void CDatasetChanger::RecordFileImport(const CTextFileReadSettings& settings, const IModResults& results) {
  CModSettingsTextFileRead fileRead(settings);
  fileRead.m_idDataset = m_pDataset->m_sDatasetID;
  const SDateTime now = NowInUTC();
  CRevision revision;
  revision.Record(fileRead, results, *m_pDataset->m_pDataFrame, now, now);
  m_pDataset->m_revisionStack.Push(revision);
}

void CDatasetChanger::RecordModificationAndReplaceFrame(const IModSettings& settings, const IModResults& results,
                                                        CDataFrame& newFrame, const SDateTime& start,
                                                        const SDateTime& end) {
  CRevision revision;
  // Recorded before the exchange, because the revision must hold the old frame for an undo to
  // bring it back.
  revision.Record(settings, results, *m_pDataset->m_pDataFrame, start, end);
  m_pDataset->m_revisionStack.Push(revision);
  auto frame = std::make_unique<CDataFrame>(m_pDataset);
  // The contents move into a frame built for this dataset, so the caller should not count on
  // newFrame still having them.
  frame->TakeContentsFrom(newFrame);
  ReplaceCurrentFrame(std::move(frame));
}

// Drops the stored values of the named revision and of the earlier ones, but leaves the revisions
// themselves on the stack. It returns true if at least one had values to drop.
bool CDatasetChanger::TrimThisAndOlderRevisions(const std::string& revisionID) {
  CRevisionStack& stack = m_pDataset->m_revisionStack;
  std::vector<std::string> ids{revisionID};
  for (std::string& id : stack.GetEarlierRevisionIDs(revisionID)) {
    ids.push_back(std::move(id));
  }
  bool dropped = false;
  for (const std::string& id : ids) {
    // DropValues stands on the left of the ||, so it still runs for the remaining IDs after the
    // first success.
    dropped = stack.DropValues(id) || dropped;
  }
  return dropped;
}

}  // namespace aeolyx_engine_lib
