// The shear caboodles over the datasets of a workbook and over the column
// combinations of a frame, the height-pair breakdown, the composite
// profiles side by side and the hourly shear with the hourly speed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddShearMastDataset;
using testing::EShearDivision;
using testing::ExpectLaw;
using testing::GetShearLaw;
using testing::kMastSectors;

// A year that is not a leap year: 365 days of 24 hourly steps make the 8760 below, so each hour of
// the day occurs 365 times and February has 28 days. The step counts expected further down rest on
// this.
constexpr const char* kYear = "2021-01-01T00:00:00Z";
constexpr std::uint64_t kYearSteps = 8760;

// Typed rather than written as braces at the calls: the sector caboodle takes a list of strings or
// a list of dataset and direction pairs, and two bare string literals could also convert to the
// second through the vector's iterator-pair constructor, which makes the call ambiguous.
const std::vector<std::string> kAB = {"A", "B"};

// Reads the count of the profile's first measurement only, so it stands for the whole profile just
// where its columns share their gaps, as after BlankFirstHoursOfB, which empties the three speeds
// together.
std::uint64_t CaboodleSteps(const CVizadivaWindShearProfile& profile) { return profile.GetFirstMeasurementTimeSteps(); }

// Two masts with three heights (A and B, in their own colours) and one with
// a single height (C).
class WindShearCaboodles : public ::testing::Test {
 protected:
  // The three colours differ so that an entry that took another dataset's colour shows up. C has a
  // single height, from which no shear can be fitted, and so serves as the dataset the workbook
  // form has to leave out.
  void SetUp() override {
    Mast("A", 0x2040F0u, EShearDivision::HOUR);
    Mast("B", 0x10A010u, EShearDivision::HOUR);
    Mast("C", 0x808080u, EShearDivision::HOUR, {60.0f});
  }

  // Adds the dataset to the fixture's workbook, which owns the frame; the reference is for
  // changing it further. The 0.0f is the same second argument that the expectations pass to
  // GetShearLaw, so the two have to change together.
  CDataFrame& Mast(const std::string& id, std::uint32_t color, EShearDivision division,
                   const std::vector<float>& heights = {40.0f, 60.0f, 80.0f}) {
    CDataFrame& frame = AddShearMastDataset(m_workbook, id, division, 0.0f, kYear, kYearSteps, heights);
    frame.GetMetadataForWriting(TestWriteKey()).m_crColor = color;
    return frame;
  }

  // Gives a writable frame from a const method, since the workbook holds it by pointer. The
  // dataset is dereferenced unchecked, so the ID must be one that was added; the unknown IDs below
  // go to the caboodles only.
  CDataFrame& Frame(const std::string& id) const { return *m_workbook.GetDataset(id)->m_pDataFrame; }

  // B records nothing in its first 100 hours.
  void BlankFirstHoursOfB() const {
    // All three speeds lose the same steps, so B counts 8760 - 100 = 8660 whether its columns are
    // read one by one or together. The direction column keeps its values.
    for (const char* id : {"WS40", "WS60", "WS80"}) {
      std::vector<float>& values = Frame("B").FindColumnByID(id)->GetValuesForWriting(TestWriteKey());
      std::fill(values.begin(), values.begin() + 100, MissingValue);
    }
  }

  // The concurrency modes as the expectations below use them: 0 reads each column on its own
  // steps, 1 the steps shared within a dataset, 2 the steps shared across the datasets.
  CVizadivaSettingsWindShear Settings(const std::vector<std::string>& ids, std::int32_t concurrency = 1) const {
    CVizadivaSettingsWindShear settings(m_workbook, ids, 1);
    // With the minimum speed off no slow step is dropped, so the step counts depend on the blanked
    // hours and the concurrency alone.
    settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
    settings.m_iSectors = kMastSectors;
    settings.m_FilterCriteria.m_concurrency.m_iMode = concurrency;
    return settings;
  }

  CWorkbook m_workbook;
};

TEST_F(WindShearCaboodles, EachDatasetWithSeveralHeightsGetsItsUnitNameAndColours) {
  CVizadivaWindShearProfileByHourCaboodle caboodle;
  const CVizadivaSettingsWindShear settings = Settings({"A", "B"});
  // The form without a dataset list chooses the datasets from the workbook, so C is a candidate
  // here although the settings do not name it.
  EXPECT_TRUE(caboodle.GenerateVizadivas(m_workbook, settings));
  ASSERT_EQ(caboodle.GetNumberOfVizadivas(), 2u);  // not C, at one height
  for (const auto& entry : caboodle.m_lstVizadivas) {
    SCOPED_TRACE(entry.m_sDatasetID);
    EXPECT_EQ(entry.m_sName, entry.m_sDatasetID);
    EXPECT_EQ(entry.m_crColor, Frame(entry.m_sDatasetID).GetMetadata().m_crColor);
    // The light tint keeps the hue and saturation at lightness 250.
    const std::uint32_t tint = utilities::RGBToHSL(entry.m_crLightColor);
    // Near white little of the colour is left: at lightness 250 the largest and smallest channel
    // average 250, so they lie between 245 and 255. Rounding to whole channel values then shifts
    // the hue slightly, hence the tolerance of 2; the middle byte, which rounding coarsens far
    // more, is not compared.
    const std::uint32_t own = utilities::RGBToHSL(entry.m_crColor);
    EXPECT_NEAR(static_cast<int>(tint >> 16), 250, 1);
    EXPECT_NEAR(static_cast<int>(tint & 0xFF), static_cast<int>(own & 0xFF), 2);
    EXPECT_EQ(entry.m_crLightColor, GetCaboodleLightColor(entry.m_crColor));
    // The masts are built with one law per hour of the day, so profile h must give back law h; a
    // breakdown shifted by an hour would fail here.
    for (std::size_t h = 0; h < 24; ++h) {
      ExpectLaw(entry.m_Vizadiva.m_aHourProfiles[h], GetShearLaw(h, 0.0f));
    }
  }
  EXPECT_EQ(caboodle.m_sFilterDescription,
            DescribeFilterCriteriaForWorkbook(settings.m_FilterCriteria, m_workbook, false));

  // An unknown dataset keeps an entry with nothing computed.
  CVizadivaWindShearProfileByMonthOfYearCaboodle months;
  // The false does not come from the unknown dataset alone: units by month of year report no
  // success, so the or stays false although A's unit is computed, as its February count below
  // shows. Whole profiles return true for a similar list.
  EXPECT_FALSE(months.GenerateVizadivas(m_workbook, {"A", "Nope"}, Settings({"A"})));
  ASSERT_EQ(months.GetNumberOfVizadivas(), 2u);
  EXPECT_EQ(months.m_lstVizadivas[1].m_sName, "");
  EXPECT_EQ(months.m_lstVizadivas[1].m_crColor, 0u);
  EXPECT_TRUE(months.m_lstVizadivas[1].m_Vizadiva.m_Profile.GetMeasurements().empty());
  // Index 1 is February: 28 days of 24 hours make 672 steps.
  EXPECT_EQ(CaboodleSteps(months.m_lstVizadivas[0].m_Vizadiva.m_aMonthProfiles[1]), 28u * 24u);
}

