#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <mutex>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/turbulence_categories.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kSpeedBins = 30;
constexpr float kFirstSpeedEdgeMPS = 0.5f;
constexpr float kLargestSearchedSpacing = 10.0f;
constexpr float kSpacingStep = 0.1f;

// The speed-bin edges 0.5, 1.5, ... 30.5 m/s.
std::vector<float> GetSpeedBinEdges() {
  std::vector<float> edges(kSpeedBins + 1);
  for (std::size_t k = 0; k < edges.size(); ++k) {
    edges[k] = kFirstSpeedEdgeMPS + static_cast<float>(k);
  }
  return edges;
}

// The edges in a speed column's own units, so that a column in km/h or
// knots is split on the same speeds; empty when the units do not convert.
std::vector<float> GetSpeedBinEdgesInUnits(std::int32_t units) {
  std::vector<float> converted;
  if (!utilities::ConvertUnitsOfVector(GetSpeedBinEdges(), ToCode(EUnit::METRES_PER_SECOND), units, converted) ||
      !std::all_of(converted.begin(), converted.end(), [](float edge) { return std::isfinite(edge); })) {
    return {};
  }
  return converted;
}

std::uint64_t CountOf(const std::vector<CVizadivaTurbineSpacing::CSectorData>& sectors, std::uint64_t sector,
                      std::uint64_t bin) {
  if (sector >= sectors.size() || bin >= sectors[sector].m_aSpeedBins.size()) {
    return 0;
  }
  return sectors[sector].m_aSpeedBins[bin].m_turbulence.m_nCount;
}

double Power(float base, float exponent) { return std::pow(static_cast<double>(base), static_cast<double>(exponent)); }

}  // namespace

// ---- Sector data ----------------------------------------------------------------

CVizadivaTurbineSpacing::CSectorData::CSectorData(const CDataFrame& frame,
                                                  const CVizadivaSettingsTurbineSpacing& settings,
                                                  const CSegmentChain& chain,
                                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver)
    : m_fSpacing(settings.m_bFixedSpacing ? std::max(settings.m_fFixedSpacing, 1.0f) : 2.0f) {
  const CDataColumn* speed = frame.FindColumnByTriKey(settings.m_kSpeedColumn);
  const CDataColumn* ti = speed != nullptr ? FindTIColumn(*speed) : nullptr;
  if (ti == nullptr) {
    return;
  }
  const std::vector<float> split = GetSpeedBinEdgesInUnits(speed->GetUnits().m_iUnits);
  if (split.empty()) {
    return;
  }
  const std::vector<CSegmentChain> byBin =
      GetSegmentChainsByBins(frame, speed->GetID(), CFilterCriteria(chain), split, receiver);
  if (byBin.size() != kSpeedBins) {
    return;
  }
  const std::vector<float> edges = GetSpeedBinEdges();
  m_aSpeedBins.resize(kSpeedBins);
  for (std::size_t k = 0; k < kSpeedBins; ++k) {
    SSpeedBin& bin = m_aSpeedBins[k];
    bin.m_fLower = edges[k];
    bin.m_fUpper = edges[k + 1];
    bin.m_fMidpoint = (bin.m_fLower + bin.m_fUpper) * 0.5f;
  }
  // The bins' statistics only read the column: they run side by side, all
  // speeds (the longest) as the first piece; each writes only its own bin.
  utilities::RunPieces(kSpeedBins + 1, true, [&](std::size_t piece) {
    CVizadivaTurbulenceBin& turbulence = piece == 0 ? m_allSpeeds : m_aSpeedBins[piece - 1].m_turbulence;
    turbulence.Compute(ti->GetValues(piece == 0 ? chain : byBin[piece - 1], false));
  });
}

CVizadivaTurbineSpacing::CSectorData::~CSectorData() = default;

