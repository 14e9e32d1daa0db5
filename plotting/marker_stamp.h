#pragma once
// A series' marker drawn once into a small transparent image and copied to
// every point: the same pixels as drawing each marker (nothing is
// antialiased and the colours are opaque), at a fraction of the cost for
// scatter series of many thousand points. Only where the context paints
// through a painter that maps one unit onto one device pixel with a
// whole-pixel shift; elsewhere (records, metafiles, a scaled print) it is
// not usable and the markers are drawn one by one, as the targets expect.
// Onto an image of 32-bit pixels the marker's pixels are written straight
// into the image's rows, without a painter call per point.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw_context.h"

class QImage;
class QPainter;

namespace plotting {

// The pixels met so far inside a rectangle (left and top inclusive, right
// and bottom not), each pixel row a whole number of 64-bit words; not
// usable when the rectangle is far too large for a table of its pixels.
class CPixelsMet {
 public:
  explicit CPixelsMet(const platform::SPixelRect& box);
  bool IsUsable() const { return !m_aBits.empty(); }
  // The bit of p, inside the rectangle.
  std::size_t Cell(const platform::SDrawPoint& p) const {
    return static_cast<std::size_t>(p.y - m_iTop) * m_iRowBits + static_cast<std::size_t>(p.x - m_iLeft);
  }
  // Whether p, inside the rectangle, is met for the first time.
  bool Meet(const platform::SDrawPoint& p) { return MeetCell(Cell(p), true); }
  // The same for a cell when `in`; when not, nothing is met and the cell
  // may be any below the table's size. Without a branch.
  bool MeetCell(std::size_t cell, bool in) {
    std::uint64_t& word = m_aBits[cell / 64];
    const std::uint64_t bit = static_cast<std::uint64_t>(in) << (cell % 64);
    const bool bFirst = (bit & ~word) != 0;
    word |= bit;
    return bFirst;
  }
  // Whether a cell below the table's size is met.
  bool IsCellMet(std::size_t cell) const { return ((m_aBits[cell / 64] >> (cell % 64)) & 1) != 0; }
  const platform::SPixelRect& GetBox() const { return m_rcBox; }
  std::size_t GetRowBits() const { return m_iRowBits; }
  std::size_t GetWordsPerRow() const { return m_iRowBits / 64; }
  const std::uint64_t* GetRow(std::size_t row) const { return &m_aBits[row * GetWordsPerRow()]; }
  std::uint64_t* GetRowForWriting(std::size_t row) { return &m_aBits[row * GetWordsPerRow()]; }

 private:
  platform::SPixelRect m_rcBox{0, 0, 0, 0};
  int m_iLeft = 0;
  int m_iTop = 0;
  std::size_t m_iRowBits = 0;
  std::vector<std::uint64_t> m_aBits;
};

// The indices of the points that are the first (or the last) on their
// pixel, in order. A spread of points far wider than their number (a
// table of its pixels would cost more than the points) gives every index.
std::vector<std::size_t> FirstOnEachPixel(const std::vector<platform::SDrawPoint>& points);
std::vector<std::size_t> LastOnEachPixel(const std::vector<platform::SDrawPoint>& points);

class CMarkerStamp {
 public:
  // The marker of MPlot::DrawMarker's type and size with the pen and the
  // brush, which the context has selected; filled or outlined shapes only
  // (types 0 to 7), a solid pen and a solid or no brush.
  CMarkerStamp(platform::CDrawContext& dc, const platform::SPen& pen, const platform::SBrush& brush, int type,
               int size);
  CMarkerStamp(const CMarkerStamp&) = delete;
  CMarkerStamp& operator=(const CMarkerStamp&) = delete;
  ~CMarkerStamp();

  bool IsUsable() const { return m_pPainter != nullptr; }
  // One marker centred on each point, in order. A marker that the clip or
  // the surface's edge cuts is drawn as itself: the painter cuts outlines
  // a pixel differently from a copied image. Points on one pixel give the
  // same marker, so each pixel's last one is drawn alone, in the order of
  // those last ones: every pixel ends with the colour of the last marker
  // over it, as when all are drawn.
  void Draw(const std::vector<platform::SDrawPoint>& points);
  // Whether DrawCentres draws: a marker of one colour onto an image whose
  // pixels can be written.
  bool CanDrawCentres() const;
  // One marker on each pixel of the table: the union of the markers, as
  // Draw gives for any list of those pixels. Nothing when not
  // CanDrawCentres.
  void DrawCentres(const CPixelsMet& centres);

 private:
  platform::CDrawContext& m_dc;
  int m_iType;
  int m_iSize;
  QPainter* m_pPainter = nullptr;  // the context's; null when not usable
  std::unique_ptr<QImage> m_pImage;
  int m_iHalf = 0;  // from the image's corner to the marker's centre
  // The marker's pixels around its centre, and where markers are not cut,
  // in the context's units.
  platform::SPixelRect m_rcMarker;
  platform::SPixelRect m_rcUncut;
  // The marker's pixels from its centre and their colours, when none is
  // partly transparent (else empty).
  std::vector<platform::SDrawPoint> m_aOpaqueOffsets;
  std::vector<unsigned int> m_aOpaqueColors;
  // Every pixel of the marker has one colour: the picture is then the
  // union of the markers in whatever order they come.
  bool m_bOneColor = false;

  // Whether the clip or the surface's edge cuts the marker at p.
  bool IsCut(const platform::SDrawPoint& p) const;
  // The image's pixels when the context paints into an image they can be
  // written into, with the shift from the context's units; else null.
  unsigned int* WritablePixels(std::ptrdiff_t& stride, int& shiftX, int& shiftY) const;
  // The uncut markers of that one colour, centred on the pixels of the
  // table, written into the image's rows, each covered pixel once.
  void WriteUnion(const CPixelsMet& centres, unsigned int* pBits, std::ptrdiff_t stride, int shiftX,
                  int shiftY) const;
  // The same for a list of points; false, and nothing drawn, when they
  // spread too far for a table of their pixels.
  bool DrawOneColor(const std::vector<platform::SDrawPoint>& points, unsigned int* pBits, std::ptrdiff_t stride,
                    int shiftX, int shiftY);
};

}  // namespace plotting
