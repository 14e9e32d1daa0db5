// The layout tool's MM2 met-mast file: a header (position, height groups,
// gust factors, displacement height, names), then one comma-separated row
// per step of the export period with, for every height group, speed (m/s,
// scaled when asked), direction, temperature (°C), air density and
// turbulence intensity (%). Every group is prepared before the first byte
// is written, so a group that cannot be made leaves the file empty.
// No number of the file is grouped, labels and header lines included: a
// grouped figure ("1,500") would split its own field.

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/gust_factor.h"
#include "engine/io/export/layoutra_mm_file_comparison.h"
#include "engine/io/export/mm2_air_density.h"
#include "engine/io/export/mm2_export.h"
#include "engine/io/export/speed_series_columns.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/optional_float.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kMm2PreviewRows = 1000;
constexpr float kDefaultGustFactor = 1.4f;
constexpr float kGustSpeed = 15.0f;  // m/s: the least mean speed of a gust ratio
constexpr std::uint64_t kGustSamples = 10;

struct SHeightGroup {
  const CDataColumn* m_pSpeed = nullptr;
  const CDataColumn* m_pDirection = nullptr;
  const CDataColumn* m_pTemperature = nullptr;
  const CDataColumn* m_pTurbulence = nullptr;
  std::string m_sLabel;
  CSegmentChain m_speedAndDirectionChain;
  // Per step of the rows.
  std::vector<bool> m_abSpeedAndDirection;
  std::vector<bool> m_abTemperature;
  std::vector<bool> m_abTurbulence;
  // Where the selection lets a column the density stands for through.
  std::vector<bool> m_abDensity;
  SAirDensityGroup m_density;
  float m_fGustFactor = kDefaultGustFactor;
};

const CDataColumn* FindGroupColumn(const CDataFrame& frame, const std::string& id) {
  return id.empty() ? nullptr : frame.FindColumnByID(id);
}

// Where every one of the columns passes the filter; every step for no
// column.
CSegmentChain GetGroupChain(const CWorkbookExporter& exporter, const std::vector<const CDataColumn*>& columns,
                            const CFilterCriteria& filter) {
  std::vector<TriKey> keys;
  for (const CDataColumn* column : columns) {
    if (column != nullptr) {
      keys.push_back(column->GetTriKey());
    }
  }
  return GetFilteredSegmentChainForKeys(exporter.GetWorkbook(), keys, filter, exporter.GetReceiver());
}

std::vector<bool> GetRowMask(const CSegmentChain& chain, const CSmartSegment& rows) {
  std::vector<bool> mask = chain.GetTimeStepMask(rows);
  mask.resize(static_cast<std::size_t>(rows.GetNumberOfTimeSteps()), false);
  return mask;
}

float GetGustFactor(const CDataFrame& frame, const CDataColumn& speed, const CFilterCriteria& exportFilter) {
  CFilterCriteria filter(exportFilter);
  // The threshold in the speed column's own unit, which the criterion compares with.
  const std::int32_t units = speed.GetUnits().m_iUnits;
  filter.AddDataCriterionAtLeast(
      speed.GetTriKey(),
      units == 0 ? kGustSpeed : utilities::ConvertUnitsOfValue(kGustSpeed, ToCode(EUnit::METRES_PER_SECOND), units));
  CVizadivaGustFactor gust;
  gust.m_fThreshold = 0.0f;
  gust.m_nMinimumCount = kGustSamples;
  return gust.Calculate(frame, speed.GetID(), filter) ? gust.m_ratioStats.m_fMean : kDefaultGustFactor;
}

void ScaleSpeedStats(CStatsDataColumn& stats, float factor) {
  stats.m_fMean *= factor;
  stats.m_fMin *= factor;
  stats.m_fMax *= factor;
  stats.m_fSD *= factor;
  stats.m_Weibull.m_fA *= factor;
}

