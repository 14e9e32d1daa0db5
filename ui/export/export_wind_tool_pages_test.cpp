// The export pages of other wind tools' formats over real mast files: the
// files read back and checked against the page's own figures, the choices
// the pages keep, and the values they remember between sessions.
#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/smart_edit.h"
#include "grids/grid_formatted_data.h"
#include "ui/export/dlg_file_export_test_helper.h"
#include "ui/export/export_sensor_combos.h"
#include "ui/export/export_settings_files.h"
#include "ui/export/page_export_combined_data.h"
#include "ui/export/page_export_epe.h"
#include "ui/export/page_export_meteodyn.h"
#include "ui/export/page_export_windfarmer.h"
#include "ui/export/page_export_windsim.h"
#include "ui/export/page_export_zidp_tab.h"

namespace ui {
namespace {

using namespace export_test;
using aeolyx_engine_lib::testing::SplitFields;
using aeolyx_engine_lib::testing::SplitLines;

class ExportWindToolPagesTest : public DlgFileExportTest {
 protected:
  static void Pick(const QWidget& page, int nID, std::int64_t itemData) {
    auto& combo = On<CComboBoxOfIntegers>(page, nID);
    ASSERT_TRUE(combo.SelectItemData(itemData)) << nID << " " << itemData;
    emit combo.activated(combo.currentIndex());
  }
  std::string& Profile(const char* section, const char* entry) { return m_profile.m_values[{section, entry}]; }
  // The demo mast imported and given a site: the TAB and WindSim files
  // need its position.
  aeolyx_engine_lib::CDataset& Import(const char* name) {
    aeolyx_engine_lib::CDataset& dataset = DlgFileExportTest::Import(name);
    Locate(dataset, 55.5, -8.25);
    return dataset;
  }
  // The demo mast without the columns whose names begin with the prefix
  // (its vanes, "Dir"; its anemometers, "Spd"), imported: its dataset's ID.
  std::string ImportMastWithout(const std::string& prefix, std::size_t nLeftOut) {
    std::ifstream source(aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
    const std::string path = (m_folder / ("mast_without_" + prefix + ".csv")).string();
    std::ofstream target(path, std::ios::binary);
    std::vector<bool> keep;
    for (std::string line; std::getline(source, line);) {
      std::vector<std::string> fields;
      std::stringstream row(line);
      for (std::string field; std::getline(row, field, ',');) {
        fields.push_back(field);
      }
      if (keep.empty()) {
        for (const std::string& field : fields) {
          keep.push_back(field.rfind(prefix, 0) != 0);
        }
      }
      std::string kept;
      for (std::size_t i = 0; i < fields.size() && i < keep.size(); ++i) {
        if (keep[i]) {
          kept += (kept.empty() ? "" : ",") + fields[i];
        }
      }
      target << kept << "\n";
    }
    target.close();
    EXPECT_EQ(static_cast<std::size_t>(std::count(keep.begin(), keep.end(), false)), nLeftOut);
    aeolyx_engine_lib::CDataset& dataset = testing::ImportAsDataset(m_workbook, path);
    Locate(dataset, 55.5, -8.25);
    return dataset.m_sDatasetID;
  }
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
  ASSERT_GT(comparison.m_onTimeSteps.value_or(0), 100u);
  EXPECT_EQ(On<QLabel>(page, CPageExportZIdPTab::kTimeStepsID).text().toStdString(),
            utilities::UInt64ToString(comparison.m_onTimeSteps.value_or(0), true));
  EXPECT_EQ(On<CSmartEdit>(page, CPageExportZIdPTab::kTargetSpeedID).text().toStdString(),
            FormatTargetSpeed(comparison.m_ofMeanSpeed.value()));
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
  EXPECT_EQ(total, static_cast<double>(comparison.m_onTimeSteps.value_or(0)));
  EXPECT_NEAR(speedSum / total, comparison.m_ofTabMeanSpeed.value(), 1e-3);
  // The comparison table shows the same figures.
  auto& table = On<CGridFormattedData>(page, CPageExportZIdPTab::kComparisonID);
  EXPECT_NEAR(table.GetCellDouble(0, 0), comparison.m_ofMeanSpeed.value(), 1e-3);
  EXPECT_NEAR(table.GetCellDouble(1, 0), speedSum / total, 1e-3);
  EXPECT_NEAR(table.GetCellDouble(1, 2), comparison.m_ofTabMeanWPD.value(), 0.1);

  // Scaled to a target: the table's mean is the target.
  On<QCheckBox>(page, CPageExportZIdPTab::kScaleID).click();
  ASSERT_TRUE(On(page, CPageExportZIdPTab::kTargetSpeedID).isEnabled());
  Edit(page, CPageExportZIdPTab::kTargetSpeedID, "7.5");
  EXPECT_TRUE(page.GetSettings().m_bScaleToWindSpeed);
  EXPECT_FLOAT_EQ(page.GetSettings().m_fScaledWindSpeed, 7.5f);
  EXPECT_NEAR(page.GetComparison().m_ofTabMeanSpeed.value(), 7.5f, 6e-3f);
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

// The speed columns of the frame's mean speeds, by ID.
std::vector<aeolyx_engine_lib::CDataColumn*> MeanSpeeds(const aeolyx_engine_lib::CDataFrame& frame) {
  return FindMeanColumns(frame, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
}

std::vector<std::string> OptionIDs(const CComboBoxOfColumns& combo) {
  std::vector<std::string> ids;
  for (const CComboBoxOfColumns::CColumnOption& option : combo.GetOptions()) {
    ids.push_back(option.GetColumnKey() != nullptr ? option.GetColumnKey()->m_sColumnID : std::string());
  }
  return ids;
}

// WindFarmer offers only the speeds that have a turbulence-intensity
// column, measured or calculated; the export on the first of them is the
// exporter's own WTI file.
TEST_F(ExportWindToolPagesTest, WindFarmerOffersOnlySpeedsWithTurbulenceIntensity) {
  aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  const std::vector<aeolyx_engine_lib::CDataColumn*> speeds = MeanSpeeds(*dataset.m_pDataFrame);
  ASSERT_GE(speeds.size(), 2u);
  // A mast whose first speed lost its turbulence intensity.
  speeds.front()->RemoveLinks(aeolyx_engine_lib::LINK_TO_TI);
  speeds.front()->RemoveLinks(aeolyx_engine_lib::LINK_TO_CALCULATED_TI);
  std::vector<std::string> withTI;
  for (const aeolyx_engine_lib::CDataColumn* pSpeed : speeds) {
    if (pSpeed->GetLinkedColumn(aeolyx_engine_lib::LINK_TO_TI) != nullptr ||
        pSpeed->GetLinkedColumn(aeolyx_engine_lib::LINK_TO_CALCULATED_TI) != nullptr) {
      withTI.push_back(pSpeed->GetID());
    }
  }
  ASSERT_FALSE(withTI.empty());
  ASSERT_LT(withTI.size(), speeds.size());
  Open(dataset.m_sDatasetID);
  auto& page = Show<CPageExportWindFarmer>(EExportKind::WINDFARMER_WTI);
  auto& speed = On<CComboBoxOfColumns>(page, CExportSensorCombos::kSpeedID);
  EXPECT_EQ(OptionIDs(speed), withTI);
  EXPECT_EQ(page.GetSettings().m_kSpdColumn.m_sColumnID, withTI.front());
  EXPECT_FALSE(On(page, 6638).isEnabled()) << "all time steps: no dates to pick";
  Pick(page, CPageExportWindFarmer::kSectorsID, 8);
  EXPECT_EQ(page.GetSettings().m_nDirectionSectors, 8);
  EXPECT_FALSE(page.GetPreviewText().empty());
  const fs::path target = m_folder / "turbulence.wti";
  ExportTo(target);
  EXPECT_EQ(m_prompts.GetQuestions().back().strFilter, "WTI Files (*.wti)|*.wti|All Files (*.*)|*.*||");
  SFileExportSettings alone = page.GetSettings();
  alone.m_sFileName = (m_folder / "alone.wti").string();
  aeolyx_engine_lib::CWorkbookExporter exporter(m_workbook, alone);
  ASSERT_EQ(exporter.ExportToTextFile(false, nullptr), aeolyx_engine_lib::kExportSucceeded);
  EXPECT_EQ(ReadFile(target), ReadFile(alone.m_sFileName));
}

// The Meteodyn page names the chosen speed's SD column; with one the
// dialog proposes a ".timsigma" file, without one a ".tim" file.
TEST_F(ExportWindToolPagesTest, MeteodynNamesTheSDColumnAndTheFileFollowsIt) {
  aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  const std::vector<aeolyx_engine_lib::CDataColumn*> speeds = MeanSpeeds(*dataset.m_pDataFrame);
  ASSERT_GE(speeds.size(), 2u);
  const aeolyx_engine_lib::CDataColumn* pSD =
      speeds.front()->FindLinkedColumnWithSubtype(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD));
  ASSERT_NE(pSD, nullptr);
  speeds.back()->RemoveLinks(aeolyx_engine_lib::LINK_TO_STATISTIC);
  Open(dataset.m_sDatasetID);
  auto& page = Show<CPageExportMeteodynWT>(EExportKind::METEODYN_TIMSIGMA);
  EXPECT_FALSE(On(page, 6638).isEnabled()) << "all time steps: no dates to pick";
  struct SCase {
    const aeolyx_engine_lib::CDataColumn* speed;
    std::string sd;
    const char* extension;
  };
  const SCase cases[] = {{speeds.front(), pSD->GetLabel(false), "timsigma"}, {speeds.back(), "<none>", "tim"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.speed->GetID());
    auto& speed = On<CComboBoxOfColumns>(page, CExportSensorCombos::kSpeedID);
    ASSERT_TRUE(speed.SelectDataColumn(*dataset.m_pDataFrame, c.speed->GetID()));
    emit speed.activated(speed.currentIndex());
    EXPECT_EQ(On<QLabel>(page, CPageExportMeteodynWT::kSDColumnID).text().toStdString(), c.sd);
    EXPECT_FALSE(page.GetPreviewText().empty());
    const fs::path target = m_folder / (std::string("series.") + c.extension);
    ExportTo(target);
    EXPECT_EQ(m_prompts.GetQuestions().back().strInitialPath,
              dataset.m_sDatasetID + "_Exported." + c.extension);
    EXPECT_FALSE(ReadFile(target).empty());
  }
}

// The EPE page: each layout exports the exporter's own file; a stored
// layout outside the list shows as "AMA (2023)" and is saved as it; with
// the automatic preview off a change empties the preview until "Update
// Preview"; the list holds the mean columns, speeds first.
TEST_F(ExportWindToolPagesTest, EPELayoutsAndTheDeferredPreview) {
  const aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  const char* section = CPageExportEPE::kProfileSection;
  Profile(section, "EPEFormat") = "7";
  Open(dataset.m_sDatasetID);
  auto& page = Show<CPageExportEPE>(EExportKind::EPE);
  EXPECT_TRUE(On<QRadioButton>(page, CPageExportEPE::kAMA2023ID).isChecked());
  EXPECT_EQ(page.GetSettings().m_eEPEFormat, aeolyx_engine_lib::EEPEFormat::AMA_REVISED_2023);
  auto& columns = On<CCheckboxListOfColumns>(page, CPageExportEPE::kColumnListID);
  ASSERT_GT(columns.count(), 0);
  const aeolyx_engine_lib::CDataColumn* pFirst = m_workbook.GetDataColumn(columns.GetColumnKey(0));
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->GetType(), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
  for (int n = 0; n < columns.count(); ++n) {
    EXPECT_EQ(m_workbook.GetDataColumn(columns.GetColumnKey(n))->GetSubtype(),
              aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN));
  }

  struct SCase {
    int nRadio;
    aeolyx_engine_lib::EEPEFormat format;
    const char* stored;
  };
  const SCase cases[] = {{CPageExportEPE::kAMA2017ID, aeolyx_engine_lib::EEPEFormat::AMA_ORIGINAL_2017, "0"},
                         {CPageExportEPE::kCertificationID, aeolyx_engine_lib::EEPEFormat::CERTIFICATION_2021, "1"},
                         {CPageExportEPE::kAMA2023ID, aeolyx_engine_lib::EEPEFormat::AMA_REVISED_2023, "2"}};
  std::vector<std::string> files;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.stored);
    On<QRadioButton>(page, c.nRadio).click();
    EXPECT_EQ(page.GetSettings().m_eEPEFormat, c.format);
    EXPECT_TRUE(ExportEnabled()) << page.GetCheckMessage();
    const fs::path target = m_folder / (std::string("layout_") + c.stored + ".txt");
    m_prompts.AnswerSaveFile(target.string());
    Control<QPushButton>(CDlgFileExport::kExportID).click();
    EXPECT_EQ(Profile(section, "EPEFormat"), c.stored);
    SFileExportSettings alone = page.GetSettings();
    alone.m_sFileName = (m_folder / "alone.txt").string();
    aeolyx_engine_lib::CWorkbookExporter exporter(m_workbook, alone);
    ASSERT_EQ(exporter.ExportToTextFile(false, nullptr), aeolyx_engine_lib::kExportSucceeded);
    files.push_back(ReadFile(target));
    EXPECT_FALSE(files.back().empty());
    EXPECT_EQ(files.back(), ReadFile(alone.m_sFileName));
  }
  EXPECT_NE(files[0], files[1]);

