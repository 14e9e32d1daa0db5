/*
 * Checks the settings class for flag segments from a session's start to its files: how a session
 * resets it, what copies and the binary record carry, how its chains move between time grids, and
 * how XML export and import treat good and bad input. Helpers build instructions on a ten-minute
 * grid, and a fixture writes XML texts into a temporary folder. Two lists matter: the recorded
 * instructions, which go into the binary record and the summary, and the optional pending ones,
 * which are aligned and go into the XML. An absent pending list differs from an empty one.
 */
#include "engine/editing/modifications/flags/flag_segments_settings.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <fstream>
#include <sstream>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace {

using namespace aeolyx_engine_lib;

SDateTime T(const char* iso) { return date_time_functions::ParseISO8601DateTime(iso); }

// Segments are step indices counted from the reference date, both ends included: with a reference
// of 00:00, {0, 3} covers the four steps at 00:00, 00:10, 00:20 and 00:30.
CSegmentChain Chain(const char* reference, std::vector<CSegment> segments) {
  CSegmentChain chain(CTimeContext(T(reference), kMicrosecondsPerTenMinutes));
  for (const CSegment& segment : segments) {
    chain.AppendSegment(segment);
  }
  return chain;
}

// The tests pass the type as a number: 0 is exported under apply_flags, 1 under remove_flags with
// its flag, and 2 under remove_flags with an empty flag, which removes all flags.
SFlagInstruction Instruction(const std::string& flag, std::int32_t type, std::vector<std::string> columns,
                             std::vector<CSegment> segments, const char* reference = "2020-01-01T00:00Z") {
  return SFlagInstruction(flag, type, std::move(columns), Chain(reference, std::move(segments)));
}

// Reduces a list to its types in order, so one comparison checks both the kinds and the sequence.
std::vector<std::int32_t> Types(const std::vector<SFlagInstruction>& instructions) {
  std::vector<std::int32_t> types;
  for (const SFlagInstruction& instruction : instructions) {
    types.push_back(instruction.m_iType);
  }
  return types;
}

// Uses EXPECT rather than ASSERT because a GoogleTest ASSERT returns without a value, which a
// function returning a string can't do.
std::string Export(CModSettingsFlagSegments& settings, const std::vector<CFlag>& flags = {}) {
  std::ostringstream stream;
  EXPECT_TRUE(settings.ExportXMLFile(stream, flags));
  return stream.str();
}

class FlagSegmentsFileTest : public ::testing::Test {
 protected:
  // The counter gives each text its own file, so a test can write several. The unnamed stream is
  // destroyed at the end of its statement, which closes the file before the path is handed to an
  // import.
  std::string Write(const std::string& text) {
    const std::string path = m_folder.GetPath() + "segments" + std::to_string(m_iFiles++) + ".xml";
    std::ofstream(path) << text;
    return path;
  }
  // A document with the program's root around the body.
  std::string WriteDocument(const std::string& body) {
    return Write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar version=\"2\">" + body + "</virarurar>");
  }

  // GoogleTest builds a new fixture for each test, so folder and counter start afresh and files of
  // one test can't meet those of another.
  file_functions::CTemporaryFolder m_folder{"flag_segments"};
  int m_iFiles = 0;
};

TEST(FlagInstruction, CopyTakesTheGrid) {
  const SFlagInstruction source = Instruction("Icing", FLAG_INSTRUCTION_REMOVE, {"WS1", "WS2"}, {{0, 3}, {7, 7}});
  SFlagInstruction copy;
  copy = source;
  EXPECT_EQ(copy, source);
  // The grid is checked apart from equality, so its loss shows even if the comparison were to
  // ignore it.
  EXPECT_TRUE(copy.m_segments.HasTimeGrid());
  EXPECT_EQ(copy.m_segments.GetReferenceDate(), source.m_segments.GetReferenceDate());
}

