// Every table kind a report makes, of a mast with a vane whose weighting
// speed is missing at every step, against the same mast with that vane
// weighted by a measured speed: the vane's mean (a mean of wind vectors)
// is no figure, so a cell is the same on both masts or empty on the first
// where the second shows a figure, never a number there (such as "0.0",
// which reads as north). A table joins by its kind.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/vane_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_html_rows_test_helpers.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_table_elements.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

namespace model = aeolyx_engine_lib::testing;

// Each report table's rows of cells, by kind, of the mast.
std::vector<std::vector<std::vector<std::string>>> ReportTables(aeolyx_engine_lib::CWorkbook& workbook) {
  const aeolyx_engine_lib::CFilterCriteria filter(workbook);
  aeolyx_engine_lib::CReportDefinition definition;
  CReportGenerator generator(workbook, {"Mast"}, aeolyx_engine_lib::TriKey(), filter, definition);
  std::vector<std::vector<std::vector<std::string>>> tables;
  for (const std::int32_t kind : GetReportTableKinds()) {
    tables.push_back(testing::RowsOfHtml(MakeReportTable(generator, kind, 8).strOutput));
  }
  return tables;
}

TEST(ReportVaneWithoutItsSpeed, EveryTableLeavesItsMeanEmpty) {
  const testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook without;
  model::AddMastOfTwoVanes(without, 190.0f, 210.0f);
  aeolyx_engine_lib::CWorkbook with;
  aeolyx_engine_lib::CDataFrame& frame = model::AddMastOfTwoVanes(with, 190.0f, 210.0f);
  frame.FindColumnByID(model::kVaneWithoutItsSpeed)
      ->GetColumnExpressionsForWriting(aeolyx_engine_lib::TestWriteKey())
      .insert_or_assign(aeolyx_engine_lib::ASSOCIATED_HWS_COLUMN, model::ExpressionNaming("WS80"));
  const std::vector<std::int32_t> kinds = GetReportTableKinds();
  const auto tablesWithout = ReportTables(without);
  const auto tablesWith = ReportTables(with);
  ASSERT_EQ(tablesWithout.size(), kinds.size());
  ASSERT_EQ(tablesWith.size(), kinds.size());
  std::size_t emptied = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    SCOPED_TRACE(GetReportTableKindName(kinds[k]));
    const auto& rowsWithout = tablesWithout[k];
    const auto& rowsWith = tablesWith[k];
    ASSERT_EQ(rowsWithout.size(), rowsWith.size());
    for (std::size_t r = 0; r < rowsWith.size(); ++r) {
      ASSERT_EQ(rowsWithout[r].size(), rowsWith[r].size()) << "row " << r;
      for (std::size_t c = 0; c < rowsWith[r].size(); ++c) {
        const std::string& cell = rowsWithout[r][c];
        if (cell == rowsWith[r][c]) {
          continue;
        }
        EXPECT_TRUE(cell.empty()) << "row " << r << " cell " << c << ": '" << cell << "' where the vane weighted by a "
                                  << "speed reads '" << rowsWith[r][c] << "'";
        ++emptied;
      }
    }
  }
  // Tables that lost the vane's mean would compare nothing.
  EXPECT_GT(emptied, 0u);
}

}  // namespace
}  // namespace ui
