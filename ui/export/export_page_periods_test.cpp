// The export pages over a workbook of two masts of different periods,
// steps and names, with the second one chosen in the dialog before any of
// them is first shown: each page's interval is the chosen dataset's own,
// exports as it is, and the TAB file's title names that dataset. The WRA
// page's interval is the whole days that hold the data; an interval
// without data holds the export back and says why.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include <functional>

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
  // A copy of the demo mast whose data lines ("dd/mm/yy hh:mm,...") the
  // filter keeps, edits or drops, imported and given a site: its dataset.
  aeolyx_engine_lib::CDataset& ImportDemoMastCopy(const char* name, const std::function<bool(std::string&)>& keep) {
    std::ifstream source(aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
    const fs::path path = m_folder / name;
    std::ofstream target(path, std::ios::binary);
    bool bHeader = true;
    for (std::string line; std::getline(source, line);) {
      if (bHeader || keep(line)) {
        target << line << "\n";
      }
      bHeader = false;
    }
    target.close();
    aeolyx_engine_lib::CDataset& dataset = testing::ImportAsDataset(m_workbook, path.string());
    aeolyx_engine_lib::testing::PlaceSite(*dataset.m_pDataFrame, 55.5, -8.25);
    return dataset;
  }
  // The demo mast three years later and hourly (its steps on the hour
  // only), under another name: its dataset's ID.
  std::string ImportLaterHourlyMast() {
    return ImportDemoMastCopy("hourly_later_mast.csv", [](std::string& line) {
      if (line.size() <= 14 || line.compare(12, 2, "00") != 0) {
        return false;
      }
      line.replace(6, 2, "19");
      return true;
    }).m_sDatasetID;
  }
  void ChooseDataset(const std::string& datasetID) const {
    auto& datasets = Control<CComboBoxOfDatasets>(CDlgFileExport::kDatasetComboID);
    ASSERT_TRUE(datasets.SelectDatasetID(datasetID));
    emit datasets.activated(datasets.currentIndex());
    ASSERT_EQ(m_pDialog->GetDatasetID(), datasetID);
  }
};

// The stamps of a WRA file's lines after its header are every ten minutes
// of the days from `first` to `last`.
void ExpectWholeDays(const std::string& written, const std::string& first, const std::string& last) {
  const std::vector<std::string> lines = SplitLines(written);
  ASSERT_GT(lines.size(), 1u);
  const QDate firstDay = QDate::fromString(QString::fromStdString(first), Qt::ISODate);
  const QDate lastDay = QDate::fromString(QString::fromStdString(last), Qt::ISODate);
  EXPECT_EQ(lines.size() - 1, static_cast<std::size_t>(firstDay.daysTo(lastDay) + 1) * 144u);
  EXPECT_EQ(lines[1].rfind(first + " 00:00,", 0), 0u) << lines[1];
  EXPECT_EQ(lines.back().rfind(last + " 23:50,", 0), 0u) << lines.back();
}

TEST_F(ExportPagePeriodsTest, EachPageTakesThePeriodAndNameOfTheDatasetChosen) {
  const std::string first = ImportLaterHourlyMast();
  // From 15:30 on its first day to midnight after its last.
  const aeolyx_engine_lib::CDataset& chosen =
      ImportDemoMastCopy("mast_10min_demo.csv", [](const std::string&) { return true; });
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
    if (c.kind == EExportKind::WRA) {
      // The whole days that hold the data, from the midnight before its
      // first step.
      ExpectWholeDays(written, "2016-01-09", "2016-01-10");
    }
    if (c.kind == EExportKind::TAB) {
      // The title line names the dataset the file is made of.
      ASSERT_FALSE(SplitLines(written).empty());
      EXPECT_EQ(SplitLines(written).front().rfind(chosen.m_sDatasetID + " | '", 0), 0u) << SplitLines(written).front();
    }
  }
}

