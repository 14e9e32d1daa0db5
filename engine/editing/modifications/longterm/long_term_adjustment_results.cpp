// The comparisons of the measured target with its extension that the
// result pages of a long-term adjustment show.

#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

// Guards the three calculations below. It needs concurrent speed, direction or temperature data,
// plus an extended dataset whose statistics are up to date. Once it returns true,
// m_pExtendedDataset is known to be non-null, which is why the callers dereference it without a
// test of their own.
bool CLongTermAdjustment::HasResultsToCompare() const {
  return IsValid() &&
         (HasConcurrentData(ToCode(EMeasurementType::HWS)) || HasConcurrentData(ToCode(EMeasurementType::WD)) ||
          HasConcurrentData(ToCode(EMeasurementType::TMP))) &&
         m_outputs.m_pExtendedDataset != nullptr && !m_outputs.m_bStatisticsOutOfDate;
}

bool CLongTermAdjustment::CalculateDiurnalProfiles(CVizadivaDiurnalProfile& measured,
                                                   CVizadivaDiurnalProfile& extended) const {
  // The target frame is looked up only after the guard has passed, so one null test covers both
  // reasons to stop. Neither profile has been touched at that point.
  CDataFrame* target = HasResultsToCompare() ? GetDataFrame(TARGET, COMPARISON_FRAME) : nullptr;
  if (target == nullptr) {
    return false;
  }
  const CDataColumn* speed = GetColumn(TARGET, COMPARISON_FRAME, ToCode(EMeasurementType::HWS));
  // The guard also passes on direction or temperature data alone, so a target without a speed
  // column can get this far. It is then calculated with an empty column ID, and the function still
  // returns true.
  measured.Calculate(*target, speed != nullptr ? speed->GetID() : std::string(), GetFilterCriteria(*target));
  measured.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND));
  CDataFrame& frame = *m_outputs.m_pExtendedDataset->m_pDataFrame;
  // The extended side takes the default criteria of its own frame, while the measured side takes
  // those GetFilterCriteria gives for the target.
  extended.Calculate(frame, m_outputs.GetExtendedColumnID(ToCode(EMeasurementType::HWS)), CFilterCriteria(frame));
  // Each side is converted separately, so a target in km/h can stand beside the extension on one
  // axis: 36 km/h shows as 10 m/s on both.
  extended.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND));
  return true;
}

bool CLongTermAdjustment::CalculateMonthlyProfiles(CVizadivaSingleMonthlyProfile& measured,
                                                   CVizadivaSingleMonthlyProfile& extended) const {
  // Follows the same path as the diurnal profiles, with the same guard, column lookup and
  // conversion to m/s.
  const CDataFrame* target = HasResultsToCompare() ? GetDataFrame(TARGET, COMPARISON_FRAME) : nullptr;
  if (target == nullptr) {
    return false;
  }
  const CDataColumn* speed = GetColumn(TARGET, COMPARISON_FRAME, ToCode(EMeasurementType::HWS));
  measured.Calculate(*target, speed != nullptr ? speed->GetID() : std::string(), GetFilterCriteria(*target));
  measured.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND));
  const CDataFrame& frame = *m_outputs.m_pExtendedDataset->m_pDataFrame;
  extended.Calculate(frame, m_outputs.GetExtendedColumnID(ToCode(EMeasurementType::HWS)), CFilterCriteria(frame));
  extended.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND));
  return true;
}

bool CLongTermAdjustment::CalculateFrequencyDistributions(CVizadivaFrequencyByBin& measured,
                                                          CVizadivaFrequencyByBin& extended) const {
  const CDataFrame* target = HasResultsToCompare() ? GetDataFrame(TARGET, COMPARISON_FRAME) : nullptr;
  const CDataColumn* speed = GetTargetColumn(ToCode(EMeasurementType::HWS), COMPARISON_FRAME);
  // A missing speed column ends the calculation here, unlike in the two profiles, because its
  // units and ID are needed below.
  if (target == nullptr || speed == nullptr) {
    return false;
  }
  const CDataFrame& frame = *m_outputs.m_pExtendedDataset->m_pDataFrame;
  const CDataColumn* synthesised = frame.FindColumnByID(m_outputs.GetExtendedColumnID(ToCode(EMeasurementType::HWS)));
  // The extended values are counted on the measured edges without conversion, so unit code and
  // unit text must both agree. Otherwise a 10 meant as m/s would fall into the bin for 10 km/h.
  if (synthesised == nullptr || synthesised->GetUnitCode() != speed->GetUnitCode() ||
      synthesised->GetUnitsText() != speed->GetUnitsText()) {
    return false;
  }
  measured.Calculate(*target, speed->GetID(), GetFilterCriteria(*target), CBinSettings());
  const std::vector<float> values = synthesised->GetValues(
      GetFilteredSegmentChain(frame, {synthesised->GetID()}, CFilterCriteria(frame), GetReceiver()), false);
  // Two edges are the least that bound a bin. With fewer, the extended result stays as the caller
  // passed it and the function still returns true.
  if (measured.m_afEdges.size() >= 2) {
    extended.m_iUnits = measured.m_iUnits;
    extended.m_sUnits = measured.m_sUnits;
    extended.m_afEdges = measured.m_afEdges;
    std::vector<float> percentages;
    // Only the counts and the number of values outside the edges are kept; the percentages are a
    // local that is dropped.
    utilities::CalculateHistogram(values, extended.m_afEdges, percentages, extended.m_anCounts, extended.m_nOutside);
    // These are fixed parameters, not a fit to the extended values; the first of them is read back
    // as m_fK.
    extended.m_Weibull = CWeibullDistribution(2.0f, 0.0f, 0);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
