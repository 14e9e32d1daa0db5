#pragma once
// A drawing that comes out the same paint after paint (a polar grid's
// dotted rings and spokes: the dashes are stroked pixel by pixel, at a
// cost far above copying their pixels) kept as a transparent image of its
// area and copied on while its key stays the same. The copy is the same
// pixels as drawing again only through a painter that maps one unit onto
// one device pixel with a whole-pixel shift, with the whole area on the
// surface and inside any clip; elsewhere (records, metafiles, a scaled
// print, an area the edge cuts) the drawing is made directly, as the
// targets expect.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/draw_context.h"

class QImage;

namespace plotting {

class CKeptDrawing {
 public:
  CKeptDrawing();
  CKeptDrawing(const CKeptDrawing&) = delete;
  CKeptDrawing& operator=(const CKeptDrawing&) = delete;
  ~CKeptDrawing();

  // What draw paints within the area (the context's units), which the key
  // must tell apart from every other drawing: the same key must mean the
  // same pixels at the same place in the area. Draw may draw only inside
  // the area, only opaque colours and without antialiasing.
  void Draw(platform::CDrawContext& dc, const platform::SPixelRect& area, const std::vector<std::int64_t>& key,
            const std::function<void(platform::CDrawContext&)>& draw);

  // Whether the last Draw copied the kept image (for the tests).
  bool WasCopied() const { return m_bCopied; }

 private:
  bool CanCopyOnto(platform::CDrawContext& dc, const platform::SPixelRect& area) const;

  std::vector<std::int64_t> m_aKey;
  std::unique_ptr<QImage> m_pImage;
  bool m_bCopied = false;
};

}  // namespace plotting
