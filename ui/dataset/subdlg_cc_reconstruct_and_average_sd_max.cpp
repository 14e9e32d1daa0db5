/*
 * Offers two column lists and a fixed note, and keeps the two chosen column IDs in a definition
 * that the base pane reaches through GetDefinition. A choice travels from the list into the
 * definition, is announced to the host, and is then read back from the definition into both lists.
 * What the second list offers depends on the first input held in the definition, so the definition
 * has to be stored before that list is refilled. Without a data frame a fill empties the list and
 * a load changes nothing.
 */
#include "ui/dataset/subdlg_cc_reconstruct_and_average_sd_max.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"

namespace ui {

CSubdlgCCReconstructAndAverageSDMax::CSubdlgCCReconstructAndAverageSDMax(
    aeolyx_engine_lib::CDataFrame* pDataFrame, const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
    ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pcmbFirst(new CComboBoxOfColumns(this)),
      m_pcmbSecond(new CComboBoxOfColumns(this)) {
  SetControlID(*m_pcmbFirst, kFirstComboID);
  SetControlID(*m_pcmbSecond, kSecondComboID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Calculate average of:"), this), 0, 0);
  pGrid->addWidget(m_pcmbFirst, 1, 0);
  pGrid->addWidget(new QLabel(QStringLiteral("and:"), this), 2, 0);
  pGrid->addWidget(m_pcmbSecond, 3, 0);
  auto* pNote = new QLabel(QStringLiteral("Note: In a time step in which both columns are flagged to exclude, but "
                                          "one is flagged only with tower shading, this average will report that "
                                          "tower-shaded value."),
                           this);
  pNote->setWordWrap(true);
  pGrid->addWidget(pNote, 4, 0);
  pGrid->setRowStretch(5, 1);
  // m_definition is built only after the base constructor has returned, and a virtual call made
  // from there would not reach this class's GetDefinition, so this step belongs in the derived
  // constructor.
  PrepareDefinition();
}

void CSubdlgCCReconstructAndAverageSDMax::OnInitDialog() {
  PrepareControls();
  LoadControls();
  UpdateControlStates();
  // The activated signal fires only for a choice made by the user, so selections set by
  // LoadControls do not come back as choices.
  connect(m_pcmbFirst, &QComboBox::activated, this, [this] { OnColumnChosen(true); });
  connect(m_pcmbSecond, &QComboBox::activated, this, [this] { OnColumnChosen(false); });
}

void CSubdlgCCReconstructAndAverageSDMax::PrepareControls() {
  FillColumnList(true);
  FillColumnList(false);
}

void CSubdlgCCReconstructAndAverageSDMax::FillColumnList(bool bFirst) {
  CComboBoxOfColumns& list = bFirst ? *m_pcmbFirst : *m_pcmbSecond;
  const aeolyx_engine_lib::CDataset* pDataset = m_pDataFrame != nullptr ? m_pDataFrame->GetDataset() : nullptr;
  if (pDataset == nullptr || pDataset->m_pWorkbook == nullptr) {
    list.clear();
    return;
  }
  const aeolyx_engine_lib::CDataFrame& frame = *m_pDataFrame;
  const std::vector<aeolyx_engine_lib::CDataColumn*> inputs = m_definition.GetInputColumns(frame);
  // Stays null for the first list, and for the second while the definition has no input, so no
  // column's units then narrow the offer.
  const aeolyx_engine_lib::CDataColumn* pFirst = !bFirst && !inputs.empty() ? inputs.front() : nullptr;
  std::vector<aeolyx_engine_lib::CDataColumn*> columns;
  for (const std::int32_t subtype : {2, 4}) {
    for (aeolyx_engine_lib::CDataColumn* pColumn :
         frame.FindColumns(MakeColumnQuery(3, subtype, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
                                           aeolyx_engine_lib::EColumnSortOrder::NONE))) {
      columns.push_back(pColumn);
    }
  }
  OfferColumns(list, frame, columns, pFirst);
}

void CSubdlgCCReconstructAndAverageSDMax::StoreControls() {
  m_definition.SetFirstSourceColumnID(m_pcmbFirst->GetSelectedColumnKey().m_sColumnID);
  m_definition.SetSecondColumnID(m_pcmbSecond->GetSelectedColumnKey().m_sColumnID);
}

void CSubdlgCCReconstructAndAverageSDMax::LoadControls() {
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbFirst, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_FIRST_SOURCE), false);
    SelectInputColumn(*m_pcmbSecond, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_SECOND_SOURCE), false);
  }
}

void CSubdlgCCReconstructAndAverageSDMax::OnColumnChosen(bool bFirst) {
  if (m_bInitialised) {
    StoreControls();
    UpdateControlStates();
    NotifyHost();
  }
  if (bFirst) {
    // The refill reads the first input from the definition, so it sees the new choice only because
    // StoreControls ran before it.
    FillColumnList(false);
  }
  // A refill can lose the second list's selection, so both are set again from the definition.
  // Before m_bInitialised is set nothing was stored, and this puts the definition's columns back.
  LoadControls();
  UpdateControlStates();
}

}  // namespace ui
