/*
 * Holds the import options of a time series and moves them between memory and three stored forms:
 * a settings file, a dataset description in XML and a binary record. Options start with default
 * values that do not count as set, and the XML writers test IsSet before each element, so
 * untouched defaults do not appear there. A settings file covers only some of the options and
 * marks what it reads as the user's choice. The binary record holds all of them, in an order that
 * save and load must share.
 */
#include "engine/vocabulary/import/time_series_config_parameters.h"

#include <cstdlib>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/vocabulary/settings/setting_value_archive.h"

namespace aeolyx_engine_lib {
namespace {

// Schema 1 adds the time zone, which older files lose.
constexpr std::uint16_t kSchema = 1;
constexpr EHowValueZidSet kUserSet = EHowValueZidSet::BY_USER;

// "UTC+01:00", "UTC-03:30", "UTC+00:00"; empty for an absent offset.
std::string UtcOffsetText(std::optional<std::int32_t> offsetMinutes) {
  if (!offsetMinutes) {
    return {};
  }
  // The digit arithmetic needs non-negative parts, so the magnitude is split and the sign is taken
  // from the whole offset: -210 gives 210, then 3 and 30, hence "UTC-03:30". An offset of -30 has
  // an hour part of 0 and still reads "UTC-00:30".
  const std::int32_t magnitude = std::abs(*offsetMinutes);
  std::string text = *offsetMinutes < 0 ? "UTC-" : "UTC+";
  const auto twoDigits = [&text](std::int32_t value) {
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
  };
  twoDigits(magnitude / 60);
  text += ':';
  twoDigits(magnitude % 60);
  return text;
}

// Reads the child as a number, so text such as "ten" throws std::invalid_argument, whereas an
// unreadable duration text is passed over by the callers.
std::int64_t LoadUnsigned(cereal::XMLInputArchive& ar, const char* name) {
  std::uint64_t value = 0;
  ar(cereal::make_nvp(name, value));
  return static_cast<std::int64_t>(value);
}

// A duration text ("10 min") in microseconds; 0 when unreadable.
std::int64_t DurationTextMicroseconds(const std::string& text) {
  return date_time_functions::RoundToMicroseconds(date_time_functions::ParseDurationText(text));
}

void WriteBool(cereal::XMLOutputArchive& ar, bool value) { ar.saveValue(value); }

// Writes the bare name as the element's text, without the source that SaveSettingXml puts beside
// its value.
template <typename TTable, typename TEnum>
void SaveName(cereal::XMLOutputArchive& ar, const char* key, const TTable& table, TEnum value) {
  ar(cereal::make_nvp(key, std::string(GetEnumName(table, value))));
}

}  // namespace

// The two limits describe the same span: 52'560 steps of 600 s make 31'536'000 s, which is 365
// days. Start time and time zone are left to their own default construction.
CTimeSeriesConfigParameters::CTimeSeriesConfigParameters()
    : m_timeStep(0),
      m_bGuessAtTimeStep(false),
      m_eTimeStampMeaning(ETimeStampMeaning::START),
      m_bInvertDescendingTimeSteps(true),
      m_bCorrectForDST(false),
      m_eOutOfPhaseTimeStamps(EOutOfPhaseTimestamps::IGNORE),
      m_bSortOutOfOrderTimeStamps(false),
      m_eRepeatedTimeStamps(ERepeatedTimestamps::UNSPECIFIED),
      m_iMaxMissingTimeSteps(52'560),          // a year of ten-minute steps
      m_maxGapDuration(31'536'000'000'000) {}  // 365 days

CTimeSeriesConfigParameters::~CTimeSeriesConfigParameters() = default;

bool CTimeSeriesConfigParameters::MergeFrom(const CTimeSeriesConfigParameters& other) {
  if (other.m_startTime.value.m_bValid) {
    m_startTime.MergeFrom(other.m_startTime);
  }
  // The source of a 0 step could outrank the target's, so without this test an unknown step from
  // the file type would replace a detected 600'000'000. The validity test on the start time serves
  // the same purpose.
  if (other.m_timeStep.value != 0) {
    m_timeStep.MergeFrom(other.m_timeStep);
  }
  // Precedence is settled inside each setting's own MergeFrom. Options not named in this method,
  // such as the daylight-saving correction, keep the target's value even when the other side has
  // them from the user.
  m_timeZone.MergeFrom(other.m_timeZone);
  m_eTimeStampMeaning.MergeFrom(other.m_eTimeStampMeaning);
  m_iMaxMissingTimeSteps.MergeFrom(other.m_iMaxMissingTimeSteps);
  m_maxGapDuration.MergeFrom(other.m_maxGapDuration);
  return true;
}

// A switch counts as soon as it has a source, even when it is false, because false can be a choice
// too. Options that have a value for "no choice" need a source and a real value.
bool CTimeSeriesConfigParameters::IsAnySet() const {
  return (m_startTime.IsSet() && m_startTime.value.m_bValid) || m_timeZone.IsSet() ||
         (m_timeStep.IsSet() && m_timeStep.value != 0) || m_bGuessAtTimeStep.IsSet() ||
         (m_eTimeStampMeaning.IsSet() && m_eTimeStampMeaning.value != ETimeStampMeaning::UNSET) ||
         m_bInvertDescendingTimeSteps.IsSet() || m_bCorrectForDST.IsSet() ||
         (m_eOutOfPhaseTimeStamps.IsSet() && m_eOutOfPhaseTimeStamps.value != EOutOfPhaseTimestamps::UNSPECIFIED) ||
         m_bSortOutOfOrderTimeStamps.IsSet() ||
         (m_eRepeatedTimeStamps.IsSet() && m_eRepeatedTimeStamps.value != ERepeatedTimestamps::UNSPECIFIED) ||
         m_iMaxMissingTimeSteps.IsSet() || m_maxGapDuration.IsSet();
}

void CTimeSeriesConfigParameters::SaveSettingsFile(cereal::XMLOutputArchive& ar) const {
  const bool writeStart = m_startTime.IsSet() && m_startTime.value.m_bValid;
  if (writeStart) {
    // The zone, when set, travels as the offset of the start time.
    const std::optional<std::int32_t> offset = m_timeZone.IsSet() ? m_timeZone.value : std::nullopt;
    const SDateTime start(offset, m_startTime.value);
    ar(cereal::make_nvp("start_time", date_time_functions::FormatDateTime(start, date_time_functions::kDateStyleISO,
                                                                          date_time_functions::kTimeStyleMicroseconds,
                                                                          'T', offset.has_value(), false)));
  } else if (m_timeZone.IsSet()) {
    // Reached only without a valid start time, since the start time text already carries the
    // offset.
    ar(cereal::make_nvp("time_zone", UtcOffsetText(m_timeZone.value)));
  }
  // A set step of 0 is written here, unlike in serialize, and reads back as a user setting of 0.
  if (m_timeStep.IsSet()) {
    ar(cereal::make_nvp("time_step_microsec", m_timeStep.value));
  }
  // A value without an entry in the name table is left out, as there is no name to write for it.
  if (m_eTimeStampMeaning.IsSet() &&
      TimeStampMeaningNames.FindValue(static_cast<std::int32_t>(m_eTimeStampMeaning.value)) != nullptr) {
    SaveName(ar, "time_stamp_meaning", TimeStampMeaningNames, m_eTimeStampMeaning.value);
  }
  if (m_iMaxMissingTimeSteps.IsSet()) {
    ar(cereal::make_nvp("max_missing_timesteps", m_iMaxMissingTimeSteps.value));
  }
  if (m_maxGapDuration.IsSet()) {
    ar(cereal::make_nvp("max_gap_duration_microsec", m_maxGapDuration.value));
  }
}

void CTimeSeriesConfigParameters::LoadSettingsFile(cereal::XMLInputArchive& ar) {
  using utilities::HasXmlChild;
  if (HasXmlChild(ar, "start_time")) {
    const SDateTime start = date_time_functions::ParseISO8601DateTime(utilities::LoadXmlText(ar, "start_time"));
    if (start.IsValid()) {
      m_startTime.Set(start.m_tp, kUserSet);
      if (start.HasOffset()) {
        m_timeZone.Set(start.m_oiUTCOffsetMinutes, kUserSet);
      }
    }
  }
  // The microsecond key wins, and the text key is not looked at when both are present. A 0 under
  // the microsecond key is stored as given, while a text that yields 0 leaves the step unset; "10
  // min" yields 600'000'000.
  if (HasXmlChild(ar, "time_step_microsec")) {
    m_timeStep.Set(LoadUnsigned(ar, "time_step_microsec"), kUserSet);
  } else if (HasXmlChild(ar, "time_step")) {
    const std::int64_t microseconds = DurationTextMicroseconds(utilities::LoadXmlText(ar, "time_step"));
    if (microseconds != 0) {
      m_timeStep.Set(microseconds, kUserSet);
    }
  }
  // The result is stored whatever the text was, so an unknown name also marks the option as the
  // user's. Names are case-sensitive: "END" gives END, but "end" gives START.
  if (HasXmlChild(ar, "time_stamp_meaning")) {
    m_eTimeStampMeaning.Set(
        GetEnumFromName<ETimeStampMeaning>(TimeStampMeaningNames, utilities::LoadXmlText(ar, "time_stamp_meaning")),
        kUserSet);
  }
  // Handled after start_time, which may already have set the zone from its offset; an unreadable
  // text here leaves that offset in place.
  if (HasXmlChild(ar, "time_zone")) {
    const std::optional<std::int32_t> offset =
        date_time_functions::ParseTimeZoneText(utilities::LoadXmlText(ar, "time_zone"));
    if (offset) {
      m_timeZone.Set(offset, kUserSet);
    }
  }
  const bool missingStepsRead = HasXmlChild(ar, "max_missing_timesteps");
  if (missingStepsRead) {
    m_iMaxMissingTimeSteps.Set(LoadUnsigned(ar, "max_missing_timesteps"), kUserSet);
  }
  // Cleared only when neither gap key exists. An unreadable max_gap_duration therefore still
  // counts as present and switches off the step limit below, while the gap limit itself keeps its
  // default.
  bool gapKeyPresent = true;
  if (HasXmlChild(ar, "max_gap_duration_microsec")) {
    m_maxGapDuration.Set(LoadUnsigned(ar, "max_gap_duration_microsec"), kUserSet);
  } else if (HasXmlChild(ar, "max_gap_duration")) {
    const std::int64_t microseconds = DurationTextMicroseconds(utilities::LoadXmlText(ar, "max_gap_duration"));
    if (microseconds != 0) {
      m_maxGapDuration.Set(microseconds, kUserSet);
    }
  } else {
    gapKeyPresent = false;
  }
  // One limit without the other: the missing one is switched off.
  if (missingStepsRead && !gapKeyPresent) {
    m_maxGapDuration.Set(0, kUserSet);
  } else if (gapKeyPresent && !missingStepsRead) {
    m_iMaxMissingTimeSteps.Set(0, kUserSet);
  }
}

void CTimeSeriesConfigParameters::serialize(cereal::XMLOutputArchive& ar) const {
  if (m_startTime.IsSet() && m_startTime.value.m_bValid) {
    // The start is written without an offset even when a zone is set, because the zone has its own
    // element in this form.
    SaveSettingXml(ar, "POR_start", m_startTime, [](cereal::XMLOutputArchive& a, const STimePoint& tp) {
      a.appendAttribute("valid", tp.m_bValid ? "true" : "false");
      WriteXmlText(a,
                   date_time_functions::FormatDateTime(SDateTime(std::nullopt, tp), date_time_functions::kDateStyleISO,
                                                       date_time_functions::kTimeStyleISO, 'T', false, false));
    });
  }
  if (m_timeZone.IsSet()) {
    SaveSettingXml(ar, "time_zone", m_timeZone, [](cereal::XMLOutputArchive& a, std::optional<std::int32_t> offset) {
      WriteXmlCount(a, offset.value_or(0));
    });
  }
  if (m_timeStep.IsSet() && m_timeStep.value != 0) {
    SaveSettingXml(ar, "time_step", m_timeStep, WriteXmlCount);
  }
  if (m_bGuessAtTimeStep.IsSet()) {
    SaveSettingXml(ar, "guess_at_timestep", m_bGuessAtTimeStep, WriteBool);
  }
  if (m_eTimeStampMeaning.IsSet() && m_eTimeStampMeaning.value != ETimeStampMeaning::UNSET) {
    SaveName(ar, "time_stamp_meaning", TimeStampMeaningNames, m_eTimeStampMeaning.value);
  }
  if (m_bInvertDescendingTimeSteps.IsSet()) {
    SaveSettingXml(ar, "invert_descending_timesteps", m_bInvertDescendingTimeSteps, WriteBool);
  }
  if (m_bCorrectForDST.IsSet()) {
    SaveSettingXml(ar, "correct_for_DST", m_bCorrectForDST, WriteBool);
  }
  if (m_eOutOfPhaseTimeStamps.IsSet() && m_eOutOfPhaseTimeStamps.value != EOutOfPhaseTimestamps::UNSPECIFIED) {
    SaveName(ar, "out_of_phase_timestamps", OutOfPhaseTimestampsNames, m_eOutOfPhaseTimeStamps.value);
  }
  if (m_bSortOutOfOrderTimeStamps.IsSet()) {
    SaveSettingXml(ar, "sort_out_of_order_timestamps", m_bSortOutOfOrderTimeStamps, WriteBool);
  }
  if (m_eRepeatedTimeStamps.IsSet() && m_eRepeatedTimeStamps.value != ERepeatedTimestamps::UNSPECIFIED) {
    SaveName(ar, "repeated_timestamps", RepeatedTimestampsNames, m_eRepeatedTimeStamps.value);
  }
  if (m_iMaxMissingTimeSteps.IsSet()) {
    // Writes the number directly into the value element, whereas WriteXmlCount wraps it in a count
    // element of its own.
    SaveSettingXml(ar, "number_of_missing_timesteps_allowed", m_iMaxMissingTimeSteps,
                   [](cereal::XMLOutputArchive& a, std::int64_t count) { a.saveValue(count); });
  }
  if (m_maxGapDuration.IsSet()) {
    SaveSettingXml(ar, "max_duration_missing_timesteps_allowed", m_maxGapDuration, WriteXmlCount);
  }
}

// The binary form has no field names, so the order here is the format. The time zone stands last,
// which makes a schema 0 record a plain prefix of a schema 1 record after the schema number.
void CTimeSeriesConfigParameters::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  SaveSetting(ar, m_startTime);
  SaveSetting(ar, m_timeStep);
  SaveSetting(ar, m_bGuessAtTimeStep);
  SaveSetting(ar, m_eTimeStampMeaning);
  SaveSetting(ar, m_bInvertDescendingTimeSteps);
  SaveSetting(ar, m_bCorrectForDST);
  SaveSetting(ar, m_eOutOfPhaseTimeStamps);
  SaveSetting(ar, m_bSortOutOfOrderTimeStamps);
  SaveSetting(ar, m_eRepeatedTimeStamps);
  SaveSetting(ar, m_iMaxMissingTimeSteps);
  SaveSetting(ar, m_maxGapDuration);
  // The minutes are written even when absent, as 0, so the record keeps a fixed length; the flag
  // tells "no offset" from UTC+00:00.
  ar(m_timeZone.value.has_value(), m_timeZone.value.value_or(0),
     static_cast<std::int32_t>(m_timeZone.how_value_zid_set));
}

void CTimeSeriesConfigParameters::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kSchema, "CTimeSeriesConfigParameters");
  LoadSetting(ar, m_startTime);
  LoadSetting(ar, m_timeStep);
  LoadSetting(ar, m_bGuessAtTimeStep);
  LoadSetting(ar, m_eTimeStampMeaning);
  LoadSetting(ar, m_bInvertDescendingTimeSteps);
  LoadSetting(ar, m_bCorrectForDST);
  LoadSetting(ar, m_eOutOfPhaseTimeStamps);
  LoadSetting(ar, m_bSortOutOfOrderTimeStamps);
  LoadSetting(ar, m_eRepeatedTimeStamps);
  LoadSetting(ar, m_iMaxMissingTimeSteps);
  LoadSetting(ar, m_maxGapDuration);
  // Reset first, so that loading a schema 0 record into an object already in use does not leave
  // its old zone behind.
  m_timeZone = SSettingValue<std::optional<std::int32_t>>();
  if (schema >= 1) {
    std::uint8_t present = 0;
    std::int32_t minutes = 0;
    std::int32_t how = 0;
    ar(present, minutes, how);
    m_timeZone.value = present != 0 ? std::optional<std::int32_t>(minutes) : std::nullopt;
    m_timeZone.how_value_zid_set = static_cast<EHowValueZidSet>(how);
  }
}

}  // namespace aeolyx_engine_lib
