/*
 * Writes the history text of a vertical extrapolation from its settings.
 * DescribeVerticalExtrapolation builds a headline of quantities and heights and, if detail is
 * wanted, a section for each synthesized quantity. Those sections come from
 * DescribeExtrapolationSettingsType, which tells how the shear parameter was obtained and prints
 * any lookup table through WriteTable, and, except for direction, from
 * DescribeExtrapolationScaling, which lists the scaling targets. The numbers are read from the
 * settings and not recalculated; the data frame supplies only units. User and domain preferences
 * affect labels and decimals, so equal settings can read differently under other preferences.
 */
#include "engine/history/extrapolation_texts.h"

#include <algorithm>
#include <sstream>

#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/history/history_numbers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// One level of indentation: sentences use it once, table rows and column names twice.
const char* const kIndent = "    ";
constexpr int kHeightDigits = 4;
// Counts significant digits, whereas the constants ending in Decimals fix the number of places
// after the point.
constexpr int kDeviationDigits = 3;
constexpr int kRoughnessDecimals = 6;
constexpr int kVeerDecimals = 1;
constexpr int kGradientDecimals = 2;
constexpr std::int32_t kMonths = 12;
constexpr std::int32_t kHours = 24;
// Sector counts are held to this when settings files are read.
constexpr std::uint64_t kMostSectors = 720;

// Used for parameters, limits and scaling targets. Missing table entries arrive here as NoValue
// and go to FloatToString like any other number.
std::string Value(float value, int decimals) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
}

std::string MonthName(std::int32_t month) { return std::string(date_time_functions::GetMonthShortName(month)); }
// Passing kHours as the number of bins makes each bin one hour long.
std::string HourLabel(std::int32_t hour) { return date_time_functions::GetTimeOfDayBinText(hour, kHours, false); }

// A cell of a table that may hold fewer entries than it should.
template <typename TValues>
float At(const TValues& values, std::size_t index) {
  // A short table still fills its full grid: with 10 monthly entries, the rows for indexes 10 and
  // 11 show NoValue, and nothing is read past the end.
  return index < values.size() ? values[index] : CShearParameterSource::NoValue;
}

// The outer index is the month or hour and the inner one the sector, the reverse of the printed
// layout, in which sectors are rows. Both levels are checked because either may be short.
float SectorTimeCell(const CVizadivaShearParameterBySectorAndTime& table, std::size_t division, std::size_t sector) {
  return division < table.m_aTables.size() ? At(table.m_aTables[division].m_afValues, sector)
                                           : CShearParameterSource::NoValue;
}

