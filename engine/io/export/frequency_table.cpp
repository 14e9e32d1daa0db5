#include "engine/io/export/frequency_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/numbers/numerical_methods.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/column_values_on_grid.h"
#include "engine/model/column/concurrent_column_values.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr unsigned kMostEdgeDecimals = 7;
constexpr float kLowestTopEdge = 30.0f;  // m/s: every table reaches at least this speed
constexpr int kScalingSteps = 10;
constexpr float kScalingTolerance = 0.001f;

bool IsMeanOfType(const CDataColumn& column, EMeasurementType type) {
  return column.GetMeasurementType() == type &&
         column.GetSubtype() == static_cast<std::int32_t>(EMeasurementSubtype::MEAN);
}

float MeanOf(const std::vector<float>& values) {
  if (values.empty()) {
    return 0.0f;
  }
  const double sum = std::accumulate(values.begin(), values.end(), 0.0);
  return static_cast<float>(sum / static_cast<double>(values.size()));
}

}  // namespace

float GetFilteredColumnMean(const CDataColumn& column, const CFilterCriteria& filter,
                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::vector<std::vector<float>> values;
  ReadConcurrentValues({&column}, GetFilteredSegmentChainForColumn(column, filter, receiver), values);
  return MeanOf(values.front());
}

bool ReadSpeedsAndDirections(const CWorkbook& workbook, const TriKey& speedKey, const TriKey& directionKey,
                             const CFilterCriteria& filter,
                             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                             SSpeedDirectionValues& values) {
  values = {};
  const CSegmentChain steps =
      GetFilteredSegmentChainForKeys(workbook, {speedKey, directionKey}, filter, receiver);
  if (!steps.HasTimeGrid()) {
    return false;
  }
  const CDataColumn* speed = workbook.GetDataColumn(speedKey);
  const CDataColumn* onSpeeds = workbook.GetResampledDataColumn(speedKey, steps, receiver);
  const CDataColumn* onDirections = workbook.GetResampledDataColumn(directionKey, steps, receiver);
  if (speed == nullptr || onSpeeds == nullptr || onDirections == nullptr) {
    return false;
  }
  // Both values and the month of each step are read together, so the
  // months stay aligned with the speeds where either value is missing.
  const CColumnValuesOnGrid speeds(*onSpeeds, steps);
  const CColumnValuesOnGrid directions(*onDirections, steps);
  for (const CSegment& segment : steps.GetSegments()) {
    for (std::int64_t step = segment.m_iFirst; step <= segment.m_iLast; ++step) {
      const float s = speeds.At(step);
      const float d = directions.At(step);
      if (s == MissingValue || d == MissingValue) {
        continue;
      }
      values.m_vSpeeds.push_back(s);
      values.m_vDirections.push_back(d);
      values.m_vMonths.push_back(date_time_functions::BreakDownDateTime(steps.GetRecordCentreTime(step)).tm_mon + 1);
    }
  }
  // A speed without a unit is taken as metres per second.
  constexpr std::int32_t metresPerSecond = ToCode(EUnit::METRES_PER_SECOND);
  const std::int32_t units = speed->GetUnits().m_iUnits == 0 ? metresPerSecond : speed->GetUnits().m_iUnits;
  if (!utilities::ConvertUnitsOfVector(values.m_vSpeeds, units, metresPerSecond, values.m_vSpeeds)) {
    return false;
  }
  values.m_fTimeStepsPerDay = GetTimeStepsPerDay(steps);
  return true;
}

void CVizadivaTabFile::CVizadivaTabFileData::Init(std::uint64_t sectors, std::uint64_t bins) {
  m_nSectors = sectors;
  m_nBins = bins;
  m_nCount = 0;
  m_vCounts.assign(static_cast<std::size_t>(bins * sectors), 0);
  m_vFrequencies.assign(static_cast<std::size_t>(bins * sectors), 0.0f);
  m_vSectorCounts.assign(static_cast<std::size_t>(sectors), 0);
  m_vSectorFrequencies.assign(static_cast<std::size_t>(sectors), 0.0f);
}

void CVizadivaTabFile::CVizadivaTabFileData::Count(std::size_t bin, std::size_t sector) {
  ++m_vCounts[bin * m_nSectors + sector];
  ++m_vSectorCounts[sector];
  ++m_nCount;
}

