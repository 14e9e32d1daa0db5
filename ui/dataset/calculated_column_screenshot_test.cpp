// The calculated-column definition dialog on its rotor-equivalent wind
// speed pane over the mast file, shown on a real X server and grabbed
// through it: the sky around the rotor, the rotor's white outline and the
// chords between the slices. The picture stays in AEOLYTE_SCREENSHOT_DIR.
// Run inside scripts/xsession; on any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>

#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "plotting/diagrams/rews_diagram.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/dataset/dlg_calculated_column_definition.h"
#include "ui/dataset/subdlg_cc_rews.h"

namespace ui {
namespace {

using testing::Grab;
using testing::Pixel;

TEST(CalculatedColumnScreenshot, TheRotorPaneDrawsTheDiscAndItsSlices) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  testing::CMastFileParts parts;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& mast = testing::ImportAsDataset(workbook, parts.Write("mast.csv", 1, 145));
  CDlgCalculatedColumnDefinition dialog(mast.m_pDataFrame.get(), nullptr, std::string(), nullptr);
  dialog.resize(1100, 720);
  dialog.show();
  auto* pClass = FindControlAs<CComboBoxOfIntegers>(dialog, CDlgCalculatedColumnDefinition::kClassComboID);
  ASSERT_NE(pClass, nullptr);
  ASSERT_TRUE(pClass->SelectItemData(17));
  emit pClass->activated(pClass->currentIndex());
  const QImage image = Grab(dialog, "rews_pane.png");

  auto* pPane = dynamic_cast<CSubdlgCCREWS*>(dialog.FindSubdlg(17));
  ASSERT_NE(pPane, nullptr);
  const plotting::CDiagramREWS& diagram = pPane->GetDiagram();
  ASSERT_TRUE(diagram.isVisible());
  ASSERT_GT(diagram.m_fMetresPerPixel, 0.0f);
  ASSERT_GE(diagram.m_afHeights.size(), 2u);
  const auto at = [&](int x, int y) { return diagram.mapTo(&dialog, QPoint(x, y)); };
  const float hub = diagram.m_fHubHeight;
  const float radius = diagram.m_fRotorDiameter / 2.0f;
  // Sky beside the top of the disc, its white outline at the top.
  EXPECT_EQ(Pixel(image, at(diagram.XOfOffset(-radius) - 6, diagram.YOfHeight(hub + radius) + 2)),
            platform::MakeColorRef(148, 207, 252));
  const platform::ColorRef top = Pixel(image, at(diagram.XOfOffset(0.0f), diagram.YOfHeight(hub + radius)));
  const platform::ColorRef belowTop = Pixel(image, at(diagram.XOfOffset(0.0f), diagram.YOfHeight(hub + radius) + 1));
  EXPECT_TRUE(top == platform::kWhite || belowTop == platform::kWhite);
  // The chord between the two highest slices, off the tower.
  const float middle = (diagram.m_afHeights[0] + diagram.m_afHeights[1]) / 2.0f;
  ASSERT_LT(std::fabs(middle - hub), radius);
  const float fromCentre = middle - hub;
  const float halfChord = std::sqrt(radius * radius - fromCentre * fromCentre);
  EXPECT_EQ(Pixel(image, at(diagram.XOfOffset(-halfChord / 2.0f), diagram.YOfHeight(middle))),
            platform::MakeColorRef(229, 229, 229));
}

}  // namespace
}  // namespace ui
