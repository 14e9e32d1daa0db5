// The XML documents of one dataset made from the bundled mast file: its
// description, its flagged segments (read again as a flag segments file)
// and the files its import and appends read. xmllint (Debian
// libxml2-utils) checks that each is well formed and reads their texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "platform/file_size_limit_test_helper.h"
#include "engine/io/workbookfiles/mast_file_parts_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {
namespace {

using testing::TestDataPath;
using testing::XPathText;

// Holds one workbook, one set of export settings and a folder for the files. Import fills the
// workbook and points the settings at its dataset, Export writes the chosen document, and Text and
// Count then read whatever file the settings name at that moment. A test may therefore change the
// settings between exports, but has to query a document before the next export replaces it.
class DatasetXMLDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests cut parts from the mast file at fixed lines, so a much shorter file would give
    // empty or short parts. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_GT(m_parts.GetLineCount(), 150u);
    m_settings.m_eFormat = EExportKind::XML;
    m_settings.m_sFileName = m_parts.GetFolder() + "document.xml";
  }
  // Meant for one call per test: it expects exactly one dataset in the workbook afterwards and
  // makes that one the dataset to export. The returned reference belongs to the workbook.
  CDataset& Import(const std::string& path) {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {path};
    AddDataToWorkbook(m_workbook, request, {});
    EXPECT_EQ(m_workbook.m_apDatasets.size(), 1u);
    m_settings.m_asDatasetIDs = {m_workbook.m_apDatasets.front()->m_sDatasetID};
    return *m_workbook.m_apDatasets.front();
  }
  void Append(const CDataset& dataset, const std::vector<std::string>& paths) {
    testing::AppendFiles(m_workbook, dataset.m_sDatasetID, paths);
  }
  // Makes a new exporter for each call, so no exporter state passes from one document to the next;
  // the receiver is shared by all calls of a test.
  std::int32_t Export(EXMLExportFormat document) {
    m_settings.m_eXMLFormat = document;
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(false, nullptr);
  }
  // XPath's string() takes the first match and gives an empty text when nothing matches, so a
  // missing element and an empty one look the same here. Count tells them apart.
  std::string Text(const std::string& expression) const {
    return XPathText(m_settings.m_sFileName, "string(" + expression + ")");
  }
  // The count comes back as text, which is why the tests compare it with "0" or std::to_string.
  std::string Count(const std::string& expression) const {
    return XPathText(m_settings.m_sFileName, "count(" + expression + ")");
  }

  testing::CMastFileParts m_parts{"aeolyte_dataset_xml_"};
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  std::shared_ptr<testing::CExportReceiver> m_pReceiver = std::make_shared<testing::CExportReceiver>();
};

