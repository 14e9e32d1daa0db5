/*
 * Gives names to the integers that menus, toolbar and accelerators send, so that handlers and
 * menus can refer to a command without repeating its number. The values are plain compile-time
 * constants with no state. They fall into two command ranges: the framework's from 57600 to 57681
 * and the program's own from 32779 to 32909, with three small menu numbers apart from both. No two
 * constants here share a value, and a new one has to keep that, since a handler is found by number
 * alone. A changed value also has to match the program's resources.
 */
#pragma once
// The numbers of the commands of the main window's menus, toolbar and
// accelerators, as the program's resources number them. A handler is found
// by its command's number (CMainFrame::SetCommandHandler).

namespace command_ids {

// The framework's standard commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
// The names are not in numeric order everywhere: the print setup has the lower number of the two
// print commands, 57606 against 57607.
inline constexpr int ID_FILE_PRINT = 57607;
// The recent files, newest first: ID_FILE_MRU_FILE1 + index.
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
// With 8 entries the recent files take 57616 to 57623, so index 7 is the last valid one. The next
// named command is ID_EDIT_COPY at 57634; a count above 18 would run into it.
inline constexpr int kRecentFileCommandCount = 8;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
// The edit commands are not consecutive (57634, 57635, 57637, 57643), so none can be derived from
// another by adding an offset.
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP_INDEX = 57666;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_CONTEXT_HELP = 57669;
// The number between this one and ID_CONTEXT_HELP, 57670, is taken: it is ID_HELP in
// widgets/control_ids.h.
inline constexpr int ID_DEFAULT_HELP = 57671;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// File.
inline constexpr int ID_FILE_ADD_DATASETS = 32823;
inline constexpr int ID_FILE_APPEND = 32824;
inline constexpr int ID_FILE_EXPORT_DATA = 32826;
inline constexpr int ID_FILE_EXPORT_TO_DATABASE = 32827;
inline constexpr int ID_FILE_IMPORT_FROM_DATABASE = 32828;
inline constexpr int ID_FILE_OPEN_WITH_WIZARD = 32829;

// View.
inline constexpr int ID_VIEW_DATASET_HISTORY = 32887;
inline constexpr int ID_VIEW_REPORTS = 32889;
inline constexpr int ID_VIEW_SUMMARY_GRAPHS = 32891;
// The only entry of the docking context menu, the view's context menu.
inline constexpr int ID_DOCK_MENUS = 32895;
// The context menus, by their numbers.
inline constexpr int IDR_POPUP_EDIT = 108;
// These three number whole menus rather than commands, and they lie far below both command ranges.
inline constexpr int IDR_POPUP_EXPLORER = 109;
inline constexpr int IDR_POPUP_HASHES = 110;

// Revise.
inline constexpr int ID_REVISE_CONFIGURE_DATASET = 32903;
// Both configure commands lie outside the run from 32857 to 32871 that holds the rest of this
// group, so a range test on that run misses them.
inline constexpr int ID_REVISE_CONFIGURE_WORKBOOK = 32909;
inline constexpr int ID_REVISE_APPLY_SCALE_AND_OFFSET = 32857;
inline constexpr int ID_REVISE_APPLY_TIME_SHIFT = 32858;
inline constexpr int ID_REVISE_CALIBRATION = 32859;
inline constexpr int ID_REVISE_COMBINE_ANEMOMETERS = 32860;
inline constexpr int ID_REVISE_COMBINE_DIRECTION_SENSORS = 32861;
// 32862 is skipped here, so the run has a number without a name.
inline constexpr int ID_REVISE_CORRECT_TOWER_DISTORTION = 32863;
inline constexpr int ID_REVISE_DELETE_DATA = 32864;
inline constexpr int ID_REVISE_LONG_TERM_ADJUSTMENTS = 32865;
inline constexpr int ID_REVISE_OPTIMAL_TIME_OFFSET = 32866;
inline constexpr int ID_REVISE_RECONSTRUCT_ACROSS_DATASETS = 32867;
inline constexpr int ID_REVISE_RECONSTRUCT_SINGLE_DATASET = 32868;
inline constexpr int ID_REVISE_SHEAR_MODEL = 32869;
inline constexpr int ID_REVISE_SPECIAL_ADJUSTMENTS = 32870;
inline constexpr int ID_REVISE_VERTICAL_EXTRAPOLATION = 32871;

// Flag.
inline constexpr int ID_FLAG_BY_SCATTER_PLOT = 32830;
inline constexpr int ID_FLAG_VIEW_FAVORITE_FLAG_RULES = 32831;
inline constexpr int ID_FLAG_DEFINE_FLAGS = 32832;
inline constexpr int ID_FLAG_ICING_EVENTS = 32833;
inline constexpr int ID_FLAG_INSPECT_AND_REMOVE = 32834;
inline constexpr int ID_FLAG_MANUALLY = 32835;
inline constexpr int ID_FLAG_POWER_CURVE_VALIDITY = 32836;
inline constexpr int ID_FLAG_TOWER_SHADING = 32837;
inline constexpr int ID_FLAG_WITH_RULES = 32838;
// Stands apart from the flag commands 32830 to 32838, next to the tools' numbers.
inline constexpr int ID_FLAG_DEFINE_FAVORITE_FLAGS = 32879;

// Analyze.
inline constexpr int ID_ANALYZE_CORRELATION = 32780;
// Lower than ID_ANALYZE_CORRELATION although listed after it; the group's lowest number is this
// one, 32779.
inline constexpr int ID_ANALYZE_BOXPLOT = 32779;
inline constexpr int ID_ANALYZE_CUMULATIVE_FREQUENCY = 32781;
inline constexpr int ID_ANALYZE_DATA_COVERAGE = 32782;
inline constexpr int ID_ANALYZE_DIURNAL_PROFILE = 32783;
inline constexpr int ID_ANALYZE_DMAP = 32784;
inline constexpr int ID_ANALYZE_EXTREME_WINDS = 32785;
inline constexpr int ID_ANALYZE_HISTOGRAM = 32787;
inline constexpr int ID_ANALYZE_IN_SITU_COMPARISON = 32788;
inline constexpr int ID_ANALYZE_INFLOW_ANGLE = 32789;
inline constexpr int ID_ANALYZE_LONG_TERM_PATTERNS = 32790;
inline constexpr int ID_ANALYZE_QQ_PLOT = 32791;
inline constexpr int ID_ANALYZE_RATIOS = 32792;
inline constexpr int ID_ANALYZE_REPRESENTATIVE_YEAR = 32793;
inline constexpr int ID_ANALYZE_SCATTER_PLOT = 32794;
inline constexpr int ID_ANALYZE_SEASONALITY_PROFILE = 32795;
inline constexpr int ID_ANALYZE_TABLES = 32796;
inline constexpr int ID_ANALYZE_TIME_SERIES = 32797;
inline constexpr int ID_ANALYZE_TOWER_DISTORTION = 32798;
inline constexpr int ID_ANALYZE_TURBINE_SPACING = 32800;
inline constexpr int ID_ANALYZE_TURBULENCE = 32801;
inline constexpr int ID_ANALYZE_WIND_ROSE = 32802;
inline constexpr int ID_ANALYZE_WIND_SHEAR = 32803;
inline constexpr int ID_ANALYZE_WIND_SPEED_DISTRIBUTION = 32804;
inline constexpr int ID_ANALYZE_WIND_TURBINE_OUTPUT = 32805;
// The last three analyses continue at 32896, directly after ID_DOCK_MENUS, and not after 32805.
inline constexpr int ID_ANALYZE_PROBABILITY_OF_EXCEEDENCE = 32896;
inline constexpr int ID_ANALYZE_BASIC_SITE_SUITABILITY = 32897;
inline constexpr int ID_ANALYZE_RSD_COMPARISON = 32898;

// Tools.
inline constexpr int ID_TOOLS_EXTREME_WIND = 32880;
inline constexpr int ID_TOOLS_OPTIONS = 32882;
inline constexpr int ID_TOOLS_STANDARD_ATMOSPHERE = 32883;
inline constexpr int ID_TOOLS_WIND_TURBINE_LIBRARY = 32884;
// Distinct from ID_ANALYZE_WIND_TURBINE_OUTPUT (32805), which belongs to the analyses.
inline constexpr int ID_TOOLS_WIND_TURBINE_OUTPUT_ESTIMATOR = 32886;

// Window.
inline constexpr int ID_WINDOW_CLOSE_ALL = 32893;

// Help.
inline constexpr int ID_HELP_CONTENTS = 32846;
inline constexpr int ID_HELP_DEBUG = 32847;

}  // namespace command_ids
