#pragma once
// Revise > Shear Model and Configure Workbook: each opens the shear-model
// editor on the workbook and, after OK, writes every dataset's model as a
// shear-model revision of the datasets whose model changed. Each command
// remembers the datasets that were checked and selected, for the program's
// run, in the lists its registration keeps.

#include <string>
#include <vector>

namespace ui {

struct SCommandContext;

struct SShearModelLists {
  std::vector<std::string> m_aCheckedIDs;
  std::vector<std::string> m_aSelectedIDs;
};

// The checked and selected datasets come in and are remembered again.
void RunShearModel(const SCommandContext& context, SShearModelLists& lists);
// Only the selected datasets are remembered: the checks follow the list's
// default rule at each opening.
void RunConfigureWorkbook(const SCommandContext& context, SShearModelLists& lists);

}  // namespace ui
