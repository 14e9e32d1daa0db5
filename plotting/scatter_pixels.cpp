#include "plotting/scatter_pixels.h"

#include <algorithm>
#include <array>

#include "platform/vector_registers.h"

namespace plotting {
namespace {

// Points are mapped a block at a time into small work lists that stay in
// the first-level cache.
constexpr std::size_t kBlock = 512;

struct SBlock {
  std::array<int, kBlock> columns;
  std::array<int, kBlock> rows;
  std::array<std::uint32_t, kBlock> cells;  // the table's bit; 0 out of view
  std::array<std::uint32_t, kBlock> in;     // 1 in view, else 0
};

// Straight-line code over plain arrays, which the compiler runs several
// lanes at a time; a value that is no number fails every comparison.
inline void MapBlockLanes(const float* xs, const float* ys, std::size_t n, const SLinearPixelMap& xMap,
                          const SLinearPixelMap& yMap, const SValueBox& view, int left, int top,
                          std::uint32_t rowBits, SBlock& block) {
  for (std::size_t k = 0; k < n; ++k) {
    block.columns[k] = xMap(xs[k]);
  }
  for (std::size_t k = 0; k < n; ++k) {
    block.rows[k] = yMap(ys[k]);
  }
  for (std::size_t k = 0; k < n; ++k) {
    const float x = xs[k];
    const float y = ys[k];
    const bool in = (x >= view.xLo) & (x <= view.xHi) & (y >= view.yLo) & (y <= view.yHi);
    const auto cell = static_cast<std::uint32_t>(block.rows[k] - top) * rowBits +
                      static_cast<std::uint32_t>(block.columns[k] - left);
    block.in[k] = in ? 1u : 0u;
    block.cells[k] = in ? cell : 0u;
  }
}

void MapBlock(const float* xs, const float* ys, std::size_t n, const SLinearPixelMap& xMap,
              const SLinearPixelMap& yMap, const SValueBox& view, int left, int top, std::uint32_t rowBits,
              SBlock& block) {
  MapBlockLanes(xs, ys, n, xMap, yMap, view, left, top, rowBits, block);
}

#if defined(__x86_64__) || defined(__i386__)
// The same eight lanes at a time: the same operations on each value, so
// the same pixels.
__attribute__((target("avx2"))) void MapBlockWide(const float* xs, const float* ys, std::size_t n,
                                                  const SLinearPixelMap& xMap, const SLinearPixelMap& yMap,
                                                  const SValueBox& view, int left, int top, std::uint32_t rowBits,
                                                  SBlock& block) {
  MapBlockLanes(xs, ys, n, xMap, yMap, view, left, top, rowBits, block);
}
#endif

}  // namespace

SScatterPixels MapScatterPoints(const float* xs, const float* ys, std::size_t n, const SLinearPixelMap& xMap,
                                const SLinearPixelMap& yMap, const SValueBox& view, bool bKeepPixels, int half,
                                IFirstPointsSink& firsts) {
  SScatterPixels out;
  const int x0 = xMap(view.xLo);
  const int x1 = xMap(view.xHi);
  const int y0 = yMap(view.yLo);
  const int y1 = yMap(view.yHi);
  out.centres = CPixelsMet({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1});
  if (!out.centres.IsUsable() || n == 0) {
    return out;
  }
  const int left = out.centres.GetBox().nLeft;
  const int top = out.centres.GetBox().nTop;
  const auto rowBits = static_cast<std::uint32_t>(out.centres.GetRowBits());
  const int width = out.centres.GetBox().nRight - left;
  const int height = out.centres.GetBox().nBottom - top;
  const bool bPrune = half >= 1 && width >= 3 && height >= 3;
#if defined(__x86_64__) || defined(__i386__)
  const auto map = platform::HasWideIntegerLanes() ? &MapBlockWide : &MapBlock;
#else
  const auto map = &MapBlock;
#endif
  SBlock block;
  // Whether a point is kept only moves the write position on: no branch
  // per point, whose outcome a crowded scatter makes unpredictable.
  std::array<std::uint32_t, kBlock> firstIndices;
  std::array<platform::SDrawPoint, kBlock> firstPixels;
  std::array<platform::SDrawPoint, kBlock> pixels;
  for (std::size_t start = 0; start < n; start += kBlock) {
    const std::size_t count = std::min(kBlock, n - start);
    map(xs + start, ys + start, count, xMap, yMap, view, left, top, rowBits, block);
    std::size_t spots = 0;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const platform::SDrawPoint p{block.columns[k], block.rows[k]};
      const std::uint32_t cell = block.cells[k];
      // The neighbours of a pixel off the table's edges (in view, mostly):
      // the spots of the two beside it, or of the two above and below it,
      // cover all of its own.
      const bool bInside = bPrune & (block.in[k] != 0) &
                           (static_cast<unsigned>(p.x - left - 1) < static_cast<unsigned>(width - 2)) &
                           (static_cast<unsigned>(p.y - top - 1) < static_cast<unsigned>(height - 2));
      const bool bCovered =
          bInside && ((out.centres.IsCellMet(cell - 1) & out.centres.IsCellMet(cell + 1)) |
                      (out.centres.IsCellMet(cell - rowBits) & out.centres.IsCellMet(cell + rowBits)));
      firstIndices[spots] = static_cast<std::uint32_t>(start + k);
      firstPixels[spots] = p;
      spots += static_cast<std::size_t>(out.centres.MeetCell(cell, block.in[k] != 0) & !bCovered);
      if (bKeepPixels) {
        pixels[kept] = p;
        kept += block.in[k];
      }
    }
    firsts.TakeFirstPoints(firstIndices.data(), firstPixels.data(), spots);
    if (bKeepPixels) {
      out.pixels.insert(out.pixels.end(), pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(kept));
    }
  }
  platform::ClearWideVectorUppers();
  return out;
}

}  // namespace plotting
