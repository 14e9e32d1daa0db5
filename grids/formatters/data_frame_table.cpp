#include "grids/formatters/data_frame_table.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr int kFrameTimeStampWidth = 135;
constexpr float kFrameDataColumnWidth = 46.0f;
// The two widths fit a dialog font whose digits are six pixels wide; in a
// font with wider digits they grow in proportion, so that the values
// ("13.630") and the time stamps are never cut.
constexpr float kFrameReferenceDigitWidth = 6.0f;

float FontWidthScale() {
  const int digit = QFontMetrics(QApplication::font()).horizontalAdvance(QLatin1Char('0'));
  return std::max(1.0f, static_cast<float>(digit) / kFrameReferenceDigitWidth);
}
constexpr std::int32_t kFrameRowTimeStyle = 3;
// Below this HSL lightness a background takes white text.
constexpr std::uint32_t kFrameDarkLightness = 115;
// Rows a flag's walk steps through one by one before it searches: a
// scroll moves a page, a jump (to the end, back to the top) searches.
constexpr std::size_t kFlagStepsBeforeSearch = 8;
constexpr platform::ColorRef kFrameWhite = platform::MakeColorRef(255, 255, 255);

// The first `characters` characters of the UTF-8 text: a cut never splits
// a multi-byte character ("°", "²", an accented letter).
std::string_view FirstUtf8Characters(std::string_view text, std::int32_t characters) {
  std::int32_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    if (!continuation && count++ == characters) {
      return text.substr(0, i);
    }
  }
  return text;
}

}  // namespace

int CGridFormatterDataFrame::GetNumberOfRows() const {
  return m_pDataFrame != nullptr ? static_cast<int>(m_pDataFrame->GetNumberOfTimeSteps()) : 0;
}

void CGridFormatterDataFrame::SetColumnIDs(std::vector<std::string> ids) {
  m_vColumnIDs = std::move(ids);
  m_aShownColumns.assign(m_vColumnIDs.size(), SShownColumn());
}

// Most looks find the column of the last one: the stamps hold.
inline const aeolyx_engine_lib::CDataColumn* CGridFormatterDataFrame::FindShownColumn(int col) const {
  if (m_pDataFrame == nullptr || col < 0 || static_cast<std::size_t>(col) >= m_vColumnIDs.size()) {
    return nullptr;
  }
  const auto index = static_cast<std::size_t>(col);
  if (m_pLookedUpFrame == m_pDataFrame && m_uLookedUpColumnListStamp == m_pDataFrame->GetColumnListStamp()) {
    const SShownColumn& shown = m_aShownColumns[index];
    if (shown.m_pColumn != nullptr && shown.m_pColumn->GetIDChangeStamp() == shown.m_uIDStamp) {
      return shown.m_pColumn;
    }
  }
  return LookUpShownColumn(index);
}

const aeolyx_engine_lib::CDataColumn* CGridFormatterDataFrame::LookUpShownColumn(std::size_t index) const {
  if (m_pLookedUpFrame != m_pDataFrame || m_uLookedUpColumnListStamp != m_pDataFrame->GetColumnListStamp()) {
    // The columns found may have gone: none is touched before it is found
    // again. The flag cursors stay; they check their collection themselves.
    for (SShownColumn& shown : m_aShownColumns) {
      shown.m_pColumn = nullptr;
    }
    m_pLookedUpFrame = m_pDataFrame;
    m_uLookedUpColumnListStamp = m_pDataFrame->GetColumnListStamp();
  }
  SShownColumn& shown = m_aShownColumns[index];
  shown.m_pColumn = m_pDataFrame->FindColumnByID(m_vColumnIDs[index]);
  shown.m_uIDStamp = shown.m_pColumn != nullptr ? shown.m_pColumn->GetIDChangeStamp() : 0;
  return shown.m_pColumn;
}

