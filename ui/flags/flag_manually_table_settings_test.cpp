// The manual flagging table's settings: which columns types mode shows by
// default and with every pair ticked, the profile round trip with the
// width slider's ends, and the Table Settings dialog's names list, mode
// switch and Cancel.
#include "ui/flags/flag_manually_table_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest/QTest>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/ui_test_helpers.h"
#include "ui/flags/dlg_flag_manually_table_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using testing::CMemoryProfileApplication;
using testing::Control;

// One column of the test frame with what types mode must do with it under two grids: the defaults,
// and every pair ticked.
struct SColumnCase {
  const char* m_pID;
  EMeasurementType m_eType;
  EMeasurementSubtype m_eSubtype;
  bool m_bShownByDefault;
  bool m_bShownWithAllTicked;
};

// Of the 18 columns 11 show by default and 14 with everything ticked. The four that show in
// neither case are the Quality SD, as that type counts by its mean only, and TI, Density and
// Battery, whose types have no row in the grid. WS max, WD sd and Temp min make the difference
// between the two lists.
constexpr SColumnCase kColumns[] = {
    {"WS mean", EMeasurementType::HWS, EMeasurementSubtype::MEAN, true, true},
    {"WS sd", EMeasurementType::HWS, EMeasurementSubtype::SD, true, true},
    {"WS max", EMeasurementType::HWS, EMeasurementSubtype::MAX, false, true},
    {"VWS mean", EMeasurementType::VWS, EMeasurementSubtype::MEAN, true, true},
    {"WD sd", EMeasurementType::WD, EMeasurementSubtype::SD, false, true},
    {"Temp min", EMeasurementType::TMP, EMeasurementSubtype::MIN, false, true},
    {"Pressure", EMeasurementType::PRES, EMeasurementSubtype::MEAN, true, true},
    {"RH", EMeasurementType::RH, EMeasurementSubtype::MEAN, true, true},
    {"GHI", EMeasurementType::GHI, EMeasurementSubtype::MEAN, true, true},
    {"DNI", EMeasurementType::DNI, EMeasurementSubtype::MEAN, true, true},
    {"DHI", EMeasurementType::DHI, EMeasurementSubtype::MEAN, true, true},
    {"Quality", EMeasurementType::QUALITY, EMeasurementSubtype::MEAN, true, true},
    {"Quality sd", EMeasurementType::QUALITY, EMeasurementSubtype::SD, false, false},
    {"Power", EMeasurementType::WTO, EMeasurementSubtype::MEAN, true, true},
    {"Other", EMeasurementType::OTHER, EMeasurementSubtype::MEAN, true, true},
    {"TI", EMeasurementType::TI, EMeasurementSubtype::MEAN, false, false},
    {"Density", EMeasurementType::AIR_DENSITY, EMeasurementSubtype::MEAN, false, false},
    {"Battery", EMeasurementType::BATTV, EMeasurementSubtype::MEAN, false, false},
};

// googletest builds a new fixture object for each test, so profile values and columns set by one
// test do not reach another.
class FlagManuallyTableSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    aeolyx_engine_lib::testing::SetGrid(m_frame, "2020-01-01T00:00:00Z", aeolyx_engine_lib::testing::kTenMinutes, 6);
    for (const SColumnCase& column : kColumns) {
      aeolyx_engine_lib::testing::AddColumn(m_frame, column.m_pID, static_cast<std::int32_t>(column.m_eType),
                                            static_cast<std::int32_t>(column.m_eSubtype));
    }
  }

  std::vector<std::string> Expected(bool allTicked) const {
    std::vector<std::string> ids;
    for (const SColumnCase& column : kColumns) {
      // The IDs keep the table's order, so comparing with this list checks order as well as
      // membership.
      if (allTicked ? column.m_bShownWithAllTicked : column.m_bShownByDefault) {
        ids.emplace_back(column.m_pID);
      }
    }
    return ids;
  }

  std::string Stored(const std::string& entry) const {
    const auto it = m_profile.m_values.find({"FlagManually", entry});
    // The marker tells a missing entry from one stored as empty text.
    return it == m_profile.m_values.end() ? "<none>" : it->second;
  }

  CMemoryProfileApplication m_profile{"/data/Aeolyte"};
  CDataFrame m_frame;
};

