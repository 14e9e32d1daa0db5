/*
 * Writes and reads the scale settings as XML or JSON, and fills in their factors from the
 * adjustment's figures. One template for each direction serves both archive types, so the two
 * forms share their keys and order. The public source setters lead to two private methods that
 * record the source, leave typed-in factors alone and otherwise overwrite the constant or the
 * monthly table. They do not touch the scale mode, which a caller sets separately. The statistics
 * are only pointed to and must outlive the calls that use them.
 */
#include "engine/editing/modifications/longterm/dataset_scale_settings.h"

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <string>

#include "engine/editing/mcp_algorithms/mcp_dataset_before_after.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/settings/settings_enum_names.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

constexpr char kScaleKey[] = "scale";
constexpr char kModeKey[] = "scale_mode";
constexpr char kOverallKey[] = "overall_scale_factor_source";
constexpr char kMonthlyKey[] = "monthly_scale_factors_source";
constexpr std::size_t kMonths = 12;

template <typename TArchive>
void SaveText(TArchive& ar, const CColumnTypeScaleSettings& settings) {
  ar(cereal::make_nvp(kScaleKey, settings.m_bScale),
     cereal::make_nvp(kModeKey, std::string(GetEnumName(ScaleModeNames, settings.m_eScaleMode))));
  // A mode other than these two, such as UNKNOWN, writes no source at all; LoadText follows the
  // same branches.
  if (settings.m_eScaleMode == EScaleMode::OVERALL) {
    ar(cereal::make_nvp(kOverallKey, std::string(GetEnumName(OverallScaleFactorSourceNames, settings.m_eOverallSource))));
  } else if (settings.m_eScaleMode == EScaleMode::BY_MONTH) {
    ar(cereal::make_nvp(kMonthlyKey,
                        std::string(GetEnumName(MonthlyScaleFactorsSourceNames, settings.m_eMonthlySource))));
  }
  // Factors the adjustment gives are made again; typed ones are kept.
  if (settings.m_eOverallSource == EOverallScaleFactorSource::ENTERED_MANUALLY ||
      settings.m_eMonthlySource == EMonthlyScaleFactorsSource::ENTERED_MANUALLY) {
    // Either source brings the factors in, whatever the mode: OVERALL from means still writes them
    // when the monthly source is typed in.
    ar.setNextName(settings.m_scaleAndOffset.GetElementName());
    ar.startNode();
    settings.m_scaleAndOffset.save(ar);
    ar.finishNode();
  }
}

template <typename TArchive>
void LoadText(TArchive& ar, CColumnTypeScaleSettings& settings) {
  // Everything is read into a copy that is assigned back only at the end, so an exception on the
  // way leaves the caller's settings untouched. The copy starts from those settings, so a source
  // or factors absent from the text keep their present values.
  CColumnTypeScaleSettings read(settings);
  std::string name;
  ar(cereal::make_nvp(kScaleKey, read.m_bScale), cereal::make_nvp(kModeKey, name));
  read.m_eScaleMode = GetEnumFromName<EScaleMode>(ScaleModeNames, name);
  if (read.m_eScaleMode == EScaleMode::OVERALL) {
    ar(cereal::make_nvp(kOverallKey, name));
    read.m_eOverallSource = GetEnumFromName<EOverallScaleFactorSource>(OverallScaleFactorSourceNames, name);
  } else if (read.m_eScaleMode == EScaleMode::BY_MONTH) {
    ar(cereal::make_nvp(kMonthlyKey, name));
    read.m_eMonthlySource = GetEnumFromName<EMonthlyScaleFactorsSource>(MonthlyScaleFactorsSourceNames, name);
  }
  const char* factors = read.m_scaleAndOffset.GetElementName();
  // Presence in the text decides, not the sources just read. The writer often leaves this node
  // out, and opening an absent node would throw.
  if (utilities::HasKey(ar, factors)) {
    ar.setNextName(factors);
    ar.startNode();
    read.m_scaleAndOffset.load(ar);
    ar.finishNode();
  }
  settings = read;
}

template <typename TArchive>
void SaveBoth(TArchive& ar, const SDatasetScaleSettingsBase& settings) {
  // The array order is the order in the text. Each quantity needs a node of its own because both
  // write the same keys.
  for (const auto& [name, quantity] : {std::pair{"spd_settings", &settings.m_speed},
                                       std::pair{"tmp_settings", &settings.m_temperature}}) {
    ar.setNextName(name);
    ar.startNode();
    quantity->save(ar);
    ar.finishNode();
  }
}

// Every code other than HWS gets the temperature series. The result points into the given stats
// and is not null, so callers dereference it directly.
const CVizadivaSingleMonthlyProfile* MonthlySeries(const CDataFrameStats& stats, std::int32_t type) {
  // Temperatures in kelvin, the scale the modification applies the factors on.
  return type == ToCode(EMeasurementType::HWS) ? &stats.m_speedMonthly : &stats.m_temperatureMonthlyKelvin;
}

}  // namespace

