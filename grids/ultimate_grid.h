#pragma once
// The grid control of the whole user interface: every table a window
// shows, editable or not, is one of these. It fixes the look of every grid
// (font, row height, colours), decides which cells may be edited, turns
// double clicks, typing and the Delete key into edits, keeps a tooltip per
// cell, reads numbers from cells, and offers the context menu with copy,
// paste and the text and HTML exports of the table.
//
// A host dialog installs its owner interface before creating the grid and
// hears of every edit through it and through the messages below, posted or
// sent to the grid's parent.

#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gridkit/ug_ctrl.h"
#include "platform/gridkit/ug_edit.h"
#include "platform/window_messages.h"
#include "widgets/controls/number_fields.h"

namespace ui {

// Posted for every cell changed by the user: wParam row, lParam column.
inline constexpr platform::WindowMessage WMU_GRID_CELL_CHANGED = platform::WM_USER + 75;
// Sent before a paste writes its first cell (wParam and lParam -1) and after
// it wrote its last (the row and column where it began).
inline constexpr platform::WindowMessage WMU_GRID_PASTE_STARTING = platform::WM_USER + 76;
inline constexpr platform::WindowMessage WMU_GRID_PASTE_FINISHED = platform::WM_USER + 77;

// Row colours of editable and read-only grids.
inline constexpr platform::ColorRef kEditableRowColor = platform::MakeColorRef(255, 255, 255);
inline constexpr platform::ColorRef kReadOnlyRowColor = platform::MakeColorRef(229, 229, 229);

// The context menu's commands.
enum EGridMenuCommand : int {
  GRID_CUT_SELECTION = 1000,
  GRID_COPY_SELECTION = 1001,
  GRID_COPY_TABLE = 1002,
  GRID_PASTE = 1003,
  GRID_EXPORT_TEXT = 1004,
  GRID_EXPORT_HTML = 1005,
  GRID_COPY_TABLE_TRANSPOSED = 1006,
  GRID_EXPORT_TRANSPOSED = 1007,
};

class CUltimateGrid : public platform::gridkit::CUGCtrl {
 public:
  // Cells with decimals that point to this show their number again with
  // exactly those decimals (commas of grouped texts removed first).
  class CNumberFormat final : public platform::gridkit::CUGDisplayFormat {
   public:
    QString GetDisplayText(const platform::gridkit::CUGCell& cell) const override;
  };

  struct SCellHint {
    int m_iCol;
    int m_iRow;
    QString m_strText;
  };

  explicit CUltimateGrid(QWidget* pParent = nullptr);
  ~CUltimateGrid() override;

  // Takes the place of the dialog's placeholder control of that number:
  // its parent, rectangle and number, with a border and a tab stop; the
  // placeholder goes. False, changing nothing, without such a control.
  bool AttachToDlgItem(QWidget& dialog, int nID);

  // Every row white when editable, light grey when not (once the grid has
  // its window).
  void SetEditable(bool bEditable);
  bool IsEditable() const { return m_bEditable; }
  // The exceptions to m_bEditable, first entry for a cell counting.
  void SetCellEditable(int col, int row, bool bEditable);

  // The cells of the column (-1: every data column without a rule of its
  // own) hold numbers: a typed or pasted text, or an emptied cell, that
  // breaks the rule is refused with a message naming the field and its
  // range, and no cell changes. Commas grouping digits are allowed.
  void SetNumberColumn(int col, const SNumberFieldRule& rule);
  // Null for a cell without a rule.
  const SNumberFieldRule* FindNumberRule(int col, int row) const;

  void SetRowBackColor(int row, platform::ColorRef color);
  // Data cells only.
  void ClearAllCells();
  // Rows 0 to rows-1 of the column (-1 for the row headings).
  void SetColumnAlignLeft(int col);
  void SetColumnAlignRight(int col);
  void SetTopHeadingRowHeights(int height);
  // The columns share the width the other data columns leave (less 2
  // pixels) in proportion to their widths, equally when those add up to 0;
  // the last takes the rest. 1, changing nothing, for an invalid range or
  // when no width is left; 0 otherwise.
  int FitColumnsToWidth(int firstCol, int lastCol);
  int FitColumnsToWidth(const std::vector<int>& cols);
  // Every data column not in m_aiFixedWidthColumns.
  int FitFlexibleColumnsToWidth();
  int GetTotalWidth() const;
  // Empty texts are ignored; longer ones are cut to 90 characters.
  void SetCellHint(int col, int row, const QString& text);
  const std::vector<SCellHint>& GetCellHints() const { return m_hints; }
  void ClearCellHints();

