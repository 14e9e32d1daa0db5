/*
 * Adds editing rules, column fitting, hints, number parsing and change reports to the kit's grid.
 * Cells hold text throughout; numbers are parsed from it on demand, and commas are dropped before
 * parsing or checking. A finished edit, a paste and the Delete key all ask the same rule check
 * before a text is changed. Changes then go out twice, as a message to the parent window and as a
 * call to the owner, if there is one. Data cells count from 0 while headings have negative columns
 * and rows, which several methods rely on to leave headings alone.
 */
#include "grids/ultimate_grid.h"

#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ui {

namespace {

constexpr int kMaxHintLength = 90;
constexpr int kEditMargin = 4;

// The column fills the upper 32 bits and the row the lower. Casting through 32 unsigned bits first
// keeps a negative row from spreading ones over the column: column 2, row -1 gives
// 0x00000002FFFFFFFF.
std::uint64_t HintKey(int col, int row) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) | static_cast<std::uint32_t>(row);
}

// The cell's text without commas and leading blanks, as plain characters.
std::string NumberText(const QString& text) {
  QString plain = text;
  // Commas only group digits here, so 1,234.5 becomes 1234.5 and 1,5 becomes 15.
  plain.remove(QLatin1Char(','));
  std::string bytes = plain.trimmed().toStdString();
  // std::from_chars accepts no leading plus sign, so +5 would not parse with it left in.
  if (!bytes.empty() && bytes.front() == '+') {
    bytes.erase(0, 1);
  }
  return bytes;
}

}  // namespace

QString CUltimateGrid::CNumberFormat::GetDisplayText(const platform::gridkit::CUGCell& cell) const {
  const QString& text = cell.GetText();
  if (text.isEmpty()) {
    return text;
  }
  const std::string number = NumberText(text);
  double value = 0.0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return QString::asprintf("%1.*f", cell.GetNumberDecimals(), value);
}

CUltimateGrid::CUltimateGrid(QWidget* pParent)
    : CUGCtrl(pParent),
      m_editRightAligned(*this, Qt::AlignRight, kEditMargin),
      m_editLeftAligned(*this, Qt::AlignLeft, kEditMargin) {
  SetSuppressFrameLines(true);
}

// Puts the grid in the place of a placeholder control, taking over its parent, geometry and ID.
// The placeholder is deleted, so pointers to it must not be used afterwards. Returns false and
// changes nothing if the dialog has no such control.
bool CUltimateGrid::AttachToDlgItem(QWidget& dialog, int nID) {
  QWidget* pPlaceholder = FindControl(dialog, nID);
  // After a first call the ID belongs to the grid itself, and going on would delete the grid.
  if (pPlaceholder == nullptr || pPlaceholder == this) {
    return false;
  }
  // Qt hides a widget when its parent changes, which is why show() follows at the end.
  setParent(pPlaceholder->parentWidget());
  setGeometry(pPlaceholder->geometry());
  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::StrongFocus);
  delete pPlaceholder;
  SetControlID(*this, nID);
  show();
  return true;
}

// An edit still open is dropped: its owner may be gone already, and the
// editors go before the kit's part of the grid.
CUltimateGrid::~CUltimateGrid() { FinishEdit(true); }

void CUltimateGrid::OnSetup() {
  SetDefaultEditor(&m_editLeftAligned);
  m_iFont = AddFont({QStringLiteral("MS Shell Dlg 2"), 13, 400, 0});
  SetDefaultFont(m_iFont);
  SetDefaultRowHeight(m_iDefaultRowHeight);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  SetMultiSelectMode(true);
  ClearSelections();
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  if (extent <= 1024) {
    SetVScrollWidth(extent);
    SetHScrollHeight(extent);
  }
  EnableMenu(true);
}

// ---- Editability and look -------------------------------------------------------

void CUltimateGrid::SetEditable(bool bEditable) {
  m_bEditable = bEditable;
  if (!HasWindow()) {
    return;
  }
  // Overwrites the colours of all data rows present, so a caller's own row colours have to be set
  // after it. Rows added later need another call.
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    SetRowBackColor(row, bEditable ? kEditableRowColor : kReadOnlyRowColor);
  }
  RedrawAll();
}