  auto& automatic = On<QCheckBox>(page, CPageExportEPE::kAutoPreviewID);
  auto& update = On<QPushButton>(page, CPageExportEPE::kUpdatePreviewID);
  EXPECT_FALSE(update.isEnabled());
  automatic.click();
  On<QRadioButton>(page, CPageExportEPE::kAMA2017ID).click();
  EXPECT_TRUE(page.GetPreviewText().empty());
  EXPECT_TRUE(update.isEnabled());
  update.click();
  EXPECT_FALSE(page.GetPreviewText().empty());
  EXPECT_FALSE(update.isEnabled());
  // The file is ISO-8859-1: the vanes' "°" is its one byte, and the preview
  // shows it decoded as such, not as a broken character.
  EXPECT_NE(page.GetPreviewText().find('\xB0'), std::string::npos);
  const QString shown = On<QPlainTextEdit>(page, CPageExportBase::kPreviewID).toPlainText();
  EXPECT_TRUE(shown.contains(QChar(0x00B0)));
  EXPECT_FALSE(shown.contains(QChar(0xFFFD)));
  EXPECT_EQ(shown, QString::fromLatin1(page.GetPreviewText().data(), static_cast<qsizetype>(page.GetPreviewText().size())));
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
namespace ui {
namespace {

// While the user types a bin size that is no number in its range, before
// the page hears of it, the status line names the field and its range and
// Export waits; the number back, the page's own state returns.
TEST_F(ExportWindToolPagesTest, ABrokenNumberFieldHoldsTheExportAndSaysWhy) {
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  auto& page = Show<CPageExportZIdPTab>(EExportKind::TAB);
  auto& edit = On<CSmartEdit>(page, CPageExportZIdPTab::kBinSizeID);
  for (const char* text : {"abc", "0", "1e400", ""}) {
    SCOPED_TRACE(text);
    edit.setText(text);
    emit edit.textEdited(text);
    EXPECT_EQ(StatusText().toStdString(), "Wind speed bin size must be a number from 0.01 to 100.");
    EXPECT_FALSE(ExportEnabled());
  }
  edit.setText("2");
  emit edit.textEdited("2");
  EXPECT_TRUE(ExportEnabled());
  EXPECT_EQ(StatusText(), QString());
}

// A page with nothing to export holds the Export button back and says
// why, before any file is asked for: the combined page with no column
// ticked, the WindFarmer page on a mast with no speed that has turbulence
// intensity. Ticking a column lets the combined export go.
TEST_F(ExportWindToolPagesTest, APageWithNothingToExportHoldsTheExportAndSaysWhy) {
  aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  for (aeolyx_engine_lib::CDataColumn* pSpeed : MeanSpeeds(*dataset.m_pDataFrame)) {
    pSpeed->RemoveLinks(aeolyx_engine_lib::LINK_TO_TI);
    pSpeed->RemoveLinks(aeolyx_engine_lib::LINK_TO_CALCULATED_TI);
  }
  Open(dataset.m_sDatasetID);
  struct SCase {
    EExportKind m_eKind;
    const char* m_szReason;
  };
  const std::vector<SCase> cases{
      {EExportKind::COMBINED_DATA, "Tick at least one column to export"},
      {EExportKind::WINDFARMER_WTI,
       "This format needs a wind speed sensor with turbulence intensity data; this dataset has none"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szReason);
    Show<QWidget>(c.m_eKind);
    EXPECT_EQ(StatusText().toStdString(), c.m_szReason);
    EXPECT_FALSE(ExportEnabled());
    const std::size_t asked = m_prompts.GetQuestions().size();
    Control<QPushButton>(CDlgFileExport::kExportID).click();
    EXPECT_EQ(m_prompts.GetQuestions().size(), asked) << "no file dialog";
  }
  auto& combined = Show<CPageExportCombinedData>(EExportKind::COMBINED_DATA);
  On<QCheckBox>(combined, CPageExportCombinedData::kSelectAllColumnsID).click();
  ASSERT_TRUE(combined.GetSettings().m_oakColumnsToExport.has_value());
  EXPECT_FALSE(combined.GetSettings().m_oakColumnsToExport->empty());
  EXPECT_TRUE(ExportEnabled()) << StatusText().toStdString();
  EXPECT_NE(StatusText().toStdString(), cases[0].m_szReason);
}

// The WindSim file names its site by the document's title, never by the
// folders the workbook lies in.
TEST_F(ExportWindToolPagesTest, WindSimNamesTheSiteByTheDocumentsTitle) {
  const std::string id = Import("generic/mast_10min_demo.csv").m_sDatasetID;
  m_pDialog = std::make_unique<CDlgFileExport>(m_workbook, id, nullptr, "/data/projects/North ridge.aeolyx",
                                               "North ridge.aeolyx");
  m_pDialog->show();
  auto& page = Show<CPageExportWindSim>(EExportKind::WINDSIM_TWS);
  On<QRadioButton>(page, CPageExportWindSim::kTWSID).click();
  ExportTo(m_folder / "titled.tws");
  const std::string text = ReadFile(m_folder / "titled.tws");
  const std::string line = "site name          : North ridge.aeolyx";
  const std::size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos) << text.substr(0, 200);
  EXPECT_NE(std::string("\r\n").find(text[at + line.size()]), std::string::npos) << "the title alone";
  EXPECT_EQ(text.find("/data/projects"), std::string::npos);
}

// The TAB, WindSim and MM2 pages on a mast whose location is not known
// hold the export back and say why before any file is asked for: their
// files give the site's position as numbers, and 0, 0 is a real place.
TEST_F(ExportWindToolPagesTest, ThePagesThatWriteAPositionRefuseASiteNotKnown) {
  aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  dataset.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_location =
      aeolyx_engine_lib::CLocation();
  Open(dataset.m_sDatasetID);
  const std::pair<EExportKind, int> pages[] = {{EExportKind::TAB, 0},
                                               {EExportKind::WINDSIM_TWS, CPageExportWindSim::kTWSID},
                                               {EExportKind::WINDSIM_WWS, CPageExportWindSim::kWWSID},
                                               {EExportKind::LAYOUTRA, 0}};
  for (const auto& [kind, nTypeID] : pages) {
    SCOPED_TRACE(static_cast<int>(kind));
    const int nIndex = IndexOf(kind);
    ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(nIndex));
    if (nTypeID != 0) {
      On<QRadioButton>(*m_pDialog->GetPages().at(static_cast<std::size_t>(nIndex)), nTypeID).click();
    }
    EXPECT_EQ(StatusText().toStdString(),
              "This format needs the site's location; this dataset's location is not known (give it in Configure "
              "Dataset)");
    EXPECT_FALSE(ExportEnabled());
    const std::size_t asked = m_prompts.GetQuestions().size();
    Control<QPushButton>(CDlgFileExport::kExportID).click();
    EXPECT_EQ(m_prompts.GetQuestions().size(), asked) << "no file dialog";
    if (kind == EExportKind::TAB) {
      // Nothing was computed: the comparison shows no figure, never -1,
      // and its copy reads the same.
      auto& table = On<CGridFormattedData>(*m_pDialog->GetPages().at(static_cast<std::size_t>(nIndex)),
                                           CPageExportZIdPTab::kComparisonID);
      ASSERT_EQ(table.CopyTableToClipboard(false), 0);
      const QString copied = QApplication::clipboard()->text();
      EXPECT_EQ(copied, QStringLiteral("Property\tTime Series\tTAB File\n"
                                       "Mean speed (m/s)\t\t\n"
                                       "MoMM speed (m/s)\t\t-\n"
                                       "Mean WPD (W/m2)\t\t\n"
                                       "MoMM WPD (W/m2)\t\t-"))
          << copied.toStdString();
      const QWidget& page = *m_pDialog->GetPages().at(static_cast<std::size_t>(nIndex));
      EXPECT_EQ(On<QLabel>(page, CPageExportZIdPTab::kTimeStepsID).text(), QString()) << "no time step was counted";
    }
  }
}

// The TAB page on a mast whose speeds have no power density column: the
// comparison shows no power density of the series (it read 0.0), and the
// steps it counted.
TEST_F(ExportWindToolPagesTest, TheTabPageWithoutAPowerDensityColumnShowsNoneOfTheSeries) {
  aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  auto& columns = dataset.m_pDataFrame->GetColumnSlotsForWriting(aeolyx_engine_lib::TestWriteKey());
  std::set<std::string> densities;
  for (const auto& pColumn : columns) {
    if (const aeolyx_engine_lib::CDataColumn* pDensity =
            pColumn->GetLinkedColumn(aeolyx_engine_lib::LINK_TO_CALCULATED_WPD)) {
      densities.insert(pDensity->GetID());
    }
  }
  ASSERT_FALSE(densities.empty()) << "the demo mast's speeds have their power densities";
  std::erase_if(columns, [&densities](const auto& pColumn) { return densities.contains(pColumn->GetID()); });
  Open(dataset.m_sDatasetID);
  auto& page = Show<CPageExportZIdPTab>(EExportKind::TAB);
  EXPECT_TRUE(ExportEnabled()) << page.GetCheckMessage();
  const aeolyx_engine_lib::CTabFilePropertyComparison& comparison = page.GetComparison();
  ASSERT_GT(comparison.m_onTimeSteps.value_or(0), 100u);
  EXPECT_EQ(On<QLabel>(page, CPageExportZIdPTab::kTimeStepsID).text().toStdString(),
            utilities::UInt64ToString(comparison.m_onTimeSteps.value_or(0), true));
  auto& table = On<CGridFormattedData>(page, CPageExportZIdPTab::kComparisonID);
  EXPECT_FALSE(table.GetText(0, 0).isEmpty()) << "the mean speed";
  EXPECT_EQ(table.GetText(0, 2), QString()) << "the series' mean power density";
  EXPECT_EQ(table.GetText(0, 3), QString()) << "the series' MoMM power density";
}

// The TAB page on a mast without a vane holds the export back and says
// why before any file is asked for: the file would need a direction.
TEST_F(ExportWindToolPagesTest, TheTabPageWithoutAVaneRefusesBeforeTheFileDialog) {
  Open(ImportMastWithout("Dir", 6));
  Show<CPageExportZIdPTab>(EExportKind::TAB);
  EXPECT_EQ(StatusText().toStdString(), "This format needs a wind direction sensor; this dataset has none");
  EXPECT_FALSE(ExportEnabled());
  const std::size_t asked = m_prompts.GetQuestions().size();
  Control<QPushButton>(CDlgFileExport::kExportID).click();
  EXPECT_EQ(m_prompts.GetQuestions().size(), asked) << "no file dialog";
}

// Every page on a mast without a vane, then without an anemometer: a
// format that writes a speed with its direction holds the export back and
// says why before any file is asked for (they asked for the file, then
// failed naming only its path); every other page exports without a
// failure.
TEST_F(ExportWindToolPagesTest, EachPageWithoutASensorItNeedsRefusesBeforeTheFileDialogOrExports) {
  const std::string noVane = "This format needs a wind direction sensor; this dataset has none";
  const std::string noSpeed = "This format needs a wind speed sensor; this dataset has none";
  const struct {
    EExportKind kind;
    int nTypeID;  // a radio of the page that picks the kind, 0 for none
    std::string withoutVanes;
    std::string withoutSpeeds;
  } refusing[] = {
      {EExportKind::TAB, 0, noVane, noSpeed},
      {EExportKind::WINDSIM_TWS, CPageExportWindSim::kTWSID, noVane, noSpeed},
      {EExportKind::WINDSIM_WWS, CPageExportWindSim::kWWSID, noVane, noSpeed},
      {EExportKind::METEODYN_TIMSIGMA, 0, noVane, noSpeed},
      {EExportKind::WINDFARMER_WTI, 0, noVane,
       "This format needs a wind speed sensor with turbulence intensity data; this dataset has none"},
      {EExportKind::LAYOUTRA, 0, noVane, noSpeed},
  };
  for (const auto& [prefix, nLeftOut] : {std::pair<std::string, std::size_t>{"Dir", 6}, {"Spd", 18}}) {
    SCOPED_TRACE("without " + prefix);
    Open(ImportMastWithout(prefix, nLeftOut));
    std::set<CPageExportBase*> refused;
    for (const auto& c : refusing) {
      SCOPED_TRACE(static_cast<int>(c.kind));
      const int nIndex = IndexOf(c.kind);
      ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(nIndex));
      CPageExportBase& page = *m_pDialog->GetPages().at(static_cast<std::size_t>(nIndex));
      if (c.nTypeID != 0) {
        On<QRadioButton>(page, c.nTypeID).click();
      }
      ASSERT_TRUE(page.ExportsKind(page.GetSettings().m_eFormat));
      EXPECT_EQ(StatusText().toStdString(), prefix == "Dir" ? c.withoutVanes : c.withoutSpeeds);
      EXPECT_FALSE(ExportEnabled());
      const std::size_t asked = m_prompts.GetQuestions().size();
      Control<QPushButton>(CDlgFileExport::kExportID).click();
      EXPECT_EQ(m_prompts.GetQuestions().size(), asked) << "no file dialog";
      refused.insert(&page);
    }
    const std::vector<CPageExportBase*>& pages = m_pDialog->GetPages();
    for (std::size_t n = 0; n < pages.size(); ++n) {
      if (refused.contains(pages[n])) {
        continue;
      }
      SCOPED_TRACE(pages[n]->windowTitle().toStdString());
      ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(static_cast<int>(n)));
      if (!ExportEnabled()) {
        // Held back for a reason of its own, which it shows.
        EXPECT_FALSE(StatusText().isEmpty());
        continue;
      }
      const fs::path target = m_folder / (prefix + "_page" + std::to_string(n));
      const std::size_t asked = m_prompts.GetQuestions().size();
      ExportTo(target);
      EXPECT_EQ(m_prompts.GetQuestions().size(), asked + 1) << "the file dialog alone, no failure";
      EXPECT_TRUE(fs::exists(target));
    }
  }
}

}  // namespace
}  // namespace ui
