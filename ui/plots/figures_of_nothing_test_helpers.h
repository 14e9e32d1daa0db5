#pragma once
// For the sweeps over registered windows and pages: what a window shows
// (the cells of its grids, its labels, and every plot's series, lines,
// markers and legend texts) read back, and the figures of nothing found in
// it: where nothing was counted, a cell's figure of the selection (any
// number the grid's formatter says rests on the steps the selection lets
// through, but a count's 0), a label's 0 with decimals, the -100 of a change
// of nothing, a line, bar or marker drawn, and of the other plot kinds a
// rose's sector, a polar point or vector, a box, a coloured cell or a
// horizontal bar drawn; and the equation or R2 of a fit of fewer than two
// pairs.

#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"
#include "grids/grid_formatted_data.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/plot_aggregated.h"
#include "plotting/plot_boxplot.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_dmap.h"
#include "plotting/plot_horizontal_bar_chart.h"
#include "plotting/plot_polar_class_table.h"
#include "plotting/plot_polar_hodograph.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_polar_scatter.h"
#include "plotting/plot_polar_surface.h"
#include "plotting/plot_surface.h"
#include "plotting/plot_time_series.h"
#include "widgets/panes/filter_of_no_step_test_helper.h"

namespace ui::testing {

// A figure where nothing was counted: 0 with decimals (a count is written
// without them), the -100 of a change or an uncertainty from nothing.
inline bool IsFigureOfNothing(const QString& text) {
  static const QRegularExpression zero(QStringLiteral("^-?0\\.0+( ?%)?$"));
  return zero.match(text.trimmed()).hasMatch() || text.contains(QStringLiteral("-100.0"));
}

// A label's figure where nothing was counted: as a cell's, or 0 with
// decimals and its units ("0.0000 m/s"), which a label writes after it.
inline bool IsLabelFigureOfNothing(const QString& text) {
  static const QRegularExpression zero(QStringLiteral("^-?0\\.0+ [^\\s\\d][^\\s]*$"));
  return IsFigureOfNothing(text) || zero.match(text.trimmed()).hasMatch();
}

// A figure written as a number, with decimals or without (a direction of
// no decimals, a share of 0), a share with its % too.
inline bool IsNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9,]*(\\.[0-9]+)?( ?%)?$"));
  return number.match(text.trimmed()).hasMatch();
}

// The text of a fit of nothing: an R2 or a line of zeros.
inline bool IsFitOfNothing(const QString& text) {
  static const QRegularExpression fit(QStringLiteral("R(2|\u00b2) = 0\\.0+\\b|y = -?0\\.0+ ?x"));
  return fit.match(text).hasMatch();
}

// A text that writes a fit: its equation or its R2.
inline bool WritesAFit(const std::string& text) {
  return text.find("R2 =") != std::string::npos || text.find("R\u00b2 =") != std::string::npos ||
         text.rfind("y = ", 0) == 0;
}

// The plots in the widget's tree, the sub-plots of aggregated plots too.
inline void CollectPlots(const plotting::MPlot& plot, std::vector<const plotting::MPlot*>& plots) {
  plots.push_back(&plot);
  if (const auto* pAggregated = dynamic_cast<const plotting::MPlotAggregatedPlot*>(&plot)) {
    for (const auto& pSub : pAggregated->GetSubPlots()) {
      if (pSub != nullptr) {
        CollectPlots(*pSub, plots);
      }
    }
  }
}

// The widget's plot and the sub-plots of an aggregated one; none of a
// widget that is no plot (the plots declare no meta-object of their own).
inline std::vector<const plotting::MPlot*> PlotsOfWidget(const QWidget& widget) {
  std::vector<const plotting::MPlot*> plots;
  if (const auto* pPlot = dynamic_cast<const plotting::MPlot*>(&widget)) {
    CollectPlots(*pPlot, plots);
  }
  return plots;
}

