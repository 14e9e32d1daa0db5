// The report's figures read against pandas and against the windows they
// mirror, on a logger file whose first column is its record counter and on
// a second dataset of another name, step and period.

#include <gtest/gtest.h>

#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/extreme_wind_observations_table.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_graph_elements.h"
#include "reports/generator/report_html_rows_test_helpers.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_selection.h"
#include "reports/generator/report_table_elements.h"
#include "reports/generator/report_test_datasets.h"
#include "reports/generator/report_test_preferences.h"
#include "plotting/plot.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_histogram.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "ui/analysis/extreme_winds_pages_test_helpers.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "ui/plots/plot_single_pdf.h"
#include "ui/plots/wind_rose_statistic.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::EShearAggregationMethod;
using aeolyx_engine_lib::ToCode;

// The logger file cut to its time stamps and its temperature: a dataset
// with no wind speed.
std::string WriteNoSpeedFile(const std::string& folder) {
  std::ifstream in(aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
  const std::string path = folder + "temperature_only.csv";
  std::ofstream out(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) {
      cells.push_back(cell);
    }
    if (cells.size() < 25) {
      continue;
    }
    out << cells[0] << "," << cells[24] << "\r\n";
  }
  return path;
}

// The logger file with its 60 m B speed missing ("NAN", as the logger
// writes it) in every fifth record from the third on, so that the speeds
// of the three heights are not all there at every step.
std::string WriteGappedLoggerFile(const std::string& folder) {
  std::ifstream in(aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"), std::ios::binary);
  const std::string path = folder + "toa5_gapped.csv";
  std::ofstream out(path, std::ios::binary);
  std::size_t line = 0;
  for (std::string text; std::getline(in, text); ++line) {
    constexpr std::size_t kHeadLines = 4;
    constexpr std::size_t kGappedColumn = 7;  // Spd60mS
    if (line >= kHeadLines && (line - kHeadLines) % 5 == 2) {
      std::vector<std::string> cells;
      std::istringstream fields(text);
      for (std::string cell; std::getline(fields, cell, ',');) {
        cells.push_back(cell);
      }
      EXPECT_GT(cells.size(), kGappedColumn);
      cells[kGappedColumn] = "NAN";
      text.clear();
      for (std::size_t i = 0; i < cells.size(); ++i) {
        text += (i != 0 ? "," : "") + cells[i];
      }
    }
    out << text << "\n";
  }
  return path;
}

using testing::RowOf;
using testing::RowsOfHtml;

// A line of an export's figures, split at its tabs.
std::vector<std::string> TabbedCells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream fields(line);
  for (std::string cell; std::getline(fields, cell, '\t');) {
    cells.push_back(cell);
  }
  return cells;
}

// A plot's exported figures: by the time stamp of each row, the values of
// the column whose heading ends with the text (missing where blank).
std::map<std::string, float> ExportedColumn(const std::string& text, const std::string& heading) {
  std::map<std::string, float> values;
  std::istringstream lines(text);
  int column = -1;
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> cells = TabbedCells(line);
    if (column < 0) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].size() >= heading.size() &&
            cells[i].compare(cells[i].size() - heading.size(), heading.size(), heading) == 0) {
          column = static_cast<int>(i);
        }
      }
      continue;
    }
    if (cells.size() > static_cast<std::size_t>(column) && !cells[column].empty() && !cells.front().empty()) {
      values[cells.front()] = std::stof(cells[column]);
    }
  }
  return values;
}

// The rows of a plot's exported figures that begin with a number, each its
// tab-separated cells.
std::vector<std::vector<std::string>> NumberRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || std::isdigit(static_cast<unsigned char>(line.front())) == 0) {
      continue;
    }
    rows.push_back(TabbedCells(line));
  }
  return rows;
}

class ReportFiguresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_strLogger = testing::ImportAsDataset(
                      m_workbook, aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"))
                      .m_sDatasetID;
    m_strOneHeight =
        testing::ImportAsDataset(m_workbook, testing::WriteOneHeightFile(m_folder.GetPath())).m_sDatasetID;
    m_strNoSpeed = testing::ImportAsDataset(m_workbook, WriteNoSpeedFile(m_folder.GetPath())).m_sDatasetID;
    m_pWhole = std::make_unique<CFilterCriteria>(m_workbook);
    m_pSome = std::make_unique<CFilterCriteria>(*m_pWhole);
    m_pSome->AddDataCriterionBetween(Column(m_strLogger, "Spd80mN").GetTriKey(), 5.0f, 9.0f, false);
  }
  aeolyx_engine_lib::CDataFrame& Frame(const std::string& id) { return *m_workbook.GetDataset(id)->GetDataFrame(""); }
  const CDataColumn& Column(const std::string& dataset, const std::string& id) {
    const CDataColumn* pColumn = Frame(dataset).FindColumnByID(id);
    EXPECT_NE(pColumn, nullptr) << id;
    return *pColumn;
  }

  // The kind's exported figures on the logger under the filter.
  std::string GraphData(const CFilterCriteria& filter, const char* szKind) {
    CReportDefinition definition;
    CReportGenerator generator(m_workbook, {m_strLogger}, {}, filter, definition);
    std::string text;
    const SReportFigure figure = MakeReportGraph(generator, GetReportGraphKindFromName(szKind),
                                                 ToCode(EMeasurementType::HWS), false, 500, 300, false, &text);
    EXPECT_FALSE(figure.strOutput.empty()) << szKind << ": " << figure.strNoOutputReason;
    return text;
  }
  // What the first plot of the control (itself, or a plot inside it) that
  // exports figures exports.
  std::string PlotData(const QWidget& control) {
    std::vector<const plotting::MPlot*> plots;
    if (const auto* pPlot = dynamic_cast<const plotting::MPlot*>(&control)) {
      testing::CollectPlots(*pPlot, plots);
    }
    for (const plotting::MPlot* pInner : control.findChildren<plotting::MPlot*>()) {
      testing::CollectPlots(*pInner, plots);
    }
    EXPECT_FALSE(plots.empty());
    const std::string path = m_folder.GetPath() + "plot.txt";
    for (const plotting::MPlot* pEach : plots) {
      if (const_cast<plotting::MPlot*>(pEach)->ExportDataToTextFile(path)) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!NumberRows(text.str()).empty()) {
          return text.str();
        }
      }
    }
    return {};
  }

  testing::CTestApplicationServices m_services;
  file_functions::CTemporaryFolder m_folder{"report_figures"};
  CWorkbook m_workbook;
  std::string m_strLogger;
  std::string m_strOneHeight;
  std::string m_strNoSpeed;
  std::unique_ptr<CFilterCriteria> m_pWhole;
  std::unique_ptr<CFilterCriteria> m_pSome;
};

// The extreme winds read the dataset's speed, never its first column: with
// no column chosen, and with the record counter chosen (a column of another
// type), the unit's speed is the primary one, its mean pandas' (9.565 m/s
// on the logger, 5–9 m/s steps 6.999 m/s), and its tables the Extreme
// Winds window's on the same dataset and filter. A dataset of no speed
// says so in place of every extreme-wind figure.
// A mast of a speed and a direction and no turbulence, as the README walk's
// demo mast: the turbine spacing section draws no rose and no table of
// headings alone, and gives the reason once, as the Turbine Spacing window
// shows nothing and says why.
TEST_F(ReportFiguresTest, TheTurbineSpacingOfNoTurbulenceDrawsNothingAndSaysWhyOnce) {
  const std::string data = m_folder.GetPath() + "speed_and_direction.csv";
  {
    std::ifstream in(aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
    std::ofstream out(data, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> cells;
      std::istringstream fields(line);
      for (std::string cell; std::getline(fields, cell, ',');) {
        cells.push_back(cell);
      }
      if (cells.size() > 19) {
        out << cells[0] << "," << cells[1] << "," << cells[19] << "\r\n";
      }
    }
  }
  const std::string dataset = testing::ImportAsDataset(m_workbook, data).m_sDatasetID;
  const std::string path = m_folder.GetPath() + "ReportDefinition-spacing.xml";
  {
    std::ofstream out(path, std::ios::binary);
    out << R"(<aeolyteml version="2"><report_definition><name>Spacing</name><title>Spacing</title><sections>)"
        << R"(<section pagebreak="false"><title>Turbine spacing</title>)"
        << R"(<image><id>TURBINE_SPACING_BY_SECTOR</id><width>5</width><height>3</height></image>)"
        << R"(<table><id>TURBINE_SPACING_BY_SECTOR</id><font>8</font></table>)"
        << R"(<table><id>EFFECTIVE_TI_BY_SPEED</id><font>8</font></table>)"
        << "</section></sections></report_definition></aeolyteml>";
  }
  CReportDefinition definition;
  ASSERT_TRUE(definition.LoadFile(path));
  CReportGenerator generator(m_workbook, {dataset}, {}, *m_pWhole, definition);
  ASSERT_TRUE(generator.CreateWordReport());
  const std::string page = generator.BuildWebDocument();
  const std::string reason = "<p class=MsoNormal>The dataset has no wind speed column with a turbulence intensity.</p>";
  const std::size_t at = page.find(reason);
  ASSERT_NE(at, std::string::npos) << page;
  EXPECT_EQ(page.find(reason, at + 1), std::string::npos) << "the reason once";
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find("<table"), std::string::npos);
  for (const char* szKind : {"TURBINE_SPACING_BY_SECTOR", "EFFECTIVE_TI_BY_SPEED"}) {
    EXPECT_EQ(MakeReportTable(generator, GetReportTableKindFromName(szKind), 8).strOutput, "") << szKind;
  }
}

