/*
 * Checks the inflow angle tables by hour, month, sector and speed bin through one fixture, which
 * gives all four results the same two sensor pairs and the same figures in every bin. SetUp fills
 * the results; a test may then change them before it builds formatters, through MakeTables or
 * directly. Grid rows -2 and -1 are the formatter's heading rows 0 and 1, and the pair columns
 * follow the leading columns of a division.
 */
#include "grids/formatters/inflow_angle_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_inflow_angle.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaInflowAngleBin;
using testing::CGridHost;
using testing::SCellCase;

// Pair 1 at 80 m: 43,830 steps at 5.6 m/s, -0.25 m/s, 2.5 degrees; pair 2
// at 100 m without steps.
void FillBin(CVizadivaInflowAngleBin& bin) {
  bin.m_anCounts = {43830, 0};
  bin.m_afFirstMeans = {5.6f, aeolyx_engine_lib::MissingValue};
  bin.m_afSecondMeans = {-0.25f, aeolyx_engine_lib::MissingValue};
  bin.m_afAngles = {2.5f, aeolyx_engine_lib::MissingValue};
}

class InflowAngleTables : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Create();
    auto& frame = *aeolyx_engine_lib::testing::AddDataset(m_workbook, "M", "2020-01-01T00:00:00Z", 6).m_pDataFrame;
    aeolyx_engine_lib::CVizadivaSettingsInflowAngle settings(frame);
    // Two pairs give every table two pair columns. Their heights become the headings, 80 as 80.0m
    // and 100 as 100m.
    settings.m_aSensorPairs.resize(2);
    settings.m_aSensorPairs[0].m_fHeightInMetres = 80.0f;
    settings.m_aSensorPairs[1].m_fHeightInMetres = 100.0f;
    for (aeolyx_engine_lib::CVizadivaInflowAngle* unit :
         std::vector<aeolyx_engine_lib::CVizadivaInflowAngle*>{&m_byHour, &m_byMonth, &m_bySector, &m_bySpeed}) {
      unit->SetSettings(settings, "");
      unit->m_iSpeedUnits = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
    }
    // The hour and month results already hold their bins, so these are filled in place, while the
    // sector and speed lists have to be sized first.
    for (auto& bin : m_byHour.m_aBins) {
      FillBin(bin);
    }
    for (auto& bin : m_byMonth.m_aBins) {
      FillBin(bin);
    }
    // Twelve sectors from north, five bins of 1 m/s.
    m_bySector.m_aBins.resize(12);
    for (std::size_t i = 0; i < 12; ++i) {
      auto& bin = m_bySector.m_aBins[i];
      FillBin(bin);
      bin.m_fCentre = 30.0f * static_cast<float>(i);
      // The first sector straddles north: its centre is 0, so it starts at 345 instead of -15 and
      // ends at 15. Sector 1 has its centre at 30 and runs from 15 to 45, the last one at 330 from
      // 315 to 345.
      bin.m_fStart = i == 0 ? 345.0f : bin.m_fCentre - 15.0f;
      bin.m_fEnd = bin.m_fCentre + 15.0f;
    }
    m_bySpeed.m_aBins.resize(5);
    for (std::size_t i = 0; i < 5; ++i) {
      auto& bin = m_bySpeed.m_aBins[i];
      FillBin(bin);
      bin.m_fLower = static_cast<float>(i);
      bin.m_fUpper = bin.m_fLower + 1.0f;
      bin.m_fCentre = bin.m_fLower + 0.5f;
    }
  }

  CGridFormattedData& Grid() { return m_host.Grid(); }

  // Each of the four tables of the quantity: HWS with 0 decimals, VWS
  // with 2, angles with 3.
  std::vector<std::unique_ptr<CGridFormatterInflowAngle>> MakeTables(int quantity) const {
    // The tests rely on the order hour, month, sector, speed, as they look up the expected values
    // of a table by its index here.
    std::vector<std::unique_ptr<CGridFormatterInflowAngle>> tables;
    tables.push_back(std::make_unique<CGridFormatterInflowAngleByHour>(m_byHour, 0, 2, 3, quantity));
    tables.push_back(std::make_unique<CGridFormatterInflowAngleByMonth>(m_byMonth, 0, 2, 3, quantity));
    tables.push_back(std::make_unique<CGridFormatterInflowAngleBySector>(m_bySector, 0, 2, 3, quantity));
    tables.push_back(std::make_unique<CGridFormatterInflowAngleBySpeed>(m_bySpeed, 0, 2, 3, quantity));
    return tables;
  }

  testing::CInstalledTablePreferences m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CVizadivaInflowAngleByHour m_byHour;
  aeolyx_engine_lib::CVizadivaInflowAngleByMonth m_byMonth;
  aeolyx_engine_lib::CVizadivaInflowAngleBySector m_bySector;
  aeolyx_engine_lib::CVizadivaInflowAngleBySpeed m_bySpeed;
  CGridHost<CGridFormattedData> m_host{600, 500};
};

