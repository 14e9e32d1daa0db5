#include "engine/io/export/export_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/threads/callback_receiver.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;

class CQuietReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
};

class ExportSettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_export_settings_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }
  std::string ReadFile(const std::string& path) const {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& path, const std::string& text) const { std::ofstream(path) << text; }
  bool Save(const std::string& path, const SFileExportSettings& settings) {
    return SaveTextArchiveFile(path, settings, m_pReceiver);
  }
  bool Load(const std::string& path, SFileExportSettings& settings) {
    return LoadTextArchiveFile(path, settings, m_pReceiver);
  }

  fs::path m_folder;
  std::shared_ptr<CQuietReceiver> m_pReceiver = std::make_shared<CQuietReceiver>();
};

// The names of the record's child elements, in order (none for an empty
// element).
std::vector<std::string> ChildNames(const std::string& xml) {
  std::vector<std::string> names;
  const std::size_t open = xml.find("<file_export_settings");
  const std::size_t close = xml.find("</file_export_settings>");
  if (open == std::string::npos || close == std::string::npos) {
    return names;
  }
  std::size_t position = xml.find('>', open) + 1;
  while ((position = xml.find('<', position)) < close) {
    const std::size_t end = xml.find_first_of(" >", position);
    names.push_back(xml.substr(position + 1, end - position - 1));
    position = xml.find("</" + names.back() + ">", position);
    if (position == std::string::npos) {
      break;
    }
    position += names.back().size() + 3;
  }
  return names;
}

SFileExportSettings MakeFullTimeSeriesSettings() {
  SFileExportSettings settings;
  settings.m_eFormat = EExportKind::TIME_SERIES;
  settings.m_sFileName = "/tmp/out file.txt";
  settings.m_cDelimiter = ';';
  settings.m_sMissingDataIndicator = "NaN";
  settings.m_asDatasetIDs = {"M1", "M2"};
  settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Spd80"}, {"M2", "R3", "Dir78"}};
  settings.m_sDocumentTitle = "Title";
  settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  settings.m_drSpecifiedDateRange = CDateRange(date_time_functions::ParseISO8601DateTime("2020-01-01T00:00+01:00"),
                                               date_time_functions::ParseISO8601DateTime("2020-07-01T00:00+01:00"));
  settings.m_setIncludedFlagIDs = {"<Unflagged data>", "Icing"};
  settings.m_setExcludedFlagIDs = {"Tower shading"};
  settings.m_eTimeStepInclusionCriterion = ETimeStepInclusionCriterion::CONTAINING_ALL_DATA;
  settings.m_eDateFormatPattern = EDateFormatPattern::DDMMYYYY;
  settings.m_eTimeFormatPattern = ETimeFormatPattern::HH_MM_SS;
  settings.m_iExportTimeStepInMinutes = 60;
  settings.m_bExportTimeStamps = false;
  settings.m_bExportFlagColumn = true;
  settings.m_bMentionAeolyxInHeader = false;
  settings.m_iTimeStampMeaning = 3;
  settings.m_bMentionFlagsInHeader = false;
  settings.m_bExportFileHeader = false;
  settings.m_eNumberFormat = ENumberFormat::OS_SETTINGS;
  return settings;
}

void ExpectSameTimeSeriesSettings(const SFileExportSettings& a, const SFileExportSettings& b) {
  EXPECT_EQ(a.m_eFormat, b.m_eFormat);
  EXPECT_EQ(a.m_sFileName, b.m_sFileName);
  EXPECT_EQ(a.m_cDelimiter, b.m_cDelimiter);
  EXPECT_EQ(a.m_sMissingDataIndicator, b.m_sMissingDataIndicator);
  EXPECT_EQ(a.m_asDatasetIDs, b.m_asDatasetIDs);
  EXPECT_EQ(a.m_oakColumnsToExport, b.m_oakColumnsToExport);
  EXPECT_EQ(a.m_sDocumentTitle, b.m_sDocumentTitle);
  EXPECT_EQ(a.m_eDateRangeType, b.m_eDateRangeType);
  EXPECT_TRUE(date_time_functions::AreEqual(a.m_drSpecifiedDateRange.GetStart(), b.m_drSpecifiedDateRange.GetStart()));
  EXPECT_TRUE(date_time_functions::AreEqual(a.m_drSpecifiedDateRange.GetEnd(), b.m_drSpecifiedDateRange.GetEnd()));
  EXPECT_EQ(a.m_setIncludedFlagIDs, b.m_setIncludedFlagIDs);
  EXPECT_EQ(a.m_setExcludedFlagIDs, b.m_setExcludedFlagIDs);
  EXPECT_EQ(a.m_eTimeStepInclusionCriterion, b.m_eTimeStepInclusionCriterion);
  EXPECT_EQ(a.m_eDateFormatPattern, b.m_eDateFormatPattern);
  EXPECT_EQ(a.m_eTimeFormatPattern, b.m_eTimeFormatPattern);
  EXPECT_EQ(a.m_iExportTimeStepInMinutes, b.m_iExportTimeStepInMinutes);
  EXPECT_EQ(a.m_bExportTimeStamps, b.m_bExportTimeStamps);
  EXPECT_EQ(a.m_bExportFlagColumn, b.m_bExportFlagColumn);
  EXPECT_EQ(a.m_bMentionAeolyxInHeader, b.m_bMentionAeolyxInHeader);
  EXPECT_EQ(a.m_iTimeStampMeaning, b.m_iTimeStampMeaning);
  EXPECT_EQ(a.m_bMentionFlagsInHeader, b.m_bMentionFlagsInHeader);
  EXPECT_EQ(a.m_bExportFileHeader, b.m_bExportFileHeader);
  EXPECT_EQ(a.m_eNumberFormat, b.m_eNumberFormat);
}