// The lookup table of the kind with its heading and rows; false when the
// layer has none.
bool WriteTable(std::ostream& os, const CShearParameterSource& layer, ELookupTableType kind, std::size_t sectors,
                int decimals) {
  // Rows start two levels in and their cells are separated by tabs, titles included.
  const std::string rowStart = std::string(kIndent) + kIndent;
  const SSectorLabelOptions labels = GetUserPreferences().GetSectorLabelSettings();
  // A label needs the total number of sectors as well as the index, so the lambda holds on to the
  // total for all rows.
  const auto sector = [&](std::size_t s) {
    return GetSectorLabel(static_cast<std::int32_t>(s), static_cast<std::int32_t>(sectors), labels);
  };
  // Each case checks its pointer before it writes, so a false result means the stream is untouched
  // and the caller can end its sentence in another way.
  switch (kind) {
    case ELookupTableType::BY_MONTH:
      if (!layer.shear_parameter_by_month) {
        return false;
      }
      os << rowStart << "Month\tValue\n";
      for (std::int32_t m = 0; m < kMonths; ++m) {
        os << rowStart << MonthName(m) << '\t'
           << Value(At(layer.shear_parameter_by_month->m_afValues, static_cast<std::size_t>(m)), decimals) << '\n';
      }
      return true;
    case ELookupTableType::BY_HOUR:
      if (!layer.shear_parameter_by_hour) {
        return false;
      }
      os << rowStart << "Hour\tValue\n";
      for (std::int32_t h = 0; h < kHours; ++h) {
        os << rowStart << HourLabel(h) << '\t'
           << Value(At(layer.shear_parameter_by_hour->m_afValues, static_cast<std::size_t>(h)), decimals) << '\n';
      }
      return true;
    case ELookupTableType::BY_SECTOR:
    case ELookupTableType::BY_SECTOR_TS: {
      // Both sector kinds share one layout and differ only in the layer member that holds the
      // table.
      const CVizadivaShearParameterBySector* pTable = kind == ELookupTableType::BY_SECTOR
                                                          ? layer.shear_parameter_by_sector.get()
                                                          : layer.shear_parameter_by_sector_ts.get();
      if (pTable == nullptr) {
        return false;
      }
      os << rowStart << "Sector\tValue\n";
      // The caller's sector count sets the number of rows, not the table's size: surplus entries
      // are left out and lacking ones appear as NoValue.
      for (std::size_t s = 0; s < sectors; ++s) {
        os << rowStart << sector(s) << '\t' << Value(At(pTable->m_afValues, s), decimals) << '\n';
      }
      return true;
    }
    case ELookupTableType::BY_MONTH_AND_HOUR: {
      if (!layer.shear_parameter_by_month_and_hour) {
        return false;
      }
      const auto& rows = layer.shear_parameter_by_month_and_hour->m_aTables;
      os << rowStart << "Hour";
      for (std::int32_t m = 0; m < kMonths; ++m) {
        os << '\t' << MonthName(m);
      }
      os << '\n';
      // The table is stored as months that each hold hours but printed with hours as rows, so
      // every row takes one entry from each month.
      for (std::int32_t h = 0; h < kHours; ++h) {
        os << rowStart << HourLabel(h);
        for (std::size_t m = 0; m < static_cast<std::size_t>(kMonths); ++m) {
          // The month is checked before rows[m] is touched, and At then checks the hour within it.
          const float cell = m < rows.size() ? At(rows[m].m_afValues, static_cast<std::size_t>(h))
                                             : CShearParameterSource::NoValue;
          os << '\t' << Value(cell, decimals);
        }
        os << '\n';
      }
      return true;
    }
    case ELookupTableType::BY_MONTH_AND_SECTOR:
    case ELookupTableType::BY_HOUR_AND_SECTOR:
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS: {
      const bool bMonths = kind == ELookupTableType::BY_MONTH_AND_SECTOR;
      // The cast gives the first branch the base pointer type, to which the other branches
      // convert, so the conditional has one type.
      const CVizadivaShearParameterBySectorAndTime* pTable =
          bMonths ? static_cast<const CVizadivaShearParameterBySectorAndTime*>(
                        layer.shear_parameter_by_sector_and_month.get())
          : kind == ELookupTableType::BY_HOUR_AND_SECTOR ? layer.shear_parameter_by_sector_and_hour.get()
                                                         : layer.shear_parameter_by_sector_and_hour_ts.get();
      if (pTable == nullptr) {
        return false;
      }
      // Sets the number of columns, 12 months or 24 hours; the title line and the data rows both
      // loop over it and so stay aligned.
      const std::int32_t divisions = bMonths ? kMonths : kHours;
      os << rowStart << "Sector";
      for (std::int32_t d = 0; d < divisions; ++d) {
        os << '\t' << (bMonths ? MonthName(d) : HourLabel(d));
      }
      os << '\n';
      for (std::size_t s = 0; s < sectors; ++s) {
        os << rowStart << sector(s);
        for (std::int32_t d = 0; d < divisions; ++d) {
          os << '\t' << Value(SectorTimeCell(*pTable, static_cast<std::size_t>(d), s), decimals);
        }
        os << '\n';
      }
      return true;
    }
    // A kind without a table, CONSTANT among them, counts as nothing written.
    default:
      return false;
  }
}

// Completes the phrase " lookup table " in the caller. The sector kinds name the direction column
// that defines the sectors, except the two TS kinds, which ignore that argument. An unknown kind
// gives an empty string.
std::string TableWords(ELookupTableType kind, const std::string& directionColumn) {
  switch (kind) {
    case ELookupTableType::BY_MONTH:
      return "by month";
    case ELookupTableType::BY_HOUR:
      return "by hour";
    case ELookupTableType::BY_SECTOR:
      return "by sector defined by '" + directionColumn + "'";
    case ELookupTableType::BY_MONTH_AND_HOUR:
      return "by month and hour";
    case ELookupTableType::BY_MONTH_AND_SECTOR:
      return "by sector and month, with sectors defined by '" + directionColumn + "'";
    case ELookupTableType::BY_HOUR_AND_SECTOR:
      return "by sector and hour, with sectors defined by '" + directionColumn + "'";
    case ELookupTableType::BY_SECTOR_TS:
      return "by direction sector - VMR";
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS:
      return "by direction sector and hour of day - VMR";
    default:
      return {};
  }
}

