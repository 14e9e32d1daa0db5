#include "grids/formatters/effective_turbulence_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaTurbineSpacing;
using testing::CGridHost;
using testing::SCellCase;
using SpeedBin = CVizadivaTurbineSpacing::CSectorData::SSpeedBin;

class CEffectiveTurbulencePreferences final : public testing::CInstalledTablePreferences {
 public:
  std::int32_t GetDecimalsTI() const override { return 4; }
};

constexpr platform::ColorRef kRed = platform::MakeColorRef(252, 13, 27);
constexpr platform::ColorRef kYellow = platform::MakeColorRef(255, 255, 230);
constexpr platform::ColorRef kGreyText = platform::MakeColorRef(192, 192, 192);

// A bin of 1 m/s around the midpoint with its steps, mean TI (SD a tenth
// of it) and effective TI.
SpeedBin MakeBin(float midpoint, std::uint64_t count, float meanTI, float effectiveTI) {
  SpeedBin bin;
  bin.m_fLower = midpoint - 0.5f;
  bin.m_fUpper = midpoint + 0.5f;
  bin.m_fMidpoint = midpoint;
  bin.m_turbulence.m_nCount = count;
  bin.m_turbulence.m_fMean = meanTI;
  bin.m_turbulence.m_fSD = meanTI / 10.0f;
  bin.m_turbulence.m_NormalKeyTIs.m_fP90 = meanTI * 1.128f;
  bin.m_fCentreWakeTI = 0.3f;
  bin.m_fEffectiveTI = effectiveTI;
  bin.m_fPermittedAdditionalTI = 0.4f;
  bin.m_fMinimumSpacing = 3.25f;
  return bin;
}

// Bins at 6, 8 and 10 m/s; with the default settings (7 to 25 m/s, 1 %,
// category A+) the limit at 8 m/s is 0.18 x (0.75 + 5.6 / 8) = 0.2610.
// Sector 1 has the only exceeding effective TI (bin 2); every other high
// effective TI misses one condition: bin 1 lies below the speed range,
// sector 2 has no steps in bin 2, sector 3 stays just under the limit,
// sector 4's own midpoint of bin 2 lies above the range, and bin 3 holds
// 2 of 1,002 steps, fewer than 1 %.
class EffectiveTurbulenceTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  CVizadivaTurbineSpacing MakeUnit(bool withSettings, float exceedance = 0.0f) {
    CVizadivaTurbineSpacing unit;
    if (withSettings) {
      auto& frame = *aeolyx_engine_lib::testing::AddDataset(m_workbook, "M", "2020-01-01T00:00:00Z", 6).m_pDataFrame;
      unit.m_pSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing>(frame);
      unit.m_pSettings->m_fAllowableExceedance = exceedance;
    }
    unit.m_aSectors.resize(4);
    unit.m_aSectors[0].m_aSpeedBins = {MakeBin(6, 100, 0.1f, 0.9f), MakeBin(8, 300, 0.08f, 0.9f),
                                       MakeBin(10, 2, 0.07f, 0.9f)};
    unit.m_aSectors[1].m_aSpeedBins = {MakeBin(6, 100, 0.1f, 0.1f), MakeBin(8, 0, 0.0f, 0.9f),
                                       MakeBin(10, 0, 0.0f, 0.9f)};
    unit.m_aSectors[2].m_aSpeedBins = {MakeBin(6, 100, 0.1f, 0.1f), MakeBin(8, 200, 0.09f, 0.2609f),
                                       MakeBin(10, 0, 0.0f, 0.1f)};
    unit.m_aSectors[3].m_aSpeedBins = {MakeBin(6, 100, 0.1f, 0.1f), MakeBin(30, 100, 0.09f, 0.9f),
                                       MakeBin(10, 0, 0.0f, 0.1f), MakeBin(11, 0, 0.0f, 0.1f)};
    const float spacings[] = {2.0f, 2.5f, 12.345f, 7.0f};
    for (std::size_t s = 0; s < 4; ++s) {
      unit.m_aSectors[s].m_fSpacing = spacings[s];
    }
    unit.m_pAllSectors = std::make_unique<CVizadivaTurbineSpacing::CSectorData>();
    unit.m_pAllSectors->m_aSpeedBins = {MakeBin(6, 400, 0.1f, 0.0f), MakeBin(8, 600, 0.0812f, 0.0f),
                                        MakeBin(10, 2, 0.07f, 0.0f)};
    return unit;
  }

  std::string Label(int sector, const CGridFormatterEffectiveTurbulenceBySpeed& formatter) const {
    return aeolyx_engine_lib::GetSectorLabel(sector, 4, formatter.m_sectorLabelStyle);
  }

  CEffectiveTurbulencePreferences m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  CGridHost<CGridFormattedData> m_host{900, 300};
};

