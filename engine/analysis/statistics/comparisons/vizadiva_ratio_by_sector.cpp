/*
 * Computes the ratio A / B per direction sector and condenses the sectors into four summary
 * figures. Both Generate forms clear the results, take the settings, check the keys and go through
 * GenerateFrom to GenerateFromValues, which fills m_aBins; the accessors and curves read those
 * bins. save and load have to mirror each other field by field, as the binary form carries no
 * names. A separate holder divides the sector means of two statistics.
 */
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"

#include <cmath>

#include <cereal/archives/binary.hpp>

#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

// The record's version; version 0 held no bins.
constexpr std::uint16_t kVersion = 1;
}  // namespace

// ---- Bin ----------------------------------------------------------------------

CVizadivaRatioBySectorBin::~CVizadivaRatioBySectorBin() = default;

// Calculate has to run first, as the deviation reads the median it sets. A median of 0.9 gives
// 0.1; an empty bin has median 0 and so deviation 1.
void CVizadivaRatioBySectorBin::CalculateBin(const std::vector<float>& values) {
  Calculate(values, false);
  m_fMedianDeviation = std::fabs(m_fMedian - 1.0f);
}

void CVizadivaRatioBySectorBin::save(cereal::BinaryOutputArchive& ar) const {
  // The explicit type fixes each word at two bytes; a plain 0 would go out as an int and shift all
  // that follows.
  ar(std::uint16_t{0}, std::uint16_t{0});
  SavePercentiles(ar);
  ar(m_fSectorMidpoint, m_fMedianDeviation);
}

void CVizadivaRatioBySectorBin::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  ar(first, second);
  LoadPercentiles(ar);
  ar(m_fSectorMidpoint, m_fMedianDeviation);
}

// ---- Unit ---------------------------------------------------------------------

CVizadivaRatioBySector::CVizadivaRatioBySector(const CVizadivaRatioBySector& other)
    : CVizadivaDataColumnComparison(other) {
  *this = other;
}

// The base class is not assigned, so the target keeps the labels and settings it had. A new result
// field has to be added here by hand.
CVizadivaRatioBySector& CVizadivaRatioBySector::operator=(const CVizadivaRatioBySector& other) {
  m_aBins = other.m_aBins;
  m_iTotalOccurrences = other.m_iTotalOccurrences;
  m_fScatterFactor = other.m_fScatterFactor;
  m_fTowerDistortionFactor = other.m_fTowerDistortionFactor;
  m_fStdevOfMeanRatios = other.m_fStdevOfMeanRatios;
  m_fTowerEffectsUncertainty = other.m_fTowerEffectsUncertainty;
  m_kWDColumn = other.m_kWDColumn;
  return *this;
}

CVizadivaRatioBySector::~CVizadivaRatioBySector() = default;

std::string CVizadivaRatioBySector::GetComparisonText() const { return m_sFirstLabel + " to " + m_sSecondLabel; }

std::string CVizadivaRatioBySector::GetTitleText() const { return "Median Ratio of " + GetComparisonText(); }

void CVizadivaRatioBySector::ClearResults() {
  m_aBins.clear();
  m_iTotalOccurrences = 0;
  m_fScatterFactor = 0.0f;
  m_fTowerDistortionFactor = 0.0f;
  m_fStdevOfMeanRatios = 0.0f;
  m_fTowerEffectsUncertainty = 0.0f;
}

// Reads m_pSettings, so SetSettings has to come before it. A refusal leaves no bins and zero
// figures because both callers clear them first.
template <typename TSource>
bool CVizadivaRatioBySector::GenerateFrom(const TSource& source, bool keysFound) {
  if (!keysFound) {
    return false;
  }
  m_kWDColumn = m_pSettings->m_kDirectionColumn;
  if (!IsSectorCountAccepted(m_pSettings->m_iSectors)) {
    return false;
  }
  CFilterCriteria filter = GetFilterWithoutSectors();
  // Steps with B = 0 go out in the filter and so are missing from the total too; handed straight
  // to GenerateFromValues they would count in it.
  filter.AddDataCriterionNotEqual(m_pSettings->m_kSecondColumn, 0.0f);
  std::vector<float> a;
  std::vector<float> b;
  std::vector<float> directions;
  return ReadValues(source, filter, a, b, directions) &&
         GenerateFromValues(a, b, directions, m_pSettings->m_iSectors);
}

bool CVizadivaRatioBySector::Generate(const CWorkbook& workbook,
                                      const CVizadivaSettingsDataColumnComparison& settings) {
  ClearResults();
  SetSettings(workbook, settings);
  return GenerateFrom(workbook, workbook.GetDataColumn(settings.m_kFirstColumn) != nullptr &&
                                    workbook.GetDataColumn(settings.m_kSecondColumn) != nullptr &&
                                    workbook.GetDataColumn(settings.m_kDirectionColumn) != nullptr);
}

