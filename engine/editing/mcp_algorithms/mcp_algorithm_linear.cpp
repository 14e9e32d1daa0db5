/*
 * Fits a straight line or a constant angular offset to the pairs of each division and predicts
 * target values from the stored fits. Fitting reads a division's lists from the properties object
 * and puts the result back there. Prediction only reads those results, one value at a time or, for
 * lines, through a predictor that copied them beforehand, so a fit has to come first. The line
 * methods share the storing and evaluating and differ in how they compute the line. The offset
 * method may narrow the time steps before the generic fit runs.
 */
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Holds copies of the lines, taken at construction, so that the loop over the steps needs no
// lookup of a division. A later refit of the properties does not reach an existing predictor.
class CLinearPredictor final : public IMCPStepPredictor {
 public:
  CLinearPredictor(const CMCPAlgorithmPropertiesLinear& properties, const std::vector<CMCPDivision>& divisions) {
    m_afSlopes.reserve(divisions.size());
    m_afIntercepts.reserve(divisions.size());
    for (const CMCPDivision& division : divisions) {
      const CRegressionResultsBasic& line = properties.GetFitFor(division).m_regression;
      // The position in the list of divisions becomes the key of the step, so both vectors have to
      // be filled in that order.
      m_afSlopes.push_back(line.m_fSlope);
      m_afIntercepts.push_back(line.m_fIntercept);
    }
  }
  // As CMCPCurveFitLinear::Evaluate.
  void Predict(const SMCPPredictionStep* steps, std::size_t count, float* predictions) const override {
    for (std::size_t j = 0; j < count; ++j) {
      // The key is not checked against the vectors: it has to be below the number of divisions
      // given to the constructor.
      const std::uint32_t key = steps[j].m_iKey;
      // With slope 1.1 and intercept 0.5, a reference of 8 gives 9.3.
      predictions[j] = m_afSlopes[key] * steps[j].m_fReference + m_afIntercepts[key];
    }
  }

 private:
  std::vector<float> m_afSlopes;
  std::vector<float> m_afIntercepts;
};

}  // namespace

// ---- Linear ----

CMCPAlgorithmLinear::CMCPAlgorithmLinear(EMCPAlgorithm algorithm)
    : CMCPAlgorithmSimpleCurveFit(MakeDefaultMCPAlgorithmSettings(algorithm)) {
  m_pProperties = std::make_unique<CMCPAlgorithmPropertiesLinear>(*m_pSettings);
}

// A key below the cutoff is forced through the origin whatever the settings say. If the settings
// are not of the linear type the cast gives null, and the mark of the key alone decides.
bool CMCPAlgorithmLinear::IsThroughOrigin(const CMCPDivision& division) const {
  const auto* linear = dynamic_cast<const CMCPAlgorithmSettingsLinear*>(m_pSettings.get());
  return division.m_bBelowCutoff || (linear != nullptr && linear->m_bForceZeroIntercept);
}

// The virtual FitDivisionCurve supplies the line, so a derived class only has to provide that
// calculation. Properties of another type are left untouched.
void CMCPAlgorithmLinear::FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const {
  if (auto* linear = dynamic_cast<CMCPAlgorithmPropertiesLinear*>(&properties)) {
    linear->SetFit(division, FitDivisionCurve(properties.GetDivisionData(division), division));
  }
}

float CMCPAlgorithmLinear::PredictInDivision(const CMCPAlgorithmProperties& properties, float reference,
                                             float /*direction*/, const CMCPDivision& division) const {
  // The cast is unchecked, unlike the one in FitDivision: the caller has to pass properties of the
  // linear type.
  const auto& linear = static_cast<const CMCPAlgorithmPropertiesLinear&>(properties);
  return linear.GetFitFor(division).Evaluate(reference);
}

std::unique_ptr<IMCPStepPredictor> CMCPAlgorithmLinear::MakeStepPredictor(
    const CMCPAlgorithmProperties& properties, const std::vector<CMCPDivision>& divisions) const {
  return std::make_unique<CLinearPredictor>(static_cast<const CMCPAlgorithmPropertiesLinear&>(properties), divisions);
}

std::unique_ptr<CMCPAlgorithm> CMCPAlgorithmLinearLeastSquares::Clone() const {
  return std::unique_ptr<CMCPAlgorithm>(new CMCPAlgorithmLinearLeastSquares(*this));
}

