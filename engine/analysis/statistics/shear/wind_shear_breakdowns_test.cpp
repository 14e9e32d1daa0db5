// The shear breakdowns by sector, hour, month, bin and their pairs: each
// division's profile recovers the law its steps follow, and the divisions
// take the steps they should.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <thread>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/profiles/profiles_by_day_of_year.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/analysis/statistics/time/day_hour_cells.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CShearMast;
using testing::EShearDivision;
using testing::ExpectLaw;
using testing::kMastSectors;

// The count of the first measurement stands for the whole profile, as the speed columns in these
// tests have no gaps of their own.
std::uint64_t Steps(const CVizadivaWindShearProfile& profile) { return profile.GetFirstMeasurementTimeSteps(); }

TEST(WindShearBreakdowns, EveryDivisionRecoversItsLaw) {
  {
    SCOPED_TRACE("by sector");
    // The sector changes once a day and the six laws repeat, so sectors 0, 6 and 12 share law 0
    // while neighbouring sectors differ. A step put into the next sector would therefore spoil
    // that sector's fit.
    const CShearMast mast(EShearDivision::SECTOR, 0.0f);
    CVizadivaWindShearProfileBySector unit;
    ASSERT_TRUE(unit.GenerateFromSettings(*mast.m_pFrame, mast.Settings()));
    ASSERT_EQ(unit.m_aSectorProfiles.size(), kMastSectors);
    for (std::size_t s = 0; s < kMastSectors; ++s) {
      SCOPED_TRACE(s);
      ExpectLaw(unit.m_aSectorProfiles[s], mast.Law(s));
    }
    // Every step has a direction: both overall profiles take all of them.
    EXPECT_EQ(Steps(unit.m_AllSectorsProfile), 8760u);
    // 365 days of 24 hourly steps make 8760.
    EXPECT_EQ(Steps(unit.m_Profile), 8760u);
  }
  {
    SCOPED_TRACE("by hour, above a displacement height");
    // A displacement above 0 picks the second half of the law table: hour 7 takes entry 6 + 7 % 6
    // = 7, with exponent 0.14 and displacement 10 m.
    const CShearMast mast(EShearDivision::HOUR, 10.0f);
    CVizadivaWindShearProfileByHour unit;
    ASSERT_TRUE(unit.GenerateFromSettings(*mast.m_pFrame, mast.Settings()));
    for (std::size_t h = 0; h < 24; ++h) {
      SCOPED_TRACE(h);
      ExpectLaw(unit.m_aHourProfiles[h], mast.Law(h));
      // 2021 has 365 days, and each hour of the day occurs once in each.
      EXPECT_EQ(unit.GetMeasurementTimeSteps(h, 0), 365u);
    }
    // An hour past 23 or a measurement past the last gives 0 steps. The speeds at 40, 60 and 80 m
    // are measurements 0 to 2, so 3 is the first index outside.
    EXPECT_EQ(unit.GetMeasurementTimeSteps(24, 0), 0u);
    EXPECT_EQ(unit.GetMeasurementTimeSteps(0, 3), 0u);
  }
  {
    SCOPED_TRACE("by month of the year");
    const CShearMast mast(EShearDivision::MONTH, 0.0f);
    CVizadivaWindShearProfileByMonthOfYear unit;
    unit.GenerateFromSettings(*mast.m_pFrame, mast.Settings());
    // The fallback equals the exponent of law 1, which February follows, so it is the check for a
    // valid fit in ExpectLaw that shows February's value came from its steps.
    const std::vector<float> exponents = unit.GetPowerLawExponents(0.14f);
    ASSERT_EQ(exponents.size(), 12u);
    for (std::size_t m = 0; m < 12; ++m) {
      SCOPED_TRACE(m);
      ExpectLaw(unit.m_aMonthProfiles[m], mast.Law(m));
      EXPECT_NEAR(exponents[m], mast.Law(m).m_fAlpha, 1e-4f);
    }
    // Index 1 is February, with 28 days in 2021.
    EXPECT_EQ(Steps(unit.m_aMonthProfiles[1]), 28u * 24u);
  }
}

TEST(WindShearBreakdowns, EveryCellOfTwoDivisionsRecoversItsLaw) {
  {
    SCOPED_TRACE("by month and hour");
    // The law follows the sum of both indices: month 3 at hour 4 takes law 7 % 6 = 1. Moving by
    // one month or by one hour changes the law, so a mix-up in either direction shows.
    const CShearMast mast(EShearDivision::MONTH_AND_HOUR, 0.0f);
    CVizadivaWindShearProfileByMonthAndHour unit;
    unit.Generate(*mast.m_pFrame, mast.Settings());
    for (std::size_t m = 0; m < 12; ++m) {
      // The method counts months from 1, while m_aMonths is indexed from 0.
      const std::vector<float> exponents = unit.GetPowerLawExponentsByHour(static_cast<std::int64_t>(m) + 1, -1.0f);
      for (std::size_t h = 0; h < 24; ++h) {
        SCOPED_TRACE(::testing::Message() << "month " << m << " hour " << h);
        ExpectLaw(unit.m_aMonths[m].m_aHourProfiles[h], mast.Law(m + h));
        EXPECT_NEAR(exponents[h], mast.Law(m + h).m_fAlpha, 1e-4f);
      }
    }
    // Month 13 does not exist, yet the result keeps its 24 entries and holds the fallback in each.
    EXPECT_EQ(unit.GetRoughnessLengthsByHour(13, -1.0f), std::vector<float>(24, -1.0f));
    EXPECT_EQ(Steps(unit.m_Profile), 8760u);
    EXPECT_EQ(Steps(unit.m_ByHour.m_Profile), 8760u);
  }
  {
    SCOPED_TRACE("by sector and hour");
    // With 365 days over 16 sectors, a sector gets 22 or 23 days, so each cell of sector and hour
    // has 22 or 23 steps to fit.
    const CShearMast mast(EShearDivision::SECTOR_AND_HOUR, 0.0f);
    CVizadivaWindShearProfileBySectorAndHour unit;
    unit.Generate(*mast.m_pFrame, mast.Settings());
    ASSERT_EQ(unit.m_aSectorProfiles.size(), kMastSectors);
    std::uint64_t sectorSteps = 0;
    for (std::size_t s = 0; s < kMastSectors; ++s) {
      const std::vector<float> exponents = unit.GetPowerLawExponentsByHour(s, -1.0f);
      for (std::size_t h = 0; h < 24; ++h) {
        SCOPED_TRACE(::testing::Message() << "sector " << s << " hour " << h);
        // The unit stores its cells by hour first and sector second, while
        // GetPowerLawExponentsByHour gives the 24 hours of one sector. Both ways must lead to the
        // same cell.
        ExpectLaw(unit.m_aHours[h].m_aSectorProfiles[s], mast.Law(s + h));
        EXPECT_NEAR(exponents[h], mast.Law(s + h).m_fAlpha, 1e-4f);
      }
      sectorSteps += Steps(unit.m_aSectorProfiles[s]);
    }
    // The sectors together hold each step once: none is lost between them and none is counted
    // twice.
    EXPECT_EQ(sectorSteps, 8760u);
    // kMastSectors is one past the last sector and gives 24 fallbacks.
    EXPECT_EQ(unit.GetPowerLawExponentsByHour(kMastSectors, -1.0f), std::vector<float>(24, -1.0f));
  }
  {
    SCOPED_TRACE("by sector and month");
    // Even February's 28 days pass through the 16 sectors at least once, so no cell of sector and
    // month is empty.
    const CShearMast mast(EShearDivision::SECTOR_AND_MONTH, 0.0f);
    CVizadivaWindShearProfileBySectorAndMonth unit;
    unit.Generate(*mast.m_pFrame, mast.Settings());
    for (std::size_t s = 0; s < kMastSectors; ++s) {
      const std::vector<float> lengths = unit.GetRoughnessLengthsByMonth(s, -1.0f);
      ASSERT_EQ(lengths.size(), 12u);
      for (std::size_t m = 0; m < 12; ++m) {
        SCOPED_TRACE(::testing::Message() << "sector " << s << " month " << m);
        ExpectLaw(unit.m_aMonths[m].m_aSectorProfiles[s], mast.Law(s + m));
        EXPECT_NEAR(lengths[m], mast.Law(s + m).m_fRoughness, 1e-3f * mast.Law(s + m).m_fRoughness);
      }
    }
    EXPECT_EQ(unit.m_BySector.m_aSectorProfiles.size(), kMastSectors);
    EXPECT_EQ(Steps(unit.m_ByMonthOfYear.m_Profile), 8760u);
  }
}

