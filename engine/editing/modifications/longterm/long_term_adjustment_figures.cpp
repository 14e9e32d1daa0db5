// The figures with which a long-term adjustment compares its target and
// reference: distributions, profiles, statistics by sector and the speed
// regression, each over the steps of one selection.

#include <utility>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Every type other than temperature lands on the speed figures, direction included. Callers
// therefore calculate with the m_iType of the returned figures and not with the type they were
// asked for.
CFascinatingData& GetQuantityFigures(CFascinatingDataByType& block, std::int32_t type) {
  return type == ToCode(EMeasurementType::TMP) ? block.m_temperature : block.m_speed;
}

// A profile of the column over the selection's steps; the frame may be
// missing (nothing computed) while the quantity exists on the comparison
// frame.
template <class TProfile>
bool CalculateProfile(const CLongTermAdjustment& adjustment, std::int32_t side, std::int32_t frame, std::int32_t period,
                      std::int32_t type, TProfile& profile, bool restricted) {
  // The comparison frame alone decides the answer. False means that the side lacks the quantity
  // and the profile is untouched; true may still leave the profile as the caller passed it in,
  // when the requested frame is missing.
  if (adjustment.GetColumn(side, CLongTermAdjustment::COMPARISON_FRAME, type) == nullptr) {
    return false;
  }
  if (CDataFrame* data = adjustment.GetDataFrame(side, frame)) {
    // The chain already carries the period and the restriction, so a filter built from it is all
    // that the profile needs to cover the right steps.
    const CFilterCriteria filter(adjustment.GetSegmentChain(side, frame, period, type, restricted));
    // The column can be missing on this frame although the comparison frame has it; an empty ID
    // then stands in for it.
    const CDataColumn* column = adjustment.GetColumn(side, frame, type);
    profile.Calculate(*data, column != nullptr ? column->GetID() : std::string(), filter);
  }
  return true;
}

}  // namespace

// A const method that hands out a writable block: the getters below fill its figures through the
// callbacks they pass, so the results behave as a store beside the adjustment's settings.
CFascinatingDataByType& CLongTermAdjustment::GetResultsBlock(std::int32_t side, std::int32_t frame, std::int32_t period,
                                                             bool restricted) const {
  return GetFigures(restricted).GetByType(side, frame, period);
}

// Returns a copy. A selection without a chain becomes a default chain, so callers can combine or
// filter it without a null check.
CSegmentChain CLongTermAdjustment::GetSegmentChain(std::int32_t side, std::int32_t frame, std::int32_t period,
                                                   std::int32_t type, bool restricted) const {
  const CSegmentChain* chain = GetFigures(restricted).GetChain(*this, side, frame, period, type);
  return chain != nullptr ? *chain : CSegmentChain();
}

// Keeps only the steps that the speed and the direction selections share, because a speed can be
// put in a sector only when its direction is known at the same step.
CSegmentChain CLongTermAdjustment::GetSpeedAndDirectionSegmentChain(std::int32_t side, std::int32_t frame,
                                                                    std::int32_t period, bool restricted) const {
  CSegmentChain chain = GetSegmentChain(side, frame, period, ToCode(EMeasurementType::HWS), restricted);
  chain.And(GetSegmentChain(side, frame, period, ToCode(EMeasurementType::WD), restricted));
  return chain;
}

// Hands back a reference into the adjustment's own figures, not a copy. Asking for direction gives
// the very object that asking for speed gives.
const CVizadivaFrequencyByBin& CLongTermAdjustment::GetFrequencyByBin(std::int32_t side, std::int32_t period,
                                                                      std::int32_t type, bool restricted) const {
  CFascinatingData& figures = GetQuantityFigures(GetResultsBlock(side, COMPARISON_FRAME, period, restricted), type);
  return figures.GetFrequencyByBin([&](CVizadivaFrequencyByBin& unit) {
    // Without the column on the comparison frame the unit stays as the figures handed it over, and
    // the caller still gets a reference to it.
    if (GetColumn(side, COMPARISON_FRAME, figures.m_iType) != nullptr) {
      CalculateFrequencyByBin(side, COMPARISON_FRAME, period, figures.m_iType, unit, restricted);
    }
  });
}

