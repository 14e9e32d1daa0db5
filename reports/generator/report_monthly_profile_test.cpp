// The report's monthly profile against the Tables window's monthly
// statistics with the years combined, on the same dataset and selection:
// the window shows every month's mean and greys those whose data coverage
// (valid steps over the steps of the whole calendar month) is below the
// least monthly coverage; the report draws exactly the months the window
// does not grey, with the window's means, and where it greys them all says
// so. On a logger file of ten-minute steps and on an hourly dataset of
// other names and another period, each figure pandas' of the same file.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QtTest/QTest>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_graph_elements.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_test_preferences.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_tables.h"
#include "ui/analysis/table_catalogue.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using testing::Control;

constexpr std::size_t kMonthsOfYear = 12;
constexpr const char* kMonthNames[kMonthsOfYear] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
using MonthlyMeans = std::array<std::optional<float>, kMonthsOfYear>;

// Hourly speeds at 100 m and 60 m from 1 January to 31 March 2019, the
// first half of March not recorded. In January every tenth hour blows 12
// m/s and the others 5.5 to 8.5; in February every other hour 3 m/s and
// the others 6 to 8; in March's second half 7.25 and 7.75.
std::string WriteHourlyFile(const std::string& folder) {
  const std::string path = folder + "hourly_first_quarter_2019.csv";
  std::ofstream out(path, std::ios::binary);
  out << "Timestamp,WS100m,WS60m\r\n";
  constexpr int kDays[] = {31, 28, 31};
  int i = 0;
  char line[80];
  for (int month = 1; month <= 3; ++month) {
    for (int day = 1; day <= kDays[month - 1]; ++day) {
      for (int hour = 0; hour < 24; ++hour, ++i) {
        double upper = 0.0;
        double lower = 0.0;
        if (month == 1) {
          upper = i % 10 == 9 ? 12.0 : 5.5 + i % 4;
          lower = std::round(900.0 * upper) / 1000.0;
        } else if (month == 2) {
          upper = i % 2 == 0 ? 6.0 + i % 3 : 3.0;
          lower = upper - 0.5;
        } else if (day <= 15) {
          continue;
        } else {
          upper = 7.25 + 0.5 * (i % 2);
          lower = 6.0;
        }
        std::snprintf(line, sizeof line, "2019-%02d-%02d %02d:00,%.3f,%.3f\r\n", month, day, hour, upper, lower);
        out << line;
      }
    }
  }
  return path;
}

// A line of the picture's exported figures, split at its tabs, blanks kept.
std::vector<std::string> SplitAtTabs(const std::string& line) {
  std::vector<std::string> cells(1);
  for (const char c : line) {
    if (c == '\t') {
      cells.emplace_back();
    } else if (c != '\r') {
      cells.back() += c;
    }
  }
  return cells;
}

class ReportMonthlyProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_strLogger = testing::ImportAsDataset(
                      m_workbook, aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"))
                      .m_sDatasetID;
    m_strHourly = testing::ImportAsDataset(m_workbook, WriteHourlyFile(m_folder.GetPath())).m_sDatasetID;
  }
  aeolyx_engine_lib::CDataFrame& Frame(const std::string& id) { return *m_workbook.GetDataset(id)->GetDataFrame(""); }

  // The report's monthly means of the dataset's speeds, by the series'
  // names, as its picture's Export Data writes them (a header of the
  // names, one of the units, then a row a month); none drawn: the reason.
  std::map<std::string, MonthlyMeans> ReportMonths(const std::string& dataset, const CFilterCriteria& filter,
                                                   std::string& reason) {
    aeolyx_engine_lib::CReportDefinition definition;
    CReportGenerator generator(m_workbook, {dataset}, {}, filter, definition);
    std::string data;
    const SReportFigure figure =
        MakeReportGraph(generator, GetReportGraphKindFromName("MEAN_BY_MONTH_PROFILE"),
                        aeolyx_engine_lib::ToCode(EMeasurementType::HWS), false, 500, 300, true, &data);
    reason = figure.strNoOutputReason;
    std::map<std::string, MonthlyMeans> means;
    if (figure.strOutput.empty()) {
      return means;
    }
    std::istringstream lines(data);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
      rows.push_back(line);
    }
    EXPECT_EQ(rows.size(), 2 + kMonthsOfYear) << data;
    const std::vector<std::string> names = rows.empty() ? std::vector<std::string>() : SplitAtTabs(rows.front());
    for (std::size_t month = 0; month < kMonthsOfYear && 2 + month < rows.size(); ++month) {
      const std::vector<std::string> cells = SplitAtTabs(rows[2 + month]);
      for (std::size_t series = 0; series < names.size(); ++series) {
        std::optional<float>& mean = means[names[series]][month];
        if (series < cells.size() && !cells[series].empty()) {
          mean = std::stof(cells[series]);
        }
      }
    }
    return means;
  }

  // The Tables window's monthly statistics of the column, years combined,
  // under the filter, chosen as the user does: each month's DCR and mean as
  // shown, and whether the mean is greyed.
  struct SWindowMonth {
    std::string strCoverage;
    std::string strMean;
    bool bGreyed = false;
  };
  std::vector<SWindowMonth> WindowMonths(const std::string& dataset, const std::string& column,
                                         const CFilterCriteria& filter) {
    std::vector<SWindowMonth> months;
    // Opened as the user opens it, with the least coverage of the moment.
    const std::unique_ptr<CDlgAnalyzeTables> pWindow =
        testing::MakeRefreshedWindow<CDlgAnalyzeTables>(IDD_ANALYZE_TABLES, m_workbook);
    if (pWindow == nullptr) {
      return months;
    }
    testing::ChooseDatasetEntry(Control<CComboBoxOfDatasets>(*pWindow, IDC_DATASET_COMBO), dataset);
    QComboBox& tables = Control<QComboBox>(*pWindow, IDC_TABLES_TABLE);
    testing::Choose(tables, tables.findText(QStringLiteral("Monthly Statistics")));
    auto& columns = Control<CComboBoxOfColumns>(*pWindow, IDC_TABLES_DATA_COLUMN);
    EXPECT_TRUE(columns.SelectColumnKey(&m_workbook, Frame(dataset).FindColumnByID(column)->GetTriKey())) << column;
    emit columns.activated(columns.currentIndex());
    auto& combine = Control<QCheckBox>(*pWindow, IDC_TABLES_COMBINE_YEARS);
    if (!combine.isChecked()) {
      QTest::mouseClick(&combine, Qt::LeftButton);
    }
    pWindow->GetFilterSubdialog()->SetFilterCriteria(filter);
    pWindow->GetFilterSubdialog()->UpdateData(false);
    pWindow->OnFilterSettingsChanged();
    const auto* pTable = dynamic_cast<const CGridFormatterBasic*>(pWindow->GetSelectedTable()->GetFormatter().get());
    EXPECT_NE(pTable, nullptr);
    if (pTable == nullptr) {
      return months;
    }
    // The month's name, then intervals and steps in them, possible and
    // valid points, DCR, DRR and the mean.
    constexpr int kMonthColumn = 1;
    constexpr int kCoverageColumn = 6;
    constexpr int kMeanColumn = 8;
    const CGridFormattedData& grid = pWindow->GetGrid();
    EXPECT_EQ(grid.GetText(kCoverageColumn, -2), QStringLiteral("DCR"));
    EXPECT_EQ(grid.GetText(kMeanColumn, -2), QStringLiteral("Mean"));
    for (int row = 0; row < static_cast<int>(kMonthsOfYear); ++row) {
      EXPECT_EQ(grid.GetText(kMonthColumn, row).toStdString(), kMonthNames[row]);
      months.push_back({grid.GetText(kCoverageColumn, row).toStdString(), grid.GetText(kMeanColumn, row).toStdString(),
                        grid.GetCell(kMeanColumn, row).GetTextColor() == pTable->m_crGrey});
    }
    return months;
  }

  testing::CTestApplicationServices m_services;
  file_functions::CTemporaryFolder m_folder{"report_monthly_profile"};
  CWorkbook m_workbook;
  std::string m_strLogger;
  std::string m_strHourly;
};

