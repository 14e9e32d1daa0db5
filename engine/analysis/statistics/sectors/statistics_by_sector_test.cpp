#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_caboodle.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <thread>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

class CStatusLog final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool /*flag*/) override {
    if (!text.empty()) {
      m_asTexts.push_back(text);
    }
  }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

  std::vector<std::string> m_asTexts;
  std::thread::id m_owner = std::this_thread::get_id();
};

// Four sectors. Sector 1 (east) has three steps with a direction, one of
// them without a speed; 400 degrees lies in no sector but has a speed; the
// last step but one has a speed and no direction.
class StatisticsBySector : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 8);
    CDataFrame& frame = *dataset.m_pDataFrame;
    m_pDirection = &AddColumn(frame, "WD", 5, 1, 80.0f);
    m_pDirection->GetValuesForWriting(TestWriteKey()) = {0.0f, 90.0f, 90.0f, 180.0f, 400.0f, 270.0f, MissingValue,
                                                         90.0f};
    m_pSpeed = &AddColumn(frame, "WS", 3, 1, 80.0f);
    m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KNOTS);
    m_pSpeed->GetValuesForWriting(TestWriteKey()) = {2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, MissingValue};
    m_filter = CFilterCriteria(m_workbook);
  }

  bool Run(CVizadivaStatisticsBySector& unit, std::uint64_t sectors = 4) const {
    return unit.GenerateForKeys(m_workbook, m_pSpeed->GetTriKey(), m_pDirection->GetTriKey(), m_filter, sectors,
                                false);
  }

  CWorkbook m_workbook;
  CDataColumn* m_pDirection = nullptr;
  CDataColumn* m_pSpeed = nullptr;
  CFilterCriteria m_filter;
};

TEST_F(StatisticsBySector, DescribesEachSectorAgainstTheDirectionsSteps) {
  CVizadivaStatisticsBySector unit;
  ASSERT_TRUE(Run(unit));
  EXPECT_EQ(unit.GetSectorCounts(), (std::vector<std::uint64_t>{1, 2, 1, 1}));
  EXPECT_EQ(unit.GetSectorMeans(), (std::vector<float>{2.0f, 5.0f, 8.0f, 12.0f}));
  EXPECT_EQ(unit.GetSectorMinimums()[1], 4.0f);
  EXPECT_EQ(unit.GetSectorMaximums()[1], 6.0f);
  // Possible steps come from the direction alone: east has three.
  EXPECT_EQ(unit.m_aSectors[1].m_nPossibleTimeSteps, 3u);
  EXPECT_EQ(unit.m_aSectors[0].m_nPossibleTimeSteps, 1u);
  EXPECT_EQ(unit.m_AllSectors.m_nCount, 5u);
  EXPECT_EQ(unit.m_AllSectors.m_nPossibleTimeSteps, 6u);
  EXPECT_EQ(unit.m_Unrestricted.m_nCount, 7u);  // 400 degrees and no direction count here
  EXPECT_EQ(unit.GetSectorFrequencies(), (std::vector<float>{20.0f, 40.0f, 20.0f, 20.0f}));
  EXPECT_EQ(unit.GetSectorFrequency(4), 0.0f);
  EXPECT_TRUE(unit.m_bSpeedMean);
  EXPECT_EQ(unit.m_idColumn, "WS");
  EXPECT_EQ(unit.m_iUnits, ToCode(EUnit::KNOTS));

  // An empty sector: 8 sectors put nothing between the four directions.
  ASSERT_TRUE(Run(unit, 8));
  EXPECT_EQ(unit.GetSectorCounts(), (std::vector<std::uint64_t>{1, 0, 2, 0, 1, 0, 1, 0}));
  EXPECT_EQ(unit.GetSectorFrequency(1), 0.0f);
}