// Every quantity in every division: the title over the first pair column,
// the pair's figure, and the pair without steps empty (0 steps).
TEST_F(InflowAngleTables, EachQuantityInEachDivision) {
  struct Case {
    int quantity;
    const char* title;
    const char* figure;
    const char* withoutSteps;
  };
  // The mean 5.6 rounds to 6 without decimals, 2.5 is padded to 2.500, and the count takes a
  // thousands separator. A pair without steps leaves the means empty but still counts as 0.
  // Quantity 4 is past the other four: its title falls back to that of the step count and its
  // cells stay empty.
  const Case cases[] = {
      {0, "Mean Horiz. Wind Speed (m/s)", "6", ""},
      {1, "Mean Vert. Wind Speed (m/s)", "-0.25", ""},
      {2, "Mean Inflow Angle (\u00b0)", "2.500", ""},
      {3, "Number of Time Steps", "43,830", "0"},
      {4, "Number of Time Steps", "", ""},
  };
  for (const Case& c : cases) {
    const auto tables = MakeTables(c.quantity);
    for (std::size_t t = 0; t < tables.size(); ++t) {
      CGridFormatterInflowAngle& table = *tables[t];
      // The pair columns are the last two in every division, whatever precedes them: first is 0 by
      // hour and by month, 1 by sector and 2 by speed.
      const int first = table.GetNumberOfColumns() - 2;
      Grid().DisplayFormatter(table, false);
      EXPECT_EQ(Grid().GetText(first, -2).toStdString(), c.title) << c.quantity << " table " << t;
      // Only the first pair column supplies the title; the second returns nothing, since the
      // merged range in the heading spans both.
      EXPECT_EQ(table.GetColumnHeadingText(first + 1, 0), QString()) << c.quantity << " table " << t;
      for (const int row : {0, table.GetNumberOfRows() - 1}) {
        EXPECT_EQ(Grid().GetText(first, row).toStdString(), c.figure) << c.quantity << " table " << t;
        EXPECT_EQ(Grid().GetText(first + 1, row).toStdString(), c.withoutSteps) << c.quantity << " table " << t;
      }
      EXPECT_EQ(Grid().GetText(first, -1), QStringLiteral("80.0m"));
      EXPECT_EQ(Grid().GetText(first + 1, -1), QStringLiteral("100m"));
    }
  }
}