void CUltimateGrid::SetNumberColumn(int col, const SNumberFieldRule& rule) { m_mapNumberRules[col] = rule; }

// A column's own rule comes before the one stored under -1, which serves the columns without a
// rule. Headings have no rule, so the -1 key can't be mistaken for the row heading.
const SNumberFieldRule* CUltimateGrid::FindNumberRule(int col, int row) const {
  if (col < 0 || row < 0) {
    return nullptr;
  }
  auto found = m_mapNumberRules.find(col);
  if (found == m_mapNumberRules.end()) {
    found = m_mapNumberRules.find(-1);
  }
  return found != m_mapNumberRules.end() ? &found->second : nullptr;
}

bool CUltimateGrid::AcceptsCellText(int col, int row, const QString& text) {
  const SNumberFieldRule* pRule = FindNumberRule(col, row);
  QString plain = text;
  plain.remove(QLatin1Char(','));
  if (pRule == nullptr || KeepsNumberFieldRule(plain, *pRule)) {
    return true;
  }
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    platform::SMessageBoxRequest box;
    box.pParent = this;
    box.strText = DescribeNumberFieldRule(*pRule).toStdString();
    box.eIcon = platform::EMessageBoxIcon::Warning;
    pPrompts->ShowMessageBox(box);
  }
  return false;
}

bool CUltimateGrid::OnEditFinish(int col, int row, const QString& text, bool bCancelled) {
  // The order matters, since the last check can open a message box. A cancelled or unchanged edit
  // never gets that far, so a cell whose present text breaks the rule can still be left.
  return bCancelled || GetText(col, row) == text || AcceptsCellText(col, row, text);
}

bool CUltimateGrid::OnCanPasteText(int col, int row, const QString& text) { return AcceptsCellText(col, row, text); }

void CUltimateGrid::SetCellEditable(int col, int row, bool bEditable) {
  m_aiEditableColumns.push_back(col);
  m_aiEditableRows.push_back(row);
  m_abEditable.push_back(bEditable);
}

// Entries made by SetCellEditable win over m_bEditable. The three lists run in parallel, and the
// first entry for the cell decides.
bool CUltimateGrid::OnCanEdit(int col, int row) const {
  for (std::size_t k = 0; k < m_aiEditableColumns.size() && k < m_aiEditableRows.size() && k < m_abEditable.size();
       ++k) {
    if (m_aiEditableColumns[k] == col && m_aiEditableRows[k] == row) {
      return m_abEditable[k];
    }
  }
  return m_bEditable;
}

void CUltimateGrid::SetRowBackColor(int row, platform::ColorRef color) {
  for (int col = 0; col < GetNumberOfColumns(); ++col) {
    SetBackColor(col, row, color);
  }
}

void CUltimateGrid::ClearAllCells() { ClearAllTexts(); }

void CUltimateGrid::SetColumnAlignLeft(int col) {
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    SetAlignment(col, row, platform::gridkit::UG_ALIGNLEFT);
  }
}

void CUltimateGrid::SetColumnAlignRight(int col) {
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    SetAlignment(col, row, platform::gridkit::UG_ALIGNRIGHT);
  }
}

void CUltimateGrid::SetTopHeadingRowHeights(int height) {
  for (int row = -GetNumberOfHeadingRows(); row < 0; ++row) {
    SetRowHeight(row, height);
  }
  AdjustComponentSizes();
}

int CUltimateGrid::FitColumnsToWidth(int firstCol, int lastCol) {
  if (lastCol < firstCol || lastCol >= GetNumberOfColumns()) {
    return 1;
  }
  std::vector<int> cols;
  for (int col = firstCol; col <= lastCol; ++col) {
    cols.push_back(col);
  }
  return FitColumnsToWidth(cols);
}