// Counts of a marker in the text.
int CountOf(const std::string& text, const std::string& marker) {
  int count = 0;
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(EffectiveTurbulenceTable, DetailedFormTextsAndTotals) {
  const CVizadivaTurbineSpacing unit = MakeUnit(true);
  CGridFormatterEffectiveTurbulenceBySpeed formatter(unit, true);
  Grid().DisplayFormatter(formatter, false);
  // The fewest bins of any sector, and the two total rows.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 11 + 9 * 4);
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  const std::string title0 = Label(0, formatter) + "   (d = 2)";
  const std::string title2 = Label(2, formatter) + "   (d = 12.3)";
  const std::vector<SCellCase> cases = {
      // Bins from the first sector, occurrences over all sectors.
      {0, 0, "6.0"}, {1, 0, "5.5"}, {2, 0, "6.5"}, {3, 0, "400"}, {3, 1, "600"}, {4, 1, "59.88"}, {4, 2, "0.20"},
      {5, 1, "0.0812"}, {6, 1, "0.0081"}, {7, 1, "0.0916"},
      // Thrust coefficient at most 1.
      {8, 0, "1.000"}, {8, 1, "0.875"}, {8, 2, "0.700"},
      // No exceedance: column 10 is the category's TI.
      {10, 1, "0.2610"}, {9, 1, "0.2610"},
      // A sector's cells, and those of a bin where it has no steps.
      {11, 1, "300"}, {12, 1, "50.00"}, {13, 1, "0.0800"}, {14, 1, "0.0080"}, {15, 1, "0.0902"}, {16, 1, "0.3000"},
      {17, 1, "0.9000"}, {18, 1, "0.4000"}, {19, 1, "3.250"},
      {20, 1, "0"}, {21, 1, "0.00"}, {22, 1, ""}, {26, 1, ""}, {28, 1, ""},
      // The totals: all occurrences, then each sector's count and share.
      {0, 3, "Total Occurrences"}, {3, 3, "1,002"}, {4, 3, "100.00"}, {5, 3, ""}, {10, 3, ""},
      {0, 4, "Sector Frequency (%)"}, {3, 4, ""}, {4, 4, ""},
      {11, 3, "402"}, {11, 4, "40.12"}, {20, 3, "100"}, {20, 4, "9.98"}, {29, 3, "300"}, {29, 4, "29.94"},
      {12, 3, ""}, {17, 4, ""},
      {-1, 0, "1"}, {-1, 2, "3"}, {-1, 3, ""}, {-1, -1, "Bin"}, {-1, -4, ""},
      {0, -4, "Speed Bins"}, {0, -3, "Midpoint"}, {0, -2, ""}, {0, -1, "(m/s)"}, {1, -3, "Endpoints"},
      {3, -3, "All Sectors"}, {5, -4, "All Sectors"}, {8, -1, "Coeff."}, {9, -4, "IEC Category A+"},
      {10, -3, "Representative"}, {10, -1, ""},
      {11, -4, title0.c_str()}, {11, -3, "This Sector"}, {16, -3, "Centre-"}, {17, -3, "Effective"},
      {19, -1, "Spacing"}, {29, -4, title2.c_str()},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(formatter.GetCellText(10, 5), QString());
  EXPECT_EQ(formatter.GetCellText(47, 0), QString());
  // A bin's midpoint and edges, the thrust coefficient and the category's
  // TI stand without data; the TI of the steps and the totals do not.
  for (int col = 0; col < Grid().GetNumberOfColumns(); ++col) {
    const bool ofTheBin = col <= 2 || col == 8 || col == 9 || col == 10;
    EXPECT_EQ(Grid().RestsOnTheSelection(col, 1), !ofTheBin) << col;
    EXPECT_TRUE(Grid().RestsOnTheSelection(col, 3)) << col;
  }
  // Occurrences are counts, of each bin and in all; the sectors' shares of
  // them, written in the occurrences columns, are not.
  for (const auto& [col, row, bCount] :
       {std::tuple{3, 1, true}, std::tuple{3, 3, true}, std::tuple{11, 1, true}, std::tuple{11, 3, true},
        std::tuple{11, 4, false}, std::tuple{29, 4, false}, std::tuple{4, 1, false}, std::tuple{12, 1, false}}) {
    EXPECT_EQ(Grid().IsCountOfTheSelection(col, row), bCount) << col << ", " << row;
  }
  EXPECT_EQ(formatter.GetAlignment(0, 3), 1);
  EXPECT_EQ(formatter.GetAlignment(0, 2), 34);
  EXPECT_EQ(formatter.GetAlignment(11, 4), 34);

  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  const std::vector<SCellRange> expected = {
      {0, -4, 4, -4},   {9, -4, 10, -4},  {5, -4, 7, -4},   {1, -3, 2, -3},   {3, -3, 4, -3},
      {11, -4, 19, -4}, {11, -3, 12, -3}, {20, -4, 28, -4}, {20, -3, 21, -3}, {29, -4, 37, -4},
      {29, -3, 30, -3}, {38, -4, 46, -4}, {38, -3, 39, -3}, {0, 3, 2, 3},     {0, 4, 2, 4},
  };
  ASSERT_EQ(ranges.size(), expected.size());
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    EXPECT_EQ(ranges[i], expected[i]) << i;
  }
}

// Which columns each form shows; the HTML table leaves the others out.
TEST_F(EffectiveTurbulenceTable, EachFormShowsItsColumns) {
  const CVizadivaTurbineSpacing unit = MakeUnit(true);
  struct Case {
    bool details;
    std::vector<int> widths;  // columns 0 to 10, then a sector's nine
    int rows;
  };
  const Case cases[] = {
      {true, {60, 50, 50, 70, 60, 50, 60, 85, 50, 0, 105, 70, 0, 0, 0, 0, 50, 60, 0, 0}, 5},
      {false, {70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 105, 0, 0, 0, 0, 0, 0, 60, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    const CGridFormatterEffectiveTurbulenceBySpeed formatter(unit, c.details);
    EXPECT_EQ(formatter.GetColumnWidth(-1), 45);
    int visible = 0;
    for (int col = 0; col < formatter.GetNumberOfColumns(); ++col) {
      const int expected = c.widths[static_cast<std::size_t>(col < 11 ? col : 11 + (col - 11) % 9)];
      EXPECT_EQ(formatter.GetColumnWidth(col), expected) << c.details << " " << col;
      visible += expected > 0 ? 1 : 0;
    }
    ASSERT_EQ(formatter.GetNumberOfRows(), c.rows);
    const std::string html = formatter.GetHTMLTable(8);
    // Every bin row writes each visible column; the labels of the total
    // rows cover two of them.
    const int bins = 3;
    EXPECT_EQ(CountOf(html, "<td class='data'"), bins * visible + (c.rows - bins) * (visible - 2)) << c.details;
    // A sector's mean TI is a hidden column in both forms.
    EXPECT_EQ(formatter.GetCellText(13, 1), QStringLiteral("0.0800"));
    EXPECT_EQ(html.find(">0.0800<"), std::string::npos) << c.details;
    EXPECT_EQ(html.find(">0.9000<") != std::string::npos, true) << c.details;
  }

  CGridFormatterEffectiveTurbulenceBySpeed compact(unit, false);
  Grid().DisplayFormatter(compact, false);
  const std::string label1 = Label(1, compact);
  const std::vector<SCellCase> headings = {
      {0, -4, "Speed"}, {0, -3, "Bin"}, {0, -2, "Midpoint"}, {0, -1, "(m/s)"},
      {11, -4, "Effective TI"}, {17, -3, "Sector"}, {17, -1, "d = 2"}, {26, -2, label1.c_str()}, {26, -1, "d = 2.5"},
      {16, -3, ""}, {18, -3, ""}, {19, -1, ""}, {11, -3, "This Sector"},
  };
  for (const SCellCase& c : headings) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  std::vector<SCellRange> ranges;
  compact.GetMergedCells(ranges);
  ASSERT_EQ(ranges.size(), 6u);
  EXPECT_EQ(ranges.back(), (SCellRange{11, -4, 46, -4}));
}

// The category column shows, and the permitted TI is raised, only for a
// real exceedance in the detailed form.
TEST_F(EffectiveTurbulenceTable, CategoryAndPermittedTIColumns) {
  struct Case {
    float exceedance;
    bool details;
    int categoryWidth;
    int permittedWidth;
    const char* heading;
    const char* permitted;  // bin 2, 8 m/s
  };
  const Case cases[] = {
      {0.0f, true, 0, 105, "", "0.2610"},
      {10.0f, true, 90, 90, "+10%", "0.2871"},
      {10.0f, false, 0, 105, "+10%", "0.2871"},
      {0.00005f, true, 0, 105, "", "0.2610"},
      {-10.0f, true, 90, 90, "-10%", "0.2349"},
  };
  for (const Case& c : cases) {
    const CVizadivaTurbineSpacing unit = MakeUnit(true, c.exceedance);
    const CGridFormatterEffectiveTurbulenceBySpeed formatter(unit, c.details);
    EXPECT_EQ(formatter.GetColumnWidth(9), c.categoryWidth) << c.exceedance << " " << c.details;
    EXPECT_EQ(formatter.GetColumnWidth(10), c.permittedWidth) << c.exceedance << " " << c.details;
    EXPECT_EQ(formatter.GetColumnHeadingText(10, 3).toStdString(), c.heading) << c.exceedance;
    EXPECT_EQ(formatter.GetCellText(9, 1), QStringLiteral("0.2610")) << c.exceedance;
    EXPECT_EQ(formatter.GetCellText(10, 1).toStdString(), c.permitted) << c.exceedance;
  }
  // Category B: Iref 0.14, also in the heading.
  CVizadivaTurbineSpacing unit = MakeUnit(true, 10.0f);
  unit.m_pSettings->m_eIECCategory = aeolyx_engine_lib::EIECTurbulenceCategory::B;
  const CGridFormatterEffectiveTurbulenceBySpeed formatter(unit, true);
  EXPECT_EQ(formatter.GetColumnHeadingText(9, 0), QStringLiteral("IEC Category B"));
  EXPECT_EQ(formatter.GetCellText(9, 1), QStringLiteral("0.2030"));
  EXPECT_EQ(formatter.GetCellText(10, 1), QStringLiteral("0.2233"));
}

// Red only for sector 1's effective TI of bin 2, yellow across the bins of
// the speed range, the highlight on the totals, even sectors a shade
// darker in the detailed form; grey text for the sector figures of the
// rare bin 3, its occurrences excepted.
TEST_F(EffectiveTurbulenceTable, MarksExceedingRangeAndRareBins) {
  const CVizadivaTurbineSpacing unit = MakeUnit(true);
  for (const bool details : {true, false}) {
    const CGridFormatterEffectiveTurbulenceBySpeed formatter(unit, details);
    for (int col = 0; col < formatter.GetNumberOfColumns(); ++col) {
      const int sector = col >= 11 ? (col - 11) / 9 : -1;
      const int position = col >= 11 ? (col - 11) % 9 : -1;
      for (int row = 0; row < formatter.GetNumberOfRows(); ++row) {
        platform::ColorRef back = formatter.m_crBackground;
        if (row >= 3) {
          back = formatter.m_crHighlight;
        } else if (col == 17 && row == 1) {
          back = kRed;
        } else if (row >= 1) {
          back = kYellow;
        }
        if (details && sector >= 0 && sector % 2 == 0) {
          back = DarkenColor(back, 6);
        }
        EXPECT_EQ(formatter.GetBackgroundColor(col, row), back) << details << " " << col << ", " << row;
        const bool grey = row == 2 && position >= 1;
        EXPECT_EQ(formatter.GetTextColor(col, row), grey ? kGreyText : formatter.m_crText)
            << details << " " << col << ", " << row;
      }
    }
  }
  // A raised limit takes the red away.
  const CVizadivaTurbineSpacing lenient = MakeUnit(true, 300.0f);
  EXPECT_FALSE(CGridFormatterEffectiveTurbulenceBySpeed(lenient, true).IsExceedingEffectiveTI(17, 1));
}

TEST_F(EffectiveTurbulenceTable, WithoutSettingsOrSectors) {
  const CVizadivaTurbineSpacing unit = MakeUnit(false);
  const CGridFormatterEffectiveTurbulenceBySpeed formatter(unit, true);
  EXPECT_EQ(formatter.GetColumnHeadingText(9, 0), QStringLiteral("IEC Category A+"));
  EXPECT_EQ(formatter.GetColumnWidth(9), 0);
  EXPECT_EQ(formatter.GetColumnWidth(10), 105);
  EXPECT_EQ(formatter.GetColumnHeadingText(10, 3), QString());
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(formatter.GetCellText(9, row), QStringLiteral("0.1800")) << row;
    EXPECT_EQ(formatter.GetCellText(10, row), QStringLiteral("0.1800")) << row;
    for (int col = 0; col < formatter.GetNumberOfColumns(); ++col) {
      const platform::ColorRef back = col >= 11 && (col - 11) / 9 % 2 == 0 ? DarkenColor(formatter.m_crBackground, 6)
                                                                            : formatter.m_crBackground;
      EXPECT_EQ(formatter.GetBackgroundColor(col, row), back) << col << ", " << row;
      EXPECT_EQ(formatter.GetTextColor(col, row), formatter.m_crText) << col << ", " << row;
    }
  }

  const CVizadivaTurbineSpacing empty;
  for (const bool details : {true, false}) {
    CGridFormatterEffectiveTurbulenceBySpeed noSectors(empty, details);
    Grid().DisplayFormatter(noSectors, false);
    EXPECT_EQ(Grid().GetNumberOfColumns(), 11);
    ASSERT_EQ(Grid().GetNumberOfRows(), details ? 2 : 0);
    for (int row = 0; row < Grid().GetNumberOfRows(); ++row) {
      for (int col = 0; col < 11; ++col) {
        EXPECT_EQ(Grid().GetText(col, row), QString()) << col << ", " << row;
      }
    }
    EXPECT_NE(noSectors.GetHTMLTable(8).find("</table>"), std::string::npos);
  }
}

// The demo mast's primary speed and direction: occurrences summed over the
// sectors, each sector's share of the steps, and red in exactly the
// sectors the unit itself finds noncompliant.
TEST_F(EffectiveTurbulenceTable, OnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataFrame& frame = *workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  // Turbines one rotor diameter apart, so that some sectors fail.
  aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing settings(frame);
  settings.m_bFixedSpacing = true;
  settings.m_fFixedSpacing = 1.0f;
  CVizadivaTurbineSpacing unit;
  ASSERT_TRUE(unit.GenerateTurbineSpacing(frame, settings));
  ASSERT_GT(unit.GetNumberOfNoncompliantSectors(), 0u);
  ASSERT_LT(unit.GetNumberOfNoncompliantSectors(), unit.m_aSectors.size());
  CGridFormatterEffectiveTurbulenceBySpeed formatter(unit, true);
  Grid().DisplayFormatter(formatter, false);
  const int bins = static_cast<int>(unit.GetNumberOfSpeedBins());
  ASSERT_EQ(Grid().GetNumberOfRows(), bins + 2);
  std::uint64_t all = 0;
  for (int row = 0; row < bins; ++row) {
    std::uint64_t occurrences = 0;
    for (const auto& sector : unit.m_aSectors) {
      occurrences += sector.m_aSpeedBins[static_cast<std::size_t>(row)].m_turbulence.m_nCount;
    }
    all += occurrences;
    EXPECT_EQ(Grid().GetText(3, row), GetCountText(occurrences)) << row;
  }
  ASSERT_GT(all, 0u);
  EXPECT_EQ(Grid().GetText(3, bins), GetCountText(all));
  double shares = 0.0;
  for (std::size_t s = 0; s < unit.m_aSectors.size(); ++s) {
    const int first = 11 + 9 * static_cast<int>(s);
    EXPECT_EQ(Grid().GetText(first, bins), GetCountText(unit.GetSectorOccurrences(s)));
    shares += Grid().GetText(first, bins + 1).toDouble();
    bool red = false;
    for (int row = 0; row < bins; ++row) {
      red = red || formatter.IsExceedingEffectiveTI(first + 6, row);
    }
    EXPECT_EQ(red, unit.m_aSectors[s].IsNoncompliant(unit)) << s;
  }
  EXPECT_NEAR(shares, 100.0, 0.01 * static_cast<double>(unit.m_aSectors.size()));
}

}  // namespace
}  // namespace ui
