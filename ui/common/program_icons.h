#pragma once
// The program's small pictures by their resource numbers, drawn by the
// program itself: the icons of the dataset types and the analysis windows'
// small pictures.

class QPixmap;

namespace ui {

inline constexpr int IDI_LIDAR = 160;
inline constexpr int IDI_MET_STATION = 161;
inline constexpr int IDI_LATTICE_MAST = 162;
inline constexpr int IDI_TUBULAR_MAST = 163;
inline constexpr int IDI_MODELED = 164;
inline constexpr int IDI_OTHER_DATASET = 165;
inline constexpr int IDI_SCADA = 166;
inline constexpr int IDI_SODAR = 167;

// The analysis windows' buttons: the graphical and tabular format, the
// swap of two columns.
inline constexpr int IDI_FORMAT_GRAPHICAL = 173;
inline constexpr int IDI_FORMAT_TABULAR = 174;
inline constexpr int IDI_SWAP_COLUMNS = 238;

// 16 x 16 pixels on a transparent ground; a null picture for a number the
// program has no picture for.
QPixmap LoadProgramIcon(int nIconID);

}  // namespace ui