TEST_F(WindShearCaboodles, ConcurrencyAcrossDatasetsSharesTheSteps) {
  BlankFirstHoursOfB();
  struct SCase {
    std::int32_t concurrency;
    std::uint64_t stepsOfA;
    std::uint64_t stepsOfB;
  };
  // Under mode 2 A has complete data but loses the 100 hours that B misses, 8660 steps for both.
  // Under mode 1 A keeps its 8760, and B still has only 8660 because the values are not there.
  for (const SCase& c : {SCase{2, kYearSteps - 100, kYearSteps - 100}, SCase{1, kYearSteps, kYearSteps - 100}}) {
    SCOPED_TRACE(c.concurrency);
    CVizadivaWindShearProfileBySectorCaboodle sectors;
    EXPECT_TRUE(sectors.GenerateVizadivas(m_workbook, kAB, Settings({"A", "B"}, c.concurrency)));
    ASSERT_EQ(sectors.GetNumberOfVizadivas(), 2u);
    EXPECT_EQ(CaboodleSteps(sectors.m_lstVizadivas[0].m_Vizadiva.m_Profile), c.stepsOfA);
    EXPECT_EQ(CaboodleSteps(sectors.m_lstVizadivas[1].m_Vizadiva.m_Profile), c.stepsOfB);
    // Holds in both cases: steps shared across datasets are shared within each one too.
    EXPECT_TRUE(sectors.m_lstVizadivas[0].m_Vizadiva.m_Profile.IsConcurrent());
    CVizadivaWindShearProfileByMonthOfDatasetCaboodle months;
    EXPECT_TRUE(months.GenerateVizadivas(m_workbook, {"A", "B"}, Settings({"A", "B"}, c.concurrency)));
    EXPECT_EQ(CaboodleSteps(months.m_lstVizadivas[0].m_Vizadiva.m_Profile), c.stepsOfA);
    EXPECT_EQ(CaboodleSteps(months.m_lstVizadivas[1].m_Vizadiva.m_Profile), c.stepsOfB);
  }
}

TEST_F(WindShearCaboodles, WholeProfilesPerDatasetInEachSelectionModeAgainstProfilesAlone) {
  BlankFirstHoursOfB();
  struct SCase {
    std::int32_t concurrency;
    std::uint64_t stepsOfA;
    std::uint64_t stepsOfB;
  };
  // Modes 0 and 1 expect the same counts, because B's gaps lie at the same steps in its three
  // speeds and A has none. Only mode 2 carries B's gap over to A.
  for (const SCase& c : {SCase{0, kYearSteps, kYearSteps - 100}, SCase{1, kYearSteps, kYearSteps - 100},
                         SCase{2, kYearSteps - 100, kYearSteps - 100}}) {
    SCOPED_TRACE(c.concurrency);
    CVizadivaWindShearProfileCaboodle caboodle;
    const CVizadivaSettingsWindShear settings = Settings(kAB, c.concurrency);
    EXPECT_TRUE(caboodle.GenerateVizadivas(m_workbook, kAB, settings));
    ASSERT_EQ(caboodle.GetNumberOfVizadivas(), 2u);
    EXPECT_EQ(CaboodleSteps(caboodle.m_lstVizadivas[0].m_Vizadiva), c.stepsOfA);
    EXPECT_EQ(CaboodleSteps(caboodle.m_lstVizadivas[1].m_Vizadiva), c.stepsOfB);
    // A profile generated alone knows nothing of the other dataset's gaps, so there is no
    // single-frame run to compare with in this mode.
    if (c.concurrency == 2) {
      continue;
    }
    // Within each dataset the entry is the profile of that dataset alone.
    for (const auto& entry : caboodle.m_lstVizadivas) {
      const CDataFrame& frame = Frame(entry.m_sDatasetID);
      CVizadivaSettingsWindShear own = Settings({entry.m_sDatasetID}, c.concurrency);
      // The reference run has to be given criteria built for its own frame before Generate, as the
      // settings are first made for a workbook. The columns are then selected from the same
      // settings, so that both runs see the same input.
      own.m_FilterCriteria = own.BuildFilterCriteria(frame);
      CVizadivaWindShearProfile alone;
      ASSERT_TRUE(alone.Generate(frame, own.GetColumnsWithSelection(frame), own));
      EXPECT_EQ(entry.m_sName, entry.m_sDatasetID);
      EXPECT_EQ(entry.m_crColor, frame.GetMetadata().m_crColor);
      EXPECT_FLOAT_EQ(entry.m_Vizadiva.GetPowerLawExponent(), alone.GetPowerLawExponent()) << entry.m_sDatasetID;
      EXPECT_EQ(entry.m_Vizadiva.GetMeasurements().size(), alone.GetMeasurements().size());
    }
  }
  // The workbook form leaves out C, at one height.
  CVizadivaWindShearProfileCaboodle all;
  EXPECT_TRUE(all.GenerateVizadivas(m_workbook, Settings(kAB)));
  ASSERT_EQ(all.GetNumberOfVizadivas(), 2u);
  EXPECT_EQ(all.GetVizadivaName(1), "B");
  // A missing dataset keeps an entry with nothing computed; alone it fails.
  CVizadivaWindShearProfileCaboodle missing;
  // With one unknown dataset there is no frame to generate from, so no unit can make the or true.
  EXPECT_FALSE(missing.GenerateVizadivas(m_workbook, {"Nope"}, Settings(kAB)));
  ASSERT_EQ(missing.GetNumberOfVizadivas(), 1u);
  EXPECT_EQ(missing.m_lstVizadivas[0].m_sDatasetID, "Nope");
  // The entry keeps the ID that was asked for, so entries still match the requested list by
  // position, while name and colour stay at their defaults.
  EXPECT_EQ(missing.m_lstVizadivas[0].m_sName, "");
  EXPECT_EQ(missing.m_lstVizadivas[0].m_crColor, 0u);
  EXPECT_TRUE(missing.m_lstVizadivas[0].m_Vizadiva.GetMeasurements().empty());
  // The failing dataset comes first on purpose: the or must neither stop at it nor let it decide
  // the result, and A is still computed after it.
  EXPECT_TRUE(missing.GenerateVizadivas(m_workbook, {"Nope", "A"}, Settings(kAB)));
}

