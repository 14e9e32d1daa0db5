/*
 * Stores a window's placement as text and flags in the settings store and brings it back onto a
 * screen that is present. Saving captures the window's normal rectangle and state and writes them
 * under the names of the given form. Restoring reads them, moves the rectangle with its frame onto
 * one screen, and sets the geometry and then the state. Rectangles here have exclusive right and
 * bottom edges, so width is right minus left; Qt's inclusive edges are converted on the way in.
 */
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
  // Characters that cannot begin a number are skipped, so "x12" reads as 12, while "abc" has no
  // start and gives 0.
  const auto start = piece.find_first_of("+-.0123456789");
  if (start == std::string::npos) {
    return 0;
  }
  const char* pBegin = piece.c_str() + start;
  char* pEnd = nullptr;
  const double value = std::strtod(pBegin, &pEnd);
  // Checked before the conversion, since a double outside int's range cannot be cast to it.
  // "1e999" becomes infinity and reads as 0, and so does a lone "-", where strtod consumes
  // nothing.
  if (pEnd == pBegin || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<int>::max()) {
    return 0;
  }
  return static_cast<int>(std::lround(value));
}

// Distance between two rectangles along one axis; 0 when they overlap.
long long Gap(int nLow1, int nHigh1, int nLow2, int nHigh2) {
  if (nHigh1 <= nLow2) {
    // Widened before subtracting, so that far apart edges do not overflow int. The spans 4000 to
    // 4600 and 1920 to 3200 are 800 apart; spans that only touch are 0 apart.
    return static_cast<long long>(nLow2) - nHigh1;
  }
  if (nHigh2 <= nLow1) {
    return static_cast<long long>(nLow1) - nHigh2;
  }
  return 0;
}

// Start of a span of the given length moved inside [low, high) as far as it
// fits; its start stays at low when it is longer.
int Clamp(int nStart, int nLength, int nLow, int nHigh) {
  // The lower bound is applied last and so wins. With length 600 in 1920 to 3200, a start of 4000
  // becomes 2600; with length 1500 the start would be 1920.
  return std::max(nLow, std::min(nStart, nHigh - nLength));
}

// QRect's right() is left + width - 1, so the exclusive edges are computed from the size instead.
SPixelRect ToPlacementRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

std::string FormatPlacementRect(const SPixelRect& rect) {
  // Four ints of at most 11 characters, three blanks and the terminator take 48 bytes. The width
  // of 4 is a minimum, so larger numbers are written in full.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d %04d %04d %04d", rect.nLeft, rect.nTop, rect.nRight, rect.nBottom);
  return buffer;
}

