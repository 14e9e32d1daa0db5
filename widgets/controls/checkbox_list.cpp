/*
 * Keeps a list of check boxes in step with m_anChecked, a record of the checked indices in the
 * order of checking. A click goes through OnItemClicked to SetChecks, which updates box and
 * record, runs the OnChecksChanged hook and then tells the callback; bulk changes work silently
 * item by item and report at the end. The column list uses the hook to disable items whose units
 * would exceed its limit. Layout is separate: RecalcLayout derives the visible rows and the scroll
 * bar from the size and the item count, and PositionItems places those rows.
 */
#include "widgets/controls/checkbox_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "widgets/controls/overall_check_state.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

// Owns its box, which is also a Qt child of the list. Deleting a box takes it off its parent, and
// the items go before QWidget deletes the remaining children, so each box is deleted once. A
// copied item would delete it again, hence no copying.
struct CCheckboxList::CCheckboxListItem {
  explicit CCheckboxListItem(QCheckBox* pButton) : m_pButton(pButton) {}
  ~CCheckboxListItem() { delete m_pButton; }
  CCheckboxListItem(const CCheckboxListItem&) = delete;
  CCheckboxListItem& operator=(const CCheckboxListItem&) = delete;

  QCheckBox* m_pButton;
  // Held apart from the box's own enabled state, so that Enable(true) can tell an item disabled by
  // the limit from one that Enable(false) disabled.
  bool m_bDisabledByLimit = false;
};

CCheckboxList::CCheckboxList(QWidget* pParent) : QWidget(pParent), m_pScrollBar(new QScrollBar(Qt::Vertical, this)) {
  QFont font("MS Shell Dlg 2");
  font.setPointSize(8);
  setFont(font);
  setFocusPolicy(Qt::StrongFocus);
  m_pScrollBar->hide();
  connect(m_pScrollBar, &QScrollBar::actionTriggered, this, &CCheckboxList::OnScrollAction);
  ResetMetrics();
}

CCheckboxList::~CCheckboxList() { ClearItems(); }

void CCheckboxList::Enable(bool bEnable) {
  // The boxes are disabled one by one, besides the list itself, because IsItemEnabled ignores the
  // list's own state. After Enable(false), SetChecks therefore skips every item.
  for (const auto& pItem : m_apItems) {
    if (!bEnable || !pItem->m_bDisabledByLimit) {
      pItem->m_pButton->setEnabled(bEnable);
    }
  }
  setEnabled(bEnable);
}

void CCheckboxList::ResetMetrics() {
  m_anChecked.clear();
  m_nAnchor = -1;
  m_nVisibleRows = 0;
  m_nFirstVisible = 0;
  m_nTopMargin = 3;
  m_nRightMargin = 0;
  m_nContentWidth = 0;
  m_nScrollBarWidth = 17;
  m_nItemHeight = 16;
  m_nRowPitch = 16;
  m_nTextMargin = 5;
  m_bScrollBarShown = false;
  m_bSuppressNotify = false;
}

void CCheckboxList::ClearItems() {
  m_apItems.clear();
  m_anChecked.clear();
}

void CCheckboxList::AddItem(const QString& text) {
  // Read before the item is added, so the third item gets 10053. The click handler keeps this
  // number for good: taking an item out of the middle would make the later boxes answer for the
  // wrong index, so SetItemCount cuts only at the end.
  const int controlID = kFirstItemID + GetItemCount();
  auto* pButton = new QCheckBox(this);
  pButton->setFont(font());
  pButton->setText(text);
  pButton->setAutoFillBackground(true);
  pButton->setBackgroundRole(QPalette::Base);
  pButton->hide();
  pButton->installEventFilter(this);
  // Qt emits clicked for a click but not for setChecked, so checks set by the program do not come
  // back into OnItemClicked.
  connect(pButton, &QCheckBox::clicked, this, [this, controlID] { OnItemClicked(controlID); });
  m_apItems.push_back(std::make_shared<CCheckboxListItem>(pButton));
  RecalcLayout();
  UpdateScrollPosition();
}

void CCheckboxList::SetItemCount(int count) {
  const int wanted = std::max(count, 0);
  if (wanted < GetItemCount()) {
    m_apItems.resize(static_cast<std::size_t>(wanted));
    // The unchecking below skips an emptied list: the cut items must not
    // stay on record as checked.
    std::erase_if(m_anChecked, [wanted](int index) { return index >= wanted; });
  }
  while (GetItemCount() < wanted) {
    AddItem(QString());
  }
  RecalcLayout();
  UpdateScrollPosition();
  UncheckAll();
  update();
}

