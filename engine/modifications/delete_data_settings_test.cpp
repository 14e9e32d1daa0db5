/*
 * Exercises the delete-data settings in two roles: as a binary record that is written, read back
 * and checked against an older and a newer schema, and as an edit of a ten-step frame. Save and
 * Load work on strings, so that a test can alter or handcraft the bytes. The frame tests compare
 * what the preview announces with what the deletion then does. Having two columns matters:
 * clearing both shortens the frame, while clearing one only leaves missing values.
 */
#include "engine/modifications/delete_data_settings.h"

#include <gtest/gtest.h>

#include <cereal/types/vector.hpp>
#include <sstream>

#include "engine/foundation/archive_text.h"
#include "engine/foundation/binary_archives.h"
#include "engine/foundation/general_exception.h"
#include "engine/modifications/data_frame.h"
#include "engine/modifications/data_frame_test_helpers.h"
#include "engine/modifications/mod_settings_test_helpers.h"
#include "engine/modifications/modification_kinds.h"
#include "engine/timeseries/data_column.h"
#include "engine/timeseries/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

std::string Save(const IModSettings& settings) {
  std::stringstream stream;
  {
    // The archive lives in its own block, so it is destroyed before the stream's content is taken.
    utilities::CBinaryOutputArchive ar(stream, true);
    settings.save(ar);
  }
  return stream.str();
}

// Lets exceptions from load pass to the caller, which the test of a newer schema depends on.
void Load(const std::string& bytes, IModSettings& settings) {
  std::stringstream stream(bytes);
  utilities::CBinaryInputArchive ar(stream);
  settings.load(ar);
}

// Leaves the delete mode and the flag IDs at their defaults; a test that needs others sets them
// afterwards.
CModSettingsDeleteData MakeSettings(EDeleteMechanism mechanism, std::vector<std::string> columns, const char* start,
                                    const char* end) {
  CModSettingsDeleteData settings;
  settings.m_idDataset = "DS1";
  settings.m_eDeleteMechanism = mechanism;
  settings.m_asColumnIDs = std::move(columns);
  settings.m_dateRange = CDateRange(T(start), T(end));
  return settings;
}

TEST(DeleteDataSettingsTest, BinaryRecordRoundTripsAndReadsOlderSchemas) {
  testing::CScopedPreferences preferences;
  CModSettingsDeleteData settings = MakeSettings(EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, {"B", "A"}, "2020-01-01T00:00",
                                                 "2020-01-02T00:00");
  settings.m_eDeleteMode = EDeleteMode::DELETE_FLAGGED_SEGMENTS;
  settings.m_asFlagIDs = {"Icing", "Bad"};
  // Made through the factory, so the test also shows that the kind number leads to a type that can
  // read this record.
  std::unique_ptr<IModSettings> made = CreateModSettings(MOD_KIND_DELETE_DATA);
  ASSERT_NE(made, nullptr);
  Load(Save(settings), *made);
  EXPECT_TRUE(made->IsEqualTo(settings));
  EXPECT_TRUE(settings.StoresDataFrameValues());
  EXPECT_TRUE(settings.ChangesDataValues());

  // Schema 10 kept the mechanism in one byte: not 0 deletes columns.
  for (const std::uint8_t byte : {std::uint8_t{1}, std::uint8_t{0}}) {
    std::stringstream stream;
    {
      utilities::CBinaryOutputArchive ar(stream, true);
      // The older record is written by hand, and the order of its fields is what counts: version,
      // common part, mechanism byte, column IDs, date range, a 32-bit zero and an empty list of
      // strings.
      ar(std::uint16_t{10});
      settings.SaveCommon(ar);
      ar(byte, std::vector<std::string>{"A"});
      settings.m_dateRange.save(ar);
      ar(std::int32_t{0}, std::vector<std::string>{});
    }
    CModSettingsDeleteData older;
    Load(stream.str(), older);
    EXPECT_EQ(older.m_eDeleteMechanism, byte != 0 ? EDeleteMechanism::DELETE_COLUMNS : EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE);
    EXPECT_EQ(older.m_asColumnIDs, std::vector<std::string>{"A"});
  }

  std::string tooRecent = Save(settings);
  // Byte 0 belongs to the version number that opens the record, so this changes the version and
  // leaves the rest of the record as it was.
  tooRecent[0] = 12;
  CModSettingsDeleteData reader;
  try {
    Load(tooRecent, reader);
    // Reached only when Load returns normally; the expected path jumps to the handler.
    FAIL() << "a newer schema was read";
  } catch (const callbacks::general_exception& error) {
    EXPECT_STREQ(error.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }
}

// GoogleTest builds a new fixture for each test, so a deletion in one test does not reach the
// next. Both columns hold 1 at all ten steps, which run from 00:00 to 01:30.
class DeleteDataFrameTest : public ::testing::Test {
 protected:
  DeleteDataFrameTest() {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 10);
    testing::AddColumn(m_frame, "A", 1, 1, 10.0f);
    testing::AddColumn(m_frame, "B", 1, 1, 20.0f);
  }

  CDataFrame m_frame;
};

