/*
 * Draws small scenes through a drawing context and checks them pixel by pixel, either at
 * worked-out coordinates or against a second image painted another way. Contexts on a local image
 * usually sit in an inner block, so they are gone before the pixels are read; image contexts are
 * read while alive. The recording contexts are judged by their records, which pair each call with
 * the pens, brushes, fonts and colours chosen before it. Text is placed by font metrics, so its
 * tests use tolerances or compare with what Qt measures and paints for the same font.
 */
#include "platform/draw_context.h"

#include "platform/recording_draw_context.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

namespace {

using platform::CDrawContext;
using platform::ColorRef;
using platform::MakeColorRef;
using platform::SPixelRect;

// White doubles as untouched paper: every test image starts white, and Ink counts all other
// colours as drawn.
constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr ColorRef kRed = MakeColorRef(255, 0, 0);
constexpr ColorRef kBlue = MakeColorRef(0, 0, 255);
constexpr ColorRef kGreen = MakeColorRef(0, 255, 0);

// A new QImage has undefined pixels, so the fill is needed before anything is compared. RGB32 has
// no real alpha channel, which lets whole images be compared with ==.
QImage WhiteImage(int nWidth = 64, int nHeight = 64) {
  QImage image(nWidth, nHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// QRgb carries an alpha byte as well, so the three channels are taken out and packed again before
// a comparison with a ColorRef. The point must lie inside the image.
ColorRef At(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return MakeColorRef(qRed(c), qGreen(c), qBlue(c));
}

// The smallest rectangle holding every pixel that is not white.
SPixelRect Ink(const QImage& image) {
  // The rectangle starts inside out, so the first inked pixel sets all four sides. A blank 40 x 30
  // image therefore answers {40, 30, 0, 0}, and callers take nRight == 0 to mean that nothing was
  // drawn.
  SPixelRect ink{image.width(), image.height(), 0, 0};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (At(image, x, y) != kWhite) {
        // The + 1 keeps right and bottom exclusive: a single pixel at (5, 7) gives {5, 7, 6, 8}.
        ink = {std::min(ink.nLeft, x), std::min(ink.nTop, y), std::max(ink.nRight, x + 1),
               std::max(ink.nBottom, y + 1)};
      }
    }
  }
  return ink;
}

TEST(DrawContextTest, ARectangleCoversItsPixelsUpToButNotIncludingRightAndBottom) {
  QImage image = WhiteImage();
  {
    CDrawContext dc(image);
    dc.SelectPen({platform::EPenStyle::Solid, 1, kBlack});
    dc.SelectBrush(platform::SBrush::Solid(kRed));
    // The outline takes columns and rows 10 and 19, which leaves 11 to 18 for the red fill.
    dc.Rectangle({10, 10, 20, 20});
    dc.SelectPen({platform::EPenStyle::Null, 1, kBlack});
    // The red brush is still selected. With the null pen the fill covers 30 to 38, so column and
    // row 39 stay white.
    dc.Rectangle({30, 30, 40, 40});
    // Unlike Rectangle without a pen, this fill reaches right up to the exclusive edge: columns 50
    // to 53, rows 50 and 51.
    dc.FillSolidRect({50, 50, 54, 52}, kBlue);
  }
  struct SCase {
    int x;
    int y;
    ColorRef expected;
  };
  // Each shape is probed at its corners and just beyond its edges, where a size wrong by one pixel
  // would show.
  const std::vector<SCase> cases{
      {10, 10, kBlack}, {19, 10, kBlack}, {19, 19, kBlack}, {10, 19, kBlack}, {15, 15, kRed},  {11, 11, kRed},
      {20, 15, kWhite}, {15, 20, kWhite}, {9, 9, kWhite},
      // Without a pen the fill stops one pixel short.
      {30, 30, kRed},   {38, 38, kRed},   {39, 35, kWhite}, {35, 39, kWhite},
      {50, 50, kBlue},  {53, 51, kBlue},  {54, 51, kWhite}, {53, 52, kWhite},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(At(image, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

// Solid fills in turn through both calls, a colour coming back after
// others and black first: each cell keeps the colour it was filled in.
TEST(DrawContextTest, SolidFillsTakeTheirOwnColourWhateverTheFillBefore) {
  // The order matters: red twice running, red again after blue, and (0, 0, 1) next to black, so
  // that a colour wrongly kept from an earlier fill shows up in some cell.
  const std::vector<ColorRef> colours{kBlack, kRed, kRed, kBlue, kRed, MakeColorRef(0, 0, 1), kBlack, kGreen};
  QImage image = WhiteImage();
  {
    CDrawContext dc(image);
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const int x = static_cast<int>(i) * 4;
      // Cells 2 and 5 go through FillRect and the others through FillSolidRect, so each call also
      // follows the other. Cell 2 repeats the red of cell 1 across that change.
      if (i % 3 == 2) {
        dc.FillRect({x, 0, x + 4, 4}, platform::SBrush::Solid(colours[i]));
      } else {
        dc.FillSolidRect({x, 0, x + 4, 4}, colours[i]);
      }
    }
  }
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // The first and last column of each cell are read: cell 7 spans columns 28 to 31, so 28 and 31
    // must both be green.
    for (int dx : {0, 3}) {
      EXPECT_EQ(At(image, static_cast<int>(i) * 4 + dx, 2), colours[i]) << "cell " << i;
    }
  }
}

TEST(DrawContextTest, HatchBrushesDrawLinesEveryEighthPixelOverTheBackground) {
  struct SCase {
    platform::EHatchStyle eHatch;
    platform::EBackgroundMode eMode;
  };
  for (const SCase& c : {SCase{platform::EHatchStyle::Horizontal, platform::EBackgroundMode::Transparent},
                         SCase{platform::EHatchStyle::Vertical, platform::EBackgroundMode::Opaque}}) {
    QImage image = WhiteImage(32, 32);
    {
      CDrawContext dc(image);
      dc.SetBkMode(c.eMode);
      // Green is set in both cases, but only the opaque one may show it; in transparent mode a
      // green pixel fails the check against white.
      dc.SetBkColor(kGreen);
      dc.FillRect({0, 0, 32, 32}, platform::SBrush::Hatch(c.eHatch, kBlue));
    }
    const bool bHorizontal = c.eHatch == platform::EHatchStyle::Horizontal;
    const ColorRef background = c.eMode == platform::EBackgroundMode::Opaque ? kGreen : kWhite;
    int nLines = 0;
    for (int i = 0; i < 32; ++i) {
      // i counts across the hatch and j runs along it: for horizontal lines i is the row, for
      // vertical ones the column. A single loop can thus check both directions.
      const ColorRef first = bHorizontal ? At(image, 0, i) : At(image, i, 0);
      for (int j = 0; j < 32; ++j) {
        // Every pixel along i must match its first one, so a line is either hatch or background
        // over its whole length. The assertion ends the test at the first break instead of
        // reporting each pixel.
        ASSERT_EQ(bHorizontal ? At(image, j, i) : At(image, i, j), first) << "line " << i << " broken at " << j;
      }
      ASSERT_TRUE(first == kBlue || first == background);
      nLines += first == kBlue ? 1 : 0;
    }
    // Lines eight pixels apart over 32 pixels make 32 / 8 = 4, wherever the first one falls.
    EXPECT_EQ(nLines, 4);
  }
}

TEST(DrawContextTest, InvertingTurnsEveryColourInsideToItsComplement) {
  QImage image = WhiteImage(16, 16);
  {
    CDrawContext dc(image);
    dc.FillSolidRect({0, 0, 8, 16}, kRed);
    // The square straddles the edge of the red half at column 8, so it turns red in columns 4 to 7
    // and white in columns 8 to 11.
    dc.InvertRect({4, 4, 12, 12});
  }
  // Red (255, 0, 0) becomes (0, 255, 255) and white becomes black. The three checks after these
  // two lie one pixel to the left, to the right and below the square, and must be unchanged.
  EXPECT_EQ(At(image, 5, 5), MakeColorRef(0, 255, 255));
  EXPECT_EQ(At(image, 10, 10), kBlack);
  EXPECT_EQ(At(image, 3, 5), kRed);
  EXPECT_EQ(At(image, 12, 10), kWhite);
  EXPECT_EQ(At(image, 10, 12), kWhite);
}

TEST(DrawContextTest, TextLandsWhereItsAlignmentPutsItInTheBox) {
  const SPixelRect box{8, 8, 120, 56};
  struct SCase {
    unsigned nFormat;
    bool bLeft, bRight, bTop, bBottom, bCentred;
  };
  using namespace platform;
  const std::vector<SCase> cases{
      {DT_LEFT | DT_TOP | DT_SINGLELINE, true, false, true, false, false},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, false, true, false, true, false},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, false, false, false, false, true},
  };
  for (const SCase& c : cases) {
    QImage image = WhiteImage(128, 64);
    // Declared outside the block because the ink is compared with it after the context has gone.
    SDrawSize extent;
    {
      CDrawContext dc(image);
      dc.SetBkMode(EBackgroundMode::Transparent);
      dc.SelectFont({kProgramFontFace, -14, true});
      // QFontInfo names the font Qt really uses rather than the one asked for. The tolerances
      // below fit this face, so a substitute is reported here first.
      EXPECT_EQ(QFontInfo(dc.GetPainter()->font()).family(), "DejaVu Sans");
      extent = dc.GetTextExtent("HH");
      // DrawText takes a rectangle it can write to, as the measuring call in the next test shows,
      // so each case hands over its own copy of the box.
      SPixelRect rect = box;
      // For a single line the result is the height of the text, the same as GetTextExtent gives.
      EXPECT_EQ(dc.DrawText("HH", rect, c.nFormat), extent.cy);
    }
    const SPixelRect ink = Ink(image);
    // A blank image would give left 128 and right 0, and the comparisons below would then report
    // misleading distances.
    ASSERT_LT(ink.nLeft, ink.nRight) << c.nFormat;
    // The ink of "HH" lies within its cell, a few pixels in from its edges.
    if (c.bLeft) {
      EXPECT_NEAR(ink.nLeft, box.nLeft, 3) << c.nFormat;
    }
    if (c.bRight) {
      EXPECT_NEAR(ink.nRight, box.nRight, 3) << c.nFormat;
    }
    if (c.bTop) {
      EXPECT_NEAR(ink.nTop, box.nTop, 5) << c.nFormat;
    }
    if (c.bBottom) {
      EXPECT_NEAR(ink.nBottom, box.nBottom, 5) << c.nFormat;
    }
    if (c.bCentred) {
      // The sums are twice the centres, which avoids halves: the box gives 8 + 120 = 128, and a
      // tolerance of 3 allows the ink's centre to be 1.5 pixels off.
      EXPECT_NEAR(ink.nLeft + ink.nRight, box.nLeft + box.nRight, 3) << c.nFormat;
      EXPECT_NEAR(ink.nTop + ink.nBottom, box.nTop + box.nBottom, 4) << c.nFormat;
    }
    EXPECT_LE(ink.nRight - ink.nLeft, extent.cx);
  }
}

TEST(DrawContextTest, TextOutAlignsToItsReferencePointAndMeasuresWithDrawText) {
  using namespace platform;
  QImage image = WhiteImage(128, 64);
  SPixelRect measured{0, 0, 0, 0};
  {
    CDrawContext dc(image);
    dc.SelectFont({kProgramFontFace, -14});
    // The point given to TextOut is now the right end of the text on its baseline, not the upper
    // left corner of its cell.
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    dc.SetBkMode(EBackgroundMode::Transparent);
    dc.TextOut(100, 40, "HH");
    // With DT_CALCRECT the empty rectangle is filled in with the size of the text, which is what
    // the next line reads.
    dc.DrawText("HH", measured, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(measured.Width(), dc.GetTextExtent("HH").cx);
  }
  const SPixelRect ink = Ink(image);
  EXPECT_LE(ink.nRight, 100);
  // The last letter may leave up to three empty columns between its stem and the reference point
  // at 100.
  EXPECT_GE(ink.nRight, 97);
  // An H has no descender, so its lowest pixels lie in row 39, just above the baseline, and the
  // exclusive bottom is exactly 40.
  EXPECT_EQ(ink.nBottom, 40);
  EXPECT_NEAR(ink.nTop, 40 - 10, 1);  // the cap height of 14-pixel DejaVu Sans
}

TEST(DrawContextTest, EscapementTurnsTextCounterClockwiseAboutItsReferencePoint) {
  using namespace platform;
  QImage image = WhiteImage(64, 128);
  {
    CDrawContext dc(image);
    dc.SetBkMode(EBackgroundMode::Transparent);
    // The last value is the escapement in tenths of a degree, so 900 is a quarter turn.
    dc.SelectFont({kProgramFontFace, -14, false, false, false, 900});
    dc.TextOut(20, 100, "HHHH");
  }
  // Read from bottom to top, starting at the reference point, to its right.
  const SPixelRect ink = Ink(image);
  // Four letters now run along y, so the ink has to be much taller than wide; level text would
  // fail this at once.
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  EXPECT_NEAR(ink.nBottom, 100, 2);
  // The turned cell lies to the right of the reference point, its height now measured along x, so
  // the ink keeps to columns 20 to 36.
  EXPECT_GE(ink.nLeft, 20);
  EXPECT_LE(ink.nRight, 20 + 17);
}

TEST(DrawContextTest, OpaqueTextFillsItsCellWithTheBackgroundColour) {
  using namespace platform;
  QImage image = WhiteImage(64, 32);
  SDrawSize extent;
  {
    CDrawContext dc(image);
    dc.SetBkMode(EBackgroundMode::Opaque);
    dc.SetBkColor(kGreen);
    dc.SetTextColor(kBlue);
    // A narrow letter leaves the corners of its cell free, so the background colour can be read
    // there.
    extent = dc.GetTextExtent("i");
    dc.TextOut(4, 4, "i");
  }
  EXPECT_EQ(At(image, 4, 4), kGreen);
  // The extent is exclusive, hence the - 1 for the last pixel of the cell; one column further on,
  // the paper must still be white.
  EXPECT_EQ(At(image, 4 + extent.cx - 1, 4 + extent.cy - 1), kGreen);
  EXPECT_EQ(At(image, 4 + extent.cx, 4), kWhite);
  EXPECT_EQ(At(image, 3, 4), kWhite);
}

// Level text paints what the painter paints when it is moved to the
// reference point and writes the text at its alignment's offset there.
TEST(DrawContextTest, LevelTextPaintsWhatThePainterWritesFromItsReferencePoint) {
  using namespace platform;
  const SFont font{kProgramFontFace, -13, true};
  // Both images use this one conversion of the font, so a difference between them can only come
  // from placing or painting the text.
  const QFont qFont = ToQFont(font);
  const QFontMetrics metrics(qFont);
  struct SCase {
    unsigned nAlign;
    EBackgroundMode eMode;
    SDrawPoint origin;
    const char* szText;
  };
  // The cases mix the alignments with shifted origins, one of them negative in x, and with texts
  // that have descenders or brackets reaching below the baseline.
  const SCase cases[] = {
      {TA_LEFT | TA_TOP, EBackgroundMode::Transparent, {0, 0}, "12.5"},
      {TA_CENTER | TA_TOP, EBackgroundMode::Opaque, {0, 0}, "Mean (m/s)"},
      {TA_RIGHT | TA_TOP, EBackgroundMode::Transparent, {7, -4}, "2019"},
      {TA_RIGHT | TA_BASELINE, EBackgroundMode::Opaque, {-3, 5}, "-0.25"},
      {TA_CENTER | TA_BOTTOM, EBackgroundMode::Transparent, {7, -4}, "Jan"},
      {TA_LEFT | TA_BASELINE, EBackgroundMode::Opaque, {0, 0}, "gypsy"},
  };
  for (const SCase& c : cases) {
    const int x = 60;
    const int y = 30;
    QImage drawn = WhiteImage(128, 64);
    {
      CDrawContext dc(drawn);
      dc.SetViewportOrg(c.origin.x, c.origin.y);
      dc.SelectFont(font);
      dc.SetTextAlign(c.nAlign);
      dc.SetBkMode(c.eMode);
      dc.SetBkColor(kGreen);
      dc.SetTextColor(kBlue);
      dc.TextOut(x, y, c.szText);
    }
    QImage painted = WhiteImage(128, 64);
    {
      QPainter painter(&painted);
      painter.setFont(qFont);
      // The reference point is reached by moving the painter, so the text is then written at small
      // offsets from zero. With origin {7, -4} the painter stands at (67, 26).
      painter.translate(c.origin.x + x, c.origin.y + y);
      const int nWidth = metrics.horizontalAdvance(QString::fromUtf8(c.szText));
      // TA_CENTER includes the bits of TA_RIGHT, so the masked value is compared as a whole;
      // testing for TA_RIGHT alone would take centred text for right-aligned. The halving rounds
      // towards zero: a width of 51 gives -25, not -26.
      const int dx = (c.nAlign & TA_CENTER) == TA_CENTER ? -nWidth / 2 : (c.nAlign & TA_CENTER) == TA_RIGHT ? -nWidth : 0;
      // TA_BASELINE includes the bits of TA_BOTTOM in the same way, so it serves as the mask and
      // is tested first.
      const int dy = (c.nAlign & TA_BASELINE) == TA_BASELINE ? -metrics.ascent()
                     : (c.nAlign & TA_BASELINE) == TA_BOTTOM ? -metrics.height()
                                                              : 0;
      // The background must go down before the letters, or it would cover them.
      if (c.eMode == EBackgroundMode::Opaque) {
        painter.fillRect(QRect(dx, dy, nWidth, metrics.height()), QColor(0, 255, 0));
      }
      painter.setPen(QColor(0, 0, 255));
      // QPainter::drawText at a point takes the baseline, while dy is the top of the cell, so the
      // ascent is added.
      painter.drawText(QPoint(dx, dy + metrics.ascent()), QString::fromUtf8(c.szText));
    }
    // Two blank images would also be equal, so this makes sure that something was drawn.
    EXPECT_NE(Ink(drawn).nRight, 0) << c.szText;
    EXPECT_EQ(drawn, painted) << c.szText;
  }
}

// What a text sets on the painter never reaches the calls after it: a
// dashed line over an opaque background and a hatch still fill their gaps.
TEST(DrawContextTest, ATextLeavesTheLinesAndFillsAfterItAsWithoutIt) {
  using namespace platform;
  // The same scene is drawn with and without the text, so whatever differs outside the text's own
  // corner is state the text left behind.
  const auto draw = [](bool bText) {
    QImage image = WhiteImage(96, 64);
    CDrawContext dc(image);
    dc.SetBkColor(kGreen);
    dc.SetBkMode(EBackgroundMode::Opaque);
    if (bText) {
      dc.SetTextColor(kRed);
      dc.TextOut(2, 2, "T");
      dc.SetBkMode(EBackgroundMode::Opaque);
    }
    dc.SelectPen({EPenStyle::Dash, 1, kBlack});
    dc.MoveTo(0, 40);
    dc.LineTo(95, 40);
    // With no outline, the rectangle shows the hatch and its background alone.
    dc.SelectPen({EPenStyle::Null, 0, kBlack});
    dc.SelectBrush(SBrush::Hatch(EHatchStyle::Cross, kBlue));
    dc.Rectangle({30, 10, 90, 36});
    return image;
  };
  const QImage with = draw(true);
  const QImage without = draw(false);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      // The text itself lies in the upper left corner, within 20 columns and 24 rows, and differs
      // by design, so that corner is left out.
      if (x >= 20 || y >= 24) {
        ASSERT_EQ(At(with, x, y), At(without, x, y)) << x << ", " << y;
      }
    }
  }
  // The gaps of the dash show the background colour.
  int nGaps = 0;
  // Row 40 holds the dashed line, clear of both the text and the hatched rectangle.
  for (int x = 0; x < 96; ++x) {
    nGaps += At(with, x, 40) == kGreen ? 1 : 0;
  }
  // The comparison above would also pass if both images had lost their background, so the green
  // gaps are counted as well.
  EXPECT_GT(nGaps, 10);
}

