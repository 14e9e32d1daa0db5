/*
 * Pins down how the name tables are read and written, and that the enumerations agree with them.
 * The first tests take the lookup functions one behaviour at a time: fallback to the first entry,
 * character keys, lookups that report failure, and tables that throw. The last test runs a helper
 * over one table after another, checking the entry count and then each name in both directions.
 * The expected texts are typed out by hand on purpose, since they are stored in users' files: a
 * failure here usually means that existing files would be read differently.
 */
#include "engine/vocabulary/settings/settings_enum_names.h"

#include <gtest/gtest.h>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/columns/calibration_enums.h"
#include "engine/vocabulary/flags/flag_rule_enums.h"
#include "engine/vocabulary/import/connection_enums.h"
#include "engine/vocabulary/import/import_enums.h"
#include "engine/vocabulary/settings/column_display_enums.h"
#include "engine/vocabulary/settings/export_enums.h"
#include "engine/vocabulary/settings/long_term_enums.h"
#include "engine/vocabulary/settings/modification_enums.h"
#include "engine/vocabulary/settings/shear_enums.h"

namespace {

using namespace aeolyx_engine_lib;

// Writing and reading are both covered, on tables whose first entry has the value -1, 0 or 1, so
// the fallback is shown to follow position in the table and not a particular number.
TEST(EnumNames, UnknownValuesAndNamesFallBackToTheFirstEntry) {
  // The table holds -1, 0 and 1, so 7 has no entry and the first one, -1, supplies the text.
  EXPECT_EQ(GetEnumName(ShearLawNames, 7), "<unknown>");
  // This table rejects unknown names, yet an unknown value does not throw: rejection applies to
  // reading only, and writing still uses the first entry.
  EXPECT_EQ(GetEnumName(ShearEvaluationMethodNames, 5), "CALCULATE_IN_EACH_TIME_STEP");
  // START has the value 1, so this result can only come from its position. A caller that must not
  // write an unset meaning has to test for 0 before asking for the name.
  EXPECT_EQ(GetEnumName(TimeStampMeaningNames, 0), "START");
  EXPECT_EQ(GetEnumFromName(ShearLawNames, "power_law"), -1);   // case matters
  EXPECT_EQ(GetEnumFromName(ShearLawNames, " POWER_LAW"), -1);  // nothing is trimmed
  // The exact spelling gives 1, which shows that the two -1 results above come from the case and
  // the leading space and not from a missing entry.
  EXPECT_EQ(GetEnumFromName(ShearLawNames, "POWER_LAW"), 1);
  // An empty name gets no special treatment: it matches no entry and falls back like any other,
  // here to NA.
  EXPECT_EQ(GetEnumFromName(TimeIntervalNames, ""), -1);
  EXPECT_EQ(GetEnumFromName(TimeIntervalNames, "HOURS"), 2);
  // The result is -1, the "<na>" entry, and not 0 for ODBC. The lookup itself does not ignore
  // case, so any mapping to ODBC has to happen after it.
  EXPECT_EQ(GetEnumFromName(ConnectionStringTypeNames, "odbc"), -1);
}

// Here the key is the delimiter itself, so results are compared with characters. Tab is the first
// entry and therefore the fallback in both directions.
TEST(EnumNames, DelimitersAreKeyedByCharacter) {
  EXPECT_EQ(GetEnumName(DelimiterNames, 'x'), "TAB");
  // Comma, semicolon and bar are written as themselves; only tab and space, which are hard to see
  // in a file, have words for names.
  EXPECT_EQ(GetEnumName(DelimiterNames, ';'), ";");
  // "COMMA" looks like a sibling of "SPACE" but is not a name in the table; the comma is stored as
  // ",". The word therefore falls back to the tab.
  EXPECT_EQ(GetEnumFromName(DelimiterNames, "COMMA"), '\t');
  EXPECT_EQ(GetEnumFromName(DelimiterNames, "SPACE"), ' ');
  EXPECT_EQ(GetEnumFromName(DelimiterNames, "|"), '|');
}

// FindEnumFromName reports success through its result and writes the target only on a match, so a
// caller can load its default first and keep it when the name is unknown. The list lookup at the
// end simply skips what it does not know: "SUBTYPE", "WIND", "TYPE" gives the values 2 and 0, with
// no placeholder for "WIND". Its expected vector stands in extra parentheses because the macro
// would otherwise split it at the comma inside the braces.
TEST(EnumNames, FindLeavesTheTargetAloneForUnknownNames) {
  // The starting value is deliberately not HIDE, the first entry. If the function wrote the usual
  // fallback, the comparison after the failed lookup would show it.
  EHeightUnitsFormat format = EHeightUnitsFormat::SHOW_AFTER_SPACE;
  // Unlike ShearLawNames, this table has no "<unknown>" entry, so the text that is written for a
  // bad value is itself not found when read back.
  EXPECT_FALSE(FindEnumFromName(HeightUnitsFormatNames, "<unknown>", format));
  EXPECT_EQ(format, EHeightUnitsFormat::SHOW_AFTER_SPACE);
  // HIDE is the first entry, so this also shows that a real match on it returns true and is not
  // mistaken for a fallback.
  EXPECT_TRUE(FindEnumFromName(HeightUnitsFormatNames, "HIDE", format));
  EXPECT_EQ(format, EHeightUnitsFormat::HIDE);
  // Column display settings write a value outside the table as "<unknown>".
  EXPECT_EQ(GetEnumNameOrUnknown(HeightUnitsFormatNames, 9), "<unknown>");
  // The function takes an enumerator as well as a plain number; SHOW_AFTER_UNDERSCORE is 3 and has
  // an entry, so its own name comes back.
  EXPECT_EQ(GetEnumNameOrUnknown(HeightUnitsFormatNames, EHeightUnitsFormat::SHOW_AFTER_UNDERSCORE),
            "SHOW_AFTER_UNDERSCORE");
  // Lists keep the known names in their order.
  // The file texts of the subtype and height components are crossed.
  EXPECT_EQ(GetEnumsFromNames<EColumnNameComponent>(NameComponentNames, {"SUBTYPE", "WIND", "TYPE"}),
            (std::vector<EColumnNameComponent>{EColumnNameComponent::MEASUREMENT_HEIGHT, EColumnNameComponent::TYPE}));
}

// Each refused name below would otherwise become the first entry of its table, which in these
// tables is a working choice and not a marker for unknown.
TEST(EnumNames, SettingsThatChangeDataRejectUnknownNames) {
  // The valid names come first, to show that rejecting does not get in the way of a match. The
  // template argument makes the result the enumeration; without it the lookup gives the plain key,
  // as in the first test.
  EXPECT_EQ(GetEnumFromName<EDeleteMechanism>(DeleteMechanismNames, "DELETE_DATA_OUTSIDE_DATE_RANGE"),
            EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE);
  EXPECT_EQ(GetEnumFromName<EDeleteMechanism>(DeleteMechanismNames, "DELETE_DATA_WITHIN_DATE_RANGE"),
            EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE);
  // A try block is used instead of EXPECT_THROW because the message and the detail of the
  // exception are checked as well.
  try {
    GetEnumFromName(DeleteMechanismNames, "DELETE_EVERYTHING");
    // Reached only when nothing was thrown. FAIL records a failure and returns from the test; it
    // does not throw, so the handler below never sees it.
    FAIL() << "an unknown delete mechanism must not become DELETE_COLUMNS";
  } catch (const callbacks::general_exception& e) {
    // The message is a fixed key and the specific text is kept in the detail. EXPECT_STREQ
    // compares characters; EXPECT_EQ on two C strings would compare addresses.
    EXPECT_STREQ(e.what(), "ERROR_SETTINGS_UNKNOWN_NAME");
    // The detail quotes the refused name and lists the table's names in table order. Adding,
    // renaming or moving an entry of DeleteMechanismNames therefore changes this expected text
    // too.
    EXPECT_EQ(e.GetDetail(),
              "'DELETE_EVERYTHING' is not one of DELETE_COLUMNS, DELETE_DATA_WITHIN_DATE_RANGE, "
              "DELETE_DATA_OUTSIDE_DATE_RANGE.");
  }
  // A difference in case alone is enough to be refused, just as it is enough to cause a fallback
  // in the other tables.
  EXPECT_THROW(GetEnumFromName(TimeShiftTypeNames, "shift_entire_dataset"), callbacks::general_exception);
  // An empty name throws too; it is not taken as a request for the default IGNORE_FLAGS.
  EXPECT_THROW(GetEnumFromName(DeleteModeNames, ""), callbacks::general_exception);
  EXPECT_THROW(GetEnumFromName(CombinationMethodNames, "MEDIAN"), callbacks::general_exception);
  // "APPLY" occurs inside STORE_AND_APPLY_TO_TIME_SERIES_DATA, but names are matched whole, so it
  // is still refused.
  EXPECT_THROW(GetEnumFromName(CalibrationActionNames, "APPLY"), callbacks::general_exception);
  EXPECT_THROW(GetEnumFromName(TowerDistortionActionNames, "X"), callbacks::general_exception);
  EXPECT_THROW(GetEnumFromName(LookupTableTypeNames, "BY_DAY"), callbacks::general_exception);
  // "LOOKUP" is the beginning of LOOKUP_TABLE, and a beginning does not match either. Writing a
  // bad value with this same table does not throw, as the first test shows.
  EXPECT_THROW(GetEnumFromName(ShearEvaluationMethodNames, "LOOKUP"), callbacks::general_exception);
  // Rule 3 still answers without throwing.
  ETimeShiftType shift = ETimeShiftType::SHIFT_SPECIFIC_SEGMENT;
  // FindEnumFromName reports false even for a rejecting table, so a caller that wants to handle an
  // unknown name itself can use it without a handler.
  EXPECT_FALSE(FindEnumFromName(TimeShiftTypeNames, "SOMETHING", shift));
  EXPECT_EQ(shift, ETimeShiftType::SHIFT_SPECIFIC_SEGMENT);
}

// Every enumeration agrees with its table: each enumerator's name is its
// table entry.
template <typename TTable, typename TEnum>
void ExpectNames(const TTable& table, std::initializer_list<std::pair<TEnum, std::string_view>> expected) {
  // A table entry with no row in the list shows up here as a difference in size. ASSERT_EQ returns
  // from this helper only, so the calling test still goes on to its next table. The order of the
  // rows is not compared, and a new enumerator needs a row here as well as a table entry to be
  // covered.
  ASSERT_EQ(table.GetEntries().size(), expected.size());
  for (const auto& [value, name] : expected) {
    // On its own this direction can be fooled by the fallback: if UNKNOWN of EShearLaw were 5
    // instead of -1, the lookup would still answer "<unknown>" from the first entry.
    EXPECT_EQ(GetEnumName(table, value), name);
    // Reading the name back closes that gap: "<unknown>" gives -1, which would differ from 5. The
    // name is printed on failure to tell which row is wrong. In a rejecting table an absent name
    // throws here, which ends the whole test as failed.
    EXPECT_EQ(GetEnumFromName<TEnum>(table, name), value) << name;
  }
}

// The lists name enumerators and not numbers, so a changed enumerator value or a changed table
// value makes the two sides disagree. That protects stored settings, where a name has to lead back
// to the same choice.
TEST(EnumNames, EnumerationsMatchTheirTables) {
  // The enumeration type has to be given, because it cannot be deduced from nested braces. It is
  // the second template parameter, so the table type in front of it must be spelled out too, with
  // decltype.
  ExpectNames<decltype(OutOfPhaseTimestampsNames), EOutOfPhaseTimestamps>(
      OutOfPhaseTimestampsNames, {{EOutOfPhaseTimestamps::UNSPECIFIED, "<unspecified>"},
                                  {EOutOfPhaseTimestamps::IGNORE, "IGNORE"},
                                  {EOutOfPhaseTimestamps::AVERAGE, "AVERAGE"}});
  // AVERAGE is 3 in this enumeration and 2 in the one above; the separate enumeration types keep
  // the two from being mixed up.
  ExpectNames<decltype(RepeatedTimestampsNames), ERepeatedTimestamps>(
      RepeatedTimestampsNames, {{ERepeatedTimestamps::UNSPECIFIED, "<unspecified>"},
                                {ERepeatedTimestamps::USE_FIRST, "USE_FIRST"},
                                {ERepeatedTimestamps::USE_LAST, "USE_LAST"},
                                {ERepeatedTimestamps::AVERAGE, "AVERAGE"}});
  // Three rows match the three entries, starting at START with 1. An entry for 0 added to the
  // table would fail the size check.
  ExpectNames<decltype(TimeStampMeaningNames), ETimeStampMeaning>(
      TimeStampMeaningNames,
      {{ETimeStampMeaning::START, "START"}, {ETimeStampMeaning::MIDDLE, "MIDDLE"}, {ETimeStampMeaning::END, "END"}});
  ExpectNames<decltype(HowValueZidSetNames), EHowValueZidSet>(HowValueZidSetNames,
                                                              {{EHowValueZidSet::DEFAULT, "DEFAULT"},
                                                               {EHowValueZidSet::DETECTED, "DETECTED"},
                                                               {EHowValueZidSet::FILETYPE, "FILETYPE"},
                                                               {EHowValueZidSet::BY_USER, "BY_USER"}});
  ExpectNames<decltype(ShearEvaluationMethodNames), EShearEvaluationMethod>(
      ShearEvaluationMethodNames, {{EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP, "CALCULATE_IN_EACH_TIME_STEP"},
                                   {EShearEvaluationMethod::LOOKUP_TABLE, "LOOKUP_TABLE"}});
  // The combined choices are easy to swap, for example BY_SECTOR_TS (7) and BY_SECTOR (3), and a
  // swap would be caught in both directions.
  ExpectNames<decltype(LookupTableTypeNames), ELookupTableType>(
      LookupTableTypeNames, {{ELookupTableType::CONSTANT, "CONSTANT"},
                             {ELookupTableType::BY_MONTH, "BY_MONTH"},
                             {ELookupTableType::BY_HOUR, "BY_HOUR"},
                             {ELookupTableType::BY_SECTOR, "BY_SECTOR"},
                             {ELookupTableType::BY_MONTH_AND_HOUR, "BY_MONTH_AND_HOUR"},
                             {ELookupTableType::BY_MONTH_AND_SECTOR, "BY_MONTH_AND_SECTOR"},
                             {ELookupTableType::BY_HOUR_AND_SECTOR, "BY_HOUR_AND_SECTOR"},
                             {ELookupTableType::BY_SECTOR_TS, "BY_SECTOR_TS"},
                             {ELookupTableType::BY_HOUR_AND_SECTOR_TS, "BY_HOUR_AND_SECTOR_TS"}});
  // UNKNOWN has to be -1: with 0 it would be written as "LOG_LAW", and reading "<unknown>" would
  // no longer give it back.
  ExpectNames<decltype(ShearLawNames), EShearLaw>(
      ShearLawNames,
      {{EShearLaw::UNKNOWN, "<unknown>"}, {EShearLaw::LOG_LAW, "LOG_LAW"}, {EShearLaw::POWER_LAW, "POWER_LAW"}});
  // The stored texts "2nd" and "3rd" differ from the enumerator names. Renaming an enumerator
  // leaves files alone, while changing these texts does not.
  ExpectNames<decltype(IECStandardEditionNames), EIECStandardEdition>(
      IECStandardEditionNames,
      {{EIECStandardEdition::SECOND_EDITION, "2nd"}, {EIECStandardEdition::THIRD_EDITION, "3rd"}});
  ExpectNames<decltype(ShearAggregationMethodNames), EShearAggregationMethod>(
      ShearAggregationMethodNames, {{EShearAggregationMethod::TIME_SERIES_MEAN, "TIME_SERIES_MEAN"},
                                    {EShearAggregationMethod::TIME_SERIES_MEDIAN, "TIME_SERIES_MEDIAN"},
                                    {EShearAggregationMethod::AGGREGATE_PROFILE_MEAN, "AGGREGATE_PROFILE_MEAN"},
                                    {EShearAggregationMethod::AGGREGATE_PROFILE_MOMM, "AGGREGATE_PROFILE_MOMM"}});
  // The enumerator is ZIDP but the stored text is "ZIdP". Making the text match the enumerator
  // would send existing files to UNKNOWN.
  ExpectNames<decltype(WeibullFitAlgorithmNames), EWeibullFitAlgorithm>(
      WeibullFitAlgorithmNames, {{EWeibullFitAlgorithm::UNKNOWN, "<unknown>"},
                                 {EWeibullFitAlgorithm::MAXIMUM_LIKELIHOOD, "MAXIMUM_LIKELIHOOD"},
                                 {EWeibullFitAlgorithm::LEAST_SQUARES, "LEAST_SQUARES"},
                                 {EWeibullFitAlgorithm::ZIDP, "ZIdP"},
                                 {EWeibullFitAlgorithm::LAYOUTRA, "LAYOUTRA"}});
  ExpectNames<decltype(PrimaryColumnOptionNames), EPrimaryColumnOption>(
      PrimaryColumnOptionNames,
      {{EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, "HIGHEST_VISIBLE_COLUMN"},
       {EPrimaryColumnOption::LOWEST_VISIBLE_COLUMN, "LOWEST_VISIBLE_COLUMN"},
       {EPrimaryColumnOption::VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT, "VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT"},
       {EPrimaryColumnOption::VISIBLE_COLUMN_WITH_HIGHEST_DRR, "VISIBLE_COLUMN_WITH_HIGHEST_DRR"},
       {EPrimaryColumnOption::SPECIFIC_COLUMN, "SPECIFIC_COLUMN"}});
  ExpectNames<decltype(ReferenceOptionNames), EReferenceOption>(ReferenceOptionNames,
                                                                {{EReferenceOption::NONE, "NONE"},
                                                                 {EReferenceOption::DATASET, "DATASET"},
                                                                 {EReferenceOption::ADJUSTMENT, "ADJUSTMENT"}});
  // The table rejects unknown names, but "<unknown>" is one of its entries, so reading it back
  // gives UNKNOWN and does not throw.
  ExpectNames<decltype(ScaleModeNames), EScaleMode>(
      ScaleModeNames,
      {{EScaleMode::UNKNOWN, "<unknown>"}, {EScaleMode::OVERALL, "OVERALL"}, {EScaleMode::BY_MONTH, "BY_MONTH"}});
  ExpectNames<decltype(OverallScaleFactorSourceNames), EOverallScaleFactorSource>(
      OverallScaleFactorSourceNames, {{EOverallScaleFactorSource::UNKNOWN, "<unknown>"},
                                      {EOverallScaleFactorSource::FROM_MEANS, "FROM_MEANS"},
                                      {EOverallScaleFactorSource::FROM_MOMMS, "FROM_MOMMS"},
                                      {EOverallScaleFactorSource::ENTERED_MANUALLY, "ENTERED_MANUALLY"}});
  // ENTERED_MANUALLY is 2 here and 3 in the overall source above, so the two enumerations cannot
  // be exchanged by a cast.
  ExpectNames<decltype(MonthlyScaleFactorsSourceNames), EMonthlyScaleFactorsSource>(
      MonthlyScaleFactorsSourceNames, {{EMonthlyScaleFactorsSource::UNKNOWN, "<unknown>"},
                                       {EMonthlyScaleFactorsSource::FROM_MEANS, "FROM_MEANS"},
                                       {EMonthlyScaleFactorsSource::ENTERED_MANUALLY, "ENTERED_MANUALLY"}});
  ExpectNames<decltype(TowerDistortionActionNames), ETowerDistortionAction>(
      TowerDistortionActionNames,
      {{ETowerDistortionAction::CORRECT_DISTORTION_IEC_ANNEX_S, "CORRECT_DISTORTION_IEC_ANNEX_S"},
       {ETowerDistortionAction::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL, "CORRECT_SHADING_BY_COMPARISON_TO_CONTROL"}});
  // A swap of the two values would make files that only store a calibration apply it to the data,
  // and the other way round; both lookups here would fail.
  ExpectNames<decltype(CalibrationActionNames), ECalibrationAction>(
      CalibrationActionNames,
      {{ECalibrationAction::STORE_WITHOUT_CHANGING_TIME_SERIES_DATA, "STORE_WITHOUT_CHANGING_TIME_SERIES_DATA"},
       {ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA, "STORE_AND_APPLY_TO_TIME_SERIES_DATA"}});
  ExpectNames<decltype(TimeShiftTypeNames), ETimeShiftType>(
      TimeShiftTypeNames, {{ETimeShiftType::SHIFT_ENTIRE_DATASET, "SHIFT_ENTIRE_DATASET"},
                           {ETimeShiftType::SHIFT_SPECIFIC_SEGMENT, "SHIFT_SPECIFIC_SEGMENT"}});
  ExpectNames<decltype(CombinationMethodNames), ECombinationMethod>(
      CombinationMethodNames, {{ECombinationMethod::AVERAGE, "AVERAGE"},
                               {ECombinationMethod::PRIMARY_BACKUP, "PRIMARY_BACKUP"},
                               {ECombinationMethod::BY_BOOM_ORIENTATION, "BY_BOOM_ORIENTATION"},
                               {ECombinationMethod::RECONSTRUCT_AND_AVERAGE, "RECONSTRUCT_AND_AVERAGE"}});
  // Here the values matter as much as the names: exchanging 1 and 2 would delete exactly the data
  // that was to be kept.
  ExpectNames<decltype(DeleteMechanismNames), EDeleteMechanism>(
      DeleteMechanismNames, {{EDeleteMechanism::DELETE_COLUMNS, "DELETE_COLUMNS"},
                             {EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, "DELETE_DATA_WITHIN_DATE_RANGE"},
                             {EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE, "DELETE_DATA_OUTSIDE_DATE_RANGE"}});
  ExpectNames<decltype(DeleteModeNames), EDeleteMode>(
      DeleteModeNames, {{EDeleteMode::IGNORE_FLAGS, "IGNORE_FLAGS"},
                        {EDeleteMode::DELETE_FLAGGED_SEGMENTS, "DELETE_FLAGGED_SEGMENTS"},
                        {EDeleteMode::DELETE_UNFLAGGED_SEGMENTS, "DELETE_UNFLAGGED_SEGMENTS"}});
  // NA is -1, so the real units start at 0. If NA were 0, it would be written as "TIMESTEPS".
  ExpectNames<decltype(TimeIntervalNames), ETimeInterval>(TimeIntervalNames, {{ETimeInterval::NA, "NA"},
                                                                              {ETimeInterval::TIMESTEPS, "TIMESTEPS"},
                                                                              {ETimeInterval::MINUTES, "MINUTES"},
                                                                              {ETimeInterval::HOURS, "HOURS"}});
  ExpectNames<decltype(ConflictResolutionOptionNames), EConflictResolutionOption>(
      ConflictResolutionOptionNames, {{EConflictResolutionOption::UNKNOWN, "<unknown>"},
                                      {EConflictResolutionOption::STOP_AND_REPORT_ERROR, "STOP_AND_REPORT_ERROR"},
                                      {EConflictResolutionOption::USE_MASTER, "USE_MASTER"},
                                      {EConflictResolutionOption::USE_APPENDED, "USE_APPENDED"}});
  // Compared with the general conflict options just above, the two choices about gaps sit between
  // USE_MASTER and USE_APPENDED and push the latter from 3 to 5.
  ExpectNames<decltype(TimeSeriesConflictOptionNames), ETimeSeriesDataConflictOption>(
      TimeSeriesConflictOptionNames,
      {{ETimeSeriesDataConflictOption::UNKNOWN, "<unknown>"},
       {ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR, "STOP_AND_REPORT_ERROR"},
       {ETimeSeriesDataConflictOption::USE_MASTER, "USE_MASTER"},
       {ETimeSeriesDataConflictOption::USE_MASTER_UNLESS_GAP, "USE_MASTER_UNLESS_GAP"},
       {ETimeSeriesDataConflictOption::USE_APPENDED_UNLESS_GAP, "USE_APPENDED_UNLESS_GAP"},
       {ETimeSeriesDataConflictOption::USE_APPENDED, "USE_APPENDED"}});
  ExpectNames<decltype(FlaggedSegmentsOptionNames), EFlaggedSegmentsConflictOption>(
      FlaggedSegmentsOptionNames, {{EFlaggedSegmentsConflictOption::UNKNOWN, "<unknown>"},
                                   {EFlaggedSegmentsConflictOption::MOVE_WITH_DATA, "MOVE_WITH_DATA"},
                                   {EFlaggedSegmentsConflictOption::USE_MASTER, "USE_MASTER"},
                                   {EFlaggedSegmentsConflictOption::USE_APPENDED, "USE_APPENDED"}});
  // The two middle rows are crossed on purpose and must stay so: SUBTYPE is 1, stored as
  // "MEASUREMENT_HEIGHT", and MEASUREMENT_HEIGHT is 2, stored as "SUBTYPE". Uncrossing them would
  // swap height and subtype in column settings already saved.
  ExpectNames<decltype(NameComponentNames), EColumnNameComponent>(
      NameComponentNames, {{EColumnNameComponent::TYPE, "TYPE"},
                           {EColumnNameComponent::SUBTYPE, "MEASUREMENT_HEIGHT"},
                           {EColumnNameComponent::MEASUREMENT_HEIGHT, "SUBTYPE"},
                           {EColumnNameComponent::BOOM_ORIENTATION, "BOOM_ORIENTATION"}});
  ExpectNames<decltype(ComponentDisplayOptionNames), EComponentDisplayOption>(
      ComponentDisplayOptionNames, {{EComponentDisplayOption::HIDE, "HIDE"},
                                    {EComponentDisplayOption::SHOW_IF_RELEVANT, "SHOW_IF_RELEVANT"},
                                    {EComponentDisplayOption::SHOW_ALWAYS, "SHOW_ALWAYS"}});
  // SPACE is an ordinary choice with the value 1 here, whereas in DelimiterNames the same word
  // stands for the character itself.
  ExpectNames<decltype(PrecedingCharacterNames), EPrecedingCharacter>(
      PrecedingCharacterNames, {{EPrecedingCharacter::NOTHING, "NOTHING"},
                                {EPrecedingCharacter::SPACE, "SPACE"},
                                {EPrecedingCharacter::UNDERSCORE, "UNDERSCORE"}});
  ExpectNames<decltype(HeightUnitsFormatNames), EHeightUnitsFormat>(
      HeightUnitsFormatNames, {{EHeightUnitsFormat::HIDE, "HIDE"},
                               {EHeightUnitsFormat::SHOW_WITHOUT_DELIMITER, "SHOW_WITHOUT_DELIMITER"},
                               {EHeightUnitsFormat::SHOW_AFTER_SPACE, "SHOW_AFTER_SPACE"},
                               {EHeightUnitsFormat::SHOW_AFTER_UNDERSCORE, "SHOW_AFTER_UNDERSCORE"}});
  // The five azimuth forms differ only in their endings, so a name attached to the wrong value
  // would be hard to notice without this list.
  ExpectNames<decltype(BoomOrientationFormatNames), EBoomOrientationFormat>(
      BoomOrientationFormatNames, {{EBoomOrientationFormat::AZIMUTH, "AZIMUTH"},
                                   {EBoomOrientationFormat::AZIMUTH_PLUS_SYMBOL, "AZIMUTH_PLUS_SYMBOL"},
                                   {EBoomOrientationFormat::AZIMUTH_PLUS_DEG, "AZIMUTH_PLUS_DEG"},
                                   {EBoomOrientationFormat::AZIMUTH_SPACE_DEG, "AZIMUTH_SPACE_DEG"},
                                   {EBoomOrientationFormat::AZIMUTH_UNDERSCORE_DEG, "AZIMUTH_UNDERSCORE_DEG"},
                                   {EBoomOrientationFormat::NEAREST_OF_4_COMPASS_PTS, "NEAREST_OF_4_COMPASS_PTS"},
                                   {EBoomOrientationFormat::NEAREST_OF_8_COMPASS_PTS, "NEAREST_OF_8_COMPASS_PTS"},
                                   {EBoomOrientationFormat::NEAREST_OF_16_COMPASS_PTS, "NEAREST_OF_16_COMPASS_PTS"},
                                   {EBoomOrientationFormat::NEAREST_OF_32_COMPASS_PTS, "NEAREST_OF_32_COMPASS_PTS"}});
  ExpectNames<decltype(ColumnOrderOptionNames), EColumnOrderOption>(
      ColumnOrderOptionNames,
      {{EColumnOrderOption::NATIVE, "NATIVE"}, {EColumnOrderOption::BY_PROPERTY, "BY_PROPERTY"}});
  ExpectNames<decltype(ColumnHeightOrderNames), EColumnHeightOrder>(
      ColumnHeightOrderNames,
      {{EColumnHeightOrder::TOP_TO_BOTTOM, "TOP_TO_BOTTOM"}, {EColumnHeightOrder::BOTTOM_TO_TOP, "BOTTOM_TO_TOP"}});
  ExpectNames<decltype(DecimalDisplayOptionNames), EDecimalDisplayOption>(
      DecimalDisplayOptionNames, {{EDecimalDisplayOption::FIXED_DECIMALS, "FIXED_DECIMALS"},
                                  {EDecimalDisplayOption::FIXED_SIGNIFICANT_DIGITS, "FIXED_SIGNIFICANT_DIGITS"},
                                  {EDecimalDisplayOption::MAX_SIGNIFICANT_DIGITS, "MAX_SIGNIFICANT_DIGITS"}});
  // The first text is "<na>", in lower case and with brackets, unlike the plain "NA" of the export
  // tables; looking up "NA" here would succeed only by falling back to the same -1.
  ExpectNames<decltype(ConnectionStringTypeNames), EConnectionStringType>(
      ConnectionStringTypeNames, {{EConnectionStringType::NA, "<na>"},
                                  {EConnectionStringType::ODBC, "ODBC"},
                                  {EConnectionStringType::USER_DEFINED, "USER_DEFINED"}});
  // NA (0) and UNKNOWN (1) are separate entries. A value outside the table is shown as "<na>", the
  // first entry, and not as "Unknown". These texts are for display, hence the space in "SQL
  // Server".
  ExpectNames<decltype(DatabaseServerTypeNames), EDatabaseServerType>(DatabaseServerTypeNames,
                                                                      {{EDatabaseServerType::NA, "<na>"},
                                                                       {EDatabaseServerType::UNKNOWN, "Unknown"},
                                                                       {EDatabaseServerType::SQL_SERVER, "SQL Server"},
                                                                       {EDatabaseServerType::MYSQL, "MySQL"},
                                                                       {EDatabaseServerType::POSTGRESQL, "PostgreSQL"},
                                                                       {EDatabaseServerType::ORACLE, "Oracle"}});
  // The three ranges named POR differ in a word or two, so each is tied to its number: 0 and 1
  // aggregate over selected or exported datasets, and 2 takes the overlap.
  ExpectNames<decltype(DateRangeTypeNames), EDateRangeType>(
      DateRangeTypeNames, {{EDateRangeType::NA, "NA"},
                           {EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS, "AGGREGATE_POR_SELECTED_DATASETS"},
                           {EDateRangeType::AGGREGATE_POR_EXPORTED_DATASETS, "AGGREGATE_POR_EXPORTED_DATASETS"},
                           {EDateRangeType::OVERLAPPING_POR_EXPORTED_DATASETS, "OVERLAPPING_POR_EXPORTED_DATASETS"},
                           {EDateRangeType::SPECIFIC_DATE_RANGE, "SPECIFIC_DATE_RANGE"}});
  ExpectNames<decltype(TimeStepInclusionCriterionNames), ETimeStepInclusionCriterion>(
      TimeStepInclusionCriterionNames, {{ETimeStepInclusionCriterion::NA, "NA"},
                                        {ETimeStepInclusionCriterion::ALL_TIME_STEPS, "ALL_TIME_STEPS"},
                                        {ETimeStepInclusionCriterion::CONTAINING_SOME_DATA, "CONTAINING_SOME_DATA"},
                                        {ETimeStepInclusionCriterion::CONTAINING_ALL_DATA, "CONTAINING_ALL_DATA"}});
  // MMDDYY is 4 and MMDDYYYY is 5, the reverse of the day-month pair, where the four-digit year
  // comes first. The rows follow that order as it stands.
  ExpectNames<decltype(DateFormatPatternNames), EDateFormatPattern>(DateFormatPatternNames,
                                                                    {{EDateFormatPattern::YYYYMMDD, "YYYYMMDD"},
                                                                     {EDateFormatPattern::YYMMDD, "YYMMDD"},
                                                                     {EDateFormatPattern::DDMMYYYY, "DDMMYYYY"},
                                                                     {EDateFormatPattern::DDMMYY, "DDMMYY"},
                                                                     {EDateFormatPattern::MMDDYY, "MMDDYY"},
                                                                     {EDateFormatPattern::MMDDYYYY, "MMDDYYYY"}});
  // NA is 0 in this enumeration and in ENumberFormat, but -1 in most of the export enumerations
  // around them, so a test against a literal -1 would not recognise it here.
  ExpectNames<decltype(TimeFormatPatternNames), ETimeFormatPattern>(
      TimeFormatPatternNames, {{ETimeFormatPattern::NA, "NA"},
                               {ETimeFormatPattern::HH, "HH"},
                               {ETimeFormatPattern::HHMM, "HHMM"},
                               {ETimeFormatPattern::HH_MM, "HH_MM"},
                               {ETimeFormatPattern::HHMMSS, "HHMMSS"},
                               {ETimeFormatPattern::HH_MM_SS, "HH_MM_SS"},
                               {ETimeFormatPattern::HH_MM_SS_MILLI, "HH_MM_SS_MILLI"},
                               {ETimeFormatPattern::HH_MM_SS_MICRO, "HH_MM_SS_MICRO"},
                               {ETimeFormatPattern::HH_MM_SS_NANO, "HH_MM_SS_NANO"},
                               {ETimeFormatPattern::AS_PER_OS, "AS_PER_OS"},
                               {ETimeFormatPattern::AS_PER_OS_LONG, "AS_PER_OS_LONG"},
                               {ETimeFormatPattern::NECESSARY_PRECISION, "NECESSARY_PRECISION"}});
  ExpectNames<decltype(NumberFormatNames), ENumberFormat>(NumberFormatNames,
                                                          {{ENumberFormat::NA, "NA"},
                                                           {ENumberFormat::OS_SETTINGS, "OS_SETTINGS"},
                                                           {ENumberFormat::NORTH_AMERICAN, "NORTH_AMERICAN"}});
  // The enumerators are numbered -1 to 2 and not by the years in their names, so a later format
  // would take the next number whatever its year.
  ExpectNames<decltype(EPEFormatNames), EEPEFormat>(EPEFormatNames,
                                                    {{EEPEFormat::NA, "NA"},
                                                     {EEPEFormat::AMA_ORIGINAL_2017, "AMA_ORIGINAL_2017"},
                                                     {EEPEFormat::CERTIFICATION_2021, "CERTIFICATION_2021"},
                                                     {EEPEFormat::AMA_REVISED_2023, "AMA_REVISED_2023"}});
  ExpectNames<decltype(XMLExportFormatNames), EXMLExportFormat>(XMLExportFormatNames,
                                                                {{EXMLExportFormat::NA, "NA"},
                                                                 {EXMLExportFormat::KML, "KML"},
                                                                 {EXMLExportFormat::XML_METADATA, "XML_METADATA"},
                                                                 {EXMLExportFormat::FLAG_SEGMENTS, "FLAG_SEGMENTS"},
                                                                 {EXMLExportFormat::IMPORTED_FILES, "IMPORTED_FILES"}});
  // Only one real format exists, and NA keeps an unknown name apart from it.
  ExpectNames<decltype(JSONExportFormatNames), EJSONExportFormat>(
      JSONExportFormatNames, {{EJSONExportFormat::NA, "NA"}, {EJSONExportFormat::IEA_TASK43, "IEA_TASK43"}});
  // This enumeration is written with its own shared_constants qualifier, unlike the others in the
  // test. The character-keyed delimiter table has no list here because it has its own test above.
  ExpectNames<decltype(NumberStyleNames), shared_constants::ENumberStyle>(
      NumberStyleNames, {{shared_constants::ENumberStyle::UNKNOWN, "<unknown>"},
                         {shared_constants::ENumberStyle::WESTERN, "WESTERN"},
                         {shared_constants::ENumberStyle::EUROPEAN, "EUROPEAN"}});
}

}  // namespace
