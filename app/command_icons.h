#pragma once
// The pictures of the main toolbar's commands and of the Analyze menu, which
// every menu entry of such a command shows too. Each is an SVG drawing of our own, compiled into the program and
// rendered at every size a toolbar or menu asks for; New, Open, Save and Help
// take the desktop theme's picture where the theme has one.

class QIcon;

// The command's picture; a null icon for a command that has none.
QIcon GetCommandIcon(int nCommandID);
