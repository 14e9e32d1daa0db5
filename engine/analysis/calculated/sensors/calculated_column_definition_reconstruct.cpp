/*
 * Computes one output column from two co-located sensor columns, in two classes that share the
 * helpers at the top. In both, a definition's inputs are looked up in the frame, turned into
 * per-step masks of usable and shaded values, and at most two values per step are collected and
 * averaged. The first class also fits one line per direction sector before it touches the output,
 * and uses those lines to fill in a sensor that has no usable value. The second fits nothing and
 * instead chooses, from the input subtypes and the user's preference, how two standard deviations
 * are merged. CheckInputs has to succeed before the regression runs, because the regression code
 * dereferences the looked-up columns directly.
 */
#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/analysis/calculated/sensors/calculated_column_sensor_pair.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_metadata.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_types.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionReconstructAndAverage)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionReconstructAndAverageSDMax)

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kStatusInvalidDefinition = 2;
// Handed to the shared sensor-pair check, which puts it in status when the direction input is not
// a mean direction.
constexpr std::int32_t kReconstructStatusDirectionNotMean = 33;
// These three numbers are compared directly with the code returned by GetSDDownsampleMethod, so
// they cannot be renumbered without changing what a stored preference means.
constexpr std::int32_t kSDModeMean = 0;
constexpr std::int32_t kSDModeRootMeanSquare = 1;
constexpr std::int32_t kSDModePooled = 2;

// Visible columns of the type key, highest first.
std::vector<CDataColumn*> FindVisibleByHeight(const CDataFrame& frame, EMeasurementType type,
                                              EMeasurementSubtype subtype) {
  return frame.FindColumns(CColumnExpression("", MakeTypeKey(type, subtype), EColumnVisibilityFilter::VISIBLE,
                                             EColumnOriginFilter::ANY, EColumnSortOrder::HEIGHT_DESCENDING));
}

// The mean of the values collected at a step; missing for none, 0 for a
// negative mean (a rebuilt speed can fall below zero, a speed cannot).
float MeanOfCollected(const float* values, std::size_t count) {
  // An empty collection would otherwise divide 0 by 0 and store NaN instead of the missing marker.
  if (count == 0) {
    return MissingValue;
  }
  float sum = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    sum += values[i];
  }
  const float mean = sum / static_cast<float>(count);
  // The clamp applies to the mean, not to the single values: -0.4 and 1.0 give 0.3, while -0.4 and
  // 0.2 give -0.1 and so 0.
  return mean < 0.0f ? 0.0f : mean;
}

}  // namespace

// ---- Reconstruct and average ----------------------------------------------------

CCalculatedColumnDefinitionReconstructAndAverage::CCalculatedColumnDefinitionReconstructAndAverage()
    : CCalculatedColumnDefinition(kCalculatedTypeReconstructAndAverage) {
  SetFirstSourceColumnID({});
  SetSecondColumnID({});
  SetDirectionColumnID({});
}

// The base part is copied from a definition of any class, but the three regression settings only
// from one of this class. Otherwise they keep their present values. The class test must come
// before the static_cast, which checks nothing itself.
void CCalculatedColumnDefinitionReconstructAndAverage::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  if (other.BelongsToClass(CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE)) {
    const auto& source = static_cast<const CCalculatedColumnDefinitionReconstructAndAverage&>(other);
    m_iNumSectors = source.m_iNumSectors;
    m_iMinOccurrences = source.m_iMinOccurrences;
    m_fMinR2 = source.m_fMinR2;
  }
}

bool CCalculatedColumnDefinitionReconstructAndAverage::IsEqual(const CCalculatedColumnDefinition& other,
                                                               bool compareBase) const {
  // The class test sits in the same condition as the base comparison, so the cast below is reached
  // only for an object of this class. The two counts must match exactly; the least R2 is compared
  // with a tolerance of 1e-4.
  if (!CCalculatedColumnDefinition::IsEqual(other, compareBase) ||
      !other.BelongsToClass(CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE)) {
    return false;
  }
  const auto& o = static_cast<const CCalculatedColumnDefinitionReconstructAndAverage&>(other);
  return m_iNumSectors == o.m_iNumSectors && m_iMinOccurrences == o.m_iMinOccurrences &&
         utilities::AreAlmostEqualFloat(m_fMinR2, o.m_fMinR2, 1e-4f);
}

bool CCalculatedColumnDefinitionReconstructAndAverage::GetDefaultName(const CDataFrame& frame,
                                                                      std::string& name) const {
  return GetSensorPairDefaultName(*this, frame, name);
}

