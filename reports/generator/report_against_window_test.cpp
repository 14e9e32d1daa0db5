// Every section the report registers against the window it names, on the
// same dataset and filter: the report's table is a table its window shows,
// its graph's figures (as the plots' Export Data writes them) those of a
// plot of its window, wherever the report makes the figure. The selections:
// a logger file whose first column is its record counter, whole, under a
// period of no record, under a value condition no step meets on its own
// column and on another dataset's, under a flag selection that takes in no
// step, under a condition on another dataset's column on another grid that
// some steps meet, and a second dataset of another name, step and period.
// A section joins by being registered; the figures known to stand apart
// are named below, each with its reason, and one that no longer does fails.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot.h"
#include "platform/window_messages.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_graph_elements.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_table_elements.h"
#include "reports/generator/report_test_datasets.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/analysis_windows.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/panes/window_factory.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// A report table's body cells in order (its headings aside), as a grid's
// rows show them.
std::string CellsOfHtmlTable(const std::string& html) {
  static const std::regex kCell("<td[^>]*>([^<]*)</td>");
  std::string cells;
  for (auto cell = std::sregex_iterator(html.begin(), html.end(), kCell); cell != std::sregex_iterator(); ++cell) {
    std::string text = (*cell)[1].str();
    for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
             {"&nbsp;", ""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
      for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at)) {
        text.replace(at, entity.size(), character);
        at += character.size();
      }
    }
    if (!text.empty()) {
      cells += text + "\n";
    }
  }
  return cells;
}

// A plot's exported figures: the rows of numbers, headings and titles
// aside (a report names its pictures itself).
std::string RowsOfFigures(const std::string& text) {
  std::istringstream lines(text);
  std::string rows;
  for (std::string line; std::getline(lines, line);) {
    const bool bRow = !line.empty() && (std::isdigit(static_cast<unsigned char>(line.front())) != 0 ||
                                        line.front() == '-' || line.front() == '\t');
    if (bRow && line.find_first_of("0123456789", 1) != std::string::npos) {
      rows += line + "\n";
    }
  }
  return rows;
}

// Where the figures part from the window's that share the most lines
// with them, for the failure's message.
std::string Nearest(const std::set<std::string>& shown, const std::string& figures) {
  std::string best = "(the window shows none)";
  std::size_t bestLength = 0;
  for (const std::string& each : shown) {
    const std::size_t same =
        static_cast<std::size_t>(std::mismatch(figures.begin(), figures.end(), each.begin(), each.end()).first -
                                 figures.begin());
    if (same >= bestLength) {
      bestLength = same;
      const std::size_t from = figures.rfind('\n', same == 0 ? 0 : same - 1);
      const std::size_t start = from == std::string::npos ? 0 : from + 1;
      best = "the report's '" + figures.substr(start, 80) + "' against the window's '" + each.substr(start, 80) + "'";
    }
  }
  return best;
}

// The figures the report and its window are known to show apart, each
// with why: "<selection>: table|graph <kind name>". An entry that agrees
// with its window, or that the sweep no longer meets, fails.
struct SKnownApart {
  const char* szFigure;
  const char* szWhy;
};
// The windows the sweep cannot open on a selection: no analysis windows.
constexpr const char* kLongTermWindow = "the long-term adjustments' window is no analysis window";
constexpr const char* kShearModelDialog = "the shear model's dialog is no analysis window";
// The logger's 188 records lie in a period of 195 10-minute steps: its
// 1 h 20 min gap holds 7 steps of no record.
constexpr const char* kRecordedSteps =
    "possible steps: the window counts the 188 records (100 % recovery), the report the period's 195 steps "
    "(96.41 %, the 7 of the gap missing, as pandas counts them)";
constexpr const char* kAirDensity =
    "air density 1.175 in the report against 1.173 kg/m3: the report's period holds the gap's 7 steps, where the "
    "air density column takes the standard atmosphere for the missing temperature and pressure (its maximum 1.221 "
    "against 1.186); the 188 records' moist-air density averages 1.1734 by pandas, the window's figure";