// Decides whether the SD section is due when results are at hand. The columns store type and
// subtype as integers, hence the casts, and an empty result list gives false.
bool HasSpeedSDColumn(const CModResultsNewDataColumns& results) {
  return std::any_of(results.m_aResults.begin(), results.m_aResults.end(), [](const auto& column) {
    return column.m_iType == static_cast<std::int32_t>(EMeasurementType::HWS) &&
           column.m_iSubtype == static_cast<std::int32_t>(EMeasurementSubtype::SD);
  });
}

// Takes the unit from the first column of the key's quantity. A unit code of 0 means that the
// column's own unit text is used instead of a text looked up by code.
std::string ValueUnit(const CDataFrame& frame, const STypeSubtypeKey& key) {
  const SUnits units = CDataFrameQuery(&frame).GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(key.m_iType));
  return units.m_iUnits == 0 ? units.m_sUnits : utilities::GetUnitText(units.m_iUnits);
}

}  // namespace

// The constant shown is the one the layer stores: the text never computes
// a missing one from the frame.
std::string DescribeExtrapolationSettingsType(const CDataFrame& /*frame*/, const CVESettingsType& settings,
                                              const std::string& parameter, int decimals, const std::string& unit) {
  // With no layer there is no parameter to describe; the empty result leaves the caller's section
  // heading without a body from here, and it also makes front() below valid.
  if (settings.layers.empty()) {
    return {};
  }
  // Only the first layer is described, even if the settings hold several.
  const CShearParameterSource& layer = settings.layers.front();
  std::string columns;
  for (const std::string& id : layer.columns_from_which_to_calculate) {
    columns += std::string(kIndent) + kIndent + id + "\n";
  }
  // The unit of a constant is always set off by a blank, as in "0.1 °/100m", while the range
  // further down joins a degree sign to its number.
  const std::string unitText = unit.empty() ? "" : " " + unit;
  std::ostringstream os;
  os << "\n";
  // Remembers that the source columns have been listed, so that later sentences end or refer back
  // instead of listing them again.
  bool bColumnsShown = false;
  const bool bEachStep = settings.shear_evaluation_method == EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
  // When the parameter is calculated in each time step, the constant or table described afterwards
  // is only the backup, and the wording changes from "Used" to "For backup, used". Both openings
  // are left unfinished for the code below to continue.
  if (bEachStep) {
    os << kIndent << "Calculated " << parameter << " in each time step from the following data columns:\n"
       << columns << "\n";
    bColumnsShown = true;
    // Limits are mentioned only for calculation in each time step. A restriction type other than
    // these two adds no sentence.
    if (settings.shear_parameter_restriction_type == EShearParameterRestrictionType::ABSOLUTE) {
      // The degree sign of a rate follows its number directly.
      const std::string rangeUnit = unit.empty() ? "" : (unit.starts_with("°") ? unit : " " + unit);
      os << kIndent << "Restricted calculated parameter to the range " << Value(settings.restriction_absolute_min, decimals)
         << " to " << Value(settings.m_fRestrictionAbsoluteMax, decimals) << rangeUnit << ".\n\n";
    } else if (settings.shear_parameter_restriction_type == EShearParameterRestrictionType::RELATIVE) {
      os << kIndent << "Restricted calculated parameter to within "
         << utilities::FloatToString(settings.restriction_relative, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS,
                                     kDeviationDigits, true)
         << " standard deviations from the mean.\n\n";
    }
    os << kIndent << "For backup, used";
  } else {
    os << kIndent << "Used";
  }
  // Values given by the user have no source columns, so this flag also suppresses the "calculated
  // from" list in the sentences below.
  const bool bSpecified = layer.m_bUserSpecified;
  if (bSpecified) {
    os << " specified";
  }
  const std::string calculatedFrom = " calculated from the following data columns:\n" + columns + "\n";
  const ELookupTableType kind = settings.lookup_table_type;
  if (kind == ELookupTableType::CONSTANT) {
    // The stored constant is a pointer or optional that may be empty, in which case NoValue is
    // written in its place.
    const float constant =
        layer.shear_parameter_constant ? *layer.shear_parameter_constant : CShearParameterSource::NoValue;
    os << " constant " << parameter << " of " << Value(constant, decimals) << unitText;
    // The source columns follow only if the value was calculated and they are not listed above;
    // otherwise the sentence simply ends.
    os << (bSpecified || bColumnsShown ? ".\n\n" : calculatedFrom);
  } else {
    // Since the count sets how many rows are written, the cap bounds the length of the text: a
    // setting of 36 stays as it is, while 5000 becomes 720.
    const std::size_t sectors = std::min<std::uint64_t>(settings.sectors, kMostSectors);
    os << " lookup table " << TableWords(kind, settings.WD_column);
    // The table goes into a stream of its own because the punctuation before it depends on whether
    // there is one: ":" has to come ahead of the rows, and that is known only after WriteTable
    // returns.
    std::ostringstream table;
    const bool bTable = WriteTable(table, layer, kind, sectors, decimals);
    if (bTable) {
      os << ":\n\n" << table.str();
    } else if (kind == ELookupTableType::BY_MONTH || kind == ELookupTableType::BY_HOUR ||
               kind == ELookupTableType::BY_SECTOR || kind == ELookupTableType::BY_SECTOR_TS) {
      // Tables by a single division without data either end the sentence or list their source
      // columns, by the same rule as the constant.
      os << (bSpecified || bColumnsShown ? ".\n\n" : calculatedFrom);
    } else if (kind == ELookupTableType::BY_MONTH_AND_HOUR || kind == ELookupTableType::BY_MONTH_AND_SECTOR ||
               kind == ELookupTableType::BY_HOUR_AND_SECTOR || kind == ELookupTableType::BY_HOUR_AND_SECTOR_TS) {
      // Tables by two divisions have a third ending: if the columns stand above, the text points
      // back to that list instead of just stopping. Specified values come first in the choice and
      // end with a full stop.
      os << (bSpecified     ? ".\n\n"
             : bColumnsShown ? " calculated from the same data columns listed above.\n"
                             : calculatedFrom);
    }
    os << "\n";
  }
  // An empty column name means that the extrapolation started from the line of best fit; otherwise
  // the column is quoted by name.
  os << kIndent << "Extrapolated from "
     << (layer.column_from_which_to_extrapolate.empty() ? "line of best fit"
                                                        : "'" + layer.column_from_which_to_extrapolate + "'")
     << ".\n\n";
  return os.str();
}

