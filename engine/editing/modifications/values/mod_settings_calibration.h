#pragma once
// The settings of a calibration change (modification kind 100013): the
// calibration histories of one dataset's columns as they were found and as
// they are to be stored, and whether the new histories are only stored or
// also applied to the recorded values. The revision of the change keeps
// both histories, so that the history can show what was changed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/foundation/archives/xml_class.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/columns/calibration_enums.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/time/event_sequence.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CModSettingsCalibration final : public IModSettings, public cereal::IAeolyxXMLclass {
 public:
  using HistoryMap = std::map<std::string, CEventSequence<CCalibrationEvent>>;

  // Both maps empty; the action is the user's default calibration action.
  CModSettingsCalibration();

  // Schema 12: the common part, the new histories, the histories as found
  // (read from schema 11 on) and the action as i32 (read from schema 12
  // on; older records keep the action the object had). A map is replaced
  // whole.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  // The common part, both maps and the action.
  bool IsEqualTo(const IModSettings& other) const override;

  // "calibration_settings".
  const char* GetElementName() const override;
  // "dataset_id", "action" by name and "calibration_sequences", one
  // "column" ("column_ID", "event_sequence") per new history in column-ID
  // order. The histories as found have no text form.
  void save(cereal::XMLOutputArchive& ar) const override;
  // Reads "dataset_id" (or the older "dataset"), "action" and every child
  // of "calibration_sequences", whatever its name, that has a non-empty
  // "column_ID" and an "event_sequence": its history is added to the new
  // histories, replacing one of the same column. Items that are absent
  // leave their fields as they were. An unknown action name throws
  // "ERROR_SETTINGS_UNKNOWN_NAME" before anything changes.
  void load(cereal::XMLInputArchive& ar) override;

  // The action becomes the user's default again, and both maps hold a copy
  // of the own calibration history of every measured column of the frame
  // that does not take its calibration from a mean column (only of the
  // visible ones with `visibleOnly`).
  void InitFromDataFrame(const CDataFrame& frame, bool visibleOnly);

  // The event of the column's new history in effect at the time; false
  // when the column has no new history. An empty history throws
  // callbacks::general_exception "NO_EVENTS_IN_EVENT_SEQUENCE".
  bool GetEventAt(const std::string& columnID, const SDateTime& time, CCalibrationEvent& event) const;
  // Whether the column has a new history, and that history (an empty one
  // when it has none), for the displays of the histories being edited.
  bool HasCalibrationSequence(const std::string& columnID) const;
  CEventSequence<CCalibrationEvent> GetCalibrationSequence(const std::string& columnID) const;
  // The column has a history in both maps and the two differ.
  bool HasColumnChanged(const std::string& columnID) const;
  // The first event with a scale of exactly 0 among the new histories (in
  // column-ID order, then date order): its column and its date-time in its
  // history's zone. A scale of zero cannot be undone by a recalibration.
  bool FindZeroScaleEvent(std::string& columnID, SDateTime& time) const;
  // Drops from every new history each event equal to the one before it.
  void RemoveRedundantEvents();

  HistoryMap m_mapOriginalHistories;  // as found, by column ID
  HistoryMap m_mapNewHistories;       // to store, by column ID
  ECalibrationAction m_eAction;
};

}  // namespace aeolyx_engine_lib