TEST(WindShearBreakdowns, ADivisionWithoutStepsFallsBack) {
  CShearMast mast(EShearDivision::SECTOR, 0.0f);
  // The vane records nothing on the days it would point into sector 3.
  std::vector<float>& directions = mast.m_pFrame->FindColumnByID("WD")->GetValuesForWriting(TestWriteKey());
  for (float& direction : directions) {
    // Sector 3 is written as 22.5 x 3 + 3 = 70.5, which a float holds exactly, so comparing with
    // == finds those days.
    if (direction == 70.5f) {
      direction = MissingValue;
    }
  }
  CVizadivaWindShearProfileBySector unit;
  ASSERT_TRUE(unit.GenerateFromSettings(*mast.m_pFrame, mast.Settings()));
  // Sector 3's own law has exponent 0.22 and a roughness length of about 0.59 m, far from these
  // fallbacks, so the two cannot be confused below.
  const std::vector<float> exponents = unit.GetPowerLawExponents(0.14f);
  const std::vector<float> lengths = unit.GetRoughnessLengths(0.03f);
  ASSERT_EQ(exponents.size(), kMastSectors);
  for (std::size_t s = 0; s < kMastSectors; ++s) {
    EXPECT_NEAR(exponents[s], s == 3 ? 0.14f : mast.Law(s).m_fAlpha, 1e-4f) << s;
    EXPECT_NEAR(lengths[s], s == 3 ? 0.03f : mast.Law(s).m_fRoughness, 1e-3f) << s;
  }
  // The sector keeps its place in the list with 0 steps, so the sectors after it do not move up.
  EXPECT_EQ(Steps(unit.m_aSectorProfiles[3]), 0u);
  // The two indices fail differently: a sector outside the list gives 0, a measurement outside the
  // profile gives -1.
  EXPECT_FLOAT_EQ(unit.GetMeasurementValue(kMastSectors, 0), 0.0f);
  EXPECT_FLOAT_EQ(unit.GetMeasurementValue(0, 3), -1.0f);
  // Measurement 2 is the speed at 40 m, so the lowest height comes last. The steps of sector 0 all
  // hold one speed, so their mean equals the value of the first step.
  EXPECT_FLOAT_EQ(unit.GetMeasurementValue(0, 2), mast.m_pFrame->FindColumnByID("WS40")->GetValues()[0]);
}

