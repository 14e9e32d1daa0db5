/*
 * Exercises the calibration viewer by calling its mouse handlers directly, painting into an image
 * and reading back pixels, callbacks and tooltip text. The fixture fills three rows over 2020 and
 * records what the viewer reports. Positions are derived from the viewer's own DateToPixel and
 * GetRowBandTop, so the tests do not depend on fixed plot margins.
 */
#include "plotting/date_range_viewer_calibration.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <string>
#include <vector>

#include "plotting/date_range_viewer_test_helpers.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::CCalibrationEvent;
using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;
using testing::At;
using testing::PixelAt;

// The defaults give an event without a serial number, whose tooltip has no SN part, and class 0,
// whose colour depends on the pick.
CCalibrationEvent Event(float scale, float offset, const std::string& serial = "", std::int32_t highlight = 0) {
  CCalibrationEvent event;
  event.m_fScale = scale;
  event.m_fOffset = offset;
  event.m_sSerialNumber = serial;
  event.m_iHighlightClass = highlight;
  return event;
}

// Keeps each picked date but just the latest merge. A merge row of -1 means that no merge has
// arrived.
class CRecorder : public ICallbackDateRangeViewerCalibration {
 public:
  void DatePicked(const SDateTime& date) override { m_picked.push_back(date); }
  void MergeWithPrevious(int row, const SDateTime& date) override {
    m_nMergeRow = row;
    m_merged = date;
  }
  std::vector<SDateTime> m_picked;
  int m_nMergeRow = -1;
  SDateTime m_merged;
};

// Three rows over 2020; each row changes calibration on 1 April and
// 1 August (the third row only on 1 July).
class CalibrationViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the rows are added because AddRow copies this range to the one that places dates.
    m_viewer.m_drCalibrationRange = CDateRange(At(2020, 1, 1), At(2021, 1, 1));
    m_viewer.m_pCalibrationCallback = &m_recorder;
    for (int row = 0; row < 3; ++row) {
      CDateRangeViewerCalibration::CCalibrationEvents events;
      // In effect since June 2019, before the range starts, so each row is already covered on 1
      // January 2020.
      events.AddEvent(Event(0.765f, 0.3f, "SN-" + std::to_string(row)), At(2019, 6, 1));
      if (row < 2) {
        events.AddEvent(Event(0.77f, 0.25f, "", row == 1 ? 1 : 0), At(2020, 4, 1));
        events.AddEvent(Event(0.78f, 0.2f, "", row == 1 ? 2 : 0), At(2020, 8, 1));
      } else {
        events.AddEvent(Event(1234.7f, 0.04573f), At(2020, 7, 1));
      }
      m_viewer.AddRow("key" + std::to_string(row), events, "Row " + std::to_string(row));
    }
    // Three rows at the default height of 13 pixels plus 32 for the rest of the plot, 71 in all.
    m_viewer.SetPlotSize(500, 3 * 13 + 32);
  }
  // The image has the size given to SetPlotSize, so viewer coordinates index its pixels directly.
  QImage Drawn() {
    platform::CImageDC dc(500, 3 * 13 + 32);
    m_viewer.Draw(dc);
    return dc.GetImage();
  }
  // Six pixels down is the middle of a 13-pixel band, clear of the grey lines at its edges.
  // Callers pass mid-month dates to stay clear of the black lines at period starts.
  platform::ColorRef At2020(const QImage& image, int month, int day, int row) {
    return PixelAt(image, m_viewer.DateToPixel(At(2020, month, day)), m_viewer.GetRowBandTop(row) + 6);
  }

  CDateRangeViewerCalibration m_viewer;
  CRecorder m_recorder;
};

TEST_F(CalibrationViewer, AClickNearAPeriodStartPicksThatStart) {
  // Rows 0 and 1 both have a start here. The offsets of 4 and 6 pixels used below lie on either
  // side of the 5-pixel snapping limit.
  const int start = m_viewer.DateToPixel(At(2020, 4, 1));
  const int y = m_viewer.GetRowBandTop(0) + 4;
  m_viewer.OnPlotLButtonDown(0, {start + 4, y});
  ASSERT_EQ(m_recorder.m_picked.size(), 1u);
  EXPECT_TRUE(m_recorder.m_picked.back() == At(2020, 4, 1));
  m_viewer.OnPlotLButtonDown(0, {start + 6, y});
  // The expected date repeats the viewer's own pixel conversion, because one pixel spans most of a
  // day or more and no round date would match.
  EXPECT_TRUE(m_recorder.m_picked.back() == m_viewer.FractionToDate(m_viewer.PixelToX(start + 6)));
  EXPECT_FALSE(m_recorder.m_picked.back() == At(2020, 4, 1));
  EXPECT_TRUE(m_viewer.m_PickedDate == m_recorder.m_picked.back());
}

