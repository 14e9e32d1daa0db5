/*
 * Puts the corrections recorded by older workbooks into words, as a one-line summary or a longer
 * text chosen by `detailed`. The describers take what was done from the unpacked settings and the
 * column names from the older dataset, and build the text in a local stream, so nothing is kept
 * between calls. Summaries join the columns into one phrase, while the detailed forms give them
 * separate lines with their factors, periods or coefficients. A method or adjustment number
 * without a name yields an empty phrase instead of an error.
 */
#include "engine/history/older_correction_texts.h"

#include <array>
#include <set>
#include <sstream>

#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/workbookfiles/legacy/legacy_data_column.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_settings_records.h"
#include "engine/io/workbookfiles/legacy/legacy_phrases.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/history/history_numbers.h"
#include "engine/history/older_record_phrases.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

namespace lfo = LegacyFileOpen;

// Eight digits is as far as a float reads cleanly: 1.05 is held as about 1.04999995, which eight
// digits round back to 1.05 and nine would expose.
constexpr int kFactorDigits = 8;
constexpr int kCoefficientADigits = 4;
constexpr int kCoefficientCDecimals = 3;
constexpr std::int32_t kHoursPerDay = 24;

// Compared directly with the record's m_nMethod, so the values must stay equal to the stored
// numbers.
enum EScaleOffsetKind : std::int32_t { CONSTANT = 0, BY_MONTH = 1, BY_HOUR = 2, BY_SECTOR = 3 };

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Factor(float value) { return TrimmedNumber(value, kFactorDigits); }

// Ends in "to" without a space or line break, because the summary continues on the same line and
// the detailed text starts a new one. An unknown method gives an empty heading.
std::string ScaleOffsetHeading(const lfo::SLegacyModSettingsApplyScaleAndOffset& settings) {
  switch (settings.m_nMethod) {
    case CONSTANT:
      return "Applied an offset of " + Factor(settings.m_constant.m_fOffset) + " and a scale of " +
             Factor(settings.m_constant.m_fScale) + " to";
    case BY_MONTH:
      return "Applied scale and offset by month to";
    case BY_HOUR:
      return "Applied scale and offset by hour of day to";
    case BY_SECTOR:
      return "Applied scale and offset by sector to";
    default:
      return {};
  }
}

// Scale comes before offset, matching the table headings; the constant heading names them the
// other way round.
void WriteFactorRow(std::ostringstream& text, const std::string& label, const lfo::SLegacyScaleOffset& factors) {
  text << "  " << label << " " << Factor(factors.m_fScale) << " " << Factor(factors.m_fOffset) << "\n";
}

void WriteFactorTable(std::ostringstream& text, const lfo::SLegacyModSettingsApplyScaleAndOffset& settings) {
  text << "Scale and offset factors:\n";
  switch (settings.m_nMethod) {
    case BY_MONTH:
      text << "  Month Scale Offset\n";
      // Bounded by both arrays, so a month without a name or without factors is not read.
      for (std::size_t month = 0; month < settings.m_aByMonth.size() && month < kMonths.size(); ++month) {
        WriteFactorRow(text, kMonths[month], settings.m_aByMonth[month]);
      }
      break;
    case BY_HOUR:
      text << "  Hour Scale Offset\n";
      for (std::size_t hour = 0; hour < settings.m_aByHour.size(); ++hour) {
        WriteFactorRow(text, date_time_functions::GetTimeOfDayBinText(static_cast<std::int32_t>(hour), kHoursPerDay, false),
                       settings.m_aByHour[hour]);
      }
      break;
    case BY_SECTOR: {
      text << "  Sector Scale Offset\n";
      const auto style = GetUserPreferences().GetSectorLabelSettings();
      // The number of sectors is the length of the stored table, and the labels depend on it: four
      // entries read N, E, S and W.
      const auto sectors = static_cast<std::int32_t>(settings.m_aBySector.size());
      for (std::int32_t sector = 0; sector < sectors; ++sector) {
        WriteFactorRow(text, GetSectorLabel(sector, sectors, style),
                       settings.m_aBySector[static_cast<std::size_t>(sector)]);
      }
      break;
    }
    default:
      break;
  }
}

// The empty name for an unknown number also tells the detailed special-adjustment text to leave
// out its column list.
std::string AdjustmentName(std::int32_t adjustment) {
  switch (adjustment) {
    case 0:
      return "NRG #40 TI adjustment";
    case 1:
      return "RM Young adjustment";
    default:
      return {};
  }
}

// OlderIntervalPhrase adds nothing for an unlimited correction, so tower distortion uses this to
// state the whole period. Both results begin with a space and can follow a column list directly.
std::string IntervalOrEntirePeriod(bool limited, const lfo::SLegacyDateRange& interval) {
  return limited ? OlderIntervalPhrase(true, interval) : " for entire POR";
}

// The column, then its minimum, maximum and standard-deviation columns
// where the older dataset has them.
void AddWithRelated(const lfo::SLegacyWindDataSequence& content, std::int32_t column,
                    std::vector<std::int32_t>& columns) {
  columns.push_back(column);
  for (const std::int32_t key : {lfo::kRelatedMinimum, lfo::kRelatedMaximum, lfo::kRelatedStandardDeviation}) {
    const std::int32_t related = content.GetRelatedColumnIndex(column, key);
    // A missing relation or an index past the column table is skipped, so a column deleted from
    // the older dataset adds no entry. The main column is added unchecked and is still named, as
    // 'column 8' for instance.
    if (related >= 0 && static_cast<std::size_t>(related) < content.m_aColumns.size()) {
      columns.push_back(related);
    }
  }
}

}  // namespace