TEST(DrawContextTest, PolygonsAndEllipsesFillInsideTheirOutline) {
  using namespace platform;
  QImage image = WhiteImage(64, 64);
  {
    CDrawContext dc(image);
    dc.SelectPen({EPenStyle::Solid, 1, kBlack});
    dc.SelectBrush(SBrush::Solid(kRed));
    // The long side follows x + y = 32. The point (8, 8) sums to 16 and is inside; (25, 25) sums
    // to 50 and is outside, though within the triangle's bounding box.
    dc.Polygon({{2, 2}, {30, 2}, {2, 30}});
    // The ellipse touches the sides of its rectangle, so (48, 32) lies on the outline at the top,
    // while (33, 33) near the corner stays white.
    dc.Ellipse({32, 32, 64, 64});
  }
  EXPECT_EQ(At(image, 2, 2), kBlack);
  EXPECT_EQ(At(image, 8, 8), kRed);
  EXPECT_EQ(At(image, 25, 25), kWhite);
  EXPECT_EQ(At(image, 48, 48), kRed);
  EXPECT_EQ(At(image, 33, 33), kWhite);
  EXPECT_EQ(At(image, 48, 32), kBlack);
}

TEST(DrawContextTest, AnImageContextStartsWhiteAtItsSizeAndCombinesImagesByAnd) {
  platform::CImageDC dc(40, 30);
  EXPECT_EQ(dc.GetSize().cx, 40);
  EXPECT_EQ(dc.GetSize().cy, 30);
  EXPECT_EQ(dc.PeekImage().format(), QImage::Format_RGB32);
  // No ink at all shows that the new context starts completely white.
  EXPECT_EQ(Ink(dc.PeekImage()), (SPixelRect{40, 30, 0, 0}));
  dc.FillSolidRect({0, 0, 20, 30}, kRed);
  // Two pixels stretched to 20 columns give each of them ten: blue for columns 10 to 19, white for
  // 20 to 29.
  QImage mark(2, 1, QImage::Format_RGB32);
  mark.setPixel(0, 0, qRgb(0, 0, 255));
  mark.setPixel(1, 0, qRgb(255, 255, 255));
  // Stretched to 20 x 10: blue over white and red on the left half, white
  // (no change) on the right.
  dc.DrawImage({10, 10, 30, 20}, mark, platform::ERasterOperation::And);
  const QImage image = dc.GetImage();
  EXPECT_EQ(At(image, 12, 12), kBlack);  // red and blue
  EXPECT_EQ(At(image, 19, 15), kBlack);
  EXPECT_EQ(At(image, 22, 15), kWhite);
  // One row above the target, so the stretched image must not reach it.
  EXPECT_EQ(At(image, 25, 9), kWhite);
  EXPECT_EQ(At(image, 5, 15), kRed);
}