bool CCalculatedColumnDefinitionReconstructAndAverage::GetOutputType(const CDataFrame& /*frame*/,
                                                                     std::int32_t& type,
                                                                     std::int32_t& subtype) const {
  // The result is declared a mean speed whatever the inputs are, including when
  // InitialiseForDataFrame fell back to columns that are not speeds.
  type = ToCode(EMeasurementType::HWS);
  subtype = ToCode(EMeasurementSubtype::MEAN);
  return true;
}

bool CCalculatedColumnDefinitionReconstructAndAverage::GetOutputUnits(const CDataFrame& frame,
                                                                      SUnits& units) const {
  return GetSensorPairOutputUnits(*this, frame, units);
}

bool CCalculatedColumnDefinitionReconstructAndAverage::GetOutputHeight(const CDataFrame& frame,
                                                                       float& height) const {
  return GetSensorPairOutputHeight(*this, frame, height);
}

bool CCalculatedColumnDefinitionReconstructAndAverage::CheckInputs(const CDataFrame& frame,
                                                                   std::int32_t& status) const {
  if (!CheckSensorPairWithDirection(*this, frame, kReconstructStatusDirectionNotMean, status)) {
    return false;
  }
  // Without a sector there is no line to rebuild with.
  // A least R2 that is no number lets no sector reconstruct.
  if (m_iNumSectors < 1 || std::isnan(m_fMinR2)) {
    status = kStatusInvalidDefinition;
    return false;
  }
  return true;
}

// Generate's outcome is not part of the return value: true means only that the inputs passed and a
// fit was attempted. Callers judge the result by the bins, and an empty bin list simply means that
// nothing can be rebuilt.
bool CCalculatedColumnDefinitionReconstructAndAverage::RunRegressionBySector(
    const CDataFrame& frame, CVizadivaRegressionBySector& unit) const {
  std::int32_t status = 0;
  if (!CheckInputs(frame, status)) {
    return false;
  }
  CVizadivaSettingsRegressionBySector settings;
  // The first sensor is X and the second is Y, so each line reads second = slope * first +
  // intercept. Calculate relies on this orientation: it inverts the line to rebuild the first
  // sensor and applies it as it stands to rebuild the second. Swapping the two keys here would
  // require swapping both formulas there.
  settings.m_kColumnX = FindInputColumn(frame, INPUT_FIRST_SOURCE)->GetTriKey();
  settings.m_kColumnY = FindInputColumn(frame, INPUT_SECOND_SOURCE)->GetTriKey();
  settings.m_kWDColumn = FindInputColumn(frame, INPUT_DIRECTION)->GetTriKey();
  // CheckInputs has already refused counts below 1, so the conversion to unsigned cannot turn a
  // negative count into a huge one.
  settings.m_iSectors = static_cast<std::uint64_t>(m_iNumSectors);
  settings.m_iMinimumCount = m_iMinOccurrences;
  settings.m_fMinimumR2 = m_fMinR2;
  const CDataset* dataset = frame.GetDataset();
  // The columns are named by key and not by pointer, since the workbook call is not given this
  // frame. A frame outside a workbook is fitted on its own data alone.
  if (dataset != nullptr && dataset->m_pWorkbook != nullptr) {
    unit.Generate(*dataset->m_pWorkbook, settings, nullptr);
  } else {
    unit.Generate(frame, settings, nullptr);
  }
  return true;
}