TEST_F(FlagManuallyTableSettingsTest, TypesModeShowsTheMeansAndWindSpeedSDFromAnEmptyProfile) {
  CFlagManuallyTableSettings settings;
  settings.LoadFromProfile();
  // 12 types by 4 subtypes: loading sets hidden pairs too, not just the visible ones.
  EXPECT_EQ(settings.m_mapVisibility.size(), 48u);
  EXPECT_EQ(settings.GetVisibleColumnIDs(m_frame), Expected(false));
  // With no stored entries these are the members' initial values, which LoadFromProfile keeps.
  EXPECT_TRUE(settings.m_bShowColumnMoodColors);
  EXPECT_FALSE(settings.m_bTruncateLabels);
  EXPECT_TRUE(settings.m_bAutosizeColumns);
  EXPECT_EQ(settings.m_nMaximumColumnLabelCharacters, 6);
  EXPECT_FLOAT_EQ(settings.m_fColumnWidthMultiplier, 1.0f);
}

TEST_F(FlagManuallyTableSettingsTest, EveryPairTickedStillHidesQualitySDAndUnlistedTypes) {
  // Serves only for its key lists, which the constructor fills without a profile.
  const CFlagManuallyTableSettings defaults;
  for (const std::string& typeKey : defaults.GetTypeKeys()) {
    for (const std::string& subtypeKey : defaults.GetSubtypeKeys()) {
      // The entry name is spelled out here instead of taken from the class, so a change of the
      // stored format fails the test.
      m_profile.m_values[{"FlagManually", "GridVisibility-" + typeKey + "-" + subtypeKey}] = "1";
    }
  }
  CFlagManuallyTableSettings settings;
  settings.LoadFromProfile();
  // The pair itself reads as ticked; the Quality rule is applied in GetVisibleColumnIDs and not in
  // the stored grid.
  EXPECT_TRUE(settings.GetVisibility("Quality", "SD"));
  EXPECT_EQ(settings.GetVisibleColumnIDs(m_frame), Expected(true));
  // A value other than 1 reads as hidden.
  m_profile.m_values[{"FlagManually", "GridVisibility-HWS-Mean"}] = "2";
  // Loading again into the same object replaces the true it held for this pair.
  settings.LoadFromProfile();
  EXPECT_FALSE(settings.GetVisibility("HWS", "Mean"));
}

TEST_F(FlagManuallyTableSettingsTest, ProfileKeepsEveryValueButTheModeAndTheNames) {
  CFlagManuallyTableSettings settings;
  settings.LoadFromProfile();
  // Both pairs move away from their defaults, hidden for Pressure-Max and shown for HWS-SD, so a
  // lost write would be noticed. The values below differ from their initial ones to the same
  // effect.
  settings.SetVisibility("Pressure", "Max", true);
  settings.SetVisibility("HWS", "SD", false);
  settings.m_eVisibleColumnsMode = CFlagManuallyTableSettings::BY_NAMES;
  settings.m_asVisibleColumnIDs = {"WS mean"};
  settings.m_bShowColumnMoodColors = false;
  settings.m_bTruncateLabels = true;
  settings.m_nMaximumColumnLabelCharacters = 11;
  settings.m_bAutosizeColumns = false;
  settings.m_fColumnWidthMultiplier = 1.3f;
  settings.SaveToProfile();
  EXPECT_EQ(Stored("GridVisibility-Pressure-Max"), "1");
  EXPECT_EQ(Stored("GridVisibility-HWS-SD"), "0");
  // The width is stored as text with four decimals and an exponent, so digits beyond those do not
  // survive the round trip.
  EXPECT_EQ(Stored("ColumnWidthMultiplier"), "1.3000e+00");
  EXPECT_EQ(Stored("TruncateLabels"), "1");

  // A fresh object, so that the changed values it shows have come through the profile; mode and
  // names are at their initial values because nothing stored them.
  CFlagManuallyTableSettings read;
  read.LoadFromProfile();
  EXPECT_EQ(read.m_mapVisibility, settings.m_mapVisibility);
  EXPECT_EQ(read.m_eVisibleColumnsMode, CFlagManuallyTableSettings::BY_TYPES);
  EXPECT_TRUE(read.m_asVisibleColumnIDs.empty());
  EXPECT_FALSE(read.m_bShowColumnMoodColors);
  EXPECT_TRUE(read.m_bTruncateLabels);
  EXPECT_EQ(read.m_nMaximumColumnLabelCharacters, 11);
  EXPECT_FALSE(read.m_bAutosizeColumns);
  EXPECT_FLOAT_EQ(read.m_fColumnWidthMultiplier, 1.3f);
}

