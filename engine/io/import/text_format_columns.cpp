// The columns of a text format from their headings: which heading row
// holds units, heights, statistics, types and names; one column typed from
// its heading texts; and the family a statistic column joins.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/sections/family_index.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/processes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kMissing = -999999.0f;
// In metres; InterpretColumn gives it to a column whose labels name no height.
constexpr float kDefaultHeight = 10.0f;
// Texts gathered per heading row, and the columns after which columns
// without data are passed over while gathering.
constexpr std::size_t kTextsPerRow = 20;
constexpr std::size_t kColumnsGatheredWhole = 9;
// A column whose first 1000 values are all missing counts as having no data, even if values
// follow.
constexpr std::size_t kValuesLookedAt = 1000;
// From this many columns on, the columns are interpreted on the pool.
constexpr std::size_t kColumnsInterpretedInParallel = 64;

using RowTexts = std::map<std::int32_t, std::vector<std::string>>;

// The column must have values, since the pointer is followed unchecked. An empty vector counts as
// only missing.
bool HasOnlyMissingValues(const SColumnDataAndMetaData& column) {
  const std::vector<float>& values = *column.m_pValues;
  const std::size_t n = std::min(values.size(), kValuesLookedAt);
  return std::all_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n),
                     [](float v) { return v == kMissing; });
}

// The row, among the candidates, with the strictly greatest count; -1 when
// no row counts more than `minimum`.
template <typename Count>
std::int32_t BestRow(const RowTexts& rows, double minimum, Count count) {
  std::int32_t best = -1;
  double bestCount = minimum;
  for (const auto& [row, texts] : rows) {
    const double n = count(texts);
    // Rows come in ascending order and a tie does not replace the best, so the upper of two equal
    // rows wins. A minimum of 0 demands at least one counted text.
    if (n > bestCount) {
      best = row;
      bestCount = n;
    }
  }
  return best;
}

// Gives a double because BestRow compares counts with fractional minimums, such as a third of a
// row's texts.
template <typename Test>
double CountTexts(const std::vector<std::string>& texts, Test test) {
  return static_cast<double>(std::count_if(texts.begin(), texts.end(), test));
}

bool HasUnitOfOtherQuantity(const std::string& text, std::int32_t quantity) {
  std::string unitText;
  return DetectUnitsInLabel(text, quantity, true, unitText) != 0;
}

// With `types` only rules that name a measurement type are tried, otherwise only those that name a
// statistic; a rule that names both takes part in either search.
bool MatchesAnyRule(const CColumnLabelRules& rules, const std::string& text, bool types) {
  utilities::StringList groups;
  return std::any_of(rules.GetRules().begin(), rules.GetRules().end(), [&](const SColumnLabelRule& rule) {
    const bool selected = types ? rule.m_nMeasurementType != 0 : rule.m_nStatisticSubtype != 0;
    return selected && utilities::RegexSearchGroups(text, rule.m_sPattern, false, groups) > 0;
  });
}

// Compares the rules in order, so the same rules in another order count as different, as do lists
// of unequal length.
bool SameRules(const CColumnLabelRules& a, const CColumnLabelRules& b) {
  return std::equal(a.GetRules().begin(), a.GetRules().end(), b.GetRules().begin(), b.GetRules().end(),
                    [](const SColumnLabelRule& x, const SColumnLabelRule& y) {
                      return x.m_nMeasurementType == y.m_nMeasurementType &&
                             x.m_nStatisticSubtype == y.m_nStatisticSubtype && x.m_sPattern == y.m_sPattern;
                    });
}

// The heading text of a row, or null when the column has no such row.
const std::string* HeadingOfRow(const SColumnDataAndMetaData& column, std::int32_t row) {
  // Columns may have fewer headings than the section has rows, and a layout row of -1 means not
  // found; both give null. The pointer refers to the column's own text and must not outlive it.
  return row >= 0 && static_cast<std::size_t>(row) < column.m_asHeaderTexts.size()
             ? &column.m_asHeaderTexts[static_cast<std::size_t>(row)]
             : nullptr;
}

// The longest text a match captured, without the whole match.
std::size_t LongestCapture(const CColumnLabelRules::Match& match) {
  // Stays 0 for a match without captures, so such a match can be chosen only when no other
  // captured any text.
  std::size_t longest = 0;
  for (std::size_t i = 1; i < match.second.size(); ++i) {
    longest = std::max(longest, match.second[i].size());
  }
  return longest;
}

