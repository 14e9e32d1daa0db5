/*
 * Derives a power-law exponent or a surface roughness for each time step from wind speeds at
 * several heights. The kind in m_iTypeCode selects the result and its units, and m_nSpeedSubtype
 * the speed statistic that is read. GetShearInputs yields the speeds to fit, while GetInputColumns
 * adds the displacement height, and CheckInputs goes through both lists. Calculate hands the
 * speeds to the time-series shear calculation and swaps the resulting series into the column. The
 * SD class reuses all this with its own kind, subtype and class code.
 */
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_speed.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include <cmath>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/analysis/calculated/shear/shear_sensor_inputs.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/time_series_shear_columns.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearSpeed)
AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionShearSpeedSD)

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kShearStatusInvalidDefinition = 2;
constexpr std::int32_t kStatusWrongSensors = 8;
constexpr std::int32_t kStatusNoSensors = 9;
constexpr std::int32_t kStatusOneSensor = 10;
constexpr std::int32_t kStatusOneHeight = 11;

}  // namespace

CCalculatedColumnDefinitionShearSpeed::CCalculatedColumnDefinitionShearSpeed() : CCalculatedColumnDefinition(0) {}

CCalculatedColumnDefinitionShearSpeed::CCalculatedColumnDefinitionShearSpeed(std::int32_t typeCode,
                                                                             std::int32_t speedSubtype)
    : CCalculatedColumnDefinition(typeCode), m_nSpeedSubtype(speedSubtype) {}

void CCalculatedColumnDefinitionShearSpeed::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  // The subtype is copied together with the switch; without it the copy could read another speed
  // statistic than its source. A definition of another class gives only its base part.
  if (other.BelongsToClass(GetClassCode())) {
    const auto& source = static_cast<const CCalculatedColumnDefinitionShearSpeed&>(other);
    m_bUseAllColumns = source.m_bUseAllColumns;
    m_nSpeedSubtype = source.m_nSpeedSubtype;
  }
}

bool CCalculatedColumnDefinitionShearSpeed::IsEqual(const CCalculatedColumnDefinition& other,
                                                    bool compareBase) const {
  if (!CCalculatedColumnDefinition::IsEqual(other, compareBase) ||
      !other.BelongsToClass(GetClassCode())) {
    return false;
  }
  const auto& o = static_cast<const CCalculatedColumnDefinitionShearSpeed&>(other);
  return m_bUseAllColumns == o.m_bUseAllColumns && m_nSpeedSubtype == o.m_nSpeedSubtype;
}

bool CCalculatedColumnDefinitionShearSpeed::GetOutputType(const CDataFrame& /*frame*/, std::int32_t& type,
                                                          std::int32_t& subtype) const {
  // Only fits to mean speeds declare an output type. For another subtype the call returns false
  // and leaves both outputs untouched.
  if (m_nSpeedSubtype != ToCode(EMeasurementSubtype::MEAN)) {
    return false;
  }
  type = ToCode(EMeasurementType::SHEAR_SPD);
  subtype = ToCode(EMeasurementSubtype::MEAN);
  return true;
}

bool CCalculatedColumnDefinitionShearSpeed::GetOutputUnits(const CDataFrame& /*frame*/, SUnits& units) const {
  // Exponents are pure numbers and a roughness is a length. For other kinds the call returns false
  // and units keeps what the caller put there.
  if (m_iTypeCode == kCalculatedTypePowerLawExponent || m_iTypeCode == kCalculatedTypeSpeedSDShearExponent) {
    units = SUnits{ToCode(EUnit::UNITLESS), {}};
    return true;
  }
  if (m_iTypeCode == kCalculatedTypeSurfaceRoughness) {
    units = SUnits{ToCode(EUnit::METRES), {}};
    return true;
  }
  return false;
}

// Kept apart from GetInputColumns because a displacement height is not a speed: in this list it
// would fail the type test of CheckSpeedColumns with code 8.
std::vector<CDataColumn*> CCalculatedColumnDefinitionShearSpeed::GetShearInputs(const CDataFrame& frame) const {
  return GetProfileInputs(*this, m_bUseAllColumns, ToCode(EMeasurementType::HWS), m_nSpeedSubtype, frame);
}