TEST_F(InflowAngleTables, LayoutOfEachDivision) {
  struct Case {
    int columns;
    int rows;
    std::vector<SCellCase> texts;
    std::vector<std::pair<int, int>> widths;  // column, width
    std::vector<SCellCase> alignments;        // column, row, alignment as text
    std::vector<SCellRange> ranges;
  };
  // A range lists first column, first row, last column, last row. The title spans the two pair
  // columns, so it starts at column 0 by hour, 1 by sector and 2 by speed, where the endpoints
  // have a merged heading of their own in front.
  const std::vector<Case> cases = {
      {2, 24,
       {{-1, -1, "Hour"}, {-1, -2, ""}, {-1, 0, "00:00 - 01:00"}, {-1, 23, "23:00 - 24:00"}},
       {{-2, 40}, {-1, 75}, {0, 55}, {1, 55}, {2, 75}},
       {{-1, 0, "36"}, {0, -1, "36"}, {0, 0, "2"}},
       {{0, -2, 1, -2}}},
      {2, 12,
       {{-1, -1, "Month"}, {-1, 0, "Jan"}, {-1, 11, "Dec"}},
       {{-1, 45}, {0, 55}, {2, 75}},
       {{-1, 3, "1"}, {-1, -1, "36"}, {1, 3, "2"}},
       {{0, -2, 1, -2}}},
      {3, 12,
       {{-1, -1, "Sector"}, {-1, -2, ""}, {0, -2, "Direction"}, {0, -1, "Range"}, {-1, 0, "1"}, {-1, 11, "12"},
        {0, 0, "345\u00b0 - 15\u00b0"}, {0, 1, "15\u00b0 - 45\u00b0"}, {0, 11, "315\u00b0 - 345\u00b0"}},
       {{-1, 40}, {0, 95}, {1, 55}, {3, 55}},
       {{0, 2, "4"}, {1, 2, "2"}, {-1, 2, "36"}},
       {{1, -2, 2, -2}}},
      {4, 5,
       {{-1, -1, "Bin"}, {0, -2, "Bin Endpoints (m/s)"}, {1, -2, ""}, {0, -1, "Lower"}, {1, -1, "Upper"},
        {0, 0, "0"}, {1, 0, "1"}, {0, 4, "4"}, {1, 4, "5"}, {-1, 4, "5"}},
       {{-1, 30}, {0, 65}, {1, 65}, {2, 55}, {4, 75}},
       {{0, 3, "34"}, {2, 0, "34"}, {2, 3, "2"}, {1, 3, "2"}, {-1, 3, "36"}},
       {{0, -2, 1, -2}, {2, -2, 3, -2}}},
  };
  const auto tables = MakeTables(0);
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const Case& c = cases[t];
    CGridFormatterInflowAngle& table = *tables[t];
    Grid().DisplayFormatter(table, false);
    ASSERT_EQ(Grid().GetNumberOfColumns(), c.columns) << t;
    ASSERT_EQ(Grid().GetNumberOfRows(), c.rows) << t;
    for (const SCellCase& text : c.texts) {
      // The row is tested first because the corner at -1, -1 belongs to the column headings.
      // Adding 2 turns grid row -2 into heading row 0 and -1 into 1.
      const QString shown = text.row < 0   ? table.GetColumnHeadingText(text.col, text.row + 2)
                            : text.col < 0 ? table.GetRowHeadingText(text.row, 0)
                                           : table.GetCellText(text.col, text.row);
      EXPECT_EQ(shown.toStdString(), text.text) << t << ": " << text.col << ", " << text.row;
    }
    for (const auto& [col, width] : c.widths) {
      EXPECT_EQ(table.GetColumnWidth(col), width) << t << ": " << col;
    }
    for (const SCellCase& alignment : c.alignments) {
      EXPECT_EQ(table.GetAlignment(alignment.col, alignment.row), std::stoi(alignment.text))
          << t << ": " << alignment.col << ", " << alignment.row;
    }
    std::vector<SCellRange> ranges;
    table.GetMergedCells(ranges);
    EXPECT_EQ(ranges, c.ranges) << t;
    // One step beyond each edge has to give an empty text: left of the row headings, right of the
    // last column, below the second heading row and below the last row.
    EXPECT_EQ(table.GetColumnHeadingText(-2, 0), QString()) << t;
    EXPECT_EQ(table.GetColumnHeadingText(c.columns, 1), QString()) << t;
    EXPECT_EQ(table.GetColumnHeadingText(0, 2), QString()) << t;
    EXPECT_EQ(table.GetRowHeadingText(c.rows, 0), QString()) << t;
    EXPECT_EQ(table.GetCellText(0, c.rows), QString()) << t;
  }
}