// What a sweep takes for a figure of nothing. Where nothing was counted
// (no step through) every cell's number of the selection, every label's 0
// with decimals and every line, bar or marker but a reference its plot
// marks as standing without data. Where a record shares no step with
// another (or a period lets none of it through), beside each record's own
// figures, a cell or a label's 0 with decimals, and in a scatter plot that
// draws no pair every line or marker but such a reference. Beside real
// data, whose 0 may be measured, only a fit of fewer than two pairs: its
// equation or R2 in a legend, a series, a cell or a label; that also holds
// under the other two.
// NONE_VALID: the filter leaves its steps possible but none valid (its
// flags take in no step): a count of them and a share of 0 % stand, any
// other figure of the selection is of nothing.
enum class ESweepRule { NOTHING_COUNTED, FITS_OF_TOO_FEW_PAIRS, NOTHING_SHARED, NONE_VALID };

// The rule a sweep judges a kind of nothing by.
inline ESweepRule SweepRuleOf(ENothingKind kind) {
  return KindOfNothing(kind).m_bStepsStayPossible ? ESweepRule::NONE_VALID : ESweepRule::NOTHING_COUNTED;
}

// The one rule of every plot kind where nothing was counted: a part (a
// series, a box, a vector, a bar) that draws something is a figure of
// nothing unless its plot marks it as a reference that stands without
// data.
inline void JudgeDrawnOfNothing(std::vector<std::string>& found, const std::string& part, std::size_t drawn,
                                const char* what, bool bStandsWithoutData) {
  if (drawn > 0 && !bStandsWithoutData) {
    found.push_back(part + " draws " + std::to_string(drawn) + " " + what + " of nothing");
  }
}

// A value a plot draws: neither missing nor NaN nor infinite.
inline bool IsDrawnValue(float value) {
  return value != aeolyx_engine_lib::MissingValue && std::isfinite(value);
}

inline std::size_t CountDrawnValues(const std::vector<float>& values) {
  return static_cast<std::size_t>(std::count_if(values.begin(), values.end(), IsDrawnValue));
}

// The points series i of the plot draws: a value neither missing nor NaN
// nor infinite, at an x that is a number (a list of gaps draws nothing).
inline std::size_t CountDrawnPoints(const plotting::MPlotCurvilinear& plot, std::size_t i) {
  const std::vector<float>& y = plot.GetYValueList(i);
  std::size_t drawn = 0;
  for (std::size_t j = 0; j < y.size(); ++j) {
    drawn += plot.HasValueAt(i, j) && std::isfinite(y[j]) && std::isfinite(plot.GetXValue(i, j)) ? 1 : 0;
  }
  return drawn;
}

// What one plot drew of nothing: by the rule, the series that draw a point
// (a line, a bar, a marker, a fitted curve), shown or held for the legend
// to show, but those the plot marks as references that stand without
// data; with fewer than two pairs in its marker series, any legend text or
// series name that writes a fit.
inline std::vector<std::string> FindPlotFiguresOfNothing(const plotting::MPlotCurvilinear& plot, ESweepRule rule) {
  std::vector<std::string> found;
  const auto& channels = plot.GetCurvilinearSettings().m_channels;
  std::size_t pairs = 0;
  bool scatter = false;
  for (std::size_t i = 0; i < plot.GetSeriesCount() && i < channels.size(); ++i) {
    if (channels[i].m_eSeriesKind == plotting::STYLE_MARKERS) {
      scatter = true;
      pairs = std::max(pairs, plot.GetXValueList(i).size());
    }
  }
  const bool bOfNothing = rule == ESweepRule::NOTHING_COUNTED || rule == ESweepRule::NONE_VALID ||
                          (rule == ESweepRule::NOTHING_SHARED && scatter && pairs == 0);
  for (std::size_t i = 0; i < plot.GetSeriesCount() && i < channels.size(); ++i) {
    const std::string name = channels[i].GetText();
    const std::size_t drawn = CountDrawnPoints(plot, i);
    if (bOfNothing) {
      JudgeDrawnOfNothing(found, "series '" + name + "'", drawn, "points", channels[i].m_bStandsWithoutData);
    }
    // A plot of lines or bars alone draws no pairs: no fit of them.
    if (scatter && pairs < 2 && WritesAFit(name)) {
      found.push_back("series '" + name + "' of a fit of " + std::to_string(pairs) + " pairs");
    }
  }
  if (!scatter) {
    return found;
  }
  std::vector<plotting::MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  plot.GetLegendEntries(entries, listed);
  for (const int n : listed) {
    const std::string& label = entries[static_cast<std::size_t>(n)].m_strLabel;
    if (pairs < 2 && WritesAFit(label)) {
      found.push_back("legend '" + label + "' of a fit of " + std::to_string(pairs) + " pairs");
    }
  }
  return found;
}