void CVizadivaTabFile::CVizadivaTabFileData::ComputeFrequencies() {
  for (std::size_t k = 0; k < m_nSectors; ++k) {
    const double inSector = static_cast<double>(m_vSectorCounts[k]);
    for (std::size_t b = 0; b < m_nBins; ++b) {
      const std::size_t cell = b * m_nSectors + k;
      m_vFrequencies[cell] = inSector > 0.0 ? static_cast<float>(m_vCounts[cell] * 1000.0 / inSector) : 0.0f;
    }
    m_vSectorFrequencies[k] =
        m_nCount > 0 ? static_cast<float>(inSector * 100.0 / static_cast<double>(m_nCount)) : 0.0f;
  }
}

void CVizadivaTabFile::CVizadivaTabFileData::RemoveSeasonalBias(const std::array<CVizadivaTabFileData, 12>& months,
                                                                float timeStepsPerDay, bool fractional) {
  date_time_functions::MonthlyValues completeness{};
  for (std::int32_t m = 0; m < 12; ++m) {
    const double expected = date_time_functions::GetAverageMonthLength(m) * static_cast<double>(timeStepsPerDay);
    const double count = static_cast<double>(months[m].m_nCount);
    completeness[m] = count > expected ? 1.0f : (expected > 0.0 ? static_cast<float>(count / expected) : 0.0f);
  }
  for (std::size_t k = 0; k < m_nSectors; ++k) {
    date_time_functions::MonthlyValues sectorFrequencies{};
    date_time_functions::MonthlyValues masked = completeness;
    for (std::size_t m = 0; m < 12; ++m) {
      sectorFrequencies[m] = months[m].GetSectorFrequency(k);
      if (months[m].GetSectorCount(k) == 0) {
        masked[m] = 0.0f;
      }
    }
    m_vSectorFrequencies[k] = date_time_functions::GetAnnualMeanFromMonths(sectorFrequencies, completeness, fractional);
    float total = 0.0f;
    for (std::size_t b = 0; b < m_nBins; ++b) {
      date_time_functions::MonthlyValues weighted{};
      for (std::size_t m = 0; m < 12; ++m) {
        weighted[m] = months[m].GetFrequency(b, k) * months[m].GetSectorFrequency(k);
      }
      const float frequency = date_time_functions::GetAnnualMeanFromMonths(weighted, masked, fractional);
      m_vFrequencies[b * m_nSectors + k] = frequency;
      total += frequency;
    }
    if (total > 0.0f) {
      for (std::size_t b = 0; b < m_nBins; ++b) {
        m_vFrequencies[b * m_nSectors + k] *= 1000.0f / total;
      }
    }
  }
}

std::int32_t CVizadivaTabFile::CVizadivaTabFileData::GetCellCount(std::size_t bin, std::size_t sector) const {
  return bin < m_nBins && sector < m_nSectors ? m_vCounts[bin * m_nSectors + sector] : 0;
}

float CVizadivaTabFile::CVizadivaTabFileData::GetFrequency(std::size_t bin, std::size_t sector) const {
  return bin < m_nBins && sector < m_nSectors ? m_vFrequencies[bin * m_nSectors + sector] : 0.0f;
}

std::uint64_t CVizadivaTabFile::CVizadivaTabFileData::GetSectorCount(std::size_t sector) const {
  return sector < m_nSectors ? m_vSectorCounts[sector] : 0;
}

float CVizadivaTabFile::CVizadivaTabFileData::GetSectorFrequency(std::size_t sector) const {
  return sector < m_nSectors ? m_vSectorFrequencies[sector] : 0.0f;
}

float CVizadivaTabFile::CVizadivaTabFileData::GetSectorTotal(std::size_t sector) const {
  float total = 0.0f;
  for (std::size_t b = 0; b < m_nBins; ++b) {
    total += GetFrequency(b, sector);
  }
  return total;
}

float CVizadivaTabFile::CVizadivaTabFileData::GetBinFrequency(std::size_t bin) const {
  double fraction = 0.0;
  for (std::size_t k = 0; k < m_nSectors; ++k) {
    const float total = GetSectorTotal(k);
    if (total > 0.0f) {
      fraction += static_cast<double>(GetFrequency(bin, k)) * m_vSectorFrequencies[k] / (total * 100.0);
    }
  }
  return static_cast<float>(fraction);
}

