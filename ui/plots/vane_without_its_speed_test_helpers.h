#pragma once
// For the sweeps of a vane without its weighting speed: what a window or a
// page shows (its grids' cells, its labels, what its plots hold to draw and
// their text exports) read back, and two readings compared, the first of a
// mast whose vane has no weighting speed, the second of the same mast with
// the vane weighted by a measured speed. The vane's mean (of wind vectors)
// is no figure: each cell is the same on both or empty ("n/a", "unknown")
// on the first (or a count's 0); a label or a plot's title writes no
// number the second does not (but a count's 0); a plot holds no value the
// second does not (a gap stands for none), no not-a-number, and no point of
// a value at an x that is a gap, which it would draw at no place; a text
// export writes no number more often than the second's; nothing reads
// "nan". Where the two show different numbers of parts (a row of no mean
// left out), each figure the first shows is one the second shows too.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/export/exported_fields_of_nothing_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "grids/grid_formatted_data.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"

namespace ui::testing {

// What one reading of a window shows, each part named by its place.
struct SShown {
  std::vector<std::pair<std::string, QString>> m_aCells;
  std::vector<std::pair<std::string, QString>> m_aTexts;   // labels, plots' titles
  std::vector<std::pair<std::string, float>> m_aValues;    // what plots hold
  std::vector<std::pair<std::string, std::string>> m_aExports;  // plots' text exports
  std::set<std::string> m_setAtNoPlace;  // points of a value at an x of none
};

struct SReading {
  std::string m_sName;
  SShown m_shown;
};

inline void AddValues(SShown& shown, const std::string& place, const std::vector<float>& values) {
  for (std::size_t j = 0; j < values.size(); ++j) {
    shown.m_aValues.emplace_back(place + " value " + std::to_string(j), values[j]);
  }
}

// What the plot holds to draw, by its kind.
inline void ReadPlot(const plotting::MPlot& plot, const std::string& place, SShown& shown) {
  shown.m_aTexts.emplace_back(place + " title", QString::fromStdString(plot.GetTitle()));
  if (const auto* pCurves = dynamic_cast<const plotting::MPlotCurvilinear*>(&plot)) {
    for (std::size_t i = 0; i < pCurves->GetSeriesCount(); ++i) {
      const std::vector<float>& y = pCurves->GetYValueList(i);
      for (std::size_t j = 0; j < y.size(); ++j) {
        const std::string point = place + " series " + std::to_string(i) + " point " + std::to_string(j);
        const bool bDrawn = pCurves->HasValueAt(i, j);
        const float x = pCurves->GetXValue(i, j);
        shown.m_aValues.emplace_back(point + " y", y[j]);
        shown.m_aValues.emplace_back(point + " x", bDrawn ? x : aeolyx_engine_lib::MissingValue);
        if (bDrawn && (x == aeolyx_engine_lib::MissingValue || !std::isfinite(x))) {
          shown.m_setAtNoPlace.insert(point);
        }
      }
    }
  } else if (const auto* pRose = dynamic_cast<const plotting::MPlotRose*>(&plot)) {
    for (std::size_t i = 0; i < pRose->GetData().m_series.size(); ++i) {
      AddValues(shown, place + " rose series " + std::to_string(i), pRose->GetData().m_series[i].m_values);
    }
  } else if (const auto* pScatter = dynamic_cast<const plotting::MPlotPolarScatterplot*>(&plot)) {
    AddValues(shown, place + " polar points", pScatter->GetValues());
  } else if (const auto* pHodograph = dynamic_cast<const plotting::MPlotHodograph*>(&plot)) {
    AddValues(shown, place + " vectors", pHodograph->GetValues());
  } else if (const auto* pTable = dynamic_cast<const plotting::MPlotPolarClassTable*>(&plot)) {
    std::vector<float> values;
    pTable->m_values.ToVector(values);
    AddValues(shown, place + " sector and class table", values);
  } else if (const auto* pSurface = dynamic_cast<const plotting::MPlotSurface*>(&plot)) {
    std::vector<float> values;
    pSurface->m_values.ToVector(values);
    AddValues(shown, place + " surface", values);
  } else if (const auto* pMap = dynamic_cast<const plotting::MPlotDMap*>(&plot)) {
    AddValues(shown, place + " colour map", pMap->GetValues());
  } else if (const auto* pBars = dynamic_cast<const plotting::MPlotHorizontalBarChart*>(&plot)) {
    for (const auto& bar : pBars->GetBars()) {
      shown.m_aValues.emplace_back(place + " bar '" + bar.strLabel + "'", bar.fValue);
    }
  }
  // The plot's text export, as the user saves it.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("aeolyte_vane_plot_" + std::to_string(::getpid()) + ".txt"))
                               .string();
  // Exporting writes no figure into the plot: the plot is read, not changed.
  if (const_cast<plotting::MPlot&>(plot).ExportDataToTextFile(path)) {
    shown.m_aExports.emplace_back(place + " text export", aeolyx_engine_lib::testing::ReadTextFile(path));
  }
  std::remove(path.c_str());
}

// Everything the window holds now: its grids' cells, its labels and its
// plots, but those `passedBy` says are not the window's (its filter panel).
inline SShown ReadWindow(const QWidget& window, const std::function<bool(const QWidget&)>& passedBy) {
  SShown shown;
  int nGrid = 0;
  int nPlot = 0;
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    if (passedBy(*pChild)) {
      continue;
    }
    if (const auto* pGrid = dynamic_cast<const CGridFormattedData*>(pChild)) {
      const std::string grid = "grid " + std::to_string(nGrid++);
      for (int row = -1; row < pGrid->GetNumberOfRows(); ++row) {
        for (int col = -1; col < pGrid->GetNumberOfColumns(); ++col) {
          shown.m_aCells.emplace_back(grid + " cell " + std::to_string(col) + "," + std::to_string(row) + " of '" +
                                          pGrid->GetText(col, -1).toStdString() + "' in '" +
                                          pGrid->GetText(-1, row).toStdString() + "'",
                                      pGrid->GetText(col, row));
        }
      }
    } else if (const auto* pLabel = dynamic_cast<const QLabel*>(pChild)) {
      shown.m_aTexts.emplace_back("label", pLabel->text());
    }
    for (const plotting::MPlot* pPlot : PlotsOfWidget(*pChild)) {
      ReadPlot(*pPlot, "plot " + std::to_string(nPlot++), shown);
    }
  }
  return shown;
}

