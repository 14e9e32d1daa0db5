#include "engine/editing/modifications/extrapolation/shear_parameter_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/editing/modifications/extrapolation/shear_parameter_test_helpers.h"
#include "engine/editing/modifications/extrapolation/ve_settings_type_base.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using Lookup = ELookupTableType;
constexpr float kNoTableValue = CShearParameterSource::NoValue;

using testing::SectorTable;

// Hour (or month) k of the table holds the sector values plus k.
template <class TTable>
TTable SectorTablesByTime(std::size_t divisions, const std::vector<float>& values) {
  TTable table;
  for (std::size_t k = 0; k < divisions; ++k) {
    std::vector<float> shifted = values;
    for (float& v : shifted) {
      v += static_cast<float>(k);
    }
    table.m_aTables[k] = SectorTable(shifted);
  }
  table.SetState(0);
  return table;
}

// Fills every table it is asked for with a value of its own, counting the
// requests; with `fills` false it leaves them as they are (outdated).
class CCountingOwner final : public IVESettingsTypeBase {
 public:
  void ComputeShearParameterConstant(float& constant, const CDataFrame&, std::size_t index) override {
    ++m_nRequests;
    constant = 0.25f + static_cast<float>(index);
  }
  void ComputeShearParametersByMonth(CVizadivaShearParameterByMonth& table, const CDataFrame&, std::size_t) override {
    Fill(table, 0.1f);
  }
  void ComputeShearParametersByHour(CVizadivaShearParameterByHour& table, const CDataFrame&, std::size_t) override {
    Fill(table, 0.2f);
  }
  void ComputeShearParametersBySector(CVizadivaShearParameterBySector& table, const CDataFrame&,
                                      std::size_t) override {
    ++m_nRequests;
    if (m_bFills) {
      table = SectorTable({0.3f, 0.31f, 0.32f, 0.33f});
    }
  }
  void ComputeShearParametersByMonthAndHour(CVizadivaShearParameterByMonthAndHour& table, const CDataFrame&,
                                            std::size_t) override {
    Fill(table, 0.4f);
  }
  void ComputeShearParametersBySectorAndMonth(CVizadivaShearParameterBySectorAndMonth&, const CDataFrame&,
                                              std::size_t) override {
    ++m_nRequests;
  }
  void ComputeShearParametersBySectorAndHour(CVizadivaShearParameterBySectorAndHour&, const CDataFrame&,
                                             std::size_t) override {
    ++m_nRequests;
  }

  bool m_bFills = true;
  int m_nRequests = 0;

 private:
  template <class TTable>
  void Fill(TTable& table, float value) {
    ++m_nRequests;
    if (m_bFills) {
      table.SetAllValues(value);
    }
  }
};

TEST(ShearParameterSource, SectorOfADirection) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float direction;
    std::size_t sectors;
    std::size_t sector;
  } cases[] = {
      {0.0f, 16, 0},      {11.24f, 16, 0},     {11.25f, 16, 1},  {349.0f, 16, 0},  {348.7f, 16, 15},
      {180.0f, 16, 8},    {360.0005f, 16, 0},  {360.0f, 4, 0},   {360.001f, 16, 0}, {400.0f, 16, 0},
      {-0.5f, 16, 0},     {nan, 16, 0},        {46.0f, 4, 1},    {225.0f, 8, 5},    {314.0f, 4, 3},
      {100.0f, 0, 0},     {200.0f, 1, 0},      {29.9f, 12, 1},   {15.0f, 12, 1},    {14.99f, 12, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CShearParameterSource::SectorOfDirection(c.direction, c.sectors), c.sector)
        << c.direction << " of " << c.sectors;
  }
}

