/*
 * Shows the columns of a data frame as rows, where row n stands for entry n of the frame's
 * GetColumns. InitList prepares icons and list columns, SyncRowCount then matches the number of
 * rows to the frame, and the fill methods write the cells. Icons, texts and colours go through
 * FillRowCells, the statistics through ShowStatistics, and both take their colours from LookOf.
 * Since a row holds no link to its column, rows must be synchronised and refilled after columns
 * are added, removed or moved.
 */
#include "widgets/lists/list_ctrl_data_column.h"

#include <QAbstractItemView>
#include <QPixmap>
#include <algorithm>
#include <memory>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/views/data_column_spy.h"
#include "widgets/program_icons.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::EMeasurementType;

// ShowStatistics pairs these positions with mean, minimum and maximum in this order.
constexpr int kStatisticsColumns[] = {5, 6, 7};
constexpr int kStatusColumn = 8;
constexpr std::int32_t kWhite = static_cast<std::int32_t>(platform::kWhite);

// Decides whether the height cell shows a text; types not named here get an empty cell.
bool HasHeight(EMeasurementType type) {
  switch (type) {
    case EMeasurementType::HWS:
    case EMeasurementType::VWS:
    case EMeasurementType::WD:
    case EMeasurementType::TMP:
    case EMeasurementType::PRES:
    case EMeasurementType::RH:
    case EMeasurementType::TI:
    case EMeasurementType::AIR_DENSITY:
    case EMeasurementType::WPD:
    case EMeasurementType::EWAD:
      return true;
    default:
      return false;
  }
}

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Two decimals for values between 1 and 10, more below, fewer above.
int StatisticDecimals(float value) { return std::max(0, 2 - utilities::GetOrderOfMagnitude(value)); }

QString FixedText(float value, int decimals) {
  return Utf8(utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true));
}

}  // namespace

CListCtrlDataColumn::CListCtrlDataColumn(QWidget* pParent) : CTTMediocreListCtrl(pParent) {
  m_clrSelectedBackground = platform::MakeColorRef(77, 148, 255);
}

CListCtrlDataColumn::~CListCtrlDataColumn() = default;

void CListCtrlDataColumn::InitList() {
  if (m_bFirstInit) {
    m_aTypeImages.clear();
    std::vector<QPixmap> images;
    // Two icons for each type and three general ones: with the collection's 18 types that makes
    // 39.
    images.reserve(2 * m_columnTypes.size() + 3);
    for (const SColumnTypeEntry& type : m_columnTypes) {
      // The image number is the vector's size before the icon is added, which is the position the
      // icon then takes. The first type thus gets 0 for visible and 1 for hidden, and the three
      // general icons end up at 36, 37 and 38. Adding the icon before its number is taken would
      // shift every reference by one.
      m_aTypeImages.push_back({static_cast<int>(images.size()), type.m_iType, true});
      images.push_back(LoadProgramIcon(type.m_nIconID));
      m_aTypeImages.push_back({static_cast<int>(images.size()), type.m_iType, false});
      images.push_back(LoadProgramIcon(type.m_nHiddenIconID));
    }
    m_nImageMeasured = static_cast<int>(images.size());
    images.push_back(LoadProgramIcon(IDI_COLUMN));
    m_nImageInputsFound = static_cast<int>(images.size());
    images.push_back(LoadProgramIcon(IDI_INPUTS_FOUND));
    m_nImageInputsMissing = static_cast<int>(images.size());
    images.push_back(LoadProgramIcon(IDI_INPUTS_MISSING));
    SetImageList(std::move(images));
  }
  // Drops the columns of an earlier call, since InsertColumns would otherwise add a second set.
  setColumnCount(0);
  InsertColumns();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setShowGrid(false);
  SetCheckBoxes(false);
  m_bFirstInit = false;
}

void CListCtrlDataColumn::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("Column ID"), EColumnAlignment::Left, 169);
  InsertColumn(1, QStringLiteral("Label"), EColumnAlignment::Left, 90);
  InsertColumn(2, QStringLiteral("Units"), EColumnAlignment::Left, 55);
  InsertColumn(3, QStringLiteral("Color"), EColumnAlignment::Center, 37);
  InsertColumn(4, QStringLiteral("Height"), EColumnAlignment::Right, 50);
  InsertColumn(5, QStringLiteral("Mean"), EColumnAlignment::Right, 50);
  InsertColumn(6, QStringLiteral("Min"), EColumnAlignment::Right, 50);
  InsertColumn(7, QStringLiteral("Max"), EColumnAlignment::Right, 50);
  InsertColumn(kStatusColumn, QString(), EColumnAlignment::Center, 16);
}

