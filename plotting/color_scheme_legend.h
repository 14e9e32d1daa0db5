#pragma once
// The colour scale beside plots that colour values by their colour scheme
// (colour-coded markers, colour maps, surfaces, the stacked-bar rose). It
// turns the value range of the coloured data into levels (the labelled
// ticks of the scale) and finer colour steps, maps a value to a colour
// index (-1 the zero class, -2 outside the levels) and an index to a
// colour of the owning plot's scheme, lays itself out in one of the legend
// placements and draws a title, a bar of coloured steps with ticks and
// labels, optional class boxes below it and optional "Fixed" texts.
//
// The owning plot derives from it as a second base and answers for its
// plot area, its scheme and inversion, the range of its coloured data and
// the default title. It runs UpdateColorSchemeLegend after a data change
// and LayoutColorSchemeLegend after every layout, before drawing.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/color_schemes.h"
#include "plotting/labeled_points.h"

namespace plotting {

class MPlotWithColorSchemeLegend;

// The colours of one drawing's values, exactly as ValueToColorIndex and
// GetLevelColor give them, for plots that colour a cell per value: each
// index's colour is looked up once, and a value's step is guessed from the
// steps' mean width and checked against its two boundaries instead of
// searched for. A value the check cannot place (NaN, the zero class, out of
// range, boundaries not rising) takes the legend's own search.
class CValueColorTable {
 public:
  CValueColorTable(const MPlotWithColorSchemeLegend& legend, int side);

  platform::ColorRef GetColor(float x) const {
    if (x >= m_fLowest && x <= m_fHighest && !(m_bZeroClass && std::fabs(x) <= m_fZeroTolerance)) {
      const float guess = (x - m_fFirstBoundary) * m_fStepsPerUnit;
      const int k = guess <= 0.0f ? 0 : std::min(static_cast<int>(guess), m_nLastStep);
      const std::size_t i = static_cast<std::size_t>(k);
      if ((k == 0 || m_boundaries[i] <= x) && (k == m_nLastStep || x < m_boundaries[i + 1])) {
        return m_colors[i + 2];
      }
    }
    return GetSearchedColor(x);
  }

 private:
  platform::ColorRef GetSearchedColor(float x) const;

  const MPlotWithColorSchemeLegend& m_legend;
  std::vector<platform::ColorRef> m_colors;  // index + 2
  std::vector<float> m_boundaries;
  bool m_bZeroClass = false;
  float m_fZeroTolerance = 0.0f;
  // Values outside [m_fLowest, m_fHighest] always take the search; an
  // empty range (m_fLowest above m_fHighest) sends every value there.
  float m_fLowest = 1.0f;
  float m_fHighest = 0.0f;
  float m_fFirstBoundary = 0.0f;
  float m_fStepsPerUnit = 0.0f;
  int m_nLastStep = 0;
};

class MPlotWithColorSchemeLegend {
 public:
  MPlotWithColorSchemeLegend() = default;
  MPlotWithColorSchemeLegend(const MPlotWithColorSchemeLegend&) = delete;
  MPlotWithColorSchemeLegend& operator=(const MPlotWithColorSchemeLegend&) = delete;
  virtual ~MPlotWithColorSchemeLegend();

  // ---- Virtual operations, in the order they were introduced ----

  // m_nLevelCount even intervals over the legend's range.
  virtual void SetEvenLevels();
  // The data range rounded to nice ends (each side of zero on its own for
  // a two-sided scheme); without data 0 to 0, hidden, false.
  virtual bool GetNiceLegendRange(float& min, float& max);
  virtual std::string GetDefaultLegendTitle() const = 0;
  virtual bool IsLegendAvailable() const;
  // 0 right of the plot area; 2 top left, 3 top right, 4 bottom right,
  // 5 bottom left inside it; others as 0.
  virtual int GetLegendPlacement() const;
  virtual platform::SPixelRect GetPlotAreaRect() const = 0;
  virtual const MPlotColorScheme& GetColorScheme() const = 0;
  virtual bool IsColorSchemeInverted() const = 0;
  // False when there are no coloured data.
  virtual bool GetDataRange(float& min, float& max) const = 0;

  // ---- Levels, steps and colours ----

