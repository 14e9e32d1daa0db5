#pragma once
// The scoped editor of one dataset, through which every change to its data
// is applied and recorded: it dispatches each modification to its runner,
// records a revision per change (one per editing session), reports a
// failed runner with the program's keys, undoes the last revision, and
// changes the dataset as a whole (rename, copies). Made on the stack for
// one operation; its destruction clears what depends on the dataset's data.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/modifications/mod_settings_text_file_read.h"
#include "engine/model/workbook/model_write_key.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/time/event_sequence.h"

namespace callbacks {
class CProgressReporterAppendFiles;
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CAppendResult;
class CDataFrame;
class CDataFrameChangerComplete;
class CDataset;
class CFlag;
class CFlagRuleDefinition;
class CModSettingsAppend;
class CRevision;
class CWorkbook;
class CWorkbookChangerImport;
struct SAeolyxAppendSettings;
struct SDatasetDatabaseLink;
struct SDateTime;

// The failure of a modification whose kind has no runner in this program.
inline constexpr char kModificationNotAvailableKey[] = "ERROR_MODIFICATION_NOT_AVAILABLE";

class CDatasetChanger : public callbacks::CCallbackTransmitter {
 public:
  // Kind 100001: the text-import settings a file was read with. Recorded by
  // the importer, never applied.
  using CModSettingsTextFileRead = aeolyx_engine_lib::CModSettingsTextFileRead;

  // The runner of one kind: applies the settings to the dataset and answers
  // with results (null when nothing was applied). Runners may throw; the
  // changer reports the failure and restores the dataset.
  using FRunner = std::function<std::shared_ptr<IModResults>(CDatasetChanger& changer, IModSettings& settings,
                                                             CDataset& dataset)>;
  // Installs the runner of a kind and answers the one it replaces; an empty
  // function removes the kind's runner. The layers that hold runners
  // install them from their registration calls. A kind without a runner
  // fails with kModificationNotAvailableKey.
  static FRunner SetRunner(std::int32_t kind, FRunner runner);
  // What an undo gives back outside the frame, for kinds that change the
  // dataset beside it: reads what it needs from the revision before the
  // frame is touched and leaves in apply the step that gives it back once
  // the frame is restored (empty when nothing is to be given back). False
  // when the revision cannot be read: the undo then changes nothing.
  using FUndoer =
      std::function<bool(const CRevision& revision, std::function<void(CDataset&)>& apply)>;
  // Installs the undoer of a kind and answers the one it replaces.
  static FUndoer SetUndoer(std::int32_t kind, FUndoer undoer);

