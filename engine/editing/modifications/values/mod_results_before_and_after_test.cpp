// Before-and-after results: recording, merging, the archive record.

#include "engine/editing/modifications/values/mod_results_before_and_after.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::LoadBinary;
using testing::SaveBinary;

// The frame has four ten-minute rows and three columns that cover the cases of recording: "Speed"
// without a custom label, "Dir" with one, and "Calc", which is calculated and must be left out.
class BeforeAndAfterTest : public ::testing::Test {
 protected:
  BeforeAndAfterTest() {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 4);
    // The units code is set so that a test can tell whether the units were copied into the entry.
    testing::AddColumn(m_frame, "Speed", 3, 1, 80.0f).GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    CDataColumn& labelled = testing::AddColumn(m_frame, "Dir", 5, 1, 78.0f);
    labelled.SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, false);
    labelled.SetTextProperty(CDataColumn::CUSTOM_LABEL, "Vane north");
    testing::MakeCalculated(testing::AddColumn(m_frame, "Calc", 3, 1, 80.0f), 1);
  }

  CDataFrame m_frame;
};

// Follows one results object through its life: record before, change the frame, record after,
// clear. The order matters, since the later counts depend on the value and the column removed on
// the way.
TEST_F(BeforeAndAfterTest, RecordsMeasuredColumnsOnceAndTheirStateAfter) {
  CModResultsBeforeAndAfter results;
  EXPECT_EQ(results.GetResultsType(), MOD_RESULTS_BEFORE_AND_AFTER);
  EXPECT_FALSE(results.HasEffect());
  results.RecordBefore(m_frame);
  ASSERT_EQ(results.m_aData.size(), 2u);  // the calculated column is left out
  EXPECT_EQ(results.m_aData[0].m_sLabel, "Speed");
  EXPECT_EQ(results.GetColumnData("Dir").m_sLabel, "Vane north");
  EXPECT_EQ(results.GetColumnData("Speed").m_units.m_iUnits, 2);
  EXPECT_EQ(results.GetColumnData("Speed").m_statsBefore.m_nCount, 4u);
  EXPECT_EQ(results.GetColumnData("Speed").m_statsAfter.m_nCount, 0u);
  EXPECT_THROW(results.GetColumnData("speed"), std::runtime_error);  // IDs compare byte by byte

  // The first recording wins.
  m_frame.FindColumnByID("Speed")->GetValuesForWriting(TestWriteKey())[0] = MissingValue;
  // The value was written straight into the column, so the cache has to go before statistics are
  // asked for again. Three of the four values are left.
  m_frame.FindColumnByID("Speed")->ClearCache(1);
  // Had this call recorded anew, the count would now be 3; the 4 below shows that it was ignored.
  results.RecordBefore(m_frame, {"Speed"});
  EXPECT_EQ(results.GetColumnData("Speed").m_statsBefore.m_nCount, 4u);

  // A column gone by the time of the after-recording gets empty statistics.
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).erase(m_frame.GetColumnSlots().begin() + 1);
  results.RecordAfter(m_frame);
  EXPECT_EQ(results.GetColumnData("Speed").m_statsAfter.m_nCount, 3u);
  EXPECT_EQ(results.GetColumnData("Dir").m_statsAfter.m_nCount, 0u);
  // A k of 2 with a count of 0 shows that the entry holds reset statistics and not merely zeros.
  EXPECT_FLOAT_EQ(results.GetColumnData("Dir").m_statsAfter.m_Weibull.m_fK, 2.0f);
  EXPECT_TRUE(results.HasEffect());
  results.Clear();
  EXPECT_FALSE(results.HasEffect());
}

// Two ways to end up without an entry: "Calc" is found but calculated, and "Unknown" matches no
// column. Neither is an error.
TEST_F(BeforeAndAfterTest, OnlyCalculatedVisibleColumnsGiveNoEntries) {
  CModResultsBeforeAndAfter results;
  results.RecordBefore(m_frame, {"Calc", "Unknown"});
  EXPECT_FALSE(results.HasEffect());
}

