/*
 * Fills gaps on copies of the datasets and puts the filled frames back as revisions once the
 * workhorse reports success. A run goes in a fixed order: undo what the tag left on top, copy
 * every dataset, calculate the copies, fill them, then record the chosen frames. The tag and the
 * kind of a dataset's top revision are the only link between a run and its later undo or release,
 * so a revision covered by another is out of reach of both. As the old run is undone first, a run
 * that then fails leaves it undone.
 */
#include "engine/editing/changers/reconstruction/workbook_changer_reconstruction.h"

#include <algorithm>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/finish_without_throwing.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// The destructor restarts background work only for the workbook with this serial number; others
// just have their caches cleared.
constexpr std::int64_t kDocumentWorkbook = 1;
constexpr std::int32_t kRunSucceeded = 1;

// Both time stamps of a run come from here, so start and end carry the same offset of zero.
SDateTime NowInUTC() {
  SDateTime now = SDateTime::Now();
  now.m_oiUTCOffsetMinutes = 0;
  return now;
}

// The datasets of the columns to fill, each once, in first-seen order.
std::vector<std::string> GetDatasetsToReconstruct(const CWorkbookSettingsReconstruction& settings) {
  // The order matters to the callers: it is the order of the names in the report and of the
  // copying back. Keys of A, C, A, B give A, C, B.
  std::vector<std::string> ids;
  for (const TriKey& key : settings.m_akColumnsToReconstruct) {
    if (std::find(ids.begin(), ids.end(), key.m_sDatasetID) == ids.end()) {
      ids.push_back(key.m_sDatasetID);
    }
  }
  return ids;
}

}  // namespace

CWorkbookChangerReconstruction::~CWorkbookChangerReconstruction() {
  CWorkbook& workbook = GetWorkbook();
  // An exception that leaves a destructor ends the program, hence the wrapper around each step.
  FinishWithoutThrowing("CWorkbookChangerReconstruction", [&workbook] {
    workbook.GetSpy().ResetCache();
    // The changer keeps no list of what it touched, so every dataset is cleared, references
    // included.
    for (CDataset* dataset : workbook.GetAllDatasets()) {
      dataset->m_pDataFrame->ClearCache(0);
    }
  });
  // Comes after the clearing, so that restarted work does not begin on caches about to be emptied.
  if (workbook.m_nSerialNumber == kDocumentWorkbook) {
    FinishWithoutThrowing("CWorkbookChangerReconstruction",
                          [&workbook] { workbook.GetSpy().RestartBackgroundWork(); });
  }
}

void CWorkbookChangerReconstruction::Reconstruct(std::unique_ptr<CWorkbookResultsReconstruction>& results,
                                                 const CWorkbookSettingsReconstruction& settings,
                                                 const std::string& tag) {
  const std::vector<std::string> datasetIDs = GetDatasetsToReconstruct(settings);
  if (GetTextReport() != nullptr) {
    std::vector<std::string> nicknames;
    for (const std::string& id : datasetIDs) {
      const std::string nickname = GetWorkbook().GetSpy().GetDatasetNickname(id);
      nicknames.push_back("'" + nickname + "'");
    }
    AddReportLine("Reconstructing " + std::to_string(datasetIDs.size()) + " dataset" +
                  (datasetIDs.size() == 1 ? "" : "s") + ": " + utilities::JoinAsList(nicknames));
    AddReportBlankLine();
  }
  // Must come before the copying: otherwise the copies would hold the previous run's filled values
  // and the gaps would look closed.
  UndoRunsOfTag(tag);

  // The workhorse changes only the copies.
  CWorkbook working;
  {
    CWorkbookChanger copying(working);
    std::vector<const CDataset*> datasets;
    // All datasets are copied, not just those to fill, because reference columns may lie in any of
    // them.
    for (const CDataset* dataset : GetWorkbook().GetAllDatasets()) {
      datasets.push_back(dataset);
    }
    copying.AddCopiesOfDatasets(datasets);
  }
  CWorkbookChangerDoNothingOnDestruction(working, GetReceiver()).CalculateColumnsInWorkbook();

  // Made before the workhorse runs, so the caller holds a results object even if the workhorse
  // throws.
  results = std::make_unique<CWorkbookResultsReconstruction>();
  // Taken after the copying and calculating, so the recorded span covers the filling alone.
  const SDateTime start = NowInUTC();
  {
    CWorkhorseReconstruction workhorse;
    workhorse.SetCallbackReceiver(GetReceiver());
    // The workhorse writes into this changer's report and goes before the
    // changer does: it holds the report without owning it.
    workhorse.SetTextReport(std::shared_ptr<callbacks::CTextReport>(std::shared_ptr<void>(), GetTextReport()));
    CWorkbookChanger filling(working, GetReceiver());
    results->m_iStatus = workhorse.ReconstructAcrossDatasets(filling, settings, *results);
  }
  const SDateTime end = NowInUTC();
  if (results->m_iStatus == kRunSucceeded) {
    ApplyReconstructionToDatasets(datasetIDs, working, settings, tag, *results, start, end);
  }
  // Runs whatever the status, since the undo at the start may have changed values even when
  // nothing was applied.
  CalculateColumnsInWorkbook();
}