TEST_F(WindShearCaboodles, WholeProfilesPerColumnSetAgainstProfilesAlone) {
  const CDataFrame& frame = Frame("A");
  CVizadivaSettingsWindShear settings = testing::MakeMastSettings(frame);
  // The third set has three columns: despite the setting's name a set is not limited to two
  // heights. The sets overlap, so the profiles may share columns but must not share their
  // selection.
  const std::vector<std::vector<std::string>> sets = {{"WS40", "WS80"}, {"WS60", "WS80"}, {"WS40", "WS60", "WS80"}};
  settings.SetTwoHeightColumnCombinations(sets);
  CVizadivaWindShearProfileCaboodle caboodle;
  caboodle.GenerateVizadivasForCombinations(frame, settings);
  ASSERT_EQ(caboodle.GetNumberOfVizadivas(), 3u);
  // Three sets take the first three colours of a palette of ten, not of a palette of three.
  const std::vector<std::uint32_t> palette = utilities::GetDefaultColorPalette(3, 10);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const auto& entry = caboodle.m_lstVizadivas[i];
    EXPECT_EQ(entry.m_sName, CDataFrameQuery(&frame).JoinColumnNames(sets[i]));
    EXPECT_EQ(entry.m_crColor, palette[i]);
    CVizadivaWindShearProfile alone;
    alone.Generate(frame, settings.GetColumnsWithSelection(frame, sets[i]), settings);
    // The selected measurements are counted rather than the whole list, since a profile may also
    // hold measurements of columns that are not in its set. Those must not enter the fit, which
    // the comparison of exponents checks.
    std::size_t selected = 0;
    for (const auto& measurement : entry.m_Vizadiva.GetMeasurements()) {
      selected += measurement.m_bSelected ? 1 : 0;
    }
    EXPECT_EQ(selected, sets[i].size()) << i;
    EXPECT_FLOAT_EQ(entry.m_Vizadiva.GetPowerLawExponent(), alone.GetPowerLawExponent()) << i;
  }
  // Settings without column sets leave the entries.
  settings.m_paaTwoHeightColumnCombinations.reset();
  // The early return comes before the entries are cleared, so the three of the previous run
  // survive. A caller that wants an empty caboodle cannot get it by passing settings without
  // combinations.
  caboodle.GenerateVizadivasForCombinations(frame, settings);
  EXPECT_EQ(caboodle.GetNumberOfVizadivas(), 3u);
}

