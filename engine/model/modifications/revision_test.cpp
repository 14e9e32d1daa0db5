/*
 * Tests that a revision and the stack that holds it write, read, restore and shrink snapshots of a
 * data frame. Most cases take the same path: Begin captures settings and frame, the frame is
 * changed or the revision is saved, and LoadSnapshots or a binary round trip must give back what
 * was captured. The fixture supplies one small frame and the preferences that revision names are
 * made from. Large frames exercise snapshots that share value arrays with the frame, where a later
 * write must leave the snapshot as it was. The last cases cover merging session steps and dropping
 * values under a memory limit.
 */
#include "engine/model/modifications/revision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <vector>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/streams/packed_bytes.h"
#include "engine/foundation/streams/shared_bytes_target.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision_stack.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::CScopedPreferences;
using testing::CTestFlagSegmentSettings;
using testing::CTestModResults;
using testing::CTestModSettings;

// Builds the expected bytes with the date-time's own save, so the record test depends on the order
// of the fields and not on how a date-time is laid out.
std::string DateTimeBytes(const SDateTime& value) {
  std::stringstream stream;
  {
    // The inner block ends the archive before the stream is read, so whatever it writes on
    // destruction is part of the result.
    utilities::CBinaryOutputArchive ar(stream, true);
    save(ar, value);
  }
  return stream.str();
}

// Returns the key a general_exception carries, or an empty string when the action finishes, so a
// comparison with a key also fails when nothing was thrown. Exceptions of another type pass
// through to the test framework.
std::string GetErrorKey(const std::function<void()>& action) {
  try {
    action();
  } catch (const callbacks::general_exception& error) {
    return std::string(error.what());
  }
  return {};
}

// The frame has one column, WS80, with the values 1 to 4 on four ten-minute steps. Tests change it
// freely, since the framework builds a new fixture for each test.
class RevisionTest : public ::testing::Test {
 protected:
  RevisionTest() {
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 4);
    testing::AddColumn(m_frame, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {1.0f, 2.0f, 3.0f, 4.0f};
  }

  // Asks for the array for writing even where a test just compares it. That request is what
  // separates the frame from a snapshot sharing the array, so writing through the reference leaves
  // the snapshot alone.
  std::vector<float>& Values(CDataFrame& frame) { return frame.GetColumnSlots().front()->GetValuesForWriting(TestWriteKey()); }
  // Three revisions of the frame, each with its values.
  CRevisionStack StackOfThree() {
    CRevisionStack stack;
    for (int i = 0; i < 3; ++i) {
      // A new revision per pass is needed because Push moves the contents out and leaves a default
      // revision behind.
      CRevision revision;
      revision.Begin(CTestModSettings(MOD_KIND_DELETE_DATA), m_frame);
      stack.Push(revision);
    }
    return stack;
  }

  // Declared before the frame, so the preferences are in place first and are released last.
  CScopedPreferences m_preferences;
  CDataFrame m_frame;
};

