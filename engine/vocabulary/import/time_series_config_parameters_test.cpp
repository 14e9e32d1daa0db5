/*
 * Checks the options through their stored forms and through merging. Small helpers wrap XML
 * children in the expected parent element or round-trip a binary record through a string, so each
 * test states only the text or values it cares about. The cases concentrate on the edges:
 * unreadable text, a step of 0, keys that compete or depend on each other, and records of an older
 * or newer schema.
 */
#include "engine/vocabulary/import/time_series_config_parameters.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

using H = EHowValueZidSet;

// Wraps the given children in the document, enters time_series_configuration and loads from there,
// because LoadSettingsFile looks for its keys among the children of the current node. Exceptions
// from loading pass through to the test.
CTimeSeriesConfigParameters LoadSettingsFile(const std::string& children) {
  std::istringstream in("<?xml version=\"1.0\"?><virarurar><time_series_configuration>" + children +
                        "</time_series_configuration></virarurar>");
  cereal::XMLInputArchive ar(in);
  ar.setNextName("time_series_configuration");
  ar.startNode();
  CTimeSeriesConfigParameters parameters;
  parameters.LoadSettingsFile(ar);
  ar.finishNode();
  return parameters;
}

// Runs the given writer inside the configuration element and returns the whole document, so both
// XML forms can use it.
template <typename Write>
std::string ParametersXml(Write write) {
  std::ostringstream out;
  {
    // The archive puts the document into the stream in its destructor, so this scope must end
    // before the text is taken.
    cereal::XMLOutputArchive ar(out);
    ar.setNextName("time_series_configuration");
    ar.startNode();
    write(ar);
    ar.finishNode();
  }
  return out.str();
}

bool HasPart(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TimeSeriesConfigParameters, DefaultsAreNotSettings) {
  const CTimeSeriesConfigParameters parameters;
  EXPECT_FALSE(parameters.IsAnySet());
  EXPECT_EQ(parameters.m_iMaxMissingTimeSteps.value, 52'560);
  EXPECT_EQ(parameters.m_maxGapDuration.value, 31'536'000'000'000);
  EXPECT_EQ(parameters.m_eTimeStampMeaning.value, ETimeStampMeaning::START);
  EXPECT_TRUE(parameters.m_bInvertDescendingTimeSteps.value);
  EXPECT_EQ(parameters.m_eOutOfPhaseTimeStamps.value, EOutOfPhaseTimestamps::IGNORE);
  // With nothing set, no child is written and the element collapses to an empty tag.
  const std::string xml = ParametersXml([&](cereal::XMLOutputArchive& ar) { parameters.SaveSettingsFile(ar); });
  EXPECT_TRUE(HasPart(xml, "<time_series_configuration/>")) << xml;

  // A step of 0 does not count despite its source, but a switch set to false does.
  CTimeSeriesConfigParameters zeroStep;
  zeroStep.m_timeStep.Set(0, H::DETECTED);
  EXPECT_FALSE(zeroStep.IsAnySet());
  zeroStep.m_bCorrectForDST.Set(false, H::FILETYPE);
  EXPECT_TRUE(zeroStep.IsAnySet());
}

// The offset is split off as 120 minutes and the clock time stays 10:20; it is not shifted to UTC.
// Writing joins the two again, so no time_zone element may appear beside the start time.
TEST(TimeSeriesConfigParameters, StartTimeCarriesTheZone) {
  const CTimeSeriesConfigParameters parameters = LoadSettingsFile("<start_time>2021-03-04T10:20:00+02:00</start_time>");
  EXPECT_EQ(parameters.m_startTime.how_value_zid_set, H::BY_USER);
  EXPECT_EQ(parameters.m_timeZone.how_value_zid_set, H::BY_USER);
  EXPECT_EQ(parameters.m_timeZone.value, 120);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(SDateTime(std::nullopt, parameters.m_startTime.value)),
            "2021-03-04T10:20");
  const std::string xml = ParametersXml([&](cereal::XMLOutputArchive& ar) { parameters.SaveSettingsFile(ar); });
  EXPECT_TRUE(HasPart(xml, "<start_time>2021-03-04T10:20:00.000000+02:00</start_time>")) << xml;
  EXPECT_FALSE(HasPart(xml, "time_zone")) << xml;

  // Without a start time the zone needs its own element: -210 is 3 hours 30 minutes west.
  // Unreadable zone or start texts leave their settings unset.
  CTimeSeriesConfigParameters zoneOnly;
  zoneOnly.m_timeZone.Set(-210, H::BY_USER);
  const std::string zoneXml = ParametersXml([&](cereal::XMLOutputArchive& ar) { zoneOnly.SaveSettingsFile(ar); });
  EXPECT_TRUE(HasPart(zoneXml, "<time_zone>UTC-03:30</time_zone>")) << zoneXml;
  EXPECT_EQ(LoadSettingsFile("<time_zone>UTC-03:30</time_zone>").m_timeZone.value, -210);
  EXPECT_FALSE(LoadSettingsFile("<time_zone>somewhere</time_zone>").m_timeZone.IsSet());
  EXPECT_FALSE(LoadSettingsFile("<start_time>yesterday</start_time>").m_startTime.IsSet());
}

