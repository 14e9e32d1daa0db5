#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/statistics/correlation/vizadiva_correlation_across_datasets.h"
#include "engine/analysis/statistics/gapfill/vizadiva_valid_before_reconstruction.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/linked_columns_to_fill.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The keys that name columns, each followed by the keys of its linked
// columns to fill; each once.
std::vector<TriKey> CloseOverLinkedKeys(const CWorkbook& workbook, const std::vector<TriKey>& keys) {
  std::vector<TriKey> closed;
  const auto add = [&closed](const TriKey& key) {
    if (std::find(closed.begin(), closed.end(), key) == closed.end()) {
      closed.push_back(key);
    }
  };
  for (const TriKey& key : keys) {
    const CDataColumn* column = workbook.GetDataColumn(key);
    if (column == nullptr) {
      continue;
    }
    add(key);
    for (const CDataColumn* child : GetLinkedColumnsToFill(*column)) {
      add(TriKey(key.m_sDatasetID, key.m_sRevisionID, child->GetID()));
    }
  }
  return closed;
}

bool HasTargetOfKind(const CWorkbook& workbook, const std::vector<TriKey>& keys, const STypeSubtypeKey& kind) {
  return std::any_of(keys.begin(), keys.end(), [&](const TriKey& key) {
    const CDataColumn* column = workbook.GetDataColumn(key);
    return column != nullptr && column->GetType() == kind.m_iType && column->GetSubtype() == kind.m_iSubtype;
  });
}

// The frames start and end with the range, gaining empty steps where they
// fall short of it; their calculated columns follow.
void ExtendFramesToRange(CWorkbook& workbook, const std::vector<std::string>& datasetIDs, const CDateRange& range) {
  for (const std::string& id : datasetIDs) {
    CDataset* dataset = workbook.FindDataset(id);
    if (dataset == nullptr) {
      continue;
    }
    CDataFrame& frame = *dataset->m_pDataFrame;
    frame.GetSpy().StopBackgroundWork();
    {
      CDatasetChanger changer(*dataset);
      CDataFrameChangerComplete extend(frame);
      extend.ExtendToStartDate(range.GetStart());
      extend.ExtendToEndDate(range.GetEnd());
    }
    CDatasetChangerCC recalculate(*dataset);
    recalculate.RecalculateStaleColumns(frame);
  }
}

// The table's method of that id, ready for the stage: the run's receiver
// and the sectors (and, for speeds, the cutoff) of the settings.
CMCPAlgorithm& PrepareAlgorithm(const CWorkhorseReconstruction& workhorse, EMCPAlgorithm id, std::uint64_t sectors,
                                const COptionalFloat* cutoff) {
  CMCPAlgorithm* algorithm = workhorse.FindMCPAlgorithm(static_cast<std::int32_t>(id));
  if (algorithm == nullptr) {
    throw std::invalid_argument("Gap filling across datasets cannot use the MCP method " +
                                CMCPAlgorithm::GetAlgorithmDisplayName(id));
  }
  algorithm->SetCallbackReceiver(workhorse.GetReceiver());
  algorithm->SetDirectionSectors(sectors);
  if (cutoff != nullptr) {
    const std::unique_ptr<CMCPAlgorithmSettings> settings = algorithm->GetSettings().Clone();
    settings->m_bUseCutoff = cutoff->m_bIsSet;
    settings->m_fCutoffSpeed = cutoff->m_fValue;
    algorithm->SetSettings(*settings);
  }
  return *algorithm;
}

}  // namespace

void CWorkhorseReconstruction::AnalyzeColumnsBeforeReconstruction(
    const CWorkbook& workbook, const CWorkbookSettingsReconstruction& settings,
    const CVizadivaValidBeforeReconstruction& validBefore, CWorkbookResultsReconstruction& results) const {
  const CWorkbookQuery query(&workbook);
  for (const TriKey& key : CloseOverLinkedKeys(workbook, settings.m_akColumnsToReconstruct)) {
    ReportStatus("Analyzing '" + workbook.GetDataColumn(key)->GetLabel(true) + "' before reconstruction", true);
    const CTimeContext grid = query.GetTimeContextOfColumn(key);
    results.SetValidBefore(workbook, key, validBefore.GetValidSegmentChain(key, grid));
  }
}

