/*
 * Checks how a column record passes through its XML and binary forms and how one record is merged
 * into another. LoadXml and SaveXml run a record through cereal's XML archives, while SaveBinary
 * and LoadBinary call the binary members directly. The tests set fields or feed element text,
 * convert, and compare single fields, pieces of output or whole records. XML output is matched
 * with its exact tabs and line breaks, so a change of element order or indentation fails here too.
 */
#include "engine/vocabulary/columns/column_metadata.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>

#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

// The children go into the text unescaped, so they must be well-formed XML themselves. A failing
// load leaves as an exception, which the tests for unknown codes rely on.
SColumnMetaDataForXML LoadXml(const std::string& children) {
  std::istringstream in("<?xml version=\"1.0\"?><virarurar><column>" + children + "</column></virarurar>");
  cereal::XMLInputArchive ar(in);
  SColumnMetaDataForXML column;
  ar(cereal::make_nvp("column", column));
  return column;
}

std::string SaveXml(const SColumnMetaDataForXML& column) {
  std::ostringstream out;
  {
    // The XML archive writes its document in its destructor, so the inner scope has to end before
    // the stream's text is taken.
    cereal::XMLOutputArchive ar(out);
    ar(cereal::make_nvp("column", column));
  }
  return out.str();
}

// A calibration history with one event at the given ticks.
CEventSequence<CCalibrationEvent> Calibration(std::int64_t ticks, float scale) {
  // The derived struct puts the event into m_events under the raw tick value, without going
  // through AddEvent and its SDateTime.
  struct SFilled : CEventSequence<CCalibrationEvent> {
    SFilled(std::int64_t at, float value) {
      CCalibrationEvent event;
      event.m_fScale = value;
      m_events.emplace(at, event);
    }
  };
  // Converted to the base type on return; SFilled has no data of its own, so nothing is lost.
  return SFilled(ticks, scale);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ColumnMetaData, StatisticsOfAParentHaveNoUnitsOrHeight) {
  const SColumnMetaDataForXML alone =
      LoadXml("<column_id>WS80SD</column_id><subtype>SD</subtype><units>m/s</units><height>80</height>");
  // Without a parent column the text "SD" loads as 1, the MEAN code, and units and height are
  // kept. The second record names a parent, so it gets 2 and loses both.
  EXPECT_EQ(alone.m_oiSubtype, 1);
  EXPECT_EQ(alone.m_ofHeight, 80.0f);
  ASSERT_TRUE(alone.m_oUnits);
  EXPECT_EQ(alone.m_oUnits->m_sText, "m/s");
  // A recognised unit has a non-zero code besides the text it was read from.
  EXPECT_NE(alone.m_oUnits->m_iCode, 0);

  const SColumnMetaDataForXML child = LoadXml(
      "<type>HWS</type><subtype>SD</subtype><parent_column>WS80</parent_column><units>m/s</units><height>80</height>");
  EXPECT_EQ(child.m_oiType, 3);
  EXPECT_EQ(child.m_oiSubtype, 2);
  EXPECT_EQ(child.m_osParentColumn, "WS80");
  EXPECT_FALSE(child.m_oUnits);
  EXPECT_FALSE(child.m_ofHeight);
  const std::string xml = SaveXml(child);
  EXPECT_TRUE(Contains(xml, "<subtype>SD</subtype>\n\t\t<parent_column>WS80</parent_column>")) << xml;

  // An empty element counts as an absent field, not as an empty label, so the record still has no
  // field at all.
  EXPECT_FALSE(LoadXml("<label></label>").m_osLabel);
  EXPECT_FALSE(LoadXml("<label></label>").HasAnyField());
}

