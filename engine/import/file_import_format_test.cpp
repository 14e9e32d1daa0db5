#include "engine/import/family_index.h"
#include "engine/import/file_import_format.h"

#include <gtest/gtest.h>

#include "engine/foundation/kind_names.h"
#include "engine/import/formats/spreadsheet_formats.h"
#include "engine/import/formats/zephir_formats.h"
#include "engine/import/import_test_files.h"
#include "engine/import/raw_data_container.h"
#include "engine/import/memory_mapped_import_file.h"
#include "engine/timeseries/text_file_read_settings.h"
#include "engine/workbookfiles/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;

// Overrides just the two pure virtual methods, so every other call on it reaches the defaults of
// IFileImportFormat.
class CNamedFormat : public IFileImportFormat {
 public:
  explicit CNamedFormat(std::int32_t id) : m_iID(id) {}
  std::string GetFileTypeName() const override { return "format " + std::to_string(m_iID); }
  std::int32_t GetFileTypeID() const override { return m_iID; }

 private:
  std::int32_t m_iID;
};

// Fills the protected list directly and skips Initialize. The identifiers 0, 8 and 49 leave gaps
// on purpose: a lookup by position would fail for 49 in a list of three.
class CHandler : public CImportFileFormatHandler {
 public:
  CHandler() {
    for (const std::int32_t id : {0, 8, 49}) {
      m_apFormats.push_back(std::make_unique<CNamedFormat>(id));
    }
  }
};

TEST(FileImportFormat, RegistryFindsFormatsByTypeIdentifier) {
  const CHandler handler;
  ASSERT_NE(handler.GetFileType(0), nullptr);
  EXPECT_EQ(handler.GetFileType(0)->GetFileTypeName(), "format 0");
  EXPECT_EQ(handler.GetFileType(49)->GetFileTypeID(), 49);
  EXPECT_EQ(handler.GetFileType(57), nullptr);
  EXPECT_EQ(handler.GetFileType(-1), nullptr);
  EXPECT_EQ(handler.GetFormats().size(), 3u);
}

// Uses a format that is neither text nor binary base, so the answers come from the interface
// itself. The identifier 3 plays no part in them.
TEST(FileImportFormat, DefaultsLeaveDetectionToTheFile) {
  testing_support::CTestFolder folder;
  auto file = folder.Open("a,b\r\n1,2\r\n");
  CTextFileReadSettings settings;
  CTimedScanResults scan;
  CNamedFormat format(3);
  EXPECT_FALSE(format.LocateHeaderLines(*file, settings, scan));
  EXPECT_FALSE(format.IsFileTypeByColumnLabels(*file, settings));
  EXPECT_TRUE(format.GetColumnLabelRules().GetRules().empty());
}

}  // namespace

