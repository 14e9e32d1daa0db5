/*
 * Turns drawing calls into the bytes of an enhanced metafile held in memory. Each call first
 * brings the pen, brush, font or modes it depends on up to date through the Use methods, which
 * compare the wanted state with what the picture last received and write a record just for a
 * difference. The call's own record is then built in a CRecord and appended to m_records by Add,
 * so the order of calls is the order of playback. GetBytes puts a header before those records and
 * an end record after them, and Save writes the result to disk through a file replacement.
 */
#include "platform/emf_draw_context.h"

#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/draw_target.h"
#include "platform/file_replacement.h"

namespace platform {
namespace {

// Record types of the format.
enum EEmfRecord : std::uint32_t {
  EMR_HEADER = 1,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_EOF = 14,
  EMR_SETPIXELV = 15,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ARC = 45,
  EMR_PIE = 47,
  EMR_LINETO = 54,
  EMR_SELECTCLIPRGN = 67,
  EMR_FILLRGN = 71,
  EMR_BITBLT = 76,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
};

// The top bit marks a handle as a stock object of the system, which needs no create record and
// must not be deleted. Handles from NewHandle count up from 1 and so stay clear of it.
constexpr std::uint32_t kStockObject = 0x80000000;
constexpr std::uint32_t kNullBrush = kStockObject | 5;
constexpr std::uint32_t kWhiteBrush = kStockObject | 0;
constexpr std::uint32_t kBlackPen = kStockObject | 7;
constexpr std::uint32_t kNullPen = kStockObject | 8;
constexpr std::uint32_t kSystemFont = kStockObject | 13;

// Ternary raster operation codes as the block transfer records store them. The first two need no
// source bitmap; the last two combine a source with the destination.
constexpr std::uint32_t kPatCopy = 0x00F00021;
constexpr std::uint32_t kDstInvert = 0x00550009;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kSrcAnd = 0x008800C6;

// The reference device: a 1920 x 1080 screen of 96 dots per inch.
constexpr int kDeviceWidth = 1920;
constexpr int kDeviceHeight = 1080;
// 1920 pixels at 96 per inch are 20 inches, or 508 mm. The height, 11.25 inches, is 285.75 mm and
// is rounded to 286.
constexpr int kDeviceWidthMm = 508;
constexpr int kDeviceHeightMm = 286;
// Hundredths of a millimetre per pixel at 96 dpi, as a fraction.
constexpr int kFrameUnitsPerInch = 2540;
constexpr int kDotsPerInch = 96;

// Must equal the length of the header record that GetBytes builds, because the total file size is
// computed from it before that record is finished. Adding a header field means changing this too.
constexpr std::size_t kHeaderSize = 108;

// One record under construction: little-endian fields, padded to 4 bytes.
class CRecord {
 public:
  // The second field is a placeholder for the record's length, which Finish overwrites once all
  // fields are in.
  explicit CRecord(std::uint32_t nType) { U32(nType).U32(0); }

  // Writes the lowest byte first by shifting, so the result does not depend on the host's byte
  // order: 0x00010000 becomes 00 00 01 00.
  CRecord& U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return *this;
  }
  CRecord& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
  // Copies the bit pattern of the float instead of converting its value; memcpy does this without
  // breaking the aliasing rules.
  CRecord& F32(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return U32(bits);
  }
  CRecord& U16(std::uint16_t value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
  }
  CRecord& U8(std::uint8_t value) {
    m_bytes.push_back(value);
    return *this;
  }
  CRecord& Rect(int l, int t, int r, int b) { return I32(l).I32(t).I32(r).I32(b); }
  CRecord& Bytes(const std::uint8_t* p, std::size_t n) {
    m_bytes.insert(m_bytes.end(), p, p + n);
    return *this;
  }
  CRecord& Pad() {
    while (m_bytes.size() % 4 != 0) {
      m_bytes.push_back(0);
    }
    return *this;
  }
  std::size_t Size() const { return m_bytes.size(); }

