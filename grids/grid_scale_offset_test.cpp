/*
 * Checks the scale and offset tables by what a grid holds after a fill: texts, numbers, joins,
 * colours and drawn edges. CGridHost gives its grid a window on Create, so a test can also call
 * SetValues before there is one. Pairs and Rows build values that change with the position, so a
 * cell written to the wrong place shows up. The later tests fill one grid several times, to see
 * that nothing of the former contents stays behind or, for refused input, that everything does.
 */
#include "grids/grid_scale_offset.h"

#include <gtest/gtest.h>

#include <QImage>

#include <QStringList>
#include <QTest>
#include <limits>
#include <vector>

#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/ultimate_grid_test_helper.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::SScaleOffset;
using platform::gridkit::UG_ALIGNRIGHT;
using testing::CGridHost;

// Pair i has the scale 1 + 0.01 i and the offset -0.5 i, so pair 2 is 1.02 and -1. Subtracting
// from 0.0f makes the first offset a plain zero, where -0.5f * 0 would be a negative zero.
std::vector<SScaleOffset> Pairs(std::size_t n) {
  std::vector<SScaleOffset> pairs;
  for (std::size_t i = 0; i < n; ++i) {
    pairs.push_back({1.0f + 0.01f * static_cast<float>(i), 0.0f - 0.5f * static_cast<float>(i)});
  }
  return pairs;
}

// One entry per table row, the headings first, with tabs between the cells.
QStringList Lines(const CUltimateGrid& grid) { return grid.GetTableText(false).split(QLatin1Char('\n')); }

TEST(ScaleOffsetGrids, NumberTextsWithThreeSignificantDigitsOrTheDecimals) {
  struct SCase {
    int decimals;
    float value;
    const char* text;
  };
  // Whole digits are not rounded away: 1234.4 keeps four of them despite the three significant
  // digits. A value as small as 1e-20 runs out of decimals and shows zeros.
  const SCase cases[] = {
      {-1, 1.0f, "1.00"},      {-1, 0.9876f, "0.988"},    {-1, 12.5f, "12.5"},
      {-1, 0.0f, "0.00"},      {-1, -0.05f, "-0.0500"},   {-1, 1234.4f, "1,234"},
      {-1, 1e-20f, "0.00000000000000000"},
      {5, 1.0f, "1.00000"},    {2, 12345.6f, "12,345.60"}, {0, -1234.6f, "-1,235"},
  };
  CGridTableScaleOffsetByHour grid;
  for (const SCase& c : cases) {
    grid.m_iScaleDecimals = c.decimals;
    // The other field gets a different setting, so a method that read the wrong one would give
    // "1.0000" instead of "1.00" in the first case.
    grid.m_iOffsetDecimals = c.decimals == -1 ? 4 : -1;
    EXPECT_EQ(grid.FormatScale(c.value), QString::fromUtf8(c.text)) << c.value;
    grid.m_iOffsetDecimals = c.decimals;
    grid.m_iScaleDecimals = c.decimals == -1 ? 4 : -1;
    EXPECT_EQ(grid.FormatOffset(c.value), QString::fromUtf8(c.text)) << c.value;
  }
}

