/*
 * Fits one wind-shear profile per bin of a third column, and in the second class one per bin and
 * direction sector as well. Both Generate methods move the frame and its column pairs onto the
 * filter's grid, find the bin column, derive the edges and split the steps into one segment chain
 * per bin. Each chain narrows a copy of the settings, and that copy drives the fit of one profile.
 * The margins over the edge range and over the full filter are fitted last. The by-bin getters
 * read the edges and profiles that the latest Generate left, so they need that run first.
 */
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"

#include <algorithm>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/profiles/breakdown_bin_column.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/filters/segment_chain_split.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The settings with a criterion between the first and the last edge.
CVizadivaSettingsWindShear WithinEdges(const CVizadivaSettingsWindShear& settings, const std::vector<float>& edges,
                                       bool directional) {
  // The criterion goes into a copy, so the caller's settings can be reused for the profile without
  // a bin limit. The edges must not be empty, because front and back are read without a check.
  CVizadivaSettingsWindShear within(settings);
  within.m_FilterCriteria.AddDataCriterionBetween(settings.m_kBinColumn, edges.front(), edges.back(), directional);
  return within;
}

// The units text of the frame's first horizontal speed column.
std::string GetSpeedUnitsText(const CDataFrame& frame) {
  // A units code other than 0 is turned into text through the domain preferences; with code 0 the
  // text held in the units themselves is used.
  const SUnits units =
      CDataFrameQuery(&frame).GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(EMeasurementType::HWS)));
  return units.m_iUnits != 0 ? GetDomainPreferences().GetUnitsText(units.m_iUnits) : units.m_sUnits;
}

// The chain is added to the criteria already in the copy, so calls can be stacked: a cell of the
// bin and sector table applies it first with the bin's chain and then with the sector's.
CVizadivaSettingsWindShear AndChain(const CVizadivaSettingsWindShear& settings, const CSegmentChain& chain) {
  CVizadivaSettingsWindShear narrowed(settings);
  narrowed.m_FilterCriteria.AndSegmentChain(chain);
  return narrowed;
}

}  // namespace

// ---- By bin ----

CVizadivaWindShearProfileByBin::~CVizadivaWindShearProfileByBin() = default;

// The two failures differ in what they leave behind: without a frame the old results are wiped,
// while a missing bin column returns before any member is touched.
bool CVizadivaWindShearProfileByBin::Generate(const CDataFrame& original, const CVizadivaSettingsWindShear& settings) {
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(original, settings, GetReceiver());
  if (onGrid.m_pFrame == nullptr) {
    m_aBinProfiles.clear();
    m_afBinEdges.clear();
    m_RangeProfile = CVizadivaWindShearProfile();
    m_Profile = CVizadivaWindShearProfile();
    return false;
  }
  const CDataFrame& frame = *onGrid.m_pFrame;
  const ShearColumnPairs& pairs = onGrid.m_aPairs;
  SBinColumn bin = FindBinColumn(frame, settings.m_kBinColumn);
  // Its values are split where the filter's steps lie.
  bin.m_pColumn = bin.m_pColumn != nullptr
                      ? FindColumnOnFilterGrid(*bin.m_pColumn, settings.m_FilterCriteria, GetReceiver())
                      : nullptr;
  if (bin.m_pColumn == nullptr) {
    return false;
  }
  m_sBinColumnLabel = bin.m_pColumn->GetLabel(false);
  m_sBinColumnUnits = bin.m_pColumn->GetUnitsText();
  m_sSpeedUnits = GetSpeedUnitsText(frame);
  constexpr std::uint64_t kFewestBins = 20;
  constexpr std::uint64_t kMostBins = 50;
  // The edges come back through the last argument and the returned chain holds the steps that are
  // split into bins below.
  const CSegmentChain binned = GetBinEdges(*bin.m_pColumn, settings.BuildFilterCriteria(frame), kFewestBins, kMostBins,
                                           settings.m_BinSettings, GetReceiver(), m_afBinEdges);
  // Fewer than two edges enclose no bin. The test also keeps the unsigned size from wrapping round
  // when the list is empty: 0 - 1 would be a huge count.
  const std::size_t bins = m_afBinEdges.size() >= 2 ? m_afBinEdges.size() - 1 : 0;
  m_aBinProfiles.resize(bins);

  const std::string status = GetShearStatusText(settings);
  ReportStatus(status, true);
  // Has to be a named variable declared ahead of the fits: it then lives until the method returns,
  // whereas a temporary would end at once.
  const CShearPrimaryColumnScope primaryColumns;
  // One step per bin, plus one for the range profile and one for the overall profile.
  callbacks::CProgressTask progress(GetReceiver(), "Shear-by-bin", bins + 2, callbacks::kDefaultProgressIntervalMs);
  const std::vector<CSegmentChain> binChains =
      SplitSegmentChainByBinLimits(*bin.m_pColumn, binned, m_afBinEdges, bin.m_bDirectional);
  for (std::size_t i = 0; i < bins && i < binChains.size(); ++i) {
    m_aBinProfiles[i] = MakeShearProfile(frame, pairs, LimitToChain(settings, binChains[i]));
    progress.Step();
  }
  // WithinEdges reads the first and last edge, so an empty list must not reach it; the range
  // profile is reset instead of keeping an earlier run's fit.
  if (m_afBinEdges.empty()) {
    m_RangeProfile = CVizadivaWindShearProfile();
  } else {
    m_RangeProfile.Generate(frame, pairs, WithinEdges(settings, m_afBinEdges, bin.m_bDirectional));
  }
  progress.Step();
  // Takes the settings without a bin criterion, so steps whose bin value lies outside the edges
  // can count here but not in the range profile.
  m_Profile.Generate(frame, pairs, settings);
  progress.Step();
  ReportStatus("", false);
  return true;
}

