#pragma once
// A dataset for tests of the modifications that revise data, and what an
// undo must give back exactly.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib::testing {

// Twenty ten-minute steps from 2020-01-01 00:00 of a speed (0 to 19), a
// direction and a temperature; the speed carries "F" on steps 2 to 4 and a
// calibration event at 00:30; one reviewer event at 01:00.
inline void MakeReviseDataset(CDataset& dataset) {
  dataset.m_sDatasetID = "DS1";
  CDataFrame& frame = *dataset.m_pDataFrame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 20);
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
  std::vector<float>& values = speed.GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<float>(i);
  }
  AddColumn(frame, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()).assign(20, 90.0f);
  AddColumn(frame, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey()).assign(20, 12.0f);
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("F", 1, true, true, ""));
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("F", CSegmentChain(frame, CSegment(2, 4)));
  speed.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), T("2020-01-01T00:30"));
  dataset.m_esReviewerEvents.AddEvent("checked", T("2020-01-01T01:00"));
}

// What an undo must give back: the frame's grid and every column's values,
// flags and calibration events, and the dataset's reviewer events.
struct SFrameState {
  explicit SFrameState(const CDataset& dataset) {
    const CDataFrame& frame = *dataset.m_pDataFrame;
    m_reference = frame.GetReferenceDate();
    m_nSteps = frame.GetNumberOfTimeSteps();
    for (const CDataColumn* column : frame.GetColumns()) {
      m_values[column->GetID()] = column->GetValues();
      for (const std::string& flagID : column->GetFlaggedSegments().GetFlagIDs()) {
        const CSegmentChain& chain = column->GetFlaggedSegments().GetChain(flagID);
        std::vector<std::int64_t>& kept = m_flags[column->GetID() + "/" + flagID];
        kept.push_back(chain.GetReferenceDate().GetTicks());
        for (const CSegment& segment : chain.GetSegments()) {
          kept.push_back(segment.m_iFirst);
          kept.push_back(segment.m_iLast);
        }
      }
      m_calibrations.emplace(column->GetID(), column->GetOwnCalibrationEvents());
    }
    m_reviewerEvents = dataset.m_esReviewerEvents;
  }

  void ExpectEqual(const SFrameState& other) const {
    EXPECT_EQ(m_reference, other.m_reference);
    EXPECT_EQ(m_nSteps, other.m_nSteps);
    EXPECT_EQ(m_values, other.m_values);
    EXPECT_EQ(m_flags, other.m_flags);
    EXPECT_TRUE(m_calibrations == other.m_calibrations);
    EXPECT_TRUE(m_reviewerEvents == other.m_reviewerEvents);
  }

  SDateTime m_reference;
  std::int64_t m_nSteps = 0;
  std::map<std::string, std::vector<float>> m_values;
  std::map<std::string, std::vector<std::int64_t>> m_flags;  // reference ticks, then each segment
  std::map<std::string, CEventSequence<CCalibrationEvent>> m_calibrations;
  CEventSequence<std::string> m_reviewerEvents;
};

}  // namespace aeolyx_engine_lib::testing
