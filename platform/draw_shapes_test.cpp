// Pies, arcs, winding polygons, regions and the drawing origin: what they
// fill on the painter, and that a metafile read back and the record hold
// the same drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "platform/draw_context.h"
#include "platform/draw_region.h"
#include "platform/emf_draw_context.h"
#include "platform/recording_draw_context.h"

namespace platform {
namespace {

constexpr ColorRef kRed = MakeColorRef(255, 0, 0);
constexpr ColorRef kBlue = MakeColorRef(0, 0, 255);
constexpr ColorRef kGreen = MakeColorRef(0, 160, 0);

ColorRef At(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return MakeColorRef(qRed(c), qGreen(c), qBlue(c));
}

// Replays the records a metafile of ours holds onto a drawing context:
// objects, modes, the origin and the shapes the polar plots draw.
class CEmfPlayer {
 public:
  // Keeps a reference, so the context must outlive the player.
  explicit CEmfPlayer(CDrawContext& dc) : m_dc(dc) {}

  // Every record opens with its type and its size, four bytes each. The size counts those eight
  // bytes too, so adding it leads to the next record.
  void Play(const std::vector<std::uint8_t>& file) {
    std::size_t at = 0;
    while (at + 8 <= file.size()) {
      const std::uint32_t nType = U32(file, at);
      const std::uint32_t nSize = U32(file, at + 4);
      // A size of 0 would leave the position where it is and the loop would never end.
      ASSERT_GE(nSize, 8u);
      ASSERT_LE(at + nSize, file.size());
      Record(nType, file, at);
      at += nSize;
    }
    // The loop stops with fewer than eight bytes left, so a stray tail would otherwise go
    // unnoticed.
    EXPECT_EQ(at, file.size());
  }

 private:
  // Copying the bytes avoids reading through a misaligned pointer. They are taken in the machine's
  // own order, and the caller makes sure that four bytes are there.
  static std::uint32_t U32(const std::vector<std::uint8_t>& f, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, f.data() + at, 4);
    return v;
  }
  static int I32(const std::vector<std::uint8_t>& f, std::size_t at) { return static_cast<int>(U32(f, at)); }
  // An inclusive box as the context's rectangle.
  static SPixelRect Box(const std::vector<std::uint8_t>& f, std::size_t at) {
    // A stored box of {10, 10, 70, 70} becomes {10, 10, 71, 71}.
    return {I32(f, at), I32(f, at + 4), I32(f, at + 8) + 1, I32(f, at + 12) + 1};
  }

