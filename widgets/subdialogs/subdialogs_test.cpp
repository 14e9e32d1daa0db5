/*
 * Drives the bin, extreme wind, turbulence and turbine spacing panels through their own controls
 * and compares the settings they leave behind. A test fills in the settings, lets CreateSubdialog
 * load them, then clicks or types and reads the settings back. CHost takes the place of the
 * analysis window and counts the notices it gets. A click is reported at once but typing only
 * after a pause, so typed edits go through a wait before anything is compared.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_test_helper.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/subdialogs/subdlg_callbacks.h"
#include "widgets/subdialogs/subdlg_extreme_wind_settings.h"
#include "widgets/subdialogs/subdlg_turbine_spacing_settings.h"
#include "widgets/subdialogs/subdlg_turbulence_settings.h"

namespace {

using aeolyx_engine_lib::CBinSettings;
using aeolyx_engine_lib::EIECTurbulenceCategory;

// A host of every panel: one override of each operation serves them all.
class CHost final : public QWidget,
                    public ui::ICallbackSubdlgBinSettings,
                    public ui::ICallbackSubDlgExtremeWindSettings,
                    public ui::ICallbackSubDlgTurbulenceSettings,
                    public ui::ICallbackSubDlgTurbineSpacingSettings {
 public:
  void OnSettingsChanged() override { ++m_nChanged; }
  void OnOptionsToggled() override { ++m_nToggled; }
  int m_nChanged = 0;
  int m_nToggled = 0;
};

template <class T>
T& Control(const QWidget& panel, int nID) {
  T* pControl = ui::FindControlAs<T>(panel, nID);
  EXPECT_NE(pControl, nullptr) << nID;
  return *pControl;
}

// Types into the edit as the user does and waits for the held-back notice.
void TypeAndWait(CHost& host, CSmartEdit& edit, const QString& text) {
  // Counted from the present value, so a test can type several times into one host. The four keys
  // of "-2.5" must still give a single notice.
  const int before = host.m_nChanged;
  ui::testing::TypeIntoSmartEdit(edit, text);
  EXPECT_EQ(host.m_nChanged, before + 1) << "one notice after typing pauses";
}

// Selecting an item from code doesn't send activated, which Qt keeps for a user's choice. It is
// emitted by hand here so that the panel hears of the selection.
void Choose(ui::CComboBoxOfIntegers& combo, std::int64_t itemData) {
  combo.SelectItemData(itemData);
  emit combo.activated(combo.currentIndex());
}

// A value and its switch are independent: Bins(false, 1, ...) is a width of 1 that is kept but not
// used.
CBinSettings Bins(bool useWidth, float width, bool useStart, float start, bool half) {
  CBinSettings settings;
  settings.m_fBinWidth = {width, useWidth};
  settings.m_fBinStart = {start, useStart};
  settings.m_bFirstBinHalfWidth = half;
  return settings;
}

// One action on a new panel, with the settings before and after it. m_bToggled tells whether the
// action must also reach OnOptionsToggled, as a box does and a typed number doesn't.
struct SBinEdit {
  const char* m_sCase;
  CBinSettings m_before;
  int m_nControl;           // a box to click, or an edit to type into
  const char* m_sTyped;     // null for a click
  CBinSettings m_after;
  bool m_bToggled;
};

// Two rows show more than a plain store. Typing 0 as the width stores -1 while the width's switch
// stays on. Clearing the width box also clears the half first bin, which has no meaning without a
// width, yet the width's value of 1 survives for the next time the box is ticked.
TEST(BinSettingsPanel, EditsLeaveTheSettings) {
  const SBinEdit cases[] = {
      {"zero width is no width", Bins(true, 2, false, 0, false), ui::IDC_BIN_WIDTH_EDIT, "0",
       Bins(true, -1, false, 0, false), false},
      {"start typed", Bins(false, 1, true, 0, false), ui::IDC_BIN_START_EDIT, "-2.5",
       Bins(false, 1, true, -2.5f, false), false},
      {"half bin follows the width box", Bins(true, 1, false, 0, true), ui::IDC_BIN_WIDTH_CHECK, nullptr,
       Bins(false, 1, false, 0, false), true},
      {"half bin on", Bins(true, 1, false, 0, false), ui::IDC_BIN_HALF_FIRST, nullptr, Bins(true, 1, false, 0, true),
       true},
      {"start switched on", Bins(true, 1, false, 3, false), ui::IDC_BIN_START_CHECK, nullptr,
       Bins(true, 1, true, 3, false), true},
  };
  for (const SBinEdit& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    // A new host for each row starts both counters at zero.
    CHost host;
    auto* pPanel = new ui::CSubdlgBinSettings(&host);
    // The settings must be in place before CreateSubdialog, which loads the controls from them.
    // Only that call makes the panel a child of the host, which then deletes it.
    pPanel->m_BinSettings = c.m_before;
    pPanel->m_pCallback = &host;
    pPanel->m_strUnits = QStringLiteral("m/s");
    ASSERT_TRUE(pPanel->CreateSubdialog());
    EXPECT_FALSE(pPanel->CreateSubdialog()) << "made once";
    // Shown once the panel is inside: Qt shows the children a widget has at that moment, not those
    // added later.
    host.show();
    if (c.m_sTyped != nullptr) {
      TypeAndWait(host, Control<CSmartEdit>(*pPanel, c.m_nControl), QString::fromUtf8(c.m_sTyped));
    } else {
      Control<QCheckBox>(*pPanel, c.m_nControl).click();
      // No wait is needed, as a box reports its click without the delay of an edit.
      EXPECT_EQ(host.m_nChanged, 1);
    }
    const CBinSettings& after = pPanel->m_BinSettings;
    EXPECT_EQ(after.m_fBinWidth.m_bIsSet, c.m_after.m_fBinWidth.m_bIsSet);
    EXPECT_FLOAT_EQ(after.m_fBinWidth.m_fValue, c.m_after.m_fBinWidth.m_fValue);
    EXPECT_EQ(after.m_fBinStart.m_bIsSet, c.m_after.m_fBinStart.m_bIsSet);
    EXPECT_FLOAT_EQ(after.m_fBinStart.m_fValue, c.m_after.m_fBinStart.m_fValue);
    EXPECT_EQ(after.m_bFirstBinHalfWidth, c.m_after.m_bFirstBinHalfWidth);
    EXPECT_EQ(host.m_nToggled, c.m_bToggled ? 1 : 0);
    // The controls follow the switches just stored.
    EXPECT_EQ(Control<CSmartEdit>(*pPanel, ui::IDC_BIN_WIDTH_EDIT).isEnabled(), after.m_fBinWidth.m_bIsSet);
    EXPECT_EQ(Control<QCheckBox>(*pPanel, ui::IDC_BIN_HALF_FIRST).isEnabled(), after.m_fBinWidth.m_bIsSet);
    EXPECT_EQ(Control<CSmartEdit>(*pPanel, ui::IDC_BIN_START_EDIT).isEnabled(), after.m_fBinStart.m_bIsSet);
    EXPECT_EQ(Control<QLabel>(*pPanel, ui::IDC_BIN_START_UNITS).text(), "m/s");
  }
}

// A width or start that is no number in its range tells nobody, keeps the
// bins computed with, and the host shows under the field what it takes.
TEST(BinSettingsPanel, ATextThatIsNoNumberInItsRangeChangesNothing) {
  // Three ways to break the rule: no number at all, a number outside the width's range, and one
  // too large for a double, which ends near 1.8e308. A negative start is not among them, since
  // -2.5 is accepted above.
  for (const auto& [nEdit, szTyped] : {std::pair{ui::IDC_BIN_WIDTH_EDIT, "abc"},
                                       {ui::IDC_BIN_WIDTH_EDIT, "-3"},
                                       {ui::IDC_BIN_START_EDIT, "1e400"}}) {
    SCOPED_TRACE(szTyped);
    CHost host;
    auto* pPanel = new ui::CSubdlgBinSettings(&host);
    pPanel->m_BinSettings = Bins(true, 2, true, 1, false);
    pPanel->m_pCallback = &host;
    ASSERT_TRUE(pPanel->CreateSubdialog());
    host.show();
    CSmartEdit& edit = Control<CSmartEdit>(*pPanel, nEdit);
    // The loaded text is selected so that the keys replace it; otherwise "abc" would be added to
    // the number already shown.
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromLatin1(szTyped));
    // Once the delay has passed, however late the machine gets to it.
    ASSERT_TRUE(ui::testing::WaitForSmartEditNotice(edit));
    // Read after the wait, so a zero means that the change was held back and not that it is still
    // on its way.
    EXPECT_EQ(host.m_nChanged, 0);
    // A save asked for while the text is still wrong must leave the stored 2 and 1 alone.
    pPanel->UpdateData(true);
    EXPECT_FLOAT_EQ(pPanel->m_BinSettings.m_fBinWidth.m_fValue, 2.0f);
    EXPECT_FLOAT_EQ(pPanel->m_BinSettings.m_fBinStart.m_fValue, 1.0f);
    // Direct children only: the notice has to be a label of the host itself, and the panel's own
    // labels must not count.
    const QList<QLabel*> labels = host.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* pLabel) {
      return pLabel->isVisible() && pLabel->text().contains(QStringLiteral(" must be a number from "));
    }));
  }
}

// A width and start shown to six significant digits are saved as they
// were until the user types one.
TEST(BinSettingsPanel, NumbersTheUserLeavesKeepEveryDigit) {
  CHost host;
  auto* pPanel = new ui::CSubdlgBinSettings(&host);
  pPanel->m_BinSettings = Bins(true, 0.12345678f, true, 1007.50274f, false);
  pPanel->m_pCallback = &host;
  ASSERT_TRUE(pPanel->CreateSubdialog());
  host.show();
  // Six significant digits turn 0.12345678 into 0.123457, and 1007.50274 into 1007.50, whose last
  // zero is dropped.
  EXPECT_EQ(Control<CSmartEdit>(*pPanel, ui::IDC_BIN_WIDTH_EDIT).text(), "0.123457");
  EXPECT_EQ(Control<CSmartEdit>(*pPanel, ui::IDC_BIN_START_EDIT).text(), "1007.5");
  pPanel->UpdateData(true);
  // The load between two saves would lose the hidden digits if it kept the number from the shown
  // text instead of the stored one.
  pPanel->UpdateData(false);
  pPanel->UpdateData(true);
  EXPECT_EQ(pPanel->m_BinSettings.m_fBinWidth.m_fValue, 0.12345678f);
  EXPECT_EQ(pPanel->m_BinSettings.m_fBinStart.m_fValue, 1007.50274f);
  // Typing the start saves the panel, but the width, which was not typed, must still come back
  // with all its digits.
  TypeAndWait(host, Control<CSmartEdit>(*pPanel, ui::IDC_BIN_START_EDIT), QStringLiteral("1007.6"));
  EXPECT_EQ(pPanel->m_BinSettings.m_fBinWidth.m_fValue, 0.12345678f);
  EXPECT_EQ(pPanel->m_BinSettings.m_fBinStart.m_fValue, 1007.6f);
}

TEST(BinSettingsPanel, ReloadShowsTheStoredWidthAndTheSwitchOffDisablesEverything) {
  CHost host;
  auto* pPanel = new ui::CSubdlgBinSettings(&host);
  pPanel->m_BinSettings = Bins(true, 2, true, 1, true);
  pPanel->m_pCallback = &host;
  pPanel->CreateSubdialog();
  host.show();
  // The 0 is stored as -1, so the reload below has a value to show that differs from the one
  // stored.
  TypeAndWait(host, Control<CSmartEdit>(*pPanel, ui::IDC_BIN_WIDTH_EDIT), QStringLiteral("0"));
  pPanel->UpdateData(false);
  // No width of its own (-1) shows as the 0 that asks for it.
  EXPECT_FLOAT_EQ(pPanel->m_BinSettings.m_fBinWidth.m_fValue, -1.0f);
  EXPECT_EQ(Control<CSmartEdit>(*pPanel, ui::IDC_BIN_WIDTH_EDIT).text(), "0");
  EXPECT_EQ(host.m_nChanged, 1) << "loading the controls tells nobody";

  // The width and start switches are still on in the settings, so m_bEnabled alone has to disable
  // the controls.
  pPanel->m_bEnabled = false;
  pPanel->UpdateControlStates();
  for (QWidget* pControl : pPanel->findChildren<QWidget*>()) {
    EXPECT_FALSE(pControl->isEnabled()) << ui::GetControlID(*pControl);
  }
  // A plain QDialog hides itself on Escape. The host here is not inside a dialog, so nothing else
  // should close either.
  QTest::keyClick(pPanel, Qt::Key_Escape);
  EXPECT_TRUE(pPanel->isVisible()) << "Escape belongs to the host";
}

// Escape typed in a panel's edit reaches the dialog the panel sits in,
// which cancels as Escape does anywhere in it.
TEST(BinSettingsPanel, EscapeInThePanelCancelsItsHostDialog) {
  // Declared before the host, which becomes its child. Locals are destroyed in reverse order, so
  // the host leaves the dialog first; the other way round the dialog would delete an object on the
  // stack.
  QDialog dialog;
  CHost host;
  host.setParent(&dialog);
  auto* pPanel = new ui::CSubdlgBinSettings(&host);
  pPanel->m_BinSettings = Bins(true, 2, true, 1, true);
  pPanel->m_pCallback = &host;
  pPanel->CreateSubdialog();
  dialog.show();
  CSmartEdit& edit = Control<CSmartEdit>(*pPanel, ui::IDC_BIN_WIDTH_EDIT);
  edit.setFocus();
  // The key goes to the edit, the innermost widget, and has to travel through the panel and the
  // host to the dialog.
  QTest::keyClick(&edit, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(ExtremeWindPanel, ChoicesWriteTheModeAndLoadingShowsTheStoredOne) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CVizadivaSettingsExtremeWind settings(workbook);
  // Set before the panel is created, so the button checked below can only come from loading.
  settings.m_eMode = aeolyx_engine_lib::CVizadivaModeBase::GUSTS;
  CHost host;
  auto* pPanel = new ui::CSubDlgExtremeWindSettings(&host);
  pPanel->m_pSettings = &settings;
  pPanel->m_pCallback = &host;
  pPanel->CreateSubdialog();
  host.show();
  EXPECT_TRUE(Control<QRadioButton>(*pPanel, ui::IDC_EXTREME_MODE_GUSTS).isChecked());

  Control<QRadioButton>(*pPanel, ui::IDC_EXTREME_MODE_MEAN).click();
  EXPECT_EQ(settings.m_eMode, 0);
  Control<QRadioButton>(*pPanel, ui::IDC_EXTREME_MODE_GUSTS).click();
  EXPECT_EQ(settings.m_eMode, 1);
  // One notice for each click, although choosing one radio button also switches the other off.
  EXPECT_EQ(host.m_nChanged, 2);

  // The mode was left at 1, so a mean choice that still wrote somewhere would show as 0.
  pPanel->m_pSettings = nullptr;
  Control<QRadioButton>(*pPanel, ui::IDC_EXTREME_MODE_MEAN).click();
  EXPECT_EQ(settings.m_eMode, 1) << "without settings nothing is written";
  EXPECT_EQ(host.m_nChanged, 3) << "but the host is told";
}

TEST(TurbulencePanel, TheBoxSwitchesTheThresholdAndTheTypedValueIsKept) {
  const aeolyx_engine_lib::CDataFrame frame;
  aeolyx_engine_lib::CVizadivaSettingsTurbulence settings(frame);
  settings.m_ofMinimumSpeedMPS = {4.0f, true};
  CHost host;
  auto* pPanel = new ui::CSubDlgTurbulenceSettings(settings, &host);
  pPanel->m_pCallback = &host;
  pPanel->CreateSubdialog();
  host.show();
  auto& edit = Control<CSmartEdit>(*pPanel, ui::IDC_TURBULENCE_SPEED_EDIT);
  auto& box = Control<QCheckBox>(*pPanel, ui::IDC_TURBULENCE_SPEED_CHECK);
  EXPECT_FALSE(box.isEnabled()) << "off until the host switches it on";
  // m_bEnabled is a plain field: writing it changes nothing on the screen until
  // UpdateControlStates runs.
  pPanel->m_bEnabled = true;
  pPanel->UpdateControlStates();
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(edit.text(), "4");

  TypeAndWait(host, edit, QStringLiteral("6.5"));
  EXPECT_TRUE(settings.m_ofMinimumSpeedMPS.m_bIsSet);
  EXPECT_FLOAT_EQ(settings.m_ofMinimumSpeedMPS.m_fValue, 6.5f);

  // Unticking the box clears the switch alone. The typed 6.5 stays stored, ready for when the
  // threshold is switched on again.
  box.click();
  EXPECT_FALSE(settings.m_ofMinimumSpeedMPS.m_bIsSet);
  EXPECT_FLOAT_EQ(settings.m_ofMinimumSpeedMPS.m_fValue, 6.5f);
  EXPECT_FALSE(edit.isEnabled());
  // The typing before counted as a change only, so the single toggle is the click's.
  EXPECT_EQ(host.m_nToggled, 1);
}

// The stored exponent and category, and what the panel must show for them. The material is not
// stored by the test: it has to follow from the exponent, where 4 gives item 0, 10 gives item 1,
// and another value such as 7 gives -1, the custom choice whose exponent can be edited.
struct SSpacingLoad {
  float m_fExponent;
  EIECTurbulenceCategory m_eCategory;
  std::int64_t m_nMaterial;
  bool m_bExponentEditable;
};

TEST(TurbineSpacingPanel, LoadingShowsTheStoredCategoryAndMaterial) {
  const SSpacingLoad cases[] = {
      {4.0f, EIECTurbulenceCategory::B, 0, false},
      {10.0f, EIECTurbulenceCategory::C, 1, false},
      {7.0f, EIECTurbulenceCategory::A, -1, true},
  };
  for (const SSpacingLoad& c : cases) {
    SCOPED_TRACE(c.m_fExponent);
    const aeolyx_engine_lib::CDataFrame frame;
    aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing settings(frame);
    settings.m_fWohlerExponent = c.m_fExponent;
    settings.m_eIECCategory = c.m_eCategory;
    CHost host;
    auto* pPanel = new ui::CSubDlgTurbineSpacingSettings(settings, &host);
    pPanel->CreateSubdialog();
    // Starts at a value that no row expects as its material, so a selection that was never read
    // can't pass for one.
    std::int64_t data = -2;
    ASSERT_TRUE(Control<ui::CComboBoxOfIntegers>(*pPanel, ui::IDC_SPACING_CATEGORY).GetSelectedItemData(data));
    EXPECT_EQ(data, aeolyx_engine_lib::ToCode(c.m_eCategory));
    ASSERT_TRUE(Control<ui::CComboBoxOfIntegers>(*pPanel, ui::IDC_SPACING_MATERIAL).GetSelectedItemData(data));
    EXPECT_EQ(data, c.m_nMaterial);
    EXPECT_EQ(Control<CSmartEdit>(*pPanel, ui::IDC_SPACING_WOHLER).isEnabled(), c.m_bExponentEditable);
  }
}

TEST(TurbineSpacingPanel, ChoicesAndEditsWriteTheSettings) {
  const aeolyx_engine_lib::CDataFrame frame;
  aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing settings(frame);
  settings.m_bFixedSpacing = true;
  // 7 belongs to neither material preset, so the panel starts on the custom exponent and choosing
  // a material has something to change.
  settings.m_fWohlerExponent = 7.0f;
  CHost host;
  auto* pPanel = new ui::CSubDlgTurbineSpacingSettings(settings, &host);
  pPanel->m_pCallback = &host;
  pPanel->CreateSubdialog();
  pPanel->m_bEnabled = true;
  pPanel->UpdateControlStates();
  host.show();
  auto& exponent = Control<CSmartEdit>(*pPanel, ui::IDC_SPACING_WOHLER);
  auto& material = Control<ui::CComboBoxOfIntegers>(*pPanel, ui::IDC_SPACING_MATERIAL);
  auto& fixed = Control<CSmartEdit>(*pPanel, ui::IDC_SPACING_FIXED);
  EXPECT_TRUE(fixed.isEnabled());

  Choose(material, 1);
  EXPECT_EQ(exponent.text(), "10") << "the preset at once";
  EXPECT_FLOAT_EQ(settings.m_fWohlerExponent, 10.0f);
  EXPECT_FALSE(exponent.isEnabled());
  EXPECT_EQ(host.m_nChanged, 1);
  // Going back to custom unlocks the edit but keeps the preset's 10; the earlier 7 is not
  // restored.
  Choose(material, -1);
  EXPECT_TRUE(exponent.isEnabled());
  EXPECT_EQ(exponent.text(), "10");

  // The item's data is the category's code, 3 for C, and not its place in the list.
  Choose(Control<ui::CComboBoxOfIntegers>(*pPanel, ui::IDC_SPACING_CATEGORY), 3);
  EXPECT_EQ(settings.m_eIECCategory, EIECTurbulenceCategory::C);

  // Spacing by sector and fixed spacing exclude each other. The click must also disable the fixed
  // edit and its label without the test calling UpdateControlStates.
  Control<QCheckBox>(*pPanel, ui::IDC_SPACING_BY_SECTOR).click();
  EXPECT_FALSE(settings.m_bFixedSpacing);
  EXPECT_FALSE(fixed.isEnabled());
  EXPECT_FALSE(Control<QLabel>(*pPanel, ui::IDC_SPACING_FIXED_LABEL).isEnabled());

  // The pointer to a member lets one loop check a different setting for each edit.
  struct STyped {
    int m_nEdit;
    const char* m_sTyped;
    const char* m_sShown;
    float aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing::* m_pField;
  };
  // The frequency takes digits only: of "1.5x" the point and the x are refused as they are typed,
  // which leaves 15. The speed takes a decimal point, so 4.5 stays as typed.
  const STyped typed[] = {
      {ui::IDC_SPACING_MIN_FREQUENCY, "1.5x", "15", &aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing::m_fMinFrequency},
      {ui::IDC_SPACING_MIN_SPEED, "4.5", "4.5", &aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing::m_fMinSpeed},
      {ui::IDC_SPACING_EXCEEDANCE, "12", "12",
       &aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing::m_fAllowableExceedance},
  };
  for (const STyped& t : typed) {
    SCOPED_TRACE(t.m_nEdit);
    auto& edit = Control<CSmartEdit>(*pPanel, t.m_nEdit);
    TypeAndWait(host, edit, QString::fromUtf8(t.m_sTyped));
    EXPECT_EQ(edit.text(), t.m_sShown);
    // The expected number is read from the shown text, so the edit and the setting have to agree.
    EXPECT_FLOAT_EQ(settings.*t.m_pField, QString::fromUtf8(t.m_sShown).toFloat());
  }
  pPanel->m_bEnabled = false;
  pPanel->UpdateControlStates();
  EXPECT_FALSE(Control<CSmartEdit>(*pPanel, ui::IDC_SPACING_MIN_SPEED).isEnabled());
  // The material was last set to custom, which alone decides whether this edit is open; the other
  // controls follow m_bEnabled.
  EXPECT_TRUE(exponent.isEnabled()) << "the custom exponent stays editable whatever the switch";
}

}  // namespace
