#pragma once
// The base of every analysis window of the Analyze menu: a filtered
// workbook window with a warning state of its own, a minimum size given in
// twips, and the graphical/tabular format switch.

#include <QPointer>
#include <QSize>
#include <string>

#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/utilities/text_fitted_rows.h"

class QRadioButton;

namespace ui {

// Controls of the format switch.
inline constexpr int IDC_FORMAT_GRAPHICAL = 5916;
inline constexpr int IDC_FORMAT_TABULAR = 5918;

// What a window tells the user beside its results.
class CWarningStatus {
 public:
  enum ELevel : int { NONE = 0, INFORMATION = 1, WARNING = 2, ERROR = 3 };

  virtual ~CWarningStatus() = default;

  // Shown only with a level and a text.
  bool IsVisible() const { return m_nLevel != NONE && !m_strText.empty(); }

  int m_nLevel = NONE;
  std::string m_strText;
};

class CDlgAnalyze : public CDlgWorkbookFiltered {
 public:
  // The window's m_nFormat values.
  enum EFormat : int { GRAPHICAL = 0, TABULAR = 1 };

  using CDlgWorkbookFiltered::CDlgWorkbookFiltered;

  int GetFormat() const { return m_nFormat; }

  const CWarningStatus& GetWarningStatus() const { return m_warningStatus; }

 protected:
  bool event(QEvent* pEvent) override;

  // With the all-datasets entry chosen, the panel's note names whose
  // column the filter reads and which of the datasets it leaves without a
  // step; no note otherwise (a window of one dataset, or one that notes
  // its own columns' reach over its results).
  void ShowFilterReachInPanel() override;
  // The datasets (IDs) that the window's results of all datasets found no
  // value of, which the note names beside those the filter leaves without
  // a step; none by default.
  virtual std::vector<std::string> GetDatasetsWithoutResult() const { return {}; }
  // The note of the grid the window's tables count their datasets on
  // where it is not a counted dataset's own: by default the one the filter
  // sets (DescribeCountingGrid).
  virtual std::string DescribeCountingGridOfTables(const aeolyx_engine_lib::CFilterCriteria& criteria) const;
  // The smallest size the window and its pane take: twips at the screen's
  // logical resolution, or wider where the left column needs it.
  void SetMinimumSizeInTwips(int nWidthTwips, int nHeightTwips);
  // Places the controls for the window's size, and again when the filter
  // panel needs another width; nothing by default.
  virtual void LayoutControls() {}
  // The left column's rows (m_leftColumn) widened to their texts and the
  // filter panel in its placeholder's place (a row of the column) as wide
  // as the panel needs, the column as wide as the wider of both. The
  // window's minimum width keeps the column and a least room beside it,
  // its minimum height the panel's last row. Answers the column's right edge (exclusive).
  int FitLeftColumn();
  // The "G" and "T" radio buttons, one group bound to m_nFormat, with their
  // pictures or their letters; a click reads the choice and calls
  // OnFormatChanged.
  void CreateFormatSwitch(bool bPictures);
  // The filter panel, once made, reaches down to the window's bottom.
  void ExtendFilterPanelToBottom();
  // Shows the graphical or the tabular element for m_nFormat, hides the
  // other; nothing is computed.
  virtual void OnFormatChanged() {}

  utilities::CTextFittedRows m_leftColumn;
  CWarningStatus m_warningStatus;
  int m_nFormat = GRAPHICAL;
  QRadioButton* m_pradGraphical = nullptr;
  QRadioButton* m_pradTabular = nullptr;

 private:
  QSize m_sizeTwipsMinimum;
  // Found once: the search through every control ran on each layout.
  QPointer<QWidget> m_pFoundFilterPlaceholder;
};

}  // namespace ui
