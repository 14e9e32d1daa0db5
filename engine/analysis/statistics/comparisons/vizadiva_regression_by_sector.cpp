/*
 * Fits one line of Y on X for each direction sector, from a workbook or from a single frame. Both
 * Generate overloads reset the results, look up the three columns, build one segment chain per
 * sector and a base chain of steps to use, and leave the rest to FitSectors. That method
 * intersects each sector with the base, reads the values through a function the overload supplies,
 * and fills the bins in parallel. The text table and the midpoints are read from those bins
 * afterwards.
 */
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "platform/processes.h"

namespace aeolyx_engine_lib {
namespace {

// The frame's data of a key, or null.
const CDataFrame* FindFrameOfKey(const CWorkbook& workbook, const TriKey& key) {
  CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  // The revision is confirmed before its frame is requested, so a key with an unknown dataset or
  // revision ends as null.
  if (dataset == nullptr || !dataset->HasRevision(key.m_sRevisionID)) {
    return nullptr;
  }
  return dataset->GetDataFrame(key.m_sRevisionID);
}

// Tower-shaded data take part in the fits: the shading disturbs one
// sensor, and the line is what rebuilds it.
void IncludeTowerShading(CFilterCriteria& filter, const CDataFrame& frame) {
  const std::string& shading = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading;
  // A frame may have no flag for this purpose; its ID is then empty and the filter stays as it
  // was.
  if (!shading.empty()) {
    filter.m_flagCriterion.IncludeFlag(shading);
  }
}

// Fixed, "," grouping the thousands.
std::string FormatTableNumber(float value, std::int32_t decimals, std::size_t width) {
  // The grouping goes in after the number is formatted, so the commas come on top of the width:
  // 12345.678 with 3 decimals becomes 12,345.678.
  std::string text = utilities::FormatFixed(value, decimals, width);
  utilities::InsertDigitGrouping(text, false);
  return text;
}

}  // namespace

CVizadivaSettingsRegressionBySector::~CVizadivaSettingsRegressionBySector() = default;

CVizadivaRegressionBySectorBin::~CVizadivaRegressionBySectorBin() = default;

// Replaces the whole regression, so nothing of an earlier fit remains. Lists of different lengths
// give an invalid line with count 0.
void CVizadivaRegressionBySectorBin::Calculate(const std::vector<float>& x, const std::vector<float>& y) {
  m_Regression = CRegressionResultsBasic(x, y);
}

CVizadivaRegressionBySector::~CVizadivaRegressionBySector() = default;

// Clears the results only: the settings, labels and titles keep their last values.
void CVizadivaRegressionBySector::Reset() {
  m_aBins.clear();
  m_iTotalCount = 0;
}

std::vector<float> CVizadivaRegressionBySector::GetSectorMidpoints() const {
  std::vector<float> midpoints;
  midpoints.reserve(m_aBins.size());
  for (const CVizadivaRegressionBySectorBin& bin : m_aBins) {
    midpoints.push_back(bin.m_fSectorMidpoint);
  }
  return midpoints;
}

void CVizadivaRegressionBySector::WriteTextTable(callbacks::CTextReport& report) const {
  // The decimals are chosen once from all the midpoints, so the column is uniform: 0 to 355 in
  // steps of 5 needs none, while 0 and 2.5 take two and print as 0.00 and 2.50.
  const std::int32_t decimals = utilities::GetDecimalPlacesForSignificantDigits(GetSectorMidpoints(), 3);
  // Room for one digit, the point and the decimals: 2 decimals give width 4, as in 0.00. Without
  // decimals there is no point, so 1 is enough.
  const std::size_t width = decimals == 0 ? 1 : static_cast<std::size_t>(decimals) + 2;
  report.AddLine("Sector Midpoint (deg)\tIntercept\tSlope\tR2");
  for (const CVizadivaRegressionBySectorBin& bin : m_aBins) {
    const CRegressionResultsBasic& line = bin.m_Regression;
    report.AddLine(FormatTableNumber(bin.m_fSectorMidpoint, decimals, width) + "\t" +
                   FormatTableNumber(line.m_fIntercept, 3, 5) + "\t" + FormatTableNumber(line.m_fSlope, 3, 5) +
                   "\t" + FormatTableNumber(line.m_fR2, 3, 5));
  }
}

void CVizadivaRegressionBySector::SetLabels(const CDataColumn& x, const CDataColumn& y) {
  m_sLabelX = x.GetLabel(false);
  m_sTitleX = m_sLabelX;
  m_sLabelY = y.GetLabel(false);
  m_sTitleY = m_sLabelY;
}

// Shared end of both Generate overloads. It takes the sector count from m_Settings and adds to
// m_iTotalCount, so the caller must have reset the object and stored the settings first. The
// function passed as values is called from several threads at once, each call with its own chain
// and lists.
template <typename FValues>
bool CVizadivaRegressionBySector::FitSectors(const std::vector<CSegmentChain>& sectors, const CSegmentChain& base,
                                             FValues values) {
  // The split gives no sectors for a count beyond 360 (from a damaged
  // file, say) or a direction it cannot read on the grid: no fits then,
  // rather than a bin per requested sector with nothing in it.
  const std::uint64_t count = m_Settings.m_iSectors;
  if (sectors.size() != count) {
    return false;
  }
  // The sectors' fits read the frames alone: they run on every core.
  m_aBins.assign(count, CVizadivaRegressionBySectorBin());
  // The bins already exist at full size, and piece k writes to bin k alone, so the pieces need no
  // lock. The vector must not be resized while they run.
  task_manager::RunPieces(task_manager::g_ThreadPool, count, platform::GetUsableProcessorCount(), [&](std::size_t k) {
    // A copy, because And narrows the chain in place and the caller's sectors are const.
    CSegmentChain chain = sectors[k];
    chain.And(base);
    std::vector<float> x;
    std::vector<float> y;
    values(chain, x, y);
    CVizadivaRegressionBySectorBin& bin = m_aBins[k];
    // Sector k is centred on k times the sector width: with 4 sectors, k = 3 gives 3 * 360 / 4 =
    // 270 degrees.
    bin.m_fSectorMidpoint = static_cast<float>(k) * 360.0f / static_cast<float>(count);
    bin.Calculate(x, y);
  });
  // Summed after the parallel part, so the total needs no synchronisation. Points of sectors
  // without a valid line count too: five points with a constant Y add 5.
  for (const CVizadivaRegressionBySectorBin& bin : m_aBins) {
    m_iTotalCount += bin.m_Regression.m_iCount;
  }
  return true;
}

bool CVizadivaRegressionBySector::Generate(const CWorkbook& workbook,
                                           const CVizadivaSettingsRegressionBySector& settings,
                                           const std::shared_ptr<CSegmentChain>& restriction) {
  // Comes before every check, so each early return leaves no bins and a total of 0.
  Reset();
  m_Settings = settings;
  const CDataColumn* x = workbook.GetDataColumn(settings.m_kColumnX);
  const CDataColumn* y = workbook.GetDataColumn(settings.m_kColumnY);
  const CDataColumn* direction = workbook.GetDataColumn(settings.m_kWDColumn);
  // Zero sectors is refused here, before the split is asked for and before the midpoints divide by
  // the count.
  if (x == nullptr || y == nullptr || direction == nullptr || settings.m_iSectors == 0) {
    return false;
  }
  // The three keys may name different datasets, so each column's frame is looked up separately,
  // and all three must exist before the filter uses them.
  const CDataFrame* frames[] = {FindFrameOfKey(workbook, settings.m_kColumnX),
                                FindFrameOfKey(workbook, settings.m_kColumnY),
                                FindFrameOfKey(workbook, settings.m_kWDColumn)};
  for (const CDataFrame* frame : frames) {
    if (frame == nullptr) {
      return false;
    }
  }
  SetLabels(*x, *y);
  CFilterCriteria filter(workbook);
  // Flag IDs belong to a frame's own flag manager, so the one shared filter takes the shading flag
  // of each frame.
  for (const CDataFrame* frame : frames) {
    IncludeTowerShading(filter, *frame);
  }
  const std::vector<CSegmentChain> sectors =
      GetSegmentChainsBySectorForKey(workbook, settings.m_kWDColumn, filter, settings.m_iSectors, GetReceiver());
  // A given restriction is taken as it stands; the filter then affects only the sector split
  // above. Otherwise the base holds the filtered steps of X and Y together.
  const CSegmentChain base =
      restriction != nullptr
          ? *restriction
          : GetFilteredSegmentChainForKeys(workbook, {settings.m_kColumnX, settings.m_kColumnY}, filter,
                                           GetReceiver());
  // The lambda captures by reference, which is enough because it is used only while FitSectors
  // runs.
  return FitSectors(sectors, base, [&](const CSegmentChain& chain, std::vector<float>& xs, std::vector<float>& ys) {
    // Both columns are requested for the same chain, so their values refer to the same steps. If
    // one is null its list stays empty, and that sector gets no valid line.
    const CDataColumn* resampledX = workbook.GetResampledDataColumn(settings.m_kColumnX, chain);
    const CDataColumn* resampledY = workbook.GetResampledDataColumn(settings.m_kColumnY, chain);
    if (resampledX != nullptr) {
      xs = resampledX->GetValues(chain, false);
    }
    if (resampledY != nullptr) {
      ys = resampledY->GetValues(chain, false);
    }
  });
}

bool CVizadivaRegressionBySector::Generate(const CDataFrame& frame,
                                           const CVizadivaSettingsRegressionBySector& settings,
                                           const CSegmentChain* restriction) {
  Reset();
  m_Settings = settings;
  // Only the column IDs of the keys are used; their dataset and revision parts play no role in
  // this overload.
  const CDataColumn* x = frame.FindColumnByID(settings.m_kColumnX.m_sColumnID);
  const CDataColumn* y = frame.FindColumnByID(settings.m_kColumnY.m_sColumnID);
  const CDataColumn* direction = frame.FindColumnByID(settings.m_kWDColumn.m_sColumnID);
  if (x == nullptr || y == nullptr || direction == nullptr || settings.m_iSectors == 0) {
    return false;
  }
  SetLabels(*x, *y);
  CFilterCriteria filter(frame);
  IncludeTowerShading(filter, frame);
  const std::vector<CSegmentChain> sectors = GetSegmentChainsBySector(
      frame, settings.m_kWDColumn.m_sColumnID, filter, settings.m_iSectors, GetReceiver());
  const CSegmentChain base =
      restriction != nullptr
          ? *restriction
          : GetFilteredSegmentChain(frame, {x->GetID(), y->GetID()}, filter, GetReceiver());
  // All columns share this frame's steps, so X and Y are read directly, without the resampling of
  // the workbook overload. Both pointers were checked for null above.
  return FitSectors(sectors, base, [&](const CSegmentChain& chain, std::vector<float>& xs, std::vector<float>& ys) {
    xs = x->GetValues(chain, false);
    ys = y->GetValues(chain, false);
  });
}

}  // namespace aeolyx_engine_lib
