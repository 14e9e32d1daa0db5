/*
 * Connects the flag commands to their dialogs and carries out what the user confirmed.
 * RegisterFlagCommands ties command IDs to the Run functions, which receive the workbook and
 * parent widget in a context. Some dialogs are just shown and followed by a refresh message, while
 * others return settings that are then run as a modification on a dataset or the whole workbook.
 * The favorites commands work on the favorite flags and rules in the user's folders, and report
 * rule files that could not be written or removed.
 */
#include "ui/flags/flag_commands.h"

#include <algorithm>

#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/favorite_flag_manager.h"
#include "engine/model/flags/favorite_flag_rule_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "platform/window_messages.h"
#include "widgets/application_services.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/workbook_wide_run.h"
#include "ui/flags/dlg_define_favorite_flag_rules.h"
#include "ui/flags/dlg_define_favorite_flags.h"
#include "ui/flags/dlg_define_flags.h"
#include "ui/flags/dlg_flag_icing_events.h"
#include "ui/flags/dlg_flag_inspect_and_remove.h"
#include "ui/flags/dlg_flag_power_curve_validity.h"
#include "ui/flags/dlg_flag_manually.h"
#include "ui/flags/dlg_flag_scatterplot.h"
#include "ui/flags/dlg_flag_tower_shading.h"
#include "ui/flags/dlg_flag_with_rules.h"
#include "ui/flags/page_flag_rules_define.h"
#include "ui/revise/modification_run.h"

namespace ui {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Defining favorite flags is the one command offered without a dataset.
const std::vector<SFlagCommand>& GetFlagCommands() {
  using namespace command_ids;
  static const std::vector<SFlagCommand> commands = {
      {ID_FLAG_MANUALLY, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_BY_SCATTER_PLOT, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_WITH_RULES, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_TOWER_SHADING, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_ICING_EVENTS, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_POWER_CURVE_VALIDITY, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_INSPECT_AND_REMOVE, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_DEFINE_FLAGS, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_DEFINE_FAVORITE_FLAGS, ECommandAvailability::ALWAYS},
      {ID_FLAG_VIEW_FAVORITE_FLAG_RULES, ECommandAvailability::WITH_DATASET},
  };
  return commands;
}

// Joins the command table with the runners by command ID. A new command needs an entry in both,
// since one listed without a runner is skipped silently.
void RegisterFlagCommands(CAnalysisWindowFactory& windows) {
  const std::map<int, CAnalysisWindowFactory::FRunDialog> runners = {
      {command_ids::ID_FLAG_WITH_RULES, RunFlagWithRules},
      {command_ids::ID_FLAG_MANUALLY, RunFlagManually},
      {command_ids::ID_FLAG_BY_SCATTER_PLOT, RunFlagByScatterPlot},
      {command_ids::ID_FLAG_ICING_EVENTS, RunFlagIcingEvents},
      {command_ids::ID_FLAG_INSPECT_AND_REMOVE, RunFlagInspectAndRemove},
      {command_ids::ID_FLAG_TOWER_SHADING, RunFlagTowerShading},
      {command_ids::ID_FLAG_POWER_CURVE_VALIDITY, RunFlagPowerCurveValidity},
      {command_ids::ID_FLAG_DEFINE_FLAGS, RunDefineFlags},
      {command_ids::ID_FLAG_DEFINE_FAVORITE_FLAGS, RunDefineFavoriteFlags},
      {command_ids::ID_FLAG_VIEW_FAVORITE_FLAG_RULES, RunViewFavoriteFlagRules},
  };
  // The dialogs whose figures a report's tables show, by their templates.
  const std::map<int, int> templates = {{command_ids::ID_FLAG_INSPECT_AND_REMOVE, IDD_FLAG_INSPECT_AND_REMOVE}};
  for (const SFlagCommand& command : GetFlagCommands()) {
    const auto it = runners.find(command.m_nCommandID);
    if (it != runners.end()) {
      const auto named = templates.find(command.m_nCommandID);
      // A template of 0 is passed for a dialog that is not in the templates map.
      windows.AddCommandDialog(command.m_nCommandID, command.m_eAvailability, it->second,
                               named != templates.end() ? named->second : 0);
    }
  }
  // The manual flagging settings outlive each dialog, so they need this hook to drop what belongs
  // to a workbook. The lambda captures nothing and fetches the shared object when called.
  windows.AddWorkbookForgetter([] { GetFlagManuallySettings().ForgetWorkbook(); });
}

// One object serves the whole process: RunFlagManually reads and writes it, and the forgetter set
// up in RegisterFlagCommands clears it. The reference returned is mutable.
CFlagManuallyWindowSettings& GetFlagManuallySettings() {
  static CFlagManuallyWindowSettings settings;
  return settings;
}

void RunFlagManually(const SCommandContext& context) {
  CDlgFlagManually dialog(context.m_workbook, GetFlagManuallySettings(), context.m_pParent);
  dialog.m_strPlacementSection = "WindowPlacement-FlagManually";
  dialog.DoModal();
  // The settings are stored back whatever DoModal returned, so they carry over to the next opening
  // even after a cancel.
  GetFlagManuallySettings() = dialog.GetWindowSettings();
  // The message goes to the top-level window of the parent, and is posted whether or not the user
  // pressed OK. With no parent there is no window to tell.
  if (context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_REFRESH);
  }
}