// The possible steps of the sectors are those the filter lets through, as
// those of the unrestricted description are: of a condition that passes
// no step, none, so that no sector reads a recovery of 0 %. A flagged step
// is possible, not valid; a flag selection that takes in no step (no flag,
// not "<Unflagged data>") selects nothing that could have held data.
TEST_F(StatisticsBySector, PossibleStepsAreThoseTheFilterLetsThrough) {
  struct SCase {
    const char* m_szName;
    std::function<void(CFilterCriteria&, const CDataColumn&)> m_restrict;
    std::vector<std::uint64_t> m_anPossible;
    std::uint64_t m_nAllSectorsPossible;
    std::uint64_t m_nUnrestrictedPossible;
    std::uint64_t m_nValid;
  };
  const auto atLeast = [](float speed) {
    return [speed](CFilterCriteria& filter, const CDataColumn& column) {
      filter.AddDataCriterionAtLeast(column.GetTriKey(), speed);
    };
  };
  const auto flags = [](std::set<std::string> taken) {
    return [taken](CFilterCriteria& filter, const CDataColumn&) {
      filter.m_flagCriterion.m_bApply = true;
      filter.m_flagCriterion.m_setSelectedFlagIDs = taken;
    };
  };
  // Speeds of at least 7 knots: 8 at 180, 10 at 400, 12 at 270 and 14
  // without a direction. No step carries a flag.
  const SCase cases[] = {
      {"at least 7 knots", atLeast(7.0f), {0, 0, 1, 1}, 2, 4, 4},
      {"at least 40 knots", atLeast(40.0f), {0, 0, 0, 0}, 0, 0, 0},
      {"a flag no step carries", flags({"Icing"}), {1, 3, 1, 1}, 6, 8, 0},
      {"no flag taken in", flags({}), {1, 3, 1, 1}, 6, 8, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    m_filter = CFilterCriteria(m_workbook);
    c.m_restrict(m_filter, *m_pSpeed);
    CVizadivaStatisticsBySector unit;
    ASSERT_TRUE(Run(unit));
    std::vector<std::uint64_t> possible;
    for (const CStatsDataColumn& sector : unit.m_aSectors) {
      possible.push_back(sector.m_nPossibleTimeSteps);
      EXPECT_LE(sector.m_nCount, sector.m_nPossibleTimeSteps);
    }
    EXPECT_EQ(possible, c.m_anPossible);
    EXPECT_EQ(unit.m_AllSectors.m_nPossibleTimeSteps, c.m_nAllSectorsPossible);
    EXPECT_EQ(unit.m_Unrestricted.m_nPossibleTimeSteps, c.m_nUnrestrictedPossible);
    EXPECT_EQ(unit.m_Unrestricted.m_nCount, c.m_nValid);
  }
}

TEST_F(StatisticsBySector, ConvertsSectorsButNotTheUnrestrictedDescription) {
  CVizadivaStatisticsBySector unit;
  ASSERT_TRUE(Run(unit));
  ASSERT_TRUE(unit.ConvertToMetresPerSecond());
  const float knot = 1852.0f / 3600.0f;
  EXPECT_NEAR(unit.GetSectorMeans()[1], 5.0f * knot, 1e-4f);
  EXPECT_NEAR(unit.m_AllSectors.m_fMean, 6.4f * knot, 1e-4f);
  EXPECT_NEAR(unit.m_Unrestricted.m_fMean, 8.0f, 1e-4f);
  EXPECT_EQ(unit.m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
}

TEST_F(StatisticsBySector, ReusesResultsWhileInputsAndWorkbookAreUnchanged) {
  auto log = std::make_shared<CStatusLog>();
  CVizadivaStatisticsBySector unit;
  unit.SetCallbackReceiver(log);
  ASSERT_TRUE(Run(unit));
  ASSERT_EQ(log->m_asTexts, std::vector<std::string>{"Analyzing statistics by sector for 'WS'"});
  ASSERT_TRUE(Run(unit));
  EXPECT_EQ(log->m_asTexts.size(), 1u);  // nothing computed again
  unit.SetDirty(true);
  ASSERT_TRUE(Run(unit));
  EXPECT_EQ(log->m_asTexts.size(), 2u);
  ASSERT_TRUE(Run(unit, 8));
  EXPECT_EQ(log->m_asTexts.size(), 3u);
  // A request with the distribution after one without computes its median.
  ASSERT_TRUE(unit.GenerateForKeys(m_workbook, m_pSpeed->GetTriKey(), m_pDirection->GetTriKey(), m_filter, 8, true));
  EXPECT_EQ(log->m_asTexts.size(), 4u);
  EXPECT_NE(unit.m_Unrestricted.m_fMedian, 0.0f);
  ASSERT_TRUE(Run(unit, 8));
  EXPECT_EQ(log->m_asTexts.size(), 5u);

  // A copy holds the results but recomputes; so does a unit assigned them,
  // even when its own last inputs were these.
  CVizadivaStatisticsBySector copy(unit);
  EXPECT_EQ(copy.GetSectorCounts(), unit.GetSectorCounts());
  CVizadivaStatisticsBySector four;
  ASSERT_TRUE(Run(four));
  four = copy;
  four.SetCallbackReceiver(log);
  four.SetDirty(false);
  ASSERT_TRUE(Run(four));
  EXPECT_EQ(log->m_asTexts.size(), 6u);
  EXPECT_EQ(four.GetSectorCounts().size(), 4u);
}

TEST_F(StatisticsBySector, MissingInputsChangeNothing) {
  CVizadivaStatisticsBySector unit;
  ASSERT_TRUE(Run(unit));
  EXPECT_FALSE(Run(unit, 0));
  EXPECT_FALSE(unit.GenerateForKeys(m_workbook, TriKey("Mast", "", "None"), m_pDirection->GetTriKey(), m_filter, 4,
                                    false));
  EXPECT_EQ(unit.GetSectorCounts().size(), 4u);
  // More sectors than the split makes: the sectors are emptied.
  EXPECT_FALSE(Run(unit, 361));
  EXPECT_TRUE(unit.GetSectorCounts().empty());
  // So are they for a column off the filter's grid, until it is resampled
  // onto it: its statistics there would be empty sectors.
  CDataFrame& lidar = *testing::AddDataset(m_workbook, "Lidar", "2020-01-01T00:03:00Z", 8).m_pDataFrame;
  const TriKey shifted = AddColumn(lidar, "WS", 3, 1, 80.0f).GetTriKey();
  CFilterCriteria onMast(m_filter);
  ASSERT_TRUE(onMast.SetTimeContext(*m_pDirection->GetDataFrame()));
  ASSERT_TRUE(Run(unit));
  EXPECT_FALSE(unit.GenerateForKeys(m_workbook, shifted, m_pDirection->GetTriKey(), onMast, 4, false));
  EXPECT_TRUE(unit.GetSectorCounts().empty());

  CVizadivaSettings settings;
  settings.m_kValueColumn = m_pSpeed->GetTriKey();
  settings.m_kWDColumn = m_pDirection->GetTriKey();
  settings.m_iSectors = 4;
  settings.m_FilterCriteria = m_filter;
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  EXPECT_EQ(unit.GetSectorCounts(), (std::vector<std::uint64_t>{1, 2, 1, 1}));
  unit.Reset();
  EXPECT_TRUE(unit.GetSectorCounts().empty());
  EXPECT_EQ(unit.m_iDecimals, -1);
}

TEST_F(StatisticsBySector, CaboodleKeepsAnEntryPerKey) {
  CVizadivaStatisticsBySectorCaboodle caboodle;
  EXPECT_FALSE(caboodle.GenerateVizadivas(m_workbook, m_filter, {}, m_pDirection->GetTriKey(), 4));
  const TriKey missing("Mast", "", "None");
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, m_filter, {m_pSpeed->GetTriKey(), missing},
                                         m_pDirection->GetTriKey(), 4));
  ASSERT_EQ(caboodle.m_aEntries.size(), 2u);
  EXPECT_EQ(caboodle.m_aEntries[0].m_sLabel, "WS");
  EXPECT_EQ(caboodle.m_aEntries[0].m_Vizadiva.GetSectorCounts(), (std::vector<std::uint64_t>{1, 2, 1, 1}));
  EXPECT_EQ(caboodle.m_aEntries[1].m_kColumn, missing);
  EXPECT_EQ(caboodle.m_aEntries[1].m_sLabel, "");
  EXPECT_EQ(caboodle.m_aEntries[1].m_iColor, 255);
  EXPECT_TRUE(caboodle.m_aEntries[1].m_Vizadiva.GetSectorCounts().empty());
}

TEST(StatisticsBySectorAnswers, OffersTheTablesInputs) {
  const CVizadivaStatisticsBySector unit;
  const bool answers[] = {unit.UsesDataColumn(),        unit.UsesBinColumn(),         unit.UsesDirectionSectors(),
                          unit.UsesBinSettings(),       unit.CanCombineYears(),       unit.UsesFlagFilter(),
                          unit.AllowsMonthFilter(),     unit.AllowsTimeOfDayFilter(), unit.AllowsYearFilter(),
                          unit.UsesMonth(),             unit.AllowsDateRangeFilter(), unit.AllowsDataFilter(),
                          unit.AllowsRequireValidData(), unit.IsAvailableForWorkbook(CWorkbook())};
  const bool expected[] = {true, false, true, false, false, true, true, true, true, false, true, false, true, true};
  for (std::size_t i = 0; i < std::size(answers); ++i) {
    EXPECT_EQ(answers[i], expected[i]) << "answer " << i;
  }
  EXPECT_FALSE(unit.OffersConcurrencyRequirement());
}

}  // namespace
}  // namespace aeolyx_engine_lib
