#pragma once
// The commands of the Flag menu: when each may run, and the registration
// of those whose dialogs exist into the program's window factory (the
// others stay disabled until their dialogs join).

#include <string>
#include <vector>

#include "widgets/panes/window_factory.h"
#include "ui/flags/flag_manually_window_settings.h"

namespace aeolyx_engine_lib {
class CModResultsExecuteFlagRules;
struct SFavoriteFlagRuleUpdateResults;
}  // namespace aeolyx_engine_lib

namespace ui {

struct SFlagCommand {
  int m_nCommandID;
  ECommandAvailability m_eAvailability;
};

// All ten, in menu order: every one needs a dataset but Define Favorite
// Flags.
const std::vector<SFlagCommand>& GetFlagCommands();

void RegisterFlagCommands(CAnalysisWindowFactory& windows);

// Define Flags over the workbook: the dialog on the first dataset's flags
// and the favourites, then one flag modification per dataset, and the new
// favourites stored. Nothing for an empty workbook.
void RunDefineFlags(const SCommandContext& context);

// Define Favorite Flags: the library edited; the favourite rules of removed
// favourites (by name, any letter case) go with their files, and the
// flags are stored with the special-purpose IDs that name them.
void RunDefineFavoriteFlags(const SCommandContext& context);

// Flag With Rules over the workbook and the favourite rules; afterwards
// the main frame refreshes, and the rules the Define page made favourites
// are stored with the flags they set.
void RunFlagWithRules(const SCommandContext& context);

// Flag Manually: the window over the workbook with the state of its last
// opening in this program run, which it leaves for the next whichever way
// it closed; then the windows refresh.
void RunFlagManually(const SCommandContext& context);
// That state; it lasts for the program run, and a workbook opened or made
// in place of another finds only its options (the factory's workbook
// forgetter, which RegisterFlagCommands adds).
CFlagManuallyWindowSettings& GetFlagManuallySettings();

// Inspect and Remove Flags: the window over the workbook; then the
// windows refresh.
void RunFlagByScatterPlot(const SCommandContext& context);
void RunFlagInspectAndRemove(const SCommandContext& context);
// Flag Icing Events: the window's flags stay after OK, and the windows
// refresh; any other close takes every flag of the window back.
void RunFlagIcingEvents(const SCommandContext& context);

// Flag Tower Shading: the rules of the window's settings applied to its
// dataset as one revision after "Execute Flag Rules"; then a summary of
// what they flagged.
void RunFlagTowerShading(const SCommandContext& context);
// "Tower shading flagged N data points." and a line per rule: the time
// steps in its sector and the data points it newly flagged.
std::string DescribeTowerShadingResults(const aeolyx_engine_lib::CModResultsExecuteFlagRules& results);

// Power Curve Validity: the flags of the variables out of their valid
// ranges set on the hub-height speed column as one revision after OK.
void RunFlagPowerCurveValidity(const SCommandContext& context);

// View Favorite Flag Rules: the rules the user deleted leave the folder
// with their files.
void RunViewFavoriteFlagRules(const SCommandContext& context);

// The report of a favourite-rule folder brought to an edited list: the
// files that could not be written, then those that could not be removed;
// empty when none failed.
std::string DescribeFlagRuleFileFailures(const aeolyx_engine_lib::SFavoriteFlagRuleUpdateResults& results);
// The report as a warning box, when there is one.
void ShowFlagRuleFileFailures(const aeolyx_engine_lib::SFavoriteFlagRuleUpdateResults& results, QWidget* pParent);

}  // namespace ui
