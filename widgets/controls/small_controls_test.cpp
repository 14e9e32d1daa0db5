/*
 * Checks the picture dialog, the white label and the check box with the etched line by what they
 * paint and how they react. The painting tests render a widget into an image filled with a known
 * colour and read single pixels back, so a pixel that keeps the fill was not painted. The check
 * box is tested through its line's text, font and geometry, and by a click.
 */
#include "widgets/controls/small_controls.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtTest/QTest>

#include "widgets/controls/rot_bevel_line.h"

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
  // Empty flags leave out the window background and the children, so white remains where the
  // dialog's paintEvent draws nothing.
  dialog.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

TEST(BackgroundDialog, PicturesAreTiledCentredOrStretched) {
  QImage picture(10, 10, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  CBDialog dialog(0);
  // At 25 x 25 the tiles start at 0, 10 and 20, so (10, 20) is a tile's red corner; the centred
  // picture starts at (25 - 10) / 2 = 7; stretched 2.5 times, the red pixel still covers (0, 0).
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
      // Only pure white counts, since smoothed glyph edges blend with the black fill.
      white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    }
  }
  EXPECT_GT(white, 0);
  EXPECT_EQ(image.pixel(59, 19), qRgb(0, 0, 0));  // no background of its own
}

}  // namespace

namespace {

// The heading box of the triple plot's legend: its text is the line's, the
// line follows the box's size and font, and a click on it ticks the box.
TEST(BevelLineButton, TheLineCarriesTheTextAndFollowsTheBox) {
  QWidget parent;
  QFont parentFont = parent.font();
  parentFont.setPointSize(13);
  parent.setFont(parentFont);
  CBevelLineButton button(&parent);
  EXPECT_EQ(button.GetLine()->font().pointSize(), 13);
  button.SetCaption("Mast 1");
  EXPECT_EQ(button.GetCaption(), "Mast 1");
  EXPECT_TRUE(button.text().isEmpty());
  // Qt holds back the resize event of a hidden widget; shown, the box passes its new size on at
  // once: 120 - 15 = 105 wide and 16 - 2 = 14 high.
  parent.show();
  button.setGeometry(3, 20, 120, 16);
  EXPECT_EQ(button.GetLine()->geometry(), QRect(15, 2, 105, 14));
  QFont small = button.font();
  small.setPointSize(8);
  button.setFont(small);
  EXPECT_EQ(button.GetLine()->font().pointSize(), 8);
  button.setChecked(true);
  // The point (60, 8) lies on the line, so the click counts only because the line lets the mouse
  // through and hitButton accepts the whole area.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(60, 8));
  EXPECT_FALSE(button.isChecked());
}

}  // namespace
