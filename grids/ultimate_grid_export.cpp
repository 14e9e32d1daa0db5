// The grid's context menu, its tab-separated text and plain HTML forms,
// the clipboard copy of the table and the two file exports.

#include <QPalette>

#include "engine/foundation/display/colors.h"
#include "engine/foundation/texts/markup_escaping.h"
#include "grids/ultimate_grid.h"
#include "platform/clipboard.h"
#include "platform/file_replacement.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"

namespace ui {

namespace {

// Labels and patterns alternate between single bars and a double bar ends the list; the test
// compares the text filter character for character, its spaces included.
constexpr const char* kTextFilter = "Text Files (*.txt) | *.txt|All Files (*.*) | *.*||";
constexpr const char* kHtmlFilter = "HTML Files (*.htm) | *.htm|All Files (*.*) | *.*||";

// Line feeds become carriage return and line feed, as in a text-mode file.
std::string WithCrLf(const std::string& text) {
  // Expects bare line feeds: "a\nb\n" becomes "a\r\nb\r\n", while a carriage return already in the
  // text is copied as it stands.
  std::string result;
  // Room for one added carriage return per 32 bytes; shorter lines only make the string grow
  // again.
  result.reserve(text.size() + text.size() / 32);
  for (char c : text) {
    if (c == '\n') {
      result += '\r';
    }
    result += c;
  }
  return result;
}

}  // namespace

void CUltimateGrid::BuildMenu(bool bTableCommands) {
  // The menu is built anew for each opening, so the old entries have to go first or they would
  // pile up.
  EmptyMenu();
  // Asked once per build, so Cut and Paste appear or disappear together. The entries keep the
  // order of the calls below, which the tests compare.
  const bool bEditable = IsSelectionEditable();
  if (bEditable) {
    AddMenuItem(GRID_CUT_SELECTION, QStringLiteral("Cut Selection"));
  }
  AddMenuItem(GRID_COPY_SELECTION, QStringLiteral("Copy Selection"));
  if (bTableCommands) {
    AddMenuItem(GRID_COPY_TABLE, QStringLiteral("Copy Table"));
  }
  if (bEditable) {
    AddMenuItem(GRID_PASTE, QStringLiteral("Paste"));
  }
  if (bTableCommands) {
    AddMenuSeparator();
    AddMenuItem(GRID_EXPORT_TEXT, QStringLiteral("Export Table as Text..."));
    AddMenuItem(GRID_EXPORT_HTML, QStringLiteral("Export Table as HTML..."));
    AddMenuSeparator();
    AddMenuItem(GRID_COPY_TABLE_TRANSPOSED, QStringLiteral("Copy Table Transposed"));
    AddMenuItem(GRID_EXPORT_TRANSPOSED, QStringLiteral("Export Table Transposed..."));
  }
  EnableMenu(true);
}

bool CUltimateGrid::OnMenuStart(int /*col*/, int /*row*/, platform::gridkit::EUGSection /*section*/) {
  // The clicked cell and section play no part: what is offered depends only on the selection at
  // the moment of opening.
  BuildMenu(true);
  return true;
}

void CUltimateGrid::OnMenuCommand(int /*col*/, int /*row*/, platform::gridkit::EUGSection /*section*/, int command) {
  // The commands work on the selection or the whole table, not on the cell passed in. A number not
  // listed here does nothing.
  switch (command) {
    case GRID_CUT_SELECTION:
      CopySelected(true);
      break;
    case GRID_COPY_SELECTION:
      CopySelected(false);
      break;
    case GRID_COPY_TABLE:
      CopyTableToClipboard(false);
      break;
    case GRID_PASTE:
      Paste();
      break;
    case GRID_EXPORT_TEXT:
      ExportTableAsText(false);
      break;
    case GRID_EXPORT_HTML:
      ExportTableAsHTML(false);
      break;
    case GRID_COPY_TABLE_TRANSPOSED:
      CopyTableToClipboard(true);
      break;
    case GRID_EXPORT_TRANSPOSED:
      ExportTableAsText(true);
      break;
    default:
      break;
  }
}

std::vector<int> CUltimateGrid::VisibleColumns() const {
  std::vector<int> cols;
  // Heading columns have negative numbers counting away from the data, so one index runs through
  // both. With one heading column, three data columns and column 0 hidden, the result is -1, 1, 2.
  for (int col = -GetNumberOfRowHeadingColumns(); col < GetNumberOfColumns(); ++col) {
    if (IsColumnShown(col)) {
      cols.push_back(col);
    }
  }
  return cols;
}

QString CUltimateGrid::GetTableText(bool bTransposed) const {
  const std::vector<int> cols = VisibleColumns();
  // Heading rows are numbered below 0 in the same way: one heading row makes the loops start at
  // -1.
  const int firstRow = -GetNumberOfHeadingRows();
  const int rows = GetNumberOfRows();
  QString text;
  if (!bTransposed) {
    for (int row = firstRow; row < rows; ++row) {
      for (std::size_t i = 0; i < cols.size(); ++i) {
        if (i > 0) {
          text += QLatin1Char('\t');
        }
        // The display text rather than the stored one, so a cell with a number format goes out
        // with the decimals the user sees.
        text += GetDisplayText(cols[i], row);
      }
      // Looks ahead instead of cutting a line feed off later. It also holds without data rows: at
      // row -1 with rows 0 the test is 0 < 0, and the heading line ends bare.
      if (row + 1 < rows) {
        text += QLatin1Char('\n');
      }
    }
    return text;
  }
  // Here the columns form the outer loop and each separator is written before every item but the
  // first, so again nothing trails. Two columns a, b over rows 0, 1 give "a0\ta1\nb0\tb1".
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (i > 0) {
      text += QLatin1Char('\n');
    }
    for (int row = firstRow; row < rows; ++row) {
      if (row > firstRow) {
        text += QLatin1Char('\t');
      }
      text += GetDisplayText(cols[i], row);
    }
  }
  return text;
}

