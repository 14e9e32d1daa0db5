#include "platform/draw_context.h"

#include "platform/draw_region_access.h"
#include "platform/draw_target.h"
#include "platform/png_file.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLine>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

QColor ToQColor(ColorRef c) { return QColor(GetRed(c), GetGreen(c), GetBlue(c)); }

// The area of the rectangle's pixels: right and bottom lie outside.
QRect Area(const SPixelRect& r) { return QRect(r.nLeft, r.nTop, r.Width(), r.Height()); }

// The rectangle whose one-pixel outline covers the area's edge pixels.
QRect Outline(const SPixelRect& r) { return QRect(r.nLeft, r.nTop, r.Width() - 1, r.Height() - 1); }

Qt::PenStyle ToQtPenStyle(EPenStyle e) {
  switch (e) {
    case EPenStyle::Dash:
      return Qt::DashLine;
    case EPenStyle::Dot:
      return Qt::DotLine;
    case EPenStyle::DashDot:
      return Qt::DashDotLine;
    case EPenStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case EPenStyle::Null:
      return Qt::NoPen;
    case EPenStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

QPen ToQPen(const SPen& pen) {
  QPen q(ToQColor(pen.color));
  q.setStyle(ToQtPenStyle(pen.eStyle));
  if (pen.nWidth <= 1) {
    q.setWidth(1);
    q.setCosmetic(true);
  } else {
    q.setWidth(pen.nWidth);
  }
  q.setCapStyle(Qt::FlatCap);
  q.setJoinStyle(Qt::MiterJoin);
  return q;
}

Qt::BrushStyle ToQtHatch(EHatchStyle e) {
  switch (e) {
    case EHatchStyle::Vertical:
      return Qt::VerPattern;
    case EHatchStyle::ForwardDiagonal:
      return Qt::FDiagPattern;
    case EHatchStyle::BackwardDiagonal:
      return Qt::BDiagPattern;
    case EHatchStyle::Cross:
      return Qt::CrossPattern;
    case EHatchStyle::DiagonalCross:
      return Qt::DiagCrossPattern;
    case EHatchStyle::Horizontal:
      break;
  }
  return Qt::HorPattern;
}

QBrush ToQBrush(const SBrush& brush) {
  switch (brush.eKind) {
    case EBrushKind::Null:
      return QBrush(Qt::NoBrush);
    case EBrushKind::Hatch:
      return QBrush(ToQColor(brush.color), ToQtHatch(brush.eHatch));
    case EBrushKind::Solid:
      break;
  }
  return QBrush(ToQColor(brush.color));
}

// The counter-clockwise angle from the rectangle's centre to the point, in
// sixteenths of a degree from three o'clock, as the painter's pies take it.
int QtAngle(const SPixelRect& rect, SDrawPoint p) {
  const double cx = (rect.nLeft + rect.nRight - 1) / 2.0;
  const double cy = (rect.nTop + rect.nBottom - 1) / 2.0;
  if (p.x == cx && p.y == cy) {
    return 0;
  }
  const double degrees = std::atan2(-(p.y - cy), p.x - cx) * 180.0 / 3.14159265358979323846;
  return static_cast<int>(std::lround(degrees * 16.0));
}

// The counter-clockwise span from start to end, more than 0 and at most a
// full turn.
int QtSpan(int nStart, int nEnd) {
  int nSpan = (nEnd - nStart) % (360 * 16);
  if (nSpan <= 0) {
    nSpan += 360 * 16;
  }
  return nSpan;
}

}  // namespace

QFont ToQFont(const SFont& font) {
  const bool bProgramFace = font.strFace.empty() || font.strFace == kProgramFontFace;
  QFont q(bProgramFace ? QStringLiteral("DejaVu Sans") : QString::fromStdString(font.strFace));
  q.setBold(font.bBold);
  q.setItalic(font.bItalic);
  q.setUnderline(font.bUnderline);
  q.setStyleStrategy(QFont::NoAntialias);
  if (font.nHeight < 0) {
    q.setPixelSize(-font.nHeight);
  } else if (font.nHeight > 0) {
    // A cell height: scale the character height by the face's proportion of
    // cell to character height.
    q.setPixelSize(font.nHeight);
    const int nCell = QFontMetrics(q).height();
    if (nCell > 0) {
      q.setPixelSize(std::max(1, static_cast<int>(std::lround(double(font.nHeight) * font.nHeight / nCell))));
    }
  } else {
    q.setPixelSize(11);
  }
  return q;
}

namespace {

// Texts measured in one font, kept: layouts measure the same tick labels,
// names and titles on every pass and every load. No Qt object is kept, so
// nothing of Qt outlives the application when the thread ends.
struct SMeasuredFont {
  SFont font;
  int nHeight = 0;
  std::unordered_map<std::string, int> widths;
};

// Far more texts and fonts than the windows show at once; past these the
// kept ones go.
constexpr std::size_t kMostMeasuredTexts = 8192;
constexpr std::size_t kMostMeasuredFonts = 64;

}  // namespace

SDrawSize MeasureText(const SFont& font, const std::string& utf8Text) {
  // One list per thread: reports measure on worker threads.
  thread_local std::vector<SMeasuredFont> fonts;
  auto it = std::find_if(fonts.begin(), fonts.end(), [&font](const SMeasuredFont& f) { return f.font == font; });
  if (it == fonts.end()) {
    if (fonts.size() >= kMostMeasuredFonts) {
      fonts.clear();
    }
    fonts.push_back({font, QFontMetrics(ToQFont(font)).height(), {}});
    it = fonts.end() - 1;
  }
  if (it->widths.size() >= kMostMeasuredTexts) {
    it->widths.clear();
  }
  const auto [width, added] = it->widths.try_emplace(utf8Text, 0);
  if (added) {
    width->second = QFontMetrics(ToQFont(font)).horizontalAdvance(QString::fromStdString(utf8Text));
  }
  return {width->second, it->nHeight};
}

namespace {

// Draws through a painter: on a widget, an image or any other paint device.
class CPainterTarget : public IDrawTarget {
 public:
  explicit CPainterTarget(QPainter& painter) : m_painter(painter) { Begin(); }

 protected:
  // For targets that make their painter after this base.
  CPainterTarget(QPainter& painter, bool) : m_painter(painter) {}

  void Begin() {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_baseTransform = m_painter.transform();
    UseFont(SFont{});
  }

 public:
  QPainter* GetPainter() override { return &m_painter; }

  // An upright or level line of a solid pen is filled as the rectangle of
  // its pixels, as in a run of lines (below): the axes, ticks and grid
  // lines of a plot are such lines, and a fill costs far less than a
  // stroke.
  void Line(SDrawPoint from, SDrawPoint to, const SDrawState& state) override {
    if (state.pen.eStyle == EPenStyle::Null) {
      return;
    }
    if (state.pen.eStyle == EPenStyle::Solid && (from.x == to.x) != (from.y == to.y) && PaintsWholePixels()) {
      m_painter.fillRect(Span({from, to}, std::max(1, state.pen.nWidth)), ToQColor(state.pen.color));
      return;
    }
    Background(state);
    UseLinePen(state.pen);
    m_painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
  }

  // Runs of lines in one painter call: the painter sets its line drawing
  // up once a run instead of once a line. A run's lines paint what they
  // paint one call each only while the pen is solid (a dash pattern runs on
  // from line to line) and no line turns back along the axis the line
  // before it runs on (the painter then adds the turning point). A solid
  // line paints the same pixels either way round, so each runs down or to
  // the right, as its longer side lies, and runs end only at lines as long
  // one way as the other.
  //
  // Upright and level lines of a solid pen are filled as the rectangles of
  // their pixels, as the painter strokes them either way round: from the
  // lower end up to but not including the higher one, the pen's width
  // across, starting half of it (rounded down) before the line. A fill costs
  // far less than a stroke. Points stay in the runs. The runs leave them out:
  // lines of one opaque colour paint the same pixels in any order.
  void Lines(const std::vector<SDrawLine>& lines, const SDrawState& state) override {
    if (lines.empty() || state.pen.eStyle == EPenStyle::Null) {
      return;
    }
    Background(state);
    UseLinePen(state.pen);
    const bool solid = state.pen.eStyle == EPenStyle::Solid;
    const bool spans = solid && PaintsWholePixels();
    const int width = std::max(1, state.pen.nWidth);
    const QColor color = ToQColor(state.pen.color);
    m_qLines.clear();
    bool joins = false;
    SDrawLine previous;
    for (const SDrawLine& given : lines) {
      if (spans && (given.from.x == given.to.x) != (given.from.y == given.to.y)) {
        m_painter.fillRect(Span(given, width), color);
        continue;
      }
      const SDrawLine line = solid ? Forward(given) : given;
      if (!m_qLines.isEmpty() && (!solid || !joins || TurnsBack(previous, line))) {
        m_painter.drawLines(m_qLines.constData(), static_cast<int>(m_qLines.size()));
        m_qLines.clear();
      }
      m_qLines.append(QLine(line.from.x, line.from.y, line.to.x, line.to.y));
      // A line of no length is a point, after which nothing joins on.
      joins = line.from.x != line.to.x || line.from.y != line.to.y;
      previous = line;
    }
    if (!m_qLines.isEmpty()) {
      m_painter.drawLines(m_qLines.constData(), static_cast<int>(m_qLines.size()));
    }
  }

  // Whether the painter puts whole source pixels where it is told: no
  // blending but plain painting over, full opacity, no antialiasing, at
  // most a whole-pixel shift.
  bool PaintsWholePixels() const {
    const QTransform& t = m_painter.transform();
    return m_painter.compositionMode() == QPainter::CompositionMode_SourceOver && m_painter.opacity() >= 1.0 &&
           !m_painter.testRenderHint(QPainter::Antialiasing) &&
           t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
  }

  // The pixels of an upright or level line in a pen so wide.
  static QRect Span(const SDrawLine& line, int width) {
    if (line.from.x == line.to.x) {
      return QRect(line.from.x - width / 2, std::min(line.from.y, line.to.y), width, std::abs(line.to.y - line.from.y));
    }
    return QRect(std::min(line.from.x, line.to.x), line.from.y - width / 2, std::abs(line.to.x - line.from.x), width);
  }

  // The line running down if its longer side is upright, to the right if
  // it lies; as given if both are as long.
  static SDrawLine Forward(const SDrawLine& line) {
    const int dx = line.to.x - line.from.x;
    const int dy = line.to.y - line.from.y;
    const bool back = std::abs(dx) < std::abs(dy) ? dy < 0 : std::abs(dx) > std::abs(dy) && dx < 0;
    return back ? SDrawLine{line.to, line.from} : line;
  }

  // Whether the line runs the other way than the one before, along the axis
  // of its longer side; a line as long one way as the other counts for
  // both axes.
  static bool TurnsBack(const SDrawLine& before, const SDrawLine& line) {
    const int dx0 = before.to.x - before.from.x;
    const int dy0 = before.to.y - before.from.y;
    const int dx = line.to.x - line.from.x;
    const int dy = line.to.y - line.from.y;
    const bool steep0 = std::abs(dx0) <= std::abs(dy0);
    const bool flat0 = std::abs(dx0) >= std::abs(dy0);
    const bool steep = std::abs(dx) <= std::abs(dy);
    const bool flat = std::abs(dx) >= std::abs(dy);
    return (dx == 0 && dy == 0) || (steep0 && steep && (dy0 > 0) != (dy > 0)) ||
           (flat0 && flat && (dx0 > 0) != (dx > 0));
  }

  void Polyline(const std::vector<SDrawPoint>& points, const SDrawState& state) override {
    if (points.size() < 2 || state.pen.eStyle == EPenStyle::Null) {
      return;
    }
    Background(state);
    m_painter.setPen(ToQPen(state.pen));
    m_painter.drawPolyline(ToPolygon(points));
  }

  void Polygon(const std::vector<SDrawPoint>& points, const SDrawState& state) override {
    if (points.size() < 3) {
      return;
    }
    const QPolygon polygon = ToPolygon(points);
    const Qt::FillRule eRule = state.ePolyFillMode == EPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill;
    Shape(
        state, [&] { m_painter.drawPolygon(polygon, eRule); }, [&] { m_painter.drawPolygon(polygon, eRule); });
  }

  void Pie(const SPixelRect& rect, SDrawPoint start, SDrawPoint end, const SDrawState& state) override {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
      return;
    }
    const int nStart = QtAngle(rect, start);
    const int nSpan = QtSpan(nStart, QtAngle(rect, end));
    // A thin outline in the fill's own colour only adds the edge pixels:
    // filled over the rectangle's whole area instead, the slice looks the
    // same, and the painter strokes a pie's path several times slower than
    // it fills it.
    if (state.brush.eKind == EBrushKind::Solid && state.pen.eStyle == EPenStyle::Solid && state.pen.nWidth <= 1 &&
        state.pen.color == state.brush.color) {
      SDrawState fill = state;
      fill.pen.eStyle = EPenStyle::Null;
      Shape(
          fill, [&] { m_painter.drawPie(Area(rect), nStart, nSpan); }, [] {});
      return;
    }
    Shape(
        state, [&] { m_painter.drawPie(Outline(rect), nStart, nSpan); },
        [&] { m_painter.drawPie(Outline(rect), nStart, nSpan); });
  }

  void Arc(const SPixelRect& rect, SDrawPoint start, SDrawPoint end, const SDrawState& state) override {
    if (rect.Width() <= 0 || rect.Height() <= 0 || state.pen.eStyle == EPenStyle::Null) {
      return;
    }
    const int nStart = QtAngle(rect, start);
    const int nSpan = QtSpan(nStart, QtAngle(rect, end));
    Background(state);
    m_painter.setPen(ToQPen(state.pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawArc(Outline(rect), nStart, nSpan);
  }

  void FillRegion(const CDrawRegion& region, const SBrush& brush, const SDrawState& state) override {
    if (brush.eKind == EBrushKind::Null) {
      return;
    }
    const QRegion& qRegion = SDrawRegionAccess::Get(region);
    Background(state);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ToQBrush(brush));
    // All rectangles in one call: one fill per rectangle costs more than
    // the pixels of a thin region.
    m_painter.drawRects(qRegion.begin(), static_cast<int>(qRegion.end() - qRegion.begin()));
  }

  void SetOrigin(SDrawPoint origin) override {
    m_painter.setTransform(QTransform::fromTranslate(origin.x, origin.y) * m_baseTransform);
  }

  void Rectangle(const SPixelRect& rect, const SDrawState& state) override {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
      return;
    }
    const bool bPen = state.pen.eStyle != EPenStyle::Null;
    const QRect fill = bPen ? Area(rect) : QRect(rect.nLeft, rect.nTop, rect.Width() - 1, rect.Height() - 1);
    Shape(
        state, [&] { m_painter.fillRect(fill, m_painter.brush()); }, [&] { m_painter.drawRect(Outline(rect)); });
  }

  void Ellipse(const SPixelRect& rect, const SDrawState& state) override {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
      return;
    }
    Shape(
        state, [&] { m_painter.drawEllipse(Outline(rect)); }, [&] { m_painter.drawEllipse(Outline(rect)); });
  }

  void FillRect(const SPixelRect& rect, const SBrush& brush, const SDrawState& state) override {
    if (brush.eKind == EBrushKind::Solid) {
      FillSolid(rect, brush.color);
    } else if (brush.eKind != EBrushKind::Null) {
      Background(state);
      m_painter.fillRect(Area(rect), ToQBrush(brush));
    }
  }

  // Only a hatch shows the background; a solid fill of a colour needs no
  // brush of its own. Colour maps fill hundreds of thousands of cells, in
  // a few dozen colours and mostly in the colour before: its conversion is
  // kept.
  void FillSolid(const SPixelRect& rect, ColorRef color) {
    if (color != m_crFill) {
      m_crFill = color;
      m_qFill = ToQColor(color);
    }
    m_painter.fillRect(Area(rect), m_qFill);
  }

  void SetPixel(int x, int y, ColorRef color) override { m_painter.fillRect(QRect(x, y, 1, 1), ToQColor(color)); }

  void InvertRect(const SPixelRect& rect) override {
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_Difference);
    m_painter.fillRect(Area(rect), Qt::white);
    m_painter.restore();
  }

  // The width comes from the kept measurements: a plot writes the same
  // tick labels and titles at every paint.
  void Text(int x, int y, const std::string& utf8Text, const SDrawState& state) override {
    UseFont(state.font);
    const QString text = QString::fromStdString(utf8Text);
    const int nWidth = MeasureText(state.font, utf8Text).cx;
    const QFontMetrics& metrics = m_fontMetrics;
    const unsigned nAlign = state.nTextAlign;
    int dx = 0;
    if ((nAlign & TA_CENTER) == TA_CENTER) {
      dx = -nWidth / 2;
    } else if ((nAlign & TA_CENTER) == TA_RIGHT) {
      dx = -nWidth;
    }
    // The top of the cell relative to the reference point.
    int dy = 0;
    if ((nAlign & TA_BASELINE) == TA_BASELINE) {
      dy = -metrics.ascent();
    } else if ((nAlign & TA_BASELINE) == TA_BOTTOM) {
      dy = -metrics.height();
    }
    const bool bTurned = state.font.nEscapement != 0;
    // Level text is placed by whole pixels, as the turned text's translation
    // would place it, so it needs no saved painter: every drawing call sets
    // the pen and background mode it needs, and a plot writes tens of labels
    // a paint.
    const int nLeft = bTurned ? 0 : x;
    const int nTop = bTurned ? 0 : y;
    if (bTurned) {
      m_painter.save();
      m_painter.translate(x, y);
      m_painter.rotate(-state.font.nEscapement / 10.0);
    }
    const QRect cell(nLeft + dx, nTop + dy, nWidth, metrics.height());
    if (state.eBkMode == EBackgroundMode::Opaque) {
      m_painter.fillRect(cell, ToQColor(state.bkColor));
    }
    m_painter.setPen(ToQColor(state.textColor));
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.drawText(QPoint(nLeft + dx, nTop + dy + metrics.ascent()), text);
    if (bTurned) {
      m_painter.restore();
    }
  }

  // Text laid out in a rectangle by the painter itself.
  int DrawText(const std::string& utf8Text, SPixelRect& rect, unsigned nFormat, const SDrawState& state) {
    UseFont(state.font);
    const QString text = QString::fromStdString(utf8Text);
    int flags = 0;
    if (nFormat & DT_CENTER) {
      flags |= Qt::AlignHCenter;
    } else if (nFormat & DT_RIGHT) {
      flags |= Qt::AlignRight;
    } else {
      flags |= Qt::AlignLeft;
    }
    if ((nFormat & DT_SINGLELINE) && (nFormat & DT_VCENTER)) {
      flags |= Qt::AlignVCenter;
    } else if ((nFormat & DT_SINGLELINE) && (nFormat & DT_BOTTOM)) {
      flags |= Qt::AlignBottom;
    } else {
      flags |= Qt::AlignTop;
    }
    if (nFormat & DT_SINGLELINE) {
      flags |= Qt::TextSingleLine;
    } else if (nFormat & DT_WORDBREAK) {
      flags |= Qt::TextWordWrap;
    }
    const QFontMetrics& metrics = m_fontMetrics;
    const QRect area = Area(rect);
    // The laid-out size: one cell height per line.
    QSize size;
    if (nFormat & DT_SINGLELINE) {
      size = QSize(metrics.horizontalAdvance(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))),
                   metrics.height());
    } else if (nFormat & DT_WORDBREAK) {
      size = metrics.boundingRect(QRect(0, 0, std::max(1, rect.Width()), 1 << 20), flags & ~Qt::AlignVertical_Mask, text)
                 .size();
      size.setHeight(std::max(1, static_cast<int>(std::lround(double(size.height()) / metrics.lineSpacing()))) *
                     metrics.height());
    } else {
      size = metrics.size(0, text);
    }
    if (nFormat & DT_CALCRECT) {
      rect.nRight = rect.nLeft + size.width();
      rect.nBottom = rect.nTop + size.height();
      return size.height();
    }
    flags |= (nFormat & DT_NOCLIP) ? Qt::TextDontClip : 0;
    const int x = (flags & Qt::AlignHCenter)  ? area.left() + (area.width() - size.width()) / 2
                  : (flags & Qt::AlignRight) ? area.right() + 1 - size.width()
                                             : area.left();
    const int y = (flags & Qt::AlignVCenter)   ? area.top() + (area.height() - size.height()) / 2
                  : (flags & Qt::AlignBottom) ? area.bottom() + 1 - size.height()
                                              : area.top();
    m_painter.save();
    if (!(nFormat & DT_NOCLIP)) {
      m_painter.setClipRect(area, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    if (state.eBkMode == EBackgroundMode::Opaque) {
      m_painter.fillRect(QRect(QPoint(x, y), size), ToQColor(state.bkColor));
    }
    m_painter.setPen(ToQColor(state.textColor));
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.drawText(area, flags, text);
    m_painter.restore();
    return size.height();
  }

  void Image(const SPixelRect& destination, const QImage& image, const SPixelRect& source,
             ERasterOperation eOperation) override {
    m_painter.save();
    if (eOperation == ERasterOperation::And) {
      m_painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    }
    m_painter.drawImage(Area(destination), image, Area(source));
    m_painter.restore();
  }

  void IntersectClipRect(const SPixelRect& rect) override {
    m_painter.setClipRect(Area(rect), m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }

  void RemoveClip() override { m_painter.setClipping(false); }

 private:
  static QPolygon ToPolygon(const std::vector<SDrawPoint>& points) {
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const SDrawPoint& p : points) {
      polygon << QPoint(p.x, p.y);
    }
    return polygon;
  }

  void UseFont(const SFont& font) {
    if (!m_bFontSet || !(font == m_font)) {
      m_font = font;
      m_qFont = ToQFont(font);
      m_fontMetrics = QFontMetrics(m_qFont);
      m_painter.setFont(m_qFont);
      m_bFontSet = true;
    }
  }

  // Hatch brushes fill between their lines in opaque mode, as the text
  // background does.
  // The background brush and the line pen are made again only when the
  // state's differ from the last ones made: a plot draws tens of thousands
  // of short lines in one pen, and setting an equal pen costs nothing.
  void Background(const SDrawState& state) {
    if (!m_bBackground || state.bkColor != m_crBackground) {
      m_background = QBrush(ToQColor(state.bkColor));
      m_crBackground = state.bkColor;
      m_bBackground = true;
    }
    m_painter.setBackground(m_background);
    m_painter.setBackgroundMode(state.eBkMode == EBackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  }

  void UseLinePen(const SPen& pen) {
    if (!m_bLinePen || pen.eStyle != m_linePen.eStyle || pen.nWidth != m_linePen.nWidth ||
        pen.color != m_linePen.color) {
      m_qLinePen = ToQPen(pen);
      m_linePen = pen;
      m_bLinePen = true;
    }
    m_painter.setPen(m_qLinePen);
  }

  // Fills and outlines one shape: the brush over the area, then the pen.
  // Every drawing call sets the pen and brush it needs, so the painter's
  // are not saved and restored around each shape (a cost that the many
  // small shapes of a plot feel).
  template <typename Fill, typename Stroke>
  void Shape(const SDrawState& state, Fill fill, Stroke stroke) {
    Background(state);
    if (state.brush.eKind != EBrushKind::Null) {
      m_painter.setPen(Qt::NoPen);
      m_painter.setBrush(ToQBrush(state.brush));
      fill();
    }
    if (state.pen.eStyle != EPenStyle::Null) {
      m_painter.setPen(ToQPen(state.pen));
      m_painter.setBrush(Qt::NoBrush);
      stroke();
    }
  }

  QPainter& m_painter;
  ColorRef m_crFill = 0;
  QColor m_qFill = ToQColor(0);
  bool m_bBackground = false;
  ColorRef m_crBackground = 0;
  QBrush m_background;
  bool m_bLinePen = false;
  SPen m_linePen;
  QPen m_qLinePen;
  // Kept between calls so a redraw's line lists reuse one buffer.
  QList<QLine> m_qLines;
  // The painter's transform before the first origin.
  QTransform m_baseTransform;
  SFont m_font;
  QFont m_qFont;
  // Of m_qFont, made with it.
  QFontMetrics m_fontMetrics{QFont()};
  bool m_bFontSet = false;
};

// A painter of its own on a device.
class COwnPainterTarget final : public CPainterTarget {
 public:
  explicit COwnPainterTarget(QPaintDevice& device) : CPainterTarget(m_ownPainter, true), m_ownPainter(&device) {
    Begin();
  }

 private:
  QPainter m_ownPainter;
};

// Someone else's painter, left as it was found.
class CBorrowedPainterTarget final : public CPainterTarget {
 public:
  explicit CBorrowedPainterTarget(QPainter& painter) : CPainterTarget(painter, true), m_painter(painter) {
    m_painter.save();
    Begin();
  }
  ~CBorrowedPainterTarget() override { m_painter.restore(); }

 private:
  QPainter& m_painter;
};

// An image of its own, white at the start.
class CImageTarget final : public CPainterTarget {
 public:
  CImageTarget(int nWidth, int nHeight)
      : CPainterTarget(m_ownPainter, true), m_image(MakeImage(nWidth, nHeight)), m_ownPainter(&m_image) {
    Begin();
  }

  const QImage& GetImage() const { return m_image; }

 private:
  static QImage MakeImage(int nWidth, int nHeight) {
    QImage image(std::max(1, nWidth), std::max(1, nHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  }

  QImage m_image;
  QPainter m_ownPainter;
};

// Splits text into the lines that a rectangle of the width shows: at line
// breaks and, with word breaking, before the word that would overflow.
std::vector<std::string> LayOutLines(const std::string& utf8Text, const SFont& font, int nWidth, unsigned nFormat) {
  std::vector<std::string> lines;
  const QFontMetrics metrics(ToQFont(font));
  const QString text = QString::fromStdString(utf8Text);
  if (nFormat & DT_SINGLELINE) {
    lines.push_back(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString());
    return lines;
  }
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    if (!(nFormat & DT_WORDBREAK)) {
      lines.push_back(paragraph.toStdString());
      continue;
    }
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > nWidth) {
        lines.push_back(line.toStdString());
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push_back(line.toStdString());
  }
  return lines;
}

}  // namespace

struct CDrawContext::SImpl {
  std::unique_ptr<IDrawTarget> pTarget;
  CPainterTarget* pPainterTarget = nullptr;
  SDrawState state;
  QPoint current;
  SDrawPoint origin;
};

CDrawContext::CDrawContext(QPaintDevice& device) : m_pImpl(std::make_unique<SImpl>()) {
  auto pTarget = std::make_unique<COwnPainterTarget>(device);
  m_pImpl->pPainterTarget = pTarget.get();
  m_pImpl->pTarget = std::move(pTarget);
}

CDrawContext::CDrawContext(QPainter& painter) : m_pImpl(std::make_unique<SImpl>()) {
  auto pTarget = std::make_unique<CBorrowedPainterTarget>(painter);
  m_pImpl->pPainterTarget = pTarget.get();
  m_pImpl->pTarget = std::move(pTarget);
}

CDrawContext::CDrawContext(std::unique_ptr<IDrawTarget> pTarget) : m_pImpl(std::make_unique<SImpl>()) {
  m_pImpl->pPainterTarget = dynamic_cast<CPainterTarget*>(pTarget.get());
  m_pImpl->pTarget = std::move(pTarget);
}

CDrawContext::~CDrawContext() = default;

QPainter* CDrawContext::GetPainter() { return m_pImpl->pTarget->GetPainter(); }

IDrawTarget& CDrawContext::GetTarget() { return *m_pImpl->pTarget; }

SPen CDrawContext::SelectPen(const SPen& pen) { return std::exchange(m_pImpl->state.pen, pen); }

SBrush CDrawContext::SelectBrush(const SBrush& brush) { return std::exchange(m_pImpl->state.brush, brush); }

SFont CDrawContext::SelectFont(const SFont& font) { return std::exchange(m_pImpl->state.font, font); }

ColorRef CDrawContext::SetTextColor(ColorRef color) { return std::exchange(m_pImpl->state.textColor, color); }

ColorRef CDrawContext::SetBkColor(ColorRef color) { return std::exchange(m_pImpl->state.bkColor, color); }

EBackgroundMode CDrawContext::SetBkMode(EBackgroundMode eMode) { return std::exchange(m_pImpl->state.eBkMode, eMode); }

unsigned CDrawContext::SetTextAlign(unsigned nAlign) { return std::exchange(m_pImpl->state.nTextAlign, nAlign); }

EPolyFillMode CDrawContext::SetPolyFillMode(EPolyFillMode eMode) {
  return std::exchange(m_pImpl->state.ePolyFillMode, eMode);
}

SDrawPoint CDrawContext::SetViewportOrg(int x, int y) {
  const SDrawPoint previous = m_pImpl->origin;
  m_pImpl->origin = {x, y};
  m_pImpl->pTarget->SetOrigin(m_pImpl->origin);
  return previous;
}

SDrawPoint CDrawContext::GetViewportOrg() const { return m_pImpl->origin; }

void CDrawContext::IntersectClipRect(const SPixelRect& rect) { m_pImpl->pTarget->IntersectClipRect(rect); }

void CDrawContext::RemoveClip() { m_pImpl->pTarget->RemoveClip(); }

void CDrawContext::MoveTo(int x, int y) { m_pImpl->current = QPoint(x, y); }

void CDrawContext::LineTo(int x, int y) {
  m_pImpl->pTarget->Line({m_pImpl->current.x(), m_pImpl->current.y()}, {x, y}, m_pImpl->state);
  m_pImpl->current = QPoint(x, y);
}

void CDrawContext::Polyline(const std::vector<SDrawPoint>& points) {
  m_pImpl->pTarget->Polyline(points, m_pImpl->state);
}

void CDrawContext::Lines(const std::vector<SDrawLine>& lines) {
  if (lines.empty()) {
    return;
  }
  m_pImpl->pTarget->Lines(lines, m_pImpl->state);
  m_pImpl->current = QPoint(lines.back().to.x, lines.back().to.y);
}

void CDrawContext::SetPixel(int x, int y, ColorRef color) { m_pImpl->pTarget->SetPixel(x, y, color); }

void CDrawContext::Rectangle(const SPixelRect& rect) { m_pImpl->pTarget->Rectangle(rect, m_pImpl->state); }

void CDrawContext::Ellipse(const SPixelRect& rect) { m_pImpl->pTarget->Ellipse(rect, m_pImpl->state); }

void CDrawContext::Polygon(const std::vector<SDrawPoint>& points) {
  m_pImpl->pTarget->Polygon(points, m_pImpl->state);
}

void CDrawContext::Pie(const SPixelRect& rect, SDrawPoint start, SDrawPoint end) {
  m_pImpl->pTarget->Pie(rect, start, end, m_pImpl->state);
}

void CDrawContext::Arc(const SPixelRect& rect, SDrawPoint start, SDrawPoint end) {
  m_pImpl->pTarget->Arc(rect, start, end, m_pImpl->state);
}

void CDrawContext::FillRegion(const CDrawRegion& region, const SBrush& brush) {
  m_pImpl->pTarget->FillRegion(region, brush, m_pImpl->state);
}

void CDrawContext::FillRect(const SPixelRect& rect, const SBrush& brush) {
  m_pImpl->pTarget->FillRect(rect, brush, m_pImpl->state);
}

void CDrawContext::FillSolidRect(const SPixelRect& rect, ColorRef color) {
  // Straight to a painter; other targets (recordings, metafiles) are told
  // a solid brush.
  if (m_pImpl->pPainterTarget != nullptr) {
    m_pImpl->pPainterTarget->FillSolid(rect, color);
  } else {
    m_pImpl->pTarget->FillRect(rect, SBrush::Solid(color), m_pImpl->state);
  }
}

void CDrawContext::InvertRect(const SPixelRect& rect) { m_pImpl->pTarget->InvertRect(rect); }

void CDrawContext::DrawImage(const SPixelRect& destination, const QImage& image, ERasterOperation eOperation) {
  if (image.isNull() || destination.Width() <= 0 || destination.Height() <= 0) {
    return;
  }
  m_pImpl->pTarget->Image(destination, image, {0, 0, image.width(), image.height()}, eOperation);
}

void CDrawContext::TextOut(int x, int y, const std::string& utf8Text) {
  m_pImpl->pTarget->Text(x, y, utf8Text, m_pImpl->state);
}

int CDrawContext::DrawText(const std::string& utf8Text, SPixelRect& rect, unsigned nFormat) {
  if (m_pImpl->pPainterTarget != nullptr) {
    return m_pImpl->pPainterTarget->DrawText(utf8Text, rect, nFormat, m_pImpl->state);
  }
  const SDrawState& state = m_pImpl->state;
  const std::vector<std::string> lines = LayOutLines(utf8Text, state.font, rect.Width(), nFormat);
  int nWidth = 0;
  const int nLineHeight = MeasureText(state.font, "").cy;
  for (const std::string& line : lines) {
    nWidth = std::max(nWidth, MeasureText(state.font, line).cx);
  }
  const int nHeight = nLineHeight * static_cast<int>(lines.size());
  if (nFormat & DT_CALCRECT) {
    rect.nRight = rect.nLeft + nWidth;
    rect.nBottom = rect.nTop + nHeight;
    return nHeight;
  }
  int y = rect.nTop;
  if ((nFormat & DT_SINGLELINE) && (nFormat & DT_VCENTER)) {
    y = rect.nTop + (rect.Height() - nHeight) / 2;
  } else if ((nFormat & DT_SINGLELINE) && (nFormat & DT_BOTTOM)) {
    y = rect.nBottom - nHeight;
  }
  SDrawState lineState = state;
  for (const std::string& line : lines) {
    int x = rect.nLeft;
    if (nFormat & DT_CENTER) {
      lineState.nTextAlign = TA_CENTER | TA_TOP;
      x = rect.nLeft + rect.Width() / 2;
    } else if (nFormat & DT_RIGHT) {
      lineState.nTextAlign = TA_RIGHT | TA_TOP;
      x = rect.nRight;
    } else {
      lineState.nTextAlign = TA_LEFT | TA_TOP;
    }
    m_pImpl->pTarget->Text(x, y, line, lineState);
    y += nLineHeight;
  }
  return nHeight;
}

SDrawSize CDrawContext::GetTextExtent(const std::string& utf8Text) { return MeasureText(m_pImpl->state.font, utf8Text); }

CImageDC::CImageDC(int nWidth, int nHeight)
    : CDrawContext(std::make_unique<CImageTarget>(nWidth, nHeight)),
      m_pImage(&static_cast<CImageTarget&>(GetTarget()).GetImage()) {}

CImageDC::~CImageDC() = default;

SDrawSize CImageDC::GetSize() const { return {m_pImage->width(), m_pImage->height()}; }

QImage CImageDC::GetImage() const { return m_pImage->copy(); }

const QImage& CImageDC::PeekImage() const { return *m_pImage; }

bool CImageDC::SavePng(const std::string& path) const {
  return WritePng(path, {m_pImage->constBits(), static_cast<std::size_t>(m_pImage->bytesPerLine()), m_pImage->width(),
                         m_pImage->height()});
}

ColorRef ToColorRef(const QColor& color) { return MakeColorRef(color.red(), color.green(), color.blue()); }

}  // namespace platform