TEST(BeforeAndAfterMerge, KeepsTheFirstBeforeAndTakesTheLaterAfter) {
  // Only the counts are set, and they differ from one another, so a count found after a merge
  // tells which entry and which side it came from.
  const auto entry = [](const char* id, std::uint64_t before, std::uint64_t after) {
    CModResultsBeforeAndAfter::SFascinatingData data;
    data.m_idColumn = id;
    data.m_sLabel = id;
    data.m_statsBefore.m_nCount = before;
    data.m_statsAfter.m_nCount = after;
    return data;
  };
  CModResultsBeforeAndAfter later;
  later.m_aData = {entry("B", 20, 21), entry("C", 30, 31)};

  CModResultsBeforeAndAfter empty;
  ASSERT_TRUE(empty.MergeSessionStep(later, nullptr));
  ASSERT_EQ(empty.m_aData.size(), 2u);
  // An object that is empty takes the "before" as well. The same later result merged into a filled
  // object loses it, as C does below.
  EXPECT_EQ(empty.m_aData[0].m_statsBefore.m_nCount, 20u);  // taken whole

  CModResultsBeforeAndAfter own;
  own.m_aData = {entry("A", 10, 11), entry("B", 12, 13)};
  own.MergeLater(later);
  ASSERT_EQ(own.m_aData.size(), 3u);
  EXPECT_EQ(own.GetColumnData("A").m_statsAfter.m_nCount, 0u);  // the later result lacks A
  // B is in both results: the 12 comes from the own entry and the 21 from the later one, while 13
  // and 20 are dropped.
  EXPECT_EQ(own.GetColumnData("B").m_statsBefore.m_nCount, 12u);
  EXPECT_EQ(own.GetColumnData("B").m_statsAfter.m_nCount, 21u);
  EXPECT_EQ(own.GetColumnData("C").m_statsBefore.m_nCount, 0u);
  EXPECT_EQ(own.GetColumnData("C").m_statsAfter.m_nCount, 31u);

  // Merging with itself changes nothing.
  const std::vector<CModResultsBeforeAndAfter::SFascinatingData> before = own.m_aData;
  // Each ID is found in the copy with its own "after", so the values are written back unchanged
  // and nothing is appended.
  own.MergeLater(own);
  EXPECT_EQ(own.m_aData.size(), before.size());
  EXPECT_EQ(own.GetColumnData("C").m_statsAfter.m_nCount, 31u);
}

// Checks the round trip first, then a hand-written entry of version 0, then versions that are too
// new.
TEST_F(BeforeAndAfterTest, ArchiveRecordRoundTripsAndReadsOlderEntries) {
  CModResultsBeforeAndAfter results;
  results.m_iDurationNanoseconds = 77;
  results.RecordBefore(m_frame);
  results.RecordAfter(m_frame);
  CModResultsBeforeAndAfter read;
  LoadBinary(read, SaveBinary(results));
  ASSERT_EQ(read.m_aData.size(), 2u);
  EXPECT_EQ(read.m_iDurationNanoseconds, 77);
  EXPECT_EQ(read.m_aData[1].m_sLabel, "Vane north");
  EXPECT_TRUE(read.m_aData[0].m_statsBefore == results.m_aData[0].m_statsBefore);
  EXPECT_TRUE(read.m_aData[0].m_statsAfter == results.m_aData[0].m_statsAfter);

  // An entry of version 0 has no label: it becomes the ID.
  std::stringstream stream;
  {
    // The inner block ends the archive before the bytes are taken from the stream.
    utilities::CBinaryOutputArchive ar(stream, true);
    ar(std::uint16_t{0});
    results.SaveHeader(ar);
    // In order: the entry count, entry version 0, the ID, then the units record of version, code
    // and text. No label stands between the ID and the units, which is what sets version 0 apart.
    ar(std::uint64_t{1}, std::uint16_t{0}, std::string("Old"), std::uint16_t{0}, std::int32_t{2}, std::string());
    CStatsDataColumn stats;
    stats.save(ar);
    stats.save(ar);
  }
  // The target still holds the two entries of the round trip, so this also checks that loading
  // shrinks the list and replaces the old label "Speed".
  LoadBinary(read, stream.str());
  ASSERT_EQ(read.m_aData.size(), 1u);
  EXPECT_EQ(read.m_aData[0].m_sLabel, "Old");

  // Position 0 is the version of the whole record. Position 24 is the version of the first entry:
  // 2 bytes of record version, 14 of header and 8 of entry count come before it.
  for (const std::size_t position : {std::size_t{0}, std::size_t{2 + 2 + 4 + 8 + 8}}) {
    std::string tooRecent = SaveBinary(results);
    // The value 2 is above both the record version 0 and the entry version 1, so one value serves
    // for both positions.
    tooRecent[position] = 2;
    try {
      LoadBinary(read, tooRecent);
      FAIL() << "a newer version was read at " << position;
    } catch (const callbacks::general_exception& error) {
      EXPECT_STREQ(error.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
