// The sentences that tell what an older version did to a dataset, one
// template per kind of its history records, in the words those versions
// used.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_settings_records.h"
#include "engine/io/workbookfiles/legacy/legacy_phrases.h"

namespace LegacyFileOpen {
namespace {

// Upper bound on the decimals SixDigits asks for, which would otherwise keep growing as values get
// smaller.
constexpr unsigned kMostDecimals = 12;

// The pieces of a record's texts that the templates use.
class CDescriptionTerms {
 public:
  // Keeps a reference to the record, not a copy, so the terms must not outlive it.
  explicit CDescriptionTerms(const CLegacyDataModification& record) : m_record(record) {}

  std::size_t Columns() const { return m_record.m_asDataColumns.size(); }
  // Zero takes the plural, as any count but one does.
  const char* ColumnWord() const { return Columns() == 1 ? "column" : "columns"; }
  const char* StepWord() const { return m_record.m_nTimeSteps == 1 ? "time step" : "time steps"; }
  std::string Start() const { return DescribeLegacyDate(m_record.m_dtStart); }
  std::string End() const { return DescribeLegacyDate(m_record.m_dtEnd); }
  std::string List() const { return utilities::GetQuotedList(m_record.m_asDataColumns); }
  // Takes its names from the first text rather than from the column names. The flag kinds use it
  // for flags, as that text can hold several names divided by '|'.
  std::string BarList() const { return utilities::GetQuotedListFromText(m_record.m_sText1); }
  // Uses the column names if at least one is not empty. With no columns, or only empty names, the
  // first text supplies the list instead.
  std::string NameList() const {
    const auto& names = m_record.m_asDataColumns;
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return !name.empty(); })
               ? List()
               : BarList();
  }
  std::string Range() const { return DescribeLegacyInterval(m_record.m_dtStart, m_record.m_dtEnd); }
  std::string Count(std::int64_t count) const { return utilities::ToText(count); }
  std::string GroupedCount(std::int64_t count) const { return utilities::Int64ToString(count, true); }
  std::string ColumnCount() const { return Count(static_cast<std::int64_t>(Columns())); }
  // "N columns" from `most` columns on, else the word and the names.
  std::string ColumnsOrCount(std::size_t most, const std::string& names) const {
    // With `most` at 4, three columns are named and four become "4 columns". The parentheses make
    // the right side a std::string first; without them two character pointers would be added,
    // which does not compile.
    return Columns() >= most ? ColumnCount() + " " + ColumnWord() : ColumnWord() + (" " + names);
  }
  std::string ColumnsAndList() const { return std::string(ColumnWord()) + " " + List(); }
  // A record may hold fewer values than its template asks for; a missing one reads as 0.
  float Value(std::size_t index) const {
    return index < m_record.m_afValues.size() ? m_record.m_afValues[index] : 0.0F;
  }
  // Splits the first text at '|': piece 0 is the algorithm, piece 1 the path of the reference
  // dataset, of which only the file name is shown. Each part is optional, so an empty piece 0
  // gives " using MCP" and a reference dataset can still follow. The result begins with a space
  // because callers append it directly.
  std::string McpText() const {
    const utilities::StringList pieces = utilities::SplitAtCharacter(m_record.m_sText1, '|');
    std::string text = !pieces.empty() && !pieces[0].empty()
                           ? " using MCP algorithm '" + pieces[0] + "'"
                           : std::string(" using MCP");
    if (pieces.size() >= 2) {
      if (const std::string name = file_functions::GetFileNameFromPath(pieces[1]); !name.empty()) {
        text += " with reference dataset '" + name + "'";
      }
    }
    return text;
  }

 private:
  const CLegacyDataModification& m_record;
};

// Up to six significant digits, trailing zeros dropped, grouped.
std::string SixDigits(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  // The order is the power of ten of the leading digit, so 5 - order decimals make six digits. For
  // 12.5 the order is 1, which allows 4 decimals.
  const int order = utilities::GetOrderOfMagnitude(magnitude);
  // From order 6 up, 5 - order is negative; raising it to 0 before the cast keeps it from wrapping
  // to a huge unsigned number. At order -8 it would be 13, which the cap cuts to 12.
  const unsigned decimals =
      std::min(utilities::GetDecimalPlacesNeeded(magnitude, static_cast<unsigned>(std::max(5 - order, 0))),
               kMostDecimals);
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, static_cast<int>(decimals), true);
}

// Three significant digits, grouped.
std::string ThreeDigits(float value) {
  // An order of 0 gives 2 decimals and an order of 2 gives none. Larger values keep all their
  // whole digits, so 1234 is not rounded to three digits.
  const int order = utilities::GetOrderOfMagnitude(std::fabs(static_cast<double>(value)));
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, std::max(3 - (order + 1), 0), true);
}