TEST_F(ExportSettingsFiles, TimeSeriesRecordRoundTripsInXmlAndJson) {
  const SFileExportSettings saved = MakeFullTimeSeriesSettings();
  for (const char* name : {"settings.xml", "settings.JSON"}) {
    SCOPED_TRACE(name);
    const std::string path = PathOf(name);
    ASSERT_TRUE(Save(path, saved));
    SFileExportSettings read;
    ASSERT_TRUE(Load(path, read));
    ExpectSameTimeSeriesSettings(saved, read);
  }
}

TEST_F(ExportSettingsFiles, SubKindsAndWriterOptionsRoundTrip) {
  SFileExportSettings epe;
  epe.m_eFormat = EExportKind::EPE;
  epe.m_eEPEFormat = EEPEFormat::AMA_REVISED_2023;
  SFileExportSettings xml;
  xml.m_eFormat = EExportKind::XML;
  xml.m_eXMLFormat = EXMLExportFormat::IMPORTED_FILES;
  SFileExportSettings json;
  json.m_eFormat = EExportKind::JSON;
  json.m_sCreatedBy = "ana";
  json.m_sPlantName = "Hill";
  SFileExportSettings tab;
  tab.m_eFormat = EExportKind::TAB;
  tab.m_kSpdColumn = {"M1", "", "Spd80"};
  tab.m_nDirectionSectors = 12;
  tab.m_fFileBinSize = 0.5f;
  tab.m_bScaleToWindSpeed = true;
  tab.m_fScaledWindSpeed = 7.25f;
  SFileExportSettings workbook;
  workbook.m_eFormat = EExportKind::AEOLYX;
  workbook.m_bRetainFlagRules = false;
  for (const char* name : {"kinds.xml", "kinds.json"}) {
    SCOPED_TRACE(name);
    const std::string path = PathOf(name);
    SFileExportSettings read;
    ASSERT_TRUE(Save(path, epe) && Load(path, read));
    EXPECT_EQ(read.m_eEPEFormat, EEPEFormat::AMA_REVISED_2023);
    ASSERT_TRUE(Save(path, xml) && Load(path, read));
    EXPECT_EQ(read.m_eXMLFormat, EXMLExportFormat::IMPORTED_FILES);
    ASSERT_TRUE(Save(path, json) && Load(path, read));
    EXPECT_EQ(read.m_eJSONFormat, EJSONExportFormat::IEA_TASK43);
    EXPECT_EQ(read.m_sCreatedBy, "ana");
    EXPECT_EQ(read.m_sPlantName, "Hill");
    SFileExportSettings readTab;
    ASSERT_TRUE(Save(path, tab) && Load(path, readTab));
    EXPECT_EQ(readTab.m_kSpdColumn, tab.m_kSpdColumn);
    EXPECT_EQ(readTab.m_nDirectionSectors, 12);
    EXPECT_FLOAT_EQ(readTab.m_fFileBinSize, 0.5f);
    EXPECT_TRUE(readTab.m_bScaleToWindSpeed);
    EXPECT_FLOAT_EQ(readTab.m_fScaledWindSpeed, 7.25f);
    SFileExportSettings readWorkbook;
    ASSERT_TRUE(Save(path, workbook) && Load(path, readWorkbook));
    EXPECT_FALSE(readWorkbook.m_bRetainFlagRules);
    EXPECT_TRUE(readWorkbook.m_bRetainDocHistory);
  }
}

TEST_F(ExportSettingsFiles, DefaultsAreNotWritten) {
  SFileExportSettings settings;
  settings.m_eFormat = EExportKind::TIME_SERIES;
  const std::string path = PathOf("default.xml");
  ASSERT_TRUE(Save(path, settings));
  EXPECT_EQ(ChildNames(ReadFile(path)),
            (std::vector<std::string>{"format", "delimiter", "time_step_inclusion_criterion", "date_format_pattern",
                                      "time_format_pattern", "export_time_stamps", "time_stamp_meaning",
                                      "export_file_header", "number_format"}));
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("<format>TIME_SERIES</format>"), std::string::npos);
  EXPECT_NE(text.find("<delimiter>TAB</delimiter>"), std::string::npos);

  SFileExportSettings none;
  ASSERT_TRUE(Save(path, none));
  EXPECT_TRUE(ChildNames(ReadFile(path)).empty());
}

