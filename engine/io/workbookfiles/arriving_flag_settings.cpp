/*
 * Compares the source workbook's datasets, one after another, with a growing list of known flags
 * that starts with the target's. KeepArrivingFlagSettings gathers the renames one dataset needs,
 * applies them as a single modification, carries them into the long-term adjustments and then adds
 * that dataset's flags to the list for the next one. The records it returns feed
 * AddKeptFlagWarnings, which joins them into warning texts per file. Flag IDs are matched ignoring
 * case, and the known flags and their origins are two vectors kept in step.
 */
#include "engine/io/workbookfiles/arriving_flag_settings.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

// The pointer leads into the vector passed in, so it holds only until that vector grows.
const CFlag* FindIn(const std::vector<CFlag>& flags, const std::string& id) {
  const auto found = std::find_if(flags.begin(), flags.end(), [&id](const CFlag& flag) {
    return utilities::AreEqualIgnoringCase(flag.m_sFlagID, id);
  });
  return found == flags.end() ? nullptr : &*found;
}

// The flags as the import's synchronisation makes them: the first
// dataset's, then each further one's new IDs; beside each, the source
// dataset that brought it (empty for the target's).
void AddFlagsOf(const CDataset& dataset, const std::string& origin, std::vector<CFlag>& known,
                std::vector<std::string>& origins) {
  if (dataset.m_pDataFrame == nullptr) {
    return;
  }
  for (const CFlag& flag : dataset.m_pDataFrame->GetFlagManager().GetFlagList()) {
    // An ID already known keeps its first flag. Both vectors grow together, so origins[i] tells
    // who brought known[i].
    if (FindIn(known, flag.m_sFlagID) == nullptr) {
      known.push_back(flag);
      origins.push_back(origin);
    }
  }
}

std::string RenameID(const std::string& id, const std::vector<std::pair<std::string, std::string>>& renames) {
  for (const auto& [from, to] : renames) {
    // An empty ID is never renamed, and an ID without an entry comes back as it was, so callers
    // can pass unaffected IDs through.
    if (!id.empty() && utilities::AreEqualIgnoringCase(id, from)) {
      return to;
    }
  }
  return id;
}

// The source's long-term adjustments of the dataset flag the steps they
// synthesise with the dataset's flag, under its new ID.
void FollowInAdjustments(CWorkbook& source, const std::string& datasetID,
                         const std::vector<std::pair<std::string, std::string>>& renames) {
  for (const auto& entry : source.m_apAdjustments) {
    auto* adjustment = dynamic_cast<CLongTermAdjustment*>(entry.get());
    if (adjustment == nullptr || adjustment->m_sTargetDatasetID != datasetID || !adjustment->m_pPathwayInputs ||
        !adjustment->m_pPathwayInputs->m_pVerticalExtrapolation) {
      continue;
    }
    // A reference into the adjustment's own settings, so the assignment below changes the source
    // workbook itself.
    std::string& flag = adjustment->m_pPathwayInputs->m_pVerticalExtrapolation->apply_flag;
    flag = RenameID(flag, renames);
  }
}

}  // namespace

