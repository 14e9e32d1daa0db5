/*
 * Splits data recovery by direction sector, by the value of a bin column and by measuring height.
 * Each Generate stores the settings, finds the frame and its columns, prepares its bins and has
 * them counted through CountDataRecoveryBin. The sector and value units narrow a copy of the
 * filter for each bin and count an overall bin last; the height unit keeps one filter and changes
 * the columns instead. The bins have to be sized before counting starts, because the shared loop
 * fills only those it finds.
 */
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/segment_chain_split.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// A request for fewer sectors makes the sector unit return false with no bins.
constexpr std::uint64_t kFewestSectors = 4;
constexpr std::uint64_t kFewestAutomaticBins = 40;
constexpr std::uint64_t kMostAutomaticBins = 70;
constexpr float kRelativeHeightTolerance = 1e-4f;

struct SRecoveryLevel {
  float m_fHeight;  // of the column that opened the level
  std::vector<CDataColumn*> m_apColumns;
};

std::vector<SRecoveryLevel> GroupByHeight(const std::vector<CDataColumn*>& columns) {
  std::vector<SRecoveryLevel> levels;
  for (CDataColumn* column : columns) {
    if (!IsHeightLevelType(column->GetType())) {
      continue;
    }
    const float height = column->GetHeightInMetres();
    const auto level = std::find_if(levels.begin(), levels.end(), [height](const SRecoveryLevel& l) {
      // Compared with the height that opened the level, which stays fixed as columns join, so a
      // run of slightly different heights cannot drift into one level.
      return utilities::AreAlmostEqualFloat(l.m_fHeight, height, kRelativeHeightTolerance);
    });
    if (level != levels.end()) {
      level->m_apColumns.push_back(column);
    } else {
      levels.push_back({height, {column}});
    }
  }
  // A height that does not convert sorts after every other.
  std::stable_sort(levels.begin(), levels.end(), [](const SRecoveryLevel& a, const SRecoveryLevel& b) {
    // A plain less-than is no valid sort order once NaN is present. With these checks 80, NaN, 40
    // becomes 40, 80, NaN, and several NaN levels keep their order.
    return !std::isnan(a.m_fHeight) && (std::isnan(b.m_fHeight) || a.m_fHeight < b.m_fHeight);
  });
  return levels;
}

CSegmentChain AllSteps(const CDataFrame& frame) {
  // The segment names its last step, not one past it: 10 steps run from 0 to 9.
  return CSegmentChain(frame, CSegment(0, frame.GetNumberOfTimeSteps() - 1));
}

// Each bin's condition reads the values step by step; narrowed first to
// the steps where its column's value meets it (split from the values in
// one pass), the bins together read every value once. The condition stays,
// so the counts are those of the condition alone; without split steps
// (the column lies in another frame) nothing is narrowed.
void NarrowToOwnSteps(CFilterCriteria& filter, const std::vector<CSegmentChain>& steps, std::size_t bin) {
  if (bin < steps.size()) {
    filter.AndSegmentChain(steps[bin]);
  }
}

// The bin column's values under the filter where it has one.
std::vector<float> GetBinColumnValues(const CWorkbook& workbook, const TriKey& binKey, const CFilterCriteria& filter,
                                      const FilterReceiver& receiver) {
  // Changed on a copy, because asking for valid values of the bin column must not affect the
  // filter the bins are counted under.
  CFilterCriteria valid(filter);
  valid.m_iDataRequirement = CFilterCriteria::VALID_VALUES;
  const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, {binKey}, valid, receiver);
  const CDataColumn* column = workbook.GetResampledDataColumn(binKey, chain);
  return column != nullptr ? column->GetValues(chain, false) : std::vector<float>();
}

}  // namespace

CVizadivaDataRecoveryBySector::~CVizadivaDataRecoveryBySector() = default;

void CVizadivaDataRecoveryBySector::Reset() { m_aSectorBins.clear(); }

bool CVizadivaDataRecoveryBySector::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  ReportStatus(kDataRecoveryStatus, false);
  Reset();
  StoreSettings(workbook, settings);
  // Only the stored copy loses its sectors. The description has already been made from the
  // caller's filter, and the counts below use that filter too.
  m_pSettings->m_FilterCriteria.m_sectorCriteria.m_aSectors.clear();
  std::vector<CDataColumn*> columns;
  const CDataFrame* frame = FindFrameOfFirstKey(workbook, settings.m_akColumns, columns);
  if (frame == nullptr) {
    return false;
  }
  m_aColumnInfo = MakeDataRecoveryColumnInfo(columns);
  const std::uint64_t sectors = m_pSettings->m_iSectors;
  const TriKey direction = m_pSettings->m_kWDColumn;
  if (sectors < kFewestSectors) {
    return false;
  }
  // The bins were cleared above, so each one starts from its defaults here, with nothing left from
  // an earlier run.
  m_aSectorBins.resize(sectors);
  // One step per sector and one for the overall bin, as CountBinsAndOverall reports them.
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDataRecoveryBySector::Generate", sectors + 1,
                                    kDataRecoveryProgressIntervalMs);
  // Looked up in the analysed frame because the split steps are indexes into it. When the
  // direction lies elsewhere the list stays empty and the sector condition does all the work.
  const CDataColumn* directionColumn = frame->FindColumnByTriKey(direction);
  const std::vector<CSegmentChain> steps = directionColumn != nullptr
                                               ? SplitSegmentChainBySectors(*directionColumn, AllSteps(*frame), sectors)
                                               : std::vector<CSegmentChain>();
  CountBinsAndOverall(*frame, columns, GetColumnIDs(columns), settings.m_aidSelectedFlags, settings.m_FilterCriteria,
                      GetReceiver(), m_aSectorBins, m_OverallBin, progress,
                      [sectors, &direction, &steps](CFilterCriteria& filter, std::size_t i) {
                        filter.AddDirectionSector(i, sectors, direction);
                        NarrowToOwnSteps(filter, steps, i);
                      });
  for (std::size_t i = 0; i < m_aSectorBins.size(); ++i) {
    // Sector 0 is centred on 0 degrees, not started there: with 16 sectors each is 22.5 wide, so
    // sector 4 is centred on 90.
    m_aSectorBins[i].m_fSectorCentre = static_cast<float>(i) * (360.0f / static_cast<float>(sectors));
  }
  return true;
}

