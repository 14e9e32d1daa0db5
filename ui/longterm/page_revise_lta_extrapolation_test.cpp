#include "ui/longterm/page_revise_lta_extrapolation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/lta_summary_tables.h"
#include "grids/page_grids.h"
#include "ui/longterm/dlg_view_shear_model.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/plots/plot_wind_shear_profile.h"
#include "ui/revise/dlg_revise_vertical_extrapolation_tab.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/lists/list_ctrl_shear_model_layers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using ExtrapolationPage = CPageReviseLTAExtrapolation;

// The Campbell mast (speeds at 40, 60 and 80 m) on the long modelled
// reference.
class ExtrapolationPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeMastWithLongReference(m_workbook);
    std::string mastID;
    for (const std::string& id : m_workbook.GetDatasetIDs(false)) {
      if (id != testing::kLongReferenceID) {
        mastID = id;
      }
    }
    m_nID = aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).AddAdjustment(
        mastID, aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::DATASET,
                                                    testing::kLongReferenceID, 0));
  }
  CLongTermAdjustment& Adjustment() { return *aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, m_nID); }
  std::unique_ptr<ExtrapolationPage> Open() {
    auto pPage = std::make_unique<ExtrapolationPage>(&m_workbook, m_nID);
    pPage->resize(1300, 760);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
    m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
    return pPage;
  }
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::int64_t m_nID = 0;
};

// Heights typed in rows 1, 2 and 5 (with a 0 and a negative one) are stored
// as three heights and fill rows 1 to 3 on the next load; the table gains
// a speed and a temperature row per height.
TEST_F(ExtrapolationPageTest, HeightsAreStoredThroughTheChangerAndShownAgain) {
  auto pPage = Open();
  CGridExtrapolationHeightsAndShearParameters& grid = pPage->GetHeightsGrid();
  const char* texts[] = {"50", "100", "", "0", "150", "-20"};
  for (int row = 0; row < 6; ++row) {
    grid.SetText(0, row, QString::fromLatin1(texts[row]));
  }
  pPage->OnGridCellChanged(4, 0);
  const auto& stored = Adjustment().m_pPathwayInputs->m_pVerticalExtrapolation->requested_heights;
  EXPECT_EQ(stored, (std::vector<float>{50.0f, 100.0f, 150.0f}));
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_EQ(grid.GetDisplayText(0, 2), QStringLiteral("150.0"));
  EXPECT_TRUE(grid.IsCellEmpty(0, 3));
  ASSERT_NE(pPage->GetResultsFormatter(), nullptr);
  EXPECT_EQ(pPage->GetResultsFormatter()->GetNumberOfRows(), 2 * 3 + 7);
}

// Each typed gradient is stored at once; a text that is no number in the
// field's range is never stored: the gradient in force stays.
TEST_F(ExtrapolationPageTest, TheGradientIsStoredAsItIsTyped) {
  auto pPage = Open();
  QLineEdit& edit = *FindControlAs<QLineEdit>(*pPage, ExtrapolationPage::kGradientID);
  EXPECT_FLOAT_EQ(edit.text().toFloat(), Adjustment().m_pPathwayInputs->m_fTemperatureGradient);
  for (const char* text : {"-0.9", "-0.98"}) {
    edit.setText(text);
    emit edit.textEdited(text);
    EXPECT_FLOAT_EQ(Adjustment().m_pPathwayInputs->m_fTemperatureGradient, QString(text).toFloat());
    EXPECT_EQ(edit.text(), QString(text));
  }
  for (const char* text : {"x", "", "nan", "1e400", "101"}) {
    edit.setText(text);
    emit edit.textEdited(text);
    EXPECT_FLOAT_EQ(Adjustment().m_pPathwayInputs->m_fTemperatureGradient, -0.98f) << text;
  }
}

// One quantity tab at a time, chosen by its button; the onsite shear model
// is drawn.
TEST_F(ExtrapolationPageTest, TheButtonsChooseTheTabAndTheProfileIsDrawn) {
  auto pPage = Open();
  for (int nTab : {3, 1, 0}) {
    SCOPED_TRACE(nTab);
    FindControlAs<QRadioButton>(*pPage, ExtrapolationPage::kTabButtonIDs[static_cast<std::size_t>(nTab)])->click();
    EXPECT_EQ(pPage->GetSelectedTab(), nTab);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pPage->GetTab(i).isVisible(), i == nTab) << i;
    }
  }
  EXPECT_GT(pPage->GetProfilePlot().GetSeriesCount(), 0u);
}

