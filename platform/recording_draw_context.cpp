/*
 * Turns each drawing call into one SDrawRecord appended to a vector, so a drawing sequence can be
 * read back as data. The target owns that vector, the context base class is handed the target, and
 * CRecordingDC keeps a pointer straight to the vector for reading and clearing. Every override
 * goes through Add, which stores the kind and the state, and then fills in the fields its shape
 * needs. Records stand in call order, with clip and origin changes between the shapes.
 */
#include "platform/recording_draw_context.h"

#include <QImage>

namespace platform {
namespace {

class CRecordingTarget final : public IDrawTarget {
 public:
  std::vector<SDrawRecord> m_records;

  void Line(SDrawPoint from, SDrawPoint to, const SDrawState& state) override {
    Add(SDrawRecord::EKind::Line, state).points = {from, to};
  }
  void Polyline(const std::vector<SDrawPoint>& points, const SDrawState& state) override {
    Add(SDrawRecord::EKind::Polyline, state).points = points;
  }
  void Polygon(const std::vector<SDrawPoint>& points, const SDrawState& state) override {
    Add(SDrawRecord::EKind::Polygon, state).points = points;
  }
  void Pie(const SPixelRect& rect, SDrawPoint start, SDrawPoint end, const SDrawState& state) override {
    SDrawRecord& record = Add(SDrawRecord::EKind::Pie, state);
    record.rect = rect;
    record.points = {start, end};
  }
  void Arc(const SPixelRect& rect, SDrawPoint start, SDrawPoint end, const SDrawState& state) override {
    SDrawRecord& record = Add(SDrawRecord::EKind::Arc, state);
    record.rect = rect;
    record.points = {start, end};
  }
  void FillRegion(const CDrawRegion& region, const SBrush& brush, const SDrawState& state) override {
    // Add copies the whole state first, so the brush passed as an argument must be written
    // afterwards, or the copy would replace it.
    SDrawRecord& record = Add(SDrawRecord::EKind::FillRegion, state);
    record.rect = region.GetBounds();
    record.regionRects = region.GetRects();
    record.state.brush = brush;
  }
  void SetOrigin(SDrawPoint origin) override { Add(SDrawRecord::EKind::Origin, {}).points = {origin}; }
  void Rectangle(const SPixelRect& rect, const SDrawState& state) override {
    Add(SDrawRecord::EKind::Rectangle, state).rect = rect;
  }
  void Ellipse(const SPixelRect& rect, const SDrawState& state) override {
    Add(SDrawRecord::EKind::Ellipse, state).rect = rect;
  }
  void FillRect(const SPixelRect& rect, const SBrush& brush, const SDrawState& state) override {
    SDrawRecord& record = Add(SDrawRecord::EKind::FillRect, state);
    record.rect = rect;
    record.state.brush = brush;
  }
  void SetPixel(int x, int y, ColorRef color) override {
    // No state comes with this call, so all but the brush keeps SDrawState's defaults.
    SDrawRecord& record = Add(SDrawRecord::EKind::SetPixel, {});
    record.points = {{x, y}};
    record.state.brush = SBrush::Solid(color);
  }
  void InvertRect(const SPixelRect& rect) override { Add(SDrawRecord::EKind::InvertRect, {}).rect = rect; }
  void Text(int x, int y, const std::string& utf8Text, const SDrawState& state) override {
    SDrawRecord& record = Add(SDrawRecord::EKind::Text, state);
    record.points = {{x, y}};
    record.text = utf8Text;
  }
  void Image(const SPixelRect& destination, const QImage&, const SPixelRect&, ERasterOperation eOperation) override {
    // Only the destination and the operation are kept; the picture and its source rectangle leave
    // no trace in the record.
    SDrawRecord& record = Add(SDrawRecord::EKind::Image, {});
    record.rect = destination;
    record.eOperation = eOperation;
  }
  void IntersectClipRect(const SPixelRect& rect) override { Add(SDrawRecord::EKind::ClipRect, {}).rect = rect; }
  void RemoveClip() override { Add(SDrawRecord::EKind::RemoveClip, {}); }

 private:
  // The returned reference points into the vector and lasts only until the next Add may reallocate
  // it, so callers fill the record at once.
  SDrawRecord& Add(SDrawRecord::EKind eKind, const SDrawState& state) {
    SDrawRecord& record = m_records.emplace_back();
    record.eKind = eKind;
    record.state = state;
    return record;
  }
};

}  // namespace

// The cast holds because the base was given a CRecordingTarget just before. The pointer lives as
// long as that target.
CRecordingDC::CRecordingDC()
    : CDrawContext(std::make_unique<CRecordingTarget>()),
      m_pRecords(&static_cast<CRecordingTarget&>(GetTarget()).m_records) {}

CRecordingDC::~CRecordingDC() = default;

const std::vector<SDrawRecord>& CRecordingDC::GetRecords() const { return *m_pRecords; }

// Returns copies, which outlive Clear; the reference from GetRecords shows the emptied vector
// instead.
std::vector<SDrawRecord> CRecordingDC::GetTexts() const {
  std::vector<SDrawRecord> texts;
  for (const SDrawRecord& record : *m_pRecords) {
    if (record.eKind == SDrawRecord::EKind::Text) {
      texts.push_back(record);
    }
  }
  return texts;
}

void CRecordingDC::Clear() { m_pRecords->clear(); }

}  // namespace platform
