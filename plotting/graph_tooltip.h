#pragma once
// A small tooltip window that a plot shows beside the cursor with the text
// of the point under it: a box in the system's tooltip colours, placed one
// pixel right of and below the cursor. The time-series plot shows it while
// the mouse is within 10 pixels of one of its marked points.

#include <QWidget>
#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace plotting {

// A marked item: the tip shows its text near either of its points.
struct SGraphToolTipMark {
  platform::SDrawPoint first;
  platform::SDrawPoint second;
  std::string text;
};

class CGraphToolTip : public QWidget {
 public:
  // A pop-up over the owner, whose client coordinates the anchor uses.
  explicit CGraphToolTip(QWidget* pOwner);
  ~CGraphToolTip() override;

  void SetText(const std::string& text) { m_sText = text; }
  const std::string& GetText() const { return m_sText; }
  // Measures the text and places the tip at the anchor, shown, without
  // taking the focus.
  void ShowAt(platform::SDrawPoint anchor);
  void HideTip();
  bool IsTipVisible() const { return m_bVisible; }
  platform::SDrawPoint GetAnchor() const { return m_ptAnchor; }
  // The first mark with a point less than 10 pixels from the cursor in
  // both directions gives the tip its text (trailing blanks dropped) and
  // shows it at the cursor; an empty text, or no such mark, hides it.
  void TrackCursor(const std::vector<SGraphToolTipMark>& marks, platform::SDrawPoint cursor);

  static constexpr int kNearPixels = 10;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  std::string m_sText;
  QWidget* m_pOwner;
  bool m_bVisible = false;
  platform::SFont m_font;
  platform::SDrawPoint m_ptAnchor;
};

}  // namespace plotting
