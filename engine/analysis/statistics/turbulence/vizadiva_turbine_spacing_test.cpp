/*
 * Checks the turbine spacing calculation on small masts whose bins, wake figures and spacings can
 * be worked out by hand, and on long synthetic records where only agreement between runs matters.
 * AddMast turns a list of steps into a dataset with linked speed and TI columns and matching
 * settings; the fixture generates from these and the tests read the unit's sectors, bins and
 * all-direction data. A test changes the settings or columns first and then generates again,
 * because results reflect the last run. The later tests compare parallel with one-thread runs and
 * speeds stored in different units.
 */
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_bss.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using Unit = CVizadivaTurbineSpacing;

// One time step of test input. Speeds are held in m/s here whatever unit the column is later
// given, and a direction of MissingValue marks a step with no vane reading.
struct SStep {
  float m_fDirection;
  float m_fSpeedMPS;
  float m_fTI;
};

// Four sectors. North: three steps at 8 m/s and two at 12 m/s; east: one
// at 8 m/s and one at 15 m/s; south: one below the first speed bin. A step
// without a direction lies in no sector.
const std::vector<SStep> kSteps = {
    {0.0f, 8.0f, 0.10f},   {10.0f, 8.0f, 0.12f},  {350.0f, 8.0f, 0.14f},         {90.0f, 8.0f, 0.20f},
    {0.0f, 12.0f, 0.08f},  {20.0f, 12.0f, 0.10f}, {100.0f, 15.0f, 0.10f},        {180.0f, 0.2f, 0.30f},
    {MissingValue, 8.0f, 0.50f},
};

// Independently computed from the steps (Python, double precision): the
// ambient TI of each bin is mean + 1.28 x sample SD over every sector.
constexpr float kAmbient8 = 0.19530232f;
// Only one step lies at 15 m/s, so there is no spread to add and the ambient TI is that step's own
// 0.10.
constexpr float kAmbient15 = 0.1f;

// Handles to one test dataset. The frame and columns belong to the workbook, so a mast must not be
// used after its workbook is gone; only the settings are owned here, which also makes the struct
// movable but not copyable.
struct SMast {
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pTI = nullptr;
  std::unique_ptr<CVizadivaSettingsTurbineSpacing> m_pSettings;
};

// The steps as a dataset whose speeds are in `units`, `factor` times the
// m/s values.
SMast AddMast(CWorkbook& workbook, const std::string& id, EUnit units = EUnit::METRES_PER_SECOND, float factor = 1.0f,
              const std::vector<SStep>& steps = kSteps) {
  // The frame gets exactly one row per step, so the index k below addresses the same step in all
  // three columns.
  CDataset& dataset = testing::AddDataset(workbook, id, "2020-01-01T00:00:00Z", steps.size());
  SMast mast;
  mast.m_pFrame = dataset.m_pDataFrame.get();
  // This reference is still used after two more columns are added, so the helper has to leave
  // existing columns where they are.
  CDataColumn& direction =
      testing::AddColumn(*mast.m_pFrame, "WD", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN), 80.0f);
  mast.m_pSpeed = &testing::AddColumn(*mast.m_pFrame, "WS", ToCode(EMeasurementType::HWS),
                                      ToCode(EMeasurementSubtype::MEAN), 80.0f);
  mast.m_pTI =
      &testing::AddColumn(*mast.m_pFrame, "TI", ToCode(EMeasurementType::TI), ToCode(EMeasurementSubtype::MEAN), 80.0f);
  // The unit code and the factor must agree: 8 m/s with factor 3.6 is stored as 28.8 and has to be
  // labelled km/h to be read back as 8 m/s.
  mast.m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    direction.GetValuesForWriting(TestWriteKey())[k] = steps[k].m_fDirection;
    mast.m_pSpeed->GetValuesForWriting(TestWriteKey())[k] = steps[k].m_fSpeedMPS * factor;
    mast.m_pTI->GetValuesForWriting(TestWriteKey())[k] = steps[k].m_fTI;
  }
  // The settings name no TI column. The calculation reaches it through this link from the speed
  // column, and clearing the links is what later produces the "no TI column" failure.
  testing::Link(*mast.m_pSpeed, *mast.m_pTI, LINK_TO_TI);
  // Built after the columns exist, since the constructor picks its default columns from the frame.
  mast.m_pSettings = std::make_unique<CVizadivaSettingsTurbineSpacing>(*mast.m_pFrame);
  mast.m_pSettings->m_kSpeedColumn = mast.m_pSpeed->GetTriKey();
  mast.m_pSettings->m_kDirectionColumn = direction.GetTriKey();
  // Four sectors of 90 degrees centred on north, east, south and west, so 350, 0, 10 and 20
  // degrees all fall in sector 0.
  mast.m_pSettings->m_nSectors = 4;
  return mast;
}

// Gives each test its own workbook, mast and unit. The workbook is declared before the mast that
// points into it, so it is destroyed after it.
class TurbineSpacing : public ::testing::Test {
 protected:
  void SetUp() override { m_mast = AddMast(m_workbook, "Mast"); }