// A dataset of a temperature alone and no chosen column: the statistics
// by period have no column to read, and say so rather than write an empty
// "All Data" row; a chosen column of its own is read.
TEST_F(ReportFiguresTest, TheStatisticsByPeriodOfNoSpeedSayWhy) {
  CReportDefinition definition;
  CReportGenerator noSpeed(m_workbook, {m_strNoSpeed}, {}, *m_pWhole, definition);
  for (const char* szKind : {"STATISTICS_BY_MONTH", "STATISTICS_BY_YEAR"}) {
    const SReportFigure table = MakeReportTable(noSpeed, GetReportTableKindFromName(szKind), 8);
    EXPECT_EQ(table.strOutput, "") << szKind;
    EXPECT_EQ(table.strNoOutputReason,
              "The report names no data column and the dataset has no Horizontal Wind Speed column.")
        << szKind;
  }
  const CDataColumn& temperature = *Frame(m_strNoSpeed).GetColumns().front();
  CReportGenerator chosen(m_workbook, {m_strNoSpeed}, temperature.GetTriKey(), *m_pWhole, definition);
  const SReportFigure table = MakeReportTable(chosen, GetReportTableKindFromName("STATISTICS_BY_MONTH"), 8);
  EXPECT_NE(table.strOutput, "") << table.strNoOutputReason;
}

