// The veer and temperature breakdowns by bin, hour, month, sector and their
// pairs: each division's profile recovers the rate its steps follow.
#include <gtest/gtest.h>

#include "engine/analysis/statistics/profiles/profile_breakdown_test_helpers.h"
#include "engine/analysis/statistics/profiles/temperature_profile_breakdowns.h"
#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CProfileMast;
using testing::EShearDivision;
using testing::GradientOf;
using testing::kMastSectors;
using testing::VeerRateOf;

void ExpectRate(const CVizadivaWindVeerProfile& profile, float rate) {
  // ASSERT leaves only this helper, so the caller's loop goes on to its next division; the
  // caller's trace tells which one failed.
  ASSERT_TRUE(profile.IsFitValid());
  EXPECT_NEAR(profile.GetVeerRate(), rate, 2e-3f);
  EXPECT_EQ(profile.GetMeasurements().size(), 3u);
}

void ExpectGradient(const CVizadivaTemperatureProfile& profile, float gradient) {
  // An invalid fit stops the check here, before its gradient is compared.
  ASSERT_TRUE(profile.m_bFitValid);
  EXPECT_NEAR(profile.m_fGradient, gradient, 2e-4f);
}

std::int64_t Steps(const CVizadivaWindVeerProfile& profile) {
  // Without measurements the answer is 0, so a division left empty fails the comparison of counts
  // instead of reading past the end.
  return profile.GetMeasurements().empty() ? 0 : profile.GetMeasurements().front().m_iTimeSteps;
}

TEST(WindVeerBreakdowns, EveryDivisionRecoversItsRate) {
  {
    SCOPED_TRACE("by hour");
    const CProfileMast mast(EShearDivision::HOUR);
    CVizadivaWindVeerProfileByHour unit;
    unit.Generate(*mast.m_pFrame, mast.VeerSettings());
    const std::vector<float> rates = unit.GetVeerRatesByHour(-1.0f);
    for (std::size_t h = 0; h < 24; ++h) {
      SCOPED_TRACE(h);
      ExpectRate(unit.m_aHourProfiles[h], VeerRateOf(h));
      EXPECT_NEAR(rates[h], VeerRateOf(h), 2e-3f);
      // The year of hourly steps gives each hour one step a day: 365 * 24 = 8760, the count of the
      // overall profile below.
      EXPECT_EQ(Steps(unit.m_aHourProfiles[h]), 365);
    }
    EXPECT_EQ(Steps(unit.m_Profile), 8760);
  }
  {
    SCOPED_TRACE("by month");
    const CProfileMast mast(EShearDivision::MONTH);
    CVizadivaWindVeerProfileByMonth unit;
    unit.Generate(*mast.m_pFrame, mast.VeerSettings());
    const std::vector<float> rates = unit.GetVeerRatesByMonth(-1.0f);
    for (std::size_t m = 0; m < 12; ++m) {
      SCOPED_TRACE(m);
      ExpectRate(unit.m_aMonthProfiles[m], VeerRateOf(m));
      EXPECT_NEAR(rates[m], VeerRateOf(m), 2e-3f);
    }
    // Index 1 is February: 28 * 24 = 672 steps, so the year is not a leap year and months are
    // stored from index 0.
    EXPECT_EQ(Steps(unit.m_aMonthProfiles[1]), 28 * 24);
  }
  {
    SCOPED_TRACE("by sector");
    const CProfileMast mast(EShearDivision::SECTOR);
    CVizadivaWindVeerProfileBySector unit;
    ASSERT_TRUE(unit.Generate(*mast.m_pFrame, mast.VeerSettings()));
    ASSERT_EQ(unit.m_aSectorProfiles.size(), kMastSectors);
    std::int64_t inSectors = 0;
    for (std::size_t s = 0; s < kMastSectors; ++s) {
      SCOPED_TRACE(s);
      ExpectRate(unit.m_aSectorProfiles[s], VeerRateOf(s));
      inSectors += Steps(unit.m_aSectorProfiles[s]);
    }
    // The sectors together must account for the whole year; a direction lost at a sector boundary,
    // or one counted twice, would change the sum.
    EXPECT_EQ(inSectors, 8760);
  }
  {
    SCOPED_TRACE("by month and hour");
    const CProfileMast mast(EShearDivision::MONTH_AND_HOUR);
    CVizadivaWindVeerProfileByMonthAndHour unit;
    unit.Generate(*mast.m_pFrame, mast.VeerSettings());
    for (std::size_t m = 0; m < 12; ++m) {
      // Each month holds a complete breakdown by hour, so the rates are asked of the month and
      // indexed by hour.
      const std::vector<float> rates = unit.m_aMonths[m].GetVeerRatesByHour(-1.0f);
      for (std::size_t h = 0; h < 24; ++h) {
        SCOPED_TRACE(::testing::Message() << "month " << m << " hour " << h);
        // The expected rate depends on the sum of both indices: month index 2 at hour 5 expects
        // VeerRateOf(7). A profile that ignored either division would mix steps of different sums.
        ExpectRate(unit.m_aMonths[m].m_aHourProfiles[h], VeerRateOf(m + h));
        EXPECT_NEAR(rates[h], VeerRateOf(m + h), 2e-3f);
      }
    }
    EXPECT_EQ(Steps(unit.m_Profile), 8760);
    // The breakdown also keeps the divisions by one key alone: hour 5 over all months has 365
    // steps, and January over all hours 31 * 24 = 744.
    EXPECT_EQ(Steps(unit.m_ByHour.m_aHourProfiles[5]), 365);
    EXPECT_EQ(Steps(unit.m_ByMonth.m_aMonthProfiles[0]), 31 * 24);
  }
  {
    SCOPED_TRACE("by bin");
    const CProfileMast mast(EShearDivision::BIN);
    CVizadivaWindVeerProfileByBin unit;
    ASSERT_TRUE(unit.Generate(*mast.m_pFrame, mast.VeerSettings()));
    // Bins lie between neighbouring edges, hence one edge more than there are bins.
    ASSERT_EQ(unit.m_afBinEdges.size(), testing::kMastBins + 1);
    ASSERT_EQ(unit.m_aBinProfiles.size(), testing::kMastBins);
    EXPECT_EQ(unit.m_sBinColumnLabel, "B");
    for (std::size_t b = 0; b < testing::kMastBins; ++b) {
      SCOPED_TRACE(b);
      ExpectRate(unit.m_aBinProfiles[b], VeerRateOf(b));
    }
    EXPECT_EQ(Steps(unit.m_Profile), 8760);
  }
}

