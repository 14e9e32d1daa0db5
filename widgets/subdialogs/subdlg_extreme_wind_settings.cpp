/*
 * Offers two radio buttons for the extreme-wind mode and writes the choice through m_pSettings,
 * which may be null. A click saves the mode, refreshes the enabled states and then tells the host.
 */
#include "widgets/subdialogs/subdlg_extreme_wind_settings.h"

#include <QLabel>
#include <QRadioButton>

#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaModeBase;

CSubDlgExtremeWindSettings::CSubDlgExtremeWindSettings(QWidget* pHost)
    : CSettingsSubdialog(IDD_SUBDLG_EXTREME_WIND_SETTINGS, 151, 14, pHost) {
  m_pModeLabel = MakeControl<QLabel>(IDC_EXTREME_MODE_LABEL, 4, 3, 22, 8, QStringLiteral("Mode"));
  m_pMean = MakeControl<QRadioButton>(IDC_EXTREME_MODE_MEAN, 28, 2, 70, 10, QStringLiteral("Mean wind speeds"));
  m_pGusts = MakeControl<QRadioButton>(IDC_EXTREME_MODE_GUSTS, 102, 2, 45, 10, QStringLiteral("Gusts"));
  // Gives the pair a checked button before any settings are loaded.
  m_pMean->setChecked(true);
  for (QRadioButton* pButton : {m_pMean, m_pGusts}) {
    // Sibling radio buttons exclude each other, so the checked states are already final when
    // clicked arrives. Clicking the button that is already checked also gets here and notifies the
    // host again.
    connect(pButton, &QRadioButton::clicked, this, [this] {
      UpdateData(true);
      UpdateControlStates();
      if (m_pCallback != nullptr) {
        m_pCallback->OnSettingsChanged();
      }
    });
  }
}

void CSubDlgExtremeWindSettings::LoadControls() {
  // Null settings and every mode other than GUSTS show as mean wind speeds.
  const bool bGusts = m_pSettings != nullptr && m_pSettings->m_eMode == CVizadivaModeBase::GUSTS;
  (bGusts ? m_pGusts : m_pMean)->setChecked(true);
}

void CSubDlgExtremeWindSettings::SaveControls() {
  if (m_pSettings != nullptr) {
    m_pSettings->m_eMode = m_pGusts->isChecked() ? CVizadivaModeBase::GUSTS : CVizadivaModeBase::MEAN_SPEEDS;
  }
}

void CSubDlgExtremeWindSettings::UpdateControlStates() {
  // The list type is spelled out because label and button pointers share no deducible element
  // type.
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pModeLabel, m_pMean, m_pGusts}) {
    pControl->setEnabled(m_bEnabled);
  }
}

}  // namespace ui
