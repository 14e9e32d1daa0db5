#include "grids/formatters/turbine_spacing_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaTurbineSpacing;
using testing::CGridHost;
using testing::SCellCase;

class CSpacingTablePreferences final : public testing::CInstalledTablePreferences {
 public:
  std::int32_t GetDecimalsTI() const override { return 4; }
};

using SpeedBin = CVizadivaTurbineSpacing::CSectorData::SSpeedBin;

// A speed bin around the midpoint with its steps and effective TI.
SpeedBin MakeSpacingBin(float midpoint, std::uint64_t count, float effectiveTI) {
  SpeedBin bin;
  bin.m_fLower = midpoint - 0.5f;
  bin.m_fUpper = midpoint + 0.5f;
  bin.m_fMidpoint = midpoint;
  bin.m_turbulence.m_nCount = count;
  bin.m_fEffectiveTI = effectiveTI;
  return bin;
}

class TurbineSpacingTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  // Four sectors: 1 compliant, 2 with an effective TI far above any limit
  // in a bin of the speed range, 3 without speed bins (and without a
  // representative TI: an empty cell, not the missing value), 4 above the
  // limit only outside the speed range.
  CVizadivaTurbineSpacing MakeUnit(bool withSettings) {
    CVizadivaTurbineSpacing unit;
    if (withSettings) {
      auto& frame = *aeolyx_engine_lib::testing::AddDataset(m_workbook, "M", "2020-01-01T00:00:00Z", 6).m_pDataFrame;
      unit.m_pSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing>(frame);
    }
    unit.m_aSectors.resize(4);
    unit.m_aSectors[0].m_aSpeedBins = {MakeSpacingBin(8.0f, 1000, 0.05f), MakeSpacingBin(9.0f, 234, 0.05f)};
    unit.m_aSectors[1].m_aSpeedBins = {MakeSpacingBin(8.0f, 500, 0.9f), MakeSpacingBin(9.0f, 10, 0.05f)};
    unit.m_aSectors[3].m_aSpeedBins = {MakeSpacingBin(3.0f, 700, 0.9f)};
    unit.m_aSectors[0].m_allSpeeds.m_NormalKeyTIs.m_fP90 = 0.1f;
    unit.m_aSectors[1].m_allSpeeds.m_NormalKeyTIs.m_fP90 = 0.12345f;
    unit.m_aSectors[0].m_fSpacing = 7.0f;
    unit.m_aSectors[1].m_fSpacing = 12.26f;
    return unit;
  }

  CSpacingTablePreferences m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  CGridHost<CGridFormattedData> m_host{700, 300};
};

TEST_F(TurbineSpacingTable, SectorsWithTheirComplianceMarked) {
  const CVizadivaTurbineSpacing unit = MakeUnit(true);
  CGridFormatterTurbineSpacingBySector formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  const std::string north = aeolyx_engine_lib::GetSectorLabel(0, 4, formatter.m_sectorLabelStyle);
  const std::vector<SCellCase> cases = {
      {0, 0, north.c_str()}, {1, 0, "1,234"}, {2, 0, "0.1000"}, {3, 0, "7.0"}, {4, 0, "yes"},
      {1, 1, "510"}, {2, 1, "0.1235"}, {3, 1, "12.3"}, {4, 1, "no"},
      // No step: no spacing found (it read 2.0, the search's start).
      {1, 2, "0"}, {2, 2, ""}, {3, 2, ""}, {4, 2, "yes"}, {4, 3, "yes"},
      {-1, 0, "1"}, {-1, 3, "4"}, {-1, -1, "Sector"}, {-1, -4, ""},
      {0, -4, "Sector"}, {0, -3, "Midpoint"}, {1, -1, "Sector"}, {2, -2, "TI"}, {3, -1, "diameters)"},
      {4, -4, "Compliant"}, {4, -1, "Sector?"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Red only in the spacing and verdict of the failing sector.
  const platform::ColorRef red = platform::MakeColorRef(252, 13, 27);
  for (int col = 0; col < 5; ++col) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(Grid().GetCell(col, row).GetBackColor(), row == 1 && col >= 3 ? red : formatter.m_crBackground)
          << col << ", " << row;
    }
  }
  EXPECT_EQ(formatter.GetColumnWidth(-1), 40);
  EXPECT_EQ(formatter.GetColumnWidth(2), 90);
  EXPECT_EQ(formatter.GetColumnWidth(4), 80);

  // Without settings nothing is judged.
  const CVizadivaTurbineSpacing unjudged = MakeUnit(false);
  const CGridFormatterTurbineSpacingBySector plain(unjudged);
  EXPECT_EQ(plain.GetCellText(4, 1), QStringLiteral("yes"));
  EXPECT_EQ(plain.GetBackgroundColor(3, 1), plain.m_crBackground);
}

