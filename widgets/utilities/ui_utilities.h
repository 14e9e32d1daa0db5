#pragma once
// Small stateless helpers the windows share: month and hour labels, a
// minutes-and-seconds text, quoted names, rectangles split into columns
// and rows for laying out plots, twips in pixels, the conversions between
// the engine's UTF-8 texts and the controls' texts, and label tables.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/draw_context.h"
#include "platform/pixel_rect.h"

namespace utilities {

// The index is taken modulo 12: 0 "January", 13 "February".
QString GetMonthName(std::uint64_t index);
QString GetMonthAbbreviation(std::uint64_t index);
// The fixed colour that names calendar month index % 12 in every graph.
platform::ColorRef GetMonthColor(std::uint64_t index);
// "00:00 - 01:00" to "23:00 - 24:00".
std::vector<QString> GetHourOfDayLabels();
// Minutes (at least two digits) and seconds: 01:05 for 65, 100:00 for 6000.
QString FormatMinutesSeconds(int seconds);
// Each in single quotes, in order.
std::vector<std::string> QuoteStrings(const std::vector<std::string>& texts);

// One rectangle per weight, side by side from the rectangle's left, each
// the weight's share of the width (rounded down, so the last need not reach
// the right edge), all of the rectangle's height. Without weights, or with
// weights that do not add up to more than 0, `parts` stays as it was.
void SplitRectIntoColumnsByWeight(const platform::SPixelRect& rect, const std::vector<int>& weights,
                                  std::vector<platform::SPixelRect>& parts);
// The same along the height, from the top down.
void SplitRectIntoRowsByWeight(const platform::SPixelRect& rect, const std::vector<int>& weights,
                               std::vector<platform::SPixelRect>& parts);
void SplitRectIntoColumns(const platform::SPixelRect& rect, int count, std::vector<platform::SPixelRect>& parts);
void SplitRectIntoTwoRows(const platform::SPixelRect& rect, std::vector<platform::SPixelRect>& parts);

// Twips (1/1440 inch) in the screen's logical pixels; 0 without a screen.
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);

// Texts that cannot be converted give empty results.
QString ToCString(std::string_view utf8Text);
std::string ToUTF8(const QString& text);

// a alone when b is empty; otherwise a, ", " when a is not empty, and b.
QString JoinWithCommaSpace(const QString& a, const QString& b);

using LabelTable = std::vector<std::pair<std::int32_t, QString>>;
// The text of the first entry with the ID; "<unknown>" when none has it.
QString FindLabelByID(const LabelTable& table, std::int32_t id);

}  // namespace utilities
