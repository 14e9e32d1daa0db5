#pragma once
// For the tower-shading tests: boom orientations in a dataset's
// calibration history, and text typed into an edit as the user would.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/control_test_helpers.h"

namespace ui::testing {

// The shaded centres behind the two booms below.
inline constexpr float kFirstShadedCentre = 110.0f;
inline constexpr float kSecondShadedCentre = 120.0f;

// Booms at 290 degrees from the start and at 300 from step 100 (behind
// them the mast's prevailing directions, 95 to 135 degrees) on every
// measured mean speed of the dataset, stored as a calibration revision
// without touching the values.
inline void AddBoomOrientations(aeolyx_engine_lib::CDataset& dataset) {
  aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  aeolyx_engine_lib::CModSettingsCalibration calibration;
  calibration.InitFromDataFrame(frame, false);
  calibration.m_idDataset = dataset.m_sDatasetID;
  calibration.m_eAction = aeolyx_engine_lib::ECalibrationAction::STORE_WITHOUT_CHANGING_TIME_SERIES_DATA;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
    const auto history = calibration.m_mapNewHistories.find(pColumn->GetID());
    if (history == calibration.m_mapNewHistories.end() ||
        pColumn->GetMeasurementType() != aeolyx_engine_lib::EMeasurementType::HWS ||
        pColumn->GetMeasurementSubtype() != aeolyx_engine_lib::EMeasurementSubtype::MEAN) {
      continue;
    }
    auto& events = history->second;
    aeolyx_engine_lib::CCalibrationEvent event =
        events.IsEmpty() ? aeolyx_engine_lib::CCalibrationEvent() : events.GetEvents().begin()->second;
    event.m_fBoomOrientation = kFirstShadedCentre + 180.0f;
    for (auto& [ticks, existing] : events.GetEvents()) {
      existing.m_fBoomOrientation = kFirstShadedCentre + 180.0f;
    }
    events.AddEvent(event, frame.GetStart());
    event.m_fBoomOrientation = kSecondShadedCentre + 180.0f;
    events.AddEvent(event, frame.GetRecordCentreTime(100));
  }
  aeolyx_engine_lib::CDatasetChanger changer(dataset);
  ASSERT_NE(changer.ApplyModification(calibration, {}), nullptr);
  ASSERT_TRUE(frame.GetSpy().HasBoomOrientations());
}

// The edit's text replaced and its edit signal sent.
inline void TypeInto(QWidget& dialog, int nID, const QString& text) {
  auto& edit = Control<QLineEdit>(dialog, nID);
  edit.setText(text);
  emit edit.textEdited(text);
}

}  // namespace ui::testing
