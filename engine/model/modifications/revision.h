#pragma once
// One recorded modification of a dataset (or one session of modifications
// sharing a tag): who made it and when, and three binary snapshots: its
// settings, its results and the data frame as it was before the change. A
// snapshot of the frame may lose its values to bound memory; the structure
// stays, so settings, results and the frame's layout can still be restored.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/streams/packed_bytes.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CDiscrepancyList;
class CModelWriteKey;
class CTextFileReadSettings;
class IModResults;
class IModSettings;

class CRevision {
 public:
  // A new GUID, created now (UTC), the preferences' user name; no snapshots.
  CRevision();
  // Every field but the kept copies, which the copy starts without.
  CRevision(const CRevision& other);
  CRevision& operator=(const CRevision& other);
  // Swaps every field, kept copies included, with a default revision.
  CRevision(CRevision&& other) noexcept;
  CRevision& operator=(CRevision&& other) noexcept;
  virtual ~CRevision();

  // A modification about to run: kind and user name from the settings,
  // created and start now, the settings snapshot (from the kept copy when a
  // session keeps one) and the frame, with values when the settings ask.
  bool Begin(const IModSettings& settings, const CDataFrame& frame);
  // A modification made elsewhere, recorded whole.
  bool Record(const IModSettings& settings, const IModResults& results, const CDataFrame& frame,
              const SDateTime& start, const SDateTime& end);
  // False when results are recorded already; else type, end now, the
  // session's results copy on its first step, and the snapshot.
  bool SetResults(const IModResults& results);
  // True when the ID changed.
  bool SetID(const std::string& id);
  // Restores each given object from its snapshot; parts of another kind or
  // type, or with an empty snapshot, are skipped. False when a part failed
  // (the others still run), when an older record is held or restoring is
  // barred.
  bool LoadSnapshots(IModSettings* settings, IModResults* results, CDataFrame* frame) const;
  // Keeps the settings when the session kept so far has their tag and kind.
  bool UpdateKeptSettings(const IModSettings& settings);
  // The session rules of the settings' kind; false for kinds without
  // sessions.
  bool KeepSettingsCopy(const IModSettings& settings);
  bool KeepResultsCopy(const IModResults& results);
  // Rewrites the frame snapshot without values; false, changing nothing,
  // when it holds none or cannot be read.
  bool DropValues();
  bool SnapshotFrame(const CDataFrame& frame, bool includeValues);
  // What a configuration change recorded in the revision changed, added to
  // the list for the dataset history: a new dataset name, property
  // differences between the frame before and after (as an append would
  // find them, roster and data entries left out), and the columns removed
  // and added (automatic calculated columns left out). Nothing when the
  // snapshots do not load. True when the list holds an entry afterwards.
  // (Defined with the configuration-change modification.)
  static bool DescribeConfigChange(const CRevision& revision, CDiscrepancyList& list);
  // Only for a file import (kind 100001).
  bool GetTextFileReadSettings(CTextFileReadSettings& settings) const;
  // In units of 1024 bytes: the older record, else the three snapshots
  // (the frame's as many bytes as it has, however it is held).
  float GetSizeInKB() const;
  // Its undo can restore the frame: no older record, and the values it
  // must keep have not been dropped.
  bool CanBeUndone() const;

  // Version 2; the kept copies are never written. Byte vectors are checked
  // against the bytes left.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::int32_t m_iSettingsKind = 0;
  std::int32_t m_iResultsType = 0;
  std::string m_idRevision;  // given when pushed ("rev3")
  std::string m_sGUID;
  SDateTime m_dtCreated;
  std::string m_sDescription;
  std::string m_sUserName;
  SDateTime m_dtStart;
  SDateTime m_dtEnd;
  bool m_bHasValues = false;
  // The change needs the kept values: they must not go right after it.
  bool m_bKeepValues = false;
  bool m_bNoRestore = false;
  // Shares the columns' values with the frame when it holds those of a
  // large frame (copy on write: a later change of a column leaves them).
  utilities::CPackedBytes m_frameSnapshot;
  std::vector<std::uint8_t> m_abSettingsSnapshot;
  std::vector<std::uint8_t> m_abResultsSnapshot;
  // A modification recorded by an older version, kept as it came.
  std::unique_ptr<std::vector<std::uint8_t>> m_pOlderRecord;
  // In memory only, while a session lives in this revision.
  std::unique_ptr<IModSettings> m_pKeptSettings;
  std::unique_ptr<IModResults> m_pKeptResults;

 private:
  void Swap(CRevision& other) noexcept;
};

// The bytes of one object's binary record, written with the include-values
// switch. The size is measured first, so the bytes are allocated once.
std::vector<std::uint8_t> WriteSnapshot(const IModSettings& settings);
std::vector<std::uint8_t> WriteSnapshot(const IModResults& results);
std::vector<std::uint8_t> WriteSnapshot(const CDataFrame& frame, bool includeValues);
// Reads one object's record from the bytes through the checked reader.
void ReadSnapshot(const std::vector<std::uint8_t>& bytes, IModSettings& settings);
void ReadSnapshot(const std::vector<std::uint8_t>& bytes, IModResults& results);
void ReadSnapshot(const std::vector<std::uint8_t>& bytes, CDataFrame& frame);

}  // namespace aeolyx_engine_lib
