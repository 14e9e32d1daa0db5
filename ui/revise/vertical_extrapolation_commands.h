#pragma once
// Revise > Vertical Extrapolation: the dialog applies its settings itself
// (previews, the final application, the undo on Cancel); after OK the
// dataset list is told once.

namespace ui {

struct SCommandContext;

void RunVerticalExtrapolation(const SCommandContext& context);

}  // namespace ui
