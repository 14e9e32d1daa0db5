#pragma once
// The common part of every modification's settings and results. A settings
// object of one kind describes a change to a dataset; the runner of that
// kind answers with a results object; a revision keeps both as snapshots.
// The classes of each kind derive from these bases in the layers that own
// their topic, and enter the registries below from their layer's
// registration call; revisions re-create them by kind.
//
// The readers of the common parts are called `serialize` and take only the
// input archive: archive the objects through their own save/load, never
// through cereal's ar(object), which would find two readers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CImportedFileInfo;

// The positions of the database switches that runners consult (index =
// position - 1); position 8 is consulted by none.
enum EDatabaseSwitch : std::size_t {
  DATABASE_SWITCH_DATASET_PROPERTIES = 0,
  DATABASE_SWITCH_DATA_VALUES = 1,
  DATABASE_SWITCH_COLUMN_PROPERTIES = 2,
  DATABASE_SWITCH_TIME_STEPS_ADDED = 3,
  DATABASE_SWITCH_NEW_COLUMNS = 4,
  DATABASE_SWITCH_FLAG_DEFINITIONS = 5,
  DATABASE_SWITCH_FLAGGED_SEGMENTS = 6,
  DATABASE_SWITCH_FLAG_RULES = 8,
  DATABASE_SWITCH_COUNT = 9,
};

// A dataset's database permissions (or a settings object's switches), by
// EDatabaseSwitch position; all on for a dataset without a database link.
using DatabasePermissions = std::array<bool, DATABASE_SWITCH_COUNT>;

// The values of a settings object's session step (`m_iSessionStep`). A
// workbook-wide change gives its parts the closing value, which also marks
// them as parts of that change.
inline constexpr std::int32_t kSessionStepReplaceLast = 1;
inline constexpr std::int32_t kSessionStepResetToPlain = 2;
inline constexpr std::int32_t kSessionStepCancel = 3;
inline constexpr std::int32_t kSessionStepClose = 4;
inline constexpr std::int32_t kPartOfWorkbookChange = kSessionStepClose;

class IModSettings {
 public:
  virtual ~IModSettings();

  // The object: its own u16 version, the common part (SaveCommon), then its
  // own fields.
  virtual void save(cereal::BinaryOutputArchive& ar) const = 0;
  virtual void load(cereal::BinaryInputArchive& ar) = 0;
  // The revision keeps the frame's values as they were before the change.
  // Both answers come from the kind table; a class overrides them only when
  // a switch of its own decides (the configuration change).
  virtual bool StoresDataFrameValues() const;
  // The change rewrites values: the kept values must survive the trimming
  // right after it.
  virtual bool ChangesDataValues() const;

  // A new object of this one's class with every field, the database
  // switches included.
  virtual std::unique_ptr<IModSettings> Clone() const = 0;
  // The class's full equality; the base compares the common part. Classes
  // with fields of their own first check that the other is of their class.
  virtual bool IsEqualTo(const IModSettings& other) const;
  // A session step of the flag-segment kind: appends the step's own
  // instructions to this kept copy. False for every other class.
  virtual bool AppendSessionInstructions(const IModSettings& step);
  // A cancelled session of these settings marks the dataset as saved again
  // (its dataset had no unsaved change when the session began). False
  // unless a class's own switch says so.
  virtual bool RestoresSavedStateOnCancel() const { return false; }
  // The dataset ID the change gives its dataset when it renames it (a
  // configuration change); empty for every other change. Revisions, undo and
  // the workbook's views ask it without knowing the class.
  virtual std::string GetNewDatasetID() const { return {}; }
  // This object becomes a session's kept record of the step: the common part
  // (operator=); a configuration change also keeps the step's new dataset ID.
  virtual void KeepSessionRecordOf(const IModSettings& step) { *this = step; }

  // User name, dataset ID, session step and tag; kind and database switches
  // stay. Another kind: std::runtime_error "Error in IModSettings::operator=".
  IModSettings& operator=(const IModSettings& other);
  // The common part: user name, dataset ID, kind, session step and tag.
  bool operator==(const IModSettings& other) const;
  // A repeated step of a session: kinds 100010, 100014 and 100018 only, both
  // of the kind's class, and equal once the session step is ignored.
  bool IsSameModification(const IModSettings& other) const;

  // u16 version 1, kind, user name, dataset ID. Reading checks the kind
  // (std::runtime_error "Error in IModSettings::serialize") and skips the
  // user name in a version-0 record.
  void SaveCommon(cereal::BinaryOutputArchive& ar) const;
  void serialize(cereal::BinaryInputArchive& ar);

