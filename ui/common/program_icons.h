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

// The analysis windows' small icons.
inline constexpr int IDI_DISTRIBUTION_WINDOW = 122;  // boxplot, cumulative frequency, DMap
inline constexpr int IDI_COMPARISON_WINDOW = 157;    // correlation, data coverage
inline constexpr int IDI_SPEED_DISTRIBUTION_WINDOW = 176;
inline constexpr int IDI_INFLOW_ANGLE_WINDOW = 177;
inline constexpr int IDI_PROFILE_WINDOW = 240;  // seasonality profile, tower distortion
inline constexpr int IDI_TURBULENCE_WINDOW = 242;
// The analysis windows' buttons: the graphical and tabular format, the
// swap of two columns, the plot styles (Cartesian and scatter in a sector
// plot, one rose and a grid of roses) and the correlation's "C" and "P".
inline constexpr int IDI_STYLE_CARTESIAN = 126;
inline constexpr int IDI_STYLE_SCATTER = 127;
inline constexpr int IDI_FORMAT_GRAPHICAL = 173;
inline constexpr int IDI_FORMAT_TABULAR = 174;
inline constexpr int IDI_STYLE_ONE_ROSE = 226;
inline constexpr int IDI_STYLE_ROSE_GRID = 227;
inline constexpr int IDI_SWAP_COLUMNS = 238;
inline constexpr int IDI_CORRELATION_SHAPE = 243;
inline constexpr int IDI_CORRELATION_POINTS = 244;

// 16 x 16 pixels on a transparent ground; a null picture for a number the
// program has no picture for.
QPixmap LoadProgramIcon(int nIconID);

}  // namespace ui
