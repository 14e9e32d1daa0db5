// The editable grids of the revise and configuration dialogs: calibration
// constants, vertical-extrapolation targets, displacement heights and the
// column naming tags.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_calibration_constants.h"
#include "grids/grid_data_column_tags.h"
#include "grids/grid_displacement_height.h"
#include "grids/grid_vertical_extrapolation_heights.h"
#include "grids/ultimate_grid_test_helper.h"
#include "widgets/cut_texts_test_helper.h"

namespace ui {
namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::T;
using ui::testing::CGridHost;

// The number that marks a missing value in the lists of heights and targets.
constexpr float kMissing = -999999.0f;

// Five columns, two of them hidden.
class CalibrationGrid : public ::testing::Test {
 protected:
  // Builds the frame and the calibration histories first, then creates the window and hands the
  // frame to the grid. The tests differ in the date they show.
  void SetUp() override {
    aeolyx_engine_lib::testing::SetGrid(m_frame, "2020-01-01T00:00+00:00", aeolyx_engine_lib::testing::kTenMinutes, 6);
    const char* ids[] = {"WS80", "WS60", "WD78", "T2", "P1"};
    for (const char* id : ids) {
      CDataColumn& column = AddColumn(m_frame, id, ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
      // The columns share one type and subtype whatever their id says, so each gets its own custom
      // label to tell the rows apart.
      column.SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, false);
      column.SetTextProperty(CDataColumn::CUSTOM_LABEL, std::string("label ") + id);
    }
    // Hides WS60 and T2. The visible columns WS80, WD78 and P1 become rows 0, 1 and 2, so a row
    // number is not a frame index.
    for (int hidden : {1, 3}) {
      m_frame.GetColumns()[static_cast<std::size_t>(hidden)]->GetVisibilityForWriting(TestWriteKey()) =
          EColumnVisibility::HIDDEN;
    }
    CCalibrationEvent first;
    first.m_sSerialNumber = "SN-1";
    first.m_fOffset = -0.0123f;
    first.m_fBoomOrientation = 90.0f;
    // Copied from the first event, so the serial number SN-1 carries over while scale, offset and
    // orientation change. The first event keeps the default scale.
    CCalibrationEvent second = first;
    second.m_fScale = 0.98765f;
    second.m_fOffset = 12345.6f;
    second.m_fBoomOrientation = 1270.0f;
    // Three situations in one frame: WS80 changes in June, P1 has a single event, and WD78 has no
    // history.
    m_settings.m_mapNewHistories["WS80"].AddEvent(first, T("2020-03-01T00:00+00:00"));
    m_settings.m_mapNewHistories["WS80"].AddEvent(second, T("2020-06-01T00:00+00:00"));
    m_settings.m_mapNewHistories["P1"].AddEvent(second, T("2020-03-01T00:00+00:00"));
    m_host.Create().SetDataFrame(m_frame, platform::MakeColorRef(255, 255, 179));
  }
  CGridCalibrationConstantsAllColumns& Grid() { return m_host.Grid(); }