TEST(TimeSeriesConfigParameters, TimeStepsAndMeanings) {
  EXPECT_EQ(LoadSettingsFile("<time_step>10 min</time_step>").m_timeStep.value, 600'000'000);
  EXPECT_FALSE(LoadSettingsFile("<time_step>often</time_step>").m_timeStep.IsSet());
  // An explicit 0 in microseconds is kept as a user value, unlike the unreadable text "often"
  // above, which sets nothing.
  const CTimeSeriesConfigParameters zero = LoadSettingsFile("<time_step_microsec>0</time_step_microsec>");
  EXPECT_EQ(zero.m_timeStep.how_value_zid_set, H::BY_USER);
  EXPECT_EQ(zero.m_timeStep.value, 0);
  // Both keys are given and disagree, so the result shows that the microsecond key wins:
  // 60'000'000 is one minute, not ten.
  EXPECT_EQ(LoadSettingsFile("<time_step_microsec>60000000</time_step_microsec><time_step>10 min</time_step>")
                .m_timeStep.value,
            60'000'000);
  EXPECT_THROW(LoadSettingsFile("<time_step_microsec>ten</time_step_microsec>"), std::invalid_argument);

  // The lower-case name is not recognised and gives START; only the exact "END" gives END.
  EXPECT_EQ(LoadSettingsFile("<time_stamp_meaning>end</time_stamp_meaning>").m_eTimeStampMeaning.value,
            ETimeStampMeaning::START);
  EXPECT_EQ(LoadSettingsFile("<time_stamp_meaning>END</time_stamp_meaning>").m_eTimeStampMeaning.value,
            ETimeStampMeaning::END);
}

// Giving one limit sets the other to 0 with the user as its source, so a built-in default of a
// year cannot go on limiting gaps beside the user's own limit.
TEST(TimeSeriesConfigParameters, TheTwoGapLimitsComeAsAPair) {
  const CTimeSeriesConfigParameters steps = LoadSettingsFile("<max_missing_timesteps>100</max_missing_timesteps>");
  EXPECT_EQ(steps.m_iMaxMissingTimeSteps.value, 100);
  EXPECT_EQ(steps.m_maxGapDuration.value, 0);
  EXPECT_EQ(steps.m_maxGapDuration.how_value_zid_set, H::BY_USER);

  const CTimeSeriesConfigParameters gap = LoadSettingsFile("<max_gap_duration>1 day</max_gap_duration>");
  // One day is 86'400 s, or 86'400'000'000 microseconds.
  EXPECT_EQ(gap.m_maxGapDuration.value, 86'400'000'000);
  EXPECT_EQ(gap.m_iMaxMissingTimeSteps.value, 0);
  EXPECT_EQ(gap.m_iMaxMissingTimeSteps.how_value_zid_set, H::BY_USER);

  // A gap key counts even when its text reads as nothing.
  const CTimeSeriesConfigParameters unreadable = LoadSettingsFile("<max_gap_duration>x</max_gap_duration>");
  EXPECT_EQ(unreadable.m_iMaxMissingTimeSteps.value, 0);
  EXPECT_FALSE(unreadable.m_maxGapDuration.IsSet());

  // With both keys present neither limit is zeroed, whatever the order of the elements.
  const CTimeSeriesConfigParameters both = LoadSettingsFile(
      "<max_gap_duration_microsec>5</max_gap_duration_microsec><max_missing_timesteps>7</max_missing_timesteps>");
  EXPECT_EQ(both.m_iMaxMissingTimeSteps.value, 7);
  EXPECT_EQ(both.m_maxGapDuration.value, 5);
}

// A detected step of one minute must not displace the ten minutes from the file type, while the
// detected zone fills a target that has none.
TEST(TimeSeriesConfigParameters, MergeFollowsPrecedence) {
  CTimeSeriesConfigParameters target;
  target.m_timeStep.Set(600'000'000, H::FILETYPE);
  CTimeSeriesConfigParameters other;
  other.m_timeStep.Set(60'000'000, H::DETECTED);
  other.m_bCorrectForDST.Set(true, H::BY_USER);
  other.m_timeZone.Set(60, H::DETECTED);
  EXPECT_TRUE(target.MergeFrom(other));
  EXPECT_EQ(target.m_timeStep.value, 600'000'000);
  EXPECT_EQ(target.m_timeStep.how_value_zid_set, H::FILETYPE);
  EXPECT_FALSE(target.m_bCorrectForDST.IsSet());  // never merged
  EXPECT_EQ(target.m_timeZone.value, 60);

  // Both values here have a stronger source than the target's, so only the tests for a 0 step and
  // an invalid start time keep them out.
  CTimeSeriesConfigParameters zeroStep;
  zeroStep.m_timeStep.Set(0, H::FILETYPE);
  zeroStep.m_startTime.Set(STimePoint{false, 5}, H::BY_USER);
  CTimeSeriesConfigParameters detected;
  detected.m_timeStep.Set(600'000'000, H::DETECTED);
  detected.MergeFrom(zeroStep);
  EXPECT_EQ(detected.m_timeStep.value, 600'000'000);
  EXPECT_EQ(detected.m_timeStep.how_value_zid_set, H::DETECTED);
  EXPECT_FALSE(detected.m_startTime.IsSet());
}

std::string Binary(const CTimeSeriesConfigParameters& parameters) {
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    parameters.save(ar);
  }
  return out.str();
}