// Works on either frame and writes into the caller's unit. Each false return comes before the unit
// is touched. A selection without steps is no failure: the result is true with a total count of
// zero.
bool CLongTermAdjustment::CalculateFrequencyByBin(std::int32_t side, std::int32_t frame, std::int32_t period,
                                                  std::int32_t type, CVizadivaFrequencyByBin& unit,
                                                  bool restricted) const {
  const CDataFrame* data = GetDataFrame(side, frame);
  if (data == nullptr) {
    return false;
  }
  const CSegmentChain chain = GetSegmentChain(side, frame, period, type, restricted);
  const CDataColumn* column = GetColumn(side, frame, type);
  // The chain picks values by time step, so it must fit the frame's time context before it is used
  // to read the column.
  if (column == nullptr || !date_time_functions::AreTimeContextsCompatible(chain, *data)) {
    return false;
  }
  std::vector<float> values = column->GetValues(chain, false);
  SUnits units = CDataFrameQuery(data).GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(type));
  CBinSettings bins;
  // Speeds are brought to metres per second and put in bins of 0.5 from 0, so that both sides
  // share the same edges whatever units their columns use. A speed of 3.6 km/h becomes 1 m/s and
  // is counted in bin 2, which starts at 1.0; 2 m/s goes to bin 4. Other quantities keep the
  // frame's units and the default bin settings.
  if (type == ToCode(EMeasurementType::HWS)) {
    std::vector<float> converted;
    if (utilities::ConvertUnitsOfVector(values, units.m_iUnits, ToCode(EUnit::METRES_PER_SECOND), converted)) {
      values = std::move(converted);
    }
    units = {ToCode(EUnit::METRES_PER_SECOND), utilities::GetUnitText(ToCode(EUnit::METRES_PER_SECOND))};
    bins.m_fBinWidth = COptionalFloat(0.5f, true);
    bins.m_fBinStart = COptionalFloat(0.0f, true);
  }
  unit.BinAndFit(values, units.m_iUnits, units.m_sUnits, bins, 0);
  // Has to follow BinAndFit, so that the unit leaves here with a default Weibull distribution
  // whatever that call stored in it.
  unit.m_Weibull = CWeibullDistribution();
  return true;
}

const CVizadivaSingleMonthlyProfile& CLongTermAdjustment::GetMonthlyProfile(std::int32_t side, std::int32_t period,
                                                                            std::int32_t type, bool restricted) const {
  CFascinatingData& figures = GetQuantityFigures(GetResultsBlock(side, COMPARISON_FRAME, period, restricted), type);
  return figures.GetMonthlyProfile([&](CVizadivaSingleMonthlyProfile& profile) {
    // The units are set before anything is calculated, so a profile that ends up without data
    // still reports the units that its quantity is shown in.
    profile.ResetToUnits(
        ToCode(figures.m_iType == ToCode(EMeasurementType::TMP) ? EUnit::DEGREES_CELSIUS : EUnit::METRES_PER_SECOND));
    CalculateMonthlyProfile(side, COMPARISON_FRAME, period, figures.m_iType, profile, restricted);
  });
}

bool CLongTermAdjustment::CalculateMonthlyProfile(std::int32_t side, std::int32_t frame, std::int32_t period,
                                                  std::int32_t type, CVizadivaSingleMonthlyProfile& profile,
                                                  bool restricted) const {
  // A false result here leaves the profile untouched, so there is nothing to convert either.
  if (!CalculateProfile(*this, side, frame, period, type, profile, restricted)) {
    return false;
  }
  if (type == ToCode(EMeasurementType::HWS)) {
    profile.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND));
  }
  return true;
}

