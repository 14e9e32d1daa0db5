/*
 * Keeps the series of a box plot, lays out its category axis and key, and draws the boxes. AddData
 * appends to m_data, the settings' channels and the base's m_series together, and one index serves
 * all three, so they must grow and empty together. RecalcLayout places the key that DrawKey later
 * paints. The number of categories is taken from the first series.
 */
#include "plotting/plot_boxplot.h"

#include <algorithm>

#include "engine/vocabulary/columns/missing_value.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::MissingValue;

// Strictly larger (smaller) wins: of equal values the first stays.
float LargestOf(float start, const std::vector<float>& a, const std::vector<float>& b, float c, float d) {
  // Starting from one of the compared values rather than 0 keeps the result right when all of them
  // are negative. A NaN never wins a comparison, but one passed as start stays.
  float best = start;
  for (const std::vector<float>* pList : {&a, &b}) {
    for (float v : *pList) {
      best = v > best ? v : best;
    }
  }
  best = c > best ? c : best;
  return d > best ? d : best;
}

float SmallestOf(float start, const std::vector<float>& a, const std::vector<float>& b, float c, float d) {
  float best = start;
  for (const std::vector<float>* pList : {&a, &b}) {
    for (float v : *pList) {
      best = v < best ? v : best;
    }
  }
  best = c < best ? c : best;
  return d < best ? d : best;
}

// The first element of the lists and levels in the order they are
// compared.
float FirstOf(const std::vector<float>& a, const std::vector<float>& b, float c) {
  // Extremes come before outliers, and the whisker end c serves when both lists are empty.
  return !a.empty() ? a.front() : !b.empty() ? b.front() : c;
}

constexpr platform::ColorRef kGreyOutline = platform::MakeColorRef(128, 128, 128);

void Line(platform::CDrawContext& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

}  // namespace

void CBoxplotBox::ComputeRangeMaximum() {
  // With no extremes, outliers 12 and 15, a maximum of 10 and an upper quartile of 8, the search
  // starts at 12 and ends at 15.
  fRangeMax = LargestOf(FirstOf(aUpperExtremes, aUpperOutliers, fMaximum), aUpperExtremes, aUpperOutliers, fMaximum,
                        fUpperQuartile);
}

void CBoxplotBox::ComputeRangeMinimum() {
  fRangeMin = SmallestOf(FirstOf(aLowerExtremes, aLowerOutliers, fMinimum), aLowerExtremes, aLowerOutliers, fMinimum,
                         fLowerQuartile);
}

MPlotBoxplot::MPlotBoxplot(QWidget* pParent) : MPlotCartesian(pParent) {}

MPlotBoxplot::~MPlotBoxplot() {
  // Saving has to happen here: once the base destructor runs, a virtual call no longer reaches
  // this class's SaveSettings, and m_boxSettings is gone.
  if (m_bHasSettingsName) {
    SaveSettings();
    // The box plot keeps none of the Cartesian options the base would save.
    m_bHasSettingsName = false;
  }
  RemoveAllSeries();
}

// ---- Series ----

void MPlotBoxplot::AddData(const MPlotBoxplotData& series) {
  // The channel below takes its colour from the first box, so a series without boxes is turned
  // away before anything is stored.
  if (series.m_boxes.empty()) {
    return;
  }
  m_data.push_back(series);
  m_boxSettings.m_channels.emplace_back(series.m_strName, series.m_strUnits, series.m_boxes.front().crFill, false);
  SCartesianSeries& record = m_series.emplace_back();
  record.nPoints = record.nPointsInView = static_cast<std::int64_t>(series.m_boxes.size());
  bool bFound = false;
  float lo = 0.0f;
  float hi = 0.0f;
  // Joins the boxes' stored ranges, so ComputeRangeMinimum and ComputeRangeMaximum must have run
  // on each box beforehand. A bound equal to the missing value is left out; if no box has a bound,
  // the range stays 0 to 0.
  for (const CBoxplotBox& box : series.m_boxes) {
    if (box.fRangeMin != MissingValue) {
      lo = bFound ? std::min(lo, box.fRangeMin) : box.fRangeMin;
    }
    if (box.fRangeMax != MissingValue) {
      hi = bFound ? std::max(hi, box.fRangeMax) : box.fRangeMax;
    }
    bFound = bFound || box.fRangeMin != MissingValue || box.fRangeMax != MissingValue;
    // One box with a count is enough for the series to have values.
    record.bHasValues = record.bHasValues || box.nCount != 0;
  }
  record.fDataMin = record.fViewMin = lo;
  record.fDataMax = record.fViewMax = hi;
  const std::size_t i = m_data.size() - 1;
  SetSeriesVisible(i, true);
  // The last series on the left axis names it; one of other units goes to
  // the right axis and leaves the left axis's texts alone.
  if (m_series[i].bOnLeftAxis) {
    m_rectSettings.m_astrDefaultTexts[TEXT_Y_UNITS] = series.m_strUnits;
    m_rectSettings.m_astrDefaultTexts[TEXT_Y_TITLE] = series.m_strName;
  }
}

