/*
 * Reads the painter's current state and changes nothing.
 */
#include "plotting/pixel_exact_painter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace plotting {

bool IsPixelExactPainter(const QPainter& painter) {
  const QTransform& transform = painter.transform();
  const QPaintDevice* device = painter.device();
  // The type test admits only identity and pure shifts; a shift of 2.5 then fails the floor test.
  // The null test must come before devicePixelRatio.
  return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
         transform.dy() == std::floor(transform.dy()) && device != nullptr && device->devicePixelRatio() == 1.0 &&
         !painter.viewTransformEnabled() && !painter.testRenderHint(QPainter::Antialiasing) &&
         painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace plotting