// Tables the user typed in, one of each type.
class TimeStepLookup : public ::testing::Test {
 protected:
  TimeStepLookup() {
    m_source.m_bUserSpecified = true;
    m_source.SetShearParameterConstant(0.143f);
    CVizadivaShearParameterByMonth months;
    months.m_afValues = {0.0f, 0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.10f};  // no December
    months.SetState(0);
    m_source.SetShearParametersByMonth(months);
    CVizadivaShearParameterByHour hours;
    for (std::size_t h = 0; h < 24; ++h) {
      hours.m_afValues[h] = 1.0f + static_cast<float>(h);
    }
    hours.SetState(0);
    m_source.SetShearParametersByHour(hours);
    CVizadivaShearParameterByMonthAndHour monthsAndHours;
    monthsAndHours.m_aTables.assign(3, hours);  // January to March only
    monthsAndHours.m_aTables[2].SetAllValues(7.5f);
    monthsAndHours.SetState(0);
    m_source.SetShearParametersByMonthAndHour(monthsAndHours);
    m_source.SetShearParametersBySector(SectorTable({10.0f, 11.0f, 12.0f, 13.0f}));
    m_source.SetShearParametersBySectorTS(SectorTable({20.0f, 21.0f}));
    m_source.SetShearParametersBySectorAndMonth(
        SectorTablesByTime<CVizadivaShearParameterBySectorAndMonth>(12, {30.0f, 31.0f, 32.0f, 33.0f}));
    m_source.SetShearParametersBySectorAndHour(
        SectorTablesByTime<CVizadivaShearParameterBySectorAndHour>(24, {40.0f, 41.0f, 42.0f, 43.0f}));
    m_source.SetShearParametersBySectorAndHourTS(
        SectorTablesByTime<CVizadivaShearParameterBySectorAndHour>(24, {50.0f, 51.0f, 52.0f, 53.0f, 54.0f, 55.0f,
                                                                   56.0f, 57.0f}));
  }

  CDataFrame m_frame;
  CShearParameterSource m_source;
};

