#pragma once
// For the Revise commands' tests: a dataset imported from a real mast file
// twice (one for the command, one for the engine alone), the frame's
// state to compare to the bit, and a command run over a window that
// records the messages it is sent.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_message_recorder_test_helper.h"
#include "widgets/panes/window_factory.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui::testing {

// The texts of one column of a list, row by row.
template <class TList>
std::vector<std::string> ColumnTexts(const TList& list, int nColumn) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    texts.push_back(list.GetItemText(row, nColumn).toStdString());
  }
  return texts;
}

inline const char* const kGenericMast = "generic/mast_10min_demo.csv";
inline const char* const kCampbellMast = "campbell/toa5_mast_demo.csv";

// The grid and every column's ID and values, as bytes: equal exactly when
// the frames hold the same data bit for bit.
inline std::string FrameState(const aeolyx_engine_lib::CDataFrame& frame) {
  std::string state = std::to_string(frame.GetReferenceDate().GetTicks()) + "/" +
                      std::to_string(frame.GetReferenceDate().GetOffsetOrZero()) + "/" +
                      std::to_string(frame.GetTimeStep()) + "/" + std::to_string(frame.GetNumberOfTimeSteps());
  for (const std::string& id : frame.GetColumnIDs()) {
    const std::vector<float>& values = frame.FindColumnByID(id)->GetValues();
    state += "|" + id + ":";
    state.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
  }
  return state;
}

// The workbook the command changes and a second one, of the same file,
// that the engine changes alone.
struct SRealDataset {
  explicit SRealDataset(const char* szFile) {
    ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(szFile));
    ImportAsDataset(m_engineWorkbook, aeolyx_engine_lib::testing::TestDataPath(szFile));
  }
  aeolyx_engine_lib::CDataset& Dataset() { return *m_workbook.m_apDatasets.front(); }
  aeolyx_engine_lib::CDataset& EngineDataset() { return *m_engineWorkbook.m_apDatasets.front(); }
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CWorkbook m_engineWorkbook;
};

// The command run over a view stand-in; the messages its window got.
template <class FRun>
std::vector<platform::WindowMessage> RunCommandOverView(aeolyx_engine_lib::CWorkbook& workbook, FRun run) {
  QWidget view;
  platform::testing::CMessageRecorder recorder(view);
  run(SCommandContext{workbook, &view});
  QCoreApplication::sendPostedEvents();
  return recorder.m_messages;
}

// The command's revision against the engine's with the same settings: the
// same kind and results kind, and the same data.
inline void ExpectSameAsTheEngine(SRealDataset& real, aeolyx_engine_lib::IModSettings& settings) {
  {
    aeolyx_engine_lib::CDatasetChanger changer(real.EngineDataset());
    ASSERT_NE(changer.ApplyModification(settings, {}), nullptr);
  }
  const auto& revisions = real.Dataset().m_revisionStack.m_aRevisions;
  const auto& engineRevisions = real.EngineDataset().m_revisionStack.m_aRevisions;
  ASSERT_FALSE(revisions.empty());
  ASSERT_EQ(revisions.size(), engineRevisions.size());
  EXPECT_EQ(revisions.back().m_iSettingsKind, settings.GetKind());
  EXPECT_EQ(revisions.back().m_iResultsType, engineRevisions.back().m_iResultsType);
  EXPECT_TRUE(FrameState(*real.Dataset().m_pDataFrame) == FrameState(*real.EngineDataset().m_pDataFrame));
}

// The engine's undo brings back the state before the command.
inline void ExpectUndoRestores(aeolyx_engine_lib::CDataset& dataset, const std::string& before) {
  {
    aeolyx_engine_lib::CDatasetChanger changer(dataset);
    ASSERT_TRUE(changer.UndoLastRevision());
  }
  EXPECT_TRUE(FrameState(*dataset.m_pDataFrame) == before) << "undo restores the data bit for bit";
}

}  // namespace ui::testing
