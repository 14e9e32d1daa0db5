#pragma once
// For tests of the windows that embed the filter panel: which dataset the
// panel's sensor lists show.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui::testing {

// Both sensor lists of the panel, its direction sector's and its data
// column's, show columns of the dataset.
inline void ExpectSensorsOf(const CSubdlgFilterSettings& panel, const std::string& datasetID) {
  for (const auto& [nDataset, nColumn] : {std::pair{IDC_FILTER_DATA_DATASET, IDC_FILTER_DATA_COLUMN},
                                          std::pair{IDC_FILTER_DIRECTION_DATASET, IDC_FILTER_DIRECTION_COLUMN}}) {
    const auto* pDatasets = FindControlAs<CComboBoxOfDatasets>(panel, nDataset);
    const auto* pColumns = FindControlAs<CComboBoxOfColumns>(panel, nColumn);
    ASSERT_NE(pDatasets, nullptr) << nDataset;
    ASSERT_NE(pColumns, nullptr) << nColumn;
    EXPECT_EQ(pDatasets->GetSelectedDatasetID(), datasetID) << "list " << nDataset;
    EXPECT_GT(pColumns->count(), 0) << "list " << nColumn;
    EXPECT_EQ(pColumns->GetSelectedColumnKey().m_sDatasetID, datasetID) << "list " << nColumn;
  }
}

}  // namespace ui::testing
