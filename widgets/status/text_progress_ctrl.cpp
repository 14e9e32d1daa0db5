/*
 * Keeps a range, a position, colours and a text, and paints them itself. SetPos is the one place
 * that limits the position; steps, deltas and marquee ticks all pass through it. Setting a range
 * neither repaints nor moves the position, so a new range shows at the next repaint. Painting
 * splits the inside into three parts, before, in and after the bar, and draws the same text
 * clipped to each, so its colour changes exactly at the bar's edges.
 */
#include "widgets/status/text_progress_ctrl.h"

#include <QPaintEvent>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

using platform::ColorRef;
using platform::SPixelRect;

// One direction for every marquee of the program: a tick of any of them
// may turn it for all.
int s_nMarqueeDirection = +1;

constexpr int kMarqueeTimer = 1;

ColorRef FromQColor(const QColor& c) { return platform::MakeColorRef(c.red(), c.green(), c.blue()); }

std::uint32_t PackRange(int nMin, int nMax) {
  // Each end keeps its low 16 bits: -1 becomes 0xFFFF and 70000 becomes 4464. The cast precedes
  // the shift because a large maximum shifted by 16 would not fit a signed int.
  return (static_cast<std::uint32_t>(nMax & 0xFFFF) << 16) | static_cast<std::uint32_t>(nMin & 0xFFFF);
}

}  // namespace

CTextProgressCtrl::CTextProgressCtrl(QWidget* pParent, bool bVertical)
    : QWidget(pParent), m_bVertical(bVertical), m_pMarqueeTimer(new QTimer(this)) {
  // Tells Qt not to erase the background before a paint, which avoids flicker, as paintEvent fills
  // the whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QObject::connect(m_pMarqueeTimer, &QTimer::timeout, this, [this] { OnTimer(kMarqueeTimer); });
}

CTextProgressCtrl::~CTextProgressCtrl() = default;

std::uint32_t CTextProgressCtrl::SetRange(std::uint16_t nMin, std::uint16_t nMax) { return SetRange32(nMin, nMax); }

std::uint32_t CTextProgressCtrl::SetRange32(int nMin, int nMax) {
  const std::uint32_t old = PackRange(m_nMin, m_nMax);
  m_nMin = nMin;
  m_nMax = nMax;
  return old;
}

int CTextProgressCtrl::GetRange(bool bMinimum) const { return bMinimum ? m_nMin : m_nMax; }

int CTextProgressCtrl::GetPositionLimit() const {
  if (!m_bMarquee) {
    return m_nMax;
  }
  // The marquee may run past the maximum by the block's share, so that the block can slide out at
  // the end: a maximum of 100 and a block of 20 % give 120.
  return static_cast<int>(((m_nMarqueePercent + 100.0) * m_nMax + 0.5) / 100.0);
}

int CTextProgressCtrl::SetPos(int nPos) {
  const int old = m_nPos;
  // The upper limit is applied last, so it wins if the range is reversed.
  m_nPos = std::min(std::max(nPos, m_nMin), GetPositionLimit());
  RepaintNow();
  return old;
}

int CTextProgressCtrl::DeltaPos(int nDelta) { return SetPos(m_nPos + nDelta); }

int CTextProgressCtrl::SetStep(int nStep) { return std::exchange(m_nStep, nStep); }

int CTextProgressCtrl::StepIt() {
  // Only going beyond an end wraps; landing on it does not. In 0 to 100, 95 + 10 gives 5, 3 - 10
  // gives 93, and 90 + 10 stays at 100.
  const int c = m_nPos + m_nStep;
  if (c > m_nMax) {
    return SetPos(m_nMin + (c - m_nMax));
  }
  if (c < m_nMin) {
    return SetPos(m_nMax - (m_nMin - c));
  }
  return SetPos(c);
}

ColorRef CTextProgressCtrl::SetBarColor(ColorRef color) { return ReplaceAndRepaint(m_crBar, color); }

ColorRef CTextProgressCtrl::SetBkColor(ColorRef color) { return ReplaceAndRepaint(m_crBackground, color); }

ColorRef CTextProgressCtrl::SetTextColor(ColorRef color) { return ReplaceAndRepaint(m_crText, color); }

ColorRef CTextProgressCtrl::SetTextOnBarColor(ColorRef color) { return ReplaceAndRepaint(m_crTextOnBar, color); }

