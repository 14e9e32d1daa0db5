#pragma once
// For the long-term window's tests: the Campbell mast of the test data with
// a long modelled reference beside it, hourly over three years around the
// mast's days, with speed, direction and temperature.

#include <cmath>
#include <cstddef>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui::testing {

inline constexpr const char* kLongReferenceID = "ERA";

inline void AddLongReference(aeolyx_engine_lib::CWorkbook& workbook) {
  using namespace aeolyx_engine_lib;
  using namespace aeolyx_engine_lib::testing;
  CDataFrame& frame = *AddDataset(workbook, kLongReferenceID, nullptr, 0).m_pDataFrame;
  SetGrid(frame, "2015-01-01T00:00:00Z", kMicrosecondsPerHour, 3 * 8760);
  frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "ERA reanalysis";
  frame.GetMetadataForWriting(TestWriteKey()).m_eStationType = static_cast<std::int32_t>(EDatasetType::MDL);
  std::vector<float>& speed = AddColumn(frame, "WS100", 3, 1, 100.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& direction = AddColumn(frame, "WD100", 5, 1, 100.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& temperature = AddColumn(frame, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < speed.size(); ++i) {
    const double hour = static_cast<double>(i);
    speed[i] = static_cast<float>(7.0 + 3.0 * std::sin(hour * 0.26) + 1.5 * std::sin(hour * 0.0007));
    direction[i] = static_cast<float>(std::fmod(180.0 + 150.0 * std::sin(hour * 0.05), 360.0));
    temperature[i] = static_cast<float>(10.0 + 8.0 * std::sin(hour * 2.0 * 3.14159265 / 8766.0));
  }
}

// The mast imported as a dataset and the long reference beside it.
inline void MakeMastWithLongReference(aeolyx_engine_lib::CWorkbook& workbook) {
  ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(kCampbellMast));
  AddLongReference(workbook);
}

}  // namespace ui::testing
