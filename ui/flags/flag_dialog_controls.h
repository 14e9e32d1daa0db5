#pragma once
// What the flag and flag rule properties dialogs share: their labels, the
// choice of their XML files and the warning of a failed file.

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace ui {

// A label with the text (UTF-8), numbered unless the ID is 0.
QLabel* MakeFlagDialogLabel(QWidget* pParent, int nID, const char* text);
// A message box with the warning icon and OK, through the application's prompts.
void ShowFlagDialogWarning(QWidget* pParent, const std::string& text);
// The XML file to read or to write (proposing the name); empty when the
// user cancels or there are no prompts.
// "Are you sure you want to delete 'name'?", or "... these 3 flag rules?".
std::string GetDeleteFlagRulesQuestion(const std::vector<std::string>& names);
std::string ChooseFlagXmlFileToOpen(QWidget* pParent);
// An integer of the profile's section; the default, or nothing written,
// without an installed application.
std::int32_t ReadFlagWindowInt(const char* section, const std::string& entry, std::int32_t defaultValue);
void WriteFlagWindowInt(const char* section, const std::string& entry, std::int32_t value);
std::string ChooseFlagXmlFileToSave(QWidget* pParent, const std::string& proposedName);

}  // namespace ui
