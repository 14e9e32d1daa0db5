#pragma once
// The height layers of a dataset's shear model, one row each: its name,
// the columns its shear is calculated from, the modelled exponent with its
// origin, and what an extrapolation in it starts from. The exponents come
// from the composite profile the owner generates for the shown frame.

#include <cstddef>

#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "widgets/controls/smart_list_ctrl.h"

namespace aeolyx_engine_lib {
class CDataFrame;
}  // namespace aeolyx_engine_lib

namespace ui {

class CListCtrlShearModelLayers : public CSmartListCtrl {
 public:
  explicit CListCtrlShearModelLayers(QWidget* pParent = nullptr) : CSmartListCtrl(pParent) {}

  void InsertColumns();
  // The layer of the composite's model; an index that is not one of its
  // layers leaves the four texts empty.
  void FillRow(int nRow, std::size_t layer, const aeolyx_engine_lib::CDataFrame& frame);
  // Rows for the composite's layers, the model's last layer first.
  void FillFromComposite(const aeolyx_engine_lib::CDataFrame& frame);

  // Cleared by the owner after its one-time set-up.
  bool m_bFirstInit = true;
  aeolyx_engine_lib::CVizadivaWindShearProfileComposite m_composite;
};

}  // namespace ui
