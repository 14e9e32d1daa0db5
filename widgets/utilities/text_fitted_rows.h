#pragma once
// Controls placed from fixed rectangles, widened to their texts: a
// rectangle chosen for one font cuts a text in a wider one, so each
// control takes at least the width its text needs in its own font, and
// what stands right of it moves on by as much.

#include <memory>
#include <vector>

class QWidget;

namespace utilities {

// The width at which the control shows its text whole: a combo box's
// widest item (with its icon) in its edit field, an edit's text with its
// cursor inside its frame, a label's, a button's or a spin box's (a date
// picker's) size hint; 0 for a control without a text of its own.
int GetWidthForText(const QWidget& control);

class CTextFittedRows {
 public:
  // One row from left to right. A cell is a column of controls that stand
  // under each other (in this row or in others); the controls' present
  // rectangles are their template. A row that keeps its width ends where
  // its texts need, though it reaches the template's right edge.
  void AddRow(const std::vector<std::vector<QWidget*>>& cells, bool bStretchToRightEdge = true);

  // Places every row on its template, each control as wide as its text
  // needs or its template, whichever is wider, each cell moved right by the
  // growth of the cells before it. A row that ends near the template's
  // right edge keeps its distance to the new edge: the widest row's or
  // nRight, whichever lies further. Answers the widest row's right edge
  // (exclusive) before any row is stretched to nRight. Only x and widths
  // change. A fit that finds every text's width, nRight and every control
  // where the last fit left them places nothing again.
  int Fit(int nRight = 0);

 private:
  // A control's text width at the last fit, with what it was measured
  // from (text_fitted_rows.cpp).
  struct SMeasured;
  // What a control's text width is measured as.
  enum EKind { COMBO, EDIT, LABEL, BUTTON, SPIN_BOX, OTHER };
  struct SControl {
    QWidget* m_pControl;
    int m_nX;
    int m_nWidth;
    EKind m_eKind;
    std::shared_ptr<SMeasured> m_pMeasured;
  };
  using Cell = std::vector<SControl>;
  struct SRow {
    std::vector<Cell> m_cells;
    bool m_bStretch;
  };
  // The text's width, measured again only where what it depends on changed.
  static int GetTextWidth(const SControl& control);
  static EKind KindOf(const QWidget& control);
  // Whether the texts, nRight and the controls' places are the last fit's.
  bool IsLastFitStanding(int nRight) const;

  std::vector<SRow> m_rows;
  int m_nLastRight = -1;
  int m_nLastWidest = 0;
};

}  // namespace utilities
