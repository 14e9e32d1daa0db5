/*
 * Builds a toolbar with one button for each row of a constant table, which pairs a command ID with
 * a text and a picture. The constructor walks the table in order and has each icon painted in code
 * on a small transparent pixmap, so no image files are loaded here. The drawing helpers share one
 * painter and rely on the pen and brush it holds when they are called.
 */
#include "app/explorer_toolbar.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "widgets/combos/explorer_toolbar_states.h"
#include "widgets/control_ids.h"

namespace {

constexpr int kPictureSize = 16;

// A new value also needs a case in MakePicture; without one its icon stays fully transparent.
enum class EPicture { Add, Remove, Up, Down, Configure, Append, Duplicate };

struct SButtonSpec {
  int nCommandID;
  const char* szText;
  EPicture ePicture;
};

// The row order is the order in which the buttons are added.
constexpr SButtonSpec kButtons[] = {
    {ui::ID_EXPLORER_ADD_DATASET, "Add Dataset", EPicture::Add},
    {ui::ID_EXPLORER_REMOVE_DATASETS, "Remove Dataset(s)", EPicture::Remove},
    {ui::ID_EXPLORER_MOVE_DATASET_UP, "Move Dataset Up", EPicture::Up},
    {ui::ID_EXPLORER_MOVE_DATASET_DOWN, "Move Dataset Down", EPicture::Down},
    {ui::ID_EXPLORER_CONFIGURE_DATASET, "Configure Dataset", EPicture::Configure},
    {ui::ID_EXPLORER_APPEND_TO_DATASET, "Append to Dataset", EPicture::Append},
    {ui::ID_EXPLORER_DUPLICATE_DATASETS, "Duplicate Dataset(s)", EPicture::Duplicate},
};

// Sets no pen, so the caller must have turned outlines off. Up has its tip at y 2, its base at 9
// and the shaft from 9 to 14; down mirrors this with 14, 7 and 2 to 7.
void DrawArrow(QPainter& painter, bool bUp) {
  const double tip = bUp ? 2 : 14;
  const double base = bUp ? 9 : 7;
  painter.setBrush(QColor(45, 95, 160));
  painter.drawPolygon(QPolygonF({QPointF(8, tip), QPointF(14, base), QPointF(2, base)}));
  painter.drawRect(QRectF(5.5, bUp ? 9 : 2, 5, 5));
}

// A dataset: a sheet with lines of values.
void DrawSheet(QPainter& painter, const QRectF& sheet) {
  painter.setPen(QPen(QColor(70, 90, 110), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(sheet);
  // A sheet from 1.5 to 14.5 gets lines at 4.5, 7.5 and 10.5; 13.5 is left out, being too near the
  // bottom edge.
  for (double y = sheet.top() + 3; y < sheet.bottom() - 1; y += 3) {
    painter.drawLine(QPointF(sheet.left() + 2, y), QPointF(sheet.right() - 2, y));
  }
}

QIcon MakePicture(EPicture ePicture) {
  QPixmap picture(kPictureSize, kPictureSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  switch (ePicture) {
    case EPicture::Add:
      painter.setBrush(QColor(40, 150, 60));
      painter.drawRect(QRectF(6.5, 2, 3, 12));
      painter.drawRect(QRectF(2, 6.5, 12, 3));
      break;
    case EPicture::Remove:
      painter.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(4, 4), QPointF(12, 12));
      painter.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    case EPicture::Up:
    case EPicture::Down:
      DrawArrow(painter, ePicture == EPicture::Up);
      break;
    case EPicture::Configure: {
      painter.setPen(QPen(QColor(90, 90, 90), 2.5, Qt::SolidLine, Qt::FlatCap));
      // Four strokes through the centre, 45 degrees apart, make eight teeth that reach 2 units
      // beyond the disc drawn over them.
      for (int n = 0; n < 4; ++n) {
        painter.save();
        painter.translate(8, 8);
        painter.rotate(45.0 * n);
        painter.drawLine(QPointF(-6.5, 0), QPointF(6.5, 0));
        painter.restore();
      }
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(90, 90, 90));
      painter.drawEllipse(QPointF(8, 8), 4.5, 4.5);
      painter.setBrush(Qt::white);
      painter.drawEllipse(QPointF(8, 8), 1.8, 1.8);
      break;
    }
    case EPicture::Append:
      DrawSheet(painter, QRectF(1.5, 1.5, 9, 13));
      // DrawSheet leaves its outline pen and white brush set, so both are replaced before the
      // arrowhead.
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(40, 150, 60));
      painter.drawPolygon(QPolygonF({QPointF(15, 11), QPointF(11, 7), QPointF(11, 15)}));
      break;
    case EPicture::Duplicate:
      DrawSheet(painter, QRectF(1.5, 1.5, 9, 10));
      // Drawn second, so that its white fill hides the overlapped corner of the first sheet.
      DrawSheet(painter, QRectF(5.5, 4.5, 9, 10));
      break;
  }
  return QIcon(picture);
}

}  // namespace

CWExplorerToolBar::CWExplorerToolBar(QWidget* pParent) : platform::CCommandToolBar(pParent) {
  ui::SetControlID(*this, IDR_EXPLORER_TOOLBAR);
  setIconSize(QSize(kPictureSize, kPictureSize));
  for (const SButtonSpec& button : kButtons) {
    AddButton(button.nCommandID, QString::fromLatin1(button.szText), MakePicture(button.ePicture));
  }
}
