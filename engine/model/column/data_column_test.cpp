/*
 * Exercises data columns both as orphans, built directly, and as members of a small frame that
 * supplies the time grid, metadata and neighbouring columns. Tests usually add columns through the
 * frame helpers, change their state through the write accessors, which take a test key, and then
 * check the public getters. Several answers depend on the frame, such as labels, heights, colours,
 * calibration and values on other grids, so a test may change the frame midway and ask the same
 * column again. The order of statements within such a test therefore matters.
 */
#include "engine/model/column/data_column.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "engine/foundation/display/colors.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// Fails when the call returns normally or throws the expected type with another key. An exception
// of a different type is not caught here and reaches the test framework, which fails the test.
void ExpectThrowsKey(const std::function<void()>& call, const std::string& key) {
  try {
    call();
    ADD_FAILURE() << "no exception, expected " << key;
  } catch (const callbacks::general_exception& e) {
    EXPECT_EQ(std::string(e.what()), key);
  }
}

// The framework builds a new fixture for every test, so changes to the frame's units, nickname or
// grid do not leak from one test into the next.
class DataColumnInFrame : public ::testing::Test {
 protected:
  // Five steps give the indices 0 to 4 and the times 00:00 to 00:40, on which the index arithmetic
  // in the tests below relies.
  DataColumnInFrame() { SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 5); }
  CDataFrame m_frame;
};

TEST(DataColumn, NewColumnIsAnOrphanWithoutTime) {
  const CDataColumn column;
  EXPECT_EQ(column.GetVisibility(), EColumnVisibility::BY_DISPLAY_SETTINGS);
  EXPECT_EQ(column.GetType(), 0);
  EXPECT_EQ(column.GetSubtype(), 0);
  EXPECT_EQ(column.GetUnits().m_iUnits, 0);
  EXPECT_EQ(column.GetNumberOfTimeSteps(), 0);
  EXPECT_TRUE(column.GetBoolProperty(CDataColumn::AUTOMATIC_LABEL));
  ExpectThrowsKey([&] { column.GetStart(); }, "ERROR_ORPHAN_DATACOLUMN_HAS_NO_START");
  ExpectThrowsKey([&] { column.GetTimeStep(); }, "ERROR_ORPHAN_DATACOLUMN_HAS_NO_TIMESTEP");
  // The end of an orphan fails with the key for the missing start; it has none of its own.
  ExpectThrowsKey([&] { column.GetEnd(); }, "ERROR_ORPHAN_DATACOLUMN_HAS_NO_START");
  // Unlike the three getters above, the time context can be had from an orphan without an
  // exception. Its invalid reference date is the sign that there is no grid.
  EXPECT_FALSE(column.GetTimeContext().GetReferenceDate().IsValid());
}

TEST(DataColumn, RunTimeNumbersAreUniqueAcrossThreads) {
  // The four lists exist before any thread starts, so the captured references stay valid. Each
  // thread appends to its own list, which needs no lock and leaves the numbering of columns as the
  // thing under test.
  std::vector<std::vector<std::int64_t>> numbers(4);
  std::vector<std::thread> threads;
  for (auto& list : numbers) {
    threads.emplace_back([&list] {
      for (int i = 0; i < 500; ++i) {
        list.push_back(CDataColumn().GetRunTimeNumber());
      }
    });
  }
  // All threads must have ended before the lists are read.
  for (std::thread& thread : threads) {
    thread.join();
  }
  std::set<std::int64_t> all;
  for (const auto& list : numbers) {
    all.insert(list.begin(), list.end());
  }
  // Four threads with 500 columns each make 2000 numbers; a number given out twice would collapse
  // in the set and lower its size.
  EXPECT_EQ(all.size(), 2000u);
}

