/*
 * Feeds turbulence results to the grid formatters and checks the text, widths, colours, merged
 * ranges and HTML that come out. Most tests build the result by hand: raw values become bins, bins
 * go into entries, and the formatter reads those entries when the grid or the test asks for a
 * cell. The last two generate the result from demo data and compare the grid with the result's own
 * numbers. The result is declared before its formatter in every test, because the formatter refers
 * to it and copies nothing that could outlive it. Preferences have to be set before a formatter is
 * constructed, since that is when the TI decimals are taken.
 */
#include "grids/formatters/turbulence_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaTurbulenceBin;
using aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle;
using aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle;
using aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle;
using aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle;
using aeolyx_engine_lib::STurbulenceBinWithRange;
using testing::CGridHost;
using testing::SCellCase;

// The TI decimals the tables read.
class CTurbulenceTablePreferences final : public testing::CInstalledTablePreferences {
 public:
  std::int32_t GetDecimalsTI() const override { return m_iDecimalsTI; }

  // With 3 a mean of 0.2 shows as "0.200". The month test lowers it to 2 before it builds its
  // formatter.
  std::int32_t m_iDecimalsTI = 3;
};

// A bin from its values, and a ranged bin of a sector or speed unit.
CVizadivaTurbulenceBin MakeBin(const std::vector<float>& values) {
  CVizadivaTurbulenceBin bin;
  // Compute derives all the statistics from the raw values, so the tests state inputs and check
  // displayed results. An empty vector gives a bin with a count of 0.
  bin.Compute(values);
  return bin;
}

STurbulenceBinWithRange MakeRangedBin(float start, float end, const std::vector<float>& values) {
  STurbulenceBinWithRange bin;
  bin.m_Bin = MakeBin(values);
  bin.m_fStart = start;
  bin.m_fEnd = end;
  // The midpoint of the range: 13.5 to 14.5 gives 14.0, the text of the speed table's midpoint
  // column.
  bin.m_fCentre = (start + end) / 2.0f;
  return bin;
}

// Works for the sector and the speed unit alike, as it needs just GetNumberOfBins and GetBin. The
// helpers store the sum in m_nValuesUsed so that the unit's total agrees with its bins, as it must
// for the total row and the frequencies to fit together.
template <class TUnit>
std::uint64_t CountValues(const TUnit& unit) {
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < unit.GetNumberOfBins(); ++i) {
    total += unit.GetBin(i).m_nCount;
  }
  return total;
}

// Speed bins 1 m/s wide from `start`, with the values of each.
void AddSpeedEntry(CVizadivaTurbulenceBySpeedCaboodle& result, const std::string& label, float start,
                   const std::vector<std::vector<float>>& values) {
  auto& entry = result.m_aEntries.emplace_back();
  entry.m_sLabel = label;
  for (const std::vector<float>& bin : values) {
    // The end of one bin is the start of the next. From 13.5, three value lists give 13.5 to 14.5,
    // 14.5 to 15.5 and 15.5 to 16.5; an empty list still makes a bin, with a count of 0.
    entry.m_turbulence.m_aBins.push_back(MakeRangedBin(start, start + 1.0f, bin));
    start += 1.0f;
  }
  // Has to follow the loop, since it sums the bins that the loop added.
  entry.m_turbulence.m_nValuesUsed = CountValues(entry.m_turbulence);
}

