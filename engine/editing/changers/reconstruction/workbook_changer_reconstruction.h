#pragma once
// The workbook changer of a reconstruction across datasets: the gap filling
// runs on copies of all datasets in a private workbook, and only a
// successful run comes back, each chosen dataset taking its filled frame as
// one revision that can be undone. A run first undoes the previous run of
// the same tag. When it ends it clears the caches as the general changer
// does, without giving nicknames.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/workbook_changer.h"

namespace aeolyx_engine_lib {

class CWorkbookResultsReconstruction;
class CWorkbookSettingsReconstruction;
struct SDateTime;

class CWorkbookChangerReconstruction final : public IWorkbookChanger {
 public:
  explicit CWorkbookChangerReconstruction(CWorkbook& workbook,
                                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {})
      : IWorkbookChanger(workbook, receiver) {}
  ~CWorkbookChangerReconstruction() override;

  // One run for the datasets of the settings' columns to fill, under the
  // tag; the results (status 1 done, else the workhorse's) go to `results`.
  // Exceptions of the workhorse pass through with nothing applied.
  void Reconstruct(std::unique_ptr<CWorkbookResultsReconstruction>& results,
                   const CWorkbookSettingsReconstruction& settings, const std::string& tag);
  // Every dataset whose top revision is a reconstruction with the tag
  // undoes it (one revision each); answers how many did. A tag lives only
  // as long as the session that ran it and is never saved: after the
  // workbook was saved and reopened no revision carries it. Undoing
  // nothing is then not silent: the status says so, and that such a run is
  // undone as its dataset's last change.
  std::size_t UndoReconstruction(const std::string& tag);
  // Every dataset whose top revision is a reconstruction with the tag keeps
  // it for good: the revision no longer carries the tag (a later run of
  // the tag undoes nothing of it), the dataset's dependants are refreshed,
  // and it can still be undone as the dataset's last change. Answers how
  // many were released.
  std::size_t ReleaseReconstruction(const std::string& tag);
  // The copying back: each dataset of the IDs found in both workbooks
  // takes the working copy's frame as a reconstruction revision with its
  // part of the settings and results.
  void ApplyReconstructionToDatasets(const std::vector<std::string>& datasetIDs, const CWorkbook& working,
                                     const CWorkbookSettingsReconstruction& settings, const std::string& tag,
                                     const CWorkbookResultsReconstruction& results, const SDateTime& start,
                                     const SDateTime& end);

 private:
  // The undo by tag itself; a run's first step, where finding nothing is
  // the rule.
  std::size_t UndoRunsOfTag(const std::string& tag);
};

}  // namespace aeolyx_engine_lib
