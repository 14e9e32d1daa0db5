/*
 * Lets the user pick one wind speed column, from which the definition works out its inputs within
 * the data frame. Opening fills the combo box, selects the definition's present speed, sets the
 * enabled states and then connects the signal. A choice by the user calls OnControlChanged, and
 * StoreControls passes the selected ID on.
 */
#include "ui/dataset/subdlg_cc_ew_air_density.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"

namespace ui {

CSubdlgCCEWAirDensity::CSubdlgCCEWAirDensity(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                             const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                             ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pSpeedLabel(new QLabel(QStringLiteral("Wind speed"), this)),
      m_pcmbSpeed(new CComboBoxOfColumns(this)) {
  SetControlID(*m_pSpeedLabel, kSpeedLabelID);
  SetControlID(*m_pcmbSpeed, kSpeedComboID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(m_pSpeedLabel, 0, 0);
  pGrid->addWidget(m_pcmbSpeed, 0, 1);
  pGrid->setColumnStretch(1, 1);
  pGrid->setRowStretch(1, 1);
  PrepareDefinition();
}

void CSubdlgCCEWAirDensity::OnInitDialog() {
  if (m_pDataFrame != nullptr) {
    // Only visible columns of type 3, subtype 1 are offered, in display order.
    m_pcmbSpeed->FillFromDataFrame(*m_pDataFrame, MakeColumnQuery(3, 1, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                                                  aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER));
  }
  LoadControls();
  // Runs after the fill because it goes by the number of entries; earlier it would find none and
  // grey the combo box.
  UpdateControlStates();
  connect(m_pcmbSpeed, &QComboBox::activated, this, [this] { OnControlChanged(); });
}

void CSubdlgCCEWAirDensity::UpdateControlStates() {
  const bool bAny = m_pcmbSpeed->count() > 0;
  m_pSpeedLabel->setEnabled(bAny);
  m_pcmbSpeed->setEnabled(bAny);
}

void CSubdlgCCEWAirDensity::StoreControls() {
  if (m_pDataFrame != nullptr) {
    // The speed's ID alone is not enough: the definition needs the frame to find the air density
    // that goes with it. Without a frame the inputs stay unchanged.
    m_definition.SetInputsFromSpeedColumnID(*m_pDataFrame, m_pcmbSpeed->GetSelectedColumnKey().m_sColumnID);
  }
}

void CSubdlgCCEWAirDensity::LoadControls() {
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbSpeed, *m_pDataFrame, m_definition.GetFirstSourceColumn(*m_pDataFrame), false);
  }
}

}  // namespace ui