TEST_F(TimeStepLookup, ReadsTheTableOfTheTypeAtTheStepsMonthHourAndSector) {
  const struct {
    Lookup type;
    std::int32_t month;
    std::int32_t hour;
    float direction;
    float expected;
  } cases[] = {
      {Lookup::CONSTANT, 5, 5, 90.0f, 0.143f},
      {Lookup::BY_MONTH, 3, 0, 0.0f, 0.03f},
      {Lookup::BY_MONTH, 11, 0, 0.0f, kNoTableValue},  // the table has no December
      {Lookup::BY_MONTH, 12, 0, 0.0f, 0.0f},
      {Lookup::BY_HOUR, 0, 23, 0.0f, 24.0f},
      {Lookup::BY_HOUR, 0, 24, 0.0f, kNoTableValue},
      {Lookup::BY_MONTH_AND_HOUR, 1, 5, 0.0f, 6.0f},
      {Lookup::BY_MONTH_AND_HOUR, 2, 5, 0.0f, 7.5f},
      {Lookup::BY_MONTH_AND_HOUR, 3, 5, 0.0f, kNoTableValue},  // no April
      {Lookup::BY_SECTOR, 0, 0, 44.9f, 10.0f},
      {Lookup::BY_SECTOR, 0, 0, 45.0f, 11.0f},
      {Lookup::BY_SECTOR, 0, 0, 359.0f, 10.0f},
      {Lookup::BY_SECTOR, 0, 0, 270.0f, 13.0f},
      {Lookup::BY_SECTOR_TS, 0, 0, 170.0f, 21.0f},
      {Lookup::BY_SECTOR_TS, 0, 0, 360.0005f, 20.0f},
      {Lookup::BY_MONTH_AND_SECTOR, 11, 0, 180.0f, 32.0f + 11.0f},
      {Lookup::BY_MONTH_AND_SECTOR, 12, 0, 180.0f, kNoTableValue},
      {Lookup::BY_HOUR_AND_SECTOR, 0, 6, 90.0f, 41.0f + 6.0f},
      {Lookup::BY_HOUR_AND_SECTOR_TS, 0, 23, 315.0f, 57.0f + 23.0f},
      {Lookup::BY_HOUR_AND_SECTOR_TS, 0, 2, 22.4f, 50.0f + 2.0f},
      {Lookup::BY_HOUR_AND_SECTOR_TS, 0, 2, 22.5f, 51.0f + 2.0f},
      {static_cast<Lookup>(9), 0, 0, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(m_source.GetShearParameterForTimeStep(m_frame, 0, c.month, c.hour, c.direction, c.type),
                    c.expected)
        << static_cast<int>(c.type) << " month " << c.month << " hour " << c.hour << " at " << c.direction;
  }
}

TEST_F(TimeStepLookup, EmptyTablesHaveNoValue) {
  CVizadivaShearParameterByMonthAndHour noMonths;
  noMonths.m_aTables.clear();
  noMonths.SetState(0);
  m_source.SetShearParametersByMonthAndHour(noMonths);
  m_source.SetShearParametersBySector(SectorTable({}));
  CVizadivaShearParameterBySectorAndHour noSectors;  // 24 hours without sectors
  noSectors.SetState(0);
  m_source.SetShearParametersBySectorAndHour(noSectors);
  for (const float direction : {0.0f, 90.0f, 359.0f}) {
    EXPECT_EQ(m_source.GetShearParameterForTimeStep(m_frame, 0, 0, 0, direction, Lookup::BY_MONTH_AND_HOUR),
              kNoTableValue);
    EXPECT_EQ(m_source.GetShearParameterForTimeStep(m_frame, 0, 0, 0, direction, Lookup::BY_SECTOR), kNoTableValue);
    EXPECT_EQ(m_source.GetShearParameterForTimeStep(m_frame, 0, 0, 0, direction, Lookup::BY_HOUR_AND_SECTOR),
              kNoTableValue);
  }
}

TEST(ShearParameterSource, TablesAreComputedOnceByTheOwnerAndAgainWhileTheyStayOutdated) {
  CDataFrame frame;
  CCountingOwner owner;
  CShearParameterSource source;
  source.m_pSettingsType = &owner;
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_FLOAT_EQ(source.GetShearParameterForTimeStep(frame, 2, 0, 0, 0.0f, Lookup::CONSTANT), 2.25f);
    EXPECT_FLOAT_EQ(source.GetShearParameterForTimeStep(frame, 2, 4, 0, 0.0f, Lookup::BY_MONTH), 0.1f);
    EXPECT_FLOAT_EQ(source.GetShearParameterForTimeStep(frame, 2, 0, 7, 0.0f, Lookup::BY_HOUR), 0.2f);
    EXPECT_FLOAT_EQ(source.GetShearParameterForTimeStep(frame, 2, 0, 0, 100.0f, Lookup::BY_SECTOR), 0.31f);
    EXPECT_FLOAT_EQ(source.GetShearParameterForTimeStep(frame, 2, 0, 0, 100.0f, Lookup::BY_SECTOR_TS), 0.31f);
    EXPECT_FLOAT_EQ(source.GetShearParameterForTimeStep(frame, 2, 11, 23, 0.0f, Lookup::BY_MONTH_AND_HOUR), 0.4f);
  }
  EXPECT_EQ(owner.m_nRequests, 6);
  EXPECT_FALSE(source.AreShearParametersOutdated(Lookup::BY_SECTOR, 4));
  EXPECT_TRUE(source.AreShearParametersOutdated(Lookup::BY_SECTOR, 8));  // another sector count

  // An owner that cannot fill the table is asked again on every request.
  owner.m_bFills = false;
  owner.m_nRequests = 0;
  source.ResetShearParameters();
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(source.GetShearParameterForTimeStep(frame, 0, 0, 0, 10.0f, Lookup::BY_SECTOR), kNoTableValue);
    EXPECT_TRUE(source.GetShearParametersByHour(frame, 0).IsDirty());
  }
  EXPECT_EQ(owner.m_nRequests, 6);

  // Without an owner a table is a new, outdated default.
  CShearParameterSource orphan;
  EXPECT_EQ(orphan.GetShearParameterConstant(frame, 0), 0.0f);
  EXPECT_TRUE(orphan.GetShearParametersByMonth(frame, 0).IsDirty());
  EXPECT_EQ(orphan.GetShearParametersByMonth(frame, 0).m_afValues, std::vector<float>(12, 0.0f));
}