// The method chosen on the temperature tab reaches the adjustment's
// extrapolation settings.
TEST_F(ExtrapolationPageTest, ATabEditReachesTheAdjustment) {
  auto pPage = Open();
  FindControlAs<QRadioButton>(*pPage, ExtrapolationPage::kTabButtonIDs[3])->click();
  const auto& stored = *Adjustment().m_pPathwayInputs->m_pVerticalExtrapolation;
  const auto before = static_cast<std::int64_t>(stored.temperature_settings.shear_evaluation_method);
  auto& method = *FindControlAs<CComboBoxOfIntegers>(pPage->GetTab(3), IDC_VE_TAB_METHOD);
  ASSERT_TRUE(method.SelectItemData(before == 0 ? 1 : 0));
  emit method.activated(method.currentIndex());
  EXPECT_NE(static_cast<std::int64_t>(
                Adjustment().m_pPathwayInputs->m_pVerticalExtrapolation->temperature_settings.shear_evaluation_method),
            before);
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

// A new adjustment extrapolates its speeds from the mast's anemometers, and
// the page shows and stores what the adjustment holds: a choice of fewer
// anemometers survives opening the page and typing a gradient.
TEST_F(ExtrapolationPageTest, ThePageKeepsTheAdjustmentsSourcesOfShear) {
  aeolyx_engine_lib::CModSettingsVerticalExtrapolation settings = *Adjustment().m_pPathwayInputs->m_pVerticalExtrapolation;
  ASSERT_FALSE(settings.speed_settings.layers.empty());
  std::vector<std::string>& columns = settings.speed_settings.layers.front().columns_from_which_to_calculate;
  ASSERT_GE(columns.size(), 3u);
  columns.pop_back();
  const std::vector<std::string> chosen = columns;
  ASSERT_TRUE(aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetZKVerticalExtrapolationSettings(m_nID, settings));
  auto pPage = Open();
  auto* pGradient = FindControlAs<QLineEdit>(*pPage, ExtrapolationPage::kGradientID);
  ASSERT_NE(pGradient, nullptr);
  pGradient->setText("-0.5");
  emit pGradient->textEdited(pGradient->text());
  const auto& stored = *Adjustment().m_pPathwayInputs->m_pVerticalExtrapolation;
  EXPECT_FLOAT_EQ(Adjustment().m_pPathwayInputs->m_fTemperatureGradient, -0.5f);
  EXPECT_EQ(stored.speed_settings.layers.front().columns_from_which_to_calculate, chosen);
}

// The speed tab's limits of the power-law exponent: an inverted range
// (lowest above highest) is refused in words and stores nothing; an
// ordered one is stored as typed.
TEST_F(ExtrapolationPageTest, AnInvertedExponentRangeIsRefused) {
  auto pPage = Open();
  CDlgReviseVerticalExtrapolationTab& tab = pPage->GetTab(0);
  auto& method = *FindControlAs<CComboBoxOfIntegers>(tab, IDC_VE_TAB_METHOD);
  ASSERT_TRUE(method.SelectItemData(0));
  emit method.activated(method.currentIndex());
  auto& restriction = *FindControlAs<CComboBoxOfIntegers>(tab, IDC_VE_TAB_RESTRICTION);
  ASSERT_TRUE(restriction.SelectItemData(
      static_cast<std::int64_t>(aeolyx_engine_lib::EShearParameterRestrictionType::ABSOLUTE)));
  emit restriction.activated(restriction.currentIndex());
  auto& lowest = *FindControlAs<QLineEdit>(tab, IDC_VE_TAB_RANGE_MIN);
  auto& highest = *FindControlAs<QLineEdit>(tab, IDC_VE_TAB_RANGE_MAX);
  ASSERT_TRUE(lowest.isEnabled() && highest.isEnabled());
  const auto type = [](QLineEdit& edit, const char* szText) {
    edit.setText(QString::fromLatin1(szText));
    emit edit.textEdited(edit.text());
  };
  const auto& stored = [this]() -> const aeolyx_engine_lib::CVESettingsType& {
    return Adjustment().m_pPathwayInputs->m_pVerticalExtrapolation->speed_settings;
  };
  type(lowest, "0.05");
  type(highest, "1.25");
  EXPECT_FLOAT_EQ(stored().restriction_absolute_min, 0.05f);
  EXPECT_FLOAT_EQ(stored().m_fRestrictionAbsoluteMax, 1.25f);
  const aeolyx_engine_lib::CModSettingsVerticalExtrapolation before =
      *Adjustment().m_pPathwayInputs->m_pVerticalExtrapolation;
  type(lowest, "2");
  EXPECT_EQ(DescribeNumberFieldRule(*GetNumberFieldRule(lowest)),
            "Lowest power law exponent must be a number from -1 to 1.25, or blank.");
  EXPECT_EQ(FindBrokenNumberFields(*pPage), std::vector<QLineEdit*>{&lowest});
  EXPECT_TRUE(*Adjustment().m_pPathwayInputs->m_pVerticalExtrapolation == before) << "nothing changes";
  // Typed the other way round: the highest below the lowest in force.
  type(lowest, "0.5");
  type(highest, "0.25");
  EXPECT_EQ(FindBrokenNumberFields(*pPage), std::vector<QLineEdit*>{&highest});
  EXPECT_FLOAT_EQ(stored().m_fRestrictionAbsoluteMax, 1.25f);
  type(highest, "0.75");
  EXPECT_TRUE(FindBrokenNumberFields(*pPage).empty());
  EXPECT_FLOAT_EQ(stored().restriction_absolute_min, 0.5f);
  EXPECT_FLOAT_EQ(stored().m_fRestrictionAbsoluteMax, 0.75f);
}

// The exponents the page shows are those the targets take: Alpha at each
// extrapolation height is the onsite shear model's, and the long-term speed
// there is the adjusted speed at the sensor carried up by that exponent.
// Unticking an anemometer on the speed tab moves only the exponent of the
// anemometers calculated from, which the note gives beside where Alpha
// comes from; Alpha and the targets stay.
TEST_F(ExtrapolationPageTest, TheExponentsShownAreThoseTheTargetsTake) {
  auto pPage = Open();
  const auto shown = [&pPage] {
    const CGridFormatter& table = *pPage->GetResultsFormatter();
    std::vector<std::pair<QString, QString>> rows;  // Alpha and MoMM of each extrapolated height
    for (int row = 4; table.GetCellText(0, row) != QString(); ++row) {
      rows.emplace_back(table.GetCellText(0, row), table.GetCellText(1, row));
    }
    return rows;
  };
  const std::vector<std::pair<QString, QString>> before = shown();
  const aeolyx_engine_lib::SLTAStatsPackage& package = Adjustment().GetZKLTAStats().m_package;
  ASSERT_EQ(before.size(), package.m_afHeights.size());
  const float sensorHeight = package.m_fSpeedHeight;
  const float atSensor = pPage->GetResultsFormatter()->GetCellText(1, 3).toFloat();
  std::size_t above = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const float height = package.m_afHeights[i];
    if (height <= sensorHeight) {
      continue;
    }
    ++above;
    const float alpha = before[i].first.toFloat();
    EXPECT_NEAR(before[i].second.toFloat(), atSensor * std::pow(height / sensorHeight, alpha), 0.01f)
        << height << " m with the Alpha shown, " << alpha;
  }
  EXPECT_GT(above, 0u);
  const QString note = FindControlAs<QLabel>(*pPage, ExtrapolationPage::kShearSourceID)->text();
  EXPECT_TRUE(note.contains("Revise > Shear Model")) << note.toStdString();

  auto& columns = *FindControlAs<QListWidget>(pPage->GetTab(0), IDC_VE_TAB_COLUMNS);
  QListWidgetItem* pTicked = nullptr;
  for (int i = columns.count() - 1; i >= 0 && pTicked == nullptr; --i) {
    if (columns.item(i)->checkState() == Qt::Checked) {
      pTicked = columns.item(i);
    }
  }
  ASSERT_NE(pTicked, nullptr);
  const auto calculatedFrom = [this] {
    return Adjustment()
        .m_pPathwayInputs->m_pVerticalExtrapolation->speed_settings.layers.front()
        .columns_from_which_to_calculate.size();
  };
  const std::size_t ticked = calculatedFrom();
  pTicked->setCheckState(Qt::Unchecked);
  EXPECT_EQ(calculatedFrom(), ticked - 1) << "the unticked anemometer is no longer calculated from";
  pPage->OnSetActive();
  EXPECT_EQ(shown(), before) << "Alpha and the targets stay";
  const QString changed = FindControlAs<QLabel>(*pPage, ExtrapolationPage::kShearSourceID)->text();
  EXPECT_NE(changed, note) << "the anemometers' own exponent moved";
  EXPECT_TRUE(changed.contains(QString::number(static_cast<double>(GetMoMMShearExponent(Adjustment())), 'f', 3)));
}

