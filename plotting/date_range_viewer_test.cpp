/*
 * Checks CDateRangeViewer through a small subclass whose made-up rows cover the ten days from 1 to
 * 11 January 2020. Tests that need a layout call SetPlotSize first, because the plot area, the
 * visible rows and the scroll range are read back after it. They then scroll, click or draw, and
 * compare the viewer's public members with worked numbers. A recording context gives the drawn
 * texts in order, while an image context gives pixels to compare with the row, highlight or
 * background colour.
 */
#include "plotting/date_range_viewer.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "platform/recording_draw_context.h"
#include "plotting/date_range_viewer_test_helpers.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;
using testing::At;
using testing::PixelAt;

// Differs from the white background and from the highlight colour, so one pixel tells which of the
// three was painted.
constexpr platform::ColorRef kRowColor = platform::MakeColorRef(200, 40, 40);

// Rows "R0", "R1", ...; each draws one span, the whole range unless set.
class CTestViewer : public CDateRangeViewer {
 public:
  // Ten whole days make the fractions easy to work out: one day is 0.1 of the width.
  explicit CTestViewer(int rows) : m_nRows(rows) {
    m_drRange = CDateRange(At(2020, 1, 1), At(2020, 1, 11));
    m_bRangeFixed = true;
  }
  // Follows the first visible row and the visible count held by the base class, so the same loop
  // serves a scrolled window and an output of the whole list. When GetSpanRect returns false the
  // row stays empty and rect is not used.
  void DrawRows(platform::CDrawContext& dc) override {
    for (int row = m_iFirstVisibleRow; row < m_iFirstVisibleRow + m_iVisibleRows; ++row) {
      platform::SPixelRect rect;
      if (GetSpanRect(row, m_from, m_to, rect)) {
        dc.FillSolidRect(rect, kRowColor);
      }
    }
  }
  // The constructor has already set the range, so there is nothing to derive here.
  void UpdateRange() override {}
  int GetRowCount() const override { return m_nRows; }
  std::string GetRowName(int row) const override { return "R" + std::to_string(row); }

  int m_nRows;
  // Shared by the rows. A test that wants a shorter span assigns these before it draws.
  SDateTime m_from = At(2020, 1, 1);
  SDateTime m_to = At(2020, 1, 11);
};

struct SClick {
  int m_nRow;
  SDateTime m_date;
};

// Keeps the clicks in the order they arrive, so a test can tell a click that hit nothing (no
// entry) from one reported with a wrong row or date.
class CClickRecorder : public ICallbackDateRangeViewer {
 public:
  void RowClicked(int row, const SDateTime& date) override { m_clicks.push_back({row, date}); }
  std::vector<SClick> m_clicks;
};

// The row names drawn, in order.
std::vector<std::string> RowNamesDrawn(const platform::CRecordingDC& dc) {
  std::vector<std::string> names;
  for (const std::string& text : testing::TextsOf(dc)) {
    // Axis labels are recorded among the texts too; an R followed by a digit singles out the names
    // made by GetRowName. The cast is needed because std::isdigit is undefined for negative char
    // values.
    if (text.size() >= 2 && text[0] == 'R' && std::isdigit(static_cast<unsigned char>(text[1]))) {
      names.push_back(text);
    }
  }
  return names;
}