// The other plot kinds, judged only where nothing was counted: beside
// real data their 0 may be measured, and they draw no pairs.

// A rose: each series' sectors of a value, petals, bars, markers or line.
inline void FindRoseFiguresOfNothing(const plotting::MPlotRose& plot, std::vector<std::string>& found) {
  const auto& channels = plot.GetRoseSettings().m_channels;
  for (std::size_t i = 0; i < plot.GetSeriesCount() && i < channels.size(); ++i) {
    JudgeDrawnOfNothing(found, "rose series '" + channels[i].GetText() + "'",
                        CountDrawnValues(plot.GetData().m_series[i].m_values), "sectors",
                        channels[i].m_bStandsWithoutData);
  }
}

// Points and vectors over the polar frame: each of a value.
inline void FindPolarPointsFiguresOfNothing(const plotting::MPlot& plot, std::vector<std::string>& found) {
  if (const auto* pScatter = dynamic_cast<const plotting::MPlotPolarScatterplot*>(&plot)) {
    JudgeDrawnOfNothing(found, "polar points", CountDrawnValues(pScatter->GetValues()), "points", false);
  } else if (const auto* pHodograph = dynamic_cast<const plotting::MPlotHodograph*>(&plot)) {
    JudgeDrawnOfNothing(found, "vectors", CountDrawnValues(pHodograph->GetValues()), "arrows", false);
  }
}

// A table coloured by sector and class: its cells of a value; a 0 is
// drawn only where the surface colours its zero class.
inline void FindClassTableFiguresOfNothing(const plotting::MPlotPolarClassTable& plot,
                                           std::vector<std::string>& found) {
  const auto* pSurface = dynamic_cast<const plotting::MPlotPolarSurface*>(&plot);
  const bool bZeroDrawn = pSurface != nullptr && pSurface->m_bDrawZeroCells;
  std::vector<float> values;
  plot.m_values.ToVector(values);
  const auto drawn = std::count_if(values.begin(), values.end(),
                                   [&](float v) { return IsDrawnValue(v) && (v != 0.0f || bZeroDrawn); });
  JudgeDrawnOfNothing(found, "sector and class table", static_cast<std::size_t>(drawn), "cells", false);
}

// Boxes: each series' boxes of any value.
inline void FindBoxplotFiguresOfNothing(const plotting::MPlotBoxplot& plot, std::vector<std::string>& found) {
  for (const plotting::MPlotBoxplotData& series : plot.GetData()) {
    const auto drawn = std::count_if(series.m_boxes.begin(), series.m_boxes.end(),
                                     [](const plotting::CBoxplotBox& box) { return box.nCount > 0; });
    JudgeDrawnOfNothing(found, "box series '" + series.m_strName + "'", static_cast<std::size_t>(drawn), "boxes",
                        false);
  }
}

// A colour map: its cells of a value.
inline void FindColorMapFiguresOfNothing(const plotting::MPlot& plot, std::vector<std::string>& found) {
  std::vector<float> values;
  if (const auto* pSurface = dynamic_cast<const plotting::MPlotSurface*>(&plot)) {
    pSurface->m_values.ToVector(values);
  } else if (const auto* pMap = dynamic_cast<const plotting::MPlotDMap*>(&plot)) {
    values = pMap->GetValues();
  }
  JudgeDrawnOfNothing(found, "colour map", CountDrawnValues(values), "cells", false);
}

// Horizontal bars: each bar of a value.
inline void FindHorizontalBarsFiguresOfNothing(const plotting::MPlotHorizontalBarChart& plot,
                                               std::vector<std::string>& found) {
  for (const auto& bar : plot.GetBars()) {
    JudgeDrawnOfNothing(found, "bar '" + bar.strLabel + "'", IsDrawnValue(bar.fValue) ? 1 : 0, "bars", false);
  }
}

