/*
 * Keeps two maps of calibration histories by column ID, one as found and one to be stored, and
 * moves them between a data frame, a binary record and an XML text. InitFromDataFrame fills both
 * maps with equal copies; edits then go to the new map, and HasColumnChanged compares the two. The
 * binary record carries both maps and replaces them on reading, while the XML text carries the new
 * map only and is merged into what is there. The other queries look at the new map alone.
 */
#include "engine/editing/modifications/values/mod_settings_calibration.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <optional>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

namespace aeolyx_engine_lib {
namespace {

// Both the number written and the highest one accepted: a record of 13 is refused. It has to rise
// whenever save writes something more.
constexpr std::uint16_t kCalibrationSchema = 12;
// Records before these schemas lack the histories as found and the action.
constexpr std::uint16_t kFirstSchemaWithOriginalHistories = 11;
constexpr std::uint16_t kFirstSchemaWithAction = 12;
// A column ID's length and an empty history (schema, zone flag, offset,
// count).
constexpr std::uint64_t kSmallestHistoryEntryBytes = 8 + 2 + 1 + 4 + 8;

// The XML reader and writer share these names, so a changed name makes existing settings files
// lose that item silently, as absent items are skipped. The older dataset name is read but not
// written.
constexpr const char* kDatasetIDKey = "dataset_id";
constexpr const char* kOlderDatasetKey = "dataset";
constexpr const char* kActionKey = "action";
constexpr const char* kSequencesKey = "calibration_sequences";
constexpr const char* kColumnKey = "column";
constexpr const char* kColumnIDKey = "column_ID";
constexpr const char* kEventSequenceKey = "event_sequence";
constexpr const char* kCalibrationKey = "calibration";

// The preference's number becomes the enum value as it is, so the numbering of the two must stay
// the same.
ECalibrationAction GetDefaultAction() {
  return static_cast<ECalibrationAction>(GetUserPreferences().GetDefaultCalibrationAction());
}

// The map is sorted by column ID, so equal maps give equal bytes. LoadHistories depends on this
// sequence: the count, then each ID directly followed by its history.
void SaveHistories(cereal::BinaryOutputArchive& ar, const CModSettingsCalibration::HistoryMap& histories) {
  ar(static_cast<std::uint64_t>(histories.size()));
  for (const auto& [columnID, history] : histories) {
    ar(columnID);
    history.save(ar);
  }
}

CModSettingsCalibration::HistoryMap LoadHistories(cereal::BinaryInputArchive& ar) {
  CModSettingsCalibration::HistoryMap histories;
  // An entry takes at least 23 bytes (8 + 2 + 1 + 4 + 8), so with 230 bytes left a count above 10
  // is refused before the loop starts.
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kSmallestHistoryEntryBytes);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string columnID;
    utilities::LoadArchiveText(ar, columnID);
    histories[columnID].load(ar);
  }
  return histories;
}

}  // namespace

CModSettingsCalibration::CModSettingsCalibration()
    : IModSettings(MOD_KIND_CALIBRATION), m_eAction(GetDefaultAction()) {}

// The parts added by later schemas stand at the end, so an older record is simply a shorter one:
// schema 10 ends after the new histories and schema 11 after the histories as found. Another order
// would make load misread them.
void CModSettingsCalibration::save(cereal::BinaryOutputArchive& ar) const {
  ar(kCalibrationSchema);
  SaveCommon(ar);
  SaveHistories(ar, m_mapNewHistories);
  SaveHistories(ar, m_mapOriginalHistories);
  ar(static_cast<std::int32_t>(m_eAction));
}

void CModSettingsCalibration::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kCalibrationSchema, "CModSettingsCalibration");
  // Takes in the common part that SaveCommon wrote, which must come before the maps.
  serialize(ar);
  m_mapNewHistories = LoadHistories(ar);
  // For schema 10 neither condition holds, so the histories as found and the action stay as the
  // object had them.
  if (schema >= kFirstSchemaWithOriginalHistories) {
    m_mapOriginalHistories = LoadHistories(ar);
  }
  if (schema >= kFirstSchemaWithAction) {
    utilities::LoadEnum(ar, m_eAction);
  }
}

std::unique_ptr<IModSettings> CModSettingsCalibration::Clone() const {
  return std::make_unique<CModSettingsCalibration>(*this);
}

bool CModSettingsCalibration::IsEqualTo(const IModSettings& other) const {
  // The type has to be compared first, because the static_cast below is valid only for an object
  // of this very class.
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& settings = static_cast<const CModSettingsCalibration&>(other);
  return m_mapOriginalHistories == settings.m_mapOriginalHistories &&
         m_mapNewHistories == settings.m_mapNewHistories && m_eAction == settings.m_eAction;
}

const char* CModSettingsCalibration::GetElementName() const { return "calibration_settings"; }

void CModSettingsCalibration::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp(kDatasetIDKey, m_idDataset),
     cereal::make_nvp(kActionKey, std::string(GetEnumName(CalibrationActionNames, m_eAction))));
  // The name set here goes to the node opened next. Every startNode needs its finishNode, or later
  // elements would land inside this one.
  ar.setNextName(kSequencesKey);
  ar.startNode();
  for (const auto& [columnID, history] : m_mapNewHistories) {
    ar.setNextName(kColumnKey);
    ar.startNode();
    ar(cereal::make_nvp(kColumnIDKey, columnID));
    ar.setNextName(kEventSequenceKey);
    ar.startNode();
    history.save(ar, kCalibrationKey);
    ar.finishNode();
    ar.finishNode();
  }
  ar.finishNode();
}