// The reference column's statistics over the steps of its group; sets the
// scaling factor when asked to, and fills the page's figures.
void ReadReferenceStatistics(CWorkbookExporter& exporter, const CDataFrame& frame, const CDataColumn& reference,
                             const SHeightGroup& group, float& scalingFactor) {
  const SFileExportSettings& settings = exporter.GetSettings();
  const CFilterCriteria filter(group.m_speedAndDirectionChain);
  CStatsDataColumn stats = *CDataColumn::ComputeStats(reference, filter, true, exporter.GetReceiver());
  const float toMetresPerSecond = ToMetresPerSecond(1.0f, reference);
  ScaleSpeedStats(stats, toMetresPerSecond);
  // A target of a reference of no mean is out of reach: the speeds stay
  // as measured. Of no value, or out of reach, the factor is not known.
  const bool reachable = stats.m_nCount > 0 && (!settings.m_bLayoutraScaleWindSpeed || stats.m_fMean > 0.0f);
  if (settings.m_bLayoutraScaleWindSpeed && reachable) {
    scalingFactor = settings.m_fLayoutraTargetWindSpeed / stats.m_fMean;
  }
  auto* comparison = static_cast<CLayoutraMMFileComparison*>(exporter.GetPreviewResults());
  if (comparison == nullptr) {
    return;
  }
  comparison->m_sReferenceLabel = reference.GetLabel(false);
  comparison->m_referenceStats = stats;
  comparison->m_scaledReferenceStats = stats;
  if (reachable) {
    comparison->m_ofScalingFactor = scalingFactor;
  }
  ScaleSpeedStats(comparison->m_scaledReferenceStats, scalingFactor);
  CBinSettings bins;
  bins.m_fBinWidth = COptionalFloat(1.0f, true);
  std::vector<float> edges;
  if (!CalculateBinEdges(0.0f, comparison->m_scaledReferenceStats.m_fMax, 15, 40, bins, edges)) {
    return;
  }
  for (const bool unbiased : {false, true}) {
    CVizadivaFrequencyByBin distribution;
    float mean = 0.0f;
    if (distribution.CalculateWithEdges(frame, reference.GetID(), filter, toMetresPerSecond * scalingFactor, edges,
                                        unbiased) &&
        distribution.GetMeanFromBins(mean)) {
      (unbiased ? comparison->m_ofUnbiasedDistributionMean : comparison->m_ofDistributionMean) = mean;
    }
  }
}

bool PrepareGroup(CWorkbookExporter& exporter, const CDataFrame& frame,
                  const SFileExportSettings::SLayoutraColumnIDs& ids, const CFilterCriteria& filter,
                  const CSmartSegment& rows, SHeightGroup& group) {
  group.m_pSpeed = FindGroupColumn(frame, ids.m_idSpeed);
  group.m_pDirection = FindGroupColumn(frame, ids.m_idDirection);
  group.m_pTemperature = FindGroupColumn(frame, ids.m_idTemperature);
  group.m_pTurbulence = FindGroupColumn(frame, ids.m_idTurbulence);
  if (group.m_pSpeed == nullptr || group.m_pDirection == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", ids.m_idSpeed + ", " + ids.m_idDirection, 3);
    return false;
  }
  const float height = group.m_pSpeed->GetHeightInMetres();
  group.m_sLabel = utilities::FloatToString(height, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 5);
  group.m_speedAndDirectionChain = GetGroupChain(exporter, {group.m_pSpeed, group.m_pDirection}, filter);
  group.m_abSpeedAndDirection = GetRowMask(group.m_speedAndDirectionChain, rows);
  group.m_density.m_temperatureChain = GetGroupChain(exporter, {group.m_pTemperature}, filter);
  group.m_abTemperature = GetRowMask(group.m_density.m_temperatureChain, rows);
  group.m_abTurbulence = GetRowMask(GetGroupChain(exporter, {group.m_pTurbulence}, filter), rows);
  // The density is the air's at the speed sensor: on a step the selection
  // leaves out for the speed and the group's temperature alike it would be
  // the standard atmosphere's, a figure of no data.
  group.m_abDensity = group.m_abSpeedAndDirection;
  if (group.m_pTemperature != nullptr) {
    for (std::size_t i = 0; i < group.m_abDensity.size(); ++i) {
      group.m_abDensity[i] = group.m_abDensity[i] || group.m_abTemperature[i];
    }
  }
  group.m_density.m_fSpeedHeight = group.m_pSpeed->GetHeight();
  group.m_density.m_fSpeedHeightInMetres = height;
  group.m_density.m_pTemperature = group.m_pTemperature;
  if (!CalculateMM2AirDensity(frame, filter, exporter.GetSettings().m_bLayoutraUseBKROValues, group.m_density,
                              exporter.GetReceiver())) {
    exporter.ReportError("ERROR_EXPORT_ELEVATION_NOT_IN_METRES", frame.GetMetadata().m_sNickname, 3);
    return false;
  }
  group.m_fGustFactor = GetGustFactor(frame, *group.m_pSpeed, filter);
  return true;
}

