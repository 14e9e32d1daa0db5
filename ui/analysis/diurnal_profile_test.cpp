#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/time/diurnal_profile_by_month.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/diurnal_profile_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/owning_window_message.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/grid_test_helpers.h"
#include "ui/analysis/dlg_analyze_diurnal_profile.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/checkbox_list.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/dozen_plots.h"
#include "ui/plots/plot_diurnal_profile.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::TriKey;
using DiurnalWindow = CDlgAnalyzeDiurnalProfile;

std::unique_ptr<DiurnalWindow> OpenDiurnalWindow(CWorkbook& workbook) {
  return testing::MakeRefreshedWindow<DiurnalWindow>(IDD_ANALYZE_DIURNAL_PROFILE, workbook);
}

std::vector<TriKey> KeysOfType(const CWorkbook& workbook, EMeasurementType type, std::int32_t subtype) {
  std::vector<TriKey> keys;
  for (const auto& upDataset : workbook.m_apDatasets) {
    for (const auto& upColumn : upDataset->m_pDataFrame->GetColumnSlots()) {
      if (upColumn->GetType() == aeolyx_engine_lib::ToCode(type) && upColumn->GetSubtype() == subtype) {
        keys.push_back(upColumn->GetTriKey());
      }
    }
  }
  return keys;
}

class DiurnalProfileOnTheMast : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pWindow = OpenDiurnalWindow(m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  std::vector<TriKey> MeanSpeeds() const { return KeysOfType(m_workbook, EMeasurementType::HWS, 1); }

  CWorkbook m_workbook;
  std::unique_ptr<DiurnalWindow> m_pWindow;
};

TEST_F(DiurnalProfileOnTheMast, OpensOnTheMeanSpeedsAndItsTablesReadAsTheUnitsRunDirectly) {
  const std::vector<TriKey> speeds = MeanSpeeds();
  ASSERT_GE(speeds.size(), 2u);
  EXPECT_EQ(m_pWindow->GetColumnList()->GetCheckedColumnKeys(), speeds);
  const CFilterCriteria& criteria = *m_pWindow->GetFilterCriteria();
  aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle annual;
  ASSERT_TRUE(annual.GenerateVizadivasForColumns(m_workbook, speeds, criteria));
  CGridFormatterDiurnalProfileAnnual expectedAnnual;
  for (const TriKey& key : speeds) {
    const aeolyx_engine_lib::CDataColumn& column = *m_workbook.GetDataColumn(key);
    expectedAnnual.AddProfile(*annual.GetDiurnalProfile(key), column.GetLabel(false), column.GetPreferredUnits(),
                              aeolyx_engine_lib::GetMeasurementTypeColor(EMeasurementType::HWS));
  }
  m_pWindow->GetFormatButton(CDlgAnalyze::TABULAR)->click();
  EXPECT_TRUE(m_pWindow->GetAnnualGrid()->isVisible());
  testing::ExpectGridReads(*m_pWindow->GetAnnualGrid(), expectedAnnual);
  EXPECT_EQ(m_pWindow->GetAnnualPlot()->GetSeriesCount(), speeds.size());
  EXPECT_EQ(m_pWindow->GetMonthlyPlots()->GetChannelCount(), 0u) << "single profile: the months are not run";

  m_pWindow->GetDisplayButton(DiurnalWindow::BY_MONTH)->click();
  EXPECT_TRUE(m_pWindow->GetMonthlyGrid()->isVisible());
  aeolyx_engine_lib::CVizadivaDiurnalProfileByMonthCaboodle monthly;
  monthly.GenerateVizadivas(m_workbook, speeds, criteria);
  CGridFormatterDiurnalProfileMonthly expectedMonthly;
  for (const TriKey& key : speeds) {
    const aeolyx_engine_lib::CDataColumn& column = *m_workbook.GetDataColumn(key);
    const auto& months = monthly.GetProfiles(key)->m_aMonths;
    expectedMonthly.AddProfiles({months.begin(), months.end()}, column.GetLabel(false), column.GetPreferredUnits(),
                                aeolyx_engine_lib::GetMeasurementTypeColor(EMeasurementType::HWS));
  }
  testing::ExpectGridReads(*m_pWindow->GetMonthlyGrid(), expectedMonthly);
  m_pWindow->GetFormatButton(CDlgAnalyze::GRAPHICAL)->click();
  const CDozenPlots& plots = *m_pWindow->GetMonthlyPlots();
  EXPECT_TRUE(plots.isVisible());
  ASSERT_EQ(plots.GetChannelCount(), speeds.size());
  const auto& firstMonths = monthly.GetProfiles(speeds.front())->m_aMonths;
  for (std::size_t month = 0; month < CDozenPlots::kMonths; ++month) {
    EXPECT_EQ(plots.GetPlot(month).GetYValueList(0), firstMonths[month].GetHourlyMeans()) << month;
  }
  EXPECT_EQ(plots.GetPlot(CDozenPlots::kMonths).GetYValueList(0),
            annual.GetDiurnalProfile(speeds.front())->GetHourlyMeans());
}