  CVizadivaSettingsTurbineSpacing& Settings() { return *m_mast.m_pSettings; }
  // Can be called repeatedly in one test: each call works from the current state of Settings() and
  // replaces what the unit held.
  bool Generate() { return m_unit.GenerateTurbineSpacing(*m_mast.m_pFrame, Settings()); }
  // Uses at() on both levels, so a missing sector or bin throws and fails the test instead of
  // reading past the end.
  const Unit::CSectorData::SSpeedBin& Bin(std::size_t sector, std::size_t bin) const {
    return m_unit.m_aSectors.at(sector).m_aSpeedBins.at(bin);
  }

  CWorkbook m_workbook;
  SMast m_mast;
  Unit m_unit;
};

TEST_F(TurbineSpacing, BinsTheTIBySectorAndSpeed) {
  // A fixed spacing keeps the search out of this test, so the spacing of every sector is known
  // beforehand.
  Settings().m_bFixedSpacing = true;
  Settings().m_fFixedSpacing = 3.0f;
  ASSERT_TRUE(Generate());
  ASSERT_EQ(m_unit.m_aSectors.size(), 4u);
  // Thirty bins of 1 m/s run from 0.5 to 30.5, so bin k has its midpoint at k + 1: bin 7 covers
  // 7.5 to 8.5 and stands for 8 m/s.
  ASSERT_EQ(m_unit.GetNumberOfSpeedBins(), 30u);
  EXPECT_EQ(Bin(0, 0).m_fLower, 0.5f);
  EXPECT_EQ(Bin(0, 29).m_fUpper, 30.5f);
  EXPECT_EQ(m_unit.GetSpeedBinMidpoint(7), 8.0f);
  // Index 30 is one past the last bin; the getters answer zero for it instead of failing.
  EXPECT_EQ(m_unit.GetSpeedBinMidpoint(30), 0.0f);

  EXPECT_EQ(Bin(0, 7).m_turbulence.m_nCount, 3u);
  EXPECT_NEAR(Bin(0, 7).m_turbulence.m_fMean, 0.12f, 1e-6f);
  EXPECT_EQ(Bin(1, 14).m_turbulence.m_nCount, 1u);
  // Sector occurrences count only steps that fall in a speed bin: south's single step at 0.2 m/s
  // is below 0.5 and gives 0. Sector 4 does not exist and also reads 0.
  EXPECT_EQ((std::vector<std::uint64_t>{m_unit.GetSectorOccurrences(0), m_unit.GetSectorOccurrences(1),
                                        m_unit.GetSectorOccurrences(2), m_unit.GetSectorOccurrences(3),
                                        m_unit.GetSectorOccurrences(4)}),
            (std::vector<std::uint64_t>{5, 2, 0, 0, 0}));
  // The step below the first bin counts in its sector's TI of all speeds.
  EXPECT_EQ(m_unit.m_aSectors[2].m_allSpeeds.m_nCount, 1u);
  // The all-direction data holds only steps with a direction.
  EXPECT_EQ(m_unit.m_pAllSectors->m_aSpeedBins[7].m_turbulence.m_nCount, 4u);
  EXPECT_EQ(m_unit.m_pAllSectors->m_fSpacing, 3.0f);

  // Frequencies are percentages of the 7 steps that have both a direction and a speed bin. Four of
  // them are at 8 m/s, giving 57.1 %, and one at 15 m/s, giving 14.3 %.
  EXPECT_NEAR(m_unit.GetSpeedBinFrequency(7), 400.0f / 7.0f, 1e-4f);
  EXPECT_NEAR(m_unit.GetSpeedBinFrequency(14), 100.0f / 7.0f, 1e-4f);
  EXPECT_EQ(m_unit.GetSpeedBinFrequency(0), 0.0f);
  EXPECT_EQ(m_unit.GetSpeedBinFrequency(30), 0.0f);
  // The share is the sector's part of one bin over all directions: 3 of the 4 steps at 8 m/s are
  // northern, so 75 %. An empty bin gives 0 rather than a division by zero.
  EXPECT_NEAR(m_unit.GetSectorShareOfSpeedBin(0, 7), 75.0f, 1e-4f);
  EXPECT_NEAR(m_unit.GetSectorShareOfSpeedBin(1, 7), 25.0f, 1e-4f);
  EXPECT_EQ(m_unit.GetSectorShareOfSpeedBin(4, 7), 0.0f);
  EXPECT_EQ(m_unit.GetSectorShareOfSpeedBin(0, 0), 0.0f);  // no step at 1 m/s anywhere
  EXPECT_EQ(m_unit.GetSpacingsBySector(), (std::vector<float>{3.0f, 3.0f, 3.0f, 3.0f}));
}

