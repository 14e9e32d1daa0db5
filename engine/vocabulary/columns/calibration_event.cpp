/*
 * Compares calibration events and moves them to and from XML and binary archives. The XML form
 * goes by element names, so optional values can be left out and keep the event's present value on
 * loading. The binary form has no names: it depends on the field order and begins with a schema
 * number that tells the loader which fields follow.
 */
#include "engine/vocabulary/columns/calibration_event.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cstdint>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"

namespace aeolyx_engine_lib {
namespace {

// Raise this with any change to the binary layout, and let load branch on the older numbers.
constexpr std::uint16_t kBinarySchema = 1;

bool Agree(float mine, float others, double tolerance) { return utilities::AreAlmostEqual(others, mine, tolerance); }

}  // namespace

CCalibrationEvent::~CCalibrationEvent() = default;

// An event that holds a NaN is not even equal to itself, so a copy can compare as different.
bool CCalibrationEvent::operator==(const CCalibrationEvent& other) const {
  return m_sSerialNumber == other.m_sSerialNumber && m_sSensorModel == other.m_sSensorModel &&
         Agree(m_fScale, other.m_fScale, 1e-6) && Agree(m_fOffset, other.m_fOffset, 1e-6) &&
         Agree(m_fBoomOrientation, other.m_fBoomOrientation, 1e-4) &&
         Agree(m_fBoomLengthInMetres, other.m_fBoomLengthInMetres, 1e-4);
}

void CCalibrationEvent::save(cereal::XMLOutputArchive& ar) const {
  // Numbers go out as ready-made text; load reads the same elements straight into floats.
  ar(cereal::make_nvp("scale", utilities::FormatRoundTripFloat(m_fScale)),
     cereal::make_nvp("offset", utilities::FormatRoundTripFloat(m_fOffset)),
     cereal::make_nvp("boom_orientation", utilities::FormatRoundTripFloat(m_fBoomOrientation)));
  if (!m_sSerialNumber.empty()) {
    ar(cereal::make_nvp("serial_number", m_sSerialNumber));
  }
  if (!m_sSensorModel.empty()) {
    ar(cereal::make_nvp("sensor_model", m_sSensorModel));
  }
  // NaN differs from 0 and is therefore written.
  if (m_fBoomLengthInMetres != 0.0f) {
    ar(cereal::make_nvp("boom_length_in_metres", utilities::FormatRoundTripFloat(m_fBoomLengthInMetres)));
  }
}

void CCalibrationEvent::load(cereal::XMLInputArchive& ar) {
  // This check comes before any reading, so an incomplete element leaves the event wholly
  // untouched.
  if (!utilities::HasXmlChild(ar, "scale") || !utilities::HasXmlChild(ar, "offset")) {
    return;
  }
  ar(cereal::make_nvp("scale", m_fScale), cereal::make_nvp("offset", m_fOffset));
  if (utilities::HasXmlChild(ar, "boom_orientation")) {
    ar(cereal::make_nvp("boom_orientation", m_fBoomOrientation));
  }
  if (utilities::HasXmlChild(ar, "serial_number")) {
    ar(cereal::make_nvp("serial_number", m_sSerialNumber));
  }
  if (utilities::HasXmlChild(ar, "sensor_model")) {
    ar(cereal::make_nvp("sensor_model", m_sSensorModel));
  }
  if (utilities::HasXmlChild(ar, "boom_length_in_metres")) {
    ar(cereal::make_nvp("boom_length_in_metres", m_fBoomLengthInMetres));
  }
}

void CCalibrationEvent::save(cereal::BinaryOutputArchive& ar) const {
  // The order has to match the reads in the binary load exactly.
  ar(kBinarySchema, m_sSerialNumber, m_sSensorModel, m_fScale, m_fOffset, m_fBoomOrientation, m_fBoomLengthInMetres);
}

void CCalibrationEvent::load(cereal::BinaryInputArchive& ar) {
  // A number above kBinarySchema ends in an exception here, before any member is changed.
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kBinarySchema, "CCalibrationEvent");
  ar(m_sSerialNumber);
  if (schema >= 1) {
    ar(m_sSensorModel);
  } else {
    // Clearing keeps a reused event from holding on to its earlier model.
    m_sSensorModel.clear();
  }
  ar(m_fScale, m_fOffset, m_fBoomOrientation, m_fBoomLengthInMetres);
}

}  // namespace aeolyx_engine_lib