void CCheckboxList::SetItemText(int index, const QString& text) {
  if (QCheckBox* pButton = GetItemButton(index)) {
    pButton->setText(text);
  }
}

QCheckBox* CCheckboxList::GetItemButton(int index) const {
  return index >= 0 && index < GetItemCount() ? m_apItems[static_cast<std::size_t>(index)]->m_pButton : nullptr;
}

bool CCheckboxList::IsItemDisabledByLimit(int index) const {
  return index >= 0 && index < GetItemCount() && m_apItems[static_cast<std::size_t>(index)]->m_bDisabledByLimit;
}

bool CCheckboxList::IsItemEnabled(int index) const {
  // The item's own state: a disabled dialog around the list disables none.
  const QCheckBox* pButton = GetItemButton(index);
  return pButton != nullptr && pButton->isEnabledTo(this);
}

void CCheckboxList::SetItemDisabledByLimit(int index, bool bDisabled) {
  const auto& pItem = m_apItems[static_cast<std::size_t>(index)];
  pItem->m_bDisabledByLimit = bDisabled;
  pItem->m_pButton->setEnabled(!bDisabled);
}

void CCheckboxList::SetCheck(int index, bool bChecked, bool bNotify) { SetChecks({index}, bChecked, bNotify); }

// A change is counted against the record, not the box, because a clicked box has already toggled
// itself when it gets here. With 5 already recorded, checking {2, 5, 2} adds 2 once, so one change
// is counted and the callback gets index 2.
void CCheckboxList::SetChecks(const std::vector<int>& indices, bool bChecked, bool bNotify) {
  int changed = 0;
  int lastChanged = -1;
  for (const int index : indices) {
    if (!IsItemEnabled(index)) {
      continue;
    }
    GetItemButton(index)->setChecked(bChecked);
    const auto it = std::find(m_anChecked.begin(), m_anChecked.end(), index);
    if (bChecked && it == m_anChecked.end()) {
      m_anChecked.push_back(index);
    } else if (!bChecked && it != m_anChecked.end()) {
      std::erase(m_anChecked, index);
    } else {
      continue;
    }
    ++changed;
    lastChanged = index;
  }
  if (!bNotify) {
    return;
  }
  // Runs before the callback, so the receiver finds the limit already applied, and runs even when
  // nothing changed.
  OnChecksChanged();
  if (m_pCallback == nullptr || m_bSuppressNotify) {
    return;
  }
  if (changed > 1) {
    m_pCallback->OnCheckListItemsChanged();
  } else if (changed == 1) {
    m_pCallback->OnCheckListItemChanged(lastChanged, bChecked);
  }
  m_pCallback->OnCheckListChanged();
}

void CCheckboxList::NotifyItemsChanged() {
  OnChecksChanged();
  if (m_pCallback != nullptr && !m_bSuppressNotify) {
    m_pCallback->OnCheckListItemsChanged();
    m_pCallback->OnCheckListChanged();
  }
}

void CCheckboxList::CheckAll() {
  if (m_apItems.empty()) {
    return;
  }
  for (int n = 0; n < GetItemCount(); ++n) {
    // Silent for each item, so the hook and the callback run once, after the loop.
    SetCheck(n, true, false);
  }
  NotifyItemsChanged();
}

void CCheckboxList::UncheckAll() {
  if (m_apItems.empty()) {
    return;
  }
  for (int n = 0; n < GetItemCount(); ++n) {
    SetCheck(n, false, false);
  }
  // The record forgets disabled items too: their boxes lose the tick with it.
  for (const auto& pItem : m_apItems) {
    pItem->m_pButton->setChecked(false);
  }
  m_anChecked.clear();
  NotifyItemsChanged();
}

void CCheckboxList::SetCheckedItems(const std::vector<int>& indices) {
  // Mutes the callback during UncheckAll but not OnChecksChanged. With an empty record that hook
  // lifts a units limit, so items it had disabled can be checked in the loop below.
  m_bSuppressNotify = true;
  UncheckAll();
  for (const int index : indices) {
    if (index >= 0 && index < GetItemCount()) {
      SetCheck(index, true, false);
    }
  }
  m_bSuppressNotify = false;
  OnChecksChanged();
  if (m_pCallback != nullptr) {
    m_pCallback->OnCheckListItemsChanged();
    m_pCallback->OnCheckListChanged();
  }
}

