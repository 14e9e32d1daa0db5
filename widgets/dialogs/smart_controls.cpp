#include "widgets/dialogs/smart_controls.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>

namespace ui {

void InvalidateControlArea(QWidget& window, QWidget* pControl) {
  if (pControl == nullptr) {
    return;
  }
  window.update(QRect(pControl->mapTo(&window, QPoint(0, 0)), pControl->size()));
  pControl->update();
}

bool CSmartToolTipCtrl::AddTool(QWidget* pControl, const std::string& text) {
  if (pControl == nullptr) {
    return false;
  }
  pControl->setToolTip(QString::fromStdString(text));
  return true;
}

CSmartFont::CSmartFont(int nPixelHeight, bool bBold, int nAngleDegrees) {
  m_font.nHeight = -nPixelHeight;
  m_font.bBold = bBold;
  m_font.nEscapement = nAngleDegrees * 10;
}

QFont CSmartFont::ToQFont() const { return platform::ToQFont(m_font); }

CSmartTabCtrl::CSmartTabCtrl(QWidget* pParent) : QTabBar(pParent) {
  setFont(QApplication::font("QMenu"));
  // A click on a tab takes the focus, so that the keys (F1 for the page's
  // topic among them) go to the page it shows.
  setFocusPolicy(Qt::StrongFocus);
}

void CSmartTabCtrl::paintEvent(QPaintEvent* /*pEvent*/) {
  QPainter painter(this);
  const QColor buttonFace = palette().color(QPalette::Button);
  painter.setFont(font());
  for (int nTab = 0; nTab < count(); ++nTab) {
    QRect rect = tabRect(nTab);
    rect.setTop(rect.top() + kEdgeHeight);
    painter.fillRect(rect, buttonFace);
    if (nTab == currentIndex()) {
      rect.setTop(rect.top() - kEdgeHeight);
      // The text is centred in the rectangle: moving its top edge alone
      // would raise it by half the edge, so the bottom goes up too.
      rect.setBottom(rect.bottom() - kEdgeHeight);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, tabText(nTab));
  }
}

}  // namespace ui
