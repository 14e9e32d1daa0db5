/*
 * Turns numbers and texts into the labels, rectangles and pixel sizes that windows draw with,
 * keeping no state between calls. Both weighted splits pass one side of the rectangle to
 * SplitSpan, which does the sharing out, and put the other side back unchanged; the equal splits
 * only supply weights of 1. An empty answer from SplitSpan means that the weights cannot be used,
 * and its callers then leave their output alone.
 */
#include "widgets/utilities/ui_utilities.h"

#include <QGuiApplication>
#include <QScreen>
#include <numeric>

#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/texts/string_utilities.h"

namespace utilities {
namespace {

constexpr int kTwipsPerInch = 1440;

// The 2 is a least width, so 5 gives "05" and 100 stays "100".
QString ZeroPaddedTwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// The remainder is taken while the index is still unsigned, so it is 0 to 11 and the cast to a
// signed type cannot change it.
const date_time_functions::SMonthNames& MonthOf(std::uint64_t index) {
  return date_time_functions::GetMonthNames(static_cast<std::int64_t>(index % 12));
}

// Splits the span [first, first + length) by the weights; each part is
// (first, end).
std::vector<std::pair<int, int>> SplitSpan(int first, int length, const std::vector<int>& weights) {
  // The 64-bit start value makes the whole sum run in 64 bits, so that large weights do not
  // overflow an int.
  const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
  std::vector<std::pair<int, int>> spans;
  // Also keeps a sum of 0, as weights 2 and -2 give, from the division below.
  if (weights.empty() || sum <= 0) {
    return spans;
  }
  int start = first;
  for (const int weight : weights) {
    // Multiplied in 64 bits before dividing. A length of 100 from 10 with weights 1, 1, 1 gives 33
    // each: 10 to 43, 43 to 76 and 76 to 109, with 1 left over.
    const int size = static_cast<int>(static_cast<std::int64_t>(length) * weight / sum);
    spans.emplace_back(start, start + size);
    start += size;
  }
  return spans;
}

int TwipsToPixels(int twips, bool horizontal) {
  const QScreen* pScreen = QGuiApplication::primaryScreen();
  if (pScreen == nullptr) {
    return 0;
  }
  const int dotsPerInch =
      static_cast<int>(horizontal ? pScreen->logicalDotsPerInchX() : pScreen->logicalDotsPerInchY());
  // Multiplied first: 720 twips at 96 dots per inch give 48, while dividing first would make 0 of
  // anything below 1440.
  return twips * dotsPerInch / kTwipsPerInch;
}

}  // namespace

QString GetMonthName(std::uint64_t index) { return ToCString(MonthOf(index).m_sLongName); }

QString GetMonthAbbreviation(std::uint64_t index) { return ToCString(MonthOf(index).m_sShortName); }

platform::ColorRef GetMonthColor(std::uint64_t index) {
  // The order follows GetMonthName, so entry 0 is January's; the modulo below relies on there
  // being twelve entries.
  static constexpr platform::ColorRef kMonthColors[] = {
      platform::MakeColorRef(15, 91, 203), platform::MakeColorRef(26, 204, 255), platform::MakeColorRef(40, 243, 112),
      platform::MakeColorRef(29, 180, 49), platform::MakeColorRef(33, 131, 21),  platform::MakeColorRef(254, 122, 141),
      platform::MakeColorRef(255, 0, 25),  platform::MakeColorRef(222, 30, 6),   platform::MakeColorRef(255, 159, 14),
      platform::MakeColorRef(255, 204, 0), platform::MakeColorRef(195, 162, 25), platform::MakeColorRef(175, 161, 227),
  };
  return kMonthColors[index % 12];
}

std::vector<QString> GetHourOfDayLabels() {
  constexpr std::int32_t kHoursPerDay = 24;
  std::vector<QString> labels;
  for (std::int32_t hour = 0; hour < kHoursPerDay; ++hour) {
    labels.push_back(ToCString(date_time_functions::GetTimeOfDayBinText(hour, kHoursPerDay, false)));
  }
  return labels;
}

QString FormatMinutesSeconds(int seconds) {
  return ZeroPaddedTwoDigits(seconds / 60) + ":" + ZeroPaddedTwoDigits(seconds % 60);
}

std::vector<std::string> QuoteStrings(const std::vector<std::string>& texts) {
  std::vector<std::string> quoted;
  quoted.reserve(texts.size());
  for (const std::string& text : texts) {
    quoted.push_back("'" + text + "'");
  }
  return quoted;
}

void SplitRectIntoColumnsByWeight(const platform::SPixelRect& rect, const std::vector<int>& weights,
                                  std::vector<platform::SPixelRect>& parts) {
  const auto spans = SplitSpan(rect.nLeft, rect.Width(), weights);
  if (spans.empty()) {
    return;
  }
  // Cleared only now, since a split that fails has to keep the old parts.
  parts.clear();
  for (const auto& [left, right] : spans) {
    parts.push_back({left, rect.nTop, right, rect.nBottom});
  }
}

void SplitRectIntoRowsByWeight(const platform::SPixelRect& rect, const std::vector<int>& weights,
                               std::vector<platform::SPixelRect>& parts) {
  const auto spans = SplitSpan(rect.nTop, rect.Height(), weights);
  if (spans.empty()) {
    return;
  }
  parts.clear();
  for (const auto& [top, bottom] : spans) {
    parts.push_back({rect.nLeft, top, rect.nRight, bottom});
  }
}

void SplitRectIntoColumns(const platform::SPixelRect& rect, int count, std::vector<platform::SPixelRect>& parts) {
  // A count of 0 or less gives no weights, which leaves parts as it was.
  SplitRectIntoColumnsByWeight(rect, std::vector<int>(static_cast<std::size_t>(std::max(count, 0)), 1), parts);
}

void SplitRectIntoTwoRows(const platform::SPixelRect& rect, std::vector<platform::SPixelRect>& parts) {
  // A height of 41 gives two rows of 20; the last pixel line belongs to neither.
  SplitRectIntoRowsByWeight(rect, {1, 1}, parts);
}

int TwipsToPixelsX(int twips) { return TwipsToPixels(twips, true); }
int TwipsToPixelsY(int twips) { return TwipsToPixels(twips, false); }

QString ToCString(std::string_view utf8Text) { return QString::fromStdU16String(WCharFromUTF8(utf8Text)); }

std::string ToUTF8(const QString& text) { return UTF8FromWChar(text.toStdU16String()); }

QString JoinWithCommaSpace(const QString& a, const QString& b) {
  if (b.isEmpty()) {
    return a;
  }
  return a.isEmpty() ? b : a + ", " + b;
}

QString FindLabelByID(const LabelTable& table, std::int32_t id) {
  for (const auto& [entryID, text] : table) {
    if (entryID == id) {
      return text;
    }
  }
  return QStringLiteral("<unknown>");
}

}  // namespace utilities
