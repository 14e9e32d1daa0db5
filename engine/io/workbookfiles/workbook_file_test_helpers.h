#pragma once
// Workbooks and folders for the tests of the workbook file: a workbook of
// two datasets with varied values, missing values and flags, and a check
// that a workbook read back holds exactly the same.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib::testing {

inline SWorkbookFileHeader TestProgramHeader() {
  SWorkbookFileHeader header;
  header.m_sMagicText = "Aeolyte";
  header.m_sVersionText = "5.2.14";
  return header;
}

inline CDataset& AddTestDataset(CWorkbook& workbook, const std::string& id, std::uint64_t steps) {
  auto owned = std::make_unique<CDataset>();
  owned->m_sDatasetID = id;
  CDataset& dataset = *workbook.AddDataset(owned);
  CDataFrame& frame = *dataset.m_pDataFrame;
  SetGrid(frame, "2020-01-01T00:00:00Z", kTenMinutes, steps);
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, true, "ice on the cups"));
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Tower shading", 0x6F0FFF, true, false, ""));
  const struct {
    const char* id;
    std::int32_t type;
    float height;
  } columns[] = {{"Speed 80", 3, 80.0f}, {"Speed 60", 3, 60.0f}, {"Dir 78", 4, 78.0f}, {"Temp 2", 6, 2.0f}};
  int index = 0;
  for (const auto& c : columns) {
    CDataColumn& column = AddColumn(frame, c.id, c.type, 1, c.height);
    for (std::uint64_t step = 0; step < steps; ++step) {
      column.GetValuesForWriting(TestWriteKey())[step] = std::sin(static_cast<float>(step + index * 7)) * 12.5f + static_cast<float>(index);
    }
    column.GetValuesForWriting(TestWriteKey())[steps / 3] = -999999.0f;
    ++index;
  }
  frame.GetColumnSlots()[0]->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(frame, CSegment(5, 9)));
  CSegmentChain shaded(frame, CSegment(0, 2));
  shaded.AppendSegment(CSegment(20, 25));
  frame.GetColumnSlots()[2]->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Tower shading", shaded);
  return dataset;
}

// Two datasets of a few columns with flags.
inline std::unique_ptr<CWorkbook> MakeTestWorkbook(std::uint64_t steps = 500) {
  auto workbook = std::make_unique<CWorkbook>();
  AddTestDataset(*workbook, "Mast", steps);
  AddTestDataset(*workbook, "Lidar", steps / 2).m_bActive = false;
  return workbook;
}

// Every dataset, flag list, column definition (flags included) and value.
inline void ExpectSameWorkbook(const CWorkbook& read, const CWorkbook& written) {
  ASSERT_EQ(read.GetDatasetIDs(false), written.GetDatasetIDs(false));
  for (const std::string& id : written.GetDatasetIDs(false)) {
    const CDataset& a = *read.GetDataset(id);
    const CDataset& b = *written.GetDataset(id);
    EXPECT_EQ(a.m_bActive, b.m_bActive) << id;
    const CDataFrame& frameA = *a.m_pDataFrame;
    const CDataFrame& frameB = *b.m_pDataFrame;
    EXPECT_EQ(frameA.GetNumberOfTimeSteps(), frameB.GetNumberOfTimeSteps()) << id;
    EXPECT_TRUE(frameA.GetFlagManager() == frameB.GetFlagManager()) << id;
    ASSERT_EQ(frameA.GetColumnSlots().size(), frameB.GetColumnSlots().size()) << id;
    for (std::size_t i = 0; i < frameB.GetColumnSlots().size(); ++i) {
      const CDataColumn& columnA = *frameA.GetColumnSlots()[i];
      const CDataColumn& columnB = *frameB.GetColumnSlots()[i];
      EXPECT_TRUE(columnA == columnB) << id << " " << columnB.GetID();
      EXPECT_TRUE(columnA.GetFlaggedSegments() == columnB.GetFlaggedSegments()) << columnB.GetID();
      EXPECT_EQ(columnA.GetValues(), columnB.GetValues()) << id << " " << columnB.GetID();
    }
  }
}

// A folder of its own, removed with everything in it.
class CScratchFolder {
 public:
  std::string File(const std::string& name) const { return m_folder.GetPath() + name; }
  std::size_t CountEntries() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(m_folder.GetPath()), std::filesystem::directory_iterator()));
  }

 private:
  file_functions::CTemporaryFolder m_folder{"aeolyte_workbook_file_"};
};

// A file of the test data folder (AEOLYTE_TEST_DATA).
inline std::string TestDataPath(const std::string& name) {
  const char* folder = std::getenv("AEOLYTE_TEST_DATA");
  return std::string(folder != nullptr ? folder : "testdata") + "/" + name;
}

// The demo mast of the test data from its generic file, as the dataset
// "mast_10min_demo"; its frame, null when the import failed.
inline CDataFrame* AddGenericDemoMast(CWorkbook& workbook) {
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv")};
  AddDataToWorkbook(workbook, request, {});
  CDataset* dataset = workbook.FindDataset("mast_10min_demo");
  return dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
}

// The demo mast of the test data from its generic and its Campbell file, as
// the datasets "mast_10min_demo" and "toa5_mast_demo".
inline void AddDemoMasts(CWorkbook& workbook) {
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv"), TestDataPath("campbell/toa5_mast_demo.csv")};
  AddDataToWorkbook(workbook, request, {});
  ASSERT_NE(workbook.FindDataset("mast_10min_demo"), nullptr);
  ASSERT_NE(workbook.FindDataset("toa5_mast_demo"), nullptr);
}

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream stream(path, std::ios_base::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios_base::binary | std::ios_base::trunc) << bytes;
}

// Keeps what the saver says.
class CSaveReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool) override { m_asStatus.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return {}; }
  std::vector<std::string> m_asStatus;
};

}  // namespace aeolyx_engine_lib::testing