TEST(ScaleOffsetGrids, HoursAndMonthsShowAtMostTheirDivisions) {
  CGridHost<CGridTableScaleOffsetByHour> hours(400, 600);
  CGridTableScaleOffsetByHour& byHour = hours.Grid();
  byHour.SetValues(Pairs(3));  // no window yet: nothing
  hours.Create();
  // The fill made before Create must not appear once the window exists.
  EXPECT_TRUE(byHour.IsCellEmpty(0, 0));
  EXPECT_EQ(byHour.GetNumberOfRows(), 24);
  EXPECT_EQ(byHour.GetColumnWidth(-1), 70);
  // More pairs than hours: the first 24, nothing read past the list with
  // fewer.
  for (const std::size_t count : {std::size_t{30}, std::size_t{3}}) {
    byHour.SetValues(Pairs(count));
    ASSERT_EQ(byHour.GetNumberOfRows(), 24);
    EXPECT_EQ(Lines(byHour).front(), QStringLiteral("Hour\tScale\tOffset"));
    EXPECT_FLOAT_EQ(byHour.GetCellFloat(0, 2), 1.02f);
    EXPECT_FLOAT_EQ(byHour.GetCellFloat(1, 2), -1.0f);
    // The order of the counts matters: 30 pairs fill row 23 first, and the fill with 3 must blank
    // it again.
    EXPECT_EQ(byHour.IsCellEmpty(0, 23), count < 24);
    // The hour heading stays even where the row has no pair.
    EXPECT_EQ(byHour.GetText(-1, 23), ::utilities::GetHourOfDayLabels()[23]);
  }

  CGridHost<CGridTableScaleOffsetByMonth> months(400, 400);
  CGridTableScaleOffsetByMonth& byMonth = months.Create();
  // One pair more than there are months, which must not add a row.
  byMonth.SetValues(Pairs(13));
  EXPECT_EQ(Lines(byMonth).mid(0, 3), (QStringList{QStringLiteral("Month\tScale\tOffset"),
                                                   QStringLiteral("Jan\t1.00\t0.00"),
                                                   QStringLiteral("Feb\t1.01\t-0.500")}));
  EXPECT_EQ(byMonth.GetNumberOfRows(), 12);
  // Units are set for the offset and decimals for the scale, so each heading and number format has
  // to follow its own field.
  byMonth.m_strOffsetUnits = "m/s";
  byMonth.m_iScaleDecimals = 5;
  byMonth.SetValues(Pairs(12));
  EXPECT_EQ(Lines(byMonth).mid(0, 2),
            (QStringList{QStringLiteral("Month\tScale\tOffset (m/s)"), QStringLiteral("Jan\t1.00000\t0.00")}));
  EXPECT_EQ(byMonth.GetCell(1, 11).GetBackColor(), kEditableRowColor);

  // The cell area's left edge in the highlight colour, its bottom edge in
  // the shadow colour.
  EXPECT_FALSE(byMonth.AreFrameLinesSuppressed());
  // Cell rectangles serve as positions in the picture. The points lie at the middle of an edge,
  // away from the corners where two lines meet.
  const QImage image = byMonth.viewport()->grab().toImage();
  const QRect first = byMonth.GetCellRect(0, 0);
  const QRect last = byMonth.GetCellRect(0, 11);
  EXPECT_EQ(image.pixelColor(first.left(), first.center().y()).rgb(), byMonth.palette().color(QPalette::Light).rgb());
  EXPECT_EQ(image.pixelColor(last.center().x(), last.bottom()).rgb(), byMonth.palette().color(QPalette::Dark).rgb());
}

TEST(ScaleOffsetGrids, SectorsLabelledByTheirCountAndAllRightAligned) {
  CGridHost<CGridTableScaleOffsetBySector> host(400, 600);
  CGridTableScaleOffsetBySector& grid = host.Create();
  // Before a fill the row count comes from the preferences; the 8 pairs then replace it.
  EXPECT_EQ(grid.GetNumberOfRows(), aeolyx_engine_lib::GetUserPreferences().GetDefaultWindRoseDirectionSectors());
  grid.SetValues(Pairs(8));
  ASSERT_EQ(grid.GetNumberOfRows(), 8);
  EXPECT_EQ(grid.GetText(-1, -1), QStringLiteral("Sector"));
  EXPECT_EQ(grid.GetText(-1, 0), QStringLiteral("N"));
  // Eight sectors are 45 degrees apart, so index 3 stands at 135 degrees, which is south-east.
  EXPECT_EQ(grid.GetText(-1, 3), QStringLiteral("SE"));
  // Rows beyond the set-up's count are right-aligned too.
  grid.SetValues(Pairs(36));
  ASSERT_EQ(grid.GetNumberOfRows(), 36);
  for (const int col : {0, 1}) {
    EXPECT_EQ(grid.GetCell(col, 35).GetAlignment() & UG_ALIGNRIGHT, UG_ALIGNRIGHT) << col;
  }
  EXPECT_EQ(grid.GetText(-1, 35),
            QString::fromStdString(aeolyx_engine_lib::GetSectorLabel(35, 36, grid.m_sectorLabelSettings)));
  // Pair 35 has the offset -0.5 * 35 = -17.5.
  EXPECT_FLOAT_EQ(grid.GetCellFloat(1, 35), -17.5f);
}