  CDataFrame m_frame;
  CModSettingsCalibration m_settings;
  // Declared last and therefore destroyed first, while the frame and settings that the grid worked
  // with still exist.
  CGridHost<CGridCalibrationConstantsAllColumns> m_host{600, 300};
};

TEST_F(CalibrationGrid, HasARowPerVisibleColumnInFrameOrder) {
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  EXPECT_EQ(Grid().m_vColumns[0], (std::pair<std::string, QString>{"WS80", QStringLiteral("label WS80")}));
  EXPECT_EQ(Grid().m_vColumns[1].first, "WD78");
  EXPECT_EQ(Grid().m_vColumns[2].first, "P1");
  EXPECT_EQ(Grid().GetCell(3, 2).GetBackColor(), platform::MakeColorRef(255, 255, 179));
  EXPECT_TRUE(Grid().CanEditCell(0, 0));
  // The heading of column 0 spans both heading rows, and columns 1 and 2 share a heading in the
  // upper one.
  EXPECT_EQ(Grid().GetJoins(), (std::vector<platform::gridkit::SUGRange>{{0, -2, 0, -1}, {1, -2, 2, -2}}));
  EXPECT_EQ(Grid().GetText(-1, -1), QStringLiteral("Data Channel"));
  EXPECT_EQ(Grid().GetText(3, -1), QStringLiteral("Orientation (°)"));
}

TEST_F(CalibrationGrid, ShowsTheEventInEffectAndLeavesColumnsWithoutHistory) {
  // No event is in effect yet in January; the grid then shows the earliest one, so WS80 has the
  // offset of its March event and not the one from June.
  Grid().ShowCalibrationAt(m_settings, T("2020-01-15T00:00+00:00"));  // before the first event
  EXPECT_EQ(Grid().GetText(-1, 0), QStringLiteral("label WS80"));
  EXPECT_EQ(Grid().GetText(0, 0), QStringLiteral("SN-1"));
  EXPECT_EQ(Grid().GetText(1, 0), QStringLiteral("1.00000"));
  // Scale and offset show six significant digits, zeros included: -0.0123 becomes -0.0123000 and
  // 0.98765 becomes 0.987650. The orientation has one decimal and grouped thousands.
  EXPECT_EQ(Grid().GetText(2, 0), QStringLiteral("-0.0123000"));
  EXPECT_EQ(Grid().GetText(3, 0), QStringLiteral("90.0"));
  EXPECT_EQ(Grid().GetText(-1, 1), QString());  // no history: untouched
  EXPECT_TRUE(Grid().IsRowEmpty(1));
  // P1 has just the second set of figures, dated March, and it too is shown for January.
  EXPECT_EQ(Grid().GetText(2, 2), QStringLiteral("12345.6"));
  EXPECT_EQ(Grid().GetText(1, 2), QStringLiteral("0.987650"));
  EXPECT_EQ(Grid().GetText(3, 2), QStringLiteral("1,270.0"));
  QString hint;
  EXPECT_TRUE(Grid().OnHint(-1, 0, hint));
  EXPECT_EQ(hint, QStringLiteral("label WS80"));
}

TEST_F(CalibrationGrid, ReadsRowsBackIntoNewEvents) {
  // July lies after both WS80 events, so row 0 holds the June figures, with the offset 12345.6
  // that is read back below.
  Grid().ShowCalibrationAt(m_settings, T("2020-07-01T00:00+00:00"));
  Grid().SetText(1, 0, QString());
  // Typed with a grouping comma, which reading back has to accept as 1234.5.
  Grid().SetText(3, 2, QStringLiteral("1,234.5"));
  const auto events = Grid().GetCalibrationEvents();
  // One entry per row, including WD78, which was never filled; its entry has scale 0 and no sensor
  // model. Callers cannot take an entry as proof of a calibration.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].first, "WS80");
  EXPECT_EQ(events[0].second.m_sSerialNumber, "SN-1");
  // An emptied scale reads as 0 and does not fall back to the 1 of a new event.
  EXPECT_EQ(events[0].second.m_fScale, 0.0f);  // emptied by the user
  EXPECT_FLOAT_EQ(events[0].second.m_fOffset, 12345.6f);
  EXPECT_FLOAT_EQ(events[2].second.m_fBoomOrientation, 1234.5f);
  EXPECT_EQ(events[1].second.m_fScale, 0.0f);
  EXPECT_TRUE(events[1].second.m_sSensorModel.empty());

  // ReadCell takes the row before the column, unlike GetText, and changes just the field of that
  // column: the orientation is read while the scale of 2 set here stays.
  CCalibrationEvent event;
  event.m_fScale = 2.0f;
  Grid().ReadCell(2, 3, event);
  EXPECT_FLOAT_EQ(event.m_fBoomOrientation, 1234.5f);
  EXPECT_EQ(event.m_fScale, 2.0f);
  // Column 7 matches no field of the event, so the scale stays as it was.
  Grid().ReadCell(2, 7, event);
  EXPECT_EQ(event.m_fScale, 2.0f);
}

class VerticalExtrapolationGrid : public ::testing::Test {
 protected:
  // Left to each test to call and not done in a SetUp, because the grid reads its lists while the
  // window is created and a test may want to set them first.
  CGridVerticalExtrapolationHeights& Create() { return m_host.Create(); }
  CGridHost<CGridVerticalExtrapolationHeights> m_host{400, 800};
};

TEST_F(VerticalExtrapolationGrid, ShowsHeightsAndBlankTargetsAndCollectsThem) {
  // The speed list has missing values at both ends, the temperature list is shorter than the
  // heights, and the SD list stays empty: three ways to have no target.
  m_host.Grid().m_vHeights = {80.0f, 60.0f, 40.0f};
  m_host.Grid().m_vTargetSpeeds = {kMissing, 7.25f, kMissing};
  m_host.Grid().m_vTargetTemperatures = {-5.5f};
  CGridVerticalExtrapolationHeights& grid = Create();
  // The cell keeps the plain text, while the height format adds its one decimal on display.
  EXPECT_EQ(grid.GetText(0, 0), QStringLiteral("80"));
  EXPECT_EQ(grid.GetDisplayText(0, 0), QStringLiteral("80.0"));
  EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("7.25"));
  EXPECT_TRUE(grid.IsCellEmpty(1, 0));
  EXPECT_EQ(grid.GetText(3, 0), QStringLiteral("-5.5"));
  // Row 39 is the last of the 40, and numbering starts at 1.
  EXPECT_EQ(grid.GetText(-1, 39), QStringLiteral("40"));
  EXPECT_EQ(grid.GetText(1, -2), QStringLiteral("Speed"));
  EXPECT_EQ(grid.GetText(3, -1), QStringLiteral("(°C)"));
  QString hint;
  EXPECT_TRUE(grid.OnHint(2, -2, hint));
  EXPECT_EQ(hint, QStringLiteral("Enter target speed SD if you wish to rescale; leave blank otherwise"));