// Fills a profile owned by the caller, on either frame. Speeds end in metres per second and
// temperatures in degrees Celsius; another type keeps the units it was calculated in. A selection
// without steps still gives true, with kNoMean for each hour.
bool CLongTermAdjustment::CalculateDiurnalProfile(std::int32_t side, std::int32_t frame, std::int32_t period,
                                                  std::int32_t type, CVizadivaDiurnalProfile& profile,
                                                  bool restricted) const {
  if (!CalculateProfile(*this, side, frame, period, type, profile, restricted)) {
    return false;
  }
  if (type == ToCode(EMeasurementType::HWS)) {
    profile.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND));
  } else if (type == ToCode(EMeasurementType::TMP)) {
    profile.ConvertUnits(ToCode(EUnit::DEGREES_CELSIUS));
  }
  return true;
}

// The callback ignores the result of the calculation, so a side that lacks speed or direction
// yields statistics that were never generated. FillSectorComparison relies on this to notice such
// a side by its number of sectors.
const CVizadivaStatisticsBySector& CLongTermAdjustment::GetStatisticsBySector(std::int32_t side, std::int32_t period,
                                                                              std::size_t sectors,
                                                                              bool restricted) const {
  return GetResultsBlock(side, COMPARISON_FRAME, period, restricted)
      .GetStatisticsBySector(sectors, [&](CVizadivaStatisticsBySector& unit) {
        CalculateStatisticsBySector(side, COMPARISON_FRAME, period, sectors, unit, restricted);
      });
}

bool CLongTermAdjustment::CalculateStatisticsBySector(std::int32_t side, std::int32_t frame, std::int32_t period,
                                                      std::size_t sectors, CVizadivaStatisticsBySector& unit,
                                                      bool restricted) const {
  const CDataFrame* data = GetDataFrame(side, frame);
  const CDataColumn* speed = GetColumn(side, frame, ToCode(EMeasurementType::HWS));
  const CDataColumn* direction = GetColumn(side, frame, ToCode(EMeasurementType::WD));
  // Both quantities must exist on the comparison frame even when the statistics are wanted for the
  // other frame. The workbook is needed because the statistics take the columns by key and not by
  // pointer.
  if (GetColumn(side, COMPARISON_FRAME, ToCode(EMeasurementType::HWS)) == nullptr ||
      GetColumn(side, COMPARISON_FRAME, ToCode(EMeasurementType::WD)) == nullptr || data == nullptr ||
      data->GetDataset() == nullptr || data->GetDataset()->m_pWorkbook == nullptr || speed == nullptr ||
      direction == nullptr) {
    return false;
  }
  // The stored filter of the frame as the selection's steps already hold
  // it, so that the period and the restriction of the selection count.
  const CFilterCriteria filter(GetSpeedAndDirectionSegmentChain(side, frame, period, restricted));
  unit.GenerateForKeys(*data->GetDataset()->m_pWorkbook, speed->GetTriKey(), direction->GetTriKey(), filter, sectors,
                       true);
  // Converting here gives both sides one unit, which the ratio of their means depends on.
  unit.ConvertToMetresPerSecond();
  return true;
}

