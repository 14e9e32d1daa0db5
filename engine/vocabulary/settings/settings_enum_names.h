/*
 * Maps 32-bit values, or characters in one case, to the texts that stand for them in files,
 * through constexpr tables shared as one object by every source file that includes them. The same
 * table serves writing and reading. A value outside the table is written as the first entry's
 * name, and a name outside it is read as the first entry's value, so which entry stands first is
 * part of a table's behaviour. Tables built with EUnknownEnumName::REJECT throw on an unknown name
 * instead, yet still write an unknown value as the first entry.
 */
#pragma once
// The name tables of the settings enumerations: how settings files, settings
// embedded in other settings and a workbook's side files write each choice.
// Values and names never change: they are in users' files. The enumeration
// types live with the settings that hold them; the tables are keyed by the
// plain 32-bit value so that every area can share them.

#include "engine/foundation/texts/enum_name_table.h"

namespace aeolyx_engine_lib {

// ---- Text import and its time-series configuration ---------------------------

inline constexpr CEnumNameTable OutOfPhaseTimestampsNames({{0, "<unspecified>"}, {1, "IGNORE"}, {2, "AVERAGE"}});
// AVERAGE is 3 here but 2 in OutOfPhaseTimestampsNames, so a value from one table must not be
// looked up in the other. An unknown name reads as 0, the unspecified choice, because that entry
// stands first.
inline constexpr CEnumNameTable RepeatedTimestampsNames(
    {{0, "<unspecified>"}, {1, "USE_FIRST"}, {2, "USE_LAST"}, {3, "AVERAGE"}});
// No entry for 0, an unset meaning, which is never written.
inline constexpr CEnumNameTable TimeStampMeaningNames({{1, "START"}, {2, "MIDDLE"}, {3, "END"}});
// Keyed by the delimiter character; an unknown character or name gives the tab.
inline constexpr CEnumNameTable<char, 5> DelimiterNames(
    {{'\t', "TAB"}, {' ', "SPACE"}, {',', ","}, {';', ";"}, {'|', "|"}});
// Because the unknown entry comes first, a name such as "western" reads as 0 and stays distinct
// from a deliberate WESTERN.
inline constexpr CEnumNameTable NumberStyleNames({{0, "<unknown>"}, {1, "WESTERN"}, {2, "EUROPEAN"}});
// An unknown name reads as 0, the same result as a stored "DEFAULT", so the caller cannot tell the
// two apart from the value alone.
inline constexpr CEnumNameTable HowValueZidSetNames({{0, "DEFAULT"}, {1, "DETECTED"}, {2, "FILETYPE"}, {3, "BY_USER"}});

// ---- Vertical extrapolation ----------------------------------------------------

inline constexpr CEnumNameTable ShearEvaluationMethodNames({{0, "CALCULATE_IN_EACH_TIME_STEP"}, {1, "LOOKUP_TABLE"}},
                                                           EUnknownEnumName::REJECT);
// Rejecting matters because the first entry is a real choice: "BY_DAY" would otherwise read as
// CONSTANT and silently drop the variation the file asked for. Writing does not reject, so a value
// of 9 still comes out as "CONSTANT".
inline constexpr CEnumNameTable LookupTableTypeNames({{0, "CONSTANT"},
                                                      {1, "BY_MONTH"},
                                                      {2, "BY_HOUR"},
                                                      {3, "BY_SECTOR"},
                                                      {4, "BY_MONTH_AND_HOUR"},
                                                      {5, "BY_MONTH_AND_SECTOR"},
                                                      {6, "BY_HOUR_AND_SECTOR"},
                                                      {7, "BY_SECTOR_TS"},
                                                      {8, "BY_HOUR_AND_SECTOR_TS"}},
                                                     EUnknownEnumName::REJECT);
// With a fallback, a misspelled restriction would read as 0 and mean NONE, which is
// indistinguishable from a file that asks for no restriction.
inline constexpr CEnumNameTable ShearParameterRestrictionTypeNames({{0, "NONE"}, {1, "ABSOLUTE"}, {2, "RELATIVE"}},
                                                                   EUnknownEnumName::REJECT);
// As with the restriction types, 0 is a valid NONE, so a name that is not listed throws rather
// than turning the scaling off.
inline constexpr CEnumNameTable ScaleToOptionNames({{0, "NONE"}, {1, "SCALE_TO_MEAN"}, {2, "SCALE_TO_MOMM"}},
                                                   EUnknownEnumName::REJECT);
// The vertical-extrapolation reader turns an unknown name (-1) into POWER_LAW.
inline constexpr CEnumNameTable ShearLawNames({{-1, "<unknown>"}, {0, "LOG_LAW"}, {1, "POWER_LAW"}});

// ---- Dataset configuration -------------------------------------------------------

inline constexpr CEnumNameTable IECStandardEditionNames({{0, "2nd"}, {1, "3rd"}});
// No entry means unknown here: a name that is not listed reads as TIME_SERIES_MEAN, and so does a
// stored "TIME_SERIES_MEAN".
inline constexpr CEnumNameTable ShearAggregationMethodNames(
    {{0, "TIME_SERIES_MEAN"}, {1, "TIME_SERIES_MEDIAN"}, {2, "AGGREGATE_PROFILE_MEAN"}, {3, "AGGREGATE_PROFILE_MOMM"}});
// The mixed case of "ZIdP" is part of the stored name. Names are compared exactly, so "ZIDP" finds
// no entry and reads as 0.
inline constexpr CEnumNameTable WeibullFitAlgorithmNames(
    {{0, "<unknown>"}, {1, "MAXIMUM_LIKELIHOOD"}, {2, "LEAST_SQUARES"}, {3, "ZIdP"}, {4, "LAYOUTRA"}});
// A name that is not listed selects HIGHEST_VISIBLE_COLUMN, so moving another entry to the front
// would change what such files mean.
inline constexpr CEnumNameTable PrimaryColumnOptionNames({{0, "HIGHEST_VISIBLE_COLUMN"},
                                                          {1, "LOWEST_VISIBLE_COLUMN"},
                                                          {2, "VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT"},
                                                          {3, "VISIBLE_COLUMN_WITH_HIGHEST_DRR"},
                                                          {4, "SPECIFIC_COLUMN"}});

// ---- Long-term adjustment and dataset scaling --------------------------------------

inline constexpr CEnumNameTable ReferenceOptionNames({{0, "NONE"}, {1, "DATASET"}, {2, "ADJUSTMENT"}});
// The scale settings change the saved dataset: unknown names are refused.
inline constexpr CEnumNameTable ScaleModeNames({{0, "<unknown>"}, {1, "OVERALL"}, {2, "BY_MONTH"}},
                                               EUnknownEnumName::REJECT);
// "<unknown>" is itself an entry, so reading that text gives 0 without throwing; only names absent
// from the list are refused. A caller can therefore still receive 0 from a rejecting table.
inline constexpr CEnumNameTable OverallScaleFactorSourceNames(
    {{0, "<unknown>"}, {1, "FROM_MEANS"}, {2, "FROM_MOMMS"}, {3, "ENTERED_MANUALLY"}}, EUnknownEnumName::REJECT);
// ENTERED_MANUALLY is 2 here and 3 in OverallScaleFactorSourceNames, which has FROM_MOMMS in
// between. The names match but the values do not carry over.
inline constexpr CEnumNameTable MonthlyScaleFactorsSourceNames({{0, "<unknown>"},
                                                                {1, "FROM_MEANS"},
                                                                {2, "ENTERED_MANUALLY"}},
                                                               EUnknownEnumName::REJECT);

// ---- Modifications: settings that change data reject unknown names -----------------

inline constexpr CEnumNameTable TowerDistortionActionNames({{0, "CORRECT_DISTORTION_IEC_ANNEX_S"},
                                                            {1, "CORRECT_SHADING_BY_COMPARISON_TO_CONTROL"}},
                                                           EUnknownEnumName::REJECT);
// Both entries are real actions, so a fallback would quietly choose to store without applying.
// "APPLY" alone throws, since part of a name does not match.
inline constexpr CEnumNameTable CalibrationActionNames({{0, "STORE_WITHOUT_CHANGING_TIME_SERIES_DATA"},
                                                        {1, "STORE_AND_APPLY_TO_TIME_SERIES_DATA"}},
                                                       EUnknownEnumName::REJECT);
// Under a fallback, a misspelled SHIFT_SPECIFIC_SEGMENT would become 0 and shift the whole dataset
// instead of one segment.
inline constexpr CEnumNameTable TimeShiftTypeNames({{0, "SHIFT_ENTIRE_DATASET"}, {1, "SHIFT_SPECIFIC_SEGMENT"}},
                                                   EUnknownEnumName::REJECT);
// A name such as "MEDIAN" throws; with a fallback it would be carried out as AVERAGE, giving
// plausible but different data.
inline constexpr CEnumNameTable CombinationMethodNames(
    {{0, "AVERAGE"}, {1, "PRIMARY_BACKUP"}, {2, "BY_BOOM_ORIENTATION"}, {3, "RECONSTRUCT_AND_AVERAGE"}},
    EUnknownEnumName::REJECT);
inline constexpr CEnumNameTable DeleteMechanismNames({{0, "DELETE_COLUMNS"},
                                                      {1, "DELETE_DATA_WITHIN_DATE_RANGE"},
                                                      {2, "DELETE_DATA_OUTSIDE_DATE_RANGE"}},
                                                     EUnknownEnumName::REJECT);
// Even an empty name throws here. Falling back would give IGNORE_FLAGS, which takes the flags out
// of the decision on what is deleted.
inline constexpr CEnumNameTable DeleteModeNames(
    {{0, "IGNORE_FLAGS"}, {1, "DELETE_FLAGGED_SEGMENTS"}, {2, "DELETE_UNFLAGGED_SEGMENTS"}}, EUnknownEnumName::REJECT);
// This table falls back instead of rejecting. The -1 entry stands first so that an empty or
// unknown name reads as NA and not as TIMESTEPS, which is 0.
inline constexpr CEnumNameTable TimeIntervalNames({{-1, "NA"}, {0, "TIMESTEPS"}, {1, "MINUTES"}, {2, "HOURS"}});

// ---- Append conflict resolution -----------------------------------------------------

inline constexpr CEnumNameTable ConflictResolutionOptionNames(
    {{0, "<unknown>"}, {1, "STOP_AND_REPORT_ERROR"}, {2, "USE_MASTER"}, {3, "USE_APPENDED"}});
// Only 0, 1 and 2 mean the same here as in ConflictResolutionOptionNames. Value 3 is USE_APPENDED
// there but USE_MASTER_UNLESS_GAP here, where USE_APPENDED is 5.
inline constexpr CEnumNameTable TimeSeriesConflictOptionNames({{0, "<unknown>"},
                                                               {1, "STOP_AND_REPORT_ERROR"},
                                                               {2, "USE_MASTER"},
                                                               {3, "USE_MASTER_UNLESS_GAP"},
                                                               {4, "USE_APPENDED_UNLESS_GAP"},
                                                               {5, "USE_APPENDED"}});
// Value 1 moves flags with the data, whereas 1 in the two tables above stops with an error; 2 and
// 3 agree with ConflictResolutionOptionNames.
inline constexpr CEnumNameTable FlaggedSegmentsOptionNames(
    {{0, "<unknown>"}, {1, "MOVE_WITH_DATA"}, {2, "USE_MASTER"}, {3, "USE_APPENDED"}});

// ---- Column display settings (written with GetEnumNameOrUnknown, read with
// FindEnumFromName) ---------------------------------------------------------------------

// The names of the subtype (1) and height (2) components are crossed.
inline constexpr CEnumNameTable NameComponentNames(
    {{0, "TYPE"}, {1, "MEASUREMENT_HEIGHT"}, {2, "SUBTYPE"}, {3, "BOOM_ORIENTATION"}});
inline constexpr CEnumNameTable ComponentDisplayOptionNames({{0, "HIDE"}, {1, "SHOW_IF_RELEVANT"}, {2, "SHOW_ALWAYS"}});
inline constexpr CEnumNameTable PrecedingCharacterNames({{0, "NOTHING"}, {1, "SPACE"}, {2, "UNDERSCORE"}});
// A value outside the table is written as "<unknown>", which is not an entry, so reading it back
// finds nothing and leaves the caller's current setting in place.
inline constexpr CEnumNameTable HeightUnitsFormatNames(
    {{0, "HIDE"}, {1, "SHOW_WITHOUT_DELIMITER"}, {2, "SHOW_AFTER_SPACE"}, {3, "SHOW_AFTER_UNDERSCORE"}});
// Values 0 to 4 keep the azimuth as a number and differ in what follows it; 5 to 8 name the
// nearest compass point, doubling from 4 points to 32.
inline constexpr CEnumNameTable BoomOrientationFormatNames({{0, "AZIMUTH"},
                                                            {1, "AZIMUTH_PLUS_SYMBOL"},
                                                            {2, "AZIMUTH_PLUS_DEG"},
                                                            {3, "AZIMUTH_SPACE_DEG"},
                                                            {4, "AZIMUTH_UNDERSCORE_DEG"},
                                                            {5, "NEAREST_OF_4_COMPASS_PTS"},
                                                            {6, "NEAREST_OF_8_COMPASS_PTS"},
                                                            {7, "NEAREST_OF_16_COMPASS_PTS"},
                                                            {8, "NEAREST_OF_32_COMPASS_PTS"}});
inline constexpr CEnumNameTable ColumnOrderOptionNames({{0, "NATIVE"}, {1, "BY_PROPERTY"}});
inline constexpr CEnumNameTable ColumnHeightOrderNames({{0, "TOP_TO_BOTTOM"}, {1, "BOTTOM_TO_TOP"}});
inline constexpr CEnumNameTable DecimalDisplayOptionNames({{0, "FIXED_DECIMALS"},
                                                           {1, "FIXED_SIGNIFICANT_DIGITS"},
                                                           {2, "MAX_SIGNIFICANT_DIGITS"}});

// ---- Database connection -------------------------------------------------------------

// The connection reader turns -1 ("<na>") into 0 ("ODBC").
inline constexpr CEnumNameTable ConnectionStringTypeNames({{-1, "<na>"}, {0, "ODBC"}, {1, "USER_DEFINED"}});
// Names shown in the connection status text only.
inline constexpr CEnumNameTable DatabaseServerTypeNames(
    {{0, "<na>"}, {1, "Unknown"}, {2, "SQL Server"}, {3, "MySQL"}, {4, "PostgreSQL"}, {5, "Oracle"}});

// ---- File export settings ------------------------------------------------------------

inline constexpr CEnumNameTable DateRangeTypeNames({{-1, "NA"},
                                                    {0, "AGGREGATE_POR_SELECTED_DATASETS"},
                                                    {1, "AGGREGATE_POR_EXPORTED_DATASETS"},
                                                    {2, "OVERLAPPING_POR_EXPORTED_DATASETS"},
                                                    {3, "SPECIFIC_DATE_RANGE"}});
// NA comes first with -1, so an unknown name does not turn into ALL_TIME_STEPS, which is 0.
inline constexpr CEnumNameTable TimeStepInclusionCriterionNames(
    {{-1, "NA"}, {0, "ALL_TIME_STEPS"}, {1, "CONTAINING_SOME_DATA"}, {2, "CONTAINING_ALL_DATA"}});
// There is no NA entry, so an unknown name reads as YYYYMMDD. The order is not regular: the
// four-digit year comes first for day-month (2, then 3) but last for month-day (5, after 4).
// Tidying it would change the meaning of stored values.
inline constexpr CEnumNameTable DateFormatPatternNames(
    {{0, "YYYYMMDD"}, {1, "YYMMDD"}, {2, "DDMMYYYY"}, {3, "DDMMYY"}, {4, "MMDDYY"}, {5, "MMDDYYYY"}});
// NA is 0 here, not -1 as in the date range table. The underscore separates choices: "HHMM" is 2
// and "HH_MM" is 3, so neither can stand in for the other.
inline constexpr CEnumNameTable TimeFormatPatternNames({{0, "NA"},
                                                        {1, "HH"},
                                                        {2, "HHMM"},
                                                        {3, "HH_MM"},
                                                        {4, "HHMMSS"},
                                                        {5, "HH_MM_SS"},
                                                        {6, "HH_MM_SS_MILLI"},
                                                        {7, "HH_MM_SS_MICRO"},
                                                        {8, "HH_MM_SS_NANO"},
                                                        {9, "AS_PER_OS"},
                                                        {10, "AS_PER_OS_LONG"},
                                                        {11, "NECESSARY_PRECISION"}});
inline constexpr CEnumNameTable NumberFormatNames({{0, "NA"}, {1, "OS_SETTINGS"}, {2, "NORTH_AMERICAN"}});
// The years belong to the names only; the stored value is the position, so "CERTIFICATION_2021" is
// 1 and anything unknown is -1.
inline constexpr CEnumNameTable EPEFormatNames(
    {{-1, "NA"}, {0, "AMA_ORIGINAL_2017"}, {1, "CERTIFICATION_2021"}, {2, "AMA_REVISED_2023"}});
inline constexpr CEnumNameTable XMLExportFormatNames(
    {{-1, "NA"}, {0, "KML"}, {1, "XML_METADATA"}, {2, "FLAG_SEGMENTS"}, {3, "IMPORTED_FILES"}});
// With a single real choice, the leading NA entry is what keeps an unknown name from reading as
// IEA_TASK43.
inline constexpr CEnumNameTable JSONExportFormatNames({{-1, "NA"}, {0, "IEA_TASK43"}});

// The MCP and gap-filling method names live with the MCP method table
// (mcp_methods.h).

}  // namespace aeolyx_engine_lib
