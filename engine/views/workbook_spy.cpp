/*
 * Answers questions about a workbook's history and steers the background statistics of its frames.
 * The history queries walk revision stacks and restore recorded snapshots into newly made settings
 * or results objects; a revision that does not restore is skipped and the walk goes on. Append
 * records of the older kind go instead through a reader held in one process-wide slot, which stays
 * empty until something registers. Stopping the jobs takes two passes, raising flags and then
 * waiting, while restarting looks the active datasets up by ID.
 */
#include "engine/views/workbook_spy.h"

#include <atomic>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_column_spy.h"
#include "engine/views/data_frame_spy.h"
#include "engine/views/older_append_files.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

CWorkbookSpy& CWorkbook::GetSpy() const {
  return m_spySlot.GetOrMake<CWorkbookSpy>([this] { return new CWorkbookSpy(this); });
}

CWorkbookSpy::~CWorkbookSpy() = default;

// Returns the dataset whose own stack holds the rename, under whatever ID it has now: after
// renames from A to B and from B to C, both A and B lead to the dataset now called C. Datasets are
// tried in stored order, so the first with a match wins even over a later one with a newer rename.
CDataset* CWorkbookSpy::FindDatasetByFormerID(const std::string& formerID) const {
  for (const std::unique_ptr<CDataset>& dataset : m_pWorkbook->m_apDatasets) {
    const std::vector<CRevision>& revisions = dataset->m_revisionStack.m_aRevisions;
    for (auto revision = revisions.rbegin(); revision != revisions.rend(); ++revision) {
      if (revision->m_iSettingsKind != MOD_KIND_CONFIG_CHANGE) {
        continue;
      }
      const std::unique_ptr<IModSettings> settings = CreateModSettings(MOD_KIND_CONFIG_CHANGE);
      // A configuration change without a new ID is no rename, so it must not match even when its
      // dataset ID equals the one sought.
      if (settings != nullptr && revision->LoadSnapshots(settings.get(), nullptr, nullptr) &&
          !settings->GetNewDatasetID().empty() && settings->m_idDataset == formerID) {
        return dataset.get();
      }
    }
  }
  return nullptr;
}

namespace {

// An append recorded by an older version of the workbook format.
constexpr std::int32_t kOlderAppendKind = 1117;

std::atomic<FReadOlderAppendFiles> g_readOlderAppendFiles{nullptr};

}  // namespace

void RegisterOlderAppendFilesReader(FReadOlderAppendFiles reader) { g_readOlderAppendFiles.store(reader); }

void ReadOlderAppendFiles(const CRevision& revision, std::vector<CImportedFileInfo>& files) {
  // One load serves both the test and the call, so a registration in between cannot swap the
  // pointer.
  if (const FReadOlderAppendFiles reader = g_readOlderAppendFiles.load()) {
    reader(revision, files);
  }
}

CImportedFileInfoArray CWorkbookSpy::GetImportedFiles(const std::string& datasetID) const {
  CImportedFileInfoArray files;
  files.m_sDatasetID = datasetID;
  const CDataset* dataset = m_pWorkbook->GetDataset(datasetID);
  if (dataset == nullptr) {
    return files;
  }
  for (const CRevision& revision : dataset->m_revisionStack.m_aRevisions) {
    if (revision.m_iSettingsKind == kOlderAppendKind) {
      ReadOlderAppendFiles(revision, files.m_aFiles);
      continue;
    }
    if (revision.m_iSettingsKind != MOD_KIND_TEXT_FILE_READ && revision.m_iSettingsKind != MOD_KIND_APPEND) {
      continue;
    }
    // The results object follows the recorded results type, not the settings kind, and it adds
    // files only after a successful restore.
    const std::unique_ptr<IModResults> results = CreateModResults(revision.m_iResultsType);
    if (results != nullptr && revision.LoadSnapshots(nullptr, results.get(), nullptr)) {
      results->AddFilesRead(files.m_aFiles);
    }
  }
  return files;
}

void CWorkbookSpy::RaiseBackgroundStopFlags() {
  for (const CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
    // Only frames whose view exists can run a job.
    const CDataFrame* frame = dataset->m_pDataFrame.get();
    // The slot is looked at first so that GetSpy is called only where a view is already there.
    if (frame != nullptr && frame->GetAttachmentSlot(CDataFrame::QUERY_VIEW).Get() != nullptr) {
      frame->GetSpy().RaiseBackgroundStopFlag();
    }
  }
}

void CWorkbookSpy::StopBackgroundWork() {
  // Every flag first, so that the jobs wind down together while the first
  // is waited for.
  RaiseBackgroundStopFlags();
  for (const CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
    if (dataset->m_pDataFrame != nullptr) {
      dataset->m_pDataFrame->StopAttachedWork();
    }
  }
}

void CWorkbookSpy::RestartBackgroundWork(bool withUncalculated) {
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const CDataset* dataset = m_pWorkbook->GetDataset(id);
    // With withUncalculated set, the short circuit leaves the frame's calculated columns unasked.
    if (dataset != nullptr && dataset->m_pDataFrame != nullptr &&
        (withUncalculated || dataset->m_pDataFrame->GetSpy().AreCalculatedColumnsComputed())) {
      dataset->m_pDataFrame->GetSpy().StartBackgroundWork();
    }
  }
}

std::shared_ptr<const CStatsDataColumn> CWorkbookSpy::GetColumnStats(const TriKey& key, const CFilterCriteria& filter,
                                                                     bool withDistribution) const {
  const CDataColumn* column = m_pWorkbook->GetDataColumn(key);
  if (column == nullptr) {
    return std::make_shared<CStatsDataColumn>();
  }
  return column->GetSpy().GetStatsForFilter(filter, withDistribution);
}

}  // namespace aeolyx_engine_lib
