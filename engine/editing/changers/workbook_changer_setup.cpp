// The workbook-wide set-up steps of the workbook changer: nicknames,
// colours, types and column display settings of the datasets, the calculation of their calculated columns,
// and flags and flag rules kept the same in every dataset.

#include <algorithm>
#include <set>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/display/column_display_settings_library.h"
#include "engine/model/flags/favorite_flag_manager.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/flags/flag_rule_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kLongestNickname = 8;
constexpr std::uint64_t kProgressIntervalMs = 1000;

// The flags that the rules set and the frame lacks, as the user's
// favourites define them; IDs no favourite has get none.
std::vector<CFlag> GetMissingFavoriteFlags(const CFlagRuleManager& rules, const CFlagManager& flags) {
  std::vector<std::string> missing;
  for (const std::string& id : rules.GetFlagIDs()) {
    if (!flags.HasFlag(id)) {
      missing.push_back(id);
    }
  }
  std::vector<CFlag> found;
  if (missing.empty()) {
    return found;
  }
  CFavoriteFlagManager favorites;
  favorites.Load();
  for (const std::string& id : missing) {
    CFlag flag;
    if (favorites.FindFlag(id, flag)) {
      found.push_back(flag);
    }
  }
  return found;
}

// The settings for the frame's columns when it has others; whether it took
// them. The labels follow the settings that make them.
bool TakeDisplaySettings(CDataFrame& frame, const CColumnDisplaySettings& settings, const CModelWriteKey& key) {
  if (frame.GetMetadata().m_columnDisplaySettings == settings) {
    return false;
  }
  frame.GetMetadataForWriting(key).m_columnDisplaySettings = settings;
  frame.UpdateAutomaticColumnNames();
  return true;
}

// A nickname this workbook gave: not empty, short enough and automatic
// (levels 0 and 1). A dataset the user gives another ID loses its
// nickname, so a given one belongs to the dataset's present ID.
bool IsGivenNickname(const SDataFrameMetadata& metadata) {
  return metadata.m_iNicknameSourceLevel <= SDataFrameMetadata::LEVEL_1 && !metadata.m_sNickname.empty() &&
         metadata.m_sNickname.size() <= kLongestNickname;
}

// The first of the proposal, the ID cut to the longest nickname and the
// proposal numbered that no other dataset is called.
std::string FreeNickname(const std::string& proposal, const std::string& id, const std::set<std::string>& taken) {
  if (proposal.empty() || !taken.contains(proposal)) {
    return proposal;
  }
  const std::string cut(utilities::CutUtf8(id, kLongestNickname));
  if (!cut.empty() && !taken.contains(cut)) {
    return cut;
  }
  std::string nickname = proposal;
  for (std::size_t n = 1; taken.contains(nickname); ++n) {
    const std::string number = std::to_string(n);
    const std::size_t room = kLongestNickname > number.size() ? kLongestNickname - number.size() : 0;
    nickname = std::string(utilities::CutUtf8(proposal, room)) + number;
  }
  return nickname;
}

// Nicknames of at most kLongestNickname bytes for the datasets that have
// none yet (their IDs, at their list positions), apart from one another
// and from `taken`, the names in use. An ID that fits is its own nickname
// unless another dataset is called so; the longer IDs are shortened
// together. More newcomers than the shortening handles are numbered by
// their list positions.
utilities::StringList NameNewcomers(const utilities::StringList& ids, const std::vector<std::size_t>& positions,
                                    std::set<std::string>& taken) {
  constexpr std::size_t kMostShortened = 50;
  const bool anyLong =
      std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return id.size() > kLongestNickname; });
  utilities::StringList proposals = ids;
  const bool numbered = anyLong && ids.size() > kMostShortened;
  if (numbered) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      proposals[i] = "DS" + std::to_string(positions[i] + 1);
    }
  } else if (anyLong) {
    utilities::StringList longIDs;
    for (const std::string& id : ids) {
      if (id.size() > kLongestNickname) {
        longIDs.push_back(id);
      }
    }
    const utilities::StringList shortened = utilities::ShortenNames(longIDs, kLongestNickname, "DS");
    std::size_t next = 0;
    for (std::string& proposal : proposals) {
      if (proposal.size() > kLongestNickname && next < shortened.size()) {
        proposal = shortened[next++];
      }
    }
  }
  // The IDs that fit and no dataset is called come first, so that a
  // shortened name gives way to them.
  std::set<std::string> own;
  for (const std::string& id : ids) {
    if (!numbered && !id.empty() && id.size() <= kLongestNickname && !taken.contains(id)) {
      own.insert(id);
    }
  }
  taken.insert(own.begin(), own.end());
  utilities::StringList nicknames;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (own.erase(ids[i]) > 0) {
      nicknames.push_back(ids[i]);
      continue;
    }
    nicknames.push_back(FreeNickname(proposals[i], ids[i], taken));
    taken.insert(nicknames.back());
  }
  return nicknames;
}

