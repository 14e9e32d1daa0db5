// The layout-product page over the demo mast: its sensor sets, the file
// read back against the statistics and the scaling factor the page shows,
// the scaling column refilling the target once, and the height checks of
// the exporter on the status line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/smart_edit.h"
#include "ui/export/dlg_file_export_test_helper.h"
#include "ui/export/export_sensor_combos.h"
#include "ui/export/page_export_layoutra.h"

namespace ui {
namespace {

using namespace export_test;
using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::testing::SplitFields;
using aeolyx_engine_lib::testing::SplitLines;
using Layoutra = CPageExportLayoutra;

class ExportLayoutraPageTest : public DlgFileExportTest {
 protected:
  static QString Text(const QWidget& page, int nID) { return On<QLabel>(page, nID).text(); }
  static void CheckOnly(CCheckboxListOfColumns& list, const std::vector<int>& items) {
    list.UncheckAll();
    for (const int n : items) {
      list.SetCheck(n, 1);
    }
    emit list.itemChanged(list.item(items.empty() ? 0 : items.front()));
  }
};

// The first group's speeds of an exported file: the values other than the
// missing mark.
std::vector<double> ExportedSpeeds(const std::string& text) {
  std::vector<double> speeds;
  const std::vector<std::string> lines = SplitLines(text);
  for (std::size_t i = 8; i < lines.size(); ++i) {
    const double value = std::stod(SplitFields(lines[i], ',').at(5));
    if (value != -999.0) {
      speeds.push_back(value);
    }
  }
  return speeds;
}

double Mean(const std::vector<double>& values) {
  double sum = 0.0;
  for (const double value : values) {
    sum += value;
  }
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// The demo mast has speeds at 80, 60 and 40 m in pairs, directions near
// each, one temperature and calculated turbulence: a set per speed, one
// per distinct height checked at first; the export's speeds are the
// figures the page shows, before and after scaling.
TEST_F(ExportLayoutraPageTest, TheFileMatchesTheStatisticsAndTheScalingFactorShown) {
  aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  Locate(dataset, 47.25, 8.5);
  Open(dataset.m_sDatasetID);
  auto& page = Show<Layoutra>(EExportKind::LAYOUTRA);
  const std::vector<SLayoutraSensorSet>& sets = page.GetCandidateSets();
  ASSERT_EQ(sets.size(), 6u);
  EXPECT_EQ(sets[0].m_idSpeed, "Spd80mN");
  EXPECT_EQ(sets[0].m_idDirection, "Dir78mS");
  EXPECT_EQ(sets[2].m_idDirection, "Dir58mS");
  EXPECT_EQ(sets[4].m_idDirection, "Dir38mS");
  for (const SLayoutraSensorSet& set : sets) {
    EXPECT_EQ(set.m_idTemperature, "T2m");
    EXPECT_FALSE(set.m_idTurbulence.empty()) << set.m_idSpeed;
  }
  EXPECT_TRUE(On<QRadioButton>(page, Layoutra::kMultipleHeightsID).isChecked());
  auto& list = On<CCheckboxListOfColumns>(page, Layoutra::kSensorSetListID);
  EXPECT_EQ(list.GetCheckedIndices(), (std::vector<int>{0, 2, 4})) << "the second set of a height is 0 m away";
  ASSERT_EQ(page.GetSettings().m_layoutraHeightGroups.size(), 3u);
  EXPECT_TRUE(ExportEnabled()) << page.GetCheckMessage();
  EXPECT_EQ(Text(page, Layoutra::kMeanLabelID).toStdString(),
            "Mean speed @ " + dataset.m_pDataFrame->FindColumnByID("Spd80mN")->GetHeightText() + ":");

  const fs::path unscaled = m_folder / "unscaled.csv";
  ExportTo(unscaled);
  EXPECT_EQ(m_prompts.GetQuestions().back().strFilter, "Layoutra Data Files (*.csv)|*.csv|All Files (*.*)|*.*||");
  const std::vector<double> speeds = ExportedSpeeds(ReadFile(unscaled));
  const aeolyx_engine_lib::CLayoutraMMFileComparison& comparison = page.GetComparison();
  ASSERT_GT(speeds.size(), 100u);
  EXPECT_EQ(Text(page, Layoutra::kValidCountID).toStdString(), utilities::UInt64ToString(speeds.size(), true));
  EXPECT_NEAR(Mean(speeds), comparison.m_referenceStats.m_fMean, 5e-4);
  EXPECT_NEAR(Text(page, Layoutra::kMeanID).remove(" m/s").toDouble(), Mean(speeds), 1e-4);
  EXPECT_EQ(Text(page, Layoutra::kScalingFactorID), "1.000");
  // Unscaled, the target is the data's own mean.
  EXPECT_EQ(On<CSmartEdit>(page, Layoutra::kTargetMeanID).text().toStdString(),
            FormatTargetMean(comparison.m_referenceStats.m_fMean));

  On<QCheckBox>(page, Layoutra::kScaleID).click();
  On<CSmartEdit>(page, Layoutra::kTargetMeanID).SetTextImmediately("8");
  ASSERT_TRUE(page.GetSettings().m_bLayoutraScaleWindSpeed);
  const fs::path scaled = m_folder / "scaled.csv";
  ExportTo(scaled);
  const std::vector<double> scaledSpeeds = ExportedSpeeds(ReadFile(scaled));
  EXPECT_NEAR(Mean(scaledSpeeds), 8.0, 2e-3);
  const double factor = 8.0 / Mean(speeds);
  EXPECT_EQ(Text(page, Layoutra::kScalingFactorID), QString::number(factor, 'f', 3));
  EXPECT_NEAR(Text(page, Layoutra::kMeanID).remove(" m/s").toDouble(), 8.0, 1e-4);

  // Another scaling column takes its own mean as the target, once.
  auto& column = On<CComboBoxOfColumns>(page, Layoutra::kScalingColumnID);
  ASSERT_EQ(column.count(), 3);
  column.setCurrentIndex(1);
  emit column.activated(1);
  EXPECT_EQ(page.GetSettings().m_kLayoutraHWSColumn.m_sColumnID, "Spd60mN");
  EXPECT_EQ(On<CSmartEdit>(page, Layoutra::kTargetMeanID).text().toStdString(),
            FormatTargetMean(page.GetComparison().m_referenceStats.m_fMean));
  EXPECT_EQ(Text(page, Layoutra::kScalingFactorID), "1.000");
  On<CSmartEdit>(page, Layoutra::kTargetMeanID).SetTextImmediately("7");
  EXPECT_EQ(On<CSmartEdit>(page, Layoutra::kTargetMeanID).text(), "7") << "the user's target stays";
  EXPECT_NEAR(Text(page, Layoutra::kMeanID).remove(" m/s").toDouble(), 7.0, 1e-4);
}

// The exporter's height checks on the status line: two sets at one
// height are an error, a set whose direction stands 20 m from its speed a
// warning; a mast without turbulence columns offers one set at its top.
TEST_F(ExportLayoutraPageTest, HeightChecksAndAMastWithoutTurbulenceColumns) {
  aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  Locate(dataset, 47.25, 8.5);
  Open(dataset.m_sDatasetID);
  auto& page = Show<Layoutra>(EExportKind::LAYOUTRA);
  auto& list = On<CCheckboxListOfColumns>(page, Layoutra::kSensorSetListID);
  CheckOnly(list, {0, 1});
  EXPECT_EQ(StatusText(), "Data columns must be at least 0.1 m apart in height.");
  EXPECT_FALSE(ExportEnabled());
  CheckOnly(list, {});
  EXPECT_EQ(StatusText(), "You must select at least one measurement height to export an MM2 file.");
  EXPECT_FALSE(ExportEnabled());
  On<QCheckBox>(page, Layoutra::kSelectAllSetsID).click();
  EXPECT_EQ(list.GetCheckedIndices().size(), 6u);

  On<QRadioButton>(page, Layoutra::kSingleHeightID).click();
  EXPECT_TRUE(On(page, Layoutra::kSpeedID).isVisible());
  EXPECT_FALSE(list.isVisible());
  auto& speed = On<CComboBoxOfColumns>(page, Layoutra::kSpeedID);
  auto& direction = On<CComboBoxOfColumns>(page, Layoutra::kDirectionID);
  ASSERT_TRUE(speed.SelectDataColumn(*dataset.m_pDataFrame, "Spd80mN"));
  ASSERT_TRUE(direction.SelectDataColumn(*dataset.m_pDataFrame, "Dir38mS"));
  emit direction.activated(direction.currentIndex());
  ASSERT_EQ(page.GetSettings().m_layoutraHeightGroups.size(), 1u);
  EXPECT_EQ(page.GetSettings().m_layoutraHeightGroups[0].m_idDirection, "Dir38mS");
  EXPECT_FALSE(page.GetSettings().m_layoutraHeightGroups[0].m_idTurbulence.empty());
  EXPECT_EQ(StatusText(),
            "Exported columns differ significantly in height. The vertical extrapolation window can create columns at "
            "the appropriate heights.");
  EXPECT_TRUE(ExportEnabled()) << "a warning only";

  // Without turbulence intensity: one set at the top, a single height.
  for (CDataColumn* pSpeed : FindMeanColumns(*dataset.m_pDataFrame,
                                             aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS))) {
    pSpeed->RemoveLinks(aeolyx_engine_lib::LINK_TO_TI);
    pSpeed->RemoveLinks(aeolyx_engine_lib::LINK_TO_CALCULATED_TI);
  }
  const std::vector<SLayoutraSensorSet> top = FindLayoutraSensorSets(dataset.m_pDataFrame.get());
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].m_idSpeed.rfind("Spd80m", 0), 0u) << top[0].m_idSpeed;
  EXPECT_EQ(top[0].m_idDirection, "Dir78mS");
  EXPECT_EQ(top[0].m_idTemperature, "T2m");
  EXPECT_EQ(top[0].m_idTurbulence, "");
  Open(dataset.m_sDatasetID);
  auto& single = Show<Layoutra>(EExportKind::LAYOUTRA);
  EXPECT_TRUE(On<QRadioButton>(single, Layoutra::kSingleHeightID).isChecked());
  EXPECT_FALSE(single.GetPreviewText().empty());
}

TEST(LayoutraTargetMean, AboutThreeSignificantDigits) {
  const std::pair<float, const char*> cases[] = {{6.4712f, "6.47"}, {12.38f, "12.4"}, {0.4567f, "0.457"},
                                                 {6.5f, "6.5"},     {8.0f, "8"},       {1234.4f, "1,234"}};
  for (const auto& [mean, text] : cases) {
    EXPECT_EQ(FormatTargetMean(mean), text) << mean;
  }
}

}  // namespace
}  // namespace ui
