/*
 * Edits the flags of a workbook and turns the result into settings for its datasets. Edits,
 * imports and deletions act on m_aFlags, while m_aFlagIDChanges logs, oldest first, a rename as
 * old and new ID and a deletion as an ID with an empty partner. DeleteFlag follows that log back
 * to the ID the datasets still use, and GetModifySettings passes on list and log together. The
 * workbook itself is only read here. Favourites are kept in a list of their own.
 */
#include "ui/flags/dlg_define_flags.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_flag_properties.h"
#include "ui/flags/dlg_import_favorite_flags.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;

// Compares exactly, so IDs that differ in letter case count as different flags.
bool HasID(const std::vector<CFlag>& flags, const std::string& flagID) {
  return std::any_of(flags.begin(), flags.end(), [&flagID](const CFlag& flag) { return flag.m_sFlagID == flagID; });
}

platform::EPromptAnswer Ask(QWidget* pParent, const std::string& text, platform::EMessageBoxIcon eIcon) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  // Without a prompt service the answer is No, which makes DeleteFlag leave the flag in place.
  return pPrompts == nullptr ? platform::EPromptAnswer::No
                             : pPrompts->ShowMessageBox({pParent, text, {}, platform::EMessageBoxButtons::YesNo, eIcon});
}

// The segments of the flag over every column of every dataset's frame.
std::size_t CountSegments(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& flagID) {
  std::size_t count = 0;
  for (const std::string& datasetID : workbook.GetDatasetIDs(false)) {
    const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(datasetID);
    if (pDataset == nullptr || pDataset->m_pDataFrame == nullptr) {
      continue;
    }
    for (const aeolyx_engine_lib::CDataColumn* pColumn : pDataset->m_pDataFrame->GetColumns()) {
      count += pColumn->GetFlaggedSegments().GetSegmentCount(flagID);
    }
  }
  return count;
}

// The names of the rules that set the flag, each once, in rule order.
std::vector<std::string> RulesOfFlag(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& flagID) {
  std::vector<std::string> names;
  for (const std::string& datasetID : workbook.GetDatasetIDs(false)) {
    const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(datasetID);
    // Rules need no data frame, so a dataset that CountSegments passes over for lack of one still
    // counts here.
    if (pDataset == nullptr) {
      continue;
    }
    for (const auto& rule : pDataset->m_flagRuleManager.m_aRules) {
      if (rule.m_idFlag == flagID && std::find(names.begin(), names.end(), rule.m_sName) == names.end()) {
        names.push_back(rule.m_sName);
      }
    }
  }
  return names;
}

}  // namespace

CDlgDefineFlags::CDlgDefineFlags(aeolyx_engine_lib::CWorkbook* pWorkbook, const std::vector<CFlag>& flags,
                                 const aeolyx_engine_lib::SSpecialPurposeFlagIDs& ids,
                                 const std::vector<CFlag>& favoriteFlags)
    : CDlgDefineFlagsBase(IDD_DEFINE_FLAGS, flags, ids, nullptr),
      m_pWorkbook(pWorkbook),
      m_aFavoriteFlags(favoriteFlags) {
  setWindowTitle(QStringLiteral("Define Flags"));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(QStringLiteral("The following flags are common to all datasets in this workbook."), this));
  m_pAddToFavorites = MakeButton(this, IDC_ADD_TO_FAVORITES, "Add to Favorites");
  m_pImportFromFavorites = MakeButton(this, IDC_IMPORT_FROM_FAVORITES, "Import from Favorites...");
  AddListAndButtons(*pLayout, {m_pAddToFavorites, m_pImportFromFavorites});
  AddSpecialPurposeAndButtons(*pLayout);

  connect(m_pAddToFavorites, &QPushButton::clicked, this, [this] { OnAddToFavorites(); });
  connect(m_pImportFromFavorites, &QPushButton::clicked, this, [this] { OnImportFromFavorites(); });
}

CDlgDefineFlags::~CDlgDefineFlags() = default;

bool CDlgDefineFlags::OnInitDialog() {
  CDlgDefineFlagsBase::OnInitDialog();
  UpdateData(false);
  UpdateControlStates();
  return false;
}

bool CDlgDefineFlags::IsFavorite(const std::string& flagID) const { return HasID(m_aFavoriteFlags, flagID); }

