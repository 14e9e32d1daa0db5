/*
 * Fits, for each division, a table of pair counts by reference bin and target bin plus a
 * least-squares line, and predicts by reading a target value out of the reference's row at a given
 * percentile. Fit also turns the measured targets into a smoothed time series of percentiles, kept
 * in the properties. Apply copies that series, stretches it over the destination's range, fills
 * its gaps with a Markov chain and converts each step's reference and percentile into a value.
 * Both need the data package, and Apply relies on properties that Fit has filled.
 */
#include "engine/editing/mcp_algorithms/mcp_algorithm_matrix.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_properties_matrix.h"
#include "engine/editing/mcp_algorithms/mcp_column_on_grid.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/hash_accumulator.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// A size of zero or less is passed on as an absent width rather than as a width of zero.
CBinSettings BinsOfSize(float size) {
  CBinSettings bins;
  bins.m_fBinWidth = COptionalFloat(size, size > 0.0f);
  return bins;
}

// Null is an accepted answer here: the callers go on without the column, whereas a missing target
// or reference stops Fit.
const CDataColumn* ResolveOptional(const CWorkbook& workbook, const TriKey& key, const ITimeContext& grid,
                                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return IsEmptyKey(key) ? nullptr : workbook.GetResampledDataColumn(key, grid, receiver);
}

}  // namespace

CMCPAlgorithmMatrix::CMCPAlgorithmMatrix()
    : CMCPAlgorithm(MakeDefaultMCPAlgorithmSettings(EMCPAlgorithm::MATRIX_TIME_SERIES)) {
  m_pProperties = std::make_unique<CMCPAlgorithmPropertiesMatrix>(*m_pSettings);
}

std::unique_ptr<CMCPAlgorithm> CMCPAlgorithmMatrix::Clone() const {
  return std::unique_ptr<CMCPAlgorithm>(new CMCPAlgorithmMatrix(*this));
}

const CMCPAlgorithmSettingsMatrix& CMCPAlgorithmMatrix::GetMatrixSettings() const {
  // Static, so that the reference returned stays valid when the settings are of another type.
  static const CMCPAlgorithmSettingsMatrix defaults;
  const auto* matrix = dynamic_cast<const CMCPAlgorithmSettingsMatrix*>(m_pSettings.get());
  return matrix != nullptr ? *matrix : defaults;
}

// Produces both the table and the line, because DrawFromFit falls back on the line wherever the
// table cannot answer.
SMCPMatrixDivisionFit CMCPAlgorithmMatrix::FitDivision(const CMCPDivisionData& data) const {
  const CMCPAlgorithmSettingsMatrix& settings = GetMatrixSettings();
  SMCPMatrixDivisionFit fit;
  CVizadivaStatisticsByTwoBins& table = fit.m_Statistics;
  if (table.GenerateFromValues(data.m_afReference, BinsOfSize(settings.m_fReferenceBinSize),
                               ToCode(EUnit::METRES_PER_SECOND), data.m_afTarget, BinsOfSize(settings.m_fTargetBinSize),
                               ToCode(EUnit::METRES_PER_SECOND), data.m_afTarget, false)) {
    table.m_Primary.m_sLabel = "Reference";
    table.m_Secondary.m_sLabel = "Target";
    // A negative setting is raised to 0 before the conversion to unsigned, which would otherwise
    // turn it into a huge window.
    const auto window = static_cast<std::uint64_t>(std::max(settings.m_iJPDWindow, 0));
    // The window has to span at least three bins and be smaller than the table in both directions:
    // a window of 3 smooths a table of 4 by 5 bins but leaves one of 3 by 5 alone.
    if (window >= 3 && window < table.GetPrimaryBinCount() && window < table.GetSecondaryBinCount()) {
      table.Smooth(window, window);
    }
  }
  fit.m_Line = CRegressionResultsLLS(data.m_afReference, data.m_afTarget);
  return fit;
}

