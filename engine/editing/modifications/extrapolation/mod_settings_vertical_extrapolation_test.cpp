/*
 * Checks the vertical-extrapolation settings in memory: defaults, initialisation from a frame,
 * validation, bringing up to date, copying and comparing. A test typically builds a small mast of
 * named sensor columns, runs one settings type or the whole record against its frame, and compares
 * fields, column names or exact messages. Types built with a null owner are tested alone, while
 * those inside a record get their heights through it. Many tests loop over a table of cases; some
 * start each case afresh, others carry the settings on from case to case, so the order of those
 * cases matters.
 */
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/editing/editing_kinds.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Lookup = ELookupTableType;
using Method = EShearEvaluationMethod;
using testing::AddColumn;

// The interface's answers, with the preferred lookup type of speeds chosen
// by the test.
class CLookupPreferences final : public IEngineLibUserPreferences {
 public:
  // Installs itself as the engine's preferences for as long as it lives. The destructor sets null
  // and does not restore an earlier object, so two of these must not overlap.
  explicit CLookupPreferences(Lookup speedLookup) : m_eSpeedLookup(speedLookup) { SetUserPreferences(this); }
  ~CLookupPreferences() override { SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "Aeolyx"; }
  std::string GetUserName() const override { return "tester"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "1.0", 0}; }
  // The interface passes the lookup type as a plain integer, hence the cast. Only the choice for
  // speeds is overridden here.
  std::int32_t GetDefaultShearLookupTableTypeSpeed() const override { return static_cast<std::int32_t>(m_eSpeedLookup); }

 private:
  Lookup m_eSpeedLookup;
};

// A day of ten-minute steps; speeds, their deviations and directions at
// the heights given, a temperature at 2 m when asked for.
class CMast {
 public:
  // Names are built from the height cut to a whole number, so 40 gives WS40, SD40 or WD40. Heights
  // of 40 and 40.5 would give the same name, so callers pass whole metres and add other columns
  // themselves. The number pairs are type and subtype: 3, 1 a speed, 3, 2 its deviation, 5, 1 a
  // direction, 6, 1 a temperature.
  CMast(std::vector<float> speedHeights, std::vector<float> directionHeights, bool temperature = false) {
    testing::SetGrid(m_frame, "2020-01-01 00:00", testing::kTenMinutes, 144);
    for (const float h : speedHeights) {
      AddColumn(m_frame, "WS" + std::to_string(static_cast<int>(h)), 3, 1, h);
      AddColumn(m_frame, "SD" + std::to_string(static_cast<int>(h)), 3, 2, h);
    }
    for (const float h : directionHeights) {
      AddColumn(m_frame, "WD" + std::to_string(static_cast<int>(h)), 5, 1, h);
    }
    if (temperature) {
      AddColumn(m_frame, "T2", 6, 1, 2.0f);
    }
  }
  // The threshold decides which sensors count as standing at one level. A distance equal to it
  // still counts as one level: 40 m and 45 m are one level at a threshold of 5.
  void SetColocationThreshold(float metres) {
    m_frame.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = metres;
  }

  CDataFrame m_frame;
};

TEST(VerticalExtrapolationSettings, AFreshRecord) {
  const CModSettingsVerticalExtrapolation settings;
  EXPECT_EQ(settings.GetKind(), 100014);
  EXPECT_TRUE(settings.synthesize_speed_data && settings.synthesize_direction_data &&
              settings.synthesize_temperature_data && settings.m_bApplyFlag);
  EXPECT_TRUE(settings.apply_flag.empty());
  EXPECT_FALSE(settings.date_range.IsSet());
  EXPECT_FALSE(settings.displacement_height_override.m_bIsSet);
  EXPECT_TRUE(settings.requested_heights.empty());
  // Each type's own absolute range, the interface's preferences.
  const struct {
    const CVESettingsType* type;
    float lower, upper;
    Method method;
    Lookup lookup;
  } types[] = {
      {&settings.speed_settings, -0.25f, 1.25f, Method::CALCULATE_IN_EACH_TIME_STEP, Lookup::BY_MONTH_AND_HOUR},
      {&settings.speedSD_settings, -0.5f, 0.3f, Method::LOOKUP_TABLE, Lookup::CONSTANT},
      {&settings.direction_settings, -200.0f, 200.0f, Method::LOOKUP_TABLE, Lookup::CONSTANT},
      {&settings.temperature_settings, -5.0f, 5.0f, Method::LOOKUP_TABLE, Lookup::CONSTANT},
  };
  for (const auto& t : types) {
    // Labels a failure with type and subtype as one number, so the speed SD appears as 32.
    SCOPED_TRACE(t.type->GetTypeSubtype().m_iType * 10 + t.type->GetTypeSubtype().m_iSubtype);
    EXPECT_EQ(t.type->restriction_absolute_min, t.lower);
    EXPECT_EQ(t.type->m_fRestrictionAbsoluteMax, t.upper);
    EXPECT_EQ(t.type->shear_evaluation_method, t.method);
    EXPECT_EQ(t.type->lookup_table_type, t.lookup);
    EXPECT_EQ(t.type->sectors, 16u);
    ASSERT_EQ(t.type->layers.size(), 1u);
    // Each source points back to the type that holds it, and a fresh record must already have that
    // link.
    EXPECT_EQ(t.type->layers.front().m_pSettingsType, t.type);
    EXPECT_TRUE(t.type->min_speed == COptionalFloat(3.0f, true));
    EXPECT_TRUE(t.type->max_veer == COptionalFloat(100.0f, true));
  }
  std::string message;
  // Validate returns true when it refuses the settings. The frame passed is empty too, yet the
  // missing height is the reason given.
  EXPECT_TRUE(settings.Validate(CDataFrame(), message));
  EXPECT_EQ(message, "Please enter at least one height for which to synthesize data.");
}