// A bin that counts but whose speeds no step with a valid direction
// reached has no ambient TI, so no effective TI: the sector's compliance
// and spacing are not known (it read "yes" at the search's start) unless
// another bin fails.
TEST_F(TurbineSpacingTable, ABinWithoutAmbientTILeavesItsSectorUnjudged) {
  CVizadivaTurbineSpacing unit = MakeUnit(true);
  unit.m_aSectors[0].m_aSpeedBins[0].m_fEffectiveTI = aeolyx_engine_lib::MissingValue;
  unit.m_aSectors[0].m_fSpacing = 2.0f;
  unit.m_aSectors[1].m_aSpeedBins[1].m_fEffectiveTI = aeolyx_engine_lib::MissingValue;
  unit.m_aSectors[3].m_aSpeedBins[0].m_fEffectiveTI = aeolyx_engine_lib::MissingValue;
  struct SCase {
    bool bFixed;
    std::vector<SCellCase> aCells;
  };
  const SCase cases[] = {
      // Searched: no spacing found where the verdict is not known; a failing
      // bin fails its sector whatever the others; a bin outside the speed
      // range does not count.
      {false, {{3, 0, ""}, {4, 0, "n/a"}, {3, 1, "12.3"}, {4, 1, "no"}, {4, 2, "yes"}, {4, 3, "yes"}}},
      // A fixed spacing is the user's and shows; its verdict is not known.
      {true, {{3, 0, "2.0"}, {4, 0, "n/a"}, {4, 1, "no"}}},
  };
  for (const SCase& c : cases) {
    unit.m_pSettings->m_bFixedSpacing = c.bFixed;
    const CGridFormatterTurbineSpacingBySector formatter(unit);
    for (const SCellCase& cell : c.aCells) {
      EXPECT_EQ(formatter.GetCellText(cell.col, cell.row).toStdString(), cell.text)
          << c.bFixed << ": " << cell.col << ", " << cell.row;
    }
    EXPECT_EQ(formatter.GetBackgroundColor(4, 0), formatter.m_crBackground);
  }
}

// The demo mast's primary speed and direction: each sector's occurrences
// are its speed bins' steps.
TEST_F(TurbineSpacingTable, OnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataFrame& frame = *workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  CVizadivaTurbineSpacing unit;
  ASSERT_TRUE(unit.GenerateTurbineSpacing(frame, aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing(frame)));
  CGridFormatterTurbineSpacingBySector formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(unit.m_aSectors.size()));
  std::uint64_t total = 0;
  for (std::size_t s = 0; s < unit.m_aSectors.size(); ++s) {
    std::uint64_t occurrences = 0;
    for (const SpeedBin& bin : unit.m_aSectors[s].m_aSpeedBins) {
      occurrences += bin.m_turbulence.m_nCount;
    }
    total += occurrences;
    EXPECT_EQ(Grid().GetText(1, static_cast<int>(s)), GetCountText(occurrences));
    EXPECT_EQ(Grid().GetText(4, static_cast<int>(s)),
              unit.m_aSectors[s].IsNoncompliant(unit) ? QStringLiteral("no") : QStringLiteral("yes"));
  }
  EXPECT_GT(total, 0u);
}

}  // namespace
}  // namespace ui
