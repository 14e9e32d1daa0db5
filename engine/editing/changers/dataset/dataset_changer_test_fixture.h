/*
 * Sets up a dataset "DS1" whose frame holds the columns S1 and S2, and gives tests short ways to
 * change it and look at the result. A test installs the runner from AddToColumnA for a kind, calls
 * Apply with settings, then checks Values and Revisions, and Undo to go back. Apply and Undo each
 * build their own changer, so the two are linked through m_dataset and not through a changer.
 */
#pragma once
// The dataset changer tests' fixture: a dataset of two speed columns and a
// runner that adds to the first. Tests only.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_test_helpers.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib::testing {

// Adds `delta` to every value of column S1 and answers with results whose
// value is the delta (no effect for 0).
inline CDatasetChanger::FRunner AddToColumnA(std::int32_t resultsType, float delta, int* calls = nullptr) {
  // The captures are copies, but `calls` is a copied pointer: the counter must outlive the runner.
  return [=](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
    if (calls != nullptr) {
      ++*calls;
    }
    // The column is used without a null check, so the dataset must hold S1.
    for (float& value : dataset.m_pDataFrame->FindColumnByID("S1")->GetValuesForWriting(TestWriteKey())) {
      value += delta;
    }
    // The cast drops the fraction: a delta of 2.0f answers 2, while 0.5f answers 0 and counts as
    // no effect although the values moved. Use whole deltas.
    return std::make_shared<CTestModResults>(resultsType, static_cast<std::int32_t>(delta));
  };
}

// A speed column in m/s with a value of 1 at every step.
inline void AddColumn(CDataFrame& frame, const std::string& id, float height) {
  // The five arguments pick the helper's overload, not this function, which takes three.
  testing::AddColumn(frame, id, 3, 1, height).GetUnitsForWriting(TestWriteKey()).m_iUnits = 1;
}

class DatasetChangerTest : public ::testing::Test {
 protected:
  DatasetChangerTest() {
    m_dataset.m_sDatasetID = "DS1";
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "DS1";
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 4);
    AddColumn(frame, "S1", 10.0f);
    AddColumn(frame, "S2", 20.0f);
  }

  // Returns a copy, empty for an unknown ID, so earlier values can be kept across an Apply.
  std::vector<float> Values(const std::string& id) const {
    const CDataColumn* column = m_dataset.m_pDataFrame->FindColumnByID(id);
    return column != nullptr ? column->GetValues() : std::vector<float>{};
  }
  std::size_t Revisions() const { return m_dataset.m_revisionStack.m_aRevisions.size(); }

  std::shared_ptr<IModResults> Apply(IModSettings& settings) {
    CDatasetChanger changer(m_dataset);
    return changer.ApplyModification(settings, m_pReceiver);
  }
  bool Undo() {
    CDatasetChanger changer(m_dataset);
    return changer.UndoLastRevision();
  }

  // Declared ahead of the dataset, so it is constructed first and destroyed last.
  CScopedPreferences m_preferences;
  CDataset m_dataset;
  std::shared_ptr<CStatusReceiver> m_pReceiver = std::make_shared<CStatusReceiver>();
};

}  // namespace aeolyx_engine_lib::testing