  void Record(std::uint32_t nType, const std::vector<std::uint8_t>& f, std::size_t r) {
    // All offsets below count from the start of the record, so the first field after the type and
    // size is at 8.
    switch (nType) {
      case 12:  // viewport origin
        m_dc.SetViewportOrg(I32(f, r + 8), I32(f, r + 12));
        break;
      case 18:
        m_dc.SetBkMode(U32(f, r + 8) == 1 ? EBackgroundMode::Transparent : EBackgroundMode::Opaque);
        break;
      case 19:
        m_dc.SetPolyFillMode(U32(f, r + 8) == 2 ? EPolyFillMode::Winding : EPolyFillMode::Alternate);
        break;
      case 25:
        m_dc.SetBkColor(U32(f, r + 8));
        break;
      case 27:
        m_dc.MoveTo(I32(f, r + 8), I32(f, r + 12));
        break;
      case 54:
        m_dc.LineTo(I32(f, r + 8), I32(f, r + 12));
        break;
      case 38: {  // pen
        static const EPenStyle kStyles[] = {EPenStyle::Solid, EPenStyle::Dash, EPenStyle::Dot,
                                            EPenStyle::DashDot, EPenStyle::DashDotDot, EPenStyle::Null};
        // The stored style number is the index into the table, 0 for solid up to 5 for null. The
        // width is stored as a point of which only x counts, so the colour follows at 24, not at
        // 20.
        m_pens[U32(f, r + 8)] = {kStyles[U32(f, r + 12)], I32(f, r + 16), U32(f, r + 24)};
        break;
      }
      case 39: {  // brush
        const std::uint32_t nStyle = U32(f, r + 12);
        // The brush record holds style, colour and hatch in that order from byte 12 on; the hatch
        // matters only for style 2.
        m_brushes[U32(f, r + 8)] = nStyle == 1   ? SBrush::Null()
                                   : nStyle == 2 ? SBrush::Hatch(static_cast<EHatchStyle>(U32(f, r + 20)), U32(f, r + 16))
                                                 : SBrush::Solid(U32(f, r + 16));
        break;
      }
      case 37: {  // select
        // Handles with the top bit set name stock objects, which no record creates. Any other
        // number is looked up among the pens and brushes made earlier.
        const std::uint32_t h = U32(f, r + 8);
        if (h == 0x80000005u) {
          m_dc.SelectBrush(SBrush::Null());
        } else if (h == 0x80000000u) {
          m_dc.SelectBrush(SBrush::Solid(kWhite));
        } else if (h == 0x80000007u) {
          m_dc.SelectPen({EPenStyle::Solid, 1, kBlack});
        } else if (h == 0x80000008u) {
          m_dc.SelectPen({EPenStyle::Null, 1, kBlack});
        } else if (m_pens.count(h) != 0) {
          m_dc.SelectPen(m_pens[h]);
        } else if (m_brushes.count(h) != 0) {
          m_dc.SelectBrush(m_brushes[h]);
        }
        break;
      }
      case 40:  // delete
        // The number may belong to a pen or a brush, so both maps are cleared of it. Selecting
        // looks at pens first, so an old pen left here would hide a brush created later under the
        // same number.
        m_pens.erase(U32(f, r + 8));
        m_brushes.erase(U32(f, r + 8));
        break;
      case 3: {  // polygon
        // The points follow the bounding box and their count, eight bytes each from 28 on: point 2
        // is read at 44 and 48.
        std::vector<SDrawPoint> points(U32(f, r + 24));
        for (std::size_t i = 0; i < points.size(); ++i) {
          points[i] = {I32(f, r + 28 + 8 * i), I32(f, r + 32 + 8 * i)};
        }
        m_dc.Polygon(points);
        break;
      }
      case 42:
        m_dc.Ellipse(Box(f, r + 8));
        break;
      case 45:
      case 47: {
        // Arcs and pies share one layout: the box at 8, the start at 24, the end at 32.
        const SDrawPoint start{I32(f, r + 24), I32(f, r + 28)};
        const SDrawPoint end{I32(f, r + 32), I32(f, r + 36)};
        if (nType == 47) {
          m_dc.Pie(Box(f, r + 8), start, end);
        } else {
          m_dc.Arc(Box(f, r + 8), start, end);
        }
        break;
      }
      case 71: {  // region fill: its rectangles with the named brush
        // The region's own header takes bytes 32 to 63, with the count of rectangles at 40; the
        // rectangles begin at 64, 16 bytes each.
        const std::uint32_t nCount = U32(f, r + 40);
        std::vector<SPixelRect> rects;
        for (std::uint32_t i = 0; i < nCount; ++i) {
          const std::size_t at = r + 64 + 16 * i;
          // These edges are already exclusive, so nothing is added, unlike in Box.
          rects.push_back({I32(f, at), I32(f, at + 4), I32(f, at + 8), I32(f, at + 12)});
        }
        // The record names its brush itself, so the selected one is not used. An unknown number
        // makes at() throw, and the test fails.
        m_dc.FillRegion(CDrawRegion::FromRects(rects), m_brushes.at(U32(f, r + 28)));
        break;
      }
      // Records of other types are passed over; Play still steps across them by their size.
      default:
        break;
    }
  }

