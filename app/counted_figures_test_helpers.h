#pragma once
// For the sweep of counts within their dataset: a table as a grid shows it
// or a report writes it (its column headings, row headings and cells), and
// the judge of its counted figures by the headings' grammar. A count of
// steps or records is a whole number no larger than the steps its dataset
// holds in the period (the dataset its headings name, else the largest of
// those the table is of), one of intervals of a length no more of them
// than that dataset's steps in the period span, an interval at either end
// partly in it; a percentage of recovery, coverage or
// availability lies within 0 to 100 %, and is blank where nothing was
// counted: under a filter of no step, or beside a count of possible steps
// of none. What the grammar cannot judge is a finding too, with its reason.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/count_headings_test_helpers.h"
#include "grids/grid_formatted_data.h"

namespace app_testing {

struct SReadTable {
  std::vector<QString> m_aColumnHeadings;  // a data column's heading rows joined
  std::vector<QString> m_aRowHeadings;     // a row's heading columns joined
  std::vector<std::vector<QString>> m_aCells;  // by row, then column
  std::vector<std::vector<bool>> m_aMarkedAsCount;  // empty, or as m_aCells
};

namespace counted_figures {

inline void AppendPart(QString& joined, const QString& part) {
  const QString text = part.simplified();
  if (!text.isEmpty() && !joined.endsWith(text)) {
    joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + text;
  }
}

// The text a grid shows at the cell: a merged range's first cell's.
inline QString GridText(const ui::CGridFormattedData& grid, int col, int row) {
  if (const auto* pRange = grid.FindJoin(col, row)) {
    return grid.GetText(pRange->m_iStartCol, pRange->m_iStartRow);
  }
  return grid.GetText(col, row);
}

// A number as a table writes it: digits with grouping commas, a sign, a
// % after it; nothing for any other text.
inline std::optional<double> ReadNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^([-+]?[0-9][0-9,]*(\\.[0-9]+)?|[-+]?\\.[0-9]+) ?%?$"));
  const QString trimmed = text.trimmed();
  const auto match = number.match(trimmed);
  if (!match.hasMatch()) {
    return std::nullopt;
  }
  return match.captured(1).remove(QLatin1Char(',')).toDouble();
}

// A figure written as not known: blank, a dash, n/a.
inline bool IsBlank(const QString& text) {
  static const QRegularExpression blank(QStringLiteral("^(|-+|\u2013|n/?a|N/?A|unknown)$"));
  return blank.match(text.trimmed()).hasMatch();
}

// A text of words alone, no digit: a row's label in a figure's column
// ("Mean of monthly means"), not a figure.
inline bool IsLabel(const QString& text) {
  static const QRegularExpression digit(QStringLiteral("[0-9]"));
  return !digit.match(text).hasMatch();
}

// A limit a figure is held to ("> 80.0%"), not a figure.
inline bool IsThreshold(const QString& text) {
  static const QRegularExpression limit(QStringLiteral("^(<|>|≤|≥)=? ?[0-9]"));
  return limit.match(text.trimmed()).hasMatch();
}

inline std::string Html(const std::string& text) {
  std::string out = text;
  for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
           {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}) {
    for (std::size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at)) {
      out.replace(at, entity.size(), character);
      at += character.size();
    }
  }
  static const std::regex tag("<[^>]*>");
  return std::regex_replace(out, tag, " ");
}

}  // namespace counted_figures

// The grid as it shows its table, hidden columns aside.
inline SReadTable ReadGrid(const ui::CGridFormattedData& grid) {
  using counted_figures::AppendPart;
  using counted_figures::GridText;
  SReadTable table;
  std::vector<int> shown;
  for (int col = 0; col < grid.GetNumberOfColumns(); ++col) {
    if (grid.IsColumnShown(col)) {
      shown.push_back(col);
      QString heading;
      for (int row = -grid.GetNumberOfHeadingRows(); row < 0; ++row) {
        AppendPart(heading, GridText(grid, col, row));
      }
      table.m_aColumnHeadings.push_back(heading);
    }
  }
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    QString heading;
    for (int col = -grid.GetNumberOfRowHeadingColumns(); col < 0; ++col) {
      AppendPart(heading, GridText(grid, col, row));
    }
    table.m_aRowHeadings.push_back(heading);
    std::vector<QString> cells;
    std::vector<bool> marked;
    for (const int col : shown) {
      cells.push_back(GridText(grid, col, row));
      marked.push_back(grid.IsCountOfTheSelection(col, row));
    }
    table.m_aCells.push_back(std::move(cells));
    table.m_aMarkedAsCount.push_back(std::move(marked));
  }
  return table;
}

