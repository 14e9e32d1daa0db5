/*
 * Checks where the separator line and its caption go, when the caption is elided, and which pixels
 * the line, the embossed text and the quarter-turn surface leave behind. Expected caption
 * rectangles are computed from the font's metrics at run time, so the placement checks do not
 * depend on one font. The pixel checks draw into an image filled with a known colour and compare
 * exact colours, which works only where nothing blends the pen with the background.
 */
#include "widgets/controls/rot_bevel_line.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <cmath>

#include "widgets/status/window_layout.h"

namespace ui {
namespace {

// The room a text takes: its width rounded up.
int Room(const QFont& font, const QString& text) {
  // Must round as GetGeometry does, or the expected rectangles are a pixel off.
  return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QImage Render(cdxCRotBevelLine& line) {
  QImage image(line.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  // Without the flag for the window background, the white fill stays wherever the control paints
  // nothing.
  line.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(RotBevelLine, AnEtchedLineThroughTheMiddleWithoutText) {
  cdxCRotBevelLine line;
  line.resize(100, 10);
  const QImage image = Render(line);
  const QColor shadow = line.palette().color(QPalette::Dark);
  const QColor highlight = line.palette().color(QPalette::Light);
  // The line fills rows 5 and 6 (10 / 2 and the next). Column 99 is left out of the shadow check
  // because the highlight of the right edge is painted over it in both rows; x + 1 still reaches
  // it in row 6.
  for (const int x : {0, 50, 98}) {
    EXPECT_EQ(image.pixel(x, 5), shadow.rgb()) << x;
    EXPECT_EQ(image.pixel(x + 1, 6), highlight.rgb()) << x;
    EXPECT_EQ(image.pixel(x, 4), QColor(Qt::white).rgb()) << "nothing above: the parent's background";
    EXPECT_EQ(image.pixel(x, 7), QColor(Qt::white).rgb());
  }
  line.resize(10, 100);
  const cdxCRotBevelLine::SGeometry g = line.GetGeometry();
  EXPECT_EQ(g.m_rectLine, QRect(5, 0, 2, 100)) << "higher than wide: vertical";
  EXPECT_TRUE(g.m_rectCaption.isEmpty());
}

TEST(RotBevelLine, PlacesCaptionsByAlignmentAndDirection) {
  cdxCRotBevelLine line;
  const QFontMetrics metrics(line.font());
  const int h = metrics.height();
  line.setText("Filter");
  line.resize(200, 20);
  // The two blanks are the pad GetGeometry adds after a left-aligned caption, and they count in
  // the width.
  const int w = Room(line.font(), "Filter  ");
  cdxCRotBevelLine::SGeometry g = line.GetGeometry();
  EXPECT_EQ(g.m_strCaption, "Filter  ");
  EXPECT_EQ(g.m_rectCaption, QRect(0, 10 - h / 2 - 2, w, h)) << "left, centred on the line";
  EXPECT_EQ(g.m_rectLine, QRect(w, 10, 200 - w, 2)) << "the line starts after the caption";
  EXPECT_EQ(g.m_nAngle, 0);

  line.setAlignment(Qt::AlignRight);
  g = line.GetGeometry();
  EXPECT_EQ(g.m_strCaption, "  Filter");
  // The caption starts at 200 - w and is w wide, so its last column is 199 whatever the font.
  EXPECT_EQ(g.m_rectCaption.right(), 199);
  line.setAlignment(Qt::AlignHCenter);
  g = line.GetGeometry();
  EXPECT_EQ(g.m_strCaption, "  Filter  ");
  EXPECT_EQ(g.m_rectCaption.left(), (200 - Room(line.font(), "  Filter  ")) / 2);

  line.setAlignment(Qt::AlignLeft);
  line.resize(20, 200);
  g = line.GetGeometry();
  EXPECT_EQ(g.m_nAngle, 90);
  // The line stands at x = 20 / 2 = 10; the caption is centred on it and moved one pixel left when
  // it reads upwards, one pixel right when it reads downwards.
  EXPECT_EQ(g.m_rectCaption, QRect(10 - h / 2 - 1, 200 - w, h, w)) << "upwards, ending at the bottom";
  line.setText("~Filter");
  g = line.GetGeometry();
  EXPECT_EQ(g.m_nAngle, 270);
  EXPECT_EQ(g.m_strCaption, "Filter  ");
  // The "~" is taken off before measuring, so w is the same as without it.
  EXPECT_EQ(g.m_rectCaption, QRect(10 - h / 2 + 1, 0, h, w)) << "downwards, starting at the top";
}

// In the program's font the captions' widths are fractional: the caption
// is shown whole wherever the line is long enough, and elided only where it
// is not.
TEST(RotBevelLine, ACaptionIsElidedOnlyWhereTheLineIsTooShort) {
  struct SCase {
    const char* szText;
    QSize size;
    bool bWhole;
  };
  // The third and last cases leave 40 pixels along the line, across and upright, for a text that
  // needs more.
  const std::vector<SCase> cases{
      {"Summary", {264, 18}, true},  {"Filter by", {291, 16}, true}, {"Summary statistics", {40, 18}, false},
      {"~Summary", {18, 264}, true}, {"Summary", {18, 264}, true},   {"Summary statistics", {18, 40}, false},
  };
  for (const SCase& c : cases) {
    cdxCRotBevelLine line;
    line.setFont(GetProgramFont());
    line.setText(c.szText);
    line.resize(c.size);
    const QString caption = line.GetGeometry().m_strCaption;
    EXPECT_EQ(line.GetShownCaption() == caption, c.bWhole) << c.szText << " " << line.GetShownCaption().toStdString();
    // Width plus height is the same for a level and an upright caption, so one check serves both.
    // It holds for the short lines too, since the rectangle is not cut to the control.
    EXPECT_GE(line.GetGeometry().m_rectCaption.width() + line.GetGeometry().m_rectCaption.height(),
              Room(line.font(), caption) + QFontMetrics(line.font()).height())
        << c.szText;
  }
}

// The turned surface: a mark drawn at the start of the turned rectangle's
// first row lands where the text of that direction begins.
TEST(RotBevelLine, TurnedDrawingReadsUpwardsForAQuarterTurnAndDownwardsForThree) {
  struct SCase {
    int angle;
    QPoint mark;  // on the destination
  };
  // For 90 degrees a point (x, y) turns into (-y, x), so the target becomes x -40 to -10, y 10 to
  // 20. Its first pixel, at (-40, 10), turns back to column 10, row 39: the bottom left, where
  // upwards text begins. -90 is taken as three quarter turns, so it must land where 270 does.
  for (const SCase& c : std::vector<SCase>{{90, {10, 39}}, {270, {19, 10}}, {0, {10, 10}}, {-90, {19, 10}}}) {
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      // Declared after the painter and so destroyed before it: the destructor draws the image back
      // while the painter is still active, and the pixel is read only after both are gone.
      cdxCRot90DC turned;
      ASSERT_TRUE(turned.Create(painter, QRect(10, 10, 10, 30), c.angle));
      const QRect r = turned.GetRotatedRect();
      turned.Painter().fillRect(QRect(r.topLeft(), QSize(1, 1)), Qt::red);
    }
    EXPECT_EQ(image.pixel(c.mark), QColor(Qt::red).rgb()) << c.angle;
  }
  QImage image(50, 50, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setClipRect(0, 0, 20, 20);
  cdxCRot90DC turned;
  // The rectangle lies inside the image, so it is the painter's clip alone that makes Create
  // refuse.
  EXPECT_FALSE(turned.Create(painter, QRect(30, 30, 10, 10), 90)) << "outside the clip: nothing";
  EXPECT_FALSE(turned.IsActive());
  turned.Finish();
  // The painter may end before the surface is destroyed because an inactive surface no longer
  // refers to it.
  painter.end();
  EXPECT_EQ(image.pixel(35, 35), QColor(Qt::white).rgb());
}

TEST(RotBevelLine, ADisabledCaptionIsEmbossed) {
  cdxCRotBevelLine line;
  line.setText("Wind speed sectors");
  line.resize(300, 24);
  const auto count = [](const QImage& image, const QColor& colour) {
    int n = 0;
    // Only rows 0 to 7 are counted: the line lies in rows 12 and 13, and its own highlight must
    // not add to the count.
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        n += image.pixel(x, y) == colour.rgb() ? 1 : 0;
      }
    }
    return n;
  };
  const QColor highlight = line.palette().color(QPalette::Light);
  const int enabled = count(Render(line), highlight);
  line.setEnabled(false);
  EXPECT_GT(count(Render(line), highlight), enabled) << "highlight text under the caption";
}

// The highlight stands one pixel right and down of the text in the text's
// own direction, so on the screen its offset turns with the caption.
TEST(RotBevelLine, TheEmbossTurnsWithTheCaption) {
  struct SCase {
    QString text;
    QSize size;
    int dx;  // sign of the highlight's offset on the screen
    int dy;
  };
  // The surface draws the highlight at (+1, +1) in turned coordinates. Turned back, that is (+1,
  // -1) for upwards text and (-1, +1) for downwards text.
  for (const SCase& c : std::vector<SCase>{{"Sectors", {300, 24}, 1, 1},
                                          {"Sectors", {24, 300}, 1, -1},
                                          {"~Sectors", {24, 300}, -1, 1}}) {
    cdxCRotBevelLine line;
    QFont font = line.font();
    // Smoothed glyph edges would be mixtures of colours and match neither one below.
    font.setStyleStrategy(QFont::NoAntialias);
    line.setFont(font);
    line.setText(c.text);
    line.resize(c.size);
    line.setEnabled(false);

    // On a background of neither colour, so each pixel tells what drew it.
    QImage image(line.size(), QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    line.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRect box = line.GetGeometry().m_rectCaption;
    const auto centre = [&](const QColor& colour) {
      QPointF sum;
      int n = 0;
      // The caption's box can reach beyond the control when the font is high, so the loops stay
      // within the image.
      for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), image.height() - 1); ++y) {
        for (int x = std::max(box.left(), 0); x <= std::min(box.right(), image.width() - 1); ++x) {
          if (image.pixel(x, y) == colour.rgb()) {
            sum += QPointF(x, y);
            ++n;
          }
        }
      }
      return n == 0 ? QPointF() : sum / n;
    };
    // The line gives way to the caption, so its pixels, in the same two colours, lie outside the
    // box. The shadow text covers part of the highlight, so the means are not exactly one pixel
    // apart and only the signs are compared.
    const QPointF shift = centre(line.palette().color(QPalette::Light)) - centre(line.palette().color(QPalette::Dark));
    // No shift at all counts as -1; each case expects 1 in at least one direction, so a missing
    // offset still fails.
    EXPECT_EQ(shift.x() > 0 ? 1 : -1, c.dx) << c.text.toStdString() << " " << c.size.width() << " " << shift.x();
    EXPECT_EQ(shift.y() > 0 ? 1 : -1, c.dy) << c.text.toStdString() << " " << c.size.width() << " " << shift.y();
  }
}

}  // namespace
}  // namespace ui
