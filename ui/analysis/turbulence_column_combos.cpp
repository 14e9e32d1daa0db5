#include "ui/analysis/turbulence_column_combos.h"

#include <cstdint>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/combos/combo_box_of_columns.h"

namespace ui {
namespace {

constexpr std::int32_t kLinkToStandardDeviation = 6;
constexpr std::int32_t kLinkToTurbulenceIntensity = 7;

}  // namespace

void FillTurbulenceColumnCombos(const aeolyx_engine_lib::CDataFrame* pFrame, CComboBoxOfColumns& speeds,
                                CComboBoxOfColumns& directions) {
  using aeolyx_engine_lib::EMeasurementSubtype;
  using aeolyx_engine_lib::EMeasurementType;
  speeds.clear();
  directions.clear();
  if (pFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataFrameQuery query(pFrame);
  std::vector<aeolyx_engine_lib::CDataColumn*> turbulent;
  for (aeolyx_engine_lib::CDataColumn* pColumn :
       query.GetColumnsOfTypeAndSubtype(ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN),
                                        aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER)) {
    if (pColumn->HasLinkOfKind(kLinkToStandardDeviation) || pColumn->HasLinkOfKind(kLinkToTurbulenceIntensity)) {
      turbulent.push_back(pColumn);
    }
  }
  speeds.FillFromDataColumns(*pFrame, turbulent);
  directions.FillFromDataColumns(
      *pFrame, query.GetColumnsOfTypeAndSubtype(ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN),
                                                aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER));
}

}  // namespace ui