// A list of lines in one call paints the pixels the same lines paint one
// LineTo at a time: ends, steep and shallow slopes, points, crossings, in
// every pen a plot draws its series with, with the background opaque.
TEST(DrawContextTest, ALineListPaintsThePixelsOfItsLinesDrawnOneByOne) {
  using platform::EPenStyle;
  using platform::SDrawLine;
  // The hand-picked lines include an upright one, a single point, the same slope drawn both ways,
  // a line beyond both side edges, and a closed diamond whose corners are shared by two lines.
  std::vector<SDrawLine> lines{
      {{5, 5}, {5, 40}},  {{5, 40}, {6, 3}},  {{6, 3}, {30, 9}},    {{30, 9}, {30, 9}}, {{31, 60}, {33, 2}},
      {{40, 8}, {63, 50}}, {{63, 50}, {40, 8}}, {{-5, 20}, {70, 21}}, {{50, 2}, {51, 2}},  {{10, 10}, {20, 20}},
      {{20, 20}, {10, 30}}, {{10, 30}, {0, 20}}, {{0, 20}, {10, 10}},
  };
  // A plot's walk: columns' strokes and the lines between them, turning
  // every way, some of it beyond the image's edges.
  unsigned seed = 7;
  const auto next = [&seed](int range) {
    // The arithmetic is unsigned, so overflow simply wraps, and the fixed seed gives the same walk
    // on every run.
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after short cycles.
    // The result lies in 0 to range - 1.
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
  };
  platform::SDrawPoint at{-3, 30};
  for (int k = 0; k < 400; ++k) {
    // Every seventh line is shallow: up to 30 columns either way and 4 rows up or down. The others
    // move 0 to 2 columns to a height from -8 to 71, and k = 97, 194, 291 and 388 also jump 40
    // columns back. The braces fix the order of the two next calls, left to right, so the walk
    // does not depend on the compiler.
    const platform::SDrawPoint to = k % 7 == 0 ? platform::SDrawPoint{at.x + next(61) - 30, at.y + next(9) - 4}
                                               : platform::SDrawPoint{at.x + next(3) - (k % 97 == 0 ? 40 : 0), next(80) - 8};
    lines.push_back({at, to});
    // About one line in five starts at a new height in the column where the last one ended; the
    // rest join on directly.
    at = next(5) == 0 ? platform::SDrawPoint{to.x, next(70)} : to;
    // Past column 70 the walk begins again just left of the image, which keeps most of its lines
    // in view.
    if (at.x > 70) {
      at.x = -3;
    }
  }
  // The list ends at a known point inside the image, so the LineTo that follows the list draws a
  // visible line from (52, 33).
  lines.push_back({{12, 33}, {52, 33}});
  const std::vector<platform::SPen> pens{
      {EPenStyle::Solid, 1, kBlack}, {EPenStyle::Solid, 0, kRed}, {EPenStyle::Solid, 3, kBlue},
      {EPenStyle::Solid, 2, kGreen}, {EPenStyle::Solid, 4, kRed}, {EPenStyle::Solid, 5, kBlack},
      {EPenStyle::Dash, 1, kGreen},  {EPenStyle::Dot, 1, kBlack}, {EPenStyle::DashDot, 2, kRed},
  };
  // Upright and level lines of solid pens take another way to the pixels:
  // on a shifted origin too.
  for (const platform::SDrawPoint origin : {platform::SDrawPoint{0, 0}, platform::SDrawPoint{7, -4}}) {
    for (const platform::SPen& pen : pens) {
      QImage oneByOne = WhiteImage();
      QImage inOneCall = WhiteImage();
      {
        CDrawContext dc(oneByOne);
        dc.SetViewportOrg(origin.x, origin.y);
        dc.SetBkColor(kBlue);
        dc.SelectPen(pen);
        for (const SDrawLine& line : lines) {
          dc.MoveTo(line.from.x, line.from.y);
          dc.LineTo(line.to.x, line.to.y);
        }
        // Starts from the current position the loop left behind, for comparison with the one Lines
        // leaves.
        dc.LineTo(12, 60);
      }
      {
        CDrawContext dc(inOneCall);
        dc.SetViewportOrg(origin.x, origin.y);
        dc.SetBkColor(kBlue);
        dc.SelectPen(pen);
        dc.Lines(lines);
        // The last end is the current position, as after LineTo.
        dc.LineTo(12, 60);
      }
      EXPECT_NE(Ink(oneByOne).nRight, 0);
      EXPECT_EQ(inOneCall, oneByOne) << static_cast<int>(pen.eStyle) << " width " << pen.nWidth << " origin "
                                     << origin.x;
      if (pen.eStyle == EPenStyle::Solid) {
        // Upright and level lines, which a solid pen fills, paint what the
        // painter strokes, one by one as a plot's axes and grid lines come.
        QImage filled = WhiteImage();
        QImage stroked = WhiteImage();
        {
          CDrawContext dc(filled);
          dc.SetViewportOrg(origin.x, origin.y);
          dc.SelectPen(pen);
          // The painter and the context draw on different images, so both can be active at once.
          QPainter painter(&stroked);
          painter.translate(origin.x, origin.y);
          QPen qPen(QColor(platform::GetRed(pen.color), platform::GetGreen(pen.color), platform::GetBlue(pen.color)));
          // A width of 0 is painted as one pixel. Widths up to 1 are cosmetic, so a transformation
          // would not scale them; wider pens are ordinary geometric ones.
          qPen.setWidth(std::max(1, pen.nWidth));
          qPen.setCosmetic(pen.nWidth <= 1);
          // Flat caps end a stroke at its end point; Qt's default square cap would lengthen wide
          // lines by half their width.
          qPen.setCapStyle(Qt::FlatCap);
          painter.setPen(qPen);
          for (const SDrawLine& line : lines) {
            // Exactly one of the two comparisons must hold, so this keeps upright and level lines.
            // A slope has neither, and the single point {30, 9} has both, so each is passed over.
            if ((line.from.x == line.to.x) != (line.from.y == line.to.y)) {
              dc.MoveTo(line.from.x, line.from.y);
              dc.LineTo(line.to.x, line.to.y);
              painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
            }
          }
        }
        EXPECT_NE(Ink(filled).nRight, 0);
        EXPECT_EQ(filled, stroked) << "width " << pen.nWidth << " origin " << origin.x;
      }
    }
  }
}

