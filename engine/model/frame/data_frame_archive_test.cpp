/*
 * Saves frames to strings, loads them back, sometimes after altering or hand-building the bytes,
 * and checks both the restored frame and the kind of failure. The binary tests depend on the order
 * in which the load consumes a record: schema, grid, metadata, flags, append settings, step count,
 * columns, shear model. A hand-built record must keep that order, because the fields carry no
 * names. The XML description has no reader, so it is only searched for expected text.
 */
#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <sstream>
#include <string>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/shear_model.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::LoadBinary;
using testing::SaveBinary;

// Holds a frame in which the optional parts of the record, append settings and shear model, are
// both present, so that a plain save writes them all. Tests may change the frame, as each one gets
// a fresh fixture.
class DataFrameArchive : public ::testing::Test {
 protected:
  DataFrameArchive() {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 3);
    m_frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast 1";
    // Three values for the three steps of the grid: the load refuses a column whose value count
    // differs from the frame's step count.
    testing::AddColumn(m_frame, "ws80", 1, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {1.0f, 2.0f, 3.0f};
    testing::AddColumn(m_frame, "wd78", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = {90.0f, 180.0f, 270.0f};
    m_frame.GetAppendSettingsForWriting(TestWriteKey()) = std::make_unique<SAeolyxAppendSettings>();
    m_frame.GetAppendSettingsForWriting(TestWriteKey())->m_aDataColumnLinks.emplace_back("a", "ws80");
    // The first call makes the shear model, and the note identifies it after a load.
    m_frame.GetShearModel().m_sNotes = "noted";
  }

  CDataFrame m_frame;
};

TEST_F(DataFrameArchive, RoundTripWithAndWithoutValues) {
  // Without values the archive writes 0 for the step count and the columns come back empty, so the
  // two still agree. IsEqualTo holds in both rounds because it compares neither values nor step
  // counts.
  for (const bool includeValues : {true, false}) {
    CDataFrame read;
    LoadBinary(read, SaveBinary(m_frame, includeValues));
    EXPECT_TRUE(read.IsEqualTo(m_frame));
    ASSERT_EQ(read.GetColumnSlots().size(), 2u);
    // The columns are first read into a temporary frame inside the load. Their back pointers must
    // be moved to the final frame, or they would point at a destroyed one.
    EXPECT_EQ(read.GetColumnSlots()[0]->GetDataFrame(), &read);
    EXPECT_EQ(read.GetNumberOfTimeSteps(), includeValues ? 3u : 0u);
    EXPECT_EQ(read.GetColumnSlots()[1]->GetValues().size(), includeValues ? 3u : 0u);
    ASSERT_NE(read.GetExistingShearModel(), nullptr);
    EXPECT_EQ(read.GetExistingShearModel()->m_sNotes, "noted");
  }
}

TEST_F(DataFrameArchive, RecordBytes) {
  std::string expected;
  AppendBytes(expected, std::uint16_t{2});
  // The cast picks the grid's own save; without it the whole frame would be written here.
  expected += SaveBinary(static_cast<const CTimeContext&>(m_frame));
  expected += SaveBinary(m_frame.GetMetadata());
  expected += SaveBinary(m_frame.GetFlagManager());
  // An own-class pointer is a four-byte id, then a one-byte valid flag, then the object's own
  // record.
  AppendBytes(expected, std::uint32_t{0x40000000});
  AppendBytes(expected, std::uint8_t{1});
  expected += SaveBinary(*m_frame.GetAppendSettings());
  // The step count, then the number of columns; empty slots would not be counted.
  AppendBytes(expected, std::uint64_t{3});
  AppendBytes(expected, std::uint64_t{2});
  // The first column names its registered class; the second repeats its id.
  AppendBytes(expected, std::uint32_t{0x80000001});
  AppendText(expected, "aeolyx_engine_lib::CDataColumn");
  AppendBytes(expected, std::uint8_t{1});
  expected += SaveBinary(*m_frame.GetColumnSlots()[0]);
  // The same class id as in 0x80000001 but without the top bit, which tells cereal that a class
  // name follows.
  AppendBytes(expected, std::uint32_t{1});
  AppendBytes(expected, std::uint8_t{1});
  expected += SaveBinary(*m_frame.GetColumnSlots()[1]);
  AppendBytes(expected, std::uint32_t{0x40000000});
  AppendBytes(expected, std::uint8_t{1});
  expected += SaveBinary(*m_frame.GetExistingShearModel());
  EXPECT_EQ(SaveBinary(m_frame), expected);
}

// Schema 0: the older append-settings record and no shear model, which the
// frame being read keeps.
TEST_F(DataFrameArchive, OlderRecordKeepsTheShearModel) {
  SAeolyxAppendSettings settings;
  settings.m_aDataColumnLinks.emplace_back("x", "ws80");
  settings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption = ETimeSeriesDataConflictOption::USE_MASTER;
  CDataFrame empty;
  std::string bytes;
  AppendBytes(bytes, std::uint16_t{0});
  bytes += SaveBinary(static_cast<const CTimeContext&>(m_frame));
  bytes += SaveBinary(empty.GetMetadata());
  bytes += SaveBinary(empty.GetFlagManager());
  // In schema 0 a plain flag says whether append settings follow. With 0 here the frame would keep
  // the settings it already has.
  AppendBytes(bytes, std::uint8_t{1});
  AppendBytes(bytes, std::uint16_t{7});  // not checked
  AppendBytes(bytes, std::uint64_t{1});
  AppendText(bytes, "x");
  AppendText(bytes, "ws80");
  bytes += SaveBinary(settings.m_conflictResolutionSettings);
  // No steps and no columns. The record ends after these two counts, since a shear model is looked
  // for only from schema 2 on.
  AppendBytes(bytes, std::uint64_t{0});
  AppendBytes(bytes, std::uint64_t{0});

  LoadBinary(m_frame, bytes);
  EXPECT_TRUE(m_frame.GetColumnSlots().empty());
  ASSERT_NE(m_frame.GetAppendSettings(), nullptr);
  EXPECT_TRUE(*m_frame.GetAppendSettings() == settings);
  ASSERT_NE(m_frame.GetExistingShearModel(), nullptr);
  EXPECT_EQ(m_frame.GetExistingShearModel()->m_sNotes, "noted");
}

TEST_F(DataFrameArchive, FailedReadsLeaveTheFrameAsItWas) {
  const std::string bytes = SaveBinary(m_frame);
  CDataFrame target;
  testing::SetGrid(target, "2021-01-01T00:00", testing::kTenMinutes, 1);
  testing::AddColumn(target, "kept", 1, 1);

  std::string newer = bytes;
  // The schema is the first field, and this is its low byte: 2 becomes 3, one above the newest
  // schema the load knows.
  newer[0] = 3;
  try {
    LoadBinary(target, newer);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }
  // The last 10 bytes lie within the shear model's part, which has at least 4 for the id, 1 for
  // the flag and 5 for the text "noted". The read therefore fails only after the columns were
  // read, which shows that nothing is taken over early.
  EXPECT_THROW(LoadBinary(target, bytes.substr(0, bytes.size() - 10)), std::exception);
  EXPECT_THROW(LoadBinary(target, bytes.substr(0, bytes.size() / 2)), std::exception);
  ASSERT_EQ(target.GetColumnSlots().size(), 1u);
  EXPECT_EQ(target.GetColumnSlots()[0]->GetID(), "kept");
  EXPECT_EQ(target.GetNumberOfTimeSteps(), 1u);
}

TEST_F(DataFrameArchive, HostileColumnCountIsRefused) {
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).clear();
  // With no shear model only its id is written, without flag or object, which fixes the distance
  // of the column count from the end.
  m_frame.GetShearModelForWriting(TestWriteKey()).reset();
  std::string bytes = SaveBinary(m_frame);
  // The column count sits before the shear model's four-byte id.
  const std::uint64_t huge = std::uint64_t{1} << 62;
  // The count takes 8 bytes and the id 4, so it starts 12 bytes before the end.
  bytes.replace(bytes.size() - 12, 8, reinterpret_cast<const char*>(&huge), 8);
  CDataFrame target;
  try {
    LoadBinary(target, bytes);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// What the load refuses is never written: a frame of a step the time model
// does not support (an import once gave one of 3.5 years) fails its save
// with the key that names the step, and a workbook is never saved that
// its next open refuses.
TEST_F(DataFrameArchive, AStepTheLoadRefusesIsNotSaved) {
  // Steps are in microseconds: 24 * 3600 * 1,000,000.
  constexpr std::int64_t day = 86'400'000'000;
  // The refused steps are one of 1277 days, far above the accepted 366, and one a single
  // microsecond longer than a day.
  const struct {
    std::int64_t step;
    bool saved;
  } cases[] = {{testing::kTenMinutes, true}, {366 * day, true}, {1277 * day, false}, {day + 1, false}};
  for (const auto& c : cases) {
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00", c.step, 2);
    testing::AddColumn(frame, "ws80", 1, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {5.0f, 5.2f};
    if (c.saved) {
      CDataFrame read;
      LoadBinary(read, SaveBinary(frame));
      EXPECT_EQ(read.GetTimeStep(), c.step);
      continue;
    }
    try {
      SaveBinary(frame);
      ADD_FAILURE() << c.step << " was saved";
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_TIME_STEP_NOT_SUPPORTED") << c.step;
      EXPECT_NE(e.GetDetail().find(std::to_string(c.step)), std::string::npos) << e.GetDetail();
    }
  }
}

std::string XmlDescription(const CDataFrame& frame) {
  std::ostringstream out;
  {
    // The archive writes its document to the stream when it is destroyed, so the text may be taken
    // only after this scope has closed.
    cereal::XMLOutputArchive ar(out);
    ar.setNextName("current_dataframe");
    ar.startNode();
    frame.save(ar);
    ar.finishNode();
  }
  return out.str();
}

TEST_F(DataFrameArchive, XmlDescription) {
  m_frame.GetColumnSlots()[0]->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), testing::T("2020-01-01T00:00"));
  const std::string xml = XmlDescription(m_frame);
  EXPECT_NE(xml.find("<nick_name>Mast 1</nick_name>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("project_name"), std::string::npos);
  EXPECT_NE(xml.find("<POR_start>2020-01-01 00:00</POR_start>"), std::string::npos) << xml;
  // Three steps of 10 minutes from 00:00 end at 00:30, the end of the last step and not its start.
  EXPECT_NE(xml.find("<POR_end>2020-01-01 00:30</POR_end>"), std::string::npos);
  EXPECT_NE(xml.find("<time_step_microsec>600000000</time_step_microsec>"), std::string::npos);
  EXPECT_NE(xml.find("<column_id>ws80</column_id>"), std::string::npos);
  EXPECT_NE(xml.find("<start_time>2020-01-01 00:00:00.000000</start_time>"), std::string::npos) << xml;

  CDataFrame empty;
  testing::SetGrid(empty, "2020-01-01T00:00+01:00", testing::kTenMinutes, 1);
  const std::string emptyXml = XmlDescription(empty);
  // A frame without columns gets no columns element at all, not an empty one.
  EXPECT_EQ(emptyXml.find("<columns"), std::string::npos);
  EXPECT_NE(emptyXml.find("<POR_start>2020-01-01 00:00+01:00</POR_start>"), std::string::npos) << emptyXml;
}

}  // namespace
}  // namespace aeolyx_engine_lib
