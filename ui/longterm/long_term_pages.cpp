// The pages of the long-term adjustments window, in sheet order for each
// use of the correlation.
#include "ui/longterm/page_revise_lta_base.h"
#include "ui/longterm/page_revise_lta_correlate_hws.h"
#include "ui/longterm/page_revise_lta_correlate_tmp.h"
#include "ui/longterm/page_revise_lta_correlate_wd.h"
#include "ui/longterm/page_revise_lta_extrapolation.h"
#include "ui/longterm/page_revise_lta_monthly_selection.h"
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"
#include "ui/longterm/page_revise_lta_scaling_targets.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"

namespace ui {

// Fills the registry with one factory per page and set, four for scaling targets and five for
// extension. No page is built here: a factory runs once pages are requested for a workbook and an
// adjustment ID, as MakePages does, and returns a new page that the caller owns. The number after
// the set is the page's index in that set's sheet, counted from 0 in each.
void RegisterLongTermPages(CLongTermPageRegistry& registry) {
  // Shared by both sets, which open with this page; each call makes a separate page, so the two
  // sheets never hold the same widget.
  const auto onsiteVsReference = [](aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID) {
    return std::make_unique<CPageReviseLTAOnsiteVsReference>(&workbook, adjustmentID);
  };
  registry.AddPage(ELongTermPageSet::EXTENSION, 0, onsiteVsReference);
  registry.AddPage(ELongTermPageSet::SCALING_TARGET, 0, onsiteVsReference);
  registry.AddPage(ELongTermPageSet::SCALING_TARGET, 1, [](aeolyx_engine_lib::CWorkbook& workbook, std::int64_t id) {
    return std::make_unique<CPageReviseLTAScalingTargets>(&workbook, id);
  });
  // The screenshot test casts page 2 of the scaling sheet to this type by reference, so another
  // index makes that cast throw.
  registry.AddPage(ELongTermPageSet::SCALING_TARGET, 2, [](aeolyx_engine_lib::CWorkbook& workbook, std::int64_t id) {
    return std::make_unique<CPageReviseLTAExtrapolation>(&workbook, id);
  });
  registry.AddPage(ELongTermPageSet::SCALING_TARGET, 3, [](aeolyx_engine_lib::CWorkbook& workbook, std::int64_t id) {
    return std::make_unique<CPageReviseLTAMonthlySelection>(&workbook, id);
  });
  // Speed, direction and temperature hold 1 to 3: the screenshot test activates page i + 1 for
  // picture i.
  registry.AddPage(ELongTermPageSet::EXTENSION, 1, [](aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID) {
    return std::make_unique<CPageReviseLTACorrelateHWS>(&workbook, adjustmentID);
  });
  registry.AddPage(ELongTermPageSet::EXTENSION, 2, [](aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID) {
    return std::make_unique<CPageReviseLTACorrelateWD>(&workbook, adjustmentID);
  });
  registry.AddPage(ELongTermPageSet::EXTENSION, 3, [](aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID) {
    return std::make_unique<CPageReviseLTACorrelateTMP>(&workbook, adjustmentID);
  });
  registry.AddPage(ELongTermPageSet::EXTENSION, 4, [](aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID) {
    return std::make_unique<CPageReviseLTASynthesizeData>(&workbook, adjustmentID);
  });
}

}  // namespace ui