TEST(ColumnMetaData, DateTimePartsAndDiscardReadNothingElse) {
  const SColumnMetaDataForXML stamp = LoadXml(
      "<column_id>Date</column_id><date_time_part>Year, Month, DayOfMonth</date_time_part>"
      "<date_time_part>Hour, Minute</date_time_part>");
  ASSERT_TRUE(stamp.m_oDateTimePart);
  // The first date_time_part element fills m_sFirst and the second m_sSecond. Such a column also
  // comes back with the discard flag set, and its ID is dropped although it stands before the
  // parts.
  EXPECT_EQ(stamp.m_oDateTimePart->m_sFirst, "Year, Month, DayOfMonth");
  EXPECT_EQ(stamp.m_oDateTimePart->m_sSecond, "Hour, Minute");
  EXPECT_TRUE(stamp.m_bDiscard);
  EXPECT_FALSE(stamp.m_osColumnId);

  const SColumnMetaDataForXML one = LoadXml("<date_time_part>Hour</date_time_part><label>x</label>");
  EXPECT_EQ(one.m_oDateTimePart->m_sSecond, "");

  // The label comes first and is still not read, so the result does not depend on where the
  // discard element stands among the children.
  const SColumnMetaDataForXML discarded = LoadXml("<label>x</label><discard/>");
  EXPECT_TRUE(discarded.m_bDiscard);
  EXPECT_FALSE(discarded.m_osLabel);
  EXPECT_TRUE(Contains(SaveXml(discarded), "<column>\n\t\t<discard></discard>\n\t</column>")) << SaveXml(discarded);
}

TEST(ColumnMetaData, ColoursAndHeights) {
  // All four texts mean pure red, which is 255 because red sits in the low byte. The hexadecimal
  // form is therefore read as red, green, blue and not as one number. Lower-case digits and
  // surrounding blanks are accepted.
  for (const char* text : {"255", "#FF0000", "255,0,0", " #ff0000 "}) {
    EXPECT_EQ(LoadXml(std::string("<color>") + text + "</color>").m_ouColor, 255u) << text;
  }
  // Green is shifted by one byte and blue by two: 128 * 256 + 255 * 65536 = 16744448.
  EXPECT_EQ(LoadXml("<color>0,128,255</color>").m_ouColor, 128u * 256 + 255u * 65536);
  // A component above 255, four hexadecimal digits, a name or two components leave the colour
  // absent; unlike an unknown type, they do not fail the load.
  for (const char* text : {"256,0,0", "#FF00", "red", "1,2", "1000,0,0"}) {
    EXPECT_FALSE(LoadXml(std::string("<color>") + text + "</color>").m_ouColor) << text;
  }
  struct SCase {
    float height;
    const char* text;
  };
  // Heights are written with three significant digits, zeros included: 5 gives "5.00" and 0.5
  // gives "0.500". Digits before the point are never cut, so 1234 keeps all four.
  for (const SCase& c : {SCase{80.0f, "80.0"}, SCase{5.0f, "5.00"}, SCase{120.0f, "120"}, SCase{1234.0f, "1234"},
                         SCase{0.5f, "0.500"}, SCase{0.0f, "0.00"}}) {
    SColumnMetaDataForXML column;
    column.m_ofHeight = c.height;
    EXPECT_TRUE(Contains(SaveXml(column), std::string("<height>") + c.text + "</height>")) << SaveXml(column);
  }
}

TEST(ColumnMetaData, UnknownCodesFailTheLoad) {
  try {
    LoadXml("<type>WIND</type>");
    FAIL();
  } catch (const cereal::Exception& e) {
    EXPECT_STREQ(e.what(), "Invalid moniker (`WIND`) in 'type' tag of 'column' node.");
  }
  // Codes are matched with their case: "MEAN" is accepted elsewhere in these tests, "mean" throws.
  // An empty type element is merely absent.
  EXPECT_THROW(LoadXml("<subtype>mean</subtype>"), cereal::Exception);
  EXPECT_FALSE(LoadXml("<type></type>").m_oiType);
}

