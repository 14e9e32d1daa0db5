/*
 * Checks the formatter both through a real grid and by direct calls, against a unit filled by hand
 * instead of by a generation run. The fixture builds a source frame with three columns, a unit on
 * top of it and one record per column, which gives three column pairs. Each test then adjusts the
 * unit or the preferences and builds its formatter afterwards, because the preferences are read in
 * the constructor. Negative rows in the expectations are heading rows, -3 the topmost, and column
 * -1 holds the row headings.
 */
#include "grids/formatters/representative_year_comparison_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CVizadivaRepresentativeYearComparison;
using aeolyx_engine_lib::SRepresentativeYearColumnComparison;
using aeolyx_engine_lib::TestWriteKey;
using testing::CGridHost;
using testing::MakeColumnStats;
using testing::SCellCase;

// Stands in for the user's settings with two plain fields a test can flip. A flip reaches only
// formatters built after it.
class CRepresentativeYearPreferences final : public testing::CInstalledTablePreferences {
 public:
  bool GetMoMMUseFractionalCompletenessFactors() const override { return m_bWithFactors; }
  bool GetMaster() const override { return m_bMaster; }

  bool m_bWithFactors = true;
  bool m_bMaster = false;
};

void SetMonthlyMeans(aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile, const std::vector<float>& means) {
  for (std::size_t month = 0; month < means.size(); ++month) {
    // A negative mean marks the month as empty with a count of 0; any other mean gets an arbitrary
    // count of 100. The list must not be longer than the profile's array of months, as the index
    // is not checked.
    profile.m_aMonths[month].m_nCount = means[month] < 0.0f ? 0 : 100;
    profile.m_aMonths[month].m_fMean = means[month];
  }
}

// A 10-minute mast with a mean speed (m/s), its standard deviation and a
// temperature with units of its own; the year on a 90-second grid, as a
// step that is not a whole number of minutes.
class RepresentativeYearComparisonTable : public ::testing::Test {
 protected:
  // The order matters: the frame gets its columns before the unit is built on it, and the year's
  // grid is set on the dataset the unit already holds in its own workbook.
  void SetUp() override {
    m_host.Create();
    aeolyx_engine_lib::CDataset& mast = aeolyx_engine_lib::testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 144);
    aeolyx_engine_lib::CDataFrame& frame = *mast.m_pDataFrame;
    AddNamed(frame, "WS", 3, 1, "Speed 80 m", {static_cast<std::int32_t>(aeolyx_engine_lib::EUnit::METRES_PER_SECOND), {}});
    AddNamed(frame, "WS_SD", 3, 2, "Speed SD", {static_cast<std::int32_t>(aeolyx_engine_lib::EUnit::METRES_PER_SECOND), {}});
    // Unit code 0 with a text of its own makes the heading fall back to that text, giving "Temp
    // (degC)".
    AddNamed(frame, "T", 8, 1, "Temp", {0, "degC"});
    m_pUnit = std::make_unique<CVizadivaRepresentativeYearComparison>(frame);
    // The step is in microseconds: 90'000'000 is 90 seconds, which the time step row must show as
    // 2 minutes.
    aeolyx_engine_lib::testing::SetGrid(*m_pUnit->m_Workbook.GetFirstDataset()->m_pDataFrame, "2021-01-01T00:00:00Z",
                               90'000'000, 10);
    // The second argument sets the decimals of every figure in the pair, so 7.1234 is expected as
    // "7.12" here, while the 0.75 of the next record shows as "0.750".
    Entry("WS", 2, MakeColumnStats(52560, 7.1234f, 0.25f, 25.5f), MakeColumnStats(8760, 7.0f, 0.5f, 21.0f));
    Entry("WS_SD", 3, MakeColumnStats(52000, 0.75f, 0.0f, 3.0f), MakeColumnStats(8700, 0.7f, 0.0f, 2.5f));
    // 10.04 and 9.96 both round to "10.0" at one decimal, and the count of 1234567 exercises two
    // thousands separators.
    Entry("T", 1, MakeColumnStats(1234567, 10.04f, -12.0f, 31.0f), MakeColumnStats(8760, 9.96f, -10.0f, 30.0f));
    // GetCellText blanks the year's columns while this flag is set, so the tests of year figures
    // need it cleared.
    m_pUnit->m_bNeedsGeneration = false;
  }

  static void AddNamed(aeolyx_engine_lib::CDataFrame& frame, const std::string& id, std::int32_t type,
                       std::int32_t subtype, const std::string& name, const aeolyx_engine_lib::SUnits& units) {
    CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(frame, id, type, subtype, 80.0f);
    // The logger's raw name stays behind the label the lists show.
    column.SetTextProperty(CDataColumn::ALTERNATIVE_NAME, id + "_raw");
    // With the automatic label off, the custom one is what the heading must show; seeing the raw
    // name instead would fail the test.
    column.SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, false);
    column.SetTextProperty(CDataColumn::CUSTOM_LABEL, name);
    column.GetUnitsForWriting(TestWriteKey()) = units;
  }

  // The tests rely on the pairs appearing in the order of these calls: WS in columns 0 and 1,
  // WS_SD in 2 and 3, T in 4 and 5.
  SRepresentativeYearColumnComparison& Entry(const std::string& id, std::int64_t decimals,
                                             const aeolyx_engine_lib::CStatsDataColumn& source,
                                             const aeolyx_engine_lib::CStatsDataColumn& year) {
    SRepresentativeYearColumnComparison& entry = m_pUnit->FindOrAddComparison(id);
    entry.m_iDecimals = decimals;
    entry.m_SourceStats = source;
    entry.m_RepresentativeStats = year;
    return entry;
  }

  CGridFormattedData& Grid() { return m_host.Grid(); }

  CRepresentativeYearPreferences m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  // Declared after the workbook so that it is destroyed first, since it refers to a frame the
  // workbook's dataset owns.
  std::unique_ptr<CVizadivaRepresentativeYearComparison> m_pUnit;
  CGridHost<CGridFormattedData> m_host{900, 300};
};