TEST(FlagSegmentsSettings, SessionCalls) {
  CModSettingsFlagSegments settings;
  EXPECT_EQ(settings.GetKind(), MOD_KIND_FLAG_SEGMENTS);
  EXPECT_TRUE(settings.m_bModifiedAtStart);
  // Fill the fields first; otherwise the checks after StartSession would pass on the defaults
  // alone.
  settings.m_aRecordedInstructions.push_back(Instruction("A", 0, {"c"}, {{0, 1}}));
  settings.SetPendingInstruction(Instruction("A", 0, {"c"}, {{0, 1}}));
  settings.m_iSessionStep = 2;

  settings.StartSession("Mast 1", false);
  EXPECT_EQ(settings.m_idDataset, "Mast 1");
  EXPECT_FALSE(settings.m_sSessionTag.empty());
  EXPECT_EQ(settings.m_iSessionStep, 0);
  EXPECT_FALSE(settings.m_oPendingInstructions.has_value());
  EXPECT_TRUE(settings.m_aRecordedInstructions.empty());
  // The answer is the opposite of the second argument to StartSession: false gives true here, and
  // true gives false below.
  EXPECT_TRUE(settings.RestoresSavedStateOnCancel());
  // Kept as a copy, since the next StartSession replaces the tag even for the same dataset.
  const std::string firstTag = settings.m_sSessionTag;
  settings.StartSession("Mast 1", true);
  EXPECT_NE(settings.m_sSessionTag, firstTag);
  EXPECT_FALSE(settings.RestoresSavedStateOnCancel());

  // Setting a pending instruction replaces the list instead of adding to it: after A and then B,
  // one entry remains, and it is B.
  settings.SetPendingInstruction(Instruction("A", 0, {"c"}, {{0, 1}}));
  settings.SetPendingInstruction(Instruction("B", 1, {"d"}, {{4, 5}}));
  ASSERT_EQ(settings.m_oPendingInstructions->size(), 1u);
  EXPECT_EQ(settings.m_oPendingInstructions->front().m_idFlag, "B");
  // A reset leaves a list that is present but empty, unlike StartSession, which leaves no list at
  // all.
  settings.ResetPendingInstructions();
  ASSERT_TRUE(settings.m_oPendingInstructions.has_value());
  EXPECT_TRUE(settings.m_oPendingInstructions->empty());
}

TEST(FlagSegmentsSettings, AssignmentAndSessionCopies) {
  CModSettingsFlagSegments source;
  source.StartSession("D", false);
  source.m_aRecordedInstructions.push_back(Instruction("A", 0, {"c"}, {{0, 1}}));
  source.ResetPendingInstructions();

  CModSettingsFlagSegments target;
  // The target starts with a pending instruction of its own, so the check below also proves that
  // assignment drops it.
  target.SetPendingInstruction(Instruction("X", 0, {"c"}, {{0, 1}}));
  target = source;
  EXPECT_EQ(target.m_idDataset, "D");
  EXPECT_EQ(target.m_sSessionTag, source.m_sSessionTag);
  EXPECT_EQ(target.m_aRecordedInstructions, source.m_aRecordedInstructions);
  EXPECT_FALSE(target.m_oPendingInstructions.has_value());  // an empty list is not copied
  EXPECT_TRUE(target.m_bModifiedAtStart);                   // not copied

  // A revision's kept copy gathers each step's pending instruction.
  CModSettingsFlagSegments session;
  session.StartSession("D", true);
  session.SetPendingInstruction(Instruction("A", 0, {"c"}, {{0, 1}}));
  CRevision revision;
  ASSERT_TRUE(revision.KeepSettingsCopy(session));
  // This replaces A as the pending instruction, so A can survive in the kept copy only if the
  // first KeepSettingsCopy recorded it there. The copy then holds types 0 and 2, in the order of
  // the calls.
  session.SetPendingInstruction(Instruction("B", 2, {"c"}, {{3, 4}}));
  ASSERT_TRUE(revision.KeepSettingsCopy(session));
  const auto* kept = dynamic_cast<const CModSettingsFlagSegments*>(revision.m_pKeptSettings.get());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(Types(kept->m_aRecordedInstructions), (std::vector<std::int32_t>{0, 2}));
  // Another session's settings are refused.
  CModSettingsFlagSegments other;
  // The dataset is the same as in the first session, so the refusal can't come from the dataset
  // ID; the two sessions differ in their tags.
  other.StartSession("D", true);
  EXPECT_FALSE(revision.KeepSettingsCopy(other));
}

