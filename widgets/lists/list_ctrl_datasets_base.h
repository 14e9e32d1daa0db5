#pragma once
// What the lists of a workbook's datasets share: rows whose records name
// their dataset (SMediocreDatasetItemData), the one-time set-up with an
// icon per dataset type, check boxes, grid lines and the dataset lists'
// selection colour, a first column whose width the user cannot drag, and
// the translations between rows, check boxes, selections and dataset IDs.
// The lists add their own columns (InsertColumns) and fills.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "widgets/lists/colored_mediocre_list_ctrl.h"
#include "widgets/lists/dataset_type_collection.h"

namespace ui {

class CListCtrlDatasetsBase : public CTTMediocreListCtrl {
 public:
  explicit CListCtrlDatasetsBase(QWidget* pParent = nullptr);

  // Called once the owner's window is set up. The first call loads the
  // type icons in the collection's order; every call inserts the columns.
  void InitList();

  // Rows whose check box is set, ascending.
  std::vector<int> GetCheckedItems() const;
  // The dataset IDs of the rows, in the order given; rows without a record
  // are skipped.
  std::vector<std::string> GetDatasetIDs(const std::vector<int>& rows) const;
  // For each ID in order, the first row of that dataset; IDs without a row
  // are skipped.
  std::vector<int> FindDatasetRows(const std::vector<std::string>& datasetIDs) const;
  // Selects the rows of the datasets; other selected rows stay selected.
  void SelectDatasets(const std::vector<std::string>& datasetIDs);

  // The image of the dataset type's icon; 0 for a type without one.
  int GetTypeImage(std::int32_t datasetType) const;
  // Empty for a row without a record.
  std::string GetRowDatasetID(int nRow) const;

  const CDatasetTypeCollection& GetDatasetTypes() const { return m_datasetTypes; }

 protected:
  virtual void InsertColumns() = 0;

 private:
  bool m_bFirstInit = true;
  CDatasetTypeCollection m_datasetTypes;
  // (image index, dataset type), in the collection's order.
  std::vector<std::pair<int, std::int32_t>> m_typeImages;
};

}  // namespace ui