void CVizadivaTurbineSpacing::CSectorData::CalculateEffectiveTurbulence(const CVizadivaTurbineSpacing& unit,
                                                                       std::size_t sector) {
  if (unit.m_pSettings == nullptr) {
    return;
  }
  const float exponent = unit.m_pSettings->m_fWohlerExponent;
  const CSectorData* all = unit.m_pAllSectors.get();
  for (std::size_t i = 0; i < m_aSpeedBins.size(); ++i) {
    SSpeedBin& bin = m_aSpeedBins[i];
    const float ambient =
        all != nullptr && i < all->m_aSpeedBins.size() ? all->m_aSpeedBins[i].m_turbulence.m_NormalKeyTIs.m_fP90 : 0.0f;
    // No step at these speeds in any direction: no ambient TI to add a
    // wake to, and the missing value is no intensity.
    if (ambient == MissingValue) {
      bin.m_fCentreWakeTI = bin.m_fEffectiveTI = bin.m_fPermittedAdditionalTI = bin.m_fMinimumSpacing = MissingValue;
      continue;
    }
    const float speed = bin.m_fMidpoint;
    const float thrust = speed > 0.0f ? std::min(1.0f, 7.0f / speed) : 1.0f;
    const float sharePercent = unit.GetSectorShareOfSpeedBin(sector, i);
    const float share = sharePercent / 100.0f;
    const double ambientSquared = static_cast<double>(ambient) * ambient;

    const double denominator = 1.5 + 0.8 * static_cast<double>(m_fSpacing) / std::sqrt(static_cast<double>(thrust));
    bin.m_fCentreWakeTI = static_cast<float>(std::sqrt(1.0 / (denominator * denominator) + ambientSquared));

    bin.m_fEffectiveTI = ambient;
    if (sharePercent > 0.0001f && exponent > 0.001f) {
      const double sum = (1.0 - share) * Power(ambient, exponent) + share * Power(bin.m_fCentreWakeTI, exponent);
      bin.m_fEffectiveTI = static_cast<float>(std::pow(sum, 1.0 / exponent));
    }

    bin.m_fPermittedAdditionalTI = 0.0f;
    if (share > 0.0f && exponent > 0.0f) {
      const float permitted = unit.GetPermittedRepresentativeTIAtSpeed(speed);
      const double inverse = 1.0 / share;
      const double sum = inverse * Power(permitted, exponent) + (1.0 - inverse) * Power(ambient, exponent);
      bin.m_fPermittedAdditionalTI = static_cast<float>(std::pow(sum, 1.0 / exponent));
    }
    const double added = bin.m_fPermittedAdditionalTI;
    bin.m_fMinimumSpacing = static_cast<float>((1.0 / std::sqrt(added * added - ambientSquared) - 1.5) *
                                               std::sqrt(static_cast<double>(thrust)) / 0.8);
  }
}

bool CVizadivaTurbineSpacing::CSectorData::IsBinCounted(const CVizadivaTurbineSpacing& unit, std::size_t bin,
                                                       const std::vector<float>& frequencies) const {
  const CVizadivaSettingsTurbineSpacing* settings = unit.m_pSettings.get();
  if (settings == nullptr || bin >= m_aSpeedBins.size() || !settings->IsSpeedRangeValid()) {
    return false;
  }
  const float frequency = bin < frequencies.size() ? frequencies[bin] : 0.0f;
  const float midpoint = m_aSpeedBins[bin].m_fMidpoint;
  return frequency >= settings->m_fMinFrequency && settings->m_fMinSpeed <= midpoint &&
         midpoint <= settings->m_fMaxSpeed;
}

bool CVizadivaTurbineSpacing::CSectorData::IsBinNoncompliant(const CVizadivaTurbineSpacing& unit, std::size_t bin,
                                                            const std::vector<float>& frequencies) const {
  if (!IsBinCounted(unit, bin, frequencies)) {
    return false;
  }
  const SSpeedBin& speedBin = m_aSpeedBins[bin];
  return speedBin.m_fEffectiveTI != MissingValue &&
         speedBin.m_fEffectiveTI > unit.GetPermittedRepresentativeTIAtSpeed(speedBin.m_fMidpoint);
}

bool CVizadivaTurbineSpacing::CSectorData::IsNoncompliant(const CVizadivaTurbineSpacing& unit) const {
  const std::vector<float> frequencies = GetSpeedBinFrequencies(unit.GetSpeedBinTotals());
  for (std::size_t i = 0; i < m_aSpeedBins.size(); ++i) {
    if (IsBinNoncompliant(unit, i, frequencies)) {
      return true;
    }
  }
  return false;
}

bool CVizadivaTurbineSpacing::CSectorData::IsComplianceKnown(const CVizadivaTurbineSpacing& unit) const {
  if (IsNoncompliant(unit)) {
    return true;
  }
  const std::vector<float> frequencies = GetSpeedBinFrequencies(unit.GetSpeedBinTotals());
  for (std::size_t i = 0; i < m_aSpeedBins.size(); ++i) {
    if (m_aSpeedBins[i].m_fEffectiveTI == MissingValue && IsBinCounted(unit, i, frequencies)) {
      return false;
    }
  }
  return true;
}