// Members are constructed in the order they are declared and destroyed in reverse, so the
// preferences exist before the workbook and the grid host and outlive both. Keep m_preferences
// first.
class TurbulenceTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // Columns and rows count from 0 in the body and are negative in the headings: column -1 is the
  // row heading next to the body, and rows -4 to -1 run from the top heading row down to the one
  // above the data. A mismatch does not stop the loop, so one run reports every wrong cell with
  // its position.
  void ExpectCells(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }
  // Sector units of `sectors` sectors under settings that say so; the
  // values go into the first sectors.
  void AddSectorEntry(CVizadivaTurbulenceBySectorCaboodle& result, const std::string& label, int sectors,
                      const std::vector<std::vector<float>>& values) {
    // Every entry gets settings of its own, which lets units of 16 and 12 sectors stand in one
    // result.
    auto settings = std::make_shared<aeolyx_engine_lib::CVizadivaSettingsTurbulence>(Frame());
    settings->m_iSectors = sectors;
    auto& entry = result.m_aEntries.emplace_back();
    entry.m_sLabel = label;
    entry.m_turbulence.m_pSettings = settings;
    // Sectors are centred on multiples of the width, so the first one straddles north. With 16
    // sectors the width is 22.5: sector 0 runs from -11.25 to 11.25 and sector 1 from 11.25 to
    // 33.75.
    const float width = 360.0f / static_cast<float>(sectors);
    for (int s = 0; s < sectors; ++s) {
      const auto index = static_cast<std::size_t>(s);
      entry.m_turbulence.m_aBins.push_back(MakeRangedBin(static_cast<float>(s) * width - width / 2.0f,
                                                         static_cast<float>(s) * width + width / 2.0f,
                                                         index < values.size() ? values[index] : std::vector<float>{}));
      // Replaces the average of start and end with the exact multiple of the width, so the
      // midpoint does not carry rounding from the two ends.
      entry.m_turbulence.m_aBins.back().m_fCentre = static_cast<float>(s) * width;
    }
    entry.m_turbulence.m_nValuesUsed = CountValues(entry.m_turbulence);
  }

  aeolyx_engine_lib::CDataFrame& Frame() {
    // The dataset is added on first use and reused after that, so several entries or settings in
    // one test share one frame. Tests that need no settings leave the workbook empty.
    if (m_pFrame == nullptr) {
      m_pFrame = aeolyx_engine_lib::testing::AddDataset(m_workbook, "M", "2020-01-01T00:00:00Z", 6).m_pDataFrame.get();
    }
    return *m_pFrame;
  }

  CTurbulenceTablePreferences m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  // Not owned: it points into the dataset held by m_workbook, and is null until Frame() is first
  // called.
  aeolyx_engine_lib::CDataFrame* m_pFrame = nullptr;
  CGridHost<CGridFormattedData> m_host{1400, 600};
};

// Two columns by hour: a group of eight columns each with frequency and P70
// hidden, the label over each group, a bin of one value, a column without
// values in a bin, the totals, and the second group in the other shade.
TEST_F(TurbulenceTables, ByHourGroupsPerColumn) {
  CVizadivaTurbulenceByHourCaboodle result;
  auto& first = result.m_aEntries.emplace_back();
  first.m_sLabel = "WS80 <A>";
  // Bin 0 is the hour from 00:00 and bin 5 the one from 05:00. The other hours keep their default
  // bins without values.
  first.m_turbulence.m_aBins[0] = MakeBin({0.10f, 0.20f, 0.30f});
  first.m_turbulence.m_aBins[5] = MakeBin({0.15f});
  // Set by hand because Compute knows just its own bin: three values in hour 0 and one in hour 5
  // make 4, the count expected in the total row.
  first.m_turbulence.m_nValuesUsed = 4;
  auto& second = result.m_aEntries.emplace_back();
  second.m_sLabel = "WS60";
  second.m_turbulence.m_aBins[1] = MakeBin({0.12f, 0.14f});
  second.m_turbulence.m_nValuesUsed = 2;
  CGridFormatterTurbulenceByHour formatter(result);
  Grid().DisplayFormatter(formatter, false);
  // No leading columns and two groups of eight; the rows are 24 hours and the total.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 16);
  ASSERT_EQ(Grid().GetNumberOfRows(), 25);
  // A hidden column keeps its number and has width 0, so the second group still starts at column
  // 8. Two of the eight are hidden in both groups, which leaves 12 of 16.
  int shown = 0;
  for (int col = 0; col < 16; ++col) {
    shown += formatter.GetColumnWidth(col) > 0 ? 1 : 0;
  }
  EXPECT_EQ(shown, 12);
  // Column 1 is the first group's frequency, and column 12 is 8 + 4, the second group's P70.
  EXPECT_EQ(formatter.GetColumnWidth(1), 0);
  EXPECT_EQ(formatter.GetColumnWidth(12), 0);
  EXPECT_EQ(formatter.GetColumnWidth(13), 90);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 90);
  // For 0.10, 0.20 and 0.30 the mean is 0.200 and the SD 0.100; the representative TI is 0.2 +
  // 1.28 * 0.1 = 0.328 and the standard error 0.1 / sqrt(3) = 0.0577. A single value has an SD of
  // 0.000, not a blank, while a bin without values shows a count of 0 and blank statistics. Column
  // 1 returns its 100.00 although it is hidden: the width alone keeps it off the screen.
  ExpectCells({
      {0, 0, "3"}, {2, 0, "0.200"}, {3, 0, "0.100"}, {5, 0, "0.328"}, {6, 0, "0.300"}, {7, 0, "0.0577"},
      {0, 5, "1"}, {3, 5, "0.000"}, {7, 5, "0.0000"},
      {8, 0, "0"}, {10, 0, ""}, {15, 0, ""}, {8, 1, "2"}, {10, 1, "0.130"},
      {0, 24, "4"}, {1, 24, "100.00"}, {2, 24, ""}, {8, 24, "2"}, {15, 24, ""},
      {-1, 0, "00:00 - 01:00"}, {-1, 23, "23:00 - 24:00"}, {-1, 24, "Total"}, {-1, -1, "Hour"},
      {0, -4, "WS80 <A>"}, {1, -4, ""}, {8, -4, "WS60"}, {0, -3, "Data"}, {0, -2, "Points In"}, {0, -1, "Hour"},
      {2, -3, "Mean"}, {5, -3, "Representative"}, {7, -3, "Standard"}, {7, -2, "Error of"}, {7, -1, "Mean TI"},
      {4, -3, ""},
  });
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // A range is first column, first row, last column, last row. The grid's label ranges cover all
  // eight columns of a group, hidden ones included.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -4, 7, -4}, {8, -4, 15, -4}}));
  EXPECT_EQ(Grid().GetCell(0, 0).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 36);
  // Columns 7 and 8 are neighbours on either side of the group boundary, so these checks pin the
  // place where the shade changes, in an hour row and in the total row.
  EXPECT_EQ(Grid().GetCell(7, 3).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(8, 3).GetBackColor(), DarkenColor(formatter.m_crBackground, 3));
  EXPECT_EQ(Grid().GetCell(7, 24).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(8, 24).GetBackColor(), DarkenColor(formatter.m_crHighlight, 3));
  // Without this, a DarkenColor that returned its input would let the shade checks above pass with
  // no visible difference.
  EXPECT_NE(DarkenColor(formatter.m_crBackground, 3), formatter.m_crBackground);

  // The page leaves the hidden columns out and spans each label over the
  // six that show; the label is escaped.
  const std::string html = formatter.GetHTMLTable(8);
  std::size_t spans = 0;
  // Each search starts one character after the last hit, so the loop counts every occurrence and
  // ends at npos.
  for (std::size_t at = html.find("colspan='6'"); at != std::string::npos; at = html.find("colspan='6'", at + 1)) {
    ++spans;
  }
  EXPECT_EQ(spans, 2u);
  EXPECT_EQ(html.find("Frequency"), std::string::npos);
  EXPECT_NE(html.find("WS80 &lt;A&gt;"), std::string::npos);
}

