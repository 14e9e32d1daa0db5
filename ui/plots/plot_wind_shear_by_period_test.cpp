/*
 * Checks the plots of fitted shear parameters by hour, month of year, month of dataset, month and
 * hour, and year and month. Synthetic masts give each period a known law, so the values read back
 * from a plot can be compared with that law. Tests generate a set, drop some fits where gaps are
 * wanted, fill the plot and inspect its series, texts and axes. Plots are often filled again with
 * another kind, a changed profile or an empty caboodle, which shows what each fill resets, stores
 * or keeps. Shared helpers read the values, build caboodles and compare the look of a kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_wind_shear_by_hour.h"
#include "ui/plots/plot_wind_shear_by_month_and_hour.h"
#include "ui/plots/plot_wind_shear_by_month_of_dataset.h"
#include "ui/plots/plot_wind_shear_by_month_of_year.h"
#include "ui/plots/plot_wind_shear_by_year_and_month.h"

namespace ui {
namespace wind_shear_by_period_test {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileByHour;
using aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDatasetCaboodle;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYearCaboodle;
using aeolyx_engine_lib::CVizadivaWindShearProfileByYearAndMonth;
using aeolyx_engine_lib::testing::CShearMast;
using aeolyx_engine_lib::testing::EShearDivision;

constexpr float kMissing = -999999.0f;
// The two colours are written out here instead of being read from the plots' style table, so a
// change in that table fails the tests.
constexpr platform::ColorRef kPowerLaw = platform::MakeColorRef(124, 170, 45);
constexpr platform::ColorRef kLogLaw = platform::MakeColorRef(203, 99, 24);

// Two days of a mast whose every hour follows a law of its own.
class CHourlyMast : public CShearMast {
 public:
  // Starts at midnight and runs for 48 hours, so each hour of the day has data from both days.
  CHourlyMast() : CShearMast(EShearDivision::HOUR, 0.0f, "2021-01-01T00:00:00Z", 48) {
    m_set.GenerateFromSettings(*m_pFrame, Settings());
  }
  // Open to the tests, which drop fits from it or change its profile before a fill.
  CVizadivaWindShearProfileByHour m_set;
};

// Reads the x or the y values of one series. The y values are the raw ones, so that a gap comes
// back as kMissing and can be compared.
std::vector<float> Values(const plotting::MPlotCurvilinear& plot, std::size_t series, bool x) {
  std::vector<float> values;
  for (std::size_t j = 0; j < plot.GetYValueList(series).size(); ++j) {
    values.push_back(x ? plot.GetXValue(series, j) : plot.GetRawYValue(series, j));
  }
  return values;
}

// The fit of the profile's own method made invalid.
void DropFits(CVizadivaWindShearProfile& profile) {
  // Other aggregation methods keep their fits; the plot has to look at the method in use to see
  // the gap.
  profile.SetShearParameters(profile.GetAggregationMethod(), CVizadivaWindShearProfile::SShearParameterPair());
}

// Entries "North" in blue and "South" in green, both of the set.
template <class TCaboodle, class TSet>
void AddNorthAndSouth(TCaboodle& caboodle, const TSet& set) {
  for (const auto& [name, color] : {std::pair{"North", 0x0000FFu}, std::pair{"South", 0x00FF00u}}) {
    auto& entry = caboodle.m_lstVizadivas.emplace_back();
    entry.m_sName = name;
    entry.m_crColor = color;
    // Each entry holds its own copy, so a test can drop a fit from "South" and still find it in
    // "North".
    entry.m_Vizadiva = set;
  }
}

// What a plot must show for one kind: the series label, which is also the axis title, then units,
// colour and scale.
struct SKindCase {
  int m_iKind;
  const char* m_szName;
  const char* m_szUnits;
  platform::ColorRef m_crColor;
  bool m_bLogarithmic;
};
// The first kind returns at the end because a plot that only ever switched to logarithmic would
// pass a list of two.
constexpr SKindCase kKinds[] = {
    {1, "Power Law Exponent", "", kPowerLaw, false},
    {0, "Surface Roughness", "m", kLogLaw, true},
    {1, "Power Law Exponent", "", kPowerLaw, false},  // back to a linear axis
};

void ExpectKind(const plotting::MPlotCurvilinear& plot, const SKindCase& kind) {
  // A failed ASSERT leaves this helper but not the calling test, so the caller goes on with its
  // own checks.
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesLabel(0), kind.m_szName);
  EXPECT_EQ(plot.GetSeriesUnits(0), kind.m_szUnits);
  EXPECT_EQ(plot.GetSeriesColor(0), kind.m_crColor);
  const plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  EXPECT_EQ(settings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE], kind.m_szName);
  EXPECT_EQ(settings.m_astrDefaultTexts[plotting::TEXT_Y_UNITS], kind.m_szUnits);
  EXPECT_EQ(settings.yAxis.logarithmic, kind.m_bLogarithmic);
}

TEST(WindShearByHourPlot, EachHourShowsItsFittedParameterOfTheKindAtItsCentre) {
  const CHourlyMast mast;
  CPlotWindShearByHour plot;
  plot.SetPlotSize(600, 400);
  // One plot takes all three fills, so a series left over from the fill before would break the
  // count of one.
  for (const SKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.m_szName);
    plot.SetData(mast.m_set, kind.m_iKind);
    ExpectKind(plot, kind);
    // The by-hour plot stores the kind of a single fill, unlike the two month plots below.
    EXPECT_EQ(plot.m_iFitLaw, kind.m_iKind);
    EXPECT_TRUE(plot.GetCurvilinearSettings().m_channels[0].m_bExcludedFromApplyToAll);
    EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[0].m_eSeriesKind, plotting::STYLE_LINE);
    const std::vector<float> x = Values(plot, 0, true);
    const std::vector<float> y = Values(plot, 0, false);
    // Must hold before the loop, which indexes both lists up to 23.
    ASSERT_EQ(y.size(), 24u);
    for (std::size_t hour = 0; hour < 24; ++hour) {
      SCOPED_TRACE(hour);
      EXPECT_FLOAT_EQ(x[hour], static_cast<float>(hour) + 0.5f);
      const auto& law = mast.Law(hour);
      // Kind 1 is held against the exponent the mast expects from a fit, kind 0 against the
      // roughness. The tolerance of 2e-4 leaves room for the fit's rounding.
      EXPECT_NEAR(y[hour], kind.m_iKind == 1 ? law.m_fFittedAlpha : law.m_fRoughness, 2e-4f);
    }
  }
}

TEST(WindShearByHourPlot, HoursWithoutAValidFitAreGapsOnTheWholeDay) {
  CHourlyMast mast;
  for (std::size_t hour = 0; hour < 24; ++hour) {
    // Drops hours 0 to 5 and 19 to 23, eleven in all, so the curve lacks both ends of the day.
    if (hour < 6 || hour > 18) {
      DropFits(mast.m_set.m_aHourProfiles[hour]);
    }
  }
  CPlotWindShearByHour plot;
  plot.SetData(mast.m_set, 1);
  const std::vector<float> y = Values(plot, 0, false);
  ASSERT_EQ(y.size(), 24u);
  for (std::size_t hour = 0; hour < 24; ++hour) {
    SCOPED_TRACE(hour);
    // Comparing the two conditions checks both directions: the dropped hours are gaps, and hours 6
    // to 18 are not.
    EXPECT_EQ(y[hour] == kMissing, hour < 6 || hour > 18);
  }
  const plotting::MPlotAxis& hours = plot.GetRectangularSettings().xAxis;
  // The remaining points span only 6.5 to 18.5, yet the axis must still run from 0 to 24.
  EXPECT_TRUE(hours.fixedMinimum && hours.fixedMaximum);
  EXPECT_EQ(hours.minimum, 0.0f);
  EXPECT_EQ(hours.maximum, 24.0f);
}

TEST(WindShearByHourPlot, TitleTellsTheMethodAndNameOrTheSpeedDeviation) {
  CHourlyMast mast;
  const std::string suffix = mast.m_set.m_Profile.GetProfileNameSuffix();
  // An empty suffix would let the titles below match even if the plot left it out.
  ASSERT_FALSE(suffix.empty());
  CVizadivaSettingsWindShear deviation = mast.Settings();
  deviation.m_eColumnSubtype = ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD);
  struct {
    const char* m_szName;
    bool m_bDeviation;
    bool m_bSettings;
    std::string m_sTitle;
  } const cases[] = {
      {"", false, true, "Daily Wind Shear Profile" + suffix},
      {"Mast A", false, true, "Daily Wind Shear Profile" + suffix + ", Mast A"},
      {"Mast A", true, true, "Speed Standard Deviation vs. Hour of Day"},
      // Without settings the profile counts as one of mean speeds.
      {"", false, false, "Daily Wind Shear Profile (mean profile)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sTitle);
    CVizadivaWindShearProfileByHour set(mast.m_set);
    // A default profile has no settings, which leads to the "(mean profile)" suffix in the last
    // case.
    set.m_Profile = c.m_bSettings ? mast.m_set.m_Profile : CVizadivaWindShearProfile();
    if (c.m_bDeviation) {
      set.m_Profile.SetSettings(deviation);
    }
    // Comes after the profile is replaced above, since that would overwrite the name.
    set.m_Profile.m_sName = c.m_szName;
    CPlotWindShearByHour plot;
    plot.SetData(set, 1);
    EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], c.m_sTitle);
  }
}

TEST(WindShearByHourPlot, DisplacementHeightShowsInTheCorner) {
  // The second argument is the displacement height, 10 here and 0 for the other masts.
  const CShearMast mast(EShearDivision::HOUR, 10.0f, "2021-01-01T00:00:00Z", 48);
  CVizadivaWindShearProfileByHour set;
  set.GenerateFromSettings(*mast.m_pFrame, mast.Settings());
  CPlotWindShearByHour plot;
  plot.SetData(set, 1);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT],
            set.m_Profile.GetDisplacementHeightText());
  // Makes sure the text compared above really holds the height, since two empty texts would match
  // as well.
  EXPECT_NE(set.m_Profile.GetDisplacementHeightText().find("10"), std::string::npos);
  const CHourlyMast plain;
  // Refilling the same plot with a set of zero height must clear the corner, not leave the old
  // text there.
  plot.SetData(plain.m_set, 1);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT], "");
}

TEST(WindShearByHourPlot, RefillKeepsTheUsersEditsWhileTheKindSetsItsColourAndAxis) {
  const CHourlyMast mast;
  CPlotWindShearByHour plot;
  plot.SetData(mast.m_set, 1);
  // A colour chosen by the user outranks the colour of the kind as long as the kind stays the
  // same.
  plot.SetSeriesUserColor(0, platform::MakeColorRef(1, 2, 3));
  plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize = 7;
  plot.SetData(mast.m_set, 1);
  EXPECT_EQ(plot.GetSeriesColor(0), platform::MakeColorRef(1, 2, 3));
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize, 7);
  // The saved axis was linear: the log law's scale still wins.
  plot.SetData(mast.m_set, 0);
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize, 7);
  // The switch to the log law brings its own colour, so the user's colour is gone, while the
  // marker size checked above has survived.
  ExpectKind(plot, kKinds[1]);
}

TEST(WindShearByHourPlot, CaboodleDrawsEachEntryInItsColourOfTheStoredKind) {
  const CHourlyMast mast;
  CVizadivaWindShearProfileByHourCaboodle caboodle;
  AddNorthAndSouth(caboodle, mast.m_set);
  // Only "South" loses its fit at hour 3, which shows that each curve reads its own entry.
  DropFits(caboodle.m_lstVizadivas[1].m_Vizadiva.m_aHourProfiles[3]);
  CPlotWindShearByHour plot;
  // The caboodle fill takes no kind, so this earlier fill decides that both curves show roughness
  // in "m".
  plot.SetData(mast.m_set, 0);  // stores the log law
  plot.SetData(caboodle);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "North");
  EXPECT_EQ(plot.GetSeriesLabel(1), "South");
  EXPECT_EQ(plot.GetSeriesColor(0), 0x0000FFu);
  EXPECT_EQ(plot.GetSeriesColor(1), 0x00FF00u);
  for (std::size_t i : {0u, 1u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plot.GetSeriesUnits(i), "m");
    // A single curve is excluded from "apply to all"; curves of a caboodle must not be.
    EXPECT_FALSE(plot.GetCurvilinearSettings().m_channels[i].m_bExcludedFromApplyToAll);
    EXPECT_NEAR(Values(plot, i, false)[5], mast.Law(5).m_fRoughness, 2e-4f);
  }
  EXPECT_EQ(Values(plot, 1, false)[3], kMissing);
  EXPECT_NE(Values(plot, 0, false)[3], kMissing);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], "Daily Wind Shear Profile");

  CVizadivaSettingsWindShear deviation = mast.Settings();
  deviation.m_eColumnSubtype = ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD);
  // Changing the first entry is enough to turn the title, though the second still describes mean
  // speeds.
  caboodle.m_lstVizadivas[0].m_Vizadiva.m_Profile.SetSettings(deviation);
  plot.SetData(caboodle);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Speed Standard Deviation vs. Hour of Day");

  // An empty caboodle must clear the old curves and also take back the deviation title of the fill
  // before.
  plot.SetData(CVizadivaWindShearProfileByHourCaboodle());
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], "Daily Wind Shear Profile");
}

TEST(WindShearByMonthOfYearPlot, EachMonthShowsItsFittedParameterOnTheMonthAxis) {
  const CShearMast mast(EShearDivision::MONTH, 0.0f);
  CVizadivaWindShearProfileByMonthOfYear set;
  set.GenerateFromSettings(*mast.m_pFrame, mast.Settings());
  // Index 7 is August, as the profiles count from January at 0.
  DropFits(set.m_aMonthProfiles[7]);
  CPlotWindShearByMonthOfYear plot;
  plot.SetPlotSize(600, 400);
  // The month axis is there before any fill, as it does not depend on the data.
  EXPECT_TRUE(plot.m_bMonthAxis);
  for (const SKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.m_szName);
    plot.SetData(set, kind.m_iKind);
    ExpectKind(plot, kind);
    // The stored kind is the by-hour plot's alone to change.
    EXPECT_EQ(plot.m_iFitLaw, 1);
    const std::vector<float> x = Values(plot, 0, true);
    const std::vector<float> y = Values(plot, 0, false);
    ASSERT_EQ(y.size(), 12u);
    for (std::size_t month = 0; month < 12; ++month) {
      SCOPED_TRACE(month);
      // Points lie in the middle of each month, so August is expected at 7.5.
      EXPECT_FLOAT_EQ(x[month], static_cast<float>(month) + 0.5f);
      const auto& law = mast.Law(month);
      if (month == 7) {
        EXPECT_EQ(y[month], kMissing);
      } else {
        EXPECT_NEAR(y[month], kind.m_iKind == 1 ? law.m_fFittedAlpha : law.m_fRoughness, 2e-4f);
      }
    }
    // The title is the same for both kinds; only the axis and the series tell them apart.
    EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
              "Monthly Wind Shear Profile" + set.m_Profile.GetProfileNameSuffix());
  }
}

TEST(WindShearByMonthOfYearPlot, FrameFillDrawsTheFramesShearLaw) {
  CShearMast mast(EShearDivision::MONTH, 0.0f);
  // The law is changed to 0 in the frame itself, because this fill has no argument for the kind.
  // Writing to the metadata takes a write key, which the test helper supplies.
  mast.m_pFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eShearLaw = 0;
  CPlotWindShearByMonthOfYear plot;
  plot.SetData(*mast.m_pFrame, mast.Settings().m_FilterCriteria);
  // The second case is surface roughness, the kind with code 0.
  ExpectKind(plot, kKinds[1]);
  const std::vector<float> y = Values(plot, 0, false);
  ASSERT_EQ(y.size(), 12u);
  for (std::size_t month = 0; month < 12; ++month) {
    SCOPED_TRACE(month);
    EXPECT_NEAR(y[month], mast.Law(month).m_fRoughness, 2e-4f);
  }
}

// A mast whose every calendar month follows a law of its own, hourly from
// the start for the days.
class CMonthlyMast : public CShearMast {
 public:
  // The base class counts hourly records, so the days are turned into hours here.
  CMonthlyMast(const char* start, std::uint64_t days) : CShearMast(EShearDivision::MONTH, 0.0f, start, days * 24) {
    m_set.Generate(*m_pFrame, Settings());
  }
  CVizadivaWindShearProfileByMonthOfDataset m_set;
};

TEST(WindShearByMonthOfDatasetPlot, MonthsFromTheFirstOfThePeriodOnAMonthAxisStartingThere) {
  // Of the 120 days 16 fall in November, 31 in December, 31 in January, 29 in February and 13 in
  // March, which makes five calendar months, two of them partial.
  CMonthlyMast mast("2019-11-15T00:00:00Z", 120);  // mid-November to mid-March
  // The profiles count from the first month of the period, so index 1 is December.
  DropFits(mast.m_set.m_aMonthProfiles[1]);
  CPlotWindShearByMonthOfDataset plot;
  plot.SetPlotSize(600, 400);
  // Unlike the month-of-year plot, this one has no month axis until a fill tells it where to
  // start.
  EXPECT_FALSE(plot.m_bMonthAxis);
  for (const SKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.m_szName);
    plot.SetData(mast.m_set, kind.m_iKind);
    ExpectKind(plot, kind);
    EXPECT_EQ(plot.m_iFitLaw, 1);
    EXPECT_TRUE(plot.m_bMonthAxis);
    // The plot counts months from 1, so November is 11 here but 10 in the list of law indices
    // below.
    EXPECT_EQ(plot.m_nFirstMonth, 11);
    EXPECT_EQ(plot.m_nFirstYear, 2019);
    const std::vector<float> y = Values(plot, 0, false);
    ASSERT_EQ(y.size(), 5u);
    // The laws follow the calendar month counted from 0, so the period crosses the year end from
    // 11 to 0.
    const std::size_t months[] = {10, 11, 0, 1, 2};
    for (std::size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      const auto& law = mast.Law(months[i]);
      if (i == 1) {
        EXPECT_EQ(y[i], kMissing);
      } else {
        EXPECT_NEAR(y[i], kind.m_iKind == 1 ? law.m_fFittedAlpha : law.m_fRoughness, 2e-4f);
      }
    }
    EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
              "Speed Shear by Month of Dataset" + mast.m_set.m_Profile.GetProfileNameSuffix());
  }
  // The deviation settings and the name are set on the same profile, and unlike in the by-hour
  // plot the title shows the suffix and the name here too.
  CVizadivaSettingsWindShear deviation = mast.Settings();
  deviation.m_eColumnSubtype = ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD);
  mast.m_set.m_Profile.SetSettings(deviation);
  mast.m_set.m_Profile.m_sName = "Mast A";
  plot.SetData(mast.m_set, 1);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Speed SD Shear by Month of Dataset" + mast.m_set.m_Profile.GetProfileNameSuffix() + ", Mast A");
}

TEST(WindShearByMonthOfDatasetPlot, CaboodleAlignsEachDatasetOnTheCommonMonths) {
  const CMonthlyMast early("2019-11-15T00:00:00Z", 120);
  // January and February 2020 have 31 + 29 = 60 days, so the data ends exactly with February.
  const CMonthlyMast late("2020-01-01T00:00:00Z", 60);  // January and February
  CVizadivaWindShearProfileByMonthOfDatasetCaboodle caboodle;
  // The later dataset comes first on purpose: the common months must start at the earliest
  // dataset, not at the first in the list.
  for (const CMonthlyMast* mast : {&late, &early}) {
    auto& entry = caboodle.m_lstVizadivas.emplace_back();
    entry.m_sName = mast == &late ? "Late" : "Early";
    entry.m_crColor = mast == &late ? 0x0000FFu : 0x00FF00u;
    entry.m_Vizadiva = mast->m_set;
  }
  CPlotWindShearByMonthOfDataset plot;
  plot.SetData(caboodle);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Late");
  EXPECT_EQ(plot.GetSeriesColor(0), 0x0000FFu);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Early");
  EXPECT_EQ(plot.GetSeriesUnits(0), "");
  EXPECT_EQ(plot.m_nFirstMonth, 11);
  EXPECT_EQ(plot.m_nFirstYear, 2019);
  const std::vector<float> lateValues = Values(plot, 0, false);
  const std::vector<float> earlyValues = Values(plot, 1, false);
  ASSERT_EQ(lateValues.size(), 5u);
  ASSERT_EQ(earlyValues.size(), 5u);
  const std::size_t months[] = {10, 11, 0, 1, 2};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Both masts follow the same law in the same calendar month, so one expected value serves both
    // curves.
    const float alpha = early.Law(months[i]).m_fFittedAlpha;
    EXPECT_NEAR(earlyValues[i], alpha, 2e-4f);
    // The late dataset covers only the third and fourth of the five common months; the others must
    // be padded with gaps.
    if (i == 2 || i == 3) {
      EXPECT_NEAR(lateValues[i], alpha, 2e-4f);
    } else {
      EXPECT_EQ(lateValues[i], kMissing);
    }
  }
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Speed Shear by Month of Dataset");
  // An empty caboodle has no months to lay out, and must still clear the curves and keep a title.
  plot.SetData(CVizadivaWindShearProfileByMonthOfDatasetCaboodle());
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Speed Shear by Month of Dataset");
}

// January and February, each hour of each month on a law of its own.
class CMonthAndHourMast : public CShearMast {
 public:
  // The 59 days are the 31 of January and the 28 of February 2021, so March to December have no
  // data.
  CMonthAndHourMast() : CShearMast(EShearDivision::MONTH_AND_HOUR, 0.0f, "2021-01-01T00:00:00Z", 59 * 24) {}
};

// "All data", then January to December in their colours, at their widths.
void ExpectMonthAndHourCurves(const plotting::MPlotCurvilinear& plot, const CMonthAndHourMast& mast, int kind) {
  // One curve for all data and twelve for the months, even for months that hold no data.
  ASSERT_EQ(plot.GetSeriesCount(), 13u);
  const auto& channels = plot.GetCurvilinearSettings().m_channels;
  EXPECT_EQ(plot.GetSeriesLabel(0), "All data");
  EXPECT_EQ(plot.GetSeriesColor(0), platform::ColorRef{0});
  EXPECT_EQ(channels[0].m_iLineWidth, 4);
  const std::string units = kind == 0 ? "m" : "";
  for (std::size_t series = 0; series < 13; ++series) {
    SCOPED_TRACE(series);
    EXPECT_EQ(plot.GetSeriesUnits(series), units);
    EXPECT_FLOAT_EQ(Values(plot, series, true)[23], 23.5f);
    if (series == 0) {
      // The first curve mixes January and February, so no single law can be expected of it.
      continue;
    }
    // Series 1 is January, which is month 0 for the colour, the name and the law.
    const std::size_t month = series - 1;
    EXPECT_EQ(plot.GetSeriesLabel(series), ::utilities::GetMonthAbbreviation(month).toStdString());
    EXPECT_EQ(plot.GetSeriesColor(series), ::utilities::GetMonthColor(month));
    EXPECT_EQ(channels[series].m_iLineWidth, 2);
    const std::vector<float> y = Values(plot, series, false);
    ASSERT_EQ(y.size(), 24u);
    for (std::size_t hour = 0; hour < 24; ++hour) {
      SCOPED_TRACE(hour);
      if (month < 2) {
        // The law index is the sum of month and hour: hour 5 of January and hour 4 of February
        // both use law 5, so the same clock hour differs between the two months.
        const auto& law = mast.Law(month + hour);
        EXPECT_NEAR(y[hour], kind == 1 ? law.m_fFittedAlpha : law.m_fRoughness, 2e-4f);
      } else {
        EXPECT_EQ(y[hour], kMissing);  // no data in the month
      }
    }
  }
  EXPECT_EQ(plot.GetRectangularSettings().yAxis.logarithmic, kind == 0);
  // Searching backwards from position 0 can match only at the start, so this checks that the title
  // begins with the name and lets units follow.
  EXPECT_EQ(plot.GetYAxisTitle().rfind(kind == 0 ? "Surface Roughness" : "Power Law Exponent", 0), 0u)
      << plot.GetYAxisTitle();
}

TEST(WindShearByMonthAndHourPlot, ReportPlotComputesAllDataAndEachMonthOfTheFramesLaw) {
  for (const int kind : {1, 0}) {
    SCOPED_TRACE(kind);
    CMonthAndHourMast mast;
    // This fill reads the kind from the frame, so each round writes its law there and starts with
    // a new plot.
    mast.m_pFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eShearLaw = kind;
    CPlotWindShearByMonthAndHourNoLegends plot;
    plot.SetPlotSize(600, 400);
    plot.SetData(*mast.m_pFrame, mast.Settings());
    ExpectMonthAndHourCurves(plot, mast, kind);
    // The opening bracket belongs to the suffix, so this also shows that the suffix follows the
    // fixed title.
    EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE].rfind("Daily Wind Shear Profile (", 0),
              0u);
    // The widths are the plot's on every fill, whatever the user set.
    plot.GetCurvilinearSettings().SetAllChannelsLineWidth(1);
    plot.SetData(*mast.m_pFrame, mast.Settings());
    ExpectMonthAndHourCurves(plot, mast, kind);
  }
}

TEST(WindShearByMonthAndHourPlot, WindowShowsTheCurvesWithALegendButtonEach) {
  const CMonthAndHourMast mast;
  CVizadivaWindShearProfileByMonthAndHour months;
  months.Generate(*mast.m_pFrame, mast.Settings());
  // The name is given to the monthly set only, as the title is taken from that one and not from
  // the whole period.
  months.m_Profile.m_sName = "Mast";
  CVizadivaWindShearProfileByHour wholePeriod;
  wholePeriod.GenerateFromSettings(*mast.m_pFrame, mast.Settings());
  CPlotWindShearByMonthAndHour plot;
  // The window is created before it is filled, so that the fill can build its legend buttons.
  ASSERT_TRUE(plot.Create(nullptr, {0, 0, 800, 500}));
  plot.SetData(months, wholePeriod, 1);
  ExpectMonthAndHourCurves(plot.GetCurvilinearPlot(), mast, 1);
  EXPECT_EQ(plot.GetLegendButtonCount(), 13u);
  EXPECT_EQ(plot.GetCurvilinearPlot().GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Daily Wind Shear Profile" + months.m_Profile.GetProfileNameSuffix() + ", Mast");
}

TEST(WindShearByMonthOfYearPlot, CaboodleDrawsEachEntryOfTheStoredKind) {
  const CShearMast mast(EShearDivision::MONTH, 0.0f);
  CVizadivaWindShearProfileByMonthOfYear set;
  set.GenerateFromSettings(*mast.m_pFrame, mast.Settings());
  CVizadivaWindShearProfileByMonthOfYearCaboodle caboodle;
  AddNorthAndSouth(caboodle, set);
  CPlotWindShearByMonthOfYear plot;
  plot.SetData(set, 0);  // the single fill's kind is not stored
  plot.SetData(caboodle);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  for (std::size_t i : {0u, 1u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plot.GetSeriesLabel(i), i == 0 ? "North" : "South");
    EXPECT_EQ(plot.GetSeriesColor(i), i == 0 ? 0x0000FFu : 0x00FF00u);
    // Empty units show that the exponent is drawn, even though the last single fill was of
    // roughness.
    EXPECT_EQ(plot.GetSeriesUnits(i), "");
    EXPECT_NEAR(Values(plot, i, false)[4], mast.Law(4).m_fFittedAlpha, 2e-4f);
  }
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], "Monthly Wind Shear Profile");
  CVizadivaSettingsWindShear deviation = mast.Settings();
  deviation.m_eColumnSubtype = ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD);
  // Only the first of the two entries becomes a deviation, and the title must follow it.
  caboodle.m_lstVizadivas[0].m_Vizadiva.m_Profile.SetSettings(deviation);
  plot.SetData(caboodle);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Speed Standard Deviation vs. Month");
  plot.SetData(CVizadivaWindShearProfileByMonthOfYearCaboodle());
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], "Monthly Wind Shear Profile");
}

// Compares the three bytes of a colour one by one, each within 5. A single comparison of the whole
// numbers would not do, since a step of 1 in the highest byte counts 65536.
void ExpectNearColour(platform::ColorRef actual, platform::ColorRef expected) {
  for (const int shift : {0, 8, 16}) {
    EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFFu), static_cast<int>((expected >> shift) & 0xFFu), 5)
        << "channel at bit " << shift;
  }
}

TEST(WindShearByYearAndMonthPlot, AllYearsAndEachYearInTheKindsGradient) {
  // The sum gives the days of November, December, January and February, the last with 29 as 2020
  // is a leap year.
  const CShearMast mast(EShearDivision::MONTH, 0.0f, "2019-11-01T00:00:00Z", (30 + 31 + 31 + 29) * 24);
  CVizadivaWindShearProfileByYearAndMonth years;
  years.Generate(*mast.m_pFrame, mast.Settings());
  // With just two years, one curve takes the first colour of the gradient and the other the last.
  ASSERT_EQ(years.m_aByYearAndMonth.size(), 2u);
  struct {
    bool m_bExponent;
    platform::ColorRef m_crFirst;
    platform::ColorRef m_crLast;
    const char* m_szAxis;
  } const cases[] = {
      {true, platform::MakeColorRef(250, 187, 252), platform::MakeColorRef(149, 1, 248), "Power Law Exponent"},
      {false, platform::MakeColorRef(226, 181, 91), platform::MakeColorRef(192, 0, 0), "Surface Roughness"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szAxis);
    CPlotWindShearByYearAndMonth window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 800, 500}));
    // A reference to the plot inside the window, so it shows the state after the fill below.
    const plotting::MPlotCurvilinear& plot = window.GetCurvilinearPlot();
    // A width of 5 set beforehand must not survive the fill, which gives 3 to all years and 1 to
    // each single year.
    window.GetCurvilinearPlot().GetCurvilinearSettings().SetAllChannelsLineWidth(5);
    // The second argument supplies the "All Years" curve, and the third is a plain choice between
    // exponent and roughness.
    window.SetData(years, years.m_ByMonthOfYear, c.m_bExponent);
    ASSERT_EQ(plot.GetSeriesCount(), 3u);
    EXPECT_EQ(window.GetLegendButtonCount(), 3u);
    EXPECT_EQ(plot.GetSeriesLabel(0), "All Years");
    EXPECT_EQ(plot.GetSeriesColor(0), platform::ColorRef{0});
    EXPECT_EQ(plot.GetSeriesLabel(1), "2019");
    // The ends of the gradient, as near as its round trip through whole
    // steps of hue, saturation and lightness comes.
    ExpectNearColour(plot.GetSeriesColor(1), c.m_crFirst);
    EXPECT_EQ(plot.GetSeriesLabel(2), "2020");
    ExpectNearColour(plot.GetSeriesColor(2), c.m_crLast);
    const auto& channels = plot.GetCurvilinearSettings().m_channels;
    EXPECT_EQ(channels[0].m_iLineWidth, 3);
    EXPECT_EQ(channels[1].m_iLineWidth, 1);
    EXPECT_EQ(channels[2].m_iLineWidth, 1);
    EXPECT_EQ(plot.GetRectangularSettings().yAxis.logarithmic, !c.m_bExponent);
    EXPECT_EQ(plot.GetYAxisTitle().rfind(c.m_szAxis, 0), 0u) << plot.GetYAxisTitle();
    // 2019 holds November and December, 2020 January and February.
    const std::vector<float> first = Values(plot, 1, false);
    const std::vector<float> second = Values(plot, 2, false);
    ASSERT_EQ(first.size(), 12u);
    ASSERT_EQ(second.size(), 12u);
    for (std::size_t month = 0; month < 12; ++month) {
      SCOPED_TRACE(month);
      const auto& law = mast.Law(month);
      const float expected = c.m_bExponent ? law.m_fFittedAlpha : law.m_fRoughness;
      // Months count from 0, so 10 and 11 are November and December, the only ones with data in
      // 2019.
      if (month >= 10) {
        EXPECT_NEAR(first[month], expected, 2e-4f);
      } else {
        EXPECT_EQ(first[month], kMissing);
      }
      if (month < 2) {
        EXPECT_NEAR(second[month], expected, 2e-4f);
      } else {
        EXPECT_EQ(second[month], kMissing);
      }
    }
    EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
              "Monthly Wind Shear Profile" + years.m_Profile.GetProfileNameSuffix());
  }
}

// Runs the same checks on any plot type that has ShowPowerLawExponent and a public m_iFitLaw.
template <class TPlot>
void ExpectExponentAxisSetUp() {
  TPlot plot;
  plot.SetPlotSize(500, 300);
  // The constructor alone must set up the exponent axis, before any data or call.
  EXPECT_EQ(plot.GetYAxisTitle(), "Power Law Exponent");
  EXPECT_FALSE(plot.GetRectangularSettings().yAxis.logarithmic);
  // Puts the axis, the units and the stored kind into the state of a roughness plot, so that the
  // call below has something to undo.
  plot.GetRectangularSettings().yAxis.logarithmic = true;
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = "m";
  plot.m_iFitLaw = kShearKindLogLaw;
  // A text typed by the user is kept apart from the default texts, and the call must leave it
  // alone.
  plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_Y_TITLE] = "Alpha";
  // The second round calls it on an axis already set for exponents, where nothing may change.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    plot.ShowPowerLawExponent();
    EXPECT_EQ(plot.m_iFitLaw, kShearKindPowerLaw);
    EXPECT_FALSE(plot.GetRectangularSettings().yAxis.logarithmic);
    EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE], "Power Law Exponent");
    EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_UNITS], "");
    // The typed title still wins.
    EXPECT_EQ(plot.GetYAxisTitle(), "Alpha");
  }
}

TEST(WindShearByMonthPlots, ShowPowerLawExponentSetsALinearExponentAxis) {
  {
    SCOPED_TRACE("month of year");
    ExpectExponentAxisSetUp<CPlotWindShearByMonthOfYear>();
  }
  {
    SCOPED_TRACE("month of dataset");
    ExpectExponentAxisSetUp<CPlotWindShearByMonthOfDataset>();
  }
}

}  // namespace wind_shear_by_period_test
}  // namespace ui