TEST_F(RepresentativeYearComparisonTable, PairsOfColumnsPerComparedColumn) {
  // The two variants differ enough to tell them apart after rounding: 7.256 shows as "7.26" and
  // 7.301 as "7.30".
  m_pUnit->FindOrAddComparison("WS").m_SourceStats.m_fMoMMWithCFs = 7.256f;
  m_pUnit->FindOrAddComparison("WS").m_SourceStats.m_fMoMMSansCFs = 7.301f;
  CGridFormatterRepresentativeYearComparison formatter(*m_pUnit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
  ASSERT_EQ(Grid().GetNumberOfRows(), 6);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 3);
  // The empty text at column 1, row -3 is the covered half of a merged heading, which the
  // formatter itself leaves blank.
  const std::vector<SCellCase> cases = {
      {-1, -3, "Property"}, {-1, -1, "Property"},
      {0, -3, "Speed 80 m (m/s)"}, {1, -3, ""}, {0, -2, "Original"}, {0, -1, "Data"},
      {1, -2, "Representative"}, {1, -1, "Year"}, {2, -3, "Speed SD (m/s)"}, {4, -3, "Temp (degC)"},
      {-1, 0, "Time step (min)"}, {-1, 1, "Valid time steps"}, {-1, 2, "Simple mean"}, {-1, 3, "MoMM"},
      {-1, 4, "Min. value"}, {-1, 5, "Max. value"},
      // 10 minutes; 90 seconds round up to 2.
      {0, 0, "10"}, {1, 0, "2"}, {4, 0, "10"}, {5, 0, "2"},
      {0, 1, "52,560"}, {1, 1, "8,760"}, {4, 1, "1,234,567"},
      {0, 2, "7.12"}, {1, 2, "7.00"}, {2, 2, "0.750"}, {4, 2, "10.0"}, {5, 2, "10.0"},
      {0, 3, "7.26"},  // with completeness factors
      {0, 4, "0.25"}, {0, 5, "25.50"}, {5, 4, "-10.0"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  std::vector<SCellRange> merged;
  formatter.GetMergedCells(merged);
  // An assertion, not an expectation, so that the loop below runs only over the three ranges it
  // was written for.
  ASSERT_EQ(merged.size(), 3u);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const int first = 2 * static_cast<int>(i);
    EXPECT_EQ(merged[i].m_iStartCol, first);
    EXPECT_EQ(merged[i].m_iEndCol, first + 1);
    EXPECT_EQ(merged[i].m_iStartRow, -3);
    EXPECT_EQ(merged[i].m_iEndRow, -3);
  }
  struct SAlignment {
    int col;
    int row;
    int alignment;
  };
  // Columns 0 and 1 share one code and columns from 2 on another, while the heading cell at column
  // 3 shows that a heading row outranks the column.
  for (const SAlignment& a : {SAlignment{-1, 0, 1}, SAlignment{0, 0, 2}, SAlignment{1, 3, 2}, SAlignment{2, 0, 34},
                              SAlignment{5, 5, 34}, SAlignment{3, -2, 36}}) {
    EXPECT_EQ(formatter.GetAlignment(a.col, a.row), a.alignment) << a.col << ", " << a.row;
  }
  EXPECT_EQ(formatter.GetColumnWidth(-1), 115);
  EXPECT_EQ(formatter.GetColumnWidth(3), 95);
  const std::string html = formatter.GetHTMLTable(8);
  for (const char* text : {"Speed 80 m (m/s)", "52,560", "Representative", "Time step (min)"}) {
    EXPECT_NE(html.find(text), std::string::npos) << text;
  }

  // The first formatter has already copied the old value, hence a second one; it is asked
  // directly, without going through the grid.
  m_preferences.m_bWithFactors = false;
  CGridFormatterRepresentativeYearComparison withoutFactors(*m_pUnit);
  EXPECT_EQ(withoutFactors.GetCellText(0, 3).toStdString(), "7.30");
}

// Only the mean columns' year side takes the type's colour.
TEST_F(RepresentativeYearComparisonTable, YearColumnsOfMeansColouredByType) {
  CGridFormatterRepresentativeYearComparison formatter(*m_pUnit);
  const platform::ColorRef white = 0xFFFFFF;
  const platform::ColorRef speed = aeolyx_engine_lib::GetMeasurementTypeColor(aeolyx_engine_lib::EMeasurementType::HWS);
  const platform::ColorRef temperature =
      aeolyx_engine_lib::GetMeasurementTypeColor(static_cast<aeolyx_engine_lib::EMeasurementType>(8));
  // Without this difference the white expected for the deviation column could not be told from a
  // type colour.
  ASSERT_NE(speed, white);
  // The first and last data rows stand for the ones between, as the colour depends on the row only
  // in being a heading or not.
  for (const int row : {0, 5}) {
    EXPECT_EQ(formatter.GetBackgroundColor(1, row), speed) << row;
    EXPECT_EQ(formatter.GetBackgroundColor(3, row), white) << row;
    EXPECT_EQ(formatter.GetBackgroundColor(5, row), temperature) << row;
    for (const int col : {0, 2, 4}) {
      EXPECT_EQ(formatter.GetBackgroundColor(col, row), formatter.m_crBackground) << col << ", " << row;
    }
  }
  EXPECT_EQ(formatter.GetBackgroundColor(1, -1), formatter.m_crBackground);
}

// While the year must be generated again only the measured side shows.
TEST_F(RepresentativeYearComparisonTable, OutOfDateYearShowsOnlyTheMeasuredData) {
  m_pUnit->m_bNeedsGeneration = true;
  CGridFormatterRepresentativeYearComparison formatter(*m_pUnit);
  Grid().DisplayFormatter(formatter, false);
  // All six rows are walked, because the blanking must cover the time step as well as the
  // statistics.
  for (int row = 0; row < 6; ++row) {
    for (const int col : {1, 3, 5}) {
      EXPECT_TRUE(Grid().GetText(col, row).isEmpty()) << col << ", " << row;
    }
    EXPECT_FALSE(Grid().GetText(0, row).isEmpty()) << row;
  }
  // The headings do not depend on the flag, so the empty column stays labelled.
  EXPECT_EQ(Grid().GetText(1, -2).toStdString(), "Representative");
}

// The summed monthly-mean error: master users only, on the year's side,
// months missing on either side left out.
TEST_F(RepresentativeYearComparisonTable, TotalMonthlyMeanErrorForMasterUsers) {
  const std::vector<float> source(12, 7.0f);
  std::vector<float> shifted(12, 7.1f);
  std::vector<float> oneMissing = shifted;
  // One case drops a month from the year and the other a different month from the source, so both
  // halves of the missing-value test are reached.
  oneMissing[4] = aeolyx_engine_lib::MissingValue;
  std::vector<float> sourceMissing = source;
  sourceMissing[9] = aeolyx_engine_lib::MissingValue;
  struct SCase {
    std::vector<float> source;
    std::vector<float> year;
    const char* text;
  };
  // Twelve differences of 0.1 add up to 1.20 and eleven to 1.10; the two decimals come from the WS
  // record.
  const std::vector<SCase> cases = {
      {source, source, "0.00"},
      {source, shifted, "1.20"},
      {source, oneMissing, "1.10"},
      {sourceMissing, shifted, "1.10"},
  };
  // Must precede the formatters built in the loop, or the seventh row would not exist.
  m_preferences.m_bMaster = true;
  for (const SCase& c : cases) {
    // The same record serves every case; each one overwrites all twelve months on both sides, so
    // nothing carries over.
    SRepresentativeYearColumnComparison& entry = m_pUnit->FindOrAddComparison("WS");
    SetMonthlyMeans(entry.m_SourceMonthly, c.source);
    SetMonthlyMeans(entry.m_RepresentativeMonthly, c.year);
    CGridFormatterRepresentativeYearComparison formatter(*m_pUnit);
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfRows(), 7);
    EXPECT_EQ(Grid().GetText(-1, 6).toStdString(), "Total MM error");
    EXPECT_EQ(Grid().GetText(1, 6).toStdString(), c.text);
    // The source column stays empty in this row, as the error is stated for the year alone.
    EXPECT_TRUE(Grid().GetText(0, 6).isEmpty());
  }
}

// A unit with nothing compared yet shows the headings alone.
TEST_F(RepresentativeYearComparisonTable, UnitWithoutComparisons) {
  // A separate workbook and unit, since the fixture's unit already has three records.
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, "Other", "2020-01-01T00:00:00Z", 6);
  CVizadivaRepresentativeYearComparison unit(*dataset.m_pDataFrame);
  CGridFormatterRepresentativeYearComparison formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetNumberOfColumns(), 0);
  EXPECT_EQ(Grid().GetText(-1, 1).toStdString(), "Valid time steps");
  // With no columns, the grid has no cell to read, so the formatter is asked directly. The cell is
  // stopped by the column range check, the heading by FindEntry returning null.
  EXPECT_TRUE(formatter.GetCellText(0, 0).isEmpty());
  EXPECT_TRUE(formatter.GetColumnHeadingText(0, 0).isEmpty());
}

}  // namespace
}  // namespace ui
