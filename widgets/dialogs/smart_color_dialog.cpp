/*
 * Lets the user pick a colour through the application's prompts and keeps the custom colours as
 * text in the settings profile. The constructor reads and parses that text, DoModal hands the
 * colours to the prompt, and StoreCustomColors writes them back only when the owner calls it. The
 * selector button shares the same asking function but skips the profile.
 */
#include "widgets/dialogs/smart_color_dialog.h"

#include <cmath>
#include <utility>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {

CSmartColorDialog::CSmartColorDialog(std::string section, std::string entry, platform::ColorRef initial,
                                     QWidget* pParent)
    : m_strSection(std::move(section)), m_strEntry(std::move(entry)), m_pParent(pParent), m_crColor(initial) {
  std::string stored;
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    stored = utilities::ReadProfileString(*pApplication, m_strSection, m_strEntry, "");
  }
  m_aCustomColors = ParseCustomColors(stored);
}

CSmartColorDialog::~CSmartColorDialog() = default;

// For example, "255|7" sets only the first colour to 255: no bar ends the 7, so it is dropped and
// the other places stay white.
platform::CustomColors CSmartColorDialog::ParseCustomColors(const std::string& text) {
  platform::CustomColors colors;
  colors.fill(platform::kWhite);
  std::size_t nColor = 0;
  std::size_t begin = 0;
  // Only pieces that a "|" ends count.
  for (std::size_t end = text.find('|'); end != std::string::npos && nColor < colors.size();
       begin = end + 1, end = text.find('|', begin)) {
    const double value = utilities::StringToDouble(std::string_view(text).substr(begin, end - begin));
    colors[nColor++] = static_cast<std::uint32_t>(utilities::RoundToInt(value));
  }
  return colors;
}

std::string CSmartColorDialog::FormatCustomColors(const platform::CustomColors& colors) {
  std::string text;
  for (const std::uint32_t color : colors) {
    // Values from 0x80000000 up are written as negative numbers, 0xFFFFFFFF as "-1"; the cast back
    // to unsigned in ParseCustomColors restores them.
    text += std::to_string(static_cast<std::int32_t>(color));
    text += '|';
  }
  return text;
}

int CSmartColorDialog::DoModal() {
  // The custom colours go in by reference, so the member keeps whatever the prompt leaves there,
  // even when the choice is cancelled.
  const std::optional<std::uint32_t> chosen = ChooseColorWithPrompts(m_pParent, m_crColor, m_aCustomColors);
  if (!chosen) {
    return IDCANCEL;
  }
  m_crColor = *chosen;
  return IDOK;
}

void CSmartColorDialog::StoreCustomColors() const {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileString(*pApplication, m_strSection, m_strEntry, FormatCustomColors(m_aCustomColors));
  }
}

std::optional<std::uint32_t> ChooseColorWithPrompts(QWidget* pParent, std::uint32_t initial,
                                                    platform::CustomColors& customColors) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    return pPrompts->ChooseColor(pParent, initial, customColors);
  }
  return platform::CreateQtUserPrompts()->ChooseColor(pParent, initial, customColors);
}

void CLameColorSelectorButton::ChooseColour() {
  if (m_pSwatch == nullptr) {
    return;
  }
  // The plain dialog: custom colours of its own, kept nowhere.
  platform::CustomColors customColors;
  customColors.fill(platform::kWhite);
  const std::optional<std::uint32_t> chosen =
      ChooseColorWithPrompts(nullptr, m_pColor != nullptr ? *m_pColor : platform::kBlack, customColors);
  if (chosen) {
    m_pSwatch->SetBackgroundColor(*chosen);
    // Paints at once instead of waiting for the event loop.
    m_pSwatch->repaint();
  }
}

}  // namespace ui