// Fits the sector lines first, then builds the masks, then writes the output step by step. Each
// return of false comes before the output column is opened for change, so a failed calculation
// leaves its values as they were.
bool CCalculatedColumnDefinitionReconstructAndAverage::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  const CDataColumn* a = FindInputColumn(*frame, INPUT_FIRST_SOURCE);
  const CDataColumn* b = FindInputColumn(*frame, INPUT_SECOND_SOURCE);
  const CDataColumn* d = FindInputColumn(*frame, INPUT_DIRECTION);
  if (a == nullptr || b == nullptr || d == nullptr) {
    return false;
  }
  CVizadivaRegressionBySector regression;
  regression.SetCallbackReceiver(receiver);
  if (!RunRegressionBySector(*frame, regression)) {
    return false;
  }
  // A sector reconstructs only with enough pairs and a close enough fit.
  struct SSectorLine {
    bool m_bUsable;
    float m_fSlope;
    float m_fIntercept;
  };
  std::vector<SSectorLine> lines;
  lines.reserve(regression.m_aBins.size());
  // Unusable sectors get an entry too. The position in this list is the sector number that lineAt
  // looks up, so skipping a bin would shift all later sectors.
  for (const CVizadivaRegressionBySectorBin& bin : regression.m_aBins) {
    const CRegressionResultsBasic& fit = bin.m_Regression;
    // Both limits are inclusive. With the defaults, 20 pairs at an R2 of 0.9 qualify, while 19
    // pairs at 0.99 do not. A NaN R2 fails the comparison, which leaves the sector unusable.
    lines.push_back({fit.m_bValid && static_cast<std::int64_t>(fit.m_iCount) >= m_iMinOccurrences &&
                         fit.m_fR2 >= m_fMinR2,
                     fit.m_fSlope, fit.m_fIntercept});
  }

  const std::string& shading = GetTowerShadingFlagID(*frame);
  const CFilterCriteria usableFilter(*frame);
  const CFilterCriteria shadedOnlyFilter = MakeShadedOnlyFilter(usableFilter, shading);
  // Two shading masks are needed per sensor. shadedOnlyFilter gives the shaded values that may
  // still serve as the source for rebuilding the other sensor. shadedFilter selects on the shading
  // flag with no excluded flags, and its mask marks the steps where the sensor's own value must
  // not be rebuilt.
  CFilterCriteria shadedFilter(usableFilter);
  shadedFilter.m_flagCriterion.m_bApply = true;
  shadedFilter.m_flagCriterion.m_setSelectedFlagIDs = {shading};
  shadedFilter.m_flagCriterion.m_setExcludedFlagIDs.clear();
  const std::size_t steps = static_cast<std::size_t>(frame->GetNumberOfTimeSteps());
  // Stands in for the shading masks when the frame has no shading flag. It has one entry per time
  // step, so the loop can index it like the real masks.
  const std::vector<bool> noSteps(steps, false);
  const std::vector<bool> aUsable = GetUsableSteps(*frame, a, usableFilter, receiver);
  const std::vector<bool> bUsable = GetUsableSteps(*frame, b, usableFilter, receiver);
  // Without a shading flag no step is shaded.
  const std::vector<bool> aShadedUsable =
      shading.empty() ? noSteps : GetUsableSteps(*frame, a, shadedOnlyFilter, receiver);
  const std::vector<bool> bShadedUsable =
      shading.empty() ? noSteps : GetUsableSteps(*frame, b, shadedOnlyFilter, receiver);
  const std::vector<bool> aShaded = shading.empty() ? noSteps : GetUsableSteps(*frame, a, shadedFilter, receiver);
  const std::vector<bool> bShaded = shading.empty() ? noSteps : GetUsableSteps(*frame, b, shadedFilter, receiver);
  const std::vector<bool> dUsable = GetUsableSteps(*frame, d, usableFilter, receiver);

  const std::vector<float>& av = a->GetValues();
  const std::vector<float>& bv = b->GetValues();
  const std::vector<float>& dv = d->GetValues();
  // Taken from the bins actually produced and not from m_iNumSectors, so that the sector number is
  // worked out for the same count that the list holds.
  const auto sectors = static_cast<std::uint64_t>(lines.size());
  // The line of the step's sector, or null; the filters' sector rule keeps
  // rounding near 360 degrees inside the last sector.
  auto lineAt = [&](std::size_t i) -> const SSectorLine* {
    // The direction value is read only when its step is usable. With no usable direction there is
    // no line, and only measured values can enter the average.
    if (!dUsable[i] || sectors == 0) {
      return nullptr;
    }
    // A negative sector number is raised to 0, because converting it to an unsigned index would
    // wrap to a huge value.
    const std::int64_t sector = std::max<std::int64_t>(GetDirectionSector(ValueAtStep(dv, i), sectors), 0);
    const SSectorLine& line = lines[static_cast<std::size_t>(sector)];
    return line.m_bUsable ? &line : nullptr;
  };

  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& out = changer.GetValues();
  // Two slots are enough, since each of the two branches below adds at most one value.
  float collected[2];
  // The masks hold one entry per time step, so the loop stops at the shorter of output and steps;
  // output values beyond the steps are left unchanged.
  for (std::size_t i = 0; i < out.size() && i < steps; ++i) {
    std::size_t count = 0;
    // A usable measurement goes in as it is. A shaded sensor is never rebuilt, so with A shaded
    // and B usable the result is B alone. With A shaded and B simply absent, the shaded A still
    // serves to rebuild B, and the result is that rebuilt value alone. With both shaded and
    // neither usable, nothing is collected and the step becomes missing.
    if (aUsable[i]) {
      collected[count++] = av[i];
    } else if (!aShaded[i] && (bUsable[i] || bShadedUsable[i])) {
      if (const SSectorLine* line = lineAt(i)) {
        // Inverts the line to get the first sensor from the second. With slope 1.02, intercept 0.1
        // and a second value of 10.3, the first becomes (10.3 - 0.1) / 1.02 = 10.0, and the step
        // averages to 10.15. A flat line has no inverse, so slope 0 yields 0 and avoids the
        // division.
        collected[count++] = line->m_fSlope == 0.0f ? 0.0f : (bv[i] - line->m_fIntercept) / line->m_fSlope;
      }
    }
    if (bUsable[i]) {
      collected[count++] = bv[i];
    } else if (!bShaded[i] && (aUsable[i] || aShadedUsable[i])) {
      if (const SSectorLine* line = lineAt(i)) {
        // The same line used forwards: a first value of 10.0 gives 10.0 * 1.02 + 0.1 = 10.3 for
        // the second.
        collected[count++] = av[i] * line->m_fSlope + line->m_fIntercept;
      }
    }
    out[i] = MeanOfCollected(collected, count);
  }
  return true;
}