TEST_F(CalibrationViewer, ColoursFollowTheHighlightClassThePickAndTheMenuPeriod) {
  // 1 May falls in the second period of rows 0 and 1 and in the first period of row 2.
  m_viewer.m_PickedDate = At(2020, 5, 1);
  QImage image = Drawn();
  // Row 0: the picked period pale yellow, the others white.
  EXPECT_EQ(At2020(image, 5, 15, 0), CDateRangeViewerCalibration::kPickedPeriodColor);
  EXPECT_EQ(At2020(image, 2, 15, 0), platform::kWhite);
  EXPECT_EQ(At2020(image, 10, 15, 0), platform::kWhite);
  // Row 1: classes 1 and 2 whatever the pick.
  EXPECT_EQ(At2020(image, 5, 15, 1), CDateRangeViewerCalibration::kClassOneColor);
  EXPECT_EQ(At2020(image, 10, 15, 1), CDateRangeViewerCalibration::kClassTwoColor);
  // A right click on row 2's second period marks it for the menu.
  m_viewer.OnPlotRButtonDown(0, {m_viewer.DateToPixel(At(2020, 9, 1)), m_viewer.GetRowBandTop(2) + 4});
  EXPECT_EQ(m_viewer.m_iMenuRow, 2);
  image = Drawn();
  // The press was on 1 September and the sample is from 15 October: the whole period from 1 July
  // changes colour, not just the spot pressed.
  EXPECT_EQ(At2020(image, 10, 15, 2), CDateRangeViewerCalibration::kMenuPeriodColor);
  // Row 2's first period holds the picked date.
  EXPECT_EQ(At2020(image, 3, 15, 2), CDateRangeViewerCalibration::kPickedPeriodColor);
  // The period starts and ends on black lines; the picked date is marked
  // in red dots.
  EXPECT_EQ(PixelAt(image, m_viewer.DateToPixel(At(2020, 7, 1)), m_viewer.GetRowBandTop(2) + 6), platform::kBlack);
  // The dotted pen leaves gaps, so the test counts red pixels down the column and asks for more
  // than 10 instead of a full line.
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    red += PixelAt(image, m_viewer.DateToPixel(At(2020, 5, 1)), y) == CDateRangeViewerCalibration::kPickedLineColor;
  }
  EXPECT_GT(red, 10);
  // Not editable: no menu colour and no merge entry.
  m_viewer.m_bEditable = false;
  // m_iMenuRow is still 2, so the flag alone removes the mark. The period falls back to class 0
  // without the pick, which is white.
  image = Drawn();
  EXPECT_EQ(At2020(image, 10, 15, 2), platform::kWhite);
  const std::unique_ptr<QMenu> pMenu = m_viewer.CreateContextMenu();
  bool merge = false;
  // Finding the copy entry shows that the menu was filled, so the missing merge entry is not just
  // the result of an empty menu.
  bool copy = false;
  for (const QAction* pAction : pMenu->actions()) {
    merge = merge || pAction->text() == "&Merge With Previous";
    copy = copy || pAction->text() == "&Copy Bitmap";
  }
  EXPECT_FALSE(merge);
  EXPECT_TRUE(copy);
}

TEST_F(CalibrationViewer, MergeWithPreviousGoesToTheOwnerOnceForTheMenuRow) {
  const int x = m_viewer.DateToPixel(At(2020, 9, 1));
  m_viewer.OnPlotRButtonDown(0, {x, m_viewer.GetRowBandTop(1) + 4});
  ASSERT_TRUE(m_viewer.CanMergeWithPrevious());
  // Goes through the menu command and not the method, so the routing from command ID to
  // MergeWithPrevious is covered too.
  m_viewer.OnCommand(ID_MPLOT_MERGE_WITH_PREVIOUS);
  EXPECT_EQ(m_recorder.m_nMergeRow, 1);
  EXPECT_TRUE(m_recorder.m_merged == m_viewer.FractionToDate(m_viewer.PixelToX(x)));
  EXPECT_EQ(m_viewer.m_iMenuRow, -1);
  // Reset so that a second callback would show. The viewer cleared its menu row after the first
  // merge, so the direct call must stay silent.
  m_recorder.m_nMergeRow = -1;
  m_viewer.MergeWithPrevious();
  EXPECT_EQ(m_recorder.m_nMergeRow, -1);
}

TEST_F(CalibrationViewer, TooltipsDescribeThePeriodUnderThePointer) {
  // The decimals follow the magnitude: 0.3 has order -1 and gets 3, while -12.5 is measured by its
  // absolute value, has order 1 and gets 1.
  const struct {
    float m_fValue;
    const char* m_pszText;
  } numbers[] = {{1.0f, "1.00"}, {0.04573f, "0.0457"}, {1234.7f, "1,235"}, {0.765f, "0.765"}, {0.3f, "0.300"},
                 {-12.5f, "-12.5"}};
  for (const auto& n : numbers) {
    EXPECT_EQ(CDateRangeViewerCalibration::FormatCalibrationNumber(n.m_fValue), n.m_pszText);
  }
  const std::string text =
      m_viewer.GetToolTipText({m_viewer.DateToPixel(At(2020, 2, 1)), m_viewer.GetRowBandTop(0) + 4});
  // Only the end is compared exactly, since the wording of the time span before it comes from the
  // user preferences.
  const std::string tail = " SN=SN-0 Scale=0.765 Offset=0.300";
  // Stops the test before the subtraction below could wrap around on a text shorter than the tail.
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_NE(text.find("2020"), std::string::npos);
  // Past the rows: none.
  EXPECT_EQ(m_viewer.GetToolTipText({50, m_viewer.GetPlotRect().nBottom + 5}), "");
  // A long serial number cuts the text at 79 characters.
  CDateRangeViewerCalibration::CCalibrationEvents events;
  // Ninety characters exceed the limit of 79 by themselves, so the cut happens whatever the length
  // of the time span.
  events.AddEvent(Event(1.0f, 0.0f, std::string(90, 'X')), At(2019, 1, 1));
  m_viewer.AddRow("long", events, "Long");
  // The plot grows by one row height to make room for the fourth row, because RowAt finds visible
  // rows only.
  m_viewer.SetPlotSize(500, 4 * 13 + 32);
  EXPECT_EQ(m_viewer.GetToolTipText({m_viewer.DateToPixel(At(2020, 2, 1)), m_viewer.GetRowBandTop(3) + 4}).size(), 79u);
  // There are four rows by now, so index 9 is out of range and the checked access throws.
  EXPECT_THROW(m_viewer.GetRowName(9), std::out_of_range);
}

}  // namespace
}  // namespace plotting