// A short record whose directions sit on and next to the sector edges.
class WindShearBySectorEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2021-03-01T00:00:00Z", kDirections.size()).m_pDataFrame.get();
    AddColumns(*m_pFrame);
  }

  // Fills the workbook's frame and also the frame outside a workbook with the same values. The
  // speeds are constant, 4 m/s at 40 m and 8 m/s at 80 m, so the step counts depend on the
  // directions alone.
  void AddColumns(CDataFrame& frame) const {
    for (const float height : {40.0f, 80.0f}) {
      testing::AddColumn(frame, "WS" + std::to_string(static_cast<int>(height)), 3, 1, height)
          .GetValuesForWriting(TestWriteKey())
          .assign(kDirections.size(), height / 10.0f);
    }
    testing::AddColumn(frame, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = kDirections;
  }

  CVizadivaSettingsWindShear Settings(std::uint64_t sectors) const {
    CVizadivaSettingsWindShear settings(*m_pFrame, 1, false);
    // Without a minimum speed, no step is lost for a reason other than its direction.
    settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
    settings.m_iSectors = sectors;
    return settings;
  }

  // With 16 sectors of 22.5 degrees centred on north, sector 0 runs from 348.75 up to 11.25. The
  // first four values test both of its edges, the next four the north point and unusable values,
  // and the rest plain directions.
  const std::vector<float> kDirections = {348.75f, 11.24f, 11.25f, 348.74f, 360.0f, 0.0f,
                                          MissingValue, -5.0f, 90.0f, 180.0f, 270.0f, 359.99f};
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

TEST_F(WindShearBySectorEdges, SectorsTakeTheDirectionsOnTheirSide) {
  CVizadivaSettingsWindShear settings = Settings(16);
  // A sector of the filter's own restricts nothing: the unit supplies them.
  CFilterCriterionDirectionSector own;
  // If this sector were applied, the step at 90 degrees would be the only one left.
  own.m_iSector = 4;
  own.m_nSectors = 16;
  own.m_kDirectionColumn = settings.m_kWDColumn;
  settings.m_FilterCriteria.m_sectorCriteria.m_aSectors.push_back(own);
  CVizadivaWindShearProfileBySector unit;
  ASSERT_TRUE(unit.GenerateFromSettings(*m_pFrame, settings));
  std::vector<std::uint64_t> counts;
  for (const CVizadivaWindShearProfile& profile : unit.m_aSectorProfiles) {
    counts.push_back(Steps(profile));
  }
  // Sector 0 takes 348.75, 11.24, 0 and 359.99; 11.25 opens sector 1 and 348.74 still belongs to
  // sector 15. A lower edge is inside its sector and an upper edge is not. 90, 180 and 270 fall
  // into sectors 4, 8 and 12.
  const std::vector<std::uint64_t> expected = {4, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1};
  EXPECT_EQ(counts, expected);
  // 360, a missing and a negative direction are only in "All Data".
  EXPECT_EQ(Steps(unit.m_AllSectorsProfile), 9u);
  // The overall profile takes all 12 steps, as it asks for no direction.
  EXPECT_EQ(Steps(unit.m_Profile), kDirections.size());

  // Fewer sectors afterwards leave exactly that many.
  ASSERT_TRUE(unit.GenerateFromSettings(*m_pFrame, Settings(12)));
  // The unit is used again after a run with 16 sectors, so the list has to shrink.
  EXPECT_EQ(unit.m_aSectorProfiles.size(), 12u);
  // Outside 1 to 360 sectors nothing is split; the overall profiles stay.
  ASSERT_TRUE(unit.GenerateFromSettings(*m_pFrame, Settings(0)));
  EXPECT_TRUE(unit.m_aSectorProfiles.empty());
  EXPECT_EQ(Steps(unit.m_Profile), kDirections.size());

  const CVizadivaWindShearProfileBySector copy(unit);
  EXPECT_TRUE(copy.GetReceiver().expired());
  // The nine steps with a usable direction are counted even though the last run asked for 0
  // sectors, and the copy keeps them.
  EXPECT_EQ(Steps(copy.m_AllSectorsProfile), 9u);
}

TEST_F(WindShearBySectorEdges, TheDirectionMayComeFromAnotherDataset) {
  // The reference vane points north when the mast's points east.
  CDataset& reference = testing::AddDataset(m_workbook, "Reference", "2021-03-01T00:00:00Z", kDirections.size());
  // 1 degree lies in sector 0 when four sectors of 90 degrees are centred on north.
  testing::AddColumn(*reference.m_pDataFrame, "WD", 5, 1, 10.0f).GetValuesForWriting(TestWriteKey()).assign(
      kDirections.size(), 1.0f);
  CVizadivaSettingsWindShear settings = Settings(4);
  settings.m_kWDColumn = TriKey("Reference", "", "WD");
  CVizadivaWindShearProfileBySector unit;
  ASSERT_TRUE(unit.GenerateFromSettings(*m_pFrame, settings));
  ASSERT_EQ(unit.m_aSectorProfiles.size(), 4u);
  // All 12 steps are in sector 0, including those where the mast's own vane has a missing or
  // negative value, so that vane was not read.
  EXPECT_EQ(Steps(unit.m_aSectorProfiles[0]), kDirections.size());
  EXPECT_EQ(Steps(unit.m_aSectorProfiles[1]), 0u);

  // Outside a workbook another dataset's vane cannot be found.
  CDataFrame orphan;
  // This frame has the mast's columns but belongs to no workbook, so there is nowhere to look up
  // the dataset named in the key.
  testing::SetGrid(orphan, "2021-03-01T00:00:00Z", testing::kTenMinutes, kDirections.size());
  AddColumns(orphan);
  CVizadivaWindShearProfileBySector lost;
  EXPECT_FALSE(lost.GenerateFromSettings(orphan, settings));
  // The list still has the four sectors asked for although the run failed; the overall profile has
  // no measurements.
  EXPECT_EQ(lost.m_aSectorProfiles.size(), 4u);
  EXPECT_TRUE(lost.m_Profile.GetMeasurements().empty());
}

// Cancels when the unit has reported the status texts it was told to wait
// for.
class CCancelAfterStatuses : public callbacks::ICallbackReceiver {
 public:
  explicit CCancelAfterStatuses(std::size_t statuses) : m_nLeft(statuses) {}
  void SetStatusText(const std::string& text, bool /*flag*/) override {
    // Counts the exact text alone, so one with a division word, such as "Analyzing hourly shear",
    // does not use up the count. The test for m_nLeft > 0 keeps the unsigned counter from wrapping
    // and the cancel from being requested again.
    if (text == "Analyzing shear" && m_nLeft > 0 && --m_nLeft == 0) {
      RequestCancel();
    }
  }
  // Returns the thread that constructed the receiver.
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

 private:
  std::size_t m_nLeft;
  std::thread::id m_owner = std::this_thread::get_id();
};

TEST(WindShearBreakdowns, CancellingLeavesEveryProfileEmpty) {
  const CShearMast mast(EShearDivision::HOUR, 0.0f);
  {
    SCOPED_TRACE("by hour, cancelled in hour 5");
    // The sixth text belongs to hour 5, counting from 0, so five hours are already computed when
    // the cancel comes.
    auto receiver = std::make_shared<CCancelAfterStatuses>(6);
    CVizadivaWindShearProfileByHour unit;
    unit.SetCallbackReceiver(receiver);
    EXPECT_FALSE(unit.GenerateFromSettings(*mast.m_pFrame, mast.Settings()));
    for (const CVizadivaWindShearProfile& profile : unit.m_aHourProfiles) {
      // The hours finished before the cancel are emptied as well; a partly filled day could be
      // taken for a complete one.
      EXPECT_TRUE(profile.GetMeasurements().empty());
    }
    EXPECT_TRUE(unit.m_Profile.GetMeasurements().empty());
    EXPECT_NE(unit.GetSettings(), nullptr);  // of the cancelled run
  }
  {
    SCOPED_TRACE("by month and hour, cancelled in January");
    // Three texts are used up while the unit is still in its first month, so the other eleven have
    // not begun.
    auto receiver = std::make_shared<CCancelAfterStatuses>(3);
    CVizadivaWindShearProfileByMonthAndHour unit;
    unit.SetCallbackReceiver(receiver);
    unit.Generate(*mast.m_pFrame, mast.Settings());
    // The list still has its twelve months after a cancel, so reading it by month index stays
    // valid.
    ASSERT_EQ(unit.m_aMonths.size(), 12u);
    for (const CVizadivaWindShearProfileByHour& month : unit.m_aMonths) {
      EXPECT_TRUE(month.m_Profile.GetMeasurements().empty());
      EXPECT_TRUE(month.m_aHourProfiles[0].GetMeasurements().empty());
    }
    // The single breakdowns by month and by hour that the unit holds are emptied too, not just its
    // cells.
    EXPECT_TRUE(unit.m_ByMonthOfYear.m_Profile.GetMeasurements().empty());
    EXPECT_TRUE(unit.m_ByHour.m_Profile.GetMeasurements().empty());
    EXPECT_TRUE(unit.m_Profile.GetMeasurements().empty());
  }
  {
    SCOPED_TRACE("a copy");
    CVizadivaWindShearProfileByHour unit;
    ASSERT_TRUE(unit.GenerateFromSettings(*mast.m_pFrame, mast.Settings()));
    // A copy takes the computed profiles but neither the settings nor the receiver.
    const CVizadivaWindShearProfileByHour copy(unit);
    EXPECT_EQ(copy.GetSettings(), nullptr);
    EXPECT_TRUE(copy.GetReceiver().expired());
    EXPECT_EQ(Steps(copy.m_aHourProfiles[7]), Steps(unit.m_aHourProfiles[7]));
    // Hour 7 follows law 7 % 6 = 1, with exponent 0.14, and the copy's fit still gives it.
    EXPECT_NEAR(copy.m_aHourProfiles[7].GetPowerLawExponent(), mast.Law(7).m_fAlpha, 1e-4f);
  }
}

TEST(WindShearBreakdowns, HourlyProfilesOfTheMeansOfMonthlyMeansUseTheMeanProfile) {
  const CShearMast mast(EShearDivision::SECTOR_AND_HOUR, 0.0f);
  CVizadivaSettingsWindShear settings = mast.Settings();
  // Method 3 is asked for throughout. Profiles narrowed to an hour use method 2 in its place,
  // those of an hour and a sector included.
  settings.m_eShearAggregationMethod = 3;
  CVizadivaWindShearProfileBySectorAndHour unit;
  unit.Generate(*mast.m_pFrame, settings);
  EXPECT_EQ(unit.m_aHourProfiles[4].GetAggregationMethod(), 2);
  EXPECT_EQ(unit.m_aHours[4].m_aSectorProfiles[2].GetAggregationMethod(), 2);
  // The overall profile and the sector profiles are not narrowed to an hour and keep the method
  // that was asked for.
  EXPECT_EQ(unit.m_Profile.GetAggregationMethod(), 3);
  EXPECT_EQ(unit.m_aSectorProfiles[2].GetAggregationMethod(), 3);
}

TEST(WindShearBreakdowns, CalendarPeriodsFollowTheFiltersDates) {
  {
    SCOPED_TRACE("a chosen month of a year keeps the year");
    // 366 days from 1 July 2020 run through 1 July 2021, so January to June exist in 2021 alone.
    const CShearMast mast(EShearDivision::MONTH, 0.0f, "2020-07-01T00:00:00Z", 366 * 24);
    CVizadivaSettingsWindShear settings = mast.Settings();
    // The chosen month lies before the record begins, so it would leave no step if it were
    // applied. The unit puts its own months in its place and keeps the year.
    settings.m_FilterCriteria.GetTimeCriterionForChange().m_yearMonths.m_aMonths = {CYearMonth(2020, 5)};
    CVizadivaWindShearProfileByMonthOfYear unit;
    unit.GenerateFromSettings(*mast.m_pFrame, settings);
    EXPECT_EQ(Steps(unit.m_aMonthProfiles[7]), 31u * 24u);  // August 2020
    EXPECT_EQ(Steps(unit.m_aMonthProfiles[2]), 0u);         // March 2021 is not 2020
    // July to December have 31 + 31 + 30 + 31 + 30 + 31 = 184 days.
    EXPECT_EQ(Steps(unit.m_Profile), 184u * 24u);           // July to December 2020
    // Several entries: every month of any year.
    settings.m_FilterCriteria.GetTimeCriterionForChange().m_yearMonths.m_aMonths = {CYearMonth(2020, 5),
                                                                                   CYearMonth(2021, 2)};
    unit.GenerateFromSettings(*mast.m_pFrame, settings);
    // With two entries the year no longer restricts the months, so March 2021 is counted in full.
    EXPECT_EQ(Steps(unit.m_aMonthProfiles[2]), 31u * 24u);
    EXPECT_EQ(Steps(unit.m_Profile), 366u * 24u);
    // The frame's own mean-speed settings on a given filter.
    CFilterCriteria august(*mast.m_pFrame);
    // The unit supplies the months itself, so this month must not empty the other eleven or narrow
    // the overall profile.
    august.GetTimeCriterionForChange().SetMonth(8);
    unit.GenerateFromFilterCriteria(*mast.m_pFrame, august);
    EXPECT_EQ(Steps(unit.m_aMonthProfiles[7]), 31u * 24u);
    EXPECT_EQ(Steps(unit.m_Profile), 366u * 24u);  // the filter's month gives way
    // Index 7 is August, which follows law 7 % 6 = 1.
    ExpectLaw(unit.m_aMonthProfiles[7], mast.Law(7));
  }
  {
    SCOPED_TRACE("by month of the dataset");
    const CShearMast mast(EShearDivision::MONTH, 0.0f);
    CVizadivaSettingsWindShear settings = mast.Settings();
    // A reference into the settings' own filter: changing the range through it further down
    // changes what the next Generate sees.
    CFilterCriterionTime& time = settings.m_FilterCriteria.GetTimeCriterionForChange();
    time.m_dateRangeFilter.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
    // The range begins and ends within a month. Both partial months count, so March, April, May
    // and June make four profiles.
    time.m_dateRangeFilter.m_customRange = CDateRange(testing::T("2021-03-15T00:00:00Z"), testing::T("2021-06-10T00:00:00Z"));
    CVizadivaWindShearProfileByMonthOfDataset unit;
    ASSERT_TRUE(unit.Generate(*mast.m_pFrame, settings));
    ASSERT_EQ(unit.m_aMonthProfiles.size(), 4u);  // March to June
    EXPECT_EQ(unit.GetStartYear(), 2021);
    EXPECT_EQ(unit.GetStartMonth(), 3);
    EXPECT_EQ(unit.GetMeasurementCount(), 3u);
    // 15 to 31 March are 17 days.
    EXPECT_EQ(Steps(unit.m_aMonthProfiles[0]), 17u * 24u);
    for (std::size_t i = 0; i < 4; ++i) {
      // Profile 0 is March, whose month index is 2, hence the shift by 2.
      ExpectLaw(unit.m_aMonthProfiles[i], mast.Law(i + 2));
    }
    const CDateRange firstHalf(testing::T("2021-01-01T00:00:00Z"), testing::T("2021-07-01T00:00:00Z"));
    std::int64_t before = 0;
    std::int64_t after = 0;
    std::int64_t offset = 0;
    // Places the unit's months, March to June, within January to June. Two months of the range
    // come before the first profile, which gives the offset of -2, and none follow the last.
    unit.GetMonthOffset(firstHalf, before, after, offset);
    EXPECT_EQ(offset, -2);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 0);
    const std::vector<float> exponents = unit.GetPowerLawExponentsForRange(firstHalf, -1.0f);
    ASSERT_EQ(exponents.size(), 6u);
    // January and February lie before the first profile and take the fallback.
    EXPECT_FLOAT_EQ(exponents[0], -1.0f);
    EXPECT_FLOAT_EQ(exponents[1], -1.0f);
    for (std::size_t i = 2; i < 6; ++i) {
      // The range begins in January, so here i is the month index itself and needs no shift.
      EXPECT_NEAR(exponents[i], mast.Law(i).m_fAlpha, 1e-4f) << i;
    }
    // May to August reaches past the last profile: May and June come from fits, July and August
    // from the fallback.
    const CDateRange late(testing::T("2021-05-01T00:00:00Z"), testing::T("2021-09-01T00:00:00Z"));
    const std::vector<float> lengths = unit.GetRoughnessLengthsForRange(late, -1.0f);
    ASSERT_EQ(lengths.size(), 4u);
    // Entry 1 is June, month index 5, so the values start at the range's first month and not at
    // the unit's.
    EXPECT_NEAR(lengths[1], mast.Law(5).m_fRoughness, 1e-3f);
    EXPECT_FLOAT_EQ(lengths[2], -1.0f);

    // An empty selection has no period.
    time.m_dateRangeFilter.m_customRange = CDateRange(testing::T("2025-01-01T00:00:00Z"), testing::T("2025-01-01T00:00:00Z"));
    // The unit still holds four months from the run before, and the failed run has to clear them.
    EXPECT_FALSE(unit.Generate(*mast.m_pFrame, settings));
    EXPECT_TRUE(unit.m_aMonthProfiles.empty());
  }
  {
    SCOPED_TRACE("by year and month over New Year");
    // November 2019 to February 2020, with 29 days in the leap year's February: 121 days in all.
    const CShearMast mast(EShearDivision::MONTH, 0.0f, "2019-11-01T00:00:00Z", (30 + 31 + 31 + 29) * 24);
    CVizadivaWindShearProfileByYearAndMonth unit;
    unit.Generate(*mast.m_pFrame, mast.Settings());
    EXPECT_EQ(unit.m_iFirstYear, 2019);
    ASSERT_EQ(unit.m_aByYear.size(), 2u);
    ASSERT_EQ(unit.m_aByYearAndMonth.size(), 2u);
    // 30 + 31 days fall in 2019, and 31 + 29 in 2020.
    EXPECT_EQ(Steps(unit.m_aByYear[0]), 61u * 24u);
    EXPECT_EQ(Steps(unit.m_aByYear[1]), 60u * 24u);
    // A year has all its months in the list, also those before the record begins, so index 0 is
    // January and index 10 is November in both years.
    EXPECT_EQ(Steps(unit.m_aByYearAndMonth[0].m_aMonthProfiles[0]), 0u);  // January 2019
    ExpectLaw(unit.m_aByYearAndMonth[0].m_aMonthProfiles[10], mast.Law(10));
    ExpectLaw(unit.m_aByYearAndMonth[1].m_aMonthProfiles[1], mast.Law(1));
    // The breakdown by month of the year does not separate the years; December occurs once in this
    // record.
    EXPECT_EQ(Steps(unit.m_ByMonthOfYear.m_aMonthProfiles[11]), 31u * 24u);
    EXPECT_EQ(Steps(unit.m_Profile), 121u * 24u);
  }
}

