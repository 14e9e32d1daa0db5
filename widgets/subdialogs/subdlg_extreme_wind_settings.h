#pragma once
// The extreme-wind mode panel: mean wind speeds or gusts, written straight
// into the host's settings.

#include "widgets/subdialogs/settings_subdialog.h"

class QLabel;
class QRadioButton;

namespace aeolyx_engine_lib {
class CVizadivaSettingsExtremeWind;
}

namespace ui {

class ICallbackSubDlgExtremeWindSettings;

inline constexpr int IDD_SUBDLG_EXTREME_WIND_SETTINGS = 773;
inline constexpr int IDC_EXTREME_MODE_LABEL = 6068;
inline constexpr int IDC_EXTREME_MODE_MEAN = 6070;
inline constexpr int IDC_EXTREME_MODE_GUSTS = 6066;

class CSubDlgExtremeWindSettings final : public CSettingsSubdialog {
 public:
  explicit CSubDlgExtremeWindSettings(QWidget* pHost);

  void UpdateControlStates() override;

  // Neither is owned; without settings nothing is written, the host is
  // still told.
  ICallbackSubDlgExtremeWindSettings* m_pCallback = nullptr;
  aeolyx_engine_lib::CVizadivaSettingsExtremeWind* m_pSettings = nullptr;

 protected:
  // Shows the stored mode.
  void LoadControls() override;
  void SaveControls() override;

 private:
  QLabel* m_pModeLabel;
  QRadioButton* m_pMean;
  QRadioButton* m_pGusts;
};

}  // namespace ui
