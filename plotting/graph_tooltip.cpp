/*
 * Shows a small text window beside the cursor when it is near one of the given marks, and hides it
 * otherwise. TrackCursor picks the mark and its text, ShowAt measures the text and places the
 * window, and paintEvent draws the frame. The last two must agree on the font and on the margins
 * of 7 and 2 pixels, or the frame no longer fits the window.
 */
#include "plotting/graph_tooltip.h"

#include <QPalette>
#include <cstdlib>

namespace plotting {
namespace {

using platform::ToColorRef;

// Tests a square, not a circle, and excludes its edge: a distance of exactly kNearPixels on either
// axis is not near.
bool IsNear(platform::SDrawPoint p, platform::SDrawPoint cursor) {
  return std::abs(p.x - cursor.x) < CGraphToolTip::kNearPixels && std::abs(p.y - cursor.y) < CGraphToolTip::kNearPixels;
}

}  // namespace

CGraphToolTip::CGraphToolTip(QWidget* pOwner)
    : QWidget(pOwner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_pOwner(pOwner),
      m_font{platform::kProgramFontFace, 15, false, false, false, 0} {
  setAttribute(Qt::WA_ShowWithoutActivating);
}

CGraphToolTip::~CGraphToolTip() = default;

void CGraphToolTip::ShowAt(platform::SDrawPoint anchor) {
  m_ptAnchor = anchor;
  const platform::SDrawSize size = platform::MeasureText(m_font, m_sText);
  QPoint origin(anchor.x, anchor.y);
  if (m_pOwner != nullptr) {
    // The anchor is in the owner's coordinates, while a tooltip window is placed in screen
    // coordinates. Without an owner the anchor is used as it is.
    origin = m_pOwner->mapToGlobal(origin);
  }
  setGeometry(origin.x() + 1, origin.y() + 1, size.cx + 7, size.cy + 2);
  show();
  raise();
  update();
}

void CGraphToolTip::HideTip() {
  hide();
  m_bVisible = false;
}

void CGraphToolTip::TrackCursor(const std::vector<SGraphToolTipMark>& marks, platform::SDrawPoint cursor) {
  for (const SGraphToolTipMark& mark : marks) {
    if (!IsNear(mark.first, cursor) && !IsNear(mark.second, cursor)) {
      continue;
    }
    std::string text = mark.text;
    // For a text of blanks only, the search gives npos, npos + 1 wraps to 0 and everything is
    // erased, so no tip appears. "Ab \n" gives 1 and is cut from index 2.
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    m_sText = text;
    HideTip();
    if (!m_sText.empty()) {
      m_bVisible = true;
      ShowAt(cursor);
    }
    // The first near mark settles it, even if its text was blank; later marks are not tried.
    return;
  }
  HideTip();
}

void CGraphToolTip::paintEvent(QPaintEvent*) {
  platform::CDrawContext dc(*this);
  dc.SelectFont(m_font);
  const platform::SDrawSize size = dc.GetTextExtent(m_sText);
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.SelectBrush(platform::SBrush::Solid(ToColorRef(palette().color(QPalette::ToolTipBase))));
  dc.SelectPen({platform::EPenStyle::Solid, 1, platform::MakeColorRef(0, 0, 0)});
  dc.Rectangle({0, 0, size.cx + 7, size.cy + 2});
  dc.SetTextColor(ToColorRef(palette().color(QPalette::ToolTipText)));
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.TextOut(3, 1, m_sText);
}

}  // namespace plotting