std::vector<int> CCheckboxList::GetCheckedItems() const {
  // Sorts a copy, since GetCheckOrder needs the record in the order of checking.
  std::vector<int> checked = m_anChecked;
  std::sort(checked.begin(), checked.end());
  return checked;
}

bool CCheckboxList::AreAllChecked() const { return GetOverallCheckState() == 1; }

int CCheckboxList::GetOverallCheckState() const {
  return GetOverallCheckStateOf(
      GetItemCount(), [this](int n) { return IsItemEnabled(n); },
      [this](int n) { return GetItemButton(n)->isChecked(); });
}

void CCheckboxList::ScrollBy(int rows) {
  // The top row stops where the last rows fill the view: with 10 items and 4 rows shown it stays
  // within 0 to 6, so a page down from 5 ends at 6. A list that fits stays at 0.
  m_nFirstVisible = std::clamp(m_nFirstVisible + rows, 0, std::max(GetItemCount() - m_nVisibleRows, 0));
  UpdateScrollPosition();
}

void CCheckboxList::UpdateScrollPosition() {
  m_nFirstVisible = std::clamp(m_nFirstVisible, 0, std::max(GetItemCount() - m_nVisibleRows, 0));
  const QSignalBlocker blocker(m_pScrollBar);
  m_pScrollBar->setValue(m_nFirstVisible);
  PositionItems();
}

int CCheckboxList::TextWidth(const QString& text) const { return QFontMetrics(font()).horizontalAdvance(text); }

void CCheckboxList::RecalcLayout() {
  const int count = GetItemCount();
  // Only whole rows count: a height of 100 gives (100 - 3) / 16 = 6 rows, or fewer if the list has
  // fewer items.
  m_nVisibleRows = std::min(std::max((height() - m_nTopMargin) / m_nRowPitch, 0), count);
  // Moves the top row up when the list got shorter or the view taller: with 10 items, 6 rows and
  // top row 7, it becomes 4.
  if (m_nFirstVisible + m_nVisibleRows > count) {
    m_nFirstVisible = count - m_nVisibleRows;
  }
  int widest = 0;
  for (const auto& pItem : m_apItems) {
    widest = std::max(widest, TextWidth(pItem->m_pButton->text()));
  }
  m_nContentWidth = m_nTextMargin + 25 + widest;
  {
    const QSignalBlocker blocker(m_pScrollBar);
    // Qt's range is that of the top row, up to count - rows shown.
    m_pScrollBar->setRange(0, std::max(count - m_nVisibleRows, 0));
    m_pScrollBar->setPageStep(std::max(m_nVisibleRows, 1));
    m_pScrollBar->setValue(m_nFirstVisible);
  }
  m_pScrollBar->setGeometry(width() - m_nRightMargin - m_nScrollBarWidth, 0, m_nScrollBarWidth, height());
  m_bToolTipActive = m_nContentWidth > width();
  // Must be set before PositionItems, which leaves room for the bar only when this is true.
  m_bScrollBarShown = m_nVisibleRows < count;
  m_pScrollBar->setVisible(m_bScrollBarShown);
  PositionItems();
}

void CCheckboxList::PositionItems() {
  const int first = m_nFirstVisible;
  const int end = std::min(m_nFirstVisible + m_nVisibleRows, GetItemCount());
  // Only the rows that leave the view are hidden: hiding a box that stays
  // would take the keyboard focus from it.
  for (int n = 0; n < GetItemCount(); ++n) {
    if (n < first || n >= end) {
      m_apItems[static_cast<std::size_t>(n)]->m_pButton->hide();
    }
  }
  const int x = 5;
  int y = m_nTopMargin;
  const int right = width() - m_nRightMargin - (m_bScrollBarShown ? m_nScrollBarWidth : 0);
  // The top row stands at y = 3 and each further one 16 lower, so with top row 4, row 6 is placed
  // at 35.
  for (int n = first; n < end; ++n) {
    QCheckBox* pButton = m_apItems[static_cast<std::size_t>(n)]->m_pButton;
    pButton->setGeometry(x, y, std::max(right - x, 0), m_nItemHeight);
    const bool bCut = TextWidth(pButton->text()) + 16 > right - x;
    pButton->setToolTip(m_bToolTipActive && bCut ? pButton->text() : QString());
    pButton->show();
    y += m_nRowPitch;
  }
  update();
}

