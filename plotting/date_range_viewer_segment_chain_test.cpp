#include "plotting/date_range_viewer_segment_chain.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/foundation/dates/time_units.h"
#include "plotting/data_coverage.h"
#include "plotting/date_range_viewer_test_helpers.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using testing::At;
using testing::CountInRow;
using testing::PixelAt;

constexpr platform::ColorRef kPureRed = platform::MakeColorRef(255, 0, 0);
constexpr platform::ColorRef kDeepBlue = platform::MakeColorRef(0, 0, 200);
constexpr std::int64_t kDay = 86'400'000'000;  // microseconds
constexpr int kWidth = 420;

CTimeContext Days(const aeolyx_engine_lib::SDateTime& from) { return CTimeContext(from, kDay); }

// Every day of the 30 from 1 June 2020 but the listed ones.
CSegmentChain JuneWithout(std::initializer_list<std::int64_t> missing) {
  CSegmentChain chain(Days(At(2020, 6, 1)), CSegment(0, 29));
  for (const std::int64_t day : missing) {
    chain.Not(CSegmentChain(Days(At(2020, 6, 1)), CSegment(day, day)));
  }
  return chain;
}

const CDateRange kJune(At(2020, 6, 1), At(2020, 7, 1));

QImage Drawn(CDateRangeViewerSegmentChain& viewer) { return testing::DrawnAt(viewer, kWidth); }

int RowY(const CDateRangeViewer& viewer, int row) { return viewer.GetRowBandTop(row) + 5; }

bool Near(platform::ColorRef a, platform::ColorRef b) {
  return std::abs(platform::GetRed(a) - platform::GetRed(b)) <= 2 &&
         std::abs(platform::GetGreen(a) - platform::GetGreen(b)) <= 2 &&
         std::abs(platform::GetBlue(a) - platform::GetBlue(b)) <= 2;
}

TEST(SegmentChainViewer, TintsLightenTheRowColour) {
  // Red has lightness 127: tint A lifts it to 211, tint B to 191.
  EXPECT_PRED2(Near, CDateRangeViewerSegmentChain::GetTintA(kPureRed), platform::MakeColorRef(255, 167, 167));
  EXPECT_PRED2(Near, CDateRangeViewerSegmentChain::GetTintB(kPureRed), platform::MakeColorRef(255, 127, 127));
}

// Drawn by its segments or by its gaps, a row gives the same pixels: the
// chain's steps solid, the rest of its range tinted.
TEST(SegmentChainViewer, SegmentsAndGapsGiveTheSamePixels) {
  const struct {
    const char* m_pszCase;
    CSegmentChain m_chain;
    CDateRange m_range;
  } cases[] = {
      {"one day missing", JuneWithout({12}), kJune},
      {"first and last missing", JuneWithout({0, 29}), kJune},
      {"several gaps", JuneWithout({3, 4, 10, 20, 21, 22}), kJune},
      {"empty chain", CSegmentChain(Days(At(2020, 6, 1))), kJune},
      // The row covers part of the chain only.
      {"row range inside the chain", JuneWithout({5}), CDateRange(At(2020, 6, 3), At(2020, 6, 20))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pszCase);
    CDateRangeViewerSegmentChain bySegments;
    bySegments.m_drRange = kJune;
    bySegments.m_bRangeFixed = true;
    bySegments.AddRow(c.m_chain, c.m_range, "S", kPureRed, false);
    CDateRangeViewerSegmentChain byGaps;
    byGaps.m_drRange = kJune;
    byGaps.m_bRangeFixed = true;
    byGaps.AddRow(c.m_chain, c.m_range, "S", kPureRed, true);
    const QImage a = Drawn(bySegments);
    const QImage b = Drawn(byGaps);
    EXPECT_TRUE(a == b);
  }
}

constexpr std::int64_t kTenMinutes = 600'000'000;  // microseconds

// Ten-minute steps from 1 June 2020: `segments` runs of `length` steps,
// one every `period` steps from step `phase`.
CSegmentChain TenMinuteRuns(std::int64_t segments, std::int64_t length, std::int64_t period, std::int64_t phase) {
  CSegmentChain chain(CTimeContext(At(2020, 6, 1), kTenMinutes));
  for (std::int64_t s = 0; s < segments; ++s) {
    chain.AppendSegment(CSegment(phase + s * period, phase + s * period + length - 1));
  }
  return chain;
}

