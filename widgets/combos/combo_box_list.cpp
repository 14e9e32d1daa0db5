#include "widgets/combos/combo_box_list.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"

namespace ui {
namespace {

QFont PanelFont() {
  QFont font(QStringLiteral("MS Shell Dlg 2"));
  font.setPointSize(8);
  return font;
}

}  // namespace

CComboBoxListBase::CComboBoxListBase(QWidget* pParent, int nMinLabelWidth)
    : QWidget(pParent), m_nMinLabelWidth(nMinLabelWidth), m_pScrollBar(new QScrollBar(Qt::Vertical, this)) {
  setFont(PanelFont());
  setFocusPolicy(Qt::StrongFocus);
  SetControlID(*m_pScrollBar, IDC_COMBO_LIST_SCROLLBAR);
  m_pScrollBar->hide();
  connect(m_pScrollBar, &QScrollBar::valueChanged, this, [this](int nValue) {
    if (nValue != m_nFirstVisible) {
      ScrollTo(nValue);
    }
  });
  LayOut();
}

CComboBoxListBase::~CComboBoxListBase() = default;

std::shared_ptr<CComboBoxListBase::SRow> CComboBoxListBase::MakeRow(int nIndex) {
  auto pRow = std::make_shared<SRow>();
  pRow->m_pCombo = MakeCombo();
  pRow->m_pCombo->setParent(this);
  SetControlID(*pRow->m_pCombo, IDC_COMBO_LIST_FIRST_COMBO + nIndex);
  pRow->m_pCombo->setFont(font());
  pRow->m_pCombo->setGeometry(100, 100, 400, 400);
  pRow->m_pCombo->hide();
  pRow->m_pLabel = new CColorStatic(this);
  SetControlID(*pRow->m_pLabel, IDC_COMBO_LIST_FIRST_LABEL + nIndex);
  pRow->m_pLabel->setFont(font());
  pRow->m_pLabel->setGeometry(100, 100, 400, 400);
  pRow->m_pLabel->hide();
  // The user's choices only: refills made by the program tell nothing.
  QComboBox* pCombo = pRow->m_pCombo;
  connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
    NotifySelChange(GetControlID(*pCombo) - IDC_COMBO_LIST_FIRST_COMBO);
  });
  return pRow;
}

void CComboBoxListBase::SetRowCount(int nCount) {
  nCount = std::max(0, nCount);
  while (GetRowCount() > nCount) {
    const std::shared_ptr<SRow> pRow = m_aRows.back();
    m_aRows.pop_back();
    delete pRow->m_pCombo;
    delete pRow->m_pLabel;
  }
  while (GetRowCount() < nCount) {
    m_aRows.push_back(MakeRow(GetRowCount()));
  }
  LayOut();
  FitDroppedWidth(GetRowCount() - 1);
}

void CComboBoxListBase::Reset() {
  SetRowCount(0);
  m_nFirstVisible = 0;
  m_nVisibleRows = 0;
  m_layout = SLayout();
  LayOut();
}

void CComboBoxListBase::EnableAll(bool bEnable) {
  for (const std::shared_ptr<SRow>& pRow : m_aRows) {
    pRow->m_pCombo->setEnabled(bEnable);
    pRow->m_pLabel->setEnabled(bEnable);
  }
  setEnabled(bEnable);
}

void CComboBoxListBase::FitDroppedWidth(int nRow) {
  if (nRow < 0 || nRow >= GetRowCount()) {
    return;
  }
  QComboBox& combo = *m_aRows[static_cast<std::size_t>(nRow)]->m_pCombo;
  const QFontMetrics metrics(combo.font());
  int nNeeded = 0;
  for (int n = 0; n < combo.count(); ++n) {
    nNeeded = std::max(nNeeded, metrics.horizontalAdvance(combo.itemText(n)) + metrics.averageCharWidth() + 5);
  }
  if (combo.view()->minimumWidth() < nNeeded) {
    combo.view()->setMinimumWidth(nNeeded);
  }
}

void CComboBoxListBase::FocusRow(int nRow) {
  if (nRow >= 0 && nRow < GetRowCount()) {
    m_aRows[static_cast<std::size_t>(nRow)]->m_pCombo->setFocus();
  }
}