std::int32_t CWorkhorseReconstruction::ReconstructAcrossDatasets(IWorkbookChanger& changer,
                                                                 const CWorkbookSettingsReconstruction& settings,
                                                                 CWorkbookResultsReconstruction& results) const {
  CWorkbook& workbook = changer.GetWorkbook();
  const std::vector<std::string> datasetIDs = GetDatasetIDsOfKeys(settings.m_akColumnsToReconstruct);
  if (settings.m_dateRange.IsSet()) {
    ExtendFramesToRange(workbook, datasetIDs, settings.m_dateRange.GetRange());
  }
  if (IsCancelled()) {
    return -1;
  }
  results.m_iStatus = -2;
  results.m_aDatasetResults.clear();
  results.m_aNotices.clear();

  CVizadivaValidBeforeReconstruction validBefore;
  CVizadivaCorrelationAcrossDatasets correlations{CFilterCriteria(workbook)};
  validBefore.Generate(workbook, settings.m_akColumnsToReconstruct, settings.m_akMCPReferenceColumns);
  AnalyzeColumnsBeforeReconstruction(workbook, settings, validBefore, results);

  callbacks::CProgressTask progress(GetReceiver(), "Reconstructing", {"MCP:WD", "MCP:HWS", "MCP:TEMP", "Pattern"},
                                    callbacks::kDefaultProgressIntervalMs);
  // Direction by a fresh one-sector constant offset; speed and temperature
  // by the table's methods the settings name.
  CMCPAlgorithmConstantOffset offset;
  offset.SetDirectionSectors(1);
  offset.SetCallbackReceiver(GetReceiver());
  const auto algorithmFor = [&](std::int32_t type) -> CMCPAlgorithm& {
    if (type == ToCode(EMeasurementType::WD)) {
      return offset;
    }
    if (type == ToCode(EMeasurementType::HWS)) {
      return PrepareAlgorithm(*this, settings.m_eSpeedAlgorithm, settings.m_nSpeedSectors, &settings.m_cutoffWindSpeed);
    }
    return PrepareAlgorithm(*this, settings.m_eTemperatureAlgorithm, settings.m_nTemperatureSectors, nullptr);
  };
  const struct {
    STypeSubtypeKey m_kind;
    const char* m_szStatus;
  } stages[] = {{MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN), "Reconstructing direction data"},
                {MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN), "Reconstructing speed data"},
                {MakeTypeKey(EMeasurementType::TMP, EMeasurementSubtype::MEAN), "Reconstructing temperature data"}};
  for (const auto& stage : stages) {
    if (HasTargetOfKind(workbook, settings.m_akColumnsToReconstruct, stage.m_kind)) {
      CMCPAlgorithm& algorithm = algorithmFor(stage.m_kind.m_iType);
      ReportStatus(stage.m_szStatus);
      if (ReconstructByMCPAcrossDatasets(changer, settings, stage.m_kind, validBefore, correlations, algorithm,
                                         results) == -1) {
        return -1;
      }
    }
    progress.Step();
    if (IsCancelled()) {
      return -1;
    }
  }
  if (!CWorkbookQuery(&workbook).AreCalculatedColumnsReady()) {
    changer.CalculateColumnsInWorkbook();
  }

  if (datasetIDs.empty()) {
    progress.Step();
    return 1;
  }
  callbacks::CProgressTask patterns(GetReceiver(), "Pattern-based reconstruction", datasetIDs,
                                    callbacks::kDefaultProgressIntervalMs);
  for (const std::string& id : datasetIDs) {
    const std::string nickname = CWorkbookQuery(&workbook).GetDatasetNickname(id);
    ReportStatus("Starting pattern-based reconstruction of '" + nickname + "'", true);
    CModSettingsReconstruction datasetSettings;
    datasetSettings.SetFromWorkbookSettings(id, settings);
    datasetSettings.m_eMechanism = EReconstructionMechanism::PATTERN_BASED;
    CDataset* dataset = workbook.FindDataset(id);
    if (dataset == nullptr) {
      return -2;
    }
    {
      CDatasetChanger datasetChanger(*dataset);
      CModResultsReconstruction& datasetResults = results.FindOrAddDatasetResults({id, nickname});
      const SDatasetReconstructionOutcome outcome =
          ReconstructDataset(*dataset->m_pDataFrame, datasetSettings, datasetResults);
      if (!outcome.m_astrColumnsWithShadedData.empty()) {
        results.m_aNotices.push_back({.m_iCode = 1, .m_sDatasetID = id});
      }
      if (outcome.m_iResult == -1) {
        return -1;
      }
    }
    if (IsCancelled()) {
      return -1;
    }
    patterns.Step();
  }
  progress.Step();
  return 1;
}

}  // namespace aeolyx_engine_lib
