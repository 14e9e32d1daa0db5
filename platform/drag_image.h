#pragma once
// The picture that follows the mouse while the user drags something over a
// window, in the manner of the system the window code comes from: made from
// a picture and a hot spot, entered over a window at a point, moved with
// the mouse, left and ended. It never takes the mouse: the window under it
// keeps receiving the mouse's messages.

#include <QPixmap>
#include <QPoint>
#include <QPointer>

class QLabel;
class QWidget;

namespace platform {

class CDragImage {
 public:
  // The hot spot is the point of the picture that sits under the mouse.
  CDragImage(const QPixmap& picture, const QPoint& hotSpot);
  CDragImage(const CDragImage&) = delete;
  CDragImage& operator=(const CDragImage&) = delete;
  ~CDragImage();

  // Shows the picture over the window, its hot spot at the point (the
  // window's coordinates); one window at a time.
  void DragEnter(QWidget& window, const QPoint& point);
  void DragMove(const QPoint& point);
  // Hides the picture.
  void DragLeave();

  // Shown over a window: the picture's top-left corner there; none when
  // hidden.
  bool IsShown() const;
  QPoint GetPosition() const;

 private:
  QPixmap m_picture;
  QPoint m_ptHotSpot;
  QPointer<QLabel> m_pShown;
};

}  // namespace platform