// "Details..." opens the shear model window on the onsite frame, placed by
// its own section; without the adjustment it says it cannot.
TEST_F(ExtrapolationPageTest, DetailsOpensTheShearModelOfTheOnsiteDataset) {
  auto pPage = Open();
  aeolyx_engine_lib::CDataFrame* pOnsite = pPage->GetDataFrame();
  ASSERT_NE(pOnsite, nullptr);
  bool bShown = false;
  m_services.Prompts().AnswerDialog([&](QDialog& dialog) {
    auto& viewer = dynamic_cast<CDlgViewShearModel&>(dialog);
    EXPECT_EQ(viewer.m_strPlacementSection, "WindowPlacement-ViewShearModel");
    EXPECT_EQ(FindControlAs<QLabel>(viewer, CDlgViewShearModel::kDatasetID)->text().toStdString(),
              pOnsite->GetDescription());
    EXPECT_EQ(viewer.GetLayersList().GetItemCount(),
              static_cast<int>(pOnsite->GetShearModel().GetHeightLayers().size()));
    EXPECT_GT(viewer.GetProfilePlot().GetSeriesCount(), 0u);
    bShown = true;
    return false;
  });
  FindControlAs<QPushButton>(*pPage, ExtrapolationPage::kDetailsID)->click();
  EXPECT_TRUE(bShown);

  ExtrapolationPage missing(&m_workbook, m_nID + 99);
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  missing.OnDetails();
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 2u);
  EXPECT_EQ(m_services.Prompts().GetQuestions()[1].strText, "Aeolyte cannot display the shear model window.");
}

}  // namespace
}  // namespace ui