TEST(WindShearBreakdowns, BinsOfAColumnRecoverTheirLaws) {
  const CShearMast mast(EShearDivision::BIN, 0.0f);
  CVizadivaSettingsWindShear settings = mast.Settings();
  settings.m_kBinColumn = mast.Key("T");
  // Bins of 5 degrees from 0 match the mast's temperatures, which are 2.5 for bin 0, 7.5 for bin 1
  // and up to 32.5 for bin 6. The values sit in the middle of their bins, away from the edges.
  settings.m_BinSettings.m_fBinWidth = COptionalFloat(testing::kBinWidth, true);
  settings.m_BinSettings.m_fBinStart = COptionalFloat(0.0f, true);
  CVizadivaWindShearProfileByBin unit;
  ASSERT_TRUE(unit.Generate(*mast.m_pFrame, settings));
  const std::size_t bins = unit.m_aBinProfiles.size();  // to the first edge past the values
  ASSERT_GE(bins, testing::kMastBins);
  // The edges include both ends, so there is one more than there are bins.
  ASSERT_EQ(unit.m_afBinEdges.size(), bins + 1);
  EXPECT_FLOAT_EQ(unit.m_afBinEdges[1], testing::kBinWidth);
  for (std::size_t b = 0; b < testing::kMastBins; ++b) {
    SCOPED_TRACE(b);
    // Bin 6 follows law 6 % 6 = 0, the same as bin 0, while neighbouring bins differ.
    ExpectLaw(unit.m_aBinProfiles[b], mast.Law(b));
  }
  EXPECT_EQ(Steps(unit.m_RangeProfile), 8760u);
  const std::string speedUnits = mast.m_pFrame->FindColumnByID("WS40")->GetUnitsText();
  EXPECT_EQ(unit.m_sSpeedUnits, speedUnits);
  std::vector<float> centres;
  std::vector<float> exponents;
  unit.GetPowerLawExponentsByBin(centres, exponents);
  ASSERT_EQ(centres.size(), bins);
  ASSERT_EQ(exponents.size(), bins);
  // Bin 1 runs from 5 to 10, so its centre is 7.5.
  EXPECT_FLOAT_EQ(centres[1], 7.5f);
  EXPECT_NEAR(exponents[6], mast.Law(6).m_fAlpha, 1e-4f);

  // By bin and sector: the cells run sector fastest.
  settings.m_iSectors = 12;
  CVizadivaWindShearProfileByBinAndSector cells;
  ASSERT_TRUE(cells.Generate(*mast.m_pFrame, settings));
  ASSERT_EQ(cells.m_aCellProfiles.size(), bins * 12);
  // With the sector running fastest, the cell is 2 x 12 + 5 = 29. The 7 bins and the vane's 16
  // directions meet in all combinations within 112 days, so this cell has steps in a year's
  // record.
  ExpectLaw(cells.m_aCellProfiles[29], mast.Law(2));  // bin 2, sector 5
  ExpectLaw(cells.m_aBinProfiles[4], mast.Law(4));
  EXPECT_EQ(Steps(cells.m_Profile), 8760u);
  EXPECT_EQ(Steps(cells.m_RangeProfile), 8760u);
  EXPECT_EQ(cells.m_sSpeedUnits, speedUnits);
  std::uint64_t inSectors = 0;
  for (std::size_t s = 0; s < 12; ++s) {
    inSectors += Steps(cells.m_aSectorRangeProfiles[s]);
    // The temperatures all lie within the bins, so limiting a sector to the binned range takes no
    // step from it.
    EXPECT_EQ(Steps(cells.m_aSectorRangeProfiles[s]), Steps(cells.m_aSectorProfiles[s])) << s;
  }
  EXPECT_EQ(inSectors, 8760u);

  // Without sectors: the bins, the range and the overall profile only.
  settings.m_iSectors = 0;
  CVizadivaWindShearProfileByBinAndSector noSectors;
  // Having no sectors is not a failure here: the run succeeds and leaves the cells out.
  ASSERT_TRUE(noSectors.Generate(*mast.m_pFrame, settings));
  EXPECT_TRUE(noSectors.m_aCellProfiles.empty());
  EXPECT_EQ(noSectors.m_aBinProfiles.size(), bins);
  ExpectLaw(noSectors.m_aBinProfiles[3], mast.Law(3));

  // A key that finds no column.
  settings.m_kBinColumn = TriKey("Mast", "", "Nope");
  EXPECT_FALSE(unit.Generate(*mast.m_pFrame, settings));
  // After the failed run the unit still has as many bins as before, so callers have to look at the
  // result and not at the list.
  EXPECT_EQ(unit.m_aBinProfiles.size(), bins);
}