// Callers deal with a unit of 0, meaning none known, before they ask.
bool Fits(std::int32_t unit, std::int32_t type) { return IsUnitOfColumnType(SUnits{unit, {}}, type); }

// The unit of the units heading when it names none by itself: searched
// before the height's unit text in it, then after it.
std::int32_t FindUnitAroundHeightUnit(const std::string& heading, const std::string& heightUnitText,
                                      std::string& unitText) {
  // An empty height text must not reach find(), which would report position 0 and leave nothing in
  // front. With npos the first search covers the whole heading. For "80m m/s" and the height unit
  // "m", the parts searched are "80" and then " m/s".
  const std::size_t at = heightUnitText.empty() ? std::string::npos : heading.find(heightUnitText);
  std::int32_t unit = DetectUnitsInLabel(heading.substr(0, at), 0, true, unitText);
  if (unit == 0 && at != std::string::npos) {
    unit = DetectUnitsInLabel(heading.substr(at + heightUnitText.size()), 0, true, unitText);
  }
  return unit;
}

bool SameHeight(float a, float b) {
  // The tolerance is relative, one part in ten thousand: 10 and 10.0009 are the same height, 10
  // and 10.002 are not. Two zeros compare equal.
  return std::fabs(a - b) <= 1e-4f * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

// True only when a statistic rule captures the entire text, so a heading that merely contains a
// statistic word does not count.
bool SFileImportFormatText::IsStatisticText(const std::string& text) {
  if (text.empty()) {
    return false;
  }
  const CColumnLabelRules rules = GetDefaultColumnLabelRules();
  utilities::StringList groups;
  return std::any_of(rules.GetRules().begin(), rules.GetRules().end(), [&](const SColumnLabelRule& rule) {
    // Fewer than two groups leaves nothing beyond the whole match, so there would be no capture to
    // measure.
    if (rule.m_nStatisticSubtype == 0 || utilities::RegexMatchGroups(text, rule.m_sPattern, false, groups) < 2) {
      return false;
    }
    // The group that took part: a pattern of alternatives ("minimum" or
    // "min") captures in one of several groups.
    const auto captured = std::find_if(groups.begin() + 1, groups.end(), [](const std::string& g) { return !g.empty(); });
    // A capture is a part of the text, so equal lengths mean that it is the whole of it.
    return captured != groups.end() && captured->size() == text.size();
  });
}

// A prescribed layout wins outright. Otherwise a sample of texts is gathered per row, and each
// purpose goes to the row that scores best for it. Rows found to hold nothing but units or heights
// are taken out on the way, which leaves fewer rows to compete for statistics, types and names;
// the order of the searches therefore matters.
SHeadingRowLayout SFileImportFormatText::FindHeadingRowLayout(const SFileTimeSeriesSection& section) const {
  const SHeadingRowLayout prescribed = GetPrescribedHeadingRows();
  // A prescribed layout equal to a default-constructed one counts as none prescribed.
  if (prescribed != SHeadingRowLayout{}) {
    return prescribed;
  }
  // -1 stands for a row not found; HeadingOfRow turns it into null.
  SHeadingRowLayout layout{-1, -1, -1, -1, -1};
  const SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  std::size_t rowCount = 0;
  for (const auto& [number, column] : columns) {
    if (column.m_pValues) {
      rowCount = std::max(rowCount, column.m_asHeaderTexts.size());
    }
  }
  if (rowCount == 0) {
    return layout;
  }
  // With a single row there is nothing to tell apart, so the default layout is used as it is.
  if (rowCount == 1) {
    return SHeadingRowLayout{};
  }

  RowTexts rows;
  for (std::size_t r = 0; r < rowCount; ++r) {
    // The entry is made even if no text is gathered for the row, so every heading row is present
    // and the last entry is the last row.
    std::vector<std::string>& texts = rows[static_cast<std::int32_t>(r)];
    std::size_t gathered = 0;
    for (const auto& [number, column] : columns) {
      if (!column.m_pValues) {
        continue;
      }
      // Counts the columns with values, whether or not they have a text in this row. The first
      // nine are taken untested; from the tenth on, columns without data are passed over.
      if (gathered++ >= kColumnsGatheredWhole && HasOnlyMissingValues(column)) {
        continue;
      }
      if (r < column.m_asHeaderTexts.size() && !column.m_asHeaderTexts[r].empty()) {
        texts.push_back(column.m_asHeaderTexts[r]);
        // Ends the gathering for this row only; the next row starts again from the first column.
        if (texts.size() == kTextsPerRow) {
          break;
        }
      }
    }
  }
  // Taken before any row is erased, since the last row may itself be the units row. It sets the
  // bar for units: with 12 texts in it, a row needs more than 6 that are units, or more than 4
  // that hold one in the second search.
  const double lastRowCount = static_cast<double>(rows.rbegin()->second.size());
  const CColumnLabelRules defaults = GetDefaultColumnLabelRules();

  // Units: texts that are a unit, else texts holding a unit other than a
  // length (which may be a height).
  layout.m_iUnitsRow = BestRow(rows, lastRowCount / 2.0, [](const std::vector<std::string>& texts) {
    return CountTexts(texts, [](const std::string& t) { return utilities::GetUnitFromText(t) != 0; });
  });
  if (layout.m_iUnitsRow >= 0) {
    // Such a row holds units and little else, so it leaves the contest. A row found by the second
    // search stays, because its texts may name types or statistics too.
    rows.erase(layout.m_iUnitsRow);
  } else {
    layout.m_iUnitsRow = BestRow(rows, lastRowCount / 3.0, [](const std::vector<std::string>& texts) {
      return CountTexts(texts,
                        [](const std::string& t) { return HasUnitOfOtherQuantity(t, ToCode(EUnitQuantity::LENGTH)); });
    });
  }

  // Heights: a row of plain numbers, else heights with units in labels,
  // else length units.
  layout.m_iHeightRow = BestRow(rows, 0.0, [](const std::vector<std::string>& texts) {
    double numbers = 0.0, words = 0.0, spaced = 0.0, dates = 0.0;
    const std::size_t n = utilities::ClassifyTexts(texts, numbers, words, spaced, dates);
    // A single word rules the row out. The score is the share of numbers rather than their count,
    // and n is tested to avoid dividing by zero.
    return words == 0.0 && n > 0 ? numbers / static_cast<double>(n) : 0.0;
  });
  if (layout.m_iHeightRow >= 0) {
    rows.erase(layout.m_iHeightRow);
  } else {
    layout.m_iHeightRow = BestRow(rows, 0.0, [](const std::vector<std::string>& texts) {
      return CountTexts(texts, [](const std::string& t) {
        std::string heightText;
        float height = 0.0f;
        std::int32_t unit = 0;
        bool speedDirection = false;
        // A number alone is not enough here: a label such as a numbered name would otherwise pass
        // for a height.
        return ParseHeightFromLabel(t, heightText, height, unit, speedDirection) && unit != 0;
      });
    });
    if (layout.m_iHeightRow < 0) {
      layout.m_iHeightRow = BestRow(rows, 0.0, [](const std::vector<std::string>& texts) {
        return CountTexts(texts, [](const std::string& t) {
          std::string unitText;
          return DetectUnitsInLabel(t, ToCode(EUnitQuantity::LENGTH), false, unitText) != 0;
        });
      });
    }
  }

  // The row is not erased afterwards, so types and names may be found in the same one.
  layout.m_iStatisticRow = BestRow(rows, 0.0, [](const std::vector<std::string>& texts) {
    return CountTexts(texts, [](const std::string& t) { return IsStatisticText(t); });
  });
  if (layout.m_iStatisticRow < 0) {
    layout.m_iStatisticRow = BestRow(rows, 0.0, [&defaults](const std::vector<std::string>& texts) {
      return CountTexts(texts, [&defaults](const std::string& t) { return MatchesAnyRule(defaults, t, false); });
    });
  }
  layout.m_iTypeRow = BestRow(rows, 0.0, [&defaults](const std::vector<std::string>& texts) {
    return CountTexts(texts, [&defaults](const std::string& t) { return MatchesAnyRule(defaults, t, true); });
  });
  // Reached when earlier steps erased all rows but one: of rows with names, units and plain
  // heights, only the names remain.
  if (rows.size() == 1) {
    layout.m_iNameRow = rows.begin()->first;
  } else if (layout.m_iTypeRow >= 0) {
    layout.m_iNameRow = layout.m_iTypeRow;
  } else {
    // The row with the most characters. A minimum of -1 lets even a row without texts win, so the
    // result is -1 only when every row was erased.
    layout.m_iNameRow = BestRow(rows, -1.0, [](const std::vector<std::string>& texts) {
      double length = 0.0;
      for (const std::string& t : texts) {
        length += static_cast<double>(t.size());
      }
      return length;
    });
  }
  return layout;
}

// Gives columns their IDs, interprets those with values, then looks for a statistic where none was
// found. A cancelled run returns early and leaves the later columns without that last step.
void SFileImportFormatText::ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) {
  if (IsCancelled()) {
    return;
  }
  SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  callbacks::CProgressTask progress(GetReceiver(), "Processing column metadata", columns.size(), 500);
  const CColumnLabelRules rules = GetColumnLabelRules();
  // Row 0 stands in when no name row was found.
  const std::size_t nameRow = layout.m_iNameRow > 0 ? static_cast<std::size_t>(layout.m_iNameRow) : 0;
  const CNeighbourNames neighbours(columns, nameRow);
  // Cleared for each section: a true left from an earlier one would change how the heights of the
  // first columns are read.
  m_bHeightsAfterAbbreviations = false;
  std::vector<SColumnDataAndMetaData*> interpreted;
  for (auto& [number, column] : columns) {
    // A column's ID is its label as read: the heading of the name row.
    if (const std::string* name = HeadingOfRow(column, static_cast<std::int32_t>(nameRow));
        name != nullptr && column.m_sColumnID.empty()) {
      // An ID already set is kept.
      column.m_sColumnID = *name;
    }
    if (column.m_pValues) {
      // The pointers lead into the map, so no column may be added or removed until the
      // interpretation is over.
      interpreted.push_back(&column);
    }
  }
  // Must come before the loop below, because InterpretColumn resets the statistic to 0 and would
  // wipe what the loop detects.
  InterpretColumnsInOrder(layout, interpreted);
  for (auto& [number, column] : columns) {
    if (column.m_nStatisticSubtype == 0 && column.m_sColumnID != kSkippedColumnID) {
      rules.DetectSubtypeForColumn(neighbours, column);
    }
    progress.Step();
    if (IsCancelled()) {
      return;
    }
  }
}