QString CGridFormatterDataFrame::GetColumnHeadingText(int col, int headingRow) const {
  if (m_pDataFrame == nullptr) {
    return {};
  }
  if (col == -1) {
    return headingRow == 0 || headingRow == 1 ? QStringLiteral("Start Time") : QString();
  }
  const aeolyx_engine_lib::CDataColumn* column = FindShownColumn(col);
  if (column == nullptr) {
    return {};
  }
  if (headingRow == 0) {
    const std::string label = column->GetLabel(false);
    return utilities::ToCString(m_bTruncateLabels
                                    ? FirstUtf8Characters(label, std::max(0, m_iMaximumColumnLabelCharacters))
                                    : std::string_view(label));
  }
  if (headingRow == 1) {
    return utilities::ToCString(utilities::EncloseInBrackets(column->GetUnitsText(), '('));
  }
  return {};
}

QString CGridFormatterDataFrame::GetColumnHeadingTooltip(int col, int headingRow) const {
  const aeolyx_engine_lib::CDataColumn* column = headingRow == 0 ? FindShownColumn(col) : nullptr;
  return column != nullptr ? utilities::ToCString(column->GetLabel(false)) : QString();
}

QString CGridFormatterDataFrame::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(
      date_time_functions::FormatDateTime(date_time_functions::GetTimeStamp(*m_pDataFrame, row, 0),
                                          date_time_functions::kDateStyleISO, kFrameRowTimeStyle, ' ', false, false));
}

int CGridFormatterDataFrame::GetColumnWidth(int col) const {
  const float scale = FontWidthScale();
  if (col < 0) {
    return static_cast<int>(static_cast<float>(kFrameTimeStampWidth) * scale);
  }
  return static_cast<int>(kFrameDataColumnWidth * scale * m_fColumnWidthMultiplier);
}

