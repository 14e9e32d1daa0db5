#pragma once
// The time-aligned table of one dataset: data columns on one time grid (a
// reference date and a step) with one number of time steps, the dataset's
// metadata, its flags, its append settings and its shear model. Frames are
// also built without a dataset ("orphans") by analyses and results.
//
// Readers use the frame or its query view; every change goes through a
// changer. A frame takes no lock but that of the index behind
// FindColumnByID, which readers on several threads share; frames are built
// on worker threads, so the frame keeps no state shared with other frames
// except the atomic counter that numbers them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/attachment.h"
#include "engine/model/frame/change_stamp.h"
#include "engine/model/frame/data_frame_metadata.h"
#include "engine/model/workbook/model_write_key.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_series.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CColumnExpression;
class CDataColumn;
class CDataFrameSpy;
class CDataset;
class CFilterCriteria;
class CShearModel;
class CTimeSeriesHelper;
struct SAeolyxAppendSettings;
struct SUnits;

class CDataFrame : public virtual CTimeContext, public virtual ITimeSeries {
 public:
  // An empty frame (no columns, no grid, no steps) with the next frame
  // number and default metadata.
  CDataFrame();
  // The same, owned by the dataset.
  explicit CDataFrame(CDataset* dataset);
  // Takes over the other frame: its number, dataset, revision ID, append
  // settings, properties and columns. The other frame ends cleared, without
  // append settings.
  CDataFrame(CDataFrame&& other);
  CDataFrame(const CDataFrame&) = delete;
  CDataFrame& operator=(const CDataFrame&) = delete;
  ~CDataFrame() override;

  // The time series.
  const SDateTime& GetReferenceDate() const override { return CTimeContext::GetReferenceDate(); }
  const std::int64_t& GetTimeStep() const override { return CTimeContext::GetTimeStep(); }
  const SDateTime& GetStart() const override { return CTimeContext::GetReferenceDate(); }
  std::int64_t GetNumberOfTimeSteps() const override { return static_cast<std::int64_t>(m_nTimeSteps); }
  // Calendar chains are copied from the prefabricated ones of the query view
  // when the zone's UTC offset is theirs (an hour outside 0..23, a day
  // outside 1..365 or a month outside 1..12 then throws std::out_of_range);
  // another offset is computed from scratch, with a trace line.
  CSegmentChain GetHourOfDaySegmentChain(std::int32_t hour, const SDateTime& zone) const override;
  CSegmentChain GetDayOfYearSegmentChain(std::int32_t day, const SDateTime& zone) const override;
  CSegmentChain GetMonthOfYearSegmentChain(std::int32_t month, const SDateTime& zone) const override;
  CSegmentChain GetYearSegmentChain(std::int32_t year, const SDateTime& zone) const override;
  // The steps of the hour of the day on the day of the year.
  CSegmentChain GetDayHourSegmentChain(std::int32_t hour, std::int32_t day, const SDateTime& zone) const;

  // Lifetime.
  // Deletes the columns; no grid, no steps, default metadata, no flags. The
  // dataset, revision ID, frame number, append settings and shear model stay.
  void Clear();
  // Everything but the columns, the frame number, the dataset and the
  // revision ID: grid, metadata, step count, the resampled switch, the flags,
  // a copy of the append settings and a copy of the shear model (made for
  // the other frame when it has none; the other frame is not changed).
  void CopyPropertiesFrom(const CDataFrame& other);
  // The other frame's properties and columns (this frame's columns are
  // deleted); the columns move their dataset references onto this frame's
  // dataset. The other frame ends cleared.
  void TakeContentsFrom(CDataFrame& other);
  // Made and initialised for this frame on first use.
  CShearModel& GetShearModel();
  // Empty for an orphan frame.
  std::string GetDatasetID() const;
  // The nickname, then " [" + dataset ID + "]" when there is a dataset ID.
  std::string GetDescription() const;
  // Clears every column's cache in the mode (1 everything, 0 flags only).
  void ClearCache(std::int32_t mode);

