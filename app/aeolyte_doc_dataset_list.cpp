// The document's changes of the dataset list, as the workbook explorer
// asks for them: each runs through one workbook changer, whose end gives
// the nicknames, clears the caches and restarts the background work.

#include "app/aeolyte_doc.h"

#include <algorithm>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/workbook/dataset.h"

using aeolyx_engine_lib::CWorkbookChanger;

std::shared_ptr<callbacks::ICallbackReceiver> CAeolyteDoc::GetFrameStatusUpdater() const {
  return m_pWindows != nullptr ? m_pWindows->GetFrameStatusUpdater() : nullptr;
}

bool CAeolyteDoc::RemoveDatasets(const std::vector<std::string>& datasetIDs) {
  bool removed = false;
  {
    CWorkbookChanger changer(m_workbook, GetFrameStatusUpdater());
    for (const std::string& id : datasetIDs) {
      removed = changer.RemoveDataset(id) || removed;
    }
  }
  ShowFrameStatusText({});
  return removed;
}

bool CAeolyteDoc::MoveDatasetUp(const std::string& datasetID) { return MoveDatasetOnePlace(datasetID, true); }

bool CAeolyteDoc::MoveDatasetDown(const std::string& datasetID) { return MoveDatasetOnePlace(datasetID, false); }

bool CAeolyteDoc::MoveDatasetOnePlace(const std::string& datasetID, bool up) {
  if (datasetID.empty()) {
    return false;
  }
  bool moved = false;
  {
    CWorkbookChanger changer(m_workbook, GetFrameStatusUpdater());
    changer.ReportStatus("Moving '" + datasetID + (up ? "' up in workbook..." : "' down in workbook..."));
    const std::vector<std::string> ids = m_workbook.GetDatasetIDs(false);
    const auto found = std::find(ids.begin(), ids.end(), datasetID);
    if (found != ids.end()) {
      // Swapping with a neighbour is moving the later of the two to the
      // place of the earlier.
      if (up && found != ids.begin()) {
        moved = changer.MoveDatasets({*found}, *(found - 1));
      } else if (!up && found + 1 != ids.end()) {
        moved = changer.MoveDatasets({*(found + 1)}, *found);
      }
    }
  }
  ShowFrameStatusText({});
  return moved;
}

bool CAeolyteDoc::MoveDatasets(const std::vector<std::string>& datasetIDs, const std::string& targetID) {
  if (datasetIDs.empty() || targetID.empty()) {
    return false;
  }
  bool moved = false;
  {
    CWorkbookChanger changer(m_workbook, GetFrameStatusUpdater());
    changer.ReportStatus("Moving datasets...");
    moved = changer.MoveDatasets(datasetIDs, targetID);
  }
  ShowFrameStatusText({});
  return moved;
}