std::string Joined(const std::vector<SHeightGroup>& groups, std::string (*text)(const SHeightGroup&)) {
  std::string line;
  for (const SHeightGroup& group : groups) {
    if (!line.empty()) {
      line += ',';
    }
    line += text(group);
  }
  return line;
}

void WriteHeader(std::ostream& file, const CDataset& dataset, const CDataFrame& frame,
                 const std::vector<SHeightGroup>& groups) {
  const CLocation& location = frame.GetMetadata().m_location;
  const double longitude =
      location.m_DD.m_cLongitudeHemisphere == 'E' ? location.m_DD.m_dLongitude : -location.m_DD.m_dLongitude;
  const double latitude =
      location.m_DD.m_cLatitudeHemisphere == 'N' ? location.m_DD.m_dLatitude : -location.m_DD.m_dLatitude;
  char position[96];
  std::snprintf(position, sizeof(position), "%.6f,%.6f,%zu", longitude, latitude, groups.size());
  file << "MM,2.1\n" << position << '\n';
  file << Joined(groups, [](const SHeightGroup& group) { return group.m_sLabel; }) << '\n';
  file << Joined(groups, [](const SHeightGroup&) { return std::string("2"); }) << '\n';
  file << Joined(groups,
                 [](const SHeightGroup& group) {
                   return utilities::FloatToString(group.m_fGustFactor, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3);
                 })
       << '\n';
  file << utilities::FloatToString(frame.GetMetadata().m_displacementHeightSettings.GetDisplacementHeight(),
                                   utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3)
       << '\n';
  file << frame.GetMetadata().m_sNickname << ',' << dataset.m_sDatasetID << '\n';
  file << "Year,Month,Day,Hour,Minute";
  for (const SHeightGroup& group : groups) {
    file << ',' << group.m_pSpeed->GetLabel(false) << " [" << group.m_pSpeed->GetUnitsText() << ']';
    file << ',' << group.m_pDirection->GetLabel(false) << " [" << group.m_pDirection->GetUnitsText() << ']';
    file << ','
         << (group.m_pTemperature != nullptr ? group.m_pTemperature->GetLabel(false) + " " : group.m_sLabel + "Temp ")
         << "[°C]";
    file << ",Density " << group.m_sLabel << "m [kg/m³]";
    file << ',' << (group.m_pTurbulence != nullptr ? group.m_pTurbulence->GetLabel(false) + " " : std::string("TI "))
         << "[%]";
  }
  file << ",L [m]\n";
}

// "," and the value in fixed notation.
void AppendField(std::string& line, float value, std::int32_t decimals) {
  line += ',';
  line += utilities::FormatFixed(value, decimals);
}

float ToCelsius(float value, const CDataColumn& column) {
  const std::int32_t units = column.GetUnits().m_iUnits;
  return units == 0 ? value : utilities::ConvertUnitsOfValue(value, units, ToCode(EUnit::DEGREES_CELSIUS));
}

