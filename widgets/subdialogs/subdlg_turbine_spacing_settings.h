#pragma once
// The turbine-spacing criteria panel: the IEC turbulence category and its
// allowed exceedance, the speeds and minimum frequency that count, the
// tower material's Wöhler exponent and a fixed upwind spacing, written
// straight into the host's settings.

#include "widgets/subdialogs/settings_subdialog.h"

class CSmartEdit;
class QCheckBox;
class QLabel;

namespace aeolyx_engine_lib {
class CVizadivaSettingsTurbineSpacing;
}

namespace ui {

class CComboBoxOfIntegers;
class ICallbackSubDlgTurbineSpacingSettings;

inline constexpr int IDD_SUBDLG_TURBINE_SPACING_SETTINGS = 775;
inline constexpr int IDC_SPACING_CATEGORY_LABEL = 3010;
inline constexpr int IDC_SPACING_CATEGORY = 3008;
inline constexpr int IDC_SPACING_EXCEEDANCE_LABEL = 4878;
inline constexpr int IDC_SPACING_EXCEEDANCE = 4876;
inline constexpr int IDC_SPACING_SPEEDS_LABEL = 6628;
inline constexpr int IDC_SPACING_MIN_SPEED = 5514;
inline constexpr int IDC_SPACING_AND = 6630;
inline constexpr int IDC_SPACING_MAX_SPEED = 5446;
inline constexpr int IDC_SPACING_SPEED_UNITS = 6632;
inline constexpr int IDC_SPACING_FREQUENCY_LABEL = 5518;
inline constexpr int IDC_SPACING_MIN_FREQUENCY = 5516;
inline constexpr int IDC_SPACING_WOHLER_LABEL = 7050;
inline constexpr int IDC_SPACING_WOHLER = 7048;
inline constexpr int IDC_SPACING_MATERIAL = 3460;
inline constexpr int IDC_SPACING_BY_SECTOR = 2240;
inline constexpr int IDC_SPACING_FIXED_LABEL = 4284;
inline constexpr int IDC_SPACING_FIXED = 4282;
inline constexpr int IDC_SPACING_FIXED_UNITS = 4286;

class CSubDlgTurbineSpacingSettings final : public CSettingsSubdialog {
 public:
  // The settings are the host's and outlive the panel.
  CSubDlgTurbineSpacingSettings(aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing& settings, QWidget* pHost);

  // The Wöhler exponent is editable exactly while no preset material is
  // chosen, whatever the enabled switch.
  void UpdateControlStates() override;

  ICallbackSubDlgTurbineSpacingSettings* m_pCallback = nullptr;

 protected:
  // Shows the stored category, and the material whose exponent the
  // settings hold, or "<custom>".
  void LoadControls() override;
  void SaveControls() override;

 private:
  void OnChanged(QWidget* pFocus);
  void OnMaterialChosen();

  aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing* m_pSettings;
  CComboBoxOfIntegers* m_pCategory;
  CSmartEdit* m_pExceedance;
  CSmartEdit* m_pMinSpeed;
  CSmartEdit* m_pMaxSpeed;
  CSmartEdit* m_pMinFrequency;
  CSmartEdit* m_pWohler;
  CComboBoxOfIntegers* m_pMaterial;
  QCheckBox* m_pBySector;
  QLabel* m_pFixedLabel;
  CSmartEdit* m_pFixed;
  QLabel* m_pFixedUnits;
};

}  // namespace ui
