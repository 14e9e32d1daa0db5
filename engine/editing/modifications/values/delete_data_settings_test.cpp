/*
 * Tests the deletion settings on small frames with ten-minute steps. One group sends settings
 * through the binary and text forms, including older, newer and unknown content. Another deletes
 * from a frame of two columns and compares the result with the preview and with values worked out
 * by hand. A third uses a dataset with calculated columns to show that these follow the deletion.
 * Date ranges here take in their start and leave out their end, which the expected step numbers
 * rely on.
 */
#include "engine/editing/modifications/values/delete_data_settings.h"

#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>
#include <algorithm>
#include <memory>
#include <sstream>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/calculated_columns_test_fixture.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

std::string Save(const IModSettings& settings) {
  std::stringstream stream;
  {
    // The archive ends with this scope, before the bytes are taken, so that anything it writes on
    // closing is in them.
    utilities::CBinaryOutputArchive ar(stream, true);
    settings.save(ar);
  }
  return stream.str();
}

// Takes the base type, so the virtual load of the actual settings class is the one that runs.
void Load(const std::string& bytes, IModSettings& settings) {
  std::stringstream stream(bytes);
  utilities::CBinaryInputArchive ar(stream);
  settings.load(ar);
}

CModSettingsDeleteData MakeSettings(EDeleteMechanism mechanism, std::vector<std::string> columns, const char* start,
                                    const char* end) {
  // The delete mode stays at its default, IGNORE_FLAGS, and the flag set stays empty unless a test
  // fills them.
  CModSettingsDeleteData settings;
  settings.m_idDataset = "DS1";
  settings.m_eDeleteMechanism = mechanism;
  settings.m_asColumnIDs = std::move(columns);
  settings.m_dateRange = CDateRange(T(start), T(end));
  return settings;
}

TEST(DeleteDataSettingsTest, BinaryRecordRoundTripsAndReadsOlderSchemas) {
  testing::CScopedPreferences preferences;
  // The columns are deliberately out of alphabetical order: IsEqualTo compares them as a list, so
  // a reader that sorted them would fail.
  CModSettingsDeleteData settings = MakeSettings(EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, {"B", "A"}, "2020-01-01T00:00",
                                                 "2020-01-02T00:00");
  settings.m_eDeleteMode = EDeleteMode::DELETE_FLAGGED_SEGMENTS;
  settings.m_asFlagIDs = {"Icing", "Bad"};
  // Made from the kind number instead of the class, so the comparison below also shows that the
  // kind leads to this type.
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
      // Builds an old record by hand. The order must match what load reads for a schema below 11:
      // common part, one byte, columns, range, mode, flags.
      utilities::CBinaryOutputArchive ar(stream, true);
      ar(std::uint16_t{10});
      settings.SaveCommon(ar);
      ar(byte, std::vector<std::string>{"A"});
      settings.m_dateRange.save(ar);
      ar(std::int32_t{0}, std::vector<std::string>{});
    }
    CModSettingsDeleteData older;
    Load(stream.str(), older);
    EXPECT_EQ(older.m_eDeleteMechanism, byte != 0 ? EDeleteMechanism::DELETE_COLUMNS : EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE);
    // Also shows that exactly one byte was taken for the mechanism; otherwise the list behind it
    // would be read from the wrong place.
    EXPECT_EQ(older.m_asColumnIDs, std::vector<std::string>{"A"});
  }

  std::string tooRecent = Save(settings);
  // The record opens with the two-byte schema number 11. Putting 12 in its first byte gives 12
  // with the low byte first, or 3083 with the high byte first, and both are newer than 11.
  tooRecent[0] = 12;
  CModSettingsDeleteData reader;
  try {
    Load(tooRecent, reader);
    // Reached when no exception came. FAIL returns from the test and does not throw, so the
    // handler below cannot swallow it.
    FAIL() << "a newer schema was read";
  } catch (const callbacks::general_exception& error) {
    EXPECT_STREQ(error.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }
}

