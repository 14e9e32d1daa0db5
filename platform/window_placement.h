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

// The rectangle unchanged when it overlaps one of the screens; otherwise
// moved, at its size, onto the nearest screen (inside it as far as it fits).
SPixelRect MoveOntoScreens(const SPixelRect& rect, const std::vector<SPixelRect>& screens);
// The available areas of the screens present now.
std::vector<SPixelRect> GetScreenAreas();

// The placement of a top-level window.
SWindowPlacement CaptureWindowPlacement(const QWidget& window);
// Moves the window onto a present screen; a window of fixed size keeps its
// size at the stored position. A minimised window is not activated.
void ApplyWindowPlacement(QWidget& window, const SWindowPlacement& placement);

// The two steps the window bases take: restore once before the first
// showing, save when the window goes. Restore answers whether a placement
// was stored.
bool RestoreWindowPlacement(QWidget& window, const CProfileStore& store, const std::string& section,
                            const SPlacementForm& form);
void SaveWindowPlacement(const QWidget& window, CProfileStore& store, const std::string& section,
                         const SPlacementForm& form);

}  // namespace platform