void CListCtrlDataColumn::SyncRowCount() {
  const int nColumns = m_pDataFrame == nullptr ? 0 : static_cast<int>(m_pDataFrame->GetColumns().size());
  // Rows are removed from and added at the end without regard to which column changed. After a
  // column is removed from the middle, the later rows still show their old contents until they are
  // refilled.
  while (GetItemCount() > nColumns) {
    DeleteItem(GetItemCount() - 1);
  }
  while (GetItemCount() < nColumns) {
    AddRow(QString());
  }
}

CListCtrlDataColumn::SRowLook CListCtrlDataColumn::LookOf(const CDataColumn& column) const {
  std::int32_t background = kWhite;
  // Only mean columns are tinted; other subtypes stay white whatever their type.
  if (column.GetMeasurementSubtype() == aeolyx_engine_lib::EMeasurementSubtype::MEAN) {
    background = static_cast<std::int32_t>(aeolyx_engine_lib::GetMeasurementTypeColor(column.GetMeasurementType()));
  }
  return {background, static_cast<std::int32_t>(column.IsVisible() ? m_clrVisibleText : m_clrHiddenText)};
}

void CListCtrlDataColumn::FillRow(int nRow, const CDataColumn& column) {
  if (nRow < 0) {
    return;
  }
  SMediocreItemData* pRecord = FillRowCells(nRow, column);
  // Old figures may no longer fit the column, so they are blanked until FillStatistics or
  // ShowStatistics writes new ones. Callers that want to keep them use FillRowKeepingStatistics.
  for (int nColumn : kStatisticsColumns) {
    SetCellTextOfRecord(pRecord, nRow, nColumn, QString());
  }
}

void CListCtrlDataColumn::FillRowKeepingStatistics(int nRow, const CDataColumn& column) {
  if (nRow >= 0) {
    FillRowCells(nRow, column);
  }
}

SMediocreItemData* CListCtrlDataColumn::FillRowCells(int nRow, const CDataColumn& column) {
  const std::int32_t type = static_cast<std::int32_t>(column.GetMeasurementType());
  const bool bVisible = column.IsVisible();
  // Both the type and the visibility must match, as each type has two images. A type without an
  // entry falls back to the general column icon, visible or not.
  const auto typeImage = std::find_if(m_aTypeImages.begin(), m_aTypeImages.end(), [&](const STypeImage& image) {
    return image.m_iType == type && image.m_bVisible == bVisible;
  });
  SetItemImage(nRow, 0, typeImage == m_aTypeImages.end() ? m_nImageMeasured : typeImage->m_nImage);

  int nStatusImage = m_nImageMeasured;
  const auto* pCalculator = column.GetCalculator();
  // Only a column with a calculator and a definition gets a found or missing icon; the others keep
  // the general one.
  if (pCalculator != nullptr && pCalculator->GetDefinition() != nullptr) {
    std::int32_t status = 0;
    // Without a frame the inputs count as missing, and the test order keeps the null frame from
    // being dereferenced. Only the yes or no answer is used; the status value is not shown.
    const bool bFound =
        m_pDataFrame != nullptr && pCalculator->GetDefinition()->AreInputsAvailable(*m_pDataFrame, status);
    nStatusImage = bFound ? m_nImageInputsFound : m_nImageInputsMissing;
  }
  SetItemImage(nRow, kStatusColumn, nStatusImage);

  const SRowLook look = LookOf(column);
  const QString label = Utf8(column.GetLabel(false));
  // Every row is rewritten after each change: its record is found once.
  SMediocreItemData* pRecord = GetRowRecord(nRow);
  // The record found above is passed to each cell of the row, which spares a lookup per cell.
  SetCellTextOfRecord(pRecord, nRow, 0, Utf8(column.GetID()), label, look.m_clrBackground, look.m_clrText);
  SetCellTextOfRecord(pRecord, nRow, 1, label, {}, look.m_clrBackground, look.m_clrText);
  SetCellTextOfRecord(pRecord, nRow, 2, Utf8(column.GetUnitsText()), {}, look.m_clrBackground, look.m_clrText);
  const std::uint32_t swatch =
      column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR) ? column.GetAutomaticColor() : column.GetCustomColor();
  // The colour cell has no text: its background is the column's own colour, in place of the row's
  // tint.
  SetCellTextOfRecord(pRecord, nRow, 3, QString(), {}, static_cast<std::int32_t>(swatch), look.m_clrText);
  SetCellTextOfRecord(pRecord, nRow, 4,
                      HasHeight(column.GetMeasurementType()) ? Utf8(column.GetHeightText()) : QString(), {},
                      look.m_clrBackground, look.m_clrText);
  return pRecord;
}

