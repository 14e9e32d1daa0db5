// The append of a frame already in memory to the dataset's frame (kind
// 100016), and the one append of a source frame that the append of files
// (dataset_changer_append_files.cpp, beside the readers of files) repeats
// for each file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/append/mod_settings_append.h"
#include "engine/model/append/append_links.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace aeolyx_engine_lib {
namespace {

// Naming modes up to this one name a column by its label when it has one.
constexpr std::uint64_t kLastLabelNamingMode = 7;

// A dataset without a database link gets every permission, so only a linked dataset can restrict
// what the append may do.
DatabasePermissions GetPermissions(const CDataset& dataset) {
  DatabasePermissions permissions;
  permissions.fill(true);
  if (dataset.m_pDatabaseLink) {
    permissions = dataset.m_pDatabaseLink->m_abDatabasePermissions;
  }
  return permissions;
}

// An empty label counts as none. With mode 7 a column labelled "Speed" gives "Speed" and one with
// an empty label gives its ID; with mode 8 both give their IDs.
std::string GetColumnName(const CDataColumn& column, std::uint64_t namingMode) {
  const auto& texts = column.GetProperties().m_mapTextProperties;
  const auto label = texts.find(CDataColumn::ALTERNATIVE_NAME);
  if (namingMode <= kLastLabelNamingMode && label != texts.end() && !label->second.empty()) {
    return label->second;
  }
  return column.GetID();
}

}  // namespace

// No exception of the append leaves this method: a throw ends as an error key in the result and
// the answer true, so the caller reads success or failure from the result, not from the return
// value.
bool CDatasetChanger::AppendImportedDataFrame(SAeolyxAppendSettings& settings, CDataFrameChangerComplete& master,
                                              const CDataFrame& source, CAppendResult& result) {
  if (IsCancelled()) {
    return true;
  }
  // Set before the append starts, so a result that ends in failure still carries the source's step
  // count.
  result.m_nTimeSteps = static_cast<std::int32_t>(source.GetNumberOfTimeSteps());
  try {
    master.AppendDataFrame(source, settings, GetPermissions(*m_pDataset), result);
    const CDiscrepancyList& discrepancies = result.m_discrepancies;
    // Tested before the unresolved ones are counted: one unresolvable discrepancy settles the
    // answer, however many others could still be resolved.
    if (!discrepancies.GetUnresolvable().IsEmpty()) {
      return true;
    }
    std::size_t problems = discrepancies.GetUnresolved().GetCount();
    // Column mismatches count only when perfect links are required. With no unresolved
    // discrepancy, two surplus columns and one unlinked column, the sum is 3 and the answer false;
    // without the requirement it is 0 and the answer true.
    if (settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks) {
      problems += discrepancies.GetSurplusColumnIDs().size() + discrepancies.GetUnlinkedAppendColumnIDs().size();
    }
    return problems == 0;
  } catch (const std::runtime_error& exception) {
    ReportStatus(std::string("Append process threw error: `") + exception.what() + "`");
  } catch (...) {
    ReportStatus("Append process threw an unknown error");
  }
  // Reached only after an exception. A key set before the throw is kept, as it is more specific
  // than the general one below.
  if (!result.m_sErrorKey.empty()) {
    return true;
  }
  ReportStatus("Append process failed with no error message");
  result.SetError("ERROR_APPEND_PROCESS_FAILED", std::string());
  return true;
}

std::shared_ptr<IModResults> CDatasetChanger::AppendDataFrame(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsAppendFiles>();
  auto* append = dynamic_cast<CModSettingsAppendExistingDataframe*>(&settings);
  if (append == nullptr || append->m_pSourceDataFrame == nullptr) {
    // The key is not in the upper-case form that the text setter takes
    // for an error: set as it is, so that the append is reported failed.
    results->m_aFileResults.emplace_back().SetError("FAILED_TO_CREATE_CModSettingsAppend", std::string());
    return results;
  }
  const CDataFrame& source = *append->m_pSourceDataFrame;
  // A reference into the caller's settings: the links and column texts written below stay in them
  // after the return.
  SAeolyxAppendSettings& appendSettings = append->m_appendSettings;
  std::string status = "Appending `" + source.GetDatasetID() + "` to `" + frame.GetDatasetID() + "`";
  if (!appendSettings.m_sSettingsFilePath.empty()) {
    status += " using settings from `" + appendSettings.m_sSettingsFilePath + "`";
  }
  ReportStatus(status + "...");
  // Must come before the loop, which gives texts only to the links present by then.
  AppendColumnLinksAutomatically(source, &frame, appendSettings, append->m_nLinkOption);
  for (SDataColumnLink& link : appendSettings.m_aLinksInUse) {
    // A link whose column is not found keeps the text it had.
    if (const CDataColumn* column = source.FindColumnByID(link.m_idAppendedColumn)) {
      link.m_sAppendedColumnText = GetColumnName(*column, append->m_nLinkOption);
    }
    if (const CDataColumn* column = frame.FindColumnByID(link.m_idMasterColumn)) {
      link.m_sMasterColumnText = column->GetAppendMatchText();
    }
  }
  CAppendResult result(append->m_sSourceName);
  {
    // The block ends the complete changer before the stale columns are recalculated, while the
    // result, declared outside, outlives it.
    CDataFrameChangerComplete master(frame);
    master.SetCallbackReceiver(GetReceiver());
    // The answer is dropped because nothing is retried here; conflicts left over reach the caller
    // inside the result.
    AppendImportedDataFrame(appendSettings, master, source, result);
  }
  RecalculateStaleColumns(frame);
  // Checked only after the recalculation, so a cancelled append goes through it too. Its file
  // result and both flags are then not passed on.
  if (IsCancelled()) {
    results->SetCancelled();
    return results;
  }
  results->m_aFileResults.push_back(result);
  results->m_bMasterChanged = result.m_bMasterChanged;
  results->m_bDatabaseDisconnect = result.m_bExceedsDatabasePermissions;
  return results;
}

}  // namespace aeolyx_engine_lib