TEST(VerticalExtrapolationSettings, InitialisedFromAMast) {
  CMast mast({40.0f, 60.0f, 80.0f}, {38.0f, 78.0f}, true);
  CModSettingsVerticalExtrapolation settings;
  // Set beforehand so that the empty list checked below proves that initialisation clears the
  // heights.
  settings.SetRequestedHeights({100.0f});
  settings.InitializeFromDataFrame(mast.m_frame);
  EXPECT_TRUE(settings.synthesize_speed_data && settings.synthesize_direction_data &&
              settings.synthesize_temperature_data);
  EXPECT_TRUE(settings.requested_heights.empty());
  EXPECT_FALSE(settings.m_sSessionTag.empty());
  EXPECT_FALSE(settings.date_range.IsSet());
  // The span is not in force, yet it already holds the frame's dates, so switching it on starts
  // from the whole data set.
  EXPECT_EQ(settings.date_range.GetStart(), mast.m_frame.GetDateRange().GetStart());

  const CVESettingsTypeSpeed& speed = settings.speed_settings;
  EXPECT_EQ(speed.shear_evaluation_method, Method::CALCULATE_IN_EACH_TIME_STEP);
  EXPECT_EQ(speed.lookup_table_type, Lookup::BY_MONTH_AND_HOUR);
  ASSERT_EQ(speed.layers.size(), 1u);  // one layer of the frame's shear model
  EXPECT_FALSE(speed.layers.front().m_bUserSpecified);
  // The mast's speeds at 40, 60 and 80 m all fall in the single layer, and all three enter the
  // calculation.
  EXPECT_EQ(speed.layers.front().columns_from_which_to_calculate.size(), 3u);
  EXPECT_EQ(speed.WD_column, "WD78");  // the highest vane
  EXPECT_TRUE(speed.max_veer.m_bIsSet);  // vanes at two heights
  // The temperature stands at one height: its table must be entered.
  EXPECT_EQ(settings.temperature_settings.shear_evaluation_method, Method::LOOKUP_TABLE);
  // One height gives no gradient to calculate, so the source is marked as the user's, while its
  // column list still names the one sensor found.
  EXPECT_TRUE(settings.temperature_settings.layers.front().m_bUserSpecified);
  EXPECT_EQ(settings.temperature_settings.layers.front().columns_from_which_to_calculate,
            (std::vector<std::string>{"T2"}));

  // A second initialisation changes nothing.
  const CModSettingsVerticalExtrapolation first = settings;
  // The four types are compared one by one because every initialisation gives the record a new
  // session tag, which makes the records themselves differ.
  settings.InitializeFromDataFrame(mast.m_frame);
  EXPECT_TRUE(settings.speed_settings == first.speed_settings);
  EXPECT_TRUE(settings.speedSD_settings == first.speedSD_settings);
  EXPECT_TRUE(settings.direction_settings == first.direction_settings);
  EXPECT_TRUE(settings.temperature_settings == first.temperature_settings);
  EXPECT_EQ(settings.speed_settings.WD_column, "WD78");
}

TEST(VerticalExtrapolationSettings, OneSpeedHeightMakesTheTablesTheUsers) {
  CMast mast({60.0f}, {});
  // The threshold must be in place before the initialisation that reads it. The columns at 60 and
  // 60.5 m are 0.5 m apart, within the 1 m threshold, so two columns still make one level.
  mast.SetColocationThreshold(1.0f);
  AddColumn(mast.m_frame, "WS60b", 3, 1, 60.5f);  // the same level
  CVESettingsTypeSpeed speed(nullptr);
  speed.InitializeFromDataFrame(mast.m_frame);
  EXPECT_EQ(speed.shear_evaluation_method, Method::LOOKUP_TABLE);
  ASSERT_EQ(speed.layers.size(), 1u);
  EXPECT_TRUE(speed.layers.front().m_bUserSpecified);
  // The veer limit needs directions at two heights and this mast has none. The minimum speed has
  // no such need and stays on.
  EXPECT_FALSE(speed.max_veer.m_bIsSet);
  EXPECT_TRUE(speed.min_speed.m_bIsSet);
}

