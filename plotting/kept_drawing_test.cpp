#include "plotting/kept_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "platform/recording_draw_context.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::MakeColorRef;
using platform::SPixelRect;

constexpr int kSide = 90;
const platform::ColorRef kBackground = MakeColorRef(250, 240, 200);

// Dotted circles and lines round a centre, as a polar grid draws them.
void DrawDottedFigure(platform::CDrawContext& dc, int cx, int cy, int radius,
                      platform::ColorRef ring = MakeColorRef(120, 120, 200)) {
  dc.SelectBrush(platform::SBrush::Null());
  dc.SelectPen({platform::EPenStyle::Dot, 0, ring});
  for (const int r : {radius / 3, (2 * radius) / 3, radius}) {
    dc.Ellipse({cx - r, cy - r, cx + r, cy + r});
  }
  dc.SelectPen({platform::EPenStyle::Dot, 0, MakeColorRef(30, 150, 60)});
  dc.MoveTo(cx + 2, cy - 1);
  dc.LineTo(cx + radius, cy - radius / 2);
  dc.MoveTo(cx - 1, cy + 2);
  dc.LineTo(cx - radius / 3, cy + radius);
}

struct SFigure {
  int cx;
  int cy;
  int radius;
  platform::ColorRef ring = MakeColorRef(120, 120, 200);
};

SPixelRect AreaOf(const SFigure& f) {
  return {f.cx - f.radius - 2, f.cy - f.radius - 2, f.cx + f.radius + 3, f.cy + f.radius + 3};
}

// The figure over a filled background, drawn directly or through the kept
// drawing, with the painter shifted and clipped as given.
QImage Picture(const SFigure& figure, CKeptDrawing* pKept, SPixelRect clip, QTransform transform = {}) {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setTransform(transform);
  platform::CDrawContext dc(painter);
  dc.FillSolidRect({0, 0, kSide, kSide}, kBackground);
  dc.IntersectClipRect(clip);
  const auto draw = [&](platform::CDrawContext& target) {
    DrawDottedFigure(target, figure.cx, figure.cy, figure.radius, figure.ring);
  };
  if (pKept == nullptr) {
    draw(dc);
  } else {
    pKept->Draw(dc, AreaOf(figure), {figure.radius, figure.ring}, draw);
  }
  return image;
}

// Whole-pixel shifts and odd and even centres; a change of key (the
// radius, or only the colour in an area of the same size) between paints
// redraws the image. Each paint is the drawing's
// own pixels, copied where the painter allows it.
TEST(KeptDrawing, CopiesGiveTheDrawingsPixelsAndAChangedKeyRedraws) {
  const SPixelRect wide{0, 0, kSide, kSide};
  const struct {
    const char* name;
    SFigure figure;
    QTransform transform;
    bool copied;
  } cases[] = {
      {"even centre", {44, 44, 36}, {}, true},
      {"odd centre, smaller", {41, 47, 25}, {}, true},
      {"shifted painter", {40, 40, 30}, QTransform::fromTranslate(3, -2), true},
      {"back to the first", {44, 44, 36}, {}, true},
      {"another colour", {44, 44, 36, MakeColorRef(200, 60, 60)}, {}, true},
      {"scaled painter: drawn", {20, 20, 15}, QTransform::fromScale(2, 2), false},
      {"cut by the edge: drawn", {10, 44, 30}, {}, false},
  };
  CKeptDrawing kept;
  for (const auto& c : cases) {
    const QImage direct = Picture(c.figure, nullptr, wide, c.transform);
    for (int paint = 0; paint < 2; ++paint) {
      const QImage viaKept = Picture(c.figure, &kept, wide, c.transform);
      EXPECT_EQ(kept.WasCopied(), c.copied) << c.name;
      EXPECT_EQ(direct, viaKept) << c.name << ", paint " << paint;
    }
  }
  // A clip that cuts the area: drawn, the same pixels as drawing.
  const SFigure figure{44, 44, 36};
  const SPixelRect clip{20, 0, kSide, kSide};
  const QImage viaKept = Picture(figure, &kept, clip);
  EXPECT_FALSE(kept.WasCopied());
  EXPECT_EQ(Picture(figure, nullptr, clip), viaKept);
}

// Records and metafiles are told the drawing's own calls.
TEST(KeptDrawing, ARecordingGetsTheDrawingsCalls) {
  platform::CRecordingDC direct;
  platform::CRecordingDC recorded;
  DrawDottedFigure(direct, 40, 40, 30);
  CKeptDrawing kept;
  kept.Draw(recorded, AreaOf({40, 40, 30}), {30},
            [](platform::CDrawContext& target) { DrawDottedFigure(target, 40, 40, 30); });
  EXPECT_FALSE(kept.WasCopied());
  ASSERT_EQ(recorded.GetRecords().size(), direct.GetRecords().size());
  for (std::size_t i = 0; i < direct.GetRecords().size(); ++i) {
    EXPECT_EQ(recorded.GetRecords()[i].eKind, direct.GetRecords()[i].eKind) << i;
  }
}

// A polar plot's frame, dotted and solid rings and spokes, at two sizes
// and ranges in turn on one plot: painted through a clip of two
// rectangles (which draws the grid stroke by stroke) and plainly (which
// copies it) the pixels are the same, wherever the clip lets both paint.
TEST(KeptDrawing, APolarGridCopiedIsItsStrokes) {
  const struct {
    int size;
    float hi;
    bool dotted;
  } cases[] = {{300, 10.0f, true}, {260, 25.0f, true}, {300, 10.0f, false}, {300, 10.0f, true}};
  testing::CTestPolar plot;
  for (const auto& c : cases) {
    plot.GetPolarSettings().m_bDottedRings = c.dotted;
    plot.GetPolarSettings().m_bDottedSpokes = c.dotted;
    plot.ApplySettingsCopies([&] {
      SPlotSettingsCopies copies;
      plot.GetSettingsCopies(copies);
      return copies;
    }());
    plot.SetPlotSize(c.size, c.size);
    plot.SetRange(0.0f, c.hi);
    QImage images[2] = {QImage(c.size, c.size, QImage::Format_RGB32), QImage(c.size, c.size, QImage::Format_RGB32)};
    for (int way = 0; way < 2; ++way) {
      images[way].fill(Qt::white);
      QPainter painter(&images[way]);
      if (way == 0) {
        // Everything but the top left pixel: two rectangles.
        painter.setClipRegion(QRegion(0, 1, c.size, c.size - 1) + QRegion(1, 0, c.size - 1, 1));
      }
      platform::CDrawContext dc(painter);
      plot.Draw(dc);
    }
    images[0].setPixel(0, 0, images[1].pixel(0, 0));
    EXPECT_EQ(images[0], images[1]) << "size " << c.size << ", dotted " << c.dotted;
  }
}

}  // namespace
}  // namespace plotting
