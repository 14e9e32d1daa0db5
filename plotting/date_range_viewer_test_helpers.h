#pragma once
// For the tests of the date-range viewers: dates on the UTC wall clock and
// the colours and counts of an image's pixels.

#include <QImage>
#include <cstdint>
#include <optional>

#include "engine/foundation/dates/date_time.h"
#include "platform/draw_context.h"
#include "plotting/date_range_viewer.h"

namespace plotting::testing {

inline aeolyx_engine_lib::SDateTime At(int year, int month, int day, int hour = 0, int minute = 0,
                                       std::optional<std::int32_t> offset = {}) {
  return aeolyx_engine_lib::SDateTime::FromTicks(
      date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(year, month, day), hour, minute, 0, 0),
      offset);
}

// The pixels of one colour in a row of the image between x0 and x1
// (exclusive).
inline int CountInRow(const QImage& image, int y, int x0, int x1, platform::ColorRef color) {
  int count = 0;
  for (int x = x0; x < x1; ++x) {
    const QRgb c = image.pixel(x, y);
    count += platform::MakeColorRef(qRed(c), qGreen(c), qBlue(c)) == color ? 1 : 0;
  }
  return count;
}

// The viewer drawn at the width, 13 pixels a row and room for the axis.
inline QImage DrawnAt(CDateRangeViewer& viewer, int width) {
  const int height = viewer.GetRowCount() * 13 + 32;
  viewer.SetPlotSize(width, height);
  platform::CImageDC dc(width, height);
  viewer.Draw(dc);
  return dc.GetImage();
}

}  // namespace plotting::testing
