#pragma once
// The column and sector choices of the windows over turbulence data: the
// hub-height speeds are the frame's horizontal speed means that carry
// turbulence.

#include <cstdint>

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfIntegers;

// Empties both combos; with a frame, fills the speeds with its horizontal
// speed means linked to a turbulence intensity, measured or calculated
// (the speeds a report draws turbulence of), and the directions with its
// direction means, in display order.
void FillTurbulenceColumnCombos(const aeolyx_engine_lib::CDataFrame* pFrame, CComboBoxOfColumns& speeds,
                                CComboBoxOfColumns& directions);

// One entry per sector, labelled as the user's preferences say; the chosen
// sector stays chosen while the count is the same, else the first is.
void RefillSectorChoice(CComboBoxOfIntegers& combo, std::int32_t nSectors);

}  // namespace ui