TEST_F(WindShearCaboodles, ATimeSeriesShearOfAColumnSetIsFittedOverItsOwnColumns) {
  // A slower 40 m sensor: the 40-80 m sets' shear differs from the 60-80 m one's.
  std::vector<float>& values = Frame("A").FindColumnByID("WS40")->GetValuesForWriting(TestWriteKey());
  for (float& value : values) {
    // Scaling the lower speed by 0.9 raises the 40-80 m exponent by ln(1/0.9) / ln(80/40) = 0.105
    // / 0.693, about 0.152, at each step and so in the mean. The 60-80 m exponent does not change.
    value *= 0.9f;
  }
  const CDataFrame& frame = Frame("A");
  CVizadivaSettingsWindShear settings = testing::MakeMastSettings(frame);
  settings.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::TIME_SERIES_MEAN);
  const std::vector<std::vector<std::string>> sets = {{"WS40", "WS80"}, {"WS60", "WS80"}, {"WS40", "WS60", "WS80"}};
  settings.SetTwoHeightColumnCombinations(sets);
  CVizadivaWindShearProfileCaboodle caboodle;
  caboodle.GenerateVizadivasForCombinations(frame, settings);
  ASSERT_EQ(caboodle.GetNumberOfVizadivas(), sets.size());
  std::vector<float> exponents;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    CVizadivaSettingsWindShear own(settings);
    // This method fits each time step over the columns listed in the settings, so the reference
    // run narrows that list to the set as well as the selection. It works on a copy because the
    // list in the shared settings must stay whole for the next set.
    own.m_akColumnsFromWhichToCalculate = GetTriKeys(frame.FindColumnsByIDs(sets[i]));
    CVizadivaWindShearProfile alone;
    ASSERT_TRUE(alone.Generate(frame, own.GetColumnsWithSelection(frame, sets[i]), own));
    const CVizadivaWindShearProfile& profile = caboodle.m_lstVizadivas[i].m_Vizadiva;
    ASSERT_TRUE(profile.HasValidShearParameters()) << i;
    EXPECT_FLOAT_EQ(profile.GetPowerLawExponent(), alone.GetPowerLawExponent()) << i;
    exponents.push_back(profile.GetPowerLawExponent());
  }
  EXPECT_GT(std::abs(exponents[0] - exponents[1]), 0.01f);
  // The limit is lower here because the two sets nearly agree: a least-squares fit in logarithms
  // over 40, 60 and 80 m rises by about 0.159 where the 40-80 m pair rises by 0.152. The
  // difference of about 0.007 still tells a fit over three columns from one over two.
  EXPECT_GT(std::abs(exponents[0] - exponents[2]), 0.001f);
}

TEST_F(WindShearCaboodles, ColumnSetsAreReadTogetherWithinTheFrameOnlyWhenAsked) {
  // WS40, in the profile's own columns but in no set, misses its first 100 hours.
  std::vector<float>& values = Frame("A").FindColumnByID("WS40")->GetValuesForWriting(TestWriteKey());
  std::fill(values.begin(), values.begin() + 100, MissingValue);
  const CDataFrame& frame = Frame("A");
  struct SCase {
    std::int32_t concurrency;
    std::uint64_t steps;
  };
  // In mode 1 the set of 60 and 80 m loses the 100 hours that only WS40 misses, since the steps
  // are shared among the columns of the settings' own list and not just those of the set. In mode
  // 0 the gap has no effect on it.
  for (const SCase& c : {SCase{0, kYearSteps}, SCase{1, kYearSteps - 100}}) {
    SCOPED_TRACE(c.concurrency);
    CVizadivaSettingsWindShear settings = testing::MakeMastSettings(frame);
    settings.m_FilterCriteria.m_concurrency.m_iMode = c.concurrency;
    settings.SetTwoHeightColumnCombinations({{"WS60", "WS80"}});
    CVizadivaWindShearProfileCaboodle caboodle;
    caboodle.GenerateVizadivasForCombinations(frame, settings);
    ASSERT_EQ(caboodle.GetNumberOfVizadivas(), 1u);
    const CVizadivaWindShearProfile& profile = caboodle.m_lstVizadivas[0].m_Vizadiva;
    for (const auto& measurement : profile.GetMeasurements()) {
      // An unselected WS40 would count 8660 steps in either mode, so only the columns of the set
      // are compared.
      if (measurement.m_bSelected) {
        EXPECT_EQ(measurement.m_Stats.m_nCount, c.steps) << measurement.m_sLabel;
      }
    }
    // The entry's shear model is left as a new one.
    EXPECT_TRUE(caboodle.m_lstVizadivas[0].m_shearModel == CShearModel());
    // The hourly breakdowns read each set on its own steps.
    CVizadivaWindShearProfileByHourCaboodle hours;
    hours.GenerateVizadivasForCombinations(frame, settings);
    ASSERT_EQ(hours.GetNumberOfVizadivas(), 1u);
    // The count is 8760 in mode 1 too: the hourly caboodle does not apply the concurrency of the
    // frame's own list, so WS40's gap does not reach this set.
    EXPECT_EQ(CaboodleSteps(hours.m_lstVizadivas[0].m_Vizadiva.m_Profile), kYearSteps);
  }
}

TEST_F(WindShearCaboodles, SectorsComeFromEachDatasetsOwnVane) {
  // B's vane points north all year; A's turns. The settings name B's.
  std::vector<float>& north = Frame("B").FindColumnByID("WD")->GetValuesForWriting(TestWriteKey());
  // Three degrees is inside the sector around north but off its centre, so the whole year of B
  // must land in sector 0.
  std::fill(north.begin(), north.end(), 3.0f);
  CVizadivaSettingsWindShear settings = Settings({"A", "B"});
  settings.m_kWDColumn = Frame("B").FindColumnByID("WD")->GetTriKey();
  CVizadivaWindShearProfileBySectorCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, kAB, settings));
  const CVizadivaWindShearProfileBySector& a = caboodle.m_lstVizadivas[0].m_Vizadiva;
  const CVizadivaWindShearProfileBySector& b = caboodle.m_lstVizadivas[1].m_Vizadiva;
  ASSERT_EQ(a.m_aSectorProfiles.size(), kMastSectors);
  // Had A been divided by the vane named in the settings, which is B's, its steps would all be in
  // sector 0 and this sector would be empty.
  EXPECT_GT(CaboodleSteps(a.m_aSectorProfiles[5]), 0u);
  EXPECT_EQ(CaboodleSteps(b.m_aSectorProfiles[0]), kYearSteps);
  // Each unit measures its own dataset's columns only.
  EXPECT_EQ(a.m_Profile.GetMeasurements().size(), 3u);
  EXPECT_EQ(a.m_Profile.GetMeasurements()[0].m_pColumn->GetDataFrame(), &Frame("A"));
}

