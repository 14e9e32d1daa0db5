/*
 * Checks the tolerances of event comparison and the round trips through XML and binary archives.
 * The XML helpers open the "calibration" element themselves, because save and load work inside an
 * element their caller has opened. Several tests load into an event that already holds values,
 * which shows what a load replaces and what it leaves alone.
 */
#include "engine/vocabulary/columns/calibration_event.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cmath>
#include <sstream>

#include "engine/foundation/system/general_exception.h"

namespace {

using aeolyx_engine_lib::CCalibrationEvent;

std::string SaveXml(const CCalibrationEvent& event) {
  std::stringstream stream;
  {
    // The document is completed when the archive is destroyed, so the inner block has to end
    // before the text is read. Without indentation the elements follow one another directly and
    // can be searched for as one string.
    cereal::XMLOutputArchive ar(stream, cereal::XMLOutputArchive::Options().indent(false));
    ar.setNextName("calibration");
    ar.startNode();
    event.save(ar);
    ar.finishNode();
  }
  return stream.str();
}

// The event passed in supplies the values present before loading.
CCalibrationEvent LoadXmlDocument(const std::string& document, CCalibrationEvent event = {}) {
  std::stringstream stream(document);
  cereal::XMLInputArchive ar(stream);
  ar.setNextName("calibration");
  ar.startNode();
  event.load(ar);
  ar.finishNode();
  return event;
}

CCalibrationEvent LoadXml(const std::string& children, CCalibrationEvent event = {}) {
  return LoadXmlDocument("<?xml version=\"1.0\"?><virarurar><calibration>" + children + "</calibration></virarurar>",
                         std::move(event));
}

TEST(CalibrationEvent, ComparisonTolerances) {
  CCalibrationEvent a;
  CCalibrationEvent b;
  EXPECT_TRUE(a == b);
  // About 5e-7 away from 1, within the 1e-6 allowed for the scale; 1.00001 is ten times the
  // tolerance away.
  b.m_fScale = 1.0000005f;
  EXPECT_TRUE(a == b);
  b.m_fScale = 1.00001f;
  EXPECT_FALSE(a == b);
  b = a;
  b.m_fOffset = 5e-7f;  // absolute against 0
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(b == a);
  b.m_fOffset = 2e-6f;
  EXPECT_FALSE(a == b);
  b = a;
  // The tolerance is relative: 0.02 of 270 is about 7.4e-5, below 1e-4, although the plain
  // difference is far larger.
  b.m_fBoomOrientation = 270.02f;
  a.m_fBoomOrientation = 270.0f;
  EXPECT_TRUE(a == b);
  b.m_fBoomLengthInMetres = NAN;
  a.m_fBoomLengthInMetres = NAN;
  EXPECT_FALSE(a == b);
  // This copies the NaN as well, so the length is reset in both events and the sensor model
  // remains the sole difference.
  b = a;
  b.m_fBoomLengthInMetres = 0.0f;
  b.m_sSensorModel = "NRG #40C";
  a.m_fBoomLengthInMetres = 0.0f;
  EXPECT_FALSE(a == b);
}

TEST(CalibrationEvent, XmlWritesOnlyWhatIsSet) {
  EXPECT_NE(SaveXml(CCalibrationEvent()).find(
                "<calibration><scale>1</scale><offset>0</offset><boom_orientation>0</boom_orientation></calibration>"),
            std::string::npos);
  CCalibrationEvent event;
  event.m_fScale = 0.04567f;
  event.m_fOffset = -0.3f;
  // Angles beyond a full turn are written as they stand, not reduced to 360 degrees.
  event.m_fBoomOrientation = 1234.6f;
  event.m_sSerialNumber = "SN-1";
  event.m_sSensorModel = "Thies";
  event.m_fBoomLengthInMetres = NAN;
  const std::string xml = SaveXml(event);
  EXPECT_NE(xml.find("<scale>0.04567</scale><offset>-0.3</offset><boom_orientation>1234.6</boom_orientation>"
                     "<serial_number>SN-1</serial_number><sensor_model>Thies</sensor_model>"
                     "<boom_length_in_metres>nan</boom_length_in_metres>"),
            std::string::npos)
      << xml;
}

TEST(CalibrationEvent, XmlKeepsFullPrecision) {
  // Three significant digits would turn 0.7654 into 0.765, a different
  // calibration.
  for (const float scale : {0.7654f, 1.0000005f, 0.1f, 123456.78f, 3e-9f, -1.5e7f}) {
    CCalibrationEvent written;
    written.m_fScale = scale;
    written.m_fOffset = scale / 3.0f;
    written.m_fBoomLengthInMetres = 2.125f;
    const CCalibrationEvent read = LoadXmlDocument(SaveXml(written));
    // Compared exactly and not with the event's own operator, which would take 1.0000005 for 1 and
    // hide a loss of digits.
    EXPECT_EQ(read.m_fScale, scale);
    EXPECT_EQ(read.m_fOffset, scale / 3.0f);
    EXPECT_EQ(read.m_fBoomLengthInMetres, 2.125f);
  }
}

TEST(CalibrationEvent, XmlNeedsScaleAndOffset) {
  CCalibrationEvent before;
  before.m_fScale = 0.5f;
  before.m_sSerialNumber = "old";
  // The offset is missing, so the serial number is not taken over either.
  const CCalibrationEvent unchanged = LoadXml("<scale>2</scale><serial_number>new</serial_number>", before);
  EXPECT_EQ(unchanged.m_fScale, 0.5f);
  EXPECT_EQ(unchanged.m_sSerialNumber, "old");

  // The elements may come in another order, and an unknown one between them is passed over.
  const CCalibrationEvent read = LoadXml("<offset>0.25</offset><unknown>x</unknown><scale>2</scale>", before);
  EXPECT_EQ(read.m_fScale, 2.0f);
  EXPECT_EQ(read.m_fOffset, 0.25f);
  EXPECT_EQ(read.m_sSerialNumber, "old");  // absent children keep their values

  // Both elements are present, so reading starts and fails on text that is not a number.
  EXPECT_THROW(LoadXml("<scale>high</scale><offset>0</offset>"), std::invalid_argument);
}

TEST(CalibrationEvent, BinaryFormAndOlderSchema) {
  CCalibrationEvent written;
  written.m_sSerialNumber = "A7";
  written.m_sSensorModel = "NRG";
  written.m_fScale = 0.765f;
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    written.save(ar);
  }
  // Two bytes of schema, an eight-byte length before each text ("A7" has 2 bytes, "NRG" 3), and
  // four floats of 4 bytes: 39 in all.
  EXPECT_EQ(stream.str().size(), 2u + 8 + 2 + 8 + 3 + 16);
  CCalibrationEvent read;
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_TRUE(read == written);
  EXPECT_EQ(read.m_sSensorModel, "NRG");

  // Schema 0 has no sensor model.
  std::stringstream older;
  {
    cereal::BinaryOutputArchive ar(older);
    // Written by hand in the old order, with the scale directly after the serial number.
    ar(std::uint16_t{0}, std::string("B1"), 2.0f, 0.5f, 90.0f, 1.5f);
  }
  CCalibrationEvent fromOlder;
  fromOlder.m_sSensorModel = "stale";
  {
    cereal::BinaryInputArchive ar(older);
    fromOlder.load(ar);
  }
  EXPECT_EQ(fromOlder.m_sSerialNumber, "B1");
  EXPECT_EQ(fromOlder.m_sSensorModel, "");
  EXPECT_EQ(fromOlder.m_fBoomOrientation, 90.0f);
  EXPECT_EQ(fromOlder.m_fBoomLengthInMetres, 1.5f);

  std::stringstream newer;
  {
    cereal::BinaryOutputArchive ar(newer);
    // The stream ends after the number, so the expected exception has to come from the schema
    // check and not from a later read.
    ar(std::uint16_t{2});
  }
  cereal::BinaryInputArchive ar(newer);
  EXPECT_THROW(read.load(ar), callbacks::general_exception);
}

}  // namespace