// Exports the description twice from the same frame: first with a full location and an added
// calibration, then with the location cleared and a displacement height set. Both metadata and
// speed are references into the frame, so the second export sees the changes without a new import.
TEST_F(DatasetXMLDocuments, DescriptionOfSiteColumnsAndCalibrations) {
  CDataFrame& frame = *Import(TestDataPath("generic/mast_10min_demo.csv")).m_pDataFrame;
  SDataFrameMetadata& metadata = frame.GetMetadataForWriting(TestWriteKey());
  // The ampersand and angle brackets would break the markup if they were written raw; the text has
  // to come back unchanged.
  metadata.m_sSiteDescription = "Ridge & <saddle>";
  metadata.m_location.SetLatitudeLongitude(-45.5, 7.25);
  metadata.m_location.SetElevation(812.5f, 23);
  CDataColumn& speed = *frame.FindColumnByID("Spd80mN");
  CCalibrationEvent event;
  event.m_fScale = 0.75f;
  event.m_fOffset = 0.25f;
  event.m_sSerialNumber = "A1";
  // The quarter second shows that fractions survive: .25 in the event's time is read back as
  // .250000 in the document.
  speed.GetOwnCalibrationEventsForWriting(TestWriteKey())
      .AddEvent(event, date_time_functions::ParseISO8601DateTime("2016-01-09T18:00:00.25Z"));
  ASSERT_EQ(Export(EXMLExportFormat::XML_METADATA), kExportSucceeded);
  ASSERT_TRUE(testing::IsWellFormedXML(m_settings.m_sFileName)) << testing::ReadTextFile(m_settings.m_sFileName);

  // The values are compared as text, so their form counts too: the elevation must read 812.5 and
  // the imported scale 1, with no trailing zeros.
  const struct {
    const char* m_sPath;
    std::string m_sExpected;
  } cases[] = {
      {"/virarurar/@version", "2"},
      {"/virarurar/@created_by", GetSettingsFileCreatorText()},
      {"/virarurar/metadata/site_name", frame.GetDatasetID()},
      {"/virarurar/metadata/site_description", "Ridge & <saddle>"},
      {"/virarurar/metadata/latitude", metadata.m_location.FormatLatitude(CLocation::DD)},
      {"/virarurar/metadata/longitude", metadata.m_location.FormatLongitude(CLocation::DD)},
      {"/virarurar/metadata/elevation", "812.5"},
      // The file's first stamp and the step after its last.
      {"/virarurar/metadata/POR_start", "2016-01-09 15:30:00"},
      {"/virarurar/metadata/POR_end", "2016-01-11 00:00:00"},
      {"/virarurar/metadata/column[1]/column_id", "Spd80mN"},
      // The import's event at the start, then the one added.
      {"/virarurar/metadata/column[1]/calibration_periods/calibration[1]/scale", "1"},
      // The file names no zone, so none follows the microseconds.
      {"/virarurar/metadata/column[1]/calibration_periods/start_time[2]", "2016-01-09 18:00:00.250000"},
      {"/virarurar/metadata/column[1]/calibration_periods/calibration[2]/scale", "0.75"},
      {"/virarurar/metadata/column[1]/calibration_periods/calibration[2]/offset", "0.25"},
      {"/virarurar/metadata/column[1]/calibration_periods/calibration[2]/serial_number", "A1"},
      {"/virarurar/metadata/column[2]/column_id", "Spd80mS"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(c.m_sPath), c.m_sExpected) << c.m_sPath;
  }
  // Every column of the frame, each with its calibration list.
  EXPECT_EQ(Count("/virarurar/metadata/column"), std::to_string(frame.GetColumns().size()));
  // A count across all columns matches the number of columns only if none lacks its list and none
  // has two; the next two lines then fix the contents of the first two lists.
  EXPECT_EQ(Count("/virarurar/metadata/column/calibration_periods"), std::to_string(frame.GetColumns().size()));
  // Each calibration adds a start time and a calibration element side by side, so two events make
  // four children and the untouched second column has two.
  EXPECT_EQ(Count("/virarurar/metadata/column[1]/calibration_periods/*"), "4");
  EXPECT_EQ(Count("/virarurar/metadata/column[2]/calibration_periods/*"), "2");
  EXPECT_EQ(Count("/virarurar/metadata/displacement_height"), "0");

  // A default location has no coordinates, which the document shows as "unknown" instead of
  // leaving the elements out. The displacement height works the other way: its element appears
  // only once a height is set.
  metadata.m_location = CLocation();
  metadata.m_displacementHeightSettings.Reset();
  metadata.m_displacementHeightSettings.m_fHeight = 12.0f;
  ASSERT_EQ(Export(EXMLExportFormat::XML_METADATA), kExportSucceeded);
  EXPECT_EQ(Text("/virarurar/metadata/latitude"), "unknown");
  EXPECT_EQ(Text("/virarurar/metadata/longitude"), "unknown");
  EXPECT_EQ(Count("/virarurar/metadata/displacement_height"), "1");
}

