#pragma once
// The lists of the program's dialogs that need an owner-drawn header of
// adjustable height (headings over several lines): the header of the grid
// framework, a fixed set of styles, and wheel scrolling by lines.

#include "widgets/lists/colored_mediocre_list_ctrl.h"
#include "widgets/lists/reasonable_header_ctrl.h"

namespace ui {

// The grid framework's header, at its own height until the list sets one.
class CSmartHeaderCtrl : public CReasonableHeaderCtrl {
 public:
  explicit CSmartHeaderCtrl(QWidget* pParent = nullptr);
};

class CSmartListCtrl : public CTTMediocreListCtrl {
 public:
  explicit CSmartListCtrl(QWidget* pParent = nullptr);

  // Called once the columns are in: the header as high as `nHeadingLines`
  // lines of heading text (24 pixels without a column), check boxes when
  // asked.
  void SetupHeaderAndStyles(int nHeadingLines, bool bCheckBoxes);

  CSmartHeaderCtrl& GetHeaderCtrl() const { return *m_pHeader; }

 protected:
  // Three lines per notch of the wheel, posted to the list, besides the
  // list's own scrolling.
  void wheelEvent(QWheelEvent* pEvent) override;

 private:
  CSmartHeaderCtrl* m_pHeader;
};

}  // namespace ui