bool HaveEqualRules(const CFlagRuleManager& a, const CFlagRuleManager& b) {
  return a.m_aRules.size() == b.m_aRules.size() && std::equal(a.m_aRules.begin(), a.m_aRules.end(), b.m_aRules.begin());
}

}  // namespace

bool IWorkbookChanger::AssignDatasetNicknames() {
  if (IsCancelled()) {
    return false;
  }
  ReportStatus("Assigning dataset nicknames...", true);
  const auto& datasets = m_pWorkbook->m_apDatasets;
  // A nickname once given stays: the user's and the files' first, then the
  // given ones in list order while no earlier dataset holds the same.
  std::set<std::string> taken;
  for (const std::unique_ptr<CDataset>& dataset : datasets) {
    if (dataset && dataset->m_pDataFrame->GetMetadata().m_iNicknameSourceLevel > SDataFrameMetadata::LEVEL_1) {
      taken.insert(dataset->m_pDataFrame->GetMetadata().m_sNickname);
    }
  }
  utilities::StringList newcomerIDs;
  std::vector<std::size_t> newcomers;
  for (std::size_t i = 0; i < datasets.size(); ++i) {
    if (!datasets[i]) {
      continue;
    }
    const SDataFrameMetadata& metadata = datasets[i]->m_pDataFrame->GetMetadata();
    if (metadata.m_iNicknameSourceLevel > SDataFrameMetadata::LEVEL_1) {
      continue;
    }
    if (IsGivenNickname(metadata) && !taken.contains(metadata.m_sNickname)) {
      taken.insert(metadata.m_sNickname);
      continue;
    }
    newcomerIDs.push_back(datasets[i]->m_sDatasetID);
    newcomers.push_back(i);
  }
  const utilities::StringList nicknames = NameNewcomers(newcomerIDs, newcomers, taken);
  for (std::size_t n = 0; n < newcomers.size(); ++n) {
    CDataset& dataset = *datasets[newcomers[n]];
    if (dataset.m_pDataFrame->GetMetadata().m_sNickname == nicknames[n] &&
        dataset.m_pDataFrame->GetMetadata().m_iNicknameSourceLevel == SDataFrameMetadata::LEVEL_1) {
      continue;
    }
    CDatasetChangerCC changer(dataset);
    CDataFrameChangerDoNothingOnDestruction frameChanger(*dataset.m_pDataFrame);
    // Level 1 gives way to nicknames that the user or a file set.
    frameChanger.GetDataFrame().GetMetadataForWriting(WriteKey()).SetNickname(nicknames[n], SDataFrameMetadata::LEVEL_1);
  }
  ReportStatus({}, true);
  return true;
}

bool IWorkbookChanger::AssignDatasetColors() {
  if (IsCancelled()) {
    return false;
  }
  std::vector<std::uint32_t> used = m_pWorkbook->GetSpy().GetUserChosenDatasetColors();
  for (CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
    const std::int32_t level = dataset->m_pDataFrame->GetMetadata().m_iColorSourceLevel;
    if (level == SDataFrameMetadata::SET_EXPLICITLY) {
      continue;
    }
    const std::uint32_t color = utilities::GetMostDistinctColor(used);
    if (level != SDataFrameMetadata::LEVEL_2) {
      CDatasetChangerCC changer(*dataset);
      CDataFrameChangerDoNothingOnDestruction frameChanger(*dataset->m_pDataFrame);
      frameChanger.GetDataFrame().GetMetadataForWriting(WriteKey()).SetColor(color, SDataFrameMetadata::LEVEL_1);
    }
    used.push_back(color);
  }
  return true;
}

bool IWorkbookChanger::ApplyDefaultColumnDisplaySettings() {
  if (IsCancelled() || m_pWorkbook->m_apDatasets.empty()) {
    return false;
  }
  const CColumnDisplaySettingsLibrary library(GetUserPreferences().GetColumnDisplaySettingsFolder());
  const auto [preferred, found] = library.GetPreferredSettings();
  if (!found) {
    return false;
  }
  bool changed = false;
  for (CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
    CDatasetChanger changer(*dataset);
    CDataFrameChangerDoNothingOnDestruction frameChanger(*dataset->m_pDataFrame);
    changed = TakeDisplaySettings(frameChanger.GetDataFrame(), preferred, WriteKey()) || changed;
  }
  return changed;
}

void IWorkbookChanger::AssignDatasetTypesAndDisplaySettings(std::int32_t fileType) {
  const CColumnDisplaySettingsLibrary library(GetUserPreferences().GetColumnDisplaySettingsFolder());
  const auto [preferred, found] = library.GetPreferredSettings();
  for (CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
    CDatasetChanger changer(*dataset);
    CDataFrameChangerDoNothingOnDestruction frameChanger(*dataset->m_pDataFrame);
    CDataFrame& frame = frameChanger.GetDataFrame();
    const std::int32_t type = frame.GetSpy().GuessDatasetType(fileType);
    if (frame.GetMetadata().m_eStationType != type) {
      frame.GetMetadataForWriting(WriteKey()).m_eStationType = type;
    }
    if (found) {
      TakeDisplaySettings(frame, preferred, WriteKey());
    }
  }
}

