/*
 * Tests the bar without ever showing it: positions, ranges and texts are read from its methods,
 * and its painting is rendered into an image and checked by pixels. The marquee's timers never
 * fire here, as no event loop runs; ticks are made by calling OnTimer. Marquee direction is shared
 * by all controls, so the test of it sets up positions that fix the direction first.
 */
#include "widgets/status/text_progress_ctrl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

namespace {

using platform::ColorRef;
using platform::MakeColorRef;

constexpr ColorRef kRed = MakeColorRef(255, 0, 0);
constexpr ColorRef kBlue = MakeColorRef(0, 0, 255);
constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr ColorRef kYellow = MakeColorRef(255, 255, 0);

// The control's own painting on a white image.
QImage Paint(CTextProgressCtrl& control) {
  QImage image(control.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  // With no render flags Qt does not draw the widget's background first, so whatever the control
  // leaves unpainted stays white.
  control.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

ColorRef At(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return MakeColorRef(qRed(c), qGreen(c), qBlue(c));
}

// A control of 104 x 24 pixels: 100 x 20 inside its two-pixel edge.
void Prepare(CTextProgressCtrl& control) {
  control.resize(104, 24);
  control.SetBarColor(kRed);
  control.SetBkColor(kBlue);
}

TEST(TextProgressCtrl, PositionsStayInTheRangeAndStepsWrapRound) {
  const struct {
    const char* name;
    bool marquee;
    int start;
    int step;
    // Lambdas without captures convert to this plain function pointer.
    int (*act)(CTextProgressCtrl&);
    int expected;
  } cases[] = {
      {"above the range", false, 0, 10, [](CTextProgressCtrl& c) { return c.SetPos(150); }, 100},
      {"below the range", false, 0, 10, [](CTextProgressCtrl& c) { return c.SetPos(-5); }, 0},
      {"marquee limit", true, 0, 10, [](CTextProgressCtrl& c) { return c.SetPos(150); }, 120},
      {"step past the end", false, 95, 10, [](CTextProgressCtrl& c) { return c.StepIt(); }, 5},
      {"step before the start", false, 3, -10, [](CTextProgressCtrl& c) { return c.StepIt(); }, 93},
      {"delta", false, 40, 10, [](CTextProgressCtrl& c) { return c.DeltaPos(-15); }, 25},
  };
  for (const auto& c : cases) {
    CTextProgressCtrl control;
    if (c.marquee) {
      // Switched on before the start position is set, as the mode decides the upper limit.
      control.SetMarquee(true, 1000);
    }
    control.SetPos(c.start);
    control.SetStep(c.step);
    // Every action answers the position it replaced, which is why one check serves all cases.
    EXPECT_EQ(c.act(control), c.start) << c.name;  // the old position
    EXPECT_EQ(control.GetPos(), c.expected) << c.name;
  }
}

TEST(TextProgressCtrl, MarqueesBounceOneUnitPerTickInOneSharedDirection) {
  CTextProgressCtrl first;
  CTextProgressCtrl second;
  for (CTextProgressCtrl* p : {&first, &second}) {
    p->SetRange(0, 10);
    p->SetMarquee(true, 100000);  // ticks only when the test says so
  }
  // From the minimum, a tick always ends up going forwards, whichever direction an earlier test
  // left behind.
  first.SetPos(0);
  first.OnTimer(1);
  first.OnTimer(2);  // not the marquee's timer
  EXPECT_EQ(first.GetPos(), 1);
  first.SetPos(12);  // the limit with a block of 20 %: 10 + 2
  first.OnTimer(1);
  // At its limit the first control turns the shared direction and moves back by one.
  EXPECT_EQ(first.GetPos(), 11);
  second.SetPos(5);
  second.OnTimer(1);  // the first turned the direction for both
  EXPECT_EQ(second.GetPos(), 4);
  // At the minimum the second control turns the direction forwards again.
  second.SetPos(0);
  second.OnTimer(1);
  EXPECT_EQ(second.GetPos(), 1);
}

TEST(TextProgressCtrl, RangeSettersAnswerTheOldRangePacked) {
  CTextProgressCtrl control;
  // Each call answers the range set before it, so the first one gives the default 0 to 100.
  EXPECT_EQ(control.SetRange(5, 50), (100u << 16) | 0u);
  EXPECT_EQ(control.SetRange32(-1, 70000), (50u << 16) | 5u);
  // Both ends of the old range exceed 16 bits and are cut: 70000 to 4464, and -1 to 0xFFFF.
  EXPECT_EQ(control.SetRange(0, 100), ((70000u & 0xFFFF) << 16) | 0xFFFFu);
  EXPECT_EQ(control.GetRange(true), 0);
  EXPECT_EQ(control.GetRange(false), 100);
}

TEST(TextProgressCtrl, PercentageFollowsTheTextAfterOneSpace) {
  CTextProgressCtrl control;
  control.SetPos(42);
  // Without a text and with the percentage off, which is the default, nothing is shown.
  EXPECT_EQ(control.GetDisplayText(), "");
  control.SetShowPercent(true);
  EXPECT_EQ(control.GetDisplayText(), "42%");
  control.SetWindowText("Saving");
  EXPECT_EQ(control.GetDisplayText(), "Saving 42%");
  control.SetMarquee(true, 1000);  // the marquee drops the percentage
  EXPECT_EQ(control.GetDisplayText(), "Saving");
}

TEST(TextProgressCtrl, DefaultColoursAreTheSystemsWhileTheStoredValueStaysDefault) {
  CTextProgressCtrl control;
  // The setter answers the stored marker, not the palette colour that the getter gives.
  EXPECT_EQ(control.SetBarColor(kRed), CLR_DEFAULT);
  EXPECT_EQ(control.SetBarColor(CLR_DEFAULT), kRed);
  const QColor highlight = control.palette().color(QPalette::Highlight);
  EXPECT_EQ(control.GetBarColor(), MakeColorRef(highlight.red(), highlight.green(), highlight.blue()));
  EXPECT_EQ(control.SetTextOnBarColor(kYellow), CLR_DEFAULT);
  EXPECT_EQ(control.GetTextOnBarColor(), kYellow);
}

TEST(TextProgressCtrl, BarAndBackgroundByPixels) {
  const struct {
    const char* name;
    bool vertical;
    bool marquee;
    int pos;
    // Pixels along the bar's axis (x, or y from the top) and what lies there.
    std::vector<std::pair<int, ColorRef>> along;
  } cases[] = {
      {"half", false, false, 50, {{2, kRed}, {51, kRed}, {52, kBlue}, {101, kBlue}}},
      {"empty", false, false, 0, {{2, kBlue}, {101, kBlue}}},
      {"full", false, false, 100, {{2, kRed}, {101, kRed}}},
      {"marquee block", false, true, 60, {{41, kBlue}, {42, kRed}, {61, kRed}, {62, kBlue}}},
      {"marquee past the end", false, true, 110, {{91, kBlue}, {92, kRed}, {101, kRed}}},
      {"vertical quarter", true, false, 25, {{2, kBlue}, {16, kBlue}, {17, kRed}, {21, kRed}}},
  };
  for (const auto& c : cases) {
    CTextProgressCtrl control(nullptr, c.vertical);
    Prepare(control);
    if (c.marquee) {
      control.SetMarquee(true, 100000);
    }
    control.SetPos(c.pos);
    const QImage image = Paint(control);
    for (const auto& [offset, colour] : c.along) {
      // The other coordinate is fixed near the middle, well inside the edge.
      const ColorRef got = c.vertical ? At(image, 50, offset) : At(image, offset, 12);
      EXPECT_EQ(got, colour) << c.name << " at " << offset;
    }
    // The edge stays outside the bar.
    EXPECT_NE(At(image, 0, 0), kRed) << c.name;
    // Together with the check above, this shows that neither fill reaches the corner.
    EXPECT_NE(At(image, 0, 0), kBlue) << c.name;
  }
}

TEST(TextProgressCtrl, TextTakesTheBarsColourOverTheBarAndTheOtherOverTheBackground) {
  CTextProgressCtrl control;
  Prepare(control);
  control.SetTextColor(kWhite);
  control.SetTextOnBarColor(kBlack);
  // Wide letters, centred by default, so that there is text on both sides of the border at 52.
  control.SetWindowText("MMMMMMMMMMMM");
  control.SetPos(50);
  const QImage image = Paint(control);
  // Counts of white and black pixels over the bar [0] and the background [1].
  int white[2] = {0, 0};
  int black[2] = {0, 0};
  for (int y = 2; y < 22; ++y) {
    // The loops cover only the inside of the edge, where the fills are red and blue; white and
    // black can come from the text alone.
    for (int x = 2; x < 102; ++x) {
      const ColorRef c = At(image, x, y);
      // Only pure white and black count. Smoothed rims of letters mix with the fill and match
      // neither.
      white[x < 52 ? 0 : 1] += c == kWhite ? 1 : 0;
      black[x < 52 ? 0 : 1] += c == kBlack ? 1 : 0;
    }
  }
  EXPECT_GT(black[0], 0);
  // A single pixel of the wrong colour on either side fails the test, so the change must fall
  // exactly on the bar's end.
  EXPECT_EQ(white[0], 0);
  EXPECT_GT(white[1], 0);
  EXPECT_EQ(black[1], 0);
}

TEST(TextProgressCtrl, AnEmptyRangePaintsNothing) {
  CTextProgressCtrl control;
  Prepare(control);
  // Minimum equal to maximum is the smallest case of an empty range; the text must be left out
  // along with the bar and the edge.
  control.SetRange(30, 30);
  control.SetWindowText("text");
  const QImage image = Paint(control);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // White is the image's fill, so any other colour means that something was painted. ASSERT
      // stops at the first such pixel instead of reporting thousands.
      ASSERT_EQ(At(image, x, y), kWhite) << x << "," << y;
    }
  }
}

}  // namespace