std::vector<CDataColumn*> CCalculatedColumnDefinitionShearSpeed::GetInputColumns(const CDataFrame& frame) const {
  std::vector<CDataColumn*> inputs = GetShearInputs(frame);
  // The pointer is null when the frame has no such column, and the list is then the speeds alone.
  // Listing the column lets CheckInputs follow it when it is calculated.
  if (CDataColumn* displacement = FindDisplacementHeightColumn(frame)) {
    inputs.push_back(displacement);
  }
  return inputs;
}

bool CCalculatedColumnDefinitionShearSpeed::CheckSpeedColumns(const CDataFrame& frame,
                                                              const std::vector<CDataColumn*>& columns,
                                                              std::int32_t& status) const {
  // The count is settled first, so an empty list gives 9 and a single column gives 10, whatever
  // its type.
  if (columns.size() < 2) {
    status = columns.empty() ? kStatusNoSensors : kStatusOneSensor;
    return false;
  }
  // The outer lambda fixes a subtype and returns the test for it, so one rule serves both passes
  // below. A whole list has to pass with one subtype: means mixed with standard deviations give
  // code 8, even for the exponent.
  const auto isSpeedOfSubtype = [](std::int32_t subtype) {
    return [subtype](const CDataColumn* c) {
      return c->GetMeasurementType() == EMeasurementType::HWS && c->GetSubtype() == subtype;
    };
  };
  // The exponent may also be fitted to standard deviations alone.
  if (!std::all_of(columns.begin(), columns.end(), isSpeedOfSubtype(m_nSpeedSubtype)) &&
      !(m_iTypeCode == kCalculatedTypePowerLawExponent &&
        std::all_of(columns.begin(), columns.end(), isSpeedOfSubtype(ToCode(EMeasurementSubtype::SD))))) {
    status = kStatusWrongSensors;
    return false;
  }
  if (CDataFrameQuery(&frame).GetDistinctHeights(GetColumnIDs(columns), frame.GetMetadata().m_fColocationThreshold, true).size() <
      2) {
    // A single level leaves no height difference to fit. The power law divides by the logarithm of
    // the height ratio, which is ln(1) = 0 for equal heights.
    status = kStatusOneHeight;
    return false;
  }
  return true;
}

bool CCalculatedColumnDefinitionShearSpeed::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  // The speeds are judged alone first; the loop below then runs over the wider list, so a
  // calculated displacement height is checked as well.
  if (!CheckSpeedColumns(frame, GetShearInputs(frame), status)) {
    return false;
  }
  for (const CDataColumn* input : GetInputColumns(frame)) {
    if (!input->IsCalculated()) {
      continue;
    }
    // Each calculated input is checked by its own definition in its own frame, which can lead on
    // to further calculated columns. The first failure ends the loop and its status is the one
    // reported.
    if (input->GetDataFrame() == nullptr) {
      status = kShearStatusInvalidDefinition;
      return false;
    }
    if (!input->GetCalculator()->GetDefinition()->CheckInputs(*input->GetDataFrame(), status)) {
      return false;
    }
  }
  return true;
}

bool CCalculatedColumnDefinitionShearSpeed::UsesColumn(const CDataFrame& frame, const CDataColumn* column) const {
  // CheckSpeedColumns takes the list as an argument so that the same rules can be run with and
  // without the column. The lists come from GetShearInputs, since a displacement height among them
  // would make the speed test fail.
  return IsDependency(GetShearInputs(frame), column, [this, &frame](const std::vector<CDataColumn*>& inputs,
                                                                    std::int32_t& status) {
    return CheckSpeedColumns(frame, inputs, status);
  });
}

