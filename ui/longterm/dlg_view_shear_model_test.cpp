/*
 * Shows the shear model window on an imported mast dataset and compares what its controls hold
 * with values worked out separately from the same frame. The fixture prepares the model, Open
 * takes the window through its sequence of calls, and the tests read the controls by ID or through
 * the dialog's accessors. Changes to the model have to come before Open, because the window reads
 * it while being built and shown.
 */
#include "ui/longterm/dlg_view_shear_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>

#include <memory>
#include <tuple>
#include <string>

#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/history/shear_model_texts.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/plots/plot_wind_shear_profile.h"
#include "ui/revise/revise_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_shear_model_layers.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

namespace texts = aeolyx_engine_lib::modification_texts;

// The Campbell mast (speeds at 40, 60 and 80 m) with a shear model of three
// layers, notes and a filter.
class ShearModelViewerTest : public ::testing::Test {
 protected:
  // The frame pointer is borrowed from m_workbook, a fixture member that outlives the dialogs made
  // in the test bodies. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
    m_pFrame = m_workbook.GetDataset(m_workbook.GetDatasetIDs(false).front())->m_pDataFrame.get();
    aeolyx_engine_lib::CShearModel& model = m_pFrame->GetShearModel();
    ASSERT_TRUE(model.AddHeightLayer(50.0f));
    ASSERT_TRUE(model.AddHeightLayer(20.0f));
    model.UpdateLayerNames();
    // The row and layer numbers in the tests rely on exactly three layers.
    ASSERT_EQ(model.GetHeightLayers().size(), 3u);
    model.m_sNotes = "Fitted on the summer months";
  }
  // Profiles come before show(), and pending events are processed so that the controls are filled
  // and laid out when the caller gets the dialog.
  std::unique_ptr<CDlgViewShearModel> Open() {
    auto pDialog = std::make_unique<CDlgViewShearModel>(*m_pFrame, nullptr);
    pDialog->GenerateProfiles();
    pDialog->show();
    QCoreApplication::processEvents();
    return pDialog;
  }
  static QString Text(const QWidget& dialog, int nID) { return FindControlAs<QLabel>(dialog, nID)->text(); }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CDataFrame* m_pFrame = nullptr;
};

// The texts, the layers last first with the composite's exponents, and
// the plot and table of the frame's composite profiles.
TEST_F(ShearModelViewerTest, ShowsTheModelOfTheFrame) {
  auto pDialog = Open();
  const aeolyx_engine_lib::CShearModel& model = m_pFrame->GetShearModel();
  EXPECT_EQ(Text(*pDialog, CDlgViewShearModel::kDatasetID).toStdString(), m_pFrame->GetDescription());
  // The comparison above would also hold for a blank description; this one requires the dataset's
  // ID in it.
  EXPECT_NE(Text(*pDialog, CDlgViewShearModel::kDatasetID).toStdString().find(" [" + m_pFrame->GetDatasetID() + "]"),
            std::string::npos);
  ASSERT_NE(model.GetFilterCriteria(), nullptr);
  const std::string filter = aeolyx_engine_lib::DescribeFilterCriteria(*model.GetFilterCriteria(), *m_pFrame, false);
  EXPECT_EQ(Text(*pDialog, CDlgViewShearModel::kFilterID).toStdString(), filter.empty() ? "<none>" : filter);
  EXPECT_EQ(Text(*pDialog, CDlgViewShearModel::kNotesID), QStringLiteral("Fitted on the summer months"));

  aeolyx_engine_lib::CVizadivaWindShearProfileComposite composite;
  // The expected exponents come from a composite of the test's own, made from the same frame and
  // model.
  composite.Generate(*m_pFrame, model);
  const CListCtrlShearModelLayers& list = pDialog->GetLayersList();
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetColumnHeading(2), QStringLiteral("Modeled Shear Exponent"));
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    // Row 0 shows layer 2, row 1 layer 1 and row 2 layer 0.
    const std::size_t layer = static_cast<std::size_t>(2 - row);
    EXPECT_EQ(list.GetItemText(row, 0).toStdString(), model.GetHeightLayers()[layer].m_sName);
    EXPECT_EQ(list.GetItemText(row, 1).toStdString(),
              texts::GetLayerExponentSourceText(model, layer, *m_pFrame, true, {}));
    EXPECT_EQ(list.GetItemText(row, 2).toStdString(),
              texts::GetLayerExponentValueText(composite.GetLayerExponent(layer), model, layer));
    EXPECT_EQ(list.GetItemText(row, 3).toStdString(), texts::GetLayerExtrapolationSourceText(model, layer, *m_pFrame));
  }

  aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle caboodle;
  caboodle.GenerateVizadivas(*m_pFrame);
  CPlotWindShearProfile plot;
  plot.SetData(caboodle, -1);
  // Without this, two empty plots would pass the comparison of counts; the table's row count is
  // guarded the same way.
  EXPECT_GT(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(pDialog->GetProfilePlot().GetSeriesCount(), plot.GetSeriesCount());
  CGridFormatterWindShearProfileCompositeCaboodleSpeeds formatter(&caboodle);
  ASSERT_GT(formatter.GetNumberOfRows(), 0);
  EXPECT_EQ(pDialog->GetSpeedsTable().GetNumberOfRows(), formatter.GetNumberOfRows());
}

