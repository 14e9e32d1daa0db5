#pragma once
// What the tests on a real X server share: a window grabbed through the
// server, kept in AEOLYTE_SCREENSHOT_DIR, and its pixels as colours.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/draw_context.h"

namespace ui::testing {

inline platform::ColorRef Pixel(const QImage& image, QPoint at) {
  const QRgb c = image.pixel(at);
  return platform::MakeColorRef(qRed(c), qGreen(c), qBlue(c));
}

// The colours of every third pixel of every third row: a grab of one or two
// colours shows nothing.
inline std::size_t CountColours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      colours.insert(image.pixel(x, y));
    }
  }
  return colours.size();
}

// The window as the X server holds it once its painting has reached the
// server (two grabs alike that show something), saved in the pictures'
// folder.
inline QImage Grab(QWidget& window, const std::string& name) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  QImage image;
  bool settled = false;
  for (QDeadlineTimer deadline(120000); !settled && !deadline.hasExpired();) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QImage next = window.screen()->grabWindow(window.winId()).toImage();
    settled = !image.isNull() && next == image && CountColours(next) > 2;
    image = next;
  }
  EXPECT_TRUE(settled) << "the window of '" << name << "' never showed the same picture twice in 120 s";
  if (const char* folder = std::getenv("AEOLYTE_SCREENSHOT_DIR")) {
    QDir().mkpath(QString::fromUtf8(folder));
    image.save(QString::fromUtf8(folder) + "/" + QString::fromStdString(name));
  }
  return image;
}

}  // namespace ui::testing
