// The dataset configuration dialog over the mast file, shown on a real X
// server and grabbed through it: on its Data Columns page, one wind speed
// selected, the frequency distribution, the diurnal profile and the monthly
// box plot of the column drawn in its colour under the list; on its
// Displacement Height page by direction, the rose of the sector heights.
// The pictures stay in AEOLYTE_SCREENSHOT_DIR. Run inside scripts/xsession; on
// any other platform the test is skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/lists/list_ctrl_data_column.h"
#include "widgets/screenshot_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/dataset/dlg_configure_dataset.h"
#include "ui/dataset/page_config_columns.h"
#include "ui/dataset/page_config_displacement_height.h"
#include "plotting/plot_polar_rose.h"
#include "ui/plots/plot_boxplot.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_single_pdf.h"

namespace ui {
namespace {

using testing::Grab;
using testing::Pixel;

// How many pixels of the widget's area in the grabbed dialog have the colour.
int CountColour(const QImage& image, const QWidget& dialog, const QWidget& widget, platform::ColorRef colour) {
  int nCount = 0;
  for (int y = 0; y < widget.height(); ++y) {
    for (int x = 0; x < widget.width(); ++x) {
      if (Pixel(image, widget.mapTo(&dialog, QPoint(x, y))) == colour) {
        ++nCount;
      }
    }
  }
  return nCount;
}

// At its least size, in the program's font, the basic properties and the
// columns pages show every text whole: where the screen is smaller they
// scroll inside the dialog.
TEST(ConfigureDatasetScreenshot, ThePagesShowTheirTextsWholeAtTheLeastSize) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  const testing::CProgramFontGuard font;
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{"/nonexistent"};
  testing::CMastFileParts parts;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& mast = testing::ImportAsDataset(workbook, parts.Write("mast.csv", 1, 2000));
  CDlgConfigureDataset dialog(workbook, mast.m_sDatasetID, 0, nullptr);
  dialog.show();
  dialog.resize(dialog.minimumSize());
  const char* const pictures[] = {"configure_dataset_least_basic_properties.png", "configure_dataset_least_columns.png"};
  for (int nPage = 0; nPage < 2; ++nPage) {
    SCOPED_TRACE(nPage);
    dialog.GetSheet().SetActivePage(nPage);
    QCoreApplication::sendPostedEvents();
    Grab(dialog, pictures[nPage]);
    EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
  }
}

TEST(ConfigureDatasetScreenshot, TheSelectedColumnsThreeGraphsAreDrawnInItsColour) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{"/nonexistent"};
  testing::CMastFileParts parts;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& mast = testing::ImportAsDataset(workbook, parts.Write("mast.csv", 1, 2000));
  CDlgConfigureDataset dialog(workbook, mast.m_sDatasetID, 0, nullptr);
  dialog.resize(1200, 800);
  dialog.show();
  dialog.GetSheet().SetActivePage(1);
  auto& page = dynamic_cast<CPageConfigColumns&>(*dialog.GetPages().at(1));
  const auto columns = mast.m_pDataFrame->GetColumns();
  int nSpeed = -1;
  for (std::size_t n = 0; n < columns.size() && nSpeed < 0; ++n) {
    if (columns[n]->GetType() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS) &&
        columns[n]->GetSubtype() == 1) {
      nSpeed = static_cast<int>(n);
    }
  }
  ASSERT_GE(nSpeed, 0) << "the mast file has a mean wind speed";
  page.GetList().ClearSelection();
  page.GetList().SetItemSelected(nSpeed, true);
  page.WaitForBackgroundWork();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  const QImage image = Grab(dialog, "configure_dataset_columns.png");

  const platform::ColorRef colour = DisplayColor(*columns[static_cast<std::size_t>(nSpeed)]);
  const QWidget* graphs[] = {&page.GetPDFPlot(), &page.GetDiurnalPlot(), &page.GetBoxPlot()};
  for (const QWidget* pGraph : graphs) {
    ASSERT_TRUE(pGraph->isVisible());
    ASSERT_GT(pGraph->width(), 100);
    EXPECT_GT(CountColour(image, dialog, *pGraph, colour), 20) << pGraph->metaObject()->className();
  }
  // The graphs sit side by side under the list.
  const QRect list = page.GetList().geometry();
  for (const QWidget* pGraph : graphs) {
    EXPECT_GE(pGraph->geometry().top(), list.bottom()) << pGraph->metaObject()->className();
  }
}

// Heights rising round the compass: the rose's line reaches further out in
// the north-west than in the north-east.
TEST(ConfigureDatasetScreenshot, TheDisplacementHeightRoseShowsTheSectorHeights) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{"/nonexistent"};
  testing::CMastFileParts parts;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& mast = testing::ImportAsDataset(workbook, parts.Write("mast.csv", 1, 2000));
  auto& settings =
      mast.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_displacementHeightSettings;
  settings.m_eVariation = aeolyx_engine_lib::EDisplacementHeightVariation::VARIES_BY_SECTOR;
  settings.m_afSectorHeights.clear();
  for (int n = 0; n < 12; ++n) {
    settings.m_afSectorHeights.push_back(1.0f + 0.5f * static_cast<float>(n));
  }
  settings.m_fHeight = 3.0f;
  CDlgConfigureDataset dialog(workbook, mast.m_sDatasetID, 0, nullptr);
  dialog.resize(1200, 800);
  dialog.show();
  dialog.GetSheet().SetActivePage(3);
  auto& page = dynamic_cast<CPageConfigDisplacementHeight&>(*dialog.GetPages().at(3));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  const QImage image = Grab(dialog, "configure_dataset_displacement_height.png");

  const plotting::MPlotRose& rose = *page.GetRose();
  ASSERT_TRUE(rose.isVisible());
  ASSERT_GT(rose.width(), 200);
  ASSERT_GT(rose.height(), 200);
  constexpr platform::ColorRef kLine = 0xFFB7B7;
  EXPECT_GT(CountColour(image, dialog, rose, kLine), 40) << "the sector heights' line";
  // Left of the centre above it (north-west, the highest sectors) against
  // right of it (north-east, the lowest).
  int nWest = 0;
  int nEast = 0;
  for (int y = 0; y < rose.height() / 2; ++y) {
    for (int x = 0; x < rose.width(); ++x) {
      if (Pixel(image, rose.mapTo(&dialog, QPoint(x, y))) == kLine) {
        ++(x < rose.width() / 2 ? nWest : nEast);
      }
    }
  }
  EXPECT_GT(nWest, nEast);
}

}  // namespace
}  // namespace ui