ColorRef CTextProgressCtrl::Resolve(ColorRef stored, int role) const {
  // Looked up at each call, so a default colour follows later changes of the palette.
  return stored == CLR_DEFAULT ? FromQColor(palette().color(static_cast<QPalette::ColorRole>(role))) : stored;
}

ColorRef CTextProgressCtrl::GetBarColor() const { return Resolve(m_crBar, QPalette::Highlight); }
ColorRef CTextProgressCtrl::GetBkColor() const { return Resolve(m_crBackground, QPalette::Button); }
ColorRef CTextProgressCtrl::GetTextColor() const { return Resolve(m_crText, QPalette::WindowText); }
ColorRef CTextProgressCtrl::GetTextOnBarColor() const { return Resolve(m_crTextOnBar, QPalette::Base); }

bool CTextProgressCtrl::SetShowPercent(bool bShow) { return ReplaceAndRepaint(m_bShowPercent, bShow); }

int CTextProgressCtrl::SetTextAlign(int nAlign) { return ReplaceAndRepaint(m_nTextAlign, nAlign); }

int CTextProgressCtrl::SetMarqueePercent(int nPercent) {
  m_nMarqueePercent = nPercent;
  RepaintNow();
  // Answers the new percentage, where SetTextAlign and the colour setters answer the old value.
  return nPercent;
}

bool CTextProgressCtrl::SetMarquee(bool bOn, int nPeriodMs) {
  m_bShowPercent = false;
  m_bMarquee = bOn;
  if (bOn) {
    // Starting a timer that already runs restarts it with the new period.
    m_pMarqueeTimer->start(nPeriodMs);
  } else {
    m_pMarqueeTimer->stop();
  }
  RepaintNow();
  return bOn;
}

void CTextProgressCtrl::OnTimer(int nTimerId) {
  if (nTimerId != kMarqueeTimer) {
    return;
  }
  const int nPos = GetPos();
  // The direction turns before the move, so a tick at an end already leads inwards: at a limit of
  // 12 the next position is 11.
  if (s_nMarqueeDirection == +1 && nPos >= GetPositionLimit()) {
    s_nMarqueeDirection = -1;
  } else if (s_nMarqueeDirection == -1 && nPos <= m_nMin) {
    s_nMarqueeDirection = +1;
  }
  SetPos(nPos + s_nMarqueeDirection);
}

void CTextProgressCtrl::SetWindowText(const std::string& utf8Text) {
  m_strText = utf8Text;
  RepaintNow();
}

double CTextProgressCtrl::GetFraction() const {
  // Needs a minimum below the maximum; both callers test this first. In marquee mode the result
  // can exceed 1, such as 1.2 at position 120 of 100.
  return static_cast<double>(m_nPos - m_nMin) / static_cast<double>(m_nMax - m_nMin);
}

std::string CTextProgressCtrl::GetDisplayText() const {
  if (!m_bShowPercent || m_nMin >= m_nMax) {
    return m_strText;
  }
  // Adding 0.5 rounds to the nearest whole: 1 of 8 is 12.5 and shows as "13%".
  const std::string percent = std::to_string(static_cast<int>(GetFraction() * 100.0 + 0.5)) + "%";
  return m_strText.empty() ? percent : m_strText + " " + percent;
}

void CTextProgressCtrl::RepaintNow() {
  // repaint() paints before it returns, so progress shows even while the caller keeps the event
  // loop waiting. A hidden control paints when it is shown.
  if (isVisible()) {
    repaint();
  }
}

