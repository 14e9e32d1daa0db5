#include "engine/io/workbookfiles/legacy/legacy_file_properties.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "platform/files.h"

namespace LegacyFileOpen {
namespace {

using testing::CLegacyWriter;
using testing::SArchiveOver;
using testing::ThrownKey;

using CReceiver = aeolyx_engine_lib::testing::CSaveReceiver;

// A reference of `schema` to `path`, relative as the older versions wrote
// it (".\\name"), with a period whose end is `endStatus`.
void WriteReference(CLegacyWriter& w, std::int32_t schema, const std::string& path,
                    std::int32_t endStatus = kLegacyDateValid) {
  w.I32(schema);
  if (schema >= 7) {
    w.Byte(1);
  }
  w.Text(path);
  if (schema < 5) {
    w.Text("skipped");
  }
  w.Text("carried").Byte(1).I32(11).Byte(0);
  if (schema >= 1) {
    w.I32(12);
  }
  if (schema >= 2) {
    w.I32(13);
  }
  if (schema >= 3) {
    w.I32(14);
  }
  if (schema >= 6) {
    if (schema == 8) {
      w.I32(0).Byte(1);
    }
    w.I32(1).Date(testing::kSequenceStart).Date(SLegacyDate{endStatus, 44000.0}).Date(SLegacyDate{});
  }
}

class LegacyFilePropertiesTest : public ::testing::Test {
 protected:
  LegacyFilePropertiesTest() {
    for (const char* name : {"onsite.aeolyx", "reference.aeolyx"}) {
      std::ofstream(m_folder.GetPath() + name, std::ios::binary)
          << testing::Container(testing::WorkbookBytes(testing::SWorkbookContents{}));
    }
  }
  SDatasetFamily ReadFamily(const std::string& bytes, TOpenedPaths& opened) {
    SDatasetFamily family;
    family.m_sBaseFolder = m_folder.GetPath();
    family.SetCallbackReceiver(m_pReceiver);
    SArchiveOver over(bytes);
    family.Read(over.m_archive, opened);
    EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U);
    return family;
  }