std::string DescribeExtrapolationScaling(const CDataFrame& frame, const CVESettingsType& settings,
                                         const STypeSubtypeKey& key, const std::vector<std::string>& heights) {
  // Gives an empty text unless scaling is to a mean or MoMM, there is exactly one target per
  // height, and at least one target is set. An empty target list also ends here, since all_of is
  // true for an empty range.
  const EScaleToOption option = settings.scale_to_option;
  const std::vector<float>& targets = settings.scale_to_targets;
  if ((option != EScaleToOption::SCALE_TO_MEAN && option != EScaleToOption::SCALE_TO_MOMM) ||
      targets.size() != heights.size() ||
      std::all_of(targets.begin(), targets.end(), [](float target) { return target == MissingValue; })) {
    return {};
  }
  // The preferred decimals can be negative, and Value needs a count of places, so the lower bound
  // is 0.
  const int decimals = std::max(0, GetDomainPreferences().GetPreferredDecimals(key));
  const std::string unit = ValueUnit(frame, key);
  const std::string heightUnit = utilities::GetUnitText(frame.GetMetadata().m_iHeightUnits);
  utilities::StringList pieces;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // Heights without a target are passed over. The index pairs each target with its height text,
    // so both lists must keep the same order.
    if (targets[i] != MissingValue) {
      pieces.push_back(Value(targets[i], decimals) + " " + unit + " at " + heights[i] + " " + heightUnit);
    }
  }
  // One target of 7.5 with two decimals, at height 80, with units m/s and m, reads "Scaled the
  // time series to achieve a MoMM of 7.50 m/s at 80 m."
  return std::string(kIndent) + "Scaled the time series to achieve a " +
         (option == EScaleToOption::SCALE_TO_MEAN ? "simple mean" : "MoMM") + " of" +
         (targets.size() > 1 ? ":" : "") + " " + utilities::JoinAsList(pieces) + ".\n";
}

