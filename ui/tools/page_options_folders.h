#pragma once
// The Folders page of the options sheet: the folders of the user's
// libraries and the locations of the loggers' converter programs, each
// with a browse button. A browse button first stores every value of the
// page; what the picker chooses is stored by the next OK or browse. The
// page never runs what it stores: the importer runs a converter only from
// the location stored here, without a shell.

#include <array>
#include <string>

#include "ui/tools/page_options.h"

class QCheckBox;
class QLineEdit;

namespace ui {

class CPageOptionsFolders : public CPageOptions {
 public:
  static constexpr int kTemplateID = 731;
  static constexpr int kIgnoreSiteFilesID = 2310;
  static constexpr std::size_t kFields = 8;

  enum class EPicker { FOLDER, EXECUTABLE, NEC_FILE };
  struct SField {
    int m_nLabelID;
    const char* m_szLabel;
    int m_nEditID;
    int m_nBrowseID;
    const char* m_szSection;
    const char* m_szKey;
    // What the rest of the program reads.
    std::string (*m_pfnRead)();
    EPicker m_ePicker;
    const char* m_szTitle;
    const char* m_szNote;  // null for none
    const char* m_szTip;   // null for none
  };
  // In the page's order; the first four are folders.
  static const std::array<SField, kFields>& GetFields();

  // The texts are those of this moment.
  CPageOptionsFolders();

  bool TakeValues(SOptionsRejection& rejection) override;
  void StoreValues() override;
  // The browse button of a field: stores the page, then lets the user pick.
  void OnBrowse(std::size_t nField);

 protected:
  bool OnInitDialog() override;
  void ShowValues() override;

 private:
  std::array<std::string, kFields> m_astrTexts;
  bool m_bIgnoreSiteFiles = true;
  std::array<QLineEdit*, kFields> m_apEdits{};
  QCheckBox* m_pIgnoreSiteFiles;
};

}  // namespace ui
