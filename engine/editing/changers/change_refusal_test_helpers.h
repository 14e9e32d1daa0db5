#pragma once
// For tests of work that must find its workbook unchanged: every kind of
// changer of the workbook tried in turn, and the ones that refused to start
// named.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib::testing {

// The adjustments' changer, the dataset's frame's changer, the dataset's
// changer (a new ID: the dataset's ID and "2") and the workbook's (the
// renamed dataset switched off), in this order; a refused one changed
// nothing.
inline std::vector<std::string> RefusedChangers(CWorkbook& workbook, const std::string& datasetID) {
  const std::string renamed = datasetID + "2";
  const struct {
    const char* m_sName;
    std::function<void()> m_start;
  } changers[] = {
      {"adjustments", [&] { CWorkbookChangerLTA(workbook).SetAdjustmentSelected(0, false); }},
      {"frame", [&] { CDataFrameChangerComplete changer(*workbook.GetDataset(datasetID)->m_pDataFrame); }},
      {"dataset", [&] { EXPECT_TRUE(CDatasetChanger(*workbook.GetDataset(datasetID)).SetDatasetID(renamed)); }},
      {"workbook", [&] { EXPECT_TRUE(CWorkbookChanger(workbook).SetDatasetActive(renamed, false)); }},
  };
  std::vector<std::string> refused;
  for (const auto& changer : changers) {
    const std::vector<std::string> datasets = workbook.GetDatasetIDs(true);
    try {
      changer.m_start();
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), kWorkbookChangeDuringTestKey) << changer.m_sName;
      EXPECT_EQ(workbook.GetDatasetIDs(true), datasets) << changer.m_sName;
      refused.push_back(changer.m_sName);
    }
  }
  return refused;
}

}  // namespace aeolyx_engine_lib::testing