// The whole text has to be a number: "12x", an empty text, a leading space or plus sign and a
// value too large for 64 bits all give false, and so does "0".
bool IsNonZeroInteger(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value != 0;
}

// An append recorded with its file records only.
std::string DescribeAppendedFiles(const CLegacyDataModification& record) {
  const auto& files = record.m_asFileRecords;
  // Names a file only when there is exactly one; no records at all read as "Appended 0 files".
  if (files.size() != 1) {
    return "Appended " + utilities::ToText(static_cast<std::int64_t>(files.size())) + " files";
  }
  const utilities::StringList pieces = utilities::SplitAtCharacter(files[0], '|');
  // The name is the second piece, and it is used only if the first is not a nonzero integer:
  // "0|a.csv" gives "Appended 'a.csv'", while "3|a.csv" gives the general sentence.
  if (pieces.size() < 2 || IsNonZeroInteger(pieces[0])) {
    return "Appended a single file";
  }
  return "Appended '" + pieces[1] + "'";
}

// An append whose settings are packed: the files its results name.
std::string DescribePackedAppend(const CLegacyDataModification& record) {
  SLegacyModSettingsAppend settings;
  SLegacyModResultsImportOrAppend results;
  SLegacyWindDataSequence content;
  // The kind code must match the settings type passed with it; 1117 is what
  // SLegacyModSettingsAppend reports. If unpacking fails, the sentence names no files.
  if (!record.UnpackSettingsAndResults(1117, settings, results, content)) {
    return "Appended one or more files";
  }
  utilities::StringList names;
  // The names come from the results; the settings and the content are unpacked along with them but
  // not used in the sentence.
  for (const SLegacyImportResult& result : results.m_aResults) {
    names.push_back(utilities::QuoteUnlessNumeric(result.m_sFileName));
  }
  return "Appended " + utilities::GetLabelledListText(names, "file", 2);
}

std::string DescribeCalibration(const CLegacyDataModification& record, const CDescriptionTerms& terms,
                                const char* verb, const char* channel) {
  std::string text;
  // A calibration needs both scale and offset. With fewer than two values the record is taken as a
  // serial number change if it has a first text, and as an unspecified change if not.
  if (record.m_afValues.size() < 2) {
    text = record.m_sText1.empty() ? std::string("Changed calibration")
                                   : "Set serial number for channel " + terms.List() + " to '" + record.m_sText1 + "'";
  } else {
    text = std::string(verb) + " calibration constants scale = " + SixDigits(terms.Value(0)) +
           " and offset = " + SixDigits(terms.Value(1)) + channel + terms.List();
  }
  // Added to all three forms. No separator is put in here, so the interval text follows the
  // sentence directly.
  return text + terms.Range();
}

std::string DescribeStepChange(const CLegacyDataModification& record, const CDescriptionTerms& terms,
                               const char* verb) {
  // The verb brings its own trailing space. Two columns and five steps give "Deleted from 2
  // columns 5 time steps of data starting at" and the start date.
  std::string text = std::string(verb) + terms.ColumnCount() + " " + terms.ColumnWord() + " " +
                     terms.Count(record.m_nTimeSteps) + " " + terms.StepWord() + " of data starting at " +
                     terms.Start();
  if (!record.m_sText1.empty()) {
    text += " (" + record.m_sText1 + ")";
  }
  return text;
}

std::string DescribeFlaggedDeletion(const CDescriptionTerms& terms, const char* flagged) {
  // The columns affected come from the column names and the flags from the first text. The phrase
  // in between carries its own spaces, and four or more columns are only counted.
  return "Deleted from " + terms.ColumnsOrCount(4, terms.List()) + flagged + terms.BarList() + " from " +
         terms.Start() + " to " + terms.End();
}

