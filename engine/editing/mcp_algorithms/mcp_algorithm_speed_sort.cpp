#include "engine/editing/mcp_algorithms/mcp_algorithm_speed_sort.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/editing/mcp_algorithms/mcp_column_on_grid.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kSectorSpreadingSeed = -3821;

// The sector of a direction, north centred on sector 0; 360 up to 360.001
// and every other direction outside [0, 360) count as north.
std::int32_t GetSpeedSortSector(float direction, std::uint64_t sectors) {
  if (sectors == 0 || !(direction >= 0.0f && direction < 360.0f)) {
    return 0;
  }
  const float width = 360.0f / static_cast<float>(sectors);
  float shifted = direction + width / 2.0f;
  if (shifted >= 360.0f) {
    shifted -= 360.0f;
  }
  return static_cast<std::int32_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(shifted / width), sectors - 1));
}

// A list of all data sorted, and the sorted lists of its cells.
struct SSortedByCell {
  SSortedByCell(const std::vector<float>& values, const std::vector<std::uint32_t>& cellOfValue, std::size_t cells)
      : m_afAll(values), m_aCells(cells) {
    std::vector<std::uint32_t> tags(cellOfValue);
    utilities::SortAscendingWithTags(m_afAll, tags);
    std::vector<std::size_t> counts(cells + 1, 0);
    for (const std::uint32_t cell : tags) {
      ++counts[cell];
    }
    for (std::size_t cell = 0; cell < cells; ++cell) {
      m_aCells[cell].reserve(counts[cell]);
    }
    for (std::size_t j = 0; j < m_afAll.size(); ++j) {
      if (tags[j] < cells) {
        m_aCells[tags[j]].push_back(m_afAll[j]);
      }
    }
  }

  std::vector<float> m_afAll;
  std::vector<std::vector<float>> m_aCells;
};

double CoDeviation(const std::vector<float>& a, const std::vector<float>& b) {
  return static_cast<double>(utilities::GetCovarianceSum(a, b));
}

}  // namespace

CMCPAlgorithmSpeedSort::CMCPAlgorithmSpeedSort()
    : CMCPAlgorithmSimpleCurveFit(MakeDefaultMCPAlgorithmSettings(EMCPAlgorithm::SPEEDSORT)) {
  m_pProperties = std::make_unique<CMCPAlgorithmPropertiesSpeedSort>(*m_pSettings);
}

std::unique_ptr<CMCPAlgorithm> CMCPAlgorithmSpeedSort::Clone() const {
  return std::unique_ptr<CMCPAlgorithm>(new CMCPAlgorithmSpeedSort(*this));
}

bool CMCPAlgorithmSpeedSort::Fit(const CWorkbook& workbook, CMCPAlgorithmProperties& properties,
                                 const CSegmentChain& chain) {
  PrepareProperties(properties);
  if (chain.IsEmpty() || !m_pDataPackage) {
    return false;
  }
  const CDataColumn* direction =
      IsEmptyKey(m_pDataPackage->m_kReferenceDirection)
          ? nullptr
          : workbook.GetResampledDataColumn(m_pDataPackage->m_kReferenceDirection, chain, GetReceiver());
  const CDataColumn* reference = workbook.GetResampledDataColumn(m_pDataPackage->m_kReference, chain, GetReceiver());
  const CDataColumn* target = workbook.GetResampledDataColumn(m_pDataPackage->m_kTarget, chain, GetReceiver());
  if (reference == nullptr || target == nullptr) {
    return false;
  }
  properties.SetUnits(reference->GetUnits().m_iUnits, target->GetUnits().m_iUnits);
  const auto* settings = dynamic_cast<const CMCPAlgorithmSettingsSpeedSort*>(m_pSettings.get());
  const float transition = settings != nullptr ? settings->m_fTransitionSpeed : 1.0f;
  const std::uint64_t sectors = m_pSettings->m_nDirectionSectors;

  const CMCPColumnOnGrid x(target, chain);
  const CMCPColumnOnGrid r(reference, chain);
  const CMCPColumnOnGrid d(direction, chain);
  std::int32_t state = kSectorSpreadingSeed;
  const std::size_t cells = properties.GetNumberOfSectorDivisions() * properties.GetNumberOfYearDivisions() *
                            properties.GetNumberOfTimeOfDayDivisions();
  // The cell of each pair of all data (`cells` for none), for the sorts.
  std::vector<std::uint32_t> cellOfPair;
  const auto steps = static_cast<std::size_t>(std::max<std::int64_t>(chain.GetNumberOfTimeSteps(), 0));
  cellOfPair.reserve(steps);
  properties.Reserve(steps);
  ForEachFitStep(chain, [&](std::int64_t i, std::int32_t year, std::int32_t timeOfDay) {
    const float targetValue = x(i);
    const float referenceValue = r(i);
    if (IsUnusableValue(targetValue) || IsUnusableValue(referenceValue)) {
      return;
    }
    std::int32_t sector = 0;
    if (d.IsPresent() && sectors > 0) {
      sector = referenceValue >= transition
                   ? GetSpeedSortSector(d(i), sectors)
                   : utilities::GetRandomInteger(0, static_cast<std::int32_t>(sectors) - 1, state);
    }
    const CMCPDivision division(sectors, sector, year, timeOfDay, false);
    cellOfPair.push_back(static_cast<std::uint32_t>(properties.FindCell(division).value_or(cells)));
    properties.AddDataPoint(division, referenceValue, targetValue);
  });
  const CStatsDataColumn& stats = m_pDataPackage->GetReferenceStats(workbook);
  properties.SetReferenceRange(stats.m_fMin, stats.m_fMax);
  auto* sorted = dynamic_cast<CMCPAlgorithmPropertiesSpeedSort*>(&properties);
  if (sorted == nullptr) {
    return true;
  }
  // Each list of all data sorted once; the cells' sorted lists follow from
  // it, as the sort carries each value's cell.
  const CMCPDivisionData& all = properties.GetOverallData();
  SSortedByCell references(all.m_afReference, cellOfPair, cells);
  SSortedByCell targets(all.m_afTarget, cellOfPair, cells);
  for (const CMCPDivision& key : properties.GetFitKeys()) {
    CMCPCurveFitSS* fit = key.m_bBelowCutoff ? nullptr : sorted->FindFitOfKey(key);
    if (fit == nullptr) {
      continue;
    }
    const std::optional<std::size_t> cell = properties.FindCell(key);
    float transitionOfKey = 0.0f;
    const CRegressionResultsBasic line =
        FitSortedCurve(cell ? targets.m_aCells[*cell] : targets.m_afAll,
                       cell ? references.m_aCells[*cell] : references.m_afAll, properties.GetDivisionData(key),
                       transitionOfKey);
    fit->SetUpperLine(line);
    fit->SetTransitionSpeed(transitionOfKey);
  }
  sorted->UpdateWeightedR2();
  return true;
}

