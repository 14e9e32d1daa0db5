#pragma once
// For tests of windows in the program's font: the font installed while a
// guard lives, and the texts of a window's shown labels, buttons, combo
// boxes, edits and bevel-line captions that do not fit the room they have
// on the screen, and those of its grids' and lists' cells that do not fit
// their columns.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTextDocument>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gridkit/ug_ctrl.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/lists/reasonable_header_ctrl.h"
#include "widgets/status/window_layout.h"

namespace ui::testing {

// The application's font is the program's while it lives, as the program
// sets it for all its windows.
class CProgramFontGuard {
 public:
  CProgramFontGuard() : m_previousFont(QApplication::font()) { QApplication::setFont(GetProgramFont()); }
  ~CProgramFontGuard() { QApplication::setFont(m_previousFont); }
  CProgramFontGuard(const CProgramFontGuard&) = delete;
  CProgramFontGuard& operator=(const CProgramFontGuard&) = delete;

 private:
  const QFont m_previousFont;
};

// The text as shown: "&&" is an ampersand, a single "&" marks the mnemonic.
inline QString ShownText(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The width of the widest line of a text in the widget's font.
inline int TextWidth(const QWidget& widget, const QString& text) {
  int nWidest = 0;
  for (const QString& line : ShownText(text).split(QLatin1Char('\n'))) {
    nWidest = std::max(nWidest, widget.fontMetrics().horizontalAdvance(line));
  }
  return nWidest;
}

inline std::string DescribeCut(const QWidget& widget, const QString& text, int nNeeds, int nHas) {
  return std::string(widget.metaObject()->className()) + " \"" + text.toStdString() + "\" needs " +
         std::to_string(nNeeds) + " px, has " + std::to_string(nHas);
}

// How much of the widget's width its parents hide up to the window: a
// control reaching past its parent's right edge is cut there. Across
// only: a control below its parent's bottom cuts no text across. A scroll
// area's viewport hides nothing: its user scrolls to what lies beyond.
inline int HiddenWidth(const QWidget& widget, const QWidget& window) {
  int nLeft = 0;
  int nRight = widget.width();
  for (const QWidget* pChild = &widget; pChild != &window && pChild->parentWidget() != nullptr;
       pChild = pChild->parentWidget()) {
    const auto* pArea = dynamic_cast<const QAbstractScrollArea*>(pChild->parentWidget()->parentWidget());
    if (pArea != nullptr && pArea->viewport() == pChild->parentWidget()) {
      break;
    }
    nLeft = std::max(nLeft + pChild->x(), 0);
    nRight = std::min(nRight + pChild->x(), pChild->parentWidget()->width());
  }
  return widget.width() - std::max(0, nRight - nLeft);
}

// A label's text against its inside (by height for a wrapping one; an
// elided one with its whole text in its tooltip fits), a
// bevel line's caption as drawn, a button's against its size hint
// (indicator and margins with the text), every item of a combo box (with
// its icon) against its edit field as the style draws it there, an edit's
// text (with its cursor, a path aside) against the room inside its frame
// and margins; each less what its parents hide.
inline std::vector<std::string> CutTexts(const QWidget& window) {
  std::vector<std::string> cut;
  for (const QLabel* pLabel : window.findChildren<QLabel*>()) {
    if (!pLabel->isVisibleTo(&window) || pLabel->text().isEmpty() || Qt::mightBeRichText(pLabel->text())) {
      continue;
    }
    const int nHidden = HiddenWidth(*pLabel, window);
    if (const auto* pLine = dynamic_cast<const cdxCRotBevelLine*>(pLabel)) {
      const cdxCRotBevelLine::SGeometry g = pLine->GetGeometry();
      const int nHas = std::min(g.m_rectCaption.width(), pLine->width() - nHidden - g.m_rectCaption.left());
      if (pLine->GetShownCaption() != g.m_strCaption || (g.m_nAngle == 0 && nHas < g.m_rectCaption.width())) {
        cut.push_back(DescribeCut(*pLine, g.m_strCaption, g.m_rectCaption.width(), nHas) + " as \"" +
                      pLine->GetShownCaption().toStdString() + "\"");
      }
      continue;
    }
    // An elided text is whole in the label's tooltip, or cut.
    if (const QString shown = pLabel->text();
        shown.endsWith(QChar(0x2026)) && !pLabel->toolTip().startsWith(shown.chopped(1))) {
      cut.push_back(std::string(pLabel->metaObject()->className()) + " \"" + shown.toStdString() +
                    "\" elided, not whole in its tooltip");
      continue;
    }
    const QRect inside = pLabel->contentsRect().marginsRemoved(
        QMargins(pLabel->margin(), pLabel->margin(), pLabel->margin(), pLabel->margin()));
    if (pLabel->wordWrap()) {
      const int nNeeds = pLabel->heightForWidth(pLabel->width() - nHidden);
      if (nNeeds > pLabel->height()) {
        cut.push_back(DescribeCut(*pLabel, pLabel->text(), nNeeds, pLabel->height()) + " rows");
      }
      continue;
    }
    const int nNeeds = TextWidth(*pLabel, pLabel->text());
    if (nNeeds > inside.width() - nHidden) {
      cut.push_back(DescribeCut(*pLabel, pLabel->text(), nNeeds, inside.width() - nHidden));
    }
  }
  for (const QAbstractButton* pButton : window.findChildren<QAbstractButton*>()) {
    if (!pButton->isVisibleTo(&window) || pButton->text().isEmpty()) {
      continue;
    }
    const int nHidden = HiddenWidth(*pButton, window);
    // A push button's hint has a least width of its own: its text must fit
    // the room the style leaves inside its frame.
    if (qobject_cast<const QPushButton*>(pButton) != nullptr) {
      QStyleOptionButton option;
      option.initFrom(pButton);
      option.text = pButton->text();
      const int nRoom =
          pButton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, pButton).width() - nHidden;
      const int nIcon = pButton->icon().isNull() ? 0 : pButton->iconSize().width() + 4;
      const int nNeeds = TextWidth(*pButton, pButton->text()) + nIcon;
      if (nNeeds > nRoom) {
        cut.push_back(DescribeCut(*pButton, pButton->text(), nNeeds, nRoom));
      }
    } else if (pButton->sizeHint().width() > pButton->width() - nHidden) {
      cut.push_back(DescribeCut(*pButton, pButton->text(), pButton->sizeHint().width(), pButton->width() - nHidden));
    }
  }
  for (const QComboBox* pCombo : window.findChildren<QComboBox*>()) {
    if (!pCombo->isVisibleTo(&window)) {
      continue;
    }
    QStyleOptionComboBox option;
    option.initFrom(pCombo);
    option.editable = pCombo->isEditable();
    const int nField =
        pCombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, pCombo).width() -
        HiddenWidth(*pCombo, window) - 2;  // the style draws the text a pixel in from either side
    for (int n = 0; n < pCombo->count(); ++n) {
      const int nIcon = pCombo->itemIcon(n).isNull() ? 0 : pCombo->iconSize().width() + 4;
      const int nNeeds = pCombo->fontMetrics().horizontalAdvance(pCombo->itemText(n)) + nIcon;
      if (nNeeds > nField) {
        cut.push_back(DescribeCut(*pCombo, pCombo->itemText(n), nNeeds, nField));
      }
    }
  }
  for (const QLineEdit* pEdit : window.findChildren<QLineEdit*>()) {
    // A path is as long as the user's folders make it: no room fits every
    // one, and its edit scrolls.
    if (!pEdit->isVisibleTo(&window) || pEdit->displayText().isEmpty() ||
        QDir::isAbsolutePath(pEdit->displayText())) {
      continue;
    }
    QStyleOptionFrame option;
    option.initFrom(pEdit);
    option.lineWidth =
        pEdit->hasFrame() ? pEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, pEdit) : 0;
    const QRect contents = pEdit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, pEdit)
                               .marginsRemoved(pEdit->textMargins());
    // Two pixels either side inside the contents, and the cursor after the text.
    const int nRoom = contents.width() - 4 - HiddenWidth(*pEdit, window);
    const int nNeeds = pEdit->fontMetrics().horizontalAdvance(pEdit->displayText()) + 1;
    if (nNeeds > nRoom) {
      cut.push_back(DescribeCut(*pEdit, pEdit->displayText(), nNeeds, nRoom));
    }
  }
  return cut;
}