// The kinds whose sentence is the first text or a fixed one.
bool DescribeSimpleKind(const CLegacyDataModification& record, std::string& text) {
  // Returns true once the sentence is set. On false, text is left untouched, so the caller can
  // offer the same string to the next group of kinds.
  const std::string& t1 = record.m_sText1;
  switch (record.m_nType) {
    case 100: text = "Imported file '" + t1 + "'"; return true;
    case 101: text = "Changed configuration of dataset"; return true;
    // The stored text is the whole sentence if there is one; the fixed words stand in when it is
    // empty.
    case 102: text = t1.empty() ? std::string("Filled gaps") : t1; return true;
    case 103: text = "Added extrapolated column '" + t1 + "'"; return true;
    case 104: text = "Added wind turbine output column '" + t1 + "'"; return true;
    // These kinds stored their finished sentence, which is returned as it is, even if empty.
    case 105: case 108: case 112: case 113: case 114: case 122: case 136: text = t1; return true;
    case 118: text = "Assigned default colors to all columns"; return true;
    case 130: text = "Set dataset name to '" + t1 + "'"; return true;
    case 131: text = "Set dataset description to '" + t1 + "'"; return true;
    case 132: text = "Changed dataset location to " + t1; return true;
    case 133: text = "Changed dataset displacement height to " + t1; return true;
    case 134: text = "Set the meaning of the time stamp to indicate the " + t1 + " of the time step"; return true;
    case 135: text = "Set the calm threshold to " + t1; return true;
    case 145: text = "Changed color of column '" + t1 + "'"; return true;
    case 157: text = "Made a static copy of calculated column '" + t1 + "'"; return true;
    case 158: text = "Applied template '" + t1 + "'"; return true;
    case 159: text = "Created a copy of an existing column and named the copy '" + t1 + "'"; return true;
    case 306: text = "Modified properties of flag '" + t1 + "'"; return true;
    case 307: text = "Modified properties of flag rule '" + t1 + "'"; return true;
    case 310: text = "Removed all flagged segments"; return true;
    case 316: text = "Flagged icing events"; return true;
    case 317: text = "Flagged power curve validity"; return true;
    // The kinds from here on have packed settings, but their sentences are fixed and nothing is
    // unpacked for them. Kind 1117 is absent because its sentence needs the file names from its
    // results.
    case 1100: text = "Imported data from a file"; return true;
    case 1102: text = "Reconstructed data"; return true;
    case 1103: text = "Performed a vertical extrapolation"; return true;
    case 1105: text = "Applied scale and offset"; return true;
    case 1124: text = "Applied NRG #40 TI adjustment"; return true;
    case 2000: text = "Corrected tower distortion"; return true;
    default: return false;
  }
}

// The kinds that name a column property and the columns it was set for.
bool DescribeColumnPropertyKind(const CLegacyDataModification& record, const CDescriptionTerms& terms,
                                std::string& text) {
  const std::string& t1 = record.m_sText1;
  // Built before the switch, so it is made for every kind that gets this far, even those no case
  // here matches.
  const std::string columns = terms.ColumnsAndList();
  switch (record.m_nType) {
    case 140: text = "Set the column type to '" + t1 + "' for " + columns; return true;
    // The old label is in the first text and the new one in the column names.
    case 141: text = "Changed column label from '" + t1 + "' to " + terms.List(); return true;
    case 142: text = "Set the units to '" + t1 + "' for " + columns; return true;
    case 143: text = "Set measurement height to '" + t1 + "' for " + columns; return true;
    case 144: text = "Set measurement height units to '" + t1 + "' for " + columns; return true;
    case 146: text = "Made visible " + columns; return true;
    case 147: text = "Made invisible " + columns; return true;
    // Kinds 148 to 151 write the singular "column" whatever the number of names, unlike the cases
    // that use the counted word.
    case 148: text = "Set associated std. dev. column to '" + t1 + "' for column " + terms.List(); return true;
    case 149: text = "Set associated min. column to '" + t1 + "' for column " + terms.List(); return true;
    case 150: text = "Set associated max. column to '" + t1 + "' for column " + terms.List(); return true;
    case 151: text = "Set associated wind speed column to '" + t1 + "' for column " + terms.List(); return true;
    case 152: text = "Associated with quality column '" + t1 + "' " + columns; return true;
    case 153: text = "Disassociated from quality column '" + t1 + "' " + columns; return true;
    case 155: text = "Added calculated " + columns; return true;
    case 156: text = "Modified calculated " + columns; return true;
    default: return false;
  }
}

// The flag kinds.
bool DescribeFlagKind(const CLegacyDataModification& record, const CDescriptionTerms& terms, std::string& text) {
  const std::string& t1 = record.m_sText1;
  const std::string between = " between " + terms.Start() + " and " + terms.End();
  // The number is grouped here, unlike in DescribeStepChange, and the plural is fixed, so one step
  // reads "1 time steps".
  const std::string steps = terms.GroupedCount(record.m_nTimeSteps) + " time steps";
  switch (record.m_nType) {
    case 300: text = "Added flag " + terms.BarList(); return true;
    case 301: text = "Removed flag " + terms.BarList(); return true;
    case 302: text = "Added flag rule " + terms.BarList(); return true;
    case 303: text = "Removed flag rule " + terms.BarList(); return true;
    case 304:
      // Without columns the first text is used whole and unquoted. Otherwise it is quoted as the
      // rule names, followed by up to five column names or a count from six on.
      text = "Executed flag rule " +
             (terms.Columns() == 0 ? t1 : terms.BarList() + " on " + terms.ColumnsOrCount(6, terms.List()));
      return true;
    case 305: text = "Manually applied '" + t1 + "' flag" + between + " to " + terms.ColumnsAndList(); return true;
    case 308: text = "Manually removed '" + t1 + "' flag" + between + " from " + terms.ColumnsAndList(); return true;
    case 309: text = "Manually removed all flags" + between + " from " + terms.ColumnsAndList(); return true;
    case 311:
      text = "Flagged by scatter plot " + steps + " with '" + t1 + "' flag to " + terms.ColumnsAndList();
      return true;
    case 312:
      text = "Removed '" + t1 + "' flag by scatter plot from " + steps + " to " + terms.ColumnsAndList();
      return true;
    case 313: text = "Removed all flags by scatter plot from " + steps + " to " + terms.ColumnsAndList(); return true;
    case 314: {
      // Only the wording depends on the split: a text without '|' is one piece and gives "flag",
      // while "A|B" gives "flags".
      const bool one = utilities::SplitAtCharacter(t1, '|').size() == 1;
      text = std::string("Removed ") + (one ? "flag " : "flags ") + terms.BarList() + " from " +
             terms.ColumnsOrCount(3, terms.List());
      return true;
    }
    case 315:
      text = "Manually removed multiple flagged segments" + between + " from " + terms.ColumnsAndList() +
             " flagged with " + terms.BarList();
      return true;
    default: return false;
  }
}

}  // namespace

