#pragma once
// One dataset of a workbook: the named owner of a current data frame and of
// everything that belongs to the dataset rather than to the frame: its
// history of changes, its notes and reviewer events, its flag rules, the
// frames of earlier revisions rebuilt on demand, the frames resampled from
// it and its database link.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/model/flags/flag_rule_manager.h"
#include "engine/model/modifications/revision_stack.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "engine/vocabulary/time/event_sequence.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataFrame;
class CDataset;
class CWorkbook;
class ITimeContext;
class IModResults;
class IModSettings;

// Makes the dataset's current frame on another grid (the caller holds the
// dataset's lock for resampling); null when it cannot. Filled by the layer
// that resamples (RegisterDataFrameResampler); without one nothing is
// resampled.
using FResampleDataFrame = std::unique_ptr<CDataFrame> (*)(CDataset& dataset, const ITimeContext& grid,
                                                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
void RegisterDataFrameResampler(FResampleDataFrame resampler);

class CDataset {
 public:
  // Both take the next serial number and run Reset; the second then names
  // its workbook.
  CDataset();
  explicit CDataset(CWorkbook* workbook);
  CDataset(const CDataset&) = delete;
  CDataset& operator=(const CDataset&) = delete;
  virtual ~CDataset();

  // Empty ID and text, active, no history, notes, reviewer events, rules or
  // database link, a new empty current frame (which takes the preferences'
  // defaults), outside any workbook.
  void Reset();

  // Frames.
  // True for an empty ID (the current state) or an ID of the history.
  bool HasRevision(const std::string& revisionID) const;
  // The current frame for an empty ID; otherwise the frame of that
  // revision, rebuilt from its snapshot once and kept. Throws
  // callbacks::general_exception "ERROR_UNABLE_TO_FIND_DATAFRAME_ARCHIVE"
  // for an unknown ID and "ERROR_FAILED_TO_UNSERIALIZE_DATAFRAME_FROM_ARCHIVE"
  // when rebuilding fails. Safe to call from several threads at once.
  CDataFrame* GetDataFrame(const std::string& revisionID);
  // The current frame when the grid is unset (no valid reference date or a
  // step not above 0) or the current frame lies on it (compatible, in the
  // same offset); otherwise the first frame of the resampled list on that
  // grid, made on a miss by the registered resampler (progress through the
  // receiver) and kept; null when it cannot be made. Safe to call from
  // several threads at once: each grid is resampled once, by the first
  // thread that asks; the others wait for it. Null also for a frame whose
  // making waits, through the frames its columns read, for a frame this
  // thread makes. The frame stays valid until a dataset changer empties
  // the list.
  CDataFrame* GetResampledDataFrame(const ITimeContext& grid,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

  // The dataset takes the ID: the resampled frames go, and the current
  // frame's role expressions that named the old ID name the new one.
  // Whether anything changed; the changer that renames checks the ID first.
  bool ChangeDatasetID(const std::string& newID);

  // State.
  // The linked database holds edited properties, or the history differs
  // from the one at the last save or load.
  bool IsModified() const;
  // The revisions, from the oldest, that the database holds; 0 without a
  // link.
  std::int64_t GetNumberOfRevisionsInDatabase() const;
  // The linked database holds edited properties or another history than
  // the dataset's, whatever the workbook file holds; true without a link.
  bool IsChangedSinceExport() const;
  SDBConnectionProperties GetDBConnectionProperties() const;
  // The dataset came from one of these database datasets over this named
  // connection, which reached `reached` (IsSameDatabaseAsLink).
  bool IsLinkedToDatabaseDataset(const SDBConnectionProperties& connection, const SReachedDatabase& reached,
                                 const std::vector<std::string>& databaseIDs) const;
  // A copy of the results the top revision keeps when it is tagged with the
  // settings' session tag, its settings equal these, and its results are new
  // columns or before-and-after values; null otherwise.
  std::unique_ptr<IModResults> GetResultsOfRepeatedModification(const IModSettings& settings) const;
  // The user notes, newest first: each the local date and time, a rule of
  // dashes, the line break, the note and the line break, then the line
  // break once more.
  std::string GetUserNotesText(const std::string& lineBreak) const;

  // Changes, through the dataset changer.
  // ID, text, active switch, notes, reviewer events, flag rules and a copy of
  // the database link when the source's link names a database entry. The
  // frame and the history stay.
  void CopyPropertiesFrom(const CDataset& source);
  // Drops the database link and the database identifiers of the current
  // frame's flags.
  void DisconnectFromDatabase();

  // Binary: u16 schema (2 for a dataset linked to a database, 1
  // otherwise), the epoch text, ID, text, active switch, the current
  // frame, the history (trimmed in a copy to the disk limit of the undo
  // preferences), reviewer events, user notes, the flag rules (u16 schema
  // 0 and the rule list) and, in schema 2, the database link
  // (dataset_database_link_archive.h). Reading accepts schemas 0 to 2 and
  // drops empty user notes.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // Unique in its workbook when compared ignoring case.
  std::string m_sDatasetID;
  // A second free text, set by the reader of older workbook files.
  std::string m_sText;
  // Checked in the dataset lists; analyses across the workbook use the
  // active datasets.
  bool m_bActive = true;
  std::unique_ptr<CDataFrame> m_pDataFrame;  // the current state; never null
  CRevisionStack m_revisionStack;
  CEventSequence<std::string> m_esReviewerEvents;
  CEventSequence<std::string> m_esUserNotes;
  CFlagRuleManager m_flagRuleManager;
  // Run-time identity; the first dataset of the process has 1.
  std::int64_t m_nSerialNumber;
  CWorkbook* m_pWorkbook = nullptr;  // the owner; null outside a workbook
  // Frames of earlier revisions by revision ID, rebuilt on demand.
  std::map<std::string, std::unique_ptr<CDataFrame>> m_mapArchivedDataFrames;
  // Frames resampled from the current frame for analyses; dropped whenever
  // a dataset changer finishes.
  std::vector<std::unique_ptr<CDataFrame>> m_lstResampledDataFrames;
  // Guards the building of archived frames and every search and extension
  // of the resampled list.
  mutable std::mutex m_mutex;
  std::unique_ptr<SDatasetDatabaseLink> m_pDatabaseLink;  // null when not linked
};

}  // namespace aeolyx_engine_lib
