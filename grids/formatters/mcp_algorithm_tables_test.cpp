#include "grids/formatters/mcp_algorithm_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_distribution.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CMCPAlgorithmSettings;
using aeolyx_engine_lib::CMCPDivision;
using testing::CGridHost;
using testing::SCellCase;

constexpr platform::ColorRef kThinDivisionRed = platform::MakeColorRef(255, 0, 0);

// `count` pairs on the line slope x + intercept, x alternating between 1
// and 1.5, so that every fit is exact and every mean plain.
template <class TProperties>
void AddLine(TProperties& properties, const CMCPDivision& division, int count, float slope, float intercept) {
  for (int i = 0; i < count; ++i) {
    const float x = i % 2 == 0 ? 1.0f : 1.5f;
    properties.AddDataPoint(division, x, slope * x + intercept);
  }
}

class MCPAlgorithmTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  testing::CInstalledTablePreferences m_preferences;
  CGridHost<CGridFormattedData> m_host{700, 400};
};

// Two direction sectors and the division below the cutoff in two year
// divisions: sector 1 of the first year has 10 points, fewer than the 50 a
// fit of its own needs; the division below the cutoff has 5 and 0.
class MCPLinearTable : public MCPAlgorithmTables {
 protected:
  MCPLinearTable() {
    m_settings.m_nDirectionSectors = 2;
    m_settings.m_nYearDivisions = 2;
    m_settings.m_bUseCutoff = true;
    m_pProperties = std::make_unique<aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear>(m_settings);
    m_pProperties->SetUnits(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND),
                            aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::DEGREES_CELSIUS));
    AddLine(*m_pProperties, CMCPDivision(2, 0, 0, 0, false), 100, 2.0f, 1.0f);
    AddLine(*m_pProperties, CMCPDivision(2, 1, 0, 0, false), 10, 3.0f, 0.0f);
    AddLine(*m_pProperties, CMCPDivision(2, 2, 0, 0, true), 5, 1.5f, 0.0f);
    AddLine(*m_pProperties, CMCPDivision(2, 0, 1, 0, false), 60, 2.0f, 1.0f);
    AddLine(*m_pProperties, CMCPDivision(2, 1, 1, 0, false), 1000, 0.5f, 2.0f);
    m_pProperties->FitLeastSquares(false);
  }

  aeolyx_engine_lib::CMCPAlgorithmSettingsLinear m_settings;
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear> m_pProperties;
};