// Endpoints with the decimals the whole list needs; sector ends with
// those the start directions need.
TEST_F(InflowAngleTables, DecimalsOfTheLeadingColumns) {
  // The endpoints become 0, 0.5 and so on up to 2.5. Some of them need a decimal, so all get one
  // and 0 reads 0.0, although the formatter is created with 2 decimals for the speeds.
  for (std::size_t i = 0; i < 5; ++i) {
    m_bySpeed.m_aBins[i].m_fLower = 0.5f * static_cast<float>(i);
    m_bySpeed.m_aBins[i].m_fUpper = 0.5f * static_cast<float>(i + 1);
  }
  const CGridFormatterInflowAngleBySpeed bySpeed(m_bySpeed, 2, 2, 3, 0);
  EXPECT_EQ(bySpeed.GetCellText(0, 0), QStringLiteral("0.0"));
  EXPECT_EQ(bySpeed.GetCellText(1, 4), QStringLiteral("2.5"));
  // Sixteen sectors are 22.5 degrees wide, so sector 2 has its centre at 45 and runs from 33.75 to
  // 56.25. The four added bins get no pair figures, which is enough as only the range column is
  // read.
  m_bySector.m_aBins.resize(16);
  for (std::size_t i = 0; i < 16; ++i) {
    m_bySector.m_aBins[i].m_fStart = i == 0 ? 348.75f : 22.5f * static_cast<float>(i) - 11.25f;
    m_bySector.m_aBins[i].m_fEnd = 22.5f * static_cast<float>(i) + 11.25f;
  }
  const CGridFormatterInflowAngleBySector bySector(m_bySector, 2, 2, 3, 0);
  EXPECT_EQ(bySector.GetCellText(0, 0), QStringLiteral("348.75\u00b0 - 11.25\u00b0"));
  EXPECT_EQ(bySector.GetCellText(0, 2), QStringLiteral("33.75\u00b0 - 56.25\u00b0"));
}

// A pair with horizontal but no vertical values shows its speed, and no
// vertical mean or angle.
TEST_F(InflowAngleTables, MissingVerticalMeanShowsEmpty) {
  // The step count and the horizontal mean of this bin remain, so a cell has to go by its own
  // value and not by the count.
  m_byHour.m_aBins[5].m_afSecondMeans[0] = aeolyx_engine_lib::MissingValue;
  m_byHour.m_aBins[5].m_afAngles[0] = aeolyx_engine_lib::MissingValue;
  EXPECT_EQ(CGridFormatterInflowAngleByHour(m_byHour, 1, 2, 3, 0).GetCellText(0, 5), QStringLiteral("5.6"));
  EXPECT_EQ(CGridFormatterInflowAngleByHour(m_byHour, 1, 2, 3, 1).GetCellText(0, 5), QString());
  EXPECT_EQ(CGridFormatterInflowAngleByHour(m_byHour, 1, 2, 3, 2).GetCellText(0, 5), QString());
}

// Without settings there are no pairs: only the leading columns, and the
// title's range ends before it starts.
TEST_F(InflowAngleTables, WithoutSettings) {
  for (aeolyx_engine_lib::CVizadivaInflowAngle* unit :
       std::vector<aeolyx_engine_lib::CVizadivaInflowAngle*>{&m_byHour, &m_byMonth, &m_bySector, &m_bySpeed}) {
    // SetUp has already stored settings with two pairs, so they are dropped before the tables are
    // built, while the bins keep their figures.
    unit->m_pSettings.reset();
  }
  const auto tables = MakeTables(0);
  const int columns[] = {0, 0, 1, 2};
  for (std::size_t t = 0; t < tables.size(); ++t) {
    CGridFormatterInflowAngle& table = *tables[t];
    Grid().DisplayFormatter(table, false);
    EXPECT_EQ(Grid().GetNumberOfColumns(), columns[t]) << t;
    std::vector<SCellRange> ranges;
    table.GetMergedCells(ranges);
    // The title is the last range, as the speed table puts the one for its endpoints first. With
    // no pair columns it runs by hour from column 0 to -1 and by speed from 2 to 1, and the HTML
    // must still reach its closing tag.
    EXPECT_EQ(ranges.back(), (SCellRange{columns[t], -2, columns[t] - 1, -2})) << t;
    EXPECT_NE(table.GetHTMLTable(8).find("</table>"), std::string::npos) << t;
  }
}

}  // namespace
}  // namespace ui