TEST(ScaleOffsetGrids, BinsHeadedByTheirEdgesOnlyWhenTheEdgesMatch) {
  CGridHost<CGridTableScaleOffsetByBin> host(400, 300);
  CGridTableScaleOffsetByBin& grid = host.Create();
  // Three pairs with four edges. The edge 0.5 needs one decimal, so the others show one as well.
  grid.SetValues(Pairs(3), {0.0f, 0.5f, 1.0f, 10.0f}, "WS80");
  const QStringList table = Lines(grid);
  EXPECT_EQ(table, (QStringList{QStringLiteral("Bin (WS80)\tScale\tOffset"), QStringLiteral("0.0 to 0.5\t1.00\t0.00"),
                                QStringLiteral("0.5 to 1.0\t1.01\t-0.500"),
                                QStringLiteral("1.0 to 10.0\t1.02\t-1.00")}));
  // Three pairs need four edges; these lists have three and none. The comparison includes the
  // corner, so the name "Other" must not get in either.
  for (const std::vector<float>& edges : {std::vector<float>{0.0f, 1.0f, 2.0f}, std::vector<float>{}}) {
    grid.SetValues(Pairs(3), edges, "Other");
    EXPECT_EQ(Lines(grid), table) << edges.size();
  }
  // Going from three bins to one, with whole edges that need no decimals but are grouped.
  grid.SetValues(Pairs(1), {1000.0f, 2500.0f}, "P");
  EXPECT_EQ(grid.GetText(-1, 0), QStringLiteral("1,000 to 2,500"));
}

class ScaleOrOffsetBySectorAndBin : public ::testing::Test {
 protected:
  // Two bins of four sectors: scale 1 + bin / 10 + sector / 100, offset
  // the same times -1000.
  static std::vector<std::vector<SScaleOffset>> Rows() {
    std::vector<std::vector<SScaleOffset>> rows(2);
    for (std::size_t bin = 0; bin < 2; ++bin) {
      for (std::size_t sector = 0; sector < 4; ++sector) {
        // Bin 1, sector 3 gives 1 + 0.1 + 0.03 = 1.13, and -1130 as the offset.
        const float scale = 1.0f + 0.1f * static_cast<float>(bin) + 0.01f * static_cast<float>(sector);
        rows[bin].push_back({scale, -1000.0f * scale});
      }
    }
    return rows;
  }

  // The windows are left to the tests, since one of them fills its grid before it has any.
  CGridHost<CGridTableScaleOrOffsetBySectorAndBin> m_scales{600, 300};
  CGridHost<CGridTableScaleOrOffsetBySectorAndBin> m_offsets{600, 300};
};

TEST_F(ScaleOrOffsetBySectorAndBin, ScalesOrOffsetsUnderTheirHeadings) {
  CGridTableScaleOrOffsetBySectorAndBin& scales = m_scales.Create();
  CGridTableScaleOrOffsetBySectorAndBin& offsets = m_offsets.Create();
  EXPECT_EQ(scales.GetNumberOfHeadingRows(), 4);
  // Has to be set before SetValues, which reads it to choose the title and the half of each pair.
  offsets.m_bScaleFactors = false;
  // The offsets are written with the scale's decimals.
  offsets.m_iOffsetDecimals = 4;
  for (CGridTableScaleOrOffsetBySectorAndBin* pGrid : {&scales, &offsets}) {
    pGrid->SetValues(Rows(), {4.0f, 8.0f, 12.0f}, "WS");
  }
  const aeolyx_engine_lib::SSectorLabelOptions labels =
      aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  for (CGridTableScaleOrOffsetBySectorAndBin* pGrid : {&scales, &offsets}) {
    CGridTableScaleOrOffsetBySectorAndBin& grid = *pGrid;
    ASSERT_EQ(grid.GetNumberOfRows(), 2);
    ASSERT_EQ(grid.GetNumberOfColumns(), 4);
    EXPECT_EQ(grid.GetText(-1, -4), grid.m_bScaleFactors ? QStringLiteral("Scale Factors") : QStringLiteral("Offsets"));
    // Column 2 of row -3 lies inside the title's join, not at its start, so finding it there shows
    // that the join covers both rows. The assertion stops the test before a null join is
    // dereferenced.
    ASSERT_NE(grid.FindJoin(2, -3), nullptr);
    EXPECT_EQ(grid.FindJoin(2, -3)->m_iStartCol, -1);
    EXPECT_EQ(grid.FindJoin(2, -3)->m_iEndCol, 3);
    EXPECT_EQ(grid.GetText(0, -2), QStringLiteral("Direction Sector"));
    // The sector caption starts at column 0, which leaves the cell above the bin corner blank.
    EXPECT_EQ(grid.FindJoin(3, -2)->m_iStartCol, 0);
    EXPECT_EQ(grid.GetText(-1, -2), QString());
    EXPECT_EQ(grid.GetText(1, -1), QString::fromStdString(aeolyx_engine_lib::GetSectorLabel(1, 4, labels)));
    EXPECT_EQ(grid.GetText(-1, -1), QStringLiteral("Bin (WS)"));
    EXPECT_EQ(grid.GetText(-1, 1), QStringLiteral("8 to 12"));
    EXPECT_EQ(grid.GetCell(3, 1).GetAlignment() & UG_ALIGNRIGHT, UG_ALIGNRIGHT);
  }
  EXPECT_EQ(scales.GetText(3, 1), QStringLiteral("1.13"));
  // With the offset's own 4 decimals this would read "-1,130.0000".
  EXPECT_EQ(offsets.GetText(3, 1), QStringLiteral("-1,130"));
  // Read back row by row, grouped numbers whole.
  EXPECT_EQ(offsets.GetValues(), (std::vector<std::vector<float>>{{-1000.0f, -1010.0f, -1020.0f, -1030.0f},
                                                                 {-1100.0f, -1110.0f, -1120.0f, -1130.0f}}));
}