TEST_F(FlagManuallyTableSettingsTest, StoredWidthsReachTheSliderWithinItsEnds) {
  // Each row runs load, open, OK, save. 2.5 asks for position 170 and 0.5 for -30; the slider
  // holds 100 and 0, which turn back into 1.8 and 0.8. The text "wide" parses to NaN, so the width
  // is 1.0 and the position 100 - 80 = 20.
  const struct {
    const char* m_pStored;
    float m_fRead;
    int m_nSlider;
    const char* m_pSavedAfterOK;
  } cases[] = {
      {"2.5e+00", 2.5f, 100, "1.8000e+00"},   // pulled to the wide end
      {"5.0e-01", 0.5f, 0, "8.0000e-01"},     // pulled to the narrow end
      {"1.3000e+00", 1.3f, 50, "1.3000e+00"},  // the middle
      {"wide", 1.0f, 20, "1.0000e+00"},       // not a number: the default
  };
  for (const auto& c : cases) {
    m_profile.m_values[{"FlagManually", "ColumnWidthMultiplier"}] = c.m_pStored;
    CFlagManuallyTableSettings settings;
    settings.LoadFromProfile();
    // Loading does not limit the width; 2.5 and 0.5 arrive unchanged, and the limits come from the
    // slider.
    EXPECT_FLOAT_EQ(settings.m_fColumnWidthMultiplier, c.m_fRead) << c.m_pStored;
    CDlgFlagManuallyTableSettings dialog(settings, nullptr, "", nullptr);
    dialog.show();
    auto& slider = Control<QSlider>(dialog, IDC_TABLE_WIDTH);
    EXPECT_EQ(slider.value(), c.m_nSlider) << c.m_pStored;
    QTest::mouseClick(&Control<QPushButton>(dialog, IDOK), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The settings are taken from the dialog after OK, and it is these that carry the slider's
    // width.
    dialog.GetSettings().SaveToProfile();
    EXPECT_EQ(Stored("ColumnWidthMultiplier"), c.m_pSavedAfterOK) << c.m_pStored;
  }
}

// On the indicator: a box stretched by its layout takes clicks there only.
void ClickBox(QCheckBox& box) { QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box.height() / 2)); }

class TableSettingsDialogTest : public FlagManuallyTableSettingsTest {
 protected:
  void SetUp() override {
    FlagManuallyTableSettingsTest::SetUp();
    m_pWorkbook = aeolyx_engine_lib::testing::MakeTestWorkbook(20);
    // Without this the visibility map would be empty and every pair would read as hidden.
    m_settings.LoadFromProfile();
  }

  std::unique_ptr<aeolyx_engine_lib::CWorkbook> m_pWorkbook;
  CFlagManuallyTableSettings m_settings;
};