// Over ten days, 3 January 12:00 is 2.5 days in and so gives 0.25. The last case reads 02:00 on a
// clock 120 minutes ahead, which is midnight UTC on 6 January and therefore 0.5 again.
TEST(DateRangeViewer, DatesAndFractionsMapThroughTheRange) {
  CTestViewer viewer(1);
  const struct {
    SDateTime m_date;
    float m_fFraction;
  } cases[] = {
      {At(2020, 1, 1), 0.0f},
      {At(2020, 1, 6), 0.5f},
      {At(2020, 1, 3, 12), 0.25f},
      // Outside the range: clamped to its ends.
      {At(2019, 6, 1), 0.0f},
      {At(2021, 1, 1), 1.0f},
      // The same instant on another wall clock.
      {At(2020, 1, 6, 2, 0, 120), 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(viewer.DateToFraction(c.m_date), c.m_fFraction);
  }
  // The product is taken in single precision: within a second.
  EXPECT_LT(std::abs(date_time_functions::GetDifference(viewer.FractionToDate(0.5f), At(2020, 1, 6))),
            aeolyx_engine_lib::kTicksPerSecond);
  // At fraction 0 nothing is added to the start, so this end can be compared to the exact tick.
  EXPECT_EQ(viewer.FractionToDate(0.0f).GetTicks(), At(2020, 1, 1).GetTicks());
  // A range without length places everything at its start.
  viewer.m_drRange = CDateRange(At(2020, 1, 1), At(2020, 1, 1));
  EXPECT_FLOAT_EQ(viewer.DateToFraction(At(2020, 1, 5)), 0.0f);
  // A default-constructed range has to give 0 as well, not the result of a division by a zero
  // length.
  viewer.m_drRange = CDateRange();
  EXPECT_FLOAT_EQ(viewer.DateToFraction(At(2020, 1, 5)), 0.0f);
}

// Rows are 13 pixels high with one empty pixel above and below their
// contents: a click there hits nothing.
TEST(DateRangeViewer, RowBandsLeaveGapsThatHitNothing) {
  CTestViewer viewer(3);
  // The height is 13 pixels for each of the three rows plus 32 for what surrounds them, so exactly
  // three rows fit.
  viewer.SetPlotSize(400, 3 * 13 + 32);
  const int top = viewer.GetPlotRect().nTop;
  ASSERT_EQ(viewer.m_iVisibleRows, 3);
  // Within a band, offsets 1 to 11 hit and 0 and 12 miss. Row 1 starts at offset 13, so it is hit
  // from 14 to 24; offset 39 is already past the third row and gives -1.
  const struct {
    int m_nY;
    int m_nRow;
  } cases[] = {
      {top - 1, -1}, {top, -1},      {top + 1, 0},  {top + 11, 0},  {top + 12, -1},
      {top + 13, -1}, {top + 14, 1}, {top + 24, 1}, {top + 27, 2}, {top + 39, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(viewer.RowAt(c.m_nY), c.m_nRow) << "y " << c.m_nY - top;
  }
  CClickRecorder recorder;
  // The viewer is handed the recorder's address, so the recorder has to exist for as long as
  // clicks are sent.
  viewer.m_pClickListener = &recorder;
  const int xMiddle = (viewer.GetPlotRect().nLeft + viewer.GetPlotRect().nRight) / 2;
  // Offset 13 is the empty pixel above row 1, so the listener must not be called at all. Offset 20
  // below lies inside that row.
  viewer.OnPlotLButtonDown(0, {xMiddle, top + 13});
  EXPECT_TRUE(recorder.m_clicks.empty());
  viewer.OnPlotLButtonDown(0, {xMiddle, top + 20});
  ASSERT_EQ(recorder.m_clicks.size(), 1u);
  EXPECT_EQ(recorder.m_clicks[0].m_nRow, 1);
  // The middle pixel of the plot area lies within a pixel of the range's
  // middle (10 days over about 350 pixels).
  const std::int64_t off = date_time_functions::GetDifference(recorder.m_clicks[0].m_date, At(2020, 1, 6));
  // Ten days divided by 300 is 48 minutes, a little more than the roughly 41 minutes one pixel
  // covers at 350 pixels.
  EXPECT_LT(std::abs(off), 10 * aeolyx_engine_lib::kTicksPerDay / 300);
}

TEST(DateRangeViewer, TheScrollBarShowsWhenRowsDoNotFitAndPagesThroughThem) {
  CTestViewer viewer(30);
  // Room for 12 of the 30 rows, which leaves 18 as the highest first row.
  viewer.SetPlotSize(400, 12 * 13 + 32);
  EXPECT_TRUE(viewer.m_bScrollBarShown);
  EXPECT_FALSE(viewer.GetScrollBar()->isHidden());
  EXPECT_EQ(viewer.m_iVisibleRows, 12);
  EXPECT_EQ(viewer.m_iFirstVisibleRow, 0);
  // The plot area holds whole rows only.
  EXPECT_EQ(viewer.GetPlotRect().nBottom - viewer.GetPlotRect().nTop, 12 * 13);
  // The strip for the bar is reserved right of the plot area.
  EXPECT_LE(viewer.GetPlotRect().nRight, 400 - CDateRangeViewer::kScrollBarStrip - 4);
  EXPECT_EQ(viewer.GetScrollBar()->maximum(), 18);

  // The steps build on each other. A page is 12 rows: from 1 it leads to 13, and the next page
  // would reach 25 but stops at 18. Going back, 18 leads to 6, and then -6 is held at 0.
  const struct {
    CDateRangeViewer::EScrollCode m_eCode;
    int m_nFirst;
  } steps[] = {
      {CDateRangeViewer::SCROLL_LINE_UP, 0},    {CDateRangeViewer::SCROLL_LINE_DOWN, 1},
      {CDateRangeViewer::SCROLL_PAGE_DOWN, 13}, {CDateRangeViewer::SCROLL_PAGE_DOWN, 18},
      {CDateRangeViewer::SCROLL_LINE_DOWN, 18}, {CDateRangeViewer::SCROLL_PAGE_UP, 6},
      {CDateRangeViewer::SCROLL_PAGE_UP, 0},
  };
  for (const auto& s : steps) {
    viewer.OnVScroll(s.m_eCode, 0);
    EXPECT_EQ(viewer.m_iFirstVisibleRow, s.m_nFirst);
    // The stored scroll position has to follow the first row after clamping, not the position that
    // was asked for.
    EXPECT_EQ(viewer.m_iScrollPosition, s.m_nFirst);
  }
  // The thumb stops at the last full page: rows 18 to 29.
  viewer.OnVScroll(CDateRangeViewer::SCROLL_THUMB, 25);
  platform::CRecordingDC dc;
  viewer.Draw(dc);
  const std::vector<std::string> names = RowNamesDrawn(dc);
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.front(), "R18");
  EXPECT_EQ(names.back(), "R29");
  // The bar moves the rows too.
  viewer.GetScrollBar()->setValue(3);
  EXPECT_EQ(viewer.m_iFirstVisibleRow, 3);
}

TEST(DateRangeViewer, RowsThatFitNeedNoScrollBarNorItsStrip) {
  CTestViewer viewer(5);
  viewer.SetPlotSize(400, 5 * 13 + 32);
  EXPECT_FALSE(viewer.m_bScrollBarShown);
  EXPECT_TRUE(viewer.GetScrollBar()->isHidden());
  EXPECT_EQ(viewer.m_iVisibleRows, 5);
  // Without the strip the plot area ends 6 pixels from the client's right edge, at 394.
  EXPECT_EQ(viewer.GetPlotRect().nRight, 400 - 4 - 2);
  // A height of zero asks for the viewer's own, 5 * 13 + 32 = 97. A given height is kept, even 60,
  // which is too small for the five rows.
  EXPECT_EQ(viewer.GetPreferredSize({0, 0}).cy, 5 * 13 + 32);
  EXPECT_EQ(viewer.GetPreferredSize({50, 60}).cy, 60);
}

TEST(DateRangeViewer, RenderingForOutputShowsEveryRow) {
  CTestViewer viewer(30);
  viewer.SetPlotSize(400, 12 * 13 + 32);
  // One page down puts row 12 first, so the output starting at R0 shows that rendering does not
  // begin at the scrolled row.
  viewer.OnVScroll(CDateRangeViewer::SCROLL_PAGE_DOWN, 0);
  platform::CRecordingDC dc;
  viewer.Render(dc);
  const std::vector<std::string> names = RowNamesDrawn(dc);
  ASSERT_EQ(names.size(), 30u);
  EXPECT_EQ(names.front(), "R0");
  // The window keeps its scroll position.
  platform::CRecordingDC window;
  viewer.Draw(window);
  EXPECT_EQ(RowNamesDrawn(window).front(), "R12");
}

TEST(DateRangeViewer, ASpanOfNoPixelsStillDrawsOneColumn) {
  CTestViewer viewer(1);
  viewer.SetPlotSize(400, 13 + 32);
  // One minute of ten days is far less than a pixel.
  viewer.m_from = At(2020, 1, 4);
  // Ten days are 14400 minutes, so at this width a pixel stands for more than half an hour.
  viewer.m_to = At(2020, 1, 4, 0, 1);
  platform::CImageDC dc(400, 13 + 32);
  viewer.Draw(dc);
  // Offset 6 is the middle of the row's filled pixels, 1 to 11.
  const int y = viewer.GetPlotRect().nTop + 6;
  const platform::SPixelRect& plot = viewer.GetPlotRect();
  EXPECT_EQ(testing::CountInRow(dc.PeekImage(), y, plot.nLeft, plot.nRight, kRowColor), 1);
  EXPECT_EQ(PixelAt(dc.PeekImage(), viewer.DateToPixel(viewer.m_from), y), kRowColor);
  // Spans that cannot be drawn.
  platform::SPixelRect rect;
  // Refused in turn: a span without length, one that ends where the range starts, one that starts
  // where the range ends, and one whose start is a default-constructed date.
  EXPECT_FALSE(viewer.GetSpanRect(0, At(2020, 1, 4), At(2020, 1, 4), rect));
  EXPECT_FALSE(viewer.GetSpanRect(0, At(2019, 1, 1), At(2020, 1, 1), rect));
  EXPECT_FALSE(viewer.GetSpanRect(0, At(2020, 1, 11), At(2020, 2, 1), rect));
  EXPECT_FALSE(viewer.GetSpanRect(0, SDateTime(), At(2020, 2, 1), rect));
  // A span reaching past the range is cut at its end.
  ASSERT_TRUE(viewer.GetSpanRect(0, At(2020, 1, 6), At(2021, 1, 1), rect));
  // The right edge of the rectangle is one past the plot area's, so the cut span still covers the
  // last column.
  EXPECT_EQ(rect.nRight, plot.nRight + 1);
}

// At a width of 90 neither the ticks nor the month title and the day number may appear; at 400 all
// of them must.
TEST(DateRangeViewer, NarrowPlotAreasHaveNoDateDivisions) {
  const struct {
    int m_nWidth;
    bool m_bDivided;
  } cases[] = {{90, false}, {400, true}};
  for (const auto& c : cases) {
    CTestViewer viewer(2);
    viewer.SetPlotSize(c.m_nWidth, 2 * 13 + 32);
    SCOPED_TRACE(viewer.GetPlotRect().nRight - viewer.GetPlotRect().nLeft);
    EXPECT_EQ(!viewer.GetXMajorTicks().IsEmpty(), c.m_bDivided);
    platform::CRecordingDC dc;
    viewer.Draw(dc);
    EXPECT_EQ(testing::FindText(dc, "January 2020") != nullptr, c.m_bDivided);
    EXPECT_EQ(testing::FindText(dc, "5") != nullptr, c.m_bDivided);
  }
}

TEST(DateRangeViewer, HighlightedRangesArePaleYellowBehindTheRows) {
  CTestViewer viewer(2);
  // The row spans end on 3 January, before the highlight starts on the 6th, so the three probes at
  // noon meet the highlight, a row and the bare background separately.
  viewer.m_to = At(2020, 1, 3);
  viewer.m_aHighlightedRanges = {CDateRange(At(2020, 1, 6), At(2020, 1, 8))};
  viewer.SetPlotSize(400, 2 * 13 + 32);
  platform::CImageDC dc(400, 2 * 13 + 32);
  viewer.Draw(dc);
  const int y = viewer.GetPlotRect().nTop + 6;
  EXPECT_EQ(PixelAt(dc.PeekImage(), viewer.DateToPixel(At(2020, 1, 7, 12)), y), CDateRangeViewer::kHighlightColor);
  EXPECT_EQ(PixelAt(dc.PeekImage(), viewer.DateToPixel(At(2020, 1, 2, 12)), y), kRowColor);
  EXPECT_EQ(PixelAt(dc.PeekImage(), viewer.DateToPixel(At(2020, 1, 9, 12)), y), platform::kWhite);
}

}  // namespace
}  // namespace plotting