  // The runner of kind 100002 (dataset_changer_flags.cpp): empty results
  // for settings of another class or dataset and for frames whose step is
  // shorter than a minute; otherwise every rule in order over the frame
  // (limited to the settings' period) on one complete changer. Then, when
  // something was flagged or the settings come from an import, the stale
  // calculated columns are recalculated.
  std::shared_ptr<IModResults> ExecuteFlagRules(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100003 (dataset_changer_flags.cpp): empty results
  // for settings of another class or dataset and for a rename without the
  // old ID; otherwise the flags renamed, removed, added or replaced and the
  // special-purpose IDs set on a basic changer, the rules that set a
  // renamed flag following it (the frame's shear filter follows in the
  // frame), the rules that set a removed flag dropped and the calculated
  // columns computed again.
  std::shared_ptr<IModResults> AddRemoveModifyFlags(IModSettings& settings, CDataset& dataset);
  // Its undoer: the rules that followed a rename take the old ID back once
  // the frame is restored; results that do not read give the frame back
  // alone.
  static bool PrepareFlagDefinitionsUndo(const CRevision& revision, std::function<void(CDataset&)>& apply);
  // The runner of kind 100004 (dataset_changer_flags.cpp): empty results
  // for settings of another class or dataset; otherwise the dataset's rules
  // compared with the settings' list (added, changed and removed rules,
  // matched by flag ID) and, when they differ, replaced by it; the database
  // link dropped when it cannot store flag rules.
  std::shared_ptr<IModResults> AddRemoveModifyFlagRules(IModSettings& settings, CDataset& dataset);
  // Its undoer: the earlier list the results keep comes back with the
  // frame; a record kept without one gives the frame back alone.
  static bool PrepareFlagRuleListUndo(const CRevision& revision, std::function<void(CDataset&)>& apply);
  // The runner of kind 100006: empty before-and-after results, unchanged,
  // for settings of another class, of another dataset or without columns;
  // otherwise the deletion applied to the frame ("Deleting data...").
  std::shared_ptr<IModResults> DeleteData(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100010: empty before-and-after results, unchanged,
  // for settings of another class or dataset or of an unknown adjustment;
  // otherwise the adjustment applied to the frame with its status text.
  std::shared_ptr<IModResults> PerformSpecialAdjustments(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100013 (dataset_changer_calibration.cpp): empty
  // before-and-after results for settings of another class or dataset;
  // otherwise each new calibration history, in column-ID order, is stored
  // on its mean column and the column's statistic columns, or stored and
  // applied to their values, by the settings' action. A column that cannot
  // take it, or would not change, gets a status text and is skipped. The
  // results list every column when anything changed, and nothing
  // otherwise.
  std::shared_ptr<IModResults> ChangeCalibration(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100009 (dataset_changer_scale_offset.cpp): empty
  // before-and-after results for settings of another class or dataset;
  // otherwise the settings applied to the frame ("Applying scale/offset
  // changes..."), the after statistics recorded when a value changed.
  std::shared_ptr<IModResults> ApplyScaleAndOffset(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100012 (dataset_changer_time_shift.cpp): empty
  // before-and-after results for settings of another class or dataset;
  // otherwise the whole dataset given a new start, or the values of the
  // listed columns in the range moved by whole steps (the frame growing at
  // either end as needed). A shift that would overflow the tick arithmetic
  // or grow the frame past what it holds throws
  // callbacks::general_exception "ERROR_TIME_SHIFT_OUT_OF_RANGE" before
  // anything changes.
  std::shared_ptr<IModResults> ApplyTimeShift(IModSettings& settings, CDataset& dataset);
  // The runner of kind 100020 (dataset_changer_shear_model.cpp): the frame
  // takes a copy of the settings' shear model when it differs from its own
  // (made for the frame first when it has none); the results say whether
  // it did. Nothing is recalculated: the model changes no values.
  std::shared_ptr<IModResults> UpdateShearModel(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 200002: empty before-and-after results for settings
  // of another class or dataset; otherwise the pending instructions applied
  // to the current frame (a flag the frame lacks is added, with the warning
  // "WARNING_FLAG_DEFAULT_FLAG_CREATED"). The "before" statistics are taken
  // when a session starts; the close of a session answers the session's
  // results with the "after" statistics.
  std::shared_ptr<IModResults> FlagSegments(IModSettings& settings, CDataset& dataset);
  // The runner of kind 100019 (dataset_changer_power_curve_validity.cpp):
  // empty before-and-after results for settings of another class or
  // dataset; otherwise the validity analysis runs on the frame under its
  // own filter, and the hub-height speed column (with its statistic
  // columns) takes each considered variable's flag over the steps at which
  // the variable is out of range; a flag the frame does not define is left
  // out. The statistics of every column before and after are recorded.
  std::shared_ptr<IModResults> FlagPowerCurveValidity(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100018 (dataset_changer_icing.cpp): empty results
  // for settings of another class or dataset; otherwise the icing periods
  // flagged on the settings' columns, and the database link dropped when
  // flagged segments cannot be stored there and something was flagged.
  std::shared_ptr<IModResults> FlagIcingEvents(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100005 (dataset_changer_tower_shading.cpp): empty
  // results for settings of another class or dataset or without rules;
  // otherwise each tower-shading rule executed within its date range on
  // one complete changer, its records under its name, and the database
  // link dropped when flagged segments cannot be stored there and
  // something was flagged.
  std::shared_ptr<IModResults> FlagTowerShading(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100007 (dataset_changer_combine.cpp): no new
  // columns for settings of another class or dataset or without an enabled
  // pair; otherwise per enabled pair whose sensors exist a calculated mean
  // speed at their mean height by the settings' method, with SD and
  // maximum columns when both sensors have them, the sensors hidden when
  // asked, and each new column recorded once calculated.
  std::shared_ptr<IModResults> CombineAnemometers(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100008 (dataset_changer_combine.cpp): no new
  // columns for settings of another class or dataset or without columns;
  // otherwise a calculated primary-backup direction over the listed vanes
  // at the first one's height, an SD column alike over their SD columns
  // when at least two have one, the vanes hidden when asked.
  std::shared_ptr<IModResults> CombineDirectionSensors(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100011 (dataset_changer_tower_distortion.cpp):
  // empty before-and-after results for settings of another class or
  // dataset; otherwise the correction applied to the frame ("Correcting
  // tower distortion..."), the database link dropped when it cannot store
  // changed values and something was corrected.
  std::shared_ptr<IModResults> CorrectTowerDistortion(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100017 (dataset_changer_gap_filling.cpp): results
  // naming the settings' dataset and the frame's nickname, and nothing
  // else, for settings of another class or dataset; otherwise the gaps of
  // the frame filled by the settings ("Filling gaps..."), the database
  // link dropped when it cannot store changed values and the fill
  // completed.
  std::shared_ptr<IModResults> FillGaps(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100014 (dataset_changer_vertical_extrapolation.cpp):
  // no new columns for settings of another class or dataset; otherwise the
  // columns the settings ask for synthesised in the current frame, its
  // calculated columns prepared, and the database link dropped when it
  // cannot store new columns and a column was made.
  std::shared_ptr<IModResults> ExtrapolateVertically(IModSettings& settings, CDataset& dataset);

  // The runner of kind 200001 (dataset_changer_config_change.cpp): empty
  // configuration-change results for settings of another class; otherwise
  // the change applied to the frame on a complete changer, which then
  // repairs the frame. The step that closes a session keeps a copy of the
  // changed frame in the results.
  std::shared_ptr<IModResults> ChangeConfiguration(IModSettings& settings, CDataFrame& frame);

  // The runner of kind 100015: each file is read into a workbook of its
  // own and the first dataset read is appended to the frame; the receiver,
  // when it reviews append settings, confirms the first file and decides
  // on files whose append left conflicts. Cancelled results without a
  // receiver.
  std::shared_ptr<IModResults> AppendFiles(IModSettings& settings, CDataFrame& frame);
  // The runner of kind 100016: the settings' source frame appended to the
  // frame; "FAILED_TO_CREATE_CModSettingsAppend" for other settings.
  std::shared_ptr<IModResults> AppendDataFrame(IModSettings& settings, CDataFrame& frame);
  // Reads the reporter's current file into `into`; true when it was read
  // and gave a dataset. The outcome goes into the current file's result,
  // and the converter answers into the settings for the next files.
  bool ImportFileForAppend(callbacks::CProgressReporterAppendFiles& reporter, CWorkbookChangerImport& importer,
                           CModSettingsAppend& settings, CWorkbook& into);
  // The files of the settings, one after the other, appended through the
  // master's changer; false when the user cancelled the append.
  bool AppendEachFile(CModSettingsAppend& settings, CDataFrame& frame, CDataFrameChangerComplete& master,
                      callbacks::CProgressReporterAppendFiles& reporter);
  // One append of a source frame; true when no decision of the user can
  // help (done, failed, cancelled or unresolvable), false when conflicts or
  // roster problems are left that other settings may resolve.
  bool AppendImportedDataFrame(SAeolyxAppendSettings& settings, CDataFrameChangerComplete& master,
                               const CDataFrame& source, CAppendResult& result);
  // After a complete changer on the frame ended: its stale calculated
  // columns are computed anew, on a changer that finishes nothing so that
  // the fresh values stay.
  void RecalculateStaleColumns(CDataFrame& frame);

  explicit CDatasetChanger(CDataset& dataset);
  CDatasetChanger(const CDatasetChanger&) = delete;
  CDatasetChanger& operator=(const CDatasetChanger&) = delete;
  ~CDatasetChanger() override;

  // Applies the modification (one step of a session when the settings carry
  // a tag) and records it; empty results when nothing was applied. No
  // exception of a runner leaves it.
  std::shared_ptr<IModResults> ApplyModification(IModSettings& settings,
                                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  // Restores the dataset to its state before the top revision and pops it.
  // False, changing nothing, when it cannot.
  bool UndoLastRevision();
  // Ends the session of the tag that the top revision keeps: its settings
  // and results are written into its snapshots, so no revision carries the
  // tag any more and the change stays as the dataset's last one. False,
  // changing nothing, when the top revision does not carry the tag.
  bool ReleaseTaggedTopRevision(const std::string& tag);

  // The whole dataset.
  // An empty ID throws std::runtime_error; false when the workbook refuses
  // the ID or it is the current one. A nickname the workbook made from the
  // old ID goes.
  bool SetDatasetID(const std::string& newID);
  bool AddHistoryNote(const std::string& text);
  // A note of what the program did to the dataset beside the user's edits
  // (what a database import kept, dropped or cut): added now whatever
  // notes the dataset holds; the workbook is changed, the database link's
  // changed mark stays as it was. Nothing for an empty text.
  void AddProgramNote(const std::string& text);
  void SetDatabaseLink(const SDatasetDatabaseLink& link);
  // The source's properties and a copy of its current frame.
  void CopyDatasetFrom(const CDataset& source);
  // The same with the source's revisions (without session copies).
  void CopyDatasetWithHistoryFrom(const CDataset& source);
  // A copy with history whose frame's special-purpose flags are the
  // defaults, linked to no database record.
  void DuplicateDataset(const CDataset& source);
  // The form written into a new workbook file. `retainHistory`,
  // `retainReviewerEvents`: what the export keeps. The copy never carries
  // the database link: its connection and stored password stay behind.
  void CopyDatasetForExport(const CDataset& source, bool retainHistory, bool retainReviewerEvents);
  // Revisions of changes made before or outside the changer.
  void RecordFileImport(const CTextFileReadSettings& settings, const IModResults& results);
  void RecordModificationAndReplaceFrame(const IModSettings& settings, const IModResults& results,
                                         CDataFrame& newFrame, const SDateTime& start, const SDateTime& end);
  // Drops the values kept by the revision with the ID and all older ones;
  // true when any were dropped.
  bool TrimThisAndOlderRevisions(const std::string& revisionID);
  // A dataset without flag rules takes the user's favourite flag rules
  // (dataset_changer_flag_rules.cpp), their flags made present in the
  // current frame; a rule without a family ID, or with one taken, gets the
  // next free one. A dataset with rules keeps them.
  void ApplyFavouriteFlagRules();
  // Gives the frame the flag of each rule whose flag ID it lacks: the
  // favourite flag of that ID, else a new flag ("Auto-generated flag",
  // hidden, excluded) under the ID made unique, taking the definition of
  // the template flag of that ID when there is one; the rule then names the
  // flag given.
  void EnsureFlagsOfFlagRules(const std::vector<CFlag>& templateFlags, CDataFrame& frame,
                              std::vector<CFlagRuleDefinition>& rules);

  // The key to the model's mutable accessors: code that writes the model
  // while this changer lives writes with it.
  CModelWriteKey WriteKey() const { return CModelWriteKey(); }

 protected:
  // `finish` false: the destruction clears nothing (the resampled frames
  // still go when revisions were added).
  CDatasetChanger(CDataset& dataset, bool finish);

 private:
  std::shared_ptr<IModResults> ApplySingleModification(IModSettings& settings);
  std::shared_ptr<IModResults> ApplySessionStep(IModSettings& settings);
  std::shared_ptr<IModResults> RunModification(IModSettings& settings);
  // Runs the runner, reporting an escaping exception; null then.
  std::shared_ptr<IModResults> RunReportingFailure(IModSettings& settings);
  void ReportFailure(const std::string& statusText, const std::string& key, std::int32_t code) const;
  // Restores the current frame from the revision's snapshot (the frame is
  // untouched when that fails) and renames its columns.
  bool RestoreFrame(const CRevision& revision);
  void DecideDatabaseLink(const IModSettings& settings, const IModResults* results);
  void ReplaceCurrentFrame(std::unique_ptr<CDataFrame> frame);
  // The source's properties and, `withHistory`, its revisions (without
  // session copies); the frame stays.
  void CopyPropertiesFrom(const CDataset& source, bool withHistory);
  // Writes the session copies of the top revision into its snapshots.
  void FinishSessionRevision();
  // After the undo of a whole-dataset time shift, whose frame started at
  // `shiftedStart`, the reviewer events go back with the data
  // (dataset_changer_time_shift.cpp).
  void UndoReviewerEventShift(const CRevision& revision, const SDateTime& shiftedStart);

  CDataset* m_pDataset;  // never owned, never null
  std::int64_t m_iRevisionCountAtStart;
  bool m_bRefreshOnDestruction = true;
};

// Moves a dataset's reviewer events as a whole-dataset time shift from one
// start to another moves its data: by the difference of the starts (the
// same instant only re-expressed in the new zone), then written in the
// new start's zone.
void MoveReviewerEvents(CEventSequence<std::string>& events, const SDateTime& from, const SDateTime& to);

// Installs the runners of the editing layer's kinds (every kind of the
// dispatch table but the append of files, whose runner reads files).
void RegisterDatasetChangerRunners();

// A dataset changer whose end finishes nothing, for changes of properties
// that leave the data and its caches valid.
class CDatasetChangerCC final : public CDatasetChanger {
 public:
  explicit CDatasetChangerCC(CDataset& dataset) : CDatasetChanger(dataset, false) {}
};

}  // namespace aeolyx_engine_lib