void CTextProgressCtrl::paintEvent(QPaintEvent* /*pEvent*/) {
  // An empty or reversed range paints nothing, not even the edge, and must not reach the division
  // in GetFraction.
  if (m_nMin >= m_nMax) {
    return;
  }
  platform::CDrawContext dc(*this);
  SPixelRect rect{0, 0, width(), height()};
  // A flat sunken edge, two pixels, inside which the bar lies.
  dc.FillSolidRect(rect, FromQColor(palette().color(QPalette::Dark)));
  // Each inset takes one pixel off every side, so 104 x 24 leaves 100 x 20 for the bar.
  rect = {rect.nLeft + 1, rect.nTop + 1, rect.nRight - 1, rect.nBottom - 1};
  dc.FillSolidRect(rect, FromQColor(palette().color(QPalette::Button)));
  rect = {rect.nLeft + 1, rect.nTop + 1, rect.nRight - 1, rect.nBottom - 1};
  if (rect.Width() <= 0 || rect.Height() <= 0) {
    return;
  }

  const double f = GetFraction();
  // Before the bar, the bar, after the bar (empty rectangles are skipped).
  SPixelRect before{};
  SPixelRect bar{};
  SPixelRect after{};
  if (!m_bVertical) {
    int nRight = rect.nLeft + static_cast<int>(rect.Width() * f);
    // The marquee's block ends at the position and reaches back by its share. Over 100 pixels from
    // 2, position 60 gives 42 to 62; position 110 gives 92 to 112, which is then cut at 102.
    int nLeft = m_bMarquee ? nRight - (m_nMarqueePercent * rect.Width() + 50) / 100 : rect.nLeft;
    nLeft = std::max(nLeft, rect.nLeft);
    nRight = std::min(nRight, rect.nRight);
    before = {rect.nLeft, rect.nTop, nLeft, rect.nBottom};
    bar = {nLeft, rect.nTop, nRight, rect.nBottom};
    after = {nRight, rect.nTop, rect.nRight, rect.nBottom};
  } else {
    // The vertical bar grows upwards, so the position sets its top, and a marquee block hangs
    // below that.
    int nTop = rect.nBottom - static_cast<int>(rect.Height() * f);
    int nBottom = m_bMarquee ? nTop + (m_nMarqueePercent * rect.Height() + 50) / 100 : rect.nBottom;
    nBottom = std::min(nBottom, rect.nBottom);
    nTop = std::max(nTop, rect.nTop);
    before = {rect.nLeft, nBottom, rect.nRight, rect.nBottom};
    bar = {rect.nLeft, nTop, rect.nRight, nBottom};
    after = {rect.nLeft, rect.nTop, rect.nRight, nTop};
  }
  const auto fill = [&dc](const SPixelRect& part, ColorRef color) {
    if (part.Width() > 0 && part.Height() > 0) {
      dc.FillSolidRect(part, color);
    }
  };
  fill(before, GetBkColor());
  fill(bar, GetBarColor());
  fill(after, GetBkColor());

  const std::string text = GetDisplayText();
  if (text.empty()) {
    return;
  }
  platform::SFont font;
  if (m_bVertical) {
    // The angle is in tenths of a degree: a quarter turn, which makes the text run from bottom to
    // top.
    font.nEscapement = 900;
  }
  dc.SelectFont(font);
  const platform::SDrawSize extent = dc.GetTextExtent(text);
  int x = 0;
  int y = 0;
  if (!m_bVertical) {
    // Any value other than left or right is centred.
    x = m_nTextAlign == ALIGN_LEFT    ? rect.nLeft + 2
        : m_nTextAlign == ALIGN_RIGHT ? rect.nRight - extent.cx - 3
                                      : rect.nLeft + (rect.Width() - extent.cx) / 2;
    y = rect.nTop + (rect.Height() - extent.cy) / 2;
  } else {
    // Turned text starts at its lower end, so y is where it begins and it extends upwards by its
    // length. Centred in a height of 100, a text of 40 starts 70 below the top and ends at 30.
    y = m_nTextAlign == ALIGN_LEFT    ? rect.nBottom - 3
        : m_nTextAlign == ALIGN_RIGHT ? rect.nTop + extent.cx + 2
                                      : rect.nTop + extent.cx + (rect.Height() - extent.cx) / 2;
    x = rect.nLeft + (rect.Width() - extent.cy) / 2;
  }
  // Without this the text's own background would cover the fills just painted.
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  const struct {
    SPixelRect part;
    ColorRef color;
  } parts[] = {{before, GetTextColor()}, {bar, GetTextOnBarColor()}, {after, GetTextColor()}};
  for (const auto& p : parts) {
    if (p.part.Width() > 0 && p.part.Height() > 0) {
      dc.IntersectClipRect(p.part);
      dc.SetTextColor(p.color);
      dc.TextOut(x, y, text);
      // Intersecting can only narrow the clip, and the parts do not overlap, so a clip left in
      // place would hide the text in the next part.
      dc.RemoveClip();
    }
  }
}