std::string MPlotBoxplot::GetSeriesLabel(std::size_t i) const {
  return i < m_boxSettings.m_channels.size() ? m_boxSettings.m_channels[i].GetText() : std::string();
}

std::string MPlotBoxplot::GetSeriesUnits(std::size_t i) const {
  return i < m_boxSettings.m_channels.size() ? m_boxSettings.m_channels[i].GetUnitsText() : std::string();
}

platform::ColorRef MPlotBoxplot::GetSeriesColor(std::size_t i) const {
  return i < m_boxSettings.m_channels.size() ? m_boxSettings.m_channels[i].GetColor() : 0;
}

void MPlotBoxplot::SetSeriesUserColor(std::size_t i, platform::ColorRef color) {
  // The index must be below the number of channels; the getters' range check is not repeated here.
  m_boxSettings.m_channels[i].m_crUserColor = color;
  m_boxSettings.m_channels[i].m_bUserColor = true;
}

void MPlotBoxplot::SetSeriesAutoColor(std::size_t i, platform::ColorRef color, bool clearUserColor) {
  m_boxSettings.m_channels[i].m_crDefaultColor = color;
  if (clearUserColor) {
    // Just the switch is cleared; the user's colour itself stays stored in the channel.
    m_boxSettings.m_channels[i].m_bUserColor = false;
  }
}

void MPlotBoxplot::RemoveAllSeries() {
  MPlotCartesian::RemoveAllSeries();
  // Emptied along with the base's records, or the next AddData would pair its boxes with an old
  // channel.
  m_data.clear();
  m_boxSettings.m_channels.clear();
}

// ---- Axes and layout ----

void MPlotBoxplot::GetXAxisRange(float& min, float& max) const { GetDataXRange(min, max); }

void MPlotBoxplot::GetDataXRange(float& min, float& max) const {
  min = 0.0f;
  // An empty plot still gets one category, so the axis never has zero width.
  max = m_series.empty() ? 1.0f : static_cast<float>(m_series.front().nPoints);
}

void MPlotBoxplot::CalcXTicks() {
  m_aXMajorTicks.Clear();
  m_aXMinorTicks.Clear();
  m_aXLabelRow2.Clear();
  m_aXLabelRow1.Clear();
  // Must agree with GetDataXRange, or ticks and labels would not match the axis. Twelve boxes give
  // ticks at 0 to 11 and, with GetCategoryX as it stands, labels at 0.5 to 11.5.
  const int n = m_series.empty() ? 1 : static_cast<int>(m_series.front().nPoints);
  for (int i = 0; i < n; ++i) {
    m_aXMajorTicks.Add(static_cast<float>(i), "", "");
  }
  for (int i = 0; i < n; ++i) {
    const bool bHasBox = !m_data.empty() && static_cast<std::size_t>(i) < m_data.front().m_boxes.size();
    const std::string label = bHasBox ? m_data.front().m_boxes[static_cast<std::size_t>(i)].strLabel : std::string();
    // The last argument is a short form of the label: "Jan" gives "J", and a label of one
    // character or none is passed unchanged.
    m_aXLabelRow1.Add(GetCategoryX(i), label, label.size() > 1 ? label.substr(0, 1) : label);
  }
}

int MPlotBoxplot::GetLegendWidth() const {
  const int F = m_settings.m_fontSizes.m_nLegendText;
  // Box lines, key and outside legend share one column, so the widest of them counts. With nothing
  // to show the result is 0, without even a gap.
  int width = m_boxLines.empty() ? 0 : m_nBoxTextWidth + m_nLegendGapX;
  if (m_bShowKey) {
    width = std::max(width, 6 * F);
  }
  if (m_settings.m_legend.m_nPlacement == MPlotSettings::LEGEND_OUTSIDE_RIGHT) {
    width = std::max(width, GetLegendSize().cx);
  }
  return width > 0 ? width + m_nLegendGapX : 0;
}

