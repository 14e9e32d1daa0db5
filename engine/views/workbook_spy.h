#pragma once
// The read-only query view of a workbook: the model's answers of
// CWorkbookQuery and those that need the analyses (statistics of a column
// under a filter), the datasets a configuration change renamed, the cache of
// results computed across datasets, and the background statistics of every
// dataset's frame. The workbook makes it on first request
// (CWorkbook::GetSpy, defined here) and keeps it until it goes.
//
// No lock: worker threads may query while the workbook does not change.

#include <memory>
#include <string>

#include "engine/model/frame/attachment.h"
#include "engine/model/workbook/workbook_cache.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/import/imported_file_info.h"

namespace aeolyx_engine_lib {

class CDataset;
class CFilterCriteria;
class CStatsDataColumn;
class TriKey;

class CWorkbookSpy : public CWorkbookQuery, public IAttachment {
 public:
  explicit CWorkbookSpy(const CWorkbook* workbook) : CWorkbookQuery(workbook), m_cache(workbook) {}
  CWorkbookSpy(const CWorkbookSpy&) = delete;
  CWorkbookSpy& operator=(const CWorkbookSpy&) = delete;
  virtual ~CWorkbookSpy();

  // Drops every cached result; workbook changers call it when they finish.
  void ResetCache() { m_cache.Reset(); }
  CWorkbookCache& GetCache() { return m_cache; }

  // The dataset that a recorded configuration change renamed from the ID
  // (exact match), newest revisions first; null when none.
  CDataset* FindDatasetByFormerID(const std::string& formerID) const;
  // The files that the dataset's imports and appends read, oldest revision
  // first; revisions whose results do not restore are passed over. An ID
  // that names no dataset gives no files.
  CImportedFileInfoArray GetImportedFiles(const std::string& datasetID) const;

  // ---- Background statistics of the datasets' frames (workbook_spy.cpp) ----
  // Asks the job of every dataset's frame to stop, without waiting.
  void RaiseBackgroundStopFlags();
  // Stops the job of every dataset's frame, waiting for each in turn.
  void StopBackgroundWork();
  // Starts the job of every active dataset's frame anew; without
  // `withUncalculated`, not of a frame whose calculated columns wait for
  // their calculation.
  void RestartBackgroundWork(bool withUncalculated = true);

  // The statistics of the key's column under the filter, from the cache of
  // the column that serves the filter; new empty statistics for a key
  // without a column.
  std::shared_ptr<const CStatsDataColumn> GetColumnStats(const TriKey& key, const CFilterCriteria& filter,
                                                         bool withDistribution) const;

 private:
  // The workbook is about to go: the frames' background jobs end.
  void StopWork() override { StopBackgroundWork(); }

  CWorkbookCache m_cache;
};

}  // namespace aeolyx_engine_lib