TEST(FlagSegmentsSettings, BinaryRecordHoldsTheRecordedInstructionsOnly) {
  CModSettingsFlagSegments settings;
  settings.StartSession("D", false);
  settings.m_sUserName = "ana";
  // The second instruction has an empty flag and a negative start index, both of which the record
  // must bring back unchanged.
  settings.m_aRecordedInstructions = {Instruction("A", 0, {"c1", "c2"}, {{0, 9}, {20, 20}}),
                                      Instruction("", 2, {"c3"}, {{-3, 4}})};
  settings.SetPendingInstruction(Instruction("P", 0, {"c"}, {{0, 0}}));

  std::stringstream bytes;
  {
    cereal::BinaryOutputArchive ar(bytes);
    settings.save(ar);
  }
  CModSettingsFlagSegments read;
  // Both fields are moved away from their defaults, which are no list and true, so that a load
  // that touched them would be noticed.
  read.ResetPendingInstructions();
  read.m_bModifiedAtStart = false;
  {
    cereal::BinaryInputArchive ar(bytes);
    read.load(ar);
  }
  EXPECT_EQ(read.m_idDataset, "D");
  EXPECT_EQ(read.m_sUserName, "ana");
  EXPECT_EQ(read.m_aRecordedInstructions, settings.m_aRecordedInstructions);
  // Not part of the record: they keep their values.
  ASSERT_TRUE(read.m_oPendingInstructions.has_value());
  EXPECT_TRUE(read.m_oPendingInstructions->empty());
  EXPECT_FALSE(read.m_bModifiedAtStart);
  // The factory makes the class, so a revision's snapshot can be restored.
  std::unique_ptr<IModSettings> made = CreateModSettings(MOD_KIND_FLAG_SEGMENTS);
  ASSERT_NE(dynamic_cast<CModSettingsFlagSegments*>(made.get()), nullptr);
  // The snapshot is written from the concrete class and read through the base interface, the way a
  // caller that knows just the kind would do it.
  ReadSnapshot(WriteSnapshot(settings), *made);
  EXPECT_EQ(static_cast<CModSettingsFlagSegments&>(*made).m_aRecordedInstructions, settings.m_aRecordedInstructions);
}

TEST(FlagSegmentsSettings, NewerSchemasAreRefused) {
  // The first pass raises the schema of the settings, the second that of the first instruction
  // inside them; both must end in the same error.
  for (const bool instructionSchema : {false, true}) {
    SCOPED_TRACE(instructionSchema);
    CModSettingsFlagSegments settings;
    settings.m_aRecordedInstructions = {Instruction("A", 0, {"c"}, {{0, 1}})};
    std::stringstream bytes;
    {
      cereal::BinaryOutputArchive ar(bytes);
      settings.save(ar);
    }
    std::string record = bytes.str();
    if (instructionSchema) {
      // The instruction's schema follows the common part and the count.
      std::stringstream common;
      {
        // Writes the same fields that precede the first instruction: the u16 schema, the common
        // part and the u64 count. Just the length is used, as the offset of the instruction's own
        // schema.
        cereal::BinaryOutputArchive ar(common);
        ar(std::uint16_t{0});
        settings.SaveCommon(ar);
        ar(std::uint64_t{1});
      }
      record[common.str().size()] = 1;
    } else {
      // The schema is stored as zero in two bytes, so changing its first byte makes it larger than
      // zero in either byte order.
      record[0] = 1;
    }
    std::stringstream damaged(record);
    cereal::BinaryInputArchive ar(damaged);
    CModSettingsFlagSegments read;
    // Caught by hand instead of with EXPECT_THROW because the message is compared too. FAIL leaves
    // the test at once if load returns normally.
    try {
      read.load(ar);
      FAIL() << "no exception";
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    }
  }
}