// All eight columns by speed; the frequencies, an empty bin, and the row of
// the bin that holds 15 m/s with its mean-TI cell marked.
TEST_F(TurbulenceTables, BySpeedWithFrequencyP70AndReferenceBin) {
  CVizadivaTurbulenceBySpeedCaboodle result;
  // Five values in three bins, the last one empty: the counts are 2, 3 and 0.
  AddSpeedEntry(result, "WS", 13.5f, {{0.10f, 0.20f}, {0.10f, 0.12f, 0.14f}, {}});
  CGridFormatterTurbulenceBySpeed formatter(result);
  Grid().DisplayFormatter(formatter, false);
  // Three leading columns for the midpoint and the two bin ends, then one group of eight. The
  // group's columns therefore start at 3: count 3, frequency 4, mean 5, P70 7 and representative
  // TI 8.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 11);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  for (int col = 0; col < 11; ++col) {
    EXPECT_GT(formatter.GetColumnWidth(col), 0) << col;
  }
  // Frequencies are shares of the unit's five values: 2 / 5 is 40.00 and 3 / 5 is 60.00. The
  // second bin has mean 0.12 and SD 0.02, so its representative TI is 0.12 + 1.28 * 0.02 = 0.1456,
  // shown as 0.146. The empty bin keeps its count and a frequency of 0.00 but leaves its mean
  // blank.
  ExpectCells({
      {0, 0, "14.0"}, {1, 0, "13.5"}, {2, 0, "14.5"}, {0, 2, "16.0"}, {2, 2, "16.5"}, {0, 3, ""}, {1, 3, ""},
      {3, 0, "2"}, {4, 0, "40.00"}, {4, 1, "60.00"}, {7, 1, "0.130"}, {8, 1, "0.146"},
      {3, 2, "0"}, {4, 2, "0.00"}, {5, 2, ""}, {10, 2, ""},
      {3, 3, "5"}, {4, 3, "100.00"}, {5, 3, ""},
      {-1, 0, "1"}, {-1, 3, "Total"}, {-1, -1, "Bin"},
      {0, -3, "Bin"}, {0, -2, "Midpoint"}, {0, -1, "(m/s)"}, {1, -3, "Bin Endpoints"}, {2, -3, ""}, {2, -2, "Upper"},
      {3, -3, "Data"}, {3, -2, "Points"}, {3, -1, "In Bin"}, {4, -3, "Bin"}, {4, -2, "Frequency"}, {4, -1, "(%)"},
      {7, -3, "P70"}, {7, -2, "of TI"},
  });
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The first range joins the top heading row over the three leading columns, the second holds the
  // label over the group, and the third spreads "Bin Endpoints" over the lower and upper columns.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -4, 2, -4}, {3, -4, 10, -4}, {1, -3, 2, -3}}));
  // Row 1 is the bin from 14.5 to 15.5, which starts below 15 and ends above it.
  ASSERT_EQ(formatter.m_nReferenceBinIndex, 1);
  // The whole reference row is darkened, leading columns included, apart from the mean TI in
  // column 5, which has a colour of its own. The same column in row 0 and in the total row keeps
  // the usual colours, so the mark belongs to the row and not to the column.
  const platform::ColorRef lowered = DarkenColor(formatter.m_crBackground, 6);
  EXPECT_EQ(Grid().GetCell(5, 1).GetBackColor(), platform::MakeColorRef(255, 255, 179));
  EXPECT_EQ(Grid().GetCell(6, 1).GetBackColor(), lowered);
  EXPECT_EQ(Grid().GetCell(0, 1).GetBackColor(), lowered);
  EXPECT_EQ(Grid().GetCell(5, 0).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(5, 3).GetBackColor(), formatter.m_crHighlight);
}