std::string DescribeLegacyScaleAndOffset(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                         const LegacyFileOpen::SLegacyModSettingsApplyScaleAndOffset& settings,
                                         bool detailed) {
  std::ostringstream text;
  text << ScaleOffsetHeading(settings);
  if (!detailed) {
    // The summary names columns in index order, while the detailed list below keeps the record's
    // order: for {4, 0} this line names column 0 first and the list starts with column 4.
    text << " " << DescribeOlderColumns(content, settings.m_anColumns)
         << OlderIntervalPhrase(settings.m_bLimitToPeriod != 0, settings.m_period);
    return text.str();
  }
  text << "\n";
  for (const std::int32_t column : settings.m_anColumns) {
    text << "  " << OlderColumnName(content, column) << "\n";
  }
  text << "\n";
  if (settings.m_bLimitToPeriod != 0) {
    text << OlderIntervalPhrase(true, settings.m_period) << "\n\n";
  }
  // A constant method has its two factors in the heading already, so it needs no table.
  if (settings.m_nMethod != CONSTANT) {
    WriteFactorTable(text, settings);
  }
  return text.str();
}

std::string DescribeLegacySpecialAdjustments(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                             const LegacyFileOpen::SLegacyModSettingsSpecialAdjustments& settings,
                                             bool detailed) {
  const std::string name = AdjustmentName(settings.m_nAdjustment);
  std::ostringstream text;
  text << "Applied " << name;
  if (detailed) {
    // Without a name the detailed text stops after "Applied ", whereas the summary still goes on
    // to name the columns.
    if (!name.empty()) {
      text << " to:\n\n";
      for (const auto& item : settings.m_aItems) {
        text << "  '" << OlderColumnName(content, item.m_nColumn) << "' from "
             << LegacyFileOpen::DescribeLegacyInterval(item.m_period.m_start, item.m_period.m_end) << "\n";
      }
    }
    return text.str();
  }
  // The set merges repeats and sorts by index, so items for columns 4, 0 and 4 name column 0 and
  // then column 4. The detailed form keeps the repeats, since each item has its own period.
  std::set<std::int32_t> columns;
  for (const auto& item : settings.m_aItems) {
    columns.insert(item.m_nColumn);
  }
  utilities::StringList names;
  for (const std::int32_t column : columns) {
    const std::string name = OlderColumnName(content, column);
    names.push_back("'" + name + "'");
  }
  text << " to all or part of " << utilities::JoinAsList(names);
  return text.str();
}

// The two forms name different columns: the summary includes the related minimum, maximum and
// deviation columns, the detailed text just the two sensors of a pair with their coefficients.
std::string DescribeLegacyTowerDistortionCorrection(
    const LegacyFileOpen::SLegacyWindDataSequence& content,
    const LegacyFileOpen::SLegacyModSettingsCorrectTowerDistortion& settings, bool detailed) {
  const bool limited = settings.m_bLimitToPeriod != 0;
  std::ostringstream text;
  if (!detailed) {
    text << "Corrected tower distortion in "
         << DescribeOlderColumns(content, GetLegacyTowerDistortionColumns(settings, content))
         << IntervalOrEntirePeriod(limited, settings.m_period);
    return text.str();
  }
  text << "Corrected tower distortion in:\n";
  for (const auto& pair : settings.m_aSensorPairs) {
    // Must agree with the test in GetLegacyTowerDistortionColumns, or the two forms would report
    // different pairs.
    if (pair.m_bEnabled == 0) {
      continue;
    }
    // A is written to four significant digits and C to three decimals, so 1.5 reads 1.500 and 0.5
    // reads 0.500. The two bytes after C are the degree sign in UTF-8.
    text << "  '" << OlderColumnName(content, pair.m_nColumnA) << "' and '" << OlderColumnName(content, pair.m_nColumnB)
         << "' with A = "
         << utilities::FloatToString(pair.m_fA, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, kCoefficientADigits, true)
         << " and C = "
         << utilities::FloatToString(pair.m_fC, utilities::FLOAT_TEXT_FIXED_DECIMALS, kCoefficientCDecimals, true)
         << "\xc2\xb0\n";
  }
  text << "\n" << IntervalOrEntirePeriod(limited, settings.m_period) << "\n";
  return text.str();
}

std::vector<std::int32_t> GetLegacyTowerDistortionColumns(
    const LegacyFileOpen::SLegacyModSettingsCorrectTowerDistortion& settings,
    const LegacyFileOpen::SLegacyWindDataSequence& content) {
  // Stays empty when no pair is enabled, and a sensor shared by two enabled pairs is entered
  // twice.
  std::vector<std::int32_t> columns;
  for (const auto& pair : settings.m_aSensorPairs) {
    if (pair.m_bEnabled != 0) {
      AddWithRelated(content, pair.m_nColumnA, columns);
      AddWithRelated(content, pair.m_nColumnB, columns);
    }
  }
  return columns;
}

}  // namespace aeolyx_engine_lib::modification_texts
