/*
 * Saves data columns to binary and loads them back, to hold the record to its exact bytes and to
 * see damaged input refused. The fixture gives a frame of four ten-minute steps and one column
 * with links, a role expression, a calibration event, a flagged segment and values. The round trip
 * runs with and without values. Another test compares with bytes put together by hand, one damages
 * the saved bytes, and one damages the column before it is saved.
 */
#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <functional>
#include <limits>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::LoadBinary;
using testing::SaveBinary;
using testing::T;

// Columns made by AddFullColumn are added to m_frame, so the reference it returns is for use while
// the fixture lives.
class DataColumnArchive : public ::testing::Test {
 protected:
  DataColumnArchive() { testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 4); }

  // A column with something in every part of the record.
  CDataColumn& AddFullColumn() {
    CDataColumn& mean = testing::AddColumn(m_frame, "ws80", 1, 1, 80.0f);
    // The reference to the first column is used again below, so it has to stay good when this
    // second column joins the frame.
    CDataColumn& sd = testing::AddColumn(m_frame, "ws80 SD", 1, 2, 80.0f);
    testing::Link(mean, sd, LINK_TO_STATISTIC);
    testing::Link(sd, mean, LINK_TO_MEAN);
    mean.GetUnitsForWriting(TestWriteKey()) = SUnits{5, "m/s"};
    mean.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
    mean.SetTextProperty(CDataColumn::CUSTOM_LABEL, "Anemometer");
    // One value per grid step; the count of four also fixes where DamagedRecordsAreRefused finds
    // the value count.
    mean.GetValuesForWriting(TestWriteKey()) = {1.0f, -999999.0f, 3.5f, 4.0f};
    mean.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), T("2020-01-01T00:00"));
    mean.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("icing", CSegmentChain(m_frame, CSegment(1, 2)));
    // An empty expression is enough to give the record a role count of 1 and so run the loader's
    // loop over roles.
    mean.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_WD_COLUMN, CColumnExpression());
    return mean;
  }

  CDataFrame m_frame;
};

TEST_F(DataColumnArchive, RoundTripWithAndWithoutValues) {
  const CDataColumn& column = AddFullColumn();
  for (const bool includeValues : {true, false}) {
    CDataColumn read;
    LoadBinary(read, SaveBinary(column, includeValues));
    // Equality is expected in both passes, also when the column read has no values, so the
    // comparison must not depend on them. That is why the values get their own check below.
    EXPECT_TRUE(read == column);
    EXPECT_EQ(read.GetDataFrame(), nullptr);
    EXPECT_EQ(read.GetValues(), includeValues ? column.GetValues() : std::vector<float>());
  }
}

TEST_F(DataColumnArchive, RecordBytes) {
  CDataColumn column;
  column.GetIDForWriting(TestWriteKey()) = "ws";
  column.GetTypeForWriting(TestWriteKey()) = 1;
  column.GetSubtypeForWriting(TestWriteKey()) = 1;
  column.GetUnitsForWriting(TestWriteKey()) = SUnits{5, "m/s"};
  // The struct takes the column ID first, but the record holds the kind before the ID, as the
  // expected bytes show.
  column.GetLinksForWriting(TestWriteKey()).push_back({"ws SD", LINK_TO_STATISTIC});
  column.GetValuesForWriting(TestWriteKey()) = {2.5f, -999999.0f};

  std::string expected;
  AppendBytes(expected, std::uint16_t{1});
  AppendBytes(expected, std::uint16_t{0});
  AppendText(expected, "ws");
  // The loader reads this number into a reserved variable and does not use it.
  AppendBytes(expected, std::int32_t{2});
  // The nested records are taken from their own save, here and for the calibration events and
  // flagged segments, so a change of their layout does not fail this test.
  expected += SaveBinary(column.GetProperties());
  AppendBytes(expected, std::int32_t{1});
  AppendBytes(expected, std::int32_t{1});
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::int32_t{5});
  AppendText(expected, "m/s");
  AppendBytes(expected, std::int32_t{2});  // visibility by the display settings
  AppendBytes(expected, std::uint64_t{1});
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::int32_t{LINK_TO_STATISTIC});
  AppendText(expected, "ws SD");
  AppendBytes(expected, std::uint64_t{0});  // role expressions
  expected += SaveBinary(column.GetOwnCalibrationEvents());
  expected += SaveBinary(column.GetFlaggedSegments());
  AppendBytes(expected, std::int32_t{0});  // not calculated
  // Both forms share every byte up to here. With values, 1 + 8 + 2 * 4 = 17 bytes follow; without
  // them, a single zero byte.
  std::string withoutValues = expected;
  AppendBytes(expected, std::uint8_t{1});
  AppendBytes(expected, std::uint64_t{2});
  AppendBytes(expected, 2.5f);
  AppendBytes(expected, -999999.0f);
  AppendBytes(withoutValues, std::uint8_t{0});

  EXPECT_EQ(SaveBinary(column), expected);
  EXPECT_EQ(SaveBinary(column, false), withoutValues);
}

