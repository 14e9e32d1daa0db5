#pragma once
// The numbers of the application's own commands and of its context menus.

inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_FILE_ADD_DATASETS = 32823;
// "Dock Menus", the one entry of the "Edit" context menu: the main frame's
// standard layout.
inline constexpr int ID_VIEW_DOCK_MENUS = 32895;

inline constexpr int kMenuEdit = 108;
inline constexpr int kMenuExplorer = 109;
inline constexpr int kMenuHashes = 110;
