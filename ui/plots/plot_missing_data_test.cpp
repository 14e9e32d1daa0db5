/*
 * Checks the coverage strip from a generated result through to the pixels drawn. SMast builds a
 * workbook with two columns of daily values and runs the analysis on it, and both tests feed that
 * result to plots. The first test compares rows, segments and pixel counts, then empties the plot;
 * the second compares a date range set by the host with one taken from the rows.
 */
#include "ui/plots/plot_missing_data.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "engine/analysis/statistics/recovery/missing_data.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "platform/draw_context.h"
#include "plotting/date_range_viewer_test_helpers.h"

namespace ui {
namespace missing_data_test {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CVizadivaMissingData;
using aeolyx_engine_lib::TriKey;
using plotting::testing::At;
using plotting::testing::CountInRow;

constexpr platform::ColorRef kRed = platform::MakeColorRef(255, 0, 0);
constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 200);
constexpr int kWidth = 420;

// June 2020 in daily steps: "X" lacks the 13th, "Y" holds nothing.
struct SMast {
  SMast() {
    aeolyx_engine_lib::CDataFrame& frame =
        *aeolyx_engine_lib::testing::AddDataset(m_workbook, "A", nullptr, 0).m_pDataFrame;
    aeolyx_engine_lib::testing::SetGrid(frame, "2020-06-01T00:00:00Z", aeolyx_engine_lib::kMicrosecondsPerDay, 30);
    // The return type is spelled out because a plain lambda would return a copy, and the missing
    // values written below would then not reach the column.
    const auto add = [&](const char* id, platform::ColorRef color) -> std::vector<float>& {
      CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(frame, id, 3, 1);
      column.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
      column.SetCustomColor(color);
      return column.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    };
    // Index 12 is 13 June, since index 0 is the 1st and each step is a day.
    add("X", kRed)[12] = aeolyx_engine_lib::MissingValue;
    std::vector<float>& y = add("Y", kBlue);
    y.assign(y.size(), aeolyx_engine_lib::MissingValue);
    EXPECT_TRUE(m_result.Generate(m_workbook, {TriKey("A", "", "X"), TriKey("A", "", "Y")},
                                  aeolyx_engine_lib::CFilterCriteria(m_workbook)));
  }
  aeolyx_engine_lib::CWorkbook m_workbook;
  CVizadivaMissingData m_result;
};

TEST(MissingDataPlot, ARowPerColumnColouredWhereItHoldsData) {
  SMast mast;
  CPlotMissingData plot;
  // Twice the same result gives the same rows, not twice as many.
  plot.SetData(mast.m_result);
  plot.SetData(mast.m_result);
  plot.Refresh();
  ASSERT_EQ(plot.GetRowCount(), 2);
  EXPECT_EQ(plot.GetRowName(0), "X");
  EXPECT_EQ(plot.GetRowColor(1), kBlue);
  // Segments hold their first and last index, both included: with index 12 missing, 0 to 11 and 13
  // to 29 remain of the 30 days.
  EXPECT_EQ(plot.GetRows()[0]->m_Chain.GetSegments(), (std::vector<CSegment>{CSegment(0, 11), CSegment(13, 29)}));
  EXPECT_FALSE(plot.GetRows()[0]->m_bDrawByGaps);

  const QImage image = plotting::testing::DrawnAt(plot, kWidth);
  const platform::SPixelRect& area = plot.GetPlotRect();
  // Both x and y are pixel rows here, one inside the band of column X and one inside that of Y.
  const int x = plot.GetRowBandTop(0) + 5;
  const int y = plot.GetRowBandTop(1) + 5;
  const platform::ColorRef tintX = plotting::CDateRangeViewerSegmentChain::GetTintA(kRed);
  // The missing day of X is its one tinted stretch; Y is tinted throughout.
  const int dayStart = plot.DateToPixel(At(2020, 6, 13));
  const int dayEnd = plot.DateToPixel(At(2020, 6, 14));
  // The tint covers one pixel less than the distance between the day's boundaries: at 180 and 194
  // it would be 13 pixels. The next check expects the rest of the row in full red.
  EXPECT_EQ(CountInRow(image, x, area.nLeft, area.nRight + 1, tintX), dayEnd - dayStart - 1);
  EXPECT_EQ(CountInRow(image, x, area.nLeft, area.nRight + 1, kRed),
            area.nRight + 1 - area.nLeft - (dayEnd - dayStart - 1));
  EXPECT_EQ(CountInRow(image, y, area.nLeft, area.nRight + 1, plotting::CDateRangeViewerSegmentChain::GetTintA(kBlue)),
            area.nRight + 1 - area.nLeft);

  plot.SetData(CVizadivaMissingData());
  EXPECT_EQ(plot.GetRowCount(), 0);
}

TEST(MissingDataPlot, AFixedRangeOfTheHostStays) {
  SMast mast;
  CPlotMissingData plot;
  const aeolyx_engine_lib::CDateRange firstHalf(At(2020, 6, 1), At(2020, 6, 16));
  // Range and flag are set before the data arrives; both have to survive SetData and Refresh.
  plot.m_drRange = firstHalf;
  plot.m_bRangeFixed = true;
  plot.SetData(mast.m_result);
  plot.Refresh();
  EXPECT_TRUE(plot.m_bRangeFixed);
  EXPECT_TRUE(plot.m_drRange == firstHalf);
  // Without a fixed range the rows set it.
  CPlotMissingData free;
  free.SetData(mast.m_result);
  free.Refresh();
  EXPECT_TRUE(free.m_drRange == mast.m_result.m_aMissingDataInColumns[0].m_DateRange);
  EXPECT_FALSE(free.m_bRangeFixed);
}

}  // namespace missing_data_test
}  // namespace ui