bool IWorkbookChanger::CalculateColumnsInWorkbook() {
  const auto& datasets = m_pWorkbook->m_apDatasets;
  callbacks::CProgressTask task(GetReceiver(), "Calculating columns in workbook", datasets.size(),
                                kProgressIntervalMs);
  bool recalculated = false;
  for (const std::unique_ptr<CDataset>& dataset : datasets) {
    if (dataset) {
      CDatasetChangerCC changer(*dataset);
      changer.SetCallbackReceiver(GetReceiver());
      CDataFrame& frame = *dataset->m_pDataFrame;
      if (!frame.GetSpy().AreCalculatedColumnsComputed()) {
        CDataFrameChangerDoNothingOnDestruction frameChanger(frame);
        frameChanger.SetCallbackReceiver(GetReceiver());
        frameChanger.InvalidateCalculatedColumns();
        frameChanger.RecalculateStaleCalculatedColumns();
        recalculated = true;
      }
    }
    task.Step();
  }
  return recalculated;
}

bool IWorkbookChanger::SetFlagRuleManager(const CFlagRuleManager& rules, bool markChanged) {
  bool changed = false;
  const std::vector<std::string> ids = m_pWorkbook->GetDatasetIDs(false);
  for (const std::string& id : ids) {
    CDataset* dataset = m_pWorkbook->FindDataset(id);
    if (dataset == nullptr) {
      continue;
    }
    dataset->m_pDataFrame->GetSpy().StopBackgroundWork();
    CDatasetChanger changer(*dataset);
    if (!HaveEqualRules(dataset->m_flagRuleManager, rules)) {
      dataset->m_flagRuleManager.m_aRules = rules.m_aRules;
      changed = true;
    }
  }
  const CDataset* first = ids.empty() ? nullptr : m_pWorkbook->FindDataset(ids.front());
  if (changed && first != nullptr) {
    // The flags the rules set are made available in every dataset, each as
    // a revision of its own.
    const CFlagManager& flags = first->m_pDataFrame->GetFlagManager();
    std::vector<CFlag> added = GetMissingFavoriteFlags(rules, flags);
    if (!added.empty()) {
      CModSettingsAddRemoveModifyFlags addition;
      addition.m_modification.m_SpecialPurposeFlagIDs = flags.GetSpecialPurposeFlagIDs();
      addition.m_modification.m_aFlags = std::move(added);
      addition.m_iSessionStep = kPartOfWorkbookChange;
      CWorkbookSettingsModifyFlags settings;
      for (const std::string& id : ids) {
        if (m_pWorkbook->FindDataset(id) != nullptr) {
          settings.m_aSettings.push_back(addition);
          settings.m_aSettings.back().m_idDataset = id;
        }
      }
      ModifyDatasets(settings);
    }
  }
  if (markChanged && changed) {
    MarkWorkbookChanged("IWorkbookChanger::SetFlagRuleManager");
  }
  return changed;
}

bool IWorkbookChanger::SynchronizeFlagRules() {
  const std::vector<CDataset*> datasets = m_pWorkbook->GetAllDatasets();
  if (m_pWorkbook->AreFlagRulesEqualInAllDatasets() || datasets.size() < 2) {
    return false;
  }
  CFlagRuleManager merged = datasets.front()->m_flagRuleManager;
  for (std::size_t i = 1; i < datasets.size(); ++i) {
    merged.MergeRules(datasets[i]->m_flagRuleManager);
  }
  SetFlagRuleManager(merged, false);
  return true;
}

bool IWorkbookChanger::SynchronizeFlags() {
  const std::vector<CDataset*> datasets = m_pWorkbook->GetAllDatasets();
  if (m_pWorkbook->AreFlagsEqualInAllDatasets() || datasets.size() < 2) {
    return false;
  }
  CDataFrame scratch;
  CFlagManager merged(&scratch);
  merged = datasets.front()->m_pDataFrame->GetFlagManager();
  for (std::size_t i = 1; i < datasets.size(); ++i) {
    for (const CFlag& flag : datasets[i]->m_pDataFrame->GetFlagManager().GetFlagList()) {
      merged.AddFlagIfNew(flag);
    }
  }
  for (CDataset* dataset : datasets) {
    dataset->m_pDataFrame->GetSpy().StopBackgroundWork();
    CDatasetChanger changer(*dataset);
    if (!(dataset->m_pDataFrame->GetFlagManager() == merged)) {
      CDataFrameChangerBasic frameChanger(*dataset->m_pDataFrame);
      frameChanger.AssignFlags(merged);
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