TEST_F(ReportFiguresTest, ExtremeWindsReadTheDatasetsSpeedNeverItsFirstColumn) {
  const CDataColumn& record = *Frame(m_strLogger).GetColumns().front();
  ASSERT_EQ(record.GetID(), "RECORD");
  ASSERT_NE(record.GetMeasurementType(), EMeasurementType::HWS);
  CReportDefinition definition;
  const struct {
    const std::string* pDataset;
    aeolyx_engine_lib::TriKey key;
    const CFilterCriteria* pFilter;
    const char* szSpeed;
    double mean;
    std::uint64_t count;
  } cases[] = {
      {&m_strLogger, {}, m_pWhole.get(), "Spd80mN", 9.564777, 188},
      {&m_strLogger, record.GetTriKey(), m_pWhole.get(), "Spd80mN", 9.564777, 188},
      {&m_strLogger, record.GetTriKey(), m_pSome.get(), "Spd80mN", 6.998536, 84},
      {&m_strOneHeight, {}, m_pWhole.get(), "Spd80mN", 0.0, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.pDataset + " " + c.key.m_sColumnID);
    CReportGenerator generator(m_workbook, {*c.pDataset}, c.key, *c.pFilter, definition);
    const aeolyx_engine_lib::CVizadivaExtremeWind& unit = generator.GetExtremeWind();
    ASSERT_TRUE(unit.m_pSettings);
    EXPECT_EQ(unit.m_pSettings->m_kSpeedColumn, Column(*c.pDataset, c.szSpeed).GetTriKey());
    EXPECT_EQ(unit.m_statsParent.m_nCount, c.count);
    if (c.mean > 0.0) {
      EXPECT_NEAR(unit.m_statsParent.m_fMean, c.mean, 5e-4);
    }
    for (const char* szKind : {"EXTREME_WIND_RESULTS", "EXTREME_WIND_OBSERVATIONS"}) {
      const SReportFigure table = MakeReportTable(generator, GetReportTableKindFromName(szKind), 8);
      EXPECT_FALSE(table.strOutput.empty()) << szKind << ": " << table.strNoOutputReason;
    }
    // A record of days fits no periodic maxima: the window's reason, not
    // that the selection holds no value.
    const SReportFigure maxima =
        MakeReportGraph(generator, GetReportGraphKindFromName("EXTREME_WIND_PM_LINEARIZED_CDF"), 0, false, 500, 300,
                        false);
    EXPECT_TRUE(maxima.strOutput.empty());
    EXPECT_EQ(maxima.strNoOutputReason, "Calculations exclude periods with DCR below " +
                                            utilities::FormatWithDecimalsNeeded(unit.m_pm.m_fMinDataCoverage, 2) +
                                            "%: too few periods are left for a fit.");
  }

  // The window on the logger, whose speed combo starts on its primary
  // speed: the same tables as the report's unit.
  const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeExtremeWinds>(IDD_ANALYZE_EXTREME_WINDS, m_workbook);
  ASSERT_NE(pWindow, nullptr);
  ASSERT_NE(pWindow->GetSettings(), nullptr);
  ASSERT_EQ(pWindow->GetSettings()->m_kSpeedColumn, Column(m_strLogger, "Spd80mN").GetTriKey());
  CReportGenerator generator(m_workbook, {m_strLogger}, record.GetTriKey(), *pWindow->GetFilterCriteria(),
                             definition);
  const aeolyx_engine_lib::CVizadivaExtremeWind& unit = generator.GetExtremeWind();
  CGridFormatterExtremeWindObservations observations(unit);
  observations.m_bGusts = unit.m_statsGusts.m_nCount > 0;
  observations.m_nDecimalsSpeed = unit.m_nDecimalsSpeed;
  observations.m_nDecimalsDirection = unit.m_nDecimalsDirection;
  EXPECT_EQ(testing::TableText(*pWindow, IDC_EXTREME_OBSERVATIONS_GRID), testing::TableText(observations));
  CGridFormatterExtremeWindsResults results(unit.m_results);
  EXPECT_EQ(testing::TableText(*pWindow, IDC_EXTREME_WINDOW_RESULTS_GRID), testing::TableText(results));

  // No speed: the reason, in every extreme-wind figure's place.
  CReportGenerator noSpeed(m_workbook, {m_strNoSpeed}, {}, *m_pWhole, definition);
  for (const char* szKind : {"EXTREME_WIND_RESULTS", "EXTREME_WIND_OBSERVATIONS"}) {
    const SReportFigure table = MakeReportTable(noSpeed, GetReportTableKindFromName(szKind), 8);
    EXPECT_TRUE(table.strOutput.empty()) << szKind;
    EXPECT_EQ(table.strNoOutputReason, "The dataset has no Horizontal Wind Speed column.") << szKind;
  }
  for (const char* szKind :
       {"EXTREME_WIND_PM_LINEARIZED_CDF", "EXTREME_WIND_MIS_LINEARIZED_CDF", "EXTREME_WIND_EWTS"}) {
    const SReportFigure graph =
        MakeReportGraph(noSpeed, GetReportGraphKindFromName(szKind), 0, false, 500, 300, false);
    EXPECT_TRUE(graph.strOutput.empty()) << szKind;
    EXPECT_EQ(graph.strNoOutputReason, "The dataset has no Horizontal Wind Speed column.") << szKind;
  }
}

// Under a filter on the logger's own 80 m A speed (5 to 9 m/s, 84 of its
// 188 steps) every figure of the steps reads the steps it lets through,
// as pandas does: the ten-minute series draws those steps alone, the daily
// means are pandas' means by day (7.6186 and 6.6716 m/s, where the whole
// record reaches 10.23), the monthly profile the January mean (6.9985)
// where the least monthly coverage lets 84 of January's 4,464 steps have
// one,
// the modeled shear its 84 steps and mean (6.999), and the yearly table's
// All Data recovery 84 of 2016's 52,704 possible steps (0.16 %), as the
// monthly table's is of January's 4,464 (1.88 %), never 0.00.
TEST_F(ReportFiguresTest, TheFilterReachesEveryFigureOfTheSteps) {
  CReportDefinition definition;
  CReportGenerator generator(m_workbook, {m_strLogger}, {}, *m_pSome, definition);
  const auto graphData = [&generator](const char* szKind) {
    std::string text;
    const SReportFigure figure = MakeReportGraph(generator, GetReportGraphKindFromName(szKind),
                                                 ToCode(EMeasurementType::HWS), false, 500, 300, false, &text);
    EXPECT_FALSE(figure.strOutput.empty()) << szKind << ": " << figure.strNoOutputReason;
    return text;
  };
  const std::map<std::string, float> steps = ExportedColumn(graphData("TIMESERIES"), "Spd 80m A");
  EXPECT_EQ(steps.size(), 84u);
  for (const auto& [stamp, value] : steps) {
    EXPECT_TRUE(value >= 5.0f && value <= 9.0f) << stamp << " " << value;
  }
  const std::map<std::string, float> days = ExportedColumn(graphData("TIMESERIES_DAILY_MEANS"), "Spd 80m A");
  ASSERT_EQ(days.size(), 2u);
  EXPECT_NEAR(days.begin()->second, 7.618621f, 6e-4f);
  EXPECT_NEAR(days.rbegin()->second, 6.671582f, 6e-4f);
  const testing::CLeastCoverages coverage(1.8f, 90.0f);
  std::istringstream profile(graphData("MEAN_BY_MONTH_PROFILE"));
  std::string heading;
  std::string units;
  float january = 0.0f;
  std::getline(profile, heading);
  std::getline(profile, units);
  profile >> january;
  EXPECT_NEAR(january, 6.998536f, 1e-4f);

  const auto tableRows = [&generator](const char* szKind) {
    const SReportFigure figure = MakeReportTable(generator, GetReportTableKindFromName(szKind), 8);
    EXPECT_FALSE(figure.strOutput.empty()) << szKind << ": " << figure.strNoOutputReason;
    return RowsOfHtml(figure.strOutput);
  };
  const std::vector<std::string> sensor = RowOf(tableRows("REVISE_SHEAR_MODEL_MODELED_SHEAR"), "Spd 80m A");
  ASSERT_GE(sensor.size(), 5u);
  EXPECT_EQ(sensor[3], "84");
  EXPECT_EQ(sensor[4], "6.999");
  const std::vector<std::string> year = RowOf(tableRows("STATISTICS_BY_YEAR"), "All Data");
  ASSERT_GE(year.size(), 4u);
  EXPECT_EQ(year[1], "84");
  EXPECT_EQ(year[3], "0.16");
  const std::vector<std::string> month = RowOf(tableRows("STATISTICS_BY_MONTH"), "All Data");
  ASSERT_GE(month.size(), 5u);
  EXPECT_EQ(month[4], "1.88");
}