void CComboBoxListBase::LayOut() {
  const int nRows = GetRowCount();
  m_nVisibleRows = std::min(height() / m_layout.m_nRowHeight, nRows);
  if (m_nFirstVisible + m_nVisibleRows > nRows) {
    m_nFirstVisible = nRows - m_nVisibleRows;
  }
  int nWidest = m_nMinLabelWidth;
  const QFontMetrics metrics(font());
  for (const std::shared_ptr<SRow>& pRow : m_aRows) {
    nWidest = std::max(nWidest, metrics.horizontalAdvance(pRow->m_pLabel->text()));
  }
  m_nLabelWidth = std::min(width() / 2, nWidest * 8 / 7) + m_layout.m_nExtraLabelWidth + 5;
  m_bScrollBarShown = m_nVisibleRows < nRows;
  {
    const QSignalBlocker blocker(m_pScrollBar);
    m_pScrollBar->setRange(0, std::max(0, nRows - 1 - (m_nVisibleRows > 0 ? m_nVisibleRows - 1 : 0)));
    m_pScrollBar->setPageStep(std::max(1, m_nVisibleRows));
    m_pScrollBar->setValue(m_nFirstVisible);
  }
  m_pScrollBar->setGeometry(width() - m_layout.m_nRightMargin - m_layout.m_nScrollBarWidth, 0,
                            m_layout.m_nScrollBarWidth, height());
  m_pScrollBar->setVisible(m_bScrollBarShown);
  PlaceRows();
}

void CComboBoxListBase::PlaceRows() {
  for (const std::shared_ptr<SRow>& pRow : m_aRows) {
    pRow->m_pCombo->hide();
    pRow->m_pLabel->hide();
  }
  int nSpace = width() - m_layout.m_nRightMargin - m_layout.m_nLeftMargin - m_nLabelWidth;
  if (m_bScrollBarShown) {
    nSpace -= m_layout.m_nScrollBarWidth + 1;
  }
  const int nComboWidth = std::max(0, std::min(m_layout.m_nMaxComboWidth, nSpace));
  for (int k = 0; k < m_nVisibleRows; ++k) {
    const int nRow = m_nFirstVisible + k;
    if (nRow < 0 || nRow >= GetRowCount()) {
      continue;
    }
    SRow& row = *m_aRows[static_cast<std::size_t>(nRow)];
    const int nTop = 3 + k * m_layout.m_nRowHeight;
    // A drop-down list is as high as its face needs, at least the given
    // height.
    const int nComboHeight = std::max(m_layout.m_nComboHeight, row.m_pCombo->sizeHint().height());
    row.m_pCombo->setGeometry(m_nLabelWidth + 5, nTop, nComboWidth, std::min(nComboHeight, m_layout.m_nRowHeight - 2));
    row.m_pLabel->setGeometry(m_layout.m_nLeftMargin, nTop + m_layout.m_nLabelOffset,
                              m_nLabelWidth - m_layout.m_nLeftMargin, m_layout.m_nLabelHeight);
    row.m_pCombo->show();
    row.m_pLabel->show();
  }
  update();
}

void CComboBoxListBase::ScrollTo(int nFirstRow) {
  m_nFirstVisible = std::clamp(nFirstRow, 0, std::max(0, GetRowCount() - m_nVisibleRows));
  {
    const QSignalBlocker blocker(m_pScrollBar);
    m_pScrollBar->setValue(m_nFirstVisible);
  }
  PlaceRows();
}

void CComboBoxListBase::resizeEvent(QResizeEvent* /*pEvent*/) {
  if (!m_aRows.empty()) {
    LayOut();
  }
}

void CComboBoxListBase::wheelEvent(QWheelEvent* pEvent) {
  const int nDelta = pEvent->angleDelta().y();
  if (nDelta > 0) {
    ScrollTo(m_nFirstVisible - 1);
  } else if (nDelta < 0) {
    ScrollTo(m_nFirstVisible + 1);
  }
  pEvent->accept();
}

