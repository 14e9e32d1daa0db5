#pragma once
// The state a "Select all" box shows of a check list, one rule for every
// kind of list.

namespace ui {

// Of the enabled items among `count`: 1 when every one is checked, 2 when
// some are, 0 when none is; 0 too when no item is enabled, since "all" of
// nothing would show the box ticked over an empty list.
template <typename TEnabled, typename TChecked>
int GetOverallCheckStateOf(int count, const TEnabled& isEnabled, const TChecked& isChecked) {
  bool bAll = true;
  bool bAny = false;
  for (int n = 0; n < count; ++n) {
    if (!isEnabled(n)) {
      continue;
    }
    const bool bChecked = isChecked(n);
    bAll = bAll && bChecked;
    bAny = bAny || bChecked;
  }
  return !bAny ? 0 : bAll ? 1 : 2;
}

}  // namespace ui
