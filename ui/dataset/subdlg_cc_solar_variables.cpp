/*
 * Offers the solar variables as a list whose rows carry their type code as Qt::UserRole data, so
 * the row order and the names shown can change freely. StoreControls and LoadControls translate
 * between the current row and the type code in m_definition. The list has to be filled before it
 * is loaded, since loading searches the rows.
 */
#include "ui/dataset/subdlg_cc_solar_variables.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "widgets/control_ids.h"
#include "widgets/lists/calculated_column_type_collection.h"

namespace ui {
namespace {

constexpr std::int32_t kSolarAltitude = 3003;

}  // namespace

CSubdlgCCSolarVariables::CSubdlgCCSolarVariables(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                                 const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                                 ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent), m_pVariables(new QListWidget(this)), m_definition(kSolarAltitude) {
  SetControlID(*m_pVariables, kVariableListID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Variable"), this), 0, 0, Qt::AlignTop);
  pGrid->addWidget(m_pVariables, 0, 1);
  pGrid->setColumnStretch(1, 1);
  PrepareDefinition();
}

void CSubdlgCCSolarVariables::OnInitDialog() {
  FillVariableList();
  LoadControls();
  UpdateControlStates();
  // Connected last, so that filling and loading the list at the start don't reach
  // OnControlChanged.
  connect(m_pVariables, &QListWidget::currentRowChanged, this, [this] { OnControlChanged(); });
}

void CSubdlgCCSolarVariables::FillVariableList() {
  const QSignalBlocker blocker(m_pVariables);
  m_pVariables->clear();
  const CCalculatedColumnTypeCollection collection;
  for (const auto& type : collection.GetTypesOfClass(aeolyx_engine_lib::CALCULATED_CLASS_SOLAR_VARIABLES)) {
    auto* pItem = new QListWidgetItem(QString::fromStdString(type.m_strLongName), m_pVariables);
    pItem->setData(Qt::UserRole, type.m_iKind);
  }
  m_pVariables->setCurrentRow(0);
}

void CSubdlgCCSolarVariables::StoreControls() {
  // An empty list has no current item; the definition then keeps the type code it had.
  if (const QListWidgetItem* pItem = m_pVariables->currentItem()) {
    m_definition.SetTypeCode(pItem->data(Qt::UserRole).toInt());
  }
}

void CSubdlgCCSolarVariables::LoadControls() {
  // Later loads happen with the signal connected: without the blocker, selecting the row here
  // would count as a change by the user.
  const QSignalBlocker blocker(m_pVariables);
  // Row 0 stands when no row carries the definition's code. With code 3003 in row 2, nRow ends as
  // 2.
  int nRow = 0;
  for (int n = 0; n < m_pVariables->count(); ++n) {
    if (m_pVariables->item(n)->data(Qt::UserRole).toInt() == m_definition.m_iTypeCode) {
      nRow = n;
    }
  }
  m_pVariables->setCurrentRow(nRow);
}

}  // namespace ui