// Which bin is the reference: from below 15 to 15 or more, of the first
// column only.
TEST_F(TurbulenceTables, ReferenceBinOfTheFirstColumn) {
  struct SCase {
    // Lower ends of bins 1 m/s wide, for the first and the second entry.
    std::vector<float> firstStarts;
    std::vector<float> secondStarts;
    int expected;
  };
  // In the last case the first column does have a bin, 0 to 1, but it stops short of 15. The
  // second column's 14.5 to 15.5 is not taken in its place, so the index stays -1.
  const std::vector<SCase> cases = {
      {{13.5f, 14.5f, 15.5f}, {}, 1},
      {{14.0f, 15.0f}, {}, 0},   // 14 to 15 holds 15
      {{15.0f, 16.0f}, {}, -1},  // a bin from exactly 15 does not
      {{}, {14.5f}, -1},         // only the first column counts
      {{0.0f}, {14.5f}, -1},
  };
  for (const SCase& c : cases) {
    CVizadivaTurbulenceBySpeedCaboodle result;
    // An entry is added even for an empty list of starts. That keeps the second list in the second
    // entry; skipping the empty one would move its bins into the first column and change the
    // expected index.
    for (const auto* starts : {&c.firstStarts, &c.secondStarts}) {
      auto& entry = result.m_aEntries.emplace_back();
      for (float start : *starts) {
        entry.m_turbulence.m_aBins.push_back(MakeRangedBin(start, start + 1.0f, {0.1f}));
      }
    }
    // The index is known once the constructor has run, so no grid is needed here.
    EXPECT_EQ(CGridFormatterTurbulenceBySpeed(result).m_nReferenceBinIndex, c.expected) << c.expected;
  }
  // With no entries the three leading columns and the total row remain. Row 0 is then the total
  // row, and asking for group 0, which does not exist, gives a total of 0.
  const CVizadivaTurbulenceBySpeedCaboodle none;
  const CGridFormatterTurbulenceBySpeed empty(none);
  EXPECT_EQ(empty.m_nReferenceBinIndex, -1);
  EXPECT_EQ(empty.GetNumberOfColumns(), 3);
  EXPECT_EQ(empty.GetNumberOfRows(), 1);
  EXPECT_EQ(empty.GetCellText(0, 0), QString());
  EXPECT_EQ(empty.GetTotalCount(0), 0u);
}

