// The report of the demo site's mast, whose first column is its logger's
// record counter (0 to 103,247), against pandas' figures of the file: the
// extreme winds are of its 80 m speed, with the column the report's combo
// starts on or the counter chosen, and its yearly table's All Data row
// counts the steps of the report's filter. Run by the CTest entry
// demo_site_report, which writes the site first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_html_rows_test_helpers.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_table_elements.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;

class ReportOnTheDemoSite : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("AEOLYTE_DEMO_SITE");
    if (folder == nullptr) {
      GTEST_SKIP() << "run by the CTest entry demo_site_report, which writes the site first";
    }
    m_strMast = testing::ImportAsDataset(m_workbook, (std::filesystem::path(folder) / "demo_mast.dat").string())
                    .m_sDatasetID;
  }
  const aeolyx_engine_lib::CDataFrame& Mast() const { return *m_workbook.GetDataset(m_strMast)->m_pDataFrame; }

  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::string m_strMast;
};

// pandas on demo_mast.dat: Spd80mN holds 103,248 values, the greatest
// 25.05 m/s; RECORD ends at 103,247.
TEST_F(ReportOnTheDemoSite, TheExtremeWindsAreOfTheSpeedNeverOfTheRecordCounter) {
  const aeolyx_engine_lib::CDataColumn& record = *Mast().GetColumns().front();
  ASSERT_EQ(record.GetID(), "RECORD");
  const CFilterCriteria whole(m_workbook);
  aeolyx_engine_lib::CReportDefinition definition;
  for (const aeolyx_engine_lib::TriKey& key : {aeolyx_engine_lib::TriKey(), record.GetTriKey()}) {
    SCOPED_TRACE(key.m_sColumnID);
    CReportGenerator generator(m_workbook, {m_strMast}, key, whole, definition);
    const aeolyx_engine_lib::CVizadivaExtremeWind& unit = generator.GetExtremeWind();
    ASSERT_TRUE(unit.m_pSettings);
    EXPECT_EQ(unit.m_pSettings->m_kSpeedColumn, Mast().FindColumnByID("Spd80mN")->GetTriKey());
    EXPECT_EQ(unit.m_statsParent.m_nCount, 103248u);
    EXPECT_FLOAT_EQ(unit.m_fPeakSpeed, 25.05f);
    for (const char* szKind : {"EXTREME_WIND_RESULTS", "EXTREME_WIND_OBSERVATIONS"}) {
      const SReportFigure table = MakeReportTable(generator, GetReportTableKindFromName(szKind), 8);
      ASSERT_FALSE(table.strOutput.empty()) << szKind << ": " << table.strNoOutputReason;
      for (const char* szCounter : {"103,247", "103247"}) {
        EXPECT_EQ(table.strOutput.find(szCounter), std::string::npos) << szKind << " writes " << szCounter;
      }
    }
  }
}

// The yearly table's All Data row of 80 m under no filter and under its
// 5 to 9 m/s (5 <= v < 9, as a condition between two limits reads): pandas
// counts 103,248 and 41,277 values of the two calendar years' 105,264
// steps (98.08 % and 39.21 %, never 0.00), of means 7.421 and 6.947 m/s.
TEST_F(ReportOnTheDemoSite, TheYearlyAllDataRowCountsTheStepsOfTheFilter) {
  const aeolyx_engine_lib::CDataColumn& speed = *Mast().FindColumnByID("Spd80mN");
  const CFilterCriteria whole(m_workbook);
  CFilterCriteria some(whole);
  some.AddDataCriterionBetween(speed.GetTriKey(), 5.0f, 9.0f, false);
  const struct {
    const char* m_szFilter;
    const CFilterCriteria* m_pFilter;
    const char* m_szValid;
    const char* m_szCoverage;
    const char* m_szMean;
  } cases[] = {{"the whole record", &whole, "103,248", "98.08", "7.421"},
               {"5 to 9 m/s", &some, "41,277", "39.21", "6.947"}};
  aeolyx_engine_lib::CReportDefinition definition;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szFilter);
    CReportGenerator generator(m_workbook, {m_strMast}, speed.GetTriKey(), *c.m_pFilter, definition);
    const SReportFigure table = MakeReportTable(generator, GetReportTableKindFromName("STATISTICS_BY_YEAR"), 8);
    ASSERT_FALSE(table.strOutput.empty()) << table.strNoOutputReason;
    const std::vector<std::string> all = testing::RowOf(testing::RowsOfHtml(table.strOutput), "All Data");
    // All Data, possible and valid points, coverage, recovery, mean.
    ASSERT_GE(all.size(), 6u) << table.strOutput;
    EXPECT_EQ(all[2], c.m_szValid);
    EXPECT_EQ(all[3], c.m_szCoverage);
    EXPECT_EQ(all[5], c.m_szMean);
  }
}

}  // namespace
}  // namespace ui