// A report's HTML table: its rows of <th> the headings, its cells of the
// class datarowheader the row headings, spans laid out as a grid does.
inline SReadTable ReadHtmlTable(const std::string& html) {
  using counted_figures::AppendPart;
  struct SCell {
    QString text;
    bool bHeading = false;
    bool bRowHeading = false;
  };
  std::vector<std::vector<std::optional<SCell>>> laid;
  static const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>");
  static const std::regex cell("<(th|td)([^>]*)>([\\s\\S]*?)</(th|td)>");
  static const std::regex colspan("colspan='([0-9]+)'");
  static const std::regex rowspan("rowspan='([0-9]+)'");
  std::size_t r = 0;
  for (auto each = std::sregex_iterator(html.begin(), html.end(), row); each != std::sregex_iterator(); ++each, ++r) {
    const std::string body = (*each)[1].str();
    laid.resize(std::max(laid.size(), r + 1));
    std::size_t c = 0;
    for (auto part = std::sregex_iterator(body.begin(), body.end(), cell); part != std::sregex_iterator(); ++part) {
      const std::string attributes = (*part)[2].str();
      std::smatch span;
      const std::size_t cols = std::regex_search(attributes, span, colspan) ? std::stoul(span[1].str()) : 1;
      const std::size_t rows = std::regex_search(attributes, span, rowspan) ? std::stoul(span[1].str()) : 1;
      while (c < laid[r].size() && laid[r][c].has_value()) {
        ++c;
      }
      const SCell made{QString::fromStdString(counted_figures::Html((*part)[3].str())), (*part)[1].str() == "th",
                       attributes.find("datarowheader") != std::string::npos};
      for (std::size_t dr = 0; dr < rows; ++dr) {
        laid.resize(std::max(laid.size(), r + dr + 1));
        auto& line = laid[r + dr];
        line.resize(std::max(line.size(), c + cols));
        for (std::size_t dc = 0; dc < cols; ++dc) {
          line[c + dc] = made;
        }
      }
      c += cols;
    }
  }
  SReadTable table;
  std::size_t headingRows = 0;
  while (headingRows < laid.size() && !laid[headingRows].empty() &&
         std::ranges::all_of(laid[headingRows], [](const auto& each) { return each && each->bHeading; })) {
    ++headingRows;
  }
  std::size_t headingCols = 0;
  if (headingRows < laid.size()) {
    while (headingCols < laid[headingRows].size() && laid[headingRows][headingCols] &&
           laid[headingRows][headingCols]->bRowHeading) {
      ++headingCols;
    }
  }
  std::size_t width = 0;
  for (const auto& line : laid) {
    width = std::max(width, line.size());
  }
  for (std::size_t col = headingCols; col < width; ++col) {
    QString heading;
    for (std::size_t h = 0; h < headingRows; ++h) {
      if (col < laid[h].size() && laid[h][col]) {
        AppendPart(heading, laid[h][col]->text);
      }
    }
    table.m_aColumnHeadings.push_back(heading);
  }
  for (std::size_t line = headingRows; line < laid.size(); ++line) {
    QString heading;
    for (std::size_t col = 0; col < headingCols && col < laid[line].size(); ++col) {
      if (laid[line][col]) {
        AppendPart(heading, laid[line][col]->text);
      }
    }
    table.m_aRowHeadings.push_back(heading);
    std::vector<QString> cells;
    for (std::size_t col = headingCols; col < width; ++col) {
      cells.push_back(col < laid[line].size() && laid[line][col] ? laid[line][col]->text.simplified() : QString());
    }
    table.m_aCells.push_back(std::move(cells));
  }
  return table;
}

// The steps each dataset holds in the period, by its ID; a table of none
// of them named is judged by the largest of those it is of.
struct SStepsInThePeriod {
  std::map<std::string, std::int64_t> m_byDataset;
  // The seconds those steps span, by the same IDs.
  std::map<std::string, std::int64_t> m_nSecondsByDataset;
  std::vector<std::string> m_aOfTheTable;
  // The values of every column of every dataset's whole record: a table of
  // the workbook's quantity of data takes no filter.
  std::int64_t m_nValuesOfEveryColumn = 0;
  bool m_bNothingCounted = false;  // the filter lets no step of the table's datasets through
  // The filter's steps stay possible and none is valid (its flags take in
  // none): a count of valid steps is 0, a recovery 0 % of the possible ones.
  bool m_bNoneValid = false;
  // Under concurrency across datasets, by the same IDs: the steps of each
  // dataset's own grid in the part of the record every active dataset
  // spans. A count of steps, possible ones aside, lies within them.
  std::map<std::string, std::int64_t> m_sharedByDataset;
  std::map<std::string, std::string> m_datasetOfName;  // each ID and short name: its dataset's ID
  // The datasets of the columns the window has chosen: a table whose
  // headings name no dataset is of theirs.
  std::size_t m_nDatasetsOfTheChosenColumns = 0;
};