CTimeSeriesConfigParameters ParametersFromBinary(const std::string& bytes) {
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  CTimeSeriesConfigParameters parameters;
  parameters.load(ar);
  return parameters;
}

// Mixes options with different sources and untouched ones, then compares whole objects, so that a
// field missing from either save or load, or read out of order, shows up as a difference.
TEST(TimeSeriesConfigParameters, BinaryFormKeepsEveryOptionWithTheZone) {
  CTimeSeriesConfigParameters parameters;
  parameters.m_startTime.Set(STimePoint{true, 123}, H::BY_USER);
  parameters.m_timeZone.Set(-300, H::FILETYPE);
  parameters.m_timeStep.Set(600'000'000, H::DETECTED);
  parameters.m_bGuessAtTimeStep.Set(true, H::DETECTED);
  parameters.m_eRepeatedTimeStamps.Set(ERepeatedTimestamps::USE_LAST, H::BY_USER);
  parameters.m_maxGapDuration.Set(7, H::FILETYPE);
  const std::string bytes = Binary(parameters);
  EXPECT_EQ(ParametersFromBinary(bytes), parameters);

  // Schema 0 had no zone: an older record reads without one.
  std::string older = bytes.substr(0, bytes.size() - 9);
  // The record opens with the 16-bit schema number, whose low byte comes first on a little-endian
  // machine; replacing 1 by 0 or 2 there changes the schema alone.
  older[0] = 0;
  const CTimeSeriesConfigParameters read = ParametersFromBinary(older);
  EXPECT_FALSE(read.m_timeZone.IsSet());
  EXPECT_FALSE(read.m_timeZone.value.has_value());
  EXPECT_EQ(read.m_timeStep, parameters.m_timeStep);
  EXPECT_EQ(read.m_maxGapDuration, parameters.m_maxGapDuration);

  // Schema 2 is above the highest one known to load, so the record is refused before any option is
  // read.
  std::string newer = bytes;
  newer[0] = 2;
  EXPECT_THROW(ParametersFromBinary(newer), callbacks::general_exception);
}

TEST(TimeSeriesConfigParameters, ExportFormWritesSetOptionsWithTheirSources) {
  CTimeSeriesConfigParameters parameters;
  // The half second must come out as ".500", and without an offset although a zone is set below.
  parameters.m_startTime.Set(date_time_functions::ParseISO8601DateTime("2021-03-04T10:20:30.5").m_tp, H::BY_USER);
  parameters.m_timeZone.Set(60, H::DETECTED);
  parameters.m_eTimeStampMeaning.Set(ETimeStampMeaning::END, H::FILETYPE);
  parameters.m_eOutOfPhaseTimeStamps.Set(EOutOfPhaseTimestamps::AVERAGE, H::BY_USER);
  parameters.m_bSortOutOfOrderTimeStamps.Set(true, H::BY_USER);
  parameters.m_iMaxMissingTimeSteps.Set(144, H::BY_USER);
  const std::string xml = ParametersXml([&](cereal::XMLOutputArchive& ar) { parameters.serialize(ar); });
  EXPECT_TRUE(HasPart(xml,
                      "<POR_start>\n\t\t\t<value valid=\"true\">2021-03-04T10:20:30.500</value>\n\t\t\t"
                      "<how_value_zid_set>BY_USER</how_value_zid_set>"))
      << xml;
  // The zone is nested in a count element, while the number of missing steps further down stands
  // directly in its value element.
  EXPECT_TRUE(HasPart(xml, "<time_zone>\n\t\t\t<value>\n\t\t\t\t<count>60</count>")) << xml;
  EXPECT_TRUE(HasPart(xml, "<time_stamp_meaning>END</time_stamp_meaning>")) << xml;
  EXPECT_TRUE(HasPart(xml, "<out_of_phase_timestamps>AVERAGE</out_of_phase_timestamps>")) << xml;
  EXPECT_TRUE(HasPart(xml, "<sort_out_of_order_timestamps>\n\t\t\t<value>true</value>")) << xml;
  EXPECT_TRUE(HasPart(xml, "<number_of_missing_timesteps_allowed>\n\t\t\t<value>144</value>")) << xml;
  // The step and the choice for repeated stamps were left at their defaults, so neither element
  // may appear.
  EXPECT_FALSE(HasPart(xml, "time_step>")) << xml;
  EXPECT_FALSE(HasPart(xml, "repeated_timestamps")) << xml;
}

}  // namespace
}  // namespace aeolyx_engine_lib