// A flag selection that takes in no step leaves the modeled shear no step
// at any height, as it leaves the shear model dialog's models (the
// logger's 178 steps of 4 m/s or more at 60 m are the whole record's).
TEST_F(ReportFiguresTest, TheModeledShearOfAFlagSelectionOfNoStepCountsNone) {
  CReportDefinition definition;
  CFilterCriteria noFlag(*m_pWhole);
  noFlag.m_flagCriterion.m_bApply = true;
  noFlag.m_flagCriterion.m_setSelectedFlagIDs.clear();
  for (const bool bNone : {false, true}) {
    SCOPED_TRACE(bNone);
    // The generator keeps the filter it is given.
    CReportGenerator generator(m_workbook, {m_strLogger}, {}, bNone ? noFlag : *m_pWhole, definition);
    const SReportFigure figure =
        MakeReportTable(generator, GetReportTableKindFromName("REVISE_SHEAR_MODEL_MODELED_SHEAR"), 8);
    for (const char* szSpeed : {"Spd 80m A", "Spd 40m B"}) {
      const std::vector<std::string> sensor = RowOf(RowsOfHtml(figure.strOutput), szSpeed);
      ASSERT_GE(sensor.size(), 4u) << szSpeed;
      EXPECT_EQ(sensor[3], bNone ? "0" : "178") << szSpeed;
    }
  }
}

// The shear by hour pairs speeds of the same steps, as the Wind Shear
// window does: on the logger with its 60 m B speed missing at every fifth
// record, under 5 to 9 m/s at 80 m A, midnight's hour holds the 4 steps
// with all six speeds (pandas: 80 m A 7.532, 40 m A 6.098 m/s), not the 5
// that pass the filter (7.578, 6.222).
TEST_F(ReportFiguresTest, TheShearByHourPairsSpeedsOfTheSameSteps) {
  const std::string gapped = testing::ImportAsDataset(m_workbook, WriteGappedLoggerFile(m_folder.GetPath())).m_sDatasetID;
  ASSERT_NE(gapped, m_strLogger);
  const std::shared_ptr<const std::vector<float>> pGapped = Column(gapped, "Spd60mS").ShareValues();
  ASSERT_EQ(std::count(pGapped->begin(), pGapped->end(), aeolyx_engine_lib::MissingValue) -
                std::count(Column(gapped, "Spd80mN").ShareValues()->begin(),
                           Column(gapped, "Spd80mN").ShareValues()->end(), aeolyx_engine_lib::MissingValue),
            38);
  CFilterCriteria some(*m_pWhole);
  some.AddDataCriterionBetween(Column(gapped, "Spd80mN").GetTriKey(), 5.0f, 9.0f, false);
  CReportDefinition definition;
  CReportGenerator generator(m_workbook, {gapped}, {}, some, definition);
  const SReportFigure figure =
      MakeReportTable(generator, GetReportTableKindFromName("WIND_SHEAR_AND_SPEED_BY_HOUR"), 8);
  const std::vector<std::string> midnight = RowOf(RowsOfHtml(figure.strOutput), "00:00 - 01:00");
  ASSERT_GE(midnight.size(), 7u) << figure.strNoOutputReason;
  EXPECT_EQ(midnight[1], "4");
  EXPECT_NEAR(std::stof(midnight[2]), 7.532f, 1.5e-3f);
  EXPECT_NEAR(std::stof(midnight[6]), 6.098f, 1.5e-3f);
}