TEST(WindShearBreakdowns, DirectionBinsCoverTheirDirections) {
  const CShearMast mast(EShearDivision::SECTOR, 0.0f);
  CVizadivaSettingsWindShear settings = mast.Settings();
  settings.m_kBinColumn = mast.Key("WD");
  // Bins start at 0, whereas sector 0 is centred on north. A direction of 22.5 x k + 3 lies in bin
  // k, up to 340.5 in bin 15, so bin and sector numbers agree for this vane.
  settings.m_BinSettings.m_fBinWidth = COptionalFloat(22.5f, true);
  settings.m_BinSettings.m_fBinStart = COptionalFloat(0.0f, true);
  CVizadivaWindShearProfileByBin unit;
  ASSERT_TRUE(unit.Generate(*mast.m_pFrame, settings));
  ASSERT_GE(unit.m_aBinProfiles.size(), kMastSectors);
  // The vane's directions (3 degrees into each sector's span from k x 22.5)
  // fall one to a bin.
  for (std::size_t b = 0; b < kMastSectors; ++b) {
    SCOPED_TRACE(b);
    ExpectLaw(unit.m_aBinProfiles[b], mast.Law(b));
  }
}

// An hourly dataset under a condition on a ten-minute mast's speed read on
// the mast's grid: the breakdowns count the ten-minute steps that pass, the
// hourly values read over them (each hour's held over its six steps), as
// every other figure under that selection does.
class WindShearBreakdownsOnAnotherGrid : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kHours = 24;
  static constexpr std::uint64_t kSteps = kHours * 6;
  static constexpr std::size_t kPartHour = 3;  // one of its steps fails

  void SetUp() override {
    // One day of hourly steps in which each hour follows its own law, so an hour's fit shows
    // whether the right steps were read.
    m_pHourly = &testing::AddShearMastDataset(m_workbook, "Hourly", EShearDivision::HOUR, 0.0f,
                                              "2021-01-01T00:00:00Z", kHours);
    // The hourly dataset's frame on the mast's ten-minute grid, which the breakdowns are to read
    // in place of the hourly one.
    CDataFrame& held =
        testing::AddResampledFrame(*m_workbook.GetDataset("Hourly"), "2021-01-01T00:00:00Z", testing::kTenMinutes, kSteps);
    for (const CDataColumn* hourly : m_pHourly->GetColumns()) {
      CDataColumn& column = testing::AddColumn(held, hourly->GetID(), hourly->GetType(), hourly->GetSubtype(),
                                               hourly->GetHeightInMetres());
      // Integer division holds each hourly value over six steps: steps 18 to 23 read the value of
      // hour 3.
      testing::FillValues(column, kSteps, [hourly](std::int64_t i) { return hourly->GetValues()[i / 6]; });
    }
    // The mast's speed is within 5-9 m/s over the first twelve hours, but
    // for one step of the part hour.
    m_pMast = testing::AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", kSteps).m_pDataFrame.get();
    // 7 m/s passes the condition and 12 m/s fails it. The first 72 steps are twelve hours, and
    // step 3 x 6 + 2 = 20 is the one that fails among them, which leaves 71.
    testing::FillValues(testing::AddColumn(*m_pMast, "Spd 80m", ToCode(EMeasurementType::HWS), 1, 80.0f), kSteps,
                        [](std::int64_t i) { return i < 72 && i != kPartHour * 6 + 2 ? 7.0f : 12.0f; });
    m_pSettings = std::make_unique<CVizadivaSettingsWindShear>(testing::MakeMastSettings(*m_pHourly));
    CFilterCriteria filter(m_workbook);
    // Takes the time steps from the mast, so the filter lies on the ten-minute grid although the
    // data analysed is hourly.
    filter.SetTimeContext(*m_pMast);
    filter.m_flagCriterion.m_bApply = false;
    filter.AddDataCriterionBetween(TriKey("Mast", "", "Spd 80m"), 5.0f, 9.0f, false);
    // Replaces the filter that came with the hourly frame's settings and keeps the rest of them.
    m_pSettings->m_FilterCriteria = filter;
  }

  // The settings binned by the temperature, 5 degrees a bin from 0.
  CVizadivaSettingsWindShear BinnedSettings() const {
    CVizadivaSettingsWindShear binned(*m_pSettings);
    binned.m_kBinColumn = m_pHourly->FindColumnByID("T")->GetTriKey();
    binned.m_BinSettings.m_fBinWidth = COptionalFloat(testing::kBinWidth, true);
    binned.m_BinSettings.m_fBinStart = COptionalFloat(0.0f, true);
    return binned;
  }

  // The steps that pass in an hour: 11 full hours of 6 and one of 5 make the 71 of kPassing, and
  // none pass from hour 12 on.
  static std::uint64_t InHour(std::size_t hour) { return hour >= 12 ? 0 : hour == kPartHour ? 5 : 6; }
  static constexpr std::uint64_t kPassing = 71;

  CWorkbook m_workbook;
  CDataFrame* m_pHourly = nullptr;
  CDataFrame* m_pMast = nullptr;
  std::unique_ptr<CVizadivaSettingsWindShear> m_pSettings;
};