TEST_F(ExportSettingsFiles, ColumnListAbsentDiffersFromEmpty) {
  SFileExportSettings settings;
  settings.m_eFormat = EExportKind::NETCDF;
  settings.m_oakColumnsToExport = std::vector<TriKey>();
  const std::string path = PathOf("columns.json");
  SFileExportSettings read;
  read.m_oakColumnsToExport.reset();
  ASSERT_TRUE(Save(path, settings) && Load(path, read));
  ASSERT_TRUE(read.m_oakColumnsToExport.has_value());
  EXPECT_TRUE(read.m_oakColumnsToExport->empty());

  settings.m_oakColumnsToExport.reset();
  ASSERT_TRUE(Save(path, settings) && Load(path, read));
  EXPECT_FALSE(read.m_oakColumnsToExport.has_value());
}

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar version=\"2\">\n";

TEST_F(ExportSettingsFiles, NamesReadByTheirTables) {
  const std::string path = PathOf("names.xml");
  WriteFile(path, std::string(kXmlHead) +
                      "<file_export_settings><format>TIME_SERIES</format><delimiter>Tab</delimiter>"
                      "<time_step_inclusion_criterion>NA</time_step_inclusion_criterion>"
                      "<number_format>GERMAN</number_format><time_stamp_meaning>MIDDLE</time_stamp_meaning>"
                      "<date_range_type>AGGREGATE_POR_SELECTED_DATASETS</date_range_type>"
                      "<specified_date_range><start>2020-01-01T00:00</start><end>2021-01-01T00:00</end>"
                      "</specified_date_range></file_export_settings></virarurar>\n");
  SFileExportSettings read;
  read.m_cDelimiter = ';';
  ASSERT_TRUE(Load(path, read));
  EXPECT_EQ(read.m_cDelimiter, '\t');
  EXPECT_EQ(read.m_eTimeStepInclusionCriterion, ETimeStepInclusionCriterion::NA);
  EXPECT_EQ(read.m_eNumberFormat, ENumberFormat::NA);
  EXPECT_EQ(read.m_iTimeStampMeaning, 2);
  EXPECT_EQ(read.m_eDateRangeType, EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS);
  // The range belongs to type 3 only.
  EXPECT_FALSE(read.m_drSpecifiedDateRange.GetStart().IsValid());
}

TEST_F(ExportSettingsFiles, UnknownFormatStopsTheReadAndKeepsTheRecord) {
  for (const char* format : {"NA", "TIMESERIES", "time_series"}) {
    SCOPED_TRACE(format);
    const std::string path = PathOf("bad.xml");
    WriteFile(path, std::string(kXmlHead) + "<file_export_settings><format>" + format +
                        "</format><file_name>x.txt</file_name></file_export_settings></virarurar>\n");
    SFileExportSettings read;
    read.m_eFormat = EExportKind::EPE;
    EXPECT_FALSE(Load(path, read));
    EXPECT_EQ(read.m_eFormat, EExportKind::EPE);
    EXPECT_TRUE(read.m_sFileName.empty());
  }
}

TEST_F(ExportSettingsFiles, JsonReadsEveryPresentKeyWhateverTheKind) {
  const std::string path = PathOf("keys.json");
  WriteFile(path,
            "{\n    \"file_export_settings\": {\n        \"format\": \"TIME_SERIES\",\n"
            "        \"file_bin_size\": 2.5,\n        \"version_48_or_49\": 0\n    }\n}\n");
  SFileExportSettings read;
  ASSERT_TRUE(Load(path, read));
  EXPECT_EQ(read.m_eFormat, EExportKind::TIME_SERIES);
  EXPECT_FLOAT_EQ(read.m_fFileBinSize, 2.5f);
  EXPECT_EQ(read.m_iVersion48Or49, 0);
  EXPECT_FALSE(read.m_oakColumnsToExport.has_value());
}

TEST(ExportSettings, DefaultExtensionByKind) {
  const std::vector<std::pair<EExportKind, const char*>> cases = {
      {EExportKind::TIME_SERIES, "txt"}, {EExportKind::TAB, "tab"},          {EExportKind::WINDSIM_TWS, "tws"},
      {EExportKind::WRA, "csv"},         {EExportKind::LAYOUTRA, "csv"},     {EExportKind::NETCDF, "nc"},
      {EExportKind::JSON, "json"},       {EExportKind::AEOLYX, "aeolyx"},    {EExportKind::XML, "xml"}};
  for (const auto& [kind, extension] : cases) {
    SFileExportSettings settings;
    settings.m_eFormat = kind;
    EXPECT_EQ(settings.GetDefaultExtension(), extension);
  }
  SFileExportSettings kml;
  kml.m_eFormat = EExportKind::XML;
  kml.m_eXMLFormat = EXMLExportFormat::KML;
  EXPECT_EQ(kml.GetDefaultExtension(), "kml");
}

}  // namespace
}  // namespace aeolyx_engine_lib