// The shear by hour is of the settings made for the workbook, whose
// profile is of the speeds' simple means whatever the frame's own
// aggregation method: on the gapped logger under 5 to 9 m/s at 80 m A,
// midnight's hour holds the 4 steps of all six speeds, 80 m A 7.532 m/s
// (pandas), under each method the frame may hold.
TEST_F(ReportFiguresTest, TheShearByHourIsOfSimpleMeansWhateverTheFramesMethod) {
  const std::string gapped = testing::ImportAsDataset(m_workbook, WriteGappedLoggerFile(m_folder.GetPath())).m_sDatasetID;
  CFilterCriteria some(*m_pWhole);
  some.AddDataCriterionBetween(Column(gapped, "Spd80mN").GetTriKey(), 5.0f, 9.0f, false);
  for (const EShearAggregationMethod method :
       {EShearAggregationMethod::TIME_SERIES_MEAN, EShearAggregationMethod::TIME_SERIES_MEDIAN,
        EShearAggregationMethod::AGGREGATE_PROFILE_MEAN, EShearAggregationMethod::AGGREGATE_PROFILE_MOMM}) {
    SCOPED_TRACE(ToCode(method));
    Frame(gapped).GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eSAMSpeed = ToCode(method);
    CReportDefinition definition;
    CReportGenerator generator(m_workbook, {gapped}, {}, some, definition);
    const SReportFigure figure =
        MakeReportTable(generator, GetReportTableKindFromName("WIND_SHEAR_AND_SPEED_BY_HOUR"), 8);
    EXPECT_NE(figure.strOutput.find("Simple Mean Wind Speed"), std::string::npos) << figure.strNoOutputReason;
    EXPECT_EQ(figure.strOutput.find("MoMM"), std::string::npos);
    const std::vector<std::string> midnight = RowOf(RowsOfHtml(figure.strOutput), "00:00 - 01:00");
    ASSERT_GE(midnight.size(), 7u);
    EXPECT_EQ(midnight[1], "4");
    EXPECT_NEAR(std::stof(midnight[2]), 7.532f, 1.5e-3f);
  }
}

// Turbulence is drawn of the speeds that have it, as the Turbulence window
// offers them: on the logger the six speeds with a standard deviation, none
// of their standard deviations or maxima as a series of no value; at
// midnight's hour 80 m A's representative TI is pandas' mean plus 1.28
// standard deviations of its TI at 3 m/s and more (0.16274). The second
// dataset, of no standard deviation, says why in place of each figure.
TEST_F(ReportFiguresTest, TurbulenceIsDrawnOfTheSpeedsThatHaveIt) {
  CReportDefinition definition;
  for (const char* kind :
       {"TURBULENCE_BY_SPEED", "TURBULENCE_BY_MONTH", "TURBULENCE_BY_HOUR", "TURBULENCE_BY_SECTOR"}) {
    SCOPED_TRACE(kind);
    CReportGenerator logger(m_workbook, {m_strLogger}, {}, *m_pWhole, definition);
    std::string data;
    const SReportFigure figure = MakeReportGraph(logger, GetReportGraphKindFromName(kind),
                                                 ToCode(EMeasurementType::HWS), false, 400, 300, true, &data);
    ASSERT_FALSE(figure.strOutput.empty()) << figure.strNoOutputReason;
    std::istringstream lines(data);
    std::size_t blank = 0;
    for (std::string line; std::getline(lines, line);) {
      const bool bRow = !line.empty() && std::isdigit(static_cast<unsigned char>(line.front())) != 0;
      blank += bRow && line.find_first_not_of(" \t", line.find('\t')) == std::string::npos ? 1 : 0;
    }
    EXPECT_LT(blank, 24u) << "a series of no value:\n" << data;
    CReportGenerator second(m_workbook, {m_strOneHeight}, {}, *m_pWhole, definition);
    const SReportFigure none = MakeReportGraph(second, GetReportGraphKindFromName(kind), ToCode(EMeasurementType::HWS),
                                               false, 400, 300, true, nullptr);
    EXPECT_TRUE(none.strOutput.empty());
    EXPECT_EQ(none.strNoOutputReason, "The dataset has no wind speed column with a turbulence intensity.");
  }
  CReportGenerator logger(m_workbook, {m_strLogger}, {}, *m_pWhole, definition);
  std::string data;
  MakeReportGraph(logger, GetReportGraphKindFromName("TURBULENCE_BY_HOUR"), ToCode(EMeasurementType::HWS), false, 400,
                  300, true, &data);
  std::vector<float> midnight;
  std::istringstream lines(data);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("0.5\t", 0) == 0) {
      midnight.push_back(line.size() > 4 ? std::stof(line.substr(4)) : std::nanf(""));
    }
  }
  ASSERT_EQ(midnight.size(), 6u) << data;
  EXPECT_NEAR(midnight.front(), 0.16274f, 5e-5f);
  EXPECT_TRUE(std::none_of(midnight.begin(), midnight.end(), [](float ti) { return std::isnan(ti); }));
}

