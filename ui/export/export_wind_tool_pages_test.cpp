// The export pages of other wind tools' formats over real mast files: the
// files read back and checked against the page's own figures, the choices
// the pages keep, and the values they remember between sessions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/smart_edit.h"
#include "ui/export/dlg_file_export_test_helper.h"
#include "ui/export/export_sensor_combos.h"
#include "ui/export/export_settings_files.h"
#include "ui/export/page_export_windsim.h"
#include "ui/export/page_export_zidp_tab.h"

namespace ui {
namespace {

using namespace export_test;
using aeolyx_engine_lib::testing::SplitFields;
using aeolyx_engine_lib::testing::SplitLines;

class ExportWindToolPagesTest : public DlgFileExportTest {
 protected:
  template <class T = QWidget>
  static T& On(const QWidget& page, int nID) {
    T* pControl = FindControlAs<T>(page, nID);
    EXPECT_NE(pControl, nullptr) << nID;
    return *pControl;
  }
  static void Edit(const QWidget& page, int nID, const QString& text) {
    On<CSmartEdit>(page, nID).SetTextImmediately(text);
  }
  static void Pick(const QWidget& page, int nID, std::int64_t itemData) {
    auto& combo = On<CComboBoxOfIntegers>(page, nID);
    ASSERT_TRUE(combo.SelectItemData(itemData)) << nID << " " << itemData;
    emit combo.activated(combo.currentIndex());
  }
  bool ExportEnabled() const { return Control<QPushButton>(CDlgFileExport::kExportID).isEnabled(); }
  std::string& Profile(const char* section, const char* entry) { return m_profile.m_values[{section, entry}]; }
};

// The counts of a TAB file, bin by sector, after its four lines of head.
std::vector<std::vector<double>> ReadTabCells(const std::string& text) {
  std::vector<std::vector<double>> cells;
  const std::vector<std::string> lines = SplitLines(text);
  for (std::size_t i = 4; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitFields(lines[i], '\t');
    cells.emplace_back();
    for (std::size_t k = 1; k < fields.size(); ++k) {
      cells.back().push_back(std::stod(fields[k]));
    }
  }
  return cells;
}

// The TAB page on the demo mast: the occurrences of the exported file add
// up to the series' time steps that the page reports, the table's mean is
// the comparison's, and a scaled table reaches the target mean. Unscaled,
// the target shows the series' own mean.
TEST_F(ExportWindToolPagesTest, TheTABFileCountsTheSeriesAndMatchesTheComparison) {
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  auto& page = Show<CPageExportZIdPTab>(EExportKind::TAB);
  EXPECT_TRUE(ExportEnabled()) << page.GetCheckMessage();
  EXPECT_EQ(On<CSmartEdit>(page, CPageExportZIdPTab::kBinSizeID).text(), "1");
  On<QRadioButton>(page, CPageExportZIdPTab::kOccurrencesID).click();
  EXPECT_FALSE(On(page, CPageExportZIdPTab::kRemoveSeasonalBiasID).isEnabled());
  EXPECT_FALSE(page.GetSettings().m_bRemoveSeasonalBias);
  Pick(page, CPageExportZIdPTab::kSectorsID, 12);
  EXPECT_EQ(page.GetSettings().m_nDirectionSectors, 12);
  const aeolyx_engine_lib::CTabFilePropertyComparison& comparison = page.GetComparison();
  ASSERT_GT(comparison.m_nTimeSteps, 100u);
  EXPECT_EQ(On<QLabel>(page, CPageExportZIdPTab::kTimeStepsID).text().toStdString(),
            utilities::UInt64ToString(comparison.m_nTimeSteps, true));
  EXPECT_EQ(On<CSmartEdit>(page, CPageExportZIdPTab::kTargetSpeedID).text().toStdString(),
            FormatTargetSpeed(comparison.m_fMeanSpeed));
  EXPECT_FALSE(On(page, CPageExportZIdPTab::kTargetSpeedID).isEnabled());

  const fs::path target = m_folder / "counts.tab";
  ExportTo(target);
  EXPECT_EQ(m_prompts.GetQuestions().back().strFilter, "TAB Files (*.tab)|*.tab|All Files (*.*)|*.*||");
  const std::vector<std::vector<double>> cells = ReadTabCells(ReadFile(target));
  double total = 0.0;
  double speedSum = 0.0;
  for (std::size_t b = 0; b < cells.size(); ++b) {
    ASSERT_EQ(cells[b].size(), 12u) << "bin " << b;
    for (const double count : cells[b]) {
      total += count;
      speedSum += (static_cast<double>(b) + 0.5) * count;
    }
  }
  EXPECT_EQ(total, static_cast<double>(comparison.m_nTimeSteps));
  EXPECT_NEAR(speedSum / total, comparison.m_fTabMeanSpeed, 1e-3);

  // Scaled to a target: the table's mean is the target.
  On<QCheckBox>(page, CPageExportZIdPTab::kScaleID).click();
  ASSERT_TRUE(On(page, CPageExportZIdPTab::kTargetSpeedID).isEnabled());
  Edit(page, CPageExportZIdPTab::kTargetSpeedID, "7.5");
  EXPECT_TRUE(page.GetSettings().m_bScaleToWindSpeed);
  EXPECT_FLOAT_EQ(page.GetSettings().m_fScaledWindSpeed, 7.5f);
  EXPECT_NEAR(page.GetComparison().m_fTabMeanSpeed, 7.5f, 6e-3f);
  EXPECT_EQ(On<CSmartEdit>(page, CPageExportZIdPTab::kTargetSpeedID).text(), "7.5") << "the user's target stays";
  // A target that is no speed holds the export back.
  Edit(page, CPageExportZIdPTab::kTargetSpeedID, "fast");
  EXPECT_FALSE(ExportEnabled());
  EXPECT_FLOAT_EQ(page.GetSettings().m_fScaledWindSpeed, 7.5f);
  Edit(page, CPageExportZIdPTab::kTargetSpeedID, "7.5");
  EXPECT_TRUE(ExportEnabled());
}

TEST(ExportTargetSpeed, ThreeSignificantDigitsAtLeastTheUnits) {
  const std::pair<float, const char*> cases[] = {
      {6.5f, "6.50"}, {12.3f, "12.3"}, {123.4f, "123"}, {1234.5f, "1,235"}, {0.456f, "0.456"}};
  for (const auto& [speed, text] : cases) {
    EXPECT_EQ(FormatTargetSpeed(speed), text) << speed;
  }
}

// The TAB page's choices outlive the dialog, also one closed without an
// export; a stored bin size that holds no number reads as 1 m/s.
TEST_F(ExportWindToolPagesTest, TheTABChoicesAreRememberedAndABadBinSizeReadsAsOne) {
  const std::string id = Import("generic/mast_10min_demo.csv").m_sDatasetID;
  const char* section = CPageExportZIdPTab::kProfileSection;
  struct SCase {
    const char* stored;
    float binSize;
    const char* shown;
  };
  const SCase cases[] = {{"5.0000e-01", 0.5f, "0.5"}, {"abc", 1.0f, "1"}, {"", 1.0f, "1"}, {"-2", 1.0f, "1"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.stored);
    Profile(section, "TABFileBinSize") = c.stored;
    Open(id);
    auto& page = Show<CPageExportZIdPTab>(EExportKind::TAB);
    EXPECT_FLOAT_EQ(page.GetSettings().m_fFileBinSize, c.binSize);
    EXPECT_EQ(On<CSmartEdit>(page, CPageExportZIdPTab::kBinSizeID).text().toStdString(), c.shown);
  }
  auto& page = Show<CPageExportZIdPTab>(EExportKind::TAB);
  Edit(page, CPageExportZIdPTab::kBinSizeID, "2");
  On<QRadioButton>(page, CPageExportZIdPTab::kOccurrencesID).click();
  On<QCheckBox>(page, CPageExportZIdPTab::kFirstBinHalfID).click();
  m_pDialog.reset();
  EXPECT_EQ(Profile(section, "TABFileBinSize"), "2.0000e+00");
  EXPECT_EQ(Profile(section, "TABFileOccurrencesOrFrequencies"), "0");
  EXPECT_EQ(Profile(section, "TABFileFirstBinIsHalfSize"), "1");
  Open(id);
  const SFileExportSettings& again = Show<CPageExportZIdPTab>(EExportKind::TAB).GetSettings();
  EXPECT_FLOAT_EQ(again.m_fFileBinSize, 2.0f);
  EXPECT_EQ(again.m_iOccurrencesOrFrequencies, 0);
  EXPECT_TRUE(again.m_bFirstBinHalfSize);
}

// The WindSim page switches between a TWS series and a WWS table: each
// type shows its own options and keeps the other's values; the dialog's
// file type follows; a WWS settings file opens this page.
TEST_F(ExportWindToolPagesTest, WindSimSwitchesBetweenTWSAndWWSKeepingTheHiddenValues) {
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  auto& page = Show<CPageExportWindSim>(EExportKind::WINDSIM_TWS);
  EXPECT_EQ(page.GetSettings().m_eFormat, EExportKind::WINDSIM_TWS) << "the first time";
  EXPECT_TRUE(On(page, CPageExportWindSim::kVersion49ID).isVisible());
  EXPECT_FALSE(On(page, CPageExportWindSim::kSectorsID).isVisible());
  EXPECT_TRUE(On<QRadioButton>(page, CPageExportWindSim::kHalfMetreBinsID).isChecked());
  const std::string tws = page.GetPreviewText();
  ASSERT_FALSE(tws.empty());

  On<QRadioButton>(page, CPageExportWindSim::kWWSID).click();
  EXPECT_EQ(page.GetSettings().m_eFormat, EExportKind::WINDSIM_WWS);
  EXPECT_TRUE(On(page, CPageExportWindSim::kSectorsID).isVisible());
  EXPECT_FALSE(On(page, CPageExportWindSim::kVersion49ID).isVisible());
  EXPECT_EQ(On<QLabel>(page, 1068).text(), "Include");
  On<QRadioButton>(page, CPageExportWindSim::kMetreBinsID).click();
  Pick(page, CPageExportWindSim::kSectorsID, 16);
  EXPECT_FLOAT_EQ(page.GetSettings().m_fWindSimWWSBinSize, 1.0f);
  EXPECT_EQ(page.GetSettings().m_nDirectionSectors, 16);
  EXPECT_NE(page.GetPreviewText(), tws);
  ExportTo(m_folder / "table.wws");
  EXPECT_EQ(m_prompts.GetQuestions().back().strFilter, "WWS Files (*.wws)|*.wws|All Files (*.*)|*.*||");
  EXPECT_FALSE(ReadFile(m_folder / "table.wws").empty());
  const fs::path settingsFile = m_folder / "wws.json";
  m_prompts.AnswerSaveFile(settingsFile.string());
  Control<QPushButton>(CDlgFileExport::kExportSettingsID).click();

  On<QRadioButton>(page, CPageExportWindSim::kTWSID).click();
  On<QRadioButton>(page, CPageExportWindSim::kVersion48ID).click();
  EXPECT_EQ(page.GetSettings().m_eFormat, EExportKind::WINDSIM_TWS);
  EXPECT_EQ(page.GetSettings().m_iVersion48Or49, 0);
  EXPECT_FLOAT_EQ(page.GetSettings().m_fWindSimWWSBinSize, 1.0f) << "kept while hidden";
  EXPECT_EQ(page.GetSettings().m_nDirectionSectors, 16);
  EXPECT_EQ(On<QLabel>(page, 1068).text(), "Export");
  ExportTo(m_folder / "series.tws");
  EXPECT_EQ(m_prompts.GetQuestions().back().strFilter, "TWS Files (*.tws)|*.tws|All Files (*.*)|*.*||");

  ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(0));
  m_prompts.AnswerOpenFiles({settingsFile.string()});
  Control<QPushButton>(CDlgFileExport::kImportSettingsID).click();
  EXPECT_EQ(m_pDialog->GetActiveExportPage(), &page);
  EXPECT_EQ(page.GetSettings().m_eFormat, EExportKind::WINDSIM_WWS);
  EXPECT_TRUE(On<QRadioButton>(page, CPageExportWindSim::kWWSID).isChecked());

  // Remembered: the type, the version and the bin size.
  m_pDialog.reset();
  EXPECT_EQ(Profile(CPageExportWindSim::kProfileSection, "WindSimTWSOrWWS"), "1");
  EXPECT_EQ(Profile(CPageExportWindSim::kProfileSection, "WindSimWWSBinSize"), "1.0000e+00");
}

TEST(WindSimBinSize, HalfAMetreWithinOnePartInTenThousand) {
  const std::pair<float, bool> cases[] = {{0.5f, true}, {0.50003f, true}, {0.5001f, false}, {0.6f, false},
                                          {0.0f, false}, {1.0f, false}};
  for (const auto& [size, half] : cases) {
    EXPECT_EQ(IsHalfMetreBinSize(size), half) << size;
  }
}

}  // namespace
}  // namespace ui