TEST_F(WindShearBreakdownsOnAnotherGrid, HoursCountTheStepsOfTheFiltersGrid) {
  CVizadivaWindShearAndSpeedByHour unit;
  unit.Generate(*m_pHourly, *m_pSettings);
  const CVizadivaWindShearProfileByHour& hours = unit.m_ShearByHour;
  for (std::size_t h = 0; h < 24; ++h) {
    SCOPED_TRACE(h);
    EXPECT_EQ(hours.GetMeasurementTimeSteps(h, 0), InHour(h));
    // The speed run drops the minimum speed at the target height but keeps the filter, so it
    // counts the same steps as the shear run.
    EXPECT_EQ(unit.m_SpeedByHour.GetMeasurementTimeSteps(h, 0), InHour(h));
    // Hours 12 to 23 have no step, so there is no law to recover.
    if (InHour(h) > 0) {
      ExpectLaw(hours.m_aHourProfiles[h], testing::GetShearLaw(h, 0.0f));
    }
  }
  EXPECT_EQ(Steps(hours.m_Profile), kPassing);
  // The label comes from the hourly dataset's own column, although the profiles were computed from
  // the resampled frame.
  EXPECT_EQ(unit.m_sSpeedColumnLabel, m_pHourly->FindColumnByID("WS80")->GetLabel(false));
  // The hour's mean speed is the hourly dataset's own.
  const float speed = unit.GetSpeedByHour()[0];
  // The six steps of hour 0 hold one and the same value, so their mean equals the hourly value.
  EXPECT_FLOAT_EQ(speed, m_pHourly->FindColumnByID("WS80")->GetValues()[0]);
}

TEST_F(WindShearBreakdownsOnAnotherGrid, TheProfileAgainstHeightCountsTheStepsOfTheFiltersGrid) {
  CVizadivaWindShearProfile profile;
  ASSERT_TRUE(profile.GenerateFromSettings(*m_pHourly, *m_pSettings));
  EXPECT_EQ(Steps(profile), kPassing);
  for (const CVizadivaWindShearProfile::CMeasurement& measurement : profile.GetMeasurements()) {
    // Entries that are not selected or have no column are skipped, as the count is expected of the
    // speeds used in the fit.
    if (measurement.m_bSelected && measurement.m_pColumn != nullptr) {
      SCOPED_TRACE(measurement.m_pColumn->GetID());
      EXPECT_EQ(measurement.m_Stats.m_nCount, kPassing);
    }
  }
}