  virtual bool IsCellEmpty(int col, int row) const;
  virtual bool IsRowEmpty(int row) const;
  // The text without its commas read as a number from its start; 0 for an
  // empty cell or one that does not start with a number.
  virtual float GetCellFloat(int col, int row) const;
  virtual double GetCellDouble(int col, int row) const;
  virtual int GetCellInt(int col, int row) const;
  // Empties every selected cell and reports each once.
  virtual void ClearSelectedCells();

  // ---- Text and HTML forms of the table ------------------------------------
  // Every cell from the top heading row and the leftmost row-heading column
  // on, columns of 1 pixel or less left out: tabs between cells, line feeds
  // between lines, none at the end, no quoting. Transposed, each column is
  // a line.
  QString GetTableText(bool bTransposed) const;
  // 0, or 1 when the clipboard cannot be used.
  int CopyTableToClipboard(bool bTransposed);
  // Ask for a file, then write the text (or HTML page) in UTF-8 with
  // carriage return and line feed line ends.
  virtual void ExportTableAsText(bool bTransposed);
  virtual void ExportTableAsHTML(bool bTransposed);
  // The plain page of the table, every text escaped.
  virtual std::string GetTableHTML(bool bTransposed) const;

 public:
  // The kit's notifications.
  void OnSetup() override;
  void OnDClicked(int col, int row) override;
  void OnKeyDown(int key, Qt::KeyboardModifiers modifiers, bool& processed) override;
  void OnCharDown(char32_t character, const QString& text, bool processed) override;
  bool OnEditStart(int col, int row, platform::gridkit::CUGEdit*& pEdit) override;
  bool OnEditFinish(int col, int row, const QString& text, bool bCancelled) override;
  bool OnCanPasteText(int col, int row, const QString& text) override;
  bool OnCanEdit(int col, int row) const override;
  bool OnHint(int col, int row, QString& text) override;
  bool OnMenuStart(int col, int row, platform::gridkit::EUGSection section) override;
  void OnMenuCommand(int col, int row, platform::gridkit::EUGSection section, int command) override;
  void OnCellTextChanged(int col, int row) override;
  void OnPasteStarting() override;
  void OnPasteFinished(int col, int row) override;
  void OnCurrentCellChanged(int col, int row) override;
  void OnSelectionChanged() override;
  void OnViewMoved() override;
  void OnSize(int width, int height) override;

 protected:
  // The cell-changed path: message to the parent, then the owner.
  void ReportCellChanged(int row, int col);
  // The menu's selection commands (Cut and Paste only over an editable
  // selection), with the table commands and separators when asked.
  void BuildMenu(bool bTableCommands);
  // Whether the text may go into the cell; a text that breaks the cell's
  // number rule gets its message.
  bool AcceptsCellText(int col, int row, const QString& text);
  // The generic form of one cell of the HTML page.
  std::string GetCellHTML(int col, int row) const;
  // Writes the text to a file the user chooses (nothing when cancelled);
  // a file that cannot be opened gets a warning.
  void ExportText(const std::string& text, const char* defaultExtension, const char* filter);

 public:
  bool m_bEditable = false;
  int m_iDefaultRowHeight = 17;
  // Columns FitFlexibleColumnsToWidth leaves alone; -1 is the row headings.
  std::vector<int> m_aiFixedWidthColumns;
  int m_iFont = -1;  // the default font's index
  CNumberFormat m_numberFormat;
  platform::gridkit::CUGEdit m_editRightAligned;
  platform::gridkit::CUGEdit m_editLeftAligned;
  std::vector<int> m_aiEditableColumns;
  std::vector<int> m_aiEditableRows;
  std::vector<bool> m_abEditable;
  std::unordered_map<int, SNumberFieldRule> m_mapNumberRules;  // by column, -1 every column

 private:
  std::vector<int> VisibleColumns() const;

  std::vector<SCellHint> m_hints;
  std::unordered_map<std::uint64_t, std::size_t> m_hintIndex;
};

}  // namespace ui