void CCalculatedColumnDefinitionReconstructAndAverage::ResetToDefaults() {
  // The same three numbers are the member initialisers in the header. Change both places together,
  // or a new definition and a reset one will differ.
  m_iNumSectors = 72;
  m_iMinOccurrences = 20;
  m_fMinR2 = 0.9f;
  SetFirstSourceColumnID({});
  SetSecondColumnID({});
  SetDirectionColumnID({});
}

void CCalculatedColumnDefinitionReconstructAndAverage::InitialiseForDataFrame(const CDataFrame& frame) {
  // Starting from the defaults means that any input for which no column is found below stays empty
  // and does not keep a column ID from before.
  ResetToDefaults();
  std::vector<CDataColumn*> speeds = FindVisibleByHeight(frame, EMeasurementType::HWS, EMeasurementSubtype::MEAN);
  if (speeds.size() >= 2) {
    SetFirstSourceColumnID(speeds[0]->GetID());
    SetSecondColumnID(speeds[1]->GetID());
    // The direction search is anchored on the higher of the two speeds and uses the frame's
    // co-location threshold.
    CColumnExpression nearest;
    nearest.SetColumnAnchor(speeds[0]->GetTriKey(), frame.GetMetadata().m_fColocationThreshold,
                            ToCode(EMeasurementType::WD));
    if (const CDataColumn* direction = frame.FindFirstColumn(nearest)) {
      SetDirectionColumnID(direction->GetID());
    }
    // Leaves even when no direction was found near the first speed; the wider direction search
    // below belongs to the fallback only.
    return;
  }
  // Reached with fewer than two visible mean speeds. The list is replaced as a whole, so a single
  // speed that was found gets no special preference. One match fills only the first input.
  speeds = FindVisibleByHeight(frame, EMeasurementType::NA, EMeasurementSubtype::MEAN);
  if (!speeds.empty()) {
    SetFirstSourceColumnID(speeds[0]->GetID());
  }
  if (speeds.size() >= 2) {
    SetSecondColumnID(speeds[1]->GetID());
  }
  // Here the direction is simply the highest visible mean direction, with no regard to the height
  // of the chosen inputs.
  const CDataColumn* direction =
      frame.FindFirstColumn(CColumnExpression("", MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN),
                                              EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY,
                                              EColumnSortOrder::HEIGHT_DESCENDING));
  if (direction != nullptr) {
    SetDirectionColumnID(direction->GetID());
  }
}

void CCalculatedColumnDefinitionReconstructAndAverage::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  // A binary archive stores no field names, so load must read these fields in the same order and
  // with the same widths.
  ar(m_iNumSectors, m_iMinOccurrences, m_fMinR2);
}

void CCalculatedColumnDefinitionReconstructAndAverage::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionReconstructAndAverage");
  ar(m_iNumSectors, m_iMinOccurrences, m_fMinR2);
}

// ---- SD / maximum variant -------------------------------------------------------