TEST(FlagSegmentsSettings, AlignToTimeContext) {
  CModSettingsFlagSegments settings;
  // This grid starts one hour, or six steps, after the helper's default reference date.
  const CTimeContext grid(T("2020-01-01T01:00Z"), kMicrosecondsPerTenMinutes);
  EXPECT_FALSE(settings.AlignToTimeContext(grid));  // nothing pending
  // The first chain has a grid of its own; the second is read from index text and has none. The
  // two are aligned in different ways below.
  settings.m_oPendingInstructions = std::vector<SFlagInstruction>{
      Instruction("A", 0, {"c"}, {{6, 8}}), SFlagInstruction("B", 0, {"c"}, CSegmentChain::FromIndexText("2,3"))};
  // A context with a step of zero and a default one are both refused, and the refusal must leave
  // the chains as they were.
  EXPECT_FALSE(settings.AlignToTimeContext(CTimeContext(T("2020-01-01T01:00Z"), 0)));
  EXPECT_FALSE(settings.AlignToTimeContext(CTimeContext()));
  EXPECT_EQ(settings.m_oPendingInstructions->at(0).m_segments.GetSegments(), (std::vector<CSegment>{{6, 8}}));

  ASSERT_TRUE(settings.AlignToTimeContext(grid));
  // Re-anchored: the same instants, counted from one hour later.
  const CSegmentChain& moved = settings.m_oPendingInstructions->at(0).m_segments;
  EXPECT_EQ(moved.GetReferenceDate(), grid.GetReferenceDate());
  // Steps 6 to 8 from 00:00 are 01:00 to 01:20, which are steps 0 to 2 from 01:00.
  EXPECT_EQ(moved.GetSegments(), (std::vector<CSegment>{{0, 2}}));
  // Without a grid of its own: the indices are taken on the given grid.
  const CSegmentChain& given = settings.m_oPendingInstructions->at(1).m_segments;
  EXPECT_TRUE(given.HasTimeGrid());
  EXPECT_EQ(given.GetSegments(), (std::vector<CSegment>{{2, 3}}));

  CDataFrame frame;
  frame.SetTimeContext(CTimeContext(T("2020-01-01T00:00Z"), kMicrosecondsPerTenMinutes));
  frame.GetNumberOfTimeStepsForWriting(TestWriteKey()) = 100;
  // The frame starts at 00:00 again, so the chain moves back by six steps, from {0, 2} to {6, 8}.
  // Its 100 steps leave room for both chains.
  ASSERT_TRUE(settings.PrepareForDataFrame(frame));
  EXPECT_EQ(settings.m_oPendingInstructions->at(0).m_segments.GetSegments(), (std::vector<CSegment>{{6, 8}}));
}

