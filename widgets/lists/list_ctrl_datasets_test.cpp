/*
 * Checks the workbook's dataset list through its public interface: columns, cell texts, tooltips,
 * ticks, images, painted colours and selection. The tests build datasets in the fixture's
 * workbook, call FillList and read the rows back through the fixture's helpers. Changes to the
 * workbook are followed by another FillList before the rows are read again. Some checks send mouse
 * events or grab pixels, so the fixture shows the list in a real window first.
 */
#include "widgets/lists/list_ctrl_datasets.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EDatasetType;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::TestWriteKey;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::testing::T;
using Column = CListCtrlDatasets::EColumn;

// The date as the user's short date format writes it.
std::string ShortDate(const char* isoDay) {
  // Uses the formatter rather than a fixed text, so the expectations follow the date format of the
  // machine the tests run on. Noon is arbitrary, as the hour does not appear in the result.
  return date_time_functions::FormatDate(T((std::string(isoDay) + "T12:00:00").c_str()), 2);
}

// GoogleTest creates a new fixture for each test, so the workbook and the list start empty every
// time.
class ListCtrlDatasetsTest : public ::testing::Test {
 protected:
  // The columns are set up before the list is shown. Waiting for the exposed window matters to the
  // dragging and painting checks; if it never appears, the fatal assertion keeps the test body
  // from running.
  void SetUp() override {
    m_list.InitList();
    m_list.resize(900, 300);
    m_list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
  }

  // Without a nickname the ID serves as one. The returned dataset belongs to the workbook, so the
  // reference must not be used after the workbook's datasets are cleared.
  CDataset& Add(const std::string& id, const char* start, std::uint64_t steps, const std::string& nickname = {}) {
    CDataset& dataset = aeolyx_engine_lib::testing::AddDataset(m_workbook, id, start, steps);
    dataset.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).SetNickname(nickname.empty() ? id : nickname, 3);
    return dataset;
  }
  std::string Text(int nRow, Column eColumn) const { return m_list.GetItemText(nRow, eColumn).toStdString(); }
  // Gives a dash for a row without a record, which no expected tooltip equals. A cell that was
  // never written makes at() throw, which fails the test instead of passing as an empty tooltip.
  std::string Tip(int nRow, Column eColumn) const {
    const SMediocreItemData* pRecord = m_list.GetRowRecord(nRow);
    return pRecord != nullptr ? pRecord->m_mapCells.at(eColumn)->m_strToolTip.toStdString() : std::string("-");
  }
  // Asks for five rows whatever the length of the list; rows that do not exist are left out of the
  // result, so this covers lists of up to five.
  std::vector<std::string> Rows() const { return m_list.GetDatasetIDs({0, 1, 2, 3, 4}); }

  CWorkbook m_workbook;
  CListCtrlDatasets m_list;
};

TEST_F(ListCtrlDatasetsTest, SetsUpItsColumnsWithAFirstColumnTheUserCannotWiden) {
  const std::vector<std::pair<const char*, int>> expected{{"", 100},
                                                          {"Dataset", 120},
                                                          {"Clr", 35},
                                                          {"Start", 80},
                                                          {"End", 80},
                                                          {"Time Zone", 80},
                                                          {"Days", 90},
                                                          {"Years", 90},
                                                          {"Time Step", 100},
                                                          {"Height", 100},
                                                          {"Primary Columns", 300},
                                                          {"Time Steps", 100},
                                                          {"Data Columns", 100},
                                                          {"Data Points", 100}};
  // Fatal, because the loop below uses the list's column numbers to index the expected values.
  ASSERT_EQ(m_list.GetColumnCount(), static_cast<int>(expected.size()));
  for (int nColumn = 0; nColumn < m_list.GetColumnCount(); ++nColumn) {
    EXPECT_EQ(m_list.GetColumnHeading(nColumn).toStdString(), expected[static_cast<std::size_t>(nColumn)].first);
    EXPECT_EQ(m_list.GetColumnWidth(nColumn), expected[static_cast<std::size_t>(nColumn)].second);
  }
  EXPECT_TRUE(m_list.HasCheckBoxes());
  EXPECT_EQ(m_list.GetImageList().size(), 8u);

  QHeaderView& header = *m_list.horizontalHeader();
  // Grabs the last pixel of the section, where the header takes a press as a resize of that
  // section. The move is made in two steps and ends 40 pixels to the right, so a movable column
  // grows by 40.
  const auto dragDivider = [&header](int nSection) {
    const QPoint divider(header.sectionViewportPosition(nSection) + header.sectionSize(nSection) - 1, 8);
    QTest::mousePress(header.viewport(), Qt::LeftButton, Qt::NoModifier, divider);
    QTest::mouseMove(header.viewport(), divider + QPoint(20, 0));
    QTest::mouseMove(header.viewport(), divider + QPoint(40, 0));
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, Qt::NoModifier, divider + QPoint(40, 0));
  };
  dragDivider(0);
  EXPECT_EQ(m_list.GetColumnWidth(0), 100) << "the divider after the check boxes stays";
  // 120 pixels wide before, 160 after the drag of 40.
  dragDivider(1);
  EXPECT_EQ(m_list.GetColumnWidth(1), 160) << "the others move";
}