// The flag for heights after abbreviations passes from each column to the next, so the result
// depends on column order. Few columns are read in sequence; many are read in parallel on a guess
// that the flag stays false, and those for which the guess failed are read again.
void SFileImportFormatText::InterpretColumnsInOrder(const SHeadingRowLayout& layout,
                                                    const std::vector<SColumnDataAndMetaData*>& columns) {
  const auto interpret = [&](std::size_t k, bool& heightsAfterAbbreviations) {
    bool changed = false;
    InterpretColumn(layout, *columns[k], changed, heightsAfterAbbreviations);
  };
  if (columns.size() < kColumnsInterpretedInParallel) {
    for (std::size_t k = 0; k < columns.size(); ++k) {
      interpret(k, m_bHeightsAfterAbbreviations);
    }
    return;
  }
  // Each column on its own, as if no label before it named its height
  // after an abbreviation; the columns after the first that does are then
  // read again from what they were, as the file's later columns.
  std::vector<SColumnDataAndMetaData> before;
  before.reserve(columns.size());
  for (const SColumnDataAndMetaData* column : columns) {
    before.push_back(*column);
  }
  // Elements of char, not bool: a vector of bool packs its elements into shared words, and pieces
  // writing neighbouring flags at the same time would race.
  std::vector<char> turned(columns.size(), 0);
  const std::uint32_t threads = platform::GetUsableProcessorCount();
  task_manager::RunPieces(task_manager::g_ThreadPool, columns.size(), threads, [&](std::size_t k) {
    bool heightsAfterAbbreviations = false;
    interpret(k, heightsAfterAbbreviations);
    turned[k] = heightsAfterAbbreviations ? 1 : 0;
  });
  // The position of the first column that set the flag, or the column count if none did, in which
  // case the guess held for all of them.
  const auto first = static_cast<std::size_t>(std::find(turned.begin(), turned.end(), 1) - turned.begin());
  if (first == columns.size()) {
    return;
  }
  m_bHeightsAfterAbbreviations = true;
  // Columns up to and including `first` were read with the right flag. Of 100 columns with the
  // first at 40, columns 41 to 99 are read again. Each is restored from its copy first, because
  // InterpretColumn looks for a unit only while the column has none, so a second pass over its own
  // result could differ.
  const std::size_t later = first + 1;
  task_manager::RunPieces(task_manager::g_ThreadPool, columns.size() - later, threads, [&](std::size_t k) {
    *columns[later + k] = before[later + k];
    // Each piece has its own flag, since the pieces run at the same time; what it ends as no
    // longer matters.
    bool heightsAfterAbbreviations = true;
    interpret(later + k, heightsAfterAbbreviations);
  });
}

