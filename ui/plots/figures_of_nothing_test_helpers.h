#pragma once
// For the sweeps over registered windows and pages: what a window shows
// (the cells of its grids, its labels, and every plot's series, lines,
// markers and legend texts) read back, and the figures of nothing found in
// it: where nothing was counted, a cell's figure of the selection (a
// number with decimals the grid's formatter says rests on the steps the
// selection lets through), a label's 0 with decimals, the -100 of a change
// of nothing, a line, bar or marker drawn; and the equation or R2 of a fit
// of fewer than two pairs.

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

#include "grids/grid_formatted_data.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/plot_aggregated.h"
#include "plotting/plot_curvilinear.h"

namespace ui::testing {

// A figure where nothing was counted: 0 with decimals (a count is written
// without them), the -100 of a change or an uncertainty from nothing.
inline bool IsFigureOfNothing(const QString& text) {
  static const QRegularExpression zero(QStringLiteral("^-?0\\.0+( ?%)?$"));
  return zero.match(text.trimmed()).hasMatch() || text.contains(QStringLiteral("-100.0"));
}

// A figure written as a number with decimals, a share with its % too; a
// count is written without them.
inline bool IsNumberWithDecimals(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9,]*\\.[0-9]+( ?%)?$"));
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
enum class ESweepRule { NOTHING_COUNTED, FITS_OF_TOO_FEW_PAIRS, NOTHING_SHARED };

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
  const bool bOfNothing =
      rule == ESweepRule::NOTHING_COUNTED || (rule == ESweepRule::NOTHING_SHARED && scatter && pairs == 0);
  for (std::size_t i = 0; i < plot.GetSeriesCount() && i < channels.size(); ++i) {
    const std::string name = channels[i].GetText();
    const std::size_t drawn = CountDrawnPoints(plot, i);
    if (bOfNothing && drawn > 0 && !channels[i].m_bStandsWithoutData) {
      found.push_back("series '" + name + "' draws " + std::to_string(drawn) + " points of nothing");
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

// Where nothing was counted, a cell's figure of the selection: any number
// with decimals in a cell whose figure rests on the selection, since a text
// tells no 0 of nothing from a measured one, nor a figure of steps the
// selection left out from one of those it let through. Beside real data,
// a fit of fewer than two pairs; where nothing was shared, a 0 with
// decimals.
inline bool IsCellFigureOfNothing(const CGridFormattedData& grid, int col, int row, ESweepRule rule) {
  const QString text = grid.GetText(col, row);
  if (rule == ESweepRule::FITS_OF_TOO_FEW_PAIRS) {
    return IsFitOfNothing(text);
  }
  if (rule == ESweepRule::NOTHING_SHARED) {
    return IsFigureOfNothing(text);
  }
  return grid.RestsOnTheSelection(col, row) &&
         (IsNumberWithDecimals(text) || text.contains(QStringLiteral("-100.0")));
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
      if (rule == ESweepRule::FITS_OF_TOO_FEW_PAIRS ? IsFitOfNothing(text) : IsFigureOfNothing(text)) {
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
  // The plots declare no meta-object of their own: found as widgets.
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    const auto* pPlot = dynamic_cast<const plotting::MPlot*>(pChild);
    if (pPlot == nullptr) {
      continue;
    }
    std::vector<const plotting::MPlot*> plots;
    CollectPlots(*pPlot, plots);
    for (const plotting::MPlot* pEach : plots) {
      if (period.match(QString::fromStdString(pEach->GetTitle())).hasMatch()) {
        found.push_back("plot '" + pEach->GetTitle() + "' names a period of no length");
      }
      if (const auto* pCurves = dynamic_cast<const plotting::MPlotCurvilinear*>(pEach)) {
        for (std::string& text : FindPlotFiguresOfNothing(*pCurves, rule)) {
          found.push_back("plot '" + pCurves->GetTitle() + "': " + text);
        }
      }
    }
  }
  return found;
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