bool CVizadivaRatioBySector::Generate(const CDataFrame& frame,
                                      const CVizadivaSettingsDataColumnComparison& settings) {
  ClearResults();
  SetSettings(frame, settings);
  return GenerateFrom(frame, CDataFrameQuery(&frame).AreKeysOfThisDataset(
                                 {settings.m_kFirstColumn, settings.m_kSecondColumn, settings.m_kDirectionColumn}));
}

bool CVizadivaRatioBySector::GenerateFromValues(const std::vector<float>& a, const std::vector<float>& b,
                                                const std::vector<float>& directions, std::uint64_t sectors) {
  m_aBins.clear();
  // The sector count is tested before the split and the resize, as a count such as 2^40 would ask
  // for that many bins.
  if (!IsSectorCountAccepted(sectors) || a.size() != b.size() || a.size() != directions.size() || a.empty()) {
    return false;
  }
  std::vector<std::vector<float>> ratios = SplitBySector(a, b, directions, sectors, EComparison::RATIO);
  const float width = 360.0f / static_cast<float>(sectors);
  m_aBins.resize(sectors);
  for (std::size_t k = 0; k < sectors; ++k) {
    // Sector k is centred on k times the width, so sector 0 straddles north: 4 sectors have
    // midpoints 0, 90, 180 and 270, and sector 0 runs from 315 to just below 45.
    m_aBins[k].m_fSectorMidpoint = static_cast<float>(k) * width;
    m_aBins[k].CalculateBin(ratios[k]);
    std::vector<float>().swap(ratios[k]);  // held no longer than needed
  }
  m_iTotalOccurrences = a.size();
  // Weighted by count, so empty bins drop out with weight 0: deviations 0.2, 0.1, 1 and 0.1 with
  // counts 2, 1, 0 and 3 give 0.8 / 6, about 0.133.
  m_fTowerDistortionFactor = utilities::GetWeightedMean(GetMedianDeviations(), GetOccurrences());
  m_fScatterFactor = utilities::GetWeightedMean(GetStandardDeviations(), GetOccurrences());
  std::vector<float> means;
  for (const CVizadivaRatioBySectorBin& bin : m_aBins) {
    // The means are not weighted, so an empty sector has to be left out here. Means 1.1, 0.9 and
    // 1.2 give a deviation of about 0.153 and an uncertainty of about 0.076.
    if (bin.m_nCount > 0) {
      means.push_back(bin.m_fMean);
    }
  }
  m_fStdevOfMeanRatios = utilities::CalculateStandardDeviation(means, false);
  m_fTowerEffectsUncertainty = 0.5f * m_fStdevOfMeanRatios;
  return true;
}

std::vector<float> CVizadivaRatioBySector::GetSectorMidpoints(bool includeEmpty) const {
  std::vector<float> midpoints;
  for (const CVizadivaRatioBySectorBin& bin : m_aBins) {
    if (includeEmpty || bin.m_nCount > 0) {
      midpoints.push_back(bin.m_fSectorMidpoint);
    }
  }
  return midpoints;
}

std::vector<float> CVizadivaRatioBySector::GetMedianDeviations() const {
  std::vector<float> deviations;
  deviations.reserve(m_aBins.size());
  for (const CVizadivaRatioBySectorBin& bin : m_aBins) {
    deviations.push_back(bin.m_fMedianDeviation);
  }
  return deviations;
}

// The pointer to member lets one loop serve several figures; m_fSD of the base CStatsBasic
// converts to it implicitly. Positions match m_aBins.
std::vector<float> CVizadivaRatioBySector::Collect(float CStatsWithPercentiles::*figure) const {
  std::vector<float> values;
  values.reserve(m_aBins.size());
  for (const CVizadivaRatioBySectorBin& bin : m_aBins) {
    values.push_back(bin.m_nCount > 0 ? bin.*figure : MissingValue);
  }
  return values;
}

std::vector<float> CVizadivaRatioBySector::GetStandardDeviations() const { return Collect(&CStatsBasic::m_fSD); }

std::vector<float> CVizadivaRatioBySector::GetLowerQuartiles() const {
  return Collect(&CStatsWithPercentiles::m_fPercentile25);
}

std::vector<float> CVizadivaRatioBySector::GetUpperQuartiles() const {
  return Collect(&CStatsWithPercentiles::m_fPercentile75);
}

// Without the empty bins the list uses the same count test as GetSectorMidpoints(false), so the
// two pair up by position; change both together.
std::vector<float> CVizadivaRatioBySector::GetMedians(bool includeEmpty) const {
  if (includeEmpty) {
    return Collect(&CStatsWithPercentiles::m_fMedian);
  }
  std::vector<float> medians;
  for (const CVizadivaRatioBySectorBin& bin : m_aBins) {
    if (bin.m_nCount > 0) {
      medians.push_back(bin.m_fMedian);
    }
  }
  return medians;
}

std::vector<float> CVizadivaRatioBySector::GetOccurrences() const {
  std::vector<float> counts;
  counts.reserve(m_aBins.size());
  for (const CVizadivaRatioBySectorBin& bin : m_aBins) {
    counts.push_back(static_cast<float>(bin.m_nCount));
  }
  return counts;
}

