/*
 * Lets the user pick the column whose first difference is to be calculated and keeps its ID in the
 * pane's definition. The combo box is filled from the frame, then the definition's first source
 * column is selected in it, and StoreControls writes the selection back.
 */
#include "ui/dataset/subdlg_cc_first_difference.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"

namespace ui {

CSubdlgCCFirstDifference::CSubdlgCCFirstDifference(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                                   const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                                   ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent), m_pcmbSource(new CComboBoxOfColumns(this)) {
  SetControlID(*m_pcmbSource, kSourceComboID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Calculate first difference of"), this), 0, 0);
  pGrid->addWidget(m_pcmbSource, 0, 1);
  pGrid->setColumnStretch(1, 1);
  pGrid->setRowStretch(1, 1);
  PrepareDefinition();
}

void CSubdlgCCFirstDifference::OnInitDialog() {
  if (m_pDataFrame != nullptr) {
    FillWithUserColumns(*m_pcmbSource, *m_pDataFrame);
  }
  // Has to follow the fill, since a column can be selected only once it is listed, and comes
  // before the connection, so that opening the pane is not an edit.
  LoadControls();
  UpdateControlStates();
  connect(m_pcmbSource, &QComboBox::activated, this, [this] { OnControlChanged(); });
}

void CSubdlgCCFirstDifference::StoreControls() {
  // Needs no data frame: just the ID is stored, and LoadControls looks the column up in the frame
  // again.
  m_definition.SetFirstSourceColumnID(m_pcmbSource->GetSelectedColumnKey().m_sColumnID);
}

void CSubdlgCCFirstDifference::LoadControls() {
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbSource, *m_pDataFrame, m_definition.GetFirstSourceColumn(*m_pDataFrame), false);
  }
}

}  // namespace ui