// The texts of a shown grid's cells that its columns cut: every heading
// row, every row-heading column and the first data rows (the text as the
// grid draws it, on one line, two pixels in from either side; a merged
// cell over the width of its columns; an upward text against its row's
// height). A hidden column (1 pixel or less) shows nothing to cut.
inline std::vector<std::string> CutGridTexts(const platform::gridkit::CUGCtrl& grid, int nDataRows = 200) {
  std::vector<std::string> cut;
  constexpr int kMargins = 4;
  const int nLastRow = std::min(grid.GetNumberOfRows(), nDataRows) - 1;
  for (int row = -grid.GetNumberOfHeadingRows(); row <= nLastRow; ++row) {
    for (int col = -grid.GetNumberOfRowHeadingColumns(); col < grid.GetNumberOfColumns(); ++col) {
      const platform::gridkit::CUGCell& cell = grid.GetCell(col, row);
      QString text = cell.GetDisplayText();
      text.replace(QLatin1Char('\n'), QLatin1Char(' '));
      if (text.trimmed().isEmpty() || !grid.IsColumnShown(col)) {
        continue;
      }
      int nWidth = grid.GetColumnWidth(col);
      int nHeight = grid.GetRowHeight(row);
      if (const platform::gridkit::SUGRange* pJoin = grid.FindJoin(col, row)) {
        if (pJoin->m_iStartCol != col || pJoin->m_iStartRow != row) {
          continue;
        }
        nWidth = 0;
        for (int joined = pJoin->m_iStartCol; joined <= pJoin->m_iEndCol; ++joined) {
          nWidth += grid.GetColumnWidth(joined);
        }
        nHeight = 0;
        for (int joined = pJoin->m_iStartRow; joined <= pJoin->m_iEndRow; ++joined) {
          nHeight += grid.GetRowHeight(joined);
        }
      }
      const int nFont = cell.IsPropertySet(platform::gridkit::CUGCell::FONT) ? cell.GetFont() : -1;
      const platform::gridkit::SUGFont* pFont = grid.GetFont(nFont);
      const bool bUpwards = pFont != nullptr && pFont->m_iEscapement == 900;
      const int nNeeds = QFontMetrics(grid.GetQFont(nFont)).horizontalAdvance(text);
      const int nHas = (bUpwards ? nHeight : nWidth) - kMargins;
      if (nNeeds > nHas) {
        cut.push_back("grid cell " + std::to_string(col) + "," +
                      std::to_string(row) + " \"" + text.toStdString() + "\" needs " + std::to_string(nNeeds) +
                      " px, has " + std::to_string(nHas));
      }
    }
  }
  return cut;
}