TEST(DataColumn, PropertySettersReportChanges) {
  struct SCase {
    bool hasOld;
    float oldValue;
    float newValue;
    bool changed;
  };
  const SCase cases[] = {
      {true, 80.0f, 80.005f, false},      // relative difference 6.25e-5
      {true, 80.0f, 80.01f, true},        //
      {false, 0.0f, 0.00005f, false},     // an absent key counts as 0
      {true, 0.00005f, 0.0f, false},      //
      {true, 0.0f, 0.0002f, true},        //
      {true, 1.0f, std::nanf(""), true},  // NaN always differs
  };
  for (const SCase& c : cases) {
    CDataColumn column;
    if (c.hasOld) {
      // The old value is put straight into the map, so the setter under test is not also used to
      // prepare its own starting state.
      column.GetPropertiesForWriting(TestWriteKey()).m_mapNumericProperties[CDataColumn::HEIGHT] = c.oldValue;
    }
    EXPECT_EQ(column.SetNumericProperty(CDataColumn::HEIGHT, c.newValue), c.changed) << c.oldValue << " " << c.newValue;
    // The new value is stored even when the setter reports no change: after 80 and 80.005 the
    // column holds 80.005. The default of -1 would show up if nothing had been stored.
    const float stored = column.GetHeight(-1.0f);
    // NaN is not equal to itself, so a stored NaN needs its own test.
    EXPECT_TRUE(stored == c.newValue || (std::isnan(stored) && std::isnan(c.newValue)));
  }

  CDataColumn column;
  // Each setter is called twice with the same value: the first call reports a change, the
  // repetition does not.
  EXPECT_TRUE(column.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false));
  EXPECT_FALSE(column.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false));
  EXPECT_TRUE(column.SetTextProperty(CDataColumn::CUSTOM_LABEL, "Mast"));
  EXPECT_FALSE(column.SetTextProperty(CDataColumn::CUSTOM_LABEL, "Mast"));
  EXPECT_EQ(column.GetCustomColor(), 0u);
  EXPECT_TRUE(column.SetCustomColor(0x123456));
  EXPECT_FALSE(column.SetCustomColor(0x123456));
  EXPECT_EQ(column.GetCustomColor(), 0x123456u);
  // The second argument is what a column without the property returns.
  EXPECT_EQ(column.GetTextProperty(CDataColumn::UNITS_LABEL, "none"), "none");
}

TEST(DataColumn, ValidColumnIDs) {
  EXPECT_TRUE(IsValidColumnID("WS"));
  // Blanks inside an ID are allowed; the leading blank and the trailing tab below are not.
  EXPECT_TRUE(IsValidColumnID("Speed 80 m"));
  // One character is too short, while the two of "WS" are enough.
  EXPECT_FALSE(IsValidColumnID("W"));
  EXPECT_FALSE(IsValidColumnID(" WS"));
  EXPECT_FALSE(IsValidColumnID("WS\t"));
  // 0x7F is the ASCII delete character, a control character that lies above the printable range.
  EXPECT_FALSE(IsValidColumnID("WS\x7F"));
  EXPECT_FALSE(IsValidColumnID(""));
}

TEST_F(DataColumnInFrame, SetIDAsksTheFrame) {
  CDataColumn& speed = AddColumn(m_frame, "Speed", 3, 1);
  AddColumn(m_frame, "Dir", 5, 1);
  // Setting the ID that the column already has returns false as well, so false does not
  // necessarily mean that the name is taken or malformed.
  EXPECT_FALSE(speed.SetID("Speed"));
  EXPECT_FALSE(speed.SetID("DIR"));  // taken, ignoring case
  EXPECT_FALSE(speed.SetID(" Wind"));
  EXPECT_TRUE(speed.SetID("Wind"));
  EXPECT_EQ(speed.GetID(), "Wind");
  CDataColumn orphan;
  // An orphan has no frame whose columns could clash with the name, so "Dir" is accepted although
  // m_frame has a column of that name.
  EXPECT_TRUE(orphan.SetID("Dir"));
}