TEST_F(RevisionTest, RecordBytes) {
  CRevision revision;
  revision.m_iSettingsKind = 100006;
  revision.m_iResultsType = 4;
  revision.m_idRevision = "rev1";
  revision.m_sGUID = "G";
  // Ticks 5 and 6 differ, so writing the two dates in the wrong order would change the bytes.
  revision.m_dtCreated = SDateTime::FromTicks(5, 0);
  revision.m_sUserName = "ana";
  revision.m_dtStart = SDateTime::FromTicks(6);
  revision.m_bHasValues = true;
  revision.m_bKeepValues = true;
  revision.m_frameSnapshot = std::vector<std::uint8_t>{1, 2};
  revision.m_abResultsSnapshot = {3};
  revision.m_pOlderRecord = std::make_unique<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{9});

  // The record of a version: the frame snapshot in the form it has there.
  const auto record = [&revision](std::uint16_t version, const std::string& snapshot) {
    std::string bytes;
    AppendBytes(bytes, version);
    AppendBytes(bytes, std::int32_t{100006});
    AppendBytes(bytes, std::int32_t{4});
    AppendText(bytes, "rev1");
    AppendText(bytes, "G");
    bytes += DateTimeBytes(revision.m_dtCreated);
    AppendText(bytes, "");
    AppendText(bytes, "ana");
    bytes += DateTimeBytes(revision.m_dtStart);
    bytes += DateTimeBytes(SDateTime());
    AppendBytes(bytes, std::uint8_t{1});  // has values
    AppendBytes(bytes, std::uint8_t{0});  // no restore
    bytes += snapshot;
    // An empty list is its eight-byte count of zero and nothing more. The results snapshot follows
    // as a count of one and its byte.
    AppendBytes(bytes, std::uint64_t{0});
    AppendBytes(bytes, std::uint64_t{1});
    bytes += '\x03';
    // An optional record starts with a byte saying whether it is present; the count and the
    // content follow just when that byte is 1.
    AppendBytes(bytes, std::uint8_t{1});
    AppendBytes(bytes, std::uint64_t{1});
    bytes += '\x09';
    AppendBytes(bytes, std::uint8_t{1});  // keep values
    return bytes;
  };
  // As pieces: the length, one piece, of bytes, with their count.
  std::string pieces;
  // The prefix before the text takes 8 + 8 + 1 = 17 bytes, a number the version 2 case below
  // relies on.
  AppendBytes(pieces, std::uint64_t{2});
  AppendBytes(pieces, std::uint64_t{1});
  AppendBytes(pieces, std::uint8_t{0});
  AppendText(pieces, std::string("\x01\x02", 2));
  const std::string expected = record(3, pieces);
  EXPECT_EQ(testing::SaveBinary(revision), expected);

  CRevision read;
  testing::LoadBinary(read, expected);
  // Saving what was read must give the same bytes, which covers the fields without comparing them
  // one by one.
  EXPECT_EQ(testing::SaveBinary(read), expected);
  EXPECT_FLOAT_EQ(read.GetSizeInKB(), 1.0f / 1024.0f);  // the older record alone

  // Version 2: the snapshot as its bytes, written as version 3 again.
  const std::string version2 = record(2, pieces.substr(17));
  testing::LoadBinary(read, version2);
  EXPECT_EQ(testing::SaveBinary(read), expected);

  // Version 1: no keep-values byte, which reads false; no older record.
  std::string version1 = version2.substr(0, version2.size() - 11);
  // The record opens with its two-byte version, low byte first, so changing the first character is
  // enough to change the version.
  version1[0] = 1;
  AppendBytes(version1, std::uint8_t{0});
  // Set to true beforehand so that reading false shows the load resets the field and does not
  // merely leave it untouched.
  read.m_bKeepValues = true;
  testing::LoadBinary(read, version1);
  EXPECT_FALSE(read.m_bKeepValues);
  EXPECT_EQ(read.m_pOlderRecord, nullptr);
  // Without an older record the snapshots themselves count: 2 bytes of frame and 1 of results make
  // 3 / 1024.
  EXPECT_FLOAT_EQ(read.GetSizeInKB(), 3.0f / 1024.0f);

  std::string version4 = expected;
  // One above the version being written, which the reader must refuse with a key of its own and
  // not as damage.
  version4[0] = 4;
  EXPECT_EQ(GetErrorKey([&] { testing::LoadBinary(read, version4); }), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
}

TEST_F(RevisionTest, DamagedListsGiveTheErrorKey) {
  CRevision revision;
  revision.m_frameSnapshot = std::vector<std::uint8_t>{0xAB, 0xCD, 0xEF};
  const std::string bytes = testing::SaveBinary(revision);
  std::string snapshot;
  AppendBytes(snapshot, std::uint64_t{3});
  snapshot += "\xAB\xCD\xEF";
  // Searches for the count together with the bytes, since the total length at the head of the
  // pieces is also 3 but has the piece count after it. The match is therefore the count of the
  // piece itself.
  const std::size_t lengthAt = bytes.find(snapshot);
  ASSERT_NE(lengthAt, std::string::npos);
  std::string damaged = bytes;
  // Replaces the count with the largest positive 64-bit number. The reader has to reject it before
  // reserving memory, or the failure would be an allocation error without the key.
  damaged.replace(lengthAt, 8, std::string("\xff\xff\xff\xff\xff\xff\xff\x7f", 8));
  CRevision read;
  EXPECT_EQ(GetErrorKey([&] { testing::LoadBinary(read, damaged); }), "ERROR_LFO_AEOLYX_DAMAGED");

  std::string stack;
  AppendBytes(stack, std::uint16_t{1});
  // Claims 2^40 revisions while the bytes of one follow, so the count must be compared with what
  // is left in the stream.
  AppendBytes(stack, std::uint64_t{1} << 40);
  stack += bytes;
  CRevisionStack readStack;
  EXPECT_EQ(GetErrorKey([&] { testing::LoadBinary(readStack, stack); }), "ERROR_LFO_AEOLYX_DAMAGED");
}

