#pragma once
// A window that refuses a close (its title bar's close, Alt+F4, Escape)
// says why, in a box over it under its own title: a close that seems to do
// nothing reads as a window that hangs.

#include <string>

class QWidget;

namespace ui {

void SayWhyTheWindowStays(QWidget& window, const std::string& why);

}  // namespace ui