void CCheckboxList::OnItemClicked(int controlID) {
  const int index = controlID - kFirstItemID;
  QCheckBox* pButton = GetItemButton(index);
  if (pButton == nullptr) {
    return;
  }
  const bool bChecked = pButton->isChecked();
  const bool bShift = (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
  if (bShift && m_nAnchor >= 0) {
    std::vector<int> range;
    // Walks from the clicked box to the anchor, both included: a click on 5 with anchor 2 gives 5,
    // 4, 3, 2. The clicked index comes first, which the column list's FilterRange relies on.
    const int step = index > m_nAnchor ? -1 : 1;
    for (int n = index;; n += step) {
      range.push_back(n);
      if (n == m_nAnchor) {
        break;
      }
    }
    SetChecks(FilterRange(bChecked, range), bChecked, true);
    return;
  }
  SetCheck(index, bChecked, true);
  // A Shift+click leaves the anchor, so the next one spans from the same box again.
  if (!bShift) {
    m_nAnchor = index;
  }
}

void CCheckboxList::OnScrollAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      ScrollBy(1);
      break;
    case QAbstractSlider::SliderSingleStepSub:
      ScrollBy(-1);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      ScrollBy(m_nVisibleRows);
      break;
    case QAbstractSlider::SliderPageStepSub:
      ScrollBy(-m_nVisibleRows);
      break;
    case QAbstractSlider::SliderMove:
      // Turns the dragged position into a distance: a slider at 7 with top row 3 scrolls by 4.
      ScrollBy(m_pScrollBar->sliderPosition() - m_nFirstVisible);
      break;
    default:
      break;
  }
  // The list, not the bar, decides where the bar stands.
  m_pScrollBar->setSliderPosition(m_nFirstVisible);
}

bool CCheckboxList::ScrollByKey(const QKeyEvent& event) {
  const bool bControl = (event.modifiers() & Qt::ControlModifier) != 0;
  if (bControl && event.key() == Qt::Key_End) {
    // Overshoots on purpose; ScrollBy stops at the last possible top row.
    ScrollBy(GetItemCount());
  } else if (bControl && event.key() == Qt::Key_Home) {
    ScrollBy(-GetItemCount());
  } else if (event.key() == Qt::Key_Up) {
    ScrollBy(-1);
  } else if (event.key() == Qt::Key_Down) {
    ScrollBy(1);
  } else {
    return false;
  }
  return true;
}

void CCheckboxList::keyPressEvent(QKeyEvent* pEvent) {
  ScrollByKey(*pEvent);
  QWidget::keyPressEvent(pEvent);
}

bool CCheckboxList::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // A box that has the focus scrolls the list with the same keys; its own
  // handling would move the focus to the next box.
  if (pEvent->type() == QEvent::KeyPress && pWatched != this) {
    // True stops the event before the box gets it, even when the list is already at its end. Other
    // keys, such as Space, still reach the box.
    return ScrollByKey(*static_cast<QKeyEvent*>(pEvent));
  }
  return QWidget::eventFilter(pWatched, pEvent);
}

void CCheckboxList::wheelEvent(QWheelEvent* pEvent) {
  const int delta = pEvent->angleDelta().y();
  if (delta != 0) {
    // One row per event, however large the delta; a purely sideways turn moves nothing.
    ScrollBy(delta < 0 ? 1 : -1);
  }
  pEvent->accept();
}

void CCheckboxList::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  if (!m_apItems.empty()) {
    RecalcLayout();
  }
}

void CCheckboxListOfIntegers::SetItems(const std::vector<std::pair<QString, int>>& items) {
  // Stored before SetItemCount, which unchecks all and may call the callback: a receiver that
  // reads GetItems then finds the new items.
  m_aItems = items;
  SetItemCount(static_cast<int>(items.size()));
  for (std::size_t n = 0; n < items.size(); ++n) {
    SetItemText(static_cast<int>(n), items[n].first);
  }
}

