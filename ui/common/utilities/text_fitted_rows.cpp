#include "ui/common/utilities/text_fitted_rows.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>
#include <utility>

namespace utilities {
namespace {

// A row this close to the template's right edge was drawn to end there.
constexpr int kRightEdgeSnap = 6;

// A combo item's text width in the combo's font, measured once: the
// panels fit their rows to the same lists on every refresh, and shaping
// the texts each time was most of a refresh's own cost. Kept under the
// font itself: its key text took longer to make than the look-up.
int GetItemTextWidth(const QComboBox& combo, const QFont& font, const QString& text) {
  static QHash<std::pair<QFont, QString>, int> widths;
  std::pair<QFont, QString> key(font, text);
  const auto found = widths.constFind(key);
  if (found != widths.constEnd()) {
    return *found;
  }
  const int nWidth = combo.fontMetrics().horizontalAdvance(text);
  widths.insert(std::move(key), nWidth);
  return nWidth;
}

}  // namespace

int GetWidthForText(const QWidget& control) {
  if (const auto* pCombo = qobject_cast<const QComboBox*>(&control)) {
    QStyleOptionComboBox option;
    option.initFrom(pCombo);
    option.editable = pCombo->isEditable();
    const int nField =
        pCombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, pCombo).width();
    int nWidest = 0;
    const QFont& font = pCombo->font();
    for (int n = 0; n < pCombo->count(); ++n) {
      const int nIcon = pCombo->itemIcon(n).isNull() ? 0 : pCombo->iconSize().width() + 4;
      nWidest = std::max(nWidest, GetItemTextWidth(*pCombo, font, pCombo->itemText(n)) + nIcon);
    }
    // The frame and the arrow take the same room at every width; the style
    // draws the text a pixel in from either side of the field.
    return nWidest == 0 ? 0 : nWidest + 2 + pCombo->width() - nField;
  }
  if (const auto* pEdit = qobject_cast<const QLineEdit*>(&control)) {
    if (pEdit->displayText().isEmpty()) {
      return 0;
    }
    QStyleOptionFrame option;
    option.initFrom(pEdit);
    option.lineWidth =
        pEdit->hasFrame() ? pEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, pEdit) : 0;
    const QRect contents = pEdit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, pEdit)
                               .marginsRemoved(pEdit->textMargins());
    // The edit keeps two pixels free either side of its text, and the
    // cursor stands after it.
    const int nText = pEdit->fontMetrics().horizontalAdvance(pEdit->displayText()) + 1 + 4;
    return nText + pEdit->width() - contents.width();
  }
  if (const auto* pLabel = qobject_cast<const QLabel*>(&control)) {
    return pLabel->text().isEmpty() ? 0 : pLabel->sizeHint().width();
  }
  if (const auto* pButton = qobject_cast<const QAbstractButton*>(&control)) {
    return pButton->text().isEmpty() ? 0 : pButton->sizeHint().width();
  }
  // A date picker's hint holds its longest value in its format.
  if (qobject_cast<const QAbstractSpinBox*>(&control) != nullptr) {
    return control.sizeHint().width();
  }
  return 0;
}

void CTextFittedRows::AddRow(const std::vector<std::vector<QWidget*>>& cells, bool bStretchToRightEdge) {
  SRow& added = m_rows.emplace_back();
  added.m_bStretch = bStretchToRightEdge;
  std::vector<Cell>& row = added.m_cells;
  for (const std::vector<QWidget*>& controls : cells) {
    Cell& cell = row.emplace_back();
    for (QWidget* pControl : controls) {
      cell.push_back({pControl, pControl->x(), pControl->width()});
    }
  }
}

int CTextFittedRows::Fit(int nRight) {
  const auto templateRight = [](const Cell& cell) {
    int nRightEdge = 0;
    for (const SControl& control : cell) {
      nRightEdge = std::max(nRightEdge, control.m_nX + control.m_nWidth);
    }
    return nRightEdge;
  };
  int nTemplateRight = 0;
  for (const SRow& row : m_rows) {
    for (const Cell& cell : row.m_cells) {
      nTemplateRight = std::max(nTemplateRight, templateRight(cell));
    }
  }
  struct SPlaced {
    int m_nTemplateRight = 0;
    int m_nRight = 0;
  };
  std::vector<SPlaced> placed;
  int nWidest = 0;
  for (const SRow& row : m_rows) {
    SPlaced& rowPlaced = placed.emplace_back();
    int nShift = 0;
    for (const Cell& cell : row.m_cells) {
      const int nCellTemplateRight = templateRight(cell);
      int nCellRight = nCellTemplateRight;
      for (const SControl& control : cell) {
        const int nWidth = std::max(control.m_nWidth, GetWidthForText(*control.m_pControl));
        control.m_pControl->setGeometry(control.m_nX + nShift, control.m_pControl->y(), nWidth,
                                        control.m_pControl->height());
        nCellRight = std::max(nCellRight, control.m_nX + nWidth);
      }
      rowPlaced.m_nTemplateRight = std::max(rowPlaced.m_nTemplateRight, nCellTemplateRight);
      rowPlaced.m_nRight = std::max(rowPlaced.m_nRight, nCellRight + nShift);
      nShift += nCellRight - nCellTemplateRight;
    }
    nWidest = std::max(nWidest, rowPlaced.m_nRight);
  }
  const int nEdge = std::max(nWidest, nRight);
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    const SPlaced& rowPlaced = placed[r];
    if (!m_rows[r].m_bStretch || m_rows[r].m_cells.empty() ||
        rowPlaced.m_nTemplateRight < nTemplateRight - kRightEdgeSnap) {
      continue;
    }
    const int nStretch = nEdge - (nTemplateRight - rowPlaced.m_nTemplateRight) - rowPlaced.m_nRight;
    if (nStretch <= 0) {
      continue;
    }
    // The controls of the last cell that end it in the template.
    const Cell& last = m_rows[r].m_cells.back();
    const int nLastTemplateRight = templateRight(last);
    for (const SControl& control : last) {
      QWidget& widget = *control.m_pControl;
      if (control.m_nX + control.m_nWidth == nLastTemplateRight) {
        widget.resize(rowPlaced.m_nRight + nStretch - widget.x(), widget.height());
      }
    }
  }
  return nWidest;
}

}  // namespace utilities