// Value is a function that takes a profile and a default and returns a float. The element already
// in the list is passed as that default, so callers should hand in an empty vector: resize fills
// only new elements with MissingValue and leaves existing ones alone. Edges 4, 5 and 6 give the
// centres 4.5 and 5.5.
template <typename Value>
void CVizadivaWindShearProfileByBin::GetValuesByBin(std::vector<float>& centres, std::vector<float>& values,
                                                    Value value) const {
  centres.clear();
  if (m_afBinEdges.size() < 2) {
    values.clear();
    return;
  }
  for (std::size_t i = 0; i + 1 < m_afBinEdges.size(); ++i) {
    centres.push_back(0.5f * (m_afBinEdges[i] + m_afBinEdges[i + 1]));
  }
  values.resize(m_aBinProfiles.size(), MissingValue);
  for (std::size_t i = 0; i < m_aBinProfiles.size(); ++i) {
    values[i] = value(m_aBinProfiles[i], values[i]);
  }
}

void CVizadivaWindShearProfileByBin::GetPowerLawExponentsByBin(std::vector<float>& centres,
                                                               std::vector<float>& values) const {
  GetValuesByBin(centres, values, GetPowerLawExponentOr);
}

void CVizadivaWindShearProfileByBin::GetRoughnessLengthsByBin(std::vector<float>& centres,
                                                              std::vector<float>& values) const {
  GetValuesByBin(centres, values, GetRoughnessLengthOr);
}

// ---- By bin and sector ----

CVizadivaWindShearProfileByBinAndSector::~CVizadivaWindShearProfileByBinAndSector() = default;

// With 10 bins and 12 sectors there are 120 cells, and bin 2, sector 3 lies at 3 + 12 * 2 = 27. A
// change of the sector count shifts the meaning of each index after the first row, so the cells
// have to be refilled afterwards.
void CVizadivaWindShearProfileByBinAndSector::SetDimensions(std::size_t bins, std::size_t sectors) {
  m_aCellProfiles.resize(bins * sectors);
  m_aBinProfiles.resize(bins);
  m_aSectorProfiles.resize(sectors);
  m_aSectorRangeProfiles.resize(sectors);
  m_iSectors = sectors;
}

