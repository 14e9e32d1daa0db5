#pragma once
// The rows of radio buttons on the channel pages: a caption, one button
// for each value 0, 1, ... of a property, and the box that applies the
// value to every channel.

#include <QButtonGroup>

#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace plotting {

// The caption in column 2, the buttons over columns 3 to 6, the box in 7.
void AddButtonRow(QWidget& page, QGridLayout& layout, int nRow, const char* caption, const std::vector<int>& anIDs,
                  const std::vector<const char*>& texts, int nApplyAllID, QLabel*& pLabel, QCheckBox*& pApplyAll,
                  QButtonGroup& group);
void EnableButtonRow(QLabel* pLabel, QButtonGroup& group, QCheckBox* pApplyAll, bool bEnabled);

// The style rows the curvilinear and rose channel pages share: the page's
// own style row, then the line width, line pattern, marker type and
// marker size rows.
struct SChannelStyleRows {
  QButtonGroup style;
  QButtonGroup width;
  QButtonGroup pattern;
  QButtonGroup markerType;
  QButtonGroup markerSize;
  QLabel* pStyleLabel = nullptr;
  QLabel* pWidthLabel = nullptr;
  QLabel* pPatternLabel = nullptr;
  QLabel* pMarkerTypeLabel = nullptr;
  QLabel* pMarkerSizeLabel = nullptr;
  QCheckBox* pStyleAll = nullptr;
  QCheckBox* pWidthAll = nullptr;
  QCheckBox* pPatternAll = nullptr;
  QCheckBox* pMarkerTypeAll = nullptr;
  QCheckBox* pMarkerSizeAll = nullptr;
};

// The style row in layout row 4 with its apply-to-all box 1770, the other
// four in rows 5 to 8.
void AddChannelStyleRows(QWidget& page, QGridLayout& layout, const char* styleCaption, const std::vector<int>& anStyleIDs,
                         const std::vector<const char*>& styleTexts, SChannelStyleRows& rows);

}  // namespace plotting
