/*
 * Checks how CListCtrlDataColumn turns the columns of a data frame into rows of text, icons and
 * colours. The fixture builds a frame of five columns by hand, attaches it to the list and fills
 * it; the last test does the same with a frame read from a CSV file. Tests that change the frame
 * write to it directly, then call SyncRowCount to match the number of rows and RefreshRows to
 * bring named rows up to date.
 */
#include "widgets/lists/list_ctrl_data_column.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <memory>

#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/views/data_column_spy.h"
#include "widgets/program_icons.h"

namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::EColumnVisibility;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::TestWriteKey;
using ui::CListCtrlDataColumn;

// QImage equality also depends on the pixel format, so both sides of a comparison are brought to
// the same one.
QImage Image(const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_ARGB32); }

QColor FromColorRef(std::uint32_t colour) {
  return QColor(platform::GetRed(colour), platform::GetGreen(colour), platform::GetBlue(colour));
}

// The picture a cell of the list shows.
QImage CellIcon(const CListCtrlDataColumn& list, int nRow, int nColumn) {
  const int nImage = list.GetItemImage(nRow, nColumn);
  // A failed EXPECT does not leave the function, so a negative index is caught again below; cast
  // to size_t it would make at() throw.
  EXPECT_GE(nImage, 0);
  return nImage < 0 ? QImage() : Image(list.GetImageList().at(static_cast<std::size_t>(nImage)));
}

// The row count is synchronised first because the list of rows to refresh, 0 to count - 1, is
// built from it.
void FillAll(CListCtrlDataColumn& list) {
  list.SyncRowCount();
  std::vector<int> rows(static_cast<std::size_t>(list.GetItemCount()));
  for (std::size_t n = 0; n < rows.size(); ++n) {
    rows[n] = static_cast<int>(n);
  }
  list.RefreshRows(rows);
}

// A small frame that holds one column of each case the list tells apart.
class DataColumnList : public ::testing::Test {
 protected:
  // The order of the AddColumn calls fixes the row numbers used by the tests: 0 Spd80, 1 Tmp2Min,
  // 2 BattV, 3 Empty, 4 Calc.
  void SetUp() override {
    using namespace aeolyx_engine_lib::testing;
    SetGrid(m_frame, "2021-03-01 00:00", kTenMinutes, 6);
    CDataColumn& speed = AddColumn(m_frame, "Spd80", 3, 1, 80.0f);
    speed.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
    speed.GetValuesForWriting(TestWriteKey()) = {4.0f, 6.0f, 8.0f, 10.0f, 7.0f, 7.0f};
    CDataColumn& temperature = AddColumn(m_frame, "Tmp2Min", 6, 3, 2.0f);
    temperature.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::VISIBLE;
    AddColumn(m_frame, "BattV", 16, 1, 1.5f);
    CDataColumn& empty = AddColumn(m_frame, "Empty", 3, 1, 60.0f);
    // One missing value for each of the six time steps: the column has data slots but nothing to
    // compute statistics from.
    empty.GetValuesForWriting(TestWriteKey()).assign(6, aeolyx_engine_lib::MissingValue);
    CDataColumn& calculated = AddColumn(m_frame, "Calc", 2, 1);
    MakeCalculated(calculated, 1);
    // Calc refers to its input by the name Tmp2Min, so taking that column out of the frame leaves
    // the input unresolved.
    calculated.GetCalculatorForWriting(TestWriteKey())
        ->GetDefinition()
        ->SetInputColumn(2, aeolyx_engine_lib::TriKey("", "", "Tmp2Min"));
    m_list.m_pDataFrame = &m_frame;
    m_list.InitList();
    FillAll(m_list);
  }

  // Declared before the list, which keeps a plain pointer to it: members are destroyed in reverse
  // order, so the frame outlives the list.
  CDataFrame m_frame;
  CListCtrlDataColumn m_list;
};

