/*
 * Turns the displacement-height settings in the frame's metadata into the values of a calculated
 * column. CheckInputs needs a direction column only when the heights vary by sector, and follows a
 * calculated direction into its own definition. Calculate asks the settings for the whole series
 * and swaps it into the column through a changer. The class adds no state to its base, so its
 * saved record is the base part alone.
 */
#include "engine/analysis/calculated/shear/calculated_column_definition_displacement_height.h"


#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionDisplacementHeight)

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kInvalidDefinition = 2;

}  // namespace

CCalculatedColumnDefinitionDisplacementHeight::CCalculatedColumnDefinitionDisplacementHeight()
    : CCalculatedColumnDefinition(kCalculatedTypeDisplacementHeight) {}

bool CCalculatedColumnDefinitionDisplacementHeight::GetDefaultName(const CDataFrame& /*frame*/,
                                                                   std::string& name) const {
  name = "Displacement Height";
  return true;
}

bool CCalculatedColumnDefinitionDisplacementHeight::GetOutputType(const CDataFrame& /*frame*/, std::int32_t& type,
                                                                  std::int32_t& subtype) const {
  type = ToCode(EMeasurementType::DISPLACEMENT_HEIGHT);
  subtype = ToCode(EMeasurementSubtype::MEAN);
  return true;
}

bool CCalculatedColumnDefinitionDisplacementHeight::GetOutputUnits(const CDataFrame& /*frame*/, SUnits& units) const {
  units = SUnits{ToCode(EUnit::METRES), {}};
  return true;
}

bool CCalculatedColumnDefinitionDisplacementHeight::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  if (!CCalculatedColumnDefinition::CheckInputs(frame, status)) {
    return false;
  }
  const CDisplacementHeightSettings& settings = frame.GetMetadata().m_displacementHeightSettings;
  // Only heights by sector read a direction; a constant or a monthly height needs nothing more
  // from the frame, so the check ends here.
  if (settings.m_eVariation != EDisplacementHeightVariation::VARIES_BY_SECTOR) {
    return true;
  }
  const CDataColumn* direction = settings.GetDirectionColumn(frame);
  if (direction == nullptr || direction->GetMeasurementType() != EMeasurementType::WD) {
    return false;
  }
  // A calculated direction depends on inputs of its own, so its definition is checked too, against
  // the frame that column belongs to, and its status is passed on. That frame is tested first
  // because the call dereferences it.
  if (direction->IsCalculated()) {
    if (direction->GetDataFrame() == nullptr) {
      status = kInvalidDefinition;
      return false;
    }
    return direction->GetCalculator()->GetDefinition()->CheckInputs(*direction->GetDataFrame(), status);
  }
  return true;
}

bool CCalculatedColumnDefinitionDisplacementHeight::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  if (column.GetDataFrame() == nullptr) {
    return false;
  }
  std::vector<float> heights = column.GetDataFrame()->GetMetadata().m_displacementHeightSettings.GetHeightsPerTimeStep(
      *column.GetDataFrame());
  // The swap below replaces the whole value vector, so a series of another length would change the
  // column's number of steps. With 1000 values in the column and 999 heights, the column keeps
  // what it had.
  if (heights.size() != column.GetValues().size()) {
    return false;
  }
  // The changer is made only after the last early return, so a failed call never opens the column
  // for writing. The swap copies nothing; the old values end up in the local vector and go with
  // it.
  CDataColumnChangerForSettingDataPoints changer(column);
  changer.GetValues().swap(heights);
  return true;
}

void CCalculatedColumnDefinitionDisplacementHeight::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  ResetToDefaults();
}

void CCalculatedColumnDefinitionDisplacementHeight::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
}

void CCalculatedColumnDefinitionDisplacementHeight::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionDisplacementHeight");
}

void RegisterDisplacementHeightDefinition() {
  RegisterCalculatedColumnClass(CALCULATED_CLASS_DISPLACEMENT_HEIGHT, "CCalculatedColumnDefinitionDisplacementHeight",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionDisplacementHeight>);
}

}  // namespace aeolyx_engine_lib
