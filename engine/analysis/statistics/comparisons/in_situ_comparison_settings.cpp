/*
 * Turns a choice of dataset and three columns into the filter criteria with which the two periods
 * of the comparison are read. Configuring runs in a fixed order: the column keys are settled
 * first, because both the sector from the booms and, where periods are moved, the span of valid
 * data are read from those keys. The criteria are built on request from a copy of the stored
 * filter, so a later change of sector, period or temperature limit shows in the next call.
 * Shortening alters the stored periods themselves.
 */
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"

#include "engine/analysis/calculated/calculation_functions.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// A day of 86,400 seconds at 10,000,000 ticks each.
constexpr std::int64_t kInSituDayTicks = 864000000000LL;
constexpr float kHalfSectorFromBooms = 15.0f;

bool HasTemperatureMean(const CDataFrame& frame) {
  return !CDataFrameQuery(&frame)
              .GetColumnsOfTypeAndSubtype(ToCode(EMeasurementType::TMP), ToCode(EMeasurementSubtype::MEAN),
                                          EColumnSortOrder::NONE)
              .empty();
}

// The whole days a shortening step leaves: one less for a period of whole
// days, the whole days alone for one with a part day; -1 for no length.
std::int64_t DaysAfterShortening(const CDateRange& period) {
  // A result of 0 differs from -1: a period of 1 day or of half a day gives 0 and shrinks to no
  // length, while one already without length gives -1 and is left alone. 56 days give 55; 55.6
  // days also give 55, because dropping the part day is the whole step.
  const std::int64_t ticks = period.GetLengthInTicks();
  if (ticks <= 0) {
    return -1;
  }
  const std::int64_t whole = ticks / kInSituDayTicks;
  return ticks % kInSituDayTicks == 0 ? whole - 1 : whole;
}

}  // namespace

CVizadivaSettingsInSituComparisonOfAnemometers::CVizadivaSettingsInSituComparisonOfAnemometers(
    const CWorkbook& workbook)
    : m_Filter(workbook) {
  // The periods come from the filter's range, so the filter has to be built first, as the
  // initialiser does.
  SetPeriodsFromRange(m_Filter.GetDateRangeForWorkbook(workbook, workbook.GetDatasetIDs(true)));
  m_ofMinimumTemperature.SetValue(2.0f);
}

CVizadivaSettingsInSituComparisonOfAnemometers::~CVizadivaSettingsInSituComparisonOfAnemometers() = default;

void CVizadivaSettingsInSituComparisonOfAnemometers::ConfigureForDataFrame(const CDataFrame& frame) {
  const CDataFrameQuery query(&frame);
  const std::vector<CDataColumn*> speeds = query.GetColumnsOfTypeAndSubtype(
      ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::HEIGHT_DESCENDING);
  m_idDataset = frame.GetDatasetID();
  // A frame without speed columns leaves even a foreign key in place, so the keys can still be
  // invalid after this call.
  if (!query.IsKeyOfThisDataFrame(m_kPrimary) && !speeds.empty()) {
    m_kPrimary = speeds.front()->GetTriKey();
  }
  // With a single speed column the control falls back to index 0 and becomes the same column as
  // the primary.
  if (!query.IsKeyOfThisDataFrame(m_kControl) && !speeds.empty()) {
    m_kControl = speeds[speeds.size() > 1 ? 1 : 0]->GetTriKey();
  }
  if (!query.IsKeyOfThisDataFrame(m_kDirection)) {
    const CDataColumn* vane =
        query.FindColumnOfTypeAtHeight(STypeSubtypeKey{ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN)},
                                       query.GetMaximumHeightInMetres());
    if (vane != nullptr) {
      m_kDirection = vane->GetTriKey();
    }
  }
  SetSectorFromBooms(frame);
  ResetPeriods(frame, m_Filter);
  // The flag follows the frame in both directions, while the limit value is kept for a later frame
  // that measures temperature.
  m_ofMinimumTemperature.m_bIsSet = HasTemperatureMean(frame);
}

void CVizadivaSettingsInSituComparisonOfAnemometers::SetSectorFromBooms(const CDataFrame& frame) {
  const CDataFrameQuery query(&frame);
  if (!query.IsKeyOfThisDataFrame(m_kPrimary) || !query.IsKeyOfThisDataFrame(m_kControl)) {
    return;
  }
  const CDataColumn* primary = frame.FindColumnByID(m_kPrimary.m_sColumnID);
  const CDataColumn* control = frame.FindColumnByID(m_kControl.m_sColumnID);
  if (primary == nullptr || control == nullptr) {
    return;
  }
  // The mean is taken on the circle: booms at 350 and 10 degrees give 0, not 180. The sector then
  // runs from -15, normalised to 345, up to 15.
  const float centre = MeanOfTwoDirections(CDataColumnQuery(primary).GetLatestBoomOrientation(),
                                           CDataColumnQuery(control).GetLatestBoomOrientation());
  m_fSectorStart = utilities::NormalizeDirection(centre - kHalfSectorFromBooms);
  m_fSectorEnd = utilities::NormalizeDirection(centre + kHalfSectorFromBooms);
}