bool CCalculatedColumnDefinitionShearSpeed::Calculate(CDataColumn& column,
                                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (column.GetDataFrame() == nullptr) {
    return false;
  }
  const CDataFrame& frame = *column.GetDataFrame();
  // Every input counts at each step at which it is valid by itself.
  CVizadivaSettingsWindShear settings(frame, m_nSpeedSubtype, false);
  // With speeds at 40, 60 and 80 m and the one at 60 m filtered out at a step, that step is still
  // fitted to the other two. A concurrency requirement could drop it, so the mode has to be set
  // before the settings are passed on.
  settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::NONE;
  // The result goes into a separate column first, so a failed calculation leaves the target's
  // values as they were.
  CDataColumn series;
  // Each kind other than the roughness counts as a power law, so the SD exponent takes this path
  // too. For two speeds and no displacement height the law gives ln(v2/v1) / ln(h2/h1): 6 m/s at
  // 40 m and 7 m/s at 80 m give about 0.22.
  const bool powerLaw = m_iTypeCode != kCalculatedTypeSurfaceRoughness;
  // Exactly one of the two output pointers is set, which selects the series to fill. The length is
  // compared only after a successful calculation, and a series of another length is refused
  // because the swap would change the column's number of steps.
  if (!CalculateTimeSeriesShearColumns(GetShearInputs(frame), settings, powerLaw ? &series : nullptr,
                                       powerLaw ? nullptr : &series, receiver) ||
      series.GetValues().size() != column.GetValues().size()) {
    return false;
  }
  CDataColumnChangerForSettingDataPoints changer(column);
  // The series needs a changer as well, since the swap takes the vectors that the changers give
  // out. The column's old values end up in the local series and go with it on return.
  CDataColumnChangerForSettingDataPoints scratch(series);
  changer.GetValues().swap(scratch.GetValues());
  return true;
}

// The subtype stays, because the constructor sets it together with the kind; putting it back to
// the mean would turn an SD definition into one that reads mean speeds.
void CCalculatedColumnDefinitionShearSpeed::ResetToDefaults() { m_bUseAllColumns = true; }

void CCalculatedColumnDefinitionShearSpeed::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  ResetToDefaults();
}

void CCalculatedColumnDefinitionShearSpeed::SetInputColumnIDs(const std::vector<std::string>& columnIDs) {
  SetSensorColumnIDs(*this, columnIDs);
}

void CCalculatedColumnDefinitionShearSpeed::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  // The subtype is written as it is, so a change of the member's type would change the record's
  // layout. It follows the switch, and load reads the two in that order.
  ar(static_cast<std::uint8_t>(m_bUseAllColumns), m_nSpeedSubtype);
}

void CCalculatedColumnDefinitionShearSpeed::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionShearSpeed");
  utilities::LoadBool(ar, m_bUseAllColumns);
  ar(m_nSpeedSubtype);
}

std::int32_t CCalculatedColumnDefinitionShearSpeed::GetClassCode() const { return CALCULATED_CLASS_SHEAR_SPEED; }

CCalculatedColumnDefinitionShearSpeedSD::CCalculatedColumnDefinitionShearSpeedSD()
    : CCalculatedColumnDefinitionShearSpeed(kCalculatedTypeSpeedSDShearExponent, ToCode(EMeasurementSubtype::SD)) {}

std::int32_t CCalculatedColumnDefinitionShearSpeedSD::GetClassCode() const { return CALCULATED_CLASS_SHEAR_SPEED_SD; }

void CCalculatedColumnDefinitionShearSpeedSD::save(cereal::BinaryOutputArchive& ar) const {
  // This class's own version comes before the complete parent record, which starts with a version
  // of its own. Load has to read both in the same order, or the fields after them would be read
  // from the wrong bytes.
  ar(std::uint16_t{0});
  CCalculatedColumnDefinitionShearSpeed::save(ar);
}

void CCalculatedColumnDefinitionShearSpeedSD::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "CCalculatedColumnDefinitionShearSpeedSD");
  CCalculatedColumnDefinitionShearSpeed::load(ar);
}

namespace {

// The kind chooses the variant; the speeds are the means.
std::unique_ptr<CCalculatedColumnDefinition> MakeShearSpeed(std::int32_t typeCode) {
  return std::make_unique<CCalculatedColumnDefinitionShearSpeed>(typeCode, 1);
}

}  // namespace

void RegisterShearSpeedDefinitions() {
  // This maker is given the kind because one class serves both the exponent and the roughness. The
  // SD class sets its kind and subtype in its constructor and can use the common maker.
  RegisterCalculatedColumnClass(CALCULATED_CLASS_SHEAR_SPEED, "CCalculatedColumnDefinitionShearSpeed", &MakeShearSpeed);
  RegisterCalculatedColumnClass(CALCULATED_CLASS_SHEAR_SPEED_SD, "CCalculatedColumnDefinitionShearSpeedSD",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionShearSpeedSD>);
}

}  // namespace aeolyx_engine_lib
