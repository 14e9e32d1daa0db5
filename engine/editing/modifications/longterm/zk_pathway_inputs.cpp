#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"

#include <cmath>
#include <vector>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRed = 255;

bool IsMissing(float value) {
  return std::fabs(value - MissingValue) <= 1e-4f * std::fabs(MissingValue);
}

// The quantity's first source, extrapolating from the column and made the
// only one; nothing without a source.
void PointFirstSourceAt(CVESettingsType& type, const std::string& columnID) {
  if (type.layers.empty()) {
    return;
  }
  CShearParameterSource source(type.layers.front());
  source.column_from_which_to_extrapolate = columnID;
  type.SetSingleSource(source);
}

// The quantity read from a constant lookup table through its first source.
void UseConstantLookup(CVESettingsType& type, float constant) {
  type.shear_evaluation_method = EShearEvaluationMethod::LOOKUP_TABLE;
  type.lookup_table_type = ELookupTableType::CONSTANT;
  if (type.layers.empty()) {
    return;
  }
  CShearParameterSource source(type.layers.front());
  source.SetShearParameterConstant(constant);
  source.m_bUserSpecified = true;
  type.SetSingleSource(source);
}

}  // namespace

CZKPathwayInputs::CZKPathwayInputs() { ResetToDefaults(); }

CZKPathwayInputs::~CZKPathwayInputs() = default;

void CZKPathwayInputs::ResetToDefaults() {
  m_speedSettings.m_sQuantityLabel = "Speed";
  m_speedSettings.m_uDisplayColor = kBlack;
  m_temperatureSettings.m_sQuantityLabel = "Temperature";
  m_temperatureSettings.m_uDisplayColor = kRed;
  m_sSpare.clear();
  m_speedTargetOverride = COptionalFloat(MissingValue, false);
  m_temperatureTargetOverride = COptionalFloat(MissingValue, false);
  m_fTemperatureGradient = GetUserPreferences().GetDefaultTemperatureGradient();
  m_pVerticalExtrapolation.reset();
  m_bFreshlyReset = true;
}

void CZKPathwayInputs::CreateDefaultVerticalExtrapolationSettings() {
  m_pVerticalExtrapolation = std::make_unique<CModSettingsVerticalExtrapolation>();
}

void CZKPathwayInputs::ApplyDefaultVerticalExtrapolation(const CWorkbook* workbook, const std::string& datasetID) {
  CModSettingsVerticalExtrapolation& settings = *m_pVerticalExtrapolation;
  settings.SetRequestedHeights({50.0f, 80.0f, 110.0f, 140.0f});
  UseConstantLookup(settings.speedSD_settings, 0.0f);
  UseConstantLookup(settings.direction_settings, 0.0f);
  UseConstantLookup(settings.temperature_settings, -0.65f);
  PointToDatasetColumns(workbook, datasetID);
}

void CZKPathwayInputs::PointToDatasetColumns(const CWorkbook* workbook, const std::string& datasetID) {
  CDataset* dataset = workbook != nullptr ? workbook->GetDataset(datasetID) : nullptr;
  CDataFrame* frame = dataset != nullptr ? dataset->GetDataFrame("") : nullptr;
  if (frame == nullptr || m_pVerticalExtrapolation == nullptr) {
    return;
  }
  CModSettingsVerticalExtrapolation& settings = *m_pVerticalExtrapolation;
  const auto primary = [frame](EMeasurementType type) {
    return frame->FindColumnByID(frame->GetSpy().GetPrimaryColumnIDOfType(ToCode(type)));
  };
  if (const CDataColumn* speed = primary(EMeasurementType::HWS)) {
    std::vector<CShearParameterSource> sources(settings.speed_settings.layers);
    bool changed = false;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      sources[i].column_from_which_to_extrapolate = speed->GetID();
      changed = changed || !(sources[i] == settings.speed_settings.layers[i]);
    }
    if (changed) {
      settings.speed_settings.layers = std::move(sources);
    }
    if (const CDataColumn* sd = speed->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD))) {
      PointFirstSourceAt(settings.speedSD_settings, sd->GetID());
    }
  }
  if (const CDataColumn* direction = primary(EMeasurementType::WD)) {
    PointFirstSourceAt(settings.direction_settings, direction->GetID());
  }
  if (const CDataColumn* temperature = primary(EMeasurementType::TMP)) {
    PointFirstSourceAt(settings.temperature_settings, temperature->GetID());
  }
}

void CZKPathwayInputs::NormaliseTargetOverrides() {
  for (COptionalFloat* target : {&m_speedTargetOverride, &m_temperatureTargetOverride}) {
    if (!target->m_bIsSet && !IsMissing(target->m_fValue)) {
      target->m_fValue = MissingValue;
    }
  }
}

bool CZKPathwayInputs::SetTemperatureTargetValue(float value) {
  const float stored = m_temperatureTargetOverride.m_fValue;
  // A NaN on either side always differs: the comparisons below are false
  // for it, so a NaN would never replace a number.
  const bool differs = std::isnan(stored) || std::isnan(value) ||
                       (stored == 0.0f || value == 0.0f ? std::fabs(value - stored) > 0.001f
                                                        : std::fabs(value - stored) > 0.001f * std::fabs(stored));
  if (differs) {
    m_temperatureTargetOverride.m_fValue = value;
  }
  return differs;
}

bool CZKPathwayInputs::SetSelectedMonths(const CYearMonthArray& months) {
  if (months == m_selectedMonths) {
    return false;
  }
  m_selectedMonths = months;
  return true;
}

}  // namespace aeolyx_engine_lib
