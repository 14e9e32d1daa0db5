#include "ui/common/controls/small_controls.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(BackgroundDialog, ACentredPictureNeverStartsLeftOfOrAboveTheCorner) {
  const struct {
    QSize client;
    QPoint origin;
  } cases[] = {{{300, 200}, {100, 80}}, {{80, 30}, {0, 0}}, {{300, 30}, {100, 0}}};
  for (const auto& c : cases) {
    EXPECT_EQ(CBDialog::CenteredOrigin({100, 40}, c.client), c.origin) << c.client.width();
  }
}

QImage Render(CBDialog& dialog) {
  QImage image(dialog.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  dialog.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

TEST(BackgroundDialog, PicturesAreTiledCentredOrStretched) {
  QImage picture(10, 10, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  CBDialog dialog(0);
  dialog.resize(25, 25);
  const struct {
    CBDialog::EBackgroundMode mode;
    QPoint at;
    QRgb colour;
  } cases[] = {
      {CBDialog::BACKGROUND_TILE, {10, 20}, qRgb(255, 0, 0)},
      {CBDialog::BACKGROUND_TILE, {24, 24}, qRgb(0, 0, 255)},
      {CBDialog::BACKGROUND_CENTER, {7, 7}, qRgb(255, 0, 0)},
      {CBDialog::BACKGROUND_CENTER, {0, 0}, qRgb(255, 255, 255)},
      {CBDialog::BACKGROUND_STRETCH, {24, 24}, qRgb(0, 0, 255)},
      {CBDialog::BACKGROUND_STRETCH, {0, 0}, qRgb(255, 0, 0)},
  };
  for (const auto& c : cases) {
    dialog.SetBackground(picture, c.mode);
    EXPECT_EQ(Render(dialog).pixel(c.at), c.colour) << c.mode << " " << c.at.x() << "," << c.at.y();
  }
}

TEST(TransparentStatic, DrawsWhiteTextWithoutABackground) {
  QImage image(60, 20, QImage::Format_RGB32);
  image.fill(Qt::black);
  CTransparentStatic label;
  label.resize(60, 20);
  label.SetFittedText("WWW");
  label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  int white = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    }
  }
  EXPECT_GT(white, 0);
  EXPECT_EQ(image.pixel(59, 19), qRgb(0, 0, 0));  // no background of its own
}

}  // namespace