void MPlotBoxplot::RecalcLayout() {
  // Must come first: the key is placed from the legend and plot rectangles.
  MPlotCartesian::RecalcLayout();
  const int F = m_settings.m_fontSizes.m_nLegendText;
  const int width = m_bShowKey ? 6 * F : 0;
  // Six by five and a half font sizes: F = 10 gives a key of 60 by 55 pixels. A hidden key gets an
  // empty rectangle.
  const int height = m_bShowKey ? 11 * F / 2 : 0;
  if (m_settings.m_legend.m_nPlacement == MPlotSettings::LEGEND_OUTSIDE_RIGHT) {
    m_rcKey.nLeft = m_rcLegend.nLeft;
    m_rcKey.nTop = 7 * F / 5 + m_rcLegend.nBottom;
  } else if (m_settings.m_legend.m_nPlacement == MPlotSettings::LEGEND_OUTSIDE_BELOW) {
    // The legend is not beside the plot here, so the key starts near the plot's top instead of
    // under the legend. Other placements leave the key's left and top as they were.
    m_rcKey.nLeft = m_rcPlot.nRight + m_nLegendGapX;
    m_rcKey.nTop = 7 * F / 5 + m_rcPlot.nTop;
  }
  m_rcKey.nRight = m_rcKey.nLeft + width;
  m_rcKey.nBottom = m_rcKey.nTop + height;
}

// ---- Drawing ----

void MPlotBoxplot::DrawLegendIfShown(platform::CDrawContext& dc) {
  // The two are independent: the key can appear without a legend.
  if (IsLegendShown()) {
    DrawLegend(dc);
  }
  if (m_bShowKey) {
    DrawKey(dc);
  }
}

void MPlotBoxplot::DrawSeries(platform::CDrawContext& dc) {
  const int c = static_cast<int>(m_data.size());
  if (c == 0) {
    return;
  }
  // Pixel width of one category, shared by the boxes of all series.
  const int w = XToPixel(GetCategoryX(1)) - XToPixel(GetCategoryX(0));
  const int thickness = m_boxSettings.m_nBarThickness;
  // The thickness counts in tenths of a series' share of the category. With w = 60, two series and
  // thickness 10, d is 30 and h is 15, and the centres lie 15 pixels left and right of the
  // category's centre.
  const int d = (thickness * w / c) / 10;
  // Subtracted in the step d - g below, so -2 sets neighbouring boxes two pixels further apart.
  const int g = thickness <= 8 ? -2 : 0;
  const int o = (w - c * (d + g)) / 2;
  const int h = d / 2;
  const int q = d / 4;
  // The first series is drawn last, on top.
  for (int n = c - 1; n >= 0; --n) {
    const std::size_t series = static_cast<std::size_t>(n);
    const bool onLeftAxis = m_series[series].bOnLeftAxis;
    const platform::SPen previous =
        dc.SelectPen({platform::EPenStyle::Solid, 0, m_boxSettings.m_channels[series].m_crBorderColor});
    const int s = n * (d - g) + h - w / 2;
    const std::vector<CBoxplotBox>& boxes = m_data[series].m_boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const CBoxplotBox& box = boxes[i];
      const float x = GetCategoryX(static_cast<int>(i));
      const float lowest[2] = {x, box.fMinimum};
      const float highest[2] = {x, box.fMaximum};
      // A box is drawn whole or not at all: both whisker ends must be in view. Outliers and
      // extremes are not tested.
      if (box.nCount == 0 || !IsPointInView(lowest, onLeftAxis) || !IsPointInView(highest, onLeftAxis)) {
        continue;
      }
      DrawBox(dc, box, XToPixel(x) + s + o, h, q, onLeftAxis);
    }
    // Restored after each series, so the context leaves the loop with the pen it came with.
    dc.SelectPen(previous);
  }
}

