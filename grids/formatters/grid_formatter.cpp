/*
 * Supplies the texts, colours and merged ranges that table formatters share, and writes a whole
 * table as HTML. The number functions leave a cell empty when its figure could not be made, so
 * that it is not mistaken for a zero. Body cells count from 0 and heading cells have negative
 * positions, which lets one range type describe both. GetHTMLTable collects the merged ranges
 * once, then asks IsCovered which cells to leave out and SpanAttributes how far the written ones
 * reach.
 */
#include "grids/formatters/grid_formatter.h"

#include <algorithm>
#include <vector>

#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/markup_escaping.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"
#include "engine/vocabulary/units/domain_preferences.h"

namespace ui {

namespace {

std::string EscapedUtf8(const QString& text) { return utilities::EscapeAngleBrackets(text.toStdString()); }

// The value is tested bit by bit because it can combine several flags. Right is asked first and
// wins over left, left over center; without any of them the word is empty.
const char* AlignmentWord(int alignment) {
  if ((alignment & platform::gridkit::UG_ALIGNRIGHT) != 0) {
    return "right";
  }
  if ((alignment & platform::gridkit::UG_ALIGNLEFT) != 0) {
    return "left";
  }
  if ((alignment & platform::gridkit::UG_ALIGNCENTER) != 0) {
    return "center";
  }
  return "";
}

// Number texts are ASCII: read as Latin-1 they need no UTF-8 decoding, and
// a text of its own with room enough takes them in place.
void AssignLatin1(QString& text, const std::string& latin1) {
  const auto size = static_cast<qsizetype>(latin1.size());
  // Writing into a shared text would first copy it, and too small a capacity would allocate
  // anyway, so both cases simply take a new string.
  if (!text.isDetached() || text.capacity() < size) {
    text = QString::fromLatin1(latin1.data(), size);
    return;
  }
  // The size is set before the pointer is taken, and the loop then writes exactly that many
  // characters.
  text.resize(size);
  QChar* pOut = text.data();
  for (const char c : latin1) {
    *pOut++ = QLatin1Char(c);
  }
}

}  // namespace

platform::ColorRef DarkenColor(platform::ColorRef color, int amount) {
  return utilities::ShiftLightness(color, -amount);
}

platform::ColorRef SetColorLightness(platform::ColorRef color, std::uint32_t lightness) {
  // The lightness sits in bits 16 to 23 of the packed value, and the mask keeps the two components
  // below it. Only the low 8 bits of the argument count, so 256 acts as 0.
  return utilities::HSLToRGB((utilities::RGBToHSL(color) & 0xFFFF) | ((lightness & 0xFF) << 16));
}

QString GetFixedNumberText(float value, int decimals) {
  QString text;
  WriteFixedNumberText(text, value, decimals);
  return text;
}

QString GetFixedNumberTextWithDefault(float value, int decimals) {
  // A negative number of decimals stands for "not set" and gives 6.
  return GetFixedNumberText(value, decimals < 0 ? 6 : decimals);
}

QString GetFigureText(const aeolyx_engine_lib::CFigureOutcome& outcome, float value, int decimals) {
  return outcome.IsMade() ? GetFixedNumberText(value, decimals) : QString();
}

QString GetFigureText(const std::optional<float>& value, int decimals) {
  return value ? GetFixedNumberText(*value, decimals) : QString();
}

QString GetWeibullFigureText(const aeolyx_engine_lib::CWeibullDistribution& fit, float value, int decimals) {
  return fit.IsFitted() ? GetFixedNumberText(value, decimals) : QString();
}

QString GetCountedNumberText(float value, std::uint64_t count, int decimals) {
  // The count decides whether there is a figure at all; the value is not looked at when there is
  // none.
  return GetFigureText(aeolyx_engine_lib::CFigureOutcome::OfValues(count), value, decimals);
}

QString GetPairsRSquaredText(float rSquared, std::uint64_t pairs, int decimals) {
  return GetFigureText(aeolyx_engine_lib::CFigureOutcome::OfPairs(pairs), rSquared, decimals);
}

QString GetCountText(std::uint64_t count) {
  QString text;
  WriteCountText(text, count);
  return text;
}

void WriteFixedNumberText(QString& text, float value, int decimals) {
  // Writes into the caller's string, so filling many cells through one string can reuse its
  // memory.
  AssignLatin1(text, utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true));
}

void WriteCountText(QString& text, std::uint64_t count) { AssignLatin1(text, utilities::UInt64ToString(count, true)); }

