// Time-stamp configurations that saved settings prescribe or that the user
// assigned in the import wizard: checked against the file and completed
// from its values.
#include <algorithm>

#include "engine/foundation/stamps/time_stamp_detection.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {
namespace {

using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimePart;
using date_time_parsing::EDateTimeParserType;
using date_time_parsing::SDateTimeDualParser;
using date_time_parsing::SDateTimeParser;

constexpr std::uint64_t kCompletionValues = 100;
constexpr std::uint64_t kChoiceValues = 10;

bool IsDateKind(EDateTimeParserType kind) {
  return kind == EDateTimeParserType::Date || kind == EDateTimeParserType::DateTwoDigitYear;
}

// An empty configuration counts as complete, because the loop finds nothing to object to.
bool IsComplete(const CDateTimeConfiguration& configuration) {
  for (const auto& [column, dual] : configuration.GetParsers()) {
    if (!dual.IsComplete()) {
      return false;
    }
  }
  return true;
}

// The parsers of a single chosen column from what it holds and its values.
bool BuildParsersFromDescription(const date_time_parsing::SampleTexts& values, const SChosenDateTimeColumn& chosen,
                                 SDateTimeDualParser& dual) {
  // With the parts given, only the first parser is set from them; CompleteDualParser has to work
  // out the rest from the values.
  if (!chosen.m_aeParts.empty()) {
    dual = SDateTimeDualParser();
    dual.m_parser1.m_aeParts = chosen.m_aeParts;
    return date_time_parsing::CompleteDualParser(values, dual);
  }
  // Without parts the search is free and its result is compared with the chosen kind only
  // afterwards. On false, dual may therefore hold a parser of another kind and must not be used.
  return date_time_parsing::FindDualParserForAllSamples(values, dual) && dual.m_parser1.m_eType == chosen.m_eKind;
}

}  // namespace