// Rows of many segments to a pixel column give the picture of their
// segments filled one by one over the row's own background: the row
// tinted or hatched throughout, each segment solid from its first column
// to its last. One row of each way of drawing.
TEST(SegmentChainViewer, DenseRowsGiveThePixelsOfTheirSegmentsFilledOneByOne) {
  const struct {
    const char* m_pszCase;
    CSegmentChain m_chain;
    CDateRange m_range;
  } cases[] = {
      // About 1.4 segments a column, shorter than their gaps.
      {"sub-pixel segments", TenMinuteRuns(540, 3, 8, 0), kJune},
      {"sub-pixel gaps", TenMinuteRuns(540, 7, 8, 5), kJune},
      // Gaps of two pixels or so, which leave none to one column.
      {"gaps of about a column", TenMinuteRuns(91, 25, 47, 0), kJune},
      // Dense at first, then a day of nothing and a few wide segments.
      {"dense then wide", [] {
         CSegmentChain chain = TenMinuteRuns(300, 2, 6, 1);
         chain.Or(TenMinuteRuns(6, 200, 300, 2000));
         return chain;
       }(),
       kJune},
      {"row range inside the chain", TenMinuteRuns(540, 4, 8, 3), CDateRange(At(2020, 6, 4), At(2020, 6, 21, 7, 30))},
      // A column is some ten steps: gaps of a step, of half a column and of
      // a little over a column, which hold a column of their own or not by
      // where they fall.
      {"one step in fifty missing", TenMinuteRuns(86, 49, 50, 0), kJune},
      {"gaps of half a column", TenMinuteRuns(300, 9, 14, 0), kJune},
      {"gaps of a column and a bit", TenMinuteRuns(200, 8, 21, 0), kJune},
      // A step missing at each end of the row, against the row's edges.
      {"a step missing at either end", TenMinuteRuns(1, 4318, 1, 1), kJune},
  };
  const struct {
    platform::ColorRef m_crColor;
    bool m_bByGaps;
    std::int32_t m_iStyle;
  } rows[] = {
      {kPureRed, false, CDateRangeViewerSegmentChain::FILL_TINT},
      {kDeepBlue, true, CDateRangeViewerSegmentChain::FILL_TINT},
      {platform::MakeColorRef(0, 140, 60), true, CDateRangeViewerSegmentChain::FILL_HATCH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pszCase);
    CDateRangeViewerSegmentChain viewer;
    CDateRangeViewerSegmentChain background;
    for (CDateRangeViewerSegmentChain* pViewer : {&viewer, &background}) {
      pViewer->m_drRange = kJune;
      pViewer->m_bRangeFixed = true;
    }
    const CSegmentChain none(static_cast<const CTimeContext&>(c.m_chain));
    for (const auto& row : rows) {
      for (auto [pViewer, pChain] : {std::pair{&viewer, &c.m_chain}, std::pair{&background, &none}}) {
        if (row.m_bByGaps) {
          pViewer->AddRowWithFillStyle(*pChain, c.m_range, "S", row.m_crColor, row.m_iStyle);
        } else {
          pViewer->AddRow(*pChain, c.m_range, "S", row.m_crColor, false);
        }
      }
    }
    const QImage drawn = Drawn(viewer);
    const int height = background.GetRowCount() * 13 + 32;
    background.SetPlotSize(kWidth, height);
    platform::CImageDC dc(kWidth, height);
    background.Draw(dc);
    for (int row = 0; row < background.GetRowCount(); ++row) {
      platform::SPixelRect rowRect;
      ASSERT_TRUE(background.GetSpanRect(row, c.m_range.GetStart(), c.m_range.GetEnd(), rowRect));
      for (const CSegment& segment : c.m_chain.GetSegments()) {
        const CDateRange span = c.m_chain.GetDateRangeOfSegment(segment);
        // Steps outside the row's range are not the row's.
        const bool inRow = date_time_functions::GetDifference(span.GetEnd(), c.m_range.GetStart()) > 0 &&
                           date_time_functions::GetDifference(c.m_range.GetEnd(), span.GetStart()) > 0;
        platform::SPixelRect r;
        if (inRow && background.GetSpanRect(row, span.GetStart(), span.GetEnd(), r)) {
          r.nLeft = std::max(r.nLeft, rowRect.nLeft);
          r.nRight = std::min(r.nRight, rowRect.nRight);
          if (r.nLeft < r.nRight) {
            dc.FillSolidRect(r, rows[row].m_crColor);
          }
        }
      }
    }
    EXPECT_TRUE(drawn == dc.PeekImage());
  }
}

