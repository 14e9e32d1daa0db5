#include "grids/formatters/data_frame_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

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
#include "ui/common/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr int kFrameTimeStampWidth = 135;
constexpr float kFrameDataColumnWidth = 46.0f;
constexpr std::int32_t kFrameRowTimeStyle = 3;
// Below this HSL lightness a background takes white text.
constexpr std::uint32_t kFrameDarkLightness = 115;
// Rows a flag's walk steps through one by one before it searches: a
// scroll moves a page, a jump (to the end, back to the top) searches.
constexpr std::size_t kFlagStepsBeforeSearch = 8;
constexpr std::size_t kFrameCacheLine = 64;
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

// Equal texts, compared in place eight bytes at a time: the IDs checked at
// every look are short, and a library call costs more than their bytes.
inline std::uint64_t EightBytesAt(std::string_view text, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + at, sizeof word);
  return word;
}

inline bool IsSameText(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) {
    return false;
  }
  if (size < sizeof(std::uint64_t)) {
    for (std::size_t i = 0; i < size; ++i) {
      if (a[i] != b[i]) {
        return false;
      }
    }
    return true;
  }
  for (std::size_t at = 0; at + sizeof(std::uint64_t) < size; at += sizeof(std::uint64_t)) {
    if (EightBytesAt(a, at) != EightBytesAt(b, at)) {
      return false;
    }
  }
  // The last eight bytes, overlapping the words before when the size is
  // not a multiple of eight.
  return EightBytesAt(a, size - sizeof(std::uint64_t)) == EightBytesAt(b, size - sizeof(std::uint64_t));
}

}  // namespace

int CGridFormatterDataFrame::GetNumberOfRows() const {
  return m_pDataFrame != nullptr ? static_cast<int>(m_pDataFrame->GetNumberOfTimeSteps()) : 0;
}