// Answers whether the configuration fits the file. One row that parses is enough; rows that do not
// are passed over until the detection window or the file ends. The settings stay unchanged, but
// the file's reading position moves.
bool CMemoryMappedImportFile::CheckPrescribedDateTimeParameters(CTextFileReadSettings& settings, EDateTimePart unit,
                                                                bool checkAmbiguity) {
  if (!settings.IsDateTimeConfigurationSufficient(unit) || (checkAmbiguity && settings.m_bAmbiguousDates)) {
    return false;
  }
  MoveToLineNumber(settings.m_iLineWhereDelimiterDetected);
  const CDateTimeConfiguration& configuration = settings.m_dateTimeConfiguration.value;
  const import_scanning::CDetectionWindow window(*this);
  // The call below needs somewhere to put the parsed fields and the kind that failed; neither is
  // looked at here.
  SDateTimeFields fields;
  EDateTimeParserType failed = EDateTimeParserType::None;
  while (!IsPastEnd() && !window.IsLeft()) {
    // The member buffer is overwritten by each split, so nothing may keep hold of its fields
    // beyond one row.
    SplitLine(m_asScratchFields, settings.m_cDelimiter.value);
    if (date_time_parsing::ParseRowWithConfiguration(m_asScratchFields, configuration, fields, failed)) {
      return true;
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return false;
}

// False has two meanings: the configuration was complete already and nothing was done, or it was
// completed but no row parses with it. In the second case the settings have been changed. Values
// that cannot complete it raise an exception instead.
bool CMemoryMappedImportFile::CompleteFixedDateTimeConfiguration(CTextFileReadSettings& settings) {
  if (IsComplete(settings.m_dateTimeConfiguration.value)) {
    return false;
  }
  if (!CompleteDateTimeColumnsFromValues(settings)) {
    throw callbacks::general_exception("ERROR_IMPORT_PRESCRIBED_DATE_TIME_CONFIG_FAILED", m_sFilePath, 3);
  }
  // The completion has just cleared the ambiguity flag, so what is really tested is that the
  // configuration reaches down to the hour and that a row parses.
  return CheckPrescribedDateTimeParameters(settings, EDateTimePart::Hour, true);
}

bool CMemoryMappedImportFile::CompleteDateTimeColumnsFromValues(CTextFileReadSettings& settings) {
  // A copy: the settings keep their old configuration if a later column fails after earlier ones
  // were completed.
  CDateTimeConfiguration::ParserMap columns = settings.m_dateTimeConfiguration.value.GetParsers();
  FieldList values;
  for (auto& [column, dual] : columns) {
    ReadColumnValues(settings.m_cDelimiter.value, column, values, kCompletionValues);
    if (!date_time_parsing::CompleteDualParser(values, dual)) {
      return false;
    }
  }
  CDateTimeConfiguration completed;
  completed.SetParsers(std::move(columns));
  // Success for each column is not taken as proof; the result is tested again as a whole before it
  // replaces the stored one.
  if (!IsComplete(completed)) {
    return false;
  }
  settings.m_dateTimeConfiguration.Set(std::move(completed), EHowValueZidSet::BY_USER);
  settings.m_bAmbiguousDates = false;
  return true;
}

// Builds a configuration from the columns chosen by the user. A single column may hold date and
// time together and gets a dual parser; of several columns, each gives one date, time or
// component. The settings are written only at the end, and only if something was found.
void CMemoryMappedImportFile::ApplyChosenDateTimeColumns(CTextFileReadSettings& settings,
                                                         const std::map<std::int64_t, SChosenDateTimeColumn>& chosen) {
  CDateTimeConfiguration configuration;
  const char delimiter = settings.m_cDelimiter.value;
  FieldList values;
  if (chosen.size() == 1) {
    const auto& [column, description] = *chosen.begin();
    SDateTimeDualParser dual;
    // The sign is tested before the cast, which would turn -1 into a huge column number. A column
    // without values ends here too, as there is nothing to check a parser against.
    if (column >= 0 && ReadColumnValues(delimiter, static_cast<std::uint64_t>(column), values, kChoiceValues) > 0 &&
        BuildParsersFromDescription(values, description, dual) && dual.IsComplete()) {
      configuration[static_cast<std::uint64_t>(column)] = dual;
    }
  } else {
    // The map runs in ascending column order, so where two columns claim the same item the later
    // one can displace the earlier.
    for (const auto& choice : chosen) {
      // Plain names, not a structured binding: the lambdas below capture them.
      const auto column = choice.first;
      const auto& description = choice.second;
      if (column < 0) {
        continue;  // not assigned
      }
      const auto at = static_cast<std::uint64_t>(column);
      ReadColumnValues(delimiter, at, values, kChoiceValues);
      const EDateTimeParserType kind = description.m_eKind;
      if (IsDateKind(kind) || kind == EDateTimeParserType::Time) {
        // A date parser must agree with the choice in its first three parts, order included: day,
        // month, year does not match month, day, year. The size tests keep std::equal from reading
        // past the end of either list. For a time the kind alone decides.
        const date_time_parsing::ParserFilter filter = [&description, kind](const SDateTimeParser& parser) {
          if (parser.m_eType != kind) {
            return false;
          }
          return kind == EDateTimeParserType::Time ||
                 (description.m_aeParts.size() >= 3 && parser.m_aeParts.size() >= 3 &&
                  std::equal(description.m_aeParts.begin(), description.m_aeParts.begin() + 3,
                             parser.m_aeParts.begin()));
        };
        SDateTimeParser found;
        // A column whose values fit no such parser is left out, and the remaining columns are
        // still tried.
        if (!date_time_parsing::FindParserForAllSamples(values, found, filter)) {
          continue;
        }
        if (kind == EDateTimeParserType::Time) {
          // Leaves one time column: if columns 2 and 5 are both chosen as time and both fit,
          // column 5 stays.
          configuration.RemoveParsersOfType(EDateTimeParserType::Time);
          configuration[at] = SDateTimeDualParser{found, SDateTimeParser()};
        } else {
          configuration.SetDateParser(at, found);
        }
        continue;
      }
      const std::vector<SDateTimeParser>& components = date_time_parsing::GetComponentParsers();
      // The lists are compared whole, so both the parts and their order must match a table entry.
      const auto entry = std::find_if(components.begin(), components.end(), [&description](const SDateTimeParser& p) {
        return p.m_aeParts == description.m_aeParts;
      });
      if (entry == components.end()) {
        return;  // a choice the component table does not know: nothing is stored
      }
      // Taken out first, so that a component assigned earlier does not remain in two columns.
      configuration.RemoveParser(*entry);
      configuration[at] = SDateTimeDualParser{*entry, SDateTimeParser()};
    }
  }
  // If no column could be used, the earlier configuration and the ambiguity flag stay as they
  // were.
  if (!configuration.IsEmpty()) {
    settings.m_dateTimeConfiguration.Set(std::move(configuration), EHowValueZidSet::BY_USER);
    settings.m_bAmbiguousDates = false;
  }
}

}  // namespace aeolyx_engine_lib
