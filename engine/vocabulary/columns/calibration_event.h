#pragma once
// One calibration state of a sensor: the scale and offset that turned its
// raw signal into the logged values, its identity and its mounting. A data
// column keeps a time-ordered sequence of them (CEventSequence).

#include <cstdint>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CCalibrationEvent {
 public:
  CCalibrationEvent() = default;
  CCalibrationEvent(const CCalibrationEvent&) = default;
  CCalibrationEvent& operator=(const CCalibrationEvent&) = default;
  virtual ~CCalibrationEvent();

  // Texts byte for byte; floats relatively (absolutely against 0), scale
  // and offset within 1e-6, boom orientation and length within 1e-4. A NaN
  // never agrees.
  bool operator==(const CCalibrationEvent& other) const;

  // Into the element the caller opened: "scale", "offset",
  // "boom_orientation", then "serial_number" and "sensor_model" when not
  // empty and "boom_length_in_metres" when not 0. Numbers are written with
  // the digits that read back as the same float.
  void save(cereal::XMLOutputArchive& ar) const;
  // Nothing is read unless both "scale" and "offset" are there.
  void load(cereal::XMLInputArchive& ar);
  // u16 schema 1, serial number, sensor model (from schema 1 on), then scale,
  // offset, boom orientation and boom length as f32.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::string m_sSerialNumber;
  std::string m_sSensorModel;
  float m_fScale = 1.0f;
  float m_fOffset = 0.0f;
  float m_fBoomOrientation = 0.0f;  // degrees
  float m_fBoomLengthInMetres = 0.0f;
  // How the calibration dialog marks the event's period in its viewer (0
  // none); neither stored nor compared.
  std::int32_t m_iHighlightClass = 0;
};

}  // namespace aeolyx_engine_lib