// The result of DoModal is not used, so the refresh is posted on cancel as well.
void RunFlagByScatterPlot(const SCommandContext& context) {
  CDlgFlagScatterplot dialog(context.m_workbook, context.m_pParent);
  dialog.m_strPlacementSection = "WindowPlacement-FlagByScatterPlot";
  dialog.DoModal();
  if (context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_REFRESH);
  }
}

void RunFlagIcingEvents(const SCommandContext& context) {
  // The dialog is held by pointer so that it can be built inside the inner block and outlive it.
  // The wait cursor thus covers the construction only and is gone before the user works in the
  // dialog.
  std::unique_ptr<CDlgFlagIcingEvents> pDialog;
  {
    const platform::CWaitCursor wait;
    pDialog = std::make_unique<CDlgFlagIcingEvents>(context.m_workbook, context.m_pParent);
  }
  pDialog->m_strPlacementSection = CDlgFlagIcingEvents::kPlacementSection;
  // Any result but OK hands the session tag to UndoIcingSession, and no refresh is posted from
  // here. The dialog object must still exist at this point, because the tag is read from it.
  if (pDialog->DoModal() != IDOK) {
    UndoIcingSession(context.m_workbook, pDialog->GetSessionTag());
    return;
  }
  if (context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_REFRESH);
  }
}

void RunFlagInspectAndRemove(const SCommandContext& context) {
  CDlgFlagInspectAndRemove dialog(context.m_workbook, context.m_pParent);
  dialog.m_strPlacementSection = "WindowPlacement-FlagInspectAndRemove";
  // As with manual flagging, the refresh follows however the dialog was closed.
  dialog.DoModal();
  if (context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_REFRESH);
  }
}

void RunFlagTowerShading(const SCommandContext& context) {
  CDlgFlagTowerShading dialog(&context.m_workbook, context.m_pParent);
  dialog.m_strPlacementSection = CDlgFlagTowerShading::kPlacementSection;
  // The dialog only collects settings; the modification runs after OK, so a cancel leaves nothing
  // to undo here.
  if (dialog.DoModal() != IDOK) {
    return;
  }
  aeolyx_engine_lib::CModSettingsFlagTowerShading settings = dialog.GetSettings();
  // The user is told what the rules flagged, as Execute Flag Rules tells.
  std::string summary;
  // The callback writes into the local summary, which is read right after this call, so it must
  // have run by the time the call returns. If it is not called, or the results are of another
  // type, summary stays empty and no message appears.
  RunDatasetModification(context.m_workbook, settings, "FlagTowerShading", EChangeTest::RESULTS_HAVE_EFFECT,
                         platform::WMU_REFRESH, context.m_pParent, {},
                         [&summary](const aeolyx_engine_lib::IModResults& results) {
                           if (const auto* pFlagged =
                                   dynamic_cast<const aeolyx_engine_lib::CModResultsExecuteFlagRules*>(&results)) {
                             summary = DescribeTowerShadingResults(*pFlagged);
                           }
                         });
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (!summary.empty() && pPrompts != nullptr) {
    pPrompts->ShowMessageBox(
        {context.m_pParent, summary, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Information});
  }
}