TEST_F(DiurnalProfileOnTheMast, TheAxisTextNamesOneColumnOrWhatTheColumnsShare) {
  const std::vector<TriKey> speeds = MeanSpeeds();
  const std::vector<TriKey> temperatures = KeysOfType(m_workbook, EMeasurementType::TMP, 1);
  ASSERT_FALSE(temperatures.empty());
  const struct {
    const char* m_szCase;
    std::vector<TriKey> m_keys;
    std::string m_strYText;
  } cases[] = {
      {"one column", {speeds.front()}, m_workbook.GetDataColumn(speeds.front())->GetLabel(false)},
      {"several mean speeds", speeds, "Mean Wind Speed"},
      {"a speed and a temperature", {speeds.front(), temperatures.front()}, "Mean Value"},
  };
  CLegacyCheckboxListOfColumns& list = *m_pWindow->GetColumnList();
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_szCase);
    list.UncheckAll();
    list.CheckColumnKeys(entry.m_keys);
    m_pWindow->OnCheckListChanged();
    ASSERT_EQ(m_pWindow->GetProfiledKeys(), entry.m_keys);
    const auto& texts = m_pWindow->GetAnnualPlot()->GetRectangularSettings().m_astrDefaultTexts;
    EXPECT_EQ(texts[plotting::TEXT_Y_TITLE], entry.m_strYText);
    EXPECT_EQ(m_pWindow->GetMonthlyPlots()->m_sYAxisLabel, entry.m_strYText);
    EXPECT_EQ(m_pWindow->GetAnnualPlot()->GetTitle().rfind("Mean Diurnal Profile", 0), 0u);
  }
}

// The window's own message: the object it carries is gone once the window
// handled it, and the ticks are profiled again, as after a change of the
// list; without an object as well.
TEST_F(DiurnalProfileOnTheMast, ItsOwnMessageFreesTheObjectItCarriesAndProfilesTheTicksAgain) {
  const std::vector<TriKey> speeds = MeanSpeeds();
  ASSERT_GE(speeds.size(), 2u);
  CLegacyCheckboxListOfColumns& list = *m_pWindow->GetColumnList();
  for (const bool bWithObject : {true, false}) {
    SCOPED_TRACE(bWithObject);
    const std::vector<TriKey> ticked{bWithObject ? speeds.front() : speeds.back()};
    list.UncheckAll();
    list.CheckColumnKeys(ticked);
    ASSERT_NE(m_pWindow->GetProfiledKeys(), ticked) << "a tick alone tells the window nothing";
    auto pObject = bWithObject ? std::make_shared<std::string>("carried") : nullptr;
    const std::weak_ptr<std::string> watch = pObject;
    ASSERT_TRUE(platform::PostOwningWindowMessage(m_pWindow.get(), WMU_DIURNAL_CHECKS_CHANGED, std::move(pObject)));
    QCoreApplication::sendPostedEvents(m_pWindow.get());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(m_pWindow->GetProfiledKeys(), ticked);
    EXPECT_EQ(m_pWindow->GetAnnualPlot()->GetSeriesCount(), 1u);
  }
}

TEST_F(DiurnalProfileOnTheMast, AFilterOfOneMonthDisablesTheDisplayChoice) {
  CSubdlgFilterSettings& panel = *m_pWindow->GetFilterSubdialog();
  const struct {
    bool m_bChecked;
    std::int64_t m_nFirst;
    std::int64_t m_nLast;
    bool m_bEnabled;
  } cases[] = {{true, 9, 9, false}, {true, 9, 10, true}, {false, 9, 9, true}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(std::to_string(entry.m_nFirst) + "-" + std::to_string(entry.m_nLast));
    testing::Control<QCheckBox>(panel, IDC_FILTER_MONTH_TIME_CHECK).setChecked(entry.m_bChecked);
    testing::Control<CComboBoxOfIntegers>(panel, IDC_FILTER_START_MONTH).SelectItemData(entry.m_nFirst);
    testing::Control<CComboBoxOfIntegers>(panel, IDC_FILTER_END_MONTH).SelectItemData(entry.m_nLast);
    m_pWindow->OnFilterSettingsChanged();
    ASSERT_EQ(m_pWindow->GetFilterCriteria()->GetTimeCriterion().m_iFirstMonth,
              entry.m_bChecked ? entry.m_nFirst : -1);
    EXPECT_EQ(m_pWindow->GetDisplayButton(DiurnalWindow::SINGLE_PROFILE)->isEnabled(), entry.m_bEnabled);
    EXPECT_EQ(m_pWindow->GetDisplayButton(DiurnalWindow::BY_MONTH)->isEnabled(), entry.m_bEnabled);
  }
}

