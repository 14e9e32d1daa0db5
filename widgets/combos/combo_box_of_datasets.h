#pragma once
// The drop-down list of the workbook's datasets, by their nicknames,
// optionally led by an entry that stands for all selected datasets. It
// keeps the user's choice when it is refilled after the workbook changed.

#include <string>
#include <vector>

#include "widgets/combos/combo_box_of_integers.h"

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CComboBoxOfDatasets : public CComboBoxOfIntegers {
 public:
  explicit CComboBoxOfDatasets(QWidget* pParent = nullptr) : CComboBoxOfIntegers(pParent) {}

  // The workbook's dataset IDs (all, or the active ones), keeping the
  // current choice.
  void FillFromWorkbook(const aeolyx_engine_lib::CWorkbook& workbook, bool bActiveOnly, bool bWithAllEntry,
                        bool bLongAllLabel);
  void FillFromWorkbookSelecting(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& idToSelect,
                                 bool bActiveOnly, bool bWithAllEntry, bool bLongAllLabel);
  // One entry per ID, led by the all-datasets entry when asked for and
  // there are two IDs or more; selects the ID to select, else the previous
  // choice, else the first entry.
  void FillFromDatasetIDs(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& idToSelect,
                          const std::vector<std::string>& datasetIDs, bool bWithAllEntry, bool bLongAllLabel);

  // Empty for the all-datasets entry or no selection.
  std::string GetSelectedDatasetID() const;
  // Selects the entry of the ID and answers true; otherwise selects the
  // first entry and answers false.
  bool SelectDatasetID(const std::string& datasetID);

  // The list notifies its owner of the user's choices (activated), not of
  // its fills and selections from code.

  // The all-datasets entry's text; empty takes the built-in labels.
  std::string m_strAllDatasetsLabel;

  static constexpr std::int64_t kAllDatasetsItemData = -1;

 private:
  std::vector<std::string> m_asDatasetIDs;
};

}  // namespace ui