  std::string GetColorSchemeLegendTitle() const;
  // The range, even levels and measured labels from the data.
  void UpdateColorSchemeLegend();
  // Levels at the values (ascending), their classes and the step bounds;
  // fewer than two values leave no levels at all.
  void SetLevels(const std::vector<float>& values);
  // 1 when the range lies at or above 0, 2 at or below it, else 0.
  int GetRangeSide() const;
  // Values of (nearly) zero get a box and the outside colour of their own.
  bool HasZeroClass() const;
  int ValueToColorIndex(float x) const;
  // The colour of a step (or, in class mode, of a class) on a side.
  // Indices never leave the scheme's 40 colours: classes, and steps beyond
  // 40, are spread over them.
  platform::ColorRef GetLevelColor(int index, int side) const;
  // Both of the above for many values on one side.
  CValueColorTable MakeValueColorTable(int side) const { return CValueColorTable(*this, side); }

  // ---- Layout and drawing ----

  void MeasureColorSchemeLegendTexts();
  int GetColorSchemeLegendTitleWidth() const;
  int GetColorSchemeLegendWidth() const;
  int GetColorSchemeLegendHeight() const;
  void LayoutColorSchemeLegend();
  void DrawColorSchemeLegend(platform::CDrawContext& dc);

  // ---- State ----

  bool IsColorSchemeLegendHidden() const { return m_bHidden; }
  void SetColorSchemeLegendHidden(bool bHidden) { m_bHidden = bHidden; }
  void SetClassMode(bool bClassMode) { m_bClassMode = bClassMode; }
  void SetStepsPerLevel(int nSteps) { m_nStepsPerLevel = nSteps; }
  void SetLevelCount(int nCount) { m_nLevelCount = nCount; }
  void SetCustomTitle(const std::string& title) {
    m_strTitle = title;
    m_bCustomTitle = true;
  }
  void SetFixedTexts(std::vector<std::string> texts) { m_fixedTexts = std::move(texts); }
  float GetLegendMin() const { return m_fMin; }
  float GetLegendMax() const { return m_fMax; }
  const CLabeledPointArray& GetLevels() const { return m_aLevels; }
  const CLabeledPointArray& GetClasses() const { return m_aClasses; }
  const std::vector<float>& GetStepBoundaries() const { return m_boundaries; }
  int GetBlockHeight() const { return m_nBlockHeight; }
  int GetColorSchemeLegendMargin() const { return m_nMargin; }
  const platform::SPixelRect& GetColorSchemeLegendRect() const { return m_rcLegend; }
  const platform::SPixelRect& GetColorSchemeBarRect() const { return m_rcBar; }
  const platform::SPixelRect& GetColorSchemeClassesRect() const { return m_rcClasses; }
  const platform::SPixelRect& GetColorSchemeFixedRect() const { return m_rcFixed; }

 protected:
  friend class CValueColorTable;

  // The values given a step, not -2: from the first level, less a thousandth
  // of the first interval, to the last (with a thousandth more for fewer
  // than three levels).
  void GetIndexedRange(float& lowest, float& highest) const;
  // Colour steps per interval between two levels; 0 without levels.
  int GetStepsPerInterval() const;
  // The bar is drawn (not class mode, at least two levels).
  bool HasBar() const;

  int m_nLabelWidth = -1;
  int m_nFixedTextWidth = -1;
  int m_nMinBlockHeight = 1;
  int m_nMaxBlockHeight = 6;
  bool m_bCustomTitle = false;
  std::string m_strTitle = "Legend";
  std::vector<std::string> m_fixedTexts;
  int m_nLevelCount = 10;  // -1: none
  int m_nStepsPerLevel = 4;
  CLabeledPointArray m_aLevels;
  CLabeledPointArray m_aClasses;
  std::vector<float> m_boundaries;
  float m_fMin = 0.0f;
  float m_fMax = 0.0f;
  int m_nMargin = 6;
  int m_nBarWidth = 12;
  int m_nBlockHeight = 5;
  int m_nTickLength = 4;
  int m_nClassGap = 0;
  int m_nClassesGap = 5;
  int m_nFixedLineSpacing = 15;
  int m_nBarTopGap = 6;
  platform::SPixelRect m_rcLegend;
  platform::SPixelRect m_rcBar;
  platform::SPixelRect m_rcClasses;
  platform::SPixelRect m_rcFixed;
  bool m_bHidden = true;
  int m_nLabelFontSize = 11;
  int m_nTitleFontSize = 12;
  bool m_bClassMode = false;
};

}  // namespace plotting
