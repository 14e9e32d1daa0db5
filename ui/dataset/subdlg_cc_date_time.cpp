/*
 * Lets the user pick one date/time kind from a list and, for one of those kinds, the day a week
 * begins on. LoadControls carries the definition into the controls and StoreControls carries them
 * back. UpdateControlStates reads the definition and not the list, so a newly chosen kind must be
 * stored before it runs. Both lists are filled before the first load, which can only select
 * entries that exist.
 */
#include "ui/dataset/subdlg_cc_date_time.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/lists/calculated_column_type_collection.h"
#include "ui/dataset/subdlg_cc_fields.h"

namespace ui {
namespace {

constexpr std::int32_t kDayOfWeek = 501;
constexpr std::int32_t kWeekOfYear = 503;

// Ends on row 0 when no item carries the kind; if two items share it, the later one wins.
void SelectKind(QListWidget& list, std::int32_t kind) {
  int nRow = 0;
  for (int n = 0; n < list.count(); ++n) {
    if (list.item(n)->data(Qt::UserRole).toInt() == kind) {
      nRow = n;
    }
  }
  list.setCurrentRow(nRow);
}

}  // namespace

CSubdlgCCDateTime::CSubdlgCCDateTime(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                     const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                     ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pKinds(new QListWidget(this)),
      m_pWeekStartLabel(new QLabel(QStringLiteral("Week begins on"), this)),
      m_pcmbWeekStart(new CComboBoxOfIntegers(this)),
      m_definition(kDayOfWeek) {
  SetControlID(*m_pKinds, kKindListID);
  SetControlID(*m_pWeekStartLabel, kWeekStartLabelID);
  SetControlID(*m_pcmbWeekStart, kWeekStartComboID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Date/time value"), this), 0, 0, Qt::AlignTop);
  pGrid->addWidget(m_pKinds, 0, 1);
  pGrid->addWidget(m_pWeekStartLabel, 1, 0);
  pGrid->addWidget(m_pcmbWeekStart, 1, 1);
  pGrid->setColumnStretch(1, 1);
  // Set ahead of PrepareDefinition, so this default (Monday) cannot overwrite what that call puts
  // into the definition.
  m_definition.m_iWeekStart = 0;
  PrepareDefinition();
}

void CSubdlgCCDateTime::OnInitDialog() {
  FillKindList();
  FillWeekStartList(*m_pcmbWeekStart);
  LoadControls();
  UpdateControlStates();
  connect(m_pKinds, &QListWidget::currentRowChanged, this, [this] { OnControlChanged(); });
  // The week start reaches the definition with the next store, at the
  // latest with OK.
}

void CSubdlgCCDateTime::FillKindList() {
  const QSignalBlocker blocker(m_pKinds);
  // The kind has to be read before clear() deletes the items. Row 0 needs no remembering, since
  // SelectKind falls back to it when nothing matches.
  const QListWidgetItem* pCurrent = m_pKinds->currentRow() >= 1 ? m_pKinds->currentItem() : nullptr;
  const std::int32_t remembered = pCurrent != nullptr ? pCurrent->data(Qt::UserRole).toInt() : 0;
  m_pKinds->clear();
  const CCalculatedColumnTypeCollection collection;
  for (const auto& type : collection.GetTypesOfClass(aeolyx_engine_lib::CALCULATED_CLASS_DATE_TIME)) {
    auto* pItem = new QListWidgetItem(QString::fromStdString(type.m_strLongName), m_pKinds);
    pItem->setData(Qt::UserRole, type.m_iKind);
  }
  SelectKind(*m_pKinds, remembered);
}

void CSubdlgCCDateTime::UpdateControlStates() {
  // Kind 503 enables the week start; with 501 its label and combo box are both greyed.
  const bool bWeeks = m_definition.m_iTypeCode == kWeekOfYear;
  m_pWeekStartLabel->setEnabled(bWeeks);
  m_pcmbWeekStart->setEnabled(bWeeks);
}

void CSubdlgCCDateTime::StoreControls() {
  if (const QListWidgetItem* pItem = m_pKinds->currentItem()) {
    m_definition.SetTypeCode(pItem->data(Qt::UserRole).toInt());
  }
  std::int64_t code = -1;
  // -1 means that no day is selected; 0 is a real choice (Monday), so it cannot serve for that.
  m_definition.m_iWeekStart = m_pcmbWeekStart->GetSelectedItemData(code) ? static_cast<std::int32_t>(code) : -1;
}

void CSubdlgCCDateTime::LoadControls() {
  {
    // A changed row would otherwise reach OnControlChanged, and a load would be handled like a
    // choice by the user.
    const QSignalBlocker blocker(m_pKinds);
    SelectKind(*m_pKinds, m_definition.m_iTypeCode);
  }
  m_pcmbWeekStart->SelectItemData(m_definition.m_iWeekStart);
}

}  // namespace ui
