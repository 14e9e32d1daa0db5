#pragma once
// The choice of how many direction sectors an analysis uses, up to a
// maximum its owner gives; starts on the user's default number of sectors.

#include "widgets/combos/combo_box_of_integers.h"

namespace ui {

class CComboBoxOfSectors : public CComboBoxOfIntegers {
 public:
  using CComboBoxOfIntegers::CComboBoxOfIntegers;

  // The engine's sector counts up to `maxSectors`, 1 first when
  // `offerOne`; selects the user's default, or the first entry when it is
  // not offered.
  void Fill(int maxSectors, bool offerOne);
  // 12 when nothing (or nothing positive) is selected.
  int GetNumberOfSectors() const;
};

}  // namespace ui
