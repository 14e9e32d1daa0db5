/*
 * Derives a column from one source column along the time axis, as a moving average, a running sum
 * by period or a step-to-step difference. Each Calculate finds the frame through the output column
 * and the source through the definition's first-source input, then writes through a changer. The
 * moving average leaves the arithmetic to the source column under a flag criterion, while the
 * other two ask GetValidSourceSteps which steps pass the frame's default filter. They differ
 * without a source: the accumulation writes zeros and succeeds, while the others return false.
 * CheckInputs is the place that reports why a definition cannot be used; Calculate does not call
 * it.
 */
#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"

#include <cmath>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/column/moving_average.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_codes.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionMovingAverage)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionAccumulation)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionFirstDifference)

namespace aeolyx_engine_lib {
namespace {

// The tests compare these with the literal numbers 2 and 21, so a change here has to be made there
// too.
constexpr std::int32_t kStatusInvalidDefinition = 2;
constexpr std::int32_t kStatusEvenCentralWindow = 21;

// Shared by the moving average and the first difference, whose results are in the source's own
// units. Without a source it returns false and leaves units as they were.
bool GetSourceUnits(const CCalculatedColumnDefinition& definition, const CDataFrame& frame, SUnits& units) {
  const CDataColumn* source = definition.FindInputColumn(frame, INPUT_FIRST_SOURCE);
  if (source == nullptr) {
    return false;
  }
  units = source->GetUnits();
  return true;
}

// The status is written on failure alone, so a caller should not read it after a true result.
bool CheckSource(const CCalculatedColumnDefinition& definition, const CDataFrame& frame, std::int32_t& status) {
  if (definition.FindInputColumn(frame, INPUT_FIRST_SOURCE) == nullptr) {
    status = kInputStatusInvalidColumn;
    return false;
  }
  return true;
}

// The steps at which the source passes its frame's default filter.
std::vector<bool> GetValidSourceSteps(const CDataColumn& source, const CDataFrame& frame,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // The chain of passing segments is spread into one flag per source step. The result is as long
  // as the source's values, so an index below its size is also valid for those values, which both
  // callers rely on.
  const CSegmentChain chain =
      GetFilteredSegmentChain(frame, {source.GetID()}, CFilterCriteria(frame), receiver);
  return GetStepMembership(chain, source.GetValues().size());
}

// The period of the step's centre that the running sum restarts with.
std::int64_t GetPeriodKey(const CDataColumn& column, const CTimeContext& grid, std::int64_t step,
                          std::int32_t period, std::int64_t weekStart) {
  using EPeriod = CCalculatedColumnDefinitionAccumulation::EPeriod;
  // Weeks do not follow from a single calendar field, so they get a running week index that
  // depends on the chosen first day.
  if (period == EPeriod::WEEKLY) {
    return date_time_functions::GetWeekIndexOfTimeStep(column, step, static_cast<std::int32_t>(weekStart));
  }
  // Any period outside the enum gives every step the same key, so the sum runs on from the first
  // step to the last.
  if (period < EPeriod::HOURLY || period > EPeriod::YEARLY) {
    return 0;
  }
  // The fields are those of the step's centre, not its stamp: a ten-minute step stamped 23:50 has
  // its centre at 23:55 and still counts to the old day, while the one stamped 00:00 opens the new
  // one.
  const SDateTimeFields fields = date_time_functions::TicksToCalendarFields(grid.GetRecordCentreTime(step).GetTicks());
  switch (period) {
    case EPeriod::HOURLY:
      return fields.tm_hour;
    case EPeriod::DAILY:
      return fields.tm_mday;
    case EPeriod::MONTHLY:
      return fields.tm_mon + 1;
    default:
      return fields.tm_year + 1900;
  }
}

}  // namespace

// Moving average.

CCalculatedColumnDefinitionMovingAverage::CCalculatedColumnDefinitionMovingAverage()
    : CCalculatedColumnDefinition(kCalculatedTypeMovingAverage) {}

void CCalculatedColumnDefinitionMovingAverage::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  // A definition of another class hands over its base part alone and the members here keep their
  // values. The test has to come before the static_cast, which makes no check of its own at run
  // time.
  if (other.BelongsToClass(CALCULATED_CLASS_MOVING_AVERAGE)) {
    const auto& o = static_cast<const CCalculatedColumnDefinitionMovingAverage&>(other);
    m_iWindowOption = o.m_iWindowOption;
    m_eAlignment = o.m_eAlignment;
    m_iWindowSize = o.m_iWindowSize;
    m_fMinimumRecovery = o.m_fMinimumRecovery;
  }
}