TEST_F(DataColumnList, IconsAndColoursShowVisibilityTypeAndMeanTint) {
  ASSERT_EQ(m_list.GetItemCount(), 5);
  // Hidden speed mean: the hidden speed icon, grey text on the speed colour.
  EXPECT_EQ(CellIcon(m_list, 0, 0), Image(ui::LoadProgramIcon(ui::IDI_COLUMN_SPEED_HIDDEN)));
  EXPECT_EQ(m_list.GetCellTextColor(0, 1), QColor(164, 164, 164));
  EXPECT_EQ(m_list.GetCellBkColor(0, 1), FromColorRef(aeolyx_engine_lib::GetMeasurementTypeColor(EMeasurementType::HWS)));
  EXPECT_EQ(m_list.GetCellToolTip(0, 0), QString::fromStdString(m_frame.GetColumns()[0]->GetLabel(false)));
  // Visible temperature minimum: its visible icon, black on white.
  EXPECT_EQ(CellIcon(m_list, 1, 0), Image(ui::LoadProgramIcon(ui::IDI_COLUMN_TEMPERATURE)));
  EXPECT_EQ(m_list.GetCellTextColor(1, 1), QColor(0, 0, 0));
  EXPECT_EQ(m_list.GetCellBkColor(1, 1), QColor(255, 255, 255));
  // Battery voltage: no height; a speed has one.
  EXPECT_EQ(m_list.GetItemText(2, 4), "");
  EXPECT_FALSE(m_list.GetItemText(0, 4).isEmpty());
  // Measured columns show the plain column icon in the last cell.
  EXPECT_EQ(CellIcon(m_list, 0, 8), Image(ui::LoadProgramIcon(ui::IDI_COLUMN)));
}

TEST_F(DataColumnList, StatisticsCellsAreEmptyWithoutValidStatistics) {
  // The six speeds add up to 42, so the mean is 42 / 6 = 7 and is shown with two decimals, while
  // the extremes 4 and 10 appear without any.
  EXPECT_EQ(m_list.GetItemText(0, 5), "7.00");
  EXPECT_EQ(m_list.GetItemText(0, 6), "4");
  EXPECT_EQ(m_list.GetItemText(0, 7), "10");
  for (int nColumn : {5, 6, 7}) {
    EXPECT_EQ(m_list.GetItemText(3, nColumn), "") << nColumn;
  }
  // Filling a row alone empties its statistics again.
  m_list.FillRow(0, *m_frame.GetColumns()[0]);
  EXPECT_EQ(m_list.GetItemText(0, 5), "");
}

TEST_F(DataColumnList, ACalculatedColumnShowsWhetherItsInputsAreFound) {
  const QImage found = Image(ui::LoadProgramIcon(ui::IDI_INPUTS_FOUND));
  const QImage missing = Image(ui::LoadProgramIcon(ui::IDI_INPUTS_MISSING));
  EXPECT_EQ(CellIcon(m_list, 4, 8), found);

  auto& columnSlots = m_frame.GetColumnSlotsForWriting(TestWriteKey());
  // The slot owns the column. Moving it out keeps the column alive for its later return but leaves
  // a null slot, which has to be erased before the list reads the frame again.
  std::unique_ptr<CDataColumn> input = std::move(columnSlots[1]);
  columnSlots.erase(columnSlots.begin() + 1);
  m_list.SyncRowCount();
  EXPECT_EQ(m_list.GetItemCount(), 4) << "rows follow the frame's columns";
  // Without slot 1, Calc moves up from row 4 to row 3.
  m_list.RefreshRows({3});
  EXPECT_EQ(m_list.GetItemText(3, 0), "Calc");
  EXPECT_EQ(CellIcon(m_list, 3, 8), missing);

  // The input returns at the end, not in its old place: the order is now Spd80, BattV, Empty,
  // Calc, Tmp2Min.
  columnSlots.push_back(std::move(input));
  m_list.SyncRowCount();
  // Rows 9 and -1 lie outside the five rows; RefreshRows has to pass over them and still fill row
  // 4.
  m_list.RefreshRows({4, 9, -1});
  EXPECT_EQ(m_list.GetItemCount(), 5);
  EXPECT_EQ(m_list.GetItemText(4, 0), "Tmp2Min");
  // Row 3 was not part of the refresh above, so it is named here before its icon is checked.
  m_list.RefreshRows({3});
  EXPECT_EQ(CellIcon(m_list, 3, 8), found);
}