TEST_F(WindShearCaboodles, CombinationsOfOneFrameTakeThePalette) {
  const CDataFrame& frame = Frame("A");
  CVizadivaSettingsWindShear settings = testing::MakeMastSettings(frame);
  CVizadivaWindShearProfileByHourCaboodle caboodle;
  // False is also the result of a successful run of this method, so the entry count, not the
  // return value, tells whether anything was made.
  EXPECT_FALSE(caboodle.GenerateVizadivasForCombinations(frame, settings));  // none asked for
  EXPECT_EQ(caboodle.GetNumberOfVizadivas(), 0u);

  struct SCase {
    std::size_t combinations;
    int palette;
  };
  // The same caboodle runs with 11 combinations and then with 3, so the second run must replace
  // the entries; appending would leave 14. The expected palette has one colour per combination but
  // at least ten.
  for (const SCase& c : {SCase{11, 11}, SCase{3, 10}}) {
    SCOPED_TRACE(c.combinations);
    const std::vector<std::vector<std::string>> pairs = {{"WS40", "WS60"}, {"WS40", "WS80"}, {"WS60", "WS80"}};
    std::vector<std::vector<std::string>> combinations;
    for (std::size_t i = 0; i < c.combinations; ++i) {
      // There are only three pairs, so with 11 combinations they repeat: combination 3 is the same
      // as combination 0. Duplicates are not merged, and each gets an entry and a palette position
      // of its own.
      combinations.push_back(pairs[i % pairs.size()]);
    }
    settings.SetTwoHeightColumnCombinations(combinations);
    EXPECT_FALSE(caboodle.GenerateVizadivasForCombinations(frame, settings));
    ASSERT_EQ(caboodle.GetNumberOfVizadivas(), c.combinations);
    // The palette's fixed colours come first; past them it draws distinct
    // ones afresh each time.
    const std::vector<std::uint32_t> palette = utilities::GetDefaultColorPalette(c.palette, c.palette);
    for (std::size_t i = 0; i < c.combinations; ++i) {
      const auto& entry = caboodle.m_lstVizadivas[i];
      if (i < 9) {
        EXPECT_EQ(entry.m_crColor, palette[i]) << i;
      }
      EXPECT_EQ(entry.m_crLightColor, GetCaboodleLightColor(entry.m_crColor));
      EXPECT_TRUE(entry.m_sDatasetID.empty());
      EXPECT_EQ(entry.m_sName, CDataFrameQuery(&frame).JoinColumnNames(combinations[i]));
    }
    // Each combination's two heights give the hour's power law.
    const auto& second = caboodle.m_lstVizadivas[1].m_Vizadiva;
    EXPECT_EQ(second.m_Profile.GetMeasurements().size(), 2u);
    EXPECT_NEAR(second.m_aHourProfiles[9].GetPowerLawExponent(), GetShearLaw(9, 0.0f).m_fAlpha, 1e-4f);
  }
}

TEST(WindShearCaboodleMonths, UnitsOfDifferentPeriodsShareOneMonthAxis) {
  CWorkbook workbook;
  AddShearMastDataset(workbook, "Spring", EShearDivision::MONTH, 0.0f, "2020-01-01T00:00:00Z", 121 * 24);
  // The first record runs 121 days, 31 + 29 + 31 + 30, through April 2020, and this one 122 days,
  // 31 + 30 + 31 + 30, from March through June. They overlap in March and April, and together they
  // cover six calendar months.
  AddShearMastDataset(workbook, "Summer", EShearDivision::MONTH, 0.0f, "2020-03-01T00:00:00Z", 122 * 24);
  CVizadivaSettingsWindShear settings(workbook, {"Spring", "Summer"}, 1);
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  CVizadivaWindShearProfileByMonthOfDatasetCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, {"Spring", "Summer"}, settings));
  const CDateRange overall = caboodle.GetOverallDateRange();
  EXPECT_EQ(date_time_functions::GetNumberOfCalendarMonths(overall), 6);
  EXPECT_EQ(caboodle.GetYearMonth(0), CYearMonth(2020, 1));
  EXPECT_EQ(caboodle.GetYearMonth(5), CYearMonth(2020, 6));
  const CVizadivaWindShearProfileByMonthOfDataset& summer = caboodle.m_lstVizadivas[1].m_Vizadiva;
  ASSERT_EQ(summer.m_aMonthProfiles.size(), 4u);
  // The axis index is turned into the unit's own index: axis month 2 is March 2020, with which
  // Summer starts, so it is that unit's month 0. Comparing addresses shows that the unit's own
  // profile is returned, so the pointer holds only as long as the entries do.
  EXPECT_EQ(caboodle.GetProfile(1, 2), &summer.m_aMonthProfiles[0]);  // March
  ExpectLaw(*caboodle.GetProfile(1, 2), GetShearLaw(2, 0.0f));
  // February is on the axis but before Summer's first month, so there is no profile, and callers
  // must expect null within the axis.
  EXPECT_EQ(caboodle.GetProfile(1, 1), nullptr);
  // The axis ends at index 5, so index 6 is past it and stands for the overall profile of the
  // entry.
  EXPECT_EQ(caboodle.GetProfile(1, 6), &summer.m_Profile);
  EXPECT_EQ(caboodle.GetProfile(0, 4), nullptr);  // May is after Spring's record
  EXPECT_EQ(caboodle.GetProfile(2, 0), nullptr);

  CWorkbook late;
  AddShearMastDataset(late, "Late", EShearDivision::MONTH, 0.0f, "2019-11-01T00:00:00Z", 30 * 24);
  CVizadivaWindShearProfileByMonthOfDatasetCaboodle one;
  ASSERT_TRUE(one.GenerateVizadivas(late, {"Late"}, CVizadivaSettingsWindShear(late, {"Late"}, 1)));
  // The axis starts in November 2019, and 13 months on is December 2020. This carries over a year
  // end and goes beyond the one month of data, so the conversion needs only the start of the
  // range.
  EXPECT_EQ(one.GetYearMonth(13), CYearMonth(2020, 12));
  EXPECT_FALSE(CVizadivaWindShearProfileByMonthOfDatasetCaboodle().GetOverallDateRange().IsValid());
}