std::optional<SPixelRect> ParsePlacementRect(const std::string& text) {
  // Starts with one empty piece, and every blank opens another. Two blanks in a row therefore
  // leave an empty piece between them and raise the count.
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
  // Without a "Rect" and a form default the flags are not read at all, so a stored maximised flag
  // alone restores nothing. A malformed "Rect" still lets both flags count.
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

SFrameMargins GetFrameMargins(const QWidget& window) {
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
    return {};
  }
  const QRect inner = window.geometry();
  const QRect outer = window.frameGeometry();
  // A window manager's frame can be measured only while the window is visible and the two
  // rectangles differ; until then they would give margins of zero.
  if (!window.isVisible() || outer == inner) {
    return kAssumedFrameMargins;
  }
  // Both rectangles have inclusive right and bottom edges, so the difference needs no correction.
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

SPixelRect MoveOntoScreens(const SPixelRect& rect, const std::vector<SPixelRect>& screens,
                           const SFrameMargins& frame) {
  // Everything below works on the rectangle with its frame. For 1600,100 to 2000,500 and margins
  // 4,30,4,4 that is 1596,70 to 2004,504. On a screen 0 to 1920 wide its width of 408 moves the
  // left edge to 1512, and without the frame the result runs from 1516 to 1916.
  const SPixelRect outer{rect.nLeft - frame.nLeft, rect.nTop - frame.nTop, rect.nRight + frame.nRight,
                         rect.nBottom + frame.nBottom};
  const SPixelRect* pChosen = nullptr;
  long long nBestOverlap = 0;
  long long nNearest = 0;
  for (const SPixelRect& screen : screens) {
    const long long nOverlapX = std::min(outer.nRight, screen.nRight) - std::max(outer.nLeft, screen.nLeft);
    const long long nOverlapY = std::min(outer.nBottom, screen.nBottom) - std::max(outer.nTop, screen.nTop);
    // Each axis must overlap on its own: two negative values would multiply to a positive area.
    const long long nOverlap = nOverlapX > 0 && nOverlapY > 0 ? nOverlapX * nOverlapY : 0;
    const long long dx = Gap(outer.nLeft, outer.nRight, screen.nLeft, screen.nRight);
    const long long dy = Gap(outer.nTop, outer.nBottom, screen.nTop, screen.nBottom);
    const long long nDistance = dx * dx + dy * dy;
    // Distance counts only while no screen overlaps. Comparisons are strict, so on a tie the
    // earlier screen stays, and squared distances are enough to rank them.
    if (pChosen == nullptr || nOverlap > nBestOverlap || (nBestOverlap == 0 && nOverlap == 0 && nDistance < nNearest)) {
      pChosen = &screen;
      nBestOverlap = nOverlap;
      nNearest = nDistance;
    }
  }
  if (pChosen == nullptr) {
    return rect;
  }
  // Shrinking comes before clamping: a length no greater than the screen's is what lets Clamp put
  // both ends inside.
  const int nWidth = std::min(outer.Width(), pChosen->Width());
  const int nHeight = std::min(outer.Height(), pChosen->Height());
  const int nLeft = Clamp(outer.nLeft, nWidth, pChosen->nLeft, pChosen->nRight);
  const int nTop = Clamp(outer.nTop, nHeight, pChosen->nTop, pChosen->nBottom);
  return {nLeft + frame.nLeft, nTop + frame.nTop, nLeft + nWidth - frame.nRight, nTop + nHeight - frame.nBottom};
}

std::vector<SPixelRect> GetScreenAreas() {
  std::vector<SPixelRect> areas;
  // Without a GUI application there are no screens to ask for; the empty list makes
  // MoveOntoScreens return its rectangle unchanged.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return areas;
  }
  for (const QScreen* pScreen : QGuiApplication::screens()) {
    areas.push_back(ToPlacementRect(pScreen->availableGeometry()));
  }
  return areas;
}

SPixelRect CentreOnArea(const SPixelRect& area, const SFrameMargins& frame) {
  const int nMarginX = area.Width() / 10;
  const int nMarginY = area.Height() / 10;
  return {area.nLeft + nMarginX + frame.nLeft, area.nTop + nMarginY + frame.nTop,
          area.nRight - nMarginX - frame.nRight, area.nBottom - nMarginY - frame.nBottom};
}

void PlaceOnItsScreenFirstTime(QWidget& window) {
  const QScreen* pScreen = window.screen();
  if (pScreen == nullptr) {
    return;
  }
  const SPixelRect rect = CentreOnArea(ToPlacementRect(pScreen->availableGeometry()), GetFrameMargins(window));
  window.setGeometry(rect.nLeft, rect.nTop, rect.Width(), rect.Height());
}

SWindowPlacement CaptureWindowPlacement(const QWidget& window) {
  SWindowPlacement placement;
  const Qt::WindowStates state = window.windowState();
  const bool bNormal = !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  // In the other states geometry() is not the rectangle to return to, so normalGeometry() is
  // stored. Full screen itself is not stored.
  placement.rcNormal = ToPlacementRect(bNormal ? window.geometry() : window.normalGeometry());
  placement.bMinimized = state.testFlag(Qt::WindowMinimized);
  placement.bMaximized = state.testFlag(Qt::WindowMaximized);
  return placement;
}

void ApplyWindowPlacement(QWidget& window, const SWindowPlacement& placement) {
  SPixelRect rect = placement.rcNormal;
  const bool bFixedSize = window.minimumSize() == window.maximumSize();
  // The stored right and bottom are replaced before the move, so the screen is chosen and the
  // position clamped with the size the window will really have.
  if (bFixedSize) {
    rect.nRight = rect.nLeft + window.width();
    rect.nBottom = rect.nTop + window.height();
  }
  rect = MoveOntoScreens(rect, GetScreenAreas(), GetFrameMargins(window));
  // Set before the state, so that a window in its normal state takes this as its normal rectangle
  // and then maximises or minimises from it.
  window.setGeometry(rect.nLeft, rect.nTop, rect.Width(), rect.Height());
  Qt::WindowStates state = Qt::WindowNoState;
  if (placement.bMinimized) {
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    state = Qt::WindowMinimized;
    // Both flags are kept together, so that the window returns to maximised when it is
    // un-minimised.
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
  // The window has not been touched here, so the caller can still choose a first placement for it.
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
