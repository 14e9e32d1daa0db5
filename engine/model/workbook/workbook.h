#pragma once
// The engine's in-memory workbook: the owner of the datasets, in the order
// of the workbook explorer, with a small addendum per dataset, the
// long-term reference period and the header of the file it was read from.
// It finds datasets and columns, keeps dataset IDs unique ignoring case,
// adds datasets under its mutex and moves datasets in from another
// workbook. Readers use its query view; writers use the changers.

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/model/frame/attachment.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CDataset;
class CWorkbookSpy;
class CSegmentChain;
class ITimeContext;
class IWorkbookAdjustment;
class TriKey;

// What the workbook keeps about one dataset beside the dataset itself.
class CDatasetAddenda {
 public:
  CDatasetAddenda() = default;
  CDatasetAddenda(const CDatasetAddenda&) = default;
  CDatasetAddenda& operator=(const CDatasetAddenda&) = default;
  virtual ~CDatasetAddenda();

  std::uint16_t m_usSchema = 1;  // written as the record's schema
  // The workbook's long-term reference period applies to the dataset.
  bool m_bLongTermReference = false;
};

// The three lines before the archive of a workbook file: the magic text,
// the version of the program that wrote it and a format number.
struct SWorkbookFileHeader {
  std::string m_sMagicText;
  std::string m_sVersionText;
  std::uint16_t m_usFormatNumber = 0;  // the highest number a reader accepts
};

class CWorkbook {
 public:
  // The read-only query view: made by the views layer, which defines this,
  // on first request, and kept until the workbook goes.
  CWorkbookSpy& GetSpy() const;

  // Work on other threads that reads the workbook without a lock (a
  // window's background computation). Every changer stops each reader, and
  // waits for it, before it changes the workbook, and so does the
  // workbook's end; a reader removes itself before it goes. Readers are not
  // owned.
  void AddBackgroundReader(IAttachment& reader);
  void RemoveBackgroundReader(const IAttachment& reader);
  void StopBackgroundReaders() const;
  // Work on other threads that reads the workbook without a lock for as
  // long as a test runs, and cannot stop in an instant (the MCP performance
  // and bootstrap tests), holds a CWorkbookChangeBlock instead: while one is
  // held no changer may start. Changers call this before anything else; it
  // throws callbacks::general_exception kWorkbookChangeDuringTestKey (3)
  // then.
  void RefuseChangeWhileBlocked() const;
  bool AreChangesBlocked() const { return m_nChangeBlocks.load() > 0; }

  // Empty; the long-term period starts at the preferences' date when they
  // ignore earlier long-term data (GetDefaultLongTermDataStart).
  CWorkbook();
  CWorkbook(const CWorkbook&) = delete;
  CWorkbook& operator=(const CWorkbook&) = delete;
  virtual ~CWorkbook();

  // Lookups. IDs compare byte for byte; nothing found gives null, -1 or an
  // empty list.
  CDataset* GetFirstDataset() const;
  // The IDs in list order; with `activeOnly` those of the active datasets.
  std::vector<std::string> GetDatasetIDs(bool activeOnly) const;
  std::vector<CDataset*> GetAllDatasets() const;
  // The datasets of the IDs, in ID order; unknown IDs skipped.
  std::vector<CDataset*> GetDatasets(const std::vector<std::string>& datasetIDs) const;
  // Null for an empty text.
  CDataset* GetDataset(const std::string& datasetID) const;
  // The same search for writers, without the shortcut.
  CDataset* FindDataset(const std::string& datasetID) const;
  std::int64_t GetIndexOfDataset(const std::string& datasetID) const;
  // The first dataset whose database key is the text; a dataset without a
  // link has an empty key.
  CDataset* FindDatasetByDatabaseKey(const std::string& databaseKey) const;
  // The column of the key in the frame of the key's revision (the current
  // frame for an empty revision ID); null also when that frame cannot be
  // rebuilt.
  CDataColumn* GetDataColumn(const TriKey& key) const;
  std::vector<CDataColumn*> GetDataColumns(const std::vector<TriKey>& keys) const;
  // The column with the key's column ID in the key's dataset's current
  // frame on the grid (CDataset::GetResampledDataFrame; the key's revision
  // is not used); null when the dataset, such a frame or the column is
  // missing. The list form leaves out keys that find nothing. Progress of
  // a resampling goes to the receiver.
  CDataColumn* GetResampledDataColumn(const TriKey& key, const ITimeContext& grid,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {}) const;
  std::vector<CDataColumn*> GetResampledDataColumns(const std::vector<TriKey>& keys, const ITimeContext& grid) const;
  // The valid values of that column, resampled to the chain's grid, at the
  // chain's steps; empty when no column is found.
  std::vector<float> GetResampledColumnValues(const TriKey& key, const CSegmentChain& chain) const;