// Returns false before the table is written to, so a caller's earlier content survives a
// comparison that cannot be made.
bool CLongTermAdjustment::FillSectorComparison(CVizadivaSpeedRatioBySector& table, std::size_t sectors,
                                               std::int32_t period, bool restricted) const {
  if (!IsValid()) {
    return false;
  }
  const CVizadivaStatisticsBySector& target = GetStatisticsBySector(TARGET, period, sectors, restricted);
  const CVizadivaStatisticsBySector& reference = GetStatisticsBySector(REFERENCE, period, sectors, restricted);
  // The same number of sectors was asked for on both sides, so a difference shows that one of them
  // could not be calculated, for example for want of a reference direction.
  if (target.m_aSectors.size() != reference.m_aSectors.size()) {
    return false;
  }
  table.m_sLabelFirst = GetColumnLabelWithTimeStep(TARGET, COMPARISON_FRAME, ToCode(EMeasurementType::HWS));
  // The statistics are copied into the table, which stays usable after the adjustment's results
  // are reset. The target goes first: with 1 m/s on the target and 2 m/s on the reference the
  // ratio is 0.5.
  table.m_SectorStatsFirst = target;
  table.m_sLabelSecond = GetColumnLabelWithTimeStep(REFERENCE, COMPARISON_FRAME, ToCode(EMeasurementType::HWS));
  table.m_SectorStatsSecond = reference;
  // Must come last, as the ratios are derived from the two sets of statistics just stored.
  table.CalculateRatios();
  return true;
}

const CVizadivaOnsiteVsAllOtherDatasetsExtra& CLongTermAdjustment::GetOnsiteVsAllOtherDatasetsExtra(
    std::size_t sectors, bool restricted) const {
  return GetFigures(restricted).GetOnsiteVsAllOtherDatasetsExtra(*this, sectors);
}

// The workbook has the say on the range of a frame; an adjustment without one falls back on the
// range of the frame itself.
CDateRange CLongTermAdjustment::GetEffectiveDateRange(const CDataFrame& frame) const {
  return m_pWorkbook != nullptr ? CWorkbookQuery(m_pWorkbook).GetEffectiveDateRange(frame) : frame.GetDateRange();
}

CFilterCriteria CLongTermAdjustment::GetFilterCriteria(const CDataFrame& frame) const {
  return m_pWorkbook != nullptr ? CWorkbookQuery(m_pWorkbook).GetFilterCriteriaForDataFrame(frame)
                                : CFilterCriteria(frame);
}

// Regresses the target speed on the reference speed in the columns' own units, with no conversion.
// A target in km/h at half the reference's speed in m/s gives a slope of 3.6 / 2 = 1.8. The result
// is calculated on each call and not stored. Missing columns, frames or workbook give a default
// result with a count of 0.
CRegressionResultsLLS CLongTermAdjustment::GetSpeedRegression(const CDateRange& range) const {
  const CDataColumn* reference = GetColumn(REFERENCE, COMPARISON_FRAME, ToCode(EMeasurementType::HWS));
  const CDataColumn* target = GetTargetColumn(ToCode(EMeasurementType::HWS), COMPARISON_FRAME);
  if (m_pWorkbook == nullptr || reference == nullptr || target == nullptr || reference->GetDataFrame() == nullptr ||
      target->GetDataFrame() == nullptr) {
    return CRegressionResultsLLS();
  }
  CFilterCriteria filter(*m_pWorkbook);
  CFilterCriterionTime& period = filter.GetTimeCriterionForChange();
  // Each restriction narrows the period further. With a target of 1 and 2 May, a longer reference
  // and a range over the first twelve hours of 2 May, twelve hourly steps remain; a range outside
  // the data leaves none.
  period.RestrictToDateRange(GetEffectiveDateRange(*reference->GetDataFrame()));
  period.RestrictToDateRange(GetEffectiveDateRange(*target->GetDataFrame()));
  period.RestrictToDateRange(range);
  CSegmentChain chain = GetFilteredSegmentChainForColumn(*reference, filter, GetReceiver());
  // Leaves the steps at which both columns pass the filter. Of 48 shared hours with 12 missing on
  // the reference, 36 remain.
  chain.And(GetFilteredSegmentChainForColumn(*target, filter, GetReceiver()));
  // Both columns are read through the same chain, so equal positions in the two vectors belong to
  // the same time step. The reference comes first, as the independent variable.
  return CRegressionResultsLLS(reference->GetValues(chain, false), target->GetValues(chain, false));
}

}  // namespace aeolyx_engine_lib
