#pragma once
// A progress bar that paints itself: the bar, its background and a text
// over both, in one colour over the bar and another over the background;
// horizontal or vertical (text turned), with a marquee mode that bounces a
// block on a timer and an optional percentage after the text. The
// operations answer as the standard progress bar's messages do.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <QWidget>

#include "platform/draw_context.h"

class QTimer;

// Stands for the system colour of that part.
inline constexpr platform::ColorRef CLR_DEFAULT = 0xFF000000;

class CTextProgressCtrl : public QWidget {
 public:
  enum ETextAlign { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

  explicit CTextProgressCtrl(QWidget* pParent = nullptr, bool bVertical = false);
  ~CTextProgressCtrl() override;

  // The old maximum's low 16 bits in the high word, the old minimum's in the
  // low word. No repaint.
  std::uint32_t SetRange(std::uint16_t nMin, std::uint16_t nMax);
  std::uint32_t SetRange32(int nMin, int nMax);
  int GetRange(bool bMinimum) const;
  // Clamped to the range (in marquee mode to the marquee's limit); repaints
  // at once. The old position.
  int SetPos(int nPos);
  int DeltaPos(int nDelta);
  int GetPos() const { return m_nPos; }
  int SetStep(int nStep);
  // Advances by the step, wrapping round past either end. The old position.
  int StepIt();

  // Setters answer the old stored value (CLR_DEFAULT included); getters the
  // colour used, the system colour for CLR_DEFAULT.
  platform::ColorRef SetBarColor(platform::ColorRef color);
  platform::ColorRef SetBkColor(platform::ColorRef color);
  platform::ColorRef SetTextColor(platform::ColorRef color);
  platform::ColorRef SetTextOnBarColor(platform::ColorRef color);
  platform::ColorRef GetBarColor() const;
  platform::ColorRef GetBkColor() const;
  platform::ColorRef GetTextColor() const;
  platform::ColorRef GetTextOnBarColor() const;

  bool SetShowPercent(bool bShow);
  int SetTextAlign(int nAlign);
  int SetMarqueePercent(int nPercent);
  // On: the block bounces one unit per period; both ways the percentage
  // goes off. Answers bOn.
  bool SetMarquee(bool bOn, int nPeriodMs);
  bool IsMarquee() const { return m_bMarquee; }
  // A tick of the marquee timer (ID 1; other IDs do nothing).
  void OnTimer(int nTimerId);

  // The text over the bar.
  void SetWindowText(const std::string& utf8Text);
  const std::string& GetWindowText() const { return m_strText; }
  // The text as painted: the window text and the percentage when shown.
  std::string GetDisplayText() const;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  int GetPositionLimit() const;
  double GetFraction() const;
  void RepaintNow();
  // Stores the value, repaints, answers the old value.
  template <typename T>
  T ReplaceAndRepaint(T& member, T value) {
    const T old = std::exchange(member, value);
    RepaintNow();
    return old;
  }
  platform::ColorRef Resolve(platform::ColorRef stored, int role) const;

  bool m_bShowPercent = false;
  bool m_bVertical;
  bool m_bMarquee = false;
  platform::ColorRef m_crBar = CLR_DEFAULT;
  platform::ColorRef m_crBackground = CLR_DEFAULT;
  platform::ColorRef m_crText = CLR_DEFAULT;
  platform::ColorRef m_crTextOnBar = CLR_DEFAULT;
  int m_nTextAlign = ALIGN_CENTER;
  int m_nPos = 0;
  int m_nStep = 10;
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nMarqueePercent = 20;
  std::string m_strText;
  QTimer* m_pMarqueeTimer;
};
