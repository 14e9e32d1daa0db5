#pragma once
// For the sweeps of counts on two grids: a workbook of the ten-minute mast
// and, after it, an hourly dataset of its three heights that shares its
// last half day, every registered window family at hand.

#include <gtest/gtest.h>

#include "app/window_families.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/panes/window_factory.h"

namespace app_testing {

// TBase: ::testing::Test or a ::testing::TestWithParam.
template <typename TBase>
class TMastBesideItsHourlyProfile : public TBase {
 protected:
  static void SetUpTestSuite() { RegisterWindowFamilies(ui::GetProgramWindowFactory()); }
  void SetUp() override {
    ui::testing::ImportMastFiles(m_workbook, {ui::testing::kGenericMastFile, ui::testing::kHourlyProfileOfTheMastFile});
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
    m_pMast = m_workbook.m_apDatasets[0]->m_pDataFrame.get();
    m_pHourly = m_workbook.m_apDatasets[1]->m_pDataFrame.get();
    ASSERT_EQ(m_pMast->GetTimeStep(), aeolyx_engine_lib::kMicrosecondsPerTenMinutes);
    ASSERT_EQ(m_pHourly->GetTimeStep(), aeolyx_engine_lib::kMicrosecondsPerHour);
    ASSERT_NE(m_pHourly->FindColumnByID("Spd80mN"), nullptr);
  }

  ui::testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
  const aeolyx_engine_lib::CDataFrame* m_pMast = nullptr;
  const aeolyx_engine_lib::CDataFrame* m_pHourly = nullptr;
};

}  // namespace app_testing
