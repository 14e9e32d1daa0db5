/*
 * Provides the set-up and the row lookups that the dataset lists build on. InitList loads the type
 * icons once, lets the derived list insert its columns through InsertColumns and then applies the
 * settings that need them. The lookups go through the SMediocreDatasetItemData record that a
 * derived list attaches to each row, so they find nothing before a fill.
 */
#include "widgets/lists/list_ctrl_datasets_base.h"

#include <QHeaderView>
#include <algorithm>

#include "widgets/program_icons.h"

namespace ui {
namespace {

// The selected rows of the dataset lists.
constexpr platform::ColorRef kDatasetSelectionColour = platform::MakeColorRef(77, 148, 255);

}  // namespace

CListCtrlDatasetsBase::CListCtrlDatasetsBase(QWidget* pParent) : CTTMediocreListCtrl(pParent) {
  horizontalHeader()->setSortIndicatorShown(false);
}

void CListCtrlDatasetsBase::InitList() {
  if (m_bFirstInit) {
    m_typeImages.clear();
    std::vector<QPixmap> images;
    for (const SDatasetTypeEntry& entry : m_datasetTypes) {
      // The size before the push is the index the icon is about to get, so pair and picture stay
      // in step: the third entry is stored with index 2.
      m_typeImages.emplace_back(static_cast<int>(images.size()), entry.m_iTypeIndex);
      images.push_back(LoadProgramIcon(entry.m_nIconID));
    }
    SetImageList(std::move(images));
  }
  InsertColumns();
  SetCheckBoxes(true);
  setShowGrid(true);
  // The check box column keeps the width the list gives it.
  if (GetColumnCount() > 0) {
    // Section 0 exists only after InsertColumns, hence the check and the place of this call.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  }
  m_bFirstInit = false;
  m_clrSelectedBackground = kDatasetSelectionColour;
}

std::vector<int> CListCtrlDatasetsBase::GetCheckedItems() const {
  std::vector<int> rows;
  for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
    if (GetCheck(nRow)) {
      rows.push_back(nRow);
    }
  }
  return rows;
}

std::vector<std::string> CListCtrlDatasetsBase::GetDatasetIDs(const std::vector<int>& rows) const {
  std::vector<std::string> datasetIDs;
  for (const int nRow : rows) {
    // The cast gives null both for a row without a record and for a record of another type.
    if (const auto* pRecord = dynamic_cast<const SMediocreDatasetItemData*>(GetItemData(nRow))) {
      datasetIDs.push_back(pRecord->m_strDatasetID);
    }
  }
  return datasetIDs;
}

std::vector<int> CListCtrlDatasetsBase::FindDatasetRows(const std::vector<std::string>& datasetIDs) const {
  std::vector<int> rows;
  // The outer loop runs over the IDs, so the result follows their order, not that of the rows; an
  // ID given twice yields its row twice.
  for (const std::string& datasetID : datasetIDs) {
    for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
      const auto* pRecord = dynamic_cast<const SMediocreDatasetItemData*>(GetItemData(nRow));
      if (pRecord != nullptr && pRecord->m_strDatasetID == datasetID) {
        rows.push_back(nRow);
        break;
      }
    }
  }
  return rows;
}

void CListCtrlDatasetsBase::SelectDatasets(const std::vector<std::string>& datasetIDs) {
  for (const int nRow : FindDatasetRows(datasetIDs)) {
    SetItemSelected(nRow, true);
  }
}

int CListCtrlDatasetsBase::GetTypeImage(std::int32_t datasetType) const {
  const auto found = std::find_if(m_typeImages.begin(), m_typeImages.end(),
                                  [datasetType](const auto& pair) { return pair.second == datasetType; });
  // Index 0 is also the first icon of the collection, so callers cannot tell an unknown type from
  // the first one.
  return found != m_typeImages.end() ? found->first : 0;
}

std::string CListCtrlDatasetsBase::GetRowDatasetID(int nRow) const {
  const auto* pRecord = dynamic_cast<const SMediocreDatasetItemData*>(GetItemData(nRow));
  return pRecord != nullptr ? pRecord->m_strDatasetID : std::string();
}

}  // namespace ui