// The report draws a month's mean where the Tables window shows it black
// and leaves a gap where the window greys it or shows none, its figure the
// window's; where the window greys every month the report says why. Under
// 5 to 9 m/s at 100 m the hourly dataset's January holds 670 steps of its
// 744 hours (90.05 %), February 336 of 672 (50.00 %) and March, half of
// it unrecorded, 384 of 744 (51.61 %): the DRR of each reads 100 %, as a
// condition on the column itself keeps only steps of a value, so only the
// calendar month tells the half-recorded month apart; with no condition
// January and February cover 100 %, March still 51.61 %. The logger's
// January holds 84 such steps at 80 m N of its 4,464 (1.88 %). Means as
// pandas gives them of the same files; a month of no step has none.
TEST_F(ReportMonthlyProfileTest, DrawsTheMonthsTheTablesWindowShowsAtTheLeastCoverage) {
  struct SColumnMonths {
    const char* szColumn;
    std::vector<std::pair<std::string, std::string>> coverageAndMean;  // January onwards; later months of no step
  };
  const std::vector<SColumnMonths> hourlyUnderCondition = {
      {"WS100m", {{"90.05", "6.945"}, {"50.00", "7.000"}, {"51.61", "7.500"}}},
      {"WS60m", {{"90.05", "6.250"}, {"50.00", "6.500"}, {"51.61", "6.000"}}}};
  const std::vector<SColumnMonths> loggerUnderCondition = {
      {"Spd80mN", {{"1.88", "6.999"}}}, {"Spd80mS", {{"1.88", "7.798"}}}, {"Spd60mN", {{"1.88", "6.371"}}},
      {"Spd60mS", {{"1.88", "7.159"}}}, {"Spd40mN", {{"1.88", "6.253"}}}, {"Spd40mS", {{"1.88", "6.964"}}}};
  const struct {
    const char* szWhat;
    bool bLogger;
    const char* szCondition;  // on the dataset's own speed, 5 to 9 m/s; empty: none
    float fLeastCoverage;
    std::vector<SColumnMonths> columns;
    std::size_t nDrawn;  // of the months with a mean, the first so many reach the least coverage
  } cases[] = {
      {"the hourly dataset, 5 to 9 m/s", false, "WS100m", 80.0f, hourlyUnderCondition, 1},
      {"the hourly dataset, 5 to 9 m/s, at February's coverage", false, "WS100m", 50.0f, hourlyUnderCondition, 3},
      {"the hourly dataset, whole", false, "", 80.0f,
       {{"WS100m", {{"100.00", "7.448"}, {"100.00", "5.000"}, {"51.61", "7.500"}}},
        {"WS60m", {{"100.00", "6.703"}, {"100.00", "4.500"}, {"51.61", "6.000"}}}},
       2},
      {"the logger, 5 to 9 m/s", true, "Spd80mN", 80.0f, loggerUnderCondition, 0},
      {"the logger, 5 to 9 m/s, at January's coverage", true, "Spd80mN", 1.8f, loggerUnderCondition, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szWhat);
    const std::string& dataset = c.bLogger ? m_strLogger : m_strHourly;
    CFilterCriteria filter(m_workbook);
    if (*c.szCondition != '\0') {
      filter.AddDataCriterionBetween(Frame(dataset).FindColumnByID(c.szCondition)->GetTriKey(), 5.0f, 9.0f, false);
    }
    const testing::CLeastCoverages coverage(c.fLeastCoverage, 90.0f);
    std::string reason;
    const std::map<std::string, MonthlyMeans> report = ReportMonths(dataset, filter, reason);
    // The report draws every speed of the dataset, or none.
    const std::vector<aeolyx_engine_lib::CDataColumn*> speeds = Frame(dataset).GetSpy().GetColumnsOfTypeAndSubtype(
        aeolyx_engine_lib::ToCode(EMeasurementType::HWS),
        aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN),
        aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
    ASSERT_EQ(speeds.size(), c.columns.size());
    EXPECT_EQ(report.size(), c.nDrawn == 0 ? 0u : speeds.size());
    if (c.nDrawn == 0) {
      EXPECT_EQ(reason, "No month of the report's selection reaches the data coverage of " +
                            utilities::FormatWithDecimalsNeeded(c.fLeastCoverage, 2) + "% a monthly mean needs.");
    }
    for (std::size_t k = 0; k < speeds.size(); ++k) {
      const SColumnMonths& expected = c.columns[k];
      SCOPED_TRACE(expected.szColumn);
      ASSERT_EQ(speeds[k]->GetID(), expected.szColumn);
      const std::vector<SWindowMonth> window = WindowMonths(dataset, expected.szColumn, filter);
      ASSERT_EQ(window.size(), kMonthsOfYear);
      const auto drawn = report.find(speeds[k]->GetLabel(false));
      EXPECT_EQ(drawn != report.end(), c.nDrawn != 0);
      for (std::size_t month = 0; month < kMonthsOfYear; ++month) {
        SCOPED_TRACE(kMonthNames[month]);
        const SWindowMonth& shown = window[month];
        // The window: pandas' coverage and mean of each month that has a
        // step, no mean of the others; greyed below the least coverage.
        const bool bHasStep = month < expected.coverageAndMean.size();
        EXPECT_EQ(shown.strCoverage, bHasStep ? expected.coverageAndMean[month].first : "");
        EXPECT_EQ(shown.strMean, bHasStep ? expected.coverageAndMean[month].second : "");
        const bool bReaches = bHasStep && month < c.nDrawn;
        EXPECT_EQ(bHasStep && !shown.bGreyed, bReaches);
        if (drawn == report.end()) {
          continue;
        }
        // The report: a mean where the window's is black, the window's.
        const std::optional<float>& mean = drawn->second[month];
        ASSERT_EQ(mean.has_value(), bReaches);
        if (bReaches) {
          // Within the rounding of the window's three decimals and of the
          // picture's figures' four.
          EXPECT_NEAR(*mean, std::stof(shown.strMean), 0.00055f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace ui