// Sets height, unit, label, statistic and type from the heading texts. True means that the type
// was settled, by a matching label or by one of two special units. On false the other fields are
// still filled in, and the type may have been derived from the unit alone. `changed` reports only
// that a height was found.
bool SFileImportFormatText::InterpretColumn(const SHeadingRowLayout& layout, SColumnDataAndMetaData& column,
                                            bool& changed, bool& heightsAfterAbbreviations) const {
  // Units and measurement type are not reset, so values already in the column can survive and
  // influence what follows.
  column.m_nStatisticSubtype = 0;
  column.m_sLabel.clear();

  // Height, with the unit text it was written with.
  std::string heightUnitText;
  const std::size_t heightRow = layout.m_iHeightRow >= 0 ? static_cast<std::size_t>(layout.m_iHeightRow) : kNoLabelRow;
  std::string heightText;
  float height = 0.0f;
  std::int32_t heightUnit = 0;
  if (FindHeightInLabels(column.m_asHeaderTexts, heightRow, heightText, height, heightUnit,
                         heightsAfterAbbreviations)) {
    column.m_fHeight = height;
    column.m_nHeightUnit = heightUnit;
    column.m_sHeightText = heightText;
    // The text from the first character that is no digit, dot, space or underscore: "80 m" gives
    // "m", and a bare "80" gives an empty text.
    const std::size_t unitStart = heightText.find_first_not_of("0123456789. _");
    heightUnitText = unitStart == std::string::npos ? std::string() : heightText.substr(unitStart);
    changed = true;
  } else {
    column.m_fHeight = kDefaultHeight;
    column.m_nHeightUnit = ToCode(EUnit::METRES);
  }

  // Generic files are matched without regard to case; a specific format's
  // own rules are written for its exact labels.
  const bool specific = GetFileTypeID() != 0;
  const CColumnLabelRules rules = GetColumnLabelRules();

  // A unit from a row of units of its own outranks the quantity a label
  // names.
  bool unitOfUnitsRow = false;
  if (const std::string* units = HeadingOfRow(column, layout.m_iUnitsRow); units != nullptr && column.m_nUnits == 0) {
    // The heading as a whole is tried first; only if it is no unit is it searched around the
    // height's unit.
    if (const std::int32_t unit = utilities::GetUnitFromText(*units); unit != 0) {
      column.m_nUnits = unit;
      column.m_sUnits = *units;
    } else {
      std::string unitText;
      if (const std::int32_t found = FindUnitAroundHeightUnit(*units, heightUnitText, unitText); found != 0) {
        column.m_nUnits = found;
        column.m_sUnits = unitText;
      }
    }
    // Holds only if the unit was found just now and in a row other than the type row. It later
    // keeps the unit from being dropped in favour of a label.
    unitOfUnitsRow = column.m_nUnits != 0 && layout.m_iUnitsRow != layout.m_iTypeRow;
  }

  if (const std::string* name = HeadingOfRow(column, layout.m_iNameRow)) {
    // A first label; a match taken further down replaces it with the matched text.
    column.m_sLabel = *name;
  }

  if (const std::string* statistic = HeadingOfRow(column, layout.m_iStatisticRow)) {
    std::int32_t subtype = 0;
    bool found = rules.DetectStatisticSubtype(*statistic, subtype, specific);
    // A specific format falls back on the default rules, first with exact case and then without.
    // The exact attempt is skipped if its own rules are the defaults, since it has just failed.
    if (!found && specific) {
      const CColumnLabelRules defaults = GetDefaultColumnLabelRules();
      found = (!SameRules(rules, defaults) && defaults.DetectStatisticSubtype(*statistic, subtype, true)) ||
              defaults.DetectStatisticSubtype(*statistic, subtype, false);
    }
    if (found) {
      column.m_nStatisticSubtype = subtype;
    }
  }

  const std::string* typeHeading = HeadingOfRow(column, layout.m_iTypeRow);
  if (typeHeading == nullptr) {
    return false;
  }
  // These two units settle the column without a look at the label, and the mean replaces any
  // statistic found above.
  if (column.m_nUnits == ToCode(EUnit::MILLIMETRES_PER_HOUR) || column.m_nUnits == ToCode(EUnit::GRAMS_PER_KILOGRAM)) {
    column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
    column.m_nStatisticSubtype = ToCode(EMeasurementSubtype::MEAN);
    return true;
  }
  std::vector<CColumnLabelRules::Match> matches;
  if (!rules.FindAllMatches(*typeHeading, matches, specific) && specific) {
    GetDefaultColumnLabelRules().FindAllMatches(*typeHeading, matches, false);
  }
  if (matches.empty()) {
    // Only the unit tells the quantity.
    if (column.m_nUnits > 1 && column.m_nUnits != ToCode(EUnit::METRES)) {
      const std::int32_t quantity = utilities::GetUnitCategory(column.m_nUnits);
      for (const SQuantityTypes& entry : QuantityTypeTable) {
        if (entry.m_iQuantity == quantity && quantity != 0 && !entry.m_aTypes.empty()) {
          // The first type listed for the quantity stands for all of them.
          column.m_nMeasurementType = entry.m_aTypes.front();
          break;
        }
      }
    }
    // Comes after the table so that it overrides the type found there.
    if (column.m_nUnits == ToCode(EUnit::WATTS_PER_SQUARE_METRE)) {
      column.m_nMeasurementType = ToCode(EMeasurementType::GHI);
    }
    return false;
  }

  // The match that captured the longest text, the last of equals; with a
  // unit, the last of those whose type fits it.
  std::size_t longest = 0;
  for (const auto& match : matches) {
    longest = std::max(longest, LongestCapture(match));
  }
  const CColumnLabelRules::Match* choice = nullptr;
  const CColumnLabelRules::Match* fitting = nullptr;
  for (const auto& match : matches) {
    if (LongestCapture(match) == longest) {
      // Overwritten by each later match of the same length, which is how the last of equals wins.
      choice = &match;
      if (column.m_nUnits != 0 && Fits(column.m_nUnits, match.first.m_iType)) {
        fitting = &match;
      }
    }
  }
  if (fitting != nullptr) {
    choice = fitting;
  }
  // Outranks the statistic row, and stays even if a match with another type is taken below. A rule
  // without a statistic leaves the earlier one alone.
  if (choice->first.m_iSubtype != 0) {
    column.m_nStatisticSubtype = choice->first.m_iSubtype;
  }
  // The label becomes the whole matched text, not just the captured part.
  const auto take = [&column](const CColumnLabelRules::Match& match) {
    column.m_nMeasurementType = match.first.m_iType;
    column.m_sLabel = match.second.front();
  };
  if (column.m_nUnits == 0 || Fits(column.m_nUnits, choice->first.m_iType)) {
    take(*choice);
    return true;
  }
  // A quantity word longer than the unit text outweighs a unit found in
  // the label.
  if (!unitOfUnitsRow && choice->second.size() > 1 && choice->second[1].size() > column.m_sUnits.size()) {
    take(*choice);
    // The unit contradicts the type just taken, so both its code and its text go.
    column.m_nUnits = 0;
    column.m_sUnits.clear();
    return true;
  }
  // Now shorter matches count as well, and the first whose type fits the unit is taken.
  for (const auto& match : matches) {
    if (Fits(column.m_nUnits, match.first.m_iType)) {
      take(match);
      return true;
    }
  }
  if (unitOfUnitsRow) {
    // The label names a quantity the unit of the units row cannot have.
    column.m_nMeasurementType = ToCode(EMeasurementType::OTHER);
  }
  return false;
}

