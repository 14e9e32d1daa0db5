#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/linear_pixel_map.h"
#include "plotting/marker_stamp.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/scatter_pixels.h"

namespace plotting {

void MPlotCurvilinear::DrawStampedMarkers(CMarkerStamp& stamp, std::size_t i, std::size_t first, std::size_t end,
                                          int spot) {
  // The view's bounds and linear axes' pixels inline, as IsPointInView and
  // DataToPixel give them; markers show their lists' own values (only
  // areas stack, and a plot that places its points otherwise draws its own
  // series).
  const bool bLeft = m_series[i].bOnLeftAxis;
  const SViewBounds view = GetViewBounds(bLeft);
  const bool bLinear = !m_rectSettings.xAxis.logarithmic && !(bLeft && m_rectSettings.yAxis.logarithmic);
  const SLinearPixelMap xMap = GetXPixelMap();
  const SLinearPixelMap yMap =
      bLeft ? GetYPixelMap() : SLinearPixelMap{m_fRightMin, m_fRightMax, m_rcPlot.nBottom, m_rcPlot.nTop, false};
  const std::vector<float>& ys = GetYValueList(i);
  const std::vector<float>& xs = GetXValueList(m_bOwnXValues ? i : 0);
  // A tooltip shows the first spot under the mouse: of the points on one
  // pixel, the first.
  if (bLinear && !m_bXIsPointIndex && xs.size() >= end && ys.size() >= end &&
      end - first <= std::numeric_limits<std::uint32_t>::max()) {
    // Both lists whole: every pixel in one pass, the markers drawn from
    // the table of their centres where their colour is one.
    const bool bCentres = stamp.CanDrawCentres();
    // Each pixel's first point gets its spot as the pass finds it.
    class CSpots final : public IFirstPointsSink {
     public:
      CSpots(MPlotCurvilinear& plot, std::size_t series, std::size_t first, int spot)
          : m_plot(plot), m_nSeries(series), m_nFirst(first), m_nSpot(spot),
            m_pValues(&plot.GetYValueList(series)), m_pSteps(plot.m_series[series].pTimeSteps.get()) {}
      void TakeFirstPoints(const std::uint32_t* indices, const platform::SDrawPoint* pixels,
                           std::size_t n) override {
        for (std::size_t s = 0; s < n; ++s) {
          const std::size_t j = m_nFirst + indices[s];
          const platform::SDrawPoint& p = pixels[s];
          const std::int64_t step = m_pSteps != nullptr && j < m_pSteps->size() ? (*m_pSteps)[j] : 0;
          m_plot.m_hotSpots.push_back({{p.x - m_nSpot, p.y - m_nSpot, p.x + m_nSpot, p.y + m_nSpot},
                                       (*m_pValues)[j], step, m_nSeries, j});
        }
      }

     private:
      MPlotCurvilinear& m_plot;
      std::size_t m_nSeries;
      std::size_t m_nFirst;
      int m_nSpot;
      const std::vector<float>* m_pValues;
      const std::vector<std::int64_t>* m_pSteps;
    };
    CSpots spots(*this, i, first, spot);
    const SScatterPixels mapped = MapScatterPoints(xs.data() + first, ys.data() + first, end - first, xMap, yMap,
                                                   {view.xLo, view.xHi, view.yLo, view.yHi}, !bCentres, spot, spots);
    if (mapped.centres.IsUsable()) {
      if (bCentres) {
        stamp.DrawCentres(mapped.centres);
      } else {
        stamp.Draw(mapped.pixels);
      }
      return;
    }
  }
  std::vector<platform::SDrawPoint> pixels;
  pixels.reserve(end - first);
  std::vector<std::size_t> indices;
  indices.reserve(end - first);
  for (std::size_t j = first; j < end; ++j) {
    const float x = m_bXIsPointIndex ? GetXValue(i, j) : j < xs.size() ? xs[j] : static_cast<float>(j);
    const float point[2] = {x, j < ys.size() ? ys[j] : aeolyx_engine_lib::MissingValue};
    if (view.Contains(point[0], point[1])) {
      pixels.push_back(bLinear ? platform::SDrawPoint{xMap(point[0]), yMap(point[1])} : DataToPixel(point, bLeft));
      indices.push_back(j);
    }
  }
  const std::vector<std::size_t> firsts = FirstOnEachPixel(pixels);
  m_hotSpots.reserve(m_hotSpots.size() + firsts.size());
  for (const std::size_t k : firsts) {
    const std::size_t j = indices[k];
    const platform::SDrawPoint& p = pixels[k];
    AddHotSpot(i, j, {p.x - spot, p.y - spot, p.x + spot, p.y + spot},
               j < ys.size() ? ys[j] : aeolyx_engine_lib::MissingValue);
  }
  stamp.Draw(pixels);
}

}  // namespace plotting