// The wake model at spacing 3 against values computed by hand (Python,
// double precision) from the steps.
TEST_F(TurbineSpacing, EffectiveTurbulenceMatchesTheWakeModel) {
  Settings().m_bFixedSpacing = true;
  Settings().m_fFixedSpacing = 3.0f;
  ASSERT_TRUE(Generate());
  // Worked from TIs 0.10, 0.12, 0.14 and 0.20: mean 0.14, sample SD 0.0432, so 0.14 + 1.28 x
  // 0.0432 = 0.1953. An assertion, because the expected values below build on it.
  ASSERT_NEAR(m_unit.m_pAllSectors->m_aSpeedBins[7].m_turbulence.m_NormalKeyTIs.m_fP90, kAmbient8, 1e-6f);

  // Expected figures for one bin of one sector; the bin is an index, so bin 7 is 8 m/s.
  struct SCase {
    std::size_t m_nSector;
    std::size_t m_nBin;
    float m_fCentre;
    float m_fEffective;
    float m_fAdditional;
    float m_fMinimumSpacing;  // NaN: none
  };
  // The effective TI weights wake and ambient by the sector's share, with exponent 4. North at 8
  // m/s: the fourth root of 0.75 x 0.31407^4 + 0.25 x 0.19530^4 is 0.29585. With a share of 1 it
  // equals the centre wake TI, and with a share of 0 the ambient TI.
  const SCase cases[] = {
      {0, 7, 0.31406868f, 0.29584968f, 0.27479771f, 4.29460135f},     // 75 % of the 8 m/s steps
      {0, 11, 0.24101233f, 0.24101233f, 0.219f, 3.58056607f},         // every 12 m/s step
      {1, 7, 0.31406868f, 0.24363867f, 0.34518412f, 2.35425651f},     // 25 % of the 8 m/s steps
      {1, 14, 0.22313448f, 0.22313448f, 0.2022f, 3.57806208f},        // every 15 m/s step
      {0, 14, 0.22313448f, kAmbient15, 0.0f, std::nanf("")},          // none of the 15 m/s steps
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sector " << c.m_nSector << ", bin " << c.m_nBin);
    const Unit::CSectorData::SSpeedBin& bin = Bin(c.m_nSector, c.m_nBin);
    EXPECT_NEAR(bin.m_fCentreWakeTI, c.m_fCentre, 2e-6f);
    EXPECT_NEAR(bin.m_fEffectiveTI, c.m_fEffective, 2e-6f);
    // This is the centre wake TI at which the effective TI would just meet the limit. North at 8
    // m/s: the fourth root of (0.261^4 - 0.25 x 0.19530^4) / 0.75 is 0.2748.
    EXPECT_NEAR(bin.m_fPermittedAdditionalTI, c.m_fAdditional, 2e-6f);
    // NaN compares unequal to everything, itself included, so the case without a minimum spacing
    // needs its own check.
    if (std::isnan(c.m_fMinimumSpacing)) {
      EXPECT_TRUE(std::isnan(bin.m_fMinimumSpacing));
    } else {
      EXPECT_NEAR(bin.m_fMinimumSpacing, c.m_fMinimumSpacing, 1e-4f);
    }
  }
  // No step at 1 m/s in any direction: no ambient TI, so nothing to show.
  EXPECT_EQ(Bin(0, 0).m_fEffectiveTI, MissingValue);
  // The check above and this one also show that MissingValue is an ordinary number and not NaN, or
  // the equality could not hold.
  EXPECT_EQ(Bin(0, 0).m_fCentreWakeTI, MissingValue);

  // North exceeds 0.261 at 8 m/s and 0.219 at 12; east only 0.2022 at 15.
  EXPECT_EQ(m_unit.GetNumberOfNoncompliantSectors(), 2u);
  std::vector<float> speeds;
  std::vector<float> tis;
  // The flag chooses between complying and failing points. At 8 m/s east has 0.2436 against a
  // limit of 0.261 and complies; at 15 m/s it has 0.2231 against 0.2022 and fails.
  m_unit.m_aSectors[1].GetEffectiveTIPoints(true, m_unit, speeds, tis);
  EXPECT_EQ(speeds, std::vector<float>{8.0f});
  EXPECT_NEAR(tis.at(0), 0.24363867f, 2e-6f);
  // The same vectors are passed again without clearing them, so the call has to replace their
  // contents rather than append.
  m_unit.m_aSectors[1].GetEffectiveTIPoints(false, m_unit, speeds, tis);
  EXPECT_EQ(speeds, std::vector<float>{15.0f});
  // Bins without steps are never points, compliant or not.
  m_unit.m_aSectors[3].GetEffectiveTIPoints(true, m_unit, speeds, tis);
  EXPECT_TRUE(speeds.empty());
  // Both of north's bins with steps fail, so its list of complying points is empty.
  m_unit.m_aSectors[0].GetEffectiveTIPoints(true, m_unit, speeds, tis);
  EXPECT_TRUE(speeds.empty() && tis.empty());
}

