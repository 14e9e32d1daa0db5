#pragma once
// The datasets of a workbook with the shear model a dialog proposes for
// each: a check box (whether the dataset takes part), the type icon and
// name, the greatest measurement height, the model's layers and its
// one-line description as the dataset history writes it.

#include <string>
#include <utility>
#include <vector>

#include "engine/model/workbook/shear_model.h"
#include "widgets/lists/list_ctrl_datasets_base.h"

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CListCtrlDatasetsWithShearModel : public CListCtrlDatasetsBase {
 public:
  enum EColumn { COLUMN_CHECK_BOX = 0, COLUMN_DATASET, COLUMN_HEIGHT, COLUMN_LAYERS, COLUMN_MODEL, COLUMN_COUNT };
  using ModelOfDataset = std::pair<std::string, aeolyx_engine_lib::CShearModel>;

  explicit CListCtrlDatasetsWithShearModel(QWidget* pParent = nullptr);

  // Rebuilds every row; the dataset of the first selected row is selected
  // again. A row is checked when its ID is listed, or, for an empty list,
  // when the dataset is active and its speed means stand at two or more
  // heights.
  void FillDatasets(const aeolyx_engine_lib::CWorkbook& workbook, const std::vector<ModelOfDataset>& models,
                    const std::vector<std::string>& checkedIDs);
  // Rewrites the rows' texts in place, checks and selection untouched;
  // false (and nothing changed) when the row count differs.
  bool RefreshShearModels(const aeolyx_engine_lib::CWorkbook& workbook, const std::vector<ModelOfDataset>& models);

 protected:
  void InsertColumns() override;

 private:
  void FillRow(int nRow, const aeolyx_engine_lib::CWorkbook& workbook, const ModelOfDataset& model);
};

}  // namespace ui