bool WriteMM2File(CWorkbookExporter& exporter, bool preview) {
  const SFileExportSettings& settings = exporter.GetSettings();
  if (settings.m_layoutraHeightGroups.empty()) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  const CDataset* dataset = exporter.GetWorkbook().GetDataset(settings.m_asDatasetIDs.front());
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_DATASET_OF_FIRST_COLUMN", settings.m_asDatasetIDs.front(), 3);
    return false;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  // The mast's position is two numbers: a site never located has none.
  if (!CheckExportLocationKnown(exporter, frame)) {
    return false;
  }
  const CFilterCriteria filter = MakeFrameExportFilter(exporter, frame);
  const CSmartSegment rows = frame.GetSmartSegment(exporter.GetFrameDateRange(frame));

  const CDataColumn* reference = exporter.GetWorkbook().GetDataColumn(settings.m_kLayoutraHWSColumn);
  float scalingFactor = 1.0f;
  std::vector<SHeightGroup> groups(settings.m_layoutraHeightGroups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!PrepareGroup(exporter, frame, settings.m_layoutraHeightGroups[g], filter, rows, groups[g])) {
      return false;
    }
    if (reference != nullptr && reference->GetTriKey() == groups[g].m_pSpeed->GetTriKey()) {
      ReadReferenceStatistics(exporter, frame, *reference, groups[g], scalingFactor);
    }
  }

  std::ostream& file = exporter.GetFile();
  WriteHeader(file, *dataset, frame, groups);
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  const std::int32_t speedDecimals = preferences.GetDecimalsHWS();
  const std::int32_t directionDecimals = preferences.GetDecimalsWindDirection();
  const std::int32_t temperatureDecimals = preferences.GetDecimalsTemperature();
  const std::int32_t densityDecimals = preferences.GetDecimalsAirDensity();
  const std::int64_t stepTicks = rows.GetTimeStep() * kTicksPerMicrosecond;
  const std::int64_t frameOffset = GetStepOffsetInFrame(rows, frame);
  const std::int64_t count =
      preview ? std::min(rows.GetNumberOfTimeSteps(), kMm2PreviewRows) : rows.GetNumberOfTimeSteps();
  // A step the frame leaves out as a whole gets no density either, nor
  // one the selection leaves out for the group.
  const std::vector<bool> withData = exporter.GetStepsWithData() != nullptr
                                         ? GetRowMask(*exporter.GetStepsWithData(), rows)
                                         : std::vector<bool>(static_cast<std::size_t>(rows.GetNumberOfTimeSteps()), true);
  std::string line;
  for (std::int64_t i = 0; i < count; ++i) {
    const auto row = static_cast<std::size_t>(i);
    const SDateTimeFields time =
        date_time_functions::TicksToCalendarFieldsRounded(rows.GetStart().GetTicks() + i * stepTicks);
    line.clear();
    for (const int field : {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min}) {
      char digits[16];
      line.append(digits, std::to_chars(digits, digits + sizeof(digits), field).ptr);
      line += ',';
    }
    line.pop_back();
    // Every group's columns are the frame's own: its values by index.
    const auto frameRow = static_cast<std::size_t>(i + frameOffset);
    const auto value = [frameRow](const CDataColumn& column) { return column.GetValues()[frameRow]; };
    for (const SHeightGroup& group : groups) {
      if (group.m_abSpeedAndDirection[row]) {
        AppendField(line, ToMetresPerSecond(value(*group.m_pSpeed), *group.m_pSpeed) * scalingFactor,
                    speedDecimals);
        AppendField(line, value(*group.m_pDirection), directionDecimals);
      } else {
        line += ",-999,-999";
      }
      if (!group.m_abTemperature[row]) {
        line += ",-999";
      } else {
        AppendField(line,
                    group.m_pTemperature != nullptr
                        ? ToCelsius(value(*group.m_pTemperature), *group.m_pTemperature)
                        : -999.0f,
                    temperatureDecimals);
      }
      if (withData[row] && group.m_abDensity[row]) {
        AppendField(line, group.m_density.m_vDensity[frameRow], densityDecimals);
      } else {
        line += ",-999";
      }
      if (!group.m_abTurbulence[row]) {
        line += ",-999";
      } else {
        AppendField(line, group.m_pTurbulence != nullptr ? value(*group.m_pTurbulence) * 100.0f : -999.0f,
                    2);
      }
    }
    line += ",0\n";
    file << line;
  }
  return true;
}

}  // namespace

void RegisterMM2Export() {
  static const SExportWriter writer{&WriteMM2File, false};
  RegisterExportWriter(EExportKind::LAYOUTRA, "LAYOUTRA", &writer);
}

}  // namespace aeolyx_engine_lib
