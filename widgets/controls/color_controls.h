#pragma once
// A push or check-box button and a static whose background is painted in
// a colour the owner chooses: the colour swatches of the settings dialogs
// and the labels of the combo-box lists. A colour change repaints at once.

#include <QLabel>
#include <QPushButton>

#include "platform/draw_context.h"

namespace ui {

// The system's button-face colour, the default background of both.
platform::ColorRef GetButtonFaceColor();

class CColorButton : public QPushButton {
 public:
  explicit CColorButton(QWidget* pParent = nullptr);

  void SetBackgroundColor(platform::ColorRef color);
  platform::ColorRef GetBackgroundColor() const { return m_crBackground; }
  // A checkable button's box may also show neither state (the boxes that
  // stand for a group, some of whose members are checked).
  void SetCheckState(Qt::CheckState state);
  Qt::CheckState GetCheckState() const;

  // A black outline around the client area.
  bool m_bFrame = false;
  // A checkable button changes its state when clicked; without, its owner
  // sets the state.
  bool m_bAutomatic = true;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void nextCheckState() override;

 private:
  platform::ColorRef m_crBackground;
  bool m_bIndeterminate = false;
};

class CColorStatic : public QLabel {
 public:
  explicit CColorStatic(QWidget* pParent = nullptr);

  void SetBackgroundColor(platform::ColorRef color);
  void SetTextColor(platform::ColorRef color);
  platform::ColorRef GetBackgroundColor() const { return m_crBackground; }
  platform::ColorRef GetTextColor() const { return m_crText; }

  // An outline in m_crFrame around the client area.
  bool m_bFrame = false;
  platform::ColorRef m_crFrame = 0;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  platform::ColorRef m_crBackground;
  platform::ColorRef m_crText = 0;
};

}  // namespace ui
