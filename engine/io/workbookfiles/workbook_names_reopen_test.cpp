// The names of datasets and adjustments through a save, a reopen and the
// first change after it, when some dataset names begin with others.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/views/data_frame_spy.h"

namespace aeolyx_engine_lib {
namespace {

// Every dataset's shown name, then every adjustment's.
std::vector<std::string> ShownNames(const CWorkbook& workbook) {
  std::vector<std::string> names;
  for (const std::string& id : workbook.GetDatasetIDs(false)) {
    names.push_back(id + ": " + workbook.GetDataset(id)->m_pDataFrame->GetSpy().GetDatasetName());
  }
  for (const auto& adjustment : workbook.m_apAdjustments) {
    if (const auto* lta = dynamic_cast<const CLongTermAdjustment*>(adjustment.get())) {
      names.push_back(lta->GetDisplayName());
    }
  }
  return names;
}

TEST(WorkbookNamesReopen, NamesThatBeginOneAnotherSurviveSaveReopenAndChange) {
  const std::vector<std::string> cases[] = {
      {"onsite", "reference", "onsite_MM"},
      {"o", "onsite", "reference", "onsite_MM"},
      {"Mast", "Mast A", "Mast A long-term", "reference"},
  };
  for (const std::vector<std::string>& ids : cases) {
    SCOPED_TRACE(ids[1]);
    CWorkbook workbook;
    for (const std::string& id : ids) {
      CDataFrame& frame = *testing::AddDataset(workbook, id, "2020-01-01T00:00:00Z", 144).m_pDataFrame;
      testing::AddColumn(frame, "WS", 3, 1, 80.0f);
    }
    testing::AddAdjustment(workbook, ids[ids.size() - 3], "reference");
    { CWorkbookChanger changer(workbook); }  // the import's nicknames
    const std::vector<std::string> before = ShownNames(workbook);
    ASSERT_FALSE(before.empty());
    // A name that fits stays itself.
    EXPECT_EQ(before.front(), ids.front() + ": " + ids.front());

    testing::CScratchFolder folder;
    const std::string path = folder.File("names.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, workbook, testing::TestProgramHeader()));
    const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, testing::TestProgramHeader());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(ShownNames(*reopened), before);
    { CWorkbookChanger changer(*reopened); }  // the first change after the reopen
    EXPECT_EQ(ShownNames(*reopened), before);
  }
}

// Every dataset's nickname by ID.
std::map<std::string, std::string> Nicknames(const CWorkbook& workbook) {
  std::map<std::string, std::string> names;
  for (const std::string& id : workbook.GetDatasetIDs(false)) {
    names[id] = workbook.GetDataset(id)->m_pDataFrame->GetMetadata().m_sNickname;
  }
  return names;
}

// The names a dataset got on arrival, for IDs of 3 to 20 characters that
// begin one another, stay through the later arrivals, a save, a reopen and
// an arrival after it.
TEST(WorkbookNamesReopen, NicknamesOfIDsOfEveryLengthStay) {
  const std::string longest = "MastNorthReference20";
  CWorkbook workbook;
  std::map<std::string, std::string> given;
  for (std::size_t length = 3; length <= longest.size(); ++length) {
    const std::string id = longest.substr(0, length);
    CDataFrame& frame = *testing::AddDataset(workbook, id, "2020-01-01T00:00:00Z", 12).m_pDataFrame;
    testing::AddColumn(frame, "WS", 3, 1, 80.0f);
    { CWorkbookChanger changer(workbook); }
    std::map<std::string, std::string> now = Nicknames(workbook);
    for (const auto& [earlier, nickname] : given) {
      EXPECT_EQ(now[earlier], nickname) << "after " << id;
    }
    EXPECT_LE(now[id].size(), 8u);
    given = std::move(now);
  }
  std::set<std::string> distinct;
  for (const auto& [id, nickname] : given) {
    distinct.insert(nickname);
  }
  EXPECT_EQ(distinct.size(), given.size());

  testing::CScratchFolder folder;
  const std::string path = folder.File("lengths.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, workbook, testing::TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Nicknames(*reopened), given);
  CDataFrame& frame = *testing::AddDataset(*reopened, longest + "_MM", "2020-01-01T00:00:00Z", 12).m_pDataFrame;
  testing::AddColumn(frame, "WS", 3, 1, 80.0f);
  { CWorkbookChanger changer(*reopened); }
  std::map<std::string, std::string> after = Nicknames(*reopened);
  const std::string newcomer = after[longest + "_MM"];
  after.erase(longest + "_MM");
  EXPECT_EQ(after, given);
  EXPECT_FALSE(newcomer.empty());
  EXPECT_EQ(distinct.count(newcomer), 0u) << newcomer;
}

}  // namespace
}  // namespace aeolyx_engine_lib
