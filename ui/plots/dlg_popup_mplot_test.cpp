// The pop-up plot window lends the caller's plot a window of its own and
// gives it back where it was.
#include "ui/plots/dlg_popup_mplot.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "plotting/plot_curvilinear.h"

namespace ui {
namespace {

// The plot is a child of the owner throughout the test except while the pop-up is open. The inner
// scope destroys the pop-up first, so that the return can be checked.
TEST(PopupPlot, ShowsTheCallersPlotInsideItsEdgesAndGivesItBack) {
  QWidget owner;
  auto* pPlot = new plotting::MPlotCurvilinear();
  pPlot->setParent(&owner);
  pPlot->setGeometry(10, 20, 200, 100);
  pPlot->AddLineSeries({1.0f, 2.0f, 3.0f}, 0x33CC80, "Power", "kW");
  owner.show();
  {
    CDlgPopupMPlot popup(*pPlot, "Power Curves", "WindowPlacement-TurbineOutputPowerCurves");
    popup.show();
    EXPECT_EQ(popup.windowTitle(), "Power Curves");
    EXPECT_EQ(popup.m_strPlacementSection, "WindowPlacement-TurbineOutputPowerCurves");
    // Two sizes show that the plot follows the window; processing events lets the layout place it
    // before its geometry is read.
    for (const QSize size : {QSize(500, 300), QSize(900, 600)}) {
      popup.resize(size);
      QApplication::processEvents();
      EXPECT_EQ(pPlot->parentWidget(), &popup);
      // QRect's right is the last column inside it, so a width of 500 puts the plot's at 500 - 1 -
      // 2 = 497.
      EXPECT_EQ(pPlot->geometry().right(), popup.width() - 1 - 2);
      EXPECT_EQ(pPlot->geometry().bottom(), popup.height() - 1 - 2);
    }
  }
  EXPECT_EQ(pPlot->parentWidget(), &owner) << "the plot outlives the window";
  EXPECT_EQ(pPlot->geometry(), QRect(10, 20, 200, 100));
  EXPECT_EQ(pPlot->GetSeriesCount(), 1u);
}

}  // namespace
}  // namespace ui