TEST_F(WindShearCaboodles, HeightPairsFollowTheGeneratedShearColumns) {
  CDataFrame& frame = AddShearMastDataset(m_workbook, "Sectors", EShearDivision::SECTOR, 0.0f, kYear, kYearSteps);
  CVizadivaSettingsWindShear settings(frame, 1, true);
  settings.m_iSectors = kMastSectors;
  CVizadivaWindShearProfileBySectorValmerosa unit;
  // Calculating twice on one unit must replace the pairs: three heights give three pairs after
  // each run, not six after the second.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(unit.Calculate(frame, settings));
    ASSERT_EQ(unit.m_aHeightPairs.size(), 3u);
  }
  // The expected order: by upper height first, then by lower height, with the upper one named
  // first in each pair.
  const std::pair<float, float> heights[] = {{60.0f, 40.0f}, {80.0f, 40.0f}, {80.0f, 60.0f}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& pair = unit.m_aHeightPairs[i];
    EXPECT_FLOAT_EQ(pair.m_fUpperHeight, heights[i].first);
    EXPECT_FLOAT_EQ(pair.m_fLowerHeight, heights[i].second);
    // Each step follows its sector's law at every height: the time-series
    // mean exponent of every pair is the sector's.
    for (std::size_t s = 0; s < kMastSectors; s += 5) {
      ASSERT_TRUE(pair.m_BySector.m_aSectorProfiles[s].HasValidShearParameters());
      EXPECT_NEAR(pair.m_BySector.m_aSectorProfiles[s].GetPowerLawExponent(), GetShearLaw(s, 0.0f).m_fAlpha, 1e-4f);
    }
  }
  // The time-series mean belongs to the height pairs alone; the unit's breakdown over all heights
  // keeps aggregation method 0 from the settings.
  EXPECT_EQ(unit.m_BySector.m_Profile.GetAggregationMethod(), 0);
  EXPECT_NEAR(unit.m_BySector.m_aSectorProfiles[7].GetPowerLawExponent(), GetShearLaw(7, 0.0f).m_fAlpha, 1e-4f);

  // One height: no pairs and no shear.
  CVizadivaWindShearProfileBySectorValmerosa single;
  // Calculate succeeds although one height gives no shear, so callers have to look at the pairs or
  // the validity of the parameters and not at the result alone.
  ASSERT_TRUE(single.Calculate(Frame("C"), CVizadivaSettingsWindShear(Frame("C"), 1, true)));
  EXPECT_TRUE(single.m_aHeightPairs.empty());
  EXPECT_FALSE(single.m_BySector.m_Profile.HasValidShearParameters());

  CVizadivaWindShearProfileBySectorValmerosaCaboodle caboodle;
  EXPECT_TRUE(caboodle.GenerateVizadivas(m_workbook, std::vector<std::string>{"Sectors", "C"}, settings));
  ASSERT_EQ(caboodle.GetNumberOfVizadivas(), 2u);
  EXPECT_EQ(caboodle.GetVizadivaName(0), "Sectors");
  // Index 2 is one past the last entry and gives an empty name instead of reading outside the
  // list.
  EXPECT_EQ(caboodle.GetVizadivaName(2), "");
  EXPECT_EQ(caboodle.m_lstVizadivas[0].m_Vizadiva.m_aHeightPairs.size(), 3u);
}