TEST(ColumnMetaData, XmlFormOfAMeasuredColumn) {
  SColumnMetaDataForXML column;
  column.m_osColumnId = "WS80";
  column.m_oiType = 3;
  column.m_oiSubtype = 1;
  // Only the code is set here. Saving turns 23 into the text "m", and loading fills both members,
  // so the units read back are {23, "m"} and not equal to these.
  column.m_oUnits = SUnitValue{23, ""};
  column.m_ofHeight = 80.0f;
  column.m_ouColor = 255;
  column.m_obVisible = false;
  column.m_oCalibration = Calibration(0, 0.75f);
  const std::string xml = SaveXml(column);
  // The expected piece ends at the opening calibration tag, so the scale inside it is not checked
  // here. Tick 0 appears as the start of 1970.
  EXPECT_TRUE(Contains(xml,
                       "<column_id>WS80</column_id>\n\t\t<type>HWS</type>\n\t\t<subtype>MEAN</subtype>\n\t\t"
                       "<units>m</units>\n\t\t<height>80.0</height>\n\t\t<color>255</color>\n\t\t"
                       "<visible>false</visible>\n\t\t<event_sequence>\n\t\t\t<event>\n\t\t\t\t"
                       "<time_stamp>1970-01-01T00:00</time_stamp>\n\t\t\t\t<calibration>"))
      << xml;
  // Booleans are read more freely than they are written: "FALSE" and "1" are accepted, while
  // saving writes "false".
  const SColumnMetaDataForXML back = LoadXml(
      "<column_id>WS80</column_id><type>HWS</type><subtype>MEAN</subtype><units>m</units><height>80.0</height>"
      "<color>255</color><visible>FALSE</visible><calculated>1</calculated>");
  EXPECT_EQ(back.m_oUnits, (SUnitValue{23, "m"}));
  EXPECT_EQ(back.m_obVisible, false);
  EXPECT_EQ(back.m_obCalculated, true);
  EXPECT_TRUE(Contains(SaveXml(SColumnMetaDataForXML()), "<column/>"));
}

std::string SaveBinary(const SColumnMetaDataForXML& column) {
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    column.save(ar);
  }
  return out.str();
}

SColumnMetaDataForXML LoadBinary(const std::string& bytes) {
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  SColumnMetaDataForXML column;
  column.load(ar);
  return column;
}