QString CGridFormatterDataFrame::GetCellText(int col, int row) const {
  const aeolyx_engine_lib::CDataColumn* column = FindShownColumn(col);
  if (column == nullptr || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const float value = column->GetValue(*m_pDataFrame, row);
  if (value == aeolyx_engine_lib::MissingValue) {
    return {};
  }
  const std::int32_t decimals = column->GetPreferredUnits();
  if (decimals >= 0) {
    return GetFixedNumberText(value, decimals);
  }
  return QString::fromStdString(utilities::FloatToString(value, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true));
}

bool CGridFormatterDataFrame::WalkChainToRow(SFlagCursor& cursor, std::int64_t row) {
  const aeolyx_engine_lib::CSegment* segments = cursor.m_pSegments;
  const std::size_t count = cursor.m_uCount;
  // Walk on from the cursor only when every segment before it ends before
  // the row; otherwise (a step back) search.
  std::size_t position = std::min(cursor.m_uSegment, count);
  if (position > 0 && segments[position - 1].m_iLast >= row) {
    position = 0;
  }
  for (std::size_t steps = 0; position < count && segments[position].m_iLast < row; ++steps) {
    if (steps == kFlagStepsBeforeSearch) {
      position = static_cast<std::size_t>(
          std::lower_bound(segments + position, segments + count, row,
                           [](const aeolyx_engine_lib::CSegment& segment, std::int64_t r) {
                             return segment.m_iLast < r;
                           }) -
          segments);
      break;
    }
    ++position;
  }
  cursor.m_uSegment = position;
  cursor.m_iFrom = position > 0 ? segments[position - 1].m_iLast + 1 : std::numeric_limits<std::int64_t>::min();
  // Past the last segment no row is held.
  cursor.m_iTo = position < count ? segments[position].m_iLast : std::numeric_limits<std::int64_t>::max();
  cursor.m_iFirst = position < count ? segments[position].m_iFirst : std::numeric_limits<std::int64_t>::max();
  return row >= cursor.m_iFirst;
}

// Most rows of a scan stay in the cursor's segment or the gap before it:
// the cursor answers and nothing moves.
inline bool CGridFormatterDataFrame::IsRowInChain(SFlagCursor& cursor, std::int64_t row) {
  if (row >= cursor.m_iFrom && row <= cursor.m_iTo) {
    return row >= cursor.m_iFirst;
  }
  return WalkChainToRow(cursor, row);
}

void CGridFormatterDataFrame::TakeFlagCursors(SShownColumn& shown,
                                              const aeolyx_engine_lib::CColumnSegmentChainCollection& flags) {
  shown.m_aCursors.clear();
  for (const auto& [flagID, chain] : flags.GetChains()) {
    SFlagCursor& cursor = shown.m_aCursors.emplace_back();
    cursor.m_pFlagID = &flagID;
    cursor.m_pSegments = chain.GetSegments().data();
    cursor.m_uCount = chain.GetSegments().size();
  }
  std::sort(shown.m_aCursors.begin(), shown.m_aCursors.end(),
            [](const SFlagCursor& a, const SFlagCursor& b) { return *a.m_pFlagID < *b.m_pFlagID; });
  shown.m_pFlags = &flags;
  shown.m_uFlagsStamp = flags.GetChangeStamp();
}

inline std::vector<CGridFormatterDataFrame::SFlagCursor>& CGridFormatterDataFrame::GetFlagCursors(
    SShownColumn& shown, const aeolyx_engine_lib::CDataColumn& column) {
  const aeolyx_engine_lib::CColumnSegmentChainCollection& flags = column.GetFlaggedSegments();
  if (shown.m_pFlags != &flags || shown.m_uFlagsStamp != flags.GetChangeStamp()) {
    TakeFlagCursors(shown, flags);
  }
  return shown.m_aCursors;
}

inline platform::ColorRef CGridFormatterDataFrame::GetMoodColor(SShownColumn& shown,
                                                                const aeolyx_engine_lib::CDataColumn& column) {
  if (!shown.m_bMoodKnown || shown.m_iMoodType != column.GetType() || shown.m_iMoodSubtype != column.GetSubtype()) {
    shown.m_crMood = column.GetMeasurementSubtype() == aeolyx_engine_lib::EMeasurementSubtype::MEAN
                         ? aeolyx_engine_lib::GetMeasurementTypeColor(column.GetMeasurementType())
                         : kFrameWhite;
    shown.m_iMoodType = column.GetType();
    shown.m_iMoodSubtype = column.GetSubtype();
    shown.m_bMoodKnown = true;
  }
  return shown.m_crMood;
}

platform::ColorRef CGridFormatterDataFrame::GetBackgroundColor(int col, int row) const {
  if (m_pDataFrame == nullptr) {
    return platform::MakeColorRef(0, 0, 0);
  }
  const aeolyx_engine_lib::CDataColumn* column = FindShownColumn(col);
  if (column == nullptr) {
    return m_crBackground;
  }
  SShownColumn& shown = m_aShownColumns[static_cast<std::size_t>(col)];
  const std::string* pCovering = nullptr;
  // In ID order, so the first covering flag is the one shown; every chain
  // is still walked, so that each cursor keeps up with the rows.
  for (SFlagCursor& cursor : GetFlagCursors(shown, *column)) {
    if (IsRowInChain(cursor, row) && pCovering == nullptr) {
      pCovering = cursor.m_pFlagID;
    }
  }
  if (pCovering != nullptr) {
    const aeolyx_engine_lib::CFlag* flag = m_pDataFrame->GetFlagManager().FindFlag(*pCovering);
    return flag != nullptr ? flag->m_iColor : aeolyx_engine_lib::CFlag().m_iColor;
  }
  return m_bShowColumnMoodColors ? GetMoodColor(shown, *column) : m_crBackground;
}

platform::ColorRef CGridFormatterDataFrame::GetTextColor(int col, int row) const {
  const std::uint32_t lightness = (utilities::RGBToHSL(GetBackgroundColor(col, row)) >> 16) & 0xFF;
  return lightness < kFrameDarkLightness ? kFrameWhite : platform::MakeColorRef(0, 0, 0);
}

}  // namespace ui