constexpr const char* kPeriodTables =
    "the tables window's monthly and annual statistics count a month's calendar steps (4,464 for January's "
    "10-minute steps) and add a sum column; the report's count the period's steps (195) and show no sum";
constexpr const char* kFlagTables =
    "no analysis window shows the flag statistics: the tables window holds none of the three (the flag inspection "
    "dialog shows those by month and by year, on no filter), so the sweep meets its other tables";
constexpr const char* kEffectiveTurbulence =
    "the turbine spacing window's effective turbulence table has each bin's edges and count (0.5, 1.5, 0, 1.000) "
    "where the report's has its centre, and both show figures on a selection of no step: not diagnosed further";
constexpr const char* kAnnualMeans =
    "the annual means table: the report's rows are the main dataset's and the second dataset's, the long-term "
    "patterns window's one a speed column of the chosen dataset: not diagnosed further";
constexpr const char* kLongTermPatterns =
    "the long-term patterns window draws 2016 with no value where the report draws none (and the reverse on the "
    "second dataset): not diagnosed further";
constexpr const char* kTimeSeries =
    "the time series window draws its first speed alone where the report draws each speed; under a flag "
    "selection of no step the window still draws the values, the report blank steps";
constexpr const char* kTablesWindowGraph = "registered with the tables window, which draws no graph";
constexpr const char* kDistribution =
    "the histogram's bins: the report's edges and shares (0.53191 %) against the window's centres and counts; "
    "the report's CDF is empty on the logger, and on the second dataset the window's holds the logger's steps";
constexpr const char* kRose =
    "the report's rose of three sensors against the window's six, with other shares a sector (8.51 against 3.49 "
    "at 45 degrees): not diagnosed further";
constexpr const char* kShearPages =
    "the shear window shows its profile page alone: its pages are tabs, which the sweep does not turn";
constexpr const char* kTurbulencePages =
    "the turbulence window shows its profile by height alone: its pages are tabs, which the sweep does not turn; "
    "on the second dataset, of no standard deviation, it draws none where the report draws";