std::string CLegacyDataModification::GetDescription() const {
  // The terms refer to this record and live only for this call.
  const CDescriptionTerms terms(*this);
  std::string text;
  // Each helper is tried until one knows the kind. No kind code occurs in two of the switches, so
  // their order does not change a sentence; a code added to two of them would be answered by the
  // earlier.
  if (DescribeSimpleKind(*this, text) || DescribeColumnPropertyKind(*this, terms, text) ||
      DescribeFlagKind(*this, terms, text)) {
    return text;
  }
  switch (m_nType) {
    case 106:
      // Five columns are listed by name and six give "Deleted 6 columns". NameList lets a record
      // without usable column names still name them from its first text.
      return terms.Columns() >= 6 ? "Deleted " + terms.ColumnCount() + " " + terms.ColumnWord()
                                  : "Deleted " + std::string(terms.ColumnWord()) + " " + terms.NameList();
    case 107:
      return "Deleted from " + terms.ColumnsOrCount(4, terms.NameList()) + " the data segment from " +
             terms.Start() + " to " + terms.End();
    case 109: return DescribeFlaggedDeletion(terms, " all data flagged with ");
    case 111: return DescribeFlaggedDeletion(terms, " all data not flagged with ");
    // The MCP text follows with its own leading space, whether the columns are named, up to two,
    // or counted from three on.
    case 110: return "Created " + terms.ColumnsOrCount(3, terms.List()) + terms.McpText();
    // Kinds 115 and 116 share one template and differ only in the verb and in the words before the
    // channel.
    case 115: return DescribeCalibration(*this, terms, "Applied", " to channel ");
    case 116: return DescribeCalibration(*this, terms, "Stored", " for channel ");
    case 117: return DescribeAppendedFiles(*this);
    case 119:
      return "Applied scaled factor of " + ThreeDigits(terms.Value(0)) + " to " +
             terms.ColumnsOrCount(3, terms.List()) + terms.McpText();
    case 120: return "Added a review period for '" + m_sText1 + "' from " + terms.Start() + " to " + terms.End();
    case 121:
      return "'" + m_sUser + "' deleted a review period for '" + m_sText1 + "' from " + terms.Start() + " to " +
             terms.End();
    case 123:
      // The escape is the degree sign, placed right after the number. A record without values
      // shows 0 degrees, since Value falls back to 0.
      return "Set boom orientation for channel " + terms.List() + " to " + SixDigits(terms.Value(0)) + "\u00B0" +
             terms.Range();
    case 124: return "Applied NRG #40 TI adjustment to " + terms.List() + terms.Range();
    case 200: return DescribeStepChange(*this, terms, "Deleted from ");
    case 201: return DescribeStepChange(*this, terms, "Replaced in ");
    case 203: return DescribeStepChange(*this, terms, "Restored in ");
    // Close to DescribeStepChange, but with "of" between the columns and the steps and without "of
    // data", so it has its own template.
    case 202: {
      std::string filled = "Filled gaps in " + terms.ColumnCount() + " " + terms.ColumnWord() + " of " +
                           terms.Count(m_nTimeSteps) + " " + terms.StepWord() + " starting at " + terms.Start();
      if (!m_sText1.empty()) {
        filled += " (" + m_sText1 + ")";
      }
      return filled;
    }
    // An append with packed settings; kind 117 above is the one described from its file records
    // alone.
    case 1117: return DescribePackedAppend(*this);
    // A kind that no switch knows still gets a sentence, with its number in it, so a description
    // is never empty for that reason.
    default: return "Unknown legacy mod type (" + utilities::ToText(m_nType) + ")";
  }
}

}  // namespace LegacyFileOpen
