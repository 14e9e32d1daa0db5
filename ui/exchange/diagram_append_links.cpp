/*
 * Draws how the columns of appended data link to those of a master: appended columns as boxes at
 * the left, master columns and then new ones at the right, an arrow for each link. Update takes
 * over the lists and settings, and Rebuild sets up the scroll bar and renders the whole diagram
 * into m_buffer. Painting and scrolling just copy a part of that buffer, so a change to the data
 * or the width needs a Rebuild before it shows. Box positions, colours and arrows are worked out
 * afresh from the stored lists, with rows as the common index.
 */
#include "ui/exchange/diagram_append_links.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "widgets/control_ids.h"

namespace ui {
namespace {

constexpr int kArrowheadWidth = 8;
constexpr int kArrowheadLength = 10;
// The column property that says whether a column takes its automatic
// colour.
constexpr std::int32_t kAutomaticColorProperty = 2;

// Red sits in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue
// 255.
QColor ToQColor(std::uint32_t color) {
  return {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF)};
}

// The size is in pixels rather than points, so the text does not grow with the screen's resolution
// setting.
QFont DiagramFont(int nPixels, bool bBold) {
  QFont font(QStringLiteral("MS Shell Dlg 2"));
  font.setPixelSize(nPixels);
  font.setBold(bBold);
  return font;
}

void DrawBox(QPainter& painter, QRect rect, std::uint32_t color, const QString& text) {
  // A raised-and-sunk edge, then the inside in the box's colour.
  painter.setPen(QColor(255, 255, 255));
  // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
  // hence the extra -1. For a box over pixels 0 to 99, the white edge runs along 0 and 99, the
  // grey one along 1 and 98, and the fill covers 2 to 97.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.setPen(QColor(160, 160, 160));
  painter.drawRect(rect.adjusted(1, 1, -2, -2));
  const QRect inside = rect.adjusted(2, 2, -2, -2);
  painter.fillRect(inside, ToQColor(color));
  // The text turns white on a dark box and black on a light one, so that it stays readable on
  // whatever colour a column has.
  const std::uint32_t lightness = (utilities::RGBToHSL(color) >> 16) & 0xFF;
  painter.setPen(lightness < 115 ? QColor(255, 255, 255) : QColor(0, 0, 0));
  const QRect textRect = inside.adjusted(2, 0, 0, 0);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

}  // namespace

CDiagramAppendLinks::CDiagramAppendLinks(QWidget* pParent)
    : QWidget(pParent), m_pScrollBar(new QScrollBar(Qt::Vertical, this)) {
  SetControlID(*this, IDC_DIAGRAM_APPEND_LINKS);
  SetControlID(*m_pScrollBar, IDC_DIAGRAM_SCROLLBAR);
  // Painting copies the whole buffer: no erasing in between.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_pScrollBar->hide();
  // One step of the bar moves the diagram by one row.
  m_pScrollBar->setSingleStep(kRowPitch);
  connect(m_pScrollBar, &QScrollBar::valueChanged, this, [this](int nValue) { ScrollTo(nValue); });
  // Gives m_buffer its first content, the headings alone, so that a paint before the first Update
  // has something to copy.
  Rebuild();
}

CDiagramAppendLinks::~CDiagramAppendLinks() = default;

// Pairs each column's ID with its colour, in the master's column order, in the form Update takes
// as masterColors.
std::vector<std::pair<std::string, std::uint32_t>> CDiagramAppendLinks::GetMasterColors(
    const aeolyx_engine_lib::CDataFrame& master) {
  std::vector<std::pair<std::string, std::uint32_t>> colors;
  for (const aeolyx_engine_lib::CDataColumn* column : master.GetColumns()) {
    // A column without the property takes its automatic colour.
    const bool bAutomatic = column->GetBoolProperty(kAutomaticColorProperty);
    colors.emplace_back(column->GetID(), bAutomatic ? column->GetAutomaticColor() : column->GetCustomColor());
  }
  return colors;
}

void CDiagramAppendLinks::Update(std::vector<std::string> appendedIDs, std::vector<std::string> masterIDs,
                                 const aeolyx_engine_lib::SAeolyxAppendSettings& settings,
                                 std::vector<std::pair<std::string, std::uint32_t>> masterColors) {
  m_asAppendedIDs = std::move(appendedIDs);
  m_asMasterIDs = std::move(masterIDs);
  m_settings = settings;
  m_masterColors = std::move(masterColors);
  // Rebuild reads the members set above, so it comes after them. It changes the buffer but
  // schedules no painting; update() does that.
  Rebuild();
  update();
}

// A new column is a link's target that is not among the master's IDs. Links with an empty target
// are passed over. The order is that of the links, and two links to the same new ID give two
// entries.
std::vector<std::string> CDiagramAppendLinks::GetNewColumns() const {
  std::vector<std::string> newColumns;
  for (const aeolyx_engine_lib::SDataColumnLink& link : m_settings.m_aDataColumnLinks) {
    if (!link.m_idMasterColumn.empty() &&
        std::find(m_asMasterIDs.begin(), m_asMasterIDs.end(), link.m_idMasterColumn) == m_asMasterIDs.end()) {
      newColumns.push_back(link.m_idMasterColumn);
    }
  }
  return newColumns;
}

// The master's own columns come first, so a row below m_asMasterIDs.size() is an existing column
// and any later one is new. GetRightHandBoxColor and RenderContent rely on this order.
std::vector<std::string> CDiagramAppendLinks::GetRightHandRows() const {
  std::vector<std::string> rows = m_asMasterIDs;
  for (std::string& id : GetNewColumns()) {
    rows.push_back(std::move(id));
  }
  return rows;
}

// The longer side decides: 5 appended columns against 7 right-hand rows make 7 row pitches plus
// one box height.
int CDiagramAppendLinks::GetContentHeight() const {
  const std::size_t nRows = std::max(m_asAppendedIDs.size(), GetRightHandRows().size());
  return static_cast<int>(nRows) * kRowPitch + kBoxHeight;
}

// Returns the first link in settings order, even one with an empty target, or null when the column
// has none. The pointer leads into m_settings and holds until the next Update.
const aeolyx_engine_lib::SDataColumnLink* CDiagramAppendLinks::FirstLinkOf(const std::string& appendedID) const {
  for (const aeolyx_engine_lib::SDataColumnLink& link : m_settings.m_aDataColumnLinks) {
    if (link.m_idAppendedColumn == appendedID) {
      return &link;
    }
  }
  return nullptr;
}

// The first link of the column that has a target decides; links with an empty target are skipped,
// unlike in FirstLinkOf.
bool CDiagramAppendLinks::IsLinkedToNewColumn(const std::string& appendedID) const {
  for (const aeolyx_engine_lib::SDataColumnLink& link : m_settings.m_aDataColumnLinks) {
    if (link.m_idAppendedColumn == appendedID && !link.m_idMasterColumn.empty()) {
      return std::find(m_asMasterIDs.begin(), m_asMasterIDs.end(), link.m_idMasterColumn) == m_asMasterIDs.end();
    }
  }
  return false;
}

std::uint32_t CDiagramAppendLinks::MasterColor(const std::string& masterID) const {
  for (const auto& [id, color] : m_masterColors) {
    if (id == masterID) {
      return color;
    }
  }
  // An ID for which Update got no colour is drawn neutral.
  return kNeutralColor;
}

int CDiagramAppendLinks::FindRightHandRow(const std::string& text) const {
  const std::vector<std::string> rows = GetRightHandRows();
  const auto found = std::find(rows.begin(), rows.end(), text);
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

QRect CDiagramAppendLinks::GetAppendedBox(int nRow) const {
  const int nTop = kFirstRowOffset + kRowPitch * nRow;
  // A QRect made of two points includes both corners, so the -1 makes the box exactly
  // GetColumnWidth() wide and kBoxHeight high.
  return QRect(QPoint(kMargin, nTop), QPoint(kMargin + GetColumnWidth() - 1, nTop + kBoxHeight - 1));
}

QRect CDiagramAppendLinks::GetRightHandBox(int nRow) const {
  const int nTop = kFirstRowOffset + kRowPitch * nRow;
  // The right-hand column moves left by the bar's width when the bar is needed, so the bar covers
  // no box. RenderContent uses the same shift for its heading and arrow ends, and the two must
  // stay alike.
  const int nShift = IsScrollBarNeeded() ? kScrollBarWidth : 0;
  const int nRight = width() - kMargin - nShift;
  return QRect(QPoint(nRight - GetColumnWidth(), nTop), QPoint(nRight - 1, nTop + kBoxHeight - 1));
}

std::uint32_t CDiagramAppendLinks::GetAppendedBoxColor(int nRow) const {
  // A row outside the appended list makes at() throw.
  const aeolyx_engine_lib::SDataColumnLink* pLink = FirstLinkOf(m_asAppendedIDs.at(static_cast<std::size_t>(nRow)));
  if (pLink == nullptr || pLink->m_idMasterColumn.empty()) {
    return kNeutralColor;
  }
  // The first link has a target at this point, so IsLinkedToNewColumn judges that very link. New
  // columns are told apart first because MasterColor would look for their ID among the master's
  // colours.
  if (IsLinkedToNewColumn(pLink->m_idAppendedColumn)) {
    return kNewColumnColor;
  }
  return MasterColor(pLink->m_idMasterColumn);
}

std::uint32_t CDiagramAppendLinks::GetRightHandBoxColor(int nRow) const {
  return static_cast<std::size_t>(nRow) < m_asMasterIDs.size() ? MasterColor(m_asMasterIDs[static_cast<std::size_t>(nRow)])
                                                                : kNewColumnColor;
}

// Gives pairs of appended row and right-hand row, one per link, so a column with two links gets
// two arrows. Links with an empty target or an unknown appended column give none. A target missing
// from the master is still found, because the right-hand rows include the new columns.
std::vector<std::pair<int, int>> CDiagramAppendLinks::GetArrows() const {
  std::vector<std::pair<int, int>> arrows;
  for (const aeolyx_engine_lib::SDataColumnLink& link : m_settings.m_aDataColumnLinks) {
    const auto appended = std::find(m_asAppendedIDs.begin(), m_asAppendedIDs.end(), link.m_idAppendedColumn);
    const int nTarget = link.m_idMasterColumn.empty() ? -1 : FindRightHandRow(link.m_idMasterColumn);
    if (appended != m_asAppendedIDs.end() && nTarget >= 0) {
      arrows.emplace_back(static_cast<int>(appended - m_asAppendedIDs.begin()), nTarget);
    }
  }
  return arrows;
}

QPixmap CDiagramAppendLinks::RenderContent() const {
  const QColor face = QApplication::palette().color(QPalette::Button);
  // A pixmap of zero width or height is null and cannot be painted on, so a widget without a size
  // yet still gets one pixel each way.
  QPixmap content(std::max(1, width()), std::max(1, GetContentHeight()));
  content.fill(face);
  QPainter painter(&content);
  const int nW = GetColumnWidth();
  const int nShift = IsScrollBarNeeded() ? kScrollBarWidth : 0;
  painter.setFont(DiagramFont(12, true));
  painter.setPen(QColor(0, 0, 0));
  const auto heading = [&](const QRect& rect, const QString& text) {
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
  };
  heading(QRect(QPoint(kMargin, 0), QPoint(kMargin + nW - 1, kBoxHeight - 1)), QStringLiteral("Appended Data Columns"));
  heading(QRect(QPoint(width() - nW - kMargin - nShift, 0), QPoint(width() - kMargin - nShift - 1, kBoxHeight - 1)),
          QStringLiteral("Master Data Columns"));
  painter.setFont(DiagramFont(11, false));
  for (std::size_t i = 0; i < m_asAppendedIDs.size(); ++i) {
    DrawBox(painter, GetAppendedBox(static_cast<int>(i)), GetAppendedBoxColor(static_cast<int>(i)),
            QString::fromStdString(m_asAppendedIDs[i]));
  }
  const std::vector<std::string> rows = GetRightHandRows();
  for (std::size_t m = 0; m < rows.size(); ++m) {
    const bool bNew = m >= m_asMasterIDs.size();
    DrawBox(painter, GetRightHandBox(static_cast<int>(m)), GetRightHandBoxColor(static_cast<int>(m)),
            QString::fromStdString(bNew ? "*" + rows[m] : rows[m]));
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The arrows come after the boxes, so they lie on top where the two meet.
  for (const auto& [nAppended, nTarget] : GetArrows()) {
    // The line starts at the first pixel right of the appended box and ends on the left edge of
    // the right-hand box.
    const QPointF from(kMargin + nW, 24 + kRowPitch * nAppended);
    const QPointF to(width() - nW - kMargin - nShift, 24 + kRowPitch * nTarget);
    const bool bToNew = IsLinkedToNewColumn(m_asAppendedIDs[static_cast<std::size_t>(nAppended)]);
    const QColor color = bToNew ? ToQColor(kNewArrowColor) : QColor(0, 0, 0);
    // A pen of width 0 draws a line one pixel wide.
    painter.setPen(QPen(color, 0));
    painter.drawLine(from, to);
    // The head: its tip at the end, its base 10 pixels back along the line
    // and 8 pixels wide across it.
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    // Start and end coincide when the widget is just wide enough for the two columns to touch;
    // there is then no direction to divide out, and no head is drawn.
    if (length > 0) {
      const double ux = dx / length;
      const double uy = dy / length;
      const double bx = to.x() - ux * kArrowheadLength;
      const double by = to.y() - uy * kArrowheadLength;
      const double half = kArrowheadWidth / 2.0;
      // The corners lie half a head's width to either side of the base, along the perpendicular
      // (-uy, ux). A level line ending at (200, 24) has its base at (190, 24) and its corners at
      // (190, 28) and (190, 20).
      const QPoint head[3] = {to.toPoint(), QPoint(static_cast<int>(bx - uy * half), static_cast<int>(by + ux * half)),
                              QPoint(static_cast<int>(bx + uy * half), static_cast<int>(by - ux * half))};
      painter.setBrush(color);
      painter.drawPolygon(head, 3);
    }
  }
  return content;
}

void CDiagramAppendLinks::Rebuild() {
  ApplyScrollBar();
  m_buffer = RenderContent();
}

void CDiagramAppendLinks::ApplyScrollBar() {
  m_pScrollBar->hide();
  // Content of 500 pixels in a height of 300 can scroll by 200, so an old position of 350 becomes
  // 200 when the diagram shrinks or the widget grows.
  const int nMax = std::max(0, GetContentHeight() - height());
  m_nScrollPos = std::clamp(m_nScrollPos, 0, nMax);
  if (!IsScrollBarNeeded()) {
    m_nScrollPos = 0;
    return;
  }
  // setRange and setValue can emit valueChanged, which would call ScrollTo while the bar is still
  // being set up.
  const QSignalBlocker blocker(m_pScrollBar);
  m_pScrollBar->setRange(0, nMax);
  m_pScrollBar->setPageStep(height());
  m_pScrollBar->setValue(m_nScrollPos);
  m_pScrollBar->setGeometry(width() - kScrollBarWidth, 0, kScrollBarWidth, height());
  m_pScrollBar->show();
}

// The bar and the wheel both scroll through here. The buffer already holds the full height, so a
// new position needs a repaint but no new rendering.
void CDiagramAppendLinks::ScrollTo(int nPosition) {
  m_nScrollPos = std::clamp(nPosition, 0, std::max(0, GetContentHeight() - height()));
  {
    // Keeps the bar in step after a turn of the wheel, without its signal calling ScrollTo again.
    const QSignalBlocker blocker(m_pScrollBar);
    m_pScrollBar->setValue(m_nScrollPos);
  }
  update();
}

void CDiagramAppendLinks::paintEvent(QPaintEvent* /*pEvent*/) {
  QPainter painter(this);
  const int nShown = width() - (IsScrollBarNeeded() ? kScrollBarWidth : 0);
  painter.drawPixmap(QPoint(0, 0), m_buffer, QRect(0, m_nScrollPos, nShown, GetContentHeight()));
  // The widget is marked opaque, so Qt clears nothing and what lies below the content must be
  // filled here. Content of 200 pixels in a height of 300 leaves rows 200 to 299 to fill.
  const int nBelow = GetContentHeight() - m_nScrollPos;
  if (nBelow < height()) {
    painter.fillRect(QRect(0, nBelow, nShown, height() - nBelow), QApplication::palette().color(QPalette::Button));
  }
}

// The right-hand boxes, the arrows and the need for a scroll bar depend on the widget's size, so
// the buffer is rendered anew.
void CDiagramAppendLinks::resizeEvent(QResizeEvent* /*pEvent*/) { Rebuild(); }

void CDiagramAppendLinks::wheelEvent(QWheelEvent* pEvent) {
  // A turn away from the user moves up by one row, however large the turn; ScrollTo stops it at
  // either end.
  ScrollTo(m_nScrollPos - (pEvent->angleDelta().y() > 0 ? kRowPitch : -kRowPitch));
  pEvent->accept();
}

}  // namespace ui