  // State.
  bool IsModified() const;
  // True with fewer than two datasets.
  bool AreFlagsEqualInAllDatasets() const;
  bool AreFlagRulesEqualInAllDatasets() const;

  // Dataset IDs.
  // Not empty or "*" once trimmed of control characters and blanks, and no
  // dataset has the ID ignoring case.
  bool IsDatasetIDAvailable(const std::string& datasetID) const;
  // The trimmed new ID is not empty, and is the trimmed old ID ignoring case
  // or available.
  bool IsValidNewDatasetID(const std::string& oldID, const std::string& newID) const;
  // The requested text cleaned of unprintable bytes and of "+*_ =." and "-"
  // at its ends ("Dataset" when nothing is left), counted up ("Mast (1)")
  // until available.
  std::string MakeUniqueDatasetID(const std::string& requested) const;

  // Adding and moving, under the mutex. Takes the dataset, gives it a
  // unique ID and returns it; null, leaving the caller the owner, when a
  // dataset of the same database key is in the workbook.
  CDataset* AddDataset(std::unique_ptr<CDataset>& dataset);
  // Offers every dataset of the source; returns the IDs the taken ones
  // carry here. The source keeps the refused ones, in order.
  std::vector<std::string> MoveDatasetsFrom(CWorkbook& source);
  // After any change to the list of datasets, a dataset ID or the long-term
  // reference settings: the adjustments drop their comparisons and
  // concurrent data, and the addenda of datasets that are gone go.
  void ReactToChangeInListOfDatasets();

  // Long-term adjustments (workbook_adjustments.cpp).
  // Takes every adjustment of the source, after the last of this list.
  // When both lists hold adjustments the source's are first renumbered
  // from one above this list's largest ID, their references following.
  void MoveLongTermAdjustmentsFrom(CWorkbook& source);
  // Every adjustment that uses the dataset goes; whether any went.
  bool RemoveLongTermAdjustmentsOfDataset(const std::string& datasetID);
  // Every adjustment that, after following renamed datasets, lacks its
  // target or its reference goes; whether any went. Run after each load.
  bool RemoveInvalidLongTermAdjustments();

  // Long-term reference datasets and period.
  // The reference datasets' IDs in workbook order (unknown IDs last).
  std::vector<std::string> GetLongTermReferenceDatasetIDs() const;
  bool IsLongTermReferenceDataset(const std::string& datasetID) const;
  // Makes the IDs the reference datasets; `chosenByUser` also records that
  // the user chose them. False when nothing was to change.
  bool SetLongTermReferenceDatasets(const std::vector<std::string>& datasetIDs, bool chosenByUser);
  // Each stores a different time point, marks the workbook changed and
  // reacts as to a change of the list; false when equal.
  bool SetLongTermDataStart(const STimePoint& start);
  bool SetLongTermDataEnd(const STimePoint& end);
  // Where a new workbook's long-term period starts: the preferences' date
  // when they ignore earlier long-term data, open otherwise.
  static STimePoint GetDefaultLongTermDataStart();