const SKnownApart kKnownApart[] = {
    {"the logger, whole: table DATASET_SUMMARY", kAirDensity},
    {"the logger, whole: table MET_TOWER_SUMMARY_STATISTICS", kAirDensity},
    {"the logger, whole: table MET_TOWER_SENSOR_SUMMARY", kRecordedSteps},
    {"the logger, whole: table DATA_COLUMN_SUMMARY", kRecordedSteps},
    {"the logger, whole: table ENVIRONMENTAL_SUMMARY", kAirDensity},
    {"the logger, whole: table WIND_SPEED_SENSOR_SUMMARY", kRecordedSteps},
    {"the logger, whole: table STATISTICS_BY_MONTH", kPeriodTables},
    {"the logger, whole: table STATISTICS_BY_YEAR", kPeriodTables},
    {"the logger, whole: table FLAG_STATISTICS", kFlagTables},
    {"the logger, whole: table FLAG_STATISTICS_BY_MONTH", kFlagTables},
    {"the logger, whole: table FLAG_STATISTICS_BY_YEAR", kFlagTables},
    {"the logger, whole: table EFFECTIVE_TI_BY_SPEED", kEffectiveTurbulence},
    {"the logger, whole: table Unknown", kAnnualMeans},
    {"the logger, whole: graph TIMESERIES", kTimeSeries},
    {"the logger, whole: graph TIMESERIES_DAILY_MEANS", kTablesWindowGraph},
    {"the logger, whole: graph MEAN_BY_MONTH_PROFILE", kTablesWindowGraph},
    {"the logger, whole: graph HISTOGRAM", kDistribution},
    {"the logger, whole: graph CDF", kDistribution},
    {"the logger, whole: graph WIND_ROSE_FREQUENCY", kRose},
    {"the logger, whole: graph WIND_ROSE_MEAN", kRose},
    {"the logger, whole: graph SHEAR_BY_MONTH", kShearPages},
    {"the logger, whole: graph SHEAR_BY_SECTOR", kShearPages},
    {"the logger, whole: graph SHEAR_BY_MONTH_AND_HOUR", kShearPages},
    {"the logger, whole: graph TURBULENCE_BY_SPEED", kTurbulencePages},
    {"the logger, whole: graph TURBULENCE_BY_HOUR", kTurbulencePages},
    {"the logger, whole: graph TURBULENCE_BY_SECTOR", kTurbulencePages},
    {"the logger, whole: graph WIND_SHEAR_AND_SPEED_BY_HOUR", kShearPages},
    {"the logger, whole: graph LTP_ANNUAL_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, whole: graph LTP_MONTHLY_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, whole: table LTA_VALIDATION_SPREADSHEET", kLongTermWindow},
    {"the logger, whole: table REVISE_SHEAR_MODEL_MODELED_SHEAR", kShearModelDialog},
    {"the logger, 5 to 9 m/s: table STATISTICS_BY_MONTH", kPeriodTables},
    {"the logger, 5 to 9 m/s: table STATISTICS_BY_YEAR", kPeriodTables},
    {"the logger, 5 to 9 m/s: table FLAG_STATISTICS", kFlagTables},
    {"the logger, 5 to 9 m/s: table FLAG_STATISTICS_BY_MONTH", kFlagTables},
    {"the logger, 5 to 9 m/s: table FLAG_STATISTICS_BY_YEAR", kFlagTables},
    {"the logger, 5 to 9 m/s: table EFFECTIVE_TI_BY_SPEED", kEffectiveTurbulence},
    {"the logger, 5 to 9 m/s: table Unknown", kAnnualMeans},
    {"the logger, 5 to 9 m/s: graph TIMESERIES", kTimeSeries},
    {"the logger, 5 to 9 m/s: graph TIMESERIES_DAILY_MEANS", kTablesWindowGraph},
    {"the logger, 5 to 9 m/s: graph MEAN_BY_MONTH_PROFILE", kTablesWindowGraph},
    {"the logger, 5 to 9 m/s: graph HISTOGRAM", kDistribution},
    {"the logger, 5 to 9 m/s: graph CDF", kDistribution},
    {"the logger, 5 to 9 m/s: graph WIND_ROSE_FREQUENCY", kRose},
    {"the logger, 5 to 9 m/s: graph WIND_ROSE_MEAN", kRose},
    {"the logger, 5 to 9 m/s: graph SHEAR_BY_MONTH", kShearPages},
    {"the logger, 5 to 9 m/s: graph SHEAR_BY_SECTOR", kShearPages},
    {"the logger, 5 to 9 m/s: graph SHEAR_BY_MONTH_AND_HOUR", kShearPages},
    {"the logger, 5 to 9 m/s: graph TURBULENCE_BY_SPEED", kTurbulencePages},
    {"the logger, 5 to 9 m/s: graph TURBULENCE_BY_HOUR", kTurbulencePages},
    {"the logger, 5 to 9 m/s: graph TURBULENCE_BY_SECTOR", kTurbulencePages},
    {"the logger, 5 to 9 m/s: graph WIND_SHEAR_AND_SPEED_BY_HOUR", kShearPages},
    {"the logger, 5 to 9 m/s: graph LTP_ANNUAL_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, 5 to 9 m/s: graph LTP_MONTHLY_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, 5 to 9 m/s: table LTA_VALIDATION_SPREADSHEET", kLongTermWindow},
    {"the logger, 5 to 9 m/s: table REVISE_SHEAR_MODEL_MODELED_SHEAR", kShearModelDialog},
    {"the logger, a period of no record: table FLAG_STATISTICS", kFlagTables},
    {"the logger, a period of no record: table FLAG_STATISTICS_BY_MONTH", kFlagTables},
    {"the logger, a period of no record: table FLAG_STATISTICS_BY_YEAR", kFlagTables},
    {"the logger, a period of no record: table EFFECTIVE_TI_BY_SPEED", kEffectiveTurbulence},
    {"the logger, a period of no record: table Unknown", kAnnualMeans},
    {"the logger, a period of no record: graph LTP_ANNUAL_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, a period of no record: graph LTP_MONTHLY_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, a period of no record: table LTA_VALIDATION_SPREADSHEET", kLongTermWindow},
    {"the logger, a period of no record: table REVISE_SHEAR_MODEL_MODELED_SHEAR", kShearModelDialog},
    {"the logger, no value of its own: table STATISTICS_BY_MONTH", kPeriodTables},
    {"the logger, no value of its own: table FLAG_STATISTICS", kFlagTables},
    {"the logger, no value of its own: table FLAG_STATISTICS_BY_MONTH", kFlagTables},
    {"the logger, no value of its own: table FLAG_STATISTICS_BY_YEAR", kFlagTables},
    {"the logger, no value of its own: table EFFECTIVE_TI_BY_SPEED", kEffectiveTurbulence},
    {"the logger, no value of its own: table Unknown", kAnnualMeans},
    {"the logger, no value of its own: graph LTP_ANNUAL_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, no value of its own: graph LTP_MONTHLY_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, no value of its own: table LTA_VALIDATION_SPREADSHEET", kLongTermWindow},
    {"the logger, no value of its own: table REVISE_SHEAR_MODEL_MODELED_SHEAR", kShearModelDialog},
    {"the logger, no value of the other dataset: table STATISTICS_BY_MONTH", kPeriodTables},
    {"the logger, no value of the other dataset: table FLAG_STATISTICS", kFlagTables},
    {"the logger, no value of the other dataset: table FLAG_STATISTICS_BY_MONTH", kFlagTables},
    {"the logger, no value of the other dataset: table FLAG_STATISTICS_BY_YEAR", kFlagTables},
    {"the logger, no value of the other dataset: table EFFECTIVE_TI_BY_SPEED", kEffectiveTurbulence},
    {"the logger, no value of the other dataset: table Unknown", kAnnualMeans},
    {"the logger, no value of the other dataset: graph LTP_ANNUAL_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, no value of the other dataset: graph LTP_MONTHLY_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, no value of the other dataset: table LTA_VALIDATION_SPREADSHEET", kLongTermWindow},
    {"the logger, no value of the other dataset: table REVISE_SHEAR_MODEL_MODELED_SHEAR", kShearModelDialog},
    {"the logger, a flag selection of no step: table DATA_COLUMN_SUMMARY", kRecordedSteps},
    {"the logger, a flag selection of no step: table WIND_SPEED_SENSOR_SUMMARY", kRecordedSteps},
    {"the logger, a flag selection of no step: table STATISTICS_BY_MONTH", kPeriodTables},
    {"the logger, a flag selection of no step: table STATISTICS_BY_YEAR", kPeriodTables},
    {"the logger, a flag selection of no step: table FLAG_STATISTICS", kFlagTables},
    {"the logger, a flag selection of no step: table FLAG_STATISTICS_BY_MONTH", kFlagTables},
    {"the logger, a flag selection of no step: table FLAG_STATISTICS_BY_YEAR", kFlagTables},
    {"the logger, a flag selection of no step: table EFFECTIVE_TI_BY_SPEED", kEffectiveTurbulence},
    {"the logger, a flag selection of no step: table Unknown", kAnnualMeans},
    {"the logger, a flag selection of no step: graph TIMESERIES", kTimeSeries},
    {"the logger, a flag selection of no step: graph TIMESERIES_DAILY_MEANS", kTablesWindowGraph},
    {"the logger, a flag selection of no step: graph MEAN_BY_MONTH_PROFILE", kTablesWindowGraph},
    {"the logger, a flag selection of no step: graph WIND_ROSE_FREQUENCY", kRose},
    {"the logger, a flag selection of no step: graph SHEAR_BY_SECTOR", kShearPages},
    {"the logger, a flag selection of no step: graph SHEAR_BY_MONTH_AND_HOUR", kShearPages},
    {"the logger, a flag selection of no step: graph TURBULENCE_BY_SPEED", kTurbulencePages},
    {"the logger, a flag selection of no step: graph TURBULENCE_BY_HOUR", kTurbulencePages},
    {"the logger, a flag selection of no step: graph TURBULENCE_BY_SECTOR", kTurbulencePages},
    {"the logger, a flag selection of no step: graph WIND_SHEAR_AND_SPEED_BY_HOUR", kShearPages},
    {"the logger, a flag selection of no step: graph LTP_ANNUAL_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, a flag selection of no step: graph LTP_MONTHLY_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, a flag selection of no step: table LTA_VALIDATION_SPREADSHEET", kLongTermWindow},
    {"the logger, a flag selection of no step: table REVISE_SHEAR_MODEL_MODELED_SHEAR", kShearModelDialog},
    {"the logger, 5 to 9 m/s of the other dataset: table STATISTICS_BY_MONTH", kPeriodTables},
    {"the logger, 5 to 9 m/s of the other dataset: table STATISTICS_BY_YEAR", kPeriodTables},
    {"the logger, 5 to 9 m/s of the other dataset: table FLAG_STATISTICS", kFlagTables},
    {"the logger, 5 to 9 m/s of the other dataset: table FLAG_STATISTICS_BY_MONTH", kFlagTables},
    {"the logger, 5 to 9 m/s of the other dataset: table FLAG_STATISTICS_BY_YEAR", kFlagTables},
    {"the logger, 5 to 9 m/s of the other dataset: table EFFECTIVE_TI_BY_SPEED", kEffectiveTurbulence},
    {"the logger, 5 to 9 m/s of the other dataset: table Unknown", kAnnualMeans},
    {"the logger, 5 to 9 m/s of the other dataset: graph TIMESERIES", kTimeSeries},
    {"the logger, 5 to 9 m/s of the other dataset: graph TIMESERIES_DAILY_MEANS", kTablesWindowGraph},
    {"the logger, 5 to 9 m/s of the other dataset: graph MEAN_BY_MONTH_PROFILE", kTablesWindowGraph},
    {"the logger, 5 to 9 m/s of the other dataset: graph HISTOGRAM", kDistribution},
    {"the logger, 5 to 9 m/s of the other dataset: graph CDF", kDistribution},
    {"the logger, 5 to 9 m/s of the other dataset: graph WIND_ROSE_FREQUENCY", kRose},
    {"the logger, 5 to 9 m/s of the other dataset: graph WIND_ROSE_MEAN", kRose},
    {"the logger, 5 to 9 m/s of the other dataset: graph SHEAR_BY_MONTH", kShearPages},
    {"the logger, 5 to 9 m/s of the other dataset: graph SHEAR_BY_SECTOR", kShearPages},
    {"the logger, 5 to 9 m/s of the other dataset: graph SHEAR_BY_MONTH_AND_HOUR", kShearPages},
    {"the logger, 5 to 9 m/s of the other dataset: graph TURBULENCE_BY_SPEED", kTurbulencePages},
    {"the logger, 5 to 9 m/s of the other dataset: graph TURBULENCE_BY_HOUR", kTurbulencePages},
    {"the logger, 5 to 9 m/s of the other dataset: graph TURBULENCE_BY_SECTOR", kTurbulencePages},
    {"the logger, 5 to 9 m/s of the other dataset: graph WIND_SHEAR_AND_SPEED_BY_HOUR", kShearPages},
    {"the logger, 5 to 9 m/s of the other dataset: graph LTP_ANNUAL_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, 5 to 9 m/s of the other dataset: graph LTP_MONTHLY_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the logger, 5 to 9 m/s of the other dataset: table LTA_VALIDATION_SPREADSHEET", kLongTermWindow},
    {"the logger, 5 to 9 m/s of the other dataset: table REVISE_SHEAR_MODEL_MODELED_SHEAR", kShearModelDialog},
    {"the second dataset, whole: table STATISTICS_BY_MONTH", kPeriodTables},
    {"the second dataset, whole: table STATISTICS_BY_YEAR", kPeriodTables},
    {"the second dataset, whole: table FLAG_STATISTICS", kFlagTables},
    {"the second dataset, whole: table FLAG_STATISTICS_BY_MONTH", kFlagTables},
    {"the second dataset, whole: table FLAG_STATISTICS_BY_YEAR", kFlagTables},
    {"the second dataset, whole: table Unknown", kAnnualMeans},
    {"the second dataset, whole: graph TIMESERIES", kTimeSeries},
    {"the second dataset, whole: graph TIMESERIES_DAILY_MEANS", kTablesWindowGraph},
    {"the second dataset, whole: graph MEAN_BY_MONTH_PROFILE", kTablesWindowGraph},
    {"the second dataset, whole: graph HISTOGRAM", kDistribution},
    {"the second dataset, whole: graph CDF", kDistribution},
    {"the second dataset, whole: graph TURBULENCE_BY_SPEED", kTurbulencePages},
    {"the second dataset, whole: graph TURBULENCE_BY_HOUR", kTurbulencePages},
    {"the second dataset, whole: graph LTP_ANNUAL_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the second dataset, whole: graph LTP_MONTHLY_MEAN_WIND_SPEED", kLongTermPatterns},
    {"the second dataset, whole: table LTA_VALIDATION_SPREADSHEET", kLongTermWindow},
    {"the second dataset, whole: table REVISE_SHEAR_MODEL_MODELED_SHEAR", kShearModelDialog},
};

