/*
 * Turns one coordinate, the boundary y, into three rectangles: the two panes and the band that
 * catches the mouse. SetPanes, a resize and a finished drag all end in SetSplit, which recomputes
 * the rectangles and places the panes. m_nBottomHeight is the height wanted and changes only in
 * SetPanes and on release, so a resize that squeezes the lower pane does not lose it.
 */
#include "widgets/controls/splitter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <algorithm>

#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

constexpr const char* kHeightEntry = "HorizSplitPos";

}  // namespace

CSSplitter::CSSplitter(int nID, QWidget* pParent)
    : QWidget(pParent), m_nID(nID), m_pGhost(new QRubberBand(QRubberBand::Line, this)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

CSSplitter::~CSSplitter() { SaveSplit(); }

std::string CSSplitter::ProfileSection() const { return "splt\\init_h" + std::to_string(m_nID); }

// The splitter needs its size first: the default height and the boundary both come from height().
// The minimums are reset here, so other values must be set after this call.
void CSSplitter::SetPanes(QWidget* pTopPane, QWidget* pBottomPane) {
  m_pTopPane = pTopPane;
  m_pBottomPane = pBottomPane;
  m_nMinTop = 80;
  m_nMinBottom = 0;
  m_nBottomHeight = height() / 2;
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_nBottomHeight = utilities::ReadProfileInt(*pApplication, ProfileSection(), kHeightEntry, m_nBottomHeight);
  }
  // The inverse of SetSplit's arithmetic: for height 400, bar 3 and lower height 200, y is 400 - 1
  // - 200 = 199, and the lower pane starts at 200.
  SetSplit(height() - m_nBarWidth / 2 - m_nBottomHeight);
}

void CSSplitter::SetSplit(int y) {
  const int nWidth = width();
  // Wider than the gap between the panes: for y = 199 it covers rows 196 to 201, the gap rows 197
  // to 199.
  m_rectBar = QRect(0, y - m_nBarWidth, nWidth, 2 * m_nBarWidth);
  const int nBottomTop = y + m_nBarWidth / 2;
  m_rectBottom = QRect(0, nBottomTop, nWidth, std::max(0, height() - nBottomTop));
  m_rectTop = QRect(0, 0, nWidth, std::max(0, nBottomTop - m_nBarWidth));
  PlacePane(m_pTopPane, m_rectTop);
  PlacePane(m_pBottomPane, m_rectBottom);
}

void CSSplitter::PlacePane(QWidget* pPane, const QRect& rect) const {
  if (pPane == nullptr) {
    return;
  }
  // The rectangles are the splitter's; a pane may live in another parent.
  const QPoint origin = pPane->parentWidget() == this      ? QPoint(0, 0)
                       : pPane->parentWidget() == nullptr ? mapToGlobal(QPoint(0, 0))
                                                          : pPane->parentWidget()->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
  pPane->setGeometry(rect.translated(origin));
  pPane->update();
}

void CSSplitter::SaveSplit() const {
  // Also true before SetPanes, so destroying an unused splitter leaves the stored height alone.
  if (m_rectBottom.isEmpty()) {
    return;
  }
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, ProfileSection(), kHeightEntry, m_rectBottom.height());
  }
}

// The outer max lets the upper minimum win: at height 60 the result is 80, past the lower edge,
// and SetSplit gives the lower pane no height.
int CSSplitter::Clamp(int y) const { return std::max(std::min(y, height() - m_nMinBottom), m_nMinTop); }

bool CSSplitter::IsGhostShown() const { return m_pGhost->isVisible(); }

void CSSplitter::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  SetSplit(Clamp(height() - m_nBarWidth / 2 - m_nBottomHeight));
}

void CSSplitter::MoveGhost(int y) {
  m_pGhost->setGeometry(0, y - m_nBarWidth / 2, width(), m_nBarWidth);
  m_pGhost->show();
}

void CSSplitter::mousePressEvent(QMouseEvent* pEvent) {
  const QPoint point = pEvent->position().toPoint();
  if (pEvent->button() == Qt::LeftButton && m_rectBar.contains(point)) {
    m_pPrevFocus = QApplication::focusWidget();
    m_bDragging = true;
    MoveGhost(m_rectBar.top() + m_nBarWidth);
    setFocus(Qt::MouseFocusReason);
    setCursor(Qt::SizeVerCursor);
  }
  QWidget::mousePressEvent(pEvent);
}

void CSSplitter::mouseMoveEvent(QMouseEvent* pEvent) {
  const QPoint point = pEvent->position().toPoint();
  if (m_bDragging) {
    MoveGhost(Clamp(point.y()));
  } else if (m_rectBar.contains(point)) {
    setCursor(Qt::SizeVerCursor);
  } else {
    unsetCursor();
  }
  QWidget::mouseMoveEvent(pEvent);
}

void CSSplitter::mouseReleaseEvent(QMouseEvent* pEvent) {
  // Already false after Escape, so the release that follows moves nothing.
  if (m_bDragging) {
    EndDrag();
    SetSplit(Clamp(pEvent->position().toPoint().y()));
    m_nBottomHeight = m_rectBottom.height();
  }
  QWidget::mouseReleaseEvent(pEvent);
}

void CSSplitter::keyPressEvent(QKeyEvent* pEvent) {
  if (pEvent->key() == Qt::Key_Escape && m_bDragging) {
    EndDrag();
    // The QPointer turns null if that widget was destroyed during the drag.
    if (m_pPrevFocus != nullptr) {
      m_pPrevFocus->setFocus();
    }
  }
  QWidget::keyPressEvent(pEvent);
}

void CSSplitter::EndDrag() {
  m_pGhost->hide();
  m_bDragging = false;
  unsetCursor();
}

}  // namespace ui
