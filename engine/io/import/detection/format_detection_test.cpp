// The stages of format detection, conversion of vendor files, converter
// programs, single columns of numbers and a real generic file.

#include <gtest/gtest.h>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/converter_programs.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/text/single_column_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// A text format whose answers the test sets.
class CFakeFormat : public SFileImportFormatText {
 public:
  // By default the format converts nothing, so the header tests need to give only an id and the
  // answer to the header question.
  CFakeFormat(std::int32_t id, bool byHeader, EConversionResult conversion = EConversionResult::NOTHING_TO_CONVERT)
      : m_id(id), m_bByHeader(byHeader), m_eConversion(conversion) {}
  std::int32_t GetFileTypeID() const override { return m_id; }
  bool IsFileTypeByHeader(CMemoryMappedImportFile&, CTextFileReadSettings&) override { return m_bByHeader; }
  // Follows the two calls that the handler makes: the test-only call answers CONVERTS and leaves
  // the settings alone, and the second call acts on them and gives the configured result.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override {
    if (m_eConversion == EConversionResult::NOTHING_TO_CONVERT) {
      return m_eConversion;
    }
    if (testOnly) {
      return EConversionResult::CONVERTS;
    }
    settings.m_eFileType.value = m_id;
    // Only a successful conversion changes the path, so the added ending shows that this format
    // did the work.
    if (m_eConversion == EConversionResult::CONVERTED) {
      settings.m_sFilePath += ".txt";
    }
    return m_eConversion;
  }

 private:
  std::int32_t m_id;
  bool m_bByHeader;
  EConversionResult m_eConversion;
};

// Lets a test fill the format list itself. The order of Add is the order in which the handler
// asks, and without Initialize the list holds nothing else.
class CTestHandler : public CImportFileFormatHandler {
 public:
  void Add(std::unique_ptr<IFileImportFormat> format) { m_apFormats.push_back(std::move(format)); }
};

TEST(FormatDetection, LowestHeaderMarkerWins) {
  CTestFolder folder;
  CTestHandler handler;
  handler.Add(std::make_unique<CFakeFormat>(0, false));
  handler.Add(std::make_unique<CFakeFormat>(7, true));
  handler.Add(std::make_unique<CFakeFormat>(12, true));
  // The status checked at the end of the test reaches the receiver only if it is set before the
  // detection.
  handler.SetCallbackReceiver(folder.GetReceiver());
  const auto file = folder.Open("a;b;c\n1;2;3\n4;5;6\n7;8;9\n");
  CTimedScanResults scan;
  CTextFileReadSettings settings;
  EXPECT_TRUE(handler.DetectTextFileLayout(*file, scan, settings));
  // Both 7 and 12 recognise the header. The handler stops at the first that does and compares no
  // ids, so 7 wins by having been added earlier.
  EXPECT_EQ(settings.m_eFileType.value, 7);
  EXPECT_EQ(settings.m_cDelimiter.value, ';');
  EXPECT_EQ(settings.m_cDelimiter.how_value_zid_set, EHowValueZidSet::DETECTED);
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Found file type using header info"));
}

TEST(FormatDetection, TheUsersDelimiterIsKept) {
  CTestFolder folder;
  CImportFileFormatHandler handler;
  handler.Initialize(folder.GetReceiver());
  CTimedScanResults scan;
  CTextFileReadSettings settings;
  settings.m_cDelimiter.Set(',', EHowValueZidSet::BY_USER);
  // Comma and semicolon each split the data lines into two fields, so the content alone does not
  // favour the comma; it stays because the user set it.
  const auto file = folder.Open("a,b;c\n1,2;3\n4,5;6\n7,8;9\n");
  EXPECT_TRUE(handler.DetectTextFileLayout(*file, scan, settings));
  EXPECT_EQ(settings.m_cDelimiter.value, ',');

  // A prescribed delimiter that splits nothing fails the import.
  CTextFileReadSettings bar;
  bar.m_cDelimiter.Set('|', EHowValueZidSet::BY_USER);
  // The bar occurs nowhere in this file, so the prescribed delimiter cannot split any line.
  const auto other = folder.Open("a;b;c\n1;2;3\n4;5;6\n");
  try {
    handler.DetectTextFileLayout(*other, scan, bar);
    FAIL() << "no exception";
  } catch (const callbacks::general_exception& error) {
    EXPECT_STREQ(error.what(), "ERROR_IMPORT_PRESCRIBED_DELIMITER_DID_NOT_WORK");
  }
}