void CDlgDefineFlags::FillFlagList() {
  // Rounds up to whole words of 32 bits and adds a spare one: 33 flags get three words, and the
  // flag at index 32 sets bit 0 of the second.
  ChoiceBits favorites((m_aFlags.size() + 31) / 32 + 1, 0);
  for (std::size_t i = 0; i < m_aFlags.size(); ++i) {
    if (IsFavorite(m_aFlags[i].m_sFlagID)) {
      favorites[i / 32] |= 1U << (i % 32);
    }
  }
  m_pListFlags->Fill(m_aFlags, favorites);
}

void CDlgDefineFlags::UpdateControlStates() {
  const std::vector<int> selected = SelectedRows();
  const std::size_t nSelected = selected.size();
  const std::size_t nRows = m_aFlags.size();
  m_pEdit->setEnabled(nSelected == 1);
  m_pDelete->setEnabled(!m_bPartialDatasetPresent && nSelected >= 1 && nRows > nSelected);
  // One favourite in the selection is enough to disable the button, so it never stands for a
  // partly useless choice.
  m_pAddToFavorites->setEnabled(nSelected >= 1 && std::none_of(selected.begin(), selected.end(), [this](int nRow) {
                                  return IsFavorite(m_aFlags[static_cast<std::size_t>(nRow)].m_sFlagID);
                                }));
  // This case comes first because with a partial dataset the ban on deleting matters more than the
  // selection. OK is then enabled even without a change.
  if (m_bPartialDatasetPresent) {
    ShowError("You cannot delete flags from this dataset since it represents only a portion of the entire dataset.");
    m_pOK->setEnabled(true);
  } else if (nSelected == nRows) {
    // Selecting all rows is enough to get here, before anything is deleted, and OK stays disabled
    // until the selection shrinks.
    ShowError("You cannot delete all flags from the dataset. At least one flag must remain.");
    m_pOK->setEnabled(false);
  } else {
    ShowError(nullptr);
    m_pOK->setEnabled(!m_aFlagIDChanges.empty() || IsModified());
  }
}

// Undoes the renames one by one: with A to B and then B to C in the log, C leads to B and B to A.
// An ID that was not renamed comes back unchanged, and deletions, whose second part is empty, are
// passed over.
std::string CDlgDefineFlags::FindInitialFlagID(const std::string& flagID) const {
  std::string initialID = flagID;
  // Newest first, since an ID can be used again. After A to B and then C to A, the flag B came in
  // as A; read from the oldest, the log would lead on from A to C, which is another flag.
  for (auto it = m_aFlagIDChanges.rbegin(); it != m_aFlagIDChanges.rend(); ++it) {
    if (!it->second.empty() && it->second == initialID) {
      initialID = it->first;
    }
  }
  return initialID;
}

void CDlgDefineFlags::OnFlagEdited(const std::string& previousID, const std::string& newID) {
  // Edits that keep the ID need no entry, as the changed flag itself is in m_aFlags.
  if (newID != previousID) {
    m_aFlagIDChanges.emplace_back(previousID, newID);
  }
}