bool CCalculatedColumnDefinitionMovingAverage::IsEqual(const CCalculatedColumnDefinition& other,
                                                       bool compareBase) const {
  // The class test also guards the cast below. The base comparison comes first, and compareBase is
  // passed on to it unchanged.
  if (!CCalculatedColumnDefinition::IsEqual(other, compareBase) ||
      !other.BelongsToClass(CALCULATED_CLASS_MOVING_AVERAGE)) {
    return false;
  }
  const auto& o = static_cast<const CCalculatedColumnDefinitionMovingAverage&>(other);
  // The window option takes part although the calculation does not read it, so two definitions
  // that give the same averages can still compare unequal. The recovery is compared within 1e-4,
  // since it is a float.
  return m_iWindowOption == o.m_iWindowOption && m_eAlignment == o.m_eAlignment && m_iWindowSize == o.m_iWindowSize &&
         utilities::AreAlmostEqualFloat(m_fMinimumRecovery, o.m_fMinimumRecovery, 1e-4f);
}

bool CCalculatedColumnDefinitionMovingAverage::GetOutputUnits(const CDataFrame& frame, SUnits& units) const {
  return GetSourceUnits(*this, frame, units);
}

bool CCalculatedColumnDefinitionMovingAverage::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  if (!CheckSource(*this, frame, status)) {
    return false;
  }
  // A central window needs as many steps before as after its centre: 9 is 4 + 1 + 4, while 8 has
  // no middle step. The column's own calculation would widen 8 to 9, so the even size is refused
  // here instead of giving a window the user did not choose. A trailing window may be even.
  if (m_eAlignment == 1 && m_iWindowSize % 2 == 0) {
    status = kStatusEvenCentralWindow;
    return false;
  }
  // A threshold that is no number lets no window pass.
  if (std::isnan(m_fMinimumRecovery)) {
    status = kStatusInvalidDefinition;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionMovingAverage::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  const CDataFrame* frame = column.GetDataFrame();
  const CDataColumn* source = frame != nullptr ? FindInputColumn(*frame, INPUT_FIRST_SOURCE) : nullptr;
  // A negative alignment is refused here, before the settings are built.
  if (source == nullptr || m_eAlignment < 0) {
    return false;
  }
  const SMovingAverageSettings settings{m_eAlignment, m_iWindowSize, m_fMinimumRecovery};
  std::vector<float> averages;
  // The averages go into a local vector and the changer is opened after success, so a failure
  // leaves the output column as it was. The length test matters because the swap below would
  // otherwise give the column a different number of steps from before.
  if (!source->CalculateMovingAverage(CFilterCriterionFlag(*frame), settings, averages) ||
      averages.size() != column.GetValues().size()) {
    return false;
  }
  CDataColumnChangerForSettingDataPoints changer(column);
  changer.GetValues().swap(averages);
  return true;
}

void CCalculatedColumnDefinitionMovingAverage::ResetToDefaults() {
  // The base part is reset first, then the members return to the values of their initialisers in
  // the header; the two lists have to be kept in step. With these defaults a window needs 75 % of
  // 9, which is 6.75, so at least 7 valid steps.
  CCalculatedColumnDefinition::ResetToDefaults();
  m_iWindowOption = 0;
  m_eAlignment = 1;
  m_iWindowSize = 9;
  m_fMinimumRecovery = 75.0f;
}

void CCalculatedColumnDefinitionMovingAverage::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  // No source is chosen here, unlike for the first difference, so one must be set before the
  // definition can pass CheckInputs.
  ResetToDefaults();
}