// Walks the cumulative shares of the row that holds the reference until the percentile is used up,
// then interpolates within the target bin reached.
float CMCPAlgorithmMatrix::DrawFromFit(const SMCPMatrixDivisionFit& fit, float reference, float percentile) {
  const CVizadivaStatisticsByTwoBins& table = fit.m_Statistics;
  const std::vector<float>& edges = table.m_Primary.m_afEdges;
  const std::vector<float>& targetEdges = table.m_Secondary.m_afEdges;
  const float line = fit.m_Line.m_fSlope * reference + fit.m_Line.m_fIntercept;
  const std::size_t rows = table.GetPrimaryBinCount();
  const std::size_t bins = table.GetSecondaryBinCount();
  // The row needs the first two reference edges for its width, and the interpolation reads the
  // upper edge of the last target bin, hence one edge more than there are bins.
  if (edges.size() < 2 || rows == 0 || bins == 0 || targetEdges.size() < bins + 1) {
    return line;
  }
  // The first bin's width stands for all of them, so the reference bins have to be equally wide.
  // With edges from 1 in steps of 1, a reference of 3.7 gives 2.7 and so row 2.
  const double position = std::trunc((static_cast<double>(reference) - edges[0]) / (edges[1] - edges[0]));
  // Written as a negation so that a position that is not a number, for which every comparison is
  // false, also takes the line.
  if (!(position >= 0.0) || position >= static_cast<double>(rows)) {
    return line;
  }
  const auto row = static_cast<std::size_t>(position);
  // The index one past the last target bin addresses the total of the row.
  const std::uint64_t total = table.GetStatistics(row, bins).m_nCount;
  if (total < kFewestPairsInRow) {
    return line;
  }
  float p = percentile;
  std::size_t j = 0;
  float share = 0.0f;
  for (;; ++j) {
    share = static_cast<float>(table.GetStatistics(row, j).m_nCount) / static_cast<float>(total);
    // With counts 2, 5 and 3 and target edges 4, 5, 6 and 7, percentile 0.45 passes the first
    // bin's 0.2 and stops in the second with 0.25 left. That is half of its share of 0.5, so the
    // result is 5.5. The test for the last bin keeps a percentile of 1, or a rounding remainder,
    // from running past the table.
    if (p < share || j + 1 == bins) {
      break;
    }
    p -= share;
  }
  const float lower = targetEdges[j];
  // The walk can end in a last bin that is empty; its lower edge is then returned instead of
  // dividing by zero.
  return share > 0.0f ? lower + p / share * (targetEdges[j + 1] - lower) : lower;
}

// Both the percentile series and the drawing of values choose their table here, so the two
// directions follow the same rule. A division with too few pairs, or one that is no cell, takes
// the overall fit.
const SMCPMatrixDivisionFit& CMCPAlgorithmMatrix::GetEntry(const CMCPAlgorithmPropertiesMatrix& properties,
                                                           const CMCPDivision& division) const {
  const bool thin =
      !properties.HoldsOwnRelation(division, GetAlgorithmType(), m_pSettings->m_nMinimumTimeStepsPerDivision);
  return thin || !division.IsCell() ? properties.GetOverallFit() : properties.GetFitFor(division);
}

float CMCPAlgorithmMatrix::DrawValue(const CMCPAlgorithmPropertiesMatrix& properties, float reference, float direction,
                                     const SDateTime& time, float percentile) const {
  // The reference also stands in for the target, which is not known when predicting.
  return DrawFromFit(GetEntry(properties, m_pSettings->GetDivision(reference, reference, direction, time)), reference,
                     percentile);
}

// Derived from the settings alone, so that repeated predictions with unchanged settings start the
// gap filling from the same seed.
std::int32_t CMCPAlgorithmMatrix::GetPredictionSeed() const {
  CHashAccumulator hash;
  m_pSettings->AddToHash(hash);
  m_pSettings->AddToHash(hash);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash.GetValue() & 0xffffffffu));
}

