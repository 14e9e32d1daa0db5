#pragma once
// The commands of the Flag menu: when each may run, and the registration
// of those whose dialogs exist into the program's window factory (the
// others stay disabled until their dialogs join).

#include <vector>

#include "ui/common/panes/window_factory.h"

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

}  // namespace ui
