/*
 * Registers tables that set an adjustment's target beside its reference and the other candidates.
 * Each maker first builds a unit around the dataset's adjustment, running a performance test when
 * the table needs results and there are none, then asks a lambda for the formatter. A null from
 * either step gives an empty instance. Test results are read back from the adjustment, so a test
 * run for one table also serves the next one that needs it.
 */
#include <memory>
#include <string>
#include <utility>

#include "engine/editing/mcp_algorithms/mcp_scorecard.h"
#include "engine/editing/mcp_algorithms/workhorse_mcp.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/mcp_dataset_properties_table.h"
#include "grids/formatters/mcp_discontinuity_tables.h"
#include "grids/formatters/mcp_scorecard_tables.h"
#include "grids/formatters/onsite_vs_reference_tables.h"
#include "grids/formatters/preview/preview_adjustment.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

constexpr std::int32_t kSpeed = 0x50;
constexpr std::int32_t kAbsolute = 0x500;

// The dataset's adjustment; for the test tables with a performance test of
// fifty random halves run on it unless it holds test results.
struct SAdjustmentUnit {
  // Not owned: the unit only borrows the adjustment, which has to stay in place while the table is
  // in use.
  CLongTermAdjustment* m_pAdjustment = nullptr;
  // Holds the inputs that the test results table is made from. They stay at their defaults when
  // the adjustment already has results, as no test is run then.
  aeolyx_engine_lib::CWorkhorseMCP m_workhorse;
};

std::shared_ptr<SAdjustmentUnit> MakeAdjustmentUnit(aeolyx_engine_lib::CWorkbook& workbook,
                                                    const aeolyx_engine_lib::CDataset& dataset, bool tested) {
  auto unit = std::make_shared<SAdjustmentUnit>();
  unit->m_pAdjustment = FindOrAddPreviewAdjustment(workbook, dataset);
  // The null check has to come first. An adjustment without concurrent speed data is turned down
  // as well.
  if (unit->m_pAdjustment == nullptr ||
      !unit->m_pAdjustment->HasConcurrentData(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS))) {
    return nullptr;
  }
  // Existing results are not replaced: an adjustment tested on one scenario keeps that one and
  // isn't tested again on fifty halves.
  if (tested && aeolyx_engine_lib::GetTestedAlgorithmIndices(*unit->m_pAdjustment).empty()) {
    unit->m_workhorse.m_inputs.m_eTestType = aeolyx_engine_lib::EMCPPerformanceTestType::RANDOM_HALF_50;
    unit->m_workhorse.RunTestScenarios(*unit->m_pAdjustment);
    // The formatter is made right after the unit is returned, so the test has to be finished by
    // then.
    unit->m_workhorse.WaitForTest();
  }
  return unit;
}

// The level the long-term pages judge a discontinuity at by default.
constexpr float kDiscontinuitySignificance = 95.0f;
// 360 degrees over 12 sectors makes each 30 degrees wide.
constexpr std::size_t kCandidateSectors = 12;

// The discontinuity test of the adjustment over all data; null when the
// target has too few quarters for it.
const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest* GetDiscontinuityTest(CLongTermAdjustment& adjustment) {
  // An empty list of differences is the sign that no test could be made. The pointer returned
  // leads to the test reached through the adjustment's figures and not to a copy, so it is of use
  // only while they keep it.
  const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest& test =
      adjustment.GetFigures(false).GetDiscontinuityTest(adjustment);
  return test.m_afDifferences.empty() ? nullptr : &test;
}

template <class TMake>
SPreviewTable MakeComparisonPreview(const char* title, bool tested, TMake make) {
  return {QString::fromUtf8(title),
          [tested, make](aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            if (std::shared_ptr<SAdjustmentUnit> unit = MakeAdjustmentUnit(workbook, dataset, tested)) {
              instance.m_pFormatter = make(*unit);
              // The unit goes into the instance only beside a formatter; otherwise it is released
              // when the lambda ends. The move has to follow `make`, which still needs the unit.
              if (instance.m_pFormatter != nullptr) {
                instance.m_pUnit = std::move(unit);
              }
            }
            return instance;
          }};
}

}  // namespace

void RegisterLongTermComparisonPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeComparisonPreview("LTA MCP Scorecard", true, [](SAdjustmentUnit& unit) {
    return std::make_unique<CGridFormatterMCPScorecardSummary>(unit.m_pAdjustment, kSpeed, kAbsolute, true);
  }));
  for (const auto& [title, side] : {std::pair{"LTA Onsite Dataset Properties", CLongTermAdjustment::TARGET},
                                    std::pair{"LTA Reference Dataset Properties", CLongTermAdjustment::REFERENCE}}) {
    // `side` is captured by value, since the maker runs after the loop has ended.
    registry.Add(MakeComparisonPreview(title, false, [side](SAdjustmentUnit& unit) {
      return std::make_unique<CGridFormatterMCPDataSetProperties>(*unit.m_pAdjustment, side, false);
    }));
  }
  registry.Add(MakeComparisonPreview("LTA Discontinuity Test", false, [](SAdjustmentUnit& unit) {
    const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest* test = GetDiscontinuityTest(*unit.m_pAdjustment);
    return test != nullptr ? std::make_unique<CGridFormatterMCPDiscontinuityTest>(*test) : nullptr;
  }));
  registry.Add(MakeComparisonPreview("LTA Discontinuity Conclusions", false, [](SAdjustmentUnit& unit) {
    const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest* test = GetDiscontinuityTest(*unit.m_pAdjustment);
    return test != nullptr
               ? std::make_unique<CGridFormatterMCPDiscontinuityTestConclusions>(*test, kDiscontinuitySignificance)
               : nullptr;
  }));
  // The workbook's long-term references; none without any.
  registry.Add(MakeComparisonPreview("LTA Candidate References", false, [](SAdjustmentUnit& unit) {
    CLongTermAdjustment& adjustment = *unit.m_pAdjustment;
    const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets& candidates =
        adjustment.GetFigures(false).GetOnsiteVsAllOtherDatasets(adjustment);
    // No candidates means no table, not a table without rows.
    return candidates.m_aCandidates.empty() ? nullptr
                                            : std::make_unique<CGridFormatterPrimaryOnsiteVsAllReferenceDatasets>(
                                                  candidates, adjustment.GetReferenceDatasetID(), false);
  }));
  registry.Add(MakeComparisonPreview("LTA Candidate References, Weibull and Roses", false, [](SAdjustmentUnit& unit) {
    CLongTermAdjustment& adjustment = *unit.m_pAdjustment;
    const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasetsExtra& candidates =
        adjustment.GetFigures(false).GetOnsiteVsAllOtherDatasetsExtra(adjustment, kCandidateSectors);
    return candidates.m_aCandidates.empty() ? nullptr
                                            : std::make_unique<CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra>(
                                                  candidates, adjustment.GetReferenceDatasetID());
  }));
  registry.Add(MakeComparisonPreview("LTA MCP Test Results", true, [](SAdjustmentUnit& unit) {
    // The inputs are those inside the unit, which the instance keeps alive beside the formatter.
    return std::make_unique<CGridFormatterMCPTestResults>(unit.m_workhorse.m_inputs, unit.m_pAdjustment, true, true);
  }));
}

}  // namespace ui::preview
