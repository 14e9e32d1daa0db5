// Every table of the Tables window's catalogue, of a mast's vane whose
// weighting speed is missing at every step, against the same mast with
// that vane weighted by a measured speed: the vane's mean (a mean of wind
// vectors) is no figure, so a cell is the same on both masts or empty on
// the first where the second shows a figure, never a number there (such
// as "0.0", which reads as north). A table joins by its catalogue entry.

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/vane_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/grid_formatter.h"
#include "ui/analysis/table_catalogue.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

namespace model = aeolyx_engine_lib::testing;

struct STableCells {
  std::string m_sTitle;
  std::vector<std::vector<QString>> m_aRows;
};

// Each dataset table of the catalogue, generated for the vane without its
// speed (and binned by the measured speed), as its cells' texts.
std::vector<STableCells> TablesOfTheVane(aeolyx_engine_lib::CWorkbook& workbook,
                                         const aeolyx_engine_lib::CDataFrame& frame) {
  aeolyx_engine_lib::CVizadivaSettings settings;
  settings.m_idDataset = "Mast";
  settings.m_kValueColumn = frame.FindColumnByID(model::kVaneWithoutItsSpeed)->GetTriKey();
  settings.m_kWDColumn = settings.m_kValueColumn;
  settings.m_kBinColumn = frame.FindColumnByID("WS80")->GetTriKey();
  settings.m_iSectors = 12;
  settings.m_FilterCriteria = aeolyx_engine_lib::CFilterCriteria(workbook);
  std::vector<STableCells> tables;
  for (const std::shared_ptr<SFormatterWithVizadivaBase>& entry : MakeTableCatalogue()) {
    const std::shared_ptr<aeolyx_engine_lib::CVizadivaDiscerning> unit = entry->GetVizadiva();
    const std::shared_ptr<CGridFormatter> formatter = entry->GetFormatter();
    if (!entry->IsOfferedFor(false) || unit == nullptr || formatter == nullptr) {
      continue;
    }
    unit->Generate(workbook, settings);
    STableCells& table = tables.emplace_back();
    table.m_sTitle = entry->m_strTitle;
    for (int row = 0; row < formatter->GetNumberOfRows(); ++row) {
      std::vector<QString>& cells = table.m_aRows.emplace_back();
      for (int col = 0; col < formatter->GetNumberOfColumns(); ++col) {
        cells.push_back(formatter->GetCellText(col, row));
      }
    }
  }
  return tables;
}

TEST(TablesOfAVaneWithoutItsSpeed, EveryTableLeavesItsMeanEmpty) {
  const testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook without;
  const std::vector<STableCells> tablesWithout =
      TablesOfTheVane(without, model::AddMastOfTwoVanes(without, 190.0f, 210.0f));
  aeolyx_engine_lib::CWorkbook with;
  aeolyx_engine_lib::CDataFrame& frame = model::AddMastOfTwoVanes(with, 190.0f, 210.0f);
  frame.FindColumnByID(model::kVaneWithoutItsSpeed)
      ->GetColumnExpressionsForWriting(aeolyx_engine_lib::TestWriteKey())
      .insert_or_assign(aeolyx_engine_lib::ASSOCIATED_HWS_COLUMN, model::ExpressionNaming("WS80"));
  const std::vector<STableCells> tablesWith = TablesOfTheVane(with, frame);
  ASSERT_EQ(tablesWithout.size(), tablesWith.size());
  ASSERT_GE(tablesWith.size(), 10u);  // a catalogue that lost its tables would compare nothing
  std::size_t emptied = 0;
  for (std::size_t t = 0; t < tablesWith.size(); ++t) {
    const STableCells& a = tablesWithout[t];
    const STableCells& b = tablesWith[t];
    SCOPED_TRACE(b.m_sTitle);
    ASSERT_EQ(a.m_aRows.size(), b.m_aRows.size());
    for (std::size_t r = 0; r < b.m_aRows.size(); ++r) {
      ASSERT_EQ(a.m_aRows[r].size(), b.m_aRows[r].size()) << "row " << r;
      for (std::size_t c = 0; c < b.m_aRows[r].size(); ++c) {
        if (a.m_aRows[r][c] == b.m_aRows[r][c]) {
          continue;
        }
        EXPECT_TRUE(a.m_aRows[r][c].isEmpty())
            << "row " << r << " cell " << c << ": '" << a.m_aRows[r][c].toStdString()
            << "' where the vane weighted by a speed reads '" << b.m_aRows[r][c].toStdString() << "'";
        ++emptied;
      }
    }
  }
  EXPECT_GT(emptied, 0u);
}

}  // namespace
}  // namespace ui