class DeleteDataFrameTest : public ::testing::Test {
 protected:
  // Ten steps, 00:00 to 01:30, and two columns that the later tests expect to hold 1 at each step.
  // GoogleTest builds a new fixture for each test, so a shortened frame does not carry over.
  DeleteDataFrameTest() {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 10);
    testing::AddColumn(m_frame, "A", 1, 1, 10.0f);
    testing::AddColumn(m_frame, "B", 1, 1, 20.0f);
  }

  CDataFrame m_frame;
};

TEST_F(DeleteDataFrameTest, DeletingEveryColumnLeavesNoSteps) {
  // "X" is not in the frame and must not keep the other two from being removed. The range is
  // empty, since start and end are equal, which has no influence on this mechanism.
  const CModSettingsDeleteData settings = MakeSettings(EDeleteMechanism::DELETE_COLUMNS, {"A", "B", "X"}, "2020-01-01T00:00",
                                                       "2020-01-01T00:00");
  EXPECT_TRUE(settings.DeleteFromDataFrame(m_frame));
  EXPECT_TRUE(m_frame.GetColumns().empty());
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 0u);
  // The second run finds none of the listed columns, so it reports no change.
  EXPECT_FALSE(settings.DeleteFromDataFrame(m_frame));
}

TEST_F(DeleteDataFrameTest, ClearingEveryColumnShortensTheFrameAsThePreviewSays) {
  // The counts at the start and the end are what the preview must predict; the steps left and the
  // new start describe the frame after the deletion.
  struct SCase {
    EDeleteMechanism m_eMechanism;
    const char* m_sStart;
    const char* m_sEnd;
    std::uint64_t m_nAtStart;
    std::uint64_t m_nAtEnd;
    std::uint64_t m_nStepsLeft;
    const char* m_sNewStart;
  };
  // Step n starts n times ten minutes after 00:00. The range 00:00 to 00:30 is steps 0..2, which
  // leaves 7. The range 00:20 to 01:10 is steps 2..6, so outside it lie 0..1 and 7..9: 2 and 3
  // steps go, 5 stay, and the frame then starts at 00:20.
  const SCase cases[] = {
      // The first three steps.
      {EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, "2020-01-01T00:00", "2020-01-01T00:30", 3, 0, 7, "2020-01-01T00:30"},
      // The whole frame: the end takes everything.
      {EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, "2020-01-01T00:00", "2020-01-01T01:40", 10, 10, 0, "2020-01-01T00:00"},
      // Outside steps 2..6: both ends.
      {EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE, "2020-01-01T00:20", "2020-01-01T01:10", 2, 3, 5, "2020-01-01T00:20"},
  };
  for (const SCase& testCase : cases) {
    // Each case needs its own frame, because the deletion shortens it.
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 10);
    testing::AddColumn(frame, "A", 1, 1, 10.0f);
    testing::AddColumn(frame, "B", 1, 1, 20.0f);
    const CModSettingsDeleteData settings =
        MakeSettings(testCase.m_eMechanism, {"A", "B"}, testCase.m_sStart, testCase.m_sEnd);
    // Has to be computed before the deletion, while the frame still has its ten steps.
    const CModSettingsDeleteData::CPreviewOfEffect preview(settings, frame);
    EXPECT_TRUE(preview.m_bAllColumns);
    EXPECT_EQ(preview.m_nStepsRemovedAtStart, testCase.m_nAtStart) << testCase.m_sEnd;
    // When the whole frame is selected, the start and the end both report 10 steps although the
    // frame has just 10, so the steps left are not the length minus both counts.
    EXPECT_EQ(preview.m_nStepsRemovedAtEnd, testCase.m_nAtEnd) << testCase.m_sEnd;
    EXPECT_TRUE(settings.DeleteFromDataFrame(frame));
    EXPECT_EQ(frame.GetNumberOfTimeSteps(), testCase.m_nStepsLeft) << testCase.m_sEnd;
    // The value arrays must shrink together with the grid, or steps and values would no longer
    // match.
    EXPECT_EQ(frame.FindColumnByID("A")->GetValues().size(), testCase.m_nStepsLeft);
    // Cutting steps at the start moves the reference date; cutting them at the end alone would
    // not.
    EXPECT_EQ(frame.GetReferenceDate(), T(testCase.m_sNewStart)) << testCase.m_sEnd;
  }
}