  CDrawContext& m_dc;
  // Both maps are keyed by the handle numbers of the file, filled by the create records and
  // emptied by the delete ones.
  std::map<std::uint32_t, SPen> m_pens;
  std::map<std::uint32_t, SBrush> m_brushes;
};

// A drawing with every new call, at two origins.
void DrawScene(CDrawContext& dc) {
  dc.SelectPen({EPenStyle::Solid, 1, kBlack});
  dc.SelectBrush(SBrush::Solid(kRed));
  // North to east, counter-clockwise: three quarters of the disc.
  dc.Pie({10, 10, 71, 71}, {40, 0}, {80, 40});
  dc.SelectPen({EPenStyle::Solid, 2, kBlue});
  dc.Arc({80, 10, 141, 71}, {140, 40}, {110, 10});
  dc.SelectPen({EPenStyle::Null, 1, kBlack});
  dc.SelectBrush(SBrush::Solid(kGreen));
  dc.SetPolyFillMode(EPolyFillMode::Winding);
  // The five tips are joined crosswise, so the edges wind round the middle twice: winding fills
  // it, alternate leaves it empty. The star is drawn once in each mode.
  const std::vector<SDrawPoint> star = {{170, 10}, {182, 60}, {150, 28}, {190, 28}, {158, 60}};
  dc.Polygon(star);
  dc.SetPolyFillMode(EPolyFillMode::Alternate);
  // The call answers the former origin, which the last line of the scene puts back.
  const SDrawPoint old = dc.SetViewportOrg(0, 80);
  dc.Polygon(star);
  // Both ellipses share the centre (40.5, 30.5), so the ring has an even width of about 15 pixels.
  const CDrawRegion ring = CDrawRegion::Ellipse({10, 0, 71, 61}).Subtract(CDrawRegion::Ellipse({25, 15, 56, 46}));
  // A wedge with its tip near the ring's centre, opening to the right, so the intersection leaves
  // one piece of the ring on that side.
  const CDrawRegion half = CDrawRegion::Polygon({{40, 30}, {100, 0}, {100, 60}}, EPolyFillMode::Winding);
  dc.FillRegion(ring.Intersect(half), SBrush::Solid(kBlue));
  dc.FillRegion(CDrawRegion::Ellipse({80, 0, 121, 41}), SBrush::Hatch(EHatchStyle::Cross, kRed));
  dc.SetViewportOrg(old.x, old.y);
}

TEST(DrawShapesTest, APieRunsCounterClockwiseFromStartToEnd) {
  struct SCase {
    SDrawPoint start, end;
    SDrawPoint filled, empty;
  };
  // Centre (40, 40), radius 30.
  const SCase cases[] = {
      {{40, 0}, {80, 40}, {20, 40}, {60, 20}},    // north to east the long way: west filled, north-east not
      {{80, 40}, {40, 0}, {60, 20}, {20, 40}},    // east to north: only the north-east quarter
      {{40, 80}, {40, 0}, {60, 40}, {20, 40}},    // south to north: the eastern half
  };
  for (const SCase& c : cases) {
    CImageDC dc(81, 81);
    dc.SelectPen({EPenStyle::Null, 1, kBlack});
    dc.SelectBrush(SBrush::Solid(kRed));
    // Start and end only give directions from the centre: (40, 0) lies 40 above it, beyond the
    // radius of 30, and still means due north.
    dc.Pie({10, 10, 71, 71}, c.start, c.end);
    const QImage& image = dc.PeekImage();
    EXPECT_EQ(At(image, c.filled.x, c.filled.y), kRed) << c.start.x << "," << c.start.y;
    EXPECT_EQ(At(image, c.empty.x, c.empty.y), kWhite) << c.start.x << "," << c.start.y;
    EXPECT_EQ(At(image, 5, 5), kWhite);  // outside the ellipse
  }
}

TEST(DrawShapesTest, TheFillModeDecidesTheMiddleOfAStar) {
  for (const EPolyFillMode eMode : {EPolyFillMode::Alternate, EPolyFillMode::Winding}) {
    CImageDC dc(60, 60);
    dc.SelectPen({EPenStyle::Null, 1, kBlack});
    dc.SelectBrush(SBrush::Solid(kGreen));
    dc.SetPolyFillMode(eMode);
    // The point (30, 28) lies in the middle, which the edges wind round twice, so the mode
    // decides. The tip at (30, 5) is wound round once and is filled either way.
    dc.Polygon({{30, 0}, {42, 50}, {10, 18}, {50, 18}, {18, 50}});
    EXPECT_EQ(At(dc.PeekImage(), 30, 28), eMode == EPolyFillMode::Winding ? kGreen : kWhite);
    EXPECT_EQ(At(dc.PeekImage(), 30, 5), kGreen);  // a point of the star
  }
}

TEST(DrawShapesTest, RegionsCombineAndFillOnlyTheirPixels) {
  const CDrawRegion disc = CDrawRegion::Ellipse({0, 0, 41, 41});
  const CDrawRegion hole = CDrawRegion::Ellipse({10, 10, 31, 31});
  const CDrawRegion ring = disc.Subtract(hole);
  EXPECT_TRUE(disc.Contains(20, 20));
  EXPECT_FALSE(ring.Contains(20, 20));
  // Measured from the centre near (20, 20), this point is about 17 away, between the hole's radius
  // of about 10 and the disc's of about 20.
  EXPECT_TRUE(ring.Contains(20, 3));
  EXPECT_FALSE(ring.Contains(1, 1));  // the disc's corner
  // The polygon reaches past the disc on three sides, so only its left edge at x = 20 cuts the
  // ring.
  const CDrawRegion right = ring.Intersect(CDrawRegion::Polygon({{20, -5}, {50, -5}, {50, 50}, {20, 50}},
                                                                EPolyFillMode::Alternate));
  EXPECT_FALSE(right.Contains(3, 20));
  EXPECT_TRUE(right.Contains(37, 20));
  // A rectangle without width and a polygon of two points enclose no pixels and give empty
  // regions.
  EXPECT_TRUE(CDrawRegion::Ellipse({5, 5, 5, 30}).IsEmpty());
  EXPECT_TRUE(CDrawRegion::Polygon({{0, 0}, {10, 10}}, EPolyFillMode::Winding).IsEmpty());

  CImageDC dc(50, 50);
  dc.FillRegion(right, SBrush::Solid(kBlue));
  // The whole image is compared, so the fill may neither miss a pixel of the region nor touch one
  // outside it.
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      EXPECT_EQ(At(dc.PeekImage(), x, y) == kBlue, right.Contains(x, y)) << x << "," << y;
    }
  }
  // Rebuilding a region from its own rectangles must give the same list again; the metafile player
  // relies on this when it replays a region fill.
  EXPECT_EQ(CDrawRegion::FromRects(right.GetRects()).GetRects(), right.GetRects());
}

