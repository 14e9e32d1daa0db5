// The speed-distribution window of the generic and the Campbell mast files
// under each kind of nothing (a period of no record, a value condition no
// value meets on the analysed column and on another dataset's): no value,
// no bar, and a fit table without a figure, where k 2.000, A 0.000 and a
// proportion of 1.000 would read as a fit of the data.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_weibull_algorithm_comparison.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_wind_speed_distribution.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::TriKey;

// The primary speed of a dataset other than the key's.
TriKey SpeedOfAnotherDataset(const aeolyx_engine_lib::CWorkbook& workbook, const TriKey& key) {
  for (const auto& pDataset : workbook.m_apDatasets) {
    if (pDataset->m_sDatasetID == key.m_sDatasetID) {
      continue;
    }
    const aeolyx_engine_lib::CDataFrameQuery query(pDataset->m_pDataFrame.get());
    if (const aeolyx_engine_lib::CDataColumn* pSpeed =
            query.GetPrimaryColumn(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS))) {
      return pSpeed->GetTriKey();
    }
  }
  return {};
}

TEST(WindSpeedDistributionOfNothing, TheFitTableShowsNoFigureOfNoValue) {
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
  const std::unique_ptr<CDlgAnalyzeWindSpeedDistribution> pWindow =
      testing::MakeRefreshedWindow<CDlgAnalyzeWindSpeedDistribution>(IDD_ANALYZE_WIND_SPEED_DISTRIBUTION, workbook);
  ASSERT_NE(pWindow, nullptr);
  ASSERT_GT(pWindow->GetUnit().m_nValueCount, 0u);
  const TriKey own = pWindow->GetUnit().m_kColumn;
  const TriKey other = SpeedOfAnotherDataset(workbook, own);
  ASSERT_FALSE(other.m_sColumnID.empty());
  ASSERT_NE(pWindow->GetFilterSubdialog(), nullptr);
  const CFilterCriteria original = *pWindow->GetFilterCriteria();
  // The filter set as the panel sets it, the window recomputed as after an
  // edit there.
  const auto apply = [&](const CFilterCriteria& criteria) {
    pWindow->GetFilterSubdialog()->SetFilterCriteria(criteria);
    pWindow->GetFilterSubdialog()->UpdateData(false);
    pWindow->OnFilterSettingsChanged();
  };
  CFilterCriteria noRecord(original);
  noRecord.GetTimeCriterionForChange().RestrictToDateRange(
      aeolyx_engine_lib::testing_support::R("1990-01-01T00:00:00Z", "1991-01-01T00:00:00Z"));
  CFilterCriteria noOwnValue(original);
  noOwnValue.AddDataCriterionAtLeast(own, 500.0f);
  CFilterCriteria noOtherValue(original);
  noOtherValue.AddDataCriterionAtLeast(other, 500.0f);
  const struct {
    const char* m_szNothing;
    const CFilterCriteria* m_pFilter;
  } cases[] = {{"a condition no value of the column meets", &noOwnValue},
               {"a condition no value of another dataset meets", &noOtherValue},
               {"a period of no record", &noRecord}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szNothing);
    apply(*c.m_pFilter);
    EXPECT_EQ(pWindow->GetUnit().m_nValueCount, 0u);
    EXPECT_EQ(pWindow->GetPlot()->GetCurvilinearPlot().GetSeriesCount(), 0u);
    const QStringList lines = pWindow->GetGrid()->GetTableText(false).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 8);
    // Above the proportions, the mean they are of: none.
    EXPECT_EQ(lines[2].split(QLatin1Char('\t')).value(4), QString());
    for (int row = 3; row < 7; ++row) {
      const QStringList cells = lines[row].split(QLatin1Char('\t'));
      ASSERT_EQ(cells.size(), 8) << lines[row].toStdString();
      for (int col = 1; col <= 6; ++col) {
        EXPECT_EQ(cells[col], QString()) << lines[row].toStdString() << ", figure " << col;
      }
    }
    EXPECT_EQ(lines[7].toStdString(), "Actual data\t(0 time steps)\t\t\t\t\t\t");
    // The filter as it was: the fits of the data again.
    apply(original);
    EXPECT_GT(pWindow->GetUnit().m_nValueCount, 0u);
    const QStringList fitted = pWindow->GetGrid()->GetTableText(false).split(QLatin1Char('\n'));
    ASSERT_EQ(fitted.size(), 8);
    EXPECT_FALSE(fitted[3].split(QLatin1Char('\t')).value(1).isEmpty()) << fitted[3].toStdString();
  }
}

}  // namespace
}  // namespace ui