// Follows one revision from Begin through SetResults to LoadSnapshots. Each part can be restored
// without the others: a null pointer leaves a part out, and the return value tells whether the
// requested parts succeeded.
TEST_F(RevisionTest, BeginSnapshotsAndRestores) {
  CTestModSettings settings(MOD_KIND_DELETE_DATA, 3);
  settings.m_idDataset = "Mast";
  CRevision revision;
  EXPECT_TRUE(revision.Begin(settings, m_frame));
  EXPECT_EQ(revision.m_iSettingsKind, MOD_KIND_DELETE_DATA);
  EXPECT_TRUE(revision.m_bHasValues);
  EXPECT_TRUE(revision.m_dtStart.IsValid());
  EXPECT_EQ(revision.m_dtStart.GetOffsetOrZero(), 0);
  EXPECT_EQ(revision.m_pKeptSettings, nullptr);  // no session kind

  CTestModResults results(MOD_RESULTS_BEFORE_AND_AFTER, 11);
  EXPECT_TRUE(revision.SetResults(results));
  // Results are taken once; a second call is refused and changes nothing that the first one set.
  EXPECT_FALSE(revision.SetResults(results));
  EXPECT_EQ(revision.m_iResultsType, MOD_RESULTS_BEFORE_AND_AFTER);

  // Overwrites the frame after Begin, so the values 1 to 4 found later can come from the snapshot
  // alone.
  Values(m_frame) = {0.0f, 0.0f, 0.0f, 0.0f};
  CTestModSettings restoredSettings(MOD_KIND_DELETE_DATA);
  CTestModResults restoredResults(MOD_RESULTS_BEFORE_AND_AFTER);
  EXPECT_TRUE(revision.LoadSnapshots(&restoredSettings, &restoredResults, &m_frame));
  EXPECT_EQ(restoredSettings.m_iValue, 3);
  EXPECT_EQ(restoredSettings.m_idDataset, "Mast");
  EXPECT_EQ(restoredResults.m_iValue, 11);
  EXPECT_EQ(Values(m_frame), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));

  // Settings of another kind are skipped, the rest restored.
  CTestModSettings otherKind(MOD_KIND_TIME_SHIFT, 8);
  // Cleared first, since 11 left over from the restore above would hide a results part that was
  // not restored.
  restoredResults.m_iValue = 0;
  EXPECT_TRUE(revision.LoadSnapshots(&otherKind, &restoredResults, nullptr));
  EXPECT_EQ(otherKind.m_iValue, 8);
  EXPECT_EQ(restoredResults.m_iValue, 11);

  // A damaged snapshot fails its part only.
  revision.m_abSettingsSnapshot.resize(3);
  restoredResults.m_iValue = 0;
  EXPECT_FALSE(revision.LoadSnapshots(&restoredSettings, &restoredResults, nullptr));
  EXPECT_EQ(restoredResults.m_iValue, 11);

  // Blocks the restore although the frame snapshot itself is still intact.
  revision.m_bNoRestore = true;
  EXPECT_FALSE(revision.LoadSnapshots(nullptr, nullptr, &m_frame));
}

TEST_F(RevisionTest, AppendingAFrameKeepsTheValuesUndoNeeds) {
  CTestModSettings settings(MOD_KIND_APPEND_EXISTING_DATAFRAME);
  CRevision revision;
  revision.Begin(settings, m_frame);
  EXPECT_TRUE(revision.m_bHasValues);
  // The append overwrites a value and extends the frame.
  Values(m_frame) = {1.0f, 9.0f, 3.0f, 4.0f, 5.0f};
  // The step count is changed along with the values, so undo has to bring back the length of the
  // grid too: 5 steps become 4 again.
  m_frame.GetNumberOfTimeStepsForWriting(TestWriteKey()) = 5;
  EXPECT_TRUE(revision.LoadSnapshots(nullptr, nullptr, &m_frame));
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 4u);
  EXPECT_EQ(Values(m_frame), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));

  // Flag modifications keep the structure only.
  CRevision flags;
  flags.Begin(CTestModSettings(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS), m_frame);
  EXPECT_FALSE(flags.m_bHasValues);
}

TEST_F(RevisionTest, DropValuesKeepsTheStructure) {
  CRevision revision;
  revision.Begin(CTestModSettings(MOD_KIND_DELETE_DATA), m_frame);
  const float before = revision.GetSizeInKB();
  // The answer says whether values were removed, which is why the second call below returns false.
  EXPECT_TRUE(revision.DropValues());
  EXPECT_FALSE(revision.m_bHasValues);
  EXPECT_LT(revision.GetSizeInKB(), before);
  EXPECT_FALSE(revision.DropValues());

  // Starts from a default frame, so the column found afterwards comes from the snapshot's
  // structure and not from an earlier frame.
  CDataFrame restored;
  EXPECT_TRUE(revision.LoadSnapshots(nullptr, nullptr, &restored));
  ASSERT_EQ(restored.GetColumnIDs(), std::vector<std::string>{"WS80"});
  EXPECT_TRUE(restored.GetColumnSlots().front()->GetValues().empty());

  CRevision damaged;
  damaged.m_bHasValues = true;
  damaged.m_frameSnapshot = std::vector<std::uint8_t>{1};
  // A snapshot that can't be read stays as it was, and the flag keeps saying that it has values; a
  // failed drop must not leave the two out of step.
  EXPECT_FALSE(damaged.DropValues());
  EXPECT_TRUE(damaged.m_bHasValues);
}

