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
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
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

// Every column's label, dataset by dataset.
std::vector<std::string> ColumnLabels(const CWorkbook& workbook) {
  std::vector<std::string> labels;
  for (const std::string& id : workbook.GetDatasetIDs(false)) {
    for (const CDataColumn* column : workbook.GetDataset(id)->m_pDataFrame->GetColumns()) {
      labels.push_back(id + " " + column->GetID() + ": " + column->GetLabel(false));
    }
  }
  return labels;
}

// The labels the import gives (names built from type, height and
// orientation, not the file's column names) and one the user typed stay
// through a save and a reopen: the demo masts, and datasets without
// calculated columns.
TEST(WorkbookNamesReopen, ColumnLabelsStayThroughSaveAndReopen) {
  const std::unique_ptr<CWorkbook> workbook = testing::MakeTestWorkbook(144);
  { CWorkbookChanger changer(*workbook); }  // the import's names
  testing::AddDemoMasts(*workbook);
  CDataColumn& typed = *workbook->FindDataset("toa5_mast_demo")->m_pDataFrame->GetColumns().front();
  {
    CDataColumnChangerForConfigChanges changer(typed);
    changer.SetUseAutomaticLabel(false);
  }
  typed.SetTextProperty(CDataColumn::CUSTOM_LABEL, "Typed by hand");
  for (const char* id : {"Mast", "Lidar"}) {
    for (const CDataColumn* column : workbook->GetDataset(id)->m_pDataFrame->GetColumns()) {
      ASSERT_FALSE(column->IsCalculated()) << column->GetID();
      EXPECT_NE(column->GetLabel(false), column->GetID()) << "a name of its own";
    }
  }
  const std::vector<std::string> before = ColumnLabels(*workbook);

  testing::CScratchFolder folder;
  const std::string path = folder.File("labels.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *workbook, testing::TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(ColumnLabels(*reopened), before);
}

// The older test workbooks, written by earlier releases from the loggers'
// files, show the labels an import of the same file gives.
TEST(WorkbookNamesReopen, OlderWorkbooksShowTheImportsLabels) {
  const struct {
    const char* m_sWorkbook;
    const char* m_sLoggerFile;
  } cases[] = {
      {"workbooks/mast_10min_demo.aeolyx", "generic/mast_10min_demo.csv"},
      {"workbooks/toa5_mast_demo.aeolyx", "campbell/toa5_mast_demo.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sWorkbook);
    const std::unique_ptr<CWorkbook> opened =
        OpenWorkbookFile(testing::TestDataPath(c.m_sWorkbook), testing::TestProgramHeader());
    ASSERT_NE(opened, nullptr);
    CWorkbook imported;
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {testing::TestDataPath(c.m_sLoggerFile)};
    AddDataToWorkbook(imported, request, {});
    ASSERT_FALSE(imported.GetDatasetIDs(false).empty());
    // Today's import adds calculated columns the older file lacks: the
    // columns of both, of the same kind, compare.
    std::set<std::string> importedLabels;
    for (const std::string& label : ColumnLabels(imported)) {
      importedLabels.insert(label);
    }
    std::size_t same = 0;
    for (const std::string& label : ColumnLabels(*opened)) {
      same += importedLabels.count(label);
    }
    EXPECT_GE(same, 30u);
    std::vector<std::string> differing;
    for (const std::string& id : opened->GetDatasetIDs(false)) {
      const CDataFrame& now = *imported.GetDataset(id)->m_pDataFrame;
      for (const CDataColumn* column : opened->GetDataset(id)->m_pDataFrame->GetColumns()) {
        const CDataColumn* fresh = now.FindColumnByID(column->GetID());
        // A column the earlier release typed otherwise is named otherwise.
        const bool sameKind = fresh != nullptr && fresh->GetType() == column->GetType() &&
                              fresh->GetSubtype() == column->GetSubtype() && fresh->GetHeight() == column->GetHeight();
        if (sameKind && fresh->GetLabel(false) != column->GetLabel(false)) {
          differing.push_back(column->GetID() + ": " + column->GetLabel(false) + " / " + fresh->GetLabel(false));
        }
      }
    }
    EXPECT_EQ(differing, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
