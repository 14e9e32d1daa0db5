/*
 * Fills the combo boxes of the turbulence windows: one function from the columns of a data frame,
 * the other from a sector count. Both empty a combo before refilling it, so repeated calls do not
 * pile up entries.
 */
#include "ui/analysis/turbulence_column_combos.h"

#include <cstdint>
#include <vector>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace ui {

void FillTurbulenceColumnCombos(const aeolyx_engine_lib::CDataFrame* pFrame, CComboBoxOfColumns& speeds,
                                CComboBoxOfColumns& directions) {
  using aeolyx_engine_lib::EMeasurementSubtype;
  using aeolyx_engine_lib::EMeasurementType;
  // Cleared ahead of the null check, so a missing frame leaves no columns of an earlier one on
  // offer.
  speeds.clear();
  directions.clear();
  if (pFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataFrameQuery query(pFrame);
  speeds.FillFromDataColumns(*pFrame, query.GetSpeedColumnsWithTILink());
  directions.FillFromDataColumns(
      *pFrame, query.GetColumnsOfTypeAndSubtype(ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN),
                                                aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER));
}

void RefillSectorChoice(CComboBoxOfIntegers& combo, std::int32_t nSectors) {
  std::int64_t nChosen = 0;
  // Must be read before the clear. With entry 3 of 12 chosen, a refill with 12 keeps 3, while one
  // with 16 falls back to 0.
  if (combo.count() != nSectors || !combo.GetSelectedItemData(nChosen)) {
    nChosen = 0;
  }
  combo.clear();
  const aeolyx_engine_lib::SSectorLabelOptions labels =
      aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  for (std::int32_t i = 0; i < nSectors; ++i) {
    combo.AddItem(aeolyx_engine_lib::GetSectorLabel(i, nSectors, labels), i);
  }
  combo.SelectItemData(nChosen);
}

}  // namespace ui