// A sector whose steps the flags or a condition take away counts no step
// and fits nothing, though the generated shear columns hold exponents there.
TEST_F(WindShearCaboodles, HeightPairsFitOnlyTheStepsTheyCount) {
  constexpr std::size_t kEmpty = 7;  // WD 160.5 degrees
  // The direction stays in one sector for a whole day and moves on the next day, so this many days
  // give each sector two days, or 48 steps.
  constexpr std::uint64_t kDays = 2 * kMastSectors;
  CDataFrame& frame = AddShearMastDataset(m_workbook, "Sectors", EShearDivision::SECTOR, 0.0f, kYear, kDays * 24);
  CFlag icing;
  icing.m_sFlagID = "Icing";
  icing.m_bIncludeInCalculations = false;
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(icing);
  // Segment ends are inclusive: day 7 covers steps 168 to 191. The chain needs a second segment
  // one full turn of the sectors later, or the sector would keep 24 of its steps.
  CSegmentChain iced(frame, CSegment(24 * kEmpty, 24 * kEmpty + 23));
  iced.AppendSegment(CSegment(24 * (kEmpty + kMastSectors), 24 * (kEmpty + kMastSectors) + 23));
  // Only WS60 carries the flag, yet the 80-40 m pair, which does not use it, is expected to lose
  // these steps as well, with and without concurrency.
  frame.FindColumnByID("WS60")->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", iced);
  const TriKey direction = frame.FindColumnByID("WD")->GetTriKey();
  const struct {
    const char* name;
    bool flags;
    bool condition;
    std::int32_t concurrency;
  } cases[] = {{"the flagged speed", true, false, 0},
               {"the flagged speed, concurrent", true, false, 1},
               {"a condition on the direction", false, true, 0},
               {"a condition on the direction, concurrent", false, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVizadivaSettingsWindShear settings(frame, 1, true);
    settings.m_iSectors = kMastSectors;
    settings.m_FilterCriteria.m_concurrency.m_iMode = c.concurrency;
    std::set<std::string> selected = {kUnflaggedDataFlagID};
    if (!c.flags) {
      // Selecting the flag lets the flagged values through, so in these cases the condition alone
      // has to empty the sector.
      selected.insert("Icing");
    }
    settings.m_FilterCriteria.m_flagCriterion = CFilterCriterionFlag(selected);
    if (c.condition) {
      // The emptied sector's 160.5 degrees lie outside 0 to 150, while the sector just below it
      // lies inside and must keep its steps.
      settings.m_FilterCriteria.AddDataCriterionBetween(direction, 0.0f, 150.0f, false);
    }
    CVizadivaWindShearProfileBySectorValmerosa unit;
    ASSERT_TRUE(unit.Calculate(frame, settings));
    ASSERT_EQ(unit.m_aHeightPairs.size(), 3u);
    // Pointers into the unit, valid until it is calculated again; the breakdown over all heights
    // and those of the three pairs go through the same checks.
    std::vector<const CVizadivaWindShearProfileBySector*> breakdowns = {&unit.m_BySector};
    for (const auto& pair : unit.m_aHeightPairs) {
      breakdowns.push_back(&pair.m_BySector);
    }
    for (const CVizadivaWindShearProfileBySector* breakdown : breakdowns) {
      const CVizadivaWindShearProfile& empty = breakdown->m_aSectorProfiles[kEmpty];
      EXPECT_EQ(empty.GetFirstMeasurementTimeSteps(), 0u);
      EXPECT_FALSE(empty.HasValidShearParameters());
      EXPECT_FALSE(empty.AreShearParametersValid());
      // The neighbouring sector keeps its two days, 48 steps, and its own law, so the filter must
      // take away the emptied sector without reaching into the one beside it.
      const CVizadivaWindShearProfile& kept = breakdown->m_aSectorProfiles[kEmpty - 1];
      EXPECT_EQ(kept.GetFirstMeasurementTimeSteps(), 2u * 24u);
      EXPECT_NEAR(kept.GetPowerLawExponent(), GetShearLaw(kEmpty - 1, 0.0f).m_fAlpha, 1e-4f);
    }
  }
}

TEST_F(WindShearCaboodles, CompositesSideBySideShareTheirLayerBoundaries) {
  const auto model = [this](const std::string& id, float middle) {
    CShearModel made;
    made.InitialiseForDataFrame(Frame(id));
    made.AddHeightLayer(40.0f);
    made.AddHeightLayer();
    made.GetHeightLayers()[0].m_fUpperHeight = middle;
    // The same height is written as the top of the first layer and the bottom of the second, so
    // that moving the boundary leaves neither a gap nor an overlap between them.
    made.GetHeightLayers()[1].m_fLowerHeight = middle;
    return CVizadivaWindShearProfileCompositeCaboodle::ModelOfDataset(id, made);
  };
  struct SCase {
    float middle;
    bool shared;
  };
  // Boundaries 0.003 m apart count as the same one, those 10 m apart do not.
  for (const SCase& c : {SCase{40.003f, true}, SCase{50.0f, false}}) {
    SCOPED_TRACE(c.middle);
    CVizadivaWindShearProfileCompositeCaboodle caboodle;
    // The flags say which entries are highlighted: A keeps its colour, B is drawn in grey but
    // keeps the tint of its own colour. The result is false although both entries are made, so it
    // must not be read as a failure.
    EXPECT_FALSE(caboodle.GenerateVizadivas(m_workbook, {model("A", 40.0f), model("B", c.middle)}, {true, false}));
    ASSERT_EQ(caboodle.m_aVizadivas.size(), 2u);
    EXPECT_EQ(caboodle.m_aVizadivas[0].m_crColor, Frame("A").GetMetadata().m_crColor);
    EXPECT_EQ(caboodle.m_aVizadivas[1].m_crColor, 0xC0C0C0u);  // dimmed
    EXPECT_EQ(caboodle.m_aVizadivas[1].m_crLightColor, GetCaboodleLightColor(Frame("B").GetMetadata().m_crColor));
    EXPECT_EQ(caboodle.m_aVizadivas[1].m_sName, "B");
    EXPECT_EQ(caboodle.m_aVizadivas[0].m_Vizadiva.GetLayers().size(), 3u);
    const std::vector<float> boundaries = caboodle.GetCommonLayerBoundaries();
    if (c.shared) {
      ASSERT_EQ(boundaries.size(), 4u);
      EXPECT_FLOAT_EQ(boundaries[1], 40.0f);
      EXPECT_FLOAT_EQ(boundaries[2], 80.0f);
    } else {
      // One differing boundary leaves no common ones at all, even though the two models still
      // agree at 80 m; the list is not reduced to the boundaries that match.
      EXPECT_TRUE(boundaries.empty());
    }
  }
  // A single-layer model and an unknown dataset take no part.
  CShearModel single;
  single.InitialiseForDataFrame(Frame("C"));
  CVizadivaWindShearProfileCompositeCaboodle caboodle;
  // Without highlight flags the entries keep their own colours. The common boundaries then come
  // from A's model alone, as neither the single layer of C nor the missing dataset can rule them
  // out.
  caboodle.GenerateVizadivas(m_workbook, {{"C", single}, model("A", 40.0f), {"Nope", single}});
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 3u);
  EXPECT_EQ(caboodle.m_aVizadivas[0].m_crColor, Frame("C").GetMetadata().m_crColor);  // highlighted
  EXPECT_EQ(caboodle.m_aVizadivas[2].m_sName, "");
  EXPECT_TRUE(caboodle.m_aVizadivas[2].m_Vizadiva.GetLayers().empty());
  EXPECT_EQ(caboodle.GetCommonLayerBoundaries().size(), 4u);
}

