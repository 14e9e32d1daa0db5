/*
 * Pins the fixed answers that the statistics units give about which columns, bins and filters they
 * use, then the dirty flag, the column tests and the unit defaults. AnswersOf turns the
 * virtual-style queries of one unit into an array, so a whole unit is compared with a single row
 * of truth values. The base class serves as the reference row from which derived units depart.
 */
#include "engine/analysis/statistics/base/vizadiva.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using Answers = std::array<bool, 14>;

// The fixed answers in the order the tables window reads them.
Answers AnswersOf(const CVizadivaDiscerning& unit) {
  // The position in this list is the meaning of each F or T in the expected rows; moving a call
  // means moving that column in every row.
  return {unit.UsesDataColumn(),        unit.UsesBinColumn(),       unit.UsesDirectionSectors(),
          unit.UsesBinSettings(),       unit.CanCombineYears(),     unit.UsesFlagFilter(),
          unit.AllowsMonthFilter(),     unit.AllowsTimeOfDayFilter(), unit.AllowsYearFilter(),
          unit.UsesMonth(),             unit.AllowsDateRangeFilter(), unit.AllowsDataFilter(),
          unit.AllowsRequireValidData(), unit.IsAvailableForWorkbook(CWorkbook())};
}

TEST(Vizadiva, FixedAnswersOfTheBuiltUnits) {
  constexpr bool F = false;
  constexpr bool T = true;
  const CVizadivaDiscerning base;
  const CVizadivaPeriodStats periods(CVizadivaPeriodStats::MONTHS);
  const CVizadivaPeriodStatsAnnual annual;
  const CVizadivaFlaggedData flagged;
  EXPECT_EQ(AnswersOf(base), (Answers{F, F, F, F, F, T, T, T, T, F, T, T, T, T}));
  EXPECT_EQ(AnswersOf(periods), (Answers{F, F, F, F, F, T, T, T, T, F, T, T, T, T}));
  // Departs from the base in three places: it uses a data column, and it refuses the month and
  // year filters.
  EXPECT_EQ(AnswersOf(annual), (Answers{T, F, F, F, F, T, F, T, F, F, T, T, T, T}));
  // The one departure from the base is the sixth answer, the flag filter.
  EXPECT_EQ(AnswersOf(flagged), (Answers{F, F, F, F, F, F, T, T, T, F, T, T, T, T}));
  // The cast gives both pointers one type; a braced list of two pointer types would not deduce.
  for (const CVizadivaDiscerning* unit : {&base, static_cast<const CVizadivaDiscerning*>(&annual)}) {
    EXPECT_FALSE(unit->OffersConcurrencyRequirement());
    EXPECT_FALSE(unit->AllowsConcurrencyWithinDataset());
    EXPECT_EQ(unit->GetBinWidth(), 0.0f);
    EXPECT_EQ(unit->GetFirstBinEdge(), 0.0f);
  }
}

TEST(Vizadiva, DirtyUntilClearedAndCopiedWithTheUnit) {
  CVizadivaDiscerning unit;
  EXPECT_TRUE(unit.IsDirty());
  unit.SetDirty(false);
  // Copied after clearing, since a copy that started afresh would be dirty again.
  const CVizadivaDiscerning copy(unit);
  EXPECT_FALSE(copy.IsDirty());
  CWorkbook workbook;
  EXPECT_FALSE(unit.Generate(workbook, CVizadivaSettings()));
}

TEST(Vizadiva, ColumnTestsAskTheWorkbook) {
  CWorkbook workbook;
  CDataset& dataset = testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", 3);
  testing::AddColumn(*dataset.m_pDataFrame, "WS80", 3, 1, 80.0f);
  const CVizadivaDiscerning unit;
  EXPECT_TRUE(unit.AcceptsDataColumn(workbook, TriKey("Mast", "", "WS80")));
  EXPECT_TRUE(unit.AcceptsBinColumn(workbook, TriKey("Mast", "", "WS80")));
  // Here the dataset exists and the column does not; the next check has the dataset itself absent.
  EXPECT_FALSE(unit.AcceptsDataColumn(workbook, TriKey("Mast", "", "WS60")));
  EXPECT_FALSE(unit.AcceptsBinColumn(workbook, TriKey("Other", "", "WS80")));
}

TEST(Vizadiva, UnitBaseStartsUnset) {
  const CVizadivaUnitBase units;
  EXPECT_EQ(units.m_iUnits, 0);
  EXPECT_TRUE(units.m_sUnitsLabel.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
