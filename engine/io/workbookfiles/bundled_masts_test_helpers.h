#pragma once
// The two masts of the project's test data (speeds at 40, 60 and 80 m on
// two booms, vanes at 38, 58 and 78 m), added to a workbook as datasets
// "mast_10min_demo" and "toa5_mast_demo".

#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook.h"

namespace aeolyx_engine_lib::testing {

inline void AddBundledMasts(CWorkbook& workbook) {
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv"), TestDataPath("campbell/toa5_mast_demo.csv")};
  AddDataToWorkbook(workbook, request, {});
}

}  // namespace aeolyx_engine_lib::testing
