#pragma once
// For the power-curve validity tests: the demo mast made warmer than its
// valid temperatures over a stretch of steps, and the temperature's
// boxplot on the Outputs page as the user asks for it.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/time/date_range.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_test_helpers.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "ui/flags/dlg_flag_power_curve_validity.h"
#include "ui/flags/page_flag_power_curve_validity_outputs.h"
#include "ui/plots/plot_boxplot.h"

namespace ui::testing {

// 40 degrees warmer from step 20 to step 80, as a revision: those steps
// lie above the valid temperatures.
inline void WarmTheMast(aeolyx_engine_lib::CDataset& dataset) {
  const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  aeolyx_engine_lib::CModSettingsApplyScaleAndOffset warming;
  warming.m_idDataset = dataset.m_sDatasetID;
  warming.m_asColumnIDs = {"T2m"};
  warming.m_iVariationMode = aeolyx_engine_lib::CModSettingsApplyScaleAndOffset::CONSTANT;
  warming.m_constant = {1.0f, 40.0f};
  aeolyx_engine_lib::CDateRange range(frame.GetRecordCentreTime(20), frame.GetRecordCentreTime(20));
  range.SetEnd(frame.GetRecordCentreTime(80));
  warming.m_dateRange = aeolyx_engine_lib::COptionalDateRange(range, true);
  aeolyx_engine_lib::CDatasetChanger changer(dataset);
  ASSERT_NE(changer.ApplyModification(warming, {}), nullptr);
}

// The Outputs page shown with a graph of the temperature, once its
// computation ended.
inline void ShowTemperatureGraph(CDlgFlagPowerCurveValidity& dialog, CPageFlagPowerCurveValidityOutputs::EDisplay graph,
                                 const QWidget& plot) {
  CPageFlagPowerCurveValidityOutputs& page = dialog.GetOutputsPage();
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(1));
  auto& display = Control<CComboBoxOfIntegers>(page, IDC_PCV_DISPLAY);
  ASSERT_TRUE(display.SelectItemData(graph));
  emit display.activated(display.currentIndex());
  auto& variable = Control<CComboBoxOfIntegers>(page, IDC_PCV_VARIABLE);
  ASSERT_TRUE(variable.SelectItemData(aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity::TEMPERATURE));
  emit variable.activated(variable.currentIndex());
  // Until a run has given results: before its start the page is not
  // running either, and a loaded machine may start it late.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.IsReady() && plot.isVisible(); }, 20000));
}

}  // namespace ui::testing
