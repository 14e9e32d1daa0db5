// The WRA CSV export: whole days around the data, the mean speed, direction
// and temperature columns with their standard deviations and the quality
// codes of their flags.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using aeolyx_engine_lib::testing_support::M;
using testing::AddExportDataset;
using testing::CExportReceiver;
using testing::SetFlag;
using testing::SplitFields;
using testing::SplitLines;
constexpr std::int64_t kFirstDataRow = 60;  // 10:00

// M1: 36 ten-minute steps from 10:00 to 15:50 of 1 January 2020, with a
// speed, a direction and a temperature mean, each with its SD, and a speed
// without one.
class WRAExport : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_wra_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    CDataFrame& frame = *AddExportDataset(m_workbook, "M1", "2020-01-01T10:00:00Z", 36).m_pDataFrame;
    const auto add = [&frame](const std::string& id, EMeasurementType type, bool withSD) {
      CDataColumn& mean = testing::AddColumn(frame, id, ToCode(type), 1, 80.0f);
      mean.GetValuesForWriting(TestWriteKey()).assign(36, 5.0f);
      if (withSD) {
        CDataColumn& sd = testing::AddColumn(frame, id + "SD", ToCode(type), 2, 80.0f);
        sd.GetValuesForWriting(TestWriteKey()).assign(36, 0.5f);
        testing::Link(sd, mean, LINK_TO_MEAN);
        testing::Link(mean, sd, LINK_TO_STATISTIC);
      }
      return &mean;
    };
    m_pSpd = add("Spd", EMeasurementType::HWS, true);
    m_pDir = add("Dir", EMeasurementType::WD, true);
    m_pTmp = add("Tmp", EMeasurementType::TMP, true);
    m_pBare = add("Bare", EMeasurementType::HWS, false);
    m_settings.m_eFormat = EExportKind::WRA;
    m_settings.m_asDatasetIDs = {"M1"};
    m_settings.m_cDelimiter = ',';
    m_settings.m_sFileName = (m_folder / "out.csv").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::vector<std::vector<std::string>> Export() {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    EXPECT_EQ(exporter.ExportToTextFile(false, nullptr), kExportSucceeded);
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : SplitLines(testing::ReadTextFile(m_settings.m_sFileName))) {
      rows.push_back(SplitFields(line, ','));
    }
    return rows;
  }
  static std::vector<float>& Values(CDataColumn* column) { return column->GetValuesForWriting(TestWriteKey()); }
  static std::vector<float>& SDs(CDataColumn* column) {
    return column->FindLinkedColumnWithSubtype(2)->GetValuesForWriting(TestWriteKey());
  }

  fs::path m_folder;
  CWorkbook m_workbook;
  CDataColumn* m_pSpd = nullptr;
  CDataColumn* m_pDir = nullptr;
  CDataColumn* m_pTmp = nullptr;
  CDataColumn* m_pBare = nullptr;
  SFileExportSettings m_settings;
  std::shared_ptr<CExportReceiver> m_pReceiver = std::make_shared<CExportReceiver>();
};

TEST_F(WRAExport, WholeDaysHeadingAndStepsOutsideTheData) {
  const std::vector<std::vector<std::string>> rows = Export();
  ASSERT_EQ(rows.size(), 145u);  // 144 ten-minute lines from 00:00 to 23:50
  // Groups by type (speeds, directions, temperatures); a column without SD
  // is left out.
  const std::string spd = m_pSpd->GetLabel(false);
  const std::string dir = m_pDir->GetLabel(false);
  const std::string tmp = m_pTmp->GetLabel(false);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Timestamp", spd, spd + " SD", spd + " Flag", dir, dir + " SD",
                                               dir + " Flag", tmp, tmp + " SD", tmp + " Flag"}));
  EXPECT_EQ(rows[1].at(0), "2020-01-01 00:00");
  EXPECT_EQ(rows[144].at(0), "2020-01-01 23:50");
  // Outside the data: value 0, SD 0, code -996.
  for (const std::size_t row : {1u, 60u, 97u, 144u}) {
    EXPECT_FLOAT_EQ(std::stof(rows[row].at(1)), 0.0f) << row;
    EXPECT_FLOAT_EQ(std::stof(rows[row].at(2)), 0.0f) << row;
    EXPECT_EQ(rows[row].at(3), "-996") << row;
  }
  EXPECT_FLOAT_EQ(std::stof(rows[61].at(1)), 5.0f);
  EXPECT_EQ(rows[61].at(3), "0");
  // With columns without SD: a value and a code, no SD field.
  m_settings.m_bExportWRAColumnsWithoutSD = true;
  const std::vector<std::vector<std::string>> all = Export();
  const std::string bare = m_pBare->GetLabel(false);
  EXPECT_EQ(std::vector<std::string>(all[0].begin() + 4, all[0].begin() + 6),
            (std::vector<std::string>{bare, bare + " Flag"}));
}

