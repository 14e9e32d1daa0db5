/*
 * Test fixtures for the import code: they encode text, search what a receiver collected and take a
 * file through the import stages. Prepare stops once the number style is detected, while Read goes
 * on through date and time parameters and data rows to prepared sections, which Section, Column
 * and ExpectColumns then look into. Each stage works on the settings the earlier ones filled, so
 * their order matters.
 */
#include "engine/io/import/import_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/io/import/file_import_format.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace aeolyx_engine_lib::testing_support {

std::string ToUtf16Bytes(const std::u16string& text, bool bigEndian, bool withMark) {
  std::string bytes;
  // Splits one 16-bit unit into two bytes: 0x00B0 becomes B0 00 in little-endian order and 00 B0
  // in big-endian.
  const auto put = [&bytes, bigEndian](char16_t unit) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  };
  // The mark goes through the same lambda as the text, so its bytes come out as FF FE or FE FF to
  // match the order.
  if (withMark) {
    put(0xFEFF);
  }
  for (const char16_t unit : text) {
    put(unit);
  }
  return bytes;
}

bool CStatusReceiver::HasStatus(const std::string& text) const {
  return std::find(m_asTexts.begin(), m_asTexts.end(), text) != m_asTexts.end();
}

bool CStatusReceiver::HasLogLine(const std::string& text) const {
  return std::find(m_asLogLines.begin(), m_asLogLines.end(), text) != m_asLogLines.end();
}

// The first match is returned as a copy the caller owns.
std::unique_ptr<callbacks::general_exception> CStatusReceiver::FindException(const std::string& key) const {
  for (const callbacks::general_exception& exception : GetExceptions()) {
    if (exception.what() == key) {
      return std::make_unique<callbacks::general_exception>(exception);
    }
  }
  return nullptr;
}

SPreparedFile::SPreparedFile(CTestFolder& folder, const std::string& text, const std::string& name) {
  file = name.empty() ? folder.Open(text) : folder.OpenAs(text, name);
  Prepare();
}

SPreparedFile::SPreparedFile(const std::string& path, const std::shared_ptr<CStatusReceiver>& receiver) {
  file = std::make_unique<CMemoryMappedImportFile>(path, false, receiver);
  Prepare();
}

void SPreparedFile::Prepare() {
  // A failed ASSERT returns from the function it stands in, which a constructor does not allow, so
  // the stages live in this void function. The constructor still completes after a failure, with
  // the later settings untouched.
  ASSERT_TRUE(file->IsOpen());
  settings.m_sFilePath = file->GetFilePath();
  CTimedScanResults results;
  ASSERT_TRUE(file->ScanForDelimiter("\t,;| ", results, -1));
  settings.m_cDelimiter.Set(results.GetCandidates().front(), EHowValueZidSet::DETECTED);
  CImportFileFormatHandler handler;
  file->DetectHeaderLinesAndFileType(handler, results, settings);
  file->DetectNumberStyle(settings, 1000);
}

SImportedSections::SImportedSections(const std::string& path, std::int32_t fileType,
                                     const std::shared_ptr<CStatusReceiver>& receiver) {
  formats.Initialize(receiver);
  container.SetCallbackReceiver(receiver);
  settings.m_sFilePath = path;
  file = std::make_unique<CMemoryMappedImportFile>(path, false, receiver);
  Read(fileType);
}

void SImportedSections::Read(std::int32_t fileType) {
  ASSERT_TRUE(file->IsOpen()) << settings.m_sFilePath;
  // Zero leaves the type to detection; another number is recorded as the user's choice before the
  // layout is detected.
  if (fileType != 0) {
    settings.m_eFileType.Set(fileType, EHowValueZidSet::BY_USER);
  }
  CTimedScanResults scan;
  ASSERT_TRUE(formats.DetectTextFileLayout(*file, scan, settings));
  ASSERT_TRUE(file->CheckOrDetectDateTimeParameters(settings));
  ASSERT_TRUE(file->ReadDataRows(settings, container));
  ASSERT_TRUE(container.PrepareRawData(formats, settings));
  // Reached only when no assertion above returned early, so a test can check this flag before
  // using the sections.
  prepared = true;
}

SFileTimeSeriesSection& SImportedSections::Section() const {
  EXPECT_EQ(container.GetSections().size(), 1u);
  return *container.GetSections().front();
}

void ExpectColumns(const SImportedSections& read, const std::vector<SExpectedColumn>& expected, std::size_t steps) {
  for (const SExpectedColumn& e : expected) {
    const SColumnDataAndMetaData& column = read.Column(e.id);
    ASSERT_TRUE(column.m_pValues) << e.id;
    EXPECT_EQ(column.m_sLabel, e.label) << e.id;
    EXPECT_EQ(column.m_nMeasurementType, e.type) << e.id;
    EXPECT_EQ(column.m_nStatisticSubtype, e.subtype) << e.id;
    EXPECT_FLOAT_EQ(column.m_fHeight, e.height) << e.id;
    EXPECT_EQ(column.m_nUnits, e.units) << e.id;
    // The size is checked before the end values, so that `last` is compared with the value of step
    // `steps` - 1.
    ASSERT_EQ(column.m_pValues->size(), steps) << e.id;
    EXPECT_FLOAT_EQ(column.m_pValues->front(), e.first) << e.id;
    EXPECT_FLOAT_EQ(column.m_pValues->back(), e.last) << e.id;
  }
}

const SColumnDataAndMetaData& SImportedSections::Column(const std::string& id) const {
  // Static, so that the reference returned for an unknown ID stays valid after the call.
  static const SColumnDataAndMetaData none;
  for (const auto& [number, column] : Section().m_columnData.m_mapColumns) {
    if (column.m_sColumnID == id) {
      return column;
    }
  }
  ADD_FAILURE() << "no column " << id;
  return none;
}

std::string ReadFileBytes(const std::string& path) {
  // Binary mode keeps line ends such as CR LF as they are in the file.
  std::ifstream input(path, std::ios::binary);
  std::stringstream text;
  text << input.rdbuf();
  return text.str();
}

std::string TestDataPath(const std::string& name) {
  // Without the variable, "a.txt" gives "testdata/a.txt", relative to the working directory.
  const char* folder = std::getenv("AEOLYTE_TEST_DATA");
  return std::string(folder != nullptr ? folder : "testdata") + "/" + name;
}

}  // namespace aeolyx_engine_lib::testing_support
