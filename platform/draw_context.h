#pragma once
// Drawing in the manner of the system the program's drawing code comes
// from, on Qt: a current pen, brush and font, text and background colours,
// integer coordinates where a rectangle's right and bottom edges lie just
// outside it, and no antialiasing, so that lines and fills land on whole
// pixels. It draws on a widget (inside its paint event), on any paint
// device, on an image of its own (CImageDC), into an enhanced metafile
// (emf_draw_context.h) or into a record that tests read
// (recording_draw_context.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_region.h"
#include "platform/pixel_rect.h"

class QFont;
class QImage;
class QPaintDevice;
class QPainter;

class QColor;

namespace platform {

// Red in the low byte, then green, then blue.
using ColorRef = std::uint32_t;
constexpr ColorRef MakeColorRef(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
inline constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);
ColorRef ToColorRef(const QColor& color);
constexpr int GetRed(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGreen(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBlue(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

struct SDrawPoint {
  int x = 0;
  int y = 0;
};

// A line from one point to another, its end point left unpainted.
struct SDrawLine {
  SDrawPoint from;
  SDrawPoint to;
};

struct SDrawSize {
  int cx = 0;
  int cy = 0;
};

enum class EPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct SPen {
  EPenStyle eStyle = EPenStyle::Solid;
  // 0 and 1 draw one pixel wide.
  int nWidth = 1;
  ColorRef color = 0;
};

enum class EBrushKind { Null, Solid, Hatch };
enum class EHatchStyle { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

struct SBrush {
  EBrushKind eKind = EBrushKind::Solid;
  ColorRef color = MakeColorRef(255, 255, 255);
  EHatchStyle eHatch = EHatchStyle::Horizontal;

  static SBrush Solid(ColorRef c) { return {EBrushKind::Solid, c, EHatchStyle::Horizontal}; }
  static SBrush Hatch(EHatchStyle eStyle, ColorRef c) { return {EBrushKind::Hatch, c, eStyle}; }
  static SBrush Null() { return {EBrushKind::Null, 0, EHatchStyle::Horizontal}; }
};

// The program's dialog face; drawn with DejaVu Sans, so text measures the
// same on every machine.
inline constexpr const char* kProgramFontFace = "MS Shell Dlg 2";

struct SFont {
  std::string strFace = kProgramFontFace;
  // Negative: the character height in pixels; positive: the cell height
  // (character plus internal leading); 0: the default size.
  int nHeight = -11;
  bool bBold = false;
  bool bItalic = false;
  bool bUnderline = false;
  // Counter-clockwise, in tenths of a degree.
  int nEscapement = 0;

  bool operator==(const SFont&) const = default;
};

// The font as Qt draws it (the program's face as DejaVu Sans, no
// antialiasing); the escapement is the drawer's to apply.
QFont ToQFont(const SFont& font);
// Width and height of one line of text in the font, as every target
// measures it (the layout passes measure without a surface).
SDrawSize MeasureText(const SFont& font, const std::string& utf8Text);

// Flags of DrawText.
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_VCENTER = 0x4;  // with DT_SINGLELINE only
inline constexpr unsigned DT_BOTTOM = 0x8;   // with DT_SINGLELINE only
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_CALCRECT = 0x400;

// Alignment of TextOut's reference point.
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

enum class EBackgroundMode { Transparent, Opaque };

// How copied image pixels combine with those under them.
enum class ERasterOperation { Copy, And };

class IDrawTarget;

class CDrawContext {
 public:
  // Draws on the device until destroyed; a widget only inside its paint
  // event.
  explicit CDrawContext(QPaintDevice& device);
  // Draws through a painter that someone else began.
  explicit CDrawContext(QPainter& painter);
  explicit CDrawContext(std::unique_ptr<IDrawTarget> pTarget);
  CDrawContext(const CDrawContext&) = delete;
  CDrawContext& operator=(const CDrawContext&) = delete;
  virtual ~CDrawContext();

  // For what this class does not offer; null when the context does not draw
  // through a painter (metafiles, records).
  QPainter* GetPainter();

  // Each returns what was selected before.
  SPen SelectPen(const SPen& pen);
  SBrush SelectBrush(const SBrush& brush);
  SFont SelectFont(const SFont& font);
  ColorRef SetTextColor(ColorRef color);
  // The colour behind opaque text and between hatch lines.
  ColorRef SetBkColor(ColorRef color);
  EBackgroundMode SetBkMode(EBackgroundMode eMode);
  unsigned SetTextAlign(unsigned nAlign);
  // How Polygon fills where edges cross; alternate at the start.
  EPolyFillMode SetPolyFillMode(EPolyFillMode eMode);
  // Where the point (0, 0) of later drawing lands on the surface (in
  // surface pixels); (0, 0) at the start. Clip rectangles are placed by the
  // origin of their call.
  SDrawPoint SetViewportOrg(int x, int y);
  SDrawPoint GetViewportOrg() const;

  // Later drawing stays inside the rectangle (and any earlier clip); none
  // removes the clip.
  void IntersectClipRect(const SPixelRect& rect);
  void RemoveClip();

  void MoveTo(int x, int y);
  // A line with the pen from the current position; it becomes the point.
  void LineTo(int x, int y);
  void Polyline(const std::vector<SDrawPoint>& points);
  // Each line as MoveTo and LineTo draw it, in one call to the surface; the
  // last line's end becomes the current position.
  void Lines(const std::vector<SDrawLine>& lines);
  void SetPixel(int x, int y, ColorRef color);

  // Outlined with the pen, filled with the brush; without a pen the filled
  // area is one pixel smaller to the right and bottom.
  void Rectangle(const SPixelRect& rect);
  void Ellipse(const SPixelRect& rect);
  // Filled by the polygon fill mode.
  void Polygon(const std::vector<SDrawPoint>& points);
  // The part of the ellipse inscribed in the rectangle between the rays
  // from its centre through the two points, counter-clockwise from start
  // to end: a slice outlined with the pen and filled with the brush, or an
  // arc drawn with the pen. Equal rays give the whole ellipse.
  void Pie(const SPixelRect& rect, SDrawPoint start, SDrawPoint end);
  void Arc(const SPixelRect& rect, SDrawPoint start, SDrawPoint end);
  // The region's pixels with the brush, without outline.
  void FillRegion(const CDrawRegion& region, const SBrush& brush);
  void FillRect(const SPixelRect& rect, const SBrush& brush);
  void FillSolidRect(const SPixelRect& rect, ColorRef color);
  // Every pixel's colour becomes its complement.
  void InvertRect(const SPixelRect& rect);
  // The whole image stretched onto the destination.
  void DrawImage(const SPixelRect& destination, const QImage& image, ERasterOperation eOperation);

  // Text at the reference point, aligned by SetTextAlign, turned by the
  // font's escapement.
  void TextOut(int x, int y, const std::string& utf8Text);
  // Text laid out in the rectangle by the DT_ flags; answers the height of
  // the text. With DT_CALCRECT it draws nothing and sets the rectangle's
  // right and bottom to the text's extent. Targets without a painter get
  // the text line by line (words wrapped at blanks) and are not clipped.
  int DrawText(const std::string& utf8Text, SPixelRect& rect, unsigned nFormat);
  // Width and height of one line of text in the current font.
  SDrawSize GetTextExtent(const std::string& utf8Text);

 protected:
  IDrawTarget& GetTarget();

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_pImpl;
};

// The image device context: a 32-bit RGB image of any size (at least
// 1 x 1), filled white, drawn into like any context.
class CImageDC : public CDrawContext {
 public:
  CImageDC(int nWidth, int nHeight);
  ~CImageDC() override;

  SDrawSize GetSize() const;
  // A copy of what is drawn so far.
  QImage GetImage() const;
  // The drawing itself, for reading pixels in place.
  const QImage& PeekImage() const;
  // The picture as a PNG file, complete or not at all (png_file.h).
  bool SavePng(const std::string& path) const;

 private:
  const QImage* const m_pImage;
};

}  // namespace platform