// m is the centre's x, h half the box's width and q half the width of the whisker caps. Outlines,
// whiskers and markers use the pen that DrawSeries selected.
void MPlotBoxplot::DrawBox(platform::CDrawContext& dc, const CBoxplotBox& box, int m, int h, int q, bool onLeftAxis) {
  const int yMax = ValueToPixelY(box.fMaximum, onLeftAxis);
  const int yP75 = ValueToPixelY(box.fUpperQuartile, onLeftAxis);
  const int yMed = ValueToPixelY(box.fMedian, onLeftAxis);
  const int yP25 = ValueToPixelY(box.fLowerQuartile, onLeftAxis);
  const int yMin = ValueToPixelY(box.fMinimum, onLeftAxis);
  const platform::SBrush previous = dc.SelectBrush(platform::SBrush::Solid(box.crFill));
  dc.Polygon({{m - h, yP25}, {m - h, yP75}, {m + h, yP75}, {m + h, yP25}});
  Line(dc, m - h, yMed, m + h, yMed);
  // Pixel y grows downwards, so the lower quartile has the larger y. The median is doubled just
  // when the box is over two pixels high; in a flatter one the second line could fall on or past
  // the edge.
  if (yP25 > yP75 + 2) {
    Line(dc, m - h, yMed + 1, m + h, yMed + 1);
  }
  Line(dc, m - q, yMax, m + q + 1, yMax);
  Line(dc, m - q, yMin, m + q + 1, yMin);
  Line(dc, m, yP75, m, yMax);
  Line(dc, m, yP25, m, yMin);
  // Without this the outlier circles would be filled like the box. The returned brush is ignored,
  // because previous already holds the one to restore.
  dc.SelectBrush(platform::SBrush::Null());
  const auto circles = [&](const std::vector<float>& values) {
    for (float v : values) {
      const int y = ValueToPixelY(v, onLeftAxis);
      dc.Ellipse({m - 2, y - 2, m + 3, y + 3});
    }
  };
  const auto crosses = [&](const std::vector<float>& values) {
    for (float v : values) {
      const int y = ValueToPixelY(v, onLeftAxis);
      Line(dc, m - 2, y - 2, m + 4, y + 4);
      Line(dc, m - 2, y + 3, m + 4, y - 3);
    }
  };
  circles(box.aLowerOutliers);
  crosses(box.aLowerExtremes);
  circles(box.aUpperOutliers);
  crosses(box.aUpperExtremes);
  dc.SelectBrush(previous);
}

void MPlotBoxplot::DrawKey(platform::CDrawContext& dc) {
  const int F = m_settings.m_fontSizes.m_nLegendText;
  const int kl = m_rcKey.nLeft;
  const int kt = m_rcKey.nTop;
  const int kb = m_rcKey.nBottom;
  // The key is left out rather than cut off when the window is too narrow to its right or the plot
  // is lower than the key.
  if (m_data.empty() || m_nWidth - kl < m_rcKey.Width() || m_rcPlot.Height() < m_rcKey.Height()) {
    return;
  }
  const platform::SFont previousFont = dc.SelectFont(PlotFont(F, false));
  const unsigned previousAlign = dc.SetTextAlign(platform::TA_BOTTOM);
  const platform::ColorRef fill = GetSeriesColor(0);
  // A fill of 0 is black, on which a black outline and median line would vanish.
  const platform::ColorRef outline = fill == 0 ? kGreyOutline : platform::kBlack;
  const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 1, outline});
  const platform::SBrush previousBrush = dc.SelectBrush(platform::SBrush::Solid(fill));
  // Leaves room for the whiskers above and below the box. With F = 10 and a key 55 high, the box
  // runs from 13 to 42 below the key's top and the median lies at 27.
  const int bt = kt + F + 3;
  const int bb = kb - F - 3;
  const int r = kl + 11;
  const int x = kl + 5;
  Line(dc, x - 2, kt, x + 3, kt);
  Line(dc, x, kt, x, bt);
  Line(dc, x, bb, x, kb);
  Line(dc, x - 2, kb, x + 3, kb);
  dc.Rectangle({kl, bt, r, bb});
  const int mid = (bt + bb) / 2;
  // The pen returned here is the thin outline one, so it is dropped; previousPen is what gets
  // restored.
  dc.SelectPen({platform::EPenStyle::Solid, 2, outline});
  Line(dc, kl, mid, r - 1, mid);
  // Text is placed by its bottom edge, so half a font size further down centres each label roughly
  // on its line.
  const int half = F / 2;
  dc.TextOut(r + 2, kt + half, "max");
  dc.TextOut(r + 2, bt + half + 1, "P75");
  dc.TextOut(r + 2, mid + half + 1, "median");
  dc.TextOut(r + 2, bb + half - 1, "P25");
  dc.TextOut(r + 2, kb + half, "min");
  dc.SelectFont(previousFont);
  dc.SelectBrush(previousBrush);
  dc.SelectPen(previousPen);
  dc.SetTextAlign(previousAlign);
}

}  // namespace plotting
