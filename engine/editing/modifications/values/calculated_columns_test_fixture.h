#pragma once
// For the tests of revisions that change values: a small dataset whose
// speed's automatic air density and wind power density are computed from
// a speed and a temperature column.

#include <string>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace aeolyx_engine_lib::testing {

// A dataset whose speed column has its automatic air density and wind
// power density computed; the speed carries "Icing" at step 1.
struct SDatasetWithPowerDensity {
  SDatasetWithPowerDensity() {
    m_dataset.m_sDatasetID = "DS1";
    CDataFrame& frame = Frame();
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
    frame.GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = 23;
    frame.GetMetadataForWriting(TestWriteKey()).m_eSAMSpeed = 2;  // no shear columns
    frame.GetMetadataForWriting(TestWriteKey()).m_bAddEWADColumn = false;
    frame.GetMetadataForWriting(TestWriteKey()).m_bAddColocatedSpeedRatioColumns = false;
    CDataColumn& speed = Measured("WS80", 3, 2, 80.0f);
    speed.GetValuesForWriting(TestWriteKey()) = {5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f};
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(frame, CSegment(1, 1)));
    Measured("T10", 6, 9, 10.0f).GetValuesForWriting(TestWriteKey()).assign(6, 15.0f);
    {
      CDataFrameChangerBasic changer(frame);
      changer.PrepareCalculatedColumns();
    }
    CDataFrameChangerDoNothingOnDestruction recalculation(frame);
    recalculation.RecalculateStaleCalculatedColumns();
  }

  CDataFrame& Frame() { return *m_dataset.m_pDataFrame; }
  CDataColumn& Measured(const std::string& id, std::int32_t type, std::int32_t units, float height) {
    CDataColumn& column = testing::AddColumn(Frame(), id, type, 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
    column.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::VISIBLE;
    return column;
  }

  CDataset m_dataset;
};

}  // namespace aeolyx_engine_lib::testing