void CCalculatedColumnDefinitionMovingAverage::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  // A binary archive holds no member names, so the order and types here must match load exactly. A
  // changed layout would misread records already written as version 0.
  ar(m_iWindowOption, m_eAlignment, m_iWindowSize, m_fMinimumRecovery);
}

void CCalculatedColumnDefinitionMovingAverage::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionMovingAverage");
  ar(m_iWindowOption, m_eAlignment, m_iWindowSize, m_fMinimumRecovery);
}

// Accumulation.

CCalculatedColumnDefinitionAccumulation::CCalculatedColumnDefinitionAccumulation()
    : CCalculatedColumnDefinition(kCalculatedTypeAccumulation) {}

void CCalculatedColumnDefinitionAccumulation::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  // As for the moving average, the period, week start and scale are taken over from another
  // accumulation and from no other class.
  if (other.BelongsToClass(CALCULATED_CLASS_ACCUMULATION)) {
    const auto& o = static_cast<const CCalculatedColumnDefinitionAccumulation&>(other);
    m_ePeriod = o.m_ePeriod;
    m_iWeekStart = o.m_iWeekStart;
    m_fScaleFactor = o.m_fScaleFactor;
  }
}

bool CCalculatedColumnDefinitionAccumulation::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  // The base check is kept here, unlike in the other two kinds, and the scale is looked at after
  // it has passed. A NaN scale would turn each contribution into NaN, and the sum would carry it
  // on to the following steps of the period.
  if (!CCalculatedColumnDefinition::CheckInputs(frame, status)) {
    return false;
  }
  if (std::isnan(m_fScaleFactor)) {
    status = kStatusInvalidDefinition;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionAccumulation::IsEqual(const CCalculatedColumnDefinition& other,
                                                      bool compareBase) const {
  // Both the base part and the class must agree before the cast. The week start counts even if the
  // period is not weekly.
  if (!CCalculatedColumnDefinition::IsEqual(other, compareBase) ||
      !other.BelongsToClass(CALCULATED_CLASS_ACCUMULATION)) {
    return false;
  }
  const auto& o = static_cast<const CCalculatedColumnDefinitionAccumulation&>(other);
  return m_ePeriod == o.m_ePeriod && m_iWeekStart == o.m_iWeekStart &&
         utilities::AreAlmostEqualFloat(m_fScaleFactor, o.m_fScaleFactor, 1e-4f);
}

bool CCalculatedColumnDefinitionAccumulation::Calculate(CDataColumn& column,
                                                        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  const CDataColumn* source = FindInputColumn(*frame, INPUT_FIRST_SOURCE);
  // An empty vector stands for no source. Every index then fails the size test in the loop, so the
  // null source is not dereferenced and each step contributes 0.
  const std::vector<bool> valid =
      source != nullptr ? GetValidSourceSteps(*source, *frame, receiver) : std::vector<bool>();
  const CTimeContext grid = column.GetTimeContext();
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  std::int64_t previousKey = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto step = static_cast<std::int64_t>(i);
    const std::int64_t key = GetPeriodKey(column, grid, step, m_ePeriod, m_iWeekStart);
    // The short-circuit order matters: the size test guards both valid[i] and the read from the
    // source. Missing or filtered steps add 0, so the sum stays level across a gap instead of
    // becoming missing.
    const float contribution =
        i < valid.size() && valid[i] ? source->GetValues()[i] * m_fScaleFactor : 0.0f;
    // A restart begins with the step's own contribution, not with 0. Daily sums of 1, 1, 1, 1 with
    // day keys 31, 31, 1, 1 give 1, 2, 1, 2. The test for i > 0 is needed because previousKey
    // starts as 0, which is also a real key for the midnight hour, and values[i - 1] does not
    // exist for the first step.
    values[i] = i > 0 && key == previousKey ? values[i - 1] + contribution : contribution;
    previousKey = key;
  }
  return true;
}

void CCalculatedColumnDefinitionAccumulation::ResetToDefaults() {
  CCalculatedColumnDefinition::ResetToDefaults();
  m_ePeriod = DAILY;
  m_iWeekStart = 0;
  m_fScaleFactor = 1.0f;
}