int CUltimateGrid::CopyTableToClipboard(bool bTransposed) {
  platform::CClipboard clipboard;
  // The clipboard gets plain line feeds; carriage returns are added only on the way to a file.
  if (!clipboard.SetText(GetTableText(bTransposed))) {
    return 1;
  }
  RedrawAll();
  return 0;
}

void CUltimateGrid::ExportText(const std::string& text, const char* defaultExtension, const char* filter) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  // Without prompts there is neither a way to ask for a path nor one to report a failure, so the
  // export ends silently.
  if (pPrompts == nullptr) {
    return;
  }
  platform::SFileDialogRequest request;
  request.strFilter = filter;
  request.strDefaultExtension = defaultExtension;
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(request);
  // No path means the user cancelled, which is not an error and gets no message.
  if (!path) {
    return;
  }
  // Both warnings end with the chosen path, so the lambda may be called only once a path is known.
  auto warn = [&](const char* what) {
    platform::SMessageBoxRequest box;
    box.pParent = this;
    box.strText = what + *path;
    box.eIcon = platform::EMessageBoxIcon::Warning;
    pPrompts->ShowMessageBox(box);
  };
  // Written beside the target and put in place only when complete: a
  // failed write leaves no half-written table under the chosen name.
  platform::CFileReplacement file(*path);
  if (!file.IsOpen()) {
    warn("Unable to open ");
    return;
  }
  // The table text comes without a final line feed and gets it here, so the last line of the file
  // is ended too. The HTML page already ends in one and so closes with an empty line.
  file.GetStream() << WithCrLf(text + "\n");
  // The stream is not checked after writing; a full disk or a size limit shows up here.
  if (!file.Commit()) {
    warn("Unable to write ");
  }
}

void CUltimateGrid::ExportTableAsText(bool bTransposed) {
  // The conversion yields UTF-8, the encoding that the HTML export also declares in its page.
  ExportText(GetTableText(bTransposed).toStdString(), "txt", kTextFilter);
}

void CUltimateGrid::ExportTableAsHTML(bool bTransposed) { ExportText(GetTableHTML(bTransposed), "htm", kHtmlFilter); }

std::string CUltimateGrid::GetCellHTML(int col, int row) const {
  const platform::gridkit::CUGCell& cell = GetCell(col, row);
  const char* align = "";
  // Only an alignment set on the cell counts, otherwise the attribute stays empty. Should several
  // bits be set, right wins over left and left over centre.
  if (cell.IsPropertySet(platform::gridkit::CUGCell::ALIGNMENT)) {
    const int bits = cell.GetAlignment();
    align = (bits & platform::gridkit::UG_ALIGNRIGHT) != 0    ? "right"
            : (bits & platform::gridkit::UG_ALIGNLEFT) != 0   ? "left"
            : (bits & platform::gridkit::UG_ALIGNCENTER) != 0 ? "center"
                                                              : "";
  }
  platform::ColorRef back = 0;
  if (cell.IsPropertySet(platform::gridkit::CUGCell::BACK_COLOR)) {
    back = cell.GetBackColor();
  } else {
    // A cell without a colour of its own takes the palette's button face, so the page follows the
    // current style, as the test's expected text does.
    const QColor face = palette().color(QPalette::Button);
    back = platform::MakeColorRef(face.red(), face.green(), face.blue());
  }
  // The blanks and line feed around the cell are part of the page's fixed form, compared byte for
  // byte by the test.
  return std::string("   <td align='") + align + "' style=\"background-color:" + utilities::ColorToHexText(back) +
         "\">" + utilities::EscapeAngleBrackets(cell.GetDisplayText().toStdString()) + "  </td>\n";
}

std::string CUltimateGrid::GetTableHTML(bool bTransposed) const {
  const std::vector<int> cols = VisibleColumns();
  const int firstRow = -GetNumberOfHeadingRows();
  const int rows = GetNumberOfRows();
  std::string html =
      "<html>\n<head>\n<meta charset='utf-8'>\n<title>Title</title>\n</head>\n<body>\n"
      " <table border='1' cellpadding='1' cellspacing='1'>\n";
  if (!bTransposed) {
    // Heading rows go out as ordinary cells, set apart only by their colour and alignment.
    // Transposed, the loops change places and each visible column fills one table row.
    for (int row = firstRow; row < rows; ++row) {
      html += "  <tr>\n";
      for (int col : cols) {
        html += GetCellHTML(col, row);
      }
      html += "  </tr>\n";
    }
  } else {
    for (int col : cols) {
      html += "  <tr>\n";
      for (int row = firstRow; row < rows; ++row) {
        html += GetCellHTML(col, row);
      }
      html += "  </tr>\n";
    }
  }
  html += " </table>\n</body>\n</html>\n";
  return html;
}

}  // namespace ui
