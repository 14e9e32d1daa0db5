#pragma once
// A dialog painted over a background picture, the white label without a
// background that sits on such pictures, and the check box whose caption is
// an etched line carrying its text (the headings of the triple plot's
// legend).

#include <QCheckBox>
#include <QImage>

#include "widgets/controls/smart_static.h"
#include "widgets/legacy_smart_dialog.h"

class CBDialog : public ui::CLegacySmartDialog {
 public:
  enum EBackgroundMode { BACKGROUND_TILE = 0, BACKGROUND_CENTER = 1, BACKGROUND_STRETCH = 2 };

  explicit CBDialog(int nTemplateID);

  // No picture (the default) leaves the dialog's own background.
  void SetBackground(const QImage& picture, EBackgroundMode eMode);

  // Where a centred picture of that size lands in a client area of that
  // size: centred, but never left of or above the corner.
  static QPoint CenteredOrigin(QSize picture, QSize client);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  QImage m_imgBackground;
  EBackgroundMode m_eMode = BACKGROUND_TILE;
};

class CTransparentStatic : public CSmartStatic {
 public:
  explicit CTransparentStatic(QWidget* pParent = nullptr);
};

namespace ui {
class cdxCRotBevelLine;
}

class CBevelLineButton : public QCheckBox {
 public:
  explicit CBevelLineButton(QWidget* pParent = nullptr);

  // The text goes onto the line; the box itself has none.
  void SetCaption(const std::string& text);
  std::string GetCaption() const;
  ui::cdxCRotBevelLine* GetLine() const { return m_pLine; }

 protected:
  // The whole control answers clicks, the line as well as the box.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void resizeEvent(QResizeEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;

 private:
  ui::cdxCRotBevelLine* m_pLine;  // a child of the box
};
