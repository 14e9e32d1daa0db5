#pragma once
// A dialog painted over a background picture, and the white label without
// a background that sits on such pictures.

#include <QImage>

#include "ui/common/controls/smart_static.h"
#include "ui/common/legacy_smart_dialog.h"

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