TEST(FormatDetection, Conversion) {
  CTestFolder folder;
  CImportFileFormatHandler registry;
  registry.Initialize(folder.GetReceiver());
  CTextFileReadSettings text;
  text.m_sFilePath = folder.Write("1\n2\n", "site.txt");
  const std::string path = text.m_sFilePath;
  // True here means that the import may go on, not that something was converted; the unchanged
  // path shows the difference.
  EXPECT_TRUE(registry.ConvertFileIfNeeded(text, folder.GetReceiver()));
  EXPECT_EQ(text.m_sFilePath, path);

  // The first converting format converts; its failure is thrown with the
  // key of the file type.
  CTestHandler handler;
  handler.Add(std::make_unique<CFakeFormat>(3, false));
  handler.Add(std::make_unique<CFakeFormat>(25, false, EConversionResult::CONVERTED));
  // This format would make the handler throw if it were asked to convert. That nothing is thrown
  // shows that the search ended at format 25.
  handler.Add(std::make_unique<CFakeFormat>(27, false, EConversionResult::CONVERTER_NOT_FOUND));
  CTextFileReadSettings settings;
  // No such file is needed, as the fake format changes only the text of the path.
  settings.m_sFilePath = "/data/site.rwd";
  EXPECT_TRUE(handler.ConvertFileIfNeeded(settings, folder.GetReceiver()));
  EXPECT_EQ(settings.m_sFilePath, "/data/site.rwd.txt");
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Converting file ..."));

  CTestHandler missing;
  missing.Add(std::make_unique<CFakeFormat>(25, false, EConversionResult::CONVERTER_NOT_FOUND));
  try {
    // Without a receiver the status message is skipped, and the failure still arrives as an
    // exception. Its key comes from the id of the format that tried, 25.
    missing.ConvertFileIfNeeded(settings, nullptr);
    FAIL() << "no exception";
  } catch (const callbacks::general_exception& error) {
    EXPECT_STREQ(error.what(), "ERROR_SDR_NOT_FOUND");
  }
}

TEST(FormatDetection, ConversionErrorKeys) {
  const struct {
    std::int32_t type;
    std::int32_t code;
    const char* key;
  } cases[] = {
      {25, 5, "ERROR_SDR_NOT_FOUND"},
      {25, 6, "ERROR_SDR_UNKNOWN"},
      {27, 5, "ERROR_SYMPHONIE_PRO_NOT_FOUND"},
      {27, 4, "ERROR_SYMPHONIE_PRO_UNKNOWN"},
      {48, 5, "ERROR_ZPH2CSV_NOT_FOUND"},
      {50, 2, "ERROR_ZPH_UNKNOWN"},
      {3, 5, "ERROR_CONVERT_MISSING_EXE_FOR_UNKNOWN_TYPE"},
      {3, 7, "ERROR_CONVERT_UNKNOWN"},
  };
  for (const auto& c : cases) {
    CTextFileReadSettings settings;
    // Only the value is written, without saying how it was set, since the choice of the key looks
    // at nothing else.
    settings.m_eFileType.value = c.type;
    try {
      ThrowConversionError(c.code, settings);
      // Unlike FAIL, this does not leave the test function, so the remaining cases still run after
      // a miss.
      ADD_FAILURE() << "no exception for " << c.type << "/" << c.code;
    } catch (const callbacks::general_exception& error) {
      EXPECT_STREQ(error.what(), c.key);
    }
  }
  CTextFileReadSettings settings;
  EXPECT_NO_THROW(ThrowConversionError(0, settings));
  // Code 3 is CONVERTED, the only code besides 0 that does not throw.
  EXPECT_NO_THROW(ThrowConversionError(3, settings));
}

