#pragma once
// What an MCP performance test runs on: the test type the user chose (and
// the specific period of two of them), the test turbine, and the
// scenarios laid out from the concurrent data of a long-term adjustment,
// each a training period to fit on and a test period to predict. The same
// inputs lay out the same scenarios on every run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/turbines/turbine_properties.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CLongTermAdjustment;
class CMCPPerformanceTestInputs;

enum class EMCPPerformanceTestType : std::int32_t {
  ENTIRE_CONCURRENT_PERIOD = 0,
  RANDOM_HALF = 1,
  RANDOM_HALF_50 = 2,
  RANDOM_HALF_100 = 3,
  RANDOM_HALF_200 = 4,
  RANDOM_HALF_400 = 5,
  IN_SPECIFIC_TESTING_PERIOD = 6,
  OUTSIDE_SPECIFIC_TRAINING_PERIOD = 7,
};

// The text the test dialog shows; empty for an unknown type.
std::string GetMCPPerformanceTestTypeText(EMCPPerformanceTestType type);
// 50, 100, 200 or 400 for the repeated random halves; 1 otherwise.
std::size_t GetMCPPerformanceTestScenarioCount(EMCPPerformanceTestType type);

class CMCPPerformanceTestScenario {
 public:
  virtual ~CMCPPerformanceTestScenario();

  // The periods of the inputs' test type within the concurrent chain: all
  // of it for both; a random half (blocks of two hours, at least 3 steps,
  // to ten hours, at least 5 blocks) to train and the rest to test, the
  // state moving on; the concurrent steps inside the specific period to
  // test (type 6) or to train (type 7) and the others for the other. True
  // when both periods hold steps.
  bool Define(const CSegmentChain& concurrent, const CMCPPerformanceTestInputs& inputs, std::int32_t& state);

  CSegmentChain m_trainingPeriod;
  CSegmentChain m_testPeriod;
  CSegmentChain m_overlap;  // steps of both periods
};

class CMCPPerformanceTestInputs : public callbacks::CCallbackTransmitter {
 public:
  enum EStatus : std::int32_t { CANNOT_RUN = 0, SOME_FAILED = 1, NONE_CREATED = 2, READY = 3 };

  CMCPPerformanceTestInputs();
  ~CMCPPerformanceTestInputs() override;

  // The scenarios of the test type over the concurrent steps of target and
  // reference speed (and direction, where there is one) on the comparison
  // grid, within the concurrent restriction when it is on; the status and
  // message tell whether they can run. False, laying out nothing, without
  // both speeds, both comparison frames or a speed algorithm, and with the
  // status key of the reason when no adjustment is made from the
  // concurrent pairs.
  bool PrepareScenarios(CLongTermAdjustment& adjustment);
  // Once: the "Actual Power" column (type 9, kW) in a frame of its own on
  // the comparison grid with the target's flags, the test turbine's power
  // at the target speed (in m/s, air density 1.225) at its valid steps.
  // True when made or already there (or without a comparison frame), false
  // without both speeds, a speed algorithm or a target speed column.
  bool PrepareActualPower(CLongTermAdjustment& adjustment);

  EMCPPerformanceTestType m_eTestType = EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD;
  CDateRange m_specificPeriod;
  CTurbineProperties m_turbine;
  std::vector<CMCPPerformanceTestScenario> m_aScenarios;
  std::unique_ptr<CDataFrame> m_pMeasuredPowerFrame;
  CDataColumn* m_pMeasuredPowerColumn = nullptr;  // inside m_pMeasuredPowerFrame
  std::int32_t m_iStatus = CANNOT_RUN;
  std::string m_sStatusMessage;
  // The message key of why the test cannot run, where the engine has one
  // for users to read in place of the message; empty otherwise.
  std::string m_sStatusKey;
};

// The scenarios' starting random state: a hash of the target's and the
// reference's column choices and default filters, the comparison step and
// the requested extended range.
std::uint64_t CalculateScenarioSeed(const CLongTermAdjustment& adjustment);

}  // namespace aeolyx_engine_lib