  // Removes the one speed target, so the collected list has a missing value for each of the three
  // heights.
  grid.SetText(1, 1, QString());
  grid.CollectValues();
  EXPECT_EQ(grid.m_vHeights, (std::vector<float>{80.0f, 60.0f, 40.0f}));
  EXPECT_EQ(grid.m_vTargetSpeeds, (std::vector<float>(3, kMissing)));
  EXPECT_EQ(grid.m_vTargetSpeedSDs, (std::vector<float>(3, kMissing)));
  // The single temperature comes back as three entries, since every collected list is as long as
  // the run of heights.
  EXPECT_EQ(grid.m_vTargetTemperatures, (std::vector<float>{-5.5f, kMissing, kMissing}));
}

TEST_F(VerticalExtrapolationGrid, WritesFiveSignificantDigitsAndStopsAtTheFirstBlankHeight) {
  CGridVerticalExtrapolationHeights& grid = Create();
  // The missing third height leaves a blank cell, which ends the table for reading although 100
  // follows in row 3.
  grid.FillColumn(0, {12.3456f, 1234.5f, kMissing, 100.0f});
  EXPECT_EQ(grid.GetText(0, 0), QStringLiteral("12.346"));
  EXPECT_EQ(grid.GetText(0, 1), QStringLiteral("1,234.5"));
  // Not a number, but it stands in row 3, below the blank height, so collecting never reads it.
  grid.SetText(1, 3, QStringLiteral("abc"));
  grid.CollectValues();
  // The first height returns as 12.346 and not 12.3456, because the cell's rounded text is the
  // source; the grouping comma in "1,234.5" does no harm.
  EXPECT_EQ(grid.m_vHeights, (std::vector<float>{12.346f, 1234.5f}));
  EXPECT_EQ(grid.ReadColumn(1).size(), 2u);
}

