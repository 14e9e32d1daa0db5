/*
 * Lists datasets by nickname and translates between the chosen entry and a dataset ID. Each
 * dataset entry carries its position in m_asDatasetIDs as item data, while the all-datasets entry
 * carries a negative value that is no position. Both fills from a workbook end in
 * FillFromDatasetIDs, which replaces the IDs and the entries together and then restores a choice.
 */
#include "widgets/combos/combo_box_of_datasets.h"

#include <QSignalBlocker>

#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"

namespace ui {

void CComboBoxOfDatasets::FillFromWorkbook(const aeolyx_engine_lib::CWorkbook& workbook, bool bActiveOnly,
                                           bool bWithAllEntry, bool bLongAllLabel) {
  FillFromDatasetIDs(workbook, GetSelectedDatasetID(), workbook.GetDatasetIDs(bActiveOnly), bWithAllEntry,
                     bLongAllLabel);
}

void CComboBoxOfDatasets::FillFromWorkbookSelecting(const aeolyx_engine_lib::CWorkbook& workbook,
                                                    const std::string& idToSelect, bool bActiveOnly, bool bWithAllEntry,
                                                    bool bLongAllLabel) {
  FillFromDatasetIDs(workbook, idToSelect, workbook.GetDatasetIDs(bActiveOnly), bWithAllEntry, bLongAllLabel);
}

void CComboBoxOfDatasets::FillFromDatasetIDs(const aeolyx_engine_lib::CWorkbook& workbook,
                                             const std::string& idToSelect, const std::vector<std::string>& datasetIDs,
                                             bool bWithAllEntry, bool bLongAllLabel) {
  // This must be read before m_asDatasetIDs is replaced: the old item data would otherwise pick an
  // ID from the new list.
  const std::string previousID = GetSelectedDatasetID();
  // Until the method returns the combo emits no signals, so listeners don't see the passing
  // selections of a refill.
  const QSignalBlocker blocker(this);
  m_asDatasetIDs = datasetIDs;
  CItems items;
  if (bWithAllEntry && m_asDatasetIDs.size() >= 2) {
    const std::string label = !m_strAllDatasetsLabel.empty() ? m_strAllDatasetsLabel
                              : bLongAllLabel                ? "<all selected datasets>"
                                                             : "<all selected>";
    items.emplace_back(label, kAllDatasetsItemData);
  }
  const aeolyx_engine_lib::CWorkbookQuery query(&workbook);
  for (std::size_t n = 0; n < m_asDatasetIDs.size(); ++n) {
    // The position is independent of the row: with the all-datasets entry in front, the second
    // dataset is at row 2 but carries 1.
    items.emplace_back(query.GetDatasetNickname(m_asDatasetIDs[n]), static_cast<std::int64_t>(n));
  }
  ReplaceItems(items);
  // An ID that is not offered selects the first entry; the all-datasets
  // entry (the empty ID) leads the list, so a window that showed it keeps
  // showing it.
  if (!SelectDatasetID(idToSelect)) {
    // The failed attempt has already moved to the first entry. With {a, b}, "gone" requested and b
    // chosen before, the index goes to 0 and then to 1; if this fails too, it stays at 0.
    SelectDatasetID(previousID);
  }
}

std::string CComboBoxOfDatasets::GetSelectedDatasetID() const {
  const int nIndex = currentIndex();
  if (nIndex < 0) {
    return {};
  }
  const std::int64_t itemData = GetItemData(nIndex);
  if (itemData < 0 || static_cast<std::size_t>(itemData) >= m_asDatasetIDs.size()) {
    return {};
  }
  return m_asDatasetIDs[static_cast<std::size_t>(itemData)];
}

bool CComboBoxOfDatasets::SelectDatasetID(const std::string& datasetID) {
  for (int n = 0; n < count(); ++n) {
    const std::int64_t itemData = GetItemData(n);
    if (itemData >= 0 && static_cast<std::size_t>(itemData) < m_asDatasetIDs.size() &&
        m_asDatasetIDs[static_cast<std::size_t>(itemData)] == datasetID) {
      setCurrentIndex(n);
      return true;
    }
  }
  setCurrentIndex(count() > 0 ? 0 : -1);
  return false;
}

}  // namespace ui