QString GetLabelWithUnits(const QString& label, std::int32_t unitCode) {
  const std::string units = aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(unitCode);
  // Without units the label stands alone, not followed by empty brackets.
  return units.empty() ? label : label + QStringLiteral(" (") + QString::fromStdString(units) + QLatin1Char(')');
}

QString GetUnitsTextOrLabel(std::int32_t unitCode, const std::string& ownLabel) {
  // Unit code 0 means that no known unit applies, and the label supplied by the caller is shown
  // instead.
  return QString::fromStdU16String(utilities::WCharFromUTF8(
      unitCode != 0 ? aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(unitCode) : ownLabel));
}

QString GetRowNumberText(int row) { return QString::fromStdString(utilities::IntToString(row + 1, true)); }

// The shades are calculated from m_crHighlight. Members are initialised in the order of their
// declaration in the class, not of this list, so m_crHighlight must stay declared before them.
CGridFormatterBasic::CGridFormatterBasic()
    : m_crText(platform::MakeColorRef(0, 0, 0)),
      m_crGrey(platform::MakeColorRef(164, 164, 164)),
      m_crBackground(platform::MakeColorRef(255, 255, 255)),
      m_crNearWhite(platform::MakeColorRef(253, 253, 253)),
      m_crHighlight(platform::MakeColorRef(231, 243, 254)),
      m_crHighlightShade1(DarkenColor(m_crHighlight, 8)),
      m_crHighlightShade2(DarkenColor(m_crHighlight, 18)),
      m_crHighlightShade3(DarkenColor(m_crHighlight, 14)) {}

std::vector<SCellRange> CGridFormatterBasic::GetRangesWithCorner() const {
  std::vector<SCellRange> ranges;
  GetMergedCells(ranges);
  const int headingRows = GetNumberOfHeadingRows();
  const int headingCols = GetNumberOfRowHeadingColumns();
  // The corner above the row headings becomes one cell. With 2 heading columns and 3 heading rows
  // the range is {-2, -3, -1, -1}; a corner of a single cell needs none. It is added last, so a
  // range of the formatter's own that covers the corner is found first.
  if (headingRows > 1 || headingCols > 1) {
    ranges.push_back({-headingCols, -headingRows, -1, -1});
  }
  return ranges;
}

// The first match wins, so ranges should not overlap. The pointer leads into the given vector and
// is valid only as long as that vector is unchanged.
const SCellRange* CGridFormatterBasic::FindIn(const std::vector<SCellRange>& ranges, int col, int row) {
  for (const SCellRange& range : ranges) {
    if (range.Contains(col, row)) {
      return &range;
    }
  }
  return nullptr;
}

bool CGridFormatterBasic::FindMergedRange(int col, int row, SCellRange& range) const {
  const std::vector<SCellRange> ranges = GetRangesWithCorner();
  const SCellRange* pRange = FindIn(ranges, col, row);
  if (pRange != nullptr) {
    // Copied out because the list is local to this call; without a match the caller's range stays
    // untouched.
    range = *pRange;
  }
  return pRange != nullptr;
}

// A merged cell is drawn at its first visible position, which need not be its start. If a range
// spans columns 2 to 4 and column 2 is hidden, column 3 has no visible column before it and is not
// covered, so it carries the text; column 4 is covered by column 3.
bool CGridFormatterBasic::IsCovered(const std::vector<SCellRange>& ranges, int col, int row) const {
  const SCellRange* pRange = FindIn(ranges, col, row);
  if (pRange == nullptr || (pRange->m_iStartCol == col && pRange->m_iStartRow == row)) {
    return false;
  }
  for (int c = pRange->m_iStartCol; c < col; ++c) {
    if (GetColumnWidth(c) > 0) {
      return true;
    }
  }
  for (int r = pRange->m_iStartRow; r < row; ++r) {
    if (GetRowHeight(r) > 0) {
      return true;
    }
  }
  return false;
}

bool CGridFormatterBasic::IsCoveredByMergedRange(int col, int row) const {
  return IsCovered(GetRangesWithCorner(), col, row);
}

std::string CGridFormatterBasic::SpanAttributes(const std::vector<SCellRange>& ranges, int col, int row) const {
  const SCellRange* pRange = FindIn(ranges, col, row);
  if (pRange == nullptr) {
    return {};
  }
  // Hidden columns and rows do not count, since no cell is written for a hidden column: columns 2
  // to 4 with column 2 hidden give a colspan of 2. A span of 1 is the HTML default and is left
  // out.
  int colSpan = 0;
  for (int c = pRange->m_iStartCol; c <= pRange->m_iEndCol; ++c) {
    colSpan += GetColumnWidth(c) > 0 ? 1 : 0;
  }
  int rowSpan = 0;
  for (int r = pRange->m_iStartRow; r <= pRange->m_iEndRow; ++r) {
    rowSpan += GetRowHeight(r) > 0 ? 1 : 0;
  }
  std::string text;
  if (colSpan > 1) {
    text += " colspan='" + std::to_string(colSpan) + "'";
  }
  if (rowSpan > 1) {
    text += " rowspan='" + std::to_string(rowSpan) + "'";
  }
  return text;
}

