/*
 * Checks the number texts and the table kinds by filling a hosted grid, typing into cells and
 * reading the results back. CGridHost gives access to the grid before Create makes its window, so
 * fills without a window can be tried as well. TypeInto drives the real editor through key events,
 * and CSectorLabelPreferences lets a test change the label settings between fills. The two sector
 * and time tables share one templated round trip that takes the number of columns and their
 * headings.
 */
#include "grids/grid_shear_parameter_tables.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/ultimate_grid_test_helper.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaShearParameterByHour;
using aeolyx_engine_lib::CVizadivaShearParameterByMonth;
using aeolyx_engine_lib::CVizadivaShearParameterByMonthAndHour;
using aeolyx_engine_lib::CVizadivaShearParameterBySector;
using aeolyx_engine_lib::CVizadivaShearParameterBySectorAndHour;
using aeolyx_engine_lib::CVizadivaShearParameterBySectorAndMonth;
using testing::CGridHost;

// The sector labels the grids read.
class CSectorLabelPreferences final : public testing::CInstalledTablePreferences {
 public:
  // Returns the current options, so a test can assign m_options at any point and see the effect at
  // the next fill.
  aeolyx_engine_lib::SSectorLabelOptions GetSectorLabelSettings() const override { return m_options; }
  aeolyx_engine_lib::SSectorLabelOptions m_options;
};

// Types the text into the cell through the keyboard.
void TypeInto(CUltimateGrid& grid, int col, int row, const char* text) {
  // The first key goes to the grid, which opens the editor; the remaining keys must go to the
  // editor itself, and Return commits them. The last check expects the text exactly as typed, so
  // "0.25" is not reformatted to "0.250". A failed ASSERT ends only this helper, and the calling
  // test carries on.
  grid.GotoCell(col, row);
  const QString typed = QString::fromLatin1(text);
  QTest::keyClicks(&grid, typed.left(1));  // opens the editor
  ASSERT_TRUE(grid.IsEditing());
  QTest::keyClicks(grid.GetActiveEditor(), typed.mid(1));
  QTest::keyClick(grid.GetActiveEditor(), Qt::Key_Return);
  ASSERT_EQ(grid.GetText(col, row), typed);
}

