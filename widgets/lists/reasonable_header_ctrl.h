#pragma once
// The header of the grid framework's lists: items drawn on the button face
// with centred, shortened text, or one picture of the header's image list
// for a text made of the picture's number and "_"; and a height the owner
// forces on it (none: the header's own).

#include <QHeaderView>
#include <QPixmap>
#include <vector>

namespace ui {

class CReasonableHeaderCtrl : public QHeaderView {
 public:
  explicit CReasonableHeaderCtrl(QWidget* pParent = nullptr);

  // -1 leaves the header its own height; the header starts at 0, hidden
  // until its owner gives it a height.
  void SetForcedHeight(int nHeight);
  int GetForcedHeight() const { return m_nForcedHeight; }
  void SetImageList(std::vector<QPixmap> images) { m_images = std::move(images); }

  QSize sizeHint() const override;
  // A heading as the header draws it in a section of the width: each line
  // shortened on its own, so that a heading of several lines is whole
  // wherever each of its lines fits.
  QString GetShownText(const QString& text, int nWidth) const;

  // The text moves down by half of it.
  int m_nTextOffset = 2;

 protected:
  void paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const override;

 private:
  int m_nForcedHeight = 0;
  std::vector<QPixmap> m_images;
};

}  // namespace ui