// Units of 16 and 12 sectors: 17 rows, the shorter unit's cells empty
// below its sectors while its total shows; midpoints with the decimals the
// first unit's sectors need, the sector labels as the user chose.
TEST_F(TurbulenceTables, BySectorUnitsOfDifferentSectorCounts) {
  CVizadivaTurbulenceBySectorCaboodle result;
  // The value lists fill the first sectors and the rest stay empty, so both units total 3.
  AddSectorEntry(result, "WS80", 16, {{0.1f, 0.2f}, {0.3f}});
  AddSectorEntry(result, "WS60", 12, {{0.2f}, {}, {0.1f, 0.3f}});
  CGridFormatterTurbulenceBySector formatter(result);
  Grid().DisplayFormatter(formatter, false);
  // Two leading columns and two groups of eight make 18; the longer unit's 16 sectors and the
  // total make 17 rows.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 18);
  ASSERT_EQ(Grid().GetNumberOfRows(), 17);
  // Built with the formatter's own options, because the label depends on the user's choice. It is
  // a named string so that the pointer passed below stays valid while the cells are checked.
  const std::string label = aeolyx_engine_lib::GetSectorLabel(3, 16, formatter.m_sectorLabelOptions);
  // The second group starts at 2 + 8 = column 10. Its last sector is row 11, where an empty sector
  // shows 0; from row 12 to 15 it has no bins and the cells are blank. Its total still stands in
  // row 16 with the other unit's, not under its own last sector. Midpoints carry one decimal
  // because the sectors are 22.5 wide.
  ExpectCells({
      {0, 0, "0.0"}, {0, 1, "22.5"}, {0, 2, "45.0"}, {0, 15, "337.5"}, {1, 3, label.c_str()},
      {0, 16, ""}, {1, 16, ""},
      {2, 0, "2"}, {2, 15, "0"}, {10, 0, "1"}, {10, 11, "0"}, {10, 12, ""}, {12, 12, ""}, {10, 15, ""},
      {2, 16, "3"}, {10, 16, "3"}, {3, 16, "100.00"}, {4, 16, ""},
      {-1, 0, "1"}, {-1, 15, "16"}, {-1, 16, "Total"}, {-1, -1, "Sector"},
      {0, -3, "Sector"}, {0, -2, "Midpoint"}, {0, -1, "(°)"}, {1, -2, "Range"}, {1, -1, ""},
      {2, -2, "Points in"}, {2, -1, "Sector"}, {3, -3, "Sector"},
      {10, -4, "WS60"},
  });
  EXPECT_EQ(formatter.GetColumnWidth(1), 120);
  // Column 3 is 2 + 1, the first group's frequency, hidden in this table.
  EXPECT_EQ(formatter.GetColumnWidth(3), 0);
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(0, 16).GetBackColor(), formatter.m_crHighlight);

  const CVizadivaTurbulenceBySectorCaboodle none;
  const CGridFormatterTurbulenceBySector empty(none);
  // No unit means no bins, so the one row left is the total and row 0 takes its heading.
  EXPECT_EQ(empty.GetNumberOfRows(), 1);
  EXPECT_EQ(empty.GetCellText(0, 0), QString());
  EXPECT_EQ(empty.GetRowHeadingText(0, 0), QStringLiteral("Total"));
}

// Speed units of two and three bins: the leading columns of the third row
// come from the first column that has it.
TEST_F(TurbulenceTables, BySpeedLeadingColumnsFromTheUnitWithTheBin) {
  CVizadivaTurbulenceBySpeedCaboodle result;
  // A covers 1 to 3 and B covers 4 to 7. The ranges differ on purpose, so that a midpoint tells
  // which unit it came from.
  AddSpeedEntry(result, "A", 1.0f, {{0.2f}, {0.3f}});
  AddSpeedEntry(result, "B", 4.0f, {{0.2f}, {0.3f}, {0.4f}});
  CGridFormatterTurbulenceBySpeed formatter(result);
  ASSERT_EQ(formatter.GetNumberOfRows(), 4);
  // Both units have row 1: A's midpoint is 2.5 and B's would be 5.5, so the first entry wins. Row
  // 2 exists in B alone and shows 6.5.
  EXPECT_EQ(formatter.GetCellText(0, 1), QStringLiteral("2.5"));
  EXPECT_EQ(formatter.GetCellText(0, 2), QStringLiteral("6.5"));
  // Column 3 is A's count, blank in the row A lacks, and column 11 is B's. Row 3 is the total row,
  // where A shows its 2 values.
  EXPECT_EQ(formatter.GetCellText(3, 2), QString());
  EXPECT_EQ(formatter.GetCellText(11, 2), QStringLiteral("1"));
  EXPECT_EQ(formatter.GetCellText(3, 3), QStringLiteral("2"));
  EXPECT_EQ(formatter.GetBackgroundColor(11, 0), DarkenColor(formatter.m_crBackground, 3));
}

