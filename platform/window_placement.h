#pragma once
// Remembered window placements in the settings store: the normal rectangle
// as "Rect" ("%04d %04d %04d %04d": left, top, right, bottom), whether the
// window was minimised and whether it was maximised (or minimised from the
// maximised state). Dialogs and the main frame keep the same text under
// different value names; one reader and one writer serve both.

#include <optional>
#include <string>
#include <vector>

#include "platform/pixel_rect.h"

class QWidget;

namespace platform {

class CProfileStore;

struct SWindowPlacement {
  SPixelRect rcNormal;
  bool bMinimized = false;
  // Maximised, or minimised and restoring to maximised.
  bool bMaximized = false;
  bool operator==(const SWindowPlacement&) const = default;
};

// How one kind of window keeps its placement.
struct SPlacementForm {
  const char* szMinimizedEntry;
  const char* szMaximizedEntry;
  // Used when "Rect" is not four numbers.
  SPixelRect rcMalformed;
  // A missing or empty "Rect" restores this rectangle; without it nothing
  // is restored.
  std::optional<SPixelRect> rcMissing;
};

// Dialogs: section "WindowPlacement-" + the dialog's name.
inline const SPlacementForm kDialogPlacementForm{"Iconized", "Maximized", {50, 50, 600, 425}, std::nullopt};
// The main frame: section kFramePlacementSection.
inline const SPlacementForm kFramePlacementForm{"icon", "max", {10, 10, 800, 600}, SPixelRect{10, 10, 800, 600}};
inline constexpr const char* kFramePlacementSection = "Window size";

std::string FormatPlacementRect(const SPixelRect& rect);
// The four numbers separated by single blanks, each rounded to a whole
// number (a piece that is no number reads as 0); none unless there are
// exactly four pieces.
std::optional<SPixelRect> ParsePlacementRect(const std::string& text);

// The stored placement; none when the form restores nothing without a
// "Rect".
std::optional<SWindowPlacement> ReadWindowPlacement(const CProfileStore& store, const std::string& section,
                                                    const SPlacementForm& form);
void WriteWindowPlacement(CProfileStore& store, const std::string& section, const SPlacementForm& form,
                          const SWindowPlacement& placement);

// What the window manager puts around a window's own rectangle: the
// frame's edges and, above, the title bar.
struct SFrameMargins {
  int nLeft = 0;
  int nTop = 0;
  int nRight = 0;
  int nBottom = 0;
};
// Before its first showing a window's frame is not known yet; this much
// keeps the title bar of the common desktops' window managers on a screen.
inline constexpr SFrameMargins kAssumedFrameMargins{8, 32, 8, 8};

// The window's frame: none for a window without one, the one the window
// manager drew once it has been shown, kAssumedFrameMargins before.
SFrameMargins GetFrameMargins(const QWidget& window);

// The rectangle moved so that it and its frame lie wholly on one screen,
// the one it overlaps most or else the nearest; where it is larger than
// that screen it shrinks to fit. Without screens it stays as it is.
SPixelRect MoveOntoScreens(const SPixelRect& rect, const std::vector<SPixelRect>& screens,
                           const SFrameMargins& frame = {});
// The available areas of the screens present now.
std::vector<SPixelRect> GetScreenAreas();
// A first placement on a screen's area: centred, the frame leaving a tenth
// of the area free on each side.
SPixelRect CentreOnArea(const SPixelRect& area, const SFrameMargins& frame);
// The window so placed on the available area of the screen it is on.
void PlaceOnItsScreenFirstTime(QWidget& window);

// The placement of a top-level window.
SWindowPlacement CaptureWindowPlacement(const QWidget& window);
// Moves the window, its title bar included, onto a present screen; a
// window of fixed size keeps its size at the stored position. A minimised window is not activated.
void ApplyWindowPlacement(QWidget& window, const SWindowPlacement& placement);

// The two steps the window bases take: restore once before the first
// showing, save when the window goes. Restore answers whether a placement
// was stored.
bool RestoreWindowPlacement(QWidget& window, const CProfileStore& store, const std::string& section,
                            const SPlacementForm& form);
void SaveWindowPlacement(const QWidget& window, CProfileStore& store, const std::string& section,
                         const SPlacementForm& form);

}  // namespace platform