TEST(FlagSegmentsSettings, SummaryByTypeAndFlag) {
  CModSettingsFlagSegments settings;
  settings.m_aRecordedInstructions = {Instruction("B", 0, {"c1", "c2"}, {{0, 9}, {20, 20}}),
                                      Instruction("A", 0, {"c1"}, {{0, 4}}), Instruction("A", 1, {"c3"}, {{2, 3}}),
                                      Instruction("A", 0, {"c1"}, {{10, 10}})};
  EXPECT_EQ(settings.GetInstructionTypes(), (std::vector<std::int32_t>{0, 1}));
  const std::vector<SFlagInstructionSummary> summary = settings.SummarizeInstructions();
  // Two types and two flags give four rows, including type 1 with flag B, which no instruction
  // uses and which therefore counts zero steps.
  ASSERT_EQ(summary.size(), 4u);
  struct SExpected {
    std::int32_t m_iType;
    const char* m_idFlag;
    std::int64_t m_iSteps;
    std::vector<std::string> m_asColumns;
  };
  // Rows are sorted by type, then flag. Steps are multiplied by the number of columns: B has (10 +
  // 1) steps on two columns, so 22, and A has 5 + 1 on one column, so 6. Columns are joined
  // without removing repeats, which is why c1 appears twice for A.
  const SExpected expected[] = {
      {0, "A", 6, {"c1", "c1"}}, {0, "B", 22, {"c1", "c2"}}, {1, "A", 2, {"c3"}}, {1, "B", 0, {}}};
  for (std::size_t i = 0; i < summary.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(summary[i].m_iType, expected[i].m_iType);
    EXPECT_EQ(summary[i].m_idFlag, expected[i].m_idFlag);
    EXPECT_EQ(summary[i].m_iTimeSteps, expected[i].m_iSteps);
    EXPECT_EQ(summary[i].m_asColumnIDs, expected[i].m_asColumns);
  }
  // Counts too large for 64 bits are held at the largest count.
  settings.m_aRecordedInstructions = {
      SFlagInstruction("A", 0, {"c1", "c2"}, CSegmentChain::FromIndexText("-9223372036854775807,9223372036854775806"))};
  // The segment alone holds 2^64 - 2 steps, before the two columns double it, while the largest
  // signed 64-bit count is 2^63 - 1.
  EXPECT_EQ(settings.SummarizeInstructions().front().m_iTimeSteps, std::numeric_limits<std::int64_t>::max());
}

TEST_F(FlagSegmentsFileTest, WrittenFileReadsBack) {
  CModSettingsFlagSegments settings;
  settings.StartSession("Mast 1", true);
  // The types are listed as 2, 0, 1 on purpose, so the order found in the file must come from the
  // export. The second instruction also has a reference date one hour after the others.
  settings.m_oPendingInstructions = std::vector<SFlagInstruction>{
      Instruction("Ignored", 2, {"WS80"}, {{0, 99}, {150, 150}, {200, 300}}, "2020-01-01T00:00Z"),
      Instruction("Icing", 0, {"WS80", "WS60"}, {{10, 12}}, "2020-01-01T01:00Z"),
      Instruction("Tower", 1, {"WD"}, {{5, 5}}, "2020-01-01T00:00Z")};
  // Tower has no definition here, yet its instruction must still be written.
  const std::vector<CFlag> flags{CFlag("Icing", 255, true, false, "Ice on the sensor")};
  const std::string text = Export(settings, flags);
  EXPECT_NE(text.find("<virarurar version=\"2\""), std::string::npos);
  EXPECT_NE(text.find("<flag_segments version=\"1\">"), std::string::npos);
  // A segment of a single step is written as one index, so {150, 150} becomes 150.
  EXPECT_NE(text.find("<segments>0,99|150|200,300</segments>"), std::string::npos);
  // Re-anchored on the first instruction's reference date.
  EXPECT_NE(text.find("<segments>16,18</segments>"), std::string::npos);
  EXPECT_NE(text.find("<value>WS60</value>"), std::string::npos);
  EXPECT_NE(text.find("<time_step_microsec>600000000</time_step_microsec>"), std::string::npos);
  const std::size_t apply = text.find("<apply_flags");
  const std::size_t remove = text.find("<remove_flags");
  // A text that is not found gives npos, the largest position: a missing apply_flags fails here,
  // and a missing remove_flags fails in the next comparison.
  ASSERT_LT(apply, remove);
  // The remove-all item comes first among the removals, with an empty flag.
  EXPECT_LT(remove, text.find("<flag></flag>"));
  EXPECT_LT(text.find("<flag></flag>"), text.find("<flag>Tower</flag>"));

  CModSettingsFlagSegments read;
  // Starts with another flag to show that the import replaces the caller's list instead of adding
  // to it.
  std::vector<CFlag> readFlags{CFlag("Old", 0, true, true, "")};
  ASSERT_TRUE(read.ImportXMLFile(Write(text), readFlags));
  EXPECT_EQ(read.m_idDataset, "Mast 1");
  EXPECT_FALSE(read.m_bModifiedAtStart);
  EXPECT_FALSE(read.m_sSessionTag.empty());
  // An import begins a session of its own, so the tag must not be carried over by the file.
  EXPECT_NE(read.m_sSessionTag, settings.m_sSessionTag);
  ASSERT_TRUE(read.m_oPendingInstructions.has_value());
  const std::vector<SFlagInstruction>& pending = *read.m_oPendingInstructions;
  // The order is that of the file: the apply list, then the removal of all flags, then the named
  // removal.
  EXPECT_EQ(Types(pending), (std::vector<std::int32_t>{0, 2, 1}));
  EXPECT_EQ(pending[0].m_asColumnIDs, (std::vector<std::string>{"WS80", "WS60"}));
  EXPECT_EQ(pending[0].m_segments.GetReferenceDate(), T("2020-01-01T00:00Z"));
  EXPECT_EQ(pending[0].m_segments.GetSegments(), (std::vector<CSegment>{{16, 18}}));
  // The flag ID "Ignored" given above is lost, because an instruction of type 2 is written with an
  // empty flag.
  EXPECT_TRUE(pending[1].m_idFlag.empty());
  EXPECT_EQ(pending[1].m_segments.GetSegments(), (std::vector<CSegment>{{0, 99}, {150, 150}, {200, 300}}));
  EXPECT_EQ(readFlags, flags);
}

