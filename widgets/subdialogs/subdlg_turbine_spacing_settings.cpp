/*
 * Edits the turbine-spacing criteria directly in the settings object that the host passes in. Most
 * changes end in OnChanged, which saves all controls, updates the enabled states, calls the host
 * and restores the focus, in that order. The tower material is not a setting of its own: choosing
 * a preset writes its exponent into the Wohler edit, and loading finds the material again from the
 * stored exponent.
 */
#include "widgets/subdialogs/subdlg_turbine_spacing_settings.h"

#include <QCheckBox>
#include <QLabel>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <tuple>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/statistics/turbulence_categories.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

namespace ui {

using aeolyx_engine_lib::EIECTurbulenceCategory;

namespace {

// A preset's position in the table is also its item data in the material combo.
struct STowerMaterial {
  std::string_view m_sName;
  float m_fWohlerExponent;
};

// The exponents must differ from each other, since the lookup returns the first match. Each must
// also survive being formatted as text and read back as exactly the same float, or the preset
// would load as "<custom>".
constexpr std::array<STowerMaterial, 2> kTowerMaterials{{{"steel", 4.0f}, {"fibreglass", 10.0f}}};
// Negative, so it can't collide with a table index; the handlers test for material < 0.
constexpr std::int64_t kCustomMaterial = -1;
constexpr double kFastestSpacingSpeed = 100.0;
constexpr double kSteepestWohler = 100.0;
constexpr double kWidestSpacing = 1000.0;

// The material whose exponent the value is, or the custom entry.
std::int64_t MaterialOfExponent(float exponent) {
  for (std::size_t n = 0; n < kTowerMaterials.size(); ++n) {
    // The comparison is exact: 4 gives index 0, 10 gives index 1, and 4.1 falls through to the
    // custom entry.
    if (kTowerMaterials[n].m_fWohlerExponent == exponent) {
      return static_cast<std::int64_t>(n);
    }
  }
  return kCustomMaterial;
}

}  // namespace

CSubDlgTurbineSpacingSettings::CSubDlgTurbineSpacingSettings(
    aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing& settings, QWidget* pHost)
    : CSettingsSubdialog(IDD_SUBDLG_TURBINE_SPACING_SETTINGS, 195, 101, pHost), m_pSettings(&settings) {
  // The panel starts switched off; UpdateControlStates applies this flag to the controls.
  m_bEnabled = false;
  // Labels whose pointer is not kept are still enabled and disabled, because UpdateControlStates
  // walks the panel's direct children.
  MakeControl<QLabel>(IDC_SPACING_CATEGORY_LABEL, 4, 6, 90, 8, QStringLiteral("IEC turbulence category"));
  m_pCategory = MakeControl<CComboBoxOfIntegers>(IDC_SPACING_CATEGORY, 96, 4, 95, 12);
  MakeControl<QLabel>(IDC_SPACING_EXCEEDANCE_LABEL, 4, 20, 90, 8, QStringLiteral("Allowable exceedence (%)"));
  m_pExceedance = MakeControl<CSmartEdit>(IDC_SPACING_EXCEEDANCE, 96, 18, 30, 12);
  MakeControl<QLabel>(IDC_SPACING_SPEEDS_LABEL, 4, 34, 84, 8, QStringLiteral("Consider speeds between"));
  m_pMinSpeed = MakeControl<CSmartEdit>(IDC_SPACING_MIN_SPEED, 90, 32, 26, 12);
  MakeControl<QLabel>(IDC_SPACING_AND, 119, 34, 14, 8, QStringLiteral("and"));
  m_pMaxSpeed = MakeControl<CSmartEdit>(IDC_SPACING_MAX_SPEED, 135, 32, 26, 12);
  MakeControl<QLabel>(IDC_SPACING_SPEED_UNITS, 164, 34, 16, 8, QStringLiteral("m/s"));
  MakeControl<QLabel>(IDC_SPACING_FREQUENCY_LABEL, 4, 48, 90, 8, QStringLiteral("Minimum frequency (%)"));
  m_pMinFrequency = MakeControl<CSmartEdit>(IDC_SPACING_MIN_FREQUENCY, 96, 46, 30, 12);
  MakeControl<QLabel>(IDC_SPACING_WOHLER_LABEL, 4, 62, 60, 8, QStringLiteral("Wohler exponent"));
  m_pWohler = MakeControl<CSmartEdit>(IDC_SPACING_WOHLER, 66, 60, 30, 12);
  m_pMaterial = MakeControl<CComboBoxOfIntegers>(IDC_SPACING_MATERIAL, 100, 60, 60, 12);
  m_pBySector = MakeControl<QCheckBox>(IDC_SPACING_BY_SECTOR, 4, 75, 140, 10,
                                       QStringLiteral("Minimize upwind spacing by sector"));
  m_pFixedLabel = MakeControl<QLabel>(IDC_SPACING_FIXED_LABEL, 4, 90, 70, 8, QStringLiteral("Fixed upwind spacing"));
  m_pFixed = MakeControl<CSmartEdit>(IDC_SPACING_FIXED, 76, 88, 26, 12);
  m_pFixedUnits = MakeControl<QLabel>(IDC_SPACING_FIXED_UNITS, 106, 90, 70, 8, QStringLiteral("(in rotor diameters)"));
  AllowDigitsOnly(*m_pMinFrequency);
  AllowDigitsOnly(*m_pFixed);

  // Both combos are filled here because LoadControls selects their entries by item data.
  m_pMaterial->AddItem("<custom>", kCustomMaterial);
  for (std::size_t n = 0; n < kTowerMaterials.size(); ++n) {
    m_pMaterial->AddItem(std::string(kTowerMaterials[n].m_sName), static_cast<std::int64_t>(n));
  }
  for (const auto& category : aeolyx_engine_lib::IECTurbulenceCategoryTable) {
    m_pCategory->AddItem(std::string(category.m_sLabel), aeolyx_engine_lib::ToCode(category.m_eCategory));
  }

  // Qt emits activated and clicked for the user's actions, not for selections or ticks set by
  // code, so loading the controls does not save them again.
  connect(m_pCategory, &QComboBox::activated, this, [this] { OnChanged(m_pCategory); });
  connect(m_pMaterial, &QComboBox::activated, this, [this] { OnMaterialChosen(); });
  connect(m_pBySector, &QCheckBox::clicked, this, [this] { OnChanged(nullptr); });
  const std::initializer_list<std::tuple<CSmartEdit*, const char*, double, double>> numbers{
      {m_pExceedance, "Allowable exceedence (%)", 0.0, 100.0},
      {m_pMinSpeed, "Lowest speed considered (m/s)", 0.0, kFastestSpacingSpeed},
      {m_pMaxSpeed, "Highest speed considered (m/s)", 0.0, kFastestSpacingSpeed},
      {m_pMinFrequency, "Minimum frequency (%)", 0.0, 100.0},
      {m_pWohler, "Wohler exponent", 0.0, kSteepestWohler},
      {m_pFixed, "Fixed upwind spacing (rotor diameters)", 0.0, kWidestSpacing}};
  for (const auto& [pEdit, szName, fMin, fMax] : numbers) {
    // A structured binding can't be captured by a lambda before C++20, so the pointer is copied
    // into a plain variable. The callback keeps its own copy after the loop ends.
    CSmartEdit* pChanged = pEdit;
    SetNumberEdit(*pEdit, QString::fromUtf8(szName), fMin, fMax, [this, pChanged] { OnChanged(pChanged); });
  }
}

void CSubDlgTurbineSpacingSettings::LoadControls() {
  const auto& settings = *m_pSettings;
  SetEditNumber(*m_pMinSpeed, settings.m_fMinSpeed);
  SetEditNumber(*m_pMaxSpeed, settings.m_fMaxSpeed);
  SetEditNumber(*m_pMinFrequency, settings.m_fMinFrequency);
  SetEditNumber(*m_pWohler, settings.m_fWohlerExponent);
  SetEditNumber(*m_pExceedance, settings.m_fAllowableExceedance);
  SetEditNumber(*m_pFixed, settings.m_fFixedSpacing);
  // The box is the inverse of the stored flag: m_bFixedSpacing true shows as an empty box, and
  // SaveControls inverts it back.
  m_pBySector->setChecked(!settings.m_bFixedSpacing);
  m_pCategory->SelectItemData(aeolyx_engine_lib::ToCode(settings.m_eIECCategory));
  // A typed exponent of 10 therefore loads as fibreglass, even if the user entered it under
  // "<custom>".
  m_pMaterial->SelectItemData(MaterialOfExponent(settings.m_fWohlerExponent));
}

void CSubDlgTurbineSpacingSettings::SaveControls() {
  auto& settings = *m_pSettings;
  // The six numbers are stored together or not at all, so one text that breaks its rule holds back
  // the other five. The category and the sector choice below are saved regardless.
  if (NumbersKeepTheirRules()) {
    settings.m_fMinSpeed = ReadEditNumber(*m_pMinSpeed);
    settings.m_fMaxSpeed = ReadEditNumber(*m_pMaxSpeed);
    settings.m_fMinFrequency = ReadEditNumber(*m_pMinFrequency);
    settings.m_fWohlerExponent = ReadEditNumber(*m_pWohler);
    settings.m_fAllowableExceedance = ReadEditNumber(*m_pExceedance);
    settings.m_fFixedSpacing = ReadEditNumber(*m_pFixed);
  }
  std::int64_t category = -1;
  m_pCategory->GetSelectedItemData(category);
  settings.m_eIECCategory = static_cast<EIECTurbulenceCategory>(category);
  settings.m_bFixedSpacing = !m_pBySector->isChecked();
}

void CSubDlgTurbineSpacingSettings::UpdateControlStates() {
  // This pass sets every direct child and must come first, because the lines below override it for
  // single controls.
  for (QWidget* pControl : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    pControl->setEnabled(m_bEnabled);
  }
  const bool bFixed = m_bEnabled && m_pSettings->m_bFixedSpacing;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFixedLabel, m_pFixed, m_pFixedUnits}) {
    pControl->setEnabled(bFixed);
  }
  std::int64_t material = kCustomMaterial;
  // Asks the combo and not the settings: after "<custom>" is chosen with the exponent still 4, a
  // lookup by exponent would answer steel and lock the edit again.
  m_pMaterial->GetSelectedItemData(material);
  m_pWohler->setEnabled(material < 0);
}