void CVizadivaSettingsInSituComparisonOfAnemometers::ResetPeriods(const CDataFrame& frame,
                                                                  const CFilterCriteria& filter) {
  const CDataset* dataset = frame.GetDataset();
  if (m_bMovePeriods && dataset != nullptr && dataset->m_pWorkbook != nullptr) {
    // The span runs from the start to the end of the filtered chain, so gaps inside it stay part
    // of the periods.
    const CSegmentChain chain = GetFilteredSegmentChainForKeys(*dataset->m_pWorkbook, GetColumnKeys(), filter);
    SetPeriodsFromRange(CDateRange(chain.GetStart(), chain.GetEnd()));
    return;
  }
  SetPeriodsFromRange(filter.GetDateRange(frame));
}

void CVizadivaSettingsInSituComparisonOfAnemometers::SetPeriodsFromRange(const CDateRange& range) {
  // Intersecting clamps the eight-week window to the range: for 35 days the window's end lies past
  // the range and the range's own end stays. Between 8 and 16 weeks the two periods overlap; 100
  // days give days 0 to 56 and 44 to 100.
  m_TrainingPeriod = range;
  m_TrainingPeriod.Intersect(
      CDateRange(range.GetStart(), date_time_functions::AddTicks(range.GetStart(), kDefaultPeriodTicks)), true);
  m_VerificationPeriod = range;
  m_VerificationPeriod.Intersect(
      CDateRange(date_time_functions::AddTicks(range.GetEnd(), -kDefaultPeriodTicks), range.GetEnd()), true);
}

std::vector<TriKey> CVizadivaSettingsInSituComparisonOfAnemometers::GetColumnKeys() const {
  return {m_kPrimary, m_kControl, m_kDirection};
}

CFilterCriteria CVizadivaSettingsInSituComparisonOfAnemometers::GetDirectionCriteria() const {
  // Works on a copy, so repeated calls do not pile up sector criteria in the stored filter.
  CFilterCriteria criteria(m_Filter);
  criteria.AddDataCriterionBetween(m_kDirection, m_fSectorStart, m_fSectorEnd, true);
  return criteria;
}

CFilterCriteria CVizadivaSettingsInSituComparisonOfAnemometers::GetPeriodCriteria(const CDataFrame& frame,
                                                                                  const CDateRange& period) const {
  CFilterCriteria criteria = GetDirectionCriteria();
  criteria.GetTimeCriterionForChange().RestrictToDateRange(period);
  // Both conditions are needed: the flag can still be set when the frame has no temperature mean,
  // and then no temperature criterion is added.
  if (m_ofMinimumTemperature.m_bIsSet && HasTemperatureMean(frame)) {
    const CDataColumn* temperature =
        frame.FindColumnByID(CDataFrameQuery(&frame).GetPrimaryColumnIDOfType(ToCode(EMeasurementType::TMP)));
    criteria.AddDataCriterionAtLeast(temperature != nullptr ? temperature->GetTriKey() : TriKey(),
                                     m_ofMinimumTemperature.m_fValue);
  }
  return criteria;
}

CFilterCriteria CVizadivaSettingsInSituComparisonOfAnemometers::GetTrainingCriteria(const CDataFrame& frame) const {
  return GetPeriodCriteria(frame, m_TrainingPeriod);
}

CFilterCriteria CVizadivaSettingsInSituComparisonOfAnemometers::GetVerificationCriteria(const CDataFrame& frame) const {
  return GetPeriodCriteria(frame, m_VerificationPeriod);
}

// The start stays fixed and the end moves back. The result is true even when nothing changed, so a
// loop over this method must look at the period's length to know when to stop.
bool CVizadivaSettingsInSituComparisonOfAnemometers::ShortenTrainingPeriod() {
  const std::int64_t days = DaysAfterShortening(m_TrainingPeriod);
  if (days >= 0) {
    m_TrainingPeriod.SetEnd(date_time_functions::AddTicks(m_TrainingPeriod.GetStart(), days * kInSituDayTicks));
  }
  return true;
}

bool CVizadivaSettingsInSituComparisonOfAnemometers::ShortenVerificationPeriod() {
  const std::int64_t days = DaysAfterShortening(m_VerificationPeriod);
  if (days >= 0) {
    const SDateTime end = m_VerificationPeriod.GetEnd();
    // Counts back from the fixed end, so a part day is lost at the start: 55.6 days become the
    // last 55.
    const SDateTime start = date_time_functions::AddTicks(end, -days * kInSituDayTicks);
    if (!(start == m_VerificationPeriod.GetStart())) {
      m_VerificationPeriod = CDateRange(start, end);
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