TEST(VerticalExtrapolationSettings, WithoutAVaneSectorTablesFallBack) {
  // Without a vane only the sector part of the preferred lookup is dropped: month and sector
  // becomes month, hour and sector becomes hour, and sector alone becomes a constant. Month and
  // hour has no sector part and stays.
  const struct {
    Lookup preferred, withoutVane;
  } cases[] = {
      {Lookup::BY_SECTOR, Lookup::CONSTANT},        {Lookup::BY_SECTOR_TS, Lookup::CONSTANT},
      {Lookup::BY_MONTH_AND_SECTOR, Lookup::BY_MONTH}, {Lookup::BY_HOUR_AND_SECTOR, Lookup::BY_HOUR},
      {Lookup::BY_HOUR_AND_SECTOR_TS, Lookup::BY_HOUR}, {Lookup::BY_MONTH_AND_HOUR, Lookup::BY_MONTH_AND_HOUR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.preferred));
    // Installed anew for each case and removed at the end of the loop body, so it must be alive
    // during both initialisations.
    const CLookupPreferences preferences(c.preferred);
    CMast withoutVane({40.0f, 60.0f}, {});
    CMast withVane({40.0f, 60.0f}, {58.0f});
    CVESettingsTypeSpeed speed(nullptr);
    speed.InitializeFromDataFrame(withoutVane.m_frame);
    EXPECT_EQ(speed.lookup_table_type, c.withoutVane);
    EXPECT_TRUE(speed.WD_column.empty());
    // The same object is initialised again on purpose: the fallback must not stick, and the
    // preferred lookup returns as soon as a vane exists.
    speed.InitializeFromDataFrame(withVane.m_frame);
    EXPECT_EQ(speed.lookup_table_type, c.preferred);
    EXPECT_EQ(speed.WD_column, "WD58");
  }
}

TEST(VerticalExtrapolationSettings, ANewInitialisationTakesTheFramesVane) {
  CMast mast({40.0f, 60.0f}, {58.0f});
  CVESettingsTypeDirection direction(nullptr);
  direction.InitializeFromDataFrame(mast.m_frame);
  // This reference is good only until the next initialisation, which makes the list again. The
  // check at the end therefore fetches the front source anew.
  CShearParameterSource& source = direction.layers.front();
  source.m_bUserSpecified = true;
  source.SetShearParameterConstant(1.5f);
  source.SetShearParametersBySector(CVizadivaShearParameterBySector());
  // A name the frame does not have, so a vane kept from before would show.
  direction.WD_column = "another vane";
  direction.InitializeFromDataFrame(mast.m_frame);
  // The list was made again: nothing of the user's survives a new
  // initialisation, and the vane is the frame's.
  EXPECT_EQ(direction.WD_column, "WD58");
  EXPECT_FALSE(direction.layers.front().HasShearParameters(Lookup::BY_SECTOR));
}