  file_functions::CTemporaryFolder m_folder{"legacy_mcp_refs_"};
  std::shared_ptr<CReceiver> m_pReceiver = std::make_shared<CReceiver>();
};

TEST_F(LegacyFilePropertiesTest, FamilyKeepsTheWorkbooksItCouldOpen) {
  CLegacyWriter w;
  w.I32(0).I32(3);
  WriteReference(w, 8, ".\\onsite.aeolyx");
  WriteReference(w, 6, ".\\missing.aeolyx", kLegacyDateNull);
  WriteReference(w, 3, m_folder.GetPath() + "reference.aeolyx");
  TOpenedPaths opened;
  const SDatasetFamily family = ReadFamily(w.Bytes(), opened);
  ASSERT_EQ(family.m_aFiles.size(), 2U);
  EXPECT_EQ(platform::NativePath(family.m_aFiles[0].m_sResolvedPath),
            platform::NativePath(m_folder.GetPath() + "onsite.aeolyx"));
  EXPECT_EQ(family.m_aFiles[0].m_bHasPeriod, 1);
  EXPECT_EQ(family.m_aFiles[0].m_nValue4, 14);
  // The early schema's absolute path is kept relative to the MCP file.
  EXPECT_EQ(family.m_aFiles[1].m_sPath, ".\\reference.aeolyx");
  EXPECT_EQ(platform::NativePath(family.m_aFiles[1].m_sResolvedPath),
            platform::NativePath(m_folder.GetPath() + "reference.aeolyx"));
  ASSERT_NE(family.m_aFiles[1].m_pContent, nullptr);
  EXPECT_EQ(family.m_aFiles[1].m_pContent->m_aColumns.size(), 1U);
  ASSERT_EQ(family.m_asMissingFiles.size(), 1U);
  EXPECT_EQ(platform::NativePath(family.m_asMissingFiles[0]),
            platform::NativePath(m_folder.GetPath() + "missing.aeolyx"));
  EXPECT_EQ(m_pReceiver->m_asStatus,
            (std::vector<std::string>{"Opening onsite.aeolyx", "Opening missing.aeolyx", "Opening reference.aeolyx"}));
}

TEST_F(LegacyFilePropertiesTest, ReferencesOfEachSchemaReadTheirFields) {
  for (std::int32_t schema = 0; schema <= 8; ++schema) {
    CLegacyWriter w;
    w.I32(0).I32(1);
    // The early schemas stored absolute paths.
    const std::string path = schema < 4 ? m_folder.GetPath() + "onsite.aeolyx" : ".\\onsite.aeolyx";
    WriteReference(w, schema, path, schema == 7 ? kLegacyDateNull : kLegacyDateValid);
    TOpenedPaths opened;
    const SDatasetFamily family = ReadFamily(w.Bytes(), opened);
    ASSERT_EQ(family.m_aFiles.size(), 1U) << schema;
    const auto& reference = family.m_aFiles[0];
    EXPECT_EQ(reference.m_nSchema, schema);
    EXPECT_EQ(reference.m_bSwitch, schema >= 7 ? 1 : 0) << schema;
    EXPECT_EQ(reference.m_sText, "carried") << schema;
    EXPECT_EQ(reference.m_nValue1, 11) << schema;
    EXPECT_EQ(reference.m_nValue2, schema >= 1 ? 12 : 0) << schema;
    EXPECT_EQ(reference.m_nValue3, schema >= 2 ? 13 : 0) << schema;
    EXPECT_EQ(reference.m_nValue4, schema >= 3 ? 14 : 0) << schema;
    EXPECT_EQ(reference.m_bHasPeriod, schema == 6 || schema == 8 ? 1 : 0) << schema;
  }
}

// Paths come from the file: each is opened once per MCP file, and only
// when it names a regular file.
TEST_F(LegacyFilePropertiesTest, RepeatedPathsAndOtherThanFilesAreMissing) {
  CLegacyWriter w;
  w.I32(0).I32(3);
  WriteReference(w, 8, ".\\onsite.aeolyx");
  WriteReference(w, 8, ".\\onsite.aeolyx");
  WriteReference(w, 8, ".\\");
  TOpenedPaths opened;
  const SDatasetFamily family = ReadFamily(w.Bytes(), opened);
  EXPECT_EQ(family.m_aFiles.size(), 1U);
  EXPECT_EQ(family.m_asMissingFiles.size(), 2U);
  // A second family of the same MCP file does not open it again either.
  CLegacyWriter again;
  again.I32(0).I32(1);
  WriteReference(again, 8, ".\\onsite.aeolyx");
  EXPECT_TRUE(ReadFamily(again.Bytes(), opened).m_aFiles.empty());
}

TEST_F(LegacyFilePropertiesTest, NewerSchemasAndDamageGiveTheirKeys) {
  CLegacyWriter newerReference;
  newerReference.I32(0).I32(1);
  WriteReference(newerReference, 9, ".\\onsite.aeolyx");
  const struct {
    const char* name;
    std::string bytes;
    const char* key;
  } cases[] = {
      {"family", CLegacyWriter().I32(1).I32(0).Bytes(), "ERROR_LFO_UNKNOWN_DATASET_FAMILY_SCHEMA"},
      {"reference", newerReference.Bytes(), "ERROR_LFO_UNKNOWN_AEOLYX_FILE_PROPERTIES_SCHEMA"},
      {"count beyond the rest", CLegacyWriter().I32(0).I32(1000).Bytes(), kLegacyDamagedKey},
  };
  for (const auto& c : cases) {
    TOpenedPaths opened;
    SDatasetFamily family;
    SArchiveOver over(c.bytes);
    EXPECT_EQ(ThrownKey([&] { family.Read(over.m_archive, opened); }), c.key) << c.name;
  }
}

}  // namespace
}  // namespace LegacyFileOpen
