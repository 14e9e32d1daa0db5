/*
 * Builds a pair of shear series for one frame, a power-law exponent and a surface roughness per
 * time step. The shorter Build turns the settings' keys into speed columns and passes them to the
 * longer one. That one notes the height range, names and colours both columns, fills them with
 * missing values, has the fit replace what was asked for, and binds both to the frame. Binding
 * comes last because the earlier changes go through changers that refuse a column of a frame.
 */
#include "engine/analysis/workhorses/shear_parameter_columns.h"

#include <algorithm>
#include <string>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/time_series_shear_columns.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Each step through a changer of its own: it refuses a column that belongs
// to a frame already.
void NameAndColour(CDataColumn& column, const std::string& id, std::uint32_t colour, EUnit units) {
  {
    CDataColumnChangerForOrphans changer(column);
    changer.SetColumnID(id);
    column.GetTypeForWriting(changer.WriteKey()) = ToCode(EMeasurementType::SHEAR_SPD);
    column.GetSubtypeForWriting(changer.WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
  }
  {
    CDataColumnChangerForOrphans changer(column);
    changer.SetUseAutomaticColour(false);
    column.SetCustomColor(colour);
  }
  CDataColumnChangerForOrphans changer(column);
  column.GetUnitsForWriting(changer.WriteKey()) = SUnits{ToCode(units), ""};
}

void BindToFrame(CDataColumn& column, const CDataFrame& frame) {
  CDataColumnChangerForOrphans changer(column);
  changer.SetDataFrame(const_cast<CDataFrame*>(&frame));
}

}  // namespace

void SShearParameterColumns::Build(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings) {
  Build(frame, settings, CDataFrameQuery(&frame).GetColumnsByKeys(settings.m_akColumnsFromWhichToCalculate));
}

void SShearParameterColumns::Build(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings,
                                   const std::vector<CDataColumn*>& speeds, EShearParameters parameters) {
  m_eParameters = parameters;
  std::vector<float> heights;
  heights.reserve(speeds.size());
  for (const CDataColumn* speed : speeds) {
    heights.push_back(speed->GetHeightInMetres());
  }
  // Sorts a copy, so the speeds keep their own order: heights of 60, 80 and 40 m give a highest of
  // 80 and a lowest of 40.
  std::sort(heights.begin(), heights.end());
  if (!heights.empty()) {
    m_fHighestHeightInMetres = heights.back();
    m_fLowestHeightInMetres = heights.front();
  }
  NameAndColour(m_columnPowerLawExponent, "Power Law Exponent", PowerLawExponentColour, EUnit::UNITLESS);
  NameAndColour(m_columnSurfaceRoughness, "Surface Roughness", SurfaceRoughnessColour, EUnit::METRES);

  // Missing throughout when the speeds give no fit.
  const std::uint64_t steps = frame.GetNumberOfTimeSteps();
  // With no speeds the fit returns before it touches its outputs, so this fill is what gives the
  // columns one value per step.
  CDataColumnChangerForSettingDataPoints(m_columnPowerLawExponent).FillValues(steps, MissingValue);
  CDataColumnChangerForSettingDataPoints(m_columnSurfaceRoughness).FillValues(steps, MissingValue);
  // A null output makes the fit skip that law. The returned bool can be dropped, as a column
  // without a fit holds missing values either way.
  CalculateTimeSeriesShearColumns(speeds, settings,
                                  parameters != EShearParameters::ROUGHNESS ? &m_columnPowerLawExponent : nullptr,
                                  parameters != EShearParameters::EXPONENT ? &m_columnSurfaceRoughness : nullptr, {});

  BindToFrame(m_columnPowerLawExponent, frame);
  BindToFrame(m_columnSurfaceRoughness, frame);
}

}  // namespace aeolyx_engine_lib
