/*
 * Chooses the ticks and labels of the plot's x axis and, for the calendar and category modes, its
 * range. In those modes point i owns the cell from i to i + 1, so labels sit at i + 0.5 and ticks
 * on the cell borders. The tick pass empties the tick and label lists, offers the axis to the
 * category modes and falls back to weekday names or the base class's numeric ticks when none
 * applies. The range code rounds calendar axes up to whole cells, so that the last label keeps its
 * room.
 */
#include <cmath>

#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "plotting/plot_curvilinear.h"

namespace plotting {
namespace {

// Points of ten years or more show only the years.
constexpr int kYearsOnlyPoints = 120;

// Unlike a plain %, the result is never negative for a positive divisor: -1 modulo 12 gives 11.
int PositiveModulo(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

// A year's last two digits (the whole text when it has two or fewer).
std::string ShortYear(const std::string& year) { return year.size() <= 2 ? year : year.substr(year.size() - 2); }

// The spans of the calendar years over n points of which the first year
// ends at firstEnd (in points), the later ones every `perYear` points.
struct SYearSpan {
  float fStart;
  float fEnd;
};

// The last span is cut at n, and n = 0 gives no span. With n = 10, firstEnd = 3 and perYear = 4
// the spans are 0 to 3, 3 to 7 and 7 to 10.
std::vector<SYearSpan> YearSpans(int n, int firstEnd, int perYear) {
  std::vector<SYearSpan> spans;
  int start = 0;
  for (int end = std::min(firstEnd, n); start < n; end = std::min(end + perYear, n)) {
    spans.push_back({static_cast<float>(start), static_cast<float>(end)});
    start = end;
  }
  return spans;
}

}  // namespace

// Because k wraps, callers may add a point index to a first month without reducing the sum.
std::string MPlotCurvilinear::GetMonthShortName(int k) {
  return std::string(
      date_time_functions::GetMonthTable()[static_cast<std::size_t>(PositiveModulo(k, 12))].m_sShortName);
}

// The lists are emptied first because the category modes only append to them. Those modes also
// take precedence over weekday names.
void MPlotCurvilinear::CalcXTicks() {
  m_aXMajorTicks.Clear();
  m_aXMinorTicks.Clear();
  m_aXLabelRow1.Clear();
  m_aXLabelRow2.Clear();
  if (CalcCategoryXTicks()) {
    return;
  }
  if (!m_bWeekdayAxis) {
    MPlotCartesian::CalcXTicks();
    return;
  }
  std::vector<float> majors;
  std::vector<float> minors;
  const MPlotAxis& axis = m_rectSettings.xAxis;
  ComputeTickValues(m_fXMin, m_fXMax, majors, minors, axis.logarithmic, axis.fixedInterval, axis.majorInterval,
                    axis.minorInterval);
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  for (float v : majors) {
    // A fractional tick takes the name of the whole day it rounds to, so an interval below 1 can
    // repeat names.
    const std::string day = preferences.GetWeekdayShortName(utilities::RoundToInt(v));
    m_aXMajorTicks.Add(v, day, day);
  }
  m_aXMinorTicks.SetPositions(minors);
}

// The first mode set wins, in the order month, quarter, year, category. The number of cells comes
// from series 0 alone, and a negative count is taken as 0.
bool MPlotCurvilinear::CalcCategoryXTicks() {
  const bool bSeries = GetSeriesCount() > 0;
  const int n = bSeries ? static_cast<int>(std::max<std::int64_t>(m_series[0].nPointsInView, 0)) : 0;
  const auto emptyMajors = [&] {
    // n cells have n + 1 borders, hence the inclusive end.
    for (int i = 0; i <= n; ++i) {
      m_aXMajorTicks.Add(static_cast<float>(i), "", "");
    }
  };
  const auto yearText = [&](int k) { return utilities::IntToString(m_nFirstYear + k); };
  if (m_bMonthAxis) {
    if (!bSeries) {
      for (int i = 0; i < 12; ++i) {
        const std::string name = GetMonthShortName(i);
        m_aXLabelRow1.Add(static_cast<float>(i) + 0.5f, name, name);
      }
      return true;
    }
    const int w = m_nFirstMonth;
    // Year k ends after month 12 of its year, counted from month w of
    // the first year.
    const auto monthYears = [&](CLabeledPointArray& row, bool bShortYears, bool bTicks) {
      // With w = 11 and n = 5 this gives 14 / 12 + 1 = 2 years. The first runs from month 11 to
      // 13, label at 1 and end at 2; the second from 13 to 16, label at 3.5 and end at 5.
      const int years = (n + w - 2) / 12 + 1;
      int start = w;
      for (int k = 0; k < years; ++k) {
        const int end = std::min(13 + 12 * k, n + w);
        const std::string text = yearText(k);
        row.Add(static_cast<float>(start + end) / 2.0f - static_cast<float>(w), text,
                bShortYears ? ShortYear(text) : text);
        if (bTicks) {
          m_aXMajorTicks.Add(static_cast<float>(end - w), "", "");
        }
        start = end;
      }
    };
    // Must precede emptyMajors, or every month border would get a tick besides the year ends.
    if (m_nFirstYear >= 0 && n >= kYearsOnlyPoints) {
      monthYears(m_aXLabelRow1, false, true);
      return true;
    }
    emptyMajors();
    if (w < 0) {
      // Without a first month the names start at January and stop after twelve points.
      for (int i = 0; i < std::min(n, 12); ++i) {
        const std::string name = GetMonthShortName(i);
        m_aXLabelRow1.Add(static_cast<float>(i) + 0.5f, name, name.substr(0, 1));
      }
      if (n == 13) {
        m_aXLabelRow1.Add(12.5f, "Ann", "Ann");
      }
      return true;
    }
    if (m_nFirstYear > 0) {
      monthYears(m_aXLabelRow2, true, false);
    }
    for (int i = 0; i < n; ++i) {
      // w counts from 1 but the name lookup from 0. With w = 11, point 2 asks for 12, which wraps
      // to January.
      const std::string name = GetMonthShortName(w - 1 + i);
      m_aXLabelRow1.Add(static_cast<float>(i) + 0.5f, name, name.substr(0, 1));
    }
    return true;
  }
  if (m_bQuarterAxis) {
    if (!bSeries) {
      for (int q = 1; q <= 4; ++q) {
        const std::string digit = utilities::IntToString(q);
        m_aXLabelRow1.Add(static_cast<float>(q) - 0.5f, "Q" + digit, digit);
      }
      return true;
    }
    // Point 0 is quarter m_nFirstQuarter (1 when not set) of its year.
    const int first = m_nFirstQuarter >= 1 ? m_nFirstQuarter : 1;
    // Starting in quarter 3, the first year holds two points, so it ends at 5 - 3 = 2.
    const std::vector<SYearSpan> spans = YearSpans(n, 5 - first, 4);
    // The limit counts points, so here it is reached at thirty years.
    if (n >= kYearsOnlyPoints) {
      for (std::size_t k = 0; k < spans.size(); ++k) {
        const std::string text = yearText(static_cast<int>(k));
        m_aXLabelRow1.Add((spans[k].fStart + spans[k].fEnd) / 2.0f, text, text);
        m_aXMajorTicks.Add(spans[k].fEnd, "", "");
      }
      return true;
    }
    emptyMajors();
    for (int i = 0; i < n; ++i) {
      const std::string digit = utilities::IntToString(PositiveModulo(first - 1 + i, 4) + 1, true);
      m_aXLabelRow1.Add(static_cast<float>(i) + 0.5f, "Q" + digit, digit);
    }
    if (m_nFirstYear > 0) {
      for (std::size_t k = 0; k < spans.size(); ++k) {
        const std::string text = yearText(static_cast<int>(k));
        m_aXLabelRow2.Add((spans[k].fStart + spans[k].fEnd) / 2.0f, text, ShortYear(text));
      }
    }
    return true;
  }
  if (m_bYearAxis) {
    if (bSeries) {
      emptyMajors();
      for (int i = 0; i < n; ++i) {
        const std::string text = yearText(i);
        m_aXLabelRow1.Add(static_cast<float>(i) + 0.5f, text, text);
      }
    }
    // True even without a series: the axis then stays bare instead of getting numeric ticks.
    return true;
  }
  if (m_bCategoryAxis) {
    if (bSeries) {
      // The minor ticks are the borders of the categories.
      for (int i = 0; i <= n; ++i) {
        m_aXMinorTicks.Add(static_cast<float>(i), "", "");
      }
      for (int i = 0; i < n; ++i) {
        const std::string label = GetCategoryLabel(i);
        m_aXLabelRow1.Add(static_cast<float>(i) + 0.5f, label, label);
      }
    }
    return true;
  }
  return false;
}

void MPlotCurvilinear::GetXAxisRange(float& min, float& max) const {
  if (m_bMonthAxis || m_bQuarterAxis || m_bYearAxis) {
    GetDataXRange(min, max);
    min = 0.0f;
    // A maximum of exactly 1 becomes 12 in all three calendar modes, which fits the twelve month
    // names shown without a series.
    if (max == 1.0f) {
      max = 12.0f;
    } else if (max != std::trunc(max)) {
      // A point in mid-cell at 7.5 extends the axis to 8, the end of its cell.
      max = std::trunc(max) + 1.0f;
    }
    return;
  }
  if (m_bCategoryAxis) {
    GetDataXRange(min, max);
    min = 0.0f;
    return;
  }
  MPlotCartesian::GetXAxisRange(min, max);
}

}  // namespace plotting
