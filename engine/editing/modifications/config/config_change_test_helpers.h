#pragma once
// Tests: a recorded configuration change that renamed a dataset, as the
// workbook's view and the adjustments look for it in the history.

#include <cstddef>
#include <string>

#include "engine/editing/modifications/config/mod_results_config_change.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib::testing {

// Records on the dataset at the index a change of its ID from one text to
// another (the same text: no rename).
inline void RecordConfigChange(CWorkbook& workbook, std::size_t index, const std::string& from, const std::string& to) {
  CDataset& dataset = *workbook.m_apDatasets[index];
  CModSettingsConfigChange settings;
  settings.m_idDataset = from;
  settings.m_idNewDatasetID = to;
  CModResultsConfigChange results;
  results.m_bChanged = true;
  CRevision revision;
  const SDateTime now = SDateTime::Now();
  revision.Record(settings, results, *dataset.m_pDataFrame, now, now);
  dataset.m_revisionStack.Push(revision);
}

}  // namespace aeolyx_engine_lib::testing