// The frequency rose is the share of each vane's steps by sector, a step
// whose speed at the vane's height lies under the dataset's calm threshold
// (3 m/s) in none (pandas, 16 sectors, of 188 steps: 2 calm at 78 m, 4 at
// 58 m, 7 at 38 m; under 5 to 9 m/s at 80 m A, of 84), and the Wind Rose
// window's "frequency" vs. "all direction sensors" rose on the same
// filter: the rose of the freq. & energy choice the window opens on has
// the energy's shares beside the frequency's (3.49 % at 45 degrees). The
// mean rose is each speed's mean by sector of the 78 m vane (pandas).
TEST_F(ReportFiguresTest, TheRosesArePandasAndTheWindRoseWindowsOnTheirChoice) {
  const struct {
    const char* szName;
    const CFilterCriteria* pFilter;
    std::vector<std::vector<std::string>> frequencies;  // 22.5 to 112.5 degrees, the three vanes
    std::vector<std::string> means45;                   // the six speeds at 45 degrees
  } cases[] = {
      {"whole",
       m_pWhole.get(),
       {{"22.5", "0.00", "2.66", "3.72"},
        {"45.0", "8.51", "6.38", "5.32"},
        {"67.5", "2.13", "3.19", "3.19"},
        {"90.0", "3.19", "2.66", "2.66"},
        {"112.5", "11.70", "12.77", "11.70"}},
       {"45.0", "8.01", "8.42", "7.36", "7.31", "6.97", "7.49"}},
      {"5 to 9 m/s",
       m_pSome.get(),
       {{"22.5", "0.00", "5.95", "7.14"},
        {"45.0", "17.86", "13.10", "11.90"},
        {"67.5", "4.76", "5.95", "7.14"},
        {"90.0", "3.57", "2.38", "1.19"},
        {"112.5", "13.10", "15.48", "15.48"}},
       {"45.0", "7.932", "8.355", "7.319", "7.264", "6.924", "7.411"}},
  };
  const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeWindRose>(IDD_ANALYZE_WIND_ROSE, m_workbook);
  ASSERT_NE(pWindow, nullptr);
  testing::ChooseDatasetEntry(testing::Control<CComboBoxOfDatasets>(*pWindow, IDC_DATASET_COMBO), m_strLogger);
  const auto choose = [&pWindow](int nID, std::int64_t itemData) {
    auto& combo = testing::Control<CComboBoxOfIntegers>(*pWindow, nID);
    for (int i = 0; i < combo.count(); ++i) {
      if (combo.GetItemData(i) == itemData) {
        testing::Choose(combo, i);
        return;
      }
    }
    ADD_FAILURE() << nID << " offers no " << itemData;
  };
  choose(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_FREQUENCY);
  choose(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    const std::string report = GraphData(*c.pFilter, "WIND_ROSE_FREQUENCY");
    const std::vector<std::vector<std::string>> rows = NumberRows(report);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(std::vector<std::vector<std::string>>(rows.begin() + 1, rows.begin() + 6), c.frequencies);
    const std::vector<std::vector<std::string>> means = NumberRows(GraphData(*c.pFilter, "WIND_ROSE_MEAN"));
    ASSERT_EQ(means.size(), 16u);
    EXPECT_EQ(means[2], c.means45);

    pWindow->GetFilterSubdialog()->SetFilterCriteria(*c.pFilter);
    pWindow->GetFilterSubdialog()->UpdateData(false);
    pWindow->OnFilterSettingsChanged();
    EXPECT_EQ(NumberRows(PlotData(testing::Control<QWidget>(*pWindow, IDC_WIND_ROSE_FREQUENCY_ROSE))), rows);
  }
}