// What one plot of any kind drew of nothing, by its family's judge.
inline std::vector<std::string> FindAnyPlotFiguresOfNothing(const plotting::MPlot& plot, ESweepRule rule) {
  if (const auto* pCurves = dynamic_cast<const plotting::MPlotCurvilinear*>(&plot)) {
    return FindPlotFiguresOfNothing(*pCurves, rule);
  }
  std::vector<std::string> found;
  if (rule != ESweepRule::NOTHING_COUNTED && rule != ESweepRule::NONE_VALID) {
    return found;
  }
  if (const auto* pRose = dynamic_cast<const plotting::MPlotRose*>(&plot)) {
    FindRoseFiguresOfNothing(*pRose, found);
  } else if (const auto* pTable = dynamic_cast<const plotting::MPlotPolarClassTable*>(&plot)) {
    FindClassTableFiguresOfNothing(*pTable, found);
  } else if (const auto* pBoxes = dynamic_cast<const plotting::MPlotBoxplot*>(&plot)) {
    FindBoxplotFiguresOfNothing(*pBoxes, found);
  } else if (const auto* pBars = dynamic_cast<const plotting::MPlotHorizontalBarChart*>(&plot)) {
    FindHorizontalBarsFiguresOfNothing(*pBars, found);
  } else if (dynamic_cast<const plotting::MPlotRectangularColorMap*>(&plot) != nullptr) {
    FindColorMapFiguresOfNothing(plot, found);
  } else {
    FindPolarPointsFiguresOfNothing(plot, found);
  }
  return found;
}

// Where nothing was counted, a cell's figure of the selection: by what the
// grid's formatter says of the cell, not by how its number reads (a text
// tells no 0 of nothing from a measured one, nor a direction or a share
// written without decimals from a count): any number in a cell whose
// figure rests on the selection, but the 0 of a count of the steps or
// values it lets through. Beside real data, a fit of fewer than two pairs;
// where nothing was shared, a 0 with decimals.
inline bool IsCellFigureOfNothing(const CGridFormattedData& grid, int col, int row, ESweepRule rule) {
  const QString text = grid.GetText(col, row);
  if (rule == ESweepRule::FITS_OF_TOO_FEW_PAIRS) {
    return IsFitOfNothing(text);
  }
  if (rule == ESweepRule::NOTHING_SHARED) {
    return IsFigureOfNothing(text);
  }
  if (!grid.RestsOnTheSelection(col, row)) {
    return false;
  }
  if (rule == ESweepRule::NONE_VALID) {
    static const QRegularExpression zero(QStringLiteral("^0(\\.0+)?( ?%)?$"));
    return !grid.IsCountOfTheSelection(col, row) && IsNumber(text) && !zero.match(text.trimmed()).hasMatch();
  }
  if (grid.IsCountOfTheSelection(col, row)) {
    return IsNumber(text) && text.trimmed() != QStringLiteral("0");
  }
  return IsNumber(text) || text.contains(QStringLiteral("-100.0"));
}

// The figures of nothing in the cells of the widget's grids and in its
// labels, shown or kept for another display, each named by where it
// stands. A label declares nothing of its figures: its 0 with decimals and
// its -100 stand for nothing counted.
inline std::vector<std::string> FindCellAndLabelFiguresOfNothing(const QWidget& window,
                                                                 ESweepRule rule = ESweepRule::NOTHING_COUNTED) {
  std::vector<std::string> found;
  // The grids declare no meta-object of their own: found as widgets.
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    if (const auto* pGrid = dynamic_cast<const CGridFormattedData*>(pChild)) {
      for (int row = 0; row < pGrid->GetNumberOfRows(); ++row) {
        for (int col = 0; col < pGrid->GetNumberOfColumns(); ++col) {
          if (IsCellFigureOfNothing(*pGrid, col, row, rule)) {
            found.push_back("cell " + std::to_string(col) + "," + std::to_string(row) + " '" +
                            pGrid->GetText(col, row).toStdString() + "' of a grid headed '" +
                            pGrid->GetText(col, -1).toStdString() + "' in row '" +
                            pGrid->GetText(-1, row).toStdString() + "'");
          }
        }
      }
    } else if (const auto* pLabel = dynamic_cast<const QLabel*>(pChild)) {
      const QString& text = pLabel->text();
      const bool bOfNothing = rule == ESweepRule::FITS_OF_TOO_FEW_PAIRS ? IsFitOfNothing(text)
                              : rule == ESweepRule::NONE_VALID        ? text.contains(QStringLiteral("-100.0"))
                                                                      : IsLabelFigureOfNothing(text);
      if (bOfNothing) {
        found.push_back("label '" + text.toStdString() + "'");
      }
    }
  }
  return found;
}