TEST(DrawShapesTest, TheOriginShiftsLaterDrawingButNotEarlierClips) {
  CImageDC dc(60, 40);
  // The clip is set while the origin is still (0, 0), so it stays at columns 0 to 29 when the
  // origin moves.
  dc.IntersectClipRect({0, 0, 30, 40});
  EXPECT_EQ(dc.SetViewportOrg(20, 5).x, 0);
  EXPECT_EQ(dc.GetViewportOrg().y, 5);
  // Shifted by (20, 5) the rectangle covers columns 20 to 39 and rows 5 to 14; the clip cuts it
  // off after column 29.
  dc.FillSolidRect({0, 0, 20, 10}, kRed);
  // Held by reference, so the pixel set at the end of the test is seen without asking again.
  const QImage& image = dc.PeekImage();
  EXPECT_EQ(At(image, 20, 5), kRed);
  EXPECT_EQ(At(image, 29, 14), kRed);
  EXPECT_EQ(At(image, 30, 5), kWhite);  // clipped where the clip was set
  EXPECT_EQ(At(image, 19, 5), kWhite);
  EXPECT_EQ(At(image, 20, 4), kWhite);
  dc.SetViewportOrg(0, 0);
  dc.RemoveClip();
  dc.SetPixel(0, 0, kBlue);
  EXPECT_EQ(At(image, 0, 0), kBlue);
}

TEST(DrawShapesTest, AMetafileReadBackFillsTheSamePixelsAsThePainter) {
  CImageDC direct(200, 150);
  DrawScene(direct);
  CEmfDC emf(200, 150);
  DrawScene(emf);
  CImageDC replayed(200, 150);
  // The stored records are drawn by the same kind of context as the direct scene, so a difference
  // points to how the metafile wrote the scene or how it was read back.
  CEmfPlayer(replayed).Play(emf.GetBytes());
  const QImage& a = direct.PeekImage();
  const QImage& b = replayed.PeekImage();
  int nDifferent = 0;
  int nInk = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      // Differences are counted rather than checked one by one, which gives a single message
      // instead of thousands.
      nDifferent += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
      nInk += At(a, x, y) != kWhite ? 1 : 0;
    }
  }
  EXPECT_EQ(nDifferent, 0);
  EXPECT_GT(nInk, 4000);  // the scene did draw
}

TEST(DrawShapesTest, TheRecordKeepsTheNewCallsWithTheirState) {
  CRecordingDC dc;
  DrawScene(dc);
  std::vector<SDrawRecord::EKind> kinds;
  for (const SDrawRecord& r : dc.GetRecords()) {
    kinds.push_back(r.eKind);
  }
  using K = SDrawRecord::EKind;
  // Pens, brushes and fill modes appear only in the state of later records, but each change of
  // origin is a record of its own, the final restoring one included.
  EXPECT_EQ(kinds, (std::vector<K>{K::Pie, K::Arc, K::Polygon, K::Origin, K::Polygon, K::FillRegion, K::FillRegion,
                                   K::Origin}));
  const std::vector<SDrawRecord>& records = dc.GetRecords();
  EXPECT_EQ(records[0].rect, (SPixelRect{10, 10, 71, 71}));
  EXPECT_EQ(records[0].points[1].x, 80);
  EXPECT_EQ(records[0].state.brush.color, kRed);
  // Records 2 and 4 are the same star. Only the state tells them apart, so each must hold the mode
  // in force when it was drawn, not the last one set.
  EXPECT_EQ(records[2].state.ePolyFillMode, EPolyFillMode::Winding);
  EXPECT_EQ(records[4].state.ePolyFillMode, EPolyFillMode::Alternate);
  EXPECT_EQ(records[3].points[0].y, 80);
  // The selected brush is green at this point; the record holds the blue one passed to FillRegion.
  EXPECT_EQ(records[5].state.brush.color, kBlue);
  EXPECT_FALSE(records[5].regionRects.empty());
  EXPECT_EQ(records[7].points[0].y, 0);
}

}  // namespace
}  // namespace platform
