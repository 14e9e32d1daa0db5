#pragma once
// The column choices of the windows over turbulence data: the hub-height
// speeds are the frame's horizontal speed means that carry turbulence.

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace ui {

class CComboBoxOfColumns;

// Empties both combos; with a frame, fills the speeds with its horizontal
// speed means linked to a standard deviation or a turbulence intensity and
// the directions with its direction means, in display order.
void FillTurbulenceColumnCombos(const aeolyx_engine_lib::CDataFrame* pFrame, CComboBoxOfColumns& speeds,
                                CComboBoxOfColumns& directions);

}  // namespace ui
