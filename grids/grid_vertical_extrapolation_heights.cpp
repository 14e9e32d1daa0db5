/*
 * Builds a table of 40 numbered rows with a height and three rescaling targets each, and moves
 * values between its cells and four lists. OnSetup reads the unit texts and the lists, so they
 * have to be set before the window is created; later changes need FillColumn or SetColumnWidths.
 * CollectValues goes the other way and replaces the lists with what the cells hold. The column
 * numbers 0 to 3 tie the texts, units, widths and lists together and must stay in step.
 */
#include "grids/grid_vertical_extrapolation_heights.h"

#include <array>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace ui {

namespace {

constexpr int kColumns = 4;

struct SColumnTexts {
  const char* heading;
  const char* hint;
};

// The position is the column number; the same order is used for the units, the FillColumn calls
// and CollectValues.
constexpr std::array<SColumnTexts, kColumns> kColumnTexts{{
    {"Height", "Enter height for which you wish to synthesize data"},
    {"Speed", "Enter target speed if you wish to rescale; leave blank otherwise"},
    {"SpeedSD", "Enter target speed SD if you wish to rescale; leave blank otherwise"},
    {"Temp.", "Enter target temperature if you wish to rescale; leave blank otherwise"},
}};

}  // namespace

CGridVerticalExtrapolationHeights::CGridVerticalExtrapolationHeights(QWidget* pParent) : CUltimateGrid(pParent) {
  // A blank height is no target, a blank rescaling none.
  SetNumberColumn(0, {QStringLiteral("A target height"), 0.0, 1e4, true});
  SetNumberColumn(-1, {QStringLiteral("A rescaling target"), -1e6, 1e6, true});
}

CGridVerticalExtrapolationHeights::~CGridVerticalExtrapolationHeights() = default;

void CGridVerticalExtrapolationHeights::OnSetup() {
  CUltimateGrid::OnSetup();
  SetNumberOfHeadingRows(2);
  SetNumberOfRows(kRows);
  SetNumberOfColumns(kColumns);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  SetEditable(true);
  for (int col = 0; col < kColumns; ++col) {
    SetColumnAlignRight(col);
  }
  // Speed and its standard deviation share one unit, hence the repeated pointer. The pointers
  // refer to members, so no text is copied.
  const std::array<const std::string*, kColumns> units{&m_strHeightUnits, &m_strSpeedUnits, &m_strSpeedUnits,
                                                       &m_strTemperatureUnits};
  for (int col = 0; col < kColumns; ++col) {
    SetText(col, -2, QString::fromUtf8(kColumnTexts[static_cast<std::size_t>(col)].heading));
    SetText(col, -1, QString::fromStdString(utilities::EncloseInBrackets(*units[static_cast<std::size_t>(col)], '(')));
  }
  for (int row = 0; row < kRows; ++row) {
    SetText(-1, row, QString::fromStdString(utilities::IntToString(row + 1)));
    // Just the height column gets a number format. It affects what is shown and not the stored
    // text: 80 stays "80" in the cell and displays as "80.0". A row for which no cell is returned
    // is passed over.
    if (platform::gridkit::CUGCell* pCell = GetCellForWriting(0, row)) {
      pCell->SetAlignment(platform::gridkit::UG_ALIGNRIGHT);
      pCell->SetNumberDecimals(1);
      pCell->SetFormat(&m_numberFormat);
    }
  }
  AdjustComponentSizes();
  UseHints(true);
  EnableToolTips(true);
  for (int col = 0; col < kColumns; ++col) {
    // Starts at -2 so that the two heading rows give the same hint as the cells below them.
    for (int row = -2; row < kRows; ++row) {
      SetCellHint(col, row, QString::fromUtf8(kColumnTexts[static_cast<std::size_t>(col)].hint));
    }
  }
  FillColumn(0, m_vHeights);
  FillColumn(1, m_vTargetSpeeds);
  FillColumn(2, m_vTargetSpeedSDs);
  FillColumn(3, m_vTargetTemperatures);
  SetColumnWidths();
  AdjustComponentSizes();
  RedrawAll();
}

void CGridVerticalExtrapolationHeights::OnSize(int width, int height) {
  WidenToFit(-1, kColumns - 1, -GetNumberOfHeadingRows(), GetNumberOfRows() - 1);
  AdjustComponentSizes();
  CUltimateGrid::OnSize(width, height);
}

// The speed SD flag decides first, and speed and temperature then get 40 or 0 beside it. Without
// SD, speed and temperature together make three columns of 40, one of them alone makes two of 45,
// and with neither the height keeps its initial 90.
void CGridVerticalExtrapolationHeights::SetColumnWidths() {
  int height = 90;
  int speed = 0;
  int sd = 0;
  int temperature = 0;
  if (m_bShowSpeedSD) {
    height = 40;
    speed = m_bShowSpeed ? 40 : 0;
    sd = 51;
    temperature = m_bShowTemperature ? 40 : 0;
  } else if (m_bShowSpeed && m_bShowTemperature) {
    height = speed = temperature = 40;
  } else if (m_bShowSpeed) {
    height = speed = 45;
  } else if (m_bShowTemperature) {
    height = temperature = 45;
  }
  SetColumnWidth(-1, 20);
  SetColumnWidth(0, height);
  SetColumnWidth(1, speed);
  SetColumnWidth(2, sd);
  SetColumnWidth(3, temperature);
  // The preset widths grow where a heading or row number needs more in the
  // grid's font; a hidden column stays hidden.
  WidenToFit(-1, kColumns - 1, -GetNumberOfHeadingRows(), GetNumberOfRows() - 1);
}

// Goes through all rows and not just the values, so a shorter list also blanks what an earlier one
// left below. The text keeps five significant digits, and that text is what ReadColumn reads
// later: 12.3456 is written as 12.346 and comes back as 12.346.
void CGridVerticalExtrapolationHeights::FillColumn(int col, const std::vector<float>& values) {
  for (int row = 0; row < kRows && row < GetNumberOfRows(); ++row) {
    const auto index = static_cast<std::size_t>(row);
    // The index is tested first, so a list shorter than the table is not read past its end.
    const bool bValue = index < values.size() && values[index] != aeolyx_engine_lib::MissingValue;
    SetText(col, row,
            bValue ? QString::fromStdString(
                         utilities::FloatToString(values[index], utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 5, true))
                   : QString());
  }
}

// The height column sets the number of rows whichever column is read, so the four lists get equal
// lengths. Heights 80, 60, blank, 40 give two rows; the 40 and its targets are left out.
std::vector<float> CGridVerticalExtrapolationHeights::ReadColumn(int col) const {
  int rows = 0;
  while (rows < GetNumberOfRows() && !IsCellEmpty(0, rows)) {
    ++rows;
  }
  std::vector<float> values;
  for (int row = 0; row < rows; ++row) {
    values.push_back(IsCellEmpty(col, row) ? aeolyx_engine_lib::MissingValue : GetCellFloat(col, row));
  }
  return values;
}

// Replaces the lists entirely, so values in rows below the first blank height are gone from them
// afterwards.
void CGridVerticalExtrapolationHeights::CollectValues() {
  m_vHeights = ReadColumn(0);
  m_vTargetSpeeds = ReadColumn(1);
  m_vTargetSpeedSDs = ReadColumn(2);
  m_vTargetTemperatures = ReadColumn(3);
}

}  // namespace ui