TEST_F(MCPLinearTable, DivisionRowsFallbackAndAllRow) {
  CGridFormatterMCPLinear formatter(m_settings, *m_pProperties);
  Grid().DisplayFormatter(formatter, false);
  // Sectors fastest, then the year division, and the All row.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  ASSERT_EQ(Grid().GetNumberOfRows(), 7);
  const auto& overall = m_pProperties->GetOverallFit().m_regression;
  const std::string overallIntercept = GetFixedNumberText(overall.m_fIntercept, 3).toStdString();
  const std::string overallSlope = GetFixedNumberText(overall.m_fSlope, 3).toStdString();
  const std::string weighted = GetFixedNumberText(m_pProperties->GetWeightedR2(), 3).toStdString();
  const auto& belowCutoff = m_pProperties->GetBelowCutoffFit().m_regression;
  const std::string belowSlope = GetFixedNumberText(belowCutoff.m_fSlope, 3).toStdString();
  ASSERT_NE(belowSlope, "1.500");
  ASSERT_EQ(belowCutoff.m_fIntercept, 0.0f);
  const std::string year0 = m_pProperties->GetYearDivisionLabel(0);
  const std::string year1 = m_pProperties->GetYearDivisionLabel(1);
  ASSERT_NE(year0, year1);
  const std::vector<SCellCase> cases = {
      {0, 0, "100"}, {1, 0, "1.000"}, {2, 0, "2.000"}, {3, 0, "1.000"},
      // Too few points: its own count, the overall line.
      {0, 1, "10"}, {1, 1, overallIntercept.c_str()}, {2, 1, overallSlope.c_str()},
      // Below the cutoff: the line through the origin, with few or no points.
      {0, 2, "5"}, {1, 2, "0.000"}, {2, 2, belowSlope.c_str()}, {0, 5, "0"}, {2, 5, belowSlope.c_str()},
      {0, 3, "60"}, {2, 3, "2.000"}, {0, 4, "1,000"}, {1, 4, "2.000"}, {2, 4, "0.500"},
      {0, 6, "1,175"}, {1, 6, ""}, {2, 6, ""}, {3, 6, weighted.c_str()},
      {-3, 0, year0.c_str()}, {-3, 3, year1.c_str()}, {-2, 0, "All Times"},
      {-1, 2, "Below cutoff"}, {-1, 5, "Below cutoff"}, {-3, 6, "All"}, {-2, 6, "All"}, {-1, 6, "All"},
      {0, -3, "Time"}, {0, -2, "Steps"}, {1, -3, "Best-fit"}, {1, -2, "Intercept"}, {2, -2, "Slope"},
      {3, -3, "R2"}, {1, -1, "(\u00b0C)"},
      {-3, -1, "Year Division and Sector"}, {-2, -1, "Year Division and Sector"}, {-1, -1, "Year Division and Sector"},
      {-1, -2, ""},
  };
  for (const SCellCase& c : cases) {
    const QString text = c.row < 0   ? formatter.GetColumnHeadingText(c.col, c.row + 3)
                         : c.col < 0 ? formatter.GetRowHeadingText(c.row, c.col + 3)
                                     : Grid().GetText(c.col, c.row);
    EXPECT_EQ(text.toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(formatter.GetCellText(4, 0), QString());
  EXPECT_EQ(formatter.GetCellText(0, 7), QString());

  // Only the thin row's fitted values are red, with black text; the All
  // row is highlighted throughout.
  for (int row = 0; row < 7; ++row) {
    for (int col = -3; col < 4; ++col) {
      platform::ColorRef back = formatter.m_crBackground;
      if (row == 6) {
        back = formatter.m_crHighlight;
      } else if (row == 1 && col >= 1) {
        back = kThinDivisionRed;
      }
      EXPECT_EQ(formatter.GetBackgroundColor(col, row), back) << col << ", " << row;
    }
    EXPECT_EQ(formatter.GetTextColor(1, row), platform::MakeColorRef(0, 0, 0)) << row;
  }
  EXPECT_FALSE(formatter.HasOwnFit(1));
  EXPECT_TRUE(formatter.HasOwnFit(5));

  const std::vector<std::pair<int, int>> widths = {{-3, 70}, {-2, 0}, {-1, 80}, {0, 50}, {1, 60}, {3, 40}, {4, 75}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  const std::vector<SCellRange> expected = {{1, -3, 2, -3}, {3, -3, 3, -1}, {-3, 0, -3, 2}, {-2, 0, -2, 2},
                                            {-3, 3, -3, 5}, {-2, 3, -2, 5}, {-3, 6, -1, 6}};
  EXPECT_EQ(ranges, expected);
}

// Which row-heading columns show and what the last heading row calls the
// scheme, by the dimensions divided.
TEST_F(MCPAlgorithmTables, DivisionSchemes) {
  struct Case {
    std::uint64_t sectors;
    std::uint64_t years;
    std::uint64_t times;
    int rows;
    int widths[3];  // columns -3, -2, -1
    const char* scheme;
  };
  const Case cases[] = {
      {1, 1, 1, 1, {0, 0, 0}, "no divisions"},
      {2, 1, 1, 3, {0, 0, 80}, "Sector"},
      {1, 1, 4, 5, {0, 70, 0}, "Time of Day"},
      {8, 4, 1, 33, {70, 0, 80}, "Year Division and Sector"},
      {1, 2, 2, 5, {70, 70, 0}, "Year & Time of Day Div."},
      {4, 1, 2, 9, {0, 70, 80}, "Time of Day and Sector"},
      {1, 3, 1, 4, {70, 0, 0}, "Year Division"},
      {2, 2, 2, 9, {70, 70, 80}, "Year, Time of Day, and Sector Division"},
  };
  for (const Case& c : cases) {
    CMCPAlgorithmSettings settings;
    settings.m_nDirectionSectors = c.sectors;
    settings.m_nYearDivisions = c.years;
    settings.m_nTimeOfDayDivisions = c.times;
    const aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio properties(settings);
    const CGridFormatterMCPBulkSpeedRatio formatter(settings, properties);
    EXPECT_EQ(formatter.GetNumberOfRows(), c.rows) << c.scheme;
    for (int col = -3; col < 0; ++col) {
      EXPECT_EQ(formatter.GetColumnWidth(col), c.widths[col + 3]) << c.scheme << " " << col;
      EXPECT_EQ(formatter.GetColumnHeadingText(col, 2).toStdString(), c.scheme) << col;
      EXPECT_EQ(formatter.GetColumnHeadingText(col, 1), QString()) << col;
    }
    // The speed-sort table names the scheme over the sector column only.
    const aeolyx_engine_lib::CMCPAlgorithmPropertiesSpeedSort sorted(settings);
    const CGridFormatterMCPSpeedSort speedSort(settings, sorted);
    EXPECT_EQ(speedSort.GetColumnHeadingText(-1, 2).toStdString(), c.scheme);
    EXPECT_EQ(speedSort.GetColumnHeadingText(-3, 2), QString());
    EXPECT_EQ(speedSort.GetColumnHeadingText(-2, 2), QString());
  }
  // Year divisions and sectors: each year's block of 8 rows merged, the
  // hidden time-of-day column in the same blocks.
  CMCPAlgorithmSettings settings;
  settings.m_nDirectionSectors = 8;
  settings.m_nYearDivisions = 4;
  const aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio properties(settings);
  const CGridFormatterMCPBulkSpeedRatio formatter(settings, properties);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  ASSERT_EQ(ranges.size(), 2u + 8u + 1u);
  EXPECT_EQ(ranges[2], (SCellRange{-3, 0, -3, 7}));
  EXPECT_EQ(ranges[3], (SCellRange{-2, 0, -2, 7}));
  EXPECT_EQ(ranges[8], (SCellRange{-3, 24, -3, 31}));
  EXPECT_EQ(ranges[10], (SCellRange{-3, 32, -1, 32}));
  EXPECT_EQ(formatter.GetAlignment(-1, 3), 4);
  EXPECT_EQ(formatter.GetAlignment(2, 3), 2);
  EXPECT_EQ(formatter.GetAlignment(2, -1), 36);

  // No sector entries: no rows.
  CMCPAlgorithmSettings none;
  none.m_nDirectionSectors = 0;
  const aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio empty(none);
  EXPECT_EQ(CGridFormatterMCPBulkSpeedRatio(none, empty).GetNumberOfRows(), 0);
}

// One undivided row of each method's fit, set as it is known.
TEST_F(MCPAlgorithmTables, FitsOfEachMethod) {
  CMCPAlgorithmSettings settings;
  const CMCPDivision cell(1, 0, 0, 0, false);

  aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio bulk(settings);
  AddLine(bulk, cell, 60, 1.2f, 0.0f);
  bulk.FitRatios();
  aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio zeroReference(settings);
  for (int i = 0; i < 60; ++i) {
    zeroReference.AddDataPoint(cell, 0.0f, 5.0f);
  }
  zeroReference.FitRatios();

  aeolyx_engine_lib::CMCPAlgorithmPropertiesVarianceRatio variance(settings);
  AddLine(variance, cell, 60, 2.0f, 1.0f);
  aeolyx_engine_lib::CMCPCurveFitVR vr;
  vr.m_fOnsiteMean = 3.59f;
  vr.m_fOnsiteSD = 0.35f;
  vr.m_fReferenceMean = 1.25f;
  vr.m_fReferenceSD = 0.25f;
  vr.m_line.m_fSlope = 2.0f;
  vr.m_line.m_fIntercept = 1.0f;
  vr.m_line.m_fR2 = 1.0f;
  ASSERT_TRUE(variance.SetFit(cell, vr));

  aeolyx_engine_lib::CMCPAlgorithmPropertiesSpeedSort sorted(settings);
  AddLine(sorted, cell, 60, 1.0f, 0.5f);
  aeolyx_engine_lib::CMCPCurveFitSS ss;
  ss.m_upper.m_fSlope = 1.0f;
  ss.m_upper.m_fIntercept = 0.5f;
  ss.m_upper.m_fR2 = 0.75f;
  ss.SetTransitionSpeed(4.25f);
  ASSERT_TRUE(sorted.SetFit(cell, ss));

  aeolyx_engine_lib::CMCPAlgorithmPropertiesWeibullFit weibull(settings);
  AddLine(weibull, cell, 60, 1.0f, 0.0f);
  aeolyx_engine_lib::CMCPCurveFitWeibull wf;
  wf.m_onsite = aeolyx_engine_lib::CWeibullDistribution(2.05f, 7.5f, 1);
  wf.m_reference = aeolyx_engine_lib::CWeibullDistribution(1.95f, 6.25f, 1);
  wf.m_fScale = 0.9871f;
  wf.m_fExponent = 1.0243f;
  wf.m_fR2 = 0.962f;
  wf.m_bMade = true;
  ASSERT_TRUE(weibull.SetFit(cell, wf));

  struct Case {
    std::unique_ptr<CGridFormatterMCP> formatter;
    std::vector<const char*> row;  // the one division row
    std::vector<int> widths;
    // No relation of its own: the fitted values in the thin division's red.
    bool thin = false;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<CGridFormatterMCPBulkSpeedRatio>(settings, bulk),
                   {"60", "1.50", "1.25", "1.200", "1.000"},
                   {50, 60, 60, 50, 40}});
  // A calm reference has no spread: no ratio of it is made (nor one of all
  // data), and its row counts the pairs alone.
  cases.push_back({std::make_unique<CGridFormatterMCPBulkSpeedRatio>(settings, zeroReference),
                   {"60", "", "", "", ""},
                   {50, 60, 60, 50, 40},
                   true});
  cases.push_back({std::make_unique<CGridFormatterMCPVarianceRatio>(settings, variance, false),
                   {"60", "3.59", "0.35", "1.25", "0.25", "1.000", "2.000", "1.000"},
                   {50, 40, 35, 40, 35, 50, 40, 40}});
  cases.push_back({std::make_unique<CGridFormatterMCPSpeedSort>(settings, sorted),
                   {"60", "0.500", "1.000", "0.750", "4.250"},
                   {50, 50, 45, 40, 50}});
  cases.push_back({std::make_unique<CGridFormatterMCPWeibullFit>(settings, weibull),
                   {"60", "2.05", "7.50", "1.95", "6.25", "0.987", "1.024", "0.962"},
                   {50, 35, 38, 35, 38, 45, 55, 40}});
  for (std::size_t t = 0; t < cases.size(); ++t) {
    CGridFormatterMCP& formatter = *cases[t].formatter;
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfColumns(), static_cast<int>(cases[t].row.size())) << t;
    ASSERT_EQ(Grid().GetNumberOfRows(), 1) << t;
    for (int col = 0; col < Grid().GetNumberOfColumns(); ++col) {
      EXPECT_EQ(Grid().GetText(col, 0).toStdString(), cases[t].row[static_cast<std::size_t>(col)])
          << t << ": " << col;
      EXPECT_EQ(formatter.GetColumnWidth(col), cases[t].widths[static_cast<std::size_t>(col)]) << t << ": " << col;
      EXPECT_EQ(formatter.GetBackgroundColor(col, 0),
                cases[t].thin && col > 0 ? kThinDivisionRed : formatter.m_crBackground)
          << t << ": " << col;
    }
    for (int col = -3; col < 0; ++col) {
      EXPECT_EQ(formatter.GetColumnWidth(col), 0) << t;
    }
  }

  // The uncertainty columns of the variance ratio: the intercept's standard
  // error, the RMS error over the root of the reference's sum of squares,
  // and the relative prediction uncertainty in percent.
  const CGridFormatterMCPVarianceRatio uncertain(settings, variance, true);
  ASSERT_EQ(uncertain.GetNumberOfColumns(), 11);
  const float squares = variance.GetReferenceSumOfSquares(cell);
  ASSERT_GT(squares, 0.0f);
  EXPECT_EQ(uncertain.GetCellText(8, 0), GetFixedNumberText(variance.GetInterceptStandardError(cell), 3));
  EXPECT_EQ(uncertain.GetCellText(9, 0),
            GetFixedNumberText(variance.GetRootMeanSquareError(cell) / std::sqrt(squares), 3));
  EXPECT_EQ(uncertain.GetCellText(10, 0),
            GetFixedNumberText(variance.GetRelativePredictionUncertainty(cell) * 100.0f, 1));
  EXPECT_EQ(uncertain.GetColumnHeadingText(10, 2), QStringLiteral("(%)"));
  EXPECT_EQ(uncertain.GetColumnWidth(10), 55);
  std::vector<SCellRange> ranges;
  uncertain.GetMergedCells(ranges);
  const std::vector<SCellRange> expected = {{1, -3, 2, -3}, {3, -3, 4, -3}, {5, -3, 6, -3}, {7, -3, 7, -1},
                                            {-3, 0, -3, 0}, {-2, 0, -2, 0}};
  EXPECT_EQ(ranges, expected);
}

// Each method's least pairs of a division: ten pairs, at least the
// settings' least per division (3), of which five lie above the speed
// sort's low-speed end (half their mean, at most 4 m/s), hold a relation
// of their own for a bulk speed ratio but none for the speed sort, whose
// table shows the sector as thin; thirty above it hold the speed sort's
// own. Four pairs of Weibull values are its least (a line of three is
// none) at a settings' least of 3.
TEST_F(MCPAlgorithmTables, ADivisionBelowItsMethodsLeastIsThinInItsTable) {
  CMCPAlgorithmSettings settings;
  settings.m_nDirectionSectors = 3;
  settings.m_nMinimumTimeStepsPerDivision = 3;
  aeolyx_engine_lib::CMCPAlgorithmPropertiesSpeedSort sorted(settings);
  aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio ratio(settings);
  aeolyx_engine_lib::CMCPAlgorithmPropertiesWeibullFit weibull(settings);
  const auto add = [&](const CMCPDivision& division, float reference) {
    sorted.AddDataPoint(division, reference, 1.1f * reference);
    ratio.AddDataPoint(division, reference, 1.1f * reference);
    weibull.AddDataPoint(division, reference, 1.1f * reference);
  };
  for (int i = 0; i < 30; ++i) {
    add(CMCPDivision(3, 0, 0, 0, false), 5.0f + 0.3f * static_cast<float>(i));
  }
  for (int i = 0; i < 10; ++i) {
    add(CMCPDivision(3, 1, 0, 0, false), i < 5 ? 1.5f : 10.0f + static_cast<float>(i));
  }
  for (int i = 0; i < 3; ++i) {
    add(CMCPDivision(3, 2, 0, 0, false), 6.0f + static_cast<float>(i));
  }
  const CGridFormatterMCPSpeedSort sortTable(settings, sorted);
  const CGridFormatterMCPBulkSpeedRatio ratioTable(settings, ratio);
  const CGridFormatterMCPWeibullFit weibullTable(settings, weibull);
  EXPECT_TRUE(sortTable.HasOwnFit(0));
  EXPECT_FALSE(sortTable.HasOwnFit(1));
  EXPECT_EQ(sortTable.GetBackgroundColor(1, 1), kThinDivisionRed);
  EXPECT_NE(sortTable.GetBackgroundColor(1, 0), kThinDivisionRed);
  EXPECT_TRUE(ratioTable.HasOwnFit(1));
  EXPECT_NE(ratioTable.GetBackgroundColor(1, 1), kThinDivisionRed);
  for (const CGridFormatterMCP* table :
       std::initializer_list<const CGridFormatterMCP*>{&sortTable, &ratioTable, &weibullTable}) {
    EXPECT_FALSE(table->HasOwnFit(2));
    EXPECT_EQ(table->GetBackgroundColor(1, 2), kThinDivisionRed);
  }
}

// Two sectors of 40 pairs, the second's onsite speeds all 0: its target
// distribution does not fit, so it holds no Weibull relation of its own
// and its row is thin, showing the relation of all data; the first keeps
// its own. Where all data's target is 0 too, no relation is made at all:
// the table shows no fitted figure, nor a weighted R2.
TEST_F(MCPAlgorithmTables, AWeibullDivisionOfNoDistributionIsThinInItsTable) {
  for (const bool allZero : {false, true}) {
    SCOPED_TRACE(allZero ? "every target 0" : "the second sector's target 0");
    aeolyx_engine_lib::CMCPAlgorithmWeibullFit method;
    method.m_iWeibullFitMethod = 1;
    std::unique_ptr<CMCPAlgorithmSettings> settings = method.GetSettings().Clone();
    settings->m_nDirectionSectors = 2;
    settings->m_nMinimumTimeStepsPerDivision = 8;
    method.SetSettings(*settings);
    aeolyx_engine_lib::CMCPAlgorithmPropertiesWeibullFit weibull(*settings);
    for (int i = 0; i < 40; ++i) {
      const float reference = 3.0f + 0.25f * static_cast<float>((7 * i) % 40);
      weibull.AddDataPoint(CMCPDivision(2, 0, 0, 0, false), reference, allZero ? 0.0f : 1.2f * reference + 0.5f);
      weibull.AddDataPoint(CMCPDivision(2, 1, 0, 0, false), reference, 0.0f);
    }
    for (const CMCPDivision& division :
         {CMCPDivision(2, -1, -1, -1, false), CMCPDivision(2, 0, 0, 0, false), CMCPDivision(2, 1, 0, 0, false)}) {
      ASSERT_TRUE(weibull.SetFit(division, method.FitDivisionCurve(weibull.GetDivisionData(division))));
    }
    const CGridFormatterMCPWeibullFit table(*settings, weibull);
    ASSERT_EQ(table.GetNumberOfRows(), 3);
    EXPECT_EQ(table.GetCellText(0, 1), QStringLiteral("40"));
    EXPECT_FALSE(table.HasOwnFit(1));
    EXPECT_EQ(table.GetBackgroundColor(5, 1), kThinDivisionRed);
    EXPECT_EQ(table.HasOwnFit(0), !allZero);
    const QString overallScale = GetFixedNumberText(weibull.GetOverallFit().m_fScale, 3);
    if (!allZero) {
      EXPECT_NE(table.GetBackgroundColor(5, 0), kThinDivisionRed);
      EXPECT_EQ(table.GetCellText(5, 1), overallScale);
      EXPECT_NE(table.GetCellText(5, 0), overallScale);
      EXPECT_FALSE(table.GetCellText(7, 2).isEmpty());
    } else {
      for (int row = 0; row < 3; ++row) {
        for (int col = 1; col < table.GetNumberOfColumns(); ++col) {
          EXPECT_TRUE(table.GetCellText(col, row).isEmpty()) << row << ", " << col;
        }
      }
    }
  }
}

}  // namespace
}  // namespace ui
