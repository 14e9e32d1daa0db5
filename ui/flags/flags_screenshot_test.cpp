// The Define Flags dialog over the two demo masts, shown on a real X
// server and grabbed through it: the colour column shows each flag's
// colour, also on a selected row. The picture stays in
// AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on any other
// platform the test is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtTest/QTest>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "ui/common/application_services_test_helper.h"
#include "ui/common/control_test_helpers.h"
#include "ui/common/lists/list_ctrl_flag_properties.h"
#include "ui/common/screenshot_test_helper.h"
#include "ui/flags/dlg_define_flags.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;
using testing::Control;
using testing::Grab;
using testing::Pixel;

TEST(FlagsScreenshot, DefineFlagsShowsEveryFlagInItsColour) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  {
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    for (const auto& pDataset : workbook.m_apDatasets) {
      pDataset->m_pDataFrame->GetFlagManagerForWriting(changer.WriteKey())
          .AddFlagIfNew(CFlag("Rime", platform::MakeColorRef(0, 128, 255), true, false, ""));
    }
  }
  const auto& flags = workbook.m_apDatasets.front()->m_pDataFrame->GetFlagManager();
  CDlgDefineFlags dialog(&workbook, flags.GetFlagList(), flags.GetSpecialPurposeFlagIDs(), {});
  dialog.resize(900, 560);
  dialog.show();
  auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
  const int nSelected = 0;
  list.SetItemSelected(nSelected, true);
  const QImage image = Grab(dialog, "define_flags.png");
  ASSERT_EQ(list.GetItemCount(), static_cast<int>(flags.GetFlagList().size()));
  for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
    SCOPED_TRACE(nRow);
    const QRect cell = list.visualRect(list.model()->index(nRow, 1));
    const QPoint at = list.viewport()->mapTo(&dialog, cell.center());
    EXPECT_EQ(Pixel(image, at), flags.GetFlagList()[static_cast<std::size_t>(nRow)].m_iColor);
  }
}

}  // namespace
}  // namespace ui