// The figures of nothing in every plot of the widget's tree, the sub-plots
// of aggregated plots too, each named by its plot, and a title that names
// a period of no length (the same time before and after " to "), as a
// filter's period narrowed to none would read; the filter's own period, a
// year of no record, is the user's to name.
inline std::vector<std::string> FindPlotsFiguresOfNothing(const QWidget& window,
                                                          ESweepRule rule = ESweepRule::NOTHING_COUNTED) {
  static const QRegularExpression period(QStringLiteral("\\d{4}-\\d{2}-\\d{2} (\\d{2}:\\d{2}) to \\1\\b"));
  std::vector<std::string> found;
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    for (const plotting::MPlot* pEach : PlotsOfWidget(*pChild)) {
      if (period.match(QString::fromStdString(pEach->GetTitle())).hasMatch()) {
        found.push_back("plot '" + pEach->GetTitle() + "' names a period of no length");
      }
      for (std::string& text : FindAnyPlotFiguresOfNothing(*pEach, rule)) {
        found.push_back("plot '" + pEach->GetTitle() + "': " + text);
      }
    }
  }
  return found;
}

// A text that says why nothing is shown: no step passes the filter.
inline bool GivesTheReason(const std::string& text) {
  static const QRegularExpression reason(QStringLiteral("\\bpass(es)? (the|its|the report's) filter\\b|\\bpasses it\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
  return reason.match(QString::fromStdString(text)).hasMatch();
}

// Where nothing was counted, a plot shown empty without a word: a plot in
// view that draws its frame (no reason in its place) in a window that says
// nowhere why (no label in view, no plot's title or reason, gives it). An
// empty frame alone reads as a record of nothing, its axis a period the
// record does not hold.
inline std::vector<std::string> FindPlotsShownEmptyWithoutTheReason(const QWidget& window) {
  std::vector<std::string> framed;
  std::vector<std::string> timeAxes;
  bool bReasonGiven = false;
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    if (!pChild->isVisibleTo(&window)) {
      continue;
    }
    if (const auto* pLabel = dynamic_cast<const QLabel*>(pChild)) {
      bReasonGiven = bReasonGiven || GivesTheReason(pLabel->text().toStdString());
    }
    const std::vector<const plotting::MPlot*> plots = PlotsOfWidget(*pChild);
    if (plots.empty()) {
      continue;
    }
    const plotting::MPlot* pPlot = plots.front();
    for (const plotting::MPlot* pEach : plots) {
      bReasonGiven = bReasonGiven || GivesTheReason(pEach->GetTitle()) ||
                     GivesTheReason(pEach->GetNothingToShowReason());
    }
    if (!pPlot->GetNothingToShowReason().empty()) {
      continue;
    }
    framed.push_back("plot '" + pPlot->GetTitle() + "' is shown empty without the reason");
    // A time axis that draws no point (not even a record that stands
    // without data) names a period of no step, whatever the window says
    // beside it.
    for (const plotting::MPlot* pEach : plots) {
      const auto* pSeries = dynamic_cast<const plotting::MPlotTimeSeries*>(pEach);
      std::size_t drawn = 0;
      for (std::size_t i = 0; pSeries != nullptr && i < pSeries->GetSeriesCount(); ++i) {
        drawn += CountDrawnPoints(*pSeries, i);
      }
      if (pSeries != nullptr && drawn == 0) {
        timeAxes.push_back("plot '" + pEach->GetTitle() + "' draws a time axis over nothing");
      }
    }
  }
  if (!bReasonGiven) {
    timeAxes.insert(timeAxes.end(), framed.begin(), framed.end());
  }
  return timeAxes;
}

// Every figure of nothing the widget's tree holds: its cells and labels,
// then its plots.
inline std::vector<std::string> FindFiguresOfNothing(const QWidget& window,
                                                     ESweepRule rule = ESweepRule::NOTHING_COUNTED) {
  std::vector<std::string> found = FindCellAndLabelFiguresOfNothing(window, rule);
  for (std::string& text : FindPlotsFiguresOfNothing(window, rule)) {
    found.push_back(std::move(text));
  }
  return found;
}

}  // namespace ui::testing
