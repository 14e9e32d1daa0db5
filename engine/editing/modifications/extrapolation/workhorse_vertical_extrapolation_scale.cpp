// Scaling a synthesised column to the target the user entered for its
// height.

#include <cmath>
#include <vector>

#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/editing/modifications/extrapolation/ve_settings_type.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

// Multiplies the values that pass the frame's default filter by one factor, target over present
// mean. Either mean grows in proportion to its values, so the column then meets the target. False
// means that no value was touched. A reference of 0 cannot be scaled, so the factor stays 1 and
// the answer is still true.
bool CWorkhorseVerticalExtrapolation::ScaleToTarget(const CVESettingsType& settings, std::size_t heightIndex,
                                                    CDataColumn& column) {
  const EScaleToOption option = settings.scale_to_option;
  // The size is tested before the target is read at the same index, and the frame must exist
  // before the filter below is built from it.
  if (option == EScaleToOption::NONE || heightIndex >= settings.scale_to_targets.size() ||
      settings.scale_to_targets[heightIndex] == MissingValue || column.GetDataFrame() == nullptr) {
    return false;
  }
  const float target = settings.scale_to_targets[heightIndex];
  const CFilterCriteria filter(*column.GetDataFrame());
  // Drawn up before anything is written, so the filter judges the synthesised values and not the
  // scaled ones.
  const CSegmentChain chain = GetFilteredSegmentChainForColumn(column, filter);
  const bool fractional = GetUserPreferences().GetMoMMUseFractionalCompletenessFactors();
  const float reference = option == EScaleToOption::SCALE_TO_MEAN
                              ? utilities::GetMean(column.GetValues(chain, false))
                              : GetColumnMeanOfMonthlyMeans(column, filter, fractional);
  const std::int32_t units = column.GetUnits().m_iUnits;
  // Celsius has an arbitrary zero, so a ratio of mean temperatures holds only in kelvin: going
  // from 10 to 12 degrees is a factor of about 1.007, not 1.2. With unit code 0 the ratio is taken
  // of the figures as they stand.
  const bool kelvin = column.GetType() == ToCode(EMeasurementType::TMP) &&
                      column.GetSubtype() == ToCode(EMeasurementSubtype::MEAN) && units != 0;
  const std::int32_t k = ToCode(EUnit::KELVIN);
  const auto toScale = [&](float v) { return kelvin ? utilities::ConvertUnitsOfValue(v, units, k) : v; };
  const auto fromScale = [&](float v) { return kelvin ? utilities::ConvertUnitsOfValue(v, k, units) : v; };
  const float base = toScale(reference);
  const float factor = base != 0.0f ? toScale(target) / base : 1.0f;
  if (!std::isfinite(factor)) {
    // No way to kelvin: the column stays as synthesised.
    return false;
  }
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  for (const std::int64_t step : chain.GetTimeStepIndices()) {
    const auto i = static_cast<std::size_t>(step);
    if (step >= 0 && i < values.size() && values[i] != MissingValue) {
      values[i] = fromScale(toScale(values[i]) * factor);
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
