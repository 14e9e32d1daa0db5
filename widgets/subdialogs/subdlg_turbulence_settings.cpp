/*
 * Edits a minimum-speed threshold, a switch and a value, directly in the host's turbulence
 * settings. Both controls save first, then refresh the enabled states from what was saved, then
 * notify the host.
 */
#include "widgets/subdialogs/subdlg_turbulence_settings.h"

#include <QCheckBox>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

namespace ui {
namespace {

constexpr double kFastestTurbulenceFilter = 100.0;

}  // namespace

CSubDlgTurbulenceSettings::CSubDlgTurbulenceSettings(aeolyx_engine_lib::CVizadivaSettingsTurbulence& settings,
                                                     QWidget* pHost)
    : CSettingsSubdialog(IDD_SUBDLG_TURBULENCE_SETTINGS, 128, 14, pHost), m_pSettings(&settings) {
  // Starts switched off; both controls depend on this flag in UpdateControlStates.
  m_bEnabled = false;
  m_pFilterCheck = MakeControl<QCheckBox>(IDC_TURBULENCE_SPEED_CHECK, 2, 2, 88, 10,
                                          QStringLiteral("Filter for speeds above"));
  m_pSpeedEdit = MakeControl<CSmartEdit>(IDC_TURBULENCE_SPEED_EDIT, 92, 1, 34, 12);
  connect(m_pFilterCheck, &QCheckBox::clicked, this, [this] {
    UpdateData(true);
    UpdateControlStates();
    if (m_pCallback != nullptr) {
      m_pCallback->OnSettingsChanged();
      // Sent for the box but not for the edit, since typing a speed changes no switch.
      m_pCallback->OnOptionsToggled();
    }
  });
  SetNumberEdit(*m_pSpeedEdit, QStringLiteral("Filter for speeds above (m/s)"), 0.0, kFastestTurbulenceFilter, [this] {
    UpdateData(true);
    UpdateControlStates();
    if (m_pCallback != nullptr) {
      m_pCallback->OnSettingsChanged();
    }
    // Last, so that the edit has the focus after the host's work.
    m_pSpeedEdit->setFocus();
  });
}

void CSubDlgTurbulenceSettings::LoadControls() {
  m_pFilterCheck->setChecked(m_pSettings->m_ofMinimumSpeedMPS.m_bIsSet);
  // The value is shown even with the filter off, so the user sees what ticking the box would
  // apply.
  SetEditNumber(*m_pSpeedEdit, m_pSettings->m_ofMinimumSpeedMPS.m_fValue);
}

void CSubDlgTurbulenceSettings::SaveControls() {
  auto& threshold = m_pSettings->m_ofMinimumSpeedMPS;
  // SetValue switches the threshold on; the box decides afterwards.
  if (NumbersKeepTheirRules()) {
    threshold.SetValue(ReadEditNumber(*m_pSpeedEdit));
  }
  // Has to follow SetValue: with the box clear and 5 typed, SetValue stores 5 and switches on, and
  // this line switches off again while the 5 stays.
  threshold.m_bIsSet = m_pFilterCheck->isChecked();
}

void CSubDlgTurbulenceSettings::UpdateControlStates() {
  m_pFilterCheck->setEnabled(m_bEnabled);
  // Reads the stored switch, so a new tick opens the edit only once UpdateData(true) has saved it.
  m_pSpeedEdit->setEnabled(m_bEnabled && m_pSettings->m_ofMinimumSpeedMPS.m_bIsSet);
}

}  // namespace ui