bool CMCPAlgorithmMatrix::Fit(const CWorkbook& workbook, CMCPAlgorithmProperties& properties,
                              const CSegmentChain& chain) {
  auto* matrix = dynamic_cast<CMCPAlgorithmPropertiesMatrix*>(&properties);
  if (matrix == nullptr || !m_pDataPackage) {
    return false;
  }
  const CMCPDataPackage& package = *m_pDataPackage;
  const CDataColumn* target = workbook.GetResampledDataColumn(package.m_kTarget, chain, GetReceiver());
  const CDataColumn* reference = workbook.GetResampledDataColumn(package.m_kReference, chain, GetReceiver());
  if (target == nullptr || reference == nullptr) {
    return false;
  }
  const CDataColumn* direction = ResolveOptional(workbook, package.m_kReferenceDirection, chain, GetReceiver());
  // A clone, because the number of sectors may be changed for this fit while the algorithm's own
  // settings have to stay as they are.
  const std::unique_ptr<CMCPAlgorithmSettings> settings = m_pSettings->Clone();
  if (direction == nullptr) {
    // Without a direction column each step counts as direction 0, so further sectors would stay
    // empty.
    settings->m_nDirectionSectors = 1;
  }
  // Discards what an earlier fit left in the properties, so the units are set only afterwards.
  // From here on the old content is gone, even if the empty chain below makes the method return
  // false.
  matrix->Assign(CMCPAlgorithmPropertiesMatrix(*settings));
  matrix->SetUnits(reference->GetUnits().m_iUnits, target->GetUnits().m_iUnits);
  if (chain.GetNumberOfTimeSteps() <= 0) {
    return false;
  }

  const CMCPColumnOnGrid x(target, chain);
  const CMCPColumnOnGrid r(reference, chain);
  const CMCPColumnOnGrid d(direction, chain);
  std::vector<std::int64_t> steps = chain.GetTimeStepIndices();
  if (HasBootstrapSeed()) {
    // Each bootstrap fit draws its own sample of the concurrent steps, so
    // that the spread of the fits shows.
    std::vector<std::int64_t> drawn;
    drawn.reserve(steps.size());
    // The drawn numbers are positions in the list of steps, not time step indices, and have to be
    // looked up in it.
    for (const std::int64_t position : DrawSampleIndices(static_cast<std::int64_t>(steps.size()))) {
      drawn.push_back(steps[static_cast<std::size_t>(position)]);
    }
    steps.swap(drawn);
  }
  for (const std::int64_t i : steps) {
    const float xv = x(i);
    const float rv = r(i);
    if (IsUnusableValue(xv) || IsUnusableValue(rv)) {
      continue;
    }
    const float dv = d.IsPresent() ? d(i) : 0.0f;
    // Mind the order: the division takes the target first and then the reference, the data point
    // the reverse.
    matrix->AddDataPoint(settings->GetDivision(xv, rv, dv, chain.GetRecordCentreTime(i)), rv, xv);
  }
  // The range comes from the package's statistics rather than from the pairs just added, so a
  // bootstrap draw does not alter it.
  const CStatsDataColumn& stats = m_pDataPackage->GetReferenceStats(workbook);
  matrix->SetReferenceRange(stats.m_fMin, stats.m_fMax);
  for (const CMCPDivision& key : matrix->GetFitKeys()) {
    // The below-cutoff key of all data gets no fit, since GetEntry sends whatever is not a cell to
    // the overall fit.
    if (key.IsCell() || !key.m_bBelowCutoff) {
      matrix->SetFit(key, FitDivision(matrix->GetDivisionData(key)));
    }
  }
  // Has to follow the loop above, as it reads the finished tables. It gets the chain and not the
  // drawn steps, so a bootstrap fit still covers the full concurrent period.
  BuildPercentileSeries(workbook, *matrix, *settings, chain);
  return true;
}