// A large snapshot with values shares them with the frame: it holds next
// to nothing of its own, and reads, reads back and compares as its plain
// bytes.
TEST_F(RevisionTest, ALargeSnapshotSharesTheValuesAndActsAsThePlainBytes) {
  // 300000 floats are 1,200,000 bytes, enough for the snapshot to share the array; the four-step
  // frame of the fixture would not show this.
  constexpr std::uint64_t kSteps = 300000;
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, kSteps);
  std::vector<float>& values = testing::AddColumn(frame, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  for (std::uint64_t step = 0; step < kSteps; ++step) {
    values[step] = static_cast<float>(step % 3001) / 100.0f;
  }
  const std::vector<std::uint8_t> bytes = WriteSnapshot(frame, true);
  CRevision revision;
  revision.Begin(CTestModSettings(MOD_KIND_DELETE_DATA), frame);
  // The snapshot must hold under one percent of its full length itself, which fails if the values
  // were copied.
  EXPECT_LT(revision.m_frameSnapshot.GetHeldBytes(), bytes.size() / 100);
  EXPECT_EQ(revision.m_frameSnapshot.Unpack(), bytes);
  // Read back, its values are the frame's array itself, which a write of
  // the frame read copies first.
  {
    CDataFrame restored;
    EXPECT_TRUE(revision.LoadSnapshots(nullptr, nullptr, &restored));
    EXPECT_EQ(restored.GetColumnSlots().front()->GetValues().data(), values.data());
    // The write goes to the restored frame's copy: step 5 of the source stays at 5 / 100 = 0.05,
    // and the snapshot still unpacks to its first bytes.
    Values(restored)[5] = 99.0f;
    EXPECT_EQ(revision.m_frameSnapshot.Unpack(), bytes);
    EXPECT_NE(values[5], 99.0f);
  }
  CRevision plain = revision;
  plain.m_frameSnapshot = bytes;
  // The size counts the full length and not the bytes held, so a memory limit treats a shared
  // snapshot and a plain one alike.
  EXPECT_EQ(revision.GetSizeInKB(), plain.GetSizeInKB());
  // Saved, either reads back as the same bytes: the shared snapshot as
  // pieces (its values an array of their own), the plain one as bytes.
  for (const CRevision* saved : {&revision, &plain}) {
    CRevision read;
    testing::LoadBinary(read, testing::SaveBinary(*saved));
    EXPECT_EQ(read.m_frameSnapshot.Unpack(), bytes);
  }
  EXPECT_EQ(revision.m_frameSnapshot, plain.m_frameSnapshot);

  // Written after the snapshot, the values are the frame's own copy.
  const std::vector<float> before = values;
  Values(frame).assign(kSteps, 1.0f);
  EXPECT_EQ(revision.m_frameSnapshot.Unpack(), bytes);
  EXPECT_TRUE(revision.LoadSnapshots(nullptr, nullptr, &frame));
  EXPECT_EQ(frame.GetColumnSlots().front()->GetValues(), before);

  EXPECT_TRUE(revision.DropValues());
  // The frame was restored just above, so its structure matches the snapshot's and the two can be
  // compared byte for byte.
  EXPECT_EQ(revision.m_frameSnapshot.Unpack(), WriteSnapshot(frame, false));

  CRevision structure;
  structure.Begin(CTestModSettings(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS), frame);
  // A snapshot of structure alone has no arrays to share, so what it holds equals its full length.
  EXPECT_EQ(structure.m_frameSnapshot.GetHeldBytes(), structure.m_frameSnapshot.GetSize());
}

