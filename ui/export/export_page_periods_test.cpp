// The export pages over a workbook of two masts of different periods,
// steps and names, with the second one chosen in the dialog before any of
// them is first shown: each page's interval is the chosen dataset's own,
// exports as it is, and the TAB file's title names that dataset.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/export/dlg_file_export_test_helper.h"
#include "ui/export/export_period_controls.h"

namespace ui {
namespace {

using namespace export_test;
using aeolyx_engine_lib::testing::SplitLines;

class ExportPagePeriodsTest : public DlgFileExportTest {
 protected:
  // The demo mast three years later and hourly (its steps on the hour
  // only), under another name: its dataset's ID.
  std::string ImportLaterHourlyMast() {
    std::ifstream source(aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
    const fs::path path = m_folder / "hourly_later_mast.csv";
    std::ofstream target(path, std::ios::binary);
    bool bHeader = true;
    for (std::string line; std::getline(source, line);) {
      // "dd/mm/yy hh:mm,..."
      if (bHeader) {
        target << line << "\n";
        bHeader = false;
      } else if (line.size() > 14 && line.compare(12, 2, "00") == 0) {
        target << line.replace(6, 2, "19") << "\n";
      }
    }
    target.close();
    return testing::ImportAsDataset(m_workbook, path.string()).m_sDatasetID;
  }
  void ChooseDataset(const std::string& datasetID) const {
    auto& datasets = Control<CComboBoxOfDatasets>(CDlgFileExport::kDatasetComboID);
    ASSERT_TRUE(datasets.SelectDatasetID(datasetID));
    emit datasets.activated(datasets.currentIndex());
    ASSERT_EQ(m_pDialog->GetDatasetID(), datasetID);
  }
};

TEST_F(ExportPagePeriodsTest, EachPageTakesThePeriodAndNameOfTheDatasetChosen) {
  const std::string first = ImportLaterHourlyMast();
  aeolyx_engine_lib::CDataset& chosen = Import("generic/mast_10min_demo.csv");
  Locate(chosen, 55.5, -8.25);
  ASSERT_NE(first, chosen.m_sDatasetID);
  const aeolyx_engine_lib::CDateRange period = chosen.m_pDataFrame->GetDateRange();
  const aeolyx_engine_lib::CDateRange other = m_workbook.GetDataset(first)->m_pDataFrame->GetDateRange();
  ASSERT_LT(period.GetEnd().GetTicks(), other.GetStart().GetTicks()) << "the periods do not overlap";
  const QDate start = utilities::ToPickerDateTime(period.GetStart()).date();
  const QDateTime end = utilities::ToPickerDateTime(period.GetEnd());
  Open(first);
  ChooseDataset(chosen.m_sDatasetID);

  struct SCase {
    EExportKind kind;
    const char* extension;
  };
  const SCase cases[] = {{EExportKind::TIME_SERIES, "txt"},     {EExportKind::WRA, "txt"},
                         {EExportKind::TAB, "tab"},             {EExportKind::LAYOUTRA, "csv"},
                         {EExportKind::WINDSIM_TWS, "tws"},     {EExportKind::METEODYN_TIMSIGMA, "timsigma"},
                         {EExportKind::WINDFARMER_WTI, "wti"},  {EExportKind::NETCDF, "nc"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto& page = Show<CPageExportBase>(c.kind);
    EXPECT_EQ(page.GetSettings().m_asDatasetIDs, std::vector<std::string>{chosen.m_sDatasetID});
    EXPECT_EQ(On<CAeolyxDateCtrl>(page, CExportPeriodControls::kStartDateID).date(), start);
    // A whole-days page shows the last day the period covers.
    const QDate shownEnd = On<CAeolyxDateCtrl>(page, CExportPeriodControls::kEndDateID).date();
    EXPECT_TRUE(shownEnd == end.date() || shownEnd == end.addSecs(-1).date()) << shownEnd.toString().toStdString();

    if (c.kind == EExportKind::WRA) {
      // Its whole days start at midnight, before this mast's first step.
      continue;
    }
    On<QRadioButton>(page, CExportPeriodControls::kIntervalID).click();
    ASSERT_EQ(page.GetSettings().m_eDateRangeType, aeolyx_engine_lib::EDateRangeType::SPECIFIC_DATE_RANGE);
    EXPECT_FALSE(page.HasCheckError()) << page.GetCheckMessage();
    // A netCDF file is no text to preview.
    EXPECT_EQ(page.GetPreviewText().empty(), c.kind == EExportKind::NETCDF);
    // The file the page's settings make, as the next program reads it.
    SFileExportSettings settings = page.GetSettings();
    settings.m_sFileName = (m_folder / (std::string("interval.") + c.extension)).string();
    aeolyx_engine_lib::CWorkbookExporter exporter(m_workbook, settings);
    EXPECT_EQ(exporter.ExportToTextFile(false, nullptr), aeolyx_engine_lib::kExportSucceeded);
    const std::string written = ReadFile(settings.m_sFileName);
    EXPECT_FALSE(written.empty());
    if (c.kind == EExportKind::TAB) {
      // The title line names the dataset the file is made of.
      ASSERT_FALSE(SplitLines(written).empty());
      EXPECT_EQ(SplitLines(written).front().rfind(chosen.m_sDatasetID + " | '", 0), 0u) << SplitLines(written).front();
    }
  }
}

}  // namespace
}  // namespace ui