TEST_F(WindShearBreakdownsOnAnotherGrid, EveryBreakdownCountsTheStepsOfTheFiltersGrid) {
  CVizadivaWindShearProfileByMonthOfYear byMonth;
  byMonth.GenerateFromSettings(*m_pHourly, *m_pSettings);
  // The record is a single day in January 2021, so the first month holds all the steps that pass;
  // the same day gives one year and one month of the dataset below.
  EXPECT_EQ(Steps(byMonth.m_aMonthProfiles[0]), kPassing);
  EXPECT_EQ(Steps(byMonth.m_Profile), kPassing);

  CVizadivaWindShearProfileByYearAndMonth byYearAndMonth;
  byYearAndMonth.Generate(*m_pHourly, *m_pSettings);
  ASSERT_EQ(byYearAndMonth.m_aByYear.size(), 1u);
  EXPECT_EQ(Steps(byYearAndMonth.m_aByYear[0]), kPassing);
  EXPECT_EQ(Steps(byYearAndMonth.m_aByYearAndMonth[0].m_aMonthProfiles[0]), kPassing);

  CVizadivaWindShearProfileByMonthOfDataset byMonthOfDataset;
  byMonthOfDataset.Generate(*m_pHourly, *m_pSettings);
  ASSERT_EQ(byMonthOfDataset.m_aMonthProfiles.size(), 1u);
  EXPECT_EQ(Steps(byMonthOfDataset.m_aMonthProfiles[0]), kPassing);

  CVizadivaWindShearProfileByMonthAndHour byMonthAndHour;
  byMonthAndHour.Generate(*m_pHourly, *m_pSettings);
  // The part hour has five steps where the hourly grid could give one at most, so the count shows
  // which grid was read.
  EXPECT_EQ(byMonthAndHour.m_aMonths[0].GetMeasurementTimeSteps(kPartHour, 0), 5u);
  EXPECT_EQ(byMonthAndHour.m_ByHour.GetMeasurementTimeSteps(0, 0), 6u);

  // The first day's direction lies in sector 0, its temperature in bin 0.
  CVizadivaWindShearProfileBySector bySector;
  ASSERT_TRUE(bySector.GenerateFromSettings(*m_pHourly, *m_pSettings));
  EXPECT_EQ(Steps(bySector.m_aSectorProfiles[0]), kPassing);
  EXPECT_EQ(Steps(bySector.m_AllSectorsProfile), kPassing);
  CVizadivaWindShearProfileBySectorAndHour bySectorAndHour;
  bySectorAndHour.Generate(*m_pHourly, *m_pSettings);
  EXPECT_EQ(Steps(bySectorAndHour.m_aHours[kPartHour].m_aSectorProfiles[0]), 5u);
  EXPECT_EQ(Steps(bySectorAndHour.m_aSectorProfiles[0]), kPassing);
  CVizadivaWindShearProfileBySectorAndMonth bySectorAndMonth;
  bySectorAndMonth.Generate(*m_pHourly, *m_pSettings);
  EXPECT_EQ(Steps(bySectorAndMonth.m_aMonths[0].m_aSectorProfiles[0]), kPassing);

  CVizadivaSettingsWindShear binned = BinnedSettings();
  CVizadivaWindShearProfileByBin byBin;
  ASSERT_TRUE(byBin.Generate(*m_pHourly, binned));
  ASSERT_FALSE(byBin.m_aBinProfiles.empty());
  EXPECT_EQ(Steps(byBin.m_aBinProfiles[0]), kPassing);
  EXPECT_EQ(Steps(byBin.m_Profile), kPassing);
  // Four sectors are enough here: the day's direction of 3 degrees lies in sector 0, which is
  // centred on north.
  binned.m_iSectors = 4;
  CVizadivaWindShearProfileByBinAndSector byBinAndSector;
  ASSERT_TRUE(byBinAndSector.Generate(*m_pHourly, binned));
  EXPECT_EQ(Steps(byBinAndSector.m_aBinProfiles[0]), kPassing);
  // Cell 0 is bin 0 with sector 0, where the whole day falls.
  EXPECT_EQ(Steps(byBinAndSector.m_aCellProfiles[0]), kPassing);
}

// Each cell's window holds at least 50 of the steps that pass, which only
// the mast's grid has (71 pass; the hourly dataset has 24 steps in all).
TEST_F(WindShearBreakdownsOnAnotherGrid, DayOfYearCellsCountTheStepsOfTheFiltersGrid) {
  for (const bool concurrent : {false, true}) {
    SCOPED_TRACE(concurrent);
    CVizadivaSettingsWindShear settings(*m_pSettings);
    // Both modes have to count on the filter's grid.
    settings.m_FilterCriteria.m_concurrency.m_iMode =
        concurrent ? CConcurrencyRequirement::WITHIN_DATASETS : CConcurrencyRequirement::NONE;
    CVizadivaWindShearProfileByHourByDayOfYear unit;
    ASSERT_TRUE(unit.Generate(*m_pHourly, settings));
    ASSERT_EQ(unit.m_aCells.size(), kDayHourCells);
    // The first 24 cells are those of the first day, one for each hour.
    for (std::size_t h = 0; h < kHours; ++h) {
      SCOPED_TRACE(h);
      // One measurement for each of the speeds at 40, 60 and 80 m.
      ASSERT_EQ(unit.m_aCells[h].GetMeasurements().size(), 3u);
      for (const CVizadivaWindShearProfile::CMeasurement& measurement : unit.m_aCells[h].GetMeasurements()) {
        EXPECT_GE(measurement.m_Stats.m_nCount, static_cast<std::uint64_t>(kDayHourWindowSteps));
        // No window can hold more than the 71 steps that pass in the whole record.
        EXPECT_LE(measurement.m_Stats.m_nCount, kPassing);
      }
    }
  }
}

// Where the hourly dataset's frame on the mast's grid cannot be made, no
// breakdown has a profile: not one of no step, which would show 0 steps
// where nothing could be read.
class WindShearBreakdownsOnAGridOfNoFrame : public WindShearBreakdownsOnAnotherGrid {
 protected:
  void SetUp() override {
    // The base builds the resampled frame and the filter first; the frame is then taken away so
    // that the filter's grid has none.
    WindShearBreakdownsOnAnotherGrid::SetUp();
    CDataset& hourly = *m_workbook.GetDataset("Hourly");
    hourly.m_lstResampledDataFrames.clear();
    // Checks the precondition of the tests below: asking for the frame does not make a new one.
    ASSERT_EQ(hourly.GetResampledDataFrame(*m_pMast), nullptr);
  }
};

void ExpectNoProfile(const CVizadivaWindShearProfile& profile) {
  // A profile of a division without steps can still list its measurements with a count of 0. An
  // empty list is what tells "could not be read" from "no step passed".
  EXPECT_TRUE(profile.GetMeasurements().empty());
  EXPECT_FALSE(profile.HasValidShearParameters());
}

template <typename Unit>
void ExpectNoProfiles(const Unit& unit, const std::vector<CVizadivaWindShearProfile> Unit::*profiles) {
  // The member pointer lets one loop serve units that name their profile list differently. An
  // empty list passes as well.
  for (const CVizadivaWindShearProfile& profile : unit.*profiles) {
    ExpectNoProfile(profile);
  }
}

