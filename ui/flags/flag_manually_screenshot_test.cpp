// Flag Manually over the two demo masts on a real X server, grabbed
// through it: a drag on the lower pane inverts the pane under the selected
// steps and nowhere else, and a table cell of a flagged step shows its
// flag's colour. The pictures stay in AEOLYTE_SCREENSHOT_DIR. Run inside
// scripts/xsession; on any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QtTest/QTest>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/screenshot_test_helper.h"
#include "ui/flags/dlg_flag_manually.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::SDateTime;
using testing::Grab;
using testing::Pixel;

constexpr platform::ColorRef kIcing = 0xFF8000;

SDateTime StepCentre(const CDataFrame& frame, std::int64_t index) {
  const std::int64_t step = frame.GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond;
  return date_time_functions::AddTicks(frame.GetStart(), index * step + step / 2);
}

TEST(FlagManuallyScreenshot, ADragInvertsThePaneUnderTheStepsAndFlaggedCellsShowTheirFlag) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CDataFrame& frame = *workbook.m_apDatasets.front()->m_pDataFrame;
  {
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    frame.GetFlagManagerForWriting(changer.WriteKey()).AddFlagIfNew(CFlag("Icing", kIcing, false, true, ""));
    for (auto* pColumn : frame.GetColumns()) {
      pColumn->GetFlaggedSegmentsForWriting(changer.WriteKey())
          .AddSegments("Icing", aeolyx_engine_lib::CSegmentChain(frame, aeolyx_engine_lib::CSegment(140, 150)));
    }
  }
  CDlgFlagManually dialog(workbook, {}, nullptr);
  dialog.resize(1300, 850);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.GetPlot().ZoomToDateRange(
      aeolyx_engine_lib::CDateRange(StepCentre(frame, 100), StepCentre(frame, 136)));
  auto& pane = dialog.GetPlot().GetLowerPane();
  const int y = pane.GetPlotRect().nTop + 3;
  const auto pixelOf = [&](std::int64_t index) {
    return QPoint(pane.XToPixel(pane.TimeToX(StepCentre(frame, index))), y);
  };
  const QPoint from = pixelOf(105);
  const QPoint to = pixelOf(112);
  QTest::mousePress(&pane, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&pane, (from + to) / 2);
  QTest::mouseMove(&pane, to);
  QTest::mouseRelease(&pane, Qt::LeftButton, Qt::NoModifier, to);
  ASSERT_TRUE(dialog.HasSelection());
  const QImage selected = Grab(dialog, "flag_manually_selection.png");
  // The same pane without the selection: the band of table rows and the
  // grid stay as they were.
  pane.SetMarkedDateRange(aeolyx_engine_lib::CDateRange());
  pane.update();
  const QImage unselected = Grab(dialog, "flag_manually_unselected.png");
  const auto at = [&](std::int64_t index) { return pane.mapTo(&dialog, pixelOf(index)); };
  for (const std::int64_t inside : {106, 109, 111}) {
    EXPECT_EQ(Pixel(selected, at(inside)), Pixel(unselected, at(inside)) ^ 0xFFFFFFu) << "step " << inside;
  }
  for (const std::int64_t outside : {101, 118}) {
    EXPECT_EQ(Pixel(selected, at(outside)), Pixel(unselected, at(outside))) << "step " << outside;
  }

  // The table's rows of the flagged steps, in the flag's colour.
  auto& table = dialog.GetTable();
  table.SetTopRow(138);
  const QImage cells = Grab(dialog, "flag_manually_table.png");
  const QRect flagged = table.GetCellRect(0, 144);
  const QRect unflagged = table.GetCellRect(0, 153);
  ASSERT_FALSE(flagged.isEmpty());
  ASSERT_FALSE(frame.GetColumns().front()->GetFlaggedSegments().GetFlagsAtIndex(144).empty());
  // The mast's own definition of the flag, when it has one, keeps its colour.
  const platform::ColorRef icing = frame.GetFlagManager().FindFlag("Icing")->m_iColor;
  EXPECT_EQ(Pixel(cells, table.viewport()->mapTo(&dialog, flagged.topLeft() + QPoint(2, 2))), icing);
  EXPECT_NE(Pixel(cells, table.viewport()->mapTo(&dialog, unflagged.topLeft() + QPoint(2, 2))), icing);

  // At its least size the legend, a quarter of the plot's width, elides
  // what it cannot show whole: no text is cut.
  dialog.resize(dialog.minimumSize());
  Grab(dialog, "flag_manually_least_size.png");
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});

  // After the scroll every heading is whole in its column: the label
  // ("Spd 80m A SD") and the units, in the table's font.
  const QFontMetrics metrics(table.GetQFont(-1));
  ASSERT_GT(table.GetNumberOfColumns(), 3);
  for (int col = 0; col < table.GetNumberOfColumns(); ++col) {
    const QString label = table.GetCell(col, -2).GetDisplayText();
    EXPECT_EQ(label.toStdString(), frame.FindColumnByID(dialog.GetTableColumnIDs()[col])->GetLabel(false)) << col;
    for (const int row : {-2, -1}) {
      EXPECT_LE(metrics.horizontalAdvance(table.GetCell(col, row).GetDisplayText()) + 4, table.GetColumnWidth(col))
          << label.toStdString();
    }
  }
}

}  // namespace
}  // namespace ui