TEST(ColumnMetaData, BinaryFormsOfEverySchema) {
  SColumnMetaDataForXML column;
  column.m_osColumnId = "WS80";
  column.m_osLabel = "Speed";
  column.m_oiType = 3;
  // Code 0 with a free text must survive the binary form, so that a unit nobody recognises is not
  // lost.
  column.m_oUnits = SUnitValue{0, "knots?"};
  column.m_ofHeight = 79.5f;
  column.m_obVisible = true;
  column.m_obCalculated = true;  // not stored in binary
  column.m_oCalibration = Calibration(864'000'000'000, 0.75f);
  column.m_oDateTimePart = SDateTimePartDescription{"Hour", ""};
  const SColumnMetaDataForXML back = LoadBinary(SaveBinary(column));
  // The record read back cannot hold this flag, so it is cleared in the original; otherwise the
  // comparison below would fail on this field alone.
  column.m_obCalculated.reset();
  EXPECT_TRUE(back == column);

  // A schema 1 record built by hand. A present text is a byte 1, a u64 length and the characters,
  // so the ID takes 1 + 8 + 2 = 11 bytes. The lengths are passed explicitly because the zeros
  // would end a C string, and the last byte sets the discard flag.
  const std::string schema1 = std::string("\x01\0", 2) + std::string("\x01\x02\0\0\0\0\0\0\0ID", 11) +
                              std::string("\0", 1) + std::string("\x01\x03\0\0\0\0\0\0\0old", 12) +
                              std::string(7, '\0') + std::string("\x01", 1);
  const SColumnMetaDataForXML older = LoadBinary(schema1);
  EXPECT_EQ(older.m_osColumnId, "ID");
  EXPECT_FALSE(older.m_osLabel);
  EXPECT_TRUE(older.m_bDiscard);
  EXPECT_FALSE(older.m_oDateTimePart);

  const std::string schema0 = std::string("\0\0", 2) + std::string(10, '\0');
  EXPECT_FALSE(LoadBinary(schema0).HasAnyField());

  std::string newer = SaveBinary(column);
  // The schema number comes first, low byte first on a little-endian machine, so this makes it 4,
  // one above the newest that is read.
  newer[0] = 4;
  EXPECT_THROW(LoadBinary(newer), callbacks::general_exception);
}


TEST(ColumnMetaData, AssociatedSpeedColumnAndCalibrationsInXml) {
  SColumnMetaDataForXML direction;
  direction.m_osColumnId = "WD78";
  direction.m_oiSubtype = 1;
  direction.m_oAssociatedHWSColumn.emplace();
  direction.m_oAssociatedHWSColumn->SetLimitingColumn(TriKey("", "", "WS80"));
  const std::string xml = SaveXml(direction);
  EXPECT_TRUE(Contains(xml, "<subtype>MEAN</subtype>\n\t\t<associated_HWS_column version=\"0\">\n\t\t\t"
                            "<column_id>WS80</column_id>"))
      << xml;
  const SColumnMetaDataForXML back = LoadXml(
      "<column_id>WD78</column_id><subtype>MEAN</subtype><associated_HWS_column version=\"0\">"
      "<column_id>WS80</column_id></associated_HWS_column>");
  ASSERT_TRUE(back.m_oAssociatedHWSColumn);
  // Compares the whole record, so the associated column must come back equal and no other field
  // may appear.
  EXPECT_TRUE(back == direction);

  const SColumnMetaDataForXML sequence = LoadXml(
      "<event_sequence><event><time_stamp>2015-03-01T10:20</time_stamp><calibration><scale>0.75</scale>"
      "<offset>0.25</offset></calibration></event></event_sequence>");
  ASSERT_TRUE(sequence.m_oCalibration);
  EXPECT_EQ(sequence.m_oCalibration->GetNumberOfEvents(), 1u);
  // A sequence without events counts as absent.
  EXPECT_FALSE(LoadXml("<event_sequence></event_sequence>").m_oCalibration);

  // A bare calibration element, without a sequence around it, loads as a sequence of one event.
  // The expected one is built with AddEvent and the same time stamp.
  const SColumnMetaDataForXML older = LoadXml("<calibration><scale>0.75</scale><offset>0.25</offset></calibration>");
  ASSERT_TRUE(older.m_oCalibration);
  CCalibrationEvent event;
  event.m_fScale = 0.75f;
  event.m_fOffset = 0.25f;
  CEventSequence<CCalibrationEvent> fromTheStart;
  fromTheStart.AddEvent(event, SDateTime(std::nullopt, STimePoint{true, 0}));
  EXPECT_TRUE(*older.m_oCalibration == fromTheStart);
  // Scale 1 and offset 0 change no value, so such a calibration is not kept.
  EXPECT_FALSE(LoadXml("<calibration><scale>1</scale><offset>0</offset></calibration>").m_oCalibration);
  // A statistic of a parent keeps no calibration of its own.
  EXPECT_FALSE(LoadXml("<subtype>SD</subtype><parent_column>WS80</parent_column><calibration><scale>2</scale>"
                       "<offset>0</offset></calibration>")
                   .m_oCalibration);
}

TEST(ColumnMetaData, MergeTakesWhatThePatchHolds) {
  SColumnMetaDataForXML full;
  full.m_osColumnId = "WS80";
  full.m_osLabel = "Speed";
  full.m_oiType = 3;
  full.m_ouColor = 255;
  full.m_oCalibration = Calibration(0, 0.5f);
  SColumnMetaDataForXML copy;
  // Merging into an empty record yields an equal one, which shows that the fields set above are
  // all carried over.
  copy.MergeFrom(full);
  EXPECT_TRUE(copy == full);

  SColumnMetaDataForXML patch;
  patch.m_osLabel = "Upper speed";
  // The flag is not optional, so even a patch that never mentions it overwrites the target: true
  // becomes false below, while the absent ID and colour stay.
  patch.m_bDiscard = false;
  SColumnMetaDataForXML target = full;
  target.m_bDiscard = true;
  target.MergeFrom(patch);
  EXPECT_EQ(target.m_osLabel, "Upper speed");
  EXPECT_EQ(target.m_osColumnId, "WS80");
  EXPECT_EQ(target.m_ouColor, 255u);
  EXPECT_FALSE(target.m_bDiscard);
}

}  // namespace
}  // namespace aeolyx_engine_lib
