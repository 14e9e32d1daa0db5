// Older files are untrusted. Damaged copies of written workbooks must each
// end with a key of the readers, never with a crash, an unkeyed error, a
// read out of bounds or an allocation from a crafted count (the sanitizers
// watch the last two).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_file.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"

namespace LegacyFileOpen {
namespace {

using testing::Container;
using testing::SColumnContents;
using testing::SSequenceContents;
using testing::SWorkbookContents;
using testing::ThrownKey;
using testing::WorkbookBytes;

// The key that reading the bytes as a workbook gives, "" when it reads.
std::string KeyOf(const std::string& bytes) {
  std::istringstream stream(bytes);
  SLegacyWindDataSequence sequence;
  return ThrownKey([&] { sequence.ReadFrom(stream); });
}

bool IsReaderKey(const std::string& key) { return key.empty() || key.starts_with("ERROR_LFO_"); }

// Columns of the schemas that need no second reading, a channel
// description, flag rules, append settings, notes and every history record.
std::string Workbook() {
  std::vector<SColumnContents> columns;
  for (std::int32_t schema = 2; schema <= 7; ++schema) {
    columns.push_back(SColumnContents{.schema = schema, .wind = schema >= 5 ? schema - 3 : 0});
  }
  return WorkbookBytes(SWorkbookContents{.sequence = SSequenceContents{.wind = 11, .columns = columns}});
}

std::string OldestColumnsWorkbook() {
  return WorkbookBytes(SWorkbookContents{
      .sequence = SSequenceContents{.wind = 5,
                                .columns = {SColumnContents{.schema = 0, .oneByte = true}, SColumnContents{.schema = 1}}}});
}

TEST(LegacyDamageTest, WrittenWorkbooksReadWhole) {
  EXPECT_EQ(KeyOf(Workbook()), "");
  EXPECT_EQ(KeyOf(Container(Workbook())), "");
  EXPECT_EQ(KeyOf(OldestColumnsWorkbook()), "");
}

// Content that ends early ends the reading at the short read, wherever the
// cut falls: at a record boundary or inside a value.
TEST(LegacyDamageTest, TruncationAtEveryOffsetIsDamage) {
  const std::string content = Workbook();
  for (std::size_t size = 1; size < content.size(); ++size) {
    ASSERT_EQ(KeyOf(content.substr(0, size)), kLegacyDamagedKey) << "cut at " << size;
  }
  // The oldest columns are read a second time after a failure, so a cut
  // inside them may meet another of the readers' keys first.
  const std::string oldest = OldestColumnsWorkbook();
  for (std::size_t size = 1; size < oldest.size(); ++size) {
    const std::string key = KeyOf(oldest.substr(0, size));
    ASSERT_TRUE(!key.empty() && IsReaderKey(key)) << "cut at " << size << ": " << key;
  }
  const std::string compressed = Container(content);
  for (std::size_t size = 12; size < compressed.size(); size += 7) {
    ASSERT_EQ(KeyOf(compressed.substr(0, size)), "ERROR_LFO_OPENING_AEOLYX_ARCHIVE") << "cut at " << size;
  }
}

TEST(LegacyDamageTest, ChangedBytesGiveAKeyOrAWorkbook) {
  const std::string content = Workbook();
  const struct {
    const char* name;
    std::string pattern;
  } patterns[] = {
      {"flipped byte", std::string(1, '\xFF')},
      {"largest int32 count", std::string("\xFF\xFF\xFF\x7F", 4)},
      {"int32 count of -1", std::string("\xFF\xFF\xFF\xFF", 4)},
      {"largest text length", std::string("\xFF\xFF\xFF\xFE\xFF\xFF\xFF", 7)},
      {"largest archive count", std::string("\xFF\xFF\xFE\xFF\xFF\xFF", 6)},
  };
  for (const auto& p : patterns) {
    for (std::size_t offset = 0; offset + p.pattern.size() <= content.size(); ++offset) {
      std::string damaged = content;
      if (p.pattern.size() == 1) {
        damaged[offset] = static_cast<char>(damaged[offset] ^ 0xFF);
      } else {
        damaged.replace(offset, p.pattern.size(), p.pattern);
      }
      const std::string key = KeyOf(damaged);
      ASSERT_TRUE(IsReaderKey(key)) << p.name << " at " << offset << ": " << key;
    }
  }
}

TEST(LegacyDamageTest, CraftedContainersAndTemplatesAreRefused) {
  testing::CLegacyWriter inner;
  inner.I32(1).Text("inner").I32(4).Byte(0).Raw(testing::SequenceBytes(SSequenceContents{.wind = 12}));
  testing::CLegacyWriter outer;
  outer.I32(1).Text("outer").I32(4).Byte(0);
  outer.Raw(testing::SequenceBytes(SSequenceContents{.wind = 5, .templateBytes = inner.Bytes()}));
  const std::string content = Workbook();
  const struct {
    const char* name;
    std::string bytes;
    const char* key;
  } cases[] = {
      {"template inside a template",
       Container(WorkbookBytes(SWorkbookContents{.sequence = SSequenceContents{.wind = 5, .templateBytes = outer.Bytes()}})),
       kLegacyDamagedKey},
      {"length announced short", Container(content, static_cast<std::int64_t>(content.size()) - 1),
       "ERROR_LFO_OPENING_AEOLYX_ARCHIVE"},
      {"length announced long", Container(content, static_cast<std::int64_t>(content.size()) + 1),
       "ERROR_LFO_OPENING_AEOLYX_ARCHIVE"},
      {"length at its largest", Container(content, 0xFFFFFFFF), "ERROR_LFO_OPENING_AEOLYX_ARCHIVE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyOf(c.bytes), c.key) << c.name;
  }
}

// An MCP file names its workbooks by path: damaged copies of one naming a
// workbook beside it end with a key or a false result, never otherwise.
TEST(LegacyDamageTest, DamagedMcpFilesGiveAKeyOrFalse) {
  const file_functions::CTemporaryFolder folder("legacy_mcp_damage_");
  std::ofstream(folder.GetPath() + "site.aeolyx", std::ios::binary) << Container(Workbook());
  const std::string content = testing::McpFileBytes(11, {".\\site.aeolyx"}, {".\\site.aeolyx"});
  const std::string path = folder.GetPath() + "damaged.aeolyxMCP";
  const auto keyOf = [&](const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    SLegacyAeolyxMCPFile file;
    return ThrownKey([&] { file.OpenLegacyFile(path); });
  };
  ASSERT_EQ(keyOf(content), "");
  for (std::size_t size = 1; size < content.size(); ++size) {
    const std::string key = keyOf(content.substr(0, size));
    ASSERT_TRUE(!key.empty() && IsReaderKey(key)) << "cut at " << size << ": " << key;
  }
  for (std::size_t offset = 0; offset < content.size(); ++offset) {
    std::string damaged = content;
    damaged[offset] = static_cast<char>(damaged[offset] ^ 0xFF);
    const std::string key = keyOf(damaged);
    ASSERT_TRUE(IsReaderKey(key)) << "flipped at " << offset << ": " << key;
  }
}

}  // namespace
}  // namespace LegacyFileOpen
