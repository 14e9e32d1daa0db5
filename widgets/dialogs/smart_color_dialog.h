#pragma once
// The colour dialog of the program: it remembers the user's sixteen custom
// colours in the settings profile, separately for each area of the program
// (section "Colors": "Graphs", "Dataset", "DataColumns", "Flags"). The
// stored text is the sixteen colours, each as a signed decimal and "|".
// The small selector buttons of the column colours page open the plain
// dialog and paint the chosen colour into their swatch.

#include <cstdint>
#include <optional>
#include <string>

#include <QPushButton>

#include "platform/draw_context.h"
#include "platform/user_prompts.h"

class QWidget;

namespace ui {

class CColorStatic;

class CSmartColorDialog {
 public:
  // Reads the custom colours: all white without a stored text, then the
  // stored numbers in order (at most sixteen; a piece without a number is
  // black).
  CSmartColorDialog(std::string section, std::string entry, platform::ColorRef initial, QWidget* pParent = nullptr);
  virtual ~CSmartColorDialog();

  // Asks through the application's prompts: IDOK or IDCANCEL.
  int DoModal();
  // The chosen colour after IDOK, the initial one before.
  platform::ColorRef GetColor() const { return m_crColor; }
  // Writes all sixteen custom colours; the owner calls it after IDOK.
  void StoreCustomColors() const;

  const platform::CustomColors& GetCustomColors() const { return m_aCustomColors; }

  // The custom colours of a stored text, and the text of custom colours.
  static platform::CustomColors ParseCustomColors(const std::string& text);
  static std::string FormatCustomColors(const platform::CustomColors& colors);

 private:
  std::string m_strSection;
  std::string m_strEntry;
  QWidget* m_pParent;
  platform::ColorRef m_crColor;
  platform::CustomColors m_aCustomColors;
};

// Asks through the application's prompts, or Qt's own without them.
std::optional<std::uint32_t> ChooseColorWithPrompts(QWidget* pParent, std::uint32_t initial,
                                                    platform::CustomColors& customColors);

// A button that opens the plain colour dialog for its swatch; its owner
// calls ChooseColour from its own click handler.
class CLameColorSelectorButton : public QPushButton {
 public:
  explicit CLameColorSelectorButton(QWidget* pParent = nullptr) : QPushButton(pParent) {}

  // Without a swatch nothing opens. On OK the swatch shows the chosen
  // colour at once; the colour value is only read.
  void ChooseColour();

  // Both the owner's; null until it sets them.
  CColorStatic* m_pSwatch = nullptr;
  const platform::ColorRef* m_pColor = nullptr;
};

}  // namespace ui
