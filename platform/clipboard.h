#pragma once
// The clipboard of the window application. A Linux clipboard has no
// metafile format, so a vector picture is offered as SVG and, for programs
// that read enhanced metafiles, as the EMF bytes, each under its MIME type.
// Without a window application (the command-line mode) the clipboard
// cannot be opened and nothing is placed.

#include <cstdint>
#include <string>
#include <vector>

class QImage;
class QString;

namespace platform {

// The MIME types of a vector picture on the clipboard.
inline constexpr const char* kSvgMimeType = "image/svg+xml";
inline constexpr const char* kEmfMimeType = "image/emf";
inline constexpr const char* kEmfLegacyMimeType = "image/x-emf";

class CClipboard {
 public:
  // Opens the application's clipboard, if there is one.
  CClipboard();
  CClipboard(const CClipboard&) = delete;
  CClipboard& operator=(const CClipboard&) = delete;

  bool IsOpen() const { return m_bOpen; }
  // Each replaces what the clipboard held; false when it is not open.
  bool SetBitmap(const QImage& image);
  bool SetVectorPicture(const std::string& svg, const std::vector<std::uint8_t>& emf);
  bool SetText(const QString& text);
  // The clipboard's plain text; empty when it holds none or is not open.
  QString GetText() const;

 private:
  bool m_bOpen;
};

}  // namespace platform