// Runs frames of different start, step and UTC offset through the list. Each case is the single
// row 0 of a fresh fill.
TEST_F(ListCtrlDatasetsTest, ShowsLengthStepAndZoneOfEachFrame) {
  struct SCase {
    const char* start;
    std::uint64_t steps;
    std::int64_t step;
    const char* firstDay;
    const char* lastDay;
    const char* zone;
    const char* zoneTip;
    const char* zoneText;  // of the start and end tooltips
    const char* days;
    const char* years;
    const char* timeStep;
    const char* summary;
  };
  const std::int64_t kDay = aeolyx_engine_lib::kMicrosecondsPerDay;
  // The lengths follow from steps times step: 52,560 steps of ten minutes are 8,760 hours or 365
  // days. Months count as 30 days, so 365 days make 12.2 of them. The third frame ends at noon on
  // 31 March, and that day is shown; the fourth ends at midnight on 3 March, so 2 March is its
  // last day.
  const std::vector<SCase> cases{
      // One day ending at midnight: the end shows the last day inside it.
      {"2020-12-31T00:00:00", 144, aeolyx_engine_lib::kMicrosecondsPerTenMinutes, "2020-12-31", "2020-12-31", "UTC*",
       "<unspecified - assumed to be UTC>", "(UTC)", "1", "0.0", "10min",
       "144 time steps, 24.0 hours, 1.0 days, 0.0 months, 0.0 years"},
      {"2021-01-01T00:00:00+01:00", 52'560, aeolyx_engine_lib::kMicrosecondsPerTenMinutes, "2021-01-01", "2021-12-31",
       "UTC+01", "UTC+01:00 Central European Time, West Africa Time", "(UTC+01)", "365", "1.0", "10min",
       "52,560 time steps, 8,760.0 hours, 365.0 days, 12.2 months, 1.0 years"},
      {"2021-03-01T12:00:00-03:30", 30, kDay, "2021-03-01", "2021-03-31", "UTC-03:30",
       "UTC-03:30 Newfoundland Standard Time", "(UTC-03:30)", "30", "0.1", "24hr",
       "30 time steps, 720.0 hours, 30.0 days, 1.0 months, 0.1 years"},
      {"2021-03-01T00:00:00+07:15", 48, aeolyx_engine_lib::kMicrosecondsPerHour, "2021-03-01", "2021-03-02",
       "<unknown>", "<unknown>", "(UTC+07:15)", "2", "0.0", "1hr",
       "48 time steps, 48.0 hours, 2.0 days, 0.1 months, 0.0 years"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.start);
    // The ID "d" is used again in each case, so the dataset of the case before has to go first.
    m_workbook.m_apDatasets.clear();
    CDataset& dataset = Add("d", c.start, c.steps);
    // Add takes no time step, so the grid is laid again with the step of the case.
    aeolyx_engine_lib::testing::SetGrid(*dataset.m_pDataFrame, c.start, c.step, c.steps);
    m_list.FillList(m_workbook);
    EXPECT_EQ(Text(0, Column::COLUMN_START), ShortDate(c.firstDay));
    EXPECT_EQ(Text(0, Column::COLUMN_END), ShortDate(c.lastDay));
    // Only the end of the tooltip is compared here; the date before it depends on the user's
    // format.
    EXPECT_TRUE(Tip(0, Column::COLUMN_START).ends_with(std::string(" ") + c.zoneText)) << Tip(0, Column::COLUMN_START);
    EXPECT_TRUE(Tip(0, Column::COLUMN_END).ends_with(std::string(" ") + c.zoneText)) << Tip(0, Column::COLUMN_END);
    EXPECT_EQ(Text(0, Column::COLUMN_TIME_ZONE), c.zone);
    EXPECT_EQ(Tip(0, Column::COLUMN_TIME_ZONE), c.zoneTip);
    EXPECT_EQ(Text(0, Column::COLUMN_DAYS), c.days);
    EXPECT_EQ(Text(0, Column::COLUMN_YEARS), c.years);
    EXPECT_EQ(Text(0, Column::COLUMN_TIME_STEP), c.timeStep);
    EXPECT_EQ(Tip(0, Column::COLUMN_DAYS), c.summary);
    EXPECT_EQ(Tip(0, Column::COLUMN_YEARS), c.summary);
  }
  // The list still shows the last case. Its end cell reads 2 March, while the tooltip gives the
  // exact end, midnight on 3 March.
  EXPECT_EQ(Tip(0, Column::COLUMN_START), ShortDate("2021-03-01") + " 00:00 (UTC+07:15)");
  EXPECT_EQ(Tip(0, Column::COLUMN_END), ShortDate("2021-03-03") + " 00:00 (UTC+07:15)") << "the exclusive end";
}