// A recording keeps a line list as its lines, each with the state.
TEST(DrawContextTest, ARecordingKeepsALineListAsItsLines) {
  platform::CRecordingDC dc;
  dc.SelectPen({platform::EPenStyle::Solid, 2, kRed});
  dc.Lines({{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}});
  // An empty list adds no record, which is why the count below stays at two.
  dc.Lines({});
  const std::vector<platform::SDrawRecord>& records = dc.GetRecords();
  ASSERT_EQ(records.size(), 2u);
  for (std::size_t k = 0; k < records.size(); ++k) {
    EXPECT_EQ(records[k].eKind, platform::SDrawRecord::EKind::Line);
    EXPECT_EQ(records[k].state.pen.color, kRed);
    ASSERT_EQ(records[k].points.size(), 2u);
    // The coordinates count on from line to line, so x of the first point is 1, then 5, and y of
    // the second point is 4, then 8.
    EXPECT_EQ(records[k].points[0].x, static_cast<int>(1 + 4 * k));
    EXPECT_EQ(records[k].points[1].y, static_cast<int>(4 + 4 * k));
  }
}

TEST(DrawContextTest, ARecordingKeepsEachCallWithTheStateItWasMadeIn) {
  using namespace platform;
  CRecordingDC dc;
  const SFont font{kProgramFontFace, -10, true, false, false, 900};
  dc.SelectFont(font);
  dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
  dc.SetTextColor(kBlue);
  dc.TextOut(50, 60, "12.5");
  dc.SelectPen({EPenStyle::Solid, 0, kRed});
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  dc.FillSolidRect({0, 0, 5, 5}, kGreen);
  const std::vector<SDrawRecord>& records = dc.GetRecords();
  // Choosing fonts, pens and colours and moving the position add no records of their own; the
  // text, the line and the fill make three.
  ASSERT_EQ(records.size(), 3u);
  const SDrawRecord& text = records[0];
  EXPECT_EQ(text.eKind, SDrawRecord::EKind::Text);
  EXPECT_EQ(text.text, "12.5");
  EXPECT_EQ(text.points[0].x, 50);
  EXPECT_EQ(text.points[0].y, 60);
  EXPECT_EQ(text.state.nTextAlign, TA_RIGHT | TA_BASELINE);
  EXPECT_EQ(text.state.font, font);
  EXPECT_EQ(text.state.textColor, kBlue);
  EXPECT_EQ(records[1].eKind, SDrawRecord::EKind::Line);
  EXPECT_EQ(records[1].points[1].y, 4);
  EXPECT_EQ(records[1].state.pen.color, kRed);
  // The fill's colour is kept as the brush of its state, although no brush was selected.
  EXPECT_EQ(records[2].state.brush.color, kGreen);
  EXPECT_EQ(dc.GetTexts().size(), 1u);
  // Text measures as on an image.
  CImageDC image(4, 4);
  image.SelectFont(font);
  EXPECT_EQ(dc.GetTextExtent("12.5").cx, image.GetTextExtent("12.5").cx);
  // Code that asks a context for its painter has to expect null from a recording.
  EXPECT_EQ(dc.GetPainter(), nullptr);
}

