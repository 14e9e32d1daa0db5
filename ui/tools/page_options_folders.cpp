/*
 * Lets the user type or browse for eight paths and stores them with the site-file switch. The
 * paths live in m_astrTexts: the constructor reads them, ShowValues puts them in the edits,
 * TakeValues brings them back and StoreValues writes them. OnBrowse runs through the same steps,
 * taking and storing the page first, then replacing one text and showing all again. The field
 * table gives each path its controls, its place in the store and its kind of picker, and its row
 * index is shared by texts, edits and browse buttons.
 */
#include "ui/tools/page_options_folders.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/foundation/system/engine_user_preferences.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/tools/options_controls.h"
#include "ui/turbines/turbine_library.h"

namespace ui {
namespace {

using EPicker = CPageOptionsFolders::EPicker;

// ShowValues reads this key and StoreValues writes it, so both must use the same constant.
constexpr const char* kIgnoreSiteFilesKey = "RWDIgnoreSiteFiles";
// Where the storage order of the fields differs from the page's order:
// the four folders, then SDR, ZPH2CSV, SymPRO and NEC.
constexpr std::array<std::size_t, CPageOptionsFolders::kFields> kStoreOrder{0, 1, 2, 3, 4, 7, 5, 6};

// A shorthand for the readers in the field table. Those lambdas capture nothing, which is what
// lets them convert to the plain function pointer in SField.
const aeolyx_engine_lib::IEngineLibUserPreferences& EnginePreferences() {
  return aeolyx_engine_lib::GetUserPreferences();
}

}  // namespace

// The row order is relied on elsewhere: kStoreOrder lists row indexes, and the constructor tests
// for row 4 to place the second heading and the check box. Moving or inserting a row means
// adjusting both. The section is part of the row because the four folders are stored under another
// section than the programs and the NEC file.
const std::array<CPageOptionsFolders::SField, CPageOptionsFolders::kFields>& CPageOptionsFolders::GetFields() {
  static const std::array<SField, kFields> fields{{
      {1734, "Column display settings", 1732, 1238, options::kFolders, "ColumnDisplaySettings",
       [] { return EnginePreferences().GetColumnDisplaySettingsFolder(); }, EPicker::FOLDER,
       "Browse to the folder containing column display settings", nullptr, nullptr},
      {4186, "Favorite flags", 4184, 1242, options::kFolders, "FavoriteFlags",
       [] { return EnginePreferences().GetFavoriteFlagsFolder(); }, EPicker::FOLDER,
       "Browse to the folder containing favorite flags", nullptr, nullptr},
      {4182, "Favorite flag rules", 4180, 1240, options::kFolders, "FavoriteFlagRules",
       [] { return EnginePreferences().GetFavoriteFlagRulesFolder(); }, EPicker::FOLDER,
       "Browse to the folder containing favorite flag rules", nullptr, nullptr},
      {6964, "User-created wind turbines", 6962, 1244, options::kFolders, "UserTurbineFolder",
       [] { return CTurbineLibrary::GetUserTurbineFolder(); }, EPicker::FOLDER,
       "Browse to the folder containing user-defined *.WTP files",
       "(If you change a folder, move its files too so Aeolyte can still find them!)",
       "Location on your computer of the folder containing user-defined .WTP files"},
      {6474, "Symphonie Data Retriever", 6472, 1232, options::kSettings, "SDRLocation",
       [] { return EnginePreferences().GetSDRLocation(); }, EPicker::EXECUTABLE, "Browse to SDR executable",
       "(You must install the SDR software on your computer to open .RWD files in Aeolyte.)",
       "Location on your computer of the Symphonie Data Retriever software, which is necessary to open .RWD files"},
      {6762, "SymphoniePRO Desktop", 6760, 1234, options::kSettings, "SymPROLocation",
       [] { return EnginePreferences().GetSymPROLocation(); }, EPicker::EXECUTABLE,
       "Browse to SymPRO Desktop executable",
       "(You must install the SymhoniePRO software on your computer to open .RLD files in Aeolyte.)",
       "Location on your computer of the SymphoniePRO Desktop software, which is necessary to open .RLD files"},
      {5580, "SymphoniePRO NEC file", 5578, 1230, options::kSettings, "NECLocation",
       [] { return EnginePreferences().GetNECLocation(); }, EPicker::NEC_FILE, "Browse to SymPRO Desktop NEC file",
       "(Default NEC file for use with SymphoniePRO.)",
       "Location on your computer of the NEC file, which is used by the SymphoniePRO Desktop software when opening "
       ".RLD files"},
      {7104, "ZPH2CSV (by ZephIR)", 7102, 1236, options::kSettings, "ZPH2CSVLocation",
       [] { return EnginePreferences().GetZPH2CSVLocation(); }, EPicker::EXECUTABLE, "Browse to ZPH2CSV executable",
       "(You must install the ZPH2CSV software on your computer to open .ZPH files in Aeolyte.)", nullptr},
  }};
  return fields;
}

CPageOptionsFolders::CPageOptionsFolders()
    : CPageOptions(kTemplateID, "Folders"),
      m_pIgnoreSiteFiles(options::MakeCheck(this, kIgnoreSiteFilesID, "Ignore site files when importing RWD files")) {
  // The paths are read once, here. ShowValues repeats these texts and does not ask the readers
  // again, so a path changed elsewhere while the page exists does not appear on it.
  for (std::size_t n = 0; n < kFields; ++n) {
    m_astrTexts[n] = GetFields()[n].m_pfnRead();
  }
  auto* pLayout = new QGridLayout(this);
  int nLine = 0;
  pLayout->addWidget(options::MakeHeading(this, 5132, "Folders Aeolyte uses to store:"), nLine++, 0, 1, 3);
  for (std::size_t n = 0; n < kFields; ++n) {
    const SField& field = GetFields()[n];
    // Rows 0 to 3 are the folders, so row 4 opens the part for other software.
    if (n == 4) {
      pLayout->addWidget(options::MakeHeading(this, 5186, "Other software"), nLine++, 0, 1, 3);
    }
    pLayout->addWidget(options::MakeLabel(this, field.m_nLabelID, field.m_szLabel), nLine, 0);
    m_apEdits[n] = options::MakeTextEdit(this, field.m_nEditID);
    pLayout->addWidget(m_apEdits[n], nLine, 1);
    QPushButton* pBrowse = MakeButton(this, field.m_nBrowseID, "...");
    // The index is captured by value, giving each button its own field. A reference to the loop
    // variable would be dangling by the time of a click.
    connect(pBrowse, &QPushButton::clicked, this, [this, n] { OnBrowse(n); });
    pLayout->addWidget(pBrowse, nLine++, 2);
    // A note takes a line of its own below its field; rows without one leave no gap.
    if (field.m_szNote != nullptr) {
      pLayout->addWidget(options::MakeLabel(this, -1, field.m_szNote), nLine++, 0, 1, 3);
    }
    // The switch concerns RWD files, so it sits right below the Symphonie Data Retriever row and
    // its note.
    if (n == 4) {
      pLayout->addWidget(m_pIgnoreSiteFiles, nLine++, 0, 1, 3);
    }
  }
  pLayout->setColumnStretch(1, 1);
  pLayout->setRowStretch(nLine, 1);
}

bool CPageOptionsFolders::OnInitDialog() {
  CPageOptions::OnInitDialog();
  for (const SField& field : GetFields()) {
    // Rows without a tip, such as the favorite flags, are skipped. The browse button gets no tip
    // in either case.
    if (field.m_szTip != nullptr) {
      m_ToolTip.AddTool(FindControl(*this, field.m_nLabelID), field.m_szTip);
      m_ToolTip.AddTool(FindControl(*this, field.m_nEditID), field.m_szTip);
    }
  }
  return true;
}

void CPageOptionsFolders::ShowValues() {
  // Shown from the members and not from the store, because a path just picked in OnBrowse is so
  // far only in the member.
  for (std::size_t n = 0; n < kFields; ++n) {
    m_apEdits[n]->setText(QString::fromStdString(m_astrTexts[n]));
  }
  // Unlike the paths, the switch is read from the store each time, and counts as set when nothing
  // is stored. OnBrowse can call this without losing a fresh click only because it has stored the
  // page before.
  m_pIgnoreSiteFiles->setChecked(options::ReadCheck(options::kSettings, kIgnoreSiteFilesKey, true));
}

// Accepts whatever is in the edits, empty texts and paths that do not exist included, so it always
// returns true.
bool CPageOptionsFolders::TakeValues(SOptionsRejection& /*rejection*/) {
  for (std::size_t n = 0; n < kFields; ++n) {
    m_astrTexts[n] = m_apEdits[n]->text().toStdString();
  }
  m_bIgnoreSiteFiles = m_pIgnoreSiteFiles->isChecked();
  return true;
}

void CPageOptionsFolders::StoreValues() {
  // The order is a permutation of the eight rows, so each path is written exactly once; a row left
  // out of it would never be stored.
  for (const std::size_t n : kStoreOrder) {
    options::WriteText(GetFields()[n].m_szSection, GetFields()[n].m_szKey, m_astrTexts[n]);
  }
  options::WriteCheck(options::kSettings, kIgnoreSiteFilesKey, m_bIgnoreSiteFiles);
}

void CPageOptionsFolders::OnBrowse(std::size_t nField) {
  SOptionsRejection rejection;
  // Taking the page first makes the picker start from what is typed now, and keeps the final
  // ShowValues from putting older texts over unsaved typing. The result can be ignored, as this
  // page refuses nothing.
  TakeValues(rejection);
  StoreValues();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  const SField& field = GetFields()[nField];
  // A reference to the page's own text, so assigning to it below changes what ShowValues displays.
  std::string& text = m_astrTexts[nField];
  // Without prompts neither branch runs: the page has been stored and is merely shown again.
  if (pPrompts != nullptr && field.m_ePicker == EPicker::FOLDER) {
    // An empty answer leaves the text as it was.
    if (const std::optional<std::string> folder = pPrompts->ChooseFolder(this, field.m_szTitle, text)) {
      text = *folder;
    }
  } else if (pPrompts != nullptr) {
    // Programs and the NEC file share this branch. Only the NEC file gets a filter and a default
    // extension; for a program all files are listed.
    const bool bNEC = field.m_ePicker == EPicker::NEC_FILE;
    const platform::SFileDialogRequest request{
        this, field.m_szTitle, bNEC ? "NEC file (*.nec)|*.nec|All Files (*.*)|*.*||" : "All Files (*)|*||",
        bNEC ? "nec" : "", text};
    const std::vector<std::string> chosen = pPrompts->ChooseFilesToOpen(request, false);
    // With nothing chosen the text stays; otherwise the first file counts.
    if (!chosen.empty()) {
      text = chosen.front();
    }
  }
  // The picked path must reach the edit, since the next TakeValues reads the edits and would
  // otherwise replace it with the old text.
  ShowValues();
}

}  // namespace ui