// The total comes from CountNewlyFlagged and is not added up from the lines. A total of 12 with
// one line "North" of 40 steps and 12 points gives "Tower shading flagged 12 data points." and
// below it "North: 40 time steps in the sector, 12 data points newly flagged". With no summary
// lines only the first sentence remains.
std::string DescribeTowerShadingResults(const aeolyx_engine_lib::CModResultsExecuteFlagRules& results) {
  std::string text = "Tower shading flagged " + std::to_string(results.CountNewlyFlagged()) + " data points.";
  for (const aeolyx_engine_lib::CModResultsExecuteFlagRules::SSummary& line : results.GetSummary()) {
    text += "\n" + line.m_sName + ": " + std::to_string(line.m_nStepsMeetingRule) + " time steps in the sector, " +
            std::to_string(line.m_nNewlyFlagged) + " data points newly flagged";
  }
  return text;
}

void RunFlagPowerCurveValidity(const SCommandContext& context) {
  CDlgFlagPowerCurveValidity dialog(context.m_workbook, context.m_pParent);
  dialog.m_strPlacementSection = CDlgFlagPowerCurveValidity::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity settings = dialog.GetSettings();
  // Runs like tower shading but passes no callback, so this function shows no summary of its own.
  RunDatasetModification(context.m_workbook, settings, "FlagPowerCurveValidity", EChangeTest::RESULTS_HAVE_EFFECT,
                         platform::WMU_REFRESH, context.m_pParent);
}

