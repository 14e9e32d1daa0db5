#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/profile_store.h"

namespace platform {

namespace {

// The number at the start of the piece, rounded half away from zero; 0 when
// it holds none.
int ReadPieceNumber(const std::string& piece) {
  const auto start = piece.find_first_of("+-.0123456789");
  if (start == std::string::npos) {
    return 0;
  }
  const char* pBegin = piece.c_str() + start;
  char* pEnd = nullptr;
  const double value = std::strtod(pBegin, &pEnd);
  if (pEnd == pBegin || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<int>::max()) {
    return 0;
  }
  return static_cast<int>(std::lround(value));
}

// Distance between two rectangles along one axis; 0 when they overlap.
long long Gap(int nLow1, int nHigh1, int nLow2, int nHigh2) {
  if (nHigh1 <= nLow2) {
    return static_cast<long long>(nLow2) - nHigh1;
  }
  if (nHigh2 <= nLow1) {
    return static_cast<long long>(nLow1) - nHigh2;
  }
  return 0;
}

bool Overlaps(const SPixelRect& a, const SPixelRect& b) {
  return a.nLeft < b.nRight && b.nLeft < a.nRight && a.nTop < b.nBottom && b.nTop < a.nBottom;
}

// Start of a span of the given length moved inside [low, high) as far as it
// fits; its start stays at low when it is longer.
int Clamp(int nStart, int nLength, int nLow, int nHigh) {
  return std::max(nLow, std::min(nStart, nHigh - nLength));
}

SPixelRect ToPlacementRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

std::string FormatPlacementRect(const SPixelRect& rect) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d %04d %04d %04d", rect.nLeft, rect.nTop, rect.nRight, rect.nBottom);
  return buffer;
}

std::optional<SPixelRect> ParsePlacementRect(const std::string& text) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == ' ') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  if (pieces.size() != 4) {
    return std::nullopt;
  }
  return SPixelRect{ReadPieceNumber(pieces[0]), ReadPieceNumber(pieces[1]), ReadPieceNumber(pieces[2]),
                        ReadPieceNumber(pieces[3])};
}

std::optional<SWindowPlacement> ReadWindowPlacement(const CProfileStore& store, const std::string& section,
                                                    const SPlacementForm& form) {
  const std::string text = store.ReadProfileString(section, "Rect", "");
  SWindowPlacement placement;
  if (text.empty()) {
    if (!form.rcMissing) {
      return std::nullopt;
    }
    placement.rcNormal = *form.rcMissing;
  } else {
    placement.rcNormal = ParsePlacementRect(text).value_or(form.rcMalformed);
  }
  placement.bMinimized = store.ReadProfileInt(section, form.szMinimizedEntry, 0) == 1;
  placement.bMaximized = store.ReadProfileInt(section, form.szMaximizedEntry, 0) == 1;
  return placement;
}

void WriteWindowPlacement(CProfileStore& store, const std::string& section, const SPlacementForm& form,
                          const SWindowPlacement& placement) {
  store.WriteProfileString(section, "Rect", FormatPlacementRect(placement.rcNormal));
  store.WriteProfileInt(section, form.szMinimizedEntry, placement.bMinimized ? 1 : 0);
  store.WriteProfileInt(section, form.szMaximizedEntry, placement.bMaximized ? 1 : 0);
}

SPixelRect MoveOntoScreens(const SPixelRect& rect, const std::vector<SPixelRect>& screens) {
  const SPixelRect* pNearest = nullptr;
  long long nNearest = 0;
  for (const SPixelRect& screen : screens) {
    if (Overlaps(rect, screen)) {
      return rect;
    }
    const long long dx = Gap(rect.nLeft, rect.nRight, screen.nLeft, screen.nRight);
    const long long dy = Gap(rect.nTop, rect.nBottom, screen.nTop, screen.nBottom);
    const long long nDistance = dx * dx + dy * dy;
    if (pNearest == nullptr || nDistance < nNearest) {
      pNearest = &screen;
      nNearest = nDistance;
    }
  }
  if (pNearest == nullptr) {
    return rect;
  }
  const int nLeft = Clamp(rect.nLeft, rect.Width(), pNearest->nLeft, pNearest->nRight);
  const int nTop = Clamp(rect.nTop, rect.Height(), pNearest->nTop, pNearest->nBottom);
  return {nLeft, nTop, nLeft + rect.Width(), nTop + rect.Height()};
}

std::vector<SPixelRect> GetScreenAreas() {
  std::vector<SPixelRect> areas;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return areas;
  }
  for (const QScreen* pScreen : QGuiApplication::screens()) {
    areas.push_back(ToPlacementRect(pScreen->availableGeometry()));
  }
  return areas;
}

SWindowPlacement CaptureWindowPlacement(const QWidget& window) {
  SWindowPlacement placement;
  const Qt::WindowStates state = window.windowState();
  const bool bNormal = !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  placement.rcNormal = ToPlacementRect(bNormal ? window.geometry() : window.normalGeometry());
  placement.bMinimized = state.testFlag(Qt::WindowMinimized);
  placement.bMaximized = state.testFlag(Qt::WindowMaximized);
  return placement;
}

void ApplyWindowPlacement(QWidget& window, const SWindowPlacement& placement) {
  SPixelRect rect = placement.rcNormal;
  const bool bFixedSize = window.minimumSize() == window.maximumSize();
  if (bFixedSize) {
    rect.nRight = rect.nLeft + window.width();
    rect.nBottom = rect.nTop + window.height();
  }
  rect = MoveOntoScreens(rect, GetScreenAreas());
  window.setGeometry(rect.nLeft, rect.nTop, rect.Width(), rect.Height());
  Qt::WindowStates state = Qt::WindowNoState;
  if (placement.bMinimized) {
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    state = Qt::WindowMinimized;
    if (placement.bMaximized) {
      state |= Qt::WindowMaximized;
    }
  } else if (placement.bMaximized) {
    state = Qt::WindowMaximized;
  }
  window.setWindowState(state);
}

bool RestoreWindowPlacement(QWidget& window, const CProfileStore& store, const std::string& section,
                            const SPlacementForm& form) {
  const std::optional<SWindowPlacement> placement = ReadWindowPlacement(store, section, form);
  if (!placement) {
    return false;
  }
  ApplyWindowPlacement(window, *placement);
  return true;
}

void SaveWindowPlacement(const QWidget& window, CProfileStore& store, const std::string& section,
                         const SPlacementForm& form) {
  WriteWindowPlacement(store, section, form, CaptureWindowPlacement(window));
}

}  // namespace platform