// A model without a filter says so; a layer index outside the model leaves
// its row empty.
TEST_F(ShearModelViewerTest, NoFilterAndNoLayer) {
  // Removed before Open, since the dialog's constructor sets the filter text once.
  m_pFrame->GetShearModel().SetFilterCriteria(nullptr);
  auto pDialog = Open();
  EXPECT_EQ(Text(*pDialog, CDlgViewShearModel::kFilterID), QStringLiteral("<none>"));
  auto& list = const_cast<CListCtrlShearModelLayers&>(pDialog->GetLayersList());
  // The layers are 0 to 2, so 7 is outside. Row 0 held the last layer's texts, so the checks show
  // that they are cleared.
  list.FillRow(0, 7, *m_pFrame);
  for (int column = 0; column < 4; ++column) {
    EXPECT_TRUE(list.GetItemText(0, column).isEmpty()) << column;
  }
}

// Two thirds of the width go to the table, up to 820 pixels; the window
// keeps its minimum size and the list's column widths come back.
TEST_F(ShearModelViewerTest, LayoutMinimumSizeAndColumnWidths) {
  // 2 * 1239 = 2478 is past the limit of 2460; 2 * 789 = 1578 is below it and gives 526.
  EXPECT_EQ(CDlgViewShearModel::GetTableWidth(1250), 820);
  EXPECT_EQ(CDlgViewShearModel::GetTableWidth(800), 526);
  {
    auto pDialog = Open();
    EXPECT_EQ(pDialog->minimumSize(), QSize(utilities::TwipsToPixelsX(13000), utilities::TwipsToPixelsY(7000)));
    // The plot gets what the table and 22 pixels leave: 1250 - 22 - 820 = 408. At 900 the table is
    // 1778 / 3 = 592, rounded down, and the plot 286. Qt would raise a width below the window's
    // minimum, so both figures need widths above it.
    for (const auto& [nWidth, nPlot, nTable] : {std::tuple{1250, 408, 820}, std::tuple{900, 286, 592}}) {
      pDialog->resize(nWidth, 700);
      QCoreApplication::processEvents();
      EXPECT_EQ(pDialog->GetProfilePlot().width(), nPlot) << nWidth;
      EXPECT_EQ(pDialog->GetSpeedsTable().width(), nTable) << nWidth;
      EXPECT_LE(pDialog->GetSpeedsTable().geometry().right(), nWidth);
      EXPECT_GT(pDialog->GetLayersList().geometry().top(), pDialog->GetProfilePlot().geometry().bottom());
    }
    // The width is saved when this dialog is destroyed at the end of the block, so the second
    // dialog is opened only after it.
    const_cast<CListCtrlShearModelLayers&>(pDialog->GetLayersList()).SetColumnWidth(1, 333);
  }
  auto pDialog = Open();
  EXPECT_EQ(pDialog->GetLayersList().GetColumnWidth(1), 333);
  // Column 0 was not resized here; checking it shows that the 333 went back to its own column.
  EXPECT_EQ(pDialog->GetLayersList().GetColumnWidth(0), 125);
}

}  // namespace
}  // namespace ui
