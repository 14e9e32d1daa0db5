#pragma once
// For the sweep of counts within their dataset: the one grammar that reads
// a table's heading as the figure its cells hold. A heading is read by its
// words outside brackets (inside them stand its unit and what it is of:
// "r2 (10 min time steps)" is no count); the words of a count of steps or
// records ("Possible", "Valid", "Invalid", "Missing", "Time Steps",
// "Timesteps", "Data Points", "Records", "Count", "Occurrences", "#",
// "Number of") make a
// count ("Quantity of Data" one of the values of every column of the
// record; "Concurrent 10 min Time Steps", steps of a length it names, one
// of intervals of that length, whatever grid its datasets are on), those
// of a share of the record ("Recovery", "Coverage",
// "Availability", "Completeness", "Capture", "DCR", "DRR") with a % a percentage
// of it. A heading of neither is another figure, not judged; one that
// holds a word of both, a share of the record without its %, a count with
// a unit or a % is one the grammar cannot judge, and says why.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace app_testing {

enum class ECountedFigure {
  OTHER,       // neither a count of steps nor a share of the record
  STEPS,       // a count of steps or records
  VALUES,      // "Quantity of Data": the values of every column of the record
  INTERVALS,   // steps of the length it names: m_nIntervalSeconds
  PERCENTAGE,  // a percentage of recovery, coverage or availability
  UNJUDGED,    // the grammar cannot tell: m_strWhy says why
};

struct SHeadingReading {
  ECountedFigure m_eFigure = ECountedFigure::OTHER;
  bool m_bPossible = false;  // the count of possible steps, the base of a share
  std::int64_t m_nIntervalSeconds = 0;  // of a count of intervals
  std::string m_strWhy;
};

namespace count_headings {

// The heading's words outside brackets, and its brackets' texts.
inline void Split(const QString& heading, QString& words, QString& units) {
  int depth = 0;
  for (const QChar c : heading) {
    if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
      ++depth;
      units += QLatin1Char(' ');
    } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
      depth = depth > 0 ? depth - 1 : 0;
      units += QLatin1Char(' ');
    } else {
      (depth > 0 ? units : words) += c;
    }
  }
}

inline bool Has(const QString& text, const char* szPattern) {
  return QRegularExpression(QString::fromLatin1(szPattern), QRegularExpression::CaseInsensitiveOption)
      .match(text)
      .hasMatch();
}

inline constexpr const char* kStepWords =
    "\\b(possible|valid|invalid|missing|time ?steps|records|count|occurrences|number of)\\b(?! time span)|"
    "\\bdata points\\b|#";
// The length a count of steps names, as durations are written ("10 min",
// "1 hr", "3 day"): the steps of that length, of no dataset's grid.
inline constexpr const char* kIntervalSteps =
    "\\b([0-9][0-9,]*) ?(days?|hrs?|hours?|mins?|minutes?|secs?|seconds?) time ?steps\\b";

inline std::int64_t IntervalSeconds(const QString& words) {
  const QRegularExpressionMatch match =
      QRegularExpression(QString::fromLatin1(kIntervalSteps), QRegularExpression::CaseInsensitiveOption).match(words);
  if (!match.hasMatch()) {
    return 0;
  }
  const std::int64_t number = match.captured(1).remove(QLatin1Char(',')).toLongLong();
  const QString unit = match.captured(2).toLower();
  const std::int64_t seconds = unit.startsWith(QLatin1Char('d'))   ? 86400
                               : unit.startsWith(QLatin1Char('h')) ? 3600
                               : unit.startsWith(QLatin1Char('m')) ? 60
                                                                   : 1;
  return number * seconds;
}

inline constexpr const char* kShareWords = "\\b(recovery|coverage|availability|completeness|capture|dcr|drr)\\b";

}  // namespace count_headings

// The heading (its heading rows joined by spaces) read by the grammar.
inline SHeadingReading ReadHeading(const QString& written) {
  using namespace count_headings;
  // A word broken over two heading rows ("Occurr- ences") is one word.
  const QString heading = QString(written).replace(QStringLiteral("- "), QString());
  QString words;
  QString units;
  Split(heading, words, units);
  const bool bSteps = Has(words, kStepWords);
  const bool bShare = Has(words, kShareWords);
  const bool bPercent = words.contains(QLatin1Char('%')) || units.contains(QLatin1Char('%'));
  // A bracket that names the steps counted ("(10 min time steps)") gives
  // their grid, one that sets a value ("(d = 2)") what they are of: neither
  // is another unit.
  const bool bUnit = !units.trimmed().isEmpty() && !Has(units, "\\bsteps\\b|=");
  SHeadingReading reading;
  if (bSteps && bShare) {
    reading.m_eFigure = ECountedFigure::UNJUDGED;
    reading.m_strWhy = "it names a count of steps and a share of the record at once";
  } else if (bShare && !bPercent) {
    reading.m_eFigure = ECountedFigure::UNJUDGED;
    reading.m_strWhy = "it names a share of the record without its %";
  } else if (bShare) {
    reading.m_eFigure = ECountedFigure::PERCENTAGE;
  } else if (bSteps && bPercent) {
    reading.m_eFigure = ECountedFigure::UNJUDGED;
    reading.m_strWhy = "it names a count of steps in %: a share of what, recovery, coverage or availability?";
  } else if (bSteps && bUnit) {
    reading.m_eFigure = ECountedFigure::UNJUDGED;
    reading.m_strWhy = "it names a count of steps with a unit (" + units.simplified().toStdString() +
                       "): not one of steps";
  } else if (bSteps && Has(words, "\\bquantity of data\\b")) {
    reading.m_eFigure = ECountedFigure::VALUES;
  } else if (bSteps && IntervalSeconds(words) > 0) {
    reading.m_eFigure = ECountedFigure::INTERVALS;
    reading.m_nIntervalSeconds = IntervalSeconds(words);
  } else if (bSteps) {
    reading.m_eFigure = ECountedFigure::STEPS;
    reading.m_bPossible = Has(words, "\\bpossible\\b");
  }
  return reading;
}

// A cell's figure read from its column's heading and its row's: where one
// names none the other counts; two that name different figures, or a
// count the table marks under headings of none, the grammar cannot judge.
inline SHeadingReading ReadCellHeadings(const QString& column, const QString& row, bool bMarkedAsCount) {
  const SHeadingReading byColumn = ReadHeading(column);
  const SHeadingReading byRow = ReadHeading(row);
  SHeadingReading reading = byColumn.m_eFigure == ECountedFigure::OTHER ? byRow : byColumn;
  if (byColumn.m_eFigure != ECountedFigure::OTHER && byRow.m_eFigure != ECountedFigure::OTHER &&
      (byColumn.m_eFigure != byRow.m_eFigure || byColumn.m_bPossible != byRow.m_bPossible ||
       byColumn.m_nIntervalSeconds != byRow.m_nIntervalSeconds)) {
    reading.m_eFigure = ECountedFigure::UNJUDGED;
    reading.m_strWhy = "its column and its row name different figures";
  }
  if (reading.m_eFigure == ECountedFigure::UNJUDGED && reading.m_strWhy.empty()) {
    reading.m_strWhy = byColumn.m_strWhy.empty() ? byRow.m_strWhy : byColumn.m_strWhy;
  }
  if (bMarkedAsCount && reading.m_eFigure == ECountedFigure::OTHER) {
    reading.m_eFigure = ECountedFigure::UNJUDGED;
    reading.m_strWhy = "its table counts the selection in it, but its headings name no count the grammar reads";
  }
  return reading;
}

}  // namespace app_testing