TEST_F(DataColumnArchive, DamagedRecordsAreRefused) {
  const std::string bytes = SaveBinary(AddFullColumn());
  CDataColumn read;

  std::string newer = bytes;
  // On a little-endian machine this is the low byte of the schema number, which goes from 1 to 2
  // and is then newer than the loader knows.
  newer[0] = 2;
  try {
    LoadBinary(read, newer);
    // Reached only if the load accepts the record. The try block is there because the message is
    // compared, not just the type.
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }

  // The value count (the last 8 + 16 bytes) claims far more than is there.
  std::string hostile = bytes;
  // So many floats would take 2^62 bytes. The expected message comes from a refusal of the count
  // itself; a failed allocation would throw another type and fail the test.
  const std::uint64_t huge = std::uint64_t{1} << 60;
  hostile.replace(hostile.size() - 24, 8, reinterpret_cast<const char*>(&huge), 8);
  try {
    LoadBinary(read, hostile);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }

  // Three bytes end inside the second 16-bit number, and one byte short ends inside the last
  // float.
  for (std::size_t length : {std::size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_THROW(LoadBinary(read, bytes.substr(0, length)), std::exception) << length;
  }
}

// A record whose codes lie outside the vocabulary's tables, or whose height
// is not a number, is damaged: a plain workbook has no checksum to tell.
TEST_F(DataColumnArchive, ImpossibleDescriptionsAreRefused) {
  // Each case spoils one field of a column that otherwise loads, so the refusal can be put down to
  // that field.
  const struct {
    const char* what;
    std::function<void(CDataColumn&)> damage;
  } cases[] = {
      {"type", [](CDataColumn& c) { c.GetTypeForWriting(TestWriteKey()) = 24; }},
      {"type in a gap of the table", [](CDataColumn& c) { c.GetTypeForWriting(TestWriteKey()) = 13; }},
      {"negative type", [](CDataColumn& c) { c.GetTypeForWriting(TestWriteKey()) = -1; }},
      {"subtype", [](CDataColumn& c) { c.GetSubtypeForWriting(TestWriteKey()) = 5; }},
      {"unit", [](CDataColumn& c) { c.GetUnitsForWriting(TestWriteKey()).m_iUnits = 47; }},
      {"negative unit", [](CDataColumn& c) { c.GetUnitsForWriting(TestWriteKey()).m_iUnits = -2; }},
      {"height", [](CDataColumn& c) { c.GetPropertiesForWriting(TestWriteKey()).m_mapNumericProperties[CDataColumn::HEIGHT] = std::numeric_limits<float>::quiet_NaN(); }},
      {"infinite height", [](CDataColumn& c) { c.GetPropertiesForWriting(TestWriteKey()).m_mapNumericProperties[CDataColumn::HEIGHT] = std::numeric_limits<float>::infinity(); }},
  };
  for (const auto& c : cases) {
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 4);
    CDataColumn& column = testing::AddColumn(frame, "ws80", 3, 1, 80.0f);
    // The last codes of the tables still read.
    column.GetTypeForWriting(TestWriteKey()) = 23;
    column.GetSubtypeForWriting(TestWriteKey()) = 4;
    // The cases for a code past the end use the next number up: 24 after 23, 5 after 4 and 47
    // after 46.
    column.GetUnitsForWriting(TestWriteKey()) = SUnits{46, ""};
    CDataColumn read;
    // Loading the undamaged column first shows that the throw below is due to the damage alone.
    EXPECT_NO_THROW(LoadBinary(read, SaveBinary(column))) << c.what;
    c.damage(column);
    // The save writes impossible codes without complaint; it is the load that checks them. Reusing
    // the same target works because load resets the column first.
    EXPECT_THROW(LoadBinary(read, SaveBinary(column)), std::runtime_error) << c.what;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