// The cut texts of every shown grid of the window.
inline std::vector<std::string> CutGridTexts(const QWidget& window) {
  std::vector<std::string> cut;
  // The grid has no meta-object of its own: found by its type.
  for (const QAbstractScrollArea* pArea : window.findChildren<QAbstractScrollArea*>()) {
    const auto* pGrid = dynamic_cast<const platform::gridkit::CUGCtrl*>(pArea);
    if (pGrid != nullptr && pGrid->isVisibleTo(&window) && pGrid->width() > 0) {
      const std::vector<std::string> found = CutGridTexts(*pGrid);
      cut.insert(cut.end(), found.begin(), found.end());
    }
  }
  return cut;
}

// The texts of a shown list's cells that its columns cut: each line of
// every heading against its section (the header's margins aside), and the
// first rows' cells as the view draws them (the style's text margin on
// either side, a check box's indicator beside a checkable one). A hidden
// column shows nothing to cut.
inline std::vector<std::string> CutListTexts(const QWidget& window, int nRows = 200) {
  std::vector<std::string> cut;
  for (const QTableWidget* pList : window.findChildren<QTableWidget*>()) {
    if (!pList->isVisibleTo(&window)) {
      continue;
    }
    const QHeaderView& header = *pList->horizontalHeader();
    const QStyle& style = *pList->style();
    const int nHeaderMargin = style.pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int nTextMargin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pList) + 1;
    const int nIndicator = style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, pList);
    const auto report = [&](const QString& text, int nNeeds, int nHas) {
      if (nNeeds > nHas) {
        cut.push_back("list \"" + text.toStdString() + "\" needs " + std::to_string(nNeeds) + " px, has " +
                      std::to_string(nHas));
      }
    };
    for (int col = 0; col < pList->columnCount(); ++col) {
      const int nWidth = pList->columnWidth(col);
      if (pList->isColumnHidden(col) || nWidth <= 1) {
        continue;
      }
      if (const QTableWidgetItem* pHeading = header.isVisible() ? pList->horizontalHeaderItem(col) : nullptr) {
        const QString text = pHeading->text();
        const int nRoom = nWidth - 2 * nHeaderMargin;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
          report(line, header.fontMetrics().horizontalAdvance(line), nRoom);
        }
        // The text as the program's header draws it, shortened where it
        // finds no room.
        if (const auto* pOurs = dynamic_cast<const CReasonableHeaderCtrl*>(&header)) {
          if (const QString shown = pOurs->GetShownText(text, nWidth); shown != text) {
            cut.push_back("list heading \"" + text.toStdString() + "\" shown as \"" + shown.toStdString() + "\"");
          }
        }
      }
      for (int row = 0; row < std::min(pList->rowCount(), nRows); ++row) {
        const QTableWidgetItem* pItem = pList->item(row, col);
        if (pItem == nullptr || pItem->text().isEmpty()) {
          continue;
        }
        const bool bCheck = (pItem->flags() & Qt::ItemIsUserCheckable) != 0;
        report(pItem->text(),
               pList->fontMetrics().horizontalAdvance(pItem->text()) + (bCheck ? nIndicator + 2 * nTextMargin : 0),
               nWidth - 2 * nTextMargin);
      }
    }
  }
  return cut;
}

}  // namespace ui::testing