CVizadivaDataRecoveryByBin::~CVizadivaDataRecoveryByBin() = default;

bool CVizadivaDataRecoveryByBin::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  ReportStatus(kDataRecoveryStatus, false);
  const TriKey& binKey = settings.m_kBinColumn;
  const CDataColumn* binColumn = workbook.GetDataColumn(binKey);
  // Refused before anything is stored, so the settings and bins of the previous run are still
  // there after this return.
  if (binColumn == nullptr || settings.m_akColumns.empty()) {
    return false;
  }
  StoreSettings(workbook, settings);
  // The bin key's own revision chooses the frame, unlike in the other two units, which follow the
  // first analysed column to its dataset's current frame.
  const CDataFrame* frame = FindFrameOfKey(workbook, binKey);
  if (frame == nullptr) {
    return false;
  }
  const std::vector<CDataColumn*> columns = CDataFrameQuery(frame).GetColumnsByKeys(settings.m_akColumns);
  m_asColumnLabels.clear();
  m_afColumnHeights.clear();
  for (const CDataColumn* column : columns) {
    m_asColumnLabels.push_back(column->GetLabel(false));
    m_afColumnHeights.push_back(column->GetHeight(0.0f));
  }
  m_sBinColumnLabel = binColumn->GetLabel(false);
  m_sBinColumnUnits = binColumn->GetUnitsText();

  CalculateBinEdgesForValues(GetBinColumnValues(workbook, binKey, settings.m_FilterCriteria, GetReceiver()),
                             kFewestAutomaticBins, kMostAutomaticBins, CBinSettings(), m_afBinEdges);
  // Neighbouring edges bound a bin, so 41 edges make 40 bins. With no edges the unsigned
  // subtraction would wrap around, hence the check; the overall bin is still counted then.
  m_aBins.assign(m_afBinEdges.size() > 1 ? m_afBinEdges.size() - 1 : 0, CVizadivaDataRecoveryBin());
  // The split and the bin condition have to receive the same value. If they disagreed on bins that
  // cross north, the split would remove steps the condition accepts.
  const bool throughNorth = binColumn->GetMeasurementType() == EMeasurementType::WD;
  // The number of edges is also the number of steps: 41 edges mean 40 bins and the overall bin.
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDataRecoveryByBin::Generate", m_afBinEdges.size(),
                                    kDataRecoveryProgressIntervalMs);
  const std::vector<CSegmentChain> steps =
      SplitSegmentChainByBinLimits(*frame->FindColumnByTriKey(binKey), AllSteps(*frame), m_afBinEdges, throughNorth);
  CountBinsAndOverall(*frame, columns, GetColumnIDs(columns), settings.m_aidSelectedFlags, settings.m_FilterCriteria,
                      GetReceiver(), m_aBins, m_OverallBin, progress,
                      [this, &binKey, throughNorth, &steps](CFilterCriteria& filter, std::size_t i) {
                        // Bin i lies between edges i and i + 1, which stays in range because there
                        // is one bin fewer than edges.
                        filter.AddDataCriterionBetween(binKey, m_afBinEdges[i], m_afBinEdges[i + 1], throughNorth);
                        NarrowToOwnSteps(filter, steps, i);
                      });
  return true;
}

CVizadivaDataRecoveryByHeight::~CVizadivaDataRecoveryByHeight() = default;

bool CVizadivaDataRecoveryByHeight::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  ReportStatus(kDataRecoveryStatus, true);
  // Cleared ahead of the checks, so a run that returns false leaves no height bins.
  m_aHeightBins.clear();
  StoreSettings(workbook, settings);
  std::vector<CDataColumn*> columns;
  const CDataFrame* frame = FindFrameOfFirstKey(workbook, settings.m_akColumns, columns);
  if (frame == nullptr) {
    return false;
  }
  const std::vector<SRecoveryLevel> levels = GroupByHeight(columns);
  // Also reached when there are columns but none of a type that belongs to a height level.
  if (levels.empty()) {
    return false;
  }
  // Has to follow StoreSettings, which empties this text.
  m_sHeightUnits = GetHeightUnitsText(*frame);
  CFilterCriteria filter(settings.m_FilterCriteria);
  // Switched off on a copy, so the filter's own flag criterion does not take part and the selected
  // flags passed below decide for each column. The stored settings keep the criterion as it was
  // given.
  filter.m_flagCriterion.m_bApply = false;
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDataRecoveryByHeight::Generate", levels.size(),
                                    kDataRecoveryProgressIntervalMs);
  m_aHeightBins.reserve(levels.size());
  for (const SRecoveryLevel& level : levels) {
    CVizadivaDataRecoveryBin bin;
    // Only the level's columns count towards its possible points: 2 columns over 1000 steps make
    // 2000, and 1500 valid values among them give 75 percent.
    CountDataRecoveryBin(*frame, level.m_apColumns, GetColumnIDs(level.m_apColumns), settings.m_aidSelectedFlags,
                         filter, GetReceiver(), bin);
    m_aHeightBins.emplace_back(level.m_fHeight, std::move(bin));
    progress.Step();
  }
  return true;
}

}  // namespace aeolyx_engine_lib