TEST_F(WindShearBreakdownsOnAGridOfNoFrame, NoBreakdownCountsAStep) {
  CVizadivaWindShearProfile profile;
  EXPECT_FALSE(profile.GenerateFromSettings(*m_pHourly, *m_pSettings));
  ExpectNoProfile(profile);

  CVizadivaWindShearAndSpeedByHour byHourAndSpeed;
  // Generate returns false here because the shear run's overall profile has no measurements.
  EXPECT_FALSE(byHourAndSpeed.Generate(*m_pHourly, *m_pSettings));
  for (const CVizadivaWindShearProfile& hour : byHourAndSpeed.m_ShearByHour.m_aHourProfiles) {
    ExpectNoProfile(hour);
  }
  ExpectNoProfile(byHourAndSpeed.m_ShearByHour.m_Profile);

  CVizadivaWindShearProfileByMonthOfYear byMonth;
  byMonth.GenerateFromSettings(*m_pHourly, *m_pSettings);
  for (const CVizadivaWindShearProfile& month : byMonth.m_aMonthProfiles) {
    ExpectNoProfile(month);
  }
  ExpectNoProfile(byMonth.m_Profile);

  CVizadivaWindShearProfileByYearAndMonth byYearAndMonth;
  byYearAndMonth.Generate(*m_pHourly, *m_pSettings);
  // The years come from the steps of the record. As none can be read, the lists are empty instead
  // of holding empty profiles.
  EXPECT_TRUE(byYearAndMonth.m_aByYear.empty());
  EXPECT_TRUE(byYearAndMonth.m_aByYearAndMonth.empty());
  ExpectNoProfile(byYearAndMonth.m_Profile);

  CVizadivaWindShearProfileByMonthOfDataset byMonthOfDataset;
  EXPECT_FALSE(byMonthOfDataset.Generate(*m_pHourly, *m_pSettings));
  // The months of the dataset likewise depend on a period that cannot be found here.
  EXPECT_TRUE(byMonthOfDataset.m_aMonthProfiles.empty());
  ExpectNoProfile(byMonthOfDataset.m_Profile);

  CVizadivaWindShearProfileByMonthAndHour byMonthAndHour;
  byMonthAndHour.Generate(*m_pHourly, *m_pSettings);
  // The months are checked through their overall profiles, each of which would list its
  // measurements if it had been computed.
  for (const CVizadivaWindShearProfileByHour& month : byMonthAndHour.m_aMonths) {
    ExpectNoProfile(month.m_Profile);
  }
  ExpectNoProfile(byMonthAndHour.m_ByHour.m_Profile);
  ExpectNoProfile(byMonthAndHour.m_Profile);

  CVizadivaWindShearProfileBySector bySector;
  EXPECT_FALSE(bySector.GenerateFromSettings(*m_pHourly, *m_pSettings));
  ExpectNoProfiles(bySector, &CVizadivaWindShearProfileBySector::m_aSectorProfiles);
  ExpectNoProfile(bySector.m_AllSectorsProfile);
  ExpectNoProfile(bySector.m_Profile);
  CVizadivaWindShearProfileBySectorAndHour bySectorAndHour;
  bySectorAndHour.Generate(*m_pHourly, *m_pSettings);
  // The units with two divisions are checked cell by cell as well as in their sector and overall
  // profiles.
  for (const CVizadivaWindShearProfileBySector& hour : bySectorAndHour.m_aHours) {
    ExpectNoProfiles(hour, &CVizadivaWindShearProfileBySector::m_aSectorProfiles);
  }
  ExpectNoProfiles(bySectorAndHour, &CVizadivaWindShearProfileBySectorAndHour::m_aSectorProfiles);
  ExpectNoProfile(bySectorAndHour.m_Profile);
  CVizadivaWindShearProfileBySectorAndMonth bySectorAndMonth;
  bySectorAndMonth.Generate(*m_pHourly, *m_pSettings);
  for (const CVizadivaWindShearProfileBySector& month : bySectorAndMonth.m_aMonths) {
    ExpectNoProfiles(month, &CVizadivaWindShearProfileBySector::m_aSectorProfiles);
  }
  ExpectNoProfiles(bySectorAndMonth.m_BySector, &CVizadivaWindShearProfileBySector::m_aSectorProfiles);
  ExpectNoProfile(bySectorAndMonth.m_Profile);

  CVizadivaSettingsWindShear binned = BinnedSettings();
  CVizadivaWindShearProfileByBin byBin;
  EXPECT_FALSE(byBin.Generate(*m_pHourly, binned));
  ExpectNoProfiles(byBin, &CVizadivaWindShearProfileByBin::m_aBinProfiles);
  ExpectNoProfile(byBin.m_Profile);
  binned.m_iSectors = 4;
  CVizadivaWindShearProfileByBinAndSector byBinAndSector;
  EXPECT_FALSE(byBinAndSector.Generate(*m_pHourly, binned));
  ExpectNoProfiles(byBinAndSector, &CVizadivaWindShearProfileByBinAndSector::m_aCellProfiles);
  ExpectNoProfile(byBinAndSector.m_Profile);

  CVizadivaWindShearProfileByHourByDayOfYear byDayOfYear;
  EXPECT_FALSE(byDayOfYear.Generate(*m_pHourly, *m_pSettings));
  // No table of cells is made at all, so there is no cell that could show 0 steps.
  EXPECT_TRUE(byDayOfYear.m_aCells.empty());
}

// The veer and temperature tables of the same frame: no measurement, no cell.
TEST_F(WindShearBreakdownsOnAGridOfNoFrame, NoVeerOrTemperatureTableCountsAStep) {
  CVizadivaSettingsWindVeer veer(*m_pHourly);
  // The same filter on the mast's grid, so these units meet the same absent frame as the shear
  // breakdowns.
  veer.m_FilterCriteria = m_pSettings->m_FilterCriteria;
  // The settings found directions to work with, so the empty result below is due to the absent
  // frame and not to a lack of columns.
  ASSERT_FALSE(veer.m_akDirectionColumns.empty());
  CVizadivaWindVeerProfile profile;
  profile.Generate(*m_pHourly, veer);
  EXPECT_TRUE(profile.GetMeasurements().empty());
  CVizadivaWindVeerProfileByHourByDayOfYear veerByDayOfYear;
  EXPECT_FALSE(veerByDayOfYear.Generate(*m_pHourly, veer));
  EXPECT_TRUE(veerByDayOfYear.m_aCells.empty());

  CVizadivaSettingsTemperatureGradient temperature(*m_pHourly);
  temperature.m_FilterCriteria = m_pSettings->m_FilterCriteria;
  // The same check for the temperature columns, before the table is expected to be empty.
  ASSERT_FALSE(temperature.m_asTemperatureColumnIDs.empty());
  CVizadivaTemperatureProfileByHourByDayOfYear temperatureByDayOfYear;
  EXPECT_FALSE(temperatureByDayOfYear.Generate(*m_pHourly, temperature));
  EXPECT_TRUE(temperatureByDayOfYear.m_aCells.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