// A window that draws through the context in its paint event.
class CPaintedWidget : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    // Qt allows painting on a widget only while its paint event runs, so the context is made here
    // and ends with the event.
    CDrawContext dc(*this);
    dc.FillSolidRect({0, 0, width(), height()}, kWhite);
    dc.SelectPen({platform::EPenStyle::Solid, 1, kBlue});
    // Without a brush the rectangle is an outline only, and the white laid down before it stays
    // visible inside.
    dc.SelectBrush(platform::SBrush::Null());
    dc.Rectangle({4, 4, 12, 12});
  }
};

// Measured texts are kept per font: the same text in other fonts (size,
// cell height, weight, slant, face) gets each font's own extent, and asking
// again gives the extent Qt gives.
TEST(DrawContextTest, TextsMeasuredAgainKeepEachFontsOwnWidths) {
  using platform::kProgramFontFace;
  using platform::SFont;
  // Fonts that differ in one property only, such as -24 and 24 or bold and slanted at -11, would
  // catch a store of measured texts that leaves that property out of its key.
  const std::vector<SFont> fonts = {SFont{},
                                    SFont{kProgramFontFace, -16},
                                    SFont{kProgramFontFace, 20},
                                    SFont{kProgramFontFace, 24},
                                    SFont{kProgramFontFace, -1},
                                    SFont{kProgramFontFace, -24},
                                    SFont{kProgramFontFace, -11, true},
                                    SFont{kProgramFontFace, -11, false, true},
                                    SFont{"Monospace", -11}};
  // One text appears twice, so it is asked for again within a single round, and the accented one
  // checks that UTF-8 is measured by characters rather than bytes.
  const std::vector<std::string> texts = {"",     "Wind speed (m/s)", "12.5",
                                          "0.15", "10.15",            "Wind Shear Exponent",
                                          "Wind speed (m/s)", "\u00e9t\u00e9 \u00b0C"};
  // In the second round each text has been measured before, with other fonts in between, and must
  // still give the same extent.
  for (int round = 0; round < 2; ++round) {
    for (const SFont& font : fonts) {
      const QFontMetrics metrics(platform::ToQFont(font));
      for (const std::string& text : texts) {
        SCOPED_TRACE(font.strFace + " " + std::to_string(font.nHeight) + " / " + text);
        const platform::SDrawSize size = platform::MeasureText(font, text);
        EXPECT_EQ(size.cx, metrics.horizontalAdvance(QString::fromStdString(text)));
        EXPECT_EQ(size.cy, metrics.height());
      }
    }
  }
  // Shows that the font really changes the result; extents that ignored it would be equal here.
  EXPECT_LT(platform::MeasureText(fonts[0], "Wind speed").cx, platform::MeasureText(fonts[1], "Wind speed").cx);
}

TEST(DrawContextTest, DrawsOnAWidgetInItsPaintEvent) {
  CPaintedWidget widget;
  widget.resize(16, 16);
  // grab runs the paint event into a pixmap, so the widget never has to be shown.
  const QImage image = widget.grab().toImage();
  EXPECT_EQ(At(image, 4, 4), kBlue);
  EXPECT_EQ(At(image, 11, 11), kBlue);
  EXPECT_EQ(At(image, 8, 8), kWhite);
  EXPECT_EQ(At(image, 12, 12), kWhite);
}

}  // namespace
