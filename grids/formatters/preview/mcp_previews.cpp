/*
 * Fits a method that relates a target speed to a reference speed on the workbook's data and shows
 * the fitted properties as a table. Each registered maker pairs a method with the formatter for
 * its properties. When the table is asked for, the fit runs over the whole target record, the
 * formatter is made from the fitted algorithm, and the algorithm is stored in the instance so that
 * it stays alive with the table. A fit that can't be made gives an empty instance.
 */
#include <memory>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/mcp_algorithm_tables.h"
#include "grids/formatters/mcp_piecewise_table.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CMCPAlgorithm;
using aeolyx_engine_lib::EMCPAlgorithm;
using aeolyx_engine_lib::EMeasurementType;

constexpr std::uint64_t kMCPPreviewSectors = 12;

// The dataset's first mean speed against that of another dataset of the
// workbook (its own second one when it stands alone), in 12 sectors of the
// reference's vane, over the whole record; null without both speeds.
std::shared_ptr<CMCPAlgorithm> FitAlgorithm(EMCPAlgorithm type, const aeolyx_engine_lib::CWorkbook& workbook,
                                            const aeolyx_engine_lib::CDataset& dataset) {
  // The dataset must have a frame, as it is used without a check; the frames of other datasets are
  // checked below.
  const CDataFrame& target = *dataset.m_pDataFrame;
  const std::vector<const CDataColumn*> targetSpeeds = GetMeanColumns(target, EMeasurementType::HWS);
  // Fallback within one mast: the second mean speed serves as reference, and with a single speed
  // there is none until another dataset supplies it.
  const CDataColumn* reference = targetSpeeds.size() > 1 ? targetSpeeds[1] : nullptr;
  const CDataFrame* referenceFrame = &target;
  for (const aeolyx_engine_lib::CDataset* other : workbook.GetAllDatasets()) {
    // The dataset itself is skipped by address. The first other dataset with a mean speed wins,
    // and its frame and speed are set together so that the vane is later taken from the same
    // dataset.
    if (other != &dataset && other->m_pDataFrame != nullptr && !GetMeanColumns(*other->m_pDataFrame, EMeasurementType::HWS).empty()) {
      referenceFrame = other->m_pDataFrame.get();
      reference = GetMeanColumns(*referenceFrame, EMeasurementType::HWS).front();
      break;
    }
  }
  // The step count matters too: the period below ends at the count minus 1, so 0 steps would leave
  // no valid last index.
  if (targetSpeeds.empty() || reference == nullptr || target.GetNumberOfTimeSteps() == 0) {
    return nullptr;
  }
  std::shared_ptr<CMCPAlgorithm> pAlgorithm = aeolyx_engine_lib::CreateMCPAlgorithm(type);
  pAlgorithm->SetDirectionSectors(kMCPPreviewSectors);
  // The package names its columns by key, and its period covers the target from first to last
  // step, both included: 288 steps give 0 to 287.
  auto package = std::make_unique<aeolyx_engine_lib::CMCPDataPackage>();
  package->m_kTarget = targetSpeeds.front()->GetTriKey();
  package->m_kReference = reference->GetTriKey();
  if (const auto vanes = GetMeanColumns(*referenceFrame, EMeasurementType::WD); !vanes.empty()) {
    package->m_kReferenceDirection = vanes.front()->GetTriKey();
  }
  package->m_ConcurrentPeriod =
      aeolyx_engine_lib::CSegmentChain(target, aeolyx_engine_lib::CSegment(0, target.GetNumberOfTimeSteps() - 1));
  // Ownership of the package passes to the algorithm here; a run that reports failure gives no
  // table.
  if (!pAlgorithm->Run(&workbook, std::move(package))) {
    return nullptr;
  }
  return pAlgorithm;
}

// The method's table of its fitted properties, made by `make`.
template <class TMake>
SPreviewTable MakeMCPPreview(const char* title, EMCPAlgorithm type, TMake make) {
  return {QString::fromUtf8(title),
          [type, make](const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CDataset& dataset) {
            SPreviewTableInstance instance;
            if (std::shared_ptr<CMCPAlgorithm> pAlgorithm = FitAlgorithm(type, workbook, dataset)) {
              // The formatter has to be made before the next line, which empties pAlgorithm.
              instance.m_pFormatter = make(*pAlgorithm);
              instance.m_pUnit = std::move(pAlgorithm);
            }
            return instance;
          }};
}

// TProperties must match the method that was fitted, or the cast throws std::bad_cast. Any `args`
// go to the formatter's constructor after the settings and properties.
template <class TFormatter, class TProperties, class... TArgs>
std::unique_ptr<CGridFormatter> MakeMethodTable(const CMCPAlgorithm& algorithm, TArgs... args) {
  return std::make_unique<TFormatter>(algorithm.GetSettings(),
                                      dynamic_cast<const TProperties&>(algorithm.GetProperties()), args...);
}

// The first sector's bins, or those of all data when it is too thin.
std::unique_ptr<CGridFormatter> MakePiecewiseTable(const CMCPAlgorithm& algorithm) {
  const aeolyx_engine_lib::CMCPAlgorithmSettings& settings = algorithm.GetSettings();
  aeolyx_engine_lib::CMCPDivision division(settings.m_nDirectionSectors, 0, 0, 0, false);
  // Sector 0 is tried first. If it holds no relation of its own under the minimum step count, both
  // indexes become -1, which asks for all data.
  if (!algorithm.GetProperties().HoldsOwnRelation(division, algorithm.GetAlgorithmType(),
                                                    settings.m_nMinimumTimeStepsPerDivision)) {
    division.m_iSector = -1;
    division.m_iYearDivision = -1;
  }
  return std::make_unique<CGridFormatterMCPPiecewiseLinear>(
      dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear&>(algorithm.GetProperties()),
      division);
}

}  // namespace

void RegisterMCPPreviews(CPreviewTableRegistry& registry) {
  using namespace aeolyx_engine_lib;
  registry.Add(MakeMCPPreview("MCP Linear Least Squares", EMCPAlgorithm::LINEAR_LEAST_SQUARES,
                              MakeMethodTable<CGridFormatterMCPLinear, CMCPAlgorithmPropertiesLinear>));
  registry.Add(MakeMCPPreview("MCP Bulk Speed Ratio", EMCPAlgorithm::BULK_SPEED_RATIO,
                              MakeMethodTable<CGridFormatterMCPBulkSpeedRatio, CMCPAlgorithmPropertiesBulkRatio>));
  // A lambda is needed because this formatter takes one more argument, while a maker is called
  // with the algorithm alone.
  registry.Add(MakeMCPPreview("MCP Variance Ratio", EMCPAlgorithm::VARIANCE_RATIO, [](const CMCPAlgorithm& algorithm) {
    return MakeMethodTable<CGridFormatterMCPVarianceRatio, CMCPAlgorithmPropertiesVarianceRatio>(algorithm, true);
  }));
  registry.Add(MakeMCPPreview("MCP SpeedSort", EMCPAlgorithm::SPEEDSORT,
                              MakeMethodTable<CGridFormatterMCPSpeedSort, CMCPAlgorithmPropertiesSpeedSort>));
  registry.Add(MakeMCPPreview("MCP Weibull Fit", EMCPAlgorithm::WEIBULL_FIT,
                              MakeMethodTable<CGridFormatterMCPWeibullFit, CMCPAlgorithmPropertiesWeibullFit>));
  registry.Add(MakeMCPPreview("MCP Vertical Slice, First Sector", EMCPAlgorithm::VERTICAL_SLICE, MakePiecewiseTable));
}

}  // namespace ui::preview
