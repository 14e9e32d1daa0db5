/*
 * Edits a polar scatter plot's title, units, radial axis and point colour in one dialog without
 * pages. The constructor builds the controls, OnInitDialog fills them from m_polar and m_crPoints,
 * and DoDataExchange carries values between controls and copies in both directions. LoadCopies
 * therefore has to run before the dialog is shown, and SaveCopies returns what the last successful
 * exchange stored.
 */
#include "plotting/dialogs/dlg_plot_polar_scatter_settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plotting/dialogs/page_color_choice.h"
#include "plotting/settings_copies.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/status/window_layout.h"

namespace plotting {

CDlgMPlotPolarScatterplotSettings::CDlgMPlotPolarScatterplotSettings(QWidget* pParent)
    : ui::CSmartDialog(586, pParent) {
  setWindowTitle(QStringLiteral("Properties"));
  resize(ui::DialogUnitsToPixels(0, 0, 386, 153).size());
  // Takes dialog units and returns the control with its own type, so a call can create, number,
  // place and store a control in one expression.
  const auto place = [this](auto* pControl, int nID, int x, int y, int cx, int cy) {
    Numbered(pControl, nID)->setGeometry(ui::DialogUnitsToPixels(x, y, cx, cy));
    return pControl;
  };
  const auto heading = [&](const char* text, int x, int y, int cx) {
    auto* pHeading = place(new ui::cdxCRotBevelLine(this), 0, x, y, cx, 8);
    pHeading->setText(QString::fromUtf8(text));
  };
  const auto label = [&](const char* text, int x, int y, int cx) {
    place(new QLabel(QString::fromUtf8(text), this), 0, x, y, cx, 8);
  };
  heading("Labels", 7, 7, 372);
  // An edit starts two units above its label so that their middles meet: 20 + 12 / 2 and 22 + 8 /
  // 2 are both 26.
  label("Title", 14, 22, 40);
  m_pTitle = std::make_unique<CTextPairField>(*place(new QLineEdit(this), 4338, 60, 20, 200, 12));
  label("Units", 270, 22, 25);
  m_pUnits = std::make_unique<CTextPairField>(*place(new QLineEdit(this), 6360, 300, 20, 79, 12));
  heading("Radial axis", 7, 40, 180);
  m_axis.pFixMinimum = place(new QCheckBox(QStringLiteral("Fix minimum"), this), 1968, 14, 55, 70, 10);
  m_axis.pMinimum = place(new QLineEdit(this), 5504, 90, 54, 60, 12);
  m_axis.pFixMaximum = place(new QCheckBox(QStringLiteral("Fix maximum"), this), 1966, 14, 71, 70, 10);
  m_axis.pMaximum = place(new QLineEdit(this), 5444, 90, 70, 60, 12);
  m_axis.pLabelRadial = place(new QCheckBox(QStringLiteral("Label radial axis"), this), 2050, 14, 88, 120, 10);
  heading("Appearance", 199, 40, 180);
  label("Inner circle radius (% of outer circle radius)", 206, 56, 140);
  m_axis.pInnerRadius = place(new QLineEdit(this), 3994, 349, 54, 30, 12);
  m_axis.pLabelAngular = place(new QCheckBox(QStringLiteral("Label angular axis"), this), 2048, 206, 72, 120, 10);
  label("Color", 206, 90, 40);
  m_pColor = place(new ui::CColorStatic(this), 1748, 250, 88, 30, 12);
  QPushButton* pColorButton = ui::MakeButton(this, 1258, "...");
  pColorButton->setGeometry(ui::DialogUnitsToPixels(284, 88, 16, 12));
  QPushButton* pCancel = ui::MakeButton(this, ui::IDCANCEL, "Cancel");
  pCancel->setGeometry(ui::DialogUnitsToPixels(286, 134, 45, 13));
  QPushButton* pOk = ui::MakeButton(this, ui::IDOK, "OK");
  pOk->setGeometry(ui::DialogUnitsToPixels(334, 134, 45, 13));
  pOk->setDefault(true);

  // clicked comes from the user's action and not from setChecked, so reloading the boxes in
  // OnFixClicked does not call it again.
  for (QCheckBox* pBox : {m_axis.pFixMinimum, m_axis.pFixMaximum}) {
    connect(pBox, &QCheckBox::clicked, this, [this] { OnFixClicked(); });
  }
  connect(pColorButton, &QPushButton::clicked, this, [this] { ChooseColor(); });
  connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(pOk, &QPushButton::clicked, this, [this] { accept(); });
}

CDlgMPlotPolarScatterplotSettings::~CDlgMPlotPolarScatterplotSettings() = default;

// A plot without a polar record starts from default settings, and one without a point colour from
// 0.
void CDlgMPlotPolarScatterplotSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  m_polar = copies.polar.value_or(MPlotPolarSettings());
  m_crPoints = copies.pointColor.value_or(0);
}

void CDlgMPlotPolarScatterplotSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  copies.polar = m_polar;
  copies.pointColor = m_crPoints;
}

// The limits are enabled from m_polar, so the copies must be loaded by now.
bool CDlgMPlotPolarScatterplotSettings::OnInitDialog() {
  DoDataExchange(false);
  EnableRadialLimits(m_polar, m_axis);
  return false;
}

bool CDlgMPlotPolarScatterplotSettings::DoDataExchange(bool bSave) {
  if (!bSave) {
    m_pTitle->Load(m_polar.m_strTitle, m_polar.m_strTitleOverride);
    m_pUnits->Load(m_polar.m_strRadialUnits, m_polar.m_strRadialUnitsOverride);
    LoadPolarAxis(m_polar, m_axis);
    m_pColor->SetBackgroundColor(m_crPoints);
    return true;
  }
  // The axis goes first because it is the step that can refuse: on false the title, units and
  // colour copies keep their old values.
  if (!SavePolarAxis(m_polar, m_axis)) {
    return false;
  }
  // Only the override is written; the generated text that Load also received stays as it was.
  m_pTitle->Save(m_polar.m_strTitleOverride);
  m_pUnits->Save(m_polar.m_strRadialUnitsOverride);
  m_crPoints = m_pColor->GetBackgroundColor();
  return true;
}

// Saving comes before reloading, or text typed in the other fields would be replaced by the old
// copies. If a field does not parse, neither the enabling nor the reload happens.
void CDlgMPlotPolarScatterplotSettings::OnFixClicked() {
  if (DoDataExchange(true)) {
    EnableRadialLimits(m_polar, m_axis);
    DoDataExchange(false);
  }
}

void CDlgMPlotPolarScatterplotSettings::ChooseColor() {
  DoDataExchange(true);
  // The choice lives in the swatch's background until the next saving exchange copies it to
  // m_crPoints, so Cancel leaves that copy alone.
  ChooseSwatchColor(*m_pColor, m_pColor->GetBackgroundColor(), this);
}

void CDlgMPlotPolarScatterplotSettings::accept() {
  if (DoDataExchange(true)) {
    ui::CSmartDialog::accept();
  }
}

}  // namespace plotting
