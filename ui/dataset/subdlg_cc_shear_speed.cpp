/*
 * Adds a choice between power law exponent and surface roughness above the shared sensor
 * selection. Both results use one definition class and differ in its type code, which
 * StoreControls sets and LoadControls reads. Each override calls the shared version first and then
 * handles its own two radios.
 */
#include "ui/dataset/subdlg_cc_shear_speed.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "widgets/control_ids.h"

namespace ui {

CSubdlgCCShearSpeed::CSubdlgCCShearSpeed(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                         const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                         ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCCShear(pDataFrame, pEdited, pHost, pParent, kSensorListID,
                     {"using", "all wind speed sensors", "specific wind speed sensors:"}),
      m_pPowerLaw(new QRadioButton(QStringLiteral("power law exponent"), this)),
      m_pRoughness(new QRadioButton(QStringLiteral("surface roughness"), this)) {
  SetControlID(*m_pPowerLaw, kPowerLawID);
  SetControlID(*m_pRoughness, kRoughnessID);
  // The parameter radios form their own group above the sensor radios.
  auto* pParameter = new QWidget(this);
  auto* pRow = new QGridLayout(pParameter);
  pRow->setContentsMargins(0, 0, 0, 0);
  // Qt makes radio buttons exclusive among siblings, so the new parent keeps this choice from
  // clearing the sensor radios.
  m_pPowerLaw->setParent(pParameter);
  m_pRoughness->setParent(pParameter);
  pRow->addWidget(m_pPowerLaw, 0, 0);
  pRow->addWidget(m_pRoughness, 1, 0);
  GetLayout().addWidget(new QLabel(QStringLiteral("Calculate"), this), 0, 0, Qt::AlignRight | Qt::AlignTop);
  GetLayout().addWidget(pParameter, 0, 1);
  PrepareDefinition();
}

void CSubdlgCCShearSpeed::OnInitDialog() {
  // The shared version calls the virtual LoadControls, so the parameter radios are already set
  // when it returns.
  CSubdlgCCShear::OnInitDialog();
  connect(m_pPowerLaw, &QRadioButton::clicked, this, [this] { OnControlChanged(); });
  connect(m_pRoughness, &QRadioButton::clicked, this, [this] { OnControlChanged(); });
}

void CSubdlgCCShearSpeed::StoreControls() {
  CSubdlgCCShear::StoreControls();
  m_definition.SetTypeCode(m_pPowerLaw->isChecked() ? aeolyx_engine_lib::kCalculatedTypePowerLawExponent
                                                    : aeolyx_engine_lib::kCalculatedTypeSurfaceRoughness);
}

void CSubdlgCCShearSpeed::LoadControls() {
  CSubdlgCCShear::LoadControls();
  // Any type code other than the power law one is shown as surface roughness, so one of the two
  // radios is always checked.
  const bool bPowerLaw = m_definition.m_iTypeCode == aeolyx_engine_lib::kCalculatedTypePowerLawExponent;
  m_pPowerLaw->setChecked(bPowerLaw);
  m_pRoughness->setChecked(!bPowerLaw);
}

}  // namespace ui