namespace {

using namespace aeolyx_engine_lib;

TEST(FileImportFormatRegistry, HoldsEveryFormatInTypeOrder) {
  testing_support::CTestFolder folder;
  CImportFileFormatHandler handler;
  handler.Initialize(folder.GetReceiver());
  // Without the clearing in Initialize, the list would hold 114 formats after this call and the
  // size check would fail.
  handler.Initialize(folder.GetReceiver());  // replaces, never adds
  ASSERT_EQ(handler.GetFormats().size(), 57u);
  for (std::int32_t id = 0; id < 57; ++id) {
    const IFileImportFormat& format = *handler.GetFormats()[static_cast<std::size_t>(id)];
    EXPECT_EQ(format.GetFileTypeID(), id);
    EXPECT_EQ(format.GetFileTypeName(), GetFileTypeDisplayName(id));
    // False only if the format was given a receiver and something still keeps that receiver alive.
    EXPECT_FALSE(format.GetReceiver().expired());
    const bool binary = dynamic_cast<const SFileTypeBinary*>(&format) != nullptr;
    // Identifiers 22, 36 and 37 are the binary formats. A new format on the binary base has to be
    // added here.
    EXPECT_EQ(binary, id == 22 || id == 36 || id == 37) << id;
    // Each format has exactly one of the two bases. The spreadsheet formats 46 and 47 therefore
    // count as text formats, since they are not in the binary list above.
    EXPECT_EQ(binary, dynamic_cast<const SFileImportFormatText*>(&format) == nullptr) << id;
    EXPECT_EQ(dynamic_cast<const SFileTypeExcelBase*>(&format) != nullptr, id == 46 || id == 47) << id;
  }
  EXPECT_EQ(handler.GetFileType(0)->GetFileTypeName(), "<unknown>");
  EXPECT_EQ(handler.GetFileType(10)->GetFileTypeName(), "BKR VMM");
  EXPECT_EQ(handler.GetFileType(56)->GetFileTypeName(), "Layoutra MM");
  EXPECT_NE(dynamic_cast<CFileTypeTextZephIRText*>(handler.GetFileType(50)), nullptr);
  EXPECT_EQ(handler.GetFileType(57), nullptr);
  EXPECT_EQ(handler.GetFileType(-1), nullptr);
  // The factory has the same upper limit as the registry: 56 is the last identifier, 57 gives
  // null.
  EXPECT_EQ(CreateFileImportFormat(57), nullptr);
  // The stored names of the identifiers.
  EXPECT_EQ(GetEnumName(FileTypeNames, 10), "BKRO_VMM");
  // Stored names are a separate table from the display names: identifier 10 is stored as
  // "BKRO_VMM" but shown as "BKR VMM".
  EXPECT_EQ(GetEnumName(FileTypeNames, 0), "IFF_UNKNOWN");
}

// Takes one format of each base, 0 for text and 22 for binary, and expects the same neutral
// answers from both. The path "x" need not exist, as the default never opens it.
TEST(FileImportFormatRegistry, DefaultsOfTheBases) {
  const auto text = CreateFileImportFormat(0);
  const auto binary = CreateFileImportFormat(22);
  CTextFileReadSettings settings;
  CRawDataContainer data;
  for (IFileImportFormat* format : {text.get(), binary.get()}) {
    EXPECT_EQ(format->ImportBinaryFile(true, "x", data), EBinaryImportResult::NOT_BINARY);
    EXPECT_EQ(format->ConvertFile(true, settings), EConversionResult::NOTHING_TO_CONVERT);
    EXPECT_TRUE(format->GetFamilyCandidates({}, CFamilyIndex({}), 0).empty());
  }
  // A cast to a reference throws std::bad_cast on the wrong type, so the test fails here instead
  // of reading through a null pointer.
  const auto& generic = dynamic_cast<const SFileImportFormatText&>(*text);
  EXPECT_EQ(generic.GetCandidateDelimiters(), "\t,;| ");
  EXPECT_EQ(generic.GetPrescribedHeadingRows(), SHeadingRowLayout{});
  EXPECT_EQ(generic.m_headerPatterns.m_sLatitude, R"(^.*(latitude|lat[^a-z]|y\t\t:)[^0-9ns-]{0,2}(.*))");
  EXPECT_EQ(generic.m_headerPatterns.m_sTimeZone, kUtcOffsetPattern);
}

TEST(FileImportFormatRegistry, FormatsWithTheirOwnHeaderPatterns) {
  // Returns the patterns by value. The format is destroyed when the lambda ends, so a reference
  // into it would dangle.
  const auto patternsOf = [](std::int32_t id) {
    const auto format = CreateFileImportFormat(id);
    return dynamic_cast<const SFileImportFormatText&>(*format).m_headerPatterns;
  };
  const SHeaderMetadataPatterns aq500 = patternsOf(6);
  // An empty pattern switches its item off, so format 6 reads no latitude, time zone or site from
  // header lines but still reads a site description.
  EXPECT_TRUE(aq500.m_sLatitude.empty() && aq500.m_sTimeZone.empty() && aq500.m_sSite.empty());
  EXPECT_EQ(aq500.m_sSiteDescription, "^Station site name=(.*)$");
  EXPECT_EQ(patternsOf(17).m_sProject, "^.*Location:,,(.*)$");
  EXPECT_EQ(patternsOf(40).m_sSiteDescription, "^Localisation=(.*)$");
  EXPECT_EQ(patternsOf(45).m_sSiteDescription, R"(^Logger ID:[ ]*\t(.*)\([0-9]{6}\).*)");
  // Format 53 switches off the time zone but keeps the generic latitude pattern, which shows that
  // a format can change single patterns and inherit the rest.
  EXPECT_TRUE(patternsOf(53).m_sTimeZone.empty());
  EXPECT_EQ(patternsOf(53).m_sLatitude, patternsOf(0).m_sLatitude);
}

// Runs the same text twice. With fresh settings ';' is found and marked DETECTED; with ',' already
// set by the user, that value has to survive the detection.
TEST(FileImportFormatRegistry, TextDelimiterDetectionKeepsTheUsersChoice) {
  testing_support::CTestFolder folder;
  const std::string text = "a;b;c\r\n1;2;3\r\n4;5;6\r\n7;8;9\r\n";
  SFileImportFormatText format;
  {
    auto file = folder.Open(text);
    CTextFileReadSettings settings;
    CTimedScanResults scan;
    ASSERT_TRUE(format.DetectDelimiter(*file, scan, settings));
    EXPECT_EQ(settings.m_cDelimiter.value, ';');
    EXPECT_EQ(settings.m_cDelimiter.how_value_zid_set, EHowValueZidSet::DETECTED);
  }
  auto file = folder.Open(text);
  CTextFileReadSettings settings;
  // Has to be set before the detection runs, because the rank stored with the value is what
  // protects it.
  settings.m_cDelimiter.Set(',', EHowValueZidSet::BY_USER);
  CTimedScanResults scan;
  // The return value is left unchecked, as the test is about the stored delimiter and not about
  // whether one was found.
  format.DetectDelimiter(*file, scan, settings);
  EXPECT_EQ(settings.m_cDelimiter.value, ',');
}

}  // namespace
