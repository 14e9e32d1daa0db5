#pragma once
// The anchor of the time-series redraws: each pixel column's lowest and
// highest value of every series, drawn as one stroke per column through
// QPainter into a white image.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <vector>

inline QImage DrawColumnStrokes(const std::vector<std::vector<float>>& series, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (std::size_t i = 0; i < series.size(); ++i) {
    const std::vector<float>& v = series[i];
    painter.setPen(QColor(static_cast<int>(7 * i), 80, 200));
    const std::size_t perColumn = (v.size() + width - 1) / width;
    for (int x = 0; x < width; ++x) {
      const std::size_t from = static_cast<std::size_t>(x) * perColumn;
      const std::size_t to = std::min(v.size(), from + perColumn);
      if (from >= to) {
        break;
      }
      const auto [lo, hi] =
          std::minmax_element(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to));
      painter.drawLine(x, static_cast<int>(height - *lo * 25.0f), x, static_cast<int>(height - *hi * 25.0f));
    }
  }
  painter.end();
  return image;
}