// The search raises each sector's spacing by 0.1 from 2 until it complies:
// the first spacing at or beyond the largest minimum spacing of the bins
// that count (north 4.2946 at 8 m/s, east 3.5781 at 15 m/s and 2.3543 at
// 8 m/s, computed by hand).
TEST_F(TurbineSpacing, SearchStopsAtTheFirstCompliantSpacing) {
  // One set of limits on which bins count, with the spacing expected for north, east, south and
  // west in that order.
  struct SCase {
    const char* m_sWhat;
    float m_fMinFrequency;
    float m_fMinSpeed;
    float m_fMaxSpeed;
    std::vector<float> m_afSpacings;
  };
  // A bin's frequency is taken over all directions: 57.1 % at 8 m/s, 28.6 % at 12 and 14.3 % at
  // 15. A minimum of 20 % therefore drops 15 m/s and lets east stop at 2.4, the first step past
  // 2.3543, while 60 % drops every bin and leaves the start value 2.0.
  const SCase cases[] = {
      {"every bin counts", 1.0f, 7.0f, 25.0f, {4.3f, 3.6f, 2.0f, 2.0f}},
      {"15 m/s (14.3 %) too rare", 20.0f, 7.0f, 25.0f, {4.3f, 2.4f, 2.0f, 2.0f}},
      {"no bin frequent enough", 60.0f, 7.0f, 25.0f, {2.0f, 2.0f, 2.0f, 2.0f}},
      {"range ends at 12 m/s", 1.0f, 7.0f, 12.0f, {4.3f, 2.4f, 2.0f, 2.0f}},
      {"range starts at 12 m/s", 1.0f, 12.0f, 25.0f, {3.6f, 3.6f, 2.0f, 2.0f}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    // All three limits are set in every pass, so no case inherits a value from the one before.
    Settings().m_fMinFrequency = c.m_fMinFrequency;
    Settings().m_fMinSpeed = c.m_fMinSpeed;
    Settings().m_fMaxSpeed = c.m_fMaxSpeed;
    ASSERT_TRUE(Generate());
    const std::vector<float> spacings = m_unit.GetSpacingsBySector();
    ASSERT_EQ(spacings.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(spacings[k], c.m_afSpacings[k], 1e-4f) << "sector " << k;
    }
    // Bins left out of the search are left out of the judgement too, so after a successful search
    // no sector fails.
    EXPECT_EQ(m_unit.GetNumberOfNoncompliantSectors(), 0u);
  }
}

// Under category C the ambient TI at 8 m/s alone exceeds the permitted
// 0.174, in every sector (a sector without steps there takes the ambient
// TI): no spacing helps, and the search ends at its limit.
TEST_F(TurbineSpacing, SearchStopsAtItsLimit) {
  Settings().m_eIECCategory = EIECTurbulenceCategory::C;
  ASSERT_TRUE(Generate());
  for (const float spacing : m_unit.GetSpacingsBySector()) {
    // The search counts up in float steps, so the end value may lie slightly above 10. The window
    // is half a step wide, which still catches one step too many.
    EXPECT_GE(spacing, 10.0f);
    EXPECT_LT(spacing, 10.05f);
  }
  EXPECT_EQ(m_unit.GetNumberOfNoncompliantSectors(), 4u);
  // South has no step at 8 m/s, so its effective TI is the plain ambient value, 0.1953 against a
  // limit of 0.12 x 1.45 = 0.174. That leaves no room for added turbulence, hence the 0 below.
  EXPECT_NEAR(Bin(2, 7).m_fEffectiveTI, kAmbient8, 1e-6f);
  EXPECT_EQ(Bin(2, 7).m_fPermittedAdditionalTI, 0.0f);
}

// Under a filter that takes only flagged steps, with the speed and TI
// flagged and the vane not, the sectors keep their steps but no step has
// a valid direction: no bin has an ambient TI, so none an effective TI,
// and no sector complies or fails (each read "yes" at 2.0, and the plot
// drew its points at the missing value).
TEST_F(TurbineSpacing, WithoutAValidDirectionNoSectorIsJudged) {
  m_mast.m_pFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Suspect", 0, true, true, ""));
  // The segment's end is inclusive, so the last index is size - 1, here 8, and the flag covers
  // every step.
  const CSegmentChain every(*m_mast.m_pFrame, CSegment(0, static_cast<std::int64_t>(kSteps.size()) - 1));
  for (CDataColumn* column : {m_mast.m_pSpeed, m_mast.m_pTI}) {
    column->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Suspect", every);
  }
  Settings().m_filterCriteria.m_flagCriterion = CFilterCriterionFlag(std::set<std::string>{"Suspect"});
  ASSERT_TRUE(Generate());
  // North keeps its three steps although the all-direction bin is empty, which separates the two
  // ways of counting.
  EXPECT_EQ(Bin(0, 7).m_turbulence.m_nCount, 3u);
  EXPECT_EQ(m_unit.m_pAllSectors->m_aSpeedBins.at(7).m_turbulence.m_nCount, 0u);
  for (std::size_t k = 0; k < m_unit.m_aSectors.size(); ++k) {
    EXPECT_EQ(Bin(k, 7).m_fEffectiveTI, MissingValue) << k;
    // The count of failing sectors is 0 both when all comply and when nothing can be judged; this
    // query tells the two apart.
    EXPECT_FALSE(m_unit.m_aSectors[k].IsComplianceKnown(m_unit)) << k;
    for (const bool compliant : {true, false}) {
      std::vector<float> speeds;
      std::vector<float> effectiveTIs;
      m_unit.m_aSectors[k].GetEffectiveTIPoints(compliant, m_unit, speeds, effectiveTIs);
      EXPECT_TRUE(effectiveTIs.empty()) << k << compliant;
    }
  }
  EXPECT_EQ(m_unit.GetNumberOfNoncompliantSectors(), 0u);
}

TEST_F(TurbineSpacing, FixedSpacingIsAtLeastOneAndNotSearched) {
  Settings().m_bFixedSpacing = true;
  // A fixed spacing below 1 is raised to 1 before it is used, in the sectors and in the
  // all-direction data alike.
  Settings().m_fFixedSpacing = 0.5f;
  ASSERT_TRUE(Generate());
  EXPECT_EQ(m_unit.GetSpacingsBySector(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(m_unit.m_pAllSectors->m_fSpacing, 1.0f);
  // North and east still fail at this spacing and stay that way; a search would have moved them
  // on.
  EXPECT_EQ(m_unit.GetNumberOfNoncompliantSectors(), 2u);
}

TEST_F(TurbineSpacing, AnInvalidSpeedRangeConsidersNoBin) {
  // An empty range, a reversed range and a negative limit at either end. A reversed range is not
  // swapped: 12 to 8 considers nothing.
  const std::pair<float, float> ranges[] = {{10.0f, 10.0f}, {12.0f, 8.0f}, {-1.0f, 25.0f}, {7.0f, -1.0f}};
  for (const auto& [low, high] : ranges) {
    SCOPED_TRACE(::testing::Message() << low << " to " << high);
    Settings().m_fMinSpeed = low;
    Settings().m_fMaxSpeed = high;
    // Under category C every sector fails at 8 m/s if that bin counts, so zero failing sectors
    // shows that no bin was considered.
    Settings().m_eIECCategory = EIECTurbulenceCategory::C;
    ASSERT_TRUE(Generate());
    EXPECT_EQ(m_unit.GetNumberOfNoncompliantSectors(), 0u);
    EXPECT_EQ(m_unit.GetSpacingsBySector(), (std::vector<float>{2.0f, 2.0f, 2.0f, 2.0f}));
    for (std::uint64_t bin = 0; bin < 30; ++bin) {
      EXPECT_FALSE(m_unit.IsSpeedBinConsidered(bin)) << bin;
    }
  }
  // The limits are compared with bin midpoints: 8 to 12 takes bins 7 to 11, while bin 6 (7 m/s)
  // and bin 12 (13 m/s) stay out.
  Settings().m_fMinSpeed = 8.0f;
  Settings().m_fMaxSpeed = 12.0f;
  ASSERT_TRUE(Generate());
  EXPECT_FALSE(m_unit.IsSpeedBinConsidered(6));
  EXPECT_TRUE(m_unit.IsSpeedBinConsidered(7));  // both ends included
  EXPECT_TRUE(m_unit.IsSpeedBinConsidered(11));
  EXPECT_FALSE(m_unit.IsSpeedBinConsidered(12));
}

TEST_F(TurbineSpacing, CategoryCurveAndPermittedTI) {
  // Filled beforehand so that the test can see the vectors being emptied even when the call
  // returns false.
  std::vector<float> speeds{1.0f};
  std::vector<float> tis{1.0f};
  EXPECT_FALSE(m_unit.GetCategoryRepresentativeTICurve(speeds, tis));  // nothing generated
  EXPECT_TRUE(speeds.empty() && tis.empty());
  // Before any run the unit answers with a fixed 0.18, whatever the speed asked for would give.
  EXPECT_EQ(m_unit.GetPermittedRepresentativeTIAtSpeed(8.0f), 0.18f);

  Settings().m_eIECCategory = EIECTurbulenceCategory::A;
  Settings().m_fAllowableExceedance = 10.0f;
  ASSERT_TRUE(Generate());
  ASSERT_TRUE(m_unit.GetCategoryRepresentativeTICurve(speeds, tis));
  // The curve has 101 points from 1 to 30 m/s, 0.29 apart, so point 50 lies at 1 + 50 x 0.29 =
  // 15.5.
  ASSERT_EQ(speeds.size(), 101u);
  ASSERT_EQ(tis.size(), 101u);
  // Iref 0.16 x (0.75 + 5.6 / V), without the exceedance.
  EXPECT_FLOAT_EQ(speeds[0], 1.0f);
  EXPECT_FLOAT_EQ(tis[0], 1.016f);
  EXPECT_FLOAT_EQ(speeds[50], 15.5f);
  EXPECT_NEAR(tis[50], 0.17780645f, 1e-6f);
  EXPECT_FLOAT_EQ(speeds[100], 30.0f);
  EXPECT_NEAR(tis[100], 0.14986667f, 1e-6f);
  EXPECT_NEAR(m_unit.GetCategoryRepresentativeTI(7), 0.232f, 1e-6f);
  // At 8 m/s the category gives 0.16 x (0.75 + 0.7) = 0.232. The permitted value adds the 10 %
  // exceedance: 0.232 x 1.1 = 0.2552.
  EXPECT_NEAR(m_unit.GetPermittedRepresentativeTI(7), 0.2552f, 1e-6f);
  // The formula divides by the speed, so a speed of 0 is answered with 0.
  EXPECT_EQ(m_unit.GetPermittedRepresentativeTIAtSpeed(0.0f), 0.0f);

  // A code outside the table is judged as the most turbulent category.
  Settings().m_eIECCategory = static_cast<EIECTurbulenceCategory>(7);
  ASSERT_TRUE(Generate());
  EXPECT_NEAR(m_unit.GetCategoryRepresentativeTI(7), 0.261f, 1e-6f);
}

TEST_F(TurbineSpacing, AllowableExceedanceText) {
  EXPECT_EQ(m_unit.GetAllowableExceedanceText(), "");
  // A positive value gets a plus sign, a negative one keeps its minus, and one too small to show
  // gives an empty text. Large values are rounded and grouped: 2345.6 reads as 2,346.
  const std::pair<float, const char*> cases[] = {
      {5.0f, "+5%"}, {12.5f, "+12.5%"}, {-3.0f, "-3%"}, {0.00005f, ""}, {2345.6f, "+2,346%"}, {0.125f, "+0.125%"},
  };
  for (const auto& [exceedance, text] : cases) {
    Settings().m_fAllowableExceedance = exceedance;
    m_unit.GenerateTurbineSpacing(*m_mast.m_pFrame, Settings());
    EXPECT_EQ(m_unit.GetAllowableExceedanceText(), text) << exceedance;
  }
}

TEST_F(TurbineSpacing, UnusableInputsGiveNoSectorData) {
  // Runs one failing case. The settings are kept even then, but no sector or all-direction data
  // may remain from an earlier successful run.
  const auto expectNothing = [this](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(Generate());
    EXPECT_NE(m_unit.m_pSettings, nullptr);
    EXPECT_TRUE(m_unit.m_aSectors.empty());
    EXPECT_EQ(m_unit.m_pAllSectors, nullptr);
    std::vector<float> speeds;
    std::vector<float> tis;
    EXPECT_FALSE(m_unit.GetCategoryRepresentativeTICurve(speeds, tis));
  };
  Settings().m_nSectors = 0;
  expectNothing("no sectors");
  // Each case changes one input and puts it back before the next, so a failure can only come from
  // that input.
  Settings().m_nSectors = 361;
  expectNothing("more sectors than the split makes");
  Settings().m_nSectors = 4;

  const TriKey direction = Settings().m_kDirectionColumn;
  Settings().m_kDirectionColumn = TriKey();
  expectNothing("no direction column");
  Settings().m_kDirectionColumn = direction;

  // The key is valid in the same workbook but belongs to another frame, so the column has to be
  // looked up in the frame being analysed.
  SMast other = AddMast(m_workbook, "Other");
  Settings().m_kSpeedColumn = other.m_pSpeed->GetTriKey();
  expectNothing("speed column of another frame");
  Settings().m_kSpeedColumn = m_mast.m_pSpeed->GetTriKey();

  m_mast.m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::DEGREES);
  expectNothing("speeds that do not convert from m/s");
  m_mast.m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);

  const CFilterCriteria own = Settings().m_filterCriteria;
  ASSERT_TRUE(Settings().m_filterCriteria.SetTimeContext(
      CTimeContext(testing::T("2020-01-01T00:00:00Z"), kMicrosecondsPerHour)));
  expectNothing("a filter on another grid");
  Settings().m_filterCriteria = own;

  // Succeeds only if every change above was undone, and fills the unit so that the next failure
  // has results to discard.
  ASSERT_TRUE(Generate());
  Unit copy;
  copy = m_unit;
  m_mast.m_pSpeed->GetLinksForWriting(TestWriteKey()).clear();
  expectNothing("no TI column");
  // The copy kept its own results.
  EXPECT_EQ(copy.m_aSectors.size(), 4u);
  EXPECT_NE(copy.m_pAllSectors, nullptr);
  EXPECT_NEAR(copy.GetSpacingsBySector().at(0), 4.3f, 1e-4f);

  // After Reset the copy answers like a unit that never ran: no bins, zero frequency and the fixed
  // 0.18.
  copy.Reset();
  EXPECT_EQ(copy.m_pSettings, nullptr);
  EXPECT_EQ(copy.GetNumberOfSpeedBins(), 0u);
  EXPECT_FALSE(copy.IsSpeedBinConsidered(7));
  EXPECT_EQ(copy.GetSpeedBinFrequency(7), 0.0f);
  EXPECT_EQ(copy.GetCategoryRepresentativeTI(7), 0.18f);
}

TEST_F(TurbineSpacing, ReportsItsWorkAndStopsWhenCancelled) {
  auto receiver = std::make_shared<testing::CStatusReceiver>();
  m_unit.SetCallbackReceiver(receiver);
  ASSERT_TRUE(Generate());
  // The closing empty text clears the status line. The exact list also rules out extra or repeated
  // messages.
  EXPECT_EQ(receiver->m_asTexts, (std::vector<std::string>{"Calculating effective turbulence", ""}));
  // The request is made before the run starts, so a run must not clear it on entry. The results of
  // the earlier run are dropped as well.
  m_unit.RequestCancel();
  EXPECT_FALSE(Generate());
  EXPECT_TRUE(m_unit.m_aSectors.empty());
  EXPECT_EQ(m_unit.m_pAllSectors, nullptr);
  EXPECT_EQ(receiver->m_asTexts.back(), "");
}

// The sectors, their bins and the long chains' splits computed side by
// side give one thread's results bit for bit, on three years of steps.
std::vector<SStep> ThreeYearsOfSteps() {
  // The values depend only on k, so every call builds the same record. Speeds stay between -1 and
  // 25 m/s, which leaves some steps below the first bin.
  std::vector<SStep> steps(160'000);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const auto x = static_cast<float>(k);
    steps[k] = {std::fmod(x * 37.3f, 360.0f), 12.0f + 11.0f * std::sin(0.013f * x) + 2.0f * std::sin(1.7f * x),
                0.12f + 0.05f * std::sin(0.61f * x)};
    // A gap every 101 steps cuts the valid directions into runs of 100, so the chains hold many
    // segments instead of one.
    if (k % 101 == 0) {
      steps[k].m_fDirection = MissingValue;
    }
  }
  return steps;
}

TEST(TurbineSpacingThreads, EveryCoreGivesTheOneThreadResults) {
  CWorkbook workbook;
  const SMast mast = AddMast(workbook, "Long", EUnit::METRES_PER_SECOND, 1.0f, ThreeYearsOfSteps());
  mast.m_pSettings->m_nSectors = 12;
  Unit parallel;
  ASSERT_TRUE(parallel.GenerateTurbineSpacing(*mast.m_pFrame, *mast.m_pSettings));
  Unit serial;
  {
    // Takes effect until the end of the block, so only the second run is held to one thread.
    const utilities::CPiecesStayOnThisThread oneThread;
    ASSERT_TRUE(serial.GenerateTurbineSpacing(*mast.m_pFrame, *mast.m_pSettings));
  }
  ASSERT_EQ(parallel.m_aSectors.size(), 12u);
  ASSERT_EQ(serial.m_aSectors.size(), 12u);
  ASSERT_NE(parallel.m_pAllSectors, nullptr);
  ASSERT_NE(serial.m_pAllSectors, nullptr);
  // Compares with == on purpose: adding floats in another order could change the last bits, and a
  // tolerance would hide it.
  const auto same = [](const CVizadivaTurbulenceBin& a, const CVizadivaTurbulenceBin& b) {
    return a.m_nCount == b.m_nCount && a.m_fMean == b.m_fMean && a.m_fSD == b.m_fSD && a.m_fMax == b.m_fMax &&
           a.m_NormalKeyTIs.m_fP90 == b.m_NormalKeyTIs.m_fP90 && a.m_LogNormalKeyTIs.m_fP90 == b.m_LogNormalKeyTIs.m_fP90 &&
           a.m_EmpiricalKeyTIs.m_fP50 == b.m_EmpiricalKeyTIs.m_fP50 &&
           a.m_EmpiricalKeyTIs.m_fP90 == b.m_EmpiricalKeyTIs.m_fP90;
  };
  // Entry 0 is the all-direction data, so index k in a failure message stands for sector k - 1.
  std::vector<const Unit::CSectorData*> a = {parallel.m_pAllSectors.get()};
  std::vector<const Unit::CSectorData*> b = {serial.m_pAllSectors.get()};
  for (std::size_t k = 0; k < 12; ++k) {
    a.push_back(&parallel.m_aSectors[k]);
    b.push_back(&serial.m_aSectors[k]);
  }
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k]->m_fSpacing, b[k]->m_fSpacing) << k;
    EXPECT_TRUE(same(a[k]->m_allSpeeds, b[k]->m_allSpeeds)) << k;
    ASSERT_EQ(a[k]->m_aSpeedBins.size(), 30u);
    ASSERT_EQ(b[k]->m_aSpeedBins.size(), 30u);
    for (std::size_t bin = 0; bin < 30; ++bin) {
      EXPECT_TRUE(same(a[k]->m_aSpeedBins[bin].m_turbulence, b[k]->m_aSpeedBins[bin].m_turbulence)) << k << " " << bin;
      EXPECT_EQ(a[k]->m_aSpeedBins[bin].m_fEffectiveTI, b[k]->m_aSpeedBins[bin].m_fEffectiveTI) << k << " " << bin;
    }
  }
  // Guards against two empty results agreeing with each other.
  EXPECT_GT(parallel.m_pAllSectors->m_aSpeedBins[11].m_turbulence.m_nCount, 1000u);
}