TEST_F(ScaleOrOffsetBySectorAndBin, ReadBackOfTypedEmptyAndOtherCells) {
  // Grid() reaches the grid before Create has given it a window.
  CGridTableScaleOrOffsetBySectorAndBin& grid = m_scales.Grid();
  grid.SetValues(Rows(), {4.0f, 8.0f, 12.0f}, "WS");
  EXPECT_TRUE(grid.GetValues().empty());  // no window yet
  m_scales.Create();
  grid.SetValues(Rows(), {4.0f, 8.0f, 12.0f}, "WS");
  grid.GotoCell(2, 0);
  // The first key opens the editor and counts as input, so the rest completes 7.25; Return commits
  // it.
  QTest::keyClick(&grid, Qt::Key_7);
  ASSERT_TRUE(grid.IsEditing());
  QTest::keyClicks(grid.GetActiveEditor(), ".25");
  QTest::keyClick(grid.GetActiveEditor(), Qt::Key_Return);
  // Written straight into the cells, without the editor. Blank and unreadable texts are both
  // expected to read as 0, a grouped number in full.
  grid.SetText(0, 1, QString());
  grid.SetText(1, 1, QStringLiteral("n/a"));
  grid.SetText(2, 1, QStringLiteral("2,000.5"));
  const std::vector<std::vector<float>> values = grid.GetValues();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_FLOAT_EQ(values[0][2], 7.25f);
  EXPECT_EQ(values[1][0], 0.0f);
  EXPECT_EQ(values[1][1], 0.0f);
  EXPECT_FLOAT_EQ(values[1][2], 2000.5f);
  EXPECT_FLOAT_EQ(values[1][3], 1.13f);
  // The owner hears of the typed cell, row 0 and column 2, and of none of the cells written by
  // SetText or SetValues.
  EXPECT_EQ(m_scales.Owner().m_calls, (std::vector<std::string>{"cell 0,2"}));
}

TEST_F(ScaleOrOffsetBySectorAndBin, EdgesThatDoNotMatchLeaveTheTableAndNoBinsEmptyIt) {
  CGridTableScaleOrOffsetBySectorAndBin& grid = m_scales.Create();
  grid.SetValues(Rows(), {4.0f, 8.0f, 12.0f}, "WS");
  const QString before = grid.GetTableText(false);
  // Two rows need three edges, so this call must change nothing.
  grid.SetValues(Rows(), {4.0f, 8.0f}, "WS");
  EXPECT_EQ(grid.GetTableText(false), before);
  // A shorter row leaves its last cells empty instead of reading past it.
  std::vector<std::vector<SScaleOffset>> ragged = Rows();
  // The first bin keeps four sectors, so the table stays four columns wide and the second bin ends
  // in two blanks.
  ragged[1].resize(2);
  grid.SetValues(ragged, {4.0f, 8.0f, 12.0f}, "WS");
  EXPECT_TRUE(grid.IsCellEmpty(3, 1));
  EXPECT_FALSE(grid.IsCellEmpty(1, 1));
  // One edge and no rows pass the size check, so the fill runs and takes the table down to
  // nothing.
  grid.SetValues({}, {4.0f}, "WS");
  EXPECT_EQ(grid.GetNumberOfRows(), 0);
  EXPECT_EQ(grid.GetNumberOfColumns(), 0);
  // The window exists here, so the empty result comes from the missing rows.
  EXPECT_TRUE(grid.GetValues().empty());
}

}  // namespace
}  // namespace ui