std::string CGridFormatterBasic::GetHTMLTable(int fontSize, const TCellTexts& cellTexts) const {
  const std::string size = std::to_string(fontSize) + "pt";
  const std::vector<SCellRange> ranges = GetRangesWithCorner();
  const int headingRows = GetNumberOfHeadingRows();
  const int headingCols = GetNumberOfRowHeadingColumns();
  const int cols = GetNumberOfColumns();
  const int rows = GetNumberOfRows();
  // Both conditions are needed: IsCovered returns false for the start of a range even when its
  // column is hidden.
  auto isWritten = [&](int col, int row) { return GetColumnWidth(col) > 0 && !IsCovered(ranges, col, row); };

  std::string html = "\n<table class='data'>";
  for (int i = 0; i < headingRows; ++i) {
    // The same heading row has two numbers: ranges use the negative one, GetColumnHeadingText
    // counts from the top. With two heading rows, i = 0 is row -2.
    const int row = i - headingRows;
    html += "\n<tr class='data'>";
    for (int col = -headingCols; col < cols; ++col) {
      if (isWritten(col, row)) {
        html += "<th class='data'" + SpanAttributes(ranges, col, row) + " style='font-size:" + size +
                ";background-color: #E7ECF1;'>" + EscapedUtf8(GetColumnHeadingText(col, i)) + "</th>";
      }
    }
    html += "</tr>";
  }
  // What every cell repeats, and which columns show, worked out once: a page
  // holds thousands of cells.
  const std::string cellStart = "<td class='data' style='font-size:" + size + ";color:#";
  // Negative counts are raised to 0, because converting them to an unsigned size would ask for a
  // huge amount of memory.
  std::vector<char> shown(static_cast<std::size_t>(std::max(cols, 0)));
  for (int col = 0; col < cols; ++col) {
    shown[static_cast<std::size_t>(col)] = GetColumnWidth(col) > 0 ? 1 : 0;
  }
  constexpr std::size_t kBytesPerCell = 112;
  // An estimate that avoids repeated growth, not a limit: 100 rows of 22 columns, headings
  // included, reserve 100 x (22 x 112 + 24) = 248,800 bytes more. Longer texts still fit, as the
  // string grows by itself.
  html.reserve(html.size() + static_cast<std::size_t>(std::max(rows, 0)) *
                                 (static_cast<std::size_t>(std::max(cols + headingCols, 0)) * kBytesPerCell + 24));
  for (int row = 0; row < rows; ++row) {
    html += "\n<tr class='data'>";
    for (int j = 0; j < headingCols; ++j) {
      const int col = j - headingCols;
      if (isWritten(col, row)) {
        html += "<td class='datarowheader'" + SpanAttributes(ranges, col, row) + " align='" +
                AlignmentWord(GetAlignment(col, row)) + "' style='font-size:" + size + ";'>" +
                EscapedUtf8(GetRowHeadingText(row, j)) + "</td>";
      }
    }
    for (int col = 0; col < cols; ++col) {
      // The stored flag is tested first, so hidden columns skip the search through the ranges.
      if (shown[static_cast<std::size_t>(col)] != 0 && !IsCovered(ranges, col, row)) {
        // Appended piece by piece: the cells are most of the page.
        html += cellStart;
        html += utilities::ColorToHexText(GetTextColor(col, row));
        html += ";background-color:#";
        html += utilities::ColorToHexText(GetBackgroundColor(col, row));
        html += ";'";
        html += SpanAttributes(ranges, col, row);
        html += " align='";
        html += AlignmentWord(GetAlignment(col, row));
        html += "'>";
        // If the caller passes cellTexts, it replaces GetCellText for the body; headings, colours
        // and alignment still come from the formatter. The text is escaped here, so cellTexts must
        // return plain text and not markup.
        utilities::AppendEscaped(html, (cellTexts ? cellTexts(col, row) : GetCellText(col, row)).toStdString());
        html += "</td>";
      }
    }
    html += "</tr>";
  }
  html += "\n</table>";
  return html;
}

}  // namespace ui