TEST(ShearParameterTableTexts, ThreeSignificantDigitsGrouped) {
  // The cases cover both sides of the three digits: 0.0002 gains zeros after its first significant
  // digit, while 1234.4 keeps all four whole digits and loses only its fraction.
  const std::pair<float, const char*> cases[] = {
      {0.143f, "0.143"}, {0.1432f, "0.143"}, {0.0002f, "0.000200"}, {1.5f, "1.50"},
      {-999.0f, "-999"}, {1234.4f, "1,234"}, {0.0f, "0.00"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(GetShearParameterText(value).toStdString(), text) << value;
  }
}

TEST(ShearParameterTables, ByHourShowsItsValuesAndReadsEditsBack) {
  CGridHost<CGridTableShearParameterByHour> host(400, 600);
  CGridTableShearParameterByHour& grid = host.Grid();
  CVizadivaShearParameterByHour unit;
  for (int hour = 0; hour < 24; ++hour) {
    // Each hour gets its own value, from 0.100 at hour 0 to 0.330 at hour 23, so a shifted row
    // would show up.
    unit.m_afValues[static_cast<std::size_t>(hour)] = 0.1f + 0.01f * static_cast<float>(hour);
  }
  // This fill still writes its values although OnSetup has not run, and must do no harm; the table
  // is filled again after Create.
  grid.SetValues(unit, QStringLiteral("Power Law"), QStringLiteral("Exponent"));  // no window, no rows yet
  host.Create();
  ASSERT_EQ(grid.GetNumberOfRows(), 24);
  ASSERT_EQ(grid.GetNumberOfColumns(), 1);
  EXPECT_EQ(grid.GetColumnWidth(-1), 70);
  EXPECT_EQ(grid.GetColumnWidth(0), 120);
  grid.SetValues(unit, QStringLiteral("Power Law"), QStringLiteral("Exponent"));
  const QStringList lines = grid.GetTableText(false).split(QLatin1Char('\n'));
  // Two heading rows and 24 hours make 26 lines, so hour h is on line h + 2. The first line starts
  // with a tab because the corner cell of row -2 has no text.
  ASSERT_EQ(lines.size(), 26);
  EXPECT_EQ(lines[0], QStringLiteral("\tPower Law"));
  EXPECT_EQ(lines[1], QStringLiteral("Hour\tExponent"));
  EXPECT_EQ(lines[2], QStringLiteral("00:00 - 01:00\t0.100"));
  EXPECT_EQ(lines[25], QStringLiteral("23:00 - 24:00\t0.330"));
  EXPECT_EQ(grid.GetCell(0, 5).GetAlignment() & platform::gridkit::UG_ALIGNRIGHT, platform::gridkit::UG_ALIGNRIGHT);

  // An edit reads back as a number; grouped, empty and other texts too.
  TypeInto(grid, 0, 4, "0.25");
  EXPECT_FLOAT_EQ(grid.GetCellFloat(0, 4), 0.25f);
  // SetText puts these texts straight into the cells without the editor, so they test only how
  // GetCellFloat reads them: the grouping comma is skipped, and empty or non-numeric text gives 0.
  grid.SetText(0, 5, QStringLiteral("1,234.5"));
  grid.SetText(0, 6, QString());
  grid.SetText(0, 7, QStringLiteral("abc"));
  EXPECT_FLOAT_EQ(grid.GetCellFloat(0, 5), 1234.5f);
  EXPECT_EQ(grid.GetCellFloat(0, 6), 0.0f);
  EXPECT_EQ(grid.GetCellFloat(0, 7), 0.0f);
}

TEST(ShearParameterTables, ByMonthFillsTheMonthsTheUnitHas) {
  CGridHost<CGridTableShearParameterByMonth> host(400, 400);
  CGridTableShearParameterByMonth& grid = host.Create();
  CVizadivaShearParameterByMonth unit;
  // Three values for twelve rows: months 0 to 2 are shown and the loop below expects the rest to
  // be empty, not zero.
  unit.m_afValues = {0.01f, 0.02f, 0.03f};
  grid.SetValues(unit, QStringLiteral("Surface"), QStringLiteral("Roughness (m)"));
  ASSERT_EQ(grid.GetNumberOfRows(), 12);
  EXPECT_EQ(grid.GetText(-1, -1), QStringLiteral("Month"));
  EXPECT_EQ(grid.GetText(-1, 0), utilities::GetMonthAbbreviation(0));
  EXPECT_EQ(grid.GetText(0, 2), QStringLiteral("0.0300"));
  for (int month = 3; month < 12; ++month) {
    EXPECT_TRUE(grid.IsCellEmpty(0, month)) << month;
  }
  EXPECT_EQ(grid.GetColumnWidth(-1), 50);
}

TEST(ShearParameterTables, BySectorLabelsItsRowsAndWritesTheEditedColumnBack) {
  CSectorLabelPreferences preferences;
  CGridHost<CGridTableShearParameterBySector> host(400, 600);
  CGridTableShearParameterBySector& grid = host.Grid();
  CVizadivaShearParameterBySector unit;
  unit.m_afValues = std::vector<float>(12, 0.14f);
  grid.SetValues(unit, QStringLiteral("Power Law"), QStringLiteral("Exponent"));  // no window: nothing
  // Without a window GetValues must refuse, or the twelve values would be replaced by an empty
  // list.
  EXPECT_FALSE(grid.GetValues(unit));
  host.Create();
  // The placeholder rows from OnSetup, still there because the fill before Create did nothing.
  EXPECT_EQ(grid.GetNumberOfRows(), 4);
  EXPECT_EQ(grid.GetText(-1, -1), QStringLiteral("Direction Sector"));
  // The options change while the grid exists, which shows that labels are looked up at each fill
  // and not kept from setup.
  preferences.m_options = {0, false};
  grid.SetValues(unit, QStringLiteral("Power Law"), QStringLiteral("Exponent"));
  ASSERT_EQ(grid.GetNumberOfRows(), 12);
  EXPECT_EQ(grid.GetText(-1, 1).toStdString(), aeolyx_engine_lib::GetSectorLabel(1, 12, {0, false}));
  EXPECT_EQ(grid.GetText(0, -1), QStringLiteral("Exponent"));
  preferences.m_options = {0, true};
  // Going from 12 to 16 sectors on the same grid also checks that the row count follows the unit.
  // Sector 1 of 16 is then labelled NNE.
  unit.m_afValues = std::vector<float>(16, 0.2f);
  grid.SetValues(unit, QStringLiteral("Power Law"), QStringLiteral("Exponent"));
  EXPECT_EQ(grid.GetText(-1, 1), QStringLiteral("NNE"));
  EXPECT_EQ(grid.GetText(0, 15), QStringLiteral("0.200"));

  TypeInto(grid, 0, 3, "0.31");
  // Marks the unit as changed first, so the IsDirty check below can pass only if GetValues resets
  // the state.
  unit.SetState(1);
  ASSERT_TRUE(grid.GetValues(unit));
  ASSERT_EQ(unit.m_afValues.size(), 16u);
  // Row 3 carries the edit and its neighbour keeps 0.2, so the column was read back in row order.
  EXPECT_FLOAT_EQ(unit.m_afValues[3], 0.31f);
  EXPECT_FLOAT_EQ(unit.m_afValues[4], 0.2f);
  EXPECT_FALSE(unit.IsDirty());

  // No rows: nothing is written.
  grid.SetNumberOfSectors(0);
  EXPECT_FALSE(grid.GetValues(unit));
  // The 16 values survive the refused call.
  EXPECT_EQ(unit.m_afValues.size(), 16u);
  // Past the most sectors that are labelled the rows have no headings.
  grid.SetNumberOfSectors(aeolyx_engine_lib::kMaximumSectorLabels + 1);
  EXPECT_EQ(grid.GetNumberOfRows(), aeolyx_engine_lib::kMaximumSectorLabels + 1);
  EXPECT_TRUE(grid.GetText(-1, 0).isEmpty());
}

TEST(ShearParameterTables, ByMonthAndHourFillsEachMonthsHours) {
  CGridHost<CGridTableShearParameterByMonthAndHour> host(900, 600);
  CGridTableShearParameterByMonthAndHour& grid = host.Grid();
  // Set before Create, because OnSetup reads the width when it lays out the columns.
  grid.m_iColumnWidth = 66;
  host.Create();
  ASSERT_EQ(grid.GetNumberOfRows(), 24);
  ASSERT_EQ(grid.GetNumberOfColumns(), 12);
  EXPECT_EQ(grid.GetColumnWidth(5), 66);
  EXPECT_EQ(grid.GetText(-1, -1), QStringLiteral("Hour"));
  EXPECT_EQ(grid.GetText(1, -1), utilities::GetMonthAbbreviation(1));
  EXPECT_EQ(grid.GetText(-1, 23), QStringLiteral("23:00 - 24:00"));
  // Asking at column 11 finds the join that starts at column 0, which proves that the heading
  // spans all twelve months.
  ASSERT_NE(grid.FindJoin(11, -2), nullptr);
  EXPECT_EQ(*grid.FindJoin(11, -2), (SCellRange{0, -2, 11, -2}));

  CVizadivaShearParameterByMonthAndHour unit;
  unit.m_aTables[4].m_afValues[7] = 0.222f;
  // Cutting to six months keeps the value set in month 4 and removes months 6 to 11.
  unit.m_aTables.resize(6);  // fewer months than the table has
  grid.SetValues(unit, QStringLiteral("Power Law Exponent"));
  EXPECT_EQ(grid.GetText(0, -2), QStringLiteral("Power Law Exponent"));
  EXPECT_EQ(grid.GetText(4, 7), QStringLiteral("0.222"));
  // Month 5 exists and holds zeros, so it shows 0.00; month 6 does not exist, so its cells are
  // empty.
  EXPECT_EQ(grid.GetText(5, 0), QStringLiteral("0.00"));
  EXPECT_TRUE(grid.IsCellEmpty(6, 0));
  EXPECT_TRUE(grid.IsCellEmpty(11, 23));

  // With no months left the table must switch from empty cells to -999 in all 288 cells.
  unit.m_aTables.clear();
  grid.SetValues(unit, QStringLiteral("Power Law Exponent"));
  for (int month = 0; month < 12; ++month) {
    for (int hour = 0; hour < 24; ++hour) {
      ASSERT_EQ(grid.GetText(month, hour), QStringLiteral("-999")) << month << ", " << hour;
    }
  }
}

// The sector kinds over 8 sectors: the unit's tables across, the edited
// table written back hour by hour (month by month).
template <class TGrid, class TUnit>
void ExpectSectorTableRoundTrip(int divisions, const std::vector<QString>& headings) {
  CSectorLabelPreferences preferences;
  CGridHost<TGrid> host(1200, 400);
  TGrid& grid = host.Grid();
  grid.m_iColumnWidth = 80;
  host.Create();
  EXPECT_EQ(grid.GetText(-1, -1), QStringLiteral("DirectionSector"));
  ASSERT_EQ(grid.GetNumberOfColumns(), divisions);
  EXPECT_EQ(grid.GetText(divisions - 1, -1), headings.back());
  TUnit unit;
  for (int division = 0; division < divisions; ++division) {
    // Column d holds 0.1 * d in all 8 sectors, so a mix-up of rows and columns would be visible:
    // column 3 shows 0.300 down to row 7.
    unit.m_aTables[static_cast<std::size_t>(division)].m_afValues.assign(8, 0.1f * static_cast<float>(division));
  }
  // Table 2 is shortened, not table 0, because the first table sets the row count. The grid keeps
  // 8 rows, with sector 4 as the last filled cell of column 2 and sector 5 as its first empty one.
  unit.m_aTables[2].m_afValues.resize(5);  // a table short of sectors
  grid.SetValues(unit, QStringLiteral("Surface Roughness (m)"));
  ASSERT_EQ(grid.GetNumberOfRows(), 8);
  EXPECT_EQ(grid.GetText(-1, 0).toStdString(), aeolyx_engine_lib::GetSectorLabel(0, 8, preferences.m_options));
  EXPECT_EQ(grid.GetText(0, -2), QStringLiteral("Surface Roughness (m)"));
  EXPECT_EQ(grid.GetText(3, 7), QStringLiteral("0.300"));
  EXPECT_EQ(grid.GetText(2, 4), QStringLiteral("0.200"));
  EXPECT_TRUE(grid.IsCellEmpty(2, 5));
  // The preset width is a floor: a heading that needs more widens its
  // column, and no text is cut.
  EXPECT_EQ(ui::testing::CutGridTexts(grid), std::vector<std::string>{});
  // Alignment is checked in row 7, which exists only since the fill, as setup made four rows.
  for (int col = 0; col < divisions; ++col) {
    EXPECT_GE(grid.GetColumnWidth(col), 80) << col;
    EXPECT_EQ(grid.GetCell(col, 7).GetAlignment() & platform::gridkit::UG_ALIGNRIGHT, platform::gridkit::UG_ALIGNRIGHT)
        << col;
  }

  // Column 1, row 6 held 0.100 before. The edit must come back as table 1, sector 6, which shows
  // that rows and columns are swapped on the way into the unit.
  TypeInto(grid, 1, 6, "0.75");
  unit.SetState(1);
  ASSERT_TRUE(grid.GetValues(unit));
  ASSERT_EQ(unit.m_aTables.size(), static_cast<std::size_t>(divisions));
  // The shortened table is back at 8 values too, since the grid is read as a full rectangle.
  for (const auto& table : unit.m_aTables) {
    ASSERT_EQ(table.m_afValues.size(), 8u);
  }
  EXPECT_FLOAT_EQ(unit.m_aTables[1].m_afValues[6], 0.75f);
  EXPECT_FLOAT_EQ(unit.m_aTables[3].m_afValues[0], 0.3f);
  EXPECT_EQ(unit.m_aTables[2].m_afValues[6], 0.0f);  // the empty cell reads 0
  EXPECT_FALSE(unit.IsDirty());

  // Removing the rows makes GetValues refuse before it reads any cell.
  grid.SetNumberOfSectors(0);
  EXPECT_FALSE(grid.GetValues(unit));
}

TEST(ShearParameterTables, BySectorAndHourRoundTrips) {
  // 24 columns, one for each hour label.
  ExpectSectorTableRoundTrip<CGridTableShearParameterBySectorAndHour, CVizadivaShearParameterBySectorAndHour>(
      24, utilities::GetHourOfDayLabels());
}

TEST(ShearParameterTables, BySectorAndMonthRoundTrips) {
  std::vector<QString> months;
  for (int month = 0; month < 12; ++month) {
    months.push_back(utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(month)));
  }
  // The same checks with 12 columns; the expected headings are built in the same month order, 0 to
  // 11, as the grid uses.
  ExpectSectorTableRoundTrip<CGridTableShearParameterBySectorAndMonth, CVizadivaShearParameterBySectorAndMonth>(12,
                                                                                                                months);
}

}  // namespace
}  // namespace ui
