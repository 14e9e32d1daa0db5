// The flag, time, data, sector and concurrency parts of a filter.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/hash_accumulator.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing_support::T;

TEST(FilterCriterionFlag, IncludeAndRemoveFlags) {
  CFilterCriterionFlag flags(std::set<std::string>{"Synthesized"});
  EXPECT_TRUE(flags.m_bApply);
  EXPECT_TRUE(flags.m_bAllColumns);
  flags.m_setExcludedFlagIDs = {"Icing"};
  EXPECT_FALSE(flags.IncludeFlag("Synthesized"));  // selected, not excluded: nothing changes
  EXPECT_TRUE(flags.IncludeFlag("Icing"));
  EXPECT_EQ(flags.m_setSelectedFlagIDs, (std::set<std::string>{"Icing", "Synthesized"}));
  EXPECT_TRUE(flags.m_setExcludedFlagIDs.empty());
  flags.m_setExcludedFlagIDs = {"Icing"};
  EXPECT_TRUE(flags.IncludeFlag("Icing"));  // selected and excluded: no longer excluded
  EXPECT_TRUE(flags.m_setExcludedFlagIDs.empty());

  std::set<std::string> ids{"A", "B", "C"};
  EXPECT_TRUE(RemoveFlagIDs(ids, {"B", "X"}));
  EXPECT_FALSE(RemoveFlagIDs(ids, {"X"}));
  EXPECT_TRUE(RemoveFlagID(ids, "A"));
  EXPECT_FALSE(RemoveFlagID(ids, "A"));
  EXPECT_EQ(ids, std::set<std::string>{"C"});
}

TEST(FilterCriterionFlag, FromTheActiveDatasetsOfAWorkbook) {
  CWorkbook workbook;
  for (const char* id : {"D1", "D2", "Inactive"}) {
    auto dataset = std::make_unique<CDataset>();
    dataset->m_sDatasetID = id;
    dataset->m_pWorkbook = &workbook;
    dataset->m_bActive = std::string(id) != "Inactive";
    workbook.m_apDatasets.push_back(std::move(dataset));
  }
  workbook.m_apDatasets[0]->m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Synthesized", 0, true, true, ""));
  workbook.m_apDatasets[1]->m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Gap filled", 0, true, true, ""));
  workbook.m_apDatasets[2]->m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Elsewhere", 0, true, true, ""));

  const CFilterCriterionFlag flags(workbook);
  EXPECT_TRUE(flags.m_bApply);
  EXPECT_EQ(flags.m_setSelectedFlagIDs, (std::set<std::string>{"<Unflagged data>", "Gap filled", "Synthesized"}));
  // A frame of the workbook takes the workbook's flags.
  EXPECT_TRUE(CFilterCriterionFlag(*workbook.m_apDatasets[0]->m_pDataFrame) == flags);
  // A frame outside a workbook its own.
  CDataFrame orphan;
  orphan.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Own", 0, true, true, ""));
  EXPECT_EQ(CFilterCriterionFlag(orphan).m_setSelectedFlagIDs, (std::set<std::string>{"<Unflagged data>", "Own"}));
}