// The WRA page on a mast from 15:30 on one day to 12:00 on the next: its
// own interval is both days, and "only the interval:" exports, with the
// Export button, every step of the days chosen, the steps without data
// marked as outside it (-996).
TEST_F(ExportPagePeriodsTest, TheWRAIntervalIsTheWholeDaysThatHoldTheData) {
  const aeolyx_engine_lib::CDataset& mast = ImportDemoMastCopy("mast_to_noon.csv", [](const std::string& line) {
    return line.compare(0, 8, "10/01/16") != 0 || line.compare(9, 5, "12:00") <= 0;
  });
  Open(mast.m_sDatasetID);
  auto& page = Show<CPageExportBase>(EExportKind::WRA);
  auto& startDate = On<CAeolyxDateCtrl>(page, CExportPeriodControls::kStartDateID);
  auto& endDate = On<CAeolyxDateCtrl>(page, CExportPeriodControls::kEndDateID);
  EXPECT_EQ(startDate.date().toString(Qt::ISODate).toStdString(), "2016-01-09");
  EXPECT_EQ(endDate.date().toString(Qt::ISODate).toStdString(), "2016-01-10") << "the last day, though not whole";
  On<QRadioButton>(page, CExportPeriodControls::kIntervalID).click();
  ASSERT_EQ(page.GetSettings().m_eDateRangeType, aeolyx_engine_lib::EDateRangeType::SPECIFIC_DATE_RANGE);

  const struct {
    QDate from;
    QDate to;
    const char* first;
    const char* last;
  } cases[] = {{QDate(2016, 1, 9), QDate(2016, 1, 10), "2016-01-09", "2016-01-10"},
               {QDate(2016, 1, 10), QDate(2016, 1, 10), "2016-01-10", "2016-01-10"},
               {QDate(2016, 1, 9), QDate(2016, 1, 9), "2016-01-09", "2016-01-09"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first + std::string("..") + c.last);
    // The end first: the start never lies after it.
    endDate.setDate(c.to);
    emit endDate.editingFinished();
    startDate.setDate(c.from);
    emit startDate.editingFinished();
    EXPECT_FALSE(page.HasCheckError()) << page.GetCheckMessage();
    EXPECT_EQ(StatusText().toStdString(), "");
    ASSERT_TRUE(ExportEnabled());
    EXPECT_FALSE(page.GetPreviewText().empty());
    const fs::path target = m_folder / (std::string("days_") + c.first + "_" + c.last + ".txt");
    ExportTo(target);
    const std::string written = ReadFile(target);
    ExpectWholeDays(written, c.first, c.last);
    // The code of each line's last column: outside the data, -996.
    for (const std::string& line : SplitLines(written)) {
      const std::string stamp = line.substr(0, 16);
      const bool outside = stamp < "2016-01-09 15:30" || stamp > "2016-01-10 12:00";
      if (line.rfind("2016-", 0) == 0) {
        EXPECT_EQ(line.substr(line.rfind(',') + 1) == "-996", outside) << line;
      }
    }
  }
}

// The WindFarmer, Meteodyn WT and TAB pages with "only the interval:" over
// no data: an interval beyond the data, or one whose data the flags all
// leave out. Each says why and holds the Export button back, where the
// preview went empty (or a table of zeros, or a heading alone) without a
// word.
TEST_F(ExportPagePeriodsTest, AnIntervalWithoutDataHoldsTheExportAndSaysWhy) {
  const CSentenceOfKey sentences;
  const aeolyx_engine_lib::CDataset& mast =
      ImportDemoMastCopy("mast_10min_demo.csv", [](const std::string&) { return true; });
  Open(mast.m_sDatasetID);
  const struct {
    EExportKind kind;
    const char* withoutData;
  } cases[] = {{EExportKind::WINDFARMER_WTI, "ERROR_EXPORT_TURBULENCE_TABLE_NO_DATA"},
               {EExportKind::METEODYN_TIMSIGMA, "ERROR_EXPORT_NO_COMPLETE_TIME_STEP"},
               {EExportKind::TAB, "ERROR_EXPORT_FREQUENCY_TABLE_NOT_CALCULATED"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto& page = Show<CPageExportBase>(c.kind);
    On<QRadioButton>(page, CExportPeriodControls::kIntervalID).click();
    ASSERT_TRUE(ExportEnabled()) << StatusText().toStdString();
    ASSERT_FALSE(page.GetPreviewText().empty());

    // Every flag left out: the interval holds no data the file may use.
    auto& allFlags = On<QCheckBox>(page, CPageExportBase::kSelectAllFlagsID);
    allFlags.click();
    ASSERT_TRUE(page.GetSettings().m_setIncludedFlagIDs.empty());
    EXPECT_TRUE(page.GetPreviewText().empty());
    EXPECT_EQ(StatusText().toStdString(), std::string("Sentence of ") + c.withoutData);
    EXPECT_FALSE(ExportEnabled());
    const std::size_t asked = m_prompts.GetQuestions().size();
    Control<QPushButton>(CDlgFileExport::kExportID).click();
    EXPECT_EQ(m_prompts.GetQuestions().size(), asked) << "no file dialog";
    allFlags.click();
    EXPECT_TRUE(ExportEnabled()) << StatusText().toStdString();

    // A day after the data.
    auto& startDate = On<CAeolyxDateCtrl>(page, CExportPeriodControls::kStartDateID);
    auto& endDate = On<CAeolyxDateCtrl>(page, CExportPeriodControls::kEndDateID);
    endDate.setDate(QDate(2016, 1, 12));
    emit endDate.editingFinished();
    startDate.setDate(QDate(2016, 1, 11));
    emit startDate.editingFinished();
    EXPECT_EQ(StatusText().toStdString(), "Invalid start date.");
    EXPECT_FALSE(ExportEnabled());
  }
}

}  // namespace
}  // namespace ui