float CombineStandardDeviations(std::int32_t mode, float sdA, float sdB, float meanA, float meanB) {
  // Treats the two samples as equally large: the mean of their second moments (SD squared plus
  // mean squared) less the square of the common mean. SDs of 1 and 1 with means 8 and 10 give (1 +
  // 64 + 1 + 100) / 2 - 81 = 2, so about 1.41. The difference between the means widens the result;
  // with equal means it reduces to the root mean square.
  if (mode == kSDModePooled) {
    const float meanOfMeans = (meanA + meanB) / 2.0f;
    const float variance =
        (sdA * sdA + meanA * meanA + sdB * sdB + meanB * meanB) / 2.0f - meanOfMeans * meanOfMeans;
    // Rounding can push the difference of two large squares slightly below zero when the SDs are
    // tiny, and the square root would then be NaN.
    return variance < 0.0f ? MissingValue : std::sqrt(variance);
  }
  if (mode == kSDModeRootMeanSquare) {
    // Larger SDs weigh more than in a plain mean: 1 and 7 give the root of 25, which is 5, against
    // a mean of 4.
    return std::sqrt((sdA * sdA + sdB * sdB) / 2.0f);
  }
  // Any mode code other than the two handled above ends here too.
  const float mean = (sdA + sdB) / 2.0f;
  return mean < 0.0f ? 0.0f : mean;
}

CCalculatedColumnDefinitionReconstructAndAverageSDMax::CCalculatedColumnDefinitionReconstructAndAverageSDMax()
    : CCalculatedColumnDefinition(kCalculatedTypeReconstructAndAverageSDMax) {
  SetFirstSourceColumnID({});
  SetSecondColumnID({});
}

bool CCalculatedColumnDefinitionReconstructAndAverageSDMax::GetDefaultName(const CDataFrame& frame,
                                                                           std::string& name) const {
  return GetSensorPairDefaultName(*this, frame, name);
}

bool CCalculatedColumnDefinitionReconstructAndAverageSDMax::GetOutputUnits(const CDataFrame& frame,
                                                                           SUnits& units) const {
  return GetSensorPairOutputUnits(*this, frame, units);
}

bool CCalculatedColumnDefinitionReconstructAndAverageSDMax::GetOutputHeight(const CDataFrame& frame,
                                                                            float& height) const {
  return GetSensorPairOutputHeight(*this, frame, height);
}