  // The record with its size filled in.
  std::vector<std::uint8_t>& Finish() {
    // Padding has to come before the size is taken, since the stored length includes it. Bytes 4
    // to 7 are the placeholder left by the constructor. The returned reference is to the record's
    // own buffer, so it must be copied before the record goes out of scope.
    Pad();
    const auto n = static_cast<std::uint32_t>(m_bytes.size());
    for (int i = 0; i < 4; ++i) {
      m_bytes[4 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    }
    return m_bytes;
  }

 private:
  std::vector<std::uint8_t> m_bytes;
};

// Maps to the format's pen style numbers. Solid leaves the switch and gets 0, as would a value
// without a case.
std::uint32_t PenStyle(EPenStyle e) {
  switch (e) {
    case EPenStyle::Dash:
      return 1;
    case EPenStyle::Dot:
      return 2;
    case EPenStyle::DashDot:
      return 3;
    case EPenStyle::DashDotDot:
      return 4;
    case EPenStyle::Null:
      return 5;
    case EPenStyle::Solid:
      break;
  }
  return 0;
}

std::uint32_t HatchStyle(EHatchStyle e) {
  switch (e) {
    case EHatchStyle::Vertical:
      return 1;
    case EHatchStyle::ForwardDiagonal:
      return 2;
    case EHatchStyle::BackwardDiagonal:
      return 3;
    case EHatchStyle::Cross:
      return 4;
    case EHatchStyle::DiagonalCross:
      return 5;
    case EHatchStyle::Horizontal:
      break;
  }
  return 0;
}

bool SamePen(const SPen& a, const SPen& b) {
  return a.eStyle == b.eStyle && a.nWidth == b.nWidth && a.color == b.color;
}

// Compares just what affects the output: two null brushes are equal whatever their colours, and
// two solid ones whatever their hatch. This spares needless create and select records.
bool SameBrush(const SBrush& a, const SBrush& b) {
  if (a.eKind != b.eKind) {
    return false;
  }
  return a.eKind == EBrushKind::Null || (a.color == b.color && (a.eKind == EBrushKind::Solid || a.eHatch == b.eHatch));
}

// The smallest rectangle (inclusive) holding the points.
void PointBounds(const std::vector<SDrawPoint>& points, int& l, int& t, int& r, int& b) {
  // An empty list gives a box of zeros, so the outputs are set on every path.
  l = t = r = b = 0;
  if (points.empty()) {
    return;
  }
  l = r = points[0].x;
  t = b = points[0].y;
  for (const SDrawPoint& p : points) {
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    t = std::min(t, p.y);
    b = std::max(b, p.y);
  }
}

// One object the picture has created and selected.
struct SSelected {
  std::uint32_t nHandle = 0;
  bool bStock = true;
};

class CEmfTarget final : public IDrawTarget {
 public:
  // Sizes below 1 are raised to 1, so the header's inclusive bounds cannot end before they start.
  // The fill mode is written at once so that the picture agrees with the initial value of
  // m_eFillMode, which unlike the other remembered state has no "not yet written" value.
  CEmfTarget(int nWidth, int nHeight) : m_nWidth(std::max(1, nWidth)), m_nHeight(std::max(1, nHeight)) {
    CRecord fill(EMR_SETPOLYFILLMODE);
    fill.U32(1);  // alternate
    Add(fill);
  }

  // Leaves m_records untouched, so it can be called repeatedly and drawing can go on between
  // calls. The header comes first in the file but is built last, because it holds the totals of
  // everything after it.
  std::vector<std::uint8_t> GetBytes() const {
    CRecord eof(EMR_EOF);
    // No palette entries, the offset where they would start, and the record's length repeated in
    // its last field: 8 bytes of type and size plus three fields of 4 make 20.
    eof.U32(0).U32(16).U32(20);
    std::vector<std::uint8_t> tail = eof.Finish();
    const std::size_t nBytes = kHeaderSize + m_records.size() + tail.size();
    CRecord header(EMR_HEADER);
    // The bounds are in pixels and include their last row and column; the frame below is in
    // hundredths of a millimetre. For a width of 960 the bounds end at 959 and the frame at 960 *
    // 2540 / 96 = 25400. The integer division drops any fraction.
    header.Rect(0, 0, m_nWidth - 1, m_nHeight - 1);
    header.Rect(0, 0, m_nWidth * kFrameUnitsPerInch / kDotsPerInch, m_nHeight * kFrameUnitsPerInch / kDotsPerInch);
    header.U32(0x464D4520);  // " EMF"
    header.U32(0x00010000);
    header.U32(static_cast<std::uint32_t>(nBytes));
    // The header and the end record are not in m_nRecords, hence the 2.
    header.U32(static_cast<std::uint32_t>(m_nRecords + 2));
    // The handle count includes index 0, which the format reserves for the metafile itself. The
    // vector does not shrink when objects are deleted, so its size is the largest number of
    // handles in use at one time.
    header.U16(static_cast<std::uint16_t>(m_handlesInUse.size() + 1)).U16(0);
    header.U32(0).U32(0);  // no description
    header.U32(0);         // no palette
    header.I32(kDeviceWidth).I32(kDeviceHeight);
    header.I32(kDeviceWidthMm).I32(kDeviceHeightMm);
    header.U32(0).U32(0).U32(0);  // no pixel format, no OpenGL
    // The device size once more, in micrometres, for readers that want more precision than whole
    // millimetres.
    header.I32(kDeviceWidthMm * 1000).I32(kDeviceHeightMm * 1000);
    std::vector<std::uint8_t> bytes = header.Finish();
    bytes.insert(bytes.end(), m_records.begin(), m_records.end());
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  }