TEST(ShearParameterSource, OutdatedWhenAbsentFlaggedOrOfAnotherSectorCount) {
  CShearParameterSource source;
  for (std::int32_t type = 0; type <= 8; ++type) {
    EXPECT_TRUE(source.AreShearParametersOutdated(static_cast<Lookup>(type), 0)) << type;
    EXPECT_FALSE(source.HasShearParameters(static_cast<Lookup>(type))) << type;
  }
  EXPECT_FALSE(source.AreShearParametersOutdated(static_cast<Lookup>(9), 0));
  EXPECT_FALSE(source.HasShearParameters(static_cast<Lookup>(9)));

  CVizadivaShearParameterBySectorAndHour noSubTables;
  noSubTables.m_aTables.clear();
  noSubTables.SetState(0);
  source.SetShearParametersBySectorAndHour(noSubTables);
  EXPECT_FALSE(source.AreShearParametersOutdated(Lookup::BY_HOUR_AND_SECTOR, 0));
  EXPECT_TRUE(source.AreShearParametersOutdated(Lookup::BY_HOUR_AND_SECTOR, 12));

  source.SetShearParametersBySectorAndMonth(
      SectorTablesByTime<CVizadivaShearParameterBySectorAndMonth>(12, std::vector<float>(12, 0.1f)));
  EXPECT_FALSE(source.AreShearParametersOutdated(Lookup::BY_MONTH_AND_SECTOR, 12));
  EXPECT_TRUE(source.AreShearParametersOutdated(Lookup::BY_MONTH_AND_SECTOR, 16));

  CVizadivaShearParameterByHour hours;  // outdated until filled
  source.SetShearParametersByHour(hours);
  EXPECT_TRUE(source.HasShearParameters(Lookup::BY_HOUR));
  EXPECT_TRUE(source.AreShearParametersOutdated(Lookup::BY_HOUR, 0));
  hours.SetAllValues(0.2f);
  source.SetShearParametersByHour(hours);
  EXPECT_FALSE(source.AreShearParametersOutdated(Lookup::BY_HOUR, 0));

  source.SetShearParameterConstant(0.2f);
  source.SetShearParametersBySector(SectorTable({1.0f}));
  source.ResetSectorShearParameters();
  EXPECT_TRUE(source.HasShearParameters(Lookup::CONSTANT));
  EXPECT_TRUE(source.HasShearParameters(Lookup::BY_HOUR));
  for (const Lookup type : {Lookup::BY_SECTOR, Lookup::BY_SECTOR_TS, Lookup::BY_MONTH_AND_SECTOR, Lookup::BY_HOUR_AND_SECTOR,
                       Lookup::BY_HOUR_AND_SECTOR_TS}) {
    EXPECT_FALSE(source.HasShearParameters(type)) << static_cast<int>(type);
  }
  source.ResetShearParameters();
  EXPECT_FALSE(source.HasShearParameters(Lookup::CONSTANT));
  EXPECT_FALSE(source.HasShearParameters(Lookup::BY_HOUR));
}

