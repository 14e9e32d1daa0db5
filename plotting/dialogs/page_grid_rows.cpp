/*
 * Adds headings and captioned edits to a page's grid; the page is the widgets' parent and so
 * deletes them.
 */
#include "plotting/dialogs/page_grid_rows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "plotting/dialogs/page_field_exchange.h"
#include "widgets/controls/rot_bevel_line.h"

namespace plotting {

QWidget* AddHeading(QWidget& page, QGridLayout& layout, int nRow, const char* text, int nColumns) {
  auto* pHeading = new ui::cdxCRotBevelLine(&page);
  pHeading->setText(QString::fromUtf8(text));
  layout.addWidget(pHeading, nRow, 0, 1, nColumns);
  return pHeading;
}

QLineEdit* AddLabelledEdit(QWidget& page, QGridLayout& layout, int nRow, int nColumn, const char* caption, int nID,
                           int nSpan) {
  layout.addWidget(new QLabel(QString::fromUtf8(caption), &page), nRow, nColumn);
  auto* pEdit = Numbered(new QLineEdit(&page), nID);
  // The pair takes nSpan + 1 columns: from column 2 with a span of 1, the caption is in 2 and the
  // edit in 3.
  layout.addWidget(pEdit, nRow, nColumn + 1, 1, nSpan);
  return pEdit;
}

}  // namespace plotting