TEST_F(WindShearCaboodles, CompositesAcrossDatasetsShareTheSteps) {
  BlankFirstHoursOfB();
  struct SCase {
    std::int32_t concurrency;
    std::uint64_t stepsOfA;
  };
  for (const SCase& c : {SCase{2, kYearSteps - 100}, SCase{1, kYearSteps}}) {
    SCOPED_TRACE(c.concurrency);
    std::vector<CVizadivaWindShearProfileCompositeCaboodle::ModelOfDataset> models;
    for (const char* id : {"A", "B"}) {
      CShearModel model;
      model.InitialiseForDataFrame(Frame(id));
      CFilterCriteria filter(*model.GetFilterCriteria());
      // Each model brings its own filter, so the concurrency is set on a copy that is handed back
      // to every model, not once in shared settings.
      filter.m_concurrency.m_iMode = c.concurrency;
      model.SetFilterCriteria(&filter);
      models.emplace_back(id, model);
    }
    CVizadivaWindShearProfileCompositeCaboodle caboodle;
    caboodle.GenerateVizadivas(m_workbook, models);
    ASSERT_EQ(caboodle.m_aVizadivas.size(), 2u);
    EXPECT_EQ(CaboodleSteps(caboodle.m_aVizadivas[0].m_Vizadiva.GetLayers()[0].m_Profile), c.stepsOfA);
    // B has the same count in both modes, as its gap is in its own data; only A's count tells the
    // modes apart.
    EXPECT_EQ(CaboodleSteps(caboodle.m_aVizadivas[1].m_Vizadiva.GetLayers()[0].m_Profile), kYearSteps - 100);
  }
  // The frame's own model.
  CVizadivaWindShearProfileCompositeCaboodle own;
  EXPECT_FALSE(own.GenerateVizadivas(Frame("A")));
  ASSERT_EQ(own.m_aVizadivas.size(), 1u);
  EXPECT_EQ(own.m_aVizadivas[0].m_sDatasetID, "A");
  CDataFrame orphan;
  // A frame that belongs to no dataset leaves the caboodle as it was: the entry of A from the run
  // before is still there.
  EXPECT_FALSE(own.GenerateVizadivas(orphan));
  EXPECT_EQ(own.m_aVizadivas.size(), 1u);
}

TEST_F(WindShearCaboodles, HourlySpeedsKeepTheCalmSteps) {
  CDataFrame& frame = Frame("A");
  // Calm at 80 m on the first ten days.
  std::vector<float>& top = frame.FindColumnByID("WS80")->GetValuesForWriting(TestWriteKey());
  // Ten whole days are 240 steps, so each hour of the day gets exactly 10 calm values beside 355
  // windy ones, and one formula serves every hour.
  std::fill(top.begin(), top.begin() + 240, 2.0f);
  CVizadivaSettingsWindShear settings = testing::MakeMastSettings(frame);
  // The calm 2 m/s is below this minimum of 4 m/s at 80 m, so the shear side must drop these steps
  // while the speed side still averages them.
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors = COptionalFloat(4.0f, true);
  settings.m_fMinSpeedTargetHeightInMetres = 80.0f;
  settings.m_bEnforceAdditionalFilterCriteria = false;

  CVizadivaWindShearAndSpeedByHour unit;
  unit.Generate(frame, settings);
  EXPECT_EQ(unit.m_sSpeedColumnLabel, frame.FindColumnByID("WS80")->GetLabel(false));
  EXPECT_EQ(unit.m_iSpeedColumnColour, static_cast<std::uint32_t>(GetDisplayColor(*frame.FindColumnByID("WS80"))));
  const std::vector<float> speeds = unit.GetSpeedByHour();
  ASSERT_EQ(speeds.size(), 24u);
  for (std::size_t h = 0; h < 24; h += 7) {
    SCOPED_TRACE(h);
    const float windy = GetShearLaw(h, 0.0f).m_fA * std::pow(80.0f, GetShearLaw(h, 0.0f).m_fAlpha);
    // The mean covers all 365 days: a windy speed of 10 m/s would give (3550 + 20) / 365 = 9.78
    // m/s. If the calm days were left out it would stay at 10, far outside the tolerance.
    EXPECT_NEAR(speeds[h], (355.0f * windy + 10.0f * 2.0f) / 365.0f, 1e-4f * windy);
    EXPECT_EQ(unit.m_SpeedByHour.GetMeasurementTimeSteps(h, 0), 365u);
    EXPECT_EQ(unit.m_ShearByHour.GetMeasurementTimeSteps(h, 0), 355u);
    ExpectLaw(unit.m_ShearByHour.m_aHourProfiles[h], GetShearLaw(h, 0.0f));
  }

  // The primary speed column second in the profile.
  frame.GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.SetSpecificColumn(3, "WS60");
  unit.Generate(frame, settings);
  EXPECT_EQ(unit.m_sSpeedColumnLabel, frame.FindColumnByID("WS60")->GetLabel(false));
  // WS60 was not given calm values, so its mean at hour 3 is the plain law at 60 m, with no
  // mixture as at 80 m.
  EXPECT_NEAR(unit.GetSpeedByHour()[3], GetShearLaw(3, 0.0f).m_fA * std::pow(60.0f, GetShearLaw(3, 0.0f).m_fAlpha),
              1e-4f);

  // No speed column at all.
  CDataFrame empty;
  testing::SetGrid(empty, kYear, kMicrosecondsPerHour, 48);
  // The unit still holds the results for WS60, so this run must also clear the old label and
  // units. The speeds come back as 24 zeros and not as an empty list, which lets callers index by
  // hour without a check.
  unit.Generate(empty, CVizadivaSettingsWindShear(empty, 1, false));
  EXPECT_EQ(unit.GetSpeedByHour(), std::vector<float>(24, 0.0f));
  EXPECT_TRUE(unit.m_sSpeedColumnLabel.empty());
  EXPECT_EQ(unit.m_iSpeedColumnUnits, 0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
