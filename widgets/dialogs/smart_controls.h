#pragma once
// Small helpers of the dialogs: a tooltip attacher, the program's font and
// a tab bar that draws its tabs itself.

#include <QTabBar>

#include <string>

#include "platform/draw_context.h"

class QFont;

namespace ui {

// Repaints the part of the window that the control covers, the control
// included; nothing for a null control.
void InvalidateControlArea(QWidget& window, QWidget* pControl);

// Attaches tips to the controls of its dialog.
class CSmartToolTipCtrl {
 public:
  // Shows the text when the pointer rests on the control; false without a
  // control.
  bool AddTool(QWidget* pControl, const std::string& text);
};

// The program's dialog face at a character height in pixels, bold or
// normal, turned by an angle in degrees (counter-clockwise).
class CSmartFont {
 public:
  CSmartFont(int nPixelHeight, bool bBold, int nAngleDegrees);

  const platform::SFont& GetFont() const { return m_font; }
  // For a widget; the angle is the drawer's to apply (GetFont()).
  QFont ToQFont() const;

 private:
  platform::SFont m_font;
};

// A tab bar that draws its tabs in the button-face colour with the menu
// font, the selected tab's text raised by the edge height.
class CSmartTabCtrl : public QTabBar {
 public:
  explicit CSmartTabCtrl(QWidget* pParent = nullptr);

  // How far the selected tab's text stands above the others.
  static constexpr int kEdgeHeight = 2;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
};

}  // namespace ui
