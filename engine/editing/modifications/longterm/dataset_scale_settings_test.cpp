/*
 * Checks that scale settings survive a trip through JSON and XML, that bad text leaves them
 * unchanged, and that the factors offered match the adjustment's figures. Four helpers wrap one
 * quantity's settings in a named node, as the dataset's own save does, and SameSettings compares
 * the result. The factor tests fill before-and-after figures by hand with values whose ratios
 * differ, so that a factor taken from the wrong column shows. The last test goes one step further
 * and applies the offered factors to the original figures.
 */
#include "engine/editing/modifications/longterm/dataset_scale_settings.h"

#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <sstream>
#include <string>

#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/editing/mcp_algorithms/mcp_dataset_before_after.h"
#include "engine/editing/modifications/longterm/scale_predicted_results.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

constexpr char kNode[] = "spd_settings";

std::string SaveJSON(const CColumnTypeScaleSettings& settings) {
  // The inner block ends the archive's life before the text is taken: cereal's JSON archive writes
  // its closing brace in its destructor, so reading the stream earlier would give cut-off text.
  std::stringstream stream;
  {
    cereal::JSONOutputArchive ar(stream);
    ar.setNextName(kNode);
    ar.startNode();
    settings.save(ar);
    ar.finishNode();
  }
  return stream.str();
}

// Exceptions from the archive or from load pass straight to the caller, which the refusal test
// relies on.
void LoadJSON(const std::string& text, CColumnTypeScaleSettings& settings) {
  std::stringstream stream(text);
  cereal::JSONInputArchive ar(stream);
  ar.setNextName(kNode);
  ar.startNode();
  settings.load(ar);
  ar.finishNode();
}

std::string SaveXML(const CColumnTypeScaleSettings& settings) {
  // The scope matters even more here, as cereal's XML archive prints the whole document only when
  // it is destroyed.
  std::stringstream stream;
  {
    cereal::XMLOutputArchive ar(stream, cereal::XMLOutputArchive::Options().indent(false));
    ar.setNextName(kNode);
    ar.startNode();
    settings.save(ar);
    ar.finishNode();
  }
  return stream.str();
}

void LoadXML(const std::string& text, CColumnTypeScaleSettings& settings) {
  std::stringstream stream(text);
  cereal::XMLInputArchive ar(stream);
  ar.setNextName(kNode);
  ar.startNode();
  settings.load(ar);
  ar.finishNode();
}

// Both sources are compared even though a mode uses at most one, so a change to the unused source
// while reading is noticed too.
bool SameSettings(const CColumnTypeScaleSettings& a, const CColumnTypeScaleSettings& b) {
  return a.m_bScale == b.m_bScale && a.m_eScaleMode == b.m_eScaleMode && a.m_eOverallSource == b.m_eOverallSource &&
         a.m_eMonthlySource == b.m_eMonthlySource && a.m_scaleAndOffset.IsEqualTo(b.m_scaleAndOffset);
}