// Uses two datasets of the same nickname, one with columns and a type, the other inactive and
// without columns. No values are written to the frames, so the counts have to come from their
// dimensions.
TEST_F(ListCtrlDatasetsTest, ShowsTheDatasetAndCountsItsFrameWithoutItsValues) {
  CDataset& mast = Add("Mast 1", "2021-01-01T00:00:00Z", 1000, "M1");
  auto& frame = *mast.m_pDataFrame;
  frame.GetMetadataForWriting(TestWriteKey()).m_eStationType = static_cast<std::int32_t>(EDatasetType::LIDAR);
  frame.GetMetadataForWriting(TestWriteKey()).SetColor(platform::MakeColorRef(200, 30, 40), 3);
  const std::int32_t mean = ToCode(EMeasurementSubtype::MEAN);
  // The greatest height, 1,200 m, is neither first nor last, so the height cell must come from a
  // real maximum; it also shows the grouping of thousands.
  for (const auto& [id, type, height] :
       std::vector<std::tuple<const char*, EMeasurementType, float>>{{"Speed 80", EMeasurementType::HWS, 80.0f},
                                                                     {"Speed 1,200", EMeasurementType::HWS, 1200.0f},
                                                                     {"Dir 78", EMeasurementType::WD, 78.0f},
                                                                     {"Temp 2", EMeasurementType::TMP, 2.0f}}) {
    aeolyx_engine_lib::testing::AddColumn(frame, id, ToCode(type), mean, height);
  }
  // Being inactive is what leaves this row unticked below.
  Add("Mast 2", "2021-01-01T00:00:00Z", 10, "M1").m_bActive = false;

  m_list.FillList(m_workbook);
  ASSERT_EQ(m_list.GetItemCount(), 2);
  EXPECT_TRUE(m_list.GetCheck(0));
  EXPECT_FALSE(m_list.GetCheck(1));
  EXPECT_EQ(m_list.GetItemImage(0, Column::COLUMN_DATASET), m_list.GetTypeImage(3));
  EXPECT_EQ(m_list.GetItemImage(0, Column::COLUMN_DATASET), 3) << "LiDAR is the fourth type";
  EXPECT_EQ(m_list.GetItemImage(1, Column::COLUMN_DATASET), 7) << "a new frame is of type other";
  EXPECT_EQ(Text(0, Column::COLUMN_DATASET), "M1");
  EXPECT_EQ(Text(1, Column::COLUMN_DATASET), "M1");
  EXPECT_EQ(Tip(0, Column::COLUMN_DATASET), "Mast 1") << "the ID tells datasets of one name apart";
  EXPECT_EQ(Tip(1, Column::COLUMN_DATASET), "Mast 2");
  EXPECT_EQ(m_list.GetRowRecord(0)->m_mapCells.at(Column::COLUMN_COLOUR)->m_clrBackground,
            static_cast<std::int32_t>(platform::MakeColorRef(200, 30, 40)));
  EXPECT_EQ(Text(0, Column::COLUMN_HEIGHT), "1,200.0 m");
  EXPECT_EQ(Text(1, Column::COLUMN_HEIGHT), "0.0 m");
  EXPECT_EQ(Text(0, Column::COLUMN_TIME_STEPS), "1,000");
  EXPECT_EQ(Text(0, Column::COLUMN_DATA_COLUMNS), "4");
  // 1,000 time steps times 4 columns. The second dataset has 10 steps but no columns, hence 0.
  EXPECT_EQ(Text(0, Column::COLUMN_DATA_POINTS), "4,000");
  EXPECT_EQ(Text(1, Column::COLUMN_DATA_POINTS), "0");
  EXPECT_FALSE(Text(0, Column::COLUMN_PRIMARY_COLUMNS).empty());
  EXPECT_EQ(Text(1, Column::COLUMN_PRIMARY_COLUMNS), "");

  // Painted: the dataset's colour in its cell, the days' background also on
  // a selected row, the dataset lists' selection colour elsewhere.
  m_list.SetItemSelected(0, true);
  // Grabbed after row 0 is selected, so the picture shows which cells keep their own background
  // under a selection.
  const QImage picture = m_list.viewport()->grab().toImage();
  const auto cellCentre = [this](int nRow, int nColumn) {
    return m_list.visualRect(m_list.model()->index(nRow, nColumn)).center();
  };
  EXPECT_EQ(picture.pixelColor(cellCentre(0, Column::COLUMN_COLOUR)), QColor(200, 30, 40));
  // Samples 3 pixels inside the left edge, away from the digits: in a cell 90 wide that is 45 - 3
  // = 42 pixels left of the centre. Column 6 is the days column, and 11 below is the time steps
  // column.
  EXPECT_EQ(picture.pixelColor(cellCentre(0, Column::COLUMN_DAYS) - QPoint(m_list.GetColumnWidth(6) / 2 - 3, 0)),
            QColor(250, 250, 250));
  EXPECT_EQ(picture.pixelColor(cellCentre(0, Column::COLUMN_TIME_STEPS) - QPoint(m_list.GetColumnWidth(11) / 2 - 3, 0)),
            QColor(77, 148, 255));

  // A row of an ID the workbook lacks shows the ID and nothing else.
  m_list.FillRow(1, "gone", m_workbook);
  EXPECT_EQ(Tip(1, Column::COLUMN_DATASET), "gone");
  EXPECT_EQ(Text(1, Column::COLUMN_DATASET), "");
  EXPECT_FALSE(m_list.GetCheck(1));
  EXPECT_EQ(m_list.GetItemImage(1, Column::COLUMN_DATASET), 0);
}