CRegressionResultsBasic CMCPAlgorithmSpeedSort::FitDivisionCurve(const CMCPDivisionData& data,
                                                                 float& transition) const {
  std::vector<float> ts = data.m_afTarget;
  std::vector<float> rs = data.m_afReference;
  std::sort(ts.begin(), ts.end());
  std::sort(rs.begin(), rs.end());
  return FitSortedCurve(ts, rs, data, transition);
}

CRegressionResultsBasic CMCPAlgorithmSpeedSort::FitSortedCurve(const std::vector<float>& ts,
                                                               const std::vector<float>& rs,
                                                               const CMCPDivisionData& data, float& transition) {
  const std::size_t n = std::min(ts.size(), rs.size());
  transition = GetSpeedSortLowSpeedEnd(rs);
  const auto lower = static_cast<std::size_t>(std::upper_bound(rs.begin(), rs.begin() + static_cast<std::ptrdiff_t>(n),
                                                               transition) -
                                              rs.begin());
  const std::size_t upper = n - lower;
  const double spread = CoDeviation(rs, rs) * CoDeviation(ts, ts);
  const double correlation = spread > 0.0 ? CoDeviation(rs, ts) / std::sqrt(spread) : 0.0;
  double sumR = 0.0;
  double sumT = 0.0;
  for (std::size_t j = lower; j < n; ++j) {
    sumR += rs[j];
    sumT += ts[j];
  }
  const double meanR = upper > 0 ? sumR / static_cast<double>(upper) : 0.0;
  const double meanT = upper > 0 ? sumT / static_cast<double>(upper) : 0.0;
  const double o = std::sqrt(meanT * meanT + meanR * meanR);
  std::vector<float> along;
  std::vector<float> across;
  if (o != 0.0 && upper > 0) {
    along.reserve(upper);
    across.reserve(upper);
    for (std::size_t j = lower; j < n; ++j) {
      along.push_back(static_cast<float>((ts[j] * meanT + rs[j] * meanR) / o));
      across.push_back(static_cast<float>((ts[j] * meanR - rs[j] * meanT) / o));
    }
  }
  const auto threshold = static_cast<std::size_t>(std::trunc((1.0 - correlation) * 300.0 + 20.0));
  CRegressionResultsBasic line;
  if (GetMCPRelationOutcome(EMCPAlgorithm::SPEEDSORT, upper, kNoLeastPerDivision).IsMade()) {
    line = CRegressionResultsLLS(along, across,
                                 upper > threshold ? CRegressionResultsLLS::WITH_INTERCEPT
                                                   : CRegressionResultsLLS::THROUGH_ORIGIN);
    const double s = line.m_fSlope;
    const double c = line.m_fIntercept;
    const double a = meanR - s * meanT;
    if (a != 0.0 && o != 0.0) {
      const double slope = (s * meanR + meanT) / a;
      line.m_fSlope = static_cast<float>(slope);
      line.m_fIntercept = static_cast<float>((slope * meanT + meanR) * c / o);
    }
  } else {
    line.m_fSlope = 1.0f;
    line.m_fIntercept = 0.0f;
  }
  // The curve alone, as a prediction without a division evaluates it.
  CMCPCurveFitSS curve;
  curve.SetUpperLine(line);
  curve.SetTransitionSpeed(transition);
  std::vector<float> predictions;
  predictions.reserve(data.m_afReference.size());
  for (const float reference : data.m_afReference) {
    predictions.push_back(curve.Evaluate(reference));
  }
  line.m_fR2 = utilities::GetCoefficientOfDetermination(data.m_afTarget, predictions);
  return line;
}

void CMCPAlgorithmSpeedSort::FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const {
  auto* sorted = dynamic_cast<CMCPAlgorithmPropertiesSpeedSort*>(&properties);
  CMCPCurveFitSS* fit = sorted != nullptr ? sorted->FindFitOfKey(division) : nullptr;
  if (fit == nullptr) {
    return;
  }
  float transition = 0.0f;
  const CRegressionResultsBasic line = FitDivisionCurve(properties.GetDivisionData(division), transition);
  fit->SetUpperLine(line);
  fit->SetTransitionSpeed(transition);
  sorted->UpdateWeightedR2();
}

float CMCPAlgorithmSpeedSort::PredictInDivision(const CMCPAlgorithmProperties& properties, float reference,
                                    float /*direction*/, const CMCPDivision& division) const {
  const auto& sorted = static_cast<const CMCPAlgorithmPropertiesSpeedSort&>(properties);
  return sorted.GetFitFor(division).Evaluate(reference);
}

}  // namespace aeolyx_engine_lib