TEST_F(DataColumnInFrame, LabelsAndNames) {
  CDataColumn& column = AddColumn(m_frame, "WS80", 3, 1);
  // Without a nickname the separator is left out as well, and the label falls back to the ID while
  // there is no automatic name.
  EXPECT_EQ(column.GetLabel(true), "WS80");  // empty nickname
  m_frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast";
  EXPECT_EQ(column.GetLabel(true), "Mast~WS80");
  EXPECT_EQ(column.GetLabel(false), "WS80");
  column.GetAutomaticNameForWriting(TestWriteKey()) = "Spd 80m";
  EXPECT_EQ(column.GetLabel(false), "Spd 80m");
  column.SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, false);
  // With the automatic label off and no custom label set, the label itself is empty. Neither the
  // ID nor the automatic name steps in, and just the frame's prefix remains.
  EXPECT_EQ(column.GetLabel(true), "Mast~");
  column.SetTextProperty(CDataColumn::CUSTOM_LABEL, "Top anemometer");
  EXPECT_EQ(column.GetLabel(false), "Top anemometer");

  // With argument 3 the alternative name is returned once there is one and the ID until then; with
  // argument 8 the ID is returned even though an alternative name is set.
  EXPECT_EQ(column.GetName(3), "WS80");
  column.SetTextProperty(CDataColumn::ALTERNATIVE_NAME, "Ch1");
  EXPECT_EQ(column.GetName(3), "Ch1");
  EXPECT_EQ(column.GetName(8), "WS80");

  EXPECT_EQ(column.GetTriKey(), TriKey("", "", "WS80"));
  // The revision is read from the frame, so the key of an unchanged column changes with it.
  m_frame.GetRevisionIDForWriting(TestWriteKey()) = "rev1";
  EXPECT_EQ(column.GetTriKey(), TriKey("", "rev1", "WS80"));
}

// A height is known for a type that stands at a mast's height, 0 m too
// (a density at the ground); never for a shear parameter, whatever it
// stores; for another type unless it stores 0; never where the frame's
// height unit does not convert to metres.
TEST_F(DataColumnInFrame, KnownHeights) {
  const struct {
    const char* m_sID;
    EMeasurementType m_eType;
    float m_fHeight;
    std::optional<float> m_ofKnown;
  } cases[] = {
      {"speed", EMeasurementType::HWS, 80.0f, 80.0f},
      {"density at the ground", EMeasurementType::AIR_DENSITY, 0.0f, 0.0f},
      {"exponent", EMeasurementType::SHEAR_SPD, 0.0f, std::nullopt},
      {"exponent given a height", EMeasurementType::SHEAR_SPD, 37.25f, std::nullopt},
      {"veer", EMeasurementType::SHEAR_DIR, 0.0f, std::nullopt},
      {"battery", EMeasurementType::BATTV, 0.0f, std::nullopt},
      {"irradiance at 2 m", EMeasurementType::GHI, 2.0f, 2.0f},
      {"untyped at 80 m", EMeasurementType::NA, 80.0f, 80.0f},
  };
  // The columns stay in the frame after the loop, and the checks below look up "speed" again under
  // other height units.
  for (const auto& c : cases) {
    CDataColumn& column = AddColumn(m_frame, c.m_sID, ToCode(c.m_eType), 1, c.m_fHeight);
    EXPECT_EQ(column.GetKnownHeightInMetres(), c.m_ofKnown) << c.m_sID;
  }
  m_frame.GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = 26;  // feet
  // 80 ft times 0.3048 is 24.384 m. The fallback of 0 turns an unknown height into a failed
  // comparison instead of an exception.
  EXPECT_NEAR(m_frame.FindColumnByID("speed")->GetKnownHeightInMetres().value_or(0.0f), 24.384f, 1e-3f);
  m_frame.GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = 2;  // no conversion to metres
  EXPECT_EQ(m_frame.FindColumnByID("speed")->GetKnownHeightInMetres(), std::nullopt);
}