// A second mast five hours east of UTC, its speed a column of ones.
class DiurnalProfileOfTwoMasts : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    aeolyx_engine_lib::CDataset& east =
        aeolyx_engine_lib::testing::AddDataset(m_workbook, "East", "2016-09-01T00:00:00+05:00", 288);
    aeolyx_engine_lib::testing::AddColumn(*east.m_pDataFrame, "Spd", 3, 1, 80.0f);
    aeolyx_engine_lib::testing::AddColumn(*east.m_pDataFrame, "Temp", 6, 1, 2.0f);
    m_pWindow = OpenDiurnalWindow(m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  std::string HourText(const std::string& datasetID) const {
    const aeolyx_engine_lib::CDataFrame* pFrame = aeolyx_engine_lib::GetCurrentFrame(m_workbook, datasetID);
    return "Hour of Day (" +
           std::string(date_time_functions::GetTimeZoneIdentifier(pFrame->GetReferenceDate().m_oiUTCOffsetMinutes)) +
           ")";
  }
  std::string ShownHourText() const {
    return m_pWindow->GetAnnualPlot()->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE];
  }

  CWorkbook m_workbook;
  std::unique_ptr<DiurnalWindow> m_pWindow;
};

TEST_F(DiurnalProfileOfTwoMasts, AllSelectedProfilesThePrimaryColumnOfTheTypeInEveryDataset) {
  ASSERT_EQ(m_pWindow->GetDatasetSelectionState(), CDlgWorkbookBase::ALL_DATASETS);
  EXPECT_TRUE(m_pWindow->GetTypeCombo()->isVisible());
  EXPECT_FALSE(m_pWindow->GetColumnList()->isVisible());
  const std::int32_t nSpeed = aeolyx_engine_lib::ToCode(EMeasurementType::HWS);
  ASSERT_EQ(m_pWindow->GetTypeCombo()->GetSelectedType(), nSpeed);
  std::vector<TriKey> expected;
  for (const auto* pColumn :
       aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetPrimaryColumns(m_workbook.GetDatasetIDs(true), nSpeed)) {
    expected.push_back(pColumn->GetTriKey());
  }
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(m_pWindow->GetProfiledKeys(), expected);
  EXPECT_EQ(m_pWindow->GetAnnualPlot()->GetSeriesCount(), 2u);
  // The first profiled dataset's zone.
  EXPECT_EQ(ShownHourText(), HourText(expected.front().m_sDatasetID));

  const std::int32_t nTemperature = aeolyx_engine_lib::ToCode(EMeasurementType::TMP);
  ASSERT_TRUE(m_pWindow->GetTypeCombo()->SelectType(nTemperature));
  emit m_pWindow->GetTypeCombo()->activated(m_pWindow->GetTypeCombo()->currentIndex());
  EXPECT_EQ(m_pWindow->GetProfiledKeys().size(), 2u);
  testing::Choose(*m_pWindow->GetDatasetCombo(), 1);
  testing::Choose(*m_pWindow->GetDatasetCombo(), 0);
  EXPECT_EQ(m_pWindow->GetTypeCombo()->GetSelectedType(), nTemperature) << "kept while still offered";
}

TEST_F(DiurnalProfileOfTwoMasts, OneDatasetNamesItsOwnZoneAndKeepsOrRenewsItsTicks) {
  CComboBoxOfDatasets& datasets = *m_pWindow->GetDatasetCombo();
  testing::Choose(datasets, 1);
  const std::string first = datasets.GetSelectedDatasetID();
  EXPECT_EQ(ShownHourText(), HourText(first));
  // A ticked temperature stays ticked across a refresh.
  const std::vector<TriKey> temperatures = KeysOfType(m_workbook, EMeasurementType::TMP, 1);
  const TriKey temperature = temperatures.front();
  ASSERT_EQ(temperature.m_sDatasetID, first);
  m_pWindow->GetColumnList()->CheckColumnKey(temperature);
  m_pWindow->OnCheckListChanged();
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  std::vector<TriKey> ticked = m_pWindow->GetColumnList()->GetCheckedColumnKeys();
  EXPECT_NE(std::find(ticked.begin(), ticked.end(), temperature), ticked.end());

  // The other mast has none of them: it opens on its mean speed, in its zone.
  testing::Choose(datasets, 2);
  ASSERT_EQ(datasets.GetSelectedDatasetID(), "East");
  EXPECT_EQ(m_pWindow->GetColumnList()->GetCheckedColumnKeys(),
            (std::vector<TriKey>{m_workbook.GetDataset("East")->m_pDataFrame->FindColumnByID("Spd")->GetTriKey()}));
  EXPECT_EQ(ShownHourText(), HourText("East"));
  EXPECT_EQ(ShownHourText(), "Hour of Day (UTC+05)");
  EXPECT_NE(HourText(first), HourText("East"));
}

}  // namespace
}  // namespace ui
