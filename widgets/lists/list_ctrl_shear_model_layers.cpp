/*
 * Shows the shear model held by m_composite as four text columns. FillFromComposite rebuilds the
 * rows and FillRow writes one of them, taking the layers from the composite's model and the
 * exponent from the composite itself. The owner therefore has to bring m_composite up to date for
 * the frame before either is called.
 */
#include "widgets/lists/list_ctrl_shear_model_layers.h"

#include "engine/history/shear_model_texts.h"
#include "engine/model/workbook/shear_model.h"

namespace ui {

namespace texts = aeolyx_engine_lib::modification_texts;

void CListCtrlShearModelLayers::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("Layer"), EColumnAlignment::Left, 125);
  InsertColumn(1, QStringLiteral("Calculate Shear From"), EColumnAlignment::Left, 300);
  InsertColumn(2, QStringLiteral("Modeled Shear Exponent"), EColumnAlignment::Left, 200);
  InsertColumn(3, QStringLiteral("Extrapolate From"), EColumnAlignment::Left, 240);
}

void CListCtrlShearModelLayers::FillRow(int nRow, std::size_t layer, const aeolyx_engine_lib::CDataFrame& frame) {
  const aeolyx_engine_lib::CShearModel& model = m_composite.GetShearModel();
  const auto& layers = model.GetHeightLayers();
  // Clearing the texts keeps a reused row from showing its former layer, and the return keeps the
  // index below within bounds.
  if (layer >= layers.size()) {
    for (int nColumn = 0; nColumn < 4; ++nColumn) {
      SetCellText(nRow, nColumn, {});
    }
    return;
  }
  const aeolyx_engine_lib::CShearModel::CHeightLayer& height = layers[layer];
  // The composite's layer that holds the middle of this one (the last when
  // none reaches it).
  const float exponent = m_composite.GetExponentAtHeight((height.m_fLowerHeight + height.m_fUpperHeight) / 2.0f);
  SetCellText(nRow, 0, QString::fromStdString(height.m_sName));
  SetCellText(nRow, 1, QString::fromStdString(texts::GetLayerExponentSourceText(model, layer, frame, true, {})));
  SetCellText(nRow, 2, QString::fromStdString(texts::GetLayerExponentValueText(exponent, model, layer)));
  SetCellText(nRow, 3, QString::fromStdString(texts::GetLayerExtrapolationSourceText(model, layer, frame)));
}

void CListCtrlShearModelLayers::FillFromComposite(const aeolyx_engine_lib::CDataFrame& frame) {
  DeleteAllItems();
  const std::size_t count = m_composite.GetShearModel().GetHeightLayers().size();
  for (std::size_t i = 0; i < count; ++i) {
    InsertItem(static_cast<int>(i), {});
    // With three layers, row 0 shows layer 2 and row 2 shows layer 0. Without layers the loop does
    // not run, so count - 1 cannot wrap round.
    FillRow(static_cast<int>(i), count - 1 - i, frame);
  }
}

}  // namespace ui