TEST_F(DataColumnInFrame, ValuesOnOtherGrids) {
  CDataColumn& column = AddColumn(m_frame, "WS", 3, 1);
  column.GetValuesForWriting(TestWriteKey()) = {1.0f, MissingValue, 3.0f, 4.0f, 5.0f};
  EXPECT_EQ(column.GetValue(m_frame, 2), 3.0f);
  EXPECT_EQ(column.GetValue(m_frame, 5), MissingValue);  // one past the last value
  EXPECT_EQ(column.GetValue(m_frame, -1), MissingValue);
  // This grid begins two steps after the frame's, so its step 0 is the column's index 2, which
  // holds 3.
  const CTimeContext later(T("2020-01-01T00:20"), kTenMinutes);
  EXPECT_EQ(column.GetValue(later, 0), 3.0f);
  // A grid whose steps are no steps of the column reads nothing, not the
  // value at the same index.
  const CTimeContext hourly(T("2020-01-01T00:00"), 6 * kTenMinutes);
  EXPECT_EQ(column.GetValue(hourly, 2), MissingValue);
  const CTimeContext offGrid(T("2020-01-01T00:05"), kTenMinutes);
  EXPECT_EQ(column.GetValue(offGrid, 2), MissingValue);

  CSegmentChain chain(later);
  // Steps -2 to 3 of the later grid are the column's indices 0 to 5. Index 1 is missing and index
  // 5 lies past the end, so four values remain without the missing ones and all six places are
  // filled with them.
  chain.AppendSegment(CSegment(-2, 3));
  EXPECT_EQ(column.GetValues(chain, false), (std::vector<float>{1.0f, 3.0f, 4.0f, 5.0f}));
  EXPECT_EQ(column.GetValues(chain, true), (std::vector<float>{1.0f, MissingValue, 3.0f, 4.0f, 5.0f, MissingValue}));
  CSegmentChain hourlyChain(hourly, CSegment(0, 1));
  // When the steps of the grids do not match, the result is empty even though missing values are
  // asked for; it is not padded to the length of the chain.
  EXPECT_TRUE(column.GetValues(hourlyChain, true).empty());

  CDataColumn orphan;
  orphan.GetValuesForWriting(TestWriteKey()) = {1.0f, MissingValue, 3.0f};
  // An orphan has no grid to compare with, so the chain's steps are used directly as indices. Of 1
  // to 5 just 1 and 2 exist, and the rest is cut off instead of being filled with missing values.
  const CSegmentChain anyGrid(hourly, CSegment(1, 5));
  EXPECT_EQ(orphan.GetValues(anyGrid, false), (std::vector<float>{3.0f}));
  EXPECT_EQ(orphan.GetValues(anyGrid, true), (std::vector<float>{MissingValue, 3.0f}));
  // The hourly grid reads nothing from the column in the frame, but from an orphan it reads the
  // value at the same index.
  EXPECT_EQ(orphan.GetValue(hourly, 2), 3.0f);
}

TEST_F(DataColumnInFrame, SwapValuesNeedsTheFramesLength) {
  CDataColumn& column = AddColumn(m_frame, "WS", 3, 1);
  std::vector<float> shorter(4, 7.0f);
  EXPECT_FALSE(column.SwapValues(shorter));
  // A refused swap must leave both sides as they were; the column still has the five values of 1
  // that it was created with.
  EXPECT_EQ(shorter.size(), 4u);
  EXPECT_EQ(column.GetValues(), std::vector<float>(5, 1.0f));
  std::vector<float> values(5, 7.0f);
  EXPECT_TRUE(column.SwapValues(values));
  // After a successful swap the caller's vector holds the column's former values.
  EXPECT_EQ(values, std::vector<float>(5, 1.0f));
  EXPECT_EQ(column.GetValues(), std::vector<float>(5, 7.0f));
}