namespace counted_figures {

// The dataset a table's headings name: an ID before its column's "~", or
// standing as a word; the longest such ID.
inline std::optional<std::int64_t> NamedBound(const std::map<std::string, std::int64_t>& byDataset,
                                              const QString& headings) {
  std::optional<std::int64_t> bound;
  std::size_t longest = 0;
  for (const auto& [id, count] : byDataset) {
    const QRegularExpression named(QStringLiteral("(^|[\\s'\"])") + QRegularExpression::escape(QString::fromStdString(id)) +
                                   QStringLiteral("($|[~\\s'\"])"));
    if (id.size() > longest && named.match(headings).hasMatch()) {
      longest = id.size();
      bound = count;
    }
  }
  return bound;
}

// Whether the table is of two or more datasets: its headings name them,
// or, naming none, the window's chosen columns are of them.
inline bool IsOfSeveral(const SStepsInThePeriod& steps, const SReadTable& table) {
  QString headings;
  for (const std::vector<QString>* list : {&table.m_aColumnHeadings, &table.m_aRowHeadings}) {
    for (const QString& heading : *list) {
      headings += heading + QStringLiteral("\n");
    }
  }
  std::set<std::string> named;
  for (const auto& [name, id] : steps.m_datasetOfName) {
    if (NamedBound({{name, 0}}, headings).has_value()) {
      named.insert(id);
    }
  }
  return named.size() > 1 || (named.empty() && steps.m_nDatasetsOfTheChosenColumns > 1);
}

inline std::int64_t TableBound(const SStepsInThePeriod& steps, const std::map<std::string, std::int64_t>& byDataset) {
  std::int64_t bound = 0;
  for (const std::string& id : steps.m_aOfTheTable) {
    if (const auto found = byDataset.find(id); found != byDataset.end()) {
      bound = std::max(bound, found->second);
    }
  }
  return bound;
}

}  // namespace counted_figures