TEST(VerticalExtrapolationSettings, LimitsDropTheTwoHeightTablesOfCalculatedSources) {
  CVESettingsTypeSpeed speed(nullptr);
  speed.layers.resize(2);
  // The first source stays calculated and the second becomes the user's, so each case shows both
  // behaviours side by side.
  speed.layers[1].m_bUserSpecified = true;
  // Puts the tables back before every case. The limits themselves are not reset, so each case
  // starts from what the one before it left.
  const auto fill = [&] {
    for (CShearParameterSource& source : speed.layers) {
      source.SetShearParametersBySectorTS(CVizadivaShearParameterBySector());
      source.SetShearParametersBySectorAndHourTS(CVizadivaShearParameterBySectorAndHour());
      source.SetShearParametersBySector(CVizadivaShearParameterBySector());
    }
  };
  // A change too small to matter drops nothing: 3.0002 against the default minimum of 3, or
  // 100.005 against the veer of 100. Moving to 3.1 or 90, or switching a limit off, does drop
  // tables. Keeping the minimum on must come before switching it off, or it would be a change as
  // well.
  const struct {
    const char* change;
    std::function<void()> apply;
    bool drops;
  } cases[] = {
      {"same minimum", [&] { speed.SetMinSpeed(3.0002f); }, false},
      {"new minimum", [&] { speed.SetMinSpeed(3.1f); }, true},
      {"minimum kept on", [&] { speed.SetMinSpeedPresent(true); }, false},
      {"minimum off", [&] { speed.SetMinSpeedPresent(false); }, true},
      {"same veer", [&] { speed.SetMaxVeer(100.005f); }, false},
      {"new veer", [&] { speed.SetMaxVeer(90.0f); }, true},
      {"veer off", [&] { speed.SetMaxVeerPresent(false); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    fill();
    c.apply();
    // Only the calculated source loses its two tables of the TS kinds. Its plain sector table
    // stays, and the user's source keeps everything.
    EXPECT_EQ(!speed.layers[0].HasShearParameters(Lookup::BY_SECTOR_TS), c.drops);
    EXPECT_EQ(!speed.layers[0].HasShearParameters(Lookup::BY_HOUR_AND_SECTOR_TS), c.drops);
    EXPECT_TRUE(speed.layers[0].HasShearParameters(Lookup::BY_SECTOR));
    EXPECT_TRUE(speed.layers[1].HasShearParameters(Lookup::BY_SECTOR_TS));
  }
  // Switching a limit off clears only its switch. The last values entered, 3.1 and 90, are still
  // there to be switched on again.
  EXPECT_FLOAT_EQ(speed.min_speed.m_fValue, 3.1f);
  EXPECT_FLOAT_EQ(speed.max_veer.m_fValue, 90.0f);
}

TEST(VerticalExtrapolationSettings, TargetsFollowTheRequestedHeights) {
  CModSettingsVerticalExtrapolation settings;
  // The lists start longer and shorter than the three heights to come. Five targets are cut to the
  // first three, and two are filled up with a zero for 120 m.
  settings.speed_settings.scale_to_targets = {1, 2, 3, 4, 5};
  settings.direction_settings.scale_to_targets = {7, 8};
  settings.SetRequestedHeights({80.0f, 100.0f, 120.0f});
  EXPECT_EQ(settings.speed_settings.scale_to_targets, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(settings.direction_settings.scale_to_targets, (std::vector<float>{7, 8, 0}));
  // The record also hands each type its own copy of the heights, which has to follow the record's
  // list.
  EXPECT_EQ(settings.temperature_settings.m_afRequestedHeights, (std::vector<float>{80.0f, 100.0f, 120.0f}));
}

// Settings that pass every check on a mast with speeds at 40 and 60 m,
// changed by each case.
TEST(VerticalExtrapolationSettings, ValidationMessages) {
  using Setup = std::function<void(CModSettingsVerticalExtrapolation&, CMast&)>;
  const auto calculateSpeed = [](CModSettingsVerticalExtrapolation& s) {
    s.speed_settings.shear_evaluation_method = Method::CALCULATE_IN_EACH_TIME_STEP;
  };
  // The messages are compared word for word. The two smallest heights mark the limit: 0.0005 is
  // refused, while 0.001 itself is accepted.
  const struct {
    const char* name;
    Setup setup;
    const char* message;  // null: valid
  } cases[] = {
      {"valid", [](auto&, auto&) {}, nullptr},
      {"no height", [](auto& s, auto&) { s.SetRequestedHeights({}); },
       "Please enter at least one height for which to synthesize data."},
      {"a height of 0.0005", [](auto& s, auto&) { s.SetRequestedHeights({80.0f, 0.0005f}); },
       "Heights must exceed zero."},
      {"a height of 0.001", [](auto& s, auto&) { s.SetRequestedHeights({80.0f, 0.001f}); }, nullptr},
      {"one level, threshold 10",
       [](auto& s, auto& m) {
         // WS40 and WS45 are 5 m apart, hence one level at 10 m. With a threshold this large the
         // message adds its value.
         m.SetColocationThreshold(10.0f);
         s.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40", "WS45"};
       },
       "You must choose speed sensors at two or more heights to calculate shear in each time step. (Colocation "
       "threshold = 10m)"},
      {"one level, threshold 7.5",
       [](auto& s, auto& m) {
         // The same pair at a threshold that is not a whole number, which must be printed as 7.5
         // and not rounded.
         m.SetColocationThreshold(7.5f);
         s.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40", "WS45"};
       },
       "You must choose speed sensors at two or more heights to calculate shear in each time step. (Colocation "
       "threshold = 7.5m)"},
      {"one level, threshold 5",
       [](auto& s, auto& m) {
         // At exactly 5 m the two sensors are still one level, but the message is the plain one
         // without the threshold.
         m.SetColocationThreshold(5.0f);
         s.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40", "WS45"};
       },
       "You must choose wind speed sensors at two or more heights for Aeolyte to calculate shear in each time step."},
      {"one column",
       [](auto& s, auto&) { s.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40"}; },
       "You must choose wind speed sensors at two or more heights for Aeolyte to calculate shear in each time step."},
      {"one level with lookup tables",
       [](auto& s, auto&) {
         // Lookup tables need no second height for this check, so the single column that is
         // refused in the case before passes here.
         s.speed_settings.shear_evaluation_method = Method::LOOKUP_TABLE;
         s.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40"};
       },
       nullptr},
      {"inverted range",
       [&](auto& s, auto&) {
         calculateSpeed(s);
         // Above the speed type's default upper bound of 1.25, so the range is empty.
         s.speed_settings.restriction_absolute_min = 2.0f;
       },
       "You must enter a valid range for the wind shear parameter."},
      {"zero deviations",
       [](auto& s, auto&) {
         s.speed_settings.shear_parameter_restriction_type = EShearParameterRestrictionType::RELATIVE;
         // For speeds zero deviations are refused. The next two cases show that the speed SD
         // accepts zero and refuses -1, so the two types do not share one limit.
         s.speed_settings.restriction_relative = 0.0f;
       },
       "You must enter a positive number of standard deviations for the wind shear parameter."},
      {"zero deviations of the SD",
       [](auto& s, auto&) {
         s.speedSD_settings.shear_parameter_restriction_type = EShearParameterRestrictionType::RELATIVE;
         s.speedSD_settings.restriction_relative = 0.0f;
       },
       nullptr},
      {"negative deviations of the SD",
       [](auto& s, auto&) {
         s.speedSD_settings.shear_parameter_restriction_type = EShearParameterRestrictionType::RELATIVE;
         s.speedSD_settings.restriction_relative = -1.0f;
       },
       "You must enter a positive number of standard deviations for the speed SD shear parameter."},
      {"inverted SD range", [](auto& s, auto&) { s.speedSD_settings.m_fRestrictionAbsoluteMax = -1.0f; },
       "You must enter a valid range for the speed SD shear parameter."},
      {"SD at one level", [](auto& s, auto&) { s.speedSD_settings.layers.front().columns_from_which_to_calculate = {"SD40"}; },
       "You must choose speed sensors at two or more heights for Aeolyte to calculate SD shear in each time step."},
      {"missing and zero targets",
       [](auto& s, auto&) {
         s.speed_settings.scale_to_option = EScaleToOption::SCALE_TO_MEAN;
         // Missing and zero targets both pass; only values below zero are refused.
         s.speed_settings.scale_to_targets = {MissingValue, 0.0f, 5.0f};
       },
       nullptr},
      {"a negative target",
       [](auto& s, auto&) {
         s.speed_settings.scale_to_option = EScaleToOption::SCALE_TO_MOMM;
         // The negative value comes second, after a missing one, so the check must go on past
         // missing entries. Only one height is requested, which shows that every target in the
         // list is looked at. The next case has a negative target too, but passes because nothing
         // is scaled.
         s.speed_settings.scale_to_targets = {MissingValue, -0.5f, 5.0f};
       },
       "You must enter positive speed values as scale targets."},
      {"a negative target, not scaled", [](auto& s, auto&) { s.speed_settings.scale_to_targets = {-0.5f}; }, nullptr},
      {"a negative SD target",
       [](auto& s, auto&) {
         s.speedSD_settings.scale_to_option = EScaleToOption::SCALE_TO_MEAN;
         s.speedSD_settings.scale_to_targets = {-0.5f};
       },
       "You must enter positive speed SD values as scale targets."},
      {"two-height sectors from three columns",
       [](auto& s, auto&) {
         s.speed_settings.lookup_table_type = Lookup::BY_SECTOR_TS;
         // A two-height table calculated from three columns is refused. The speed type still has
         // its default method of calculating in each time step, so this check does not wait for
         // LOOKUP_TABLE to be chosen.
         s.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40", "WS60", "WS80"};
       },
       "Please select two sensors at different heights, or go to Analyze > Wind Shear Analysis, copy the two-height "
       "parameters, and paste into this window."},
      {"two-height hours from three columns",
       [](auto& s, auto&) {
         s.speed_settings.lookup_table_type = Lookup::BY_HOUR_AND_SECTOR_TS;
         s.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40", "WS60", "WS80"};
       },
       "Please select two sensors at different heights."},
      {"the user's two-height table",
       [](auto& s, auto&) {
         s.speed_settings.lookup_table_type = Lookup::BY_SECTOR_TS;
         s.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40", "WS60", "WS80"};
         // The same three columns as in the case for calculated sectors, but the table is now the
         // user's and the number of columns no longer matters.
         s.speed_settings.layers.front().m_bUserSpecified = true;
       },
       nullptr},
      {"veer at one level",
       [](auto& s, auto&) { s.direction_settings.shear_evaluation_method = Method::CALCULATE_IN_EACH_TIME_STEP; },
       "You must choose direction sensors at two or more heights for Aeolyte to calculate veer rate in each time "
       "step."},
      {"veer at one level, not synthesised",
       [](auto& s, auto&) {
         s.direction_settings.shear_evaluation_method = Method::CALCULATE_IN_EACH_TIME_STEP;
         // A quantity that is not synthesised is not checked, so the setting refused in the case
         // before passes.
         s.synthesize_direction_data = false;
       },
       nullptr},
      {"gradient at one level",
       [](auto& s, auto&) { s.temperature_settings.shear_evaluation_method = Method::CALCULATE_IN_EACH_TIME_STEP; },
       "You must choose temperature sensors at two or more heights for Aeolyte to calculate the temperature "
       "gradient in each time step."},
      {"inverted temperature range",
       [](auto& s, auto&) {
         s.temperature_settings.shear_evaluation_method = Method::CALCULATE_IN_EACH_TIME_STEP;
         // Sensors at 2 and 10 m satisfy the demand for two heights, so the check gets as far as
         // the range, where 6 lies above the default upper bound of 5.
         s.temperature_settings.layers.front().columns_from_which_to_calculate = {"T2", "T10"};
         s.temperature_settings.restriction_absolute_min = 6.0f;
       },
       "You must enter a valid range for the temperature gradient parameter."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Mast and record are made anew for each case, so no case sees the changes of another.
    CMast mast({40.0f, 60.0f, 80.0f}, {58.0f}, true);
    // WS45 and T10 are not used by the valid settings; they are there for cases that choose them.
    AddColumn(mast.m_frame, "WS45", 3, 1, 45.0f);
    AddColumn(mast.m_frame, "T10", 6, 1, 10.0f);
    mast.SetColocationThreshold(1.0f);
    CModSettingsVerticalExtrapolation settings;
    settings.SetRequestedHeights({100.0f});
    settings.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40", "WS60"};
    // The speed SD uses lookup tables by default. Calculating in each time step brings its sensor
    // check into play, so the case with SD40 alone can fail.
    settings.speedSD_settings.shear_evaluation_method = Method::CALCULATE_IN_EACH_TIME_STEP;
    settings.speedSD_settings.layers.front().columns_from_which_to_calculate = {"SD40", "SD60"};
    // One vane, and one thermometer below, are enough because these two types keep their lookup
    // tables.
    settings.direction_settings.layers.front().columns_from_which_to_calculate = {"WD58"};
    settings.temperature_settings.layers.front().columns_from_which_to_calculate = {"T2"};
    // Runs last, so a case can replace anything set above, the heights and the threshold included.
    c.setup(settings, mast);
    std::string message;
    EXPECT_EQ(settings.Validate(mast.m_frame, message), c.message != nullptr);
    EXPECT_EQ(message, c.message != nullptr ? c.message : "");
  }
}

TEST(VerticalExtrapolationSettings, DataAvailability) {
  const struct {
    const char* name;
    std::vector<float> speeds, vanes;
    bool temperature;
    std::vector<float> heights;
    const char* message;
  } cases[] = {
      {"everything there", {40, 60}, {58}, true, {100}, nullptr},
      {"no speeds", {}, {58}, true, {100}, "Aeolyte cannot synthesize speed values without existing speed data."},
      {"no vane", {40, 60}, {}, true, {100}, "Aeolyte cannot synthesize directions with no existing direction data."},
      {"no temperature", {40, 60}, {58}, false, {100},
       "Aeolyte cannot synthesize temperatures with no existing temperature data."},
      {"a height of the speed carried", {40, 60}, {58}, true, {100, 60},
       " values synthesized at 60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMast mast(c.speeds, c.vanes, c.temperature);
    CModSettingsVerticalExtrapolation settings;
    settings.InitializeFromDataFrame(mast.m_frame);
    // Initialisation has just switched off what the frame lacks. Without switching everything on
    // again, the cases with missing sensors would have nothing to complain about.
    settings.synthesize_speed_data = settings.synthesize_direction_data = settings.synthesize_temperature_data = true;
    // Has to follow the initialisation, which empties the list of heights.
    settings.SetRequestedHeights(c.heights);
    std::string message;
    EXPECT_EQ(settings.CheckDataAvailability(mast.m_frame, message), c.message != nullptr);
    // The note on a sensor's height names the column it would repeat.
    EXPECT_EQ(message.substr(0, c.message != nullptr ? std::string(c.message).size() : 0),
              c.message != nullptr ? c.message : "");
    if (message.find("synthesized at") != std::string::npos) {
      EXPECT_NE(message.find(" will equal those reported by `"), std::string::npos) << message;
      EXPECT_EQ(message.back(), '.');
    }
  }
}

TEST(VerticalExtrapolationSettings, ReinitialisationReportsWhatItDid) {
  CMast before({40.0f, 60.0f}, {58.0f}, true);
  CModSettingsVerticalExtrapolation settings;
  settings.InitializeFromDataFrame(before.m_frame);
  settings.SetRequestedHeights({100.0f});
  // The span is set here so that the check below can show that it is kept.
  settings.date_range = COptionalDateRange(before.m_frame.GetDateRange(), true);

  // The same speeds, no vane and no thermometer: the sector lookup of
  // speeds no longer fits, the other two quantities are switched off.
  CMast after({40.0f, 60.0f}, {});
  // Chosen while the stored vane is still WD58, which the later mast lacks. The default lookup by
  // month and hour needs no vane and would still fit.
  settings.speed_settings.lookup_table_type = Lookup::BY_SECTOR;
  const CModSettingsVerticalExtrapolation::CInitializationReport report = settings.ReinitializeForDataFrame(after.m_frame);
  EXPECT_EQ(report.m_aeDisabledColumnTypes, (std::vector<std::int32_t>{5, 6}));
  // The speed SD, 3 and 2, is missing from the list because its constant table needs no vane and
  // its columns are all still there. The two quantities switched off are initialised again as
  // well.
  EXPECT_EQ(report.m_akReinitializedTypes,
            (std::vector<STypeSubtypeKey>{{3, 1}, {5, 1}, {6, 1}}));
  EXPECT_FALSE(settings.synthesize_direction_data || settings.synthesize_temperature_data);
  EXPECT_TRUE(settings.synthesize_speed_data);
  // Back to the preferred lookup, which the new initialisation takes because it has no sector
  // part.
  EXPECT_EQ(settings.speed_settings.lookup_table_type, Lookup::BY_MONTH_AND_HOUR);
  EXPECT_EQ(settings.requested_heights, (std::vector<float>{100.0f}));
  EXPECT_TRUE(settings.date_range.IsSet());

  // Brought up to date once, the settings fit.
  const auto again = settings.ReinitializeForDataFrame(after.m_frame);
  EXPECT_TRUE(again.m_aeDisabledColumnTypes.empty());
  EXPECT_TRUE(again.m_akReinitializedTypes.empty());
}

TEST(VerticalExtrapolationSettings, CopiesAndComparisons) {
  CMast mast({40.0f, 60.0f}, {58.0f});
  CMast later({40.0f}, {});
  // Moves this mast to other dates, which gives the case of the unset span a range that truly
  // differs.
  testing::SetGrid(later.m_frame, "2021-06-01 00:00", testing::kTenMinutes, 10);
  CModSettingsVerticalExtrapolation original;
  original.InitializeFromDataFrame(mast.m_frame);
  // Two heights give each type two targets as well, so the cases below may write to the second
  // height and the first target.
  original.SetRequestedHeights({80.0f, 100.0f});
  // Set away from the power law so that the shear-law case is a real change.
  original.speed_settings.shear_law = EShearLaw::LOG_LAW;
  const CModSettingsVerticalExtrapolation copy = original;
  EXPECT_TRUE(copy == original);
  // The links inside a copy must lead to the copy's own parts. Pointers copied as they stand would
  // lead back into the original and dangle once it is gone.
  EXPECT_EQ(copy.speed_settings.layers.front().m_pSettingsType, &copy.speed_settings);
  EXPECT_EQ(copy.speed_settings.m_pOwner, &copy);
  const std::unique_ptr<IModSettings> clone = original.Clone();
  EXPECT_TRUE(clone->IsEqualTo(original));

  // Each entry changes a single member. The values behind the two switches count even when neither
  // is set, and a NaN height equals nothing.
  const struct {
    const char* change;
    std::function<void(CModSettingsVerticalExtrapolation&)> apply;
  } differences[] = {
      {"override value, neither set", [](auto& s) { s.displacement_height_override.m_fValue = 4.0f; }},
      {"override set", [](auto& s) { s.displacement_height_override.m_bIsSet = true; }},
      {"span unset but other", [&](auto& s) { s.date_range = COptionalDateRange(later.m_frame.GetDateRange(), false); }},
      {"shear law", [](auto& s) { s.speed_settings.shear_law = EShearLaw::POWER_LAW; }},
      {"a NaN height", [](auto& s) { s.requested_heights[1] = std::numeric_limits<float>::quiet_NaN(); }},
      {"the flag", [](auto& s) { s.apply_flag = "other"; }},
      {"a target", [](auto& s) { s.speed_settings.scale_to_targets[0] = 1.0f; }},
      {"the sectors", [](auto& s) { s.direction_settings.sectors = 12; }},
  };
  for (const auto& d : differences) {
    SCOPED_TRACE(d.change);
    CModSettingsVerticalExtrapolation changed = original;
    d.apply(changed);
    EXPECT_FALSE(changed == original);
  }
}

// Speeds in two layers of the shear model, 0-60 m and 60-200 m.
class TwoLayerMast : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layers must exist before the speed type is initialised, because it makes one source for
    // each layer.
    CShearModel& model = m_mast.m_frame.GetShearModel();
    ASSERT_TRUE(model.AddHeightLayer(60.0f));
    model.GetHeightLayers().back().m_fUpperHeight = 200.0f;
    m_speed.InitializeFromDataFrame(m_mast.m_frame);
    ASSERT_EQ(m_speed.layers.size(), 2u);
    // The carried columns are set by hand so that the expectations below do not depend on which
    // ones the initialisation picks.
    m_speed.layers[0].column_from_which_to_extrapolate = "WS40";
    m_speed.layers[1].column_from_which_to_extrapolate = "WS80";
  }

  // Two speeds for each layer, 40 and 50 m below the boundary, 80 and 90 m above it, and one vane.
  CMast m_mast{{40.0f, 50.0f, 80.0f, 90.0f}, {58.0f}};
  CVESettingsTypeSpeed m_speed{nullptr};
};

TEST_F(TwoLayerMast, EachLayerHasItsColumns) {
  EXPECT_EQ(m_speed.layers[0].columns_from_which_to_calculate.size(), 2u);
  EXPECT_EQ(m_speed.layers[1].columns_from_which_to_calculate.size(), 2u);
  EXPECT_TRUE(m_speed.IsConsistentWithDataFrame(m_mast.m_frame));
}

TEST_F(TwoLayerMast, TheColumnCarriedAtARequestedHeight) {
  const struct {
    float height;
    const char* column;
  } cases[] = {{40.0f, "WS40"}, {80.0f, "WS80"}, {50.0f, ""}, {60.0f, ""}, {300.0f, ""}, {40.00001f, "WS40"}};
  for (const auto& c : cases) {
    EXPECT_EQ(m_speed.GetCarriedColumnForHeight(m_mast.m_frame, c.height), c.column) << c.height;
  }
  // A single source serves every height.
  m_speed.layers.resize(1);
  EXPECT_EQ(m_speed.GetCarriedColumnForHeight(m_mast.m_frame, 40.0f), "WS40");
  // The remaining source is carried from WS40, so the sensor at 80 m no longer counts.
  EXPECT_EQ(m_speed.GetCarriedColumnForHeight(m_mast.m_frame, 80.0f), "");
}

TEST_F(TwoLayerMast, WhatNoLongerFitsTheFrame) {
  const struct {
    const char* change;
    std::function<void(CVESettingsTypeSpeed&)> apply;
  } cases[] = {
      {"a sector lookup without the vane",
       [](auto& s) {
         s.lookup_table_type = Lookup::BY_HOUR_AND_SECTOR;
         // The frame has no such column. In the next case the column exists but holds speeds, so
         // both presence and type are checked.
         s.WD_column = "WD99";
       }},
      {"a sector lookup on a speed column",
       [](auto& s) {
         s.lookup_table_type = Lookup::BY_SECTOR;
         s.WD_column = "WS40";
       }},
      {"one source for two layers", [](auto& s) { s.layers.resize(1); }},
      {"carried from a vane", [](auto& s) { s.layers[1].column_from_which_to_extrapolate = "WD58"; }},
      {"calculated from a lost column", [](auto& s) { s.layers[0].columns_from_which_to_calculate.push_back("WS45"); }},
      {"calculated from a deviation", [](auto& s) { s.layers[0].columns_from_which_to_calculate.push_back("SD40"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    CVESettingsTypeSpeed changed(nullptr);
    // Every case starts from the consistent settings, so one change alone is the cause of the
    // refusal.
    changed = m_speed;
    c.apply(changed);
    EXPECT_FALSE(changed.IsConsistentWithDataFrame(m_mast.m_frame));
  }
  CVESettingsTypeSpeed sectors(nullptr);
  sectors = m_speed;
  // The counterpart of the first two cases: with the frame's own vane still named, a sector lookup
  // fits.
  sectors.lookup_table_type = Lookup::BY_SECTOR;
  EXPECT_TRUE(sectors.IsConsistentWithDataFrame(m_mast.m_frame));
}

TEST_F(TwoLayerMast, RequiredColumnsOfEachMethod) {
  EXPECT_TRUE(m_speed.HasRequiredColumns(m_mast.m_frame));
  // Calculating in each time step needs columns in every layer, so one empty list is enough to
  // fail although the other layer is complete.
  m_speed.layers[1].columns_from_which_to_calculate.clear();
  EXPECT_FALSE(m_speed.HasRequiredColumns(m_mast.m_frame));
  // With lookup tables the columns to calculate from are not required, only the one to extrapolate
  // from.
  m_speed.shear_evaluation_method = Method::LOOKUP_TABLE;
  EXPECT_TRUE(m_speed.HasRequiredColumns(m_mast.m_frame));
  m_speed.layers[0].column_from_which_to_extrapolate = "SD40";  // not a mean speed
  EXPECT_FALSE(m_speed.HasRequiredColumns(m_mast.m_frame));
}

TEST(VerticalExtrapolationSettings, ASingleSource) {
  CVESettingsTypeTemperature temperature(nullptr);
  CShearParameterSource source;
  source.columns_from_which_to_calculate = {"T2", "T10"};
  // The result tells whether anything changed. The source handed in belongs to no type, and the
  // stored one must be linked to this type.
  EXPECT_TRUE(temperature.SetSingleSource(source));
  ASSERT_EQ(temperature.layers.size(), 1u);
  EXPECT_EQ(temperature.layers.front().m_pSettingsType, &temperature);
  EXPECT_EQ(temperature.layers.front().columns_from_which_to_calculate, source.columns_from_which_to_calculate);
  // Fills the cached statistics. They serve as a marker: replacing the source by an equal one
  // would lose them.
  temperature.layers.front().GetCachedStatistics();
  EXPECT_FALSE(temperature.SetSingleSource(temperature.layers.front()));
  EXPECT_NE(temperature.layers.front().m_pStatistics, nullptr);  // unchanged
  // The first source still equals the one handed in, so it is the surplus second source that makes
  // this call a change.
  temperature.layers.resize(2);
  EXPECT_TRUE(temperature.SetSingleSource(source));
  EXPECT_EQ(temperature.layers.size(), 1u);
}

TEST(VerticalExtrapolationSettings, TheFactoryMakesTheKind) {
  // The factory finds a class by its kind number, so the kinds have to be registered first.
  RegisterEditingKinds();
  const std::unique_ptr<IModSettings> made = CreateModSettings(100014);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<CModSettingsVerticalExtrapolation*>(made.get()), nullptr);
  // The same text as the class name that the binary archive gives when it refuses a newer record.
  EXPECT_EQ(GetModSettingsRegisteredName(100014), "CModSettingsVerticalExtrapolation");
}

}  // namespace
}  // namespace aeolyx_engine_lib