bool CCalculatedColumnDefinitionReconstructAndAverageSDMax::CheckInputs(const CDataFrame& frame,
                                                                        std::int32_t& status) const {
  // Only the presence of the columns is tested, not their type. Two maxima, or an SD paired with
  // something else, are accepted and averaged plainly by Calculate.
  if (FindInputColumn(frame, INPUT_FIRST_SOURCE) == nullptr || FindInputColumn(frame, INPUT_SECOND_SOURCE) == nullptr) {
    status = kInputStatusInvalidColumn;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionReconstructAndAverageSDMax::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  const CDataColumn* a = FindInputColumn(*frame, INPUT_FIRST_SOURCE);
  const CDataColumn* b = FindInputColumn(*frame, INPUT_SECOND_SOURCE);
  if (a == nullptr || b == nullptr) {
    return false;
  }
  std::int32_t mode = kSDModeMean;
  const CDataColumn* meanA = nullptr;
  const CDataColumn* meanB = nullptr;
  // The preference matters only when both inputs are SDs; any other pair keeps the plain mean. It
  // is read on each calculation, so a changed preference shows up the next time the column is
  // calculated.
  if (a->GetMeasurementSubtype() == EMeasurementSubtype::SD && b->GetMeasurementSubtype() == EMeasurementSubtype::SD) {
    mode = GetUserPreferences().GetSDDownsampleMethod();
    if (mode == kSDModePooled) {
      meanA = a->GetLinkedColumn(1);
      meanB = b->GetLinkedColumn(1);
      // Pooling needs the mean that belongs to each SD. If either has no linked column, the whole
      // output falls back to the root mean square.
      if (meanA == nullptr || meanB == nullptr) {
        mode = kSDModeRootMeanSquare;
      }
    }
  }
  const CFilterCriteria usableFilter(*frame);
  const CFilterCriteria shadedOnlyFilter = MakeShadedOnlyFilter(usableFilter, GetTowerShadingFlagID(*frame));
  const bool shading = !GetTowerShadingFlagID(*frame).empty();
  const std::size_t steps = static_cast<std::size_t>(frame->GetNumberOfTimeSteps());
  const std::vector<bool> aUsable = GetUsableSteps(*frame, a, usableFilter, receiver);
  const std::vector<bool> bUsable = GetUsableSteps(*frame, b, usableFilter, receiver);
  const std::vector<bool> aShadedUsable =
      GetUsableSteps(*frame, shading ? a : nullptr, shadedOnlyFilter, receiver);
  const std::vector<bool> bShadedUsable =
      GetUsableSteps(*frame, shading ? b : nullptr, shadedOnlyFilter, receiver);
  const bool pooled = mode == kSDModePooled;
  // The masks of the means matter only for pooling. In the loop, the test of pooled comes first in
  // the condition, so they are not indexed in the other modes.
  const std::vector<bool> meanAUsable = GetUsableSteps(*frame, pooled ? meanA : nullptr, usableFilter, receiver);
  const std::vector<bool> meanBUsable = GetUsableSteps(*frame, pooled ? meanB : nullptr, usableFilter, receiver);

  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& out = changer.GetValues();
  for (std::size_t i = 0; i < out.size() && i < steps; ++i) {
    // Shaded values are a last resort, used only where neither sensor is usable. A usable with B
    // shaded gives A alone; both shaded gives the two combined, where the reconstructing class
    // would give a missing value.
    const bool neither = !aUsable[i] && !bUsable[i];
    const bool takeA = aUsable[i] || (neither && aShadedUsable[i]);
    const bool takeB = bUsable[i] || (neither && bShadedUsable[i]);
    // Special merging needs two values. Any nonzero mode gets here, and one that is not pooled is
    // treated as root mean square.
    if (takeA && takeB && mode != kSDModeMean) {
      // Pooling is decided again for each step: where either mean is unusable, that step alone
      // uses the root mean square, so one output column can hold both kinds of result.
      const bool withMeans = pooled && meanAUsable[i] && meanBUsable[i];
      out[i] = withMeans ? CombineStandardDeviations(kSDModePooled, a->GetValues()[i], b->GetValues()[i],
                                                     meanA->GetValues()[i], meanB->GetValues()[i])
                         : CombineStandardDeviations(kSDModeRootMeanSquare, a->GetValues()[i],
                                                     b->GetValues()[i], 0.0f, 0.0f);
      continue;
    }
    // Handles the plain mean of two values, a single value passed through (a negative one becomes
    // 0), and the step with none, which becomes missing.
    float collected[2];
    std::size_t count = 0;
    if (takeA) {
      collected[count++] = a->GetValues()[i];
    }
    if (takeB) {
      collected[count++] = b->GetValues()[i];
    }
    out[i] = MeanOfCollected(collected, count);
  }
  return true;
}

void CCalculatedColumnDefinitionReconstructAndAverageSDMax::ResetToDefaults() {
  // The base reset runs first, and the two empty inputs are set after it so that they are present
  // in the reset definition.
  CCalculatedColumnDefinition::ResetToDefaults();
  SetFirstSourceColumnID({});
  SetSecondColumnID({});
}

void CCalculatedColumnDefinitionReconstructAndAverageSDMax::InitialiseForDataFrame(const CDataFrame& frame) {
  ResetToDefaults();
  std::vector<CDataColumn*> columns = FindVisibleByHeight(frame, EMeasurementType::HWS, EMeasurementSubtype::SD);
  // A lone speed SD is dropped and not paired with another kind of column: the fallback list
  // replaces it entirely.
  if (columns.size() < 2) {
    columns = FindVisibleByHeight(frame, EMeasurementType::NA, EMeasurementSubtype::NA);
  }
  if (!columns.empty()) {
    SetFirstSourceColumnID(columns[0]->GetID());
  }
  if (columns.size() >= 2) {
    SetSecondColumnID(columns[1]->GetID());
  }
}

void CCalculatedColumnDefinitionReconstructAndAverageSDMax::save(cereal::BinaryOutputArchive& ar) const {
  // This class has no settings of its own, so the record consists of the common start alone. A
  // field added here must be read at the same place in load.
  SaveRecordStart(ar, 0);
}

void CCalculatedColumnDefinitionReconstructAndAverageSDMax::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionReconstructAndAverageSDMax");
}

// Ties each class code to its name and factory. The names are the same strings that the load
// methods pass to LoadRecordStart, so keep the two in step.
void RegisterReconstructDefinitions() {
  RegisterCalculatedColumnClass(CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE,
                                "CCalculatedColumnDefinitionReconstructAndAverage",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionReconstructAndAverage>);
  RegisterCalculatedColumnClass(
      CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE_SD_MAX, "CCalculatedColumnDefinitionReconstructAndAverageSDMax",
      &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionReconstructAndAverageSDMax>);
}

}  // namespace aeolyx_engine_lib