// The TI decimals follow the preference; the standard error keeps four.
TEST_F(TurbulenceTables, ByMonthWithTheTIDecimalsPreference) {
  // Must come before the formatter is constructed; a later change would not reach its decimals.
  m_preferences.m_iDecimalsTI = 2;
  CVizadivaTurbulenceByMonthCaboodle result;
  auto& entry = result.m_aEntries.emplace_back();
  entry.m_sLabel = "WS";
  // Index 11 is December. The values are those of the hour test, so 0.328 now shows as 0.33 while
  // the standard error stays 0.0577.
  entry.m_turbulence.m_aBins[11] = MakeBin({0.10f, 0.20f, 0.30f});
  entry.m_turbulence.m_nValuesUsed = 3;
  CGridFormatterTurbulenceByMonth formatter(result);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 13);
  ExpectCells({
      {0, 11, "3"}, {2, 11, "0.20"}, {3, 11, "0.10"}, {5, 11, "0.33"}, {6, 11, "0.30"}, {7, 11, "0.0577"},
      {-1, 0, "Jan"}, {-1, 11, "Dec"}, {-1, 12, "Total"}, {-1, -1, "Month"}, {0, -2, "Points In"},
      {0, -1, "Month"}, {1, -3, "Month"},
  });
  // The month table keeps the default row heading width; the hour table overrides it with 90.
  EXPECT_EQ(formatter.GetColumnWidth(-1), 45);
}

// A sensor level of a by-height run.
aeolyx_engine_lib::STurbulenceAtHeight MakeLevel(const std::string& column, float height,
                                                 const std::vector<float>& values) {
  aeolyx_engine_lib::STurbulenceAtHeight level;
  level.m_Bin = MakeBin(values);
  // The first two parts are the same for all levels, so two levels have equal keys when their
  // column names match. That is what ties a 15 m/s level to its all-speeds row.
  level.m_kSpeedColumn = aeolyx_engine_lib::TriKey("D", "R", column);
  level.m_sLabel = column;
  level.m_fHeightInMetres = height;
  return level;
}

// Three datasets by height: the 15 m/s level of each sensor found by its
// key where a sensor between has none, the categories at their limits, the
// 15 m/s columns tinted and the second dataset's rows darker.
TEST_F(TurbulenceTables, ByHeightPairsTheFifteenMPSLevelsByKey) {
  aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle result;
  auto& first = result.m_aDatasets.emplace_back();
  first.m_sNickname = "Mast <A>";
  first.m_AllSpeeds.m_iTIDecimals = 3;
  // WS40 is third here but second among the 15 m/s levels. Pairing by position would put its
  // values in the WS60 row; pairing by key leaves WS60 with a count of 0 and blanks.
  first.m_AllSpeeds.m_aEntries = {MakeLevel("WS80", 80.0f, {0.10f, 0.20f, 0.30f}), MakeLevel("WS60", 60.0f, {0.2f}),
                                  MakeLevel("WS40", 40.5f, {0.25f, 0.35f})};
  // WS60 never reaches 15 m/s: the run keeps no level for it.
  first.m_AtFifteenMPS.m_aEntries = {MakeLevel("WS80", 80.0f, {0.16f}), MakeLevel("WS40", 40.5f, {0.1601f})};
  auto& second = result.m_aDatasets.emplace_back();
  second.m_sNickname = "Mast B";
  // The decimals belong to the dataset: its rows show 0.12 and 0.19 although the preference in
  // this fixture is 3.
  second.m_AllSpeeds.m_iTIDecimals = 2;
  second.m_AllSpeeds.m_aEntries = {MakeLevel("WS100", 100.0f, {0.12f})};
  second.m_AtFifteenMPS.m_aEntries = {MakeLevel("WS100", 100.0f, {0.19f})};
  auto& third = result.m_aDatasets.emplace_back();
  third.m_sNickname = "Mast C";
  third.m_AllSpeeds.m_iTIDecimals = 3;
  third.m_AllSpeeds.m_aEntries = {MakeLevel("V1", 50.0f, {0.12f}), MakeLevel("V2", 30.0f, {0.13f}),
                                  MakeLevel("V3", 20.0f, {})};
  third.m_AtFifteenMPS.m_aEntries = {MakeLevel("V1", 50.0f, {0.12f}), MakeLevel("V2", 30.0f, {0.1201f}),
                                     MakeLevel("V3", 20.0f, {})};
  CGridFormatterTurbulenceByHeight formatter(result);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 11);
  // Three, one and three sensors. This table has no total row.
  ASSERT_EQ(Grid().GetNumberOfRows(), 7);
  // Single values have an SD of 0, so mean and representative TI coincide and the category limits
  // can be tested directly. A limit belongs to the lower category: 0.16 gives A and 0.1601 gives
  // A+, though both show as 0.160; likewise 0.12 gives C and 0.1201 gives B, and 0.19 gives S. V3
  // has levels without values and reads the same as the missing level of WS60: 0 and blanks.
  ExpectCells({
      {0, 0, "80.0"}, {1, 0, "3"}, {2, 0, "0.200"}, {3, 0, "0.100"}, {4, 0, "0.328"}, {5, 0, "0.300"},
      {6, 0, "1"}, {7, 0, "0.160"}, {8, 0, "0.000"}, {9, 0, "0.160"}, {10, 0, "A"},
      {1, 1, "1"}, {6, 1, "0"}, {7, 1, ""}, {9, 1, ""}, {10, 1, ""},
      {0, 2, "40.5"}, {6, 2, "1"}, {7, 2, "0.160"}, {10, 2, "A+"},
      {2, 3, "0.12"}, {7, 3, "0.19"}, {10, 3, "S"},
      {10, 4, "C"}, {10, 5, "B"},
      {1, 6, "0"}, {2, 6, ""}, {5, 6, ""}, {6, 6, "0"}, {7, 6, ""}, {10, 6, ""},
      {-2, 0, "Mast <A>"}, {-2, 1, ""}, {-1, 1, "WS60"}, {-2, 3, "Mast B"}, {-2, 4, "Mast C"}, {-1, 6, "V3"},
      {-1, -1, "Dataset and Sensor"}, {0, -4, "Measur-"}, {0, -1, "(m)"}, {1, -4, "All Speed Bins"},
      {6, -4, "15 m/s Speed Bin"}, {10, -3, "IEC 4th ed."}, {10, -1, "Category"},
  });
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Two title ranges, then one range per dataset joining its nickname cell over its rows. A
  // dataset with a single sensor gets a range too, from row 3 to row 3.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -4, 5, -4}, {6, -4, 10, -4}, {-2, 0, -2, 2}, {-2, 3, -2, 3},
                                             {-2, 4, -2, 6}}));
  const platform::ColorRef tint = platform::MakeColorRef(255, 255, 230);
  EXPECT_EQ(Grid().GetCell(5, 0).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(6, 0).GetBackColor(), tint);
  // The shade alternates by dataset, not by row, and the darkening applies on top of the tint. Row
  // 3 is the second dataset's sole row; row 4 starts the third, which is back to the plain tint.
  EXPECT_EQ(Grid().GetCell(5, 3).GetBackColor(), DarkenColor(formatter.m_crBackground, 8));
  EXPECT_EQ(Grid().GetCell(10, 3).GetBackColor(), DarkenColor(tint, 8));
  EXPECT_EQ(Grid().GetCell(10, 4).GetBackColor(), tint);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 33);
  EXPECT_EQ(Grid().GetCell(3, 0).GetAlignment(), 2);
  EXPECT_EQ(formatter.GetColumnWidth(-2), 80);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 140);
  EXPECT_NE(formatter.GetHTMLTable(8).find("Mast &lt;A&gt;"), std::string::npos);
}

