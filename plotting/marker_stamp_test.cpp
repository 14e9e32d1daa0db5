#include "plotting/marker_stamp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "platform/recording_draw_context.h"
#include "plotting/plot.h"

namespace plotting {
namespace {

using platform::MakeColorRef;
using platform::SBrush;
using platform::SDrawPoint;
using platform::SPen;

// Points inside, across the clip's edges and on top of each other.
const std::vector<SDrawPoint> kPoints = {{30, 30}, {31, 30}, {33, 34}, {2, 40}, {58, 3}, {40, 59}, {0, 0}, {45, 20}};

// The image each way: marker by marker, and copied from the stamp.
void Draw(platform::CDrawContext& dc, const SPen& pen, const SBrush& brush, int type, int size, bool stamped) {
  dc.FillSolidRect({0, 0, 60, 60}, MakeColorRef(250, 240, 200));
  dc.SetViewportOrg(3, -2);
  dc.IntersectClipRect({4, 5, 52, 55});
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
  if (stamped) {
    CMarkerStamp stamp(dc, pen, brush, type, size);
    ASSERT_TRUE(stamp.IsUsable());
    stamp.Draw(kPoints);
    return;
  }
  for (const SDrawPoint& p : kPoints) {
    MPlot::DrawMarker(dc, p, type, size);
  }
}

// Every filled and outlined shape at small and large sizes, with a border
// colour and wider pens: the copies give exactly the pixels of the markers.
TEST(MarkerStamp, CopiesGiveTheMarkersPixels) {
  const struct {
    SPen pen;
    SBrush brush;
  } styles[] = {
      {{platform::EPenStyle::Solid, 1, MakeColorRef(31, 119, 180)}, SBrush::Solid(MakeColorRef(31, 119, 180))},
      {{platform::EPenStyle::Solid, 1, MakeColorRef(0, 0, 0)}, SBrush::Solid(MakeColorRef(200, 30, 40))},
      {{platform::EPenStyle::Solid, 2, MakeColorRef(10, 90, 10)}, SBrush::Solid(MakeColorRef(255, 255, 255))},
      {{platform::EPenStyle::Solid, 3, MakeColorRef(90, 10, 90)}, SBrush::Null()},
  };
  for (const auto& style : styles) {
    for (int type = 0; type <= 7; ++type) {
      for (const int size : {0, 1, 2, 3, 5, 8}) {
        platform::CImageDC direct(60, 60);
        platform::CImageDC stamped(60, 60);
        Draw(direct, style.pen, style.brush, type, size, false);
        Draw(stamped, style.pen, style.brush, type, size, true);
        EXPECT_EQ(direct.PeekImage(), stamped.PeekImage())
            << "type " << type << " size " << size << " pen " << style.pen.nWidth;
      }
    }
  }
}

// Dense sets as a scatter plot gives them: many points on one pixel with
// overlapping neighbours drawn between them (so the order of the overlaps
// shows in the picture), points off the surface and across the clip's and
// the surface's edges. Onto each 32-bit format the image written straight
// equals the markers drawn one by one.
TEST(MarkerStamp, DenseSetsGiveTheMarkersPixelsInEveryImageFormat) {
  std::vector<SDrawPoint> crowded;
  for (int k = 0; k < 3000; ++k) {
    crowded.push_back({10 + (k * 7) % 37, 8 + (k * 13) % 41});
    crowded.push_back({28, 28});  // again and again, between its neighbours
  }
  std::vector<SDrawPoint> edges;
  for (int k = -6; k <= 66; k += 2) {
    edges.insert(edges.end(), {{k, 0}, {k, 59}, {0, k}, {59, k}, {k, 5}, {4, k}, {k, 54}, {51, k}, {k, k}});
  }
  const struct {
    const char* name;
    std::vector<SDrawPoint> points;
  } sets[] = {
      {"crowded", crowded},
      {"edges and outside", edges},
      {"one pixel", {{20, 20}, {20, 20}, {20, 20}}},
      {"an overlap drawn back", {{20, 20}, {23, 21}, {20, 20}, {23, 21}, {21, 24}}},
      {"far apart", {{-100000, 3}, {30, 30}, {100000, -100000}, {30, 30}}},
  };
  // With a border of its own colour, and all of one colour (whose picture
  // does not depend on the markers' order).
  const struct {
    SPen pen;
    SBrush brush;
  } styles[] = {
      {{platform::EPenStyle::Solid, 1, MakeColorRef(0, 0, 0)}, SBrush::Solid(MakeColorRef(200, 30, 40))},
      {{platform::EPenStyle::Solid, 1, MakeColorRef(200, 30, 40)}, SBrush::Solid(MakeColorRef(200, 30, 40))},
  };
  for (const QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
    for (const auto& set : sets) {
      for (const auto& [pen, brush] : styles) {
        for (const int type : {0, 1, 4, 6}) {
          QImage images[2] = {QImage(60, 60, format), QImage(60, 60, format)};
          for (int way = 0; way < 2; ++way) {
            images[way].fill(Qt::transparent);
            QPainter painter(&images[way]);
            platform::CDrawContext dc(painter);
            dc.FillSolidRect({0, 0, 56, 60}, MakeColorRef(250, 240, 200));
            dc.SetViewportOrg(2, -1);
            dc.IntersectClipRect({4, 5, 52, 55});
            dc.SelectPen(pen);
            dc.SelectBrush(brush);
            if (way == 1) {
              CMarkerStamp stamp(dc, pen, brush, type, 3);
              ASSERT_TRUE(stamp.IsUsable());
              stamp.Draw(set.points);
            } else {
              for (const SDrawPoint& p : set.points) {
                MPlot::DrawMarker(dc, p, type, 3);
              }
            }
          }
          EXPECT_EQ(images[0], images[1]) << set.name << " type " << type << " format " << format << " pen "
                                          << pen.color;
        }
      }
    }
  }
}

// Markers of one colour over rows of many 64-pixel words: crowds on the
// words' edges, the image's last columns beside the clip, a marker as wide
// as the widest, every shape, drawn equal to the markers one by one.
// A 320 x 90 picture under a shifted origin and a clip: the markers drawn
// one by one, or by `stamped` with a stamp of the same marker.
QImage OneColorPicture(const SPen& pen, const SBrush& brush, int type, int size,
                       const std::vector<SDrawPoint>& points, const std::function<void(CMarkerStamp&)>& stamped) {
  QImage image(320, 90, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  platform::CDrawContext dc(painter);
  dc.SetViewportOrg(7, 3);
  dc.IntersectClipRect({-3, 0, 305, 84});
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
  if (stamped) {
    CMarkerStamp stamp(dc, pen, brush, type, size);
    EXPECT_TRUE(stamp.IsUsable());
    stamped(stamp);
  } else {
    for (const SDrawPoint& p : points) {
      MPlot::DrawMarker(dc, p, type, size);
    }
  }
  return image;
}

TEST(MarkerStamp, OneColorMarkersOverWideRowsGiveTheMarkersPixels) {
  std::vector<SDrawPoint> points;
  for (int k = 0; k < 4000; ++k) {
    points.push_back({(k * 37) % 300, 5 + (k * 11) % 70});
  }
  for (const int edge : {62, 63, 64, 65, 127, 128, 191, 192, 255, 256}) {
    points.insert(points.end(), {{edge, 20}, {edge, 21}, {edge + 1, 40}, {edge - 1, 60}});
  }
  points.insert(points.end(), {{297, 30}, {298, 31}, {299, 32}, {0, 40}, {1, 41}});
  const SPen pen{platform::EPenStyle::Solid, 1, MakeColorRef(31, 119, 180)};
  for (const SBrush& brush : {SBrush::Solid(pen.color), SBrush::Null()}) {
    for (int type = 0; type <= 7; ++type) {
      for (const int size : {1, 2, 5, 12}) {
        const QImage images[2] = {
            OneColorPicture(pen, brush, type, size, points, nullptr),
            OneColorPicture(pen, brush, type, size, points, [&](CMarkerStamp& stamp) { stamp.Draw(points); })};
        EXPECT_EQ(images[0], images[1]) << "type " << type << " size " << size << " brush "
                                        << static_cast<int>(brush.eKind);
      }
    }
  }
}

// Markers of one colour drawn from a table of their centres: the same
// picture as each marker drawn, whether the table reaches past the clip
// and the surface's edge (those markers are cut) or not, crowded or sparse.
TEST(MarkerStamp, OneColorMarkersFromATableOfCentresGiveTheMarkersPixels) {
  const struct {
    platform::SPixelRect box;  // the table's
    int step;                  // every step-th pixel of a spread pattern
  } tables[] = {
      {{-12, -8, 330, 100}, 1},  // past every edge, crowded
      {{-12, -8, 330, 100}, 7},
      {{20, 20, 280, 60}, 1},  // inside, no marker cut
      {{20, 20, 280, 60}, 13},
      {{60, 10, 61, 11}, 1},  // one pixel
  };
  const SPen pen{platform::EPenStyle::Solid, 1, MakeColorRef(31, 119, 180)};
  for (const auto& table : tables) {
    std::vector<SDrawPoint> points;
    for (int y = table.box.nTop; y < table.box.nBottom; ++y) {
      for (int x = table.box.nLeft; x < table.box.nRight; ++x) {
        if (((x * 31 + y * 17) % 41) % table.step == 0 && (x + 2 * y) % 5 != 0) {
          points.push_back({x, y});
        }
      }
    }
    for (const SBrush& brush : {SBrush::Solid(pen.color), SBrush::Null()}) {
      for (int type = 0; type <= 7; ++type) {
        for (const int size : {1, 2, 5}) {
          const QImage images[2] = {OneColorPicture(pen, brush, type, size, points, nullptr),
                                    OneColorPicture(pen, brush, type, size, points, [&](CMarkerStamp& stamp) {
                                      ASSERT_TRUE(stamp.CanDrawCentres());
                                      CPixelsMet centres(table.box);
                                      for (const SDrawPoint& p : points) {
                                        centres.Meet(p);
                                      }
                                      stamp.DrawCentres(centres);
                                    })};
          EXPECT_EQ(images[0], images[1]) << "table " << table.box.nLeft << "," << table.box.nTop << " step "
                                          << table.step << " type " << type << " size " << size;
        }
      }
    }
  }
}

// Only a marker of one colour painted into an image is drawn from a table.
TEST(MarkerStamp, OnlyOneColourOnAnImageIsDrawnFromATable) {
  const SPen pen{platform::EPenStyle::Solid, 1, MakeColorRef(0, 0, 0)};
  const struct {
    SBrush brush;
    bool bTable;
  } cases[] = {
      {SBrush::Solid(MakeColorRef(0, 0, 0)), true},
      {SBrush::Null(), true},
      {SBrush::Solid(MakeColorRef(0, 0, 255)), false},  // a border of another colour
  };
  for (const auto& c : cases) {
    platform::CImageDC image(40, 40);
    image.SelectPen(pen);
    image.SelectBrush(c.brush);
    const CMarkerStamp stamp(image, pen, c.brush, 0, 3);
    EXPECT_EQ(stamp.CanDrawCentres(), c.bTable);
  }
}

// Each pixel's first and last point, in the points' order; a spread far
// wider than the points keeps every one.
TEST(MarkerStamp, FirstAndLastOnEachPixel) {
  const struct {
    std::vector<SDrawPoint> points;
    std::vector<std::size_t> first;
    std::vector<std::size_t> last;
  } cases[] = {
      {{}, {}, {}},
      {{{5, 5}}, {0}, {0}},
      {{{1, 2}, {3, 4}, {1, 2}, {1, 3}, {3, 4}, {1, 2}}, {0, 1, 3}, {3, 4, 5}},
      {{{-7, -9}, {-7, -9}, {-8, -9}}, {0, 2}, {1, 2}},
      {{{0, 0}, {0, 0}, {40000, 40000}}, {0, 1, 2}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstOnEachPixel(c.points), c.first);
    EXPECT_EQ(LastOnEachPixel(c.points), c.last);
  }
}

// Where copying pixels would not give the drawing's pixels, or there are
// no pixels, the markers are drawn one by one.
TEST(MarkerStamp, NotUsableWhereCopiesWouldDiffer) {
  const SPen pen{platform::EPenStyle::Solid, 1, MakeColorRef(0, 0, 0)};
  const SBrush brush = SBrush::Solid(MakeColorRef(0, 0, 255));
  platform::CImageDC image(20, 20);
  EXPECT_TRUE(CMarkerStamp(image, pen, brush, 1, 2).IsUsable());
  // The crosses move the current position; dashed pens and hatches.
  EXPECT_FALSE(CMarkerStamp(image, pen, brush, 8, 2).IsUsable());
  EXPECT_FALSE(CMarkerStamp(image, {platform::EPenStyle::Dash, 1, 0}, brush, 1, 2).IsUsable());
  EXPECT_FALSE(CMarkerStamp(image, pen, SBrush::Hatch(platform::EHatchStyle::Cross, 0), 1, 2).IsUsable());
  // A record keeps the primitives.
  platform::CRecordingDC record;
  EXPECT_FALSE(CMarkerStamp(record, pen, brush, 1, 2).IsUsable());
  // A scaled or half-pixel-shifted painter (a print, a zoom).
  QImage device(20, 20, QImage::Format_RGB32);
  for (const QTransform& transform : {QTransform::fromScale(2, 2), QTransform::fromTranslate(0.5, 0)}) {
    QPainter painter(&device);
    painter.setTransform(transform);
    platform::CDrawContext dc(painter);
    EXPECT_FALSE(CMarkerStamp(dc, pen, brush, 1, 2).IsUsable()) << transform.type();
  }
  QImage sharp(20, 20, QImage::Format_RGB32);
  sharp.setDevicePixelRatio(2.0);
  QPainter painter(&sharp);
  platform::CDrawContext dc(painter);
  EXPECT_FALSE(CMarkerStamp(dc, pen, brush, 1, 2).IsUsable());
}

}  // namespace
}  // namespace plotting