void CMCPAlgorithmMatrix::BuildPercentileSeries(const CWorkbook& workbook, CMCPAlgorithmPropertiesMatrix& properties,
                                                const CMCPAlgorithmSettings& settings,
                                                const CSegmentChain& chain) const {
  const CMCPDataPackage& package = *m_pDataPackage;
  // The column as stored is needed for the flags of its frame in the smoothing; the percentiles
  // themselves come from the resampled one.
  const CDataColumn* measured = workbook.GetDataColumn(package.m_kTarget);
  const CDataColumn* target = workbook.GetResampledDataColumn(package.m_kTarget, chain, GetReceiver());
  const CDataColumn* reference = workbook.GetResampledDataColumn(package.m_kReference, chain, GetReceiver());
  if (measured == nullptr || measured->GetDataFrame() == nullptr || target == nullptr || reference == nullptr) {
    return;
  }
  const CDataColumn* direction = ResolveOptional(workbook, package.m_kReferenceDirection, chain, GetReceiver());
  // The column looked up below has to be prepared first.
  properties.PrepareOutputColumn(*target);
  CDataFrame& output = properties.GetOutputFrameForWriting();
  CDataColumn* percentiles = output.FindColumnByID(properties.GetOutputColumnID());
  if (percentiles == nullptr || !date_time_functions::AreTimeContextsCompatible(chain, output)) {
    return;
  }
  const CMCPColumnOnGrid x(target, chain);
  const CMCPColumnOnGrid r(reference, chain);
  const CMCPColumnOnGrid d(direction, chain);
  // Turns a step index of the chain into a position in the output frame, which is meaningful only
  // because the two grids were found compatible.
  const std::int64_t shift = date_time_functions::GetTimeStepOffset(chain, output);
  {
    // The enclosing block ends both changers before the column is read and smoothed below.
    CDataFrameChangerComplete frameChanger(output);
    CDataColumnChangerForSettingDataPoints columnChanger(*percentiles);
    std::vector<float>& values = columnChanger.GetValues();
    const auto size = static_cast<std::int64_t>(values.size());
    for (const std::int64_t i : chain.GetTimeStepIndices()) {
      const float u = x(i);
      const float v = r(i);
      const std::int64_t at = i + shift;
      if (IsUnusableValue(u) || IsUnusableValue(v) || at < 0 || at >= size) {
        continue;
      }
      const float w = d.IsPresent() ? d(i) : 0.0f;
      // The reference is passed for the target too, although the target is known here, so that the
      // division is the one DrawValue will choose at prediction.
      const CMCPDivision division = settings.GetDivision(v, v, w, chain.GetRecordCentreTime(i));
      // The share of the reference's row that lies up to the measured target; DrawFromFit goes the
      // other way, from share to target.
      values[static_cast<std::size_t>(at)] = GetEntry(properties, division).m_Statistics.GetCumulativeFraction(v, u);
    }
  }
  // A window of fewer than three steps leaves the series as it is.
  const std::vector<float> fitted = percentiles->GetValues();
  // The values were copied just before, since the smoothing overwrites them and the loop at the
  // end needs to know which steps were missing.
  if (!percentiles->SmoothByMovingAverage(CFilterCriterionFlag(*measured->GetDataFrame()),
                                          GetMatrixSettings().m_fMovingAverageWindowHours)) {
    return;
  }
  // The smoothing reaches half a window into the steps around each run
  // that hold no percentile, with means of ever fewer steps down to one
  // unsmoothed value. Those steps are the chain's to fill: left in, the
  // record's last ones are states the smoothed series never passes
  // through, from which the chain leads nowhere else, and a period filled
  // after them keeps the level of a single raw percentile.
  CDataColumnChangerForSettingDataPoints changer(*percentiles);
  std::vector<float>& smoothed = changer.GetValues();
  for (std::size_t i = 0; i < smoothed.size() && i < fitted.size(); ++i) {
    if (fitted[i] == MissingValue) {
      smoothed[i] = MissingValue;
    }
  }
}

