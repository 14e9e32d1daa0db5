#pragma once
// A long-term adjustment made from a real file: the demo mast of the test
// data as the on-site dataset and, as its reference, a dataset on the
// mast's own grid whose speed is a known scale and offset of the mast's
// 80 m north speed (so that every fitted figure has a closed form), with
// the mast's vane and thermometer copied. An MCP performance test can be
// run on it to completion.

#include <gtest/gtest.h>

#include <vector>

#include "engine/editing/mcp_algorithms/workhorse_mcp.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib::testing {

inline constexpr char kDemoMastID[] = "mast_10min_demo";
inline constexpr char kScaledReferenceID[] = "Reference";
inline constexpr float kReferenceScale = 0.8f;
inline constexpr float kReferenceOffset = 0.5f;  // m/s

struct SDemoMastAdjustment {
  CDataFrame* m_pOnsite = nullptr;
  CDataFrame* m_pReference = nullptr;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// The reference's speed at a step of the mast's speed; missing stays
// missing.
inline float ScaledReferenceSpeed(float onsite) {
  return onsite == MissingValue ? MissingValue : kReferenceScale * onsite + kReferenceOffset;
}

// The adjustment compares on the mast's ten-minute grid; the frames are
// null when the file could not be read.
inline SDemoMastAdjustment AddDemoMastAdjustment(CWorkbook& workbook) {
  SDemoMastAdjustment made;
  made.m_pOnsite = AddGenericDemoMast(workbook);
  if (made.m_pOnsite == nullptr) {
    return made;
  }
  const CDataFrame& onsite = *made.m_pOnsite;
  CDataFrame& reference = *AddDataset(workbook, kScaledReferenceID, nullptr, 0).m_pDataFrame;
  reference.SetTimeContext(CTimeContext(onsite.GetReferenceDate(), onsite.GetTimeStep()));
  reference.GetNumberOfTimeStepsForWriting(TestWriteKey()) = static_cast<std::uint64_t>(onsite.GetNumberOfTimeSteps());
  std::vector<float>& speed = AddColumn(reference, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
  const std::vector<float>& measured = onsite.FindColumnByID("Spd80mN")->GetValues();
  for (std::size_t i = 0; i < speed.size(); ++i) {
    speed[i] = ScaledReferenceSpeed(measured[i]);
  }
  AddColumn(reference, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey()) =
      onsite.FindColumnByID("Dir78mS")->GetValues();
  AddColumn(reference, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey()) = onsite.FindColumnByID("T2m")->GetValues();
  made.m_pReference = &reference;
  made.m_pAdjustment = &AddAdjustment(workbook, kDemoMastID, kScaledReferenceID);
  made.m_pAdjustment->SetTimeStepOfComparison(10);
  return made;
}

// The scaling method run with the speeds extrapolated from the profile of
// the mast's three north-facing anemometers; whether it ran through.
inline bool RunDemoMastScaling(CLongTermAdjustment& adjustment) {
  if (adjustment.m_pPathwayInputs->m_pVerticalExtrapolation == nullptr) {
    return false;
  }
  CModSettingsVerticalExtrapolation settings = *adjustment.m_pPathwayInputs->m_pVerticalExtrapolation;
  if (settings.speed_settings.layers.size() != 1) {
    return false;
  }
  settings.speed_settings.layers[0].columns_from_which_to_calculate = {"Spd40mN", "Spd60mN", "Spd80mN"};
  adjustment.SetZKVerticalExtrapolationSettings(settings);
  return adjustment.IsReadyForScaling() && adjustment.RunZKAdjustment() == CLongTermAdjustment::kScalingDone;
}

// Every scenario of the test type for every speed algorithm, waited for.
// The results refer to the runner's measured power: it outlives them.
inline void RunPerformanceTest(CWorkhorseMCP& workhorse, CLongTermAdjustment& adjustment,
                               EMCPPerformanceTestType type) {
  workhorse.m_inputs.m_eTestType = type;
  workhorse.RunTestScenarios(adjustment);
  workhorse.WaitForTest();
}

}  // namespace aeolyx_engine_lib::testing