TEST(WindVeerBreakdowns, WithoutSectorsOrBinColumnOnlyTheOverallProfileIsMade) {
  const CProfileMast mast(EShearDivision::SECTOR);
  CVizadivaSettingsWindVeer settings = mast.VeerSettings();
  // Zero sectors is a valid request, not a failure: Generate answers true, makes no sector profile
  // and still computes the overall one over all 8760 steps.
  settings.m_iSectors = 0;
  CVizadivaWindVeerProfileBySector bySector;
  ASSERT_TRUE(bySector.Generate(*mast.m_pFrame, settings));
  EXPECT_TRUE(bySector.m_aSectorProfiles.empty());
  EXPECT_EQ(Steps(bySector.m_Profile), 8760);

  // A bin column that cannot be found is a failure, unlike zero sectors: Generate answers false,
  // and even the overall profile stays empty.
  settings.m_kBinColumn = TriKey("Mast", "", "Gone");
  CVizadivaWindVeerProfileByBin byBin;
  EXPECT_FALSE(byBin.Generate(*mast.m_pFrame, settings));
  EXPECT_TRUE(byBin.m_aBinProfiles.empty());
  EXPECT_TRUE(byBin.m_Profile.GetMeasurements().empty());
}

TEST(TemperatureBreakdowns, EveryDivisionRecoversItsGradient) {
  {
    SCOPED_TRACE("by month");
    const CProfileMast mast(EShearDivision::MONTH);
    CVizadivaTemperatureProfileByMonth unit;
    unit.Generate(*mast.m_pFrame, mast.TemperatureSettings());
    for (std::size_t m = 0; m < 12; ++m) {
      SCOPED_TRACE(m);
      ExpectGradient(unit.m_aMonthProfiles[m], GradientOf(m));
    }
    // These breakdowns have no overall profile to count, so the count is read from a division's
    // first measurement: February, 672 hourly steps.
    EXPECT_EQ(unit.m_aMonthProfiles[1].m_aMeasurements[0].m_Stats.m_nCount, 28u * 24u);
  }
  {
    SCOPED_TRACE("by hour");
    const CProfileMast mast(EShearDivision::HOUR);
    CVizadivaTemperatureProfileByHour unit;
    unit.Generate(*mast.m_pFrame, mast.TemperatureSettings());
    for (std::size_t h = 0; h < 24; ++h) {
      SCOPED_TRACE(h);
      ExpectGradient(unit.m_aHourProfiles[h], GradientOf(h));
    }
  }
  {
    SCOPED_TRACE("by sector");
    const CProfileMast mast(EShearDivision::SECTOR);
    CVizadivaTemperatureProfileBySector unit;
    ASSERT_TRUE(unit.Generate(*mast.m_pFrame, mast.TemperatureSettings()));
    ASSERT_EQ(unit.m_aSectorProfiles.size(), kMastSectors);
    for (std::size_t s = 0; s < kMastSectors; ++s) {
      SCOPED_TRACE(s);
      ExpectGradient(unit.m_aSectorProfiles[s], GradientOf(s));
    }
  }
  {
    SCOPED_TRACE("by month and hour");
    const CProfileMast mast(EShearDivision::MONTH_AND_HOUR);
    CVizadivaTemperatureProfileByMonthAndHour unit;
    unit.Generate(*mast.m_pFrame, mast.TemperatureSettings());
    for (std::size_t m = 0; m < 12; ++m) {
      for (std::size_t h = 0; h < 24; ++h) {
        SCOPED_TRACE(::testing::Message() << "month " << m << " hour " << h);
        // As for the veer, the index is the sum of month and hour, so both restrictions must hold
        // at once for the gradient to be recovered.
        ExpectGradient(unit.m_aMonths[m].m_aHourProfiles[h], GradientOf(m + h));
      }
    }
  }
  {
    SCOPED_TRACE("by sector and month");
    const CProfileMast mast(EShearDivision::SECTOR_AND_MONTH);
    CVizadivaTemperatureProfileBySectorAndMonth unit;
    ASSERT_TRUE(unit.Generate(*mast.m_pFrame, mast.TemperatureSettings()));
    for (std::size_t s = 0; s < kMastSectors; ++s) {
      // The unit stores months first and sectors within them; this call picks one sector out of
      // each month. With MissingValue as the default, an invalid fit does not pass for a plausible
      // gradient.
      const std::vector<float> gradients = unit.GetGradientsByMonth(s, MissingValue);
      ASSERT_EQ(gradients.size(), 12u);
      for (std::size_t m = 0; m < 12; ++m) {
        SCOPED_TRACE(::testing::Message() << "sector " << s << " month " << m);
        EXPECT_NEAR(gradients[m], GradientOf(s + m), 2e-4f);
      }
    }
    // The sector is one past the last. The answer keeps its twelve entries, all the default, so
    // callers can index by month without checking the sector first.
    EXPECT_EQ(unit.GetGradientsByMonth(kMastSectors, -0.65f), std::vector<float>(12, -0.65f));
  }
  {
    SCOPED_TRACE("by sector and hour, no data at night");
    CProfileMast mast(EShearDivision::SECTOR_AND_HOUR);
    // A reference to the column's own values, so the blanking below changes the frame and has to
    // come before Generate.
    std::vector<float>& upper = mast.m_pFrame->FindColumnByID("T80")->GetValuesForWriting(TestWriteKey());
    for (std::size_t t = 0; t < upper.size(); ++t) {
      // Steps are hourly, so the remainder is the hour of the day: step 27 is hour 3 and is
      // blanked, step 30 is hour 6 and stays.
      if (t % 24 < 6) {
        upper[t] = MissingValue;
      }
    }
    CVizadivaTemperatureProfileBySectorAndHour unit;
    ASSERT_TRUE(unit.Generate(*mast.m_pFrame, mast.TemperatureSettings()));
    for (std::size_t s = 0; s < kMastSectors; ++s) {
      const std::vector<float> gradients = unit.GetGradientsByHour(s, -0.65f);
      ASSERT_EQ(gradients.size(), 24u);
      for (std::size_t h = 0; h < 24; ++h) {
        SCOPED_TRACE(::testing::Message() << "sector " << s << " hour " << h);
        // Hours 0 to 5 have no T80 values and must fall back on the default; from hour 6 on the
        // fitted gradient is expected, so an hour shifted by one fails at the edge.
        EXPECT_NEAR(gradients[h], h < 6 ? -0.65f : GradientOf(s + h), 2e-4f);
      }
    }
  }
}

