/*
 * Supplies the main window's menus, toolbar buttons and shortcuts as ordered tables tied together
 * only by command numbers. Each getter builds its table in a function-local static on the first
 * call and hands out a reference to that one object afterwards, so callers share it and cannot
 * change it. The Analyze menu is the one menu not written out here: its entries are derived from
 * the list of analysis commands. Restricted commands stay in the tables, and a separate predicate
 * tells the caller which ones they are.
 */
#include "app/main_menus.h"

#include "app/analysis_windows.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"

using namespace command_ids;

namespace {

// Only the command is given, so the text keeps its member default "" and is never a null pointer.
// The same holds for the recent files entry in the File menu.
constexpr SMenuEntry kSeparator{0};

// Follows the order of GetAnalyzeCommands, so a command added to that list gets its menu entry
// without a change here.
std::vector<SMenuEntry> AnalyzeMenuEntries() {
  std::vector<SMenuEntry> entries;
  for (const SAnalyzeCommand& command : GetAnalyzeCommands()) {
    // The entry stores a pointer, not a copy of the characters: the menu text must live as long as
    // the static menu list that takes these entries.
    entries.push_back({command.m_nCommandID, command.m_szMenuText});
    // The separator is an entry of its own behind the command. Two commands of which the first has
    // the flag give three entries: command, separator, command.
    if (command.m_bSeparatorAfter) {
      entries.push_back(kSeparator);
    }
  }
  return entries;
}

}  // namespace