// Writes the segments, reads them back with ImportXMLFile and compares them with the flags set on
// the frame, then goes through an empty flag selection, a file that cannot be completed and a
// missing column list.
TEST_F(DatasetXMLDocuments, FlaggedSegmentsOpenAgainAsAFlagSegmentsFile) {
  CDataFrame& frame = *Import(TestDataPath("generic/mast_10min_demo.csv")).m_pDataFrame;
  const std::string id = frame.GetDatasetID();
  // "Unused" is never set on a column, so it can give no instruction but must still appear among
  // the flag definitions.
  for (const char* flag : {"Icing", "Tower shading", "Unused"}) {
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag(flag, 0x0000ff, true, false, "by hand"));
  }
  // Two columns with the same icing share one instruction; a third gets its
  // own; shading on a column that is not exported is left out.
  for (const char* column : {"Spd80mN", "Spd80mS"}) {
    testing::SetFlag(*frame.FindColumnByID(column), "Icing", 10, 20);
  }
  testing::SetFlag(*frame.FindColumnByID("Spd60mN"), "Icing", 30, 31);
  testing::SetFlag(*frame.FindColumnByID("Spd60mN"), "Tower shading", 5, 5);
  testing::SetFlag(*frame.FindColumnByID("T2m"), "Tower shading", 40, 41);
  // The T2m key names another dataset, so its shading is left out although the frame has a column
  // of that ID. The other keys are not in the order in which the columns were flagged.
  m_settings.m_oakColumnsToExport =
      std::vector<TriKey>{{id, "", "Spd60mN"}, {id, "", "Spd80mN"}, {"Other", "", "T2m"}, {id, "", "Spd80mS"}};
  m_settings.m_setIncludedFlagIDs = {"Icing", "Tower shading", "Unused"};
  ASSERT_EQ(Export(EXMLExportFormat::FLAG_SEGMENTS), kExportSucceeded);
  ASSERT_TRUE(testing::IsWellFormedXML(m_settings.m_sFileName)) << testing::ReadTextFile(m_settings.m_sFileName);

  CModSettingsFlagSegments read;
  std::vector<CFlag> flags;
  ASSERT_TRUE(read.ImportXMLFile(m_settings.m_sFileName, flags)) << testing::ReadTextFile(m_settings.m_sFileName);
  EXPECT_EQ(read.m_idDataset, id);
  ASSERT_TRUE(read.m_oPendingInstructions.has_value());
  // A reference and not a copy, so the checks below see what PrepareForDataFrame does to the
  // instructions.
  const std::vector<SFlagInstruction>& instructions = *read.m_oPendingInstructions;
  const struct {
    const char* m_sFlag;
    std::vector<std::string> m_asColumns;
    std::int64_t m_nFirst;
    std::int64_t m_nLast;
  } expected[] = {
      {"Icing", {"Spd60mN"}, 30, 31},
      {"Icing", {"Spd80mN", "Spd80mS"}, 10, 20},
      {"Tower shading", {"Spd60mN"}, 5, 5},
  };
  // Fatal, because the loop below indexes the instructions by the positions of the expected list.
  ASSERT_EQ(instructions.size(), std::size(expected));
  // The same steps of the frame as the flags mark there.
  read.PrepareForDataFrame(frame);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(instructions[i].m_idFlag, expected[i].m_sFlag);
    EXPECT_EQ(instructions[i].m_iType, FLAG_INSTRUCTION_APPLY);
    EXPECT_EQ(instructions[i].m_asColumnIDs, expected[i].m_asColumns);
    // Both ends of a segment belong to it: 5 to 5 is one step and 10 to 20 is eleven.
    EXPECT_EQ(instructions[i].m_segments,
              CSegmentChain(frame, CSegment(expected[i].m_nFirst, expected[i].m_nLast)));
  }
  ASSERT_EQ(flags.size(), 3u);  // the included flags the frame knows, used or not
  EXPECT_EQ(flags[2].m_sFlagID, "Unused");
  EXPECT_EQ(flags[2].m_sDescription, "by hand");

  // No included flag: the dataset and no instructions.
  m_settings.m_setIncludedFlagIDs.clear();
  // An empty selection is a valid export, unlike the missing column list at the end of this test.
  ASSERT_EQ(Export(EXMLExportFormat::FLAG_SEGMENTS), kExportSucceeded);
  EXPECT_EQ(Text("/virarurar/flag_segments/dataset_id"), id);
  EXPECT_EQ(Count("/virarurar/flag_segments/time_context"), "0");
  EXPECT_EQ(Count("/virarurar/flag_segments/flag_instructions/*/*"), "0");
  EXPECT_EQ(Count("/virarurar/flags/*"), "0");

  // A document that cannot be written is a failed export.
  m_settings.m_setIncludedFlagIDs = {"Icing"};
  // A new name, so that the check for a left-over file does not find the document of the export
  // before.
  m_settings.m_sFileName = m_parts.GetFolder() + "full.xml";
  {
    // The limit of 64 bytes is less than the document needs. It lives in its own block so that it
    // does not reach the export that follows.
    const platform::testing::CFileSizeLimit full(64);
    EXPECT_EQ(Export(EXMLExportFormat::FLAG_SEGMENTS), kExportFailed);
  }
  // The cut file must be gone as well, or it could be taken for a finished document.
  EXPECT_FALSE(std::filesystem::exists(m_settings.m_sFileName));
  // Without a column list there is nothing to describe.
  m_settings.m_oakColumnsToExport.reset();
  m_settings.m_sFileName = m_parts.GetFolder() + "none.xml";
  EXPECT_EQ(Export(EXMLExportFormat::FLAG_SEGMENTS), kExportFailed);
}