TEST_F(DeleteDataFrameTest, ClearingSomeColumnsKeepsTheLength) {
  // Column "B" is left out of the list. That alone stops the frame from being shortened, although
  // the selection reaches both of its ends.
  const CModSettingsDeleteData settings =
      MakeSettings(EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE, {"A"}, "2020-01-01T00:20", "2020-01-01T01:10");
  const CModSettingsDeleteData::CPreviewOfEffect preview(settings, m_frame);
  EXPECT_FALSE(preview.m_bAllColumns);
  EXPECT_EQ(preview.m_nStepsRemovedAtStart, 0u);
  EXPECT_EQ(preview.m_nStepsRemovedAtEnd, 0u);
  // Steps 2..6 remain: 10 minus the 2 before the range and the 3 after it.
  EXPECT_EQ(preview.m_keptSteps.GetNumberOfTimeSteps(), 5);
  EXPECT_TRUE(settings.DeleteFromDataFrame(m_frame));
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 10u);
  // The cleared steps 0, 1 and 7..9 hold the missing marker and keep their places.
  const std::vector<float> expected = {MissingValue, MissingValue, 1, 1, 1, 1, 1, MissingValue, MissingValue,
                                       MissingValue};
  EXPECT_EQ(m_frame.FindColumnByID("A")->GetValues(), expected);
  EXPECT_EQ(m_frame.FindColumnByID("B")->GetValues(), std::vector<float>(10, 1.0f));

  // A copied preview owns its own chains.
  CModSettingsDeleteData::CPreviewOfEffect copy;
  // Goes through the assignment operator, not the copy constructor, since copy already exists.
  copy = preview;
  ASSERT_NE(copy.m_pSelectedSteps, nullptr);
  // A different address with equal content proves a deep copy; a shared chain would fail here.
  EXPECT_NE(copy.m_pSelectedSteps.get(), preview.m_pSelectedSteps.get());
  EXPECT_EQ(*copy.m_pSelectedSteps, *preview.m_pSelectedSteps);
}

}  // namespace
}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {
namespace {

TEST_F(DeleteDataFrameTest, FlaggedAndUnflaggedSteps) {
  // m_afA is what column A must hold afterwards. Flagged steps within 2..6 are 2 and 3, as 1 and 8
  // lie outside. "Other" is on no step, so nothing goes. Outside the range lie 0, 1, 7, 8 and 9;
  // without the flagged 1 and 8 this leaves 0, 7 and 9 to clear.
  struct SCase {
    EDeleteMode m_eMode;
    EDeleteMechanism m_eMechanism;
    std::set<std::string> m_setFlags;
    std::vector<float> m_afA;
  };
  constexpr float M = MissingValue;
  // Column A carries "Icing" on steps 1..3 and 8; the range is steps 2..6.
  const SCase cases[] = {
      {EDeleteMode::DELETE_FLAGGED_SEGMENTS, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, {"Icing"},
       {1, 1, M, M, 1, 1, 1, 1, 1, 1}},
      {EDeleteMode::DELETE_FLAGGED_SEGMENTS, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, {"Other"},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {EDeleteMode::DELETE_UNFLAGGED_SEGMENTS, EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE, {"Icing"},
       {M, 1, 1, 1, 1, 1, 1, M, 1, M}},
  };
  for (const SCase& testCase : cases) {
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 10);
    CDataColumn& a = testing::AddColumn(frame, "A", 1, 1, 10.0f);
    testing::AddColumn(frame, "B", 1, 1, 20.0f);
    // Two separate segments, so that the flag reaches across the edge of the range as well as
    // beyond it.
    CSegmentChain icing(frame, CSegment(1, 3));
    icing.Or(CSegmentChain(frame, CSegment(8, 8)));
    a.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", icing);
    // Both columns are listed, which would shorten the frame if flags were ignored. In the two
    // modes tested here the length must stay at 10.
    CModSettingsDeleteData settings =
        MakeSettings(testCase.m_eMechanism, {"A", "B"}, "2020-01-01T00:20", "2020-01-01T01:10");
    settings.m_eDeleteMode = testCase.m_eMode;
    settings.m_asFlagIDs = testCase.m_setFlags;
    const CModSettingsDeleteData::CPreviewOfEffect preview(settings, frame);
    EXPECT_FALSE(preview.m_bAllColumns);  // computed only when flags are ignored
    // Expected to be true for "Other" as well, where no value changes: these modes report that the
    // deletion ran.
    EXPECT_TRUE(settings.DeleteFromDataFrame(frame));
    EXPECT_EQ(frame.GetNumberOfTimeSteps(), 10u);  // never shortened in these modes
    EXPECT_EQ(frame.FindColumnByID("A")->GetValues(), testCase.m_afA);
    // B carries no flag: cleared only where unflagged steps are asked for.
    const bool unflagged = testCase.m_eMode == EDeleteMode::DELETE_UNFLAGGED_SEGMENTS;
    // With no flags on B, all five steps outside the range count as unflagged, including 1 and 8,
    // which A keeps.
    const std::vector<float> b = unflagged ? std::vector<float>{M, M, 1, 1, 1, 1, 1, M, M, M} : std::vector<float>(10, 1.0f);
    EXPECT_EQ(frame.FindColumnByID("B")->GetValues(), b);
  }
}

CModSettingsDeleteData Settings(EDeleteMechanism mechanism, EDeleteMode mode, std::vector<std::string> columns,
                                const char* start, const char* end) {
  CModSettingsDeleteData settings = MakeSettings(mechanism, std::move(columns), start, end);
  settings.m_eDeleteMode = mode;
  // The flag is set in every mode; with IGNORE_FLAGS the deletion does not look at it.
  settings.m_asFlagIDs = {"Icing"};
  return settings;
}

// The calculated columns follow every deletion: the power density is
// computed anew where the speed lost its values.
TEST(DeleteDataWithCalculatedColumns, ClearedSpeedsClearTheirPowerDensity) {
  testing::CScopedPreferences preferences;
  struct SCase {
    EDeleteMechanism m_eMechanism;
    EDeleteMode m_eMode;
    const char* m_sStart;
    const char* m_sEnd;
    std::vector<std::size_t> m_anCleared;
  };
  // The fixture has steps 0..5, from 00:00 to 00:50, with "Icing" at step 1. The range 00:20 to
  // 00:50 covers 2, 3 and 4 and leaves out 5. The second range spans the whole frame, so the flag
  // alone picks step 1. Outside 00:10 to 01:00 lies just step 0, which has no flag.
  const SCase cases[] = {
      {EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, EDeleteMode::IGNORE_FLAGS, "2020-01-01T00:20",
       "2020-01-01T00:50", {2, 3, 4}},
      {EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, EDeleteMode::DELETE_FLAGGED_SEGMENTS, "2020-01-01T00:00",
       "2020-01-01T01:00", {1}},
      {EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE, EDeleteMode::DELETE_UNFLAGGED_SEGMENTS, "2020-01-01T00:10",
       "2020-01-01T01:00", {0}},
  };
  for (const SCase& c : cases) {
    testing::SDatasetWithPowerDensity fixture;
    CDataFrame& frame = fixture.Frame();
    const CDataColumn* density = frame.FindColumnByID("WS80 WPD");
    ASSERT_NE(density, nullptr);
    // A copy, because the recalculation overwrites the column's own values.
    const std::vector<float> before = density->GetValues();
    // Makes sure the density is complete at the start, so that a missing value found later must
    // come from the deletion.
    ASSERT_EQ(std::count(before.begin(), before.end(), MissingValue), 0);

    EXPECT_TRUE(Settings(c.m_eMechanism, c.m_eMode, {"WS80"}, c.m_sStart, c.m_sEnd).DeleteFromDataFrame(frame));
    // The column must still be the same object: the pointer is used below, and the recalculation
    // has to fill it in place.
    ASSERT_EQ(frame.FindColumnByID("WS80 WPD"), density);
    ASSERT_TRUE(density->GetCalculator()->IsUpToDate());
    for (std::size_t i = 0; i < before.size(); ++i) {
      const bool gone = std::find(c.m_anCleared.begin(), c.m_anCleared.end(), i) != c.m_anCleared.end();
      // Steps that were not cleared must come back exactly as before, which shows that the
      // recalculation used unchanged inputs there.
      EXPECT_EQ(density->GetValues()[i], gone ? MissingValue : before[i]) << c.m_sStart << " step " << i;
    }
    // Cleared steps keep no flag, so the frame stays consistent.
    EXPECT_TRUE(frame.IsConsistent()) << c.m_sStart;
  }
}

// Deleting the speed column prepares the calculated columns: its power
// density goes with it.
TEST(DeleteDataWithCalculatedColumns, DeletedSpeedTakesItsPowerDensityAlong) {
  testing::CScopedPreferences preferences;
  testing::SDatasetWithPowerDensity fixture;
  CDataFrame& frame = fixture.Frame();
  // Collects the status texts, so that the test can see that the receiver passed to Apply reaches
  // the changer.
  auto receiver = std::make_shared<testing::CStatusReceiver>();
  CModResultsBeforeAndAfter results;
  const CModSettingsDeleteData settings = Settings(EDeleteMechanism::DELETE_COLUMNS, EDeleteMode::IGNORE_FLAGS,
                                                   {"WS80"}, "2020-01-01T00:00", "2020-01-01T00:00");
  EXPECT_TRUE(settings.Apply(frame, results, receiver));
  EXPECT_EQ(frame.FindColumnByID("WS80"), nullptr);
  EXPECT_EQ(frame.FindColumnByID("WS80 WPD"), nullptr);
  EXPECT_NE(frame.FindColumnByID("T10"), nullptr);
  EXPECT_TRUE(frame.IsConsistent());
  // One column was removed and others remain, so the frame keeps its six steps. Compare
  // DeletingEveryColumnLeavesNoSteps, where the length falls to 0.
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 6u);
  const std::vector<std::string>& texts = receiver->m_asTexts;
  // The text is compared in full, including the dataset ID in backquotes.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Preparing calculated columns for `DS1`..."), texts.end());
}

std::string WriteText(const CModSettingsDeleteData& settings, bool json) {
  std::stringstream stream;
  if (json) {
    // The cereal text archives write their closing part when they are destroyed, so each one lives
    // in its own branch and has ended before the stream is read.
    cereal::JSONOutputArchive ar(stream);
    settings.save(ar);
  } else {
    cereal::XMLOutputArchive ar(stream);
    settings.save(ar);
  }
  return stream.str();
}

void ReadText(const std::string& text, CModSettingsDeleteData& settings, bool json) {
  std::stringstream stream(text);
  if (json) {
    // The archive type selects the matching load overload; both overloads lead to the same reading
    // code.
    cereal::JSONInputArchive ar(stream);
    settings.load(ar);
  } else {
    cereal::XMLInputArchive ar(stream);
    settings.load(ar);
  }
}

TEST(DeleteDataSettingsText, RoundTripsInXmlAndJson) {
  for (const bool json : {false, true}) {
    CModSettingsDeleteData settings = MakeSettings(EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, {"A"},
                                                   "2020-01-01T00:00", "2020-02-01T00:00");
    settings.m_eDeleteMode = EDeleteMode::DELETE_UNFLAGGED_SEGMENTS;
    settings.m_asFlagIDs = {"Icing", "Bad"};
    const std::string text = WriteText(settings, json);
    EXPECT_NE(text.find("DELETE_UNFLAGGED_SEGMENTS"), std::string::npos);
    EXPECT_NE(text.find("date_range"), std::string::npos);
    CModSettingsDeleteData read;
    // A flag that the text does not contain: it must be gone after reading, since the set is
    // replaced and not merged.
    read.m_asFlagIDs = {"Stale"};
    ReadText(text, read, json);
    EXPECT_EQ(read.m_eDeleteMechanism, settings.m_eDeleteMechanism) << json;
    EXPECT_EQ(read.m_eDeleteMode, settings.m_eDeleteMode);
    EXPECT_EQ(read.m_dateRange, settings.m_dateRange);
    EXPECT_EQ(read.m_asFlagIDs, settings.m_asFlagIDs);
    EXPECT_TRUE(read.m_asColumnIDs.empty());  // not part of the text form

    // Without a range start and without flags neither is written; reading
    // keeps the range and empties the flags.
    CModSettingsDeleteData bare;
    // Default settings have no valid range start and no flags, but their text still names the
    // mechanism and the mode.
    const std::string bareText = WriteText(bare, json);
    EXPECT_EQ(bareText.find("date_range"), std::string::npos);
    EXPECT_EQ(bareText.find("flag_IDs"), std::string::npos);
    // Reads into the object filled above. A fresh one could not show the difference between an
    // entry that is kept and one that is emptied.
    ReadText(bareText, read, json);
    EXPECT_EQ(read.m_dateRange, settings.m_dateRange);
    EXPECT_TRUE(read.m_asFlagIDs.empty());
    // Replaced, not kept: the bare text carries the default mechanism, which overwrites the one
    // read before.
    EXPECT_EQ(read.m_eDeleteMechanism, EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE);
  }
}

TEST(DeleteDataSettingsText, NameTables) {
  // A value the table lacks is written as the smallest entry's name.
  EXPECT_EQ(GetEnumName(DeleteMechanismNames, static_cast<EDeleteMechanism>(7)), "DELETE_COLUMNS");
  EXPECT_EQ(GetEnumName(DeleteModeNames, static_cast<EDeleteMode>(-1)), "IGNORE_FLAGS");
  EXPECT_EQ(GetEnumName(DeleteModeNames, EDeleteMode::DELETE_FLAGGED_SEGMENTS), "DELETE_FLAGGED_SEGMENTS");
  // A name the table lacks is refused: taking the smallest entry would turn
  // an unknown mechanism into deleting whole columns.
  for (const bool json : {false, true}) {
    CModSettingsDeleteData settings;
    settings.m_asFlagIDs = {"Kept"};
    std::string text = WriteText(settings, json);
    // The name being replaced is 30 characters long; the new one need not match that length. If
    // the name were not in the text, find would give npos and replace would throw
    // std::out_of_range, so the test could not pass by accident.
    text.replace(text.find("DELETE_DATA_OUTSIDE_DATE_RANGE"), 30, "DELETE_EVERYTHING_EVERYWHERE!");
    CModSettingsDeleteData read;
    read.m_asFlagIDs = {"Kept"};
    try {
      ReadText(text, read, json);
      FAIL() << "an unknown mechanism was read";
    } catch (const callbacks::general_exception& error) {
      EXPECT_STREQ(error.what(), "ERROR_SETTINGS_UNKNOWN_NAME");
    }
    // Equal to the default that read started with, so the refused name has left no trace.
    EXPECT_EQ(read.m_eDeleteMechanism, EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE);
    EXPECT_EQ(read.m_asFlagIDs, std::set<std::string>{"Kept"});
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
