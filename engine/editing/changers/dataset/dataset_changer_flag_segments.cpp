// The runner of flagging by hand (kind 200002): the pending instructions of
// one application, applied to the dataset's current frame.

#include <memory>
#include <string>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// A flag the instructions name but the frame does not define: kept out of
// calculations until the user decides.
CFlag MakeUndefinedFlag(const std::string& flagID) {
  // The third argument keeps the flag visible in time series graphs, so the user can see which
  // steps it was put on.
  return CFlag(flagID, 0, true, false,
               "Added during flag segment operation because it was not defined as part of the instructions");
}

// True as soon as one column yields a non-empty chain of flagged steps. FlagColumn is called in
// the loop header, so the remaining columns are still flagged once changed is true.
bool Flag(IDataFrameChangerBase& changer, const SFlagInstruction& instruction) {
  bool changed = false;
  for (const std::string& columnID : instruction.m_asColumnIDs) {
    for (const CFlagRuleResults& result :
         changer.FlagColumn(columnID, instruction.m_idFlag, instruction.m_segments, true)) {
      changed = changed || !result.m_flaggedChain.IsEmpty();
    }
  }
  return changed;
}

// The session's results so far with the frame's statistics now as "after";
// null when the top revision holds no before-and-after results.
std::shared_ptr<CModResultsBeforeAndAfter> SessionResultsWithAfter(const CRevision& top, const CDataFrame& frame) {
  // The type is checked first because the snapshot is read into a CModResultsBeforeAndAfter, which
  // fits no other kind of results.
  if (top.m_iResultsType != MOD_RESULTS_BEFORE_AND_AFTER) {
    return nullptr;
  }
  auto results = std::make_shared<CModResultsBeforeAndAfter>();
  // Results still held in memory are copied, so the revision's own object stays unchanged;
  // otherwise they are read back from its snapshots.
  if (const auto* kept = dynamic_cast<const CModResultsBeforeAndAfter*>(top.m_pKeptResults.get())) {
    *results = *kept;
  } else if (!top.LoadSnapshots(nullptr, results.get(), nullptr)) {
    return nullptr;
  }
  // Just the "after" side is taken anew. The "before" side remains the one recorded when the
  // session began.
  results->RecordAfter(frame);
  return results;
}

}  // namespace

// Applies the pending instructions in order. An application inside a session returns there; the
// closing one also recalculates columns and completes the before-and-after results for the whole
// session.
std::shared_ptr<IModResults> CDatasetChanger::FlagSegments(IModSettings& settings, CDataset& dataset) {
  auto results = std::make_shared<CModResultsBeforeAndAfter>();
  auto* flagging = dynamic_cast<CModSettingsFlagSegments*>(&settings);
  if (flagging == nullptr || flagging->m_idDataset != dataset.m_sDatasetID) {
    return results;
  }
  CDataFrame& frame = *dataset.m_pDataFrame;
  // Read before any instruction runs: a top revision with this session's tag means that an earlier
  // application already opened the session.
  const bool sessionRunning = dataset.m_revisionStack.IsTopRevisionTagged(flagging->m_sSessionTag);
  if (!sessionRunning) {
    // Must precede the instructions. In a running session the frame already carries the session's
    // flags, so recording now would give a wrong baseline.
    results->RecordBefore(frame);
  }
  // Unset instructions end the run here, whatever the step. A list that is set but empty goes on,
  // and can therefore close a session.
  if (!flagging->m_oPendingInstructions) {
    return results;
  }
  const std::vector<SFlagInstruction>& instructions = *flagging->m_oPendingInstructions;
  if (!instructions.empty()) {
    // The first instruction alone picks the text, even if the list mixes applying and removing.
    ReportStatus(instructions.front().m_iType != FLAG_INSTRUCTION_APPLY ? "Removing flags..." : "Applying flags...");
  }

  CDataFrameChangerFlagDuringSession changer(frame);
  changer.SetCallbackReceiver(GetReceiver());
  bool changed = false;
  {
    // The inner scope ends the progress task before the closing work. Its total is the number of
    // instructions, so each one steps once, even if it has no effect.
    callbacks::CProgressTask task(GetReceiver(), "Change flagged segments", instructions.size(),
                                  callbacks::kDefaultProgressIntervalMs);
    for (const SFlagInstruction& instruction : instructions) {
      // Handled before the flag is looked up, because this type needs no flag ID and an empty one
      // would not count as defined.
      if (instruction.m_iType == FLAG_INSTRUCTION_REMOVE_ALL) {
        for (const std::string& columnID : instruction.m_asColumnIDs) {
          // The call stands left of the || on purpose. The other way round, a change in the first
          // column would short-circuit and leave the later columns flagged.
          changed = changer.UnflagColumn(columnID, instruction.m_segments, true) || changed;
        }
      } else if (frame.GetFlagManager().HasFlag(instruction.m_idFlag)) {
        if (instruction.m_iType == FLAG_INSTRUCTION_APPLY) {
          changed = Flag(changer, instruction) || changed;
        } else if (instruction.m_iType == FLAG_INSTRUCTION_REMOVE) {
          for (const std::string& columnID : instruction.m_asColumnIDs) {
            changed = changer.RemoveFlagFromColumn(columnID, instruction.m_idFlag, instruction.m_segments) || changed;
          }
        }
      } else if (instruction.m_iType == FLAG_INSTRUCTION_APPLY && !instruction.m_asColumnIDs.empty()) {
        // Applying to at least one column is what creates a flag. Removing an undefined flag, or
        // applying it to no column, passes without effect. The definition goes in before the
        // flagging that uses it.
        frame.GetFlagManagerForWriting(WriteKey()).AddFlagIfNew(MakeUndefinedFlag(instruction.m_idFlag));
        changed = Flag(changer, instruction) || changed;
        const std::string detail =
            "Did not find the `" + instruction.m_idFlag + "` in the dataset or manual flag instructions.";
        WriteToLog(detail);
        // Reported to the receiver rather than thrown, so the remaining instructions still run.
        ReportException(callbacks::general_exception("WARNING_FLAG_DEFAULT_FLAG_CREATED", detail, 1));
      }
      task.Step();
    }
  }

  // Within an open session the calculated columns are not recalculated here; that waits for the
  // closing step.
  if (flagging->m_iSessionStep != kSessionStepClose) {
    if (changed) {
      dataset.m_lstResampledDataFrames.clear();
    }
    return results;
  }
  // Comes before the "after" statistics are recorded, so that they describe the recalculated
  // columns.
  changer.RecalculateStaleCalculatedColumns();
  std::shared_ptr<CModResultsBeforeAndAfter> closing;
  if (sessionRunning) {
    closing = SessionResultsWithAfter(dataset.m_revisionStack.m_aRevisions.back(), frame);
  }
  if (!closing) {
    // An application that opens and closes its session at once (a flag
    // segments file): its own results get their "after" too, so that its
    // revision shows what it changed.
    results->RecordAfter(frame);
    closing = results;
  }
  if (!settings.m_abDatabaseSwitches[DATABASE_SWITCH_FLAGGED_SEGMENTS]) {
    closing->m_bDatabaseDisconnect = true;
  }
  // Unconditional, unlike above: the recalculation may have altered calculated columns even if no
  // instruction of this application changed a flag.
  dataset.m_lstResampledDataFrames.clear();
  return closing;
}

}  // namespace aeolyx_engine_lib