void CVizadivaTurbineSpacing::CSectorData::GetEffectiveTIPoints(bool compliant, const CVizadivaTurbineSpacing& unit,
                                                                std::vector<float>& speeds,
                                                                std::vector<float>& effectiveTIs) const {
  speeds.clear();
  effectiveTIs.clear();
  const std::vector<float> frequencies = GetSpeedBinFrequencies(unit.GetSpeedBinTotals());
  for (std::size_t i = 0; i < m_aSpeedBins.size(); ++i) {
    // A bin without an ambient TI has no effective TI to draw.
    if (m_aSpeedBins[i].m_turbulence.m_nCount > 0 && m_aSpeedBins[i].m_fEffectiveTI != MissingValue &&
        IsBinNoncompliant(unit, i, frequencies) != compliant) {
      speeds.push_back(m_aSpeedBins[i].m_fMidpoint);
      effectiveTIs.push_back(m_aSpeedBins[i].m_fEffectiveTI);
    }
  }
}

// ---- The unit -----------------------------------------------------------------------

CVizadivaTurbineSpacing::CVizadivaTurbineSpacing(const CVizadivaTurbineSpacing& other) : CVizadiva() { *this = other; }

CVizadivaTurbineSpacing& CVizadivaTurbineSpacing::operator=(const CVizadivaTurbineSpacing& other) {
  if (this != &other) {
    m_pSettings = other.m_pSettings != nullptr ? std::make_unique<CVizadivaSettingsTurbineSpacing>(*other.m_pSettings)
                                               : nullptr;
    m_aSectors = other.m_aSectors;
    m_pAllSectors = other.m_pAllSectors != nullptr ? std::make_unique<CSectorData>(*other.m_pAllSectors) : nullptr;
  }
  return *this;
}

CVizadivaTurbineSpacing::~CVizadivaTurbineSpacing() = default;

void CVizadivaTurbineSpacing::Reset() {
  m_pSettings.reset();
  m_aSectors.clear();
  m_pAllSectors.reset();
}

bool CVizadivaTurbineSpacing::GenerateTurbineSpacing(const CDataFrame& frame,
                                                     const CVizadivaSettingsTurbineSpacing& settings) {
  const std::uint64_t sectors = settings.m_nSectors;
  Reset();
  m_pSettings = std::make_unique<CVizadivaSettingsTurbineSpacing>(settings);

  if (!CDataFrameQuery(&frame).IsKeyOfThisDataFrame(settings.m_kSpeedColumn)) {
    return false;
  }
  const auto receiver = GetReceiver();
  // Steps of a filter on another grid are read, and the speeds binned, on
  // the dataset's frame resampled onto that grid.
  const CDataFrame* onGrid = GetFrameOnFilterGrid(frame, settings.m_filterCriteria, receiver);
  if (onGrid == nullptr) {
    return false;
  }
  const auto onGridByKey = [&](const TriKey& key) {
    const CDataColumn* column = frame.FindColumnByTriKey(key);
    return column != nullptr ? onGrid->FindColumnByID(column->GetID()) : nullptr;
  };
  const CDataColumn* speed = onGridByKey(settings.m_kSpeedColumn);
  const CDataColumn* ti = speed != nullptr ? FindTIColumn(*speed) : nullptr;
  const CDataColumn* direction = onGridByKey(settings.m_kDirectionColumn);
  // Speeds in units that do not convert from m/s cannot be put in the bins.
  if (ti == nullptr || direction == nullptr || GetSpeedBinEdgesInUnits(speed->GetUnits().m_iUnits).empty()) {
    return false;
  }
  const CSegmentChain withTI =
      GetFilteredSegmentChain(*onGrid, {speed->GetID(), ti->GetID()}, settings.m_filterCriteria, receiver);
  ReportStatus("Calculating effective turbulence");
  const std::vector<CSegmentChain> bySector =
      GetSegmentChainsBySector(*onGrid, direction->GetID(), CFilterCriteria(withTI), sectors, receiver);
  // No sectors, or fewer chains than sectors (more than 360 asked), would
  // leave nothing or a sector without data to search.
  bool complete = sectors > 0 && bySector.size() == sectors;

  callbacks::CProgressTask task(receiver, "GenerateTurbineSpacing", 2 * sectors, callbacks::kDefaultProgressIntervalMs);
  if (complete) {
    const CSegmentChain withDirection = GetFilteredSegmentChain(
        *onGrid, {speed->GetID(), ti->GetID(), direction->GetID()}, settings.m_filterCriteria, receiver);
    // The sectors and all directions are independent: they run side by
    // side, all directions (the longest) as the first piece. Each piece
    // writes only its own data; the frame does not change meanwhile.
    std::vector<CSectorData> data(bySector.size() + 1);
    std::mutex progressMutex;
    std::atomic<bool> cancelled{false};
    utilities::RunPieces(data.size(), true, [&](std::size_t piece) {
      if (cancelled || IsCancelled()) {
        cancelled = true;
        return;
      }
      data[piece] = CSectorData(*onGrid, settings, piece == 0 ? withDirection : bySector[piece - 1], receiver);
      if (piece > 0) {
        const std::lock_guard lock(progressMutex);
        task.Step();
      }
    });
    complete = !cancelled && !IsCancelled();
    if (complete) {
      m_pAllSectors = std::make_unique<CSectorData>(std::move(data.front()));
      m_aSectors.assign(std::make_move_iterator(data.begin() + 1), std::make_move_iterator(data.end()));
    }
  }
  for (std::size_t k = 0; complete && k < m_aSectors.size(); ++k) {
    CSectorData& sector = m_aSectors[k];
    sector.CalculateEffectiveTurbulence(*this, k);
    if (!settings.m_bFixedSpacing) {
      while (sector.m_fSpacing < kLargestSearchedSpacing && sector.IsNoncompliant(*this)) {
        sector.m_fSpacing += kSpacingStep;
        sector.CalculateEffectiveTurbulence(*this, k);
      }
    }
    task.Step();
    complete = !IsCancelled();
  }
  ReportStatus("");
  if (!complete) {
    m_aSectors.clear();
    m_pAllSectors.reset();
  }
  return complete;
}