// A text's numbers.
inline std::multiset<QString> NumbersOf(const QString& text) {
  static const QRegularExpression number(QStringLiteral("[-+]?[0-9]+([.,][0-9]+)?"));
  std::multiset<QString> numbers;
  for (auto it = number.globalMatch(text); it.hasNext();) {
    numbers.insert(it.next().captured());
  }
  return numbers;
}

inline bool ReadsNotANumber(const QString& text) {
  static const QRegularExpression nan(QStringLiteral("\\b-?(nan|inf)\\b"), QRegularExpression::CaseInsensitiveOption);
  return nan.match(text).hasMatch();
}

// A cell of no figure.
inline bool IsNoFigure(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() || trimmed == QStringLiteral("n/a") || trimmed == QStringLiteral("unknown");
}

// A plot's value: MissingValue is its gap; a not-a-number or an infinity
// is no gap and no place.
inline bool IsGap(float value) { return value == aeolyx_engine_lib::MissingValue; }

struct SCompared {
  std::size_t m_nEmptied = 0;
  std::vector<std::string> m_aFound;
};

// A part shown on the first mast that the second does not show: parts of
// the same place differ by `judge`; where the two show different numbers
// of parts (a row of no mean left out), each figure the first shows is
// one the second shows too (`figures` lists them).
template <class TPart, class FJudge, class FFigures>
inline void CompareParts(const std::vector<std::pair<std::string, TPart>>& without,
                  const std::vector<std::pair<std::string, TPart>>& with, const char* szWhat, SCompared& compared,
                  const FJudge& judge, const FFigures& figures) {
  if (without.size() == with.size()) {
    for (std::size_t k = 0; k < without.size(); ++k) {
      judge(without[k].first, without[k].second, with[k].second);
    }
    return;
  }
  std::multiset<std::string> shown;
  for (const auto& part : with) {
    for (std::string& figure : figures(part.second)) {
      shown.insert(std::move(figure));
    }
  }
  for (const auto& [place, part] : without) {
    for (const std::string& figure : figures(part)) {
      if (const auto it = shown.find(figure); it != shown.end()) {
        shown.erase(it);
      } else {
        compared.m_aFound.push_back(std::string(szWhat) + " " + place + " shows '" + figure +
                                    "', which the vane weighted by a speed does not");
      }
    }
  }
}

// A text's numbers, and a "nan" it reads.
inline std::vector<std::string> FiguresOfText(const QString& text) {
  std::vector<std::string> figures;
  for (const QString& number : NumbersOf(text)) {
    figures.push_back(number.toStdString());
  }
  if (ReadsNotANumber(text)) {
    figures.emplace_back("nan");
  }
  return figures;
}

