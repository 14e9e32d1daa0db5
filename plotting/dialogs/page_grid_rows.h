#pragma once
// The rows the plot pages are built of, on a grid of four columns unless
// told: a group heading across the page, and a caption with its edit.

class QGridLayout;
class QLineEdit;
class QWidget;

namespace plotting {

// The heading, for a page that hides it.
QWidget* AddHeading(QWidget& page, QGridLayout& layout, int nRow, const char* text, int nColumns = 4);
// The caption in the column, the edit beside it over `nSpan` columns.
QLineEdit* AddLabelledEdit(QWidget& page, QGridLayout& layout, int nRow, int nColumn, const char* caption, int nID,
                           int nSpan = 1);

}  // namespace plotting
