/*
 * Builds rows of radio buttons on a page's grid and greys each row as a unit. A button's position
 * in its row is its id in the QButtonGroup and so the property value it stands for; the control
 * number serves only to identify the widget. The labels and apply-to-all boxes go back to the
 * caller through reference parameters, which AddChannelStyleRows points at the members of one
 * struct.
 */
#include "plotting/dialogs/page_button_rows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

#include "plotting/dialogs/page_field_exchange.h"

namespace plotting {

// The loop is bounded by anIDs alone, so texts needs at least as many entries, in the same order.
void AddButtonRow(QWidget& page, QGridLayout& layout, int nRow, const char* caption, const std::vector<int>& anIDs,
                  const std::vector<const char*>& texts, int nApplyAllID, QLabel*& pLabel, QCheckBox*& pApplyAll,
                  QButtonGroup& group) {
  pLabel = new QLabel(QString::fromUtf8(caption), &page);
  layout.addWidget(pLabel, nRow, 2);
  // The captions are never cut; the buttons pack to the left.
  layout.setColumnMinimumWidth(2, std::max(layout.columnMinimumWidth(2), pLabel->sizeHint().width()));
  auto* pRow = new QHBoxLayout;
  pRow->setSpacing(2);
  for (std::size_t n = 0; n < anIDs.size(); ++n) {
    auto* pButton = Numbered(new QRadioButton(QString::fromUtf8(texts[n]), &page), anIDs[n]);
    // The explicit id is the value: in the line width row the button "3" gets id 3 and control
    // number 6030.
    group.addButton(pButton, static_cast<int>(n));
    pRow->addWidget(pButton);
  }
  pRow->addStretch(1);
  layout.addLayout(pRow, nRow, 3, 1, 4);
  pApplyAll = Numbered(new QCheckBox(&page), nApplyAllID);
  layout.addWidget(pApplyAll, nRow, 7);
}

void EnableButtonRow(QLabel* pLabel, QButtonGroup& group, QCheckBox* pApplyAll, bool bEnabled) {
  pLabel->setEnabled(bEnabled);
  for (QAbstractButton* pButton : group.buttons()) {
    pButton->setEnabled(bEnabled);
  }
  pApplyAll->setEnabled(bEnabled);
}

void AddChannelStyleRows(QWidget& page, QGridLayout& layout, const char* styleCaption, const std::vector<int>& anStyleIDs,
                         const std::vector<const char*>& styleTexts, SChannelStyleRows& rows) {
  AddButtonRow(page, layout, 4, styleCaption, anStyleIDs, styleTexts, 1770, rows.pStyleLabel, rows.pStyleAll, rows.style);
  AddButtonRow(page, layout, 5, "Line width", {6024, 6026, 6028, 6030, 6032, 6034}, {"0", "1", "2", "3", "4", "5"}, 1772,
               rows.pWidthLabel, rows.pWidthAll, rows.width);
  AddButtonRow(page, layout, 6, "Line pattern", {6178, 6170, 6176, 6172, 6174},
               {"\u2500\u2500\u2500", "\u2012 \u2012", "\u00B7\u00B7\u00B7", "\u2012\u00B7\u2012", "\u2012\u00B7\u00B7"}, 1776, rows.pPatternLabel, rows.pPatternAll,
               rows.pattern);
  // List order sets the value, not the size of the number: 6092 stands for value 0 and 6088 for
  // value 1, so sorting the list would change what each button means.
  AddButtonRow(page, layout, 7, "Marker type", {6092, 6088, 6096, 6100, 6090, 6086, 6094, 6098, 6102},
               {"\u25C6", "\u25CF", "\u25A0", "\u25B2", "\u25C7", "\u25CB", "\u25A1", "\u25B3", "\u00D7"}, 1774,
               rows.pMarkerTypeLabel, rows.pMarkerTypeAll, rows.markerType);
  // Captions here start at 1 but values at 0: the button "1" stands for value 0 and "8" for value
  // 7.
  AddButtonRow(page, layout, 8, "Marker size", {6266, 6268, 6270, 6272, 6274, 6276, 6278, 6280},
               {"1", "2", "3", "4", "5", "6", "7", "8"}, 1778, rows.pMarkerSizeLabel, rows.pMarkerSizeAll,
               rows.markerSize);
}

}  // namespace plotting