  // What the layers above keep with the frame, made on their first request
  // and kept until the frame goes.
  enum EAttachment : std::size_t { QUERY_VIEW = 0, GENERATED_COLUMNS = 1, ATTACHMENT_COUNT = 2 };
  const CAttachmentSlot& GetAttachmentSlot(EAttachment which) const { return m_aAttachments[which]; }
  // The read-only query view: made by the views layer, which defines this,
  // on first request.
  CDataFrameSpy& GetSpy() const;
  // The valid values of the columns under the filter, as the data-recovery
  // analyses count them: the columns times the selected steps as the
  // possible count, and the values at steps whose flags pass the flag
  // manager's selection (selected and excluded flags) as the total
  // (CountDataRecovery with the flags that count in calculations; defined
  // in data_recovery_count.cpp).
  void CountValidValues(const std::vector<std::string>& columnIDs, const CFilterCriteria& filter,
                        std::uint64_t& possibleCount, std::uint64_t& totalCount,
                        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const;
  // Drops the calendar chains (once no kind is being built) and whatever
  // the layers above derived from the frame; changers call it when they
  // finish.
  void ClearDerivedObjects() const;
  // Background work of the layers above ends before this returns.
  void StopAttachedWork() const;

  // Columns (null slots are skipped everywhere).
  // Exact match; null for an empty ID or when none matches.
  CDataColumn* FindColumnByID(const std::string& id) const;
  // The column of the key when the key names this frame: the frame's
  // dataset and revision, or an orphan frame for a key without a dataset.
  CDataColumn* FindColumnByTriKey(const TriKey& key) const;
  // The first column, or all columns, a column finder over this frame
  // finds for the expression, in the finder's order.
  CDataColumn* FindFirstColumn(const CColumnExpression& expression) const;
  std::vector<CDataColumn*> FindColumns(const CColumnExpression& expression) const;
  // The columns of the IDs that have one, in ID order.
  std::vector<CDataColumn*> FindColumnsByIDs(const std::vector<std::string>& ids) const;
  std::vector<CDataColumn*> GetColumns() const;
  std::vector<std::string> GetColumnIDs() const;
  // One key per column: the frame's dataset ID, no revision, the column ID.
  std::vector<TriKey> GetCurrentColumnKeys() const;
  // The columns that are not statistics of another column, calculated ones
  // only when asked for, in frame order.
  std::vector<CDataColumn*> GetPrincipalColumns(bool includeCalculated) const;

  // Column IDs.
  // A valid ID that no column has, ignoring case.
  bool IsColumnIDAvailable(const std::string& id) const;
  // The proposal when available; otherwise it (or, for an invalid
  // proposal, the default column ID and " (1)") counted up with a number in
  // parentheses until available.
  std::string MakeUniqueColumnID(const std::string& proposal) const;
  // Makes a column of no frame ready to receive values for this frame: the
  // ID, type, subtype, height and units, the missing value at every step
  // and a neutral calibration from the reference date
  // (data_frame_orphan_column.cpp). A frame's column is refused with
  // std::runtime_error.
  void PrepareOrphanColumn(const std::string& id, std::int32_t type, std::int32_t subtype, const SUnits& units,
                           float height, CDataColumn& column) const;
  // A change of case only, or a free new ID; false when either trims to
  // nothing.
  bool CanRenameColumn(const std::string& oldID, const std::string& newID) const;
  // The column whose ID equals the old ID ignoring case takes the new ID,
  // unchecked, and every column renames its references to it; false when
  // the texts are equal or no column has the old ID.
  bool RenameColumn(const std::string& oldID, const std::string& newID);
  // The column's unit belongs to its type and agrees with the frame's first
  // column of the same quantity.
  bool AreColumnUnitsConsistent(const CDataColumn& column) const;

  // Consistency and comparison.
  bool HasUniqueColumnIDs() const;
  // Every slot holds a column with a valid ID, the IDs are unique, and
  // every column is consistent in itself.
  bool IsConsistent() const;
  // Same grid, metadata, flags, append settings and column definitions
  // (matched by ID); values, frame number, dataset, revision and shear model
  // are not compared.
  bool IsEqualTo(const CDataFrame& other) const;

  // Measured columns first, then calculated ones, the auto-generated last;
  // null slots at the end; stable otherwise. True when the order of IDs
  // changed.
  bool SortColumns();

  // Automatic names.
  // Writes the naming context of every column: latest boom orientation, the
  // frame's boom-orientation switch, and the counts and positions by type,
  // height level and calculated columns in the level.
  void UpdateColumnNamingCounters();
  // Names every column by the display settings' naming: mean columns first
  // (made unique with letters), quality columns again after them, then
  // statistic and calculated columns, a calculation named as a measured
  // column is with " (calculated)" after it.
  void UpdateAutomaticColumnNames();

  // Binary record (schema 2): the grid, the metadata, the flag manager, the
  // append settings as an own-class pointer record, the number of steps (0
  // when the archive leaves values out), the columns as registered
  // polymorphic pointers and the shear model as an own-class pointer
  // record. Reading fills a new frame and takes it over only when the whole
  // record was read, so a failed read leaves this frame as it was; records
  // of schemas 0 and 1 (no shear model) keep this frame's shear model.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // The description written into XML exports of datasets, inside the
  // element the caller opens: the properties, the period of record, the
  // step and the columns with their calibration periods. Never read.
  void save(cereal::XMLOutputArchive& ar) const;
  // Reads an IEA Task 43 station object (the archive is on it) into this
  // new, empty frame: nickname, location (not known unless both
  // coordinates are given and read), station type, notes, and one column
  // per measurement point with its statistic columns linked to it.
  // The grid starts at the newest calibration event of the first point,
  // with a 10-minute step. Missing mandatory members throw cereal::Exception;
  // "update_at" may be missing, as a dataset without revisions writes it.
  void LoadIEATask43(cereal::JSONInputArchive& ar);
  // Writes this frame's members into the station object the archive is in:
  // "name" (the dataset ID), signed decimal degrees (none for a location
  // not known, which the data model cannot hold), the station type,
  // "notes" when there is a site description, "update_at" (when the
  // dataset's last revision was made) when it has revisions, and one
  // measurement point per measured mean column with a logger configuration
  // per calibration event.
  void WriteIEATask43Station(cereal::JSONOutputArchive& ar) const;

  // The stamp of the column list (change_stamp.h): every writer of the
  // slots takes a new one, GetColumnSlotsForWriting included, whether it
  // changes them or not. A column's ID has a stamp of its own
  // (CDataColumn::GetIDChangeStamp).
  std::uint64_t GetColumnListStamp() const { return m_uColumnListStamp; }

  // Read access to the members; writers use the ...ForWriting accessors,
  // which take the model's write key (model_write_key.h). The columns are
  // read through GetColumns, FindColumnByID and, slots included,
  // GetColumnSlots.
  const SDataFrameMetadata& GetMetadata() const { return m_metadata; }
  const CFlagManager& GetFlagManager() const { return m_flagManager; }
  const std::vector<std::unique_ptr<CDataColumn>>& GetColumnSlots() const { return m_apColumns; }
  // Null when the frame has none.
  const SAeolyxAppendSettings* GetAppendSettings() const { return m_pAppendSettings.get(); }
  // Null until GetShearModel made one.
  const CShearModel* GetExistingShearModel() const { return m_pShearModel.get(); }
  bool GetLinksChecked() const { return m_bLinksChecked; }
  bool GetNoAutomaticColumns() const { return m_bNoAutomaticColumns; }
  std::uint64_t GetFrameNumber() const { return m_nFrameNumber; }
  CDataset* GetDataset() const { return m_pDataset; }
  const std::string& GetRevisionID() const { return m_idRevision; }
  bool IsResampled() const { return m_bResampled; }
  // The prefabricated calendar chains, derived from the frame and filled by
  // its query view under the mutex.
  std::mutex& GetTimeSeriesHelperMutex() const { return m_helperMutex; }
  std::shared_ptr<CTimeSeriesHelper>& GetTimeSeriesHelperSlot() const { return m_pTimeSeriesHelper; }

  // Write access, for the holders of the write key.
  SDataFrameMetadata& GetMetadataForWriting(const CModelWriteKey&) { return m_metadata; }
  CFlagManager& GetFlagManagerForWriting(const CModelWriteKey&) { return m_flagManager; }
  // Takes a new column-list stamp: the slots must not be written through
  // the reference after the caller's change is done.
  std::vector<std::unique_ptr<CDataColumn>>& GetColumnSlotsForWriting(const CModelWriteKey&) {
    m_uColumnListStamp = TakeNewChangeStamp();
    return m_apColumns;
  }
  std::uint64_t& GetNumberOfTimeStepsForWriting(const CModelWriteKey&) { return m_nTimeSteps; }
  std::unique_ptr<SAeolyxAppendSettings>& GetAppendSettingsForWriting(const CModelWriteKey&) {
    return m_pAppendSettings;
  }
  std::unique_ptr<CShearModel>& GetShearModelForWriting(const CModelWriteKey&) { return m_pShearModel; }
  bool& GetLinksCheckedForWriting(const CModelWriteKey&) { return m_bLinksChecked; }
  bool& GetNoAutomaticColumnsForWriting(const CModelWriteKey&) { return m_bNoAutomaticColumns; }
  CDataset*& GetDatasetForWriting(const CModelWriteKey&) { return m_pDataset; }
  std::string& GetRevisionIDForWriting(const CModelWriteKey&) { return m_idRevision; }
  bool& GetResampledForWriting(const CModelWriteKey&) { return m_bResampled; }

 private:
  SDataFrameMetadata m_metadata;
  CFlagManager m_flagManager;
  std::vector<std::unique_ptr<CDataColumn>> m_apColumns;
  std::uint64_t m_uColumnListStamp = TakeNewChangeStamp();
  std::uint64_t m_nTimeSteps = 0;
  std::unique_ptr<SAeolyxAppendSettings> m_pAppendSettings;
  std::unique_ptr<CShearModel> m_pShearModel;
  // The prefabricated calendar chains (CDataFrameQuery::GetTimeSeriesHelper);
  // analyses on worker threads ask for them at once.
  mutable std::mutex m_helperMutex;
  mutable std::shared_ptr<CTimeSeriesHelper> m_pTimeSeriesHelper;
  // The turbulence-intensity links were checked.
  bool m_bLinksChecked = false;
  // Set once the frame's calculated columns were frozen: no automatic
  // calculated columns are wanted, and a speed column's link to its
  // turbulence-intensity column stays valid without a calculator.
  bool m_bNoAutomaticColumns = false;
  // Process-wide serial number of the frame.
  std::uint64_t m_nFrameNumber;
  CDataset* m_pDataset = nullptr;  // the owner; null for an orphan frame
  std::string m_idRevision;        // empty for a dataset's current frame
  bool m_bResampled = false;       // built by resampling
  std::array<CAttachmentSlot, ATTACHMENT_COUNT> m_aAttachments;

  // Column ID -> position in m_apColumns, so that finding a column of a
  // wide frame reads one column, not all. The columns change without the
  // frame knowing: a position is checked before it is used, appended
  // columns are added as lookups meet them, and the index is made anew
  // when a column is found elsewhere.
  mutable std::mutex m_mtxColumnPositions;
  mutable std::unordered_map<std::string, std::size_t> m_mapColumnPositions;
  mutable std::size_t m_nColumnsPositioned = 0;
};

// Free functions over lists of columns.
std::vector<std::string> GetColumnIDs(const std::vector<CDataColumn*>& columns);
std::vector<TriKey> GetTriKeys(const std::vector<CDataColumn*>& columns);
std::vector<TriKey> MakeTriKeys(const std::vector<std::string>& columnIDs, const std::string& datasetID);
std::vector<TriKey> RekeyToDataset(const std::vector<TriKey>& keys, const std::string& datasetID);
// "'a', 'b' and 'c'".
std::string JoinQuotedColumnIDs(const std::vector<CDataColumn*>& columns);
// The frame of the first column when every column of the list belongs to
// it; null otherwise and for an empty list.
CDataFrame* GetCommonDataFrame(const std::vector<CDataColumn*>& columns);

}  // namespace aeolyx_engine_lib