// Shares the space among the listed columns in proportion to their present widths. With an area of
// 402 pixels and 100 taken by others, 300 remain after the 2 held back; widths of 50 and 150
// become 75 and 225. Returns 1 with the widths unchanged if there is nothing to fit or no room,
// else 0.
int CUltimateGrid::FitColumnsToWidth(const std::vector<int>& cols) {
  if (cols.empty()) {
    return 1;
  }
  int listed = 0;
  for (int col : cols) {
    listed += GetColumnWidth(col);
  }
  int others = 0;
  for (int col = 0; col < GetNumberOfColumns(); ++col) {
    if (std::find(cols.begin(), cols.end(), col) == cols.end()) {
      others += GetColumnWidth(col);
    }
  }
  const int space = GetCellAreaWidth() - others - 2;
  if (space < 0) {
    return 1;
  }
  int given = 0;
  for (std::size_t i = 0; i + 1 < cols.size(); ++i) {
    // Columns without width share the space equally.
    const int width = listed == 0 ? space / static_cast<int>(cols.size())
                                  : static_cast<int>(static_cast<float>(space) / static_cast<float>(listed) *
                                                     static_cast<float>(GetColumnWidth(cols[i])));
    SetColumnWidth(cols[i], width);
    given += width;
  }
  // The last column takes the remainder, so rounding loses no pixel: 100 shared by three columns
  // without width gives 33, 33 and 34.
  SetColumnWidth(cols.back(), space - given);
  AdjustComponentSizes();
  RedrawAll();
  return 0;
}

int CUltimateGrid::FitFlexibleColumnsToWidth() {
  std::vector<int> cols;
  for (int col = 0; col < GetNumberOfColumns(); ++col) {
    if (std::find(m_aiFixedWidthColumns.begin(), m_aiFixedWidthColumns.end(), col) == m_aiFixedWidthColumns.end()) {
      cols.push_back(col);
    }
  }
  return FitColumnsToWidth(cols);
}

int CUltimateGrid::GetTotalWidth() const {
  int width = GetRowHeadingBandWidth();
  for (int col = 0; col < GetNumberOfColumns(); ++col) {
    width += GetColumnWidth(col);
  }
  return width;
}

// ---- Hints ------------------------------------------------------------------------

void CUltimateGrid::SetCellHint(int col, int row, const QString& text) {
  if (text.isEmpty()) {
    return;
  }
  const QString cut = text.left(kMaxHintLength);
  // The index maps a cell to its position in m_hints, so that list may only grow, or be cleared as
  // a whole together with the index.
  const auto [it, bNew] = m_hintIndex.emplace(HintKey(col, row), m_hints.size());
  if (bNew) {
    m_hints.push_back({col, row, cut});
  } else {
    m_hints[it->second].m_strText = cut;
  }
}

void CUltimateGrid::ClearCellHints() {
  m_hints.clear();
  m_hintIndex.clear();
}

bool CUltimateGrid::OnHint(int col, int row, QString& text) {
  const auto it = m_hintIndex.find(HintKey(col, row));
  if (it == m_hintIndex.end()) {
    return false;
  }
  text = m_hints[it->second].m_strText.left(kMaxHintLength);
  return true;
}

// ---- Cell contents ------------------------------------------------------------------

bool CUltimateGrid::IsCellEmpty(int col, int row) const { return GetText(col, row).isEmpty(); }

bool CUltimateGrid::IsRowEmpty(int row) const {
  for (int col = 0; col < GetNumberOfColumns(); ++col) {
    if (!IsCellEmpty(col, row)) {
      return false;
    }
  }
  return true;
}