TEST(ConverterPrograms, RunAndWait) {
  // An empty text means success; otherwise the returned text is an error key.
  EXPECT_EQ(RunProgramAndWait("/bin/sh", {"-c", "exit 0"}, 10, 5), "");
  // A program that starts but exits with a failure code gives its key as the return value, not as
  // an exception.
  EXPECT_EQ(RunProgramAndWait("/bin/false", {}, 10, 5), "ERROR_CONVERT_UNKNOWN");
  // With exec, sleep takes the place of the shell, so the process being waited for is the sleep
  // itself and no child of a shell is left behind.
  EXPECT_EQ(RunProgramAndWait("/bin/sh", {"-c", "exec sleep 30"}, 10, 0), "ERROR_SDR_EXE_DID_NOT_FINISH");
  try {
    // A program that cannot be started takes the other route: an exception, with the system's
    // error number and message in its detail.
    RunProgramAndWait("/no/SDR.exe", {"/s", "site.rwd"}, 10, 5);
    FAIL() << "no exception";
  } catch (const callbacks::general_exception& error) {
    EXPECT_STREQ(error.what(), "ERROR_CONVERT_UNKNOWN");
    EXPECT_EQ(error.GetDetail(), "CreateProcess failed with error 2: No such file or directory");
  }
}

TEST(ConverterPrograms, CapturedOutput) {
  // The old text must be gone after the call: output is replaced, not appended to.
  std::string output = "old";
  EXPECT_TRUE(RunProgramAndCaptureOutput("/bin/sh", {"-c", "printf 'Version 2.1\\npartial'"}, output));
  // Only complete lines are kept, so "partial", which has no line break after it, is dropped.
  EXPECT_EQ(output, "Version 2.1\n");
  // Something was written and the program succeeded, so the result is true although no complete
  // line remains. A program that writes nothing gives false instead.
  EXPECT_TRUE(RunProgramAndCaptureOutput("/bin/sh", {"-c", "printf 'no line break'"}, output));
  EXPECT_EQ(output, "");
  EXPECT_FALSE(RunProgramAndCaptureOutput("/bin/cat", {}, output));  // nothing written
  EXPECT_FALSE(RunProgramAndCaptureOutput("/bin/sh", {"-c", "echo failed; exit 3"}, output));
  // A failure code makes the result false, but the lines written before the exit are still handed
  // over.
  EXPECT_EQ(output, "failed\n");
}

TEST(SingleColumn, RecognisedFromItsLines) {
  CTestFolder folder;
  CFileTypeTextSingleColumn format;
  CTextFileReadSettings settings;
  const struct {
    const char* text;
    bool single;
  } cases[] = {
      {"Speed\n5.2\n6.1\n7\n", true},
      {"5.2\ntext\n6.1\n", false},
      {"1,234.5\n0\n\n\n2,5\n-3e2\n", true},
      {"only\ntext\n", false},
      {"5.2\n6.1 7.1\n", false},
      {"  5.2\n  6.1\n", true},  // leading blanks are no delimiter
      {"5.2 \n6.1\t\n", true},  // nor are trailing ones
      {"5,2\n6,1\n", true},      // decimal commas
      // The delimiters of the other text formats, in a text line or
      // between numbers: columns, not one.
      {"Speed,Dir\n5,270\n6,280\n", false},
      {"Speed;Dir\n5.2\n", false},
      {"Wind speed\n5.2\n", false},
      {"Speed|Dir\n5.2\n", false},
      {"5.2\t270\n6.1\t280\n", false},
      {"5.2;270\n", false},
  };
  // One line of text may stand above the numbers as a heading, but text after a number, or text
  // alone, is refused. Empty lines are ignored, and a number may have thousands separators, a
  // decimal comma or an exponent, as in 1,234.5 and -3e2.
  for (const auto& c : cases) {
    const auto file = folder.Open(c.text);
    EXPECT_EQ(format.IsFileTypeByHeader(*file, settings), c.single) << c.text;
  }
  // There is nothing to try for a single column; the handler skips the delimiter stage for this
  // type altogether.
  EXPECT_EQ(format.GetCandidateDelimiters(), "");

  // A delimited logger file is told apart at its first line, not after
  // reading through it.
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CMemoryMappedImportFile mast(testing_support::TestDataPath("generic/mast_10min_demo.csv"), false, receiver);
  ASSERT_TRUE(mast.IsOpen());
  EXPECT_FALSE(format.IsFileTypeByHeader(mast, settings));
  // The cursor still stands on the first character, so the refusal leaves the file ready for the
  // next format.
  EXPECT_EQ(mast.GetCursor(), mast.GetFirstChar());

  const auto file = folder.Open("Speed\n\n5.2\n6.1\n");
  CTimedScanResults scan;
  // The heading is found as the label line even though an empty line separates it from the first
  // number.
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  std::string line;
  // Reading a line moves the cursor, so each of the two lines is first located by its own pointer.
  file->MoveToLineAt(file->GetDataStart());
  file->ReadLine(line);
  EXPECT_EQ(line, "5.2");
  file->MoveToLineAt(file->GetLabelLine());
  file->ReadLine(line);
  EXPECT_EQ(line, "Speed");
  // Without any number there is no start of the data, and so no header to locate.
  EXPECT_FALSE(format.LocateHeaderLines(*folder.Open("a\nb\n"), settings, scan));
}

