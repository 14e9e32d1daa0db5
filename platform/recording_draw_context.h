#pragma once
// A drawing context that draws nothing and keeps every call with the state
// it was made in: which texts stand where, in which font and alignment,
// which lines and shapes in which pen and brush. Tests of drawing code read
// the record; text is measured as on every other target.

#include <string>
#include <vector>

#include "platform/draw_target.h"

namespace platform {

struct SDrawRecord {
  enum class EKind { Line, Polyline, Polygon, Rectangle, Ellipse, FillRect, SetPixel, InvertRect, Text, Image, ClipRect,
                     RemoveClip, Pie, Arc, FillRegion, Origin };

  EKind eKind = EKind::Line;
  // Lines: from and to; polylines and polygons: their points; text and
  // pixels: the reference point; pies and arcs: the start and end points;
  // an origin: the new origin.
  std::vector<SDrawPoint> points;
  // Shapes, fills, images (the destination), clip rectangles and a
  // region's bounds.
  SPixelRect rect;
  // The pixels a region fill covers.
  std::vector<SPixelRect> regionRects;
  std::string text;
  // The context's state at the call; a fill's brush and a pixel's colour
  // (as a solid brush) stand in its brush.
  SDrawState state;
  ERasterOperation eOperation = ERasterOperation::Copy;
};

class CRecordingDC : public CDrawContext {
 public:
  CRecordingDC();
  ~CRecordingDC() override;

  const std::vector<SDrawRecord>& GetRecords() const;
  // The text records, in drawing order.
  std::vector<SDrawRecord> GetTexts() const;
  void Clear();

 private:
  std::vector<SDrawRecord>* m_pRecords;
};

}  // namespace platform
