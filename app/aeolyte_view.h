#pragma once
// The program's one view, the workbook explorer in the middle of the main
// window: the list of the workbook's datasets under the explorer's
// toolbar. The user ticks datasets on and off (with Shift every dataset of
// the same type), moves them with the toolbar or by dragging rows, removes
// them after a question, and duplicates them. The list refills on the
// dataset-list message the main frame relays, keeping the selected dataset
// selected; the toolbar follows the selection.

#include <QPoint>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_messages.h"

class CAeolyteDoc;
class CMainFrame;
class CWExplorerToolBar;

namespace platform {
class CDragImage;
}

namespace ui {
class CListCtrlDatasets;
}

// The view's form, which names its help topic, and the explorer list's
// control number in it.
inline constexpr int IDD_AEOLYX_FORM = 777;
inline constexpr int IDC_DATASET_LIST = 5362;

class CAeolyteView final : public QWidget {
 public:
  CAeolyteView(CAeolyteDoc& document, QWidget* pParent);
  ~CAeolyteView() override;

  CAeolyteDoc& GetDocument() const { return m_document; }
  ui::CListCtrlDatasets& GetDatasetList() const { return *m_pListDatasets; }
  CWExplorerToolBar& GetExplorerToolBar() const { return *m_pExplorerToolBar; }

  // The first call sets the explorer up; later ones (a new or reopened
  // workbook) only repaint: the dataset-list message brings the list up to
  // date.
  void OnInitialUpdate();
  // The list under the toolbar, over the view's width, leaving a strip as
  // high as the toolbar below it.
  void LayOutExplorer();
  // The buttons as the list's selection allows; Add Dataset always.
  void UpdateExplorerToolBar();
  // The two refresh messages; both answer 0.
  platform::LRESULT OnRefresh();
  platform::LRESULT OnDatasetListChanged();
  // The dragged rows' datasets go together to the place of the row's
  // dataset; the list is refilled after, whatever the move did.
  void DropDraggedDatasets(int nDropItem);
  // File > Append: the dataset (asked for when the workbook holds more
  // than one), then the files to append to it.
  void OnFileAppend();
  // File > Open with Wizard: one file through the import wizard, shown even
  // when detection succeeds, into the workbook as new datasets.
  void OnFileOpenWithWizard();

 protected:
  bool event(QEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  // The application's context menu "Edit" where the user asked for it;
  // its one entry docks the bars and panes as they first were.
  void contextMenuEvent(QContextMenuEvent* pEvent) override;

 private:
  // A row's box was ticked or cleared: the dataset (with Shift every
  // dataset of its type) takes the box's state.
  void OnCheckChanged(int nRow, bool bChecked);
  void OnBeginDrag(int nRow, const QPoint& point);
  void OnDragMove(const QPoint& point);
  void OnDragRelease();

  void OnAddDataset();
  void OnRemoveDatasets();
  void OnMoveDataset(bool bUp);
  void OnDuplicateDatasets();
  void OnAppendToDataset();
  // The configuration dialog on the first selected dataset; after OK the
  // lists follow its changes.
  void OnConfigureDataset();

  CMainFrame* GetMainFrame() const;
  void PostRefresh() const;
  void PostDatasetListChanged() const;
  std::string GetFirstSelectedID() const;

  CAeolyteDoc& m_document;
  bool m_bInitialised = false;
  // The view rewrites the list itself: its notifications are not the
  // user's.
  bool m_bUpdatingList = false;
  ui::CListCtrlDatasets* m_pListDatasets = nullptr;
  CWExplorerToolBar* m_pExplorerToolBar = nullptr;
  // A drag of rows: the row it began on, the row it would drop on (-1
  // none), the rows selected when it began and the picture that follows
  // the mouse.
  bool m_bDragging = false;
  int m_nDragStartItem = -1;
  int m_nDropItem = -1;
  std::unique_ptr<platform::CDragImage> m_pDragImage;
  QPoint m_ptDragHotSpot{0, 0};
  std::vector<int> m_draggedItems;
};