// The language guarantees that the static is initialised once, even when threads race to the first
// call. AnalyzeMenuEntries therefore runs a single time, and later changes to its source would not
// reach the menu.
const std::vector<SMenu>& GetMainMenus() {
  // In these texts "&" precedes the letter Qt underlines as the mnemonic. The part after a tab,
  // such as "Ctrl+N", is only text here; the key itself is listed in GetMainAccelerators, so a
  // changed shortcut has to be edited in both places.
  static const std::vector<SMenu> menus{
      {"&File",
       {{ID_FILE_NEW, "&New...\tCtrl+N"},
        {ID_FILE_OPEN, "&Open...\tCtrl+O"},
        {ID_FILE_OPEN_WITH_WIZARD, "Open with &Wizard..."},
        {ID_FILE_ADD_DATASETS, "Add &Dataset(s)..."},
        {ID_FILE_APPEND, "A&ppend..."},
        kSeparator,
        {ID_FILE_SAVE, "&Save\tCtrl+S"},
        {ID_FILE_SAVE_AS, "Save &As..."},
        kSeparator,
        {ID_FILE_EXPORT_DATA, "&Export Data..."},
        {ID_FILE_IMPORT_FROM_DATABASE, "&Import from Database..."},
        {ID_FILE_EXPORT_TO_DATABASE, "Export &to Database"},
        kSeparator,
        {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
        kSeparator,
        {kRecentFilesEntry},
        {ID_APP_EXIT, "E&xit"}}},
      {"&View",
       {{ID_VIEW_DATASET_HISTORY, "Dataset &History..."},
        {ID_VIEW_REPORTS, "Reports..."},
        kSeparator,
        {ID_VIEW_SUMMARY_GRAPHS, "&View Summary Graphs"}}},
      {"&Revise",
       {{ID_REVISE_CONFIGURE_DATASET, "&Configure Dataset..."},
        {ID_REVISE_CONFIGURE_WORKBOOK, "Configure &Workbook..."},
        kSeparator,
        {ID_REVISE_CALIBRATION, "Cali&bration..."},
        {ID_REVISE_SPECIAL_ADJUSTMENTS, "S&pecial Adjustments..."},
        {ID_REVISE_CORRECT_TOWER_DISTORTION, "C&orrect Tower Distortion..."},
        {ID_REVISE_COMBINE_ANEMOMETERS, "Combine &Anemometers..."},
        {ID_REVISE_COMBINE_DIRECTION_SENSORS, "Combine D&irection Sensors..."},
        {ID_REVISE_DELETE_DATA, "&Delete Data..."},
        {ID_REVISE_APPLY_SCALE_AND_OFFSET, "Apply &Scale and Offset..."},
        {ID_REVISE_APPLY_TIME_SHIFT, "Apply &Time Shift..."},
        {ID_REVISE_OPTIMAL_TIME_OFFSET, "Opti&mal Time Offset..."},
        {ID_REVISE_RECONSTRUCT_SINGLE_DATASET, "&Reconstruct Single Dataset..."},
        {ID_REVISE_RECONSTRUCT_ACROSS_DATASETS, "R&econstruct Across Datasets..."},
        {ID_REVISE_SHEAR_MODEL, "S&hear Model..."},
        {ID_REVISE_VERTICAL_EXTRAPOLATION, "Vertical E&xtrapolation..."},
        {ID_REVISE_LONG_TERM_ADJUSTMENTS, "&Long Term Adjustments..."}}},
      {"F&lag",
       {{ID_FLAG_MANUALLY, "Flag &Manually..."},
        {ID_FLAG_BY_SCATTER_PLOT, "Flag By &Scatter Plot..."},
        {ID_FLAG_WITH_RULES, "Flag With &Rules..."},
        {ID_FLAG_TOWER_SHADING, "Flag Tower Shading..."},
        {ID_FLAG_ICING_EVENTS, "Flag &Icing Events"},
        {ID_FLAG_POWER_CURVE_VALIDITY, "&Power Curve Validity..."},
        {ID_FLAG_INSPECT_AND_REMOVE, "Inspect and Remove Flags..."},
        kSeparator,
        {ID_FLAG_DEFINE_FLAGS, "&Define Flags..."},
        {ID_FLAG_DEFINE_FAVORITE_FLAGS, "Define &Favorite Flags..."},
        {ID_FLAG_VIEW_FAVORITE_FLAG_RULES, "&View Favorite Flag Rules..."}}},
      {"&Analyze", AnalyzeMenuEntries()},
      {"&Tools",
       {{ID_TOOLS_STANDARD_ATMOSPHERE, "Standard &Atmosphere..."},
        {ID_TOOLS_EXTREME_WIND, "Extreme Wind..."},
        {ID_TOOLS_WIND_TURBINE_OUTPUT_ESTIMATOR, "Wind Turbine Output &Estimator..."},
        {ID_TOOLS_WIND_TURBINE_LIBRARY, "Wind Turbine Library..."},
        kSeparator,
        {ID_TOOLS_OPTIONS, "&Options..."}}},
      {"&Window", {{ID_WINDOW_CLOSE_ALL, "&Close All Windows"}}},
      {"&Help",
       {{ID_HELP_CONTENTS, "&Contents..."},
        {ID_HELP_INDEX, "&Index..."},
        {ID_HELP_DEBUG, "Debug"},
        kSeparator,
        {ID_APP_ABOUT, "&About Aeolyte..."}}},
  };
  return menus;
}

const std::vector<SToolbarButton>& GetMainToolbarButtons() {
  // Position decides the layout. Five zero entries split the 22 buttons into six groups, five of
  // four buttons and a last one of two.
  static const std::vector<SToolbarButton> buttons{
      {ID_FILE_NEW},
      {ID_FILE_OPEN},
      {ID_FILE_APPEND},
      {ID_FILE_SAVE},
      {0},
      {ID_VIEW_DATASET_HISTORY},
      {ID_REVISE_CONFIGURE_DATASET},
      {ID_REVISE_CALIBRATION},
      {ID_REVISE_VERTICAL_EXTRAPOLATION},
      {0},
      {ID_FLAG_MANUALLY},
      {ID_FLAG_BY_SCATTER_PLOT},
      {ID_FLAG_WITH_RULES},
      {ID_FLAG_TOWER_SHADING},
      {0},
      {ID_ANALYZE_TIME_SERIES},
      {ID_ANALYZE_WIND_ROSE},
      {ID_ANALYZE_HISTOGRAM},
      {ID_ANALYZE_DATA_COVERAGE},
      {0},
      {ID_ANALYZE_TURBULENCE},
      {ID_ANALYZE_WIND_SHEAR},
      {ID_ANALYZE_TOWER_DISTORTION},
      {ID_ANALYZE_INFLOW_ANGLE},
      {0},
      {ID_APP_ABOUT},
      {ID_HELP_CONTENTS},
  };
  return buttons;
}

// The print and edit commands have no handler in the main window: their
// keys are bound and do nothing while the commands are disabled, and a text
// field with the focus takes its own editing keys first.
const std::vector<SAccelerator>& GetMainAccelerators() {
  // A command may have several rows, one per key: undo, cut, copy and paste have two each, so a
  // reader of this table must collect keys by command and not keep just one. Rows that leave out
  // the third value get false; the F1 row alone sets it. Its command needs the ui:: prefix because
  // the using directive covers command_ids only.
  static const std::vector<SAccelerator> accelerators{
      {ID_FILE_NEW, "Ctrl+N"},     {ID_FILE_OPEN, "Ctrl+O"},    {ID_FILE_SAVE, "Ctrl+S"},
      {ID_FILE_PRINT, "Ctrl+P"},   {ID_EDIT_UNDO, "Ctrl+Z"},    {ID_EDIT_UNDO, "Alt+Backspace"},
      {ID_EDIT_CUT, "Ctrl+X"},     {ID_EDIT_CUT, "Shift+Del"},  {ID_EDIT_COPY, "Ctrl+C"},
      {ID_EDIT_COPY, "Ctrl+Ins"},  {ID_EDIT_PASTE, "Ctrl+V"},   {ID_EDIT_PASTE, "Shift+Ins"},
      {ID_NEXT_PANE, "F6"},        {ID_PREV_PANE, "Shift+F6"},  {ui::ID_HELP, "F1", true},
  };
  return accelerators;
}

// The debug command stands in the Help menu table for everyone, so code that shows a menu has to
// ask this for its entries. Restricting another command means adding a comparison here.
bool IsMasterOnlyCommand(int nCommandID) { return nCommandID == ID_ANALYZE_RATIOS || nCommandID == ID_HELP_DEBUG; }