TEST_F(FlagSegmentsFileTest, SettingsWithoutPendingInstructions) {
  // No list and an empty list are exported alike, without a time context, and both come back as an
  // empty list.
  for (const bool emptyList : {false, true}) {
    SCOPED_TRACE(emptyList);
    CModSettingsFlagSegments settings;
    settings.m_idDataset = "D";
    if (emptyList) {
      settings.ResetPendingInstructions();
    }
    const std::string text = Export(settings);
    EXPECT_EQ(text.find("time_context"), std::string::npos);
    CModSettingsFlagSegments read;
    std::vector<CFlag> flags;
    ASSERT_TRUE(read.ImportXMLFile(Write(text), flags));
    EXPECT_EQ(read.m_idDataset, "D");
    ASSERT_TRUE(read.m_oPendingInstructions.has_value());
    EXPECT_TRUE(read.m_oPendingInstructions->empty());
  }
}

TEST_F(FlagSegmentsFileTest, InstructionTypesFromTheLists) {
  // The body varies what the export writes: an older spelling of the dataset element, the removals
  // ahead of the applications, and segments ahead of the flag within an instruction.
  const std::string path = WriteDocument(
      "<flag_segments version=\"1\"><dataset_ID>Old key</dataset_ID><flag_instructions>"
      "<remove_flags size=\"dynamic\">"
      "<flag_instruction><flag>A</flag><column_IDs size=\"dynamic\"><value>c</value></column_IDs>"
      "<segments>5</segments></flag_instruction>"
      "<flag_instruction><flag></flag><column_IDs size=\"dynamic\"/><segments>1,2</segments></flag_instruction>"
      "</remove_flags>"
      "<apply_flags size=\"dynamic\">"
      "<flag_instruction><segments>0,9|10,20</segments><flag></flag><column_IDs size=\"dynamic\"/></flag_instruction>"
      "</apply_flags></flag_instructions></flag_segments>");
  CModSettingsFlagSegments read;
  std::vector<CFlag> flags;
  ASSERT_TRUE(read.ImportXMLFile(path, flags));
  EXPECT_EQ(read.m_idDataset, "Old key");
  const std::vector<SFlagInstruction>& pending = *read.m_oPendingInstructions;
  // Applications come first whatever the order in the file. An empty flag means type 2 within
  // remove_flags, but the instruction in apply_flags stays type 0 although its flag is empty too.
  EXPECT_EQ(Types(pending), (std::vector<std::int32_t>{0, 1, 2}));
  // The segments 0 to 9 and 10 to 20 touch, so they are joined into one.
  EXPECT_EQ(pending[0].m_segments.GetSegments(), (std::vector<CSegment>{{0, 20}}));
  EXPECT_EQ(pending[1].m_segments.GetSegments(), (std::vector<CSegment>{{5, 5}}));
  // Without a time context the chains stay without a grid.
  EXPECT_FALSE(pending[1].m_segments.HasTimeGrid());
}