void CSubDlgTurbineSpacingSettings::OnChanged(QWidget* pFocus) {
  UpdateData(true);
  UpdateControlStates();
  if (m_pCallback != nullptr) {
    m_pCallback->OnSettingsChanged();
  }
  // Null leaves the focus where it is, as for the check box.
  if (pFocus != nullptr) {
    pFocus->setFocus();
  }
}

void CSubDlgTurbineSpacingSettings::OnMaterialChosen() {
  std::int64_t material = kCustomMaterial;
  if (!m_pMaterial->GetSelectedItemData(material) || material < 0) {
    // The exponent has not changed, so nothing is saved and the host is not told.
    UpdateControlStates();  // "<custom>" only opens the exponent to typing
    return;
  }
  // The preset's text at once, without the edit's own notice: this
  // handler tells the host.
  SetEditText(*m_pWohler, QString::fromStdString(utilities::FormatWithDecimalsNeeded(
                              kTowerMaterials[static_cast<std::size_t>(material)].m_fWohlerExponent, 3)));
  m_pMaterial->setFocus();
  // Saves the text set above: fibreglass has item data 1, so 10 goes into the edit and from there
  // into m_fWohlerExponent. Null is passed because the combo already has the focus.
  OnChanged(nullptr);
}

}  // namespace ui