inline void Compare(const SShown& without, const SShown& with, SCompared& compared) {
  std::vector<std::string>& found = compared.m_aFound;
  for (const std::string& point : without.m_setAtNoPlace) {
    if (with.m_setAtNoPlace.count(point) == 0) {
      found.push_back(point + " is drawn at no place (its x a gap)");
    }
  }
  CompareParts(
      without.m_aCells, with.m_aCells, "cells", compared,
      [&](const std::string& place, const QString& a, const QString& b) {
        if (a == b) {
          return;
        }
        // A count of no step (a count is written without decimals) is
        // measured: the vane's steps that a mean could be made of.
        if ((!IsNoFigure(a) && a.trimmed() != QStringLiteral("0")) || ReadsNotANumber(a)) {
          found.push_back(place + ": '" + a.toStdString() + "' where the vane weighted reads '" + b.toStdString() +
                          "'");
        }
        ++compared.m_nEmptied;
      },
      [](const QString& text) {
        return IsNoFigure(text) && !ReadsNotANumber(text) ? std::vector<std::string>()
                                                          : std::vector<std::string>{text.toStdString()};
      });
  CompareParts(
      without.m_aTexts, with.m_aTexts, "labels and titles", compared,
      [&](const std::string& place, const QString& a, const QString& b) {
        std::multiset<QString> extra = NumbersOf(a);
        // A count of nothing (a count is written without decimals).
        extra.erase(QStringLiteral("0"));
        for (const QString& number : NumbersOf(b)) {
          if (const auto it = extra.find(number); it != extra.end()) {
            extra.erase(it);
          }
        }
        if (ReadsNotANumber(a) || !extra.empty()) {
          found.push_back(place + ": '" + a.toStdString() + "' where the vane weighted reads '" + b.toStdString() +
                          "'");
        }
      },
      FiguresOfText);
  CompareParts(
      without.m_aValues, with.m_aValues, "plots' values", compared,
      [&](const std::string& place, float a, float b) {
        if (!IsGap(a) && !std::isfinite(a)) {
          found.push_back(place + " holds " + std::to_string(a) + " to draw");
        } else if (!IsGap(a) && a != b) {
          found.push_back(place + " holds " + std::to_string(a) + " where the vane weighted holds " +
                          std::to_string(b));
        }
        compared.m_nEmptied += IsGap(a) && !IsGap(b) ? 1 : 0;
      },
      [](float value) { return IsGap(value) ? std::vector<std::string>() : std::vector{std::to_string(value)}; });
  CompareParts(
      without.m_aExports, with.m_aExports, "plots' text exports", compared,
      [&](const std::string& place, const std::string& a, const std::string& b) {
        if (ReadsNotANumber(QString::fromStdString(a))) {
          found.push_back(place + " writes a not-a-number:\n" + a.substr(0, 1500));
        }
        const std::map<std::string, std::size_t> weighted = aeolyx_engine_lib::testing::CountNumberFields(b);
        for (const auto& [field, count] : aeolyx_engine_lib::testing::CountNumberFields(a)) {
          const std::size_t allowed = weighted.count(field) != 0 ? weighted.at(field) : 0;
          if (count > allowed) {
            found.push_back(place + " writes \"" + field + "\" " + std::to_string(count) + " times, " +
                            std::to_string(allowed) + " with the vane weighted");
          }
        }
      },
      [](const std::string& text) { return FiguresOfText(QString::fromStdString(text)); });
}

// Each reading of the first with the reading of the second of its name
// (the n-th of a name with the n-th; one the second alone shows, a choice
// its data offers, is passed by), each expected alike; returns how many
// were compared and adds the parts the first leaves empty to `nEmptied`.
inline std::size_t ExpectReadingsAlike(const std::vector<SReading>& without, const std::vector<SReading>& with,
                                       std::size_t& nEmptied) {
  std::map<std::string, std::vector<const SShown*>> weighted;
  for (const SReading& reading : with) {
    weighted[reading.m_sName].push_back(&reading.m_shown);
  }
  std::map<std::string, std::size_t> seen;
  std::size_t nCompared = 0;
  SCompared compared;
  for (const SReading& reading : without) {
    const std::size_t n = seen[reading.m_sName]++;
    const auto other = weighted.find(reading.m_sName);
    if (other == weighted.end() || n >= other->second.size()) {
      continue;
    }
    SCOPED_TRACE(reading.m_sName);
    ++nCompared;
    compared.m_aFound.clear();
    Compare(reading.m_shown, *other->second[n], compared);
    EXPECT_EQ(compared.m_aFound, std::vector<std::string>{});
  }
  nEmptied += compared.m_nEmptied;
  return nCompared;
}

}  // namespace ui::testing