TEST_F(FlagSegmentsFileTest, SegmentTexts) {
  struct SCase {
    const char* m_sText;
    std::vector<CSegment> m_aSegments;
  };
  // Unusable parts are dropped without failing the import: a segment that lies before the previous
  // one, a reversed one such as 3,1, a letter, and a number too large for 64 bits. Spaces around
  // numbers are accepted.
  const SCase cases[] = {
      {"5", {{5, 5}}}, {"0,9|10,20", {{0, 20}}},    {"10,20|5,8", {{10, 20}}}, {"3,1|a|7, 8 | 12", {{7, 8}, {12, 12}}},
      {"", {}},        {"99999999999999999999", {}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sText);
    const std::string path = WriteDocument(
        std::string("<flag_segments version=\"1\"><dataset_id>D</dataset_id><flag_instructions>"
                    "<apply_flags size=\"dynamic\"><flag_instruction><flag>A</flag><column_IDs size=\"dynamic\"/>"
                    "<segments>") +
        c.m_sText + "</segments></flag_instruction></apply_flags></flag_instructions></flag_segments>");
    CModSettingsFlagSegments read;
    std::vector<CFlag> flags;
    ASSERT_TRUE(read.ImportXMLFile(path, flags));
    ASSERT_EQ(read.m_oPendingInstructions->size(), 1u);
    EXPECT_EQ(read.m_oPendingInstructions->front().m_segments.GetSegments(), c.m_aSegments);
  }
}

TEST_F(FlagSegmentsFileTest, Versions) {
  struct SCase {
    const char* m_sAttribute;
    bool m_bRead;
  };
  // The part before the point decides: 1.0 and 1.4 are read, while 2, an empty text and a missing
  // attribute are not.
  for (const SCase& c : {SCase{" version=\"1.0\"", true}, SCase{" version=\"1.4\"", true},
                         SCase{" version=\"2\"", false}, SCase{" version=\"\"", false}, SCase{"", false}}) {
    SCOPED_TRACE(c.m_sAttribute);
    const std::string path =
        WriteDocument(std::string("<flag_segments") + c.m_sAttribute + "><dataset_id>D</dataset_id></flag_segments>");
    CModSettingsFlagSegments read;
    std::vector<CFlag> flags;
    // An unreadable version is no failure: the import still returns true and leaves the dataset ID
    // empty. Callers can't tell the two cases apart by the result.
    ASSERT_TRUE(read.ImportXMLFile(path, flags));
    EXPECT_EQ(read.m_idDataset, c.m_bRead ? "D" : "");
  }
}

TEST_F(FlagSegmentsFileTest, FlagsOnlyRightAfterTheSettings) {
  const char* flag =
      "<flags size=\"dynamic\"><FlagProperties><flag_id>Icing</flag_id><flag_description/>"
      "<flag_color>0</flag_color><display_in_time_series_graphs>true</display_in_time_series_graphs>"
      "<include_in_calculations>false</include_in_calculations></FlagProperties></flags>";
  const std::string settings = "<flag_segments version=\"1\"><dataset_id>D</dataset_id></flag_segments>";
  {
    std::vector<CFlag> flags;
    CModSettingsFlagSegments read;
    ASSERT_TRUE(read.ImportXMLFile(WriteDocument(settings + flag), flags));
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].m_sFlagID, "Icing");
  }
  {
    // With another element between the settings and the flags, the flags are not read. The
    // caller's list is still emptied, so Old does not remain.
    std::vector<CFlag> flags{CFlag("Old", 0, true, true, "")};
    CModSettingsFlagSegments read;
    ASSERT_TRUE(read.ImportXMLFile(WriteDocument(settings + "<note/>" + flag), flags));
    EXPECT_TRUE(flags.empty());
  }
}