void CModSettingsCalibration::load(cereal::XMLInputArchive& ar) {
  // Everything is read before anything changes, so that a refused action
  // name leaves the settings as they were.
  std::optional<std::string> datasetID;
  if (utilities::HasXmlChild(ar, kDatasetIDKey)) {
    datasetID = utilities::LoadXmlText(ar, kDatasetIDKey);
  } else if (utilities::HasXmlChild(ar, kOlderDatasetKey)) {
    datasetID = utilities::LoadXmlText(ar, kOlderDatasetKey);
  }
  // Starts from the present action, so a text without the element assigns the same value again
  // further down.
  ECalibrationAction action = m_eAction;
  if (utilities::HasXmlChild(ar, kActionKey)) {
    action = GetEnumFromName<ECalibrationAction>(CalibrationActionNames, utilities::LoadXmlText(ar, kActionKey));
  }
  HistoryMap read;
  if (utilities::HasXmlChild(ar, kSequencesKey)) {
    ar.setNextName(kSequencesKey);
    ar.startNode();
    // Children are taken by position, so startNode is called without a name and enters whichever
    // child is next.
    while (utilities::GetNextXmlChildName(ar)) {
      ar.startNode();
      if (utilities::HasXmlChild(ar, kColumnIDKey) && utilities::HasXmlChild(ar, kEventSequenceKey)) {
        const std::string columnID = utilities::LoadXmlText(ar, kColumnIDKey);
        if (!columnID.empty()) {
          CEventSequence<CCalibrationEvent> history;
          ar.setNextName(kEventSequenceKey);
          ar.startNode();
          history.load(ar, kCalibrationKey);
          ar.finishNode();
          // When a column ID occurs twice in the text, the later history stands.
          read[columnID] = std::move(history);
        }
      }
      // Runs for skipped children too: leaving the child is what moves the reader on to the next
      // one.
      ar.finishNode();
    }
    ar.finishNode();
  }
  if (datasetID) {
    m_idDataset = *datasetID;
  }
  m_eAction = action;
  // Merges instead of replacing the map: columns the text does not mention keep their new history.
  for (auto& [columnID, history] : read) {
    m_mapNewHistories[columnID] = std::move(history);
  }
}

void CModSettingsCalibration::InitFromDataFrame(const CDataFrame& frame, bool visibleOnly) {
  m_eAction = GetDefaultAction();
  m_mapOriginalHistories.clear();
  m_mapNewHistories.clear();
  for (const auto& [columnID, history] : frame.GetSpy().GetColumnCalibrationSequences(false)) {
    if (visibleOnly) {
      const CDataColumn* column = frame.FindColumnByID(columnID);
      if (column == nullptr || !column->IsVisible()) {
        continue;
      }
    }
    // Both maps start out equal, so no column counts as changed until its new history is edited.
    m_mapOriginalHistories[columnID] = history;
    m_mapNewHistories[columnID] = history;
  }
}

bool CModSettingsCalibration::GetEventAt(const std::string& columnID, const SDateTime& time,
                                         CCalibrationEvent& event) const {
  const auto found = m_mapNewHistories.find(columnID);
  if (found == m_mapNewHistories.end()) {
    return false;
  }
  // The lookup asks for this variable, but its value is not used afterwards.
  std::int64_t ticks = 0;
  event = found->second.GetEventAt(time, ticks)->second;
  return true;
}

bool CModSettingsCalibration::HasCalibrationSequence(const std::string& columnID) const {
  return m_mapNewHistories.contains(columnID);
}

// Returns a copy, so editing the result does not reach the stored history.
CEventSequence<CCalibrationEvent> CModSettingsCalibration::GetCalibrationSequence(const std::string& columnID) const {
  const auto it = m_mapNewHistories.find(columnID);
  return it != m_mapNewHistories.end() ? it->second : CEventSequence<CCalibrationEvent>();
}

// A column present in just one map counts as unchanged, since there is nothing to compare it with.
bool CModSettingsCalibration::HasColumnChanged(const std::string& columnID) const {
  const auto original = m_mapOriginalHistories.find(columnID);
  const auto changed = m_mapNewHistories.find(columnID);
  return original != m_mapOriginalHistories.end() && changed != m_mapNewHistories.end() &&
         !(original->second == changed->second);
}

bool CModSettingsCalibration::FindZeroScaleEvent(std::string& columnID, SDateTime& time) const {
  for (const auto& [id, history] : m_mapNewHistories) {
    for (const auto& [ticks, event] : history.GetEvents()) {
      // An exact comparison: 0.001 passes as a usable scale, while a negative zero is found as
      // well. When nothing is found, both output arguments keep their values.
      if (event.m_fScale == 0.0f) {
        columnID = id;
        time = history.GetInstant(ticks);
        return true;
      }
    }
  }
  return false;
}

// The histories as found are left alone, since they record the state before the change.
void CModSettingsCalibration::RemoveRedundantEvents() {
  for (auto& entry : m_mapNewHistories) {
    entry.second.RemoveRedundantEvents();
  }
}

}  // namespace aeolyx_engine_lib