CColumnTypeScaleSettings::~CColumnTypeScaleSettings() = default;

bool CColumnTypeScaleSettings::HasTwelveMonthlyPairs() const { return m_scaleAndOffset.m_aByMonth.size() == kMonths; }

void CColumnTypeScaleSettings::save(cereal::XMLOutputArchive& ar) const { SaveText(ar, *this); }
void CColumnTypeScaleSettings::load(cereal::XMLInputArchive& ar) { LoadText(ar, *this); }
void CColumnTypeScaleSettings::save(cereal::JSONOutputArchive& ar) const { SaveText(ar, *this); }
void CColumnTypeScaleSettings::load(cereal::JSONInputArchive& ar) { LoadText(ar, *this); }

SDatasetScaleSettingsBase::~SDatasetScaleSettingsBase() = default;

void SDatasetScaleSettingsBase::save(cereal::XMLOutputArchive& ar) const { SaveBoth(ar, *this); }
void SDatasetScaleSettingsBase::save(cereal::JSONOutputArchive& ar) const { SaveBoth(ar, *this); }

CDatasetScaleSettings::~CDatasetScaleSettings() = default;

void CDatasetScaleSettings::SetSpeedOverallSource(EOverallScaleFactorSource source) {
  // The member and the type code must name the same quantity, or speed would be given the
  // temperature factor.
  SetOverallSource(m_speed, ToCode(EMeasurementType::HWS), source);
}

void CDatasetScaleSettings::SetTemperatureOverallSource(EOverallScaleFactorSource source) {
  SetOverallSource(m_temperature, ToCode(EMeasurementType::TMP), source);
}

void CDatasetScaleSettings::SetSpeedMonthlySource(EMonthlyScaleFactorsSource source) {
  SetMonthlySource(m_speed, ToCode(EMeasurementType::HWS), source);
}

void CDatasetScaleSettings::SetTemperatureMonthlySource(EMonthlyScaleFactorsSource source) {
  SetMonthlySource(m_temperature, ToCode(EMeasurementType::TMP), source);
}

void CDatasetScaleSettings::SetOverallSource(CColumnTypeScaleSettings& settings, std::int32_t type,
                                             EOverallScaleFactorSource source) {
  settings.m_eOverallSource = source;
  // The source is already recorded, so switching to typed-in keeps the present factors as the
  // values to start from.
  if (source == EOverallScaleFactorSource::ENTERED_MANUALLY) {
    return;
  }
  // Kind 0 is the ratio of the plain means. Any other source that gets here uses the means of
  // monthly means, and the preference picks 2 or 3.
  const std::int32_t kind = source == EOverallScaleFactorSource::FROM_MEANS     ? 0
                            : GetUserPreferences().GetMoMMUseFractionalCompletenessFactors() ? 2
                                                                                       : 3;
  settings.m_scaleAndOffset.m_constant.m_fScale =
      m_pStatistics != nullptr ? m_pStatistics->GetLongTermAdjustmentFactor(type, kind) : 1.0f;
  settings.m_scaleAndOffset.m_constant.m_fOffset = 0.0f;
}

void CDatasetScaleSettings::SetMonthlySource(CColumnTypeScaleSettings& settings, std::int32_t type,
                                             EMonthlyScaleFactorsSource source) {
  settings.m_eMonthlySource = source;
  if (source == EMonthlyScaleFactorsSource::ENTERED_MANUALLY) {
    return;
  }
  std::vector<SScaleOffset>& months = settings.m_scaleAndOffset.m_aByMonth;
  // Filled before the null check, so every path from here on leaves twelve pairs. This also clears
  // old offsets, and a month that the loop skips stays at 1.
  months.assign(kMonths, SScaleOffset{1.0f, 0.0f});
  if (m_pStatistics == nullptr) {
    return;
  }
  const CVizadivaSingleMonthlyProfile& first = *MonthlySeries(m_pStatistics->m_statsOriginal, type);
  const CVizadivaSingleMonthlyProfile& second = *MonthlySeries(m_pStatistics->m_statsExtended, type);
  for (std::size_t m = 0; m < kMonths; ++m) {
    const CStatsDataColumn& before = first.m_aMonths[m];
    const CStatsDataColumn& after = second.m_aMonths[m];
    // The original mean is the divisor, so it has to be above 0. Means of 4 before and 5 after
    // give 5 / 4 = 1.25.
    if (before.m_nCount > 0 && after.m_nCount > 0 && before.m_fMean > 0.0f) {
      months[m].m_fScale = after.m_fMean / before.m_fMean;
    }
  }
}

}  // namespace aeolyx_engine_lib
