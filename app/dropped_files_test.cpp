/*
 * Writes small files into a temporary folder and checks the kind ClassifyDroppedFile gives each,
 * from extension and text together.
 */
#include "app/dropped_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/foundation/files/file_functions.h"

namespace {

TEST(DroppedFiles, ClassifiedByExtensionAndText) {
  struct SCase {
    const char* m_sName;
    const char* m_sText;
    EDroppedFileKind m_eKind;
  };
  // Holds all three markers, so site.json gives Task43 while the same text in site.txt gives Data.
  const char* task43 = R"({"author": "a", "measurement_location": [{"measurement_station_type_id": "mast"}]})";
  const char* segments = "<?xml version=\"1.0\"?>\n<virarurar version=\"2\"><flag_segments version=\"1\"/></virarurar>";
  const SCase cases[] = {
      {"site.json", task43, EDroppedFileKind::Task43},
      {"SITE.JSON", R"({"AUTHOR": 1, "Measurement_Location": [], "MEASUREMENT_STATION_TYPE_ID": 2})",
       EDroppedFileKind::Task43},
      {"site.json", R"({"author": "a", "measurement_location": []})", EDroppedFileKind::Data},
      {"site.txt", task43, EDroppedFileKind::Data},
      {"flags.xml", segments, EDroppedFileKind::FlagSegments},
      {"flags.XML", segments, EDroppedFileKind::FlagSegments},
      // The root the program writes is what counts; the older name alone
      // does not make a flag segments file.
      {"flags.xml", "<aeolyteml><flag_segments version=\"1\"/></aeolyteml>", EDroppedFileKind::Data},
      {"flags.xml", "<virarurar version=\"2\"><FlagProperties/></virarurar>", EDroppedFileKind::Data},
      {"flags.json", segments, EDroppedFileKind::Data},
      {"data.csv", "TIMESTAMP,WS\n2020-01-01 00:00,5.1\n", EDroppedFileKind::Data},
  };
  file_functions::CTemporaryFolder folder("dropped_files");
  for (const SCase& c : cases) {
    // File names repeat across the cases, so the trace adds the text to tell them apart.
    SCOPED_TRACE(std::string(c.m_sName) + ": " + c.m_sText);
    const std::string path = folder.GetPath() + c.m_sName;
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the classifier reads it; trunc drops what an earlier case left under the same name.
    std::ofstream(path, std::ios::trunc) << c.m_sText;
    EXPECT_EQ(ClassifyDroppedFile(path), c.m_eKind);
  }
  // No case writes this name, so the path leads to no file.
  EXPECT_EQ(ClassifyDroppedFile(folder.GetPath() + "missing.xml"), EDroppedFileKind::Data);
}

}  // namespace