TEST(FilterCriterionTime, SetHour) {
  struct SCase {
    std::int64_t m_iStart;
    std::int64_t m_iEnd;
    std::int64_t m_iHour;
    std::int64_t m_iWantedStart;
    std::int64_t m_iWantedEnd;
    std::int64_t m_iWantedHour;
  };
  const SCase cases[] = {
      {-1, -1, 9, 9 * kMicrosecondsPerHour, 10 * kMicrosecondsPerHour, 9},  // no window: the hour
      {8 * kMicrosecondsPerHour + kMicrosecondsPerHour / 2, 10 * kMicrosecondsPerHour, 9, 9 * kMicrosecondsPerHour,
       10 * kMicrosecondsPerHour, -1},  // the overlap
      {8 * kMicrosecondsPerHour + kMicrosecondsPerHour / 2, 10 * kMicrosecondsPerHour, 11, 11 * kMicrosecondsPerHour,
       11 * kMicrosecondsPerHour, -1},  // none: empty at the later start
      {6 * kMicrosecondsPerHour, -1, 6, 6 * kMicrosecondsPerHour, 7 * kMicrosecondsPerHour,
       -1},  // an unset end is one hour on
      {22 * kMicrosecondsPerHour, 2 * kMicrosecondsPerHour, 23, 23 * kMicrosecondsPerHour, 24 * kMicrosecondsPerHour,
       -1},  // over midnight, the evening piece
      {22 * kMicrosecondsPerHour, 2 * kMicrosecondsPerHour, 1, 1 * kMicrosecondsPerHour, 2 * kMicrosecondsPerHour,
       -1},  // over midnight, the morning piece
      {22 * kMicrosecondsPerHour, 2 * kMicrosecondsPerHour, 12, 22 * kMicrosecondsPerHour, 22 * kMicrosecondsPerHour,
       -1},  // none: empty at the old start
      {10 * kMicrosecondsPerHour + kMicrosecondsPerHour / 2, 10 * kMicrosecondsPerHour + kMicrosecondsPerHour / 4, 10,
       10 * kMicrosecondsPerHour + kMicrosecondsPerHour / 2, 11 * kMicrosecondsPerHour, -1},  // cut in two
      {5 * kMicrosecondsPerHour, 5 * kMicrosecondsPerHour, 5, 5 * kMicrosecondsPerHour, 5 * kMicrosecondsPerHour,
       -1},  // start equals end: unchanged
  };
  for (const SCase& c : cases) {
    CFilterCriterionTime time;
    time.m_iTimeOfDayStart = c.m_iStart;
    time.m_iTimeOfDayEnd = c.m_iEnd;
    time.SetHour(c.m_iHour);
    EXPECT_EQ(time.m_iTimeOfDayStart, c.m_iWantedStart) << c.m_iStart << " " << c.m_iHour;
    EXPECT_EQ(time.m_iTimeOfDayEnd, c.m_iWantedEnd) << c.m_iStart << " " << c.m_iHour;
    EXPECT_EQ(time.m_iHour, c.m_iWantedHour) << c.m_iStart << " " << c.m_iHour;
  }
}

TEST(FilterCriterionTime, YearsMonthsAndRanges) {
  CFilterCriterionTime time;
  EXPECT_FALSE(time.HasYearMonthSelection());
  time.m_yearMonths.m_aMonths = {CYearMonth(-1, -1)};
  EXPECT_FALSE(time.HasYearMonthSelection());  // any month of any year
  time.SetYear(2021);
  time.SetMonth(3);
  EXPECT_EQ(time.m_yearMonths.m_aMonths, std::vector<CYearMonth>{CYearMonth(2021, 3)});
  time.m_yearMonths.m_aMonths.push_back(CYearMonth(2022, 1));
  time.SetMonth(5);
  EXPECT_EQ(time.m_yearMonths.m_aMonths, std::vector<CYearMonth>{CYearMonth(-1, 5)});
  EXPECT_TRUE(time.HasYearMonthSelection());

  const CDateRange year2021(T("2021-01-01T00:00:00"), T("2022-01-01T00:00:00"));
  const CDateRange march(T("2021-03-01T00:00:00"), T("2021-04-01T00:00:00"));
  CFilterCriterionTime::CDateRangeFilter& dates = time.m_dateRangeFilter;
  EXPECT_TRUE(dates.SetDateRange(march));
  EXPECT_FALSE(dates.SetDateRange(march));
  EXPECT_TRUE(time.GetEffectiveDateRange(year2021) == year2021);
  dates.m_iDateMode = 2;
  EXPECT_TRUE(time.GetEffectiveDateRange(year2021) == march);
  dates.m_iDateMode = 3;
  EXPECT_FALSE(time.GetEffectiveDateRange(year2021).GetStart().IsValid());

  // Restricting: mode 0 takes the range, other modes narrow the custom range.
  CFilterCriterionTime restricted;
  restricted.RestrictToDateRange(CDateRange());
  EXPECT_EQ(restricted.m_dateRangeFilter.m_iDateMode, 0);
  restricted.RestrictToDateRange(year2021);
  EXPECT_EQ(restricted.m_dateRangeFilter.m_iDateMode, 2);
  EXPECT_TRUE(restricted.m_dateRangeFilter.m_customRange == year2021);
  restricted.RestrictToDateRange(CDateRange(T("2021-12-01T00:00:00"), T("2022-02-01T00:00:00")));
  EXPECT_TRUE(restricted.m_dateRangeFilter.m_customRange ==
              CDateRange(T("2021-12-01T00:00:00"), T("2022-01-01T00:00:00")));
}