// The title over the all-speeds columns names the least speed when the
// settings set one.
TEST_F(TurbulenceTables, ByHeightSpeedRangeTitle) {
  struct SCase {
    bool set;
    float speed;
    const char* title;
  };
  // The speed is written with up to two decimals and no trailing zeros: 4, 3.5, and 2.35 for
  // 2.3456. The last case stores 4.0 but marks it as not set, so the number must not appear in the
  // title.
  for (const SCase& c : std::vector<SCase>{{true, 4.0f, "Speed Bins above 4 m/s"},
                                           {true, 3.5f, "Speed Bins above 3.5 m/s"},
                                           {true, 2.3456f, "Speed Bins above 2.35 m/s"},
                                           {false, 4.0f, "All Speed Bins"}}) {
    aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle result;
    auto settings = std::make_shared<aeolyx_engine_lib::CVizadivaSettingsTurbulence>(Frame());
    settings->m_ofMinimumSpeedMPS = aeolyx_engine_lib::COptionalFloat(c.speed, c.set);
    result.m_pSettings = settings;
    // The formatter counts heading rows from 0 at the top, so heading row 0 here is the grid's row
    // -4.
    EXPECT_EQ(CGridFormatterTurbulenceByHeight(result).GetColumnHeadingText(1, 0).toStdString(), c.title);
  }
  // No settings are assigned here, and the title falls back to the one for all speeds. Without
  // datasets there are no rows, and cell and heading texts come back empty.
  const aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle none;
  const CGridFormatterTurbulenceByHeight empty(none);
  EXPECT_EQ(empty.GetColumnHeadingText(1, 0), QStringLiteral("All Speed Bins"));
  EXPECT_EQ(empty.GetNumberOfRows(), 0);
  EXPECT_EQ(empty.GetCellText(0, 0), QString());
  EXPECT_EQ(empty.GetRowHeadingText(0, 1), QString());
}