// The histogram is the shares of the speed's steps by bin (pandas, of 188:
// 1 in 2 to 2.5 m/s, 1 in 2.5 to 3, 3 in 3 to 3.5), at the bins' edges with
// the Weibull curve, as the Histogram window's "selected data column(s)"
// histogram of frequencies draws them on the same filter; the "primary
// columns of type" the window opens on with several datasets draws a
// curve a dataset at the bins' centres.
// The effective turbulence by speed of the logger, as numpy computes it
// apart: the 80 m A speed's TI (its SD over its mean) by sector of the
// 78 m vane (16) and by 1 m/s bin, the all-sector representative TI
// (mean + 1.28 sample standard deviations) as ambient, each sector's
// spacing searched up from 2 diameters in 0.1 steps against category A+;
// every bin's midpoint and allowed TI, then the effective TI of each
// sector that has steps in the bin. The first six bins of the 30, cell by
// cell (numpy gives all 148 cells alike).
TEST_F(ReportFiguresTest, TheEffectiveTurbulenceIsNumpys) {
  CReportDefinition definition;
  CReportGenerator generator(m_workbook, {m_strLogger}, {}, *m_pWhole, definition);
  const SReportFigure figure = MakeReportTable(generator, GetReportTableKindFromName("EFFECTIVE_TI_BY_SPEED"), 8);
  static const std::regex kCell("<td[^>]*>([^<]*)</td>");
  std::vector<std::string> cells;
  for (auto cell = std::sregex_iterator(figure.strOutput.begin(), figure.strOutput.end(), kCell);
       cell != std::sregex_iterator() && cells.size() < 30; ++cell) {
    const std::string text = (*cell)[1].str();
    if (!text.empty() && text != "&nbsp;") {
      cells.push_back(text);
    }
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"1",      "1.0",    "1.1430", "2",      "2.0",    "0.6390", "0.4571",
                                             "3",      "3.0",    "0.4710", "0.5223", "0.5040", "4",      "4.0",
                                             "0.3870", "0.2994", "0.3408", "0.2994", "5",      "5.0",    "0.3366",
                                             "0.2093", "0.1929", "0.2359", "0.1813", "0.2048", "0.2364", "6",
                                             "6.0",    "0.3030"}))
      << figure.strNoOutputReason;
}

TEST_F(ReportFiguresTest, TheHistogramIsPandasAndTheHistogramWindowsOfTheSelectedColumn) {
  const std::vector<std::vector<std::string>> whole = NumberRows(GraphData(*m_pWhole, "HISTOGRAM"));
  const auto first = std::find_if(whole.begin(), whole.end(),
                                  [](const std::vector<std::string>& row) { return row.size() == 3 && row[2] != "0"; });
  ASSERT_GE(whole.end() - first, 3);
  EXPECT_EQ(std::vector<std::vector<std::string>>(first, first + 3),
            (std::vector<std::vector<std::string>>{
                {"2", "2.5", "0.53191"}, {"2.5", "3", "0.53191"}, {"3", "3.5", "1.5957"}}));

  const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeHistogram>(IDD_ANALYZE_HISTOGRAM, m_workbook);
  ASSERT_NE(pWindow, nullptr);
  testing::ChooseDatasetEntry(testing::Control<CComboBoxOfDatasets>(*pWindow, IDC_DATASET_COMBO), m_strLogger);
  pWindow->GetAnalysisButton(CDlgAnalyzeHistogram::SELECTED_COLUMN)->click();
  CComboBoxOfColumns& columns = *pWindow->GetPrimaryCombo();
  ASSERT_TRUE(columns.SelectColumnKey(&m_workbook, Column(m_strLogger, "Spd80mN").GetTriKey()));
  testing::Choose(columns, columns.currentIndex());
  for (const CFilterCriteria* pFilter : {m_pWhole.get(), m_pSome.get()}) {
    pWindow->GetFilterSubdialog()->SetFilterCriteria(*pFilter);
    pWindow->GetFilterSubdialog()->UpdateData(false);
    pWindow->OnFilterSettingsChanged();
    const std::vector<std::vector<std::string>> report = NumberRows(GraphData(*pFilter, "HISTOGRAM"));
    EXPECT_GT(report.size(), 10u);
    EXPECT_EQ(NumberRows(PlotData(*pWindow->GetSinglePlot())), report);
  }
}

}  // namespace
}  // namespace ui