TEST_F(VerticalExtrapolationGrid, SizesTheColumnsByTheKindsInUse) {
  struct SCase {
    bool speed, sd, temperature;
    std::array<int, 4> widths;
  };
  // The widths are for height, speed, speed SD and temperature. In the second case just SD is in
  // use: height 40 and SD 51, with 0 for the other two.
  const SCase cases[] = {
      {true, true, true, {40, 40, 51, 40}}, {false, true, false, {40, 0, 51, 0}}, {true, false, true, {40, 40, 0, 40}},
      {true, false, false, {45, 45, 0, 0}}, {false, false, true, {45, 0, 0, 45}}, {false, false, false, {90, 0, 0, 0}},
  };
  CGridVerticalExtrapolationHeights& grid = Create();
  for (const SCase& c : cases) {
    grid.m_bShowSpeed = c.speed;
    grid.m_bShowSpeedSD = c.sd;
    grid.m_bShowTemperature = c.temperature;
    // Called directly, because changing the flags alone does not resize anything.
    grid.SetColumnWidths();
    // The kinds' widths are floors that the headings and row numbers may
    // widen; a kind not in use stays hidden.
    for (int col = 0; col < 4; ++col) {
      const int preset = c.widths[static_cast<std::size_t>(col)];
      if (preset == 0) {
        EXPECT_EQ(grid.GetColumnWidth(col), 0) << c.speed << c.sd << c.temperature;
      } else {
        EXPECT_GE(grid.GetColumnWidth(col), preset) << c.speed << c.sd << c.temperature;
      }
    }
    EXPECT_GE(grid.GetColumnWidth(-1), 20);
    EXPECT_EQ(ui::testing::CutGridTexts(grid), std::vector<std::string>{}) << c.speed << c.sd << c.temperature;
  }
}

TEST(DisplacementHeightGrids, WriteGroupedValuesByMonth) {
  CGridHost<CGridDisplacementHeightByMonth> host(300, 400);
  CGridDisplacementHeightByMonth& grid = host.Grid();
  grid.SetValues(std::vector<float>(12, 1.0f));  // no window yet: nothing
  host.Create();
  EXPECT_TRUE(grid.IsCellEmpty(0, 0));
  std::vector<float> values(12, 12.0f);
  values[1] = 1500.0f;
  // Set before the values are written; the last month's cell is then expected in the colour of
  // editable rows.
  grid.SetEditable(true);
  grid.SetValues(values);
  // Compares the first four lines, two of headings and then January and February, where 1500 shows
  // the grouping.
  EXPECT_EQ(grid.GetTableText(false).split(QLatin1Char('\n')).mid(0, 4),
            (QStringList{QStringLiteral("\tDisplacement"), QStringLiteral("Month\tHeight (m)"),
                         QStringLiteral("Jan\t12.0"), QStringLiteral("Feb\t1,500.0")}));
  EXPECT_EQ(grid.GetCell(0, 11).GetBackColor(), kEditableRowColor);
  // The heading is not cut in the grid's font, and the column keeps at
  // least its template width.
  EXPECT_GT(grid.GetColumnWidth(0), QFontMetrics(grid.GetQFont(-1)).horizontalAdvance(QStringLiteral("Displacement")));
  EXPECT_GE(grid.GetColumnWidth(0), 85);
  grid.m_iDecimals = 0;
  // Without decimals 12.6 rounds to 13. The list has one value for twelve months, so February must
  // lose the 1,500.0 of the previous call.
  grid.SetValues({12.6f});
  EXPECT_EQ(grid.GetText(0, 0), QStringLiteral("13"));
  EXPECT_TRUE(grid.IsCellEmpty(0, 1));
}