TEST(GenericText, ARealMastFileImportsAsGenericText) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CMemoryMappedImportFile file(testing_support::TestDataPath("generic/mast_10min_demo.csv"), false, receiver);
  ASSERT_TRUE(file.IsOpen());
  CImportFileFormatHandler formats;
  formats.Initialize(receiver);
  CTextFileReadSettings settings;
  // The binary and conversion stages take the path from the settings, not from the open file, so
  // it has to be filled in first.
  settings.m_sFilePath = file.GetFilePath();
  CRawDataContainer binary;
  EXPECT_FALSE(formats.ImportBinaryFile(settings, binary));
  EXPECT_TRUE(formats.ConvertFileIfNeeded(settings, receiver));
  CTimedScanResults scan;
  ASSERT_TRUE(formats.DetectTextFileLayout(file, scan, settings));
  EXPECT_EQ(settings.m_eFileType.value, 0);
  // No header marker claimed the file: type 0 is the default value here, not a detected one, and
  // the generic format is used as the fallback.
  EXPECT_FALSE(settings.m_eFileType.IsSet());
  EXPECT_EQ(settings.m_cDelimiter.value, ',');

  // The steps build on each other: the time-stamp columns go into the settings, the rows are read
  // with those settings, and the container is then prepared for the checks below.
  ASSERT_TRUE(file.CheckOrDetectDateTimeParameters(settings));
  CRawDataContainer container;
  ASSERT_TRUE(file.ReadDataRows(settings, container));
  ASSERT_TRUE(container.PrepareRawData(formats, settings));
  const SectionColumnMap& columns = container.GetLastSection()->m_columnData.m_mapColumns;
  // The return type is spelled out to hand back a reference; a deduced one would copy the whole
  // column.
  const auto find = [&columns](const std::string& id) -> const SColumnDataAndMetaData& {
    for (const auto& [number, column] : columns) {
      if (column.m_sColumnID == id) {
        return column;
      }
    }
    // Static, so that the reference stays valid after a miss; the missing id is recorded as a
    // failure and the test goes on with an empty column.
    static const SColumnDataAndMetaData none;
    ADD_FAILURE() << id;
    return none;
  };
  const struct {
    const char* id;
    std::int32_t type;
    std::int32_t subtype;
    float height;
  } expected[] = {
      {"Spd80mN", 3, 1, 80.0f},    {"Spd80mNStd", 3, 2, 80.0f}, {"Spd40mSMax", 3, 4, 40.0f},
      {"Dir78mS", 5, 1, 78.0f},    {"T2m", 6, 1, 2.0f},         {"RH2m", 8, 1, 2.0f},
      {"BattMin", 16, 3, 10.0f},
  };
  // The heights follow the numbers in the names, such as 80 for Spd80mN and 2 for T2m. BattMin has
  // no number in its name and is expected at 10.
  for (const auto& e : expected) {
    const SColumnDataAndMetaData& column = find(e.id);
    EXPECT_EQ(column.m_nMeasurementType, e.type) << e.id;
    EXPECT_EQ(column.m_nStatisticSubtype, e.subtype) << e.id;
    EXPECT_FLOAT_EQ(column.m_fHeight, e.height) << e.id;
  }
  // The deviation belongs to the mean at its height.
  EXPECT_EQ(find("Spd80mNStd").m_nFamily, find("Spd80mN").m_nFamily);
}

}  // namespace
