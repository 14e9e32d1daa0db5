/*
 * Exchanges the air density options between the controls and the pane's definition. Ordinary edits
 * take the base class's path of store, states and host, while the three synthesis options go
 * through OnSynthesisOption, which also loads the definition back into the controls. Captions and
 * enabled states are derived from the definition, so they are right only after a store.
 */
#include "ui/dataset/subdlg_cc_air_density.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_fields.h"

namespace ui {

CSubdlgCCAirDensity::CSubdlgCCAirDensity(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                         const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                         ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pMeasured(new QRadioButton(QStringLiteral("Use measured air pressure when available and consider humidity"), this)),
      m_pDryAir(new QRadioButton(QStringLiteral("Use BKRO air pressure approximation and assume dry air"), this)),
      m_pMeasuredRH(new QCheckBox(QStringLiteral("Use measured RH when available"), this)),
      m_pRHLabel(new QLabel(QStringLiteral("Otherwise assume RH of (%)"), this)),
      m_pRH(new QLineEdit(this)),
      m_pSynthesizeTemperature(new QCheckBox(QStringLiteral("Synthesize temperature values using ISA when necessary"), this)),
      m_pSynthesizePressure(new QCheckBox(QStringLiteral("Synthesize air pressure values using ISA when necessary"), this)),
      m_pFlagSynthetic(new QCheckBox(
          QStringLiteral("Flag air density values calculated using synthetic temperature or pressure data"), this)) {
  SetControlID(*m_pMeasured, kMeasuredID);
  SetControlID(*m_pDryAir, kDryAirID);
  SetControlID(*m_pMeasuredRH, kMeasuredRHID);
  SetControlID(*m_pRHLabel, kRHLabelID);
  SetControlID(*m_pRH, kRHEditID);
  SetControlID(*m_pSynthesizeTemperature, kSynthesizeTemperatureID);
  SetControlID(*m_pSynthesizePressure, kSynthesizePressureID);
  SetControlID(*m_pFlagSynthetic, kFlagSyntheticID);
  m_pRHLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(m_pMeasured, 0, 0, 1, 2);
  pGrid->addWidget(m_pMeasuredRH, 1, 0, 1, 2);
  pGrid->addWidget(m_pRHLabel, 2, 0);
  pGrid->addWidget(m_pRH, 2, 1);
  pGrid->addWidget(m_pDryAir, 3, 0, 1, 2);
  pGrid->addWidget(m_pSynthesizeTemperature, 4, 0, 1, 2);
  pGrid->addWidget(m_pSynthesizePressure, 5, 0, 1, 2);
  pGrid->addWidget(m_pFlagSynthetic, 6, 0, 1, 2);
  pGrid->setRowStretch(7, 1);
  PrepareDefinition();
}

void CSubdlgCCAirDensity::OnInitDialog() {
  // Loads before the handlers are connected, so filling the humidity field raises no edit.
  // StoreControls has no check for an uninitialised pane, and this load ensures that it finds the
  // definition's values in the controls even before the first showing.
  LoadControls();
  for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{m_pMeasured, m_pDryAir, m_pMeasuredRH}) {
    // clicked comes from the user and not from setChecked, so LoadControls can set the buttons
    // without starting another store.
    connect(pButton, &QAbstractButton::clicked, this, [this] { OnControlChanged(); });
  }
  for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{
           m_pSynthesizeTemperature, m_pSynthesizePressure, m_pFlagSynthetic}) {
    connect(pButton, &QAbstractButton::clicked, this, [this] { OnSynthesisOption(); });
  }
  // A humidity that is no number keeps OK off as it is typed.
  connect(m_pRH, &QLineEdit::textChanged, this, [this] { OnControlChanged(); });
}

// Does the work of OnControlChanged and then reloads in every case. Before initialisation nothing
// is stored, so the reload puts a clicked box back to the definition's value; afterwards it shows
// what was just stored.
void CSubdlgCCAirDensity::OnSynthesisOption() {
  if (m_bInitialised) {
    StoreControls();
    UpdateControlStates();
    NotifyHost();
  }
  LoadControls();
}

void CSubdlgCCAirDensity::UpdateControlStates() {
  // The humidity is a fallback when measured values are used and a constant when they are not, and
  // the caption says which.
  m_pRHLabel->setText(m_definition.m_bUseMeasuredRH ? QStringLiteral("Otherwise assume RH of (%)")
                                                    : QStringLiteral("Assume constant RH of (%)"));
  // Dry air disables the humidity controls and the pressure synthesis, but temperature synthesis
  // stays available in both modes. With dry air and temperature synthesis on, for example, the
  // pressure box is grey while the flag box is enabled.
  const bool bMeasured = !m_definition.m_bAssumeDryAir;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pMeasuredRH, m_pRHLabel, m_pRH, m_pSynthesizePressure}) {
    pControl->setEnabled(bMeasured);
  }
  // Flagging needs at least one of the two synthesis options to be on. Disabling the box does not
  // clear it, so its check mark is still stored and returns when an option is switched on again.
  m_pFlagSynthetic->setEnabled(m_definition.m_bSynthesizeTemperature || m_definition.m_bSynthesizePressure);
  m_pSynthesizeTemperature->setEnabled(true);
}

void CSubdlgCCAirDensity::StoreControls() {
  m_definition.m_bAssumeDryAir = m_pDryAir->isChecked();
  m_definition.m_bUseMeasuredRH = m_pMeasuredRH->isChecked();
  m_definition.m_fDefaultRH = static_cast<float>(ReadNumberField(*m_pRH));
  m_definition.m_bSynthesizeTemperature = m_pSynthesizeTemperature->isChecked();
  m_definition.m_bSynthesizePressure = m_pSynthesizePressure->isChecked();
  m_definition.m_bFlagSynthetic = m_pFlagSynthetic->isChecked();
}

void CSubdlgCCAirDensity::LoadControls() {
  // Both buttons are set because Qt ignores setChecked(false) on the checked button of an
  // exclusive group. When changing to dry air, this line has no effect and checking the other
  // button makes the switch.
  m_pMeasured->setChecked(!m_definition.m_bAssumeDryAir);
  m_pDryAir->setChecked(m_definition.m_bAssumeDryAir);
  m_pMeasuredRH->setChecked(m_definition.m_bUseMeasuredRH);
  WriteNumberField(*m_pRH, m_definition.m_fDefaultRH);
  m_pSynthesizeTemperature->setChecked(m_definition.m_bSynthesizeTemperature);
  m_pSynthesizePressure->setChecked(m_definition.m_bSynthesizePressure);
  m_pFlagSynthetic->setChecked(m_definition.m_bFlagSynthetic);
}

}  // namespace ui