TEST_F(ListCtrlDatasetsTest, ARefillSelectsThePreviouslyFirstSelectedDatasetAgainWhereverItIs) {
  for (const char* id : {"a", "b", "c"}) {
    Add(id, "2021-01-01T00:00:00Z", 10);
  }
  m_list.FillList(m_workbook);
  EXPECT_TRUE(m_list.GetSelectedDatasetIDs().empty());
  // Selected as c, b but reported as b, c: the IDs come back in row order.
  m_list.SelectDatasets({"c", "b"});
  EXPECT_EQ(m_list.GetSelectedDatasetIDs(), (std::vector<std::string>{"b", "c"}));
  {
    // The block ends the changer's life before the list is filled again.
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    // Moves b in front of a, which makes the order b, a, c.
    changer.MoveDatasets({"b"}, "a");
  }
  m_list.FillList(m_workbook);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{0}) << "only the first selected, where it moved";
  {
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    changer.RemoveDataset("b");
  }
  m_list.FillList(m_workbook);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "c"}));
  // When the remembered dataset is gone, no other row is selected in its place.
  EXPECT_TRUE(m_list.GetSelectedItems().empty());

  // Rows are now a and c, both ticked by the fill because their datasets are active.
  m_list.SetCheck(1, false);
  EXPECT_EQ(m_list.GetCheckedItems(), std::vector<int>{0});
  // Rows come in the order of the IDs asked for, and the unknown x is dropped. The reverse lookup
  // below treats row 7 the same way.
  EXPECT_EQ(m_list.FindDatasetRows({"c", "x", "a"}), (std::vector<int>{1, 0}));
  EXPECT_EQ(m_list.GetDatasetIDs({1, 7, 0}), (std::vector<std::string>{"c", "a"}));

  // An emptied workbook must clear the rows of the fill before.
  m_workbook.m_apDatasets.clear();
  m_list.FillList(m_workbook);
  EXPECT_EQ(m_list.GetItemCount(), 0);
}

}  // namespace
}  // namespace ui