TEST(ShearParameterSource, CopiesAreDeepAndCompareWithinTolerance) {
  CShearParameterSource original;
  original.column_from_which_to_extrapolate = "WS80";
  original.columns_from_which_to_calculate = {"WS40", "WS80"};
  original.SetShearParameterConstant(0.2f);
  original.SetShearParametersBySector(SectorTable({0.1f, 0.2f}));

  CShearParameterSource copy(original);
  EXPECT_EQ(copy, original);
  ASSERT_NE(copy.shear_parameter_by_sector, nullptr);
  EXPECT_NE(copy.shear_parameter_by_sector.get(), original.shear_parameter_by_sector.get());
  copy.shear_parameter_by_sector->m_afValues[1] = 0.2f * (1.0f + 5e-5f);  // within the tolerance
  *copy.shear_parameter_constant = 0.2f * (1.0f - 5e-5f);
  EXPECT_EQ(copy, original);
  copy.shear_parameter_by_sector->m_afValues[1] = 0.21f;
  EXPECT_FALSE(copy == original);
  EXPECT_FLOAT_EQ(original.shear_parameter_by_sector->m_afValues[1], 0.2f);

  CShearParameterSource assigned;
  assigned.SetShearParametersByMonth(CVizadivaShearParameterByMonth());
  assigned = original;
  EXPECT_EQ(assigned, original);
  EXPECT_TRUE(assigned.shear_parameter_by_month == nullptr);  // absent stays absent
  const CShearParameterSource& same = assigned;
  assigned = same;  // keeps its tables
  EXPECT_EQ(assigned, original);

  CShearParameterSource outdated(original);
  outdated.shear_parameter_by_sector->SetState(1);
  EXPECT_FALSE(outdated == original);
  CShearParameterSource otherColumns(original);
  otherColumns.columns_from_which_to_calculate = {"WS40"};
  EXPECT_FALSE(otherColumns == original);
}

TEST(ShearParameterSource, EquivalenceLooksAtTheUsersTableOfTheTypeOnly) {
  CShearParameterSource a;
  a.columns_from_which_to_calculate = {"WS40", "WS80"};
  a.SetShearParametersBySector(SectorTable({0.1f, 0.2f}));
  CShearParameterSource b(a);
  b.SetShearParametersBySector(SectorTable({0.3f, 0.4f}));
  b.SetShearParameterConstant(0.5f);

  // Calculated tables are recomputed anyway: only the columns count.
  EXPECT_TRUE(a.IsEquivalentForLookupTableType(b, Lookup::BY_SECTOR));
  a.m_bUserSpecified = true;
  EXPECT_FALSE(a.IsEquivalentForLookupTableType(b, Lookup::BY_SECTOR));  // the flags differ
  b.m_bUserSpecified = true;
  EXPECT_FALSE(a.IsEquivalentForLookupTableType(b, Lookup::BY_SECTOR));
  EXPECT_TRUE(a.IsEquivalentForLookupTableType(b, Lookup::CONSTANT));  // only b has one
  EXPECT_TRUE(a.IsEquivalentForLookupTableType(b, Lookup::BY_HOUR));   // neither has one
  b.SetShearParametersBySector(SectorTable({0.1f, 0.2f}));
  EXPECT_TRUE(a.IsEquivalentForLookupTableType(b, Lookup::BY_SECTOR));
  b.column_from_which_to_extrapolate = "WS80";
  EXPECT_FALSE(a.IsEquivalentForLookupTableType(b, Lookup::BY_SECTOR));
}

