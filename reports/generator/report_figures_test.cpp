// The report's figures read against pandas and against the windows they
// mirror, on a logger file whose first column is its record counter and on
// a second dataset of another name, step and period.

#include <gtest/gtest.h>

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
#include "grids/formatters/extreme_wind_observations_table.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_graph_elements.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_selection.h"
#include "reports/generator/report_table_elements.h"
#include "reports/generator/report_test_datasets.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/extreme_winds_pages_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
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

}  // namespace
}  // namespace ui