// May ask twice, first about flagged segments and then about rules. The list and the log are
// touched after both questions, so a no to either leaves everything as it was and returns false.
bool CDlgDefineFlags::DeleteFlag(std::size_t index) {
  const std::string flagID = m_aFlags[index].m_sFlagID;
  // The workbook knows a flag renamed here by the ID it came with.
  const std::string initialID = FindInitialFlagID(flagID);
  const std::string quoted = "`" + flagID + "`";
  const std::size_t segments = CountSegments(*m_pWorkbook, initialID);
  if (segments > 0) {
    const std::string text =
        segments == 1 ? "One data segment in the workbook is flagged with the " + quoted +
                            " flag. If you delete this flag, Aeolyte will also remove that flagged segment.\n\nAre you "
                            "sure you want to delete this flag?"
                      : std::to_string(segments) + " data segments in the workbook are flagged with the " + quoted +
                            " flag. If you delete this flag, Aeolyte will also remove these flagged segments.\n\nAre "
                            "you sure you want to delete this flag?";
    if (Ask(this, text, platform::EMessageBoxIcon::Warning) != platform::EPromptAnswer::Yes) {
      return false;
    }
  }
  const std::vector<std::string> rules = RulesOfFlag(*m_pWorkbook, initialID);
  if (!rules.empty()) {
    const bool one = rules.size() == 1;
    std::string text = std::string("The following ") + (one ? "flag rule applies " : "flag rules apply ") + "the '" +
                       flagID + "' flag:\n\n";
    for (const std::string& name : rules) {
      text += "      " + name + "\n";
    }
    text += std::string("\nIf you delete this flag, Aeolyte will also remove ") +
            (one ? "this flag rule." : "these flag rules.") + "\n\nAre you sure you want to delete this flag?";
    if (Ask(this, text, platform::EMessageBoxIcon::None) != platform::EPromptAnswer::Yes) {
      return false;
    }
  }
  m_aFlags.erase(m_aFlags.begin() + static_cast<std::ptrdiff_t>(index));
  // The renames of the flag go, so that the engine deletes it under the ID
  // it has in the datasets.
  std::string renamedID = flagID;
  // Walks from the newest entry as FindInitialFlagID does, and going backwards also means that an
  // erase does not move the entries still to be visited. With A to B and B to C in the log,
  // deleting C removes both, and the entry added below is A with an empty partner.
  for (std::size_t i = m_aFlagIDChanges.size(); i-- > 0;) {
    const auto [oldID, newID] = m_aFlagIDChanges[i];
    if (!newID.empty() && newID == renamedID) {
      renamedID = oldID;
      m_aFlagIDChanges.erase(m_aFlagIDChanges.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // A flag added or imported in this dialog is not among the initial ones, so the datasets have
  // nothing to delete and no entry is made.
  if (HasID(*m_pInitialFlags, initialID)) {
    m_aFlagIDChanges.emplace_back(initialID, std::string());
  }
  return true;
}

void CDlgDefineFlags::OnAddToFavorites() {
  for (const int nRow : SelectedRows()) {
    const CFlag& flag = m_aFlags[static_cast<std::size_t>(nRow)];
    // The first list marks the rows and keeps a flag from being added twice; the second holds just
    // the flags added in this dialog.
    if (!IsFavorite(flag.m_sFlagID)) {
      m_aFavoriteFlags.push_back(flag);
      m_aNewFavoriteFlags.push_back(flag);
    }
  }
  FillFlagList();
  m_pListFlags->viewport()->update();
  // Comes after the lists have changed, so that the button is disabled for flags that have just
  // become favourites.
  UpdateControlStates();
}

void CDlgDefineFlags::OnImportFromFavorites() {
  CDlgImportFavoriteFlags dialog(m_aFavoriteFlags, m_aFlags, this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  // The chosen flags go to the end of the list. They need no entry in the log, which records
  // renames and deletions only.
  for (const CFlag& flag : dialog.GetSelectedFlags()) {
    m_aFlags.push_back(flag);
  }
  Refill();
}

// The result is never null. Its list of settings is empty when a special-purpose ID is missing, no
// flags are left or nothing has changed, so the caller has to look at the list and not at the
// pointer.
std::unique_ptr<aeolyx_engine_lib::CWorkbookSettingsModifyFlags> CDlgDefineFlags::GetModifySettings() const {
  auto pSettings = std::make_unique<aeolyx_engine_lib::CWorkbookSettingsModifyFlags>();
  const auto& ids = m_specialPurposeFlagIDs;
  if (ids.m_idTowerShading.empty() || ids.m_idInvalidData.empty() || ids.m_idSynthesizedData.empty() ||
      m_aFlags.empty() || (m_aFlagIDChanges.empty() && !IsModified())) {
    return pSettings;
  }
  aeolyx_engine_lib::CModSettingsAddRemoveModifyFlags settings;
  // The order of the log has to be kept, since a later rename may build on an earlier one.
  settings.m_modification.m_aRenames = m_aFlagIDChanges;
  settings.m_modification.m_aFlags = m_aFlags;
  settings.m_modification.m_SpecialPurposeFlagIDs = ids;
  for (const std::string& datasetID : m_pWorkbook->GetDatasetIDs(false)) {
    if (m_pWorkbook->FindDataset(datasetID) != nullptr) {
      // The same settings object serves all datasets: only the dataset ID changes, and push_back
      // stores a copy for each.
      settings.m_idDataset = datasetID;
      pSettings->m_aSettings.push_back(settings);
    }
  }
  return pSettings;
}

}  // namespace ui