std::vector<SKeptFlagSetting> KeepArrivingFlagSettings(const CWorkbook& target, CWorkbook& source) {
  std::vector<SKeptFlagSetting> kept;
  std::vector<CFlag> known;
  std::vector<std::string> origins;
  for (const CDataset* dataset : target.GetAllDatasets()) {
    AddFlagsOf(*dataset, {}, known, origins);
  }
  for (CDataset* dataset : source.GetAllDatasets()) {
    if (dataset->m_pDataFrame == nullptr) {
      continue;
    }
    CDataFrame& frame = *dataset->m_pDataFrame;
    const CFlagManager& flags = frame.GetFlagManager();
    // A flag no step carries changes no figure: it takes the workbook's
    // settings as the synchronisation gives them.
    const std::set<std::string> carried = flags.GetFlagIDs(true, false);
    SFlagModification modification;
    // A new ID has to differ from the known flags, from this dataset's own and from those just
    // made for it, so taken collects all three while known stays as it is.
    std::vector<CFlag> taken = known;
    for (const CFlag& flag : flags.GetFlagList()) {
      taken.push_back(flag);
    }
    for (const CFlag& flag : flags.GetFlagList()) {
      const CFlag* held = FindIn(known, flag.m_sFlagID);
      if (held == nullptr || held->m_bIncludeInCalculations == flag.m_bIncludeInCalculations ||
          !carried.contains(flag.m_sFlagID)) {
        continue;
      }
      const std::string newID = CFlagManager::MakeUniqueFlagID(taken, flag.m_sFlagID);
      CFlag renamed = flag;
      renamed.SetFlagID(newID);
      taken.push_back(renamed);
      modification.m_aRenames.emplace_back(flag.m_sFlagID, newID);
      // The subtraction gives the index of held, 2 for the third known flag. It works because this
      // loop adds to taken and not to known, which would move the flags.
      kept.push_back({dataset, dataset->m_sDatasetID, held->m_sFlagID, newID, flag.m_bIncludeInCalculations,
                      origins[static_cast<std::size_t>(held - known.data())]});
    }
    if (!modification.m_aRenames.empty()) {
      const SSpecialPurposeFlagIDs& ids = flags.GetSpecialPurposeFlagIDs();
      // All three IDs go along whether renamed or not, since RenameID leaves the others unchanged.
      modification.m_SpecialPurposeFlagIDs = {RenameID(ids.m_idTowerShading, modification.m_aRenames),
                                              RenameID(ids.m_idInvalidData, modification.m_aRenames),
                                              RenameID(ids.m_idSynthesizedData, modification.m_aRenames)};
      // A revision of the dataset, so that its history tells the rename.
      CModSettingsAddRemoveModifyFlags rename;
      rename.m_idDataset = dataset->m_sDatasetID;
      rename.m_modification = std::move(modification);
      CDatasetChanger(*dataset).ApplyModification(rename, {});
      FollowInAdjustments(source, dataset->m_sDatasetID, rename.m_modification.m_aRenames);
    }
    // Done after the renames, so the next source dataset is compared with the IDs this one ends up
    // with.
    AddFlagsOf(*dataset, dataset->m_sDatasetID, known, origins);
  }
  return kept;
}

void AddKeptFlagWarnings(const std::vector<SKeptFlagSetting>& kept, std::span<CModResultsFileImport> results) {
  // The fallback to the first result below needs at least one.
  if (results.empty()) {
    return;
  }
  // One warning a file and kind, its flags one after the other: those the
  // workbook counts otherwise, and those an earlier dataset of the same
  // file counts otherwise.
  std::vector<std::string> details(results.size());
  std::vector<std::string> withinFile(results.size());
  for (const SKeptFlagSetting& entry : kept) {
    // The file is found by the ID the dataset arrived with, while the text names it by its present
    // ID, read through the pointer, so the datasets must still exist here.
    const auto brought = std::find_if(results.begin(), results.end(), [&entry](const CModResultsFileImport& result) {
      return result.m_mapDatasetOrigins.contains(entry.m_sArrivingDatasetID);
    });
    const std::size_t file = brought == results.end() ? 0 : static_cast<std::size_t>(brought - results.begin());
    const bool fromTarget = entry.m_sHeldByDatasetID.empty();
    std::string& detail = fromTarget ? details[file] : withinFile[file];
    const std::string holder = fromTarget ? "the workbook's" : "that of `" + entry.m_sHeldByDatasetID + "`";
    // If Ice counts in dataset A but not in the workbook, and the new ID is Ice_A, the text says
    // that Ice of A counts in calculations, the workbook's does not: kept as Ice_A. A second flag
    // of the file follows after a semicolon.
    detail += (detail.empty() ? "`" : "; `") + entry.m_sFlagID + "` of `" + entry.m_pDataset->m_sDatasetID + "` " +
              (entry.m_bIncludedInCalculations ? "counts" : "does not count") + " in calculations, " + holder + " " +
              (entry.m_bIncludedInCalculations ? "does not" : "does") + ": kept as `" + entry.m_sNewFlagID + "`";
  }
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (!details[i].empty()) {
      results[i].AddWarning(kKeptFlagWarningKey, details[i]);
    }
    if (!withinFile[i].empty()) {
      results[i].AddWarning(kKeptFileFlagWarningKey, withinFile[i]);
    }
  }
}

}  // namespace aeolyx_engine_lib