// Whatever writes the frame's values after a snapshot shares them, the
// snapshot keeps the values it was taken with, and restores them.
TEST_F(RevisionTest, ChangesAfterASharedSnapshotLeaveItsValues) {
  constexpr std::uint64_t kSteps = 300000;
  // Lists different ways of changing a column: in place, by exchanging the array, by shortening it
  // and by a loop over all values. A new way to write values belongs here, as it too has to
  // separate from the snapshot.
  const struct {
    const char* name;
    std::function<void(CDataColumn&)> change;
  } cases[] = {
      {"one value", [](CDataColumn& column) { column.GetValuesForWriting(TestWriteKey())[7] = 99.0f; }},
      {"values swapped in",
       [](CDataColumn& column) {
         std::vector<float> other(kSteps, 2.5f);
         column.SwapValues(other);
       }},
      {"trailing steps removed", [](CDataColumn& column) { column.RemoveTrailingTimeSteps(1000); }},
      {"rescaled",
       [](CDataColumn& column) {
         for (float& value : column.GetValuesForWriting(TestWriteKey())) {
           value *= 2.0f;
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, kSteps);
    for (const char* id : {"WS80", "WS60"}) {
      std::vector<float>& values = testing::AddColumn(frame, id, 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
      for (std::uint64_t step = 0; step < kSteps; ++step) {
        values[step] = static_cast<float>((step * 7) % 2003) / 10.0f;
      }
    }
    const std::vector<std::uint8_t> bytes = WriteSnapshot(frame, true);
    const std::vector<float> first = frame.GetColumnSlots().front()->GetValues();
    CRevision revision;
    revision.Begin(CTestModSettings(MOD_KIND_DELETE_DATA), frame);
    c.change(*frame.GetColumnSlots().front());
    // Confirms that the change took effect; otherwise the checks below would pass without testing
    // anything.
    ASSERT_NE(frame.GetColumnSlots().front()->GetValues(), first);
    EXPECT_EQ(revision.m_frameSnapshot.Unpack(), bytes);
    CDataFrame restored;
    ASSERT_TRUE(revision.LoadSnapshots(nullptr, nullptr, &restored));
    EXPECT_EQ(restored.GetColumnSlots().front()->GetValues(), first);
    // Writing the restored frame again also covers the second column, which the change did not
    // touch, and the structure.
    EXPECT_EQ(WriteSnapshot(restored, true), bytes);
  }
}

// A buffer that takes shared arrays, as the compressing one does, and
// keeps for each whether the eight bytes written just before it are its
// count of values: the open checks a snapshot's arrays against that count
// (CPackedBytes::LoadReferring), so every writer of a shared array must
// write its count right before it.
class CCountCheckingBuffer final : public std::streambuf, public utilities::ISharedBytesTarget {
 public:
  // Compares the last eight bytes, read as a count of floats, with the size in bytes: a recorded
  // 300000 matches 1,200,000. At least eight bytes must have come since the previous shared array,
  // or the tail would mix in bytes from before it. Returning true means the array is taken, so its
  // bytes do not come through xsputn.
  bool PutShared(const std::shared_ptr<const void>& /*owner*/, const char* /*bytes*/, std::size_t count,
                 long /*holders*/) override {
    std::uint64_t recorded = 0;
    std::memcpy(&recorded, m_abTail.data(), sizeof(recorded));
    m_abCounted.push_back(m_nSinceShared >= sizeof(recorded) && recorded * sizeof(float) == count);
    m_nSinceShared = 0;
    return true;
  }

  std::vector<bool> m_abCounted;

 protected:
  // No put area is ever set, so single characters arrive here; passing them to xsputn keeps the
  // tail and the byte counter right for them as well.
  int_type overflow(int_type ch) override {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      const char c = traits_type::to_char_type(ch);
      xsputn(&c, 1);
    }
    return traits_type::not_eof(ch);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    for (std::streamsize i = 0; i < count; ++i) {
      // Shifts the window by one byte per character. The ranges overlap, which memmove allows and
      // memcpy does not.
      std::memmove(m_abTail.data(), m_abTail.data() + 1, m_abTail.size() - 1);
      m_abTail.back() = bytes[i];
    }
    m_nSinceShared += static_cast<std::uint64_t>(count);
    return count;
  }

 private:
  std::array<char, sizeof(std::uint64_t)> m_abTail{};
  std::uint64_t m_nSinceShared = 0;
};

// Saves an object through the checking buffer and returns one entry per shared array, in the order
// written. The buffer is declared outside the block because it must outlive the stream and archive
// that use it.
template <typename TObject>
std::vector<bool> CountedSharedArrays(const TObject& object) {
  CCountCheckingBuffer buffer;
  {
    std::ostream stream(&buffer);
    utilities::CBinaryOutputArchive ar(stream, true);
    object.save(ar);
  }
  return buffer.m_abCounted;
}

// Every value array a frame writes shared, into the workbook's stream
// and into a snapshot kept for undo, has its count just before it: the
// frame's columns of every kind of length (a column of the grid's steps,
// one cut short, one empty) and the snapshot taken of them. Bytes handed
// over without a count are told apart, so the check is not empty.
TEST_F(RevisionTest, EverySharedArrayIsWrittenRightAfterItsCount) {
  constexpr std::uint64_t kSteps = 300000;
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, kSteps);
  for (const char* id : {"WS80", "WS60", "WD58"}) {
    std::vector<float>& values = testing::AddColumn(frame, id, 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    for (std::uint64_t step = 0; step < kSteps; ++step) {
      values[step] = static_cast<float>((step * 13) % 3001) / 10.0f;
    }
  }
  frame.GetColumnSlots()[1]->RemoveTrailingTimeSteps(1000);
  testing::AddColumn(frame, "T2", 3, 1, 2.0f).GetValuesForWriting(TestWriteKey()).clear();
  const std::vector<bool> frameArrays = CountedSharedArrays(frame);
  // Three columns have values; the bound is a minimum because the empty column may or may not be
  // handed over as an array.
  EXPECT_GE(frameArrays.size(), 3u);
  EXPECT_EQ(std::count(frameArrays.begin(), frameArrays.end(), false), 0);

  CRevision revision;
  revision.Begin(CTestModSettings(MOD_KIND_DELETE_DATA), frame);
  // Makes sure that the snapshot really shares its values, since a copied one would leave the
  // checks below with nothing to look at.
  ASSERT_LT(revision.m_frameSnapshot.GetHeldBytes(), revision.m_frameSnapshot.GetSize() / 100);
  const std::vector<bool> snapshotArrays = CountedSharedArrays(revision.m_frameSnapshot);
  EXPECT_GE(snapshotArrays.size(), 3u);
  EXPECT_EQ(std::count(snapshotArrays.begin(), snapshotArrays.end(), false), 0);

  const auto values = std::make_shared<const std::vector<float>>(kSteps, 1.5f);
  const utilities::CPackedBytes uncounted = utilities::CPackedBytes::Compose([&values](std::ostream& stream) {
    stream.write("header", 6);
    // The cast to a reference throws if the stream's buffer does not take shared arrays, so the
    // test can't silently fall back to plain bytes. Just six characters of text come before the
    // 300000 floats and no count, hence the single false.
    dynamic_cast<utilities::ISharedBytesTarget&>(*stream.rdbuf())
        .PutShared(values, reinterpret_cast<const char*>(values->data()), values->size() * sizeof(float), 2);
  });
  EXPECT_EQ(CountedSharedArrays(uncounted), std::vector<bool>{false});
}

// How a session's settings are kept depends on the kind: the latest step replaces the copy, the
// first step stays, or the steps are gathered. A step with a different tag is refused.
TEST_F(RevisionTest, SessionCopiesOfSettings) {
  CRevision revision;
  CTestModSettings first(MOD_KIND_SPECIAL_ADJUSTMENTS, 1);
  first.m_sSessionTag = "s";
  revision.Begin(first, m_frame);
  ASSERT_NE(revision.m_pKeptSettings, nullptr);
  CTestModSettings second(MOD_KIND_SPECIAL_ADJUSTMENTS, 2);
  second.m_sSessionTag = "s";
  EXPECT_TRUE(revision.UpdateKeptSettings(second));
  EXPECT_EQ(static_cast<CTestModSettings&>(*revision.m_pKeptSettings).m_iValue, 2);
  second.m_sSessionTag = "other";
  EXPECT_FALSE(revision.UpdateKeptSettings(second));

  // Vertical extrapolation and reconstruction keep their first step.
  CRevision extrapolation;
  extrapolation.KeepSettingsCopy(CTestModSettings(MOD_KIND_VERTICAL_EXTRAPOLATION, 1));
  // True here means that the step was accepted, not that it was stored; the copy still holds 1.
  EXPECT_TRUE(extrapolation.KeepSettingsCopy(CTestModSettings(MOD_KIND_VERTICAL_EXTRAPOLATION, 2)));
  EXPECT_EQ(static_cast<CTestModSettings&>(*extrapolation.m_pKeptSettings).m_iValue, 1);

  CRevision other;
  EXPECT_FALSE(other.KeepSettingsCopy(CTestModSettings(MOD_KIND_DELETE_DATA)));
  EXPECT_EQ(other.m_pKeptSettings, nullptr);

  // Flag segments gather the instructions of every step of one tag.
  CRevision flagging;
  CTestFlagSegmentSettings step1({1, 2});
  step1.m_sSessionTag = "f";
  CTestFlagSegmentSettings step2({3});
  step2.m_sSessionTag = "f";
  EXPECT_TRUE(flagging.KeepSettingsCopy(step1));
  EXPECT_TRUE(flagging.KeepSettingsCopy(step2));
  EXPECT_EQ(static_cast<CTestFlagSegmentSettings&>(*flagging.m_pKeptSettings).m_aInstructions,
            (std::vector<std::int32_t>{1, 2, 3}));
  step2.m_sSessionTag = "g";
  EXPECT_FALSE(flagging.KeepSettingsCopy(step2));
  CRevision notFlagSegments;
  // The kind alone is not enough: settings that claim to be flag segments but are of another class
  // are refused and nothing is kept.
  EXPECT_FALSE(notFlagSegments.KeepSettingsCopy(CTestModSettings(MOD_KIND_FLAG_SEGMENTS)));
  EXPECT_EQ(notFlagSegments.m_pKeptSettings, nullptr);
}

TEST_F(RevisionTest, SessionCopiesOfResults) {
  CRevision revision;
  EXPECT_TRUE(revision.KeepResultsCopy(CTestModResults(MOD_RESULTS_BEFORE_AND_AFTER, 1)));
  EXPECT_TRUE(revision.KeepResultsCopy(CTestModResults(MOD_RESULTS_BEFORE_AND_AFTER, 2)));
  // The second results are merged into the kept ones, and the test class adds its values: 1 + 2 =
  // 3.
  EXPECT_EQ(static_cast<CTestModResults&>(*revision.m_pKeptResults).m_iValue, 3);

  CRevision newColumns;
  EXPECT_TRUE(newColumns.KeepResultsCopy(CTestModResults(MOD_RESULTS_NEW_DATA_COLUMNS, 1)));
  EXPECT_FALSE(newColumns.KeepResultsCopy(CTestModResults(MOD_RESULTS_NEW_DATA_COLUMNS, 2)));
  EXPECT_EQ(static_cast<CTestModResults&>(*newColumns.m_pKeptResults).m_iValue, 1);

  CRevision flagRules;
  EXPECT_TRUE(flagRules.KeepResultsCopy(CTestModResults(MOD_RESULTS_EXECUTE_FLAG_RULES, 1)));
  // Flag rules report success without keeping a copy, so callers can't conclude from true that
  // m_pKeptResults is set.
  EXPECT_EQ(flagRules.m_pKeptResults, nullptr);
  EXPECT_FALSE(flagRules.KeepResultsCopy(CTestModResults(MOD_RESULTS_DULL, 1)));

  // A copy of a revision starts without kept copies; a move takes them.
  const CRevision copy(revision);
  EXPECT_EQ(copy.m_pKeptResults, nullptr);
  const CRevision moved(std::move(revision));
  EXPECT_NE(moved.m_pKeptResults, nullptr);
  EXPECT_EQ(revision.m_pKeptResults, nullptr);
}

TEST_F(RevisionTest, StackNamesRevisions) {
  CRevisionStack stack;
  for (const char* id : {"rev1", "rev2", "rev4"}) {
    CRevision revision;
    revision.m_idRevision = id;
    // Added directly and not through Push, which would give the revisions unique IDs of its own
    // and lose the gap at rev3.
    stack.m_aRevisions.push_back(std::move(revision));
  }
  // Three revisions plus one gives rev4, which is taken, so the counter is appended.
  EXPECT_EQ(stack.MakeUniqueRevisionID(), "rev4 (1)");
  CRevision next;
  next.m_iSettingsKind = MOD_KIND_TIME_SHIFT;
  next.m_frameSnapshot = std::vector<std::uint8_t>{1};
  stack.Push(next);
  EXPECT_EQ(stack.m_aRevisions.back().m_idRevision, "rev4 (1)");
  EXPECT_EQ(stack.m_aRevisions.back().m_frameSnapshot.GetSize(), 1u);
  EXPECT_TRUE(next.m_frameSnapshot.IsEmpty());
  EXPECT_EQ(stack.GetEarlierRevisionIDs("rev4"), (std::vector<std::string>{"rev2", "rev1"}));
  EXPECT_TRUE(stack.GetEarlierRevisionIDs("rev3").empty());
  EXPECT_TRUE(stack.HasRevision("rev2"));
  // Four revisions give two categories, because the three without a kind of their own share one.
  EXPECT_EQ(stack.GetModificationCategories(), (std::set<std::int32_t>{0, 10}));

  CScopedPreferences noPrefix("");
  CRevisionStack empty;
  CRevision first;
  empty.Push(first);
  EXPECT_EQ(empty.GetRevisionIDs(), std::vector<std::string>{"1"});
}

TEST_F(RevisionTest, StackRecordMarksSaved) {
  CRevisionStack stack;
  CRevision revision;
  revision.Begin(CTestModSettings(MOD_KIND_DELETE_DATA), m_frame);
  stack.Push(revision);
  CRevisionStack read;
  testing::LoadBinary(read, testing::SaveBinary(stack));
  EXPECT_EQ(read.m_aSavedRevisionGUIDs, std::vector<std::string>{stack.m_aRevisions.front().m_sGUID});
  EXPECT_EQ(read.m_aRevisions.front().m_frameSnapshot, stack.m_aRevisions.front().m_frameSnapshot);

  // Version 0 carries an ignored 8-byte value before the count.
  std::string version0;
  AppendBytes(version0, std::uint16_t{0});
  // Were the 77 taken for the count, the load would fail with eight bytes left; it has to be
  // skipped so that the zero after it is read. The list loaded before must also be replaced, not
  // extended.
  AppendBytes(version0, std::uint64_t{77});
  AppendBytes(version0, std::uint64_t{0});
  testing::LoadBinary(read, version0);
  EXPECT_TRUE(read.m_aRevisions.empty());
}

TEST_F(RevisionTest, SessionsInTheTopRevision) {
  CRevisionStack stack;
  CTestModSettings step(MOD_KIND_SPECIAL_ADJUSTMENTS, 1);
  step.m_sSessionTag = "s";
  CRevision revision;
  revision.Begin(step, m_frame);
  // The results are kept for the session from here on, which is where the 1 in the merged 6 below
  // comes from.
  revision.SetResults(CTestModResults(MOD_RESULTS_BEFORE_AND_AFTER, 1));
  // Push has to move the revision: a copy would lose the kept settings and results that the tag
  // check and the merge need.
  stack.Push(revision);
  EXPECT_TRUE(stack.IsTopRevisionTagged("s"));
  EXPECT_FALSE(stack.IsTopRevisionTagged(""));
  EXPECT_FALSE(stack.IsTopRevisionTagged("t"));

  step.m_iValue = 2;
  EXPECT_TRUE(stack.MergeIntoTopRevision(step, CTestModResults(MOD_RESULTS_BEFORE_AND_AFTER, 5)));
  const CRevision& top = stack.m_aRevisions.back();
  EXPECT_EQ(static_cast<CTestModSettings&>(*top.m_pKeptSettings).m_iValue, 2);
  // The step's 5 is added to the 1 kept at the start, while the settings are replaced by the
  // latest.
  EXPECT_EQ(static_cast<CTestModResults&>(*top.m_pKeptResults).m_iValue, 6);
  step.m_sSessionTag = "t";
  EXPECT_FALSE(stack.MergeIntoTopRevision(step, CTestModResults(MOD_RESULTS_BEFORE_AND_AFTER, 5)));
}

TEST_F(RevisionTest, TopRevisionTagIsEmptyWithoutATaggedTop) {
  CRevisionStack stack;
  EXPECT_EQ(stack.GetTopRevisionTag(), "");
  CTestModSettings step(MOD_KIND_SPECIAL_ADJUSTMENTS, 1);
  step.m_sSessionTag = "session-1";
  CRevision tagged;
  tagged.Begin(step, m_frame);
  stack.Push(tagged);
  EXPECT_EQ(stack.GetTopRevisionTag(), "session-1");
  // A revision without settings hides the tagged one beneath it, because the stack looks at the
  // top alone.
  CRevision bare;
  stack.Push(bare);
  EXPECT_EQ(stack.GetTopRevisionTag(), "");
}

TEST_F(RevisionTest, TrimmingDropsTheOldestValuesFirst) {
  CRevisionStack stack = StackOfThree();
  // The top is the largest and is never trimmed.
  testing::AddColumn(m_frame, "WS60", 3, 1, 60.0f).GetValuesForWriting(TestWriteKey()).assign(4, MissingValue);
  // Takes the top's snapshot again after the second column was added, so it is larger than the two
  // below it.
  stack.m_aRevisions.back().SnapshotFrame(m_frame, true);

  float total = 0.0f;
  for (const CRevision& revision : stack.m_aRevisions) {
    total += revision.GetSizeInKB();
  }
  // A total equal to the limit is still within it, so nothing is dropped.
  EXPECT_FALSE(stack.TrimToMemoryLimit(total));
  EXPECT_FALSE(stack.TrimToMemoryLimit(-1.0f));
  // About one byte under the total. Dropping the oldest four floats frees 16 bytes, which is
  // enough, so the next revision keeps its values.
  EXPECT_TRUE(stack.TrimToMemoryLimit(total - 0.001f));
  EXPECT_FALSE(stack.m_aRevisions[0].m_bHasValues);
  EXPECT_TRUE(stack.m_aRevisions[1].m_bHasValues);  // the total fell below the limit
  EXPECT_TRUE(stack.TrimToMemoryLimit(0.0f));
  EXPECT_FALSE(stack.m_aRevisions[1].m_bHasValues);
  EXPECT_TRUE(stack.m_aRevisions[2].m_bHasValues);
  // The total is still above zero, but just the top has values left and it may not be dropped, so
  // the answer is false.
  EXPECT_FALSE(stack.TrimToMemoryLimit(0.0f));
}

// Saving within a limit writes exactly the trimmed stack, and leaves the
// stack itself as it was.
TEST_F(RevisionTest, SavingWithinALimitWritesTheTrimmedStack) {
  CRevisionStack stack = StackOfThree();
  float total = 0.0f;
  for (const CRevision& revision : stack.m_aRevisions) {
    total += revision.GetSizeInKB();
  }
  // The limits cover no limit, a total exactly at it, one just below, half of it, and zero, where
  // all but the top lose their values.
  for (const float limit : {-1.0f, total, total - 0.001f, total / 2.0f, 0.0f}) {
    const auto withinLimit = [&stack, limit] {
      std::stringstream stream;
      {
        utilities::CBinaryOutputArchive ar(stream, true);
        stack.SaveWithinLimit(ar, limit);
      }
      return stream.str();
    };
    // Trims a copy, so the original can be saved again with the next limit and checked for values
    // it should still have.
    CRevisionStack trimmed = stack;
    trimmed.TrimToMemoryLimit(limit);
    EXPECT_EQ(withinLimit(), testing::SaveBinary(trimmed)) << limit;
    for (const CRevision& revision : stack.m_aRevisions) {
      EXPECT_TRUE(revision.m_bHasValues) << limit;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