TEST(FilterCriterionTime, NarrowDateRange) {
  const CDateRange data(T("2020-06-15T00:00:00"), T("2022-06-15T00:00:00"));
  CFilterCriterionTime time;
  EXPECT_TRUE(time.NarrowDateRange(nullptr, data) == data);
  // Consecutive months of given years make one period.
  time.m_yearMonths.m_aMonths = {CYearMonth(2020, 12), CYearMonth(2021, 1), CYearMonth(2021, 2)};
  EXPECT_TRUE(time.NarrowDateRange(nullptr, data) == CDateRange(T("2020-12-01T00:00:00"), T("2021-03-01T00:00:00")));
  // Months apart, or a month of every year, leave the range as it is.
  time.m_yearMonths.m_aMonths = {CYearMonth(2020, 12), CYearMonth(2021, 2)};
  EXPECT_TRUE(time.NarrowDateRange(nullptr, data) == data);
  time.m_yearMonths.m_aMonths = {CYearMonth(-1, 2)};
  EXPECT_TRUE(time.NarrowDateRange(nullptr, data) == data);
  time.m_yearMonths.m_aMonths = {CYearMonth(2021, -1)};
  EXPECT_TRUE(time.NarrowDateRange(nullptr, data) == CDateRange(T("2021-01-01T00:00:00"), T("2022-01-01T00:00:00")));
  // A custom range that misses the data leaves no range.
  time.m_yearMonths.m_aMonths.clear();
  time.m_dateRangeFilter.m_iDateMode = 2;
  time.m_dateRangeFilter.m_customRange = CDateRange(T("2019-01-01T00:00:00"), T("2019-02-01T00:00:00"));
  EXPECT_FALSE(time.NarrowDateRange(nullptr, data).GetStart().IsValid());
}