// Empty bins stay in, so the first midpoint is 0 and the curve closes even when sector 0 has no
// data.
void CVizadivaRatioBySector::GetRoseCurve(std::vector<float>& midpoints, std::vector<float>& medians) const {
  midpoints = GetSectorMidpoints(true);
  medians = GetMedians(true);
  CloseAtNorth(midpoints, {&medians});
}

// Empty sectors are dropped so that interpolation bridges them: with 0.9 at 90 and 1.1 at 270,
// direction 180 gives 1.0.
float CVizadivaRatioBySector::GetMedianRatioAtDirection(float direction) const {
  std::vector<float> midpoints = GetSectorMidpoints(false);
  std::vector<float> medians = GetMedians(false);
  if (midpoints.empty() || midpoints.size() != medians.size()) {
    return 1.0f;
  }
  // The exact comparison holds because sector 0's midpoint is 0 times the width. With 1.1 at 270
  // and 1.2 at north, the added point gives 1.15 at 315 instead of holding 1.1.
  if (midpoints.front() == 0.0f) {
    midpoints.push_back(360.0f);
    medians.push_back(medians.front());
  }
  return utilities::InterpolateOnCurve(midpoints, medians, direction);
}

void CVizadivaRatioBySector::save(cereal::BinaryOutputArchive& ar) const {
  ar(kVersion, static_cast<std::uint64_t>(m_aBins.size()));
  for (const CVizadivaRatioBySectorBin& bin : m_aBins) {
    bin.save(ar);
  }
  ar(m_iTotalOccurrences, m_fScatterFactor, m_fTowerDistortionFactor, m_fStdevOfMeanRatios,
     m_fTowerEffectsUncertainty);
  m_kWDColumn.save(ar);
}

void CVizadivaRatioBySector::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  ar(version);
  if (version >= 1) {
    std::uint64_t count = 0;
    ar(count);
    // The count comes from a file: bins are read one by one, so that a
    // damaged count ends the stream instead of reserving memory for it.
    std::vector<CVizadivaRatioBySectorBin> bins;
    for (std::uint64_t i = 0; i < count; ++i) {
      bins.emplace_back().load(ar);
    }
    // Swapped in after the last bin is read, so an exception midway leaves the earlier bins whole.
    m_aBins.swap(bins);
  }
  ar(m_iTotalOccurrences, m_fScatterFactor, m_fTowerDistortionFactor, m_fStdevOfMeanRatios,
     m_fTowerEffectsUncertainty);
  m_kWDColumn.load(ar);
}

// ---- Speed ratio ----------------------------------------------------------------

CVizadivaSpeedRatioBySector::~CVizadivaSpeedRatioBySector() = default;

void CVizadivaSpeedRatioBySector::CalculateRatios() {
  m_afRatios.clear();
  const std::vector<CStatsDataColumn>& first = m_SectorStatsFirst.m_aSectors;
  const std::vector<CStatsDataColumn>& second = m_SectorStatsSecond.m_aSectors;
  for (std::size_t i = 0; i < first.size(); ++i) {
    // The size test stands first so that second[i] is not read past its end. Means 6 and 4 give
    // 1.5; a 0 marks no ratio, though a first mean of 0 gives it too.
    const bool usable = i < second.size() && second[i].m_fMean > 0.0f && first[i].m_nCount > 0 &&
                        second[i].m_nCount > 0;
    m_afRatios.push_back(usable ? first[i].m_fMean / second[i].m_fMean : 0.0f);
  }
  const CStatsDataColumn& all = m_SectorStatsFirst.m_AllSectors;
  const CStatsDataColumn& allSecond = m_SectorStatsSecond.m_AllSectors;
  m_fOverallRatio = allSecond.m_fMean > 0.0f && all.m_nCount > 0 && allSecond.m_nCount > 0
                        ? all.m_fMean / allSecond.m_fMean
                        : 0.0f;
}

namespace {

// Sized by the ratio count, so positions match m_afRatios and the list is empty until
// CalculateRatios has run. A mean is returned even where the ratio is 0.
std::vector<float> SectorMeans(const CVizadivaStatisticsBySector& statistics, std::size_t count) {
  std::vector<float> means(count, 0.0f);
  for (std::size_t i = 0; i < count && i < statistics.m_aSectors.size(); ++i) {
    means[i] = statistics.m_aSectors[i].m_fMean;
  }
  return means;
}

}  // namespace

std::vector<float> CVizadivaSpeedRatioBySector::GetFirstSectorMeans() const {
  return SectorMeans(m_SectorStatsFirst, m_afRatios.size());
}

std::vector<float> CVizadivaSpeedRatioBySector::GetSecondSectorMeans() const {
  return SectorMeans(m_SectorStatsSecond, m_afRatios.size());
}

}  // namespace aeolyx_engine_lib