std::size_t CWorkbookChangerReconstruction::UndoReconstruction(const std::string& tag) {
  const std::size_t undone = UndoRunsOfTag(tag);
  // The message belongs to this explicit undo; Reconstruct calls UndoRunsOfTag directly and so
  // stays silent on a first run.
  if (undone == 0) {
    ReportStatus("Nothing was undone: no dataset's last change is a reconstruction of this run. A run's tag is not "
                 "saved with the workbook, so a reconstruction read from a file is undone as its dataset's last "
                 "change.",
                 false);
  }
  return undone;
}

std::size_t CWorkbookChangerReconstruction::ReleaseReconstruction(const std::string& tag) {
  std::size_t released = 0;
  for (CDataset* dataset : GetWorkbook().GetAllDatasets()) {
    const CRevisionStack& stack = dataset->m_revisionStack;
    // The tag is tested first because back() needs a revision to exist. The kind is tested too, so
    // that another kind of change under the same tag is left alone.
    if (stack.IsTopRevisionTagged(tag) && stack.m_aRevisions.back().m_iSettingsKind == MOD_KIND_RECONSTRUCTION) {
      // The changer refreshes the dataset's dependants when it ends.
      CDatasetChanger changer(*dataset);
      changer.SetCallbackReceiver(GetReceiver());
      if (changer.ReleaseTaggedTopRevision(tag)) {
        ++released;
      }
    }
  }
  return released;
}

std::size_t CWorkbookChangerReconstruction::UndoRunsOfTag(const std::string& tag) {
  std::size_t undone = 0;
  for (CDataset* dataset : GetWorkbook().GetAllDatasets()) {
    const CRevisionStack& stack = dataset->m_revisionStack;
    // At most one revision per dataset goes in a call, even if the one beneath has the same tag.
    if (stack.IsTopRevisionTagged(tag) && stack.m_aRevisions.back().m_iSettingsKind == MOD_KIND_RECONSTRUCTION) {
      // The workbook's undo stops the background statistics, which read
      // every dataset, before the frame is replaced.
      if (UndoLastRevision(dataset->m_sDatasetID)) {
        ++undone;
      }
    }
  }
  return undone;
}

void CWorkbookChangerReconstruction::ApplyReconstructionToDatasets(
    const std::vector<std::string>& datasetIDs, const CWorkbook& working,
    const CWorkbookSettingsReconstruction& settings, const std::string& tag,
    const CWorkbookResultsReconstruction& results, const SDateTime& start, const SDateTime& end) {
  for (const std::string& id : datasetIDs) {
    CDataset* target = GetWorkbook().FindDataset(id);
    CDataset* source = working.FindDataset(id);
    // A dataset absent from either workbook is skipped without a message, and the others still get
    // their revision.
    if (target == nullptr || source == nullptr) {
      continue;
    }
    CDatasetChanger sourceChanger(*source);
    CModSettingsReconstruction datasetSettings;
    datasetSettings.SetFromWorkbookSettings(id, settings);
    // Set after the workbook settings were taken over, so that these values stand. The tag stored
    // here is what a later undo or release looks for.
    datasetSettings.m_sSessionTag = tag;
    datasetSettings.m_iSessionStep = kSessionStepResetToPlain;
    datasetSettings.m_idDataset = id;
    const CModResultsReconstruction* found = results.FindModResults(id);
    // A dataset without results of its own still gets its revision, with empty results.
    const CModResultsReconstruction datasetResults = found != nullptr ? *found : CModResultsReconstruction();
    CDatasetChanger targetChanger(*target);
    targetChanger.SetCallbackReceiver(GetReceiver());
    targetChanger.RecordModificationAndReplaceFrame(datasetSettings, datasetResults, *source->m_pDataFrame, start,
                                                    end);
  }
}

}  // namespace aeolyx_engine_lib