TEST_F(TableSettingsDialogTest, NamesModeListsTheDatasetsColumnsAndKeepsTheTickedInListOrder) {
  m_settings.m_eVisibleColumnsMode = CFlagManuallyTableSettings::BY_NAMES;
  // The reverse of the list's order, so the result below shows which order wins.
  m_settings.m_asVisibleColumnIDs = {"Temp 2", "Speed 80"};
  CDlgFlagManuallyTableSettings dialog(m_settings, m_pWorkbook.get(), "Mast", nullptr);
  // isVisible() is false for the children of a window not yet shown, so the visibility checks need
  // this call.
  dialog.show();
  auto& names = Control<CCheckboxListOfColumns>(dialog, IDC_TABLE_NAME_LIST);
  ASSERT_EQ(names.count(), 4);
  EXPECT_TRUE(names.isVisible());
  EXPECT_FALSE(dialog.GetGridCheckBox("HWS", "Mean")->isVisible());
  std::vector<int> checked = names.GetCheckedIndices();
  EXPECT_EQ(checked.size(), 2u);
  // Ticking Dir 78 (third) gives the list's order, not the stored one.
  names.SetCheck(2, 1);
  QTest::mouseClick(&Control<QPushButton>(dialog, IDOK), Qt::LeftButton);
  EXPECT_EQ(dialog.GetSettings().m_asVisibleColumnIDs, (std::vector<std::string>{"Speed 80", "Dir 78", "Temp 2"}));
  EXPECT_EQ(dialog.GetSettings().GetVisibleColumnIDs(*m_pWorkbook->FindDataset("Mast")->m_pDataFrame),
            (std::vector<std::string>{"Speed 80", "Dir 78", "Temp 2"}));
}

TEST_F(TableSettingsDialogTest, SwitchingModesKeepsTheGridAndCancelKeepsTheCallersSettings) {
  CDlgFlagManuallyTableSettings dialog(m_settings, m_pWorkbook.get(), "Mast", nullptr);
  dialog.show();
  QCheckBox& pressureMax = *dialog.GetGridCheckBox("Pressure", "Max");
  EXPECT_FALSE(dialog.GetGridCheckBox("Quality", "SD")->isVisible());
  ClickBox(pressureMax);
  QTest::mouseClick(&Control<QRadioButton>(dialog, IDC_TABLE_BY_NAMES), Qt::LeftButton);
  // Names mode hides the box without clearing it; the tick set above must still be there on the
  // way back.
  EXPECT_FALSE(pressureMax.isVisible());
  QTest::mouseClick(&Control<QRadioButton>(dialog, IDC_TABLE_BY_TYPES), Qt::LeftButton);
  EXPECT_TRUE(pressureMax.isVisible());
  EXPECT_TRUE(pressureMax.isChecked());
  // GetSettings already reflects the tick, before OK is pressed.
  EXPECT_TRUE(dialog.GetSettings().GetVisibility("Pressure", "Max"));
  // The label limit only with truncation, the width only without autosize.
  auto& characters = Control<QLineEdit>(dialog, IDC_TABLE_LABEL_CHARACTERS);
  auto& width = Control<QSlider>(dialog, IDC_TABLE_WIDTH);
  // The loaded settings have truncation off and autosize on, so both controls start disabled, and
  // one click on each box enables them.
  EXPECT_FALSE(characters.isEnabled());
  EXPECT_FALSE(width.isEnabled());
  ClickBox(Control<QCheckBox>(dialog, IDC_TABLE_TRUNCATE));
  ClickBox(Control<QCheckBox>(dialog, IDC_TABLE_AUTOSIZE));
  EXPECT_TRUE(characters.isEnabled());
  EXPECT_TRUE(width.isEnabled());
  QTest::mouseClick(&Control<QPushButton>(dialog, IDCANCEL), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // The caller's object was not touched: Pressure-Max is still at its hidden default and autosize
  // still on, though both boxes were clicked.
  EXPECT_FALSE(m_settings.GetVisibility("Pressure", "Max"));
  EXPECT_TRUE(m_settings.m_bAutosizeColumns);
}

}  // namespace
}  // namespace ui