  void Line(SDrawPoint from, SDrawPoint to, const SDrawState& state) override {
    UsePen(state.pen);
    MoveTo(from);
    CRecord line(EMR_LINETO);
    line.I32(to.x).I32(to.y);
    Add(line);
    // The line record leaves the reader's current position at its end point. Remembering it lets
    // MoveTo skip its record when the next line starts there, as in a chain of connected lines.
    m_current = to;
  }

  void Polyline(const std::vector<SDrawPoint>& points, const SDrawState& state) override {
    if (points.size() < 2) {
      return;
    }
    UsePen(state.pen);
    Points(EMR_POLYLINE, points);
  }

  void Polygon(const std::vector<SDrawPoint>& points, const SDrawState& state) override {
    if (points.size() < 3) {
      return;
    }
    UsePen(state.pen);
    UseBrush(state.brush);
    UseBackground(state);
    // Fill mode matters for polygons alone here, so the other shapes do not update it.
    UseFillMode(state.ePolyFillMode);
    Points(EMR_POLYGON, points);
  }

  void Pie(const SPixelRect& rect, SDrawPoint start, SDrawPoint end, const SDrawState& state) override {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
      return;
    }
    // The brush is chosen here and not in Radial, because an arc shares that method but has no
    // interior to fill.
    UseBrush(state.brush);
    Radial(EMR_PIE, rect, start, end, state);
  }

  void Arc(const SPixelRect& rect, SDrawPoint start, SDrawPoint end, const SDrawState& state) override {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
      return;
    }
    Radial(EMR_ARC, rect, start, end, state);
  }

  // The region as its rectangles, which a reader fills as they are.
  void FillRegion(const CDrawRegion& region, const SBrush& brush, const SDrawState& state) override {
    const std::vector<SPixelRect> rects = region.GetRects();
    if (brush.eKind == EBrushKind::Null || rects.empty()) {
      return;
    }
    // The brush is named by its handle; the selected one stays selected.
    UseBrush(brush);
    UseBackground(state);
    // The region's box is written twice in two forms: the record's bounds include the last row and
    // column, while the region data and its rectangles keep right and bottom exclusive.
    const SPixelRect bounds = region.GetBounds();
    constexpr std::uint32_t kRegionHeaderSize = 32;
    // Four 32-bit coordinates for each rectangle. Three rectangles take 48 bytes, and with the
    // 32-byte region header the region data is 80 bytes long.
    const auto nRectBytes = static_cast<std::uint32_t>(rects.size() * 16);
    CRecord record(EMR_FILLRGN);
    record.Rect(bounds.nLeft, bounds.nTop, bounds.nRight - 1, bounds.nBottom - 1);
    // UseBrush has just made the slot hold this brush's handle, whether it was created now or was
    // already selected. Null brushes have returned above, so it is a created object and not a
    // stock one.
    record.U32(kRegionHeaderSize + nRectBytes).U32(m_brushSlot.nHandle);
    record.U32(kRegionHeaderSize).U32(1).U32(static_cast<std::uint32_t>(rects.size())).U32(nRectBytes);
    record.Rect(bounds.nLeft, bounds.nTop, bounds.nRight, bounds.nBottom);
    for (const SPixelRect& r : rects) {
      record.Rect(r.nLeft, r.nTop, r.nRight, r.nBottom);
    }
    Add(record);
  }