// The site suitability window runs its four units side by side on one
// workbook: each gives what it gives alone.
TEST(TurbineSpacingThreads, BesideTheOtherSiteUnitsOnOneWorkbook) {
  CWorkbook workbook;
  const SMast mast = AddMast(workbook, "Long", EUnit::METRES_PER_SECOND, 1.0f, ThreeYearsOfSteps());
  const CVizadivaSettingsTurbulence turbulence(*mast.m_pFrame);
  const CFilterCriteria criteria(*mast.m_pFrame);
  // One member per unit of work. Each piece writes only to its own member, so the four can run at
  // once without sharing results.
  struct SUnits {
    CVizadivaTurbulenceBySpeedCaboodle m_bySpeed;
    CVizadivaTurbulenceBySectorCaboodle m_bySector;
    Unit m_spacing;
    CVizadivaFrequencyByBinBSS m_frequency;
    void Run(std::size_t unit, const CWorkbook& workbook, const SMast& mast,
             const CVizadivaSettingsTurbulence& turbulence, const CFilterCriteria& criteria) {
      if (unit == 0) {
        m_bySpeed.GenerateVizadivas(workbook, turbulence, "");
      } else if (unit == 1) {
        m_bySector.GenerateVizadivas(workbook, turbulence, "");
      } else if (unit == 2) {
        m_spacing.GenerateTurbineSpacing(*mast.m_pFrame, *mast.m_pSettings);
      } else {
        m_frequency.Generate(workbook, criteria, mast.m_pSpeed->GetTriKey(), -1.0f, 8.5f);
      }
    }
  };
  SUnits together;
  // The four units share the workbook, frame and settings, and each may split its own work further
  // while the others run.
  utilities::RunPieces(4, true, [&](std::size_t unit) { together.Run(unit, workbook, mast, turbulence, criteria); });
  SUnits alone;
  {
    // Here the units run one after another and their inner pieces stay on this thread too, which
    // gives the reference results.
    const utilities::CPiecesStayOnThisThread oneThread;
    for (std::size_t unit = 0; unit < 4; ++unit) {
      alone.Run(unit, workbook, mast, turbulence, criteria);
    }
  }
  // The sizes are asserted before entry 0 is read, since an empty list would make the index
  // invalid.
  ASSERT_EQ(together.m_bySpeed.m_aEntries.size(), 1u);
  ASSERT_EQ(alone.m_bySpeed.m_aEntries.size(), 1u);
  EXPECT_EQ(together.m_bySpeed.m_aEntries[0].m_turbulence.GetMeanTIs(),
            alone.m_bySpeed.m_aEntries[0].m_turbulence.GetMeanTIs());
  ASSERT_EQ(together.m_bySector.m_aEntries.size(), 1u);
  ASSERT_EQ(alone.m_bySector.m_aEntries.size(), 1u);
  EXPECT_EQ(together.m_bySector.m_aEntries[0].m_turbulence.GetMeanTIs(),
            alone.m_bySector.m_aEntries[0].m_turbulence.GetMeanTIs());
  EXPECT_EQ(together.m_spacing.GetSpacingsBySector(), alone.m_spacing.GetSpacingsBySector());
  EXPECT_EQ(together.m_frequency.m_Stats.m_fMean, alone.m_frequency.m_Stats.m_fMean);
  EXPECT_EQ(together.m_frequency.m_FittedCurve.m_Weibull.m_fK, alone.m_frequency.m_FittedCurve.m_Weibull.m_fK);
  EXPECT_EQ(together.m_frequency.m_FrequencyByBin.m_afEdges, alone.m_frequency.m_FrequencyByBin.m_afEdges);
  EXPECT_GT(alone.m_frequency.m_Stats.m_nCount, 100'000u);
}

TEST_F(TurbineSpacing, SettingsStartFromTheFramesPrimaryColumns) {
  const CVizadivaSettingsTurbineSpacing fresh(*m_mast.m_pFrame);
  EXPECT_EQ(fresh.m_kSpeedColumn, m_mast.m_pSpeed->GetTriKey());
  EXPECT_EQ(fresh.m_kDirectionColumn, Settings().m_kDirectionColumn);
  EXPECT_EQ(fresh.m_nSectors, GetDefaultDirectionSectors());

  CVizadivaSettingsTurbineSpacing edited(fresh);
  edited.m_kSpeedColumn = TriKey();
  edited.m_fMinSpeed = 3.0f;
  edited.m_eIECCategory = EIECTurbulenceCategory::C;
  edited.m_bFixedSpacing = true;
  edited.m_fWohlerExponent = 10.0f;
  edited.m_filterCriteria.AddDataCriterionAtLeast(m_mast.m_pSpeed->GetTriKey(), 4.0f);
  // Copied before Initialise, to have something to compare with afterwards.
  const CFilterCriteria filter(edited.m_filterCriteria);
  // Puts columns, speed range, category, spacing mode and exponent back to their defaults but
  // leaves the filter alone.
  edited.Initialise(*m_mast.m_pFrame);
  EXPECT_EQ(edited.m_kSpeedColumn, fresh.m_kSpeedColumn);
  EXPECT_EQ(edited.m_fMinSpeed, 7.0f);
  EXPECT_EQ(edited.m_fMaxSpeed, 25.0f);
  EXPECT_EQ(edited.m_eIECCategory, EIECTurbulenceCategory::A_PLUS);
  EXPECT_FALSE(edited.m_bFixedSpacing);
  EXPECT_EQ(edited.m_fWohlerExponent, 4.0f);
  EXPECT_TRUE(edited.m_filterCriteria == filter);
  EXPECT_FALSE(edited.m_filterCriteria == fresh.m_filterCriteria);
}

// The bins are 1 m/s wide whatever unit the speeds are stored in.
TEST(TurbineSpacingUnits, SpeedsInOtherUnitsFallInTheSameBins) {
  CWorkbook workbook;
  const SMast metres = AddMast(workbook, "MetresPerSecond");
  Unit reference;
  ASSERT_TRUE(reference.GenerateTurbineSpacing(*metres.m_pFrame, *metres.m_pSettings));

  // 8 m/s becomes 28.8 km/h or about 15.55 knots. The test speeds sit at bin midpoints, or well
  // below the first bin, so rounding in the conversion cannot carry a step over an edge.
  const std::pair<EUnit, float> twins[] = {{EUnit::KILOMETRES_PER_HOUR, 3.6f},
                                           {EUnit::KNOTS, 3600.0f / 1852.0f}};
  for (const auto& [units, factor] : twins) {
    SCOPED_TRACE(ToCode(units));
    // The unit code in the name keeps the dataset ids apart within the shared workbook.
    const SMast twin = AddMast(workbook, "Twin" + std::to_string(ToCode(units)), units, factor);
    Unit unit;
    ASSERT_TRUE(unit.GenerateTurbineSpacing(*twin.m_pFrame, *twin.m_pSettings));
    ASSERT_EQ(unit.m_aSectors.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      ASSERT_EQ(unit.m_aSectors[k].m_aSpeedBins.size(), 30u);
      for (std::size_t bin = 0; bin < 30; ++bin) {
        EXPECT_EQ(unit.m_aSectors[k].m_aSpeedBins[bin].m_turbulence.m_nCount,
                  reference.m_aSectors[k].m_aSpeedBins[bin].m_turbulence.m_nCount)
            << "sector " << k << ", bin " << bin;
      }
    }
    EXPECT_EQ(unit.m_aSectors[0].m_aSpeedBins[7].m_fMidpoint, 8.0f);  // in m/s
    // Compared exactly: the spacings follow from TIs, counts and midpoints in m/s, none of which
    // depend on the stored unit.
    EXPECT_EQ(unit.GetSpacingsBySector(), reference.GetSpacingsBySector());
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