// The results pointer may be null; it matters only for the SD section of the detailed text.
std::string DescribeVerticalExtrapolation(const CDataFrame& frame, const CModSettingsVerticalExtrapolation& settings,
                                          const CModResultsNewDataColumns* results, bool detailed) {
  utilities::StringList quantities;
  if (settings.synthesize_speed_data) {
    quantities.push_back("speed");
  }
  if (settings.synthesize_direction_data) {
    quantities.push_back("direction");
  }
  if (settings.synthesize_temperature_data) {
    quantities.push_back("temperature");
  }
  std::vector<std::string> heights;
  // These height texts serve both the headline and the scaling sections, so they keep the order
  // and number of the requested heights, which the scaling targets are matched against.
  for (const float height : settings.requested_heights) {
    heights.push_back(TrimmedNumber(height, kHeightDigits));
  }
  const std::string heightUnit = utilities::GetUnitText(frame.GetMetadata().m_iHeightUnits);
  std::string text =
      "Extrapolated " + utilities::JoinAsList(quantities) + " to " + utilities::JoinAsList(heights) + heightUnit;
  // The short form is the headline without a full stop; the detailed form adds the stop and goes
  // on with the sections.
  if (!detailed) {
    return text;
  }
  text += ".\n";
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  const int exponentDecimals = preferences.GetDecimalsPowerLawExponent();
  // Builds the key for a speed column of the given subtype, by which the scaling text finds its
  // decimals and unit.
  const auto hws = [](EMeasurementSubtype subtype) {
    return STypeSubtypeKey{static_cast<std::int32_t>(EMeasurementType::HWS), static_cast<std::int32_t>(subtype)};
  };
  if (settings.synthesize_speed_data) {
    const CVESettingsTypeSpeed& speed = settings.speed_settings;
    // The shear law decides what the parameter is: a log law has a surface roughness in m with six
    // decimals, any other law a power law exponent without a unit and with the decimals the user
    // prefers.
    const bool bLogLaw = speed.shear_law == EShearLaw::LOG_LAW;
    text += "\nSpeed settings:\n" +
            DescribeExtrapolationSettingsType(frame, speed, bLogLaw ? "surface roughness" : "power law exponent",
                                              bLogLaw ? kRoughnessDecimals : exponentDecimals, bLogLaw ? "m" : "") +
            DescribeExtrapolationScaling(frame, speed, hws(EMeasurementSubtype::MEAN), heights);
    // Without results the SD section is written regardless; with results it appears only if they
    // contain a speed SD column, so the text does not describe output that was not produced.
    if (results == nullptr || HasSpeedSDColumn(*results)) {
      text += "\nSpeedSD settings:\n" +
              DescribeExtrapolationSettingsType(frame, settings.speedSD_settings, "power law exponent",
                                                exponentDecimals, "") +
              DescribeExtrapolationScaling(frame, settings.speedSD_settings, hws(EMeasurementSubtype::SD), heights);
    }
  }
  // Direction gets the parameter text only: no scaling sentence is written for it, even if its
  // settings carry targets.
  if (settings.synthesize_direction_data) {
    text += "\nDirection settings:\n" + DescribeExtrapolationSettingsType(frame, settings.direction_settings,
                                                                         "wind veer rate", kVeerDecimals, "°/100m");
  }
  // The gradient has its own fixed decimals, while the scaling targets take theirs, and their
  // unit, from the mean temperature key.
  if (settings.synthesize_temperature_data) {
    text += "\nTemperature settings:\n" +
            DescribeExtrapolationSettingsType(frame, settings.temperature_settings, "temperature gradient",
                                              kGradientDecimals, "°C/100m") +
            DescribeExtrapolationScaling(
                frame, settings.temperature_settings,
                {static_cast<std::int32_t>(EMeasurementType::TMP), static_cast<std::int32_t>(EMeasurementSubtype::MEAN)},
                heights);
  }
  return text;
}

}  // namespace aeolyx_engine_lib::modification_texts