// Cells are fitted from their own pairs. The remaining keys share one set of sums, which saves a
// second pass over the longest lists.
void CMCPAlgorithmLinearLeastSquares::FitDivisions(CMCPAlgorithmProperties& properties) {
  auto* linear = dynamic_cast<CMCPAlgorithmPropertiesLinear*>(&properties);
  if (linear == nullptr) {
    return;
  }
  // Both keys of all data (with and without the below-cutoff mark) from
  // one pass over its pairs.
  const CMCPDivisionData& all = properties.GetOverallData();
  const SLeastSquaresSums sums = SumLeastSquaresPairs(all.m_afReference, all.m_afTarget);
  for (const CMCPDivision& key : properties.GetFitKeys()) {
    if (key.IsCell()) {
      FitDivision(properties, key);
    } else {
      // The sums do not depend on the constraint, so both the free line and the line through the
      // origin can be derived from them.
      linear->SetFit(key, LeastSquaresFromSums(sums, IsThroughOrigin(key)));
    }
  }
}

CRegressionResultsBasic CMCPAlgorithmLinearLeastSquares::FitDivisionCurve(const CMCPDivisionData& data,
                                                                          const CMCPDivision& division) const {
  // Lists of different lengths cannot be paired, so they give a default result instead of a line
  // over the shorter length.
  if (data.m_afReference.size() != data.m_afTarget.size()) {
    return CRegressionResultsBasic();
  }
  return LeastSquaresFromSums(SumLeastSquaresPairs(data.m_afReference, data.m_afTarget), IsThroughOrigin(division));
}

std::unique_ptr<CMCPAlgorithm> CMCPAlgorithmLinearOrthogonal::Clone() const {
  return std::unique_ptr<CMCPAlgorithm>(new CMCPAlgorithmLinearOrthogonal(*this));
}

CRegressionResultsBasic CMCPAlgorithmLinearOrthogonal::FitDivisionCurve(const CMCPDivisionData& data,
                                                                        const CMCPDivision& division) const {
  const std::vector<float>& x = data.m_afReference;
  const std::vector<float>& y = data.m_afTarget;
  if (!IsThroughOrigin(division)) {
    // Without the constraint the two-list constructor does the whole fit. The code below handles
    // only the line through the origin, and leaves the intercept at its default.
    return CRegressionResultsBasic(x, y);
  }
  CRegressionResultsBasic line;
  if (x.size() != y.size()) {
    return line;
  }
  line.m_iCount = x.size();
  double sxy = 0.0;
  double d = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // Each product is formed in double, because float products would lose digits that matter in a
    // long sum and in the difference of two nearly equal squares.
    sxy += static_cast<double>(x[i]) * y[i];
    d += static_cast<double>(x[i]) * x[i] - static_cast<double>(y[i]) * y[i];
  }
  // Guards the division below. Empty lists end here too, as both sums are still zero, and the line
  // returned keeps its count but is not marked valid.
  if (sxy == 0.0) {
    return line;
  }
  // For the pairs (1, 2) and (2, 4), sxy is 10 and d is -15, so h is -0.75 and the slope is 1.25 +
  // 0.75 = 2.
  const double h = d / (2.0 * sxy);
  line.m_fSlope = static_cast<float>(std::sqrt(h * h + 1.0) - h);
  // Uses the slope already rounded to float, so the figure describes the line that predictions
  // will use.
  line.m_fR2 = utilities::GetProportionalFitCoefficientOfDetermination(line.m_fSlope, x, y, utilities::GetMean(y));
  line.m_bValid = true;
  return line;
}

// ---- Constant offset ----

CMCPAlgorithmConstantOffset::CMCPAlgorithmConstantOffset()
    : CMCPAlgorithmSimpleCurveFit(MakeDefaultMCPAlgorithmSettings(EMCPAlgorithm::CONSTANT_OFFSET)) {
  m_pProperties = std::make_unique<CMCPAlgorithmPropertiesConstantOffset>(*m_pSettings);
}

std::unique_ptr<CMCPAlgorithm> CMCPAlgorithmConstantOffset::Clone() const {
  return std::unique_ptr<CMCPAlgorithm>(new CMCPAlgorithmConstantOffset(*this));
}

