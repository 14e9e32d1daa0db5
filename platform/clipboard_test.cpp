/*
 * Places a bitmap and then a vector picture through CClipboard, and reads both back from Qt's own
 * clipboard.
 */
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace platform {
namespace {

TEST(Clipboard, HoldsABitmapOrAVectorPictureInBothForms) {
  CClipboard clipboard;
  ASSERT_TRUE(clipboard.IsOpen());
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(clipboard.SetBitmap(image));
  const QImage pasted = QGuiApplication::clipboard()->image();
  EXPECT_EQ(pasted.size(), QSize(30, 20));
  EXPECT_EQ(QColor(pasted.pixel(3, 3)), QColor(Qt::red));

  ASSERT_TRUE(clipboard.SetVectorPicture("<svg/>", {1, 2, 3, 4}));
  const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->data(kSvgMimeType), QByteArray("<svg/>"));
  // The literal is read up to its closing null, so it stands for exactly the four bytes passed in.
  EXPECT_EQ(pData->data(kEmfMimeType), QByteArray("\x01\x02\x03\x04"));
  EXPECT_EQ(pData->data(kEmfLegacyMimeType), QByteArray("\x01\x02\x03\x04"));
  // The vector picture replaced the bitmap placed before it, so no image is left.
  EXPECT_FALSE(pData->hasImage());
}

}  // namespace
}  // namespace platform
