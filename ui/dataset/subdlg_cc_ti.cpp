/*
 * Shows the two input columns of a turbulence intensity definition and its de-trending switch. The
 * combos are filled from the data frame first, then LoadControls selects the columns the
 * definition finds there, and UpdateControlStates disables all three controls. Data flows back
 * only for the switch, which StoreControls copies into m_definition.
 */
#include "ui/dataset/subdlg_cc_ti.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"

namespace ui {

CSubdlgCCTI::CSubdlgCCTI(aeolyx_engine_lib::CDataFrame* pDataFrame,
                         const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited, ICallbackSubdlgCC* pHost,
                         QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pcmbMean(new CComboBoxOfColumns(this)),
      m_pcmbDeviation(new CComboBoxOfColumns(this)),
      m_pDetrend(new QCheckBox(QStringLiteral("De-trend based on Larsen and Hansen (2014) Method 2 Onshore"), this)) {
  SetControlID(*m_pcmbMean, kMeanComboID);
  SetControlID(*m_pcmbDeviation, kDeviationComboID);
  SetControlID(*m_pDetrend, kDetrendID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Mean wind speed"), this), 0, 0);
  pGrid->addWidget(m_pcmbMean, 0, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Std. dev. of wind speed"), this), 1, 0);
  pGrid->addWidget(m_pcmbDeviation, 1, 1);
  pGrid->addWidget(m_pDetrend, 2, 0, 1, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("(This feature is coming soon to v5.)"), this), 3, 0, 1, 2);
  pGrid->setColumnStretch(1, 1);
  pGrid->setRowStretch(4, 1);
  // Has to precede PrepareDefinition: afterwards it would overwrite whatever value that call had
  // left in the switch.
  m_definition.m_bDetrend = false;
  PrepareDefinition();
}

void CSubdlgCCTI::OnInitDialog() {
  // Without a data frame the combos stay empty, yet the switch is still loaded and the controls
  // are still disabled.
  if (m_pDataFrame != nullptr) {
    constexpr auto kVisible = aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE;
    constexpr auto kAsFound = aeolyx_engine_lib::EColumnSortOrder::NONE;
    // The two queries differ only in their second number, 1 for the mean and 2 for the deviation.
    m_pcmbMean->FillFromDataFrame(*m_pDataFrame, MakeColumnQuery(3, 1, kVisible, kAsFound));
    m_pcmbDeviation->FillFromDataFrame(*m_pDataFrame, MakeColumnQuery(3, 2, kVisible, kAsFound));
  }
  LoadControls();
  UpdateControlStates();
}

void CSubdlgCCTI::UpdateControlStates() {
  // Disabled without any condition, so a repeated call can't enable them again.
  m_pcmbMean->setEnabled(false);
  m_pcmbDeviation->setEnabled(false);
  m_pDetrend->setEnabled(false);
}

// The combos are left out on purpose of the data flow: their selection is looked up from the
// definition at each load, never written to it.
void CSubdlgCCTI::StoreControls() { m_definition.m_bDetrend = m_pDetrend->isChecked(); }

void CSubdlgCCTI::LoadControls() {
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbMean, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_SPEED), true);
    SelectInputColumn(*m_pcmbDeviation, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_SPEED_SD), true);
  }
  m_pDetrend->setChecked(m_definition.m_bDetrend);
}

}  // namespace ui