// Every counted figure of the table that breaks the rules, and every one
// the grammar cannot judge, each with its headings, text and reason.
inline std::vector<std::string> JudgeCountedFigures(const SReadTable& table, const SStepsInThePeriod& steps) {
  using counted_figures::IsBlank;
  using counted_figures::ReadNumber;
  std::vector<std::string> found;
  const std::int64_t tableBound = counted_figures::TableBound(steps, steps.m_byDataset);
  const std::int64_t tableSeconds = counted_figures::TableBound(steps, steps.m_nSecondsByDataset);
  // Concurrency across datasets ties the datasets a table is of (two or
  // more); a table of one dataset is of its own record. Counts of steps not
  // valid hold those outside the shared part too.
  const bool tiesDatasets = !steps.m_sharedByDataset.empty() && counted_figures::IsOfSeveral(steps, table);
  static const QRegularExpression kNotValid(QStringLiteral("(?i)invalid|missing"));
  // A count of the steps a flag marks takes that flag alone, whatever flags
  // the filter selects.
  static const QRegularExpression kOfAFlag(QStringLiteral("(?i)flagged"));
  const auto marked = [&](std::size_t row, std::size_t col) {
    return row < table.m_aMarkedAsCount.size() && col < table.m_aMarkedAsCount[row].size() &&
           table.m_aMarkedAsCount[row][col];
  };
  // A row the table marks no count in, of a column it marks its counts
  // in, holds another figure under the column's count heading (a mean, a
  // share of the counts above it), as its table says.
  std::vector<bool> countsInColumn;
  std::vector<bool> countsInRow(table.m_aCells.size());
  for (std::size_t row = 0; row < table.m_aCells.size(); ++row) {
    countsInColumn.resize(std::max(countsInColumn.size(), table.m_aCells[row].size()));
    for (std::size_t col = 0; col < table.m_aCells[row].size(); ++col) {
      if (marked(row, col)) {
        countsInRow[row] = true;
        countsInColumn[col] = true;
      }
    }
  }
  const auto reading = [&](std::size_t row, std::size_t col) {
    SHeadingReading figure =
        ReadCellHeadings(col < table.m_aColumnHeadings.size() ? table.m_aColumnHeadings[col] : QString(),
                         table.m_aRowHeadings[row], marked(row, col));
    if (figure.m_eFigure == ECountedFigure::STEPS && countsInColumn[col] && !countsInRow[row]) {
      figure = SHeadingReading{};
    }
    return figure;
  };
  // A row's or column's possible steps of none (or not known): its shares
  // are of nothing.
  const auto ofNothing = [&](std::size_t row, std::size_t col) {
    for (std::size_t c = 0; c < table.m_aCells[row].size(); ++c) {
      const SHeadingReading other = reading(row, c);
      if (c != col && other.m_eFigure == ECountedFigure::STEPS && other.m_bPossible) {
        const auto value = ReadNumber(table.m_aCells[row][c]);
        if (IsBlank(table.m_aCells[row][c]) || (value && *value == 0.0)) {
          return true;
        }
      }
    }
    for (std::size_t r = 0; r < table.m_aCells.size(); ++r) {
      if (r != row && col < table.m_aCells[r].size()) {
        const SHeadingReading other = reading(r, col);
        if (other.m_eFigure == ECountedFigure::STEPS && other.m_bPossible) {
          const auto value = ReadNumber(table.m_aCells[r][col]);
          if (IsBlank(table.m_aCells[r][col]) || (value && *value == 0.0)) {
            return true;
          }
        }
      }
    }
    return false;
  };
  for (std::size_t row = 0; row < table.m_aCells.size(); ++row) {
    for (std::size_t col = 0; col < table.m_aCells[row].size(); ++col) {
      const QString& text = table.m_aCells[row][col];
      const SHeadingReading figure = reading(row, col);
      const QString column = col < table.m_aColumnHeadings.size() ? table.m_aColumnHeadings[col] : QString();
      const std::string where = "'" + column.toStdString() + "' of row '" + table.m_aRowHeadings[row].toStdString() +
                                "': '" + text.toStdString() + "' ";
      if (figure.m_eFigure == ECountedFigure::OTHER || (IsBlank(text) && figure.m_eFigure != ECountedFigure::UNJUDGED)) {
        continue;
      }
      if (figure.m_eFigure == ECountedFigure::UNJUDGED) {
        found.push_back(where + "cannot be judged: " + figure.m_strWhy);
        continue;
      }
      const std::optional<double> value = ReadNumber(text);
      if (!value && (counted_figures::IsLabel(text) || counted_figures::IsThreshold(text))) {
        continue;
      }
      if (!value) {
        found.push_back(where + "cannot be judged: no number and not blank");
        continue;
      }
      if (figure.m_eFigure == ECountedFigure::STEPS || figure.m_eFigure == ECountedFigure::VALUES ||
          figure.m_eFigure == ECountedFigure::INTERVALS) {
        const QString headings = column + QStringLiteral(" ") + table.m_aRowHeadings[row];
        std::int64_t bound = 0;
        if (figure.m_eFigure == ECountedFigure::VALUES) {
          bound = steps.m_nValuesOfEveryColumn;
        } else if (figure.m_eFigure == ECountedFigure::STEPS) {
          bound = counted_figures::NamedBound(steps.m_byDataset, headings).value_or(tableBound);
        } else {
          const std::int64_t seconds =
              counted_figures::NamedBound(steps.m_nSecondsByDataset, headings).value_or(tableSeconds);
          bound = seconds > 0 ? (seconds + figure.m_nIntervalSeconds - 1) / figure.m_nIntervalSeconds + 1 : 0;
        }
        if (*value < 0.0 || std::floor(*value) != *value) {
          found.push_back(where + "is no whole count of steps");
        } else if (*value > static_cast<double>(bound) && figure.m_eFigure == ECountedFigure::INTERVALS) {
          found.push_back(where + "counts more intervals than its dataset's steps in the period span (" +
                          std::to_string(bound) + ")");
        } else if (*value > static_cast<double>(bound)) {
          found.push_back(where + "counts more steps than its dataset holds in the period (" + std::to_string(bound) +
                          ")");
        } else if (steps.m_bNoneValid && figure.m_eFigure == ECountedFigure::STEPS && !figure.m_bPossible &&
                   !headings.contains(kNotValid) && !headings.contains(kOfAFlag) && *value != 0.0) {
          found.push_back(where + "counts valid steps of a filter that takes in none");
        } else if (figure.m_eFigure == ECountedFigure::STEPS && !figure.m_bPossible && tiesDatasets &&
                   !headings.contains(kNotValid)) {
          const std::int64_t shared =
              counted_figures::NamedBound(steps.m_sharedByDataset, headings)
                  .value_or(counted_figures::TableBound(steps, steps.m_sharedByDataset));
          if (*value > static_cast<double>(shared)) {
            found.push_back(where + "counts more steps than its dataset holds in the part of the record the "
                                    "datasets share (" + std::to_string(shared) + ")");
          }
        }
        continue;
      }
      if (steps.m_bNothingCounted || ofNothing(row, col)) {
        found.push_back(where + "is a percentage of nothing, written as a figure");
      } else if (steps.m_bNoneValid && *value != 0.0) {
        found.push_back(where + "is a share of steps of which none is valid, not 0");
      } else if (*value < 0.0 || *value > 100.0) {
        found.push_back(where + "lies outside 0 to 100 %");
      }
    }
  }
  return found;
}

}  // namespace app_testing
