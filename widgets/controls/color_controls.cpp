/*
 * Paints a button and a label over a background colour kept in the widget, and optionally outlines
 * them. The setters store the colour and repaint at once, and the paint handlers read it back:
 * they fill the background, let Qt draw the content over it and add the outline last, so that
 * nothing covers it. Two painters must not be active on one widget, so each is finished before the
 * next begins.
 */
#include "widgets/controls/color_controls.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {
namespace {

QColor ToQColor(platform::ColorRef color) {
  return {platform::GetRed(color), platform::GetGreen(color), platform::GetBlue(color)};
}

void DrawOutline(QWidget& widget, platform::ColorRef color) {
  QPainter painter(&widget);
  // Width 0 is a one pixel pen. The rectangle is drawn one pixel smaller because drawRect's right
  // and bottom lines fall at x + width and y + height: a widget 50 wide gets its lines at 0 and
  // 49.
  painter.setPen(QPen(ToQColor(color), 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
}

// Repaints now rather than on the next paint request.
void RepaintNow(QWidget& widget) {
  widget.update();
  widget.repaint();
}

}  // namespace

platform::ColorRef GetButtonFaceColor() {
  const QColor face = QApplication::palette().color(QPalette::Button);
  return platform::MakeColorRef(face.red(), face.green(), face.blue());
}

CColorButton::CColorButton(QWidget* pParent) : QPushButton(pParent), m_crBackground(GetButtonFaceColor()) {}

void CColorButton::SetBackgroundColor(platform::ColorRef color) {
  m_crBackground = color;
  RepaintNow(*this);
}

void CColorButton::SetCheckState(Qt::CheckState state) {
  m_bIndeterminate = state == Qt::PartiallyChecked;
  setChecked(state == Qt::Checked);
  // setChecked repaints only when the checked state changes. Going from unchecked to partially
  // checked does not change it, so the repaint is asked for here.
  update();
}

Qt::CheckState CColorButton::GetCheckState() const {
  if (m_bIndeterminate && !isChecked()) {
    return Qt::PartiallyChecked;
  }
  return isChecked() ? Qt::Checked : Qt::Unchecked;
}

// Qt calls this on a click. When it does nothing, the click is still signalled but the state stays
// for the owner to set.
void CColorButton::nextCheckState() {
  if (m_bAutomatic) {
    QPushButton::nextCheckState();
  }
}

void CColorButton::paintEvent(QPaintEvent* /*pEvent*/) {
  QStylePainter painter(this);
  painter.fillRect(rect(), ToQColor(m_crBackground));
  QStyleOptionButton option;
  initStyleOption(&option);
  option.palette.setColor(QPalette::Button, ToQColor(m_crBackground));
  option.palette.setColor(QPalette::Window, ToQColor(m_crBackground));
  // The face is the background colour: only the label and the box or
  // bevel are drawn over it.
  if (isCheckable()) {
    if (GetCheckState() == Qt::PartiallyChecked) {
      // initStyleOption has set either On or Off, which must go before the third state is put in.
      option.state &= ~(QStyle::State_On | QStyle::State_Off);
      option.state |= QStyle::State_NoChange;
    }
    painter.drawControl(QStyle::CE_CheckBox, option);
  } else {
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
  }
  painter.end();
  if (m_bFrame) {
    DrawOutline(*this, 0);
  }
}

CColorStatic::CColorStatic(QWidget* pParent) : QLabel(pParent), m_crBackground(GetButtonFaceColor()) {}

void CColorStatic::SetBackgroundColor(platform::ColorRef color) {
  m_crBackground = color;
  RepaintNow(*this);
}

void CColorStatic::SetTextColor(platform::ColorRef color) {
  m_crText = color;
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, ToQColor(color));
  setPalette(palette);
  RepaintNow(*this);
}

void CColorStatic::paintEvent(QPaintEvent* pEvent) {
  {
    // The block ends this painter before QLabel opens its own on the same widget.
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(m_crBackground));
  }
  QLabel::paintEvent(pEvent);
  if (m_bFrame) {
    DrawOutline(*this, m_crFrame);
  }
}

}  // namespace ui