// Every mode and source comes back through both text forms; the factors
// travel only when a source is typed in, and a source the mode does not
// use keeps the value the reader had.
TEST(ColumnTypeScaleSettings, EveryModeAndSourceRoundTrips) {
  const struct {
    EScaleMode m_eMode;
    EOverallScaleFactorSource m_eOverall;
    EMonthlyScaleFactorsSource m_eMonthly;
    // Expected presence of the factors node: true in just the rows where either source is typed
    // in, including the OVERALL row whose monthly source is the typed-in one.
    bool m_bFactorsWritten;
  } cases[] = {
      {EScaleMode::OVERALL, EOverallScaleFactorSource::FROM_MEANS, EMonthlyScaleFactorsSource::FROM_MEANS, false},
      {EScaleMode::OVERALL, EOverallScaleFactorSource::FROM_MOMMS, EMonthlyScaleFactorsSource::FROM_MEANS, false},
      {EScaleMode::OVERALL, EOverallScaleFactorSource::ENTERED_MANUALLY, EMonthlyScaleFactorsSource::FROM_MEANS,
       true},
      {EScaleMode::OVERALL, EOverallScaleFactorSource::FROM_MEANS, EMonthlyScaleFactorsSource::ENTERED_MANUALLY,
       true},
      {EScaleMode::BY_MONTH, EOverallScaleFactorSource::FROM_MEANS, EMonthlyScaleFactorsSource::FROM_MEANS, false},
      {EScaleMode::BY_MONTH, EOverallScaleFactorSource::FROM_MOMMS, EMonthlyScaleFactorsSource::ENTERED_MANUALLY,
       true},
      {EScaleMode::UNKNOWN, EOverallScaleFactorSource::FROM_MEANS, EMonthlyScaleFactorsSource::FROM_MEANS, false},
  };
  for (const auto& c : cases) {
    for (const bool json : {true, false}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(c.m_eMode) << " " << static_cast<int>(c.m_eOverall) << " "
                                      << static_cast<int>(c.m_eMonthly) << (json ? " JSON" : " XML"));
      CColumnTypeScaleSettings written;
      // Differs from the default of true, so the reader can only match if the key was really read.
      written.m_bScale = false;
      written.m_eScaleMode = c.m_eMode;
      written.m_eOverallSource = c.m_eOverall;
      written.m_eMonthlySource = c.m_eMonthly;
      // The factors' own text form carries the table of its variation.
      if (c.m_eMode == EScaleMode::BY_MONTH) {
        written.m_scaleAndOffset.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_MONTH;
        written.m_scaleAndOffset.m_aByMonth[3] = {0.75f, 0.0f};
      } else {
        written.m_scaleAndOffset.m_constant = {1.25f, 0.5f};
      }
      const std::string text = json ? SaveJSON(written) : SaveXML(written);
      // The text is checked before it is read back, since a key that is wrongly written or left
      // out could otherwise be hidden by the values the reader starts with.
      EXPECT_EQ(text.find("scale_and_offset_settings") != std::string::npos, c.m_bFactorsWritten) << text;
      EXPECT_EQ(text.find("overall_scale_factor_source") != std::string::npos, c.m_eMode == EScaleMode::OVERALL);
      EXPECT_EQ(text.find("monthly_scale_factors_source") != std::string::npos, c.m_eMode == EScaleMode::BY_MONTH);

      // The reader starts from sources the file may not name.
      CColumnTypeScaleSettings read;
      // The source that the mode names starts as UNKNOWN and has to come from the text. The other
      // one starts at the written value, because the text does not carry it and the reader must
      // leave it alone.
      read.m_eOverallSource = c.m_eMode == EScaleMode::OVERALL ? EOverallScaleFactorSource::UNKNOWN : c.m_eOverall;
      read.m_eMonthlySource = c.m_eMode == EScaleMode::BY_MONTH ? EMonthlyScaleFactorsSource::UNKNOWN : c.m_eMonthly;
      // Without a factors node the reader must keep its own factors, so it is given the written
      // ones to keep. When the node is present it starts from the defaults, and a match shows that
      // the factors travelled.
      if (!c.m_bFactorsWritten) {
        read.m_scaleAndOffset = written.m_scaleAndOffset;
      }
      json ? LoadJSON(text, read) : LoadXML(text, read);
      EXPECT_TRUE(SameSettings(read, written));
    }
  }
}

