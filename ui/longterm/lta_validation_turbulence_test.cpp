// The validation spreadsheet's turbulence at 15 m/s, of the Campbell mast
// as logged (its speeds' standard deviations give a turbulence intensity)
// and of the same mast without a standard deviation column: a mean and an
// SD of the turbulence where there is one, and no figure where the mast
// measured none, where 0.000 would read as a measured calm.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/lta_summary_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/longterm/dlg_lta_aggregate_results.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;

constexpr int kMeanTurbulenceColumn = 23;
constexpr int kTurbulenceSDColumn = 24;

struct SMastCase {
  const char* m_szName;
  bool m_bWithSD;
};

class ValidationTurbulence : public ::testing::TestWithParam<SMastCase> {
 protected:
  void SetUp() override {
    const std::string mastID = testing::MakeMastWithLongReference(m_workbook);
    if (!GetParam().m_bWithSD) {
      // Neither the standard deviations nor a turbulence intensity of them.
      auto& columns = m_workbook.GetDataset(mastID)->m_pDataFrame->GetColumnSlotsForWriting(
          aeolyx_engine_lib::TestWriteKey());
      const auto before = columns.size();
      std::erase_if(columns, [](const auto& column) {
        return column->GetMeasurementSubtype() == EMeasurementSubtype::SD ||
               column->GetMeasurementType() == EMeasurementType::TI;
      });
      ASSERT_LT(columns.size(), before) << "the mast logged no standard deviation";
    }
    m_workbook.SetLongTermReferenceDatasets({testing::kLongReferenceID}, true);
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
    const std::int64_t id = changer.AddAdjustment(
        mastID, aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::DATASET,
                                                    testing::kLongReferenceID, 0));
    changer.SetAdjustmentSelected(id, true);
  }

  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
};

// The window's grid, and the formatter the report and the export write
// from, say the same: figures of three decimals with the deviation column,
// none without it.
TEST_P(ValidationTurbulence, TheTurbulenceAt15IsAFigureOnlyOfAMastThatMeasuredIt) {
  CDlgLTAAggregateResults dialog(m_workbook, nullptr);
  dialog.resize(1200, 800);
  dialog.show();
  ASSERT_TRUE(dialog.SelectEntry(1));
  QCoreApplication::processEvents();
  const auto& grid = *FindControlAs<CGridFormattedData>(dialog, CDlgLTAAggregateResults::kValidationID);
  ASSERT_EQ(grid.GetNumberOfRows(), 1);
  CGridFormatterLTAValidationSpreadsheet written(m_workbook, m_workbook.GetSpy().GetSelectedAdjustmentIDs());
  ASSERT_EQ(written.GetColumnHeadingText(kMeanTurbulenceColumn, 0), QStringLiteral("Onsite Orig Mean TI @ 15m/s"));
  ASSERT_EQ(written.GetColumnHeadingText(kTurbulenceSDColumn, 0), QStringLiteral("Onsite Orig SD of TI @ 15m/s"));
  static const QRegularExpression kFigure(QStringLiteral("^[0-9]+\\.[0-9]{3}$"));
  for (const int col : {kMeanTurbulenceColumn, kTurbulenceSDColumn}) {
    SCOPED_TRACE(col);
    const QString shown = grid.GetText(col, 0);
    EXPECT_EQ(written.GetCellText(col, 0), shown) << "written otherwise than shown";
    if (GetParam().m_bWithSD) {
      EXPECT_TRUE(kFigure.match(shown).hasMatch()) << shown.toStdString();
    } else {
      EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    }
  }
  // The speed columns are the mast's either way.
  EXPECT_FALSE(grid.GetText(16, 0).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Masts, ValidationTurbulence,
                         ::testing::Values(SMastCase{"with its SD columns", true},
                                           SMastCase{"without an SD column", false}),
                         [](const ::testing::TestParamInfo<SMastCase>& info) {
                           return std::string(info.param.m_bWithSD ? "WithSD" : "WithoutSD");
                         });

}  // namespace
}  // namespace ui