void CComboBoxListBase::keyPressEvent(QKeyEvent* pEvent) {
  const bool bControl = (pEvent->modifiers() & Qt::ControlModifier) != 0;
  switch (pEvent->key()) {
    case Qt::Key_Up: ScrollTo(m_nFirstVisible - 1); break;
    case Qt::Key_Down: ScrollTo(m_nFirstVisible + 1); break;
    case Qt::Key_Home:
      if (bControl) {
        ScrollTo(0);
      }
      break;
    case Qt::Key_End:
      if (bControl) {
        ScrollTo(GetRowCount() - m_nVisibleRows);
      }
      break;
    default: break;
  }
  QWidget::keyPressEvent(pEvent);
}

CComboBoxOfIntegers* CComboBoxList::MakeCombo() { return new CComboBoxOfIntegers(); }

void CComboBoxList::NotifySelChange(int nRow) {
  if (m_pCallback != nullptr) {
    m_pCallback->OnComboBoxListSelChange(nRow);
  }
}

void CComboBoxList::AddRow(const std::string& label, const std::vector<std::pair<std::string, int>>& entries) {
  m_aRows.push_back(MakeRow(GetRowCount()));
  SetRow(GetRowCount() - 1, label, entries);
  LayOut();
  FitDroppedWidth(GetRowCount() - 1);
}

void CComboBoxList::SetRow(int nRow, const std::string& label,
                           const std::vector<std::pair<std::string, int>>& entries) {
  SRow& row = *m_aRows.at(static_cast<std::size_t>(nRow));
  row.m_pLabel->setText(QString::fromStdString(label));
  const QSignalBlocker blocker(row.m_pCombo);
  row.m_pCombo->clear();
  for (const auto& [text, nValue] : entries) {
    row.m_pCombo->AddItem(text, nValue);
  }
  row.m_pCombo->setCurrentIndex(-1);
}

CComboBoxOfIntegers* CComboBoxList::GetRowCombo(int nRow) const {
  return nRow >= 0 && nRow < GetRowCount() ? m_aRows[static_cast<std::size_t>(nRow)]->m_pCombo : nullptr;
}

int CComboBoxList::GetRowChoice(int nRow) const {
  std::int64_t value = -1;
  const CComboBoxOfIntegers* pCombo = GetRowCombo(nRow);
  return pCombo != nullptr && pCombo->GetSelectedItemData(value) ? static_cast<int>(value) : -1;
}

std::vector<int> CComboBoxList::GetAllChoices() const {
  std::vector<int> choices;
  for (int n = 0; n < GetRowCount(); ++n) {
    choices.push_back(GetRowChoice(n));
  }
  return choices;
}

CComboBoxOfIntegers* CComboBoxListOfColumns::MakeCombo() { return new CComboBoxOfColumns(); }

void CComboBoxListOfColumns::NotifySelChange(int nRow) {
  if (m_pCallback != nullptr) {
    m_pCallback->OnComboBoxListSelChange(nRow);
  }
}

CComboBoxOfColumns* CComboBoxListOfColumns::GetRowCombo(int nRow) const {
  return nRow >= 0 && nRow < GetRowCount()
             ? static_cast<CComboBoxOfColumns*>(m_aRows[static_cast<std::size_t>(nRow)]->m_pCombo)
             : nullptr;
}

void CComboBoxListOfColumns::SetRow(int nRow, const std::string& label,
                                    const aeolyx_engine_lib::CWorkbook* pWorkbook,
                                    const std::vector<CComboBoxOfColumns::CColumnOption>& options, bool bLayOut) {
  CComboBoxOfColumns* pCombo = GetRowCombo(nRow);
  m_aRows.at(static_cast<std::size_t>(nRow))->m_pLabel->setText(QString::fromStdString(label));
  pCombo->SetOptions(pWorkbook, options);
  if (bLayOut) {
    LayOut();
  }
}

CComboBoxOfColumns::CColumnOption CComboBoxListOfColumns::GetRowOption(int nRow) const {
  const CComboBoxOfColumns* pCombo = GetRowCombo(nRow);
  return pCombo != nullptr ? pCombo->GetSelectedOption() : CComboBoxOfColumns::CColumnOption();
}

std::vector<CComboBoxOfColumns::CColumnOption> CComboBoxListOfColumns::GetAllRowOptions() const {
  std::vector<CComboBoxOfColumns::CColumnOption> options;
  for (int n = 0; n < GetRowCount(); ++n) {
    options.push_back(GetRowOption(n));
  }
  return options;
}

}  // namespace ui
