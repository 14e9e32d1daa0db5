#include "engine/io/workbookfiles/legacy/legacy_mcp_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"

namespace LegacyFileOpen {
namespace {

using testing::Container;
using testing::McpFileBytes;
using testing::ThrownKey;

class LegacyMcpFileTest : public ::testing::Test {
 protected:
  LegacyMcpFileTest() {
    std::ofstream(m_folder.GetPath() + "site.aeolyx", std::ios::binary)
        << Container(testing::WorkbookBytes(testing::SWorkbookContents{}));
  }
  std::string Write(const std::string& bytes, const std::string& name = "site.aeolyxMCP") {
    const std::string path = m_folder.GetPath() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }

  file_functions::CTemporaryFolder m_folder{"legacy_mcp_file_"};
};

// Two named workbooks of which one is missing, in files of each layout.
TEST_F(LegacyMcpFileTest, FamiliesOfEveryLayoutNameTheirWorkbooks) {
  for (const std::int32_t schema : {0, 1, 2, 11}) {
    for (const bool compressed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "schema " << schema << (compressed ? ", compressed" : ", plain"));
      const std::string content = McpFileBytes(schema, {".\\site.aeolyx"}, {".\\gone.aeolyx"});
      const std::string path = Write(compressed ? Container(content) : content);
      EXPECT_TRUE(IsLegacyMCPFile(path));
      auto receiver = std::make_shared<aeolyx_engine_lib::testing::CSaveReceiver>();
      SLegacyAeolyxMCPFile file;
      file.SetCallbackReceiver(receiver);
      ASSERT_TRUE(file.OpenLegacyFile(path));
      EXPECT_EQ(file.m_sSignature, "AeolyteMCP");
      EXPECT_EQ(file.m_sVersion, "4.1");
      EXPECT_EQ(file.m_nSchema, schema);
      ASSERT_EQ(file.m_inputs.m_onsite.m_aFiles.size(), 1U);
      EXPECT_EQ(file.m_inputs.m_onsite.m_aFiles[0].m_pContent->m_aColumns.size(), 1U);
      EXPECT_TRUE(file.m_inputs.m_longTerm.m_aFiles.empty());
      ASSERT_EQ(file.GetMissingFiles().size(), 1U);
      EXPECT_TRUE(file.GetMissingFiles()[0].ends_with("gone.aeolyx"));
      EXPECT_TRUE(file.m_inputs.m_adjustments.empty());
      EXPECT_EQ(receiver->m_asStatus, (std::vector<std::string>{"Opening site.aeolyx", "Opening gone.aeolyx"}));
    }
  }
}

TEST_F(LegacyMcpFileTest, HeaderAndFileFailures) {
  const struct {
    const char* name;
    std::string path;
    bool detected;
    const char* key;  // "" when the open gives false without a key
  } cases[] = {
      {"newest schema", Write(McpFileBytes(18, {}, {}), "a.aeolyxMCP"), true, nullptr},
      {"newer schema", Write(McpFileBytes(19, {}, {}), "b.aeolyxMCP"), true,
       "ERROR_LFO_AEOLYX_MCP_UNSUPPORTED_FILE_SCHEMA"},
      {"negative schema", Write(McpFileBytes(-1, {}, {}), "c.aeolyxMCP"), true,
       "ERROR_LFO_AEOLYX_MCP_UNSUPPORTED_FILE_SCHEMA"},
      {"signature with one more letter", Write(McpFileBytes(2, {}, {}, "AeolyteMCPx"), "d.aeolyxMCP"), false,
       "ERROR_LFO_AEOLYXMCP_UNKNOWN_ARCHIVE_FORMAT"},
      {"an older workbook", m_folder.GetPath() + "site.aeolyx", false, "ERROR_LFO_AEOLYXMCP_UNKNOWN_ARCHIVE_FORMAT"},
      {"empty", Write("", "e.aeolyxMCP"), false, "ERROR_LFO_EMPTY_AEOLYXMCP_FILE"},
      {"missing", m_folder.GetPath() + "none.aeolyxMCP", false, ""},
      {"container that does not inflate", Write(Container(McpFileBytes(2, {}, {}), 5), "f.aeolyxMCP"), true, ""},
      {"cut short", Write(McpFileBytes(2, {".\\site.aeolyx"}, {}).substr(0, 40), "g.aeolyxMCP"), true,
       kLegacyDamagedKey},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLegacyMCPFile(c.path), c.detected) << c.name;
    SLegacyAeolyxMCPFile file;
    bool opened = false;
    const std::string key = ThrownKey([&] { opened = file.OpenLegacyFile(c.path); });
    if (c.key == nullptr) {
      EXPECT_TRUE(opened) << c.name;
      EXPECT_EQ(key, "") << c.name;
    } else {
      EXPECT_FALSE(opened) << c.name;
      EXPECT_EQ(key, c.key) << c.name;
    }
  }
}

}  // namespace
}  // namespace LegacyFileOpen