// The demo mast's speed columns by speed bin: each row's counts and
// representative TI are the unit's, and they add up to the total row. The
// default settings also take the speeds' deviation and maximum columns,
// which have no TI: their groups show counts of 0.
TEST_F(TurbulenceTables, BySpeedOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CVizadivaTurbulenceBySpeedCaboodle result;
  result.GenerateVizadivas(workbook, aeolyx_engine_lib::CVizadivaSettingsTurbulence(*dataset.m_pDataFrame), {});
  // Fatal on purpose, since the lines below read entry 0.
  ASSERT_FALSE(result.m_aEntries.empty());
  CGridFormatterTurbulenceBySpeed formatter(result);
  Grid().DisplayFormatter(formatter, false);
  // Leaves out the total row, so `rows` is also the index of that row.
  const int rows = Grid().GetNumberOfRows() - 1;
  // Makes sure there is data; with all counts at 0 the sums below would agree without proving
  // anything.
  ASSERT_GT(result.m_aEntries[0].m_turbulence.m_nValuesUsed, 0u);
  for (std::size_t g = 0; g < result.m_aEntries.size(); ++g) {
    const auto& unit = result.m_aEntries[g].m_turbulence;
    // The count column of group g after the three leading columns: 3, 11, 19 and so on.
    const int col = 3 + 8 * static_cast<int>(g);
    std::uint64_t sum = 0;
    for (int row = 0; row < rows; ++row) {
      // The table is as long as the unit with most bins. A shorter unit has blank cells below its
      // last bin, and the continue also keeps GetBin from an index past its end.
      if (static_cast<std::size_t>(row) >= unit.GetNumberOfBins()) {
        EXPECT_EQ(Grid().GetText(col, row), QString());
        continue;
      }
      const CVizadivaTurbulenceBin& bin = unit.GetBin(static_cast<std::size_t>(row));
      sum += bin.m_nCount;
      EXPECT_EQ(Grid().GetText(col, row).toStdString(), utilities::UInt64ToString(bin.m_nCount, true));
      // An empty bin shows a blank, not a formatted number, so the representative TI in the
      // group's sixth column is compared just where there are values.
      if (bin.m_nCount > 0) {
        EXPECT_EQ(Grid().GetText(col + 5, row).toStdString(),
                  utilities::FloatToString(bin.m_NormalKeyTIs.m_fP90, utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                           formatter.m_nDecimalsTI, true));
      }
    }
    // Checks the engine's total against its bins first; the next line then checks that the total
    // row shows that same sum.
    EXPECT_EQ(sum, unit.m_nValuesUsed);
    EXPECT_EQ(Grid().GetText(col, rows).toStdString(), utilities::UInt64ToString(sum, true));
  }
  EXPECT_EQ(Grid().GetText(0, 0).toStdString(),
            utilities::FloatToString(result.m_aEntries[0].m_turbulence.m_aBins[0].m_fCentre,
                                     utilities::FLOAT_TEXT_FIXED_DECIMALS, 1, true));
}

// The demo mast by height: a row per speed mean with TI, its counts and
// category from the dataset's own runs.
TEST_F(TurbulenceTables, ByHeightOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CVizadivaSettingsTurbulence settings(*workbook.FindDataset("mast_10min_demo")->m_pDataFrame);
  aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle result;
  result.Generate(workbook, settings, {});
  ASSERT_EQ(result.m_aDatasets.size(), 1u);
  const auto& levels = result.m_aDatasets[0].m_AllSpeeds.m_aEntries;
  ASSERT_FALSE(levels.empty());
  CGridFormatterTurbulenceByHeight formatter(result);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(levels.size()));
  for (std::size_t row = 0; row < levels.size(); ++row) {
    const int r = static_cast<int>(row);
    EXPECT_EQ(Grid().GetText(-1, r).toStdString(), levels[row].m_sLabel);
    EXPECT_EQ(Grid().GetText(1, r).toStdString(), utilities::UInt64ToString(levels[row].m_Bin.m_nCount, true));
    // Null where the sensor has no level at 15 m/s. The table shows 0 for it, which is why the
    // expected count falls back to 0.
    const auto* atFifteen = result.FindLevelAtFifteenMPS(0, row);
    EXPECT_EQ(Grid().GetText(6, r).toStdString(),
              utilities::UInt64ToString(atFifteen != nullptr ? atFifteen->m_Bin.m_nCount : 0, true));
    EXPECT_EQ(Grid().GetText(10, r).toStdString(), result.GetTurbulenceCategoryText(0, row));
  }
  EXPECT_EQ(Grid().GetText(-2, 0).toStdString(), result.m_aDatasets[0].m_sNickname);
  // The settings are used as constructed from the dataset's frame, so the 3 m/s in the title is
  // their default least speed.
  EXPECT_EQ(Grid().GetText(1, -4).toStdString(), "Speed Bins above 3 m/s");
}

}  // namespace
}  // namespace ui
