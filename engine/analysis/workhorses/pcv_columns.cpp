/*
 * Answers a request for a validity variable either with a column already in the frame or with one
 * derived from the definition's source columns. Derived columns are looked up by a fixed ID in the
 * frame's generated-column container, which calls back into one of three derive functions when it
 * has no match. Each of those fills the column it is given, describes it and ties it to the frame,
 * and returns whether the column is to be kept. The ID written while describing is what lets the
 * next request find the column.
 */
#include "engine/analysis/workhorses/pcv_columns.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/analysis/workhorses/time_series_shear_columns.h"
#include "engine/analysis/workhorses/time_series_veer_column.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;

// These IDs are the lookup keys and must equal the ones the derive functions write through
// Describe; if they differed, a finished column would not be found again. An empty result means
// the variable has no derived column.
const char* DerivedColumnID(std::int32_t variable) {
  switch (variable) {
    case CPCV::SHEAR: return "PCV_Shear";
    case CPCV::VEER: return "PCV_Veer";
    case CPCV::INFLOW_ANGLE: return "PCV_Inflow";
    default: return "";
  }
}

// Works on a column that is not yet part of a frame, hence the changer for orphans. Automatic
// labelling is switched off so that the custom label is the one shown.
void Describe(CDataColumn& column, const char* id, std::int32_t type, const char* label, std::int32_t units) {
  CDataColumnChangerForOrphans changer(column);
  changer.SetColumnID(id);
  changer.SetType(type);
  changer.SetSubtype(1);
  changer.SetUnits(SUnits{units, ""});
  changer.SetUseAutomaticLabel(false);
  column.SetTextProperty(CDataColumn::CUSTOM_LABEL, label);
}

// The frame becomes the column's, for its grid, without the frame holding
// it.
void AdoptFrame(CDataColumn& column, const CDataFrame& frame) {
  // A frame already set by the calculation is left alone. The cast is needed because the setter
  // takes a non-const pointer.
  if (column.GetDataFrame() == nullptr) {
    CDataColumnChangerForOrphans changer(column);
    changer.SetDataFrame(const_cast<CDataFrame*>(&frame));
  }
}

// The frame's columns that the definition names, skipping unknown IDs.
std::vector<CDataColumn*> FindSourceColumns(const CDataFrame& frame, const CPCV::CDefinition& definition) {
  // The definition's order is kept and a repeated ID gives a repeated entry. The list can be
  // shorter than the definition, even empty, so the calculations that receive it have to cope with
  // too few columns.
  std::vector<CDataColumn*> columns;
  for (const std::string& id : definition.m_asSourceColumnIDs) {
    if (CDataColumn* column = frame.FindColumnByID(id)) {
      columns.push_back(column);
    }
  }
  return columns;
}

bool DeriveShear(const CDataFrame& frame, const CPCV::CDefinition& definition, CDataColumn& column) {
  const CVizadivaSettingsWindShear settings(frame, 1, false);
  // The shear calculation also fills a roughness column; it is local and dropped on return, as
  // only the exponent is wanted.
  CDataColumn roughness;
  if (!CalculateTimeSeriesShearColumns(FindSourceColumns(frame, definition), settings, &column, &roughness, {})) {
    return false;
  }
  Describe(column, "PCV_Shear", 20, "Power Law Exponent", 1);
  AdoptFrame(column, frame);
  return true;
}

// The signed veer rate of the source directions under the frame's own
// filter. A column that could not be computed holds missing values and
// keeps no ID, so that a later request computes it again; it is kept all
// the same, as callers read it.
bool DeriveVeer(const CDataFrame& frame, const CPCV::CDefinition& definition, CDataColumn& column) {
  if (CalculateTimeSeriesVeer(FindSourceColumns(frame, definition), CFilterCriteria(frame), false, column)) {
    Describe(column, "PCV_Veer", ToCode(EMeasurementType::SHEAR_DIR), "Veer Rate", ToCode(EUnit::DEGREES_PER_100M));
  } else {
    // One missing value per time step keeps the column as long as the frame's grid, so callers can
    // index it by step like a computed one.
    std::vector<float> missing(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()), MissingValue);
    CDataColumnChangerForOrphans changer(column);
    column.SwapValues(missing);
  }
  AdoptFrame(column, frame);
  return true;
}

// atan2 of the vertical against the horizontal speed, in degrees.
bool DeriveInflow(const CDataFrame& frame, const CPCV::CDefinition& definition, const CDataColumn* speed,
                  CDataColumn& column) {
  // Exactly one source is accepted; with none or several there is no single vertical speed, and
  // the request fails before the column is touched.
  const CDataColumn* vertical =
      definition.m_asSourceColumnIDs.size() == 1 ? frame.FindColumnByID(definition.m_asSourceColumnIDs.front()) : nullptr;
  if (vertical == nullptr || speed == nullptr) {
    return false;
  }
  Describe(column, "PCV_Inflow", 2, "Inflow Angle", 14);
  const auto steps = static_cast<std::size_t>(frame.GetNumberOfTimeSteps());
  std::vector<float> values(steps, MissingValue);
  const std::vector<float>& u = speed->GetValues();
  const std::vector<float>& v = vertical->GetValues();
  // Steps beyond the shortest of the three lengths keep the missing value they were filled with.
  const std::size_t n = std::min({steps, u.size(), v.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (u[i] != MissingValue && v[i] != MissingValue) {
      // A vertical speed of 1 against a horizontal 10 gives 5.71 degrees, and -1 gives -5.71.
      // atan2 also accepts a horizontal speed of 0, where a plain division would fail: 1 against 0
      // gives 90.
      values[i] = static_cast<float>(std::atan2(static_cast<double>(v[i]), static_cast<double>(u[i])) * 180.0 /
                                     std::numbers::pi);
    }
  }
  {
    // The block ends this changer before AdoptFrame opens its own on the same column.
    CDataColumnChangerForOrphans changer(column);
    column.SwapValues(values);
  }
  AdoptFrame(column, frame);
  return true;
}

}  // namespace

CDataColumn* GetPCVColumn(const CDataFrame& frame, const CPCV::CSettingAndDefinition& entry, const CDataColumn* speed) {
  const CPCV::CDefinition& definition = entry.m_definition;
  if (definition.m_bUseDataColumn) {
    return frame.FindColumnByID(definition.m_idDataColumn);
  }
  const std::string id = DerivedColumnID(entry.m_eVariable);
  if (id.empty()) {
    return nullptr;
  }
  // The callback holds the arguments by reference, so it may run only during this call. The speed
  // matters to the inflow angle alone, and sources are read only when a column is actually
  // derived.
  return GetGingerbreadColumnContainer(frame).FindOrDerivePCVColumn(id, [&](CDataColumn& column) {
    switch (entry.m_eVariable) {
      case CPCV::SHEAR: return DeriveShear(frame, definition, column);
      case CPCV::VEER: return DeriveVeer(frame, definition, column);
      case CPCV::INFLOW_ANGLE: return DeriveInflow(frame, definition, speed, column);
      default: return false;
    }
  });
}

}  // namespace aeolyx_engine_lib