// The number of decimals follows the size of the value. An order of magnitude of 0 gives 2
// decimals and -2 gives 4, while 4 gives 2 - 4 = -2, which is raised to 0.
QString CListCtrlDataColumn::MeanText(float mean) { return FixedText(mean, StatisticDecimals(mean)); }

QString CListCtrlDataColumn::ExtremeText(float value) {
  // StatisticDecimals never returns less than 0, so the conversion to unsigned can't wrap. The cap
  // of 12 matters for tiny values: an order of magnitude of -15 would ask for 17 decimals. The
  // result is an upper limit, within which the next line asks how many decimals the value needs.
  const unsigned most = static_cast<unsigned>(std::min(StatisticDecimals(value), 12));
  return FixedText(value, static_cast<int>(utilities::GetDecimalPlacesNeeded(value, most)));
}

void CListCtrlDataColumn::FillStatistics(int nRow, const CDataColumn& column) {
  if (nRow < 0) {
    return;
  }
  // Held here so that the statistics outlive the call below, which takes a plain pointer. A column
  // without a frame leaves it null, and the cells are then emptied.
  std::shared_ptr<const aeolyx_engine_lib::CStatsDataColumn> pStats;
  if (const aeolyx_engine_lib::CDataFrame* pFrame = column.GetDataFrame()) {
    pStats = column.GetSpy().GetStatsForFilter(aeolyx_engine_lib::CFilterCriteria(*pFrame));
  }
  ShowStatistics(nRow, column, pStats.get());
}

void CListCtrlDataColumn::ShowStatistics(int nRow, const CDataColumn& column,
                                         const aeolyx_engine_lib::CStatsDataColumn* pStats) {
  if (nRow < 0) {
    return;
  }
  QString texts[3];
  // With no valid values the mean and extremes mean nothing, so the texts stay empty, and writing
  // them also clears older figures.
  if (pStats != nullptr && pStats->m_nCount > 0) {
    texts[0] = MeanText(pStats->m_fMean);
    texts[1] = ExtremeText(pStats->m_fMin);
    texts[2] = ExtremeText(pStats->m_fMax);
  }
  // The look is worked out again so that these cells match the rest of the row when the column's
  // visibility, type or subtype has changed.
  const SRowLook look = LookOf(column);
  SMediocreItemData* pRecord = GetRowRecord(nRow);
  for (int n = 0; n < 3; ++n) {
    SetCellTextOfRecord(pRecord, nRow, kStatisticsColumns[n], texts[n], {}, look.m_clrBackground, look.m_clrText);
  }
}

void CListCtrlDataColumn::RefreshRows(const std::vector<int>& anRows) {
  if (m_pDataFrame == nullptr) {
    return;
  }
  // Fetched once for all rows. The rows are checked against this list because the caller's numbers
  // may be out of date.
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  for (int nRow : anRows) {
    if (nRow >= 0 && nRow < static_cast<int>(columns.size()) && columns[nRow] != nullptr) {
      FillRow(nRow, *columns[nRow]);
      // FillRow has just blanked the statistics. When the owner supplies them, they stay blank
      // until it calls ShowStatistics.
      if (!m_bStatisticsFromOwner) {
        FillStatistics(nRow, *columns[nRow]);
      }
    }
  }
  viewport()->update();
}

void CListCtrlDataColumn::RefreshSelectedRows() {
  // The selection is taken once, so the rows refilled and the rows measured for width are the
  // same.
  const std::vector<int> anRows = GetSelectedItems();
  RefreshRows(anRows);
  // An edited label, ID or height gets its room.
  WidenColumnsToRows(anRows);
}

std::vector<CDataColumn*> CListCtrlDataColumn::GetSelectedColumns() const {
  std::vector<CDataColumn*> selected;
  if (m_pDataFrame == nullptr) {
    return selected;
  }
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  for (int nRow : GetSelectedItems()) {
    // A selected row beyond the frame's columns is skipped, which can happen when the frame has
    // shrunk and SyncRowCount has not yet run.
    if (nRow >= 0 && nRow < static_cast<int>(columns.size())) {
      selected.push_back(columns[nRow]);
    }
  }
  return selected;
}

// Finds a column by a number that doesn't depend on its position, so the caller need not remember
// a row that may have moved. The -1 for no match can be handed to FillRow or ShowStatistics, which
// ignore negative rows.
int CListCtrlDataColumn::FindRowOfColumn(std::int64_t runTimeNumber) const {
  if (m_pDataFrame == nullptr) {
    return -1;
  }
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  const auto it = std::find_if(columns.begin(), columns.end(), [runTimeNumber](const CDataColumn* pColumn) {
    return pColumn != nullptr && pColumn->GetRunTimeNumber() == runTimeNumber;
  });
  // The distance from the start is the row, as rows follow the order of the frame's columns.
  return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

}  // namespace ui