  // Writes a record on each call, even for an unchanged origin. It affects the records after it;
  // coordinates are stored as given and shifted by the reader.
  void SetOrigin(SDrawPoint origin) override {
    CRecord record(EMR_SETVIEWPORTORGEX);
    record.I32(origin.x).I32(origin.y);
    Add(record);
  }

  void Rectangle(const SPixelRect& rect, const SDrawState& state) override { Box(EMR_RECTANGLE, rect, state); }

  void Ellipse(const SPixelRect& rect, const SDrawState& state) override { Box(EMR_ELLIPSE, rect, state); }

  void FillRect(const SPixelRect& rect, const SBrush& brush, const SDrawState& state) override {
    if (brush.eKind == EBrushKind::Null || rect.Width() <= 0 || rect.Height() <= 0) {
      return;
    }
    UseBrush(brush);
    UseBackground(state);
    // The pattern copy paints with the selected brush, so UseBrush has to come first. No pen is
    // involved, and the rectangle gets no outline.
    BitBlt(rect, kPatCopy);
  }

  void SetPixel(int x, int y, ColorRef color) override {
    CRecord pixel(EMR_SETPIXELV);
    pixel.I32(x).I32(y).U32(color);
    Add(pixel);
  }

  // Complementing the destination uses neither brush nor pen, so no state is written. Doing it
  // twice restores the pixels.
  void InvertRect(const SPixelRect& rect) override {
    if (rect.Width() > 0 && rect.Height() > 0) {
      BitBlt(rect, kDstInvert);
    }
  }