void CCalculatedColumnDefinitionAccumulation::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  ResetToDefaults();
}

void CCalculatedColumnDefinitionAccumulation::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  // The week start is written as 64 bits and the period as 32; load has to read the same widths in
  // the same order.
  ar(m_ePeriod, m_iWeekStart, m_fScaleFactor);
}

void CCalculatedColumnDefinitionAccumulation::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionAccumulation");
  ar(m_ePeriod, m_iWeekStart, m_fScaleFactor);
}

// First difference.

CCalculatedColumnDefinitionFirstDifference::CCalculatedColumnDefinitionFirstDifference()
    : CCalculatedColumnDefinition(kCalculatedTypeFirstDifference) {}

bool CCalculatedColumnDefinitionFirstDifference::GetOutputUnits(const CDataFrame& frame, SUnits& units) const {
  return GetSourceUnits(*this, frame, units);
}

bool CCalculatedColumnDefinitionFirstDifference::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  // A source is the sole requirement; the base check is not called.
  return CheckSource(*this, frame, status);
}

bool CCalculatedColumnDefinitionFirstDifference::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  const CDataColumn* source = frame != nullptr ? FindInputColumn(*frame, INPUT_FIRST_SOURCE) : nullptr;
  if (source == nullptr) {
    return false;
  }
  const std::vector<bool> valid = GetValidSourceSteps(*source, *frame, receiver);
  // The wrap applies to mean directions alone; other subtypes of direction are differenced as
  // plain numbers. From 350 to 10 the raw difference is -340; adding 180 gives -160, which
  // normalises to 200, and taking 180 off leaves +20. An exact half turn comes out as -180.
  const bool direction = source->GetMeasurementType() == EMeasurementType::WD &&
                         source->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
  const std::vector<float>& x = source->GetValues();
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The test for the first step has to stand before valid[i - 1], whose index would otherwise
    // wrap round. A gap costs two results: the step in the gap and the one after it, which has no
    // valid predecessor.
    if (i == 0 || i >= valid.size() || !valid[i] || !valid[i - 1]) {
      values[i] = MissingValue;
    } else if (direction) {
      // This step minus the previous one, the shorter way round: a turn
      // clockwise across north is positive, as for any other quantity.
      values[i] = utilities::NormalizeDirection(x[i] - x[i - 1] + 180.0f) - 180.0f;
    } else {
      values[i] = x[i] - x[i - 1];
    }
  }
  return true;
}

void CCalculatedColumnDefinitionFirstDifference::InitialiseForDataFrame(const CDataFrame& frame) {
  const CDataColumn* first = frame.FindFirstColumn(CColumnExpression(
      "", STypeSubtypeKey{}, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY, EColumnSortOrder::NONE));
  // If no visible column is found, the source set before is kept. Nothing else of the definition
  // is reset here.
  if (first != nullptr) {
    SetFirstSourceColumnID(first->GetID());
  }
}

void CCalculatedColumnDefinitionFirstDifference::save(cereal::BinaryOutputArchive& ar) const {
  // The kind has no members of its own, so the base part is the whole record.
  SaveRecordStart(ar, 0);
}

void CCalculatedColumnDefinitionFirstDifference::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionFirstDifference");
}

void RegisterTimeSeriesDefinitions() {
  // Each class is entered under its class code with its name and a factory. The names are the same
  // strings that the load methods pass to LoadRecordStart.
  RegisterCalculatedColumnClass(CALCULATED_CLASS_MOVING_AVERAGE, "CCalculatedColumnDefinitionMovingAverage",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionMovingAverage>);
  RegisterCalculatedColumnClass(CALCULATED_CLASS_ACCUMULATION, "CCalculatedColumnDefinitionAccumulation",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionAccumulation>);
  RegisterCalculatedColumnClass(CALCULATED_CLASS_FIRST_DIFFERENCE, "CCalculatedColumnDefinitionFirstDifference",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionFirstDifference>);
}

}  // namespace aeolyx_engine_lib
