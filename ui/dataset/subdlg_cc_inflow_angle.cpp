/*
 * Lets the user pair a horizontal with a vertical wind speed and stores the two column IDs in the
 * definition as separate inputs. Opening only fills the combo boxes and clears their selection;
 * LoadControls later selects the definition's columns by their role. After a choice by the user in
 * either box, OnControlChanged is called, and StoreControls writes both IDs together.
 */
#include "ui/dataset/subdlg_cc_inflow_angle.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"

namespace ui {

CSubdlgCCInflowAngle::CSubdlgCCInflowAngle(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                           const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                           ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pHorizontalLabel(new QLabel(QStringLiteral("Horizontal wind speed"), this)),
      m_pcmbHorizontal(new CComboBoxOfColumns(this)),
      m_pVerticalLabel(new QLabel(QStringLiteral("Vertical wind speed"), this)),
      m_pcmbVertical(new CComboBoxOfColumns(this)) {
  SetControlID(*m_pHorizontalLabel, kHorizontalLabelID);
  SetControlID(*m_pcmbHorizontal, kHorizontalComboID);
  SetControlID(*m_pVerticalLabel, kVerticalLabelID);
  SetControlID(*m_pcmbVertical, kVerticalComboID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(m_pHorizontalLabel, 0, 0);
  pGrid->addWidget(m_pcmbHorizontal, 0, 1);
  pGrid->addWidget(m_pVerticalLabel, 1, 0);
  pGrid->addWidget(m_pcmbVertical, 1, 1);
  pGrid->setColumnStretch(1, 1);
  pGrid->setRowStretch(2, 1);
  PrepareDefinition();
}

void CSubdlgCCInflowAngle::OnInitDialog() {
  if (m_pDataFrame != nullptr) {
    constexpr auto kVisible = aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE;
    constexpr auto kOrder = aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER;
    // The two boxes differ only in the type asked for, 3 for horizontal and 4 for vertical, both
    // with subtype 1, so a column of one type is not offered for the other.
    m_pcmbHorizontal->FillFromDataFrame(*m_pDataFrame, MakeColumnQuery(3, 1, kVisible, kOrder));
    m_pcmbVertical->FillFromDataFrame(*m_pDataFrame, MakeColumnQuery(4, 1, kVisible, kOrder));
  }
  // The definition is loaded when the pane is first shown.
  m_pcmbHorizontal->setCurrentIndex(-1);
  // Qt makes the first item added to an empty combo box current by itself. Without these resets a
  // pane not yet loaded would show the first columns as if they had been chosen.
  m_pcmbVertical->setCurrentIndex(-1);
  UpdateControlStates();
  connect(m_pcmbHorizontal, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_pcmbVertical, &QComboBox::activated, this, [this] { OnControlChanged(); });
}

// Each pair of label and combo box is judged by itself: with two horizontal speeds and no vertical
// one, the first pair is enabled and the second greyed.
void CSubdlgCCInflowAngle::UpdateControlStates() {
  const bool bHorizontal = m_pcmbHorizontal->count() > 0;
  const bool bVertical = m_pcmbVertical->count() > 0;
  m_pHorizontalLabel->setEnabled(bHorizontal);
  m_pcmbHorizontal->setEnabled(bHorizontal);
  m_pVerticalLabel->setEnabled(bVertical);
  m_pcmbVertical->setEnabled(bVertical);
}

void CSubdlgCCInflowAngle::StoreControls() {
  // Both IDs are written whichever box was changed, so the definition always matches what the pane
  // shows after a store.
  m_definition.SetSpeedColumnID(m_pcmbHorizontal->GetSelectedColumnKey().m_sColumnID);
  m_definition.SetVerticalSpeedColumnID(m_pcmbVertical->GetSelectedColumnKey().m_sColumnID);
}

void CSubdlgCCInflowAngle::LoadControls() {
  if (m_pDataFrame != nullptr) {
    // Each input is looked up by its role and not by its position among the sources, so the two
    // speeds cannot change places on loading.
    SelectInputColumn(*m_pcmbHorizontal, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_SPEED), true);
    SelectInputColumn(*m_pcmbVertical, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_VERTICAL_SPEED), true);
  }
}

}  // namespace ui