void RunDefineFlags(const SCommandContext& context) {
  aeolyx_engine_lib::CFavoriteFlagManager favorites;
  favorites.Load();
  aeolyx_engine_lib::CWorkbook& workbook = context.m_workbook;
  const std::vector<std::string> datasetIDs = workbook.GetDatasetIDs(false);
  // The first dataset supplies the flags shown for the whole workbook. Testing for an empty list
  // comes first because front() on an empty vector is undefined; without a dataset or its data
  // frame the dialog does not open.
  const aeolyx_engine_lib::CDataset* pFirst = datasetIDs.empty() ? nullptr : workbook.FindDataset(datasetIDs.front());
  if (pFirst == nullptr || pFirst->m_pDataFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CFlagManager& flags = pFirst->m_pDataFrame->GetFlagManager();
  const std::vector<aeolyx_engine_lib::CFlag> flagList = flags.GetFlagList();
  const aeolyx_engine_lib::SSpecialPurposeFlagIDs ids = flags.GetSpecialPurposeFlagIDs();
  const std::vector<aeolyx_engine_lib::CFlag> favoriteFlags = favorites.GetFlags();
  CDlgDefineFlags dialog(&workbook, flagList, ids, favoriteFlags);
  dialog.m_strPlacementSection = "WindowPlacement-FlagDefineFlags";
  if (dialog.DoModal() != IDOK) {
    return;
  }
  const std::unique_ptr<aeolyx_engine_lib::CWorkbookSettingsModifyFlags> pSettings = dialog.GetModifySettings();
  if (pSettings->m_aSettings.empty()) {
    return;
  }
  // The dialog showed one dataset's flags, but the change is applied across the workbook, and the
  // text is for the case where some datasets could not be modified.
  RunWorkbookWideModification(workbook, *pSettings, "Aeolyte could not modify the flags on some of the datasets.",
                              platform::WMU_REFRESH, context.m_pParent);
  for (const aeolyx_engine_lib::CFlag& flag : dialog.GetNewFavoriteFlags()) {
    favorites.AddFlag(flag);
  }
}

namespace {

using utilities::AreEqualIgnoringCase;

// Builds one paragraph for either kind of failure. One failed write with "save", "into" and folder
// F reads "failed to save the following flag rule into the 'F' folder:", then the rule's name
// indented by two spaces; two or more, "flag rules". File names are left out of the text.
std::string DescribeFailures(const aeolyx_engine_lib::FavoriteFlagRuleFileFailures& failures, const char* szVerb,
                             const char* szPreposition, const std::string& folder) {
  std::string text = std::string("Aeolyte failed to ") + szVerb + " the following flag rule" +
                     (failures.size() == 1 ? "" : "s") + " " + szPreposition + " the '" + folder + "' folder:\n\n";
  for (const auto& [ruleName, fileName] : failures) {
    text += "  " + ruleName + "\n";
  }
  return text;
}

}  // namespace

// Returns an empty string when nothing failed, which ShowFlagRuleFileFailures takes as a sign to
// stay silent.
std::string DescribeFlagRuleFileFailures(const aeolyx_engine_lib::SFavoriteFlagRuleUpdateResults& results) {
  std::string text;
  if (!results.m_aFailedWrites.empty()) {
    text += DescribeFailures(results.m_aFailedWrites, "save", "into", results.m_sFolder);
  }
  // The gap is added only when both paragraphs are present, so a single one has no stray blank
  // lines around it.
  if (!results.m_aFailedWrites.empty() && !results.m_aFailedDeletions.empty()) {
    text += "\n\n";
  }
  if (!results.m_aFailedDeletions.empty()) {
    text += DescribeFailures(results.m_aFailedDeletions, "remove", "from", results.m_sFolder);
  }
  return text;
}

// Callers pass the result of Update straight in, so the files are already dealt with by now and
// this only reports. Without a prompt service the failures go unreported.
void ShowFlagRuleFileFailures(const aeolyx_engine_lib::SFavoriteFlagRuleUpdateResults& results, QWidget* pParent) {
  const std::string text = DescribeFlagRuleFileFailures(results);
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (!text.empty() && pPrompts != nullptr) {
    pPrompts->ShowMessageBox({pParent, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

void RunDefineFavoriteFlags(const SCommandContext& context) {
  const platform::CWaitCursor wait;
  const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
  aeolyx_engine_lib::CFavoriteFlagManager favorites(preferences.GetFavoriteFlagsFolder());
  favorites.Load();
  // The flags as they were before editing, kept to work out afterwards which ones the user
  // removed.
  const std::vector<aeolyx_engine_lib::CFlag> before = favorites.CopySortedFlags();
  const aeolyx_engine_lib::SSpecialPurposeFlagIDs ids = favorites.GetSpecialPurposeFlagIDs();
  CDlgDefineFavoriteFlags dialog(before, ids, preferences.GetFavoriteFlagsFolder(),
                                 preferences.GetFavoriteFlagRulesFolder(), context.m_pParent);
  dialog.m_strPlacementSection = "WindowPlacement-FlagDefineFavoriteFlags";
  if (dialog.DoModal() != IDOK) {
    return;
  }
  // A reference into the dialog, which therefore has to outlive all the uses below.
  const std::vector<aeolyx_engine_lib::CFlag>& edited = dialog.GetFlags();
  const auto listed = [&edited](const std::string& flagID) {
    return std::any_of(edited.begin(), edited.end(), [&flagID](const aeolyx_engine_lib::CFlag& flag) {
      return AreEqualIgnoringCase(flag.m_sFlagID, flagID);
    });
  };
  std::vector<std::string> removed;
  // IDs are compared without regard to case: with A, B and C before and a and C after, only B
  // counts as removed. A flag edited under the same ID is not removed, and a new one never enters
  // this list.
  for (const aeolyx_engine_lib::CFlag& flag : before) {
    if (!listed(flag.m_sFlagID)) {
      removed.push_back(flag.m_sFlagID);
    }
  }
  // Rules that set a removed flag go with it. When no flag was removed, the rule files are not
  // touched.
  if (!removed.empty()) {
    aeolyx_engine_lib::CFavoriteFlagRuleManager rules(preferences.GetFavoriteFlagRulesFolder());
    std::vector<aeolyx_engine_lib::CFlagRuleDefinition> kept;
    for (const aeolyx_engine_lib::CFlagRuleDefinition& rule : rules.GetRules()) {
      if (std::none_of(removed.begin(), removed.end(),
                       [&rule](const std::string& flagID) { return AreEqualIgnoringCase(rule.m_idFlag, flagID); })) {
        kept.push_back(rule);
      }
    }
    // The edited flags are passed here because favorites still holds the old ones until
    // ReplaceFlags below.
    ShowFlagRuleFileFailures(rules.Update(kept, edited), context.m_pParent);
  }
  // Runs after every OK, even if no flag was removed or some rule files failed, so additions and
  // edits are stored too.
  favorites.ReplaceFlags(edited, dialog.GetSpecialPurposeFlagIDs());
}

void RunFlagWithRules(const SCommandContext& context) {
  const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
  aeolyx_engine_lib::CFavoriteFlagRuleManager rules(preferences.GetFavoriteFlagRulesFolder());
  // The same rule manager supplies the dialog's favorites and later stores the page's list, so it
  // is kept for the whole function.
  CDlgFlagWithRules dialog(context.m_workbook, rules.GetRules(), context.m_pParent);
  dialog.m_strPlacementSection = CDlgFlagWithRules::kPlacementSection;
  dialog.DoModal();
  if (context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_REFRESH);
  }
  // The page belongs to the dialog and is read after it closes. The result of DoModal is not
  // checked, so favorites added on the page are saved even if the dialog was then cancelled.
  const CPageFlagRulesDefine& page = dialog.GetDefinePage();
  // The page only adds favourites.
  if (page.m_aRulesAddedToFavorites.empty()) {
    return;
  }
  // A favourite rule's flag joins the favourite flags when they lack it.
  aeolyx_engine_lib::CFavoriteFlagManager favorites(preferences.GetFavoriteFlagsFolder());
  favorites.Load();
  for (const aeolyx_engine_lib::CFlagRuleDefinition& rule : page.m_aRulesAddedToFavorites) {
    // Read again for each rule so that a flag added for an earlier one is seen: if two rules use
    // the same missing flag, the first adds it and the second finds it known.
    const std::vector<aeolyx_engine_lib::CFlag> known = favorites.GetFlags();
    const auto has = [&rule](const aeolyx_engine_lib::CFlag& flag) {
      return AreEqualIgnoringCase(flag.m_sFlagID, rule.m_idFlag);
    };
    const auto added = std::find_if(page.m_aFlagsOfAddedFavorites.begin(), page.m_aFlagsOfAddedFavorites.end(), has);
    // The one test serves both searches. A flag is added only if the favorites lack it and the
    // page supplied its definition; otherwise the rule is still saved but no flag is added.
    if (std::none_of(known.begin(), known.end(), has) && added != page.m_aFlagsOfAddedFavorites.end()) {
      favorites.AddFlag(*added);
    }
  }
  // Comes after the loop so that GetFlags already includes the flags just added for these rules.
  ShowFlagRuleFileFailures(rules.Update(page.m_aFavoriteRules, favorites.GetFlags()), context.m_pParent);
}

void RunViewFavoriteFlagRules(const SCommandContext& context) {
  const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
  aeolyx_engine_lib::CFavoriteFlagRuleManager rules(preferences.GetFavoriteFlagRulesFolder());
  CDlgDefineFavoriteFlagRules dialog(rules.GetRules(), context.m_pParent);
  dialog.m_strPlacementSection = "WindowPlacement-FlagViewFavoriteFlagRules";
  // An equal number of rules is taken as no change: 5 before and 5 after ends here, while 4 after
  // goes on to Update. The comparison works because rules itself is not altered until then.
  if (dialog.DoModal() != IDOK || dialog.GetRules().size() == rules.GetRules().size()) {
    return;
  }
  // The favorite flags are loaded only because Update takes them along with the rules; they are
  // not changed here.
  aeolyx_engine_lib::CFavoriteFlagManager favorites(preferences.GetFavoriteFlagsFolder());
  favorites.Load();
  ShowFlagRuleFileFailures(rules.Update(dialog.GetRules(), favorites.GetFlags()), context.m_pParent);
}

}  // namespace ui