TEST_F(DataColumnInFrame, StatisticColumnsTakeTheMeansCalibration) {
  CDataColumn& mean = AddColumn(m_frame, "WS", 3, 1);
  CDataColumn& sd = AddColumn(m_frame, "WS_SD", 3, 2);
  Link(sd, mean, LINK_TO_MEAN);
  CCalibrationEvent event;
  event.m_fScale = 0.76f;
  event.m_fOffset = 0.3f;
  // Events are keyed by the ticks of their start, here the first step of the frame.
  mean.GetOwnCalibrationEventsForWriting(TestWriteKey()).GetEvents()[T("2020-01-01T00:00").GetTicks()] = event;

  const CEventSequence<CCalibrationEvent> own = mean.GetCalibrationEvents();
  ASSERT_EQ(own.GetEvents().size(), 1u);
  EXPECT_FLOAT_EQ(own.GetEvents().begin()->second.m_fOffset, 0.3f);
  const CEventSequence<CCalibrationEvent> ofSD = sd.GetCalibrationEvents();
  ASSERT_EQ(ofSD.GetEvents().size(), 1u);
  EXPECT_FLOAT_EQ(ofSD.GetEvents().begin()->second.m_fScale, 0.76f);
  // The standard deviation takes over the scale but not the offset: adding a constant to all
  // readings moves their mean and leaves their spread unchanged.
  EXPECT_EQ(ofSD.GetEvents().begin()->second.m_fOffset, 0.0f);

  // The new grid is one hour ahead of UTC, which the last check expects as 60 minutes.
  SetGrid(m_frame, "2020-01-01T00:00+01:00", kTenMinutes, 5);
  // The mean that the link names does not exist. The result is then an empty history that still
  // carries the frame's time zone.
  sd.GetLinksForWriting(TestWriteKey()) = {{"Gone", LINK_TO_MEAN}};
  const CEventSequence<CCalibrationEvent> none = sd.GetCalibrationEvents();
  EXPECT_TRUE(none.GetEvents().empty());
  EXPECT_EQ(none.GetTimeZone(), std::optional<std::int32_t>(60));
}

TEST_F(DataColumnInFrame, AutomaticColoursAndVisibility) {
  CDataColumn orphan;
  EXPECT_EQ(orphan.GetAutomaticColor(), 0xFFFFFFu);
  EXPECT_TRUE(orphan.IsVisible());

  CDataColumn& output = AddColumn(m_frame, "Power", 9, 1);
  EXPECT_EQ(output.GetAutomaticColor(), 0x71FFFFu);  // no colours for turbine output
  CDataColumn& top = AddColumn(m_frame, "WS80", 3, 1);
  // The temperature column stands between the two speed means to show that it takes no place in
  // their gradient.
  AddColumn(m_frame, "T2", 6, 1);
  CDataColumn& bottom = AddColumn(m_frame, "WS40", 3, 1);
  // The speed means' gradient spread over the two speed means.
  const std::vector<std::uint32_t> gradient = utilities::GetColourGradient(0x753608, 0xFABEA3, 2);
  EXPECT_EQ(top.GetAutomaticColor(), gradient[0]);
  EXPECT_EQ(bottom.GetAutomaticColor(), gradient[1]);
  // Guards the two checks above, which could not tell the places apart if both colours were equal.
  EXPECT_NE(gradient[0], gradient[1]);

  CDataColumn& minimum = AddColumn(m_frame, "WS80_Min", 3, 3);
  CDataColumn& sd = AddColumn(m_frame, "WS80_SD", 3, 2);
  EXPECT_FALSE(minimum.IsVisible());  // speed minima are hidden by default
  EXPECT_TRUE(sd.IsVisible());
  // An explicit setting overrides the default in both directions: the hidden minimum becomes
  // visible and the visible deviation hidden.
  minimum.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::VISIBLE;
  sd.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  EXPECT_TRUE(minimum.IsVisible());
  EXPECT_FALSE(sd.IsVisible());
}