// A name outside its table is refused and the settings stay; a missing
// key the mode needs is the archive's parse error.
TEST(ColumnTypeScaleSettings, UnknownNamesAndMissingKeysAreRefused) {
  // The flag tells the two kinds of failure apart: an unknown name raises the engine's exception,
  // a missing key raises cereal's.
  const struct {
    const char* m_sCase;
    const char* m_sText;
    bool m_bUnknownName;
  } cases[] = {
      {"mode", R"({"spd_settings": {"scale": false, "scale_mode": "BY_YEAR"}})", true},
      {"overall source",
       R"({"spd_settings": {"scale": false, "scale_mode": "OVERALL", "overall_scale_factor_source": "GUESSED"}})",
       true},
      {"monthly source",
       R"({"spd_settings": {"scale": false, "scale_mode": "BY_MONTH", "monthly_scale_factors_source": "from_means"}})",
       true},
      {"no mode", R"({"spd_settings": {"scale": false}})", false},
      {"no source", R"({"spd_settings": {"scale": false, "scale_mode": "OVERALL"}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    CColumnTypeScaleSettings read;
    // Not the default mode, so the check after the failed read can tell an untouched object from a
    // reset one.
    read.m_eScaleMode = EScaleMode::BY_MONTH;
    if (c.m_bUnknownName) {
      // Caught by hand because the message is compared as well as the type. The failure on the
      // line after the load is reached only if nothing was thrown.
      try {
        LoadJSON(c.m_sText, read);
        ADD_FAILURE() << "an unknown name was read";
      } catch (const callbacks::general_exception& e) {
        EXPECT_STREQ(e.what(), "ERROR_SETTINGS_UNKNOWN_NAME");
      }
    } else {
      EXPECT_THROW(LoadJSON(c.m_sText, read), cereal::Exception);
    }
    // Each text holds a scale of false, read before the part that fails. Finding true here shows
    // that values already read did not leak into the settings.
    EXPECT_TRUE(read.m_bScale);
    EXPECT_EQ(read.m_eScaleMode, EScaleMode::BY_MONTH);
  }
  // "<unknown>" is the name of mode 0: read, and then no source is needed.
  CColumnTypeScaleSettings read;
  LoadJSON(R"({"spd_settings": {"scale": true, "scale_mode": "<unknown>"}})", read);
  EXPECT_EQ(read.m_eScaleMode, EScaleMode::UNKNOWN);
}

// The defaults are pinned because a key missing from the text falls back on them in a freshly made
// object.
TEST(DatasetScaleSettings, DefaultsAndBothQuantitiesWritten) {
  SDatasetScaleSettingsBase settings;
  for (const CColumnTypeScaleSettings* quantity : {&settings.m_speed, &settings.m_temperature}) {
    EXPECT_TRUE(quantity->m_bScale);
    EXPECT_EQ(quantity->m_eScaleMode, EScaleMode::OVERALL);
    EXPECT_EQ(quantity->m_eOverallSource, EOverallScaleFactorSource::FROM_MOMMS);
    EXPECT_EQ(quantity->m_eMonthlySource, EMonthlyScaleFactorsSource::FROM_MEANS);
  }
  EXPECT_STREQ(settings.GetElementName(), "dataset_scale_settings");
  std::stringstream stream;
  {
    cereal::JSONOutputArchive ar(stream);
    ar.setNextName(settings.GetElementName());
    ar.startNode();
    settings.save(ar);
    ar.finishNode();
  }
  const std::string text = stream.str();
  // Stops the test if the first node is missing, as comparing positions would then mean nothing.
  ASSERT_NE(text.find("spd_settings"), std::string::npos);
  EXPECT_LT(text.find("spd_settings"), text.find("tmp_settings"));
}

// Factors from the adjustment's before-and-after figures: overall by the
// preferred mean, month by month extended over original; typed-in factors
// stay.
TEST(DatasetScaleSettings, FactorsFromTheAdjustment) {
  CVizadivaMCPDatasetBeforeAfter figures;
  // Puts a different value in each kind of mean, so each choice of source and preference has its
  // own expected factor.
  auto fill = [](CStatsDataColumn& stats, float mean, float momm, float mommSans) {
    stats.m_nCount = 10;
    stats.m_fMean = mean;
    stats.m_fMoMMWithCFs = momm;
    stats.m_fMoMMSansCFs = mommSans;
  };
  // The pairs give 6 / 5 = 1.2 for the plain means, 5 / 4 = 1.25 for the monthly means with the
  // fractional preference and 9 / 8 = 1.125 without it.
  fill(figures.m_statsOriginal.m_speedStats, 5.0f, 4.0f, 8.0f);
  fill(figures.m_statsExtended.m_speedStats, 6.0f, 5.0f, 9.0f);
  for (std::size_t m = 0; m < 12; ++m) {
    // The means of monthly means stay 0 here, since the month-by-month factors use only the plain
    // mean and the count.
    fill(figures.m_statsOriginal.m_speedMonthly.m_aMonths[m], 4.0f, 0.0f, 0.0f);
    fill(figures.m_statsExtended.m_speedMonthly.m_aMonths[m], 5.0f, 0.0f, 0.0f);
  }
  figures.m_statsOriginal.m_speedMonthly.m_aMonths[1].m_nCount = 0;    // February unmeasured
  figures.m_statsOriginal.m_speedMonthly.m_aMonths[2].m_fMean = 0.0f;  // a March mean of 0
  for (const bool fractional : {true, false}) {
    SCOPED_TRACE(fractional);
    // Named so that it lasts for the whole pass; a temporary would be destroyed at the end of this
    // statement, before the factors are asked for.
    const testing::CStatisticsTestPreferences preferences(fractional);
    CDatasetScaleSettings settings(&figures);
    // The offset of 3 is there to be cleared: it must survive the typed-in source and become 0
    // once the means are chosen.
    settings.m_speed.m_scaleAndOffset.m_constant = {2.0f, 3.0f};
    settings.SetSpeedOverallSource(EOverallScaleFactorSource::ENTERED_MANUALLY);
    EXPECT_EQ(settings.m_speed.m_scaleAndOffset.m_constant, (SScaleOffset{2.0f, 3.0f}));
    settings.SetSpeedOverallSource(EOverallScaleFactorSource::FROM_MEANS);
    EXPECT_EQ(settings.m_speed.m_scaleAndOffset.m_constant, (SScaleOffset{1.2f, 0.0f}));
    settings.SetSpeedOverallSource(EOverallScaleFactorSource::FROM_MOMMS);
    EXPECT_FLOAT_EQ(settings.m_speed.m_scaleAndOffset.m_constant.m_fScale, fractional ? 1.25f : 1.125f);
    EXPECT_EQ(settings.m_speed.m_eOverallSource, EOverallScaleFactorSource::FROM_MOMMS);

    // Values unlike any computed factor, so a month left over from this table would show after the
    // switch to the means.
    settings.m_speed.m_scaleAndOffset.m_aByMonth.assign(12, {3.0f, 1.0f});
    settings.SetSpeedMonthlySource(EMonthlyScaleFactorsSource::ENTERED_MANUALLY);
    EXPECT_EQ(settings.m_speed.m_scaleAndOffset.m_aByMonth[0], (SScaleOffset{3.0f, 1.0f}));
    settings.SetSpeedMonthlySource(EMonthlyScaleFactorsSource::FROM_MEANS);
    // Fatal on failure, because the checks below index up to month 11.
    ASSERT_TRUE(settings.m_speed.HasTwelveMonthlyPairs());
    const std::vector<SScaleOffset>& months = settings.m_speed.m_scaleAndOffset.m_aByMonth;
    EXPECT_EQ(months[0], (SScaleOffset{1.25f, 0.0f}));
    // February's means are still 4 and 5, so without the count test this would be 1.25. March is
    // held at 1 by the test on its mean instead.
    EXPECT_EQ(months[1], (SScaleOffset{1.0f, 0.0f}));
    EXPECT_EQ(months[2], (SScaleOffset{1.0f, 0.0f}));
    EXPECT_EQ(months[11], (SScaleOffset{1.25f, 0.0f}));
    // Temperature figures were never filled: factors of 1.
    settings.SetTemperatureOverallSource(EOverallScaleFactorSource::FROM_MEANS);
    EXPECT_EQ(settings.m_temperature.m_scaleAndOffset.m_constant, (SScaleOffset{1.0f, 0.0f}));
  }
}

// The factors are applied to temperatures in kelvin, so they are taken in
// kelvin: scaling the original figures by the factor offered from the means
// (overall or month by month) lands on the extended figures, 10 to 11
// degrees Celsius, not on 11 x 283.15 K.
TEST(DatasetScaleSettings, TemperatureFactorsScaleTheOriginalOntoTheExtended) {
  CVizadivaMCPDatasetBeforeAfter figures;
  // Fills the Celsius and the kelvin columns with the same temperature, each marked with its unit,
  // so the two differ only in scale and a factor from the wrong one stands out.
  auto fill = [](CDataFrameStats& stats, float celsius) {
    auto set = [](CStatsDataColumn& column, float value, EUnit unit) {
      column.m_nCount = 10;
      // Minimum, maximum and mean are one value, as in a record that never varies.
      column.m_fMean = column.m_fMin = column.m_fMax = value;
      column.m_fMoMMWithCFs = column.m_fMoMMSansCFs = value;
      column.m_iUnits = ToCode(unit);
    };
    set(stats.m_temperatureStats, celsius, EUnit::DEGREES_CELSIUS);
    set(stats.m_temperatureStatsKelvin, celsius + 273.15f, EUnit::KELVIN);
    for (std::size_t m = 0; m < 12; ++m) {
      set(stats.m_temperatureMonthly.m_aMonths[m], celsius, EUnit::DEGREES_CELSIUS);
      set(stats.m_temperatureMonthlyKelvin.m_aMonths[m], celsius + 273.15f, EUnit::KELVIN);
    }
    stats.m_temperatureMonthly.m_iUnits = ToCode(EUnit::DEGREES_CELSIUS);
    stats.m_temperatureMonthlyKelvin.m_iUnits = ToCode(EUnit::KELVIN);
  };
  fill(figures.m_statsOriginal, 10.0f);
  fill(figures.m_statsExtended, 11.0f);
  CDatasetScaleSettings settings(&figures);
  settings.m_temperature.m_bScale = true;
  settings.m_temperature.m_eScaleMode = EScaleMode::OVERALL;
  settings.SetTemperatureOverallSource(EOverallScaleFactorSource::FROM_MEANS);
  // 284.15 / 283.15 is about 1.0035, while the Celsius means would give 11 / 10 = 1.1, far outside
  // the tolerance.
  EXPECT_NEAR(settings.m_temperature.m_scaleAndOffset.m_constant.m_fScale, 284.15 / 283.15, 1e-6);
  // The full circle in numbers: 10 degrees is 283.15 K, times the factor is 284.15 K, which reads
  // as 11 degrees again.
  EXPECT_NEAR(MakeScalePredictedResults(figures.m_statsOriginal, settings).m_temperatureStats.m_fMean, 11.0, 1e-3);
  // The source setters leave the mode as it is, so it has to be switched here for the monthly
  // factors to be the ones applied.
  settings.m_temperature.m_eScaleMode = EScaleMode::BY_MONTH;
  settings.SetTemperatureMonthlySource(EMonthlyScaleFactorsSource::FROM_MEANS);
  const CDataFrameScalePredictedResults byMonth = MakeScalePredictedResults(figures.m_statsOriginal, settings);
  for (std::size_t m = 0; m < 12; ++m) {
    EXPECT_NEAR(byMonth.m_temperatureMonthly.m_aMonths[m].m_fMean, 11.0, 1e-3) << m;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
