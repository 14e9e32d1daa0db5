// The files that appends recorded by an older version of the workbook
// format list, as the workbook's query view gives them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"
#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/workbook_spy.h"

namespace aeolyx_engine_lib {
namespace {

using LegacyFileOpen::testing::CLegacyWriter;

struct SOlderFile {
  std::string m_sName;
  std::int32_t m_nCode;
  std::int32_t m_nTimeSteps;
};

// The packed block of an older append: schema, kind, a byte, the file
// list, one result per file, then the dataset as it was.
std::string PackedAppend(std::int32_t kind, const std::vector<SOlderFile>& files) {
  CLegacyWriter w;
  w.I32(6).I32(kind).Byte(0).Put(std::uint16_t{0}).I32(static_cast<std::int32_t>(files.size()));
  for (const SOlderFile& file : files) {
    w.Text(file.m_sName);
  }
  w.Put(std::uint16_t{0}).I32(static_cast<std::int32_t>(files.size()));
  for (const SOlderFile& file : files) {
    w.Put(std::uint16_t{0}).Text(file.m_sName).I32(file.m_nCode).Text("").I32(0).Text("").I32(file.m_nTimeSteps);
  }
  w.Raw(LegacyFileOpen::testing::SequenceBytes(LegacyFileOpen::testing::SSequenceContents{}));
  return w.Bytes();
}

// A revision as the conversion of an older record leaves it: the kind and
// the older record's bytes.
CRevision OlderRevision(std::int32_t kind, const std::string& block) {
  LegacyFileOpen::CLegacyDataModification record;
  record.m_nType = kind;
  record.m_acPackedData.assign(block.begin(), block.end());
  const std::string bytes = testing::SaveBinary(record);
  CRevision revision;
  revision.m_iSettingsKind = kind;
  revision.m_pOlderRecord = std::make_unique<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  return revision;
}

TEST(OlderAppendFiles, ListedInRevisionOrderWithTheirOutcome) {
  CWorkbook workbook;
  CDataset& dataset = testing::AddDataset(workbook, "Mast", "2010-01-01T00:00:00Z", 10);
  const std::string twice = PackedAppend(1117, {{"june.txt", 1, 4320}, {"july.txt", 0, 0}});
  const std::string once = PackedAppend(1117, {{"august.txt", 1, 4464}});
  std::vector<CRevision>& revisions = dataset.m_revisionStack.m_aRevisions;
  revisions.push_back(OlderRevision(1117, twice));
  revisions.push_back(OlderRevision(1117, twice.substr(0, twice.size() / 2)));  // damaged: nothing
  revisions.push_back(OlderRevision(1117, ""));                                 // no block: nothing
  revisions.push_back(OlderRevision(1100, PackedAppend(1117, {{"other.txt", 1, 1}})));  // not an append
  revisions.push_back(OlderRevision(1117, once));

  const CImportedFileInfoArray files = workbook.GetSpy().GetImportedFiles("Mast");
  const std::vector<CImportedFileInfo> expected = {
      {"june.txt", true, 4320}, {"july.txt", false, 0}, {"august.txt", true, 4464}};
  EXPECT_EQ(files.m_aFiles, expected);
}

}  // namespace
}  // namespace aeolyx_engine_lib
