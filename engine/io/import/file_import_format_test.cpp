/*
 * Checks the registry of import formats, the answers its base classes give by default, and a few
 * formats in detail. The first tests fill a handler with stub formats; the later ones let
 * Initialize build the real set or create a single format by its type identifier. Files are
 * written to or opened from a test folder, and outcomes are read from enum results, the settings
 * or the raw data container. The older workbook test runs in steps that depend on each other, as
 * its MCP files refer to a workbook written earlier.
 */
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/sections/family_index.h"

#include <gtest/gtest.h>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/formats/remote/zephir_formats.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_file.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/kinds/kind_names.h"

namespace {

using namespace aeolyx_engine_lib;

// Overrides just the name and the identifier, so whatever else a test asks of it is answered by
// the defaults of IFileImportFormat.
class CNamedFormat : public IFileImportFormat {
 public:
  explicit CNamedFormat(std::int32_t id) : m_iID(id) {}
  std::string GetFileTypeName() const override { return "format " + std::to_string(m_iID); }
  std::int32_t GetFileTypeID() const override { return m_iID; }

 private:
  std::int32_t m_iID;
};

class CHandler : public CImportFileFormatHandler {
 public:
  CHandler() {
    // The identifiers have gaps on purpose: 49 sits at position 2, so a lookup that used the
    // identifier as an index would fail.
    for (const std::int32_t id : {0, 8, 49}) {
      m_apFormats.push_back(std::make_unique<CNamedFormat>(id));
    }
  }
};

TEST(FileImportFormat, RegistryFindsFormatsByTypeIdentifier) {
  const CHandler handler;
  // ASSERT stops the test here on null, because the next line dereferences the result.
  ASSERT_NE(handler.GetFileType(0), nullptr);
  EXPECT_EQ(handler.GetFileType(0)->GetFileTypeName(), "format 0");
  EXPECT_EQ(handler.GetFileType(49)->GetFileTypeID(), 49);
  // An identifier without a format gives null, not an exception, so callers have to test the
  // pointer.
  EXPECT_EQ(handler.GetFileType(57), nullptr);
  EXPECT_EQ(handler.GetFileType(-1), nullptr);
  EXPECT_EQ(handler.GetFormats().size(), 3u);
}

TEST(FileImportFormat, DefaultsLeaveDetectionToTheFile) {
  testing_support::CTestFolder folder;
  // The text is a well-formed comma table, so the refusals below come from the defaults and not
  // from an unusable file.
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

// Every type identifier from 0 to 56 has its format.
const std::vector<std::int32_t> kBuiltFormats = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                                                 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56};

TEST(FileImportFormatRegistry, HoldsTheBuiltFormatsInTypeOrder) {
  EXPECT_EQ(GetRegisteredFileImportFormats(), kBuiltFormats);
  testing_support::CTestFolder folder;
  CImportFileFormatHandler handler;
  handler.Initialize(folder.GetReceiver());
  handler.Initialize(folder.GetReceiver());  // replaces, never adds
  // Appending on the second call would leave 114 entries instead of 57. ASSERT also guards the
  // indexing in the loop.
  ASSERT_EQ(handler.GetFormats().size(), kBuiltFormats.size());
  for (std::size_t i = 0; i < kBuiltFormats.size(); ++i) {
    const std::int32_t id = kBuiltFormats[i];
    // Position and identifier agree only because the handler keeps the order of the list; the next
    // check would catch a swapped pair.
    const IFileImportFormat& format = *handler.GetFormats()[i];
    EXPECT_EQ(format.GetFileTypeID(), id);
    EXPECT_EQ(format.GetFileTypeName(), GetFileTypeDisplayName(id));
    // The stored name of the type is the one it is registered under.
    EXPECT_EQ(GetFileImportFormatRegisteredName(id), GetEnumName(FileTypeNames, id));
    EXPECT_EQ(CreateFileImportFormat(id)->GetFileTypeID(), id);
    // A weak pointer that was never set counts as expired, so this shows that Initialize handed
    // the receiver to each format.
    EXPECT_FALSE(format.GetReceiver().expired());
    const bool binary = dynamic_cast<const SFileTypeBinary*>(&format) != nullptr;
    EXPECT_EQ(binary, id == 22 || id == 36 || id == 37) << id;
    // Together with the line above this makes the two bases exclusive: 22, 36 and 37 are binary
    // and not text, the rest are text and not binary.
    EXPECT_EQ(binary, dynamic_cast<const SFileImportFormatText*>(&format) == nullptr) << id;
  }
  // Type 0 is a registered format that carries the name "<unknown>", unlike the identifiers below,
  // which have no format at all.
  EXPECT_EQ(handler.GetFileType(0)->GetFileTypeName(), "<unknown>");
  EXPECT_NE(dynamic_cast<CFileTypeTextZephIRText*>(handler.GetFileType(50)), nullptr);
  for (const std::int32_t id : {57, -1}) {
    EXPECT_EQ(handler.GetFileType(id), nullptr) << id;
    EXPECT_EQ(CreateFileImportFormat(id), nullptr) << id;
    EXPECT_TRUE(GetFileImportFormatRegisteredName(id).empty()) << id;
  }
  // Display and stored names of a type differ.
  EXPECT_EQ(GetFileTypeDisplayName(10), "BKR VMM");
  EXPECT_EQ(GetEnumName(FileTypeNames, 10), "BKRO_VMM");
  EXPECT_EQ(GetEnumName(FileTypeNames, 0), "IFF_UNKNOWN");
}

// A binary format with nothing of its own.
class CBareBinaryFormat final : public SFileTypeBinary {
 public:
  std::string GetFileTypeName() const override { return "bare"; }
  // Lies outside the registered range of 0 to 56, so it cannot be mistaken for a built format.
  std::int32_t GetFileTypeID() const override { return 99; }
};

TEST(FileImportFormatRegistry, DefaultsOfTheBases) {
  const auto text = CreateFileImportFormat(0);
  CBareBinaryFormat binary;
  CTextFileReadSettings settings;
  CRawDataContainer data;
  // A braced list needs one element type, hence the cast of the second pointer to the common
  // interface.
  for (IFileImportFormat* format : {text.get(), static_cast<IFileImportFormat*>(&binary)}) {
    // The defaults answer without a real file: "x" is never created here.
    EXPECT_EQ(format->ImportBinaryFile(true, "x", data), EBinaryImportResult::NOT_BINARY);
    EXPECT_EQ(format->ConvertFile(true, settings), EConversionResult::NOTHING_TO_CONVERT);
    EXPECT_TRUE(format->GetFamilyCandidates({}, CFamilyIndex({}), 0).empty());
  }
  // A cast to a reference throws std::bad_cast when the type is wrong, so the checks below cannot
  // run on a format that is not text.
  const auto& generic = dynamic_cast<const SFileImportFormatText&>(*text);
  EXPECT_EQ(generic.GetCandidateDelimiters(), "\t,;| ");
  EXPECT_EQ(generic.GetPrescribedHeadingRows(), SHeadingRowLayout{});
  // The second group holds the value: for "lat: 45.5" the part "lat[^a-z]" takes "lat:", the next
  // class takes the space, and "45.5" is left. That class excludes n, s and the minus sign, so a
  // hemisphere letter or a sign stays with the value.
  EXPECT_EQ(generic.m_headerPatterns.m_sLatitude, R"(^.*(latitude|lat[^a-z]|y\t\t:)[^0-9ns-]{0,2}(.*))");
  EXPECT_EQ(generic.m_headerPatterns.m_sTimeZone, kUtcOffsetPattern);
}

TEST(FileImportFormatRegistry, FormatsWithTheirOwnHeaderPatterns) {
  // The return type is deduced as a value, so the patterns are copied out before the format is
  // destroyed at the end of the call.
  const auto patternsOf = [](std::int32_t id) {
    const auto format = CreateFileImportFormat(id);
    return dynamic_cast<const SFileImportFormatText&>(*format).m_headerPatterns;
  };
  EXPECT_EQ(patternsOf(17).m_sProject, "^.*Location:,,(.*)$");
  // For "Elevation:,,1,250 m" the first group takes "1,250", as commas and dots may follow the
  // first digit, and the second takes " m".
  EXPECT_EQ(patternsOf(17).m_sElevation, R"(^.*Elevation:,,([-+]?[0-9][0-9\.,]*)([^0-9]*).*)");
  // A format replaces single patterns; those it leaves alone stay equal to the ones of type 0.
  EXPECT_EQ(patternsOf(17).m_sLatitude, patternsOf(0).m_sLatitude);
  EXPECT_EQ(patternsOf(55).m_sProject, patternsOf(0).m_sProject);
}

// Files of older versions are claimed by name: never read as text, never
// skipped without a word. Each is read whole and kept in the container.
TEST(FileImportFormatRegistry, OlderWorkbooksAndMcpFilesAreClaimedByNameAndReadWhole) {
  CRawDataContainer data;
  testing_support::CTestFolder folder;
  // Each file begins as an older workbook's archive: the product word.
  const std::string olderStart = std::string("\x07") + "Aeolyte" + std::string(8, '\0');
  struct SCase {
    std::int32_t m_iType;
    const char* m_sPath;
    EBinaryImportResult m_eTest;
  };
  // The whole extension counts, without regard to case: type 36 takes ".AEOLYX" but refuses
  // ".aeolyxMCP", although that begins with the same letters.
  for (const SCase& c : {SCase{36, "site.aeolyx", EBinaryImportResult::CLAIMED},
                         SCase{36, "SITE.AEOLYX", EBinaryImportResult::CLAIMED},
                         SCase{36, "site.aeolyxMCP", EBinaryImportResult::NOT_CLAIMED},
                         SCase{36, "site.txt", EBinaryImportResult::NOT_CLAIMED},
                         SCase{37, "site.aeolyxmcp", EBinaryImportResult::CLAIMED},
                         SCase{37, "site.aeolyx", EBinaryImportResult::NOT_CLAIMED}}) {
    SCOPED_TRACE(c.m_sPath);
    // The same 16 bytes go under each name, so a different answer can come only from the name and
    // the type.
    const std::string path = folder.Write(olderStart, c.m_sPath);
    const auto format = CreateFileImportFormat(c.m_iType);
    // With true as first argument the format just says whether it claims the file; false, further
    // down, makes it read.
    EXPECT_EQ(format->ImportBinaryFile(true, path, data), c.m_eTest);
    if (c.m_eTest == EBinaryImportResult::CLAIMED) {
      try {
        format->ImportBinaryFile(false, path, data);
        // Reached only when the read did not throw, which would mean that a truncated file was
        // accepted.
        ADD_FAILURE() << "an older file was read";
      } catch (const callbacks::general_exception& e) {
        // The start of an older workbook is neither a workbook the reader
        // can read nor an MCP file.
        EXPECT_STREQ(e.what(), c.m_iType == 36 ? "ERROR_LFO_AEOLYX_DAMAGED" : "ERROR_LFO_AEOLYXMCP_UNKNOWN_ARCHIVE_FORMAT");
      }
    }
  }
  namespace lt = LegacyFileOpen::testing;
  // Has to stay in the folder under this name, because the MCP files below refer to
  // ".\\whole.aeolyx".
  const std::string workbook = folder.Write(lt::Container(lt::WorkbookBytes(lt::SWorkbookContents{})), "whole.aeolyx");
  EXPECT_EQ(CreateFileImportFormat(36)->ImportBinaryFile(false, workbook, data), EBinaryImportResult::READ);
  ASSERT_NE(data.GetLegacyWorkbook(), nullptr);
  EXPECT_EQ(data.GetLegacyWorkbook()->m_aColumns.size(), 1u);
  EXPECT_EQ(data.GetRawDataKind(), ERawDataKind::OLDER_WORKBOOK);
  // Empties the container, so the MCP checks cannot be met by what the workbook left behind.
  data.Reset();
  EXPECT_EQ(data.GetLegacyWorkbook(), nullptr);
  // An MCP file whose workbooks are all there is read; one with a missing
  // workbook is read incompletely.
  const struct {
    // Nothing ever writes gone.aeolyx, which makes the second case the one with a missing
    // reference.
    std::vector<std::string> longTerm;
    EBinaryImportResult result;
  } mcp[] = {{{}, EBinaryImportResult::READ}, {{".\\gone.aeolyx"}, EBinaryImportResult::READ_WITHOUT_REFERENCED_FILES}};
  for (const auto& m : mcp) {
    const std::string path = folder.Write(lt::McpFileBytes(11, {".\\whole.aeolyx"}, m.longTerm), "site.aeolyxMCP");
    EXPECT_EQ(CreateFileImportFormat(37)->ImportBinaryFile(false, path, data), m.result);
    ASSERT_NE(data.GetLegacyMCPFile(), nullptr);
    // The on-site workbook is listed in both cases, so a missing long-term file changes the result
    // but not this part. The container is not reset between the cases, so a count of 1 also shows
    // that the second read did not add to the first.
    EXPECT_EQ(data.GetLegacyMCPFile()->m_inputs.m_onsite.m_aFiles.size(), 1u);
    EXPECT_EQ(data.GetRawDataKind(), ERawDataKind::OLDER_MCP_FILE);
  }
}

TEST(FileImportFormatRegistry, TextDelimiterDetectionKeepsTheUsersChoice) {
  testing_support::CTestFolder folder;
  // Each line has two semicolons and none of the other candidate delimiters, so the detection has
  // one possible answer.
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
  settings.m_cDelimiter.Set(',', EHowValueZidSet::BY_USER);
  CTimedScanResults scan;
  format.DetectDelimiter(*file, scan, settings);
  // The text contains no comma, so a detection that overrode the user would show up here as a
  // semicolon.
  EXPECT_EQ(settings.m_cDelimiter.value, ',');
}

}  // namespace
