#pragma once
// For the sweeps over registered windows and pages: what a window shows
// (the cells of its grids, its labels, and every plot's series, lines,
// markers and legend texts) read back, and the figures of nothing found in
// it: a 0 with decimals where nothing was counted, the -100 of a change of
// nothing, a line, bar or marker drawn where nothing was counted, and the
// equation or R2 of a fit of fewer than two pairs.

#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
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
// (a filter that lets no step through) every 0 with decimals and every
// line, bar or marker but a reference its plot marks as standing without
// data is one. Where no pair is shared (a comparison whose data stand
// apart, each dataset's own figures beside it) every 0 with decimals, and
// in a scatter plot that draws no pair every line or marker but such a
// reference. Beside real data, whose 0 may be measured, only a fit of
// fewer than two pairs is: its equation or R2 in a legend, a series, a
// cell or a label; that also holds under the other two.
enum class ESweepRule { NOTHING_COUNTED, FITS_OF_TOO_FEW_PAIRS, NO_PAIR_SHARED };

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
      rule == ESweepRule::NOTHING_COUNTED || (rule == ESweepRule::NO_PAIR_SHARED && scatter && pairs == 0);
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

// Every figure of nothing the widget's tree holds, shown or kept for
// another display, each named by where it stands.
inline std::vector<std::string> FindFiguresOfNothing(const QWidget& window,
                                                     ESweepRule rule = ESweepRule::NOTHING_COUNTED) {
  const auto isFigureOfNothing = [rule](const QString& text) {
    return rule != ESweepRule::FITS_OF_TOO_FEW_PAIRS ? IsFigureOfNothing(text) : IsFitOfNothing(text);
  };
  std::vector<std::string> found;
  // The grids and plots declare no meta-object of their own: found as
  // widgets.
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    if (const auto* pGrid = dynamic_cast<const CGridFormattedData*>(pChild)) {
      for (int row = 0; row < pGrid->GetNumberOfRows(); ++row) {
        for (int col = 0; col < pGrid->GetNumberOfColumns(); ++col) {
          const QString text = pGrid->GetText(col, row);
          if (isFigureOfNothing(text)) {
            found.push_back("cell " + std::to_string(col) + "," + std::to_string(row) + " '" + text.toStdString() +
                            "' of a grid headed '" + pGrid->GetText(col, -1).toStdString() + "' in row '" +
                            pGrid->GetText(-1, row).toStdString() + "'");
          }
        }
      }
    } else if (const auto* pPlot = dynamic_cast<const plotting::MPlot*>(pChild)) {
      std::vector<const plotting::MPlot*> plots;
      CollectPlots(*pPlot, plots);
      for (const plotting::MPlot* pEach : plots) {
        if (const auto* pCurves = dynamic_cast<const plotting::MPlotCurvilinear*>(pEach)) {
          for (std::string& text : FindPlotFiguresOfNothing(*pCurves, rule)) {
            found.push_back("plot '" + pCurves->GetTitle() + "': " + text);
          }
        }
      }
    } else if (const auto* pLabel = dynamic_cast<const QLabel*>(pChild)) {
      if (isFigureOfNothing(pLabel->text())) {
        found.push_back("label '" + pLabel->text().toStdString() + "'");
      }
    }
  }
  return found;
}

}  // namespace ui::testing