// An unknown column gives an empty list, which ChooseFamily answers with false.
std::vector<std::size_t> SFileImportFormatText::GetFamilyCandidates(const SectionColumnMap& columns,
                                                                    const CFamilyIndex& index,
                                                                    std::size_t column) const {
  const auto own = columns.find(column);
  return own == columns.end() ? std::vector<std::size_t>() : index.FindCandidates(column, own->second);
}

// Joins the column to the family of one candidate. A first choice is made by position and type,
// then each candidate of another family may displace it. False leaves the column untouched: it is
// unknown, has no candidates, or one of them is not in the map. That check also keeps the calls of
// at() below from throwing.
bool SFileImportFormatText::ChooseFamily(FamilyCandidates& candidates, SectionColumnMap& columns) {
  const auto own = columns.find(candidates.first);
  const std::vector<std::size_t>& list = candidates.second;
  if (own == columns.end() || list.empty() ||
      std::any_of(list.begin(), list.end(), [&columns](std::size_t n) { return !columns.contains(n); })) {
    return false;
  }
  const std::size_t c = own->first;
  SColumnDataAndMetaData& column = own->second;

  // The nearest earlier candidate of the same type, else the nearest
  // earlier one, else the first.
  std::size_t choice = list.front();
  bool chosen = false;
  if (column.m_nMeasurementType != 0) {
    // Going backwards finds the nearest earlier column only if the list is in ascending order. For
    // column 7 with candidates 2, 4 and 9, 9 is passed over and 4 is tried before 2.
    for (auto it = list.rbegin(); it != list.rend() && !chosen; ++it) {
      if (*it < c && columns.at(*it).m_nMeasurementType == column.m_nMeasurementType) {
        choice = *it;
        chosen = true;
      }
    }
  }
  for (auto it = list.rbegin(); it != list.rend() && !chosen; ++it) {
    if (*it < c) {
      choice = *it;
      chosen = true;
    }
  }
  std::string bestShared;
  // Copies the family and parent and records the shared text that the next candidate has to beat,
  // so every change of choice raises or keeps the bar.
  const auto take = [&](std::size_t number) {
    choice = number;
    column.m_nFamily = columns.at(number).m_nFamily;
    column.m_nParentColumn = static_cast<std::int64_t>(number);
    bestShared = utilities::GetLongestCommonSubstring(column.m_sLabel, columns.at(number).m_sLabel);
  };
  take(choice);

  // A candidate of another family whose name shares more with the column's
  // name, or as much at the column's height, is the better family.
  for (const std::size_t r : list) {
    const SColumnDataAndMetaData& candidate = columns.at(r);
    // Compared with the family as it is now, which an earlier round may have changed.
    if (candidate.m_nFamily == column.m_nFamily) {
      continue;
    }
    const SColumnDataAndMetaData& current = columns.at(choice);
    const std::string shared = utilities::GetLongestCommonSubstring(column.m_sLabel, candidate.m_sLabel);
    if (shared.size() > bestShared.size()) {
      // Refused only if the column has the same unit as the current choice and a different one
      // from the candidate.
      if (column.m_nUnits == candidate.m_nUnits || column.m_nUnits != current.m_nUnits) {
        take(r);
      }
    } else if (shared.size() == bestShared.size()) {
      const bool heightOfCurrent = SameHeight(column.m_fHeight, current.m_fHeight);
      const bool heightOfCandidate = SameHeight(column.m_fHeight, candidate.m_fHeight);
      if (!heightOfCurrent && heightOfCandidate) {
        // With equally long shared texts, a candidate at the column's height beats a choice that
        // is not.
        take(r);
      } else if (!(heightOfCurrent && !heightOfCandidate) && r < c) {
        // The first earlier column of the current family.
        std::size_t firstOfFamily = c;
        // The map is in ascending order, so the search can stop at the column itself.
        for (const auto& [number, other] : columns) {
          if (number >= c) {
            break;
          }
          if (other.m_nFamily == column.m_nFamily) {
            firstOfFamily = number;
            break;
          }
        }
        // The candidate wins if it lies closer than the start of the current family, or if that
        // family has no earlier column. For column 8 and a family that starts at 3, candidate 6 is
        // taken (2 < 5) and candidate 2 is not (6 against 5).
        if (firstOfFamily == c || c - r < c - firstOfFamily) {
          take(r);
        }
      }
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