float CVizadivaTabFile::CVizadivaTabFileData::GetMeanSpeed(const std::vector<float>& edges) const {
  double mean = 0.0;
  for (std::size_t b = 0; b < m_nBins && b + 1 < edges.size(); ++b) {
    mean += 0.5 * (static_cast<double>(edges[b]) + edges[b + 1]) * GetBinFrequency(b);
  }
  return static_cast<float>(mean);
}

CVizadivaTabFile::~CVizadivaTabFile() = default;

std::size_t CVizadivaTabFile::GetSectorIndex(float direction) const {
  return m_nSectors == 0 ? 0 : GetDirectionSectorOr<std::size_t>(direction, m_nSectors, 0);
}

bool CVizadivaTabFile::Calculate(const CWorkbook& workbook, const CVizadivaSettings& settings, float targetMean) {
  m_nBins = 0;
  m_nSectors = 0;
  const TriKey& speedKey = settings.m_kValueColumn;
  const TriKey& directionKey = settings.m_kWDColumn;
  const CDataColumn* speed = workbook.GetDataColumn(speedKey);
  const CDataColumn* direction = workbook.GetDataColumn(directionKey);
  if (speed == nullptr || direction == nullptr || !IsMeanOfType(*speed, EMeasurementType::HWS) ||
      !IsMeanOfType(*direction, EMeasurementType::WD)) {
    return false;
  }
  SValues values;
  if (!ReadSpeedsAndDirections(workbook, speedKey, directionKey, settings.m_FilterCriteria, GetReceiver(), values)) {
    return false;
  }
  if (!CalculateFromValues(std::move(values), settings.m_iSectors, settings.m_BinSettings, targetMean)) {
    return false;
  }
  GatherSeriesMeans(workbook, settings);
  return true;
}

bool CVizadivaTabFile::CalculateFromValues(SValues values, std::uint64_t sectors, const CBinSettings& bins,
                                           float targetMean) {
  m_nBins = 0;
  m_nSectors = 0;
  m_values = std::move(values);
  m_bFractionalFactors = GetUserPreferences().GetMoMMUseFractionalCompletenessFactors();
  if (m_values.m_vSpeeds.empty()) {
    return false;
  }
  if (m_bOffsetDirections) {
    for (float& direction : m_values.m_vDirections) {
      direction = utilities::NormalizeDirection(direction + m_fDirectionOffset);
    }
  }
  m_binSettings = bins;
  m_nSectors = sectors;
  m_nValues = m_values.m_vSpeeds.size();
  m_fMeanSpeed = MeanOf(m_values.m_vSpeeds);
  if (!(m_fMeanSpeed > 0.0f)) {
    return false;
  }
  if (targetMean >= 0.0f) {
    ScaleToMean(targetMean);
  } else {
    BuildTable(m_fMeanSpeed);
  }
  m_nFrequencyDecimals = 3;
  m_nBinEdgeDecimals = static_cast<std::int32_t>(utilities::GetDecimalPlacesNeededForValues(m_vBinEdges, kMostEdgeDecimals));
  return true;
}

void CVizadivaTabFile::CountInto(CVizadivaTabFileData& table, const std::vector<float>& speeds,
                                 std::int32_t month) const {
  if (table.GetBins() == 0 || table.GetSectors() == 0) {
    return;
  }
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    if (month != 0 && m_values.m_vMonths[i] != month) {
      continue;
    }
    // A bin holds its lower edge, the last one its upper edge too; values
    // below the first edge count in the first bin.
    const auto above = std::upper_bound(m_vBinEdges.begin(), m_vBinEdges.end(), speeds[i]) - m_vBinEdges.begin();
    const std::size_t bin = std::min<std::size_t>(above == 0 ? 0 : static_cast<std::size_t>(above) - 1, m_nBins - 1);
    table.Count(bin, GetSectorIndex(m_values.m_vDirections[i]));
  }
  table.ComputeFrequencies();
}