// The quality code of a step by its flags and whether its value and its SD
// are there: the first pattern of the table that any flag ID contains.
TEST_F(WRAExport, QualityCodesByFlagIDs) {
  const struct {
    const char* m_sCase;
    std::vector<std::string> m_asFlags;
    bool m_bValue;
    bool m_bSD;
    float m_fSD;  // the SD written
    const char* m_sCode;
  } cases[] = {
      {"icing before tower shading", {"Tower shading", "Icing"}, true, true, 0.5f, "-991"},
      {"tower maintenance", {"TOWER MAINTENANCE"}, true, true, 0.5f, "-998"},
      {"sensor failure", {"Sensor failure"}, true, true, 0.5f, "-997"},
      {"unknown", {"Unknown cause"}, true, true, 0.5f, "-990"},
      {"filler", {"filler"}, true, true, 0.5f, "-996"},
      {"a flag no pattern matches", {"Checked"}, true, true, 0.5f, "-1"},
      {"unflagged", {}, true, true, 0.5f, "0"},
      {"missing value with a flag", {"Checked"}, false, true, 0.5f, "-999"},
      // A missing value without flags is missing data, not good data.
      {"missing value without flags", {}, false, true, 0.5f, "-999"},
      {"missing SD without flags", {}, true, false, 0.0f, "-999"},
      {"synthesized without SD", {"synthesized data"}, true, false, 0.0f, "0"},
  };
  std::int64_t step = 0;
  for (const auto& c : cases) {
    for (const std::string& flag : c.m_asFlags) {
      SetFlag(*m_pSpd, flag, step, step);
    }
    Values(m_pSpd)[static_cast<std::size_t>(step)] = c.m_bValue ? 5.0f : M;
    SDs(m_pSpd)[static_cast<std::size_t>(step)] = c.m_bSD ? 0.5f : M;
    ++step;
  }
  const std::vector<std::vector<std::string>> rows = Export();
  step = 0;
  for (const auto& c : cases) {
    const std::vector<std::string>& row = rows.at(static_cast<std::size_t>(kFirstDataRow + step + 1));
    EXPECT_EQ(row.at(3), c.m_sCode) << c.m_sCase;
    EXPECT_FLOAT_EQ(std::stof(row.at(2)), c.m_fSD) << c.m_sCase;
    // A missing value is never written as a number.
    EXPECT_EQ(row.at(1).empty(), !c.m_bValue) << c.m_sCase;
    ++step;
  }
  // The same codes step by step through the exporter's helper.
  CFlagQualityCodeTable table({{"missing", -999}, {"(icing|ice)", -991}, {"tower.*shad", -993}});
  const CTimeContext grid = m_pSpd->GetTimeContext();
  EXPECT_EQ(GetFlagQualityCode(table, grid, *m_pSpd, 0), -991);
  EXPECT_EQ(GetFlagQualityCode(table, grid, *m_pSpd, 5), -1);
  EXPECT_EQ(GetFlagQualityCode(table, grid, *m_pSpd, 8), -999);
}

// Synthesized data without an SD of its own gets a nominal one by type.
TEST_F(WRAExport, SynthesizedDataTakesANominalSD) {
  for (CDataColumn* column : {m_pSpd, m_pDir, m_pTmp}) {
    SetFlag(*column, "synthesized", 0, 0);
    SDs(column)[0] = M;
  }
  const std::vector<std::string> row = Export().at(kFirstDataRow + 1);
  EXPECT_FLOAT_EQ(std::stof(row.at(2)), 0.0f);
  EXPECT_FLOAT_EQ(std::stof(row.at(5)), 1.0f);
  EXPECT_FLOAT_EQ(std::stof(row.at(8)), 0.1f);
  EXPECT_EQ(row.at(3) + row.at(6) + row.at(9), "000");
}

// A specified range inside the data narrows the export to its whole days.
TEST_F(WRAExport, SpecifiedRangeInsideTheData) {
  CDataFrame& frame = *AddExportDataset(m_workbook, "Long", "2020-01-01T10:00:00Z", 432).m_pDataFrame;
  testing::AddColumn(frame, "Spd", ToCode(EMeasurementType::HWS), 1, 80.0f);
  m_settings.m_asDatasetIDs = {"Long"};
  m_settings.m_bExportWRAColumnsWithoutSD = true;
  EXPECT_EQ(Export().size(), 4u * 144u + 1u);  // 1 to 4 January
  m_settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  m_settings.m_drSpecifiedDateRange =
      CDateRange(testing::T("2020-01-02T12:00:00Z"), testing::T("2020-01-03T06:00:00Z"));
  const std::vector<std::vector<std::string>> rows = Export();
  ASSERT_EQ(rows.size(), 2u * 144u + 1u);
  EXPECT_EQ(rows[1].at(0), "2020-01-02 00:00");
  EXPECT_EQ(rows.back().at(0), "2020-01-03 23:50");
}

TEST(FlagQualityCodeTable, PatternsCompiledOnceAndTheFirstEntryWins) {
  CFlagQualityCodeTable table({{"missing", -999}, {"(icing|ice)", -991}, {"tower.*shad", -993}});
  EXPECT_EQ(table.GetCodeOfFlags(std::vector<std::string>{"Tower Shading", "ICE"}), -991);
  EXPECT_EQ(table.GetCodeOfFlags(std::vector<std::string>{"Missing data", "Icing"}), -999);
  EXPECT_EQ(table.GetCodeOfFlags(std::vector<std::string>{"Checked"}), -1);
  EXPECT_EQ(table.GetFirstEntryMatching("tower shadow"), 2u);
  EXPECT_EQ(table.GetFirstEntryMatching("Checked"), 3u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