TEST_F(DeleteDataFrameTest, DeletingEveryColumnLeavesNoSteps) {
  // No column has the ID X, and that does not stop A and B from being deleted. The date range
  // starts and ends at the same moment, which does not limit the deletion of whole columns.
  const CModSettingsDeleteData settings = MakeSettings(EDeleteMechanism::DELETE_COLUMNS, {"A", "B", "X"}, "2020-01-01T00:00",
                                                       "2020-01-01T00:00");
  EXPECT_TRUE(settings.DeleteFromDataFrame(m_frame));
  EXPECT_TRUE(m_frame.GetColumns().empty());
  EXPECT_EQ(m_frame.m_nTimeSteps, 0u);
  // Nothing is left to delete, so the second call reports no change.
  EXPECT_FALSE(settings.DeleteFromDataFrame(m_frame));
}

TEST_F(DeleteDataFrameTest, ClearingEveryColumnShortensTheFrameAsThePreviewSays) {
  // The end of a range is exclusive. From 00:00 to 00:30 are the steps at 00:00, 00:10 and 00:20,
  // so 10 - 3 = 7 steps stay and the frame starts at 00:30. Keeping 00:20 to 01:10 keeps indices 2
  // to 6: two go at the start, three at the end, five stay. When the whole frame goes, both counts
  // are 10, so they cannot be added up to the number of removed steps.
  struct SCase {
    EDeleteMechanism m_eMechanism;
    const char* m_sStart;
    const char* m_sEnd;
    std::uint64_t m_nAtStart;
    std::uint64_t m_nAtEnd;
    std::uint64_t m_nStepsLeft;
    const char* m_sNewStart;
  };
  const SCase cases[] = {
      // The first three steps.
      {EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, "2020-01-01T00:00", "2020-01-01T00:30", 3, 0, 7, "2020-01-01T00:30"},
      // The whole frame: the end takes everything.
      {EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, "2020-01-01T00:00", "2020-01-01T01:40", 10, 10, 0, "2020-01-01T00:00"},
      // Outside steps 2..6: both ends.
      {EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE, "2020-01-01T00:20", "2020-01-01T01:10", 2, 3, 5, "2020-01-01T00:20"},
  };
  for (const SCase& testCase : cases) {
    // Each case needs a fresh frame because the deletion changes it.
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 10);
    testing::AddColumn(frame, "A", 1, 1, 10.0f);
    testing::AddColumn(frame, "B", 1, 1, 20.0f);
    const CModSettingsDeleteData settings =
        MakeSettings(testCase.m_eMechanism, {"A", "B"}, testCase.m_sStart, testCase.m_sEnd);
    // Built before the deletion, as it has to see the frame's original steps.
    const CModSettingsDeleteData::CPreviewOfEffect preview(settings, frame);
    EXPECT_TRUE(preview.m_bAllColumns);
    EXPECT_EQ(preview.m_nStepsRemovedAtStart, testCase.m_nAtStart) << testCase.m_sEnd;
    EXPECT_EQ(preview.m_nStepsRemovedAtEnd, testCase.m_nAtEnd) << testCase.m_sEnd;
    EXPECT_TRUE(settings.DeleteFromDataFrame(frame));
    EXPECT_EQ(frame.m_nTimeSteps, testCase.m_nStepsLeft) << testCase.m_sEnd;
    // The values of a column have to shrink together with the frame's step count.
    EXPECT_EQ(frame.FindColumnByID("A")->m_afValues.size(), testCase.m_nStepsLeft);
    EXPECT_EQ(frame.GetReferenceDate(), T(testCase.m_sNewStart)) << testCase.m_sEnd;
  }
}

TEST_F(DeleteDataFrameTest, ClearingSomeColumnsKeepsTheLength) {
  // B still needs all ten steps, so the frame cannot be shortened. The cleared steps of A become
  // missing values instead, and the preview reports no removed steps although it keeps only five.
  const CModSettingsDeleteData settings =
      MakeSettings(EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE, {"A"}, "2020-01-01T00:20", "2020-01-01T01:10");
  const CModSettingsDeleteData::CPreviewOfEffect preview(settings, m_frame);
  EXPECT_FALSE(preview.m_bAllColumns);
  EXPECT_EQ(preview.m_nStepsRemovedAtStart, 0u);
  EXPECT_EQ(preview.m_nStepsRemovedAtEnd, 0u);
  EXPECT_EQ(preview.m_keptSteps.GetNumberOfTimeSteps(), 5);
  EXPECT_TRUE(settings.DeleteFromDataFrame(m_frame));
  EXPECT_EQ(m_frame.m_nTimeSteps, 10u);
  const std::vector<float> expected = {MissingValue, MissingValue, 1, 1, 1, 1, 1, MissingValue, MissingValue,
                                       MissingValue};
  EXPECT_EQ(m_frame.FindColumnByID("A")->m_afValues, expected);
  EXPECT_EQ(m_frame.FindColumnByID("B")->m_afValues, std::vector<float>(10, 1.0f));

  // A copied preview owns its own chains.
  CModSettingsDeleteData::CPreviewOfEffect copy;
  copy = preview;
  ASSERT_NE(copy.m_pSelectedSteps, nullptr);
  // Different pointers to equal content: the copy duplicates the chain instead of sharing it, so a
  // change to one preview cannot show up in the other.
  EXPECT_NE(copy.m_pSelectedSteps.get(), preview.m_pSelectedSteps.get());
  EXPECT_EQ(*copy.m_pSelectedSteps, *preview.m_pSelectedSteps);
}

}  // namespace
}  // namespace aeolyx_engine_lib
