#pragma once
// A band over the area of two panes, one above the other, whose boundary
// the user drags with the mouse. It places both panes itself, keeps the
// lower pane's height when the area is resized, and remembers that height
// in the profile (section "splt\init_h" and the splitter's number, entry
// "HorizSplitPos") from one run to the next. While the boundary is dragged
// only a ghost bar moves; Escape gives the drag up.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <string>

class QRubberBand;

namespace ui {

class CSSplitter : public QWidget {
 public:
  // The number names the splitter in the profile.
  explicit CSSplitter(int nID, QWidget* pParent = nullptr);
  // Keeps the lower pane's height for the next run.
  ~CSSplitter() override;

  // Not owned; a null pane is not moved. Reads the remembered height (half
  // the area the first time) and places both.
  void SetPanes(QWidget* pTopPane, QWidget* pBottomPane);
  // The boundary at y, in the splitter's coordinates, not clamped.
  void SetSplit(int y);
  // The lower pane's height into the profile (nothing while it has none).
  void SaveSplit() const;

  const QRect& GetTopRect() const { return m_rectTop; }
  const QRect& GetBottomRect() const { return m_rectBottom; }
  bool IsDragging() const { return m_bDragging; }
  bool IsGhostShown() const;
  int GetBottomHeight() const { return m_nBottomHeight; }

  int m_nMinTop = 80;
  int m_nMinBottom = 0;
  int m_nBarWidth = 3;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;

 private:
  std::string ProfileSection() const;
  int Clamp(int y) const;
  void MoveGhost(int y);
  void EndDrag();
  void PlacePane(QWidget* pPane, const QRect& rect) const;

  int m_nID;
  QWidget* m_pTopPane = nullptr;
  QWidget* m_pBottomPane = nullptr;
  int m_nBottomHeight = 0;
  QRect m_rectTop;
  QRect m_rectBottom;
  QRect m_rectBar;
  bool m_bDragging = false;
  QPointer<QWidget> m_pPrevFocus;
  QRubberBand* m_pGhost;
};

}  // namespace ui