TEST_F(DataColumnList, RowsMapToColumnsAndBack) {
  const std::vector<CDataColumn*> columns = m_frame.GetColumns();
  EXPECT_EQ(m_list.FindRowOfColumn(columns[2]->GetRunTimeNumber()), 2);
  EXPECT_EQ(m_list.FindRowOfColumn(-12345), -1);
  // Row 3 is selected before row 1 to show that the result follows row order, not the order of
  // selection.
  m_list.SetItemSelected(3, true);
  m_list.SetItemSelected(1, true);
  EXPECT_EQ(m_list.GetSelectedColumns(), (std::vector<CDataColumn*>{columns[1], columns[3]}));

  // Only the list loses its frame. m_frame still owns the columns, so the pointers in columns stay
  // valid for the last check.
  m_list.m_pDataFrame = nullptr;
  m_list.SyncRowCount();
  EXPECT_EQ(m_list.GetItemCount(), 0);
  EXPECT_TRUE(m_list.GetSelectedColumns().empty());
  EXPECT_EQ(m_list.FindRowOfColumn(columns[2]->GetRunTimeNumber()), -1);
}

TEST(DataColumnListTexts, StatisticsAreShownWithTheDigitsTheirSizeNeeds) {
  struct SCase {
    float m_fValue;
    const char* m_sMean;
    const char* m_sExtreme;
  };
  const SCase cases[] = {
      {7.4123f, "7.41", "7.41"}, {1013.27f, "1,013", "1,013"}, {0.5f, "0.500", "0.5"},
      {36.0f, "36.0", "36"},     {0.0f, "0.00", "0"},          {-12.5f, "-12.5", "-12.5"},
      {0.0512f, "0.0512", "0.0512"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CListCtrlDataColumn::MeanText(c.m_fValue), c.m_sMean) << c.m_fValue;
    EXPECT_EQ(CListCtrlDataColumn::ExtremeText(c.m_fValue), c.m_sExtreme) << c.m_fValue;
  }
}

TEST(DataColumnListOfAMastFile, EveryColumnHasItsRowWithTheStatisticsOfTheCache) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CWorkbookSettingsAddData request;
  request.m_iMode = aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv")};
  aeolyx_engine_lib::AddDataToWorkbook(workbook, request, {});
  const auto* pDataset = workbook.FindDataset("mast_10min_demo");
  // Fatal on failure, because the next line dereferences the dataset.
  ASSERT_NE(pDataset, nullptr);
  // The workbook keeps owning the frame; it is declared before the list and so outlives it.
  CDataFrame& frame = *pDataset->m_pDataFrame;
  CListCtrlDataColumn list;
  list.m_pDataFrame = &frame;
  list.InitList();
  FillAll(list);
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  // Fatal on failure, because the loop uses column indexes as row numbers.
  ASSERT_EQ(list.GetItemCount(), static_cast<int>(columns.size()));
  int nSpeedMeans = 0;
  for (std::size_t n = 0; n < columns.size(); ++n) {
    const int nRow = static_cast<int>(n);
    const CDataColumn& column = *columns[n];
    SCOPED_TRACE(column.GetID());
    EXPECT_EQ(list.GetItemText(nRow, 0).toStdString(), column.GetID());
    if (column.GetMeasurementType() == EMeasurementType::HWS &&
        column.GetMeasurementSubtype() == aeolyx_engine_lib::EMeasurementSubtype::MEAN) {
      ++nSpeedMeans;
      EXPECT_FALSE(list.GetItemText(nRow, 4).isEmpty()) << "a speed has its height";
      const auto pStats = column.GetSpy().GetStatsForFilter(aeolyx_engine_lib::CFilterCriteria(frame));
      // Without one valid value the statistics cells would be empty and there would be no mean to
      // compare.
      ASSERT_GT(pStats->m_nCount, 0u);
      EXPECT_EQ(list.GetItemText(nRow, 5), CListCtrlDataColumn::MeanText(pStats->m_fMean));
      // QString::toFloat rejects grouping commas and would return 0 for 1,013, so they are removed
      // first.
      EXPECT_LE(list.GetItemText(nRow, 6).remove(',').toFloat(), list.GetItemText(nRow, 7).remove(',').toFloat());
    }
  }
  // Keeps the test from passing when the file yields no mean speed column and the checks inside
  // the loop never run.
  EXPECT_GT(nSpeedMeans, 0);
}

}  // namespace