void CMCPAlgorithmMatrix::Apply(ApplyResult& result, const CWorkbook& workbook,
                                const CMCPAlgorithmProperties& properties, const CSegmentChain& chain,
                                CDataFrame& destination, const std::string& columnID, bool mark) const {
  // Set before the checks, so that an early return reports failure; only the end of the method
  // sets 0.
  result.m_iStatus = 3;
  result.m_nProcessed = 0;
  const auto* matrix = dynamic_cast<const CMCPAlgorithmPropertiesMatrix*>(&properties);
  if (!m_pDataPackage || matrix == nullptr || workbook.GetDataColumn(m_pDataPackage->m_kTarget) == nullptr ||
      workbook.GetDataColumn(m_pDataPackage->m_kReference) == nullptr ||
      destination.FindColumnByID(columnID) == nullptr) {
    return;
  }
  // The percentiles over the destination's whole range: the fitted ones,
  // and the chain's missing steps filled by the Markov chain of the fitted
  // series without its month-by-hour profile, which the filled steps then
  // take back: the relation's diurnal and seasonal cycle lives in it.
  CDataFrame scratch;
  const std::string& percentileID = matrix->GetOutputColumnID();
  const bool hasSeries =
      matrix->GetOutputFrame().FindColumnByID(percentileID) != nullptr && matrix->GetOutputFrame().GetTimeStep() > 0;
  if (hasSeries) {
    {
      // The filling works on a copy, because the properties are constant here and have to keep the
      // fitted series for later calls.
      CDataFrameChangerMCP assign(scratch);
      assign.AssignDataFrame(matrix->GetOutputFrame());
    }
    {
      CDataFrameChangerComplete extend(scratch);
      extend.ExtendToStartDate(destination.GetStart());
      extend.ExtendToEndDate(destination.GetEnd());
    }
  }
  // Looked up only after the frame has been stretched to the destination's range.
  const CDataColumn* series = hasSeries ? scratch.FindColumnByID(percentileID) : nullptr;
  if (series != nullptr && date_time_functions::AreTimeContextsCompatible(chain, scratch)) {
    const std::int64_t offset = date_time_functions::GetTimeStepOffset(chain, scratch);
    const std::vector<float>& values = series->GetValues();
    CSegmentChain gaps(scratch);
    for (const std::int64_t i : chain.GetTimeStepIndices()) {
      const std::int64_t at = i + offset;
      if (at >= 0 && at < static_cast<std::int64_t>(values.size()) &&
          values[static_cast<std::size_t>(at)] == MissingValue) {
        // Only steps of the chain count as gaps; missing percentiles elsewhere in the stretched
        // frame are not requested.
        gaps.AddTimeStep(at);
      }
    }
    std::int32_t seed = GetPredictionSeed();
    CDataFrameChangerReconstruction changer(scratch);
    SReconstructionResultsIntraDataset record;
    CWorkhorseReconstruction::FillGapsMarkovBased(changer, percentileID, gaps, record, seed);
  }

  const CMCPDataPackage& package = *m_pDataPackage;
  const CMCPColumnOnGrid r(workbook.GetResampledDataColumn(package.m_kReference, chain, GetReceiver()), chain);
  const CMCPColumnOnGrid d(ResolveOptional(workbook, package.m_kReferenceDirection, chain, GetReceiver()), chain);
  // Created after the filling, so that it reads the completed series.
  const CMCPColumnOnGrid p(series, chain);
  const std::int64_t shift = date_time_functions::ConvertTimeStepIndex(destination, chain, 0).value_or(0);
  // Copied for the chain's time grid and then emptied, to collect just the steps that receive a
  // value.
  CSegmentChain written(chain);
  written.Clear();
  {
    CDataFrameChangerComplete frameChanger(destination);
    {
      // The pointer can be dereferenced because the checks at the top have already found this
      // column in the destination.
      CDataColumnChangerForSettingDataPoints columnChanger(*frameChanger.GetColumn(columnID));
      std::vector<float>& values = columnChanger.GetValues();
      const auto size = static_cast<std::int64_t>(values.size());
      for (const std::int64_t i : chain.GetTimeStepIndices()) {
        const float reference = r(i);
        const std::int64_t at = i + shift;
        // A step without a usable reference keeps whatever value the destination holds, and is
        // neither counted nor flagged.
        if (IsUnusableValue(reference) || at < 0 || at >= size) {
          continue;
        }
        const float stored = p(i);
        // The clamp keeps the share within the table. An unusable percentile becomes 0, for which
        // the walk in DrawFromFit passes empty bins and yields the lower edge of the first filled
        // one.
        const float percentile = IsUnusableValue(stored) ? 0.0f : std::clamp(stored, 0.0f, 1.0f);
        const float direction = d.IsPresent() ? d(i) : 0.0f;
        values[static_cast<std::size_t>(at)] =
            package.ApplyLimits(DrawValue(*matrix, reference, direction, chain.GetRecordCentreTime(i), percentile));
        // Records the index on the chain's grid, not the shifted position, because the collected
        // chain uses that grid.
        written.AddTimeStep(i);
        ++result.m_nProcessed;
      }
    }
    if (mark) {
      // Runs after the column changer's block has closed but while the frame changer is still
      // open.
      frameChanger.FlagColumn(columnID, destination.GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData,
                              written, true);
    }
  }
  result.m_iStatus = 0;
}

}  // namespace aeolyx_engine_lib