TEST(SegmentChainViewer, AMissingDayIsOneTintedGapADayWide) {
  for (const bool byGaps : {false, true}) {
    SCOPED_TRACE(byGaps);
    CDateRangeViewerSegmentChain viewer;
    viewer.AddRow(JuneWithout({12}), kJune, "S", kPureRed, byGaps);
    const QImage image = Drawn(viewer);
    const platform::SPixelRect& plot = viewer.GetPlotRect();
    const int y = RowY(viewer, 0);
    const platform::ColorRef tint = CDateRangeViewerSegmentChain::GetTintA(kPureRed);
    const int dayStart = viewer.DateToPixel(At(2020, 6, 13));
    const int dayEnd = viewer.DateToPixel(At(2020, 6, 14));
    EXPECT_EQ(CountInRow(image, y, plot.nLeft, plot.nRight + 1, tint), dayEnd - dayStart - 1);
    EXPECT_EQ(PixelAt(image, (dayStart + dayEnd) / 2, y), tint);
    EXPECT_EQ(PixelAt(image, plot.nLeft, y), kPureRed);
    EXPECT_EQ(PixelAt(image, plot.nRight, y), kPureRed);
  }
}

TEST(SegmentChainViewer, AnEmptyChainShowsItsWholeRangeTinted) {
  CDateRangeViewerSegmentChain viewer;
  viewer.AddRow(CSegmentChain(Days(At(2020, 6, 1))), kJune, "S", kPureRed, true);
  const QImage image = Drawn(viewer);
  const platform::SPixelRect& plot = viewer.GetPlotRect();
  EXPECT_EQ(CountInRow(image, RowY(viewer, 0), plot.nLeft, plot.nRight + 1,
                       CDateRangeViewerSegmentChain::GetTintA(kPureRed)),
            plot.nRight + 1 - plot.nLeft);
}

