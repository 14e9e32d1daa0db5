#include "engine/import/file_import_format.h"

#include <gtest/gtest.h>

#include "engine/import/import_test_files.h"
#include "engine/import/memory_mapped_import_file.h"
#include "engine/timeseries/text_file_read_settings.h"
#include "engine/workbookfiles/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;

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