  std::int32_t GetKind() const { return m_iKind; }

  std::string m_sUserName;  // from the user preferences when made
  std::string m_idDataset;  // set by the caller before the change runs
  // 0 plain step, 1 replace the session's last step, 2 plain step reset to 0
  // once it succeeded, 3 cancel the session, 4 close the session.
  std::int32_t m_iSessionStep = 0;
  // A non-empty tag makes consecutive steps of one kind a single revision;
  // never stored.
  std::string m_sSessionTag;
  // What the dataset's database can store; replaced before every change.
  std::array<bool, DATABASE_SWITCH_COUNT> m_abDatabaseSwitches;

 protected:
  explicit IModSettings(std::int32_t kind);
  IModSettings(const IModSettings& other) = default;

 private:
  std::int32_t m_iKind;
};

class IModResults {
 public:
  virtual ~IModResults();

  // The modification changed something.
  virtual bool HasEffect() const = 0;
  // The dataset must leave its database after the change.
  virtual bool NeedsDatabaseDisconnect() const { return m_bDatabaseDisconnect; }
  // The object: its own u16 version, the header (SaveHeader), its fields;
  // the new-column and reconstruction results write no header.
  virtual void save(cereal::BinaryOutputArchive& ar) const = 0;
  virtual void load(cereal::BinaryInputArchive& ar) = 0;

  // A new object of this one's class with every field.
  virtual std::unique_ptr<IModResults> Clone() const = 0;
  // Folds a later step of a session into this kept copy; `sessionSettings`
  // is the session's kept settings copy (null when none). False for classes
  // that do not merge.
  virtual bool MergeSessionStep(const IModResults& step, const IModSettings* sessionSettings);
  // The files the modification read into its dataset, added in order: an
  // import and an append name theirs, every other modification none. The
  // workbook's views ask it without knowing the class.
  virtual void AddFilesRead(std::vector<CImportedFileInfo>& /*files*/) const {}

  // The duration. Another results type: std::runtime_error
  // "Error in IModResults::operator=".
  IModResults& operator=(const IModResults& other);

  // u16 0, results type, duration. Reading ignores the version and checks
  // the type (std::runtime_error "Error in IModResults::serialize") before
  // it reads the duration.
  void SaveHeader(cereal::BinaryOutputArchive& ar) const;
  void serialize(cereal::BinaryInputArchive& ar);

  std::int32_t GetResultsType() const { return m_iResultsType; }

  // Nanoseconds on the steady clock that the runner took.
  std::int64_t m_iDurationNanoseconds = 0;
  bool m_bDatabaseDisconnect = false;

 protected:
  explicit IModResults(std::int32_t resultsType) : m_iResultsType(resultsType) {}
  IModResults(const IModResults& other) = default;

 private:
  std::int32_t m_iResultsType;
};

using FMakeModSettings = std::unique_ptr<IModSettings> (*)();
using FMakeModResults = std::unique_ptr<IModResults> (*)();

// Enter the class of a settings kind or of a results type, under its class
// name (the one the kind table gives). A kind taken by another class is a
// program error (std::logic_error).
void RegisterModSettingsClass(std::int32_t kind, std::string_view className, FMakeModSettings make);
void RegisterModResultsClass(std::int32_t resultsType, std::string_view className, FMakeModResults make);

// The makers of classes whose default object is the empty one.
template <typename TSettings>
std::unique_ptr<IModSettings> MakeModSettings() {
  return std::make_unique<TSettings>();
}
template <typename TResults>
std::unique_ptr<IModResults> MakeModResults() {
  return std::make_unique<TResults>();
}

// An empty settings object of the kind's class with its defaults, owned by
// the caller; null for kind 100001, for kinds up to 100000, for unknown
// kinds and for kinds whose class is not registered (not built yet). Never
// throws for a kind: callers take null as a kind that cannot be restored.
std::unique_ptr<IModSettings> CreateModSettings(std::int32_t kind);
// An empty results object of the type's class; null for a type whose class
// is not registered.
std::unique_ptr<IModResults> CreateModResults(std::int32_t resultsType);
// The class name a kind or type is registered under; empty when none.
std::string_view GetModSettingsRegisteredName(std::int32_t kind);
std::string_view GetModResultsRegisteredName(std::int32_t resultsType);

}  // namespace aeolyx_engine_lib