TEST(DisplacementHeightGrids, LabelTheSectorsAsTheSettingsSay) {
  CGridHost<CGridDisplacementHeightBySector> host(300, 400);
  CGridDisplacementHeightBySector& grid = host.Create();
  grid.m_sectorLabelSettings.m_bUseCompassPoints = false;
  grid.SetValues(std::vector<float>(36, 2.0f));
  ASSERT_EQ(grid.GetNumberOfRows(), 36);
  EXPECT_EQ(grid.GetText(-1, 1), QString::fromStdString(GetSectorLabel(1, 36, grid.m_sectorLabelSettings)));
  // With 36 sectors each is 10° wide and centred on a multiple of 10°, so sector 1 reaches from 5°
  // to 15°.
  EXPECT_EQ(grid.GetText(-1, 1), QStringLiteral("5° - 15°"));
  grid.m_sectorLabelSettings.m_bUseCompassPoints = true;
  // The number of values sets the number of sectors: 16 of them are 22.5° apart, which makes
  // sector 1 NNE.
  grid.SetValues(std::vector<float>(16, 2.0f));
  EXPECT_EQ(grid.GetText(-1, 1), QStringLiteral("NNE"));
  // An empty list removes the rows but leaves both heading rows in place.
  grid.SetValues({});
  EXPECT_EQ(grid.GetNumberOfRows(), 0);
  EXPECT_EQ(grid.GetTableText(false), QStringLiteral("\tDisplacement\nSector\tHeight (m)"));
}

TEST(ColumnTagGrids, ShowTheLongDefaultNamesAndTheTags) {
  CGridHost<CGridDataColumnTypeTags> types(400, 300);
  CGridDataColumnTypeTags& grid = types.Create();
  EXPECT_EQ(grid.GetNumberOfRows(), 0);
  grid.SetTags({});
  EXPECT_EQ(grid.GetTableText(false), QStringLiteral("Type\tTag"));
  // 9999 has no name in the vocabulary; its row keeps the tag and shows a blank heading.
  grid.SetTags({{ToCode(EMeasurementType::HWS), "Spd"}, {9999, "odd"}});
  EXPECT_EQ(grid.GetTableText(false), QStringLiteral("Type\tTag\nHorizontal Wind Speed\tSpd\n\todd"));
  EXPECT_EQ(grid.GetColumnWidth(-1), 170);
  EXPECT_TRUE(grid.CanEditCell(0, 1));
  // The argument is the grid's own member, so SetTags must not lose the entries by clearing its
  // list before it has read them.
  grid.SetTags(grid.m_vTags);  // its own list
  EXPECT_EQ(grid.m_vTags.size(), 2u);
  // A long name widens the headings so that it shows whole.
  grid.SetTags({{ToCode(EMeasurementType::GHI), "GHI"}});
  const QString longName = grid.GetText(-1, 0);
  // Wider than the bare text, so some room is left beside the name.
  EXPECT_GT(grid.GetColumnWidth(-1), QFontMetrics(grid.font()).horizontalAdvance(longName));

  CGridHost<CGridDataColumnSubtypeTags> subtypes(400, 300);
  CGridDataColumnSubtypeTags& subtypeGrid = subtypes.Create();
  subtypeGrid.SetTags({{ToCode(EMeasurementSubtype::SD), "SD"}});
  EXPECT_EQ(subtypeGrid.GetText(-1, -1), QStringLiteral("Subtype"));
  // The expected name comes from the vocabulary itself, so a reworded long name does not break
  // this check.
  EXPECT_EQ(subtypeGrid.GetText(-1, 0),
            QString::fromUtf8(GetDefaultSubtypeNames(EMeasurementSubtype::SD).m_sLongName.data()));
  EXPECT_EQ(subtypeGrid.GetColumnWidth(0), 70);
}

}  // namespace
}  // namespace ui