// Follows the record of files from an import and two appends into the workbook's list and from
// there into the document, with the same expected list checked at both ends.
TEST_F(DatasetXMLDocuments, FilesOfTheImportAndTheAppends) {
  const std::string first = m_parts.Write("part_a.csv", 1, 100);
  const std::string second = m_parts.Write("part_b.csv", 100, 140);
  const std::string overlapping = m_parts.Write("part_c.csv", 130, 160);
  const std::string last = m_parts.Write("part_d.csv", 160, m_parts.GetLineCount());
  CDataset& dataset = Import(first);
  Append(dataset, {second});
  // An append that gives nothing is not recorded; one whose second file is
  // read lists the first as failed.
  Append(dataset, {overlapping, last});
  const CImportedFileInfoArray files = m_workbook.GetSpy().GetImportedFiles(dataset.m_sDatasetID);
  EXPECT_EQ(files.m_sDatasetID, dataset.m_sDatasetID);
  const std::vector<CImportedFileInfo> expected = {
      {first, true, 99}, {second, true, 40}, {overlapping, false, 0}, {last, true, 29}};
  // The order matters as well as the number: files are listed as they were read, with the failed
  // one in its place between the others and zero time steps.
  ASSERT_EQ(files.m_aFiles.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(files.m_aFiles[i].m_sFileName, expected[i].m_sFileName) << i;
    EXPECT_EQ(files.m_aFiles[i].m_bSuccess, expected[i].m_bSuccess) << i;
    EXPECT_EQ(files.m_aFiles[i].m_iTimeSteps, expected[i].m_iTimeSteps) << i;
  }
  EXPECT_TRUE(m_workbook.GetSpy().GetImportedFiles("Nope").m_aFiles.empty());

  ASSERT_EQ(Export(EXMLExportFormat::IMPORTED_FILES), kExportSucceeded);
  ASSERT_TRUE(testing::IsWellFormedXML(m_settings.m_sFileName)) << testing::ReadTextFile(m_settings.m_sFileName);
  // Unlike the description, this document names no creator.
  EXPECT_EQ(Count("/virarurar/@created_by"), "0");
  EXPECT_EQ(Text("/virarurar/imported_and_appended_files/dataset_id"), dataset.m_sDatasetID);
  EXPECT_EQ(Text("/virarurar/imported_and_appended_files/files/@size"), "dynamic");
  EXPECT_EQ(Count("/virarurar/imported_and_appended_files/files/value"), std::to_string(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // XPath counts from 1, hence i + 1 for the entry at index i.
    const std::string item = "/virarurar/imported_and_appended_files/files/value[" + std::to_string(i + 1) + "]/";
    EXPECT_EQ(Text(item + "file_name"), expected[i].m_sFileName);
    EXPECT_EQ(Text(item + "success"), expected[i].m_bSuccess ? "true" : "false");
    EXPECT_EQ(Text(item + "time_steps"), std::to_string(expected[i].m_iTimeSteps));
  }
}

// A dataset ID that names no dataset: the description fails and leaves no
// file, the list of files is empty.
TEST_F(DatasetXMLDocuments, DatasetsThatAreNotThere) {
  // Nothing is imported, so the workbook has no datasets and any ID would be unknown.
  m_settings.m_asDatasetIDs = {"Nope"};
  EXPECT_EQ(Export(EXMLExportFormat::XML_METADATA), kExportFailed);
  EXPECT_FALSE(std::filesystem::exists(m_settings.m_sFileName));
  // Succeeds where the description failed, because this writer needs no data frame, only an ID to
  // look up.
  EXPECT_EQ(Export(EXMLExportFormat::IMPORTED_FILES), kExportSucceeded);
  EXPECT_EQ(Text("/virarurar/imported_and_appended_files/dataset_id"), "Nope");
  EXPECT_EQ(Count("/virarurar/imported_and_appended_files/files/value"), "0");
  m_settings.m_eXMLFormat = static_cast<EXMLExportFormat>(4);
  CWorkbookExporter exporter(m_workbook, m_settings);
  EXPECT_EQ(exporter.ExportToTextFile(false, nullptr), kExportFailed);
}

}  // namespace
}  // namespace aeolyx_engine_lib
