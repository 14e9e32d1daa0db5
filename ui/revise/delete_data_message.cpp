/*
 * Picks one line of text and an error flag from the delete settings and the preview of their
 * effects. The checks run in a fixed order and the first that applies gives the message, so the
 * later ones build on the earlier. Those that need only the settings and the revision come first
 * and work without a preview. After them the preview is held against the workbook and worded as
 * the datasets whose start or end would move.
 */
#include "ui/revise/delete_data_message.h"

#include <algorithm>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EDeleteMechanism;
using aeolyx_engine_lib::EDeleteMode;

// Drops the IDs and keeps the nicknames in the given order, repeats included, so that two results
// can be compared with ==.
utilities::StringList Nicknames(const std::vector<std::pair<std::string, std::string>>& datasets) {
  utilities::StringList names;
  for (const auto& [id, nickname] : datasets) {
    names.push_back(nickname);
  }
  return names;
}

// A period may reach past the data: what counts is whether fewer steps
// than the frame's would keep their values.
bool ChangesAnything(const aeolyx_engine_lib::CWorkbookSettingsDeleteData::CPreviewOfEffects& preview,
                     const aeolyx_engine_lib::CWorkbook& workbook) {
  // Of a frame of 1000 steps, 990 kept is a change and 1000 kept is none. An effect whose dataset
  // is not found counts only through its columns, and a preview without effects gives false.
  return std::any_of(preview.m_aPreviews.begin(), preview.m_aPreviews.end(), [&workbook](const auto& effect) {
    if (!effect.m_asColumnsToRemove.empty()) {
      return true;
    }
    const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(effect.m_idDataset);
    return effect.m_pSelectedSteps != nullptr && pDataset != nullptr &&
           effect.m_keptSteps.GetNumberOfTimeSteps() < pDataset->m_pDataFrame->GetNumberOfTimeSteps();
  });
}

}  // namespace

SDeleteDataMessage MakeDeleteDataMessage(
    const aeolyx_engine_lib::CWorkbookSettingsDeleteData& settings,
    const aeolyx_engine_lib::CWorkbookSettingsDeleteData::CPreviewOfEffects* pPreview,
    const aeolyx_engine_lib::CWorkbook& workbook, int nDatabaseRevision) {
  // The test for an empty list has to come first, since front() on an empty vector is undefined.
  // All checks of the settings below look at this first entry alone.
  if (settings.m_aSettings.empty() || settings.m_aSettings.front().m_asColumnIDs.empty()) {
    return {"You must choose at least one data column.", true};
  }
  const aeolyx_engine_lib::CModSettingsDeleteData& first = settings.m_aSettings.front();
  const bool bColumns = first.m_eDeleteMechanism == EDeleteMechanism::DELETE_COLUMNS;
  if (!bColumns && !first.m_dateRange.IsValid()) {
    return {"Invalid date range.", true};
  }
  if (!bColumns && first.m_eDeleteMode != EDeleteMode::IGNORE_FLAGS && first.m_asFlagIDs.empty()) {
    return {"You must choose at least one flag.", true};
  }
  // Applies to removing whole columns only: revisions 1 to 7 are refused, while 8 and the 0 of a
  // dataset without a link pass.
  if (bColumns && nDatabaseRevision >= 1 && nDatabaseRevision <= 7) {
    return {"Revision " + std::to_string(nDatabaseRevision) +
                " of the database interface does not support removal of columns.",
            true};
  }
  if (pPreview == nullptr) {
    return {};
  }
  if (!ChangesAnything(*pPreview, workbook)) {
    return {"The current settings will cause no change.", true};
  }
  const utilities::StringList starts = Nicknames(pPreview->GetDatasetsShortenedAtStart());
  const utilities::StringList ends = Nicknames(pPreview->GetDatasetsShortenedAtEnd());
  const std::string lead = "Deleting this data segment will change the ";
  if (starts.empty() && ends.empty()) {
    return {};
  }
  if (starts.empty()) {
    return {lead + "end date of " + utilities::GetLabelledListText(ends, "dataset", 3), false};
  }
  if (ends.empty()) {
    return {lead + "start date of " + utilities::GetLabelledListText(starts, "dataset", 3), false};
  }
  // One shared sentence needs the same nicknames in the same order on both sides; otherwise the
  // two lists are written out one after the other.
  if (starts == ends) {
    return {lead + "start and end dates of " + utilities::GetLabelledListText(starts, "dataset", 3), false};
  }
  return {lead + "start date of " + utilities::GetLabelledListText(starts, "dataset", starts.size()) +
              " and the end date of " + utilities::GetLabelledListText(ends, "dataset", ends.size()),
          false};
}

}  // namespace ui