// What a window shows of its figures: each grid's cells and each plot's
// exported rows.
struct SWindowFigures {
  bool bMade = false;
  std::set<std::string> tables;
  std::set<std::string> plots;
};

void Drain() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
  }
}

void CollectFigures(const QWidget& window, const std::string& folder, SWindowFigures& figures) {
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (auto* pGrid = dynamic_cast<CGridFormattedData*>(pChild)) {
      std::string cells;
      for (int row = 0; row < pGrid->GetNumberOfRows(); ++row) {
        for (int col = -1; col < pGrid->GetNumberOfColumns(); ++col) {
          const std::string text = pGrid->GetText(col, row).toStdString();
          if (!text.empty()) {
            cells += text + "\n";
          }
        }
      }
      figures.tables.insert(cells);
    } else if (auto* pPlot = dynamic_cast<plotting::MPlot*>(pChild)) {
      std::vector<const plotting::MPlot*> plots;
      testing::CollectPlots(*pPlot, plots);
      for (const plotting::MPlot* pEach : plots) {
        const std::string path = folder + "plot.txt";
        if (const_cast<plotting::MPlot*>(pEach)->ExportDataToTextFile(path)) {
          std::ifstream file(path, std::ios::binary);
          std::stringstream text;
          text << file.rdbuf();
          figures.plots.insert(RowsOfFigures(text.str()));
        }
      }
    }
  }
}

class ReportAgainstWindowTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    m_strLogger = testing::ImportAsDataset(
                      m_workbook, aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"))
                      .m_sDatasetID;
    m_strOneHeight =
        testing::ImportAsDataset(m_workbook, testing::WriteOneHeightFile(m_folder.GetPath())).m_sDatasetID;
    ASSERT_EQ(Frame(m_strLogger).GetColumns().front()->GetID(), "RECORD");
    RegisterAnalysisWindows(m_windows);
  }
  aeolyx_engine_lib::CDataFrame& Frame(const std::string& id) { return *m_workbook.GetDataset(id)->GetDataFrame(""); }
  const aeolyx_engine_lib::CDataColumn& Column(const std::string& dataset, const std::string& id) {
    return *Frame(dataset).FindColumnByID(id);
  }

  struct SSelection {
    std::string strWhat;
    std::string strDataset;
    CFilterCriteria filter;
  };
  std::vector<SSelection> Selections() {
    const CFilterCriteria whole(m_workbook);
    CFilterCriteria noPeriod(whole);
    noPeriod.GetTimeCriterionForChange().RestrictToDateRange(
        aeolyx_engine_lib::testing_support::R("1990-01-01T00:00:00Z", "1991-01-01T00:00:00Z"));
    CFilterCriteria noValueOwn(whole);
    noValueOwn.AddDataCriterionBetween(Column(m_strLogger, "Spd80mN").GetTriKey(), 40.0f, 50.0f, false);
    CFilterCriteria noValueOther(whole);
    noValueOther.AddDataCriterionBetween(Column(m_strOneHeight, "Spd80mN").GetTriKey(), 40.0f, 50.0f, false);
    CFilterCriteria noFlag(whole);
    noFlag.m_flagCriterion.m_bApply = true;
    noFlag.m_flagCriterion.m_setSelectedFlagIDs.clear();
    CFilterCriteria some(whole);
    some.AddDataCriterionBetween(Column(m_strLogger, "Spd80mN").GetTriKey(), 5.0f, 9.0f, false);
    CFilterCriteria someOther(whole);
    someOther.AddDataCriterionBetween(Column(m_strOneHeight, "Spd80mN").GetTriKey(), 5.0f, 9.0f, false);
    return {{"the logger, whole", m_strLogger, whole},
            {"the logger, 5 to 9 m/s", m_strLogger, some},
            {"the logger, a period of no record", m_strLogger, noPeriod},
            {"the logger, no value of its own", m_strLogger, noValueOwn},
            {"the logger, no value of the other dataset", m_strLogger, noValueOther},
            {"the logger, a flag selection of no step", m_strLogger, noFlag},
            {"the logger, 5 to 9 m/s of the other dataset", m_strLogger, someOther},
            {"the second dataset, whole", m_strOneHeight, whole}};
  }

  // The window on the selection, each of its choices taken in turn (its
  // checkable buttons, the entries of its combos but those of datasets and
  // columns), each time its figures kept; not made when the analysis
  // windows hold no such window.
  const SWindowFigures& WindowFigures(int nDialogID, std::size_t selection, const SSelection& chosen) {
    SWindowFigures& figures = m_figures[{nDialogID, selection}];
    const std::vector<int> windows = m_windows.GetWindows();
    if (figures.bMade || std::find(windows.begin(), windows.end(), nDialogID) == windows.end()) {
      return figures;
    }
    figures.bMade = true;
    std::unique_ptr<IDlgForDockablePaneBase> pWindow = m_windows.MakeWindow(nDialogID, m_workbook, nullptr);
    EXPECT_NE(pWindow, nullptr) << nDialogID;
    if (pWindow == nullptr) {
      return figures;
    }
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Drain();
    // A choice may rebuild the window's controls: those gone are passed by.
    std::vector<QPointer<QComboBox>> datasets;
    for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
      if (auto* pDatasets = dynamic_cast<CComboBoxOfDatasets*>(pChild)) {
        datasets.emplace_back(pDatasets);
      }
    }
    for (const QPointer<QComboBox>& pDatasets : datasets) {
      if (!pDatasets.isNull()) {
        testing::ChooseDatasetEntry(*static_cast<CComboBoxOfDatasets*>(pDatasets.data()), chosen.strDataset);
      }
    }
    Drain();
    if (auto* pFiltered = dynamic_cast<CDlgWorkbookFiltered*>(pWindow.get());
        pFiltered != nullptr && pFiltered->GetFilterSubdialog() != nullptr) {
      pFiltered->GetFilterSubdialog()->SetFilterCriteria(chosen.filter);
      pFiltered->GetFilterSubdialog()->UpdateData(false);
      pFiltered->OnFilterSettingsChanged();
    }
    Drain();
    CollectFigures(*pWindow, m_folder.GetPath(), figures);
    const QList<QAbstractButton*> buttons = pWindow->findChildren<QAbstractButton*>();
    for (const QPointer<QAbstractButton>& pChoice : std::vector<QPointer<QAbstractButton>>(buttons.begin(), buttons.end())) {
      if (pChoice.isNull() || !pChoice->isCheckable() || pChoice->isChecked() || !pChoice->isVisible() ||
          !pChoice->isEnabled()) {
        continue;
      }
      pChoice->click();
      Drain();
      CollectFigures(*pWindow, m_folder.GetPath(), figures);
    }
    std::vector<QPointer<QComboBox>> combos;
    for (QComboBox* pCombo : pWindow->findChildren<QComboBox*>()) {
      if (dynamic_cast<CComboBoxOfDatasets*>(pCombo) == nullptr && dynamic_cast<CComboBoxOfColumns*>(pCombo) == nullptr &&
          pCombo->isVisible() && pCombo->isEnabled()) {
        combos.emplace_back(pCombo);
      }
    }
    for (const QPointer<QComboBox>& pCombo : combos) {
      for (int nEntry = 0; !pCombo.isNull() && nEntry < pCombo->count(); ++nEntry) {
        testing::Choose(*pCombo, nEntry);
        Drain();
        CollectFigures(*pWindow, m_folder.GetPath(), figures);
      }
    }
    return figures;
  }

  testing::CTestApplicationServices m_services;
  file_functions::CTemporaryFolder m_folder{"report_against_window"};
  CWorkbook m_workbook;
  CAnalysisWindowFactory m_windows;
  std::string m_strLogger;
  std::string m_strOneHeight;
  std::map<std::pair<int, std::size_t>, SWindowFigures> m_figures;
};