TEST(FilterCriterionData, Comparisons) {
  struct SCase {
    std::int32_t m_iCode;
    float m_fFirst;
    float m_fSecond;
    bool m_bWrap;
    float m_fValue;
    bool m_bPasses;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const SCase cases[] = {
      {0, 5.0f, 0.0f, false, 4.9f, true},     {0, 5.0f, 0.0f, false, 5.0f, false},
      {1, 5.0f, 0.0f, false, 5.1f, true},     {1, 5.0f, 0.0f, false, 5.0f, false},
      {2, 5.0f, 0.0f, false, 5.0004f, true},  {2, 5.0f, 0.0f, false, 5.001f, false},
      {2, 0.0f, 0.0f, false, 0.00009f, true}, {2, 0.00009f, 0.0f, false, 0.0f, true},
      {2, 0.0f, 0.0f, false, 0.0002f, false}, {3, 5.0f, 0.0f, false, 5.0f, true},
      {3, 5.0f, 0.0f, false, 4.9f, false},    {4, 25.0f, 0.0f, false, 25.0f, true},
      {4, 25.0f, 0.0f, false, 25.1f, false},  {9, 25.0f, 0.0f, false, 25.0f, true},  // unknown codes as 4
      {5, 5.0f, 0.0f, false, 5.0f, false},    {5, 5.0f, 0.0f, false, nan, true},
      {6, 0.0f, 10.0f, false, 0.0f, true},    {6, 0.0f, 10.0f, false, 10.0f, false},
      {6, 350.0f, 10.0f, true, 355.0f, true}, {6, 350.0f, 10.0f, true, 360.0005f, true},
      {6, 350.0f, 10.0f, true, 5.0f, true},   {6, 350.0f, 10.0f, true, 10.0f, false},
      {6, 350.0f, 10.0f, true, 180.0f, false}, {6, 350.0f, 10.0f, false, 355.0f, false},
      {6, 350.0f, 10.0f, false, 5.0f, false},
  };
  for (const SCase& c : cases) {
    CFilterCriterionData criterion;
    criterion.m_iComparison = c.m_iCode;
    criterion.m_fFirstLimit = c.m_fFirst;
    criterion.m_fSecondLimit = c.m_fSecond;
    criterion.m_bWrap = c.m_bWrap;
    EXPECT_EQ(criterion.Passes(c.m_fValue), c.m_bPasses) << c.m_iCode << " " << c.m_fFirst << " " << c.m_fValue;
  }
}

TEST(FilterCriterionDirectionSector, Sectors) {
  struct SCase {
    float m_fDirection;
    std::uint64_t m_nSectors;
    std::int64_t m_iSector;
  };
  const SCase cases[] = {{360.0f, 16, 0},  {360.0009f, 16, 0}, {360.002f, 16, -1}, {-0.5f, 16, -1},
                         {45.0f, 4, 1},    {44.9f, 4, 0},      {348.75f, 16, 0},   {348.7f, 16, 15},
                         {11.2f, 16, 0},   {11.25f, 16, 1},    {100.0f, 0, -1},    {std::nanf(""), 4, -1},
                         {349.411743f, 17, 16}, {357.352905f, 68, 67}, {-999999.0f, 16, -1}, {0.4f, 360, 0}, {0.5f, 360, 1},
                         {1.5f, 360, 2}, {359.9f, 1, 0}, {180.0f, 1, 0}, {360.0f, 1, 0},
                         {std::numeric_limits<float>::infinity(), 4, -1}, {359.999f, 72, 0}, {357.5f, 72, 0},
                         {357.49f, 72, 71}};
  for (const SCase& c : cases) {
    EXPECT_EQ(GetDirectionSector(c.m_fDirection, c.m_nSectors), c.m_iSector) << c.m_fDirection << " " << c.m_nSectors;
    // The form of the vectorised loops marks a direction in no sector with the value it is given.
    if (c.m_nSectors > 0) {
      const auto none = static_cast<std::int32_t>(c.m_nSectors);
      EXPECT_EQ(GetDirectionSectorOr<std::int32_t>(c.m_fDirection, c.m_nSectors, none),
                c.m_iSector >= 0 ? c.m_iSector : none)
          << c.m_fDirection << " " << c.m_nSectors;
    }
  }
  CFilterCriterionDirectionSector sector;
  sector.m_iSector = 1;
  sector.m_nSectors = 4;
  EXPECT_TRUE(sector.Passes(45.0f));
  EXPECT_FALSE(sector.Passes(44.9f));
}

TEST(FilterCriterionTexts, DataSectorAndConcurrency) {
  CDataFrame frame;
  aeolyx_engine_lib::testing::SetGrid(frame, "2020-01-01T00:00:00", aeolyx_engine_lib::testing::kTenMinutes, 10);
  CDataColumn& speed = aeolyx_engine_lib::testing::AddColumn(frame, "Speed 80 m", 3, 1, 80.0f);
  speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;  // m/s
  CDataColumn& humidity = aeolyx_engine_lib::testing::AddColumn(frame, "RH", 10, 1);
  humidity.GetUnitsForWriting(TestWriteKey()).m_sUnits = "%";

  const auto describe = [&frame](std::int32_t code, float first, float second, const std::string& column) {
    CFilterCriterionData criterion;
    criterion.m_iComparison = code;
    criterion.m_fFirstLimit = first;
    criterion.m_fSecondLimit = second;
    criterion.m_kColumn = TriKey("", "", column);
    std::ostringstream os;
    criterion.Describe(frame, false, os);
    return os.str();
  };
  EXPECT_EQ(describe(4, 25.0f, 0.0f, "Speed 80 m"), "'Speed 80 m' <= 25 m/s");
  EXPECT_EQ(describe(0, 12345.6f, 0.0f, "Speed 80 m"), "'Speed 80 m' < 12,346 m/s");
  EXPECT_EQ(describe(6, 0.05f, 3.14159f, "Speed 80 m"), "'Speed 80 m' 0.05 - 3.14 m/s");
  EXPECT_EQ(describe(3, 80.0f, 0.0f, "RH"), "'RH' >= 80%");
  EXPECT_EQ(describe(5, 1.0f, 0.0f, "Unknown"), "'Unknown' != 1");  // not in the frame, no workbook: the key

  std::ostringstream os;
  os << "Before";
  CFilterCriteriaDirectionSector sectors;
  sectors.m_aSectors.resize(2);
  sectors.m_aSectors[0].m_iSector = 2;
  sectors.m_aSectors[0].m_nSectors = 4;
  sectors.m_aSectors[0].m_kDirectionColumn = TriKey("", "", "Dir");
  sectors.m_aSectors[1].m_nSectors = 4;  // no key: no text
  sectors.Describe(os);
  CConcurrencyRequirement concurrency;
  DescribeConcurrencySettings(concurrency, os);
  concurrency.m_iMode = CConcurrencyRequirement::WITHIN_LAYERS;
  DescribeConcurrencySettings(concurrency, os);
  EXPECT_EQ(os.str(), "Before, S, concurrency within layers");
}

// The requirement's hash: FNV-1a of each 32-bit number, folded in order
// (values computed by hand from the constants).
TEST(ConcurrencyRequirement, HashesTheModeThenEachType) {
  struct SCase {
    std::int32_t mode;
    std::vector<std::int32_t> types;
    std::uint64_t hash;
  };
  const SCase cases[] = {{1, {3, 5}, 0x208b94b2b1ef3704u}, {2, {}, 0x8d1ace904a398d17u}, {0, {}, 0x4d25767f9dce13f5u}};
  for (const SCase& c : cases) {
    CConcurrencyRequirement requirement;
    requirement.m_iMode = c.mode;
    requirement.m_aMeasurementTypes = c.types;
    CHashAccumulator hash;
    HashConcurrencyRequirement(hash, requirement);
    EXPECT_EQ(hash.GetValue(), c.hash);
  }
  // The filter's hash changes with the requirement.
  CFilterCriteria a;
  CFilterCriteria b;
  b.m_concurrency.m_aMeasurementTypes = {3};
  EXPECT_NE(a.GetHash(), b.GetHash());
}

TEST(ConcurrencyRequirement, NamesThePrimaryColumnsOfItsTypes) {
  CDataFrame frame;
  aeolyx_engine_lib::testing::SetGrid(frame, "2021-01-01T00:00:00Z", aeolyx_engine_lib::testing::kTenMinutes, 3);
  aeolyx_engine_lib::testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
  aeolyx_engine_lib::testing::AddColumn(frame, "WD78", 5, 1, 78.0f);
  CConcurrencyRequirement requirement;
  requirement.m_aMeasurementTypes = {5, 6, 3};  // no temperature column
  EXPECT_EQ(GetPrimaryColumnIDs(requirement, frame), (std::vector<std::string>{"WD78", "WS80"}));
}

}  // namespace