// Each column's automatic colour is its place in the frame's assignment
// for its type and subtype, however many columns of the key there are and
// whatever lies between them.
TEST(DataColumnAutomaticColours, EachColumnGetsItsPlaceInTheFramesAssignment) {
  struct SKind {
    std::int32_t type;
    std::int32_t subtype;
  };
  const SKind speedMean{3, 1};
  const SKind speedSD{3, 2};  // no colours of its own: the mean's made paler
  const SKind temperature{6, 1};
  const SKind output{9, 1};  // no colours at all
  const std::vector<std::vector<SKind>> frames = {
      {speedMean},
      {speedMean, temperature, speedMean},
      {speedSD, speedMean, speedSD, speedMean, speedSD, output},
      {speedMean, speedMean, speedMean, speedMean, speedMean, speedMean, speedMean, temperature, temperature},
  };
  for (std::size_t f = 0; f < frames.size(); ++f) {
    // Every case gets a new frame, since columns left from an earlier one would share the gradient
    // and shift the colours.
    CDataFrame frame;
    SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 5);
    std::vector<CDataColumn*> columns;
    for (std::size_t c = 0; c < frames[f].size(); ++c) {
      // The addresses are kept while further columns are added, so the test relies on the frame
      // not moving its columns as it grows.
      columns.push_back(&AddColumn(frame, "C" + std::to_string(c), frames[f][c].type, frames[f][c].subtype));
    }
    for (const CDataColumn* pColumn : columns) {
      const STypeSubtypeKey key{pColumn->GetType(), pColumn->GetSubtype()};
      // For a key without colours there is no assignment to compare with, and the fixed fallback
      // colour is expected instead.
      if (!frame.GetMetadata().m_columnDisplaySettings.m_ColorSettings.HasColorsFor(key)) {
        EXPECT_EQ(pColumn->GetAutomaticColor(), 0x71FFFFu);
        continue;
      }
      // Collects the IDs with the same type and subtype in the order in which they were added,
      // because a column's place among them determines its colour.
      std::vector<std::string> ids;
      for (const CDataColumn* pOther : columns) {
        if (pOther->GetType() == key.m_iType && pOther->GetSubtype() == key.m_iSubtype) {
          ids.push_back(pOther->GetID());
        }
      }
      // The expected colours come from the frame's own assignment, so the test checks that the
      // column and the frame agree, not which colours they choose.
      const std::map<std::string, std::uint32_t> assigned = CDataFrameQuery(&frame).AssignAutomaticColors(key, ids);
      EXPECT_EQ(pColumn->GetAutomaticColor(), assigned.at(pColumn->GetID())) << "frame " << f << " " << pColumn->GetID();
    }
  }
}

TEST_F(DataColumnInFrame, UnitsAndHeights) {
  CDataColumn& speed = AddColumn(m_frame, "WS", 3, 1, 80.0f);
  // A unit code that is known wins over the text stored beside it, hence "m/s" and not "knots?".
  speed.GetUnitsForWriting(TestWriteKey()) = {2, "knots?"};
  EXPECT_EQ(speed.GetUnitsText(), "m/s");
  CDataColumn& other = AddColumn(m_frame, "Counts", 2, 1, 7.25f);
  // With neither a code nor a text the units are empty. The label property fills the gap next, and
  // a text in the units themselves then takes precedence over that label.
  EXPECT_EQ(other.GetUnitsText(), "");
  other.SetTextProperty(CDataColumn::UNITS_LABEL, "counts");
  EXPECT_EQ(other.GetUnitsText(), "counts");
  other.GetUnitsForWriting(TestWriteKey()).m_sUnits = "pulses";
  EXPECT_EQ(other.GetUnitsText(), "pulses");

  EXPECT_EQ(speed.GetHeightText(), "80 m");
  EXPECT_EQ(other.GetHeightText(), "7.25 m");
  EXPECT_FLOAT_EQ(speed.GetHeightInMetres(), 80.0f);
  m_frame.GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = 26;  // feet
  EXPECT_NEAR(speed.GetHeightInMetres(), 24.384f, 1e-3f);
  // Changing the frame's height unit leaves the stored 80 as it is; the text gets another unit,
  // while the value in metres is converted.
  EXPECT_EQ(speed.GetHeightText(), "80 ft");
  m_frame.GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = 2;  // no conversion to metres
  // This getter answers NaN where GetKnownHeightInMetres gives no value, so callers must test for
  // it.
  EXPECT_TRUE(std::isnan(speed.GetHeightInMetres()));

  EXPECT_EQ(speed.GetPreferredUnits(), 3);
  CDataColumn& density = AddColumn(m_frame, "WPD", 17, 1);
  EXPECT_EQ(density.GetPreferredUnits(), -1);
  CDataColumn& turbulence = AddColumn(m_frame, "TI", 0, 1);
  MakeCalculated(turbulence, 4100);
  EXPECT_EQ(turbulence.GetPreferredUnits(), 4);
}