void CVizadivaTabFile::BuildTable(float mean) {
  std::vector<float> speeds(m_values.m_vSpeeds.size());
  const float ratio = mean / m_fMeanSpeed;
  std::transform(m_values.m_vSpeeds.begin(), m_values.m_vSpeeds.end(), speeds.begin(),
                 [ratio](float s) { return s * ratio; });
  const float largest = speeds.empty() ? 0.0f : *std::max_element(speeds.begin(), speeds.end());
  CalculateBinEdges(0.0f, std::max(largest, kLowestTopEdge), 30, 50, m_binSettings, m_vBinEdges);
  m_nBins = m_vBinEdges.size() < 2 ? 0 : m_vBinEdges.size() - 1;
  const std::uint64_t bins = m_nSectors == 0 ? 0 : m_nBins;
  const std::uint64_t sectors = m_nBins == 0 ? 0 : m_nSectors;
  const bool aligned = speeds.size() == m_values.m_vDirections.size();
  if (!m_bRemoveSeasonalBias) {
    m_data.Init(sectors, bins);
    if (aligned) {
      CountInto(m_data, speeds, 0);
    }
    return;
  }
  const bool withMonths = aligned && speeds.size() == m_values.m_vMonths.size();
  for (std::int32_t m = 1; m <= 12; ++m) {
    m_monthlyData[m - 1].Init(sectors, bins);
    if (withMonths) {
      CountInto(m_monthlyData[m - 1], speeds, m);
    }
  }
  // The count cells keep the period's real occurrences; the frequencies
  // become the months' combination.
  m_data.Init(sectors, bins);
  if (aligned) {
    CountInto(m_data, speeds, 0);
  }
  m_data.RemoveSeasonalBias(m_monthlyData, m_values.m_fTimeStepsPerDay, m_bFractionalFactors);
}

void CVizadivaTabFile::ScaleToMean(float target) {
  const auto error = [this, target](float x) {
    BuildTable(x);
    return GetTableMeanSpeed() - target;
  };
  const float atTarget = error(target);
  float last = target;
  float atLast = atTarget;
  for (int i = 1; i <= kScalingSteps; ++i) {
    last = atTarget < 0.0f ? target + static_cast<float>(i) : target - static_cast<float>(i);
    atLast = error(last);
    if (atTarget < 0.0f ? atLast >= 0.0f : !(atLast > 0.0f)) {
      break;
    }
  }
  if ((atTarget < 0.0f) == (atLast < 0.0f) || atTarget == 0.0f || atLast == 0.0f) {
    // A bound that hits the target exactly is the answer itself.
    BuildTable(atLast == 0.0f && atTarget != 0.0f ? last : target);
    return;
  }
  const float root = utilities::FindRootBrent(error, std::min(target, last), std::max(target, last), kScalingTolerance);
  BuildTable(std::isfinite(root) ? root : target);
}

void CVizadivaTabFile::GatherSeriesMeans(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  CFilterCriteria withDirection = settings.m_FilterCriteria;
  withDirection.AddDataCriterionAtLeast(settings.m_kWDColumn, 0.0f);
  m_fMoMMSpeed = GetMeanOfMonthlyMeansForKey(workbook, settings.m_kValueColumn, withDirection, m_bFractionalFactors);
  // No power density column, no power density.
  m_fMeanWPD = -1.0f;
  m_fMoMMWPD = -1.0f;
  const CDataColumn* speed = workbook.GetDataColumn(settings.m_kValueColumn);
  const CDataColumn* density = speed == nullptr ? nullptr : speed->GetLinkedColumn(LINK_TO_CALCULATED_WPD);
  if (density == nullptr) {
    return;
  }
  const TriKey densityKey(settings.m_kValueColumn.m_sDatasetID, settings.m_kValueColumn.m_sRevisionID,
                          density->GetID());
  if (workbook.GetDataColumn(densityKey) == nullptr) {
    return;
  }
  m_fMeanWPD = GetFilteredColumnMean(*density, withDirection, GetReceiver());
  m_fMoMMWPD = GetMeanOfMonthlyMeansForKey(workbook, densityKey, withDirection, m_bFractionalFactors);
}

std::string CVizadivaTabFile::GetSectorFrequencyText(std::size_t sector) const {
  return utilities::FormatFixed(m_data.GetSectorFrequency(sector), 4, 6);
}

std::string CVizadivaTabFile::GetBinUpperEdgeText(std::size_t bin) const {
  if (bin >= m_nBins || bin + 1 >= m_vBinEdges.size()) {
    return "All";
  }
  const std::size_t width = m_nBinEdgeDecimals == 0 ? 1 : static_cast<std::size_t>(m_nBinEdgeDecimals) + 2;
  return utilities::FormatFixed(m_vBinEdges[bin + 1], m_nBinEdgeDecimals, width);
}

std::string CVizadivaTabFile::GetFrequencyText(std::size_t bin, std::size_t sector) const {
  return utilities::FormatFixed(m_data.GetFrequency(bin, sector), m_nFrequencyDecimals, 5);
}

}  // namespace aeolyx_engine_lib
