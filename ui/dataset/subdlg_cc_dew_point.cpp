/*
 * Offers the frame's visible columns of type 6, subtype 1 in one combo box and hands the chosen
 * column's ID to the definition. StoreControls writes that ID, and LoadControls asks the
 * definition for its first source column and selects it. The combo box must be filled before a
 * load, since only a listed column can be selected.
 */
#include "ui/dataset/subdlg_cc_dew_point.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"

namespace ui {

CSubdlgCCDewPoint::CSubdlgCCDewPoint(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                     const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                     ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pTemperatureLabel(new QLabel(QStringLiteral("Dry bulb temperature"), this)),
      m_pcmbTemperature(new CComboBoxOfColumns(this)) {
  SetControlID(*m_pTemperatureLabel, kTemperatureLabelID);
  SetControlID(*m_pcmbTemperature, kTemperatureComboID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(m_pTemperatureLabel, 0, 0);
  pGrid->addWidget(m_pcmbTemperature, 0, 1);
  pGrid->setColumnStretch(1, 1);
  pGrid->setRowStretch(1, 1);
  // Called in this constructor's body and not in the base's, because m_definition does not exist
  // until the base has been built.
  PrepareDefinition();
}

void CSubdlgCCDewPoint::OnInitDialog() {
  if (m_pDataFrame != nullptr) {
    m_pcmbTemperature->FillFromDataFrame(*m_pDataFrame,
                                         MakeColumnQuery(6, 1, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                                         aeolyx_engine_lib::EColumnSortOrder::NONE));
  }
  UpdateControlStates();
  // Qt emits activated only when the user picks an entry, so selecting one from code does not come
  // back as an edit.
  connect(m_pcmbTemperature, &QComboBox::activated, this, [this] { OnControlChanged(); });
}

void CSubdlgCCDewPoint::UpdateControlStates() {
  // Without a matching column there is nothing to choose, so the label is greyed together with the
  // combo box.
  const bool bAny = m_pcmbTemperature->count() > 0;
  m_pTemperatureLabel->setEnabled(bAny);
  m_pcmbTemperature->setEnabled(bAny);
}

void CSubdlgCCDewPoint::StoreControls() {
  m_definition.SetTemperatureColumnID(m_pcmbTemperature->GetSelectedColumnKey().m_sColumnID);
}

void CSubdlgCCDewPoint::LoadControls() {
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbTemperature, *m_pDataFrame, m_definition.GetFirstSourceColumn(*m_pDataFrame), false);
  }
}

}  // namespace ui