bool CVizadivaWindShearProfileByBinAndSector::Generate(const CDataFrame& original,
                                                       const CVizadivaSettingsWindShear& settings) {
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(original, settings, GetReceiver());
  if (onGrid.m_pFrame == nullptr) {
    SetDimensions(0, 0);
    m_afBinEdges.clear();
    m_RangeProfile = CVizadivaWindShearProfile();
    m_Profile = CVizadivaWindShearProfile();
    return false;
  }
  const CDataFrame& frame = *onGrid.m_pFrame;
  const ShearColumnPairs& pairs = onGrid.m_aPairs;
  // The sector is a dimension of this table, so a sector limit in the caller's filter is dropped
  // from the working copy. The margins and the overall profile below therefore cover all
  // directions too.
  CVizadivaSettingsWindShear working(settings);
  RemoveSectorCriteria(working);
  const SBinColumn bin = FindBinColumn(frame, working.m_kBinColumn);
  if (bin.m_pColumn == nullptr) {
    return false;
  }
  m_sBinColumnLabel = bin.m_pColumn->GetLabel(false);
  m_sBinColumnUnits = bin.m_pColumn->GetUnitsText();
  m_sSpeedUnits = GetSpeedUnitsText(frame);
  const std::string status = GetShearStatusText(settings);
  ReportStatus(status, true);
  const CShearPrimaryColumnScope primaryColumns;

  // Each bin costs one fit of its own and one per sector: 30 bins with 12 sectors already make 30
  // * 13 = 390 fits before the margins.
  constexpr std::uint64_t kFewestBins = 6;
  constexpr std::uint64_t kMostBins = 30;
  const CFilterCriteria filter = working.BuildFilterCriteria(frame);
  // Collected in a local list, so that m_afBinEdges keeps matching the earlier profiles when fewer
  // than two edges are found.
  std::vector<float> edges;
  GetBinEdges(*bin.m_pColumn, filter, kFewestBins, kMostBins, working.m_BinSettings, GetReceiver(), edges);
  if (edges.size() < 2) {
    return false;
  }
  m_afBinEdges = edges;
  const std::size_t bins = edges.size() - 1;
  const std::uint64_t sectors = working.m_iSectors;
  // The product covers bins * (1 + sectors) fits in the first loop, 2 * sectors in the second and
  // 2 at the end. For 10 bins and 12 sectors that is 130 + 24 + 2 = 156 = 13 * 12.
  callbacks::CProgressTask progress(GetReceiver(), status, (sectors + 1) * (bins + 2),
                                    callbacks::kDefaultProgressIntervalMs);
  SetDimensions(bins, static_cast<std::size_t>(sectors));

  const std::vector<CSegmentChain> binChains =
      GetSegmentChainsByBinsForKey(*bin.m_pWorkbook, working.m_kBinColumn, filter, edges, GetReceiver());
  const std::vector<CSegmentChain> sectorChains =
      GetSegmentChainsBySectorForKey(*bin.m_pWorkbook, working.m_kWDColumn, filter, sectors, GetReceiver());
  for (std::size_t i = 0; i < bins && i < binChains.size(); ++i) {
    // Built once per bin and narrowed again for each sector in the inner loop.
    const CVizadivaSettingsWindShear inBin = AndChain(working, binChains[i]);
    m_aBinProfiles[i] = MakeShearProfile(frame, pairs, inBin);
    progress.Step();
    for (std::size_t j = 0; j < sectorChains.size(); ++j) {
      // The sector runs fastest, as SetDimensions lays the list out; the test below keeps the
      // write inside the list.
      const std::size_t cell = j + static_cast<std::size_t>(sectors) * i;
      if (cell < m_aCellProfiles.size()) {
        m_aCellProfiles[cell] = MakeShearProfile(frame, pairs, AndChain(inBin, sectorChains[j]));
      }
      progress.Step();
    }
  }
  for (std::size_t i = 0; i < sectorChains.size() && i < m_aSectorProfiles.size(); ++i) {
    const CVizadivaSettingsWindShear inSector = AndChain(working, sectorChains[i]);
    m_aSectorProfiles[i] = MakeShearProfile(frame, pairs, inSector);
    progress.Step();
    // Same sector, but limited to the span of the edges, so it is the margin over the bins of this
    // sector.
    m_aSectorRangeProfiles[i] = MakeShearProfile(frame, pairs, WithinEdges(inSector, edges, bin.m_bDirectional));
    progress.Step();
  }
  m_RangeProfile.Generate(frame, pairs, WithinEdges(working, edges, bin.m_bDirectional));
  progress.Step();
  m_Profile.Generate(frame, pairs, working);
  progress.Step();
  ReportStatus("", false);
  return true;
}

}  // namespace aeolyx_engine_lib