  // Binary record, schema 17: the datasets (u64 count, each as an own-class
  // pointer record), the long-term adjustments (u64 count), the addenda
  // (u64 count; ID, u16 schema 1, switch), the chosen switch and the two
  // period ends. Reading accepts schemas 0 to 17 into an empty workbook,
  // adds the datasets through AddDataset, makes each adjustment with the
  // registered maker (a program without one refuses a record holding any
  // with "ERROR_OPEN_LONG_TERM_ADJUSTMENTS_NOT_SUPPORTED") and drops the
  // invalid adjustments last.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // An IEA Task 43 document: one dataset per element of the mandatory
  // "measurement_location" array, named after its station and added
  // through AddDataset (which makes the name a unique dataset ID).
  void load(cereal::JSONInputArchive& ar);

  // The header of the stream, when its three lines are the expected magic
  // text alone, a version "1.2.3" of at most 30 characters and a format
  // number no higher than the expected one; null otherwise (never throws).
  // The returned header has the expected magic text and format number 0.
  // `tooRecent`, when given, tells whether the lines were valid but the
  // format number higher than the expected one (a newer program's file).
  static std::unique_ptr<SWorkbookFileHeader> ReadFileHeader(std::istream& stream,
                                                             const SWorkbookFileHeader& expected,
                                                             bool* tooRecent = nullptr);

  std::vector<std::unique_ptr<CDataset>> m_apDatasets;  // never an empty entry
  // The long-term adjustments, in the order of their list; never an empty
  // entry.
  std::vector<std::unique_ptr<IWorkbookAdjustment>> m_apAdjustments;
  // By dataset ID in byte order.
  std::map<std::string, CDatasetAddenda> m_mapDatasetAddenda;
  bool m_bLongTermReferenceDatasetsChosen = false;
  STimePoint m_tLongTermDataStart;  // invalid: open
  STimePoint m_tLongTermDataEnd;    // invalid: open
  // The query view is made by the views layer on first request.
  CAttachmentSlot m_spySlot;
  std::mutex m_mutex;  // taken by AddDataset only
  // Run-time identity; the first workbook of the process has 1.
  const std::int64_t m_nSerialNumber;
  bool m_bWorkbookChangedSinceLastFileSave = false;
  // The header of the file the workbook was read from; null for a new one.
  std::unique_ptr<SWorkbookFileHeader> m_pFileHeader;

 private:
  bool StorePeriodEnd(STimePoint& stored, const STimePoint& value);

  std::vector<IAttachment*> m_apBackgroundReaders;
  mutable std::mutex m_mtxBackgroundReaders;
  friend class CWorkbookChangeBlock;
  mutable std::atomic<std::int32_t> m_nChangeBlocks{0};
};

// What a changer throws while a test reads the workbook.
inline constexpr char kWorkbookChangeDuringTestKey[] = "ERROR_WORKBOOK_CHANGE_DURING_TEST";

// Held for the whole of a test that reads the workbook on other threads:
// while any block of a workbook lives, its changers refuse to start, so
// the test never reads a workbook that changes under it. Blocks of one
// workbook add up; the workbook must outlive its blocks.
class CWorkbookChangeBlock {
 public:
  explicit CWorkbookChangeBlock(const CWorkbook& workbook) : m_pWorkbook(&workbook) { ++workbook.m_nChangeBlocks; }
  CWorkbookChangeBlock(const CWorkbookChangeBlock&) = delete;
  CWorkbookChangeBlock& operator=(const CWorkbookChangeBlock&) = delete;
  ~CWorkbookChangeBlock() { --m_pWorkbook->m_nChangeBlocks; }

 private:
  const CWorkbook* m_pWorkbook;
};

// The current frame of the dataset of the ID; null without such a dataset.
const CDataFrame* GetCurrentFrame(const CWorkbook& workbook, const std::string& datasetID);

}  // namespace aeolyx_engine_lib