void CLegacyCheckboxListOfColumns::FillFromWorkbook(const aeolyx_engine_lib::CWorkbook& workbook,
                                                   const aeolyx_engine_lib::CColumnExpression& expression) {
  const aeolyx_engine_lib::CColumnFinderWB finder(&workbook);
  std::vector<aeolyx_engine_lib::TriKey> keys;
  std::vector<QString> labels;
  std::vector<std::string> units;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : finder.FindColumns(expression)) {
    keys.push_back(pColumn->GetTriKey());
    labels.push_back(utilities::ToCString(pColumn->GetLabel(false)));
    units.push_back(pColumn->GetUnitsText());
  }
  // Unchecks all while m_astrUnits still holds the former columns. That does no harm to the limit:
  // the record is empty, so OnChecksChanged finds no units and enables every row.
  SetItemCount(static_cast<int>(keys.size()));
  for (std::size_t n = 0; n < labels.size(); ++n) {
    SetItemText(static_cast<int>(n), labels[n]);
  }
  m_akColumns = std::move(keys);
  m_astrUnits = std::move(units);
}

bool CLegacyCheckboxListOfColumns::CheckColumnKeys(const std::vector<aeolyx_engine_lib::TriKey>& keys) {
  // Also lifts a units limit, since no units are checked afterwards; otherwise SetCheck would skip
  // keys whose items it had disabled.
  UncheckAll();
  bool bFound = false;
  for (const auto& key : keys) {
    // The call stands before the ||, or the first key found would keep the later ones from being
    // checked.
    bFound = CheckColumnKey(key) || bFound;
  }
  OnChecksChanged();
  return bFound;
}

// True means that the key is in the list, not that its box is now checked: a disabled item is
// skipped by SetCheck.
bool CLegacyCheckboxListOfColumns::CheckColumnKey(const aeolyx_engine_lib::TriKey& key) {
  const auto it = std::find(m_akColumns.begin(), m_akColumns.end(), key);
  if (it == m_akColumns.end()) {
    return false;
  }
  SetCheck(static_cast<int>(it - m_akColumns.begin()), true, false);
  return true;
}

std::vector<aeolyx_engine_lib::TriKey> CLegacyCheckboxListOfColumns::GetCheckedColumnKeys() const {
  std::vector<aeolyx_engine_lib::TriKey> keys;
  for (const int index : GetCheckedItems()) {
    if (index < static_cast<int>(m_akColumns.size())) {
      keys.push_back(m_akColumns[static_cast<std::size_t>(index)]);
    }
  }
  return keys;
}

std::vector<std::string> CLegacyCheckboxListOfColumns::GetCheckedUnitsTexts() const {
  std::vector<std::string> units;
  if (static_cast<int>(m_astrUnits.size()) != GetItemCount()) {
    return units;
  }
  // Follows the order of checking: a C column checked before an m/s column gives {C, m/s},
  // wherever the two stand in the list.
  for (const int index : GetCheckOrder()) {
    const std::string& text = m_astrUnits[static_cast<std::size_t>(index)];
    if (std::find(units.begin(), units.end(), text) == units.end()) {
      units.push_back(text);
    }
  }
  return units;
}

// Below the limit every item is available; once it is reached, only items in the units checked
// first are. With a limit of 2 and m/s and C checked, a column in V is disabled and another in m/s
// is not. Only availability changes here, never a tick.
void CLegacyCheckboxListOfColumns::OnChecksChanged() {
  if (m_nMaxUnits <= 0) {
    return;
  }
  const std::vector<std::string> units = GetCheckedUnitsTexts();
  if (static_cast<int>(units.size()) < m_nMaxUnits) {
    for (int n = 0; n < GetItemCount(); ++n) {
      SetItemDisabledByLimit(n, false);
    }
    return;
  }
  if (static_cast<int>(m_astrUnits.size()) != GetItemCount()) {
    return;
  }
  // Within the vector, because at this point it holds at least m_nMaxUnits entries.
  const auto allowedEnd = units.begin() + m_nMaxUnits;
  for (int n = 0; n < GetItemCount(); ++n) {
    const bool bAllowed = std::find(units.begin(), allowedEnd, m_astrUnits[static_cast<std::size_t>(n)]) != allowedEnd;
    SetItemDisabledByLimit(n, !bAllowed);
  }
}

// The range holds at least the clicked index, so front() is valid.
std::vector<int> CLegacyCheckboxListOfColumns::FilterRange(bool /*bChecked*/, const std::vector<int>& range) {
  // The clicked box toggled itself; record it as a plain click would, so
  // the list's record matches what the box shows.
  return {range.front()};
}

}  // namespace ui