TEST(TemperatureBreakdowns, SectorsNeedAWorkbookAndACount) {
  const CProfileMast mast(EShearDivision::SECTOR);
  CVizadivaSettingsTemperatureGradient settings = mast.TemperatureSettings();
  settings.m_iSectors = 0;
  CVizadivaTemperatureProfileBySector none;
  // As with the veer, zero sectors succeeds, but here nothing is computed at all, since there is
  // no overall profile.
  ASSERT_TRUE(none.Generate(*mast.m_pFrame, settings));
  EXPECT_TRUE(none.m_aSectorProfiles.empty());
  // The label comes from the first sector's profile, so asking for one without any sector must not
  // touch the empty list.
  EXPECT_EQ(none.GetMeasurementLabel(0), "");

  // A frame outside any workbook answers false and changes nothing, rather
  // than ending the caller's thread.
  CDataFrame orphan;
  CVizadivaTemperatureProfileBySector bySector;
  // The settings are those that work with the mast, so only the frame can be the cause of the
  // refusal. The direction column may belong to another dataset, which is reached through the
  // workbook.
  EXPECT_FALSE(bySector.Generate(orphan, mast.TemperatureSettings()));
  EXPECT_TRUE(bySector.m_aSectorProfiles.empty());
  // Not even the settings are stored: the refusal comes before the object is changed.
  EXPECT_EQ(bySector.GetSettings(), nullptr);
  CVizadivaTemperatureProfileBySectorAndMonth byMonth;
  EXPECT_FALSE(byMonth.Generate(orphan, mast.TemperatureSettings()));
  CVizadivaTemperatureProfileBySectorAndHour byHour;
  EXPECT_FALSE(byHour.Generate(orphan, mast.TemperatureSettings()));
  // The hours exist from construction on, so front() is valid although nothing was generated; the
  // refusal shows in their empty sector lists.
  EXPECT_TRUE(byHour.m_aHours.front().m_aSectorProfiles.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