bool CMCPAlgorithmConstantOffset::Fit(const CWorkbook& workbook, CMCPAlgorithmProperties& properties,
                                      const CSegmentChain& chain) {
  // A copy, so that the caller's chain keeps its steps when the speed filter narrows this one.
  CSegmentChain restricted(chain);
  const auto* settings = dynamic_cast<const CMCPAlgorithmSettingsConstantOffset*>(m_pSettings.get());
  if (settings != nullptr && settings->m_bUseMinimumSpeed) {
    const CDataColumn* reference =
        m_pDataPackage ? workbook.GetResampledDataColumn(m_pDataPackage->m_kReference, chain, GetReceiver()) : nullptr;
    if (reference == nullptr || reference->GetDataFrame() == nullptr) {
      return false;
    }
    const CDataFrame& frame = *reference->GetDataFrame();
    // Any other kind of reference column skips the filter, and the fit then uses the whole chain.
    // The same happens when no speed column is found below.
    if (reference->GetMeasurementType() == EMeasurementType::WD &&
        reference->GetSubtype() == ToCode(EMeasurementSubtype::MEAN)) {
      const CDataColumn* speed = reference->GetAssociatedColumn();
      if (speed == nullptr) {
        speed = CDataFrameQuery(&frame).FindColumnOfTypeAtHeight(
            STypeSubtypeKey{static_cast<std::int32_t>(EMeasurementType::HWS), 1}, reference->GetHeightInMetres());
      }
      if (speed != nullptr) {
        const std::int32_t unit = CDataFrameQuery(&frame).GetUnitsOfFirstColumnOfQuantity(ToCode(EUnitQuantity::SPEED)).m_iUnits;
        // The setting is in metres per second, while the criterion is compared with stored values,
        // so the limit is first converted to the frame's speed unit.
        const float limit = utilities::ConvertUnitsOfValue(settings->m_fMinimumSpeed, ToCode(EUnit::METRES_PER_SECOND), unit);
        CFilterCriteria filter(frame);
        filter.AddDataCriterionAtLeast(speed->GetTriKey(), limit);
        // The filter looks at the frame alone; the intersection keeps its result within the steps
        // the caller asked for.
        restricted.And(GetFilteredSegmentChain(frame, {speed->GetID()}, filter, GetReceiver()));
      }
    }
  }
  return CMCPAlgorithmSimpleCurveFit::Fit(workbook, properties, restricted);
}

void CMCPAlgorithmConstantOffset::FitDivision(CMCPAlgorithmProperties& properties,
                                              const CMCPDivision& division) const {
  auto* offsets = dynamic_cast<CMCPAlgorithmPropertiesConstantOffset*>(&properties);
  if (offsets == nullptr) {
    return;
  }
  const CMCPDivisionData& data = properties.GetDivisionData(division);
  double sum = 0.0;
  for (std::size_t i = 0; i < data.m_afTarget.size(); ++i) {
    const float reference = i < data.m_afReference.size() ? data.m_afReference[i] : 0.0f;
    // The wrapping takes the short way round the circle: target 10 and reference 350 give -160,
    // which normalizes to 200 and leaves 20, where a plain difference would be -340.
    sum += utilities::NormalizeDirection(data.m_afTarget[i] - reference + 180.0f) - 180.0f;
  }
  SMCPOffsetFit fit;
  // A division without pairs gets offset 0 instead of a division by zero.
  fit.m_fOffset = data.m_afTarget.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(data.m_afTarget.size()));
  fit.m_fR2 = utilities::GetDirectionCoefficientOfDetermination(data.m_afReference, data.m_afTarget);
  offsets->SetFit(division, fit);
}

float CMCPAlgorithmConstantOffset::PredictInDivision(const CMCPAlgorithmProperties& properties, float reference,
                                                     float direction, const CMCPDivision& /*division*/) const {
  const auto& offsets = static_cast<const CMCPAlgorithmPropertiesConstantOffset&>(properties);
  // At least one sector, since the width divides by this number.
  const std::uint64_t n = std::max<std::uint64_t>(m_pSettings->m_nDirectionSectors, 1);
  const float width = 360.0f / static_cast<float>(n);
  const std::uint64_t m = properties.GetNumberOfSectors();
  std::vector<float> angles;
  std::vector<float> values;
  angles.reserve(n + 1);
  values.reserve(n + 1);
  // The extra pass repeats the first sector at 360 degrees to close the circle. With four sectors
  // the angles are 0, 90, 180, 270 and 360, so a direction of 315 lies halfway between the last
  // sector and the first.
  for (std::uint64_t i = 0; i <= n; ++i) {
    const std::uint64_t c = i % n;
    const CMCPDivision sector(m, static_cast<std::int32_t>(c), 0, 0, false);
    const bool enough =
        properties.HoldsOwnRelation(sector, GetAlgorithmType(), m_pSettings->m_nMinimumTimeStepsPerDivision);
    angles.push_back(width * static_cast<float>(c) + (i == n ? 360.0f : 0.0f));
    values.push_back(enough ? offsets.GetFitFor(sector).m_fOffset : offsets.GetOverallFit().m_fOffset);
  }
  // The sum can leave the circle: reference 350 with offset 20 gives 370, which wraps to 10.
  return utilities::NormalizeDirection(reference + utilities::InterpolateOnCurve(angles, values, direction));
}

}  // namespace aeolyx_engine_lib