  void Text(int x, int y, const std::string& utf8Text, const SDrawState& state) override {
    // Bytes that are not UTF-8 become replacement characters.
    const std::u16string text = QString::fromUtf8(utf8Text.data(), static_cast<int>(utf8Text.size())).toStdU16String();
    UseFont(state.font);
    UseBackground(state);
    // An empty optional means the picture has not received a text colour yet, so the first text
    // writes one whatever its value. The alignment below works the same way.
    if (!m_textColor || *m_textColor != state.textColor) {
      CRecord color(EMR_SETTEXTCOLOR);
      color.U32(state.textColor);
      Add(color);
      m_textColor = state.textColor;
    }
    if (!m_nTextAlign || *m_nTextAlign != state.nTextAlign) {
      CRecord align(EMR_SETTEXTALIGN);
      align.U32(state.nTextAlign);
      Add(align);
      m_nTextAlign = state.nTextAlign;
    }
    // Each character's advance, so that a reader places the characters as
    // they were measured here.
    const QFontMetrics metrics(ToQFont(state.font));
    const QString qText = QString::fromStdU16String(text);
    // One entry for each UTF-16 unit, as the record requires, not for each visible character. A
    // surrogate pair puts its whole advance on the first unit and leaves 0 on the second: a letter
    // 7 wide followed by a pair 12 wide gives 7, 12, 0.
    std::vector<std::int32_t> advances(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!QChar::isLowSurrogate(text[i])) {
        const int n = QChar::isHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
        advances[i] = metrics.horizontalAdvance(qText.mid(static_cast<int>(i), n));
      }
    }
    const int nWidth = metrics.horizontalAdvance(qText);
    constexpr std::uint32_t kTextOffset = 76;
    const auto nChars = static_cast<std::uint32_t>(text.size());
    // The advances follow the text, rounded up to a multiple of 4. Three characters take 6 bytes,
    // rounded to 8, so the advances start at 76 + 8 = 84. The Pad call after the characters must
    // produce the same gap, or the offset would point to the wrong place.
    const std::uint32_t nDxOffset = kTextOffset + ((nChars * 2 + 3) / 4) * 4;
    CRecord record(EMR_EXTTEXTOUTW);
    // A generous box reaching the full width and height to both sides of the reference point, so
    // that level text fits whether it is aligned left, right or centred.
    record.Rect(x - nWidth, y - metrics.height(), x + nWidth, y + metrics.height());
    record.U32(1);  // compatible graphics mode
    record.F32(static_cast<float>(kFrameUnitsPerInch) / kDotsPerInch);
    record.F32(static_cast<float>(kFrameUnitsPerInch) / kDotsPerInch);
    record.I32(x).I32(y).U32(nChars).U32(kTextOffset).U32(0);
    // An empty rectangle, as the options field before it asks for neither clipping nor an opaque
    // box.
    record.Rect(0, 0, -1, -1);
    record.U32(nDxOffset);
    for (char16_t c : text) {
      record.U16(static_cast<std::uint16_t>(c));
    }
    record.Pad();
    for (std::int32_t dx : advances) {
      record.I32(dx);
    }
    Add(record);
  }

  void Image(const SPixelRect& destination, const QImage& image, const SPixelRect& source,
             ERasterOperation eOperation) override {
    // This format stores 4 bytes a pixel, which matches the 32-bit bitmap written below and makes
    // each row a multiple of 4 bytes, so rows need no padding.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const int w = pixels.width();
    const int h = pixels.height();
    constexpr std::uint32_t kInfoOffset = 80;
    constexpr std::uint32_t kInfoSize = 40;
    const auto nBits = static_cast<std::uint32_t>(w) * static_cast<std::uint32_t>(h) * 4;
    CRecord record(EMR_STRETCHDIBITS);
    record.Rect(destination.nLeft, destination.nTop, destination.nRight - 1, destination.nBottom - 1);
    record.I32(destination.nLeft).I32(destination.nTop);
    // The bitmap is stored bottom-up, so the source's vertical position is measured from the
    // bottom edge. In an image 100 high, source rows 10 to 30 start at 100 - 30 = 70.
    record.I32(source.nLeft).I32(h - source.nBottom).I32(source.Width()).I32(source.Height());
    record.U32(kInfoOffset).U32(kInfoSize).U32(kInfoOffset + kInfoSize).U32(nBits);
    record.U32(0);  // the colours are in the pixels
    record.U32(eOperation == ERasterOperation::And ? kSrcAnd : kSrcCopy);
    record.I32(destination.Width()).I32(destination.Height());
    // The bitmap's header: 32 bits a pixel, rows from the bottom up.
    record.U32(kInfoSize).I32(w).I32(h).U16(1).U16(32).U32(0).U32(nBits).I32(3780).I32(3780).U32(0).U32(0);
    // The whole image is written even when the source is part of it; the reader cuts out the part.
    // Rows go out last to first to match the positive height in the bitmap header. Each is fetched
    // by scan line, so the image's own row stride does not matter.
    for (int row = h - 1; row >= 0; --row) {
      record.Bytes(pixels.constScanLine(row), static_cast<std::size_t>(w) * 4);
    }
    Add(record);
  }

  void IntersectClipRect(const SPixelRect& rect) override {
    CRecord clip(EMR_INTERSECTCLIPRECT);
    // Right and bottom go out unreduced, unlike in the drawing records, because this record treats
    // them as exclusive. Successive clips narrow each other, as the reader intersects each with
    // the current one.
    clip.Rect(rect.nLeft, rect.nTop, rect.nRight, rect.nBottom);
    Add(clip);
  }

  void RemoveClip() override {
    CRecord clip(EMR_SELECTCLIPRGN);
    clip.U32(0).U32(5);  // no region, copied: the whole picture again
    Add(clip);
  }

 private:
  // The single way into m_records, which keeps the record count in step with the bytes. It
  // finishes the record itself, so callers pass it unfinished.
  void Add(CRecord& record) {
    const std::vector<std::uint8_t>& bytes = record.Finish();
    m_records.insert(m_records.end(), bytes.begin(), bytes.end());
    ++m_nRecords;
  }

  // Gives the lowest free handle, one more than its index because handle 0 is reserved. With
  // entries 1 and 3 taken it returns 2. Reuse keeps the table small: if just pens change, they
  // alternate between 1 and 2, as the new pen is created while the old one still holds its handle.
  std::uint32_t NewHandle() {
    for (std::size_t i = 0; i < m_handlesInUse.size(); ++i) {
      if (!m_handlesInUse[i]) {
        m_handlesInUse[i] = true;
        return static_cast<std::uint32_t>(i + 1);
      }
    }
    m_handlesInUse.push_back(true);
    return static_cast<std::uint32_t>(m_handlesInUse.size());
  }

  // Selects the new object and deletes the one it replaces.
  void Select(SSelected& slot, std::uint32_t nHandle, bool bStock) {
    CRecord select(EMR_SELECTOBJECT);
    select.U32(nHandle);
    Add(select);
    // The old object is deleted after the new one is selected, since an object must not be deleted
    // while a device context has it selected. Stock objects are left alone. The slot is
    // overwritten last because the old handle is needed until then.
    if (!slot.bStock) {
      CRecord erase(EMR_DELETEOBJECT);
      erase.U32(slot.nHandle);
      Add(erase);
      m_handlesInUse[slot.nHandle - 1] = false;
    }
    slot = {nHandle, bStock};
  }

  void UsePen(const SPen& pen) {
    if (m_pen && SamePen(*m_pen, pen)) {
      return;
    }
    m_pen = pen;
    // The null pen is a stock object, so nothing is created and no handle is taken.
    if (pen.eStyle == EPenStyle::Null) {
      Select(m_penSlot, kNullPen, true);
      return;
    }
    const std::uint32_t nHandle = NewHandle();
    CRecord create(EMR_CREATEPEN);
    // The pen's width is stored as a point of which just x counts, hence the 0 after it.
    create.U32(nHandle).U32(PenStyle(pen.eStyle)).I32(pen.nWidth).I32(0).U32(pen.color);
    Add(create);
    Select(m_penSlot, nHandle, false);
  }

  void UseBrush(const SBrush& brush) {
    if (m_brush && SameBrush(*m_brush, brush)) {
      return;
    }
    m_brush = brush;
    if (brush.eKind == EBrushKind::Null) {
      Select(m_brushSlot, kNullBrush, true);
      return;
    }
    const std::uint32_t nHandle = NewHandle();
    CRecord create(EMR_CREATEBRUSHINDIRECT);
    // Style 2 is hatched and 0 is solid. The hatch field is written either way, but a reader
    // ignores it for a solid brush.
    create.U32(nHandle).U32(brush.eKind == EBrushKind::Hatch ? 2 : 0).U32(brush.color).U32(HatchStyle(brush.eHatch));
    Add(create);
    Select(m_brushSlot, nHandle, false);
  }

  void UseFont(const SFont& font) {
    if (m_font && *m_font == font) {
      return;
    }
    m_font = font;
    // An empty face name falls back to the program's own font. The name is cut to 31 units because
    // the field holds 32 and must end in a zero; the loop below fills the rest with zeros.
    std::u16string face = QString::fromStdString(font.strFace.empty() ? kProgramFontFace : font.strFace).toStdU16String();
    face.resize(std::min<std::size_t>(face.size(), 31));
    const std::uint32_t nHandle = NewHandle();
    CRecord create(EMR_EXTCREATEFONTINDIRECTW);
    create.U32(nHandle);
    // A width of 0 lets the reader choose one to suit the height. The angle is written twice, for
    // the line of text and for its characters, which have to agree in the compatible graphics mode
    // that Text asks for.
    create.I32(font.nHeight).I32(0).I32(font.nEscapement).I32(font.nEscapement).I32(font.bBold ? 700 : 400);
    create.U8(font.bItalic ? 1 : 0).U8(font.bUnderline ? 1 : 0).U8(0).U8(1);  // default character set
    create.U8(0).U8(0).U8(0).U8(0x20);                                       // swiss family
    for (std::size_t i = 0; i < 32; ++i) {
      create.U16(i < face.size() ? static_cast<std::uint16_t>(face[i]) : 0);
    }
    Add(create);
    Select(m_fontSlot, nHandle, false);
  }

  // Mode and colour are tracked separately, so a change in one does not write the other. The
  // colour is written even in transparent mode.
  void UseBackground(const SDrawState& state) {
    if (!m_eBkMode || *m_eBkMode != state.eBkMode) {
      CRecord mode(EMR_SETBKMODE);
      mode.U32(state.eBkMode == EBackgroundMode::Transparent ? 1 : 2);
      Add(mode);
      m_eBkMode = state.eBkMode;
    }
    if (!m_bkColor || *m_bkColor != state.bkColor) {
      CRecord color(EMR_SETBKCOLOR);
      color.U32(state.bkColor);
      Add(color);
      m_bkColor = state.bkColor;
    }
  }

  void UseFillMode(EPolyFillMode eMode) {
    if (m_eFillMode != eMode) {
      CRecord mode(EMR_SETPOLYFILLMODE);
      mode.U32(eMode == EPolyFillMode::Winding ? 2 : 1);
      Add(mode);
      m_eFillMode = eMode;
    }
  }

  // A pie or arc: the box's pixels and the two radial points.
  void Radial(std::uint32_t nType, const SPixelRect& rect, SDrawPoint start, SDrawPoint end, const SDrawState& state) {
    UsePen(state.pen);
    UseBackground(state);
    CRecord record(nType);
    record.Rect(rect.nLeft, rect.nTop, rect.nRight - 1, rect.nBottom - 1);
    record.I32(start.x).I32(start.y).I32(end.x).I32(end.y);
    Add(record);
  }

  void MoveTo(SDrawPoint p) {
    // At the start no position is known, so the first line writes a move even from (0, 0).
    if (m_current && m_current->x == p.x && m_current->y == p.y) {
      return;
    }
    CRecord move(EMR_MOVETOEX);
    move.I32(p.x).I32(p.y);
    Add(move);
    m_current = p;
  }

  // Leaves m_current alone, because polyline and polygon records neither use nor change the
  // current position.
  void Points(std::uint32_t nType, const std::vector<SDrawPoint>& points) {
    int l, t, r, b;
    PointBounds(points, l, t, r, b);
    CRecord record(nType);
    record.Rect(l, t, r, b).U32(static_cast<std::uint32_t>(points.size()));
    for (const SDrawPoint& p : points) {
      record.I32(p.x).I32(p.y);
    }
    Add(record);
  }

  // A rectangle or ellipse of the pixels the context's rectangle covers.
  void Box(std::uint32_t nType, const SPixelRect& rect, const SDrawState& state) {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
      return;
    }
    UsePen(state.pen);
    UseBrush(state.brush);
    UseBackground(state);
    CRecord record(nType);
    // The record's box includes its right and bottom edges, while the context's rectangle excludes
    // them: 0 to 10 becomes 0 to 9. The size check above keeps the box from ending before it
    // starts.
    record.Rect(rect.nLeft, rect.nTop, rect.nRight - 1, rect.nBottom - 1);
    Add(record);
  }

  // A block transfer without a source: the brush's pattern or the
  // destination's complement.
  void BitBlt(const SPixelRect& rect, std::uint32_t nOperation) {
    CRecord record(EMR_BITBLT);
    record.Rect(rect.nLeft, rect.nTop, rect.nRight - 1, rect.nBottom - 1);
    record.I32(rect.nLeft).I32(rect.nTop).I32(rect.Width()).I32(rect.Height());
    record.U32(nOperation);
    record.I32(0).I32(0);
    record.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0);  // identity transform
    record.U32(0).U32(0);                              // background colour and usage of a source
    record.U32(0).U32(0).U32(0).U32(0);                // no source bitmap
    Add(record);
  }

  int m_nWidth;
  int m_nHeight;
  std::vector<std::uint8_t> m_records;
  std::size_t m_nRecords = 0;
  // Entry i stands for handle i + 1 and is true while that object exists in the picture.
  std::vector<bool> m_handlesInUse;
  // What the picture has selected so far: the stock objects of a new
  // context until the first drawing wants its own.
  SSelected m_penSlot{kBlackPen, true};
  SSelected m_brushSlot{kWhiteBrush, true};
  SSelected m_fontSlot{kSystemFont, true};
  // The values last written, empty until the first use. That is why the first pen, brush or font
  // is created even if it looks like the stock object in its slot.
  std::optional<SPen> m_pen;
  std::optional<SBrush> m_brush;
  std::optional<SFont> m_font;
  std::optional<ColorRef> m_textColor;
  std::optional<ColorRef> m_bkColor;
  std::optional<EBackgroundMode> m_eBkMode;
  std::optional<unsigned> m_nTextAlign;
  std::optional<SDrawPoint> m_current;
  EPolyFillMode m_eFillMode = EPolyFillMode::Alternate;
};

}  // namespace

CEmfDC::CEmfDC(int nWidth, int nHeight) : CDrawContext(std::make_unique<CEmfTarget>(nWidth, nHeight)) {}

CEmfDC::~CEmfDC() = default;

// The cast is unchecked and relies on the constructor having given the base a CEmfTarget. Giving
// this class another kind of target would break it.
std::vector<std::uint8_t> CEmfDC::GetBytes() { return static_cast<CEmfTarget&>(GetTarget()).GetBytes(); }

bool CEmfDC::Save(const std::string& path) {
  // The picture is completed in memory before the replacement is opened, and a replacement that
  // did not open returns before anything is written.
  const std::vector<std::uint8_t> bytes = GetBytes();
  CFileReplacement replacement(path);
  if (!replacement.IsOpen()) {
    return false;
  }
  replacement.GetStream().write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return replacement.Commit();
}

}  // namespace platform