TEST_F(FlagSegmentsFileTest, Failures) {
  std::vector<CFlag> flags{CFlag("Kept", 0, true, true, "")};
  CModSettingsFlagSegments settings;
  settings.StartSession("Before", true);
  const std::string tag = settings.m_sSessionTag;

  // A file that does not open, or a document the archive rejects, changes
  // nothing.
  EXPECT_FALSE(settings.ImportXMLFile(m_folder.GetPath() + "missing.xml", flags));
  EXPECT_FALSE(settings.ImportXMLFile(Write("not xml at all"), flags));
  // This is well-formed XML with the right inner element, but under a different root.
  EXPECT_FALSE(settings.ImportXMLFile(
      Write("<?xml version=\"1.0\"?><aeolyteml><flag_segments version=\"1\"/></aeolyteml>"), flags));
  EXPECT_EQ(settings.m_idDataset, "Before");
  EXPECT_EQ(settings.m_sSessionTag, tag);

  // Without "flag_segments" the session is already reset; the flags stay.
  EXPECT_FALSE(settings.ImportXMLFile(WriteDocument("<other/>"), flags));
  EXPECT_TRUE(settings.m_idDataset.empty());
  EXPECT_EQ(flags.size(), 1u);

  // An instruction without its segments fails the import.
  EXPECT_FALSE(settings.ImportXMLFile(
      WriteDocument("<flag_segments version=\"1\"><dataset_id>D</dataset_id><flag_instructions>"
                    "<apply_flags size=\"dynamic\"><flag_instruction><flag>A</flag>"
                    "<column_IDs size=\"dynamic\"/></flag_instruction></apply_flags></flag_instructions>"
                    "</flag_segments>"),
      flags));
  // The flag and the columns could be read, but no partly filled list is left behind.
  EXPECT_FALSE(settings.m_oPendingInstructions.has_value());
}

// A stream buffer that takes a fixed number of bytes, as a disk with that
// much room left would.
class CFullDiskBuffer final : public std::streambuf {
 public:
  explicit CFullDiskBuffer(std::size_t room) : m_iRoom(room) {}

 protected:
  // The class sets up no buffer area, so each character written arrives here. It is counted and
  // then dropped; returning eof once the room is used up makes the output stream report an error.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()) || m_iRoom == 0) {
      return traits_type::eof();
    }
    --m_iRoom;
    return c;
  }

 private:
  std::size_t m_iRoom;
};

TEST_F(FlagSegmentsFileTest, ExportThatCannotBeWrittenFails) {
  CModSettingsFlagSegments settings;
  settings.StartSession("Mast 1", true);
  settings.SetPendingInstruction(Instruction("Icing", 0, {"WS80"}, {{10, 12}}));
  const std::vector<CFlag> flags{CFlag("Icing", 255, true, false, "Ice on the sensor")};
  // The three sizes stop the export at its first byte, partway through, and at its very last byte.
  // The last one proves that a failure at the end of the document is noticed as well.
  for (std::size_t room : {std::size_t{0}, std::size_t{100}, Export(settings, flags).size() - 1}) {
    CFullDiskBuffer buffer(room);
    std::ostream full(&buffer);
    EXPECT_FALSE(settings.ExportXMLFile(full, flags)) << room;
  }
  // Through a file: a folder that does not exist takes nothing, and a file
  // already there is replaced only by a whole document.
  EXPECT_FALSE(settings.ExportXMLFile(m_folder.GetPath() + "missing/segments.xml", flags));
  // The old content is not XML, so the import below succeeds only if the export replaced it.
  const std::string path = Write("old");
  ASSERT_TRUE(settings.ExportXMLFile(path, flags));
  std::vector<CFlag> read;
  CModSettingsFlagSegments again;
  ASSERT_TRUE(again.ImportXMLFile(path, read));
  EXPECT_EQ(read, flags);
}

}  // namespace