std::uint64_t CVizadivaTurbineSpacing::GetNumberOfSpeedBins() const {
  if (m_aSectors.empty()) {
    return 0;
  }
  std::size_t fewest = m_aSectors.front().m_aSpeedBins.size();
  for (const CSectorData& sector : m_aSectors) {
    fewest = std::min(fewest, sector.m_aSpeedBins.size());
  }
  return fewest;
}

float CVizadivaTurbineSpacing::GetSpeedBinMidpoint(std::uint64_t bin) const {
  if (m_aSectors.empty() || bin >= m_aSectors.front().m_aSpeedBins.size()) {
    return 0.0f;
  }
  return m_aSectors.front().m_aSpeedBins[bin].m_fMidpoint;
}

std::vector<std::uint64_t> CVizadivaTurbineSpacing::GetSpeedBinTotals() const {
  std::vector<std::uint64_t> totals;
  for (const CSectorData& sector : m_aSectors) {
    totals.resize(std::max(totals.size(), sector.m_aSpeedBins.size()), 0);
    for (std::size_t i = 0; i < sector.m_aSpeedBins.size(); ++i) {
      totals[i] += sector.m_aSpeedBins[i].m_turbulence.m_nCount;
    }
  }
  return totals;
}

std::vector<float> CVizadivaTurbineSpacing::GetSpeedBinFrequencies(const std::vector<std::uint64_t>& totals) {
  std::uint64_t all = 0;
  for (const std::uint64_t total : totals) {
    all += total;
  }
  std::vector<float> frequencies(totals.size(), 0.0f);
  if (all > 0) {
    for (std::size_t i = 0; i < totals.size(); ++i) {
      frequencies[i] = static_cast<float>(100.0 * static_cast<double>(totals[i]) / static_cast<double>(all));
    }
  }
  return frequencies;
}

float CVizadivaTurbineSpacing::GetSpeedBinFrequency(std::uint64_t bin) const {
  const std::vector<float> frequencies = GetSpeedBinFrequencies(GetSpeedBinTotals());
  return bin < frequencies.size() ? frequencies[bin] : 0.0f;
}

float CVizadivaTurbineSpacing::GetSectorShareOfSpeedBin(std::uint64_t sector, std::uint64_t bin) const {
  std::uint64_t total = 0;
  for (std::uint64_t k = 0; k < m_aSectors.size(); ++k) {
    total += CountOf(m_aSectors, k, bin);
  }
  if (total == 0) {
    return 0.0f;
  }
  return static_cast<float>(100.0 * static_cast<double>(CountOf(m_aSectors, sector, bin)) /
                            static_cast<double>(total));
}