// Blank cells, text that doesn't start with a number and numbers beyond double's range all read as
// 0.
double CUltimateGrid::GetCellDouble(int col, int row) const {
  const std::string text = NumberText(GetText(col, row));
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

float CUltimateGrid::GetCellFloat(int col, int row) const { return static_cast<float>(GetCellDouble(col, row)); }

// Digits are read up to the first other character, so 3.9 gives 3. The clamp matters where long is
// wider than int: 5000000000 then gives 2147483647.
int CUltimateGrid::GetCellInt(int col, int row) const {
  const std::string text = NumberText(GetText(col, row));
  long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc()) {
    return 0;
  }
  return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The first pass asks for all cells before the second writes, so one refusal leaves the whole
// selection as it was.
void CUltimateGrid::ClearSelectedCells() {
  for (const auto& [col, row] : GetSelectedCells()) {
    if (!AcceptsCellText(col, row, {})) {
      return;
    }
  }
  for (const auto& [col, row] : GetSelectedCells()) {
    SetText(col, row, {});
    ReportCellChanged(row, col);
  }
  RedrawAll();
}

// ---- Notifications -----------------------------------------------------------------------

void CUltimateGrid::OnDClicked(int col, int row) {
  if (CanEditCell(col, row)) {
    StartEdit(GetCurrentCol(), GetCurrentRow());
  }
}

void CUltimateGrid::OnKeyDown(int key, Qt::KeyboardModifiers /*modifiers*/, bool& processed) {
  if (key == Qt::Key_Delete && IsSelectionEditable()) {
    ClearSelectedCells();
    processed = true;
  }
}

void CUltimateGrid::OnCharDown(char32_t character, const QString& text, bool processed) {
  // Ctrl+C (3) and Ctrl+V (22) are the clipboard's; other control
  // characters (Enter, Escape, Backspace) open no editor either.
  if (processed || character < 32 || character == 127) {
    return;
  }
  if (CanEditCell(GetCurrentCol(), GetCurrentRow())) {
    StartEdit(GetCurrentCol(), GetCurrentRow(), text);
  }
}

bool CUltimateGrid::OnEditStart(int col, int row, platform::gridkit::CUGEdit*& pEdit) {
  const platform::gridkit::CUGCell& cell = GetCell(col, row);
  // Alignment is a set of flags, so the right bit is tested alone. A cell without its own
  // alignment gets the left-aligned editor.
  const bool bRight = cell.IsPropertySet(platform::gridkit::CUGCell::ALIGNMENT) &&
                      (cell.GetAlignment() & platform::gridkit::UG_ALIGNRIGHT) != 0;
  pEdit = bRight ? &m_editRightAligned : &m_editLeftAligned;
  return true;
}

// The message is posted and reaches the parent after the running code returns, whereas the owner
// is called at once and sees the grid midway, for example between two cells being cleared. Row
// comes before column here, unlike in the cell methods.
void CUltimateGrid::ReportCellChanged(int row, int col) {
  platform::PostWindowMessage(parentWidget(), WMU_GRID_CELL_CHANGED, static_cast<platform::WPARAM>(row),
                              static_cast<platform::LPARAM>(col));
  if (GetOwner() != nullptr) {
    GetOwner()->OnGridCellChanged(row, col);
  }
}

void CUltimateGrid::OnCellTextChanged(int col, int row) { ReportCellChanged(row, col); }

// Sent rather than posted, so the parent has handled it before this method returns.
void CUltimateGrid::OnPasteStarting() {
  platform::SendWindowMessage(parentWidget(), WMU_GRID_PASTE_STARTING, static_cast<platform::WPARAM>(-1),
                              static_cast<platform::LPARAM>(-1));
  if (GetOwner() != nullptr) {
    GetOwner()->OnGridPasteStarting();
  }
}

void CUltimateGrid::OnPasteFinished(int col, int row) {
  platform::SendWindowMessage(parentWidget(), WMU_GRID_PASTE_FINISHED, static_cast<platform::WPARAM>(row),
                              static_cast<platform::LPARAM>(col));
  if (GetOwner() != nullptr) {
    GetOwner()->OnGridPasteFinished();
  }
}

void CUltimateGrid::OnCurrentCellChanged(int col, int row) {
  if (GetOwner() != nullptr) {
    GetOwner()->OnGridCurrentCellChanged(row, col);
  }
}

// Moving the view is reported as a change of the current cell too, so an owner can't infer from
// that call that the cell differs.
void CUltimateGrid::OnViewMoved() {
  if (GetOwner() != nullptr) {
    GetOwner()->OnGridCurrentCellChanged(GetCurrentRow(), GetCurrentCol());
  }
}

void CUltimateGrid::OnSelectionChanged() {
  if (GetOwner() != nullptr) {
    GetOwner()->OnGridSelectionChanged();
  }
}

void CUltimateGrid::OnSize(int width, int height) {
  if (GetOwner() != nullptr) {
    GetOwner()->OnGridResized(width, height);
  }
}

}  // namespace ui
