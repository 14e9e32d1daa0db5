#pragma once
// One dataset of a workbook: the named owner of a current data frame and of
// everything that belongs to the dataset rather than to the frame: its
// history of changes, its notes and reviewer events, the frames resampled
// from it and its database link.

#include <memory>
#include <string>
#include <vector>

#include "engine/modifications/revision_stack.h"
#include "engine/timeseries/event_sequence.h"
#include "engine/workbook/dataset_database_link.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CWorkbook;
class IModResults;
class IModSettings;

class CDataset {
 public:
  // Active, outside any workbook, with an empty current frame that names
  // this dataset.
  CDataset();
  CDataset(const CDataset&) = delete;
  CDataset& operator=(const CDataset&) = delete;
  virtual ~CDataset();

  // ID, notes, reviewer events and a copy of the database link when the
  // source's link names a database entry. The frame and the history stay.
  void CopyPropertiesFrom(const CDataset& source);
  // Drops the database link.
  void DisconnectFromDatabase();
  // A copy of the results the top revision keeps for its session when the
  // settings repeat the session's last step; null otherwise.
  std::unique_ptr<IModResults> GetRepeatedStepResults(const IModSettings& settings) const;

  // Unique in its workbook when compared ignoring case.
  std::string m_sDatasetID;
  // Checked in the dataset lists; analyses across the workbook use the
  // active datasets.
  bool m_bActive = true;
  std::unique_ptr<CDataFrame> m_pDataFrame;  // the current state; never null
  CWorkbook* m_pWorkbook = nullptr;          // the owner; null outside a workbook
  CRevisionStack m_revisionStack;
  CEventSequence<std::string> m_historyNotes;
  CEventSequence<std::string> m_reviewerEvents;
  // Frames resampled from the current frame for analyses; dropped whenever
  // the data change.
  std::vector<std::unique_ptr<CDataFrame>> m_apResampledDataFrames;
  std::unique_ptr<SDatasetDatabaseLink> m_pDatabaseLink;  // null when not linked
};

}  // namespace aeolyx_engine_lib
