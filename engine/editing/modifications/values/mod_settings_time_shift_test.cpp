/*
 * Checks both stored forms of the time shift settings. The binary test builds a record byte by
 * byte and expects it to be read and written back unchanged, which pins the layout itself. The
 * file tests send settings through XML and JSON in a temporary folder, then read hand-written JSON
 * with missing or unknown entries. They start from a filled segment shift, so that a field left
 * alone can be told from one reset to its default.
 */
#include "engine/editing/modifications/values/mod_settings_time_shift.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::T;

// A segment shift with every field of that type set away from its default; the new start date
// stays unset, as the text form would not carry it.
CModSettingsTimeShift Segment() {
  CModSettingsTimeShift settings;
  settings.m_idDataset = "DS1";
  settings.m_eTimeShiftType = ETimeShiftType::SHIFT_SPECIFIC_SEGMENT;
  settings.m_asColumnIDs = {"WS", "WD"};
  settings.m_iTimeStepsToShift = -3;
  settings.m_dateRange = CDateRange(T("2020-01-01T00:00"), T("2020-01-02T00:00"));
  return settings;
}

// Bytes laid out by hand catch a field order changed in save and load together, which a plain
// round trip would pass.
TEST(TimeShiftSettings, RecordWrittenByHand) {
  std::string bytes;
  AppendBytes(bytes, std::uint16_t{10});
  // The common part runs from here to the dataset ID, followed by the column list as a 64-bit
  // count of 2 and its two texts.
  AppendBytes(bytes, std::uint16_t{1});
  AppendBytes(bytes, std::int32_t{MOD_KIND_TIME_SHIFT});
  AppendText(bytes, "ana");
  AppendText(bytes, "DS1");
  AppendBytes(bytes, std::uint64_t{2});
  AppendText(bytes, "WS");
  AppendText(bytes, "WD");
  {
    // The new start date in its own binary form.
    std::stringstream stream;
    {
      utilities::CBinaryOutputArchive ar(stream, true);
      ar(T("2020-03-01T00:00+02:00"));
    }
    bytes += stream.str();
  }
  AppendBytes(bytes, std::int32_t{1});
  AppendBytes(bytes, std::int64_t{-3});
  bytes += testing::SaveBinary(CDateRange(T("2020-01-01T00:00"), T("2020-01-02T00:00")));
  // The switch defaults to true, so only a stored 0 shows that the byte was really read.
  AppendBytes(bytes, std::uint8_t{0});

  CModSettingsTimeShift read;
  testing::LoadBinary(read, bytes);
  EXPECT_EQ(read.m_idDataset, "DS1");
  EXPECT_EQ(read.m_asColumnIDs, (std::vector<std::string>{"WS", "WD"}));
  EXPECT_EQ(read.m_newStartDate, T("2020-03-01T00:00+02:00"));
  EXPECT_EQ(read.m_eTimeShiftType, ETimeShiftType::SHIFT_SPECIFIC_SEGMENT);
  EXPECT_EQ(read.m_iTimeStepsToShift, -3);
  EXPECT_EQ(read.m_dateRange.GetEnd(), T("2020-01-02T00:00"));
  EXPECT_FALSE(read.m_bStoredSwitch);
  // The record holds a new start date next to segment fields, so equal bytes also prove that
  // fields unused by the type survive.
  EXPECT_EQ(testing::SaveBinary(read), bytes);

  std::string newer = bytes;
  // Raises the schema from 10 to 11 by changing its first byte, leaving the rest of the record
  // valid.
  newer[0] = 11;
  testing::ExpectTooRecent([&] { CModSettingsTimeShift s; testing::LoadBinary(s, newer); },
                           "The 'CModSettingsTimeShift' class had an archive schema too recent for this version of "
                           "Aeolyte");
  EXPECT_TRUE(CreateModSettings(MOD_KIND_TIME_SHIFT)->IsEqualTo(CModSettingsTimeShift()));
}

class TimeShiftSettingsFile : public ::testing::Test {
 protected:
  // The name is joined without a separator, so the folder's path has to end with one.
  std::string Path(const char* name) const { return m_folder.GetPath() + name; }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // test reads it.
  void Write(const char* name, const std::string& text) const { std::ofstream(Path(name)) << text; }

  testing::CScopedPreferences m_preferences;
  file_functions::CTemporaryFolder m_folder{"aeolyte_time_shift_"};
};

TEST_F(TimeShiftSettingsFile, XmlAndJson) {
  CModSettingsTimeShift whole;
  whole.m_idDataset = "DS1";
  whole.m_newStartDate = T("2020-03-01T00:00+02:00");
  // Four round trips, two settings by two formats. They can compare equal because the fields each
  // type leaves out of the text hold defaults on both sides.
  for (const CModSettingsTimeShift& settings : {whole, Segment()}) {
    for (const char* name : {"t.xml", "t.json"}) {
      ASSERT_TRUE(SaveTextArchiveFile(Path(name), settings, {})) << name;
      CModSettingsTimeShift read;
      ASSERT_TRUE(LoadTextArchiveFile(Path(name), read, {})) << name;
      EXPECT_TRUE(read.IsEqualTo(settings)) << name;
    }
  }
}

TEST_F(TimeShiftSettingsFile, ReadingTheTextForm) {
  // Without a type nothing is read.
  Write("no_type.json", R"({"time_shift_settings": {"dataset_id": "Other", "time_steps_to_shift": 9}})");
  CModSettingsTimeShift read = Segment();
  ASSERT_TRUE(LoadTextArchiveFile(Path("no_type.json"), read, {}));
  EXPECT_TRUE(read.IsEqualTo(Segment()));
  // An unknown type is refused, never read as a shift of the whole dataset.
  Write("unknown.json", R"({"time_shift_settings": {"time_shift_type": "SHIFT_EVERYTHING"}})");
  EXPECT_FALSE(LoadTextArchiveFile(Path("unknown.json"), read, {}));
  EXPECT_TRUE(read.IsEqualTo(Segment()));
  {
    // The file loader reports only false, so the settings are read directly here to see which
    // exception is thrown; the element's node must be opened first.
    std::ifstream file(Path("unknown.json"));
    utilities::CJSONInputArchive ar(file, false);
    ar.setNextName("time_shift_settings");
    ar.startNode();
    try {
      read.load(ar);
      ADD_FAILURE() << "an unknown type was read";
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_SETTINGS_UNKNOWN_NAME");
    }
  }
  // A whole-dataset shift without a start keeps no start and no steps.
  Write("whole.json", R"({"time_shift_settings": {"time_shift_type": "SHIFT_ENTIRE_DATASET"}})");
  // The settings still hold the segment's -3 steps at this point, so the 0 expected below shows a
  // reset and not an untouched default.
  ASSERT_TRUE(LoadTextArchiveFile(Path("whole.json"), read, {}));
  EXPECT_EQ(read.m_eTimeShiftType, ETimeShiftType::SHIFT_ENTIRE_DATASET);
  EXPECT_FALSE(read.m_newStartDate.IsValid());
  EXPECT_EQ(read.m_iTimeStepsToShift, 0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