std::uint64_t CVizadivaTurbineSpacing::GetSectorOccurrences(std::uint64_t sector) const {
  std::uint64_t occurrences = 0;
  if (sector < m_aSectors.size()) {
    for (const CSectorData::SSpeedBin& bin : m_aSectors[sector].m_aSpeedBins) {
      occurrences += bin.m_turbulence.m_nCount;
    }
  }
  return occurrences;
}

bool CVizadivaTurbineSpacing::IsSpeedBinConsidered(std::uint64_t bin) const {
  if (m_pSettings == nullptr || m_aSectors.empty() || bin >= m_aSectors.front().m_aSpeedBins.size() ||
      !m_pSettings->IsSpeedRangeValid()) {
    return false;
  }
  const float midpoint = m_aSectors.front().m_aSpeedBins[bin].m_fMidpoint;
  return m_pSettings->m_fMinSpeed <= midpoint && midpoint <= m_pSettings->m_fMaxSpeed;
}

float CVizadivaTurbineSpacing::GetCategoryRepresentativeTIAtSpeed(float speed) const {
  if (m_pSettings == nullptr) {
    return GetIECReferenceTurbulenceIntensity(EIECTurbulenceCategory::A_PLUS);
  }
  return GetIECRepresentativeTurbulenceIntensity(m_pSettings->m_eIECCategory, speed);
}

float CVizadivaTurbineSpacing::GetPermittedRepresentativeTIAtSpeed(float speed) const {
  if (m_pSettings == nullptr) {
    return GetCategoryRepresentativeTIAtSpeed(speed);
  }
  return (1.0f + m_pSettings->m_fAllowableExceedance / 100.0f) * GetCategoryRepresentativeTIAtSpeed(speed);
}

float CVizadivaTurbineSpacing::GetCategoryRepresentativeTI(std::uint64_t bin) const {
  return GetCategoryRepresentativeTIAtSpeed(GetSpeedBinMidpoint(bin));
}

float CVizadivaTurbineSpacing::GetPermittedRepresentativeTI(std::uint64_t bin) const {
  return GetPermittedRepresentativeTIAtSpeed(GetSpeedBinMidpoint(bin));
}

bool CVizadivaTurbineSpacing::GetCategoryRepresentativeTICurve(std::vector<float>& speeds,
                                                               std::vector<float>& TIs) const {
  constexpr int kIntervals = 100;
  speeds.clear();
  TIs.clear();
  if (m_aSectors.empty()) {
    return false;
  }
  const std::vector<CSectorData::SSpeedBin>& bins = m_aSectors.front().m_aSpeedBins;
  if (bins.size() <= 2) {
    return true;
  }
  const float first = bins.front().m_fMidpoint;
  const float step = (bins.back().m_fMidpoint - first) / static_cast<float>(kIntervals);
  for (int j = 0; j <= kIntervals; ++j) {
    speeds.push_back(step * static_cast<float>(j) + first);
    TIs.push_back(GetCategoryRepresentativeTIAtSpeed(speeds.back()));
  }
  return true;
}

std::string CVizadivaTurbineSpacing::GetAllowableExceedanceText() const {
  if (m_pSettings == nullptr || std::fabs(m_pSettings->m_fAllowableExceedance) <= 0.0001f) {
    return {};
  }
  const float exceedance = m_pSettings->m_fAllowableExceedance;
  // About three significant digits.
  std::string text = exceedance > 0.001f ? "+" : "";
  text += utilities::FormatWithDecimalsNeeded(exceedance, 2);
  text += '%';
  return text;
}

std::uint64_t CVizadivaTurbineSpacing::GetNumberOfNoncompliantSectors() const {
  return static_cast<std::uint64_t>(
      std::count_if(m_aSectors.begin(), m_aSectors.end(),
                    [this](const CSectorData& sector) { return sector.IsNoncompliant(*this); }));
}

std::vector<float> CVizadivaTurbineSpacing::GetSpacingsBySector() const {
  std::vector<float> spacings;
  spacings.reserve(m_aSectors.size());
  for (const CSectorData& sector : m_aSectors) {
    spacings.push_back(sector.m_fSpacing);
  }
  return spacings;
}

}  // namespace aeolyx_engine_lib