TEST(ShearParameterSource, StatisticsAreOfTheValidValuesAndKeptUntilDropped) {
  CDataFrame frame;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", testing::kTenMinutes, 5);
  CDataColumn& shear = testing::AddColumn(frame, "Shear", 20, 1);
  shear.GetValuesForWriting(TestWriteKey()) = {0.1f, 0.2f, MissingValue, 0.4f, 0.3f};
  CDataColumn& other = testing::AddColumn(frame, "Other", 20, 1);

  CShearParameterSource source;
  const CStatsWithDistribution& statistics = source.GetStatistics(shear);
  EXPECT_EQ(statistics.m_nCount, 4u);
  EXPECT_NEAR(statistics.m_fMean, 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(statistics.m_fMin, 0.1f);
  EXPECT_FLOAT_EQ(statistics.m_fMax, 0.4f);
  EXPECT_NEAR(statistics.m_fSD, std::sqrt(0.05f / 3.0f), 1e-5f);  // sample SD
  EXPECT_EQ(statistics.m_nDistributionPoints, 200);
  // Kept: another column does not replace them, nor does a copy take them.
  EXPECT_EQ(&source.GetStatistics(other), &statistics);
  EXPECT_EQ(&source.GetCachedStatistics(), &statistics);
  const CShearParameterSource copy(source);
  EXPECT_TRUE(copy.m_pStatistics == nullptr);
  CShearParameterSource assigned;
  CStatsWithDistribution& own = assigned.GetCachedStatistics();
  EXPECT_EQ(own.m_nDistributionPoints, 20);
  EXPECT_EQ(own.m_nCount, 0u);
  assigned = source;
  EXPECT_EQ(&assigned.GetCachedStatistics(), &own);

  source.m_pStatistics.reset();
  EXPECT_EQ(source.GetStatistics(CDataColumn()).m_nCount, 0u);  // no frame
}

TEST(ShearParameterSource, ColumnFromWhichToExtrapolateAtAHeight) {
  CDataFrame frame;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", testing::kTenMinutes, 1);
  testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
  CShearParameterSource source;
  source.column_from_which_to_extrapolate = "WS80";
  EXPECT_TRUE(source.IsColumnFromWhichToExtrapolateAtHeight(frame, 80.0f));
  EXPECT_TRUE(source.IsColumnFromWhichToExtrapolateAtHeight(frame, 80.005f));
  EXPECT_FALSE(source.IsColumnFromWhichToExtrapolateAtHeight(frame, 80.1f));
  source.column_from_which_to_extrapolate = "WS60";
  EXPECT_FALSE(source.IsColumnFromWhichToExtrapolateAtHeight(frame, 80.0f));
}

TEST(ShearParameterSource, ColumnsFromTheFrameDropCalculatedTablesWhenTheyChange) {
  CDataFrame frame;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", testing::kTenMinutes, 1);
  testing::AddColumn(frame, "WS40", 3, 1, 40.0f);
  testing::AddColumn(frame, "SD80", 3, 2, 80.0f);
  testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
  testing::AddColumn(frame, "WD80", 5, 1, 80.0f);
  frame.GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings = {
      CPrimaryColumnSetting(3, EPrimaryColumnOption::SPECIFIC_COLUMN, "WS40")};
  const STypeSubtypeKey speeds{3, 1};
  const struct {
    const char* name;
    bool userSpecified;
    std::vector<std::string> before;
    bool tablesKept;
  } cases[] = {
      {"calculated, columns changed", false, {"WS40"}, false},
      {"calculated, columns the same", false, {"WS80", "WS40"}, true},
      {"the user's, columns changed", true, {"WS40"}, true},
  };
  for (const auto& c : cases) {
    CShearParameterSource source;
    source.m_bUserSpecified = c.userSpecified;
    source.columns_from_which_to_calculate = c.before;
    source.SetShearParameterConstant(0.2f);
    source.SetShearParametersBySector(SectorTable({0.1f}));
    source.SetColumnsFromDataFrame(frame, speeds);
    EXPECT_EQ(source.columns_from_which_to_calculate, (std::vector<std::string>{"WS80", "WS40"})) << c.name;
    EXPECT_EQ(source.HasShearParameters(Lookup::CONSTANT), c.tablesKept) << c.name;
    EXPECT_EQ(source.HasShearParameters(Lookup::BY_SECTOR), c.tablesKept) << c.name;
    EXPECT_EQ(source.column_from_which_to_extrapolate, "WS40") << c.name;  // the frame's primary speed
  }
  CShearParameterSource temperatures;
  temperatures.column_from_which_to_extrapolate = "T2";
  temperatures.SetColumnsFromDataFrame(frame, STypeSubtypeKey{6, 1});
  EXPECT_TRUE(temperatures.columns_from_which_to_calculate.empty());
  EXPECT_TRUE(temperatures.column_from_which_to_extrapolate.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