// Hatching: red lines on pale red; style 2 leaves the plot's white.
TEST(SegmentChainViewer, FillStylesPaintTheGapsTintedHatchedOrNotAtAll) {
  const platform::ColorRef tintA = CDateRangeViewerSegmentChain::GetTintA(kPureRed);
  const platform::ColorRef tintB = CDateRangeViewerSegmentChain::GetTintB(kPureRed);
  const struct {
    std::int32_t m_iStyle;
    int m_nTintA, m_nTintB, m_nWhite;  // expected presence in the gap: 1 some, 0 none
    bool m_bRedInGap;
  } cases[] = {
      {0, 1, 0, 0, false},
      {1, 0, 1, 0, true},
      {2, 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_iStyle);
    CDateRangeViewerSegmentChain viewer;
    viewer.AddRowWithFillStyle(JuneWithout({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), kJune, "S", kPureRed, c.m_iStyle);
    const QImage image = Drawn(viewer);
    const int x0 = viewer.DateToPixel(At(2020, 6, 11)) + 1;
    const int x1 = viewer.DateToPixel(At(2020, 6, 21));
    int a = 0, b = 0, white = 0, red = 0;
    for (int y = viewer.GetRowBandTop(0); y < viewer.GetRowBandEnd(0); ++y) {
      a += CountInRow(image, y, x0, x1, tintA);
      b += CountInRow(image, y, x0, x1, tintB);
      white += CountInRow(image, y, x0, x1, platform::kWhite);
      red += CountInRow(image, y, x0, x1, kPureRed);
    }
    EXPECT_EQ(a > 0, c.m_nTintA == 1);
    EXPECT_EQ(b > 0, c.m_nTintB == 1);
    EXPECT_EQ(white > 0, c.m_nWhite == 1);
    EXPECT_EQ(red > 0, c.m_bRedInGap);
  }
}

TEST(SegmentChainViewer, ARangeRowIsSolidOverExactlyItsRange) {
  CDateRangeViewerSegmentChain viewer;
  viewer.m_drRange = kJune;
  viewer.m_bRangeFixed = true;
  const CDateRange week(At(2020, 6, 8), At(2020, 6, 15));
  viewer.AddRangeRow(week, "Week", kDeepBlue);
  const auto& row = *viewer.GetRows().front();
  EXPECT_EQ(row.m_Chain.GetTimeStep(), 7 * kDay);
  EXPECT_EQ(row.m_Chain.GetNumberOfTimeSteps(), 1);
  EXPECT_TRUE(row.m_Chain.GetStart() == week.GetStart());
  EXPECT_TRUE(row.m_Chain.GetEnd() == week.GetEnd());
  EXPECT_TRUE(row.m_bDrawByGaps);
  const QImage image = Drawn(viewer);
  const int y = RowY(viewer, 0);
  const int x0 = viewer.DateToPixel(week.GetStart());
  const int x1 = viewer.DateToPixel(week.GetEnd());
  EXPECT_EQ(CountInRow(image, y, 0, kWidth, kDeepBlue), x1 + 1 - x0);
  EXPECT_EQ(PixelAt(image, x0, y), kDeepBlue);
  EXPECT_EQ(PixelAt(image, x1, y), kDeepBlue);
  // The rest of the row is the plot's white: a range row has no gaps.
  EXPECT_EQ(PixelAt(image, x0 - 2, y), platform::kWhite);
}

TEST(SegmentChainViewer, RowsAnswerNameAndColourOrNeutralValues) {
  CDateRangeViewerSegmentChain viewer;
  viewer.AddRow(JuneWithout({}), kJune, "A", kPureRed, false);
  EXPECT_EQ(viewer.GetRowName(0), "A");
  EXPECT_EQ(viewer.GetRowColor(0), kPureRed);
  EXPECT_EQ(viewer.GetRowName(1), "");
  EXPECT_EQ(viewer.GetRowColor(-1), 0u);
  // A row without a range draws nothing.
  viewer.AddRow(JuneWithout({}), CDateRange(), "B", kDeepBlue, false);
  const QImage image = Drawn(viewer);
  EXPECT_EQ(CountInRow(image, RowY(viewer, 1), 0, kWidth, kDeepBlue), 0);
}

// Export Data writes what each row draws solid: its runs of steps within
// its range (a chain past the range cut to it), from the first step's
// start to the last one's end; a row of no step its name and 0. The menu
// offers it, with no settings dialog to offer beside.
TEST(SegmentChainViewer, ExportsTheRunsEachRowDrawsSolid) {
  CDateRangeViewerSegmentChain viewer;
  viewer.SetTitle("Coverage");
  viewer.AddRow(JuneWithout({3, 4}), kJune, "Gaps", kPureRed, true);
  viewer.AddRow(JuneWithout({}), CDateRange(At(2020, 6, 10), At(2020, 6, 20)), "Cut", kPureRed, false);
  viewer.AddRow(CSegmentChain(Days(At(2020, 6, 1))), kJune, "None", kDeepBlue, true);
  std::ostringstream text;
  viewer.WriteDataText(text);
  EXPECT_EQ(text.str(),
            "Coverage\n\nRow\tFrom\tTo\tTime steps\n"
            "Gaps\t2020-06-01 00:00\t2020-06-04 00:00\t3\n"
            "Gaps\t2020-06-06 00:00\t2020-07-01 00:00\t25\n"
            "Cut\t2020-06-10 00:00\t2020-06-20 00:00\t10\n"
            "None\t\t\t0\n");
  const std::unique_ptr<QMenu> pMenu = viewer.CreateContextMenu();
  ASSERT_NE(pMenu, nullptr);
  QStringList items;
  for (const QAction* pAction : pMenu->actions()) {
    items << pAction->text();
  }
  EXPECT_TRUE(items.contains(QStringLiteral("E&xport Data..."))) << items.join('|').toStdString();
  EXPECT_FALSE(items.contains(QStringLiteral("Properties..."))) << items.join('|').toStdString();
}

void FillTwoColumns(aeolyx_engine_lib::CVizadivaDataRecoveryStats& stats) {
  aeolyx_engine_lib::CDataCoverageInfo first("Speed 80 m", static_cast<std::int32_t>(kPureRed), kJune);
  first.m_Chain = JuneWithout({3});
  aeolyx_engine_lib::CDataCoverageInfo second("Dir \xC2\xB0", static_cast<std::int32_t>(kDeepBlue),
                                              CDateRange(At(2020, 6, 15), At(2020, 8, 1)));
  second.m_Chain = CSegmentChain(Days(At(2020, 6, 15)), CSegment(0, 46));
  stats.m_aCoverage = {first, second};
}

TEST(DataCoverage, RowsComeFromTheResultAndTheRangeFromItsOwnWhenItHasOne) {
  const CDateRange reportPeriod(At(2020, 6, 10), At(2020, 6, 20));
  const struct {
    const char* m_pszCase;
    CDateRange m_own;
    CDateRange m_shown;
    bool m_bFixed;
  } cases[] = {
      {"own range", reportPeriod, reportPeriod, true},
      {"spanning the rows", CDateRange(), CDateRange(At(2020, 6, 1), At(2020, 8, 1)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pszCase);
    aeolyx_engine_lib::CVizadivaDataRecoveryStats stats;
    FillTwoColumns(stats);
    stats.m_DateRange = c.m_own;
    CDataCoverage strip;
    strip.AddRangeRow(kJune, "old", kDeepBlue);
    strip.SetCoverageInfo(stats);
    ASSERT_EQ(strip.GetRowCount(), 2);
    EXPECT_EQ(strip.GetRowName(0), "Speed 80 m");
    EXPECT_EQ(strip.GetRowName(1), "Dir \xC2\xB0");
    EXPECT_EQ(strip.GetRowColor(1), kDeepBlue);
    EXPECT_TRUE(strip.GetRows()[0]->m_bDrawByGaps);
    EXPECT_TRUE(strip.m_drRange == c.m_shown);
    EXPECT_EQ(strip.m_bRangeFixed, c.m_bFixed);
  }
}

}  // namespace
}  // namespace plotting