// The selections, each the sweep of a CTest entry of its own.
constexpr std::size_t kSelections = 8;

TEST_P(ReportAgainstWindowTest, EverySectionShowsTheFiguresOfItsWindow) {
  const std::vector<SSelection> selections = Selections();
  ASSERT_EQ(selections.size(), kSelections);
  const std::size_t s = GetParam();
  const SSelection& selection = selections[s];
  CReportDefinition definition;
  std::size_t judged = 0;
  std::map<std::string, const char*> known;
  for (const SKnownApart& entry : kKnownApart) {
    EXPECT_TRUE(known.emplace(entry.szFigure, entry.szWhy).second) << "named twice: " << entry.szFigure;
  }
  for (const auto& [name, why] : known) {
    EXPECT_TRUE(std::ranges::any_of(selections, [&name](const SSelection& each) {
      return name.starts_with(each.strWhat + ": ");
    })) << "no selection is named '" << name << "'";
  }
  std::set<std::string> met;
  CReportGenerator generator(m_workbook, {selection.strDataset}, {}, selection.filter, definition);
  // A figure the report makes is one its window shows, but for those
  // known apart; one it does not make says why.
  const auto judge = [&](const std::string& name, int nWindow, const SReportFigure& figure,
                         const std::string& figures, bool bTable) {
    SCOPED_TRACE(name);
    ASSERT_NE(nWindow, 0);
    const auto apart = known.find(name);
    if (apart != known.end()) {
      met.insert(name);
    }
    if (figure.strOutput.empty()) {
      EXPECT_FALSE(figure.strNoOutputReason.empty());
      EXPECT_EQ(apart, known.end()) << "the report makes no such figure: drop it from the known ones";
      return;
    }
    const SWindowFigures& window = WindowFigures(nWindow, s, selection);
    if (!window.bMade) {
      EXPECT_NE(apart, known.end()) << "window " << nWindow << " is not one the sweep can open";
      return;
    }
    ++judged;
    const std::set<std::string>& shown = bTable ? window.tables : window.plots;
    if (apart != known.end()) {
      EXPECT_EQ(shown.count(figures), 0u) << "window " << nWindow
                                          << " now shows them: drop them from the known ones (" << apart->second
                                          << ")";
      return;
    }
    EXPECT_EQ(shown.count(figures), 1u) << "window " << nWindow << " shows no such figures; nearest: "
                                        << Nearest(shown, figures);
  };
  for (const std::int32_t kind : GetReportTableKinds()) {
    const SReportFigure figure = MakeReportTable(generator, kind, 8);
    judge(selection.strWhat + ": table " + GetReportTableKindName(kind), GetReportTableKindWindow(kind), figure,
          CellsOfHtmlTable(figure.strOutput), true);
  }
  for (const std::int32_t kind : GetReportGraphKinds()) {
    std::string data;
    const SReportFigure figure =
        MakeReportGraph(generator, kind, ToCode(EMeasurementType::HWS), false, 400, 300, true, &data);
    judge(selection.strWhat + ": graph " + GetReportGraphKindName(kind), GetReportGraphKindWindow(kind), figure,
          RowsOfFigures(data), false);
  }
  EXPECT_GE(judged, 20u);
  for (const auto& [name, why] : known) {
    EXPECT_TRUE(!name.starts_with(selection.strWhat + ": ") || met.contains(name))
        << "the sweep meets no figure '" << name << "' of the known ones";
  }
}

INSTANTIATE_TEST_SUITE_P(EachSelection, ReportAgainstWindowTest, ::testing::Range<std::size_t>(0, kSelections));

}  // namespace
}  // namespace ui
