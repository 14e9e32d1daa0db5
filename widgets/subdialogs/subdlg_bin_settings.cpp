/*
 * Keeps a bin width and a bin start, each a check box paired with a number edit, in step with
 * m_BinSettings. A change by the user is saved with UpdateData(true), then the controls are
 * enabled anew, then the host is called. In the other direction ShowUnitBins fills the values that
 * are switched off from computed bin edges and rewrites the controls with UpdateData(false).
 * UpdateControlStates reads the stored switches and not the boxes, so it has to run after the
 * save.
 */
#include "widgets/subdialogs/subdlg_bin_settings.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>

#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/subdialogs/subdlg_callbacks.h"
#include "widgets/utilities/text_fitted_rows.h"

namespace ui {
namespace {

constexpr double kWidestBin = 1.0e6;

}  // namespace

CSubdlgBinSettings::CSubdlgBinSettings(QWidget* pHost) : CSettingsSubdialog(IDD_SUBDLG_BIN_SETTINGS, 196, 28, pHost) {
  m_pWidthCheck = MakeControl<QCheckBox>(IDC_BIN_WIDTH_CHECK, 4, 2, 40, 10, QStringLiteral("Width"));
  m_pWidthEdit = MakeControl<CSmartEdit>(IDC_BIN_WIDTH_EDIT, 46, 1, 36, 12);
  m_pWidthUnits = MakeControl<QLabel>(IDC_BIN_WIDTH_UNITS, 85, 3, 30, 8, QStringLiteral("units"));
  m_pHalfFirstCheck = MakeControl<QCheckBox>(IDC_BIN_HALF_FIRST, 118, 2, 76, 10,
                                             QStringLiteral("1st bin half this width"));
  m_pStartCheck = MakeControl<QCheckBox>(IDC_BIN_START_CHECK, 4, 16, 40, 10, QStringLiteral("Start at"));
  m_pStartEdit = MakeControl<CSmartEdit>(IDC_BIN_START_EDIT, 46, 15, 36, 12);
  m_pStartUnits = MakeControl<QLabel>(IDC_BIN_START_UNITS, 85, 17, 30, 8, QStringLiteral("units"));
  // Zero width asks for the unit's own bins.
  SetNumberEdit(*m_pWidthEdit, QStringLiteral("Bin width"), 0.0, kWidestBin, [this] { OnEditChanged(m_pWidthEdit); });
  SetNumberEdit(*m_pStartEdit, QStringLiteral("Bins start at"), -kWidestBin, kWidestBin,
                [this] { OnEditChanged(m_pStartEdit); });
  // Qt emits clicked for the user's clicks but not for setChecked, so LoadControls can set the
  // boxes without running OnBoxClicked.
  for (QCheckBox* pBox : {m_pWidthCheck, m_pStartCheck, m_pHalfFirstCheck}) {
    connect(pBox, &QCheckBox::clicked, this, [this] { OnBoxClicked(); });
  }
}

void CSubdlgBinSettings::OnInitDialog() {
  utilities::CTextFittedRows rows;
  rows.AddRow({{m_pWidthCheck}, {m_pWidthEdit}, {m_pWidthUnits}, {m_pHalfFirstCheck}}, false);
  rows.AddRow({{m_pStartCheck}, {m_pStartEdit}, {m_pStartUnits}}, false);
  // The panel can only grow here: a fitted width below the present one leaves the size as it is.
  resize(std::max(width(), rows.Fit()), height());
}

void CSubdlgBinSettings::LoadControls() {
  m_pWidthCheck->setChecked(m_BinSettings.m_fBinWidth.m_bIsSet);
  m_pStartCheck->setChecked(m_BinSettings.m_fBinStart.m_bIsSet);
  m_pHalfFirstCheck->setChecked(m_BinSettings.m_bFirstBinHalfWidth);
  // No width of its own (-1) shows as 0, which reads back as -1.
  SetEditNumber(*m_pWidthEdit, std::max(0.0f, m_BinSettings.m_fBinWidth.m_fValue));
  // Not clamped like the width, because a start below zero is a valid value.
  SetEditNumber(*m_pStartEdit, m_BinSettings.m_fBinStart.m_fValue);
}

void CSubdlgBinSettings::SaveControls() {
  // The switches are saved even when a number breaks its rule; only the two values wait for valid
  // texts.
  m_BinSettings.m_fBinWidth.m_bIsSet = m_pWidthCheck->isChecked();
  m_BinSettings.m_fBinStart.m_bIsSet = m_pStartCheck->isChecked();
  // A text that breaks its field's rule keeps the bins computed with.
  if (NumbersKeepTheirRules()) {
    float width = ReadEditNumber(*m_pWidthEdit);
    if (width == 0.0f) {
      width = -1.0f;
    }
    m_BinSettings.m_fBinWidth.m_fValue = width;
    m_BinSettings.m_fBinStart.m_fValue = ReadEditNumber(*m_pStartEdit);
  }
  // With Width cleared this stores false although the half-width box keeps its tick until the next
  // LoadControls, so ticking Width again before then brings the half bin back.
  m_BinSettings.m_bFirstBinHalfWidth = m_pWidthCheck->isChecked() && m_pHalfFirstCheck->isChecked();
}

void CSubdlgBinSettings::UpdateControlStates() {
  const bool bWidth = m_bEnabled && m_BinSettings.m_fBinWidth.m_bIsSet;
  const bool bStart = m_bEnabled && m_BinSettings.m_fBinStart.m_bIsSet;
  m_pWidthCheck->setEnabled(m_bEnabled);
  m_pStartCheck->setEnabled(m_bEnabled);
  m_pWidthEdit->setEnabled(bWidth);
  m_pWidthUnits->setEnabled(bWidth);
  m_pHalfFirstCheck->setEnabled(bWidth);
  m_pStartEdit->setEnabled(bStart);
  m_pStartUnits->setEnabled(bStart);
  m_pWidthUnits->setText(m_strUnits);
  m_pStartUnits->setText(m_strUnits);
}

void CSubdlgBinSettings::ShowUnitBins(const std::vector<float>& afEdges) {
  if (!m_BinSettings.m_fBinWidth.m_bIsSet) {
    // Edges 0, 0.5, 1.5, 2.5 give 1.5 - 0.5 = 1, where the first bin would give 0.5. Edges 0 and 2
    // leave just one bin, so its width 2 is taken. The switch stays off, but ticking Width later
    // saves the number shown as the fixed width.
    m_BinSettings.m_fBinWidth.m_fValue = afEdges.size() >= 3   ? afEdges[2] - afEdges[1]
                                         : afEdges.size() == 2 ? afEdges[1] - afEdges[0]
                                                               : -1.0f;
  }
  if (!m_BinSettings.m_fBinStart.m_bIsSet) {
    m_BinSettings.m_fBinStart.m_fValue = afEdges.size() >= 2 ? afEdges[0] : -1.0f;
  }
  UpdateData(false);
}

void CSubdlgBinSettings::OnEditChanged(CSmartEdit* pEdit) {
  UpdateData(true);
  UpdateControlStates();
  if (m_pCallback != nullptr) {
    m_pCallback->OnSettingsChanged();
  }
  // Comes after the callback, so that the edit has the focus whatever the host did meanwhile.
  pEdit->setFocus();
}

void CSubdlgBinSettings::OnBoxClicked() {
  UpdateData(true);
  UpdateControlStates();
  if (m_pCallback != nullptr) {
    // The settings are already saved at this point, so the host can read them in either call.
    m_pCallback->OnSettingsChanged();
    m_pCallback->OnOptionsToggled();
  }
}

}  // namespace ui
