/*
 * Keeps check states on the list's own items and translates between Qt's states and the numbers 0,
 * 1 and 2. Single-item calls look the item up by index and quietly accept one that does not exist.
 * The bulk operations are built on them and call OnChecksChanged once at the end, while SetCheck
 * alone does not call it. Scrolling is passed on to a partner window in one direction only.
 */
#include "widgets/controls/common_check_list_box.h"

#include <QScrollBar>

#include "widgets/controls/overall_check_state.h"

namespace ui {

namespace {

Qt::CheckState ToCheckState(int state) {
  // A number other than 1 or 2 counts as unchecked.
  return state == 1 ? Qt::Checked : (state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

}  // namespace

CCommonCheckListBox::CCommonCheckListBox(QWidget* pParent) : QListWidget(pParent) {
  if (pParent != nullptr) {
    setFont(pParent->font());
  }
  // The partner is looked up at each scroll, so it can be set or changed later. It is not owned:
  // it must outlive this list or be replaced by null before it goes.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (m_pScrollPartner != nullptr) {
      m_pScrollPartner->verticalScrollBar()->setValue(value);
    }
  });
}

void CCommonCheckListBox::AddItem(const QString& text) {
  auto* pItem = new QListWidgetItem(text, this);
  pItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  pItem->setCheckState(Qt::Unchecked);
}

int CCommonCheckListBox::GetCheck(int index) const {
  const QListWidgetItem* pItem = item(index);
  if (pItem == nullptr) {
    return 0;
  }
  const Qt::CheckState state = pItem->checkState();
  return state == Qt::Checked ? 1 : (state == Qt::PartiallyChecked ? 2 : 0);
}

void CCommonCheckListBox::SetCheck(int index, int state) {
  if (QListWidgetItem* pItem = item(index)) {
    pItem->setCheckState(ToCheckState(state));
  }
}

bool CCommonCheckListBox::IsItemEnabled(int index) const {
  const QListWidgetItem* pItem = item(index);
  return pItem != nullptr && (pItem->flags() & Qt::ItemIsEnabled) != 0;
}

void CCommonCheckListBox::EnableItem(int index, bool bEnable) {
  QListWidgetItem* pItem = item(index);
  if (pItem == nullptr) {
    return;
  }
  // Each set tells the model of a change, and the view repaints the item.
  const Qt::ItemFlags flags =
      bEnable ? pItem->flags() | Qt::ItemIsEnabled : pItem->flags() & ~Qt::ItemIsEnabled;
  if (flags != pItem->flags()) {
    pItem->setFlags(flags);
  }
}

void CCommonCheckListBox::EnableAll() {
  for (int n = 0; n < count(); ++n) {
    EnableItem(n, true);
  }
}

// Partially checked items are left out, since only state 1 counts.
std::vector<int> CCommonCheckListBox::GetCheckedIndices() const {
  std::vector<int> indices;
  for (int n = 0; n < count(); ++n) {
    if (GetCheck(n) == 1) {
      indices.push_back(n);
    }
  }
  return indices;
}

int CCommonCheckListBox::GetItemsHeight(int n) const {
  int height = 0;
  // Stops at the last item: asking for 10 rows of a list of 3 gives the height of 3.
  for (int i = 0; i < std::min(n, count()); ++i) {
    height += sizeHintForRow(i);
  }
  return height;
}

void CCommonCheckListBox::UncheckAll() {
  if (count() == 0) {
    return;
  }
  // Disabled items are unchecked too, whereas CheckAllEnabled leaves them as they are.
  for (int n = 0; n < count(); ++n) {
    SetCheck(n, 0);
  }
  OnChecksChanged();
}

void CCommonCheckListBox::ToggleAllEnabled() {
  if (AreAllEnabledChecked()) {
    UncheckAll();
  } else {
    CheckAllEnabled();
  }
}

void CCommonCheckListBox::CheckAllEnabled() {
  if (count() == 0) {
    return;
  }
  for (int n = 0; n < count(); ++n) {
    if (IsItemEnabled(n)) {
      SetCheck(n, 1);
    }
  }
  OnChecksChanged();
}

bool CCommonCheckListBox::AreAllEnabledChecked() const { return GetOverallCheckState() == 1; }

int CCommonCheckListBox::GetOverallCheckState() const {
  // A partially checked item is passed on as not checked.
  return GetOverallCheckStateOf(
      count(), [this](int n) { return IsItemEnabled(n); }, [this](int n) { return GetCheck(n) == 1; });
}

void CCommonCheckListBox::SetScrollPartner(QAbstractScrollArea* pPartner) { m_pScrollPartner = pPartner; }

}  // namespace ui
