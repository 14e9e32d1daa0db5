#pragma once
// The turbulence panel's speed filter: only speeds above a threshold
// count, written straight into the host's settings.

#include "widgets/subdialogs/settings_subdialog.h"

class CSmartEdit;
class QCheckBox;

namespace aeolyx_engine_lib {
class CVizadivaSettingsTurbulence;
}

namespace ui {

class ICallbackSubDlgTurbulenceSettings;

inline constexpr int IDD_SUBDLG_TURBULENCE_SETTINGS = 776;
inline constexpr int IDC_TURBULENCE_SPEED_CHECK = 1960;
inline constexpr int IDC_TURBULENCE_SPEED_EDIT = 5506;

class CSubDlgTurbulenceSettings final : public CSettingsSubdialog {
 public:
  // The settings are the host's and outlive the panel.
  CSubDlgTurbulenceSettings(aeolyx_engine_lib::CVizadivaSettingsTurbulence& settings, QWidget* pHost);

  void UpdateControlStates() override;

  ICallbackSubDlgTurbulenceSettings* m_pCallback = nullptr;

 protected:
  void LoadControls() override;
  // The typed value is kept also when the filter is off.
  void SaveControls() override;

 private:
  aeolyx_engine_lib::CVizadivaSettingsTurbulence* m_pSettings;
  QCheckBox* m_pFilterCheck;
  CSmartEdit* m_pSpeedEdit;
};

}  // namespace ui