const aeolyx_engine_lib::CDataColumn* CGridFormatterDataFrame::FindShownColumn(int col) const {
  if (m_pDataFrame == nullptr || col < 0 || col >= GetNumberOfColumns()) {
    return nullptr;
  }
  const auto index = static_cast<std::size_t>(col);
  if (m_aShownColumns.size() <= index) {
    m_aShownColumns.resize(index + 1);
  }
  const std::string& id = m_vColumnIDs[index];
  std::size_t& slot = m_aShownColumns[index].m_uSlot;
  const std::vector<std::unique_ptr<aeolyx_engine_lib::CDataColumn>>& columnSlots = m_pDataFrame->GetColumnSlots();
  if (slot < columnSlots.size() && columnSlots[slot] != nullptr && IsSameText(columnSlots[slot]->GetID(), id)) {
    return columnSlots[slot].get();
  }
  const aeolyx_engine_lib::CDataColumn* column = m_pDataFrame->FindColumnByID(id);
  const auto found =
      std::find_if(columnSlots.begin(), columnSlots.end(), [column](const auto& s) { return s.get() == column; });
  slot = column != nullptr && found != columnSlots.end() ? static_cast<std::size_t>(found - columnSlots.begin())
                                                         : static_cast<std::size_t>(-1);
  return column;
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
  if (col < 0) {
    return kFrameTimeStampWidth;
  }
  return static_cast<int>(kFrameDataColumnWidth * m_fColumnWidthMultiplier);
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

void CGridFormatterDataFrame::UpdateChains(const aeolyx_engine_lib::CDataColumn& column, SShownColumn& shown) {
  // The column's entries stand where they stood at the last look unless
  // it changed: asking for them all at once lets the check below read them
  // side by side instead of one after another. A fetch ahead of a place
  // that is gone reads nothing.
  for (const SChainCheck& check : shown.m_aChecks) {
    __builtin_prefetch(check.m_pEntry);
    __builtin_prefetch(static_cast<const char*>(check.m_pEntry) + kFrameCacheLine);
  }
  const auto& chains = column.GetFlaggedSegments().GetChains();
  if (chains.size() == shown.m_aChecks.size()) {
    auto check = shown.m_aChecks.cbegin();
    auto chain = chains.begin();
    for (; chain != chains.end(); ++chain, ++check) {
      if (&chain->second.GetSegments() != check->m_pList || !IsSameText(chain->first, check->m_strFlagID)) {
        break;
      }
    }
    if (chain == chains.end()) {
      return;
    }
  }
  shown.m_aChecks.clear();
  shown.m_aWalks.clear();
  shown.m_aChecks.reserve(chains.size());
  shown.m_aWalks.reserve(chains.size());
  for (const auto& entry : chains) {
    const SChainWalk& walk = shown.m_aWalks.emplace_back(SChainWalk{entry.second, 0});
    shown.m_aChecks.push_back({&entry, &walk.m_chain.GetSegments(), entry.first});
  }
  shown.m_iBandFirst = 0;
  shown.m_iBandLast = -1;
  shown.m_pCoveringID = nullptr;
}

void CGridFormatterDataFrame::FindBand(SShownColumn& shown, std::int64_t row) {
  std::int64_t first = std::numeric_limits<std::int64_t>::min();
  std::int64_t last = std::numeric_limits<std::int64_t>::max();
  const std::string* pCovering = nullptr;
  for (std::size_t k = 0; k < shown.m_aWalks.size(); ++k) {
    SChainWalk& walk = shown.m_aWalks[k];
    const std::vector<aeolyx_engine_lib::CSegment>& segments = walk.m_chain.GetSegments();
    const std::size_t count = segments.size();
    // Walk on from where the walk stands only when every segment before it
    // ends before the row; otherwise (a step back) search.
    std::size_t position = std::min(walk.m_uSegment, count);
    if (position > 0 && segments[position - 1].m_iLast >= row) {
      position = 0;
    }
    for (std::size_t steps = 0; position < count && segments[position].m_iLast < row; ++steps) {
      if (steps == kFlagStepsBeforeSearch) {
        position = static_cast<std::size_t>(
            std::lower_bound(
                segments.begin() + static_cast<std::ptrdiff_t>(position), segments.end(), row,
                [](const aeolyx_engine_lib::CSegment& segment, std::int64_t r) { return segment.m_iLast < r; }) -
            segments.begin());
        break;
      }
      ++position;
    }
    walk.m_uSegment = position;
    if (position < count && segments[position].m_iFirst <= row) {
      first = std::max(first, segments[position].m_iFirst);
      last = std::min(last, segments[position].m_iLast);
      const std::string& flagID = shown.m_aChecks[k].m_strFlagID;
      if (pCovering == nullptr || flagID < *pCovering) {
        pCovering = &flagID;
      }
      continue;
    }
    // In the gap before the segment (or after the last one).
    if (position > 0) {
      first = std::max(first, segments[position - 1].m_iLast + 1);
    }
    if (position < count) {
      last = std::min(last, segments[position].m_iFirst - 1);
    }
  }
  shown.m_iBandFirst = first;
  shown.m_iBandLast = last;
  shown.m_pCoveringID = pCovering;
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
  UpdateChains(*column, shown);
  if (row < shown.m_iBandFirst || row > shown.m_iBandLast) {
    FindBand(shown, row);
  }
  if (shown.m_pCoveringID != nullptr) {
    const aeolyx_engine_lib::CFlag* flag = m_pDataFrame->GetFlagManager().FindFlag(*shown.m_pCoveringID);
    return flag != nullptr ? flag->m_iColor : aeolyx_engine_lib::CFlag().m_iColor;
  }
  if (!m_bShowColumnMoodColors) {
    return m_crBackground;
  }
  return column->GetMeasurementSubtype() == aeolyx_engine_lib::EMeasurementSubtype::MEAN
             ? aeolyx_engine_lib::GetMeasurementTypeColor(column->GetMeasurementType())
             : kFrameWhite;
}

platform::ColorRef CGridFormatterDataFrame::GetTextColor(int col, int row) const {
  const std::uint32_t lightness = (utilities::RGBToHSL(GetBackgroundColor(col, row)) >> 16) & 0xFF;
  return lightness < kFrameDarkLightness ? kFrameWhite : platform::MakeColorRef(0, 0, 0);
}

}  // namespace ui