TEST_F(DataColumnInFrame, DefinitionsCopyAndCompareWithoutValues) {
  CDataColumn& column = AddColumn(m_frame, "WS", 3, 1, 80.0f);
  column.GetUnitsForWriting(TestWriteKey()) = {2, ""};
  column.GetLinksForWriting(TestWriteKey()) = {{"WS_SD", 2}};
  column.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, CColumnExpression());
  column.GetAppendMatchTextForWriting(TestWriteKey()) = "Anem 1";
  column.GetAutomaticNameForWriting(TestWriteKey()) = "Spd 80m";
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(1, 2)));

  // A copy takes the definition, the append match text and the values, but gets its own run-time
  // number, belongs to no frame and has no automatic name.
  const CDataColumn copy(column);
  EXPECT_NE(copy.GetRunTimeNumber(), column.GetRunTimeNumber());
  EXPECT_EQ(copy.GetDataFrame(), nullptr);
  EXPECT_TRUE(copy.GetAutomaticName().empty());
  EXPECT_EQ(copy.GetAppendMatchText(), "Anem 1");
  EXPECT_EQ(copy.GetValues(), column.GetValues());
  // The two are equal although the automatic name and the frame differ, so neither takes part in
  // the comparison.
  EXPECT_TRUE(copy == column);

  CDataColumn other(column);
  other.GetValuesForWriting(TestWriteKey()).assign(5, 9.0f);
  EXPECT_TRUE(other == column);  // values are not compared
  // The units' code is 2 on both sides, and while a code is set the text is not compared.
  other.GetUnitsForWriting(TestWriteKey()).m_sUnits = "ignored while the code is set";
  EXPECT_TRUE(other == column);
  // Flagged segments do belong to the comparison, so clearing them on one side makes the columns
  // differ.
  other.GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
  EXPECT_FALSE(other == column);
  // Starts again from the original, so the calculator is the one difference that can make the
  // comparison fail.
  CDataColumn calculated(column);
  MakeCalculated(calculated, 300);
  EXPECT_FALSE(calculated == column);
  EXPECT_TRUE(calculated.IsCalculated());

  // Reset keeps the ID, height and automatic name, and clears the type, links, flagged segments,
  // append match text and the tie to the frame.
  column.Reset();
  EXPECT_EQ(column.GetID(), "WS");
  EXPECT_EQ(column.GetHeight(), 80.0f);
  EXPECT_EQ(column.GetAutomaticName(), "Spd 80m");
  EXPECT_EQ(column.GetType(), 0);
  EXPECT_TRUE(column.GetLinks().empty());
  EXPECT_TRUE(column.GetFlaggedSegments().IsEmpty());
  EXPECT_TRUE(column.GetAppendMatchText().empty());
  EXPECT_EQ(column.GetDataFrame(), nullptr);
}

TEST(DataColumn, RoleExpressions) {
  CDataColumn column;
  EXPECT_FALSE(column.HasColumnExpression(ASSOCIATED_HWS_COLUMN));
  column.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, CColumnExpression());
  // Roles are looked up by number; 1 finds the expression stored under ASSOCIATED_HWS_COLUMN, and
  // 2 has none.
  EXPECT_TRUE(column.HasColumnExpression(1));
  EXPECT_FALSE(column.HasColumnExpression(2));
  column.GetCalculatorForWriting(TestWriteKey()) = std::make_unique<CColumnCalculator>(nullptr, &column);
  // Code that has checked IsCalculated may therefore use the calculator's definition without
  // testing it for null, as CDataColumnQuery does.
  EXPECT_FALSE(column.IsCalculated());  // a calculator without a definition stores its values
}

}  // namespace
