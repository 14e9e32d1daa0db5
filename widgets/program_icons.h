#pragma once
// The program's small pictures by their resource numbers, drawn by the
// program itself: the icons of the dataset types, those of the data
// columns by measurement type (visible and hidden) with the input states
// of calculated columns, and the analysis windows' small pictures.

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

// A column in general, and a measured column among calculated ones.
inline constexpr int IDI_COLUMN = 122;
inline constexpr int IDI_INPUTS_FOUND = 123;
inline constexpr int IDI_INPUTS_MISSING = 124;
inline constexpr int IDI_COLUMN_BATTERY = 130;
inline constexpr int IDI_COLUMN_BATTERY_HIDDEN = 131;
inline constexpr int IDI_COLUMN_SPEED = 132;
inline constexpr int IDI_COLUMN_SPEED_HIDDEN = 133;
inline constexpr int IDI_COLUMN_PRESSURE = 134;
inline constexpr int IDI_COLUMN_PRESSURE_HIDDEN = 135;
inline constexpr int IDI_COLUMN_QUALITY = 136;
inline constexpr int IDI_COLUMN_QUALITY_HIDDEN = 248;
inline constexpr int IDI_COLUMN_PRECIPITATION = 137;
inline constexpr int IDI_COLUMN_PRECIPITATION_HIDDEN = 138;
inline constexpr int IDI_COLUMN_RH = 139;
inline constexpr int IDI_COLUMN_RH_HIDDEN = 140;
inline constexpr int IDI_COLUMN_DHI = 141;
inline constexpr int IDI_COLUMN_DHI_HIDDEN = 142;
inline constexpr int IDI_COLUMN_DNI = 143;
inline constexpr int IDI_COLUMN_DNI_HIDDEN = 144;
inline constexpr int IDI_COLUMN_GHI = 145;
inline constexpr int IDI_COLUMN_GHI_HIDDEN = 146;
inline constexpr int IDI_COLUMN_TEMPERATURE = 149;
inline constexpr int IDI_COLUMN_TEMPERATURE_HIDDEN = 150;
inline constexpr int IDI_COLUMN_VSPEED = 151;
inline constexpr int IDI_COLUMN_VSPEED_HIDDEN = 152;
inline constexpr int IDI_COLUMN_DIRECTION = 153;
inline constexpr int IDI_COLUMN_DIRECTION_HIDDEN = 154;
inline constexpr int IDI_COLUMN_WTO = 155;
inline constexpr int IDI_COLUMN_WTO_HIDDEN = 156;

// The analysis windows' small icons (the boxplot, cumulative frequency and
// DMap windows show the column's, IDI_COLUMN).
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
// The time-series viewer's zoom buttons: a magnifier with a frame, a plus
// and a minus.
inline constexpr int IDI_ZOOM_ALL = 222;
inline constexpr int IDI_ZOOM_IN = 223;
inline constexpr int IDI_ZOOM_OUT = 224;
// A chosen item of the flag and flag-rule lists (an unchosen one shows
// IDI_COLUMN).
inline constexpr int IDI_CHOSEN_ITEM = 168;

// 16 x 16 pixels on a transparent ground; a null picture for a number the
// program has no picture for.
QPixmap LoadProgramIcon(int nIconID);

}  // namespace ui
