#pragma once
// What the main window's menu bar, main toolbar and accelerators hold, in
// order. The frame turns each command into one action, shared by the menu,
// the toolbar and the accelerator, and enables it while a handler serves it.

#include <vector>

// A command of a menu; command 0 is a separator and kRecentFilesEntry the
// place of the recent files.
struct SMenuEntry {
  int m_nCommandID;
  const char* m_szText = "";
};
inline constexpr int kRecentFilesEntry = -1;

struct SMenu {
  const char* m_szTitle;
  std::vector<SMenuEntry> m_entries;
};

// A button of the main toolbar (its picture: app/command_icons.h); command
// 0 is a separator.
struct SToolbarButton {
  int m_nCommandID;
};

struct SAccelerator {
  int m_nCommandID;
  // In the form of Qt's key sequences ("Ctrl+N").
  const char* m_szKeys;
  // Only while the focus is in the view: the pane windows answer the same
  // keys with help of their own.
  bool m_bInViewOnly = false;
};

const std::vector<SMenu>& GetMainMenus();
const std::vector<SToolbarButton>& GetMainToolbarButtons();
const std::vector<SAccelerator>& GetMainAccelerators();

// The commands offered only to the program's own staff (the profile value
// Settings/Master is 1); for everyone else they are taken out of their menu
// each time it is shown.
bool IsMasterOnlyCommand(int nCommandID);
