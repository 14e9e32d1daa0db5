#pragma once
// The etched separator line with an optional caption that stands in most
// dialogs and pages, and the drawing surface that turns what is drawn on
// it by quarter turns, through which a vertical line's caption is drawn.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRect>

#include <memory>

namespace ui {

// Collects drawing in an image of the (turned) target rectangle and, on
// Finish or destruction, draws it back onto the destination turned back by
// the same angle. The caller draws in turned coordinates, where the target
// rectangle is GetRotatedRect().
class cdxCRot90DC {
 public:
  cdxCRot90DC() = default;
  ~cdxCRot90DC();
  cdxCRot90DC(const cdxCRot90DC&) = delete;
  cdxCRot90DC& operator=(const cdxCRot90DC&) = delete;

  // False, staying inactive, when the rectangle lies outside the
  // destination's clip area. Angles are taken in whole quarter turns.
  bool Create(QPainter& destination, const QRect& rect, int angleDegrees);
  // Nothing while inactive or once finished.
  void Finish();

  bool IsActive() const { return m_pDC != nullptr; }
  int GetQuarterTurns() const { return m_nQuarterTurns; }
  const QRect& GetRotatedRect() const { return m_rectRotated; }
  const QRect& GetRotatedClipRect() const { return m_rectRotatedClip; }
  QPainter& Painter() { return *m_pPainter; }

  // The rectangle with each corner turned by the quarter turns, normalised.
  static QRect TurnRect(const QRect& rect, int quarterTurns);

 private:
  QPainter* m_pDC = nullptr;  // never owned
  QRect m_rectDest;
  QRect m_rectClip;
  int m_nQuarterTurns = 0;
  QRect m_rectRotated;
  QRect m_rectRotatedClip;
  QImage m_bitmap;
  std::unique_ptr<QPainter> m_pPainter;
  bool m_bFinished = true;
};

// Horizontal when lower than wide. The text is the caption; a leading "~"
// turns a vertical caption to read downwards instead of upwards.
class cdxCRotBevelLine : public QLabel {
 public:
  explicit cdxCRotBevelLine(QWidget* pParent = nullptr);

  struct SGeometry {
    QRect m_rectLine;     // the 2-pixel etched line
    QRect m_rectCaption;  // empty without a caption
    int m_nAngle;         // 0, 90 or 270
    QString m_strCaption; // with its pad text
  };
  // Where the line and the caption go for the control's size and text.
  // The caption's room is its text's width rounded up: a text of
  // fractional width in a room rounded down would be elided.
  SGeometry GetGeometry() const;
  // The caption as drawn: elided only where the control is too short.
  QString GetShownCaption() const;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;

 private:
  void DrawCaption(QPainter& painter, const QRect& rect, const QString& shown) const;
};

}  // namespace ui
