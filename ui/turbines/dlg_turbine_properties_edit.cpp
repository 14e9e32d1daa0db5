/*
 * Runs a modal editor over a private copy of one turbine model and hands that copy back to the
 * caller on OK. Data moves in a loop: Load fills the controls and tab pages from m_turbine, Save
 * stores them back into it, and Validate judges the stored result and sets the warning row and the
 * OK button. Apart from the number fields, the checks look at m_turbine and not at the controls,
 * so Save has to run before them. Load changes controls whose signals lead back to Save, and
 * m_bUpdating breaks that circle. Export goes through free functions that need no open editor.
 */
#include "ui/turbines/dlg_turbine_properties_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/turbines/turbine_model_checks.h"
#include "grids/array_grid.h"
#include "platform/files.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/turbines/turbine_pages.h"

namespace ui {
namespace {

// In twips, 1440 to the inch. Despite the names, this is the size the editor opens at, screen
// permitting; the constructor passes two thirds of it as the smallest size.
constexpr int kEditorMinimumWidthTwips = 13700;
constexpr int kEditorMinimumHeightTwips = 10550;

// The ratings' bounds: from a small turbine's to beyond the largest.
constexpr double kMostRotorDiameter = 500.0;
// In kilowatts, as the field's label says, so the bound is 100 megawatts.
constexpr double kMostRatedPower = 100000.0;

// Without an application prompt service the text is dropped silently, so callers can't rely on the
// user having seen it.
void Warn(QWidget* pParent, const std::string& szText) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox(
        {pParent, szText, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

// A null tool tip is allowed and leaves the field without one, as for the author and the two
// ratings.
QLineEdit* MakeTextEdit(QWidget* pParent, int nID, const char* szToolTip) {
  auto* pEdit = MakeControlWithID<QLineEdit>(pParent, nID);
  if (szToolTip != nullptr) {
    pEdit->setToolTip(QString::fromUtf8(szToolTip));
  }
  return pEdit;
}

}  // namespace

// Each entry is a label and its patterns parted by a bar, with semicolons between patterns, and a
// double bar ends the list. The first entry joins all three turbine extensions; the export filter
// has no such entry, since a saved file needs one definite type.
const char* const kTurbineImportFilter =
    "Supported Turbine Properties Files (*.wtp *.wtg *.lwtg)|*.wtp;*.wtg;*.lwtg|Wind Turbine Properties Files "
    "(*.wtp)|*.wtp|Layoutra LWTG Files (*.lwtg)|*.lwtg|ZIdP WTG Files (*.wtg)|*.wtg|All Files (*.*)|*.*||";
const char* const kTurbineExportFilter =
    "Wind Turbine Properties Files (*.wtp)|*.wtp|Layoutra LWTG Files (*.lwtg)|*.lwtg|ZIdP WTG Files "
    "(*.wtg)|*.wtg|All Files (*.*)|*.*||";

bool WriteTurbineFile(const std::string& path, const aeolyx_engine_lib::CTurbineProperties& turbine) {
  // The time stamps go on a copy, so exporting leaves the caller's turbine unchanged. The clock is
  // read once, which makes the created and modified times exactly equal.
  aeolyx_engine_lib::CTurbineProperties copy = turbine;
  copy.m_dtCreated = aeolyx_engine_lib::SDateTime::Now();
  copy.m_dtLastModified = copy.m_dtCreated;
  // Written whole beside the target first, so that a failed export leaves
  // an old file as it was.
  const std::string working = path + ".part";
  // The move is tried only after the save succeeded, so an incomplete working file never replaces
  // the target.
  if (aeolyx_engine_lib::SaveToXMLFile(working, copy, {}) && platform::MoveFileReplacing(working, path)) {
    return true;
  }
  // Reached when either the save or the move failed; the working file must not stay behind beside
  // the target.
  file_functions::RemoveFile(working);
  return false;
}

void ExportTurbineWithPrompt(QWidget* pParent, const aeolyx_engine_lib::CTurbineProperties& turbine) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  // The suggestion is the user's turbine folder plus a file name made from the turbine's own.
  const std::string initial = CTurbineLibrary::GetUserTurbineFolder() + "/" + MakeLibraryFileName(turbine.GetFileName());
  const std::optional<std::string> path = pPrompts->ChooseFileToSave({pParent, {}, kTurbineExportFilter, "wtp", initial});
  // No path means that no file was chosen, which ends the export without a message.
  if (!path) {
    return;
  }
  // The result is declared outside the inner block so that the wait cursor is gone before the
  // failure message opens and waits for the user.
  bool bWritten = false;
  {
    const platform::CWaitCursor wait;
    bWritten = WriteTurbineFile(*path, turbine);
  }
  if (!bWritten) {
    Warn(pParent, "Failed to export file.");
  }
}

// Both the turbine and the library are copied, so edits stay private until the opener fetches
// them. The opening description is kept apart because m_turbine's own changes with each Save, and
// the duplicate name check needs the first one.
CDlgTurbinePropertiesEdit::CDlgTurbinePropertiesEdit(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                                     const CTurbineLibrary& library, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_turbine(turbine),
      m_library(library),
      m_strInitialDescription(turbine.m_strDescription),
      m_pDescription(MakeTextEdit(this, kDescriptionID,
                                  "A unique description used to distinguish this wind turbine from others")),
      m_pManufacturer(MakeTextEdit(this, kManufacturerID,
                                   "An optional field used to specify the manufacturer of the wind turbine")),
      m_pWebsite(MakeTextEdit(this, kWebsiteID, "An optional field used to specify the manufacturer's website")),
      m_pAuthor(MakeTextEdit(this, kAuthorID, nullptr)),
      m_pSource(MakeControlWithID<QComboBox>(this, kSourceID)),
      m_pSourceText(MakeTextEdit(this, kSourceTextID, nullptr)),
      m_pNotes(MakeControlWithID<QPlainTextEdit>(this, kNotesID)),
      m_pRotorDiameter(MakeTextEdit(this, kRotorDiameterID, nullptr)),
      m_pRatedPower(MakeTextEdit(this, kRatedPowerID, nullptr)),
      m_pPitch(MakeControlWithID<QRadioButton>(this, kPitchID)),
      m_pStall(MakeControlWithID<QRadioButton>(this, kStallID)),
      m_pHubHeights(new CArrayGrid(this)),
      m_pTabs(MakeControlWithID<QTabWidget>(this, kTabsID)),
      m_pWarningIcon(MakeLabelWithID(this, kWarningIconID, "")),
      m_pWarningText(MakeLabelWithID(this, kWarningTextID, "")),
      m_pOK(MakeButton(this, IDOK, "&OK")) {
  m_pNotes->setToolTip(
      QStringLiteral("An optional field used to specify manufacturer contact information, prices, or anything noteworthy"));
  // The source type is stored as item data, and Load and Save go by that data and not by the
  // item's position. The bound is inclusive, so the last type gets an item too.
  for (std::int32_t n = 0; n <= aeolyx_engine_lib::CTurbineProperties::SOURCE_OTHER_TABLES; ++n) {
    m_pSource->addItem(QString::fromStdString(aeolyx_engine_lib::CTurbineProperties::GetSourceTypeText(n)), n);
  }
  m_pPitch->setText(QStringLiteral("Pitch control"));
  m_pPitch->setToolTip(QStringLiteral("Click if this wind turbine controls power output by pitching (feathering) its blades"));
  m_pStall->setText(QStringLiteral("Stall control"));
  m_pStall->setToolTip(QStringLiteral("Click if this wind turbine uses stall control"));
  for (QLineEdit* pEdit : {m_pRotorDiameter, m_pRatedPower}) {
    pEdit->setAlignment(Qt::AlignRight);
  }
  // The rule attached here gives the field its name and range; GetWarning later finds fields that
  // break it and builds the message from it.
  SetNumberField(*m_pRotorDiameter, QStringLiteral("Rotor diameter"), 0.0, kMostRotorDiameter);
  SetNumberField(*m_pRatedPower, QStringLiteral("Rated power"), 0.0, kMostRatedPower);
  SetControlID(*m_pHubHeights, kHubHeightsID);
  // The column works directly on m_afHubHeights. That vector, not the turbine's own list, stands
  // between grid and model: Load copies into it, Save copies out of it.
  m_pHubHeights->AddColumn(QStringLiteral("Hub Heights"), QStringLiteral("(m)"), 1, &m_afHubHeights);
  m_pHubHeights->m_nRowCount = kHubHeightRows;
  // As owner, the dialog receives the grid's cell and paste callbacks; the destructor undoes this.
  m_pHubHeights->SetOwner(this);
  m_pHubHeights->CreateGrid();
  m_pHubHeights->SetColumnWidth(-1, 25);
  // Wide enough for the heading plus 24 pixels, but at least 60: a heading 66 pixels wide gives
  // 90, one of 30 gives 60.
  m_pHubHeights->SetColumnWidth(
      0, std::max(60, m_pHubHeights->fontMetrics().horizontalAdvance(QStringLiteral("Hub Heights")) + 24));
  m_pHubHeights->m_aiFixedWidthColumns = {0};
  m_pHubHeights->setMinimumWidth(m_pHubHeights->GetTotalWidth() + 24);

  // The order fixes the tab order and the index GetPage takes, and must match the titles below.
  // The pages are given m_turbine itself, not the constructor's argument, so they work on the
  // edited copy.
  m_apPages = {new CTurbineCurvesPage(CTurbineCurvesPage::POWER, m_turbine, false, m_pTabs),
               new CTurbineCurvesPage(CTurbineCurvesPage::DERATING, m_turbine, false, m_pTabs),
               new CTurbineTemperaturePage(m_turbine, false, m_pTabs),
               new CTurbineHysteresisPage(m_turbine, false, m_pTabs)};
  const char* titles[4] = {"Power Curve", "Derating", "Temperature Shutdown", "HWH"};
  for (std::size_t n = 0; n < m_apPages.size(); ++n) {
    m_pTabs->addTab(m_apPages[n], QString::fromLatin1(titles[n]));
    // A change on a page only runs the checks; it does not store the other controls first.
    m_apPages[n]->m_onChanged = [this] { Validate(); };
  }

  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QHBoxLayout;
  auto* pGeneral = new QGridLayout;
  pGeneral->addWidget(MakeTurbineHeading(this, 5134, "General"), 0, 0, 1, 3);
  const std::pair<const char*, QWidget*> texts[] = {{"Description", m_pDescription},
                                                    {"Manufacturer", m_pManufacturer},
                                                    {"Website", m_pWebsite},
                                                    {"Author", m_pAuthor}};
  // Row 0 holds the heading. The four texts take rows 1 to 4, the source row 5, the details
  // heading row 6 and the notes row 7, so another text moves the rest down by itself.
  int nRow = 1;
  for (const auto& [szLabel, pControl] : texts) {
    pGeneral->addWidget(MakeLabelWithID(this, -1, szLabel), nRow, 0);
    pGeneral->addWidget(pControl, nRow, 1, 1, 2);
    ++nRow;
  }
  pGeneral->addWidget(MakeLabelWithID(this, -1, "Source"), nRow, 0);
  pGeneral->addWidget(m_pSource, nRow, 1);
  pGeneral->addWidget(m_pSourceText, nRow, 2);
  ++nRow;
  pGeneral->addWidget(MakeTurbineHeading(this, 5118, "Details"), nRow++, 0, 1, 3);
  pGeneral->addWidget(MakeLabelWithID(this, 5600, "Notes"), nRow, 0);
  pGeneral->addWidget(m_pNotes, nRow, 1, 1, 2);
  m_pNotes->setMaximumHeight(fontMetrics().height() * 5);
  pGeneral->setColumnStretch(1, 1);
  pGeneral->setColumnStretch(2, 1);
  pTop->addLayout(pGeneral, 3);
  auto* pRatings = new QGridLayout;
  pRatings->addWidget(MakeTurbineHeading(this, 5240, "Ratings"), 0, 0, 1, 2);
  pRatings->addWidget(MakeLabelWithID(this, -1, "Rotor diameter (m)"), 1, 0);
  pRatings->addWidget(m_pRotorDiameter, 1, 1);
  pRatings->addWidget(MakeLabelWithID(this, -1, "Rated power (kW)"), 2, 0);
  pRatings->addWidget(m_pRatedPower, 2, 1);
  pRatings->addWidget(MakeLabelWithID(this, -1, "Power regulation"), 3, 0);
  pRatings->addWidget(m_pPitch, 3, 1);
  pRatings->addWidget(m_pStall, 4, 1);
  pRatings->addWidget(m_pHubHeights, 5, 0, 1, 2);
  pRatings->setRowStretch(5, 1);
  pTop->addLayout(pRatings, 2);
  pLayout->addLayout(pTop);
  pLayout->addWidget(m_pTabs, 1);
  auto* pWarning = new QHBoxLayout;
  const int nIcon = style()->pixelMetric(QStyle::PM_SmallIconSize);
  m_pWarningIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(nIcon, nIcon));
  pWarning->addWidget(m_pWarningIcon);
  // The reader's reasons name the turbine, the field and the value: long
  // sentences that wrap rather than widen the editor or lose their end.
  m_pWarningText->setWordWrap(true);
  pWarning->addWidget(m_pWarningText, 1);
  pLayout->addLayout(pWarning);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "&Help"));
  pButtons->addStretch(1);
  QPushButton* pImport = MakeButton(this, kImportID, "&Import File...");
  pImport->setToolTip(QStringLiteral("Import an XML file containing the properties of the wind turbine."));
  QPushButton* pExport = MakeButton(this, kExportID, "&Export File...");
  QPushButton* pCancel = MakeButton(this, IDCANCEL, "&Cancel");
  for (QPushButton* pButton : {pImport, pExport, pCancel, m_pOK}) {
    pButtons->addWidget(pButton);
  }
  pLayout->addLayout(pButtons);
  m_pOK->setDefault(true);
  // Multiplying before dividing matters in whole numbers, as 2 / 3 alone would be 0. The results
  // are 9133 by 7033 twips.
  SetTurbineDialogMinimumSize(*this, kEditorMinimumWidthTwips * 2 / 3, kEditorMinimumHeightTwips * 2 / 3);

  // Manufacturer, website, author, source text, notes and the regulation buttons have no change
  // handler here, so this Save is what brings their last state into the turbine. The checks then
  // run on the stored result, and the dialog stays open if one objects.
  connect(m_pOK, &QPushButton::clicked, this, [this] {
    Save();
    if (GetWarning().empty()) {
      accept();
    }
  });
  connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(pImport, &QPushButton::clicked, this, [this] { OnImport(); });
  connect(pExport, &QPushButton::clicked, this, [this] { OnExport(); });
  // Only texts that the checks depend on are followed as the user types.
  for (QLineEdit* pEdit : {m_pDescription, m_pRotorDiameter, m_pRatedPower}) {
    connect(pEdit, &QLineEdit::textChanged, this, [this] { SaveAndValidate(); });
  }
  // The activated signal comes from the user's choice alone, not from setCurrentIndex in Load.
  connect(m_pSource, &QComboBox::activated, this, [this] { SaveAndValidate(); });
  // Filling the controls now makes GetTurbine and GetWarning usable before the dialog is shown.
  RefreshAll();
}

// The grid is a child widget, deleted by the QWidget base after this class's own part is gone.
// Without the reset it would still hold an owner that no longer exists.
CDlgTurbinePropertiesEdit::~CDlgTurbinePropertiesEdit() { m_pHubHeights->SetOwner(nullptr); }

bool CDlgTurbinePropertiesEdit::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  // The opener sets m_strCaption after construction, so the title is applied here, when the dialog
  // starts.
  setWindowTitle(QString::fromStdString(m_strCaption));
  RefreshAll();
  const QSize available = screen()->availableGeometry().size();
  // Capped by the screen's free area. At 96 dots per inch the wanted size is about 913 by 703
  // pixels.
  resize(std::min(available.width(), utilities::TwipsToPixelsX(kEditorMinimumWidthTwips)),
         std::min(available.height(), utilities::TwipsToPixelsY(kEditorMinimumHeightTwips)));
  return bFocus;
}

void CDlgTurbinePropertiesEdit::Load() {
  // setText emits textChanged even when code calls it. Unguarded, the description's signal would
  // run Save while the later controls still held old text, overwriting values not yet loaded. The
  // former flag is restored at the end, so a nested call doesn't lift the guard early.
  const bool bWas = m_bUpdating;
  m_bUpdating = true;
  m_pDescription->setText(QString::fromStdString(m_turbine.m_strDescription));
  m_pManufacturer->setText(QString::fromStdString(m_turbine.m_strManufacturer));
  m_pWebsite->setText(QString::fromStdString(m_turbine.m_strWebsite));
  m_pAuthor->setText(QString::fromStdString(m_turbine.m_strAuthor));
  const int nSource = m_pSource->findData(m_turbine.m_eSourceType);
  // A type without an item, such as -1, selects the first item, and the Save that follows in
  // RefreshAll then stores that item's 0.
  m_pSource->setCurrentIndex(nSource >= 0 ? nSource : 0);
  m_pSourceText->setText(QString::fromStdString(m_turbine.m_strSourceText));
  m_pNotes->setPlainText(QString::fromStdString(m_turbine.m_strNotes));
  ShowEditFloat(*m_pRotorDiameter, m_turbine.m_fRotorDiameter);
  ShowEditFloat(*m_pRatedPower, m_turbine.m_fRatedPower);
  (m_turbine.m_ePowerRegulationType == 0 ? m_pPitch : m_pStall)->setChecked(true);
  m_afHubHeights = m_turbine.m_afHubHeights;
  // The grid has twelve rows, so of 15 heights the last three are cut, and the next Save stores
  // the shortened list.
  if (m_afHubHeights.size() > kHubHeightRows) {
    m_afHubHeights.resize(kHubHeightRows);
  }
  m_pHubHeights->ExchangeData(false);
  for (CTurbinePage* pPage : m_apPages) {
    pPage->RefreshFromTurbine();
  }
  m_bUpdating = bWas;
}

void CDlgTurbinePropertiesEdit::Save() {
  // Has to come first: it brings the grid's cells into m_afHubHeights, which is copied into the
  // turbine further down.
  m_pHubHeights->ReadBack();
  m_turbine.m_strDescription = m_pDescription->text().toStdString();
  m_turbine.m_strManufacturer = m_pManufacturer->text().toStdString();
  m_turbine.m_strWebsite = m_pWebsite->text().toStdString();
  m_turbine.m_strAuthor = m_pAuthor->text().toStdString();
  // With nothing selected the item data would convert to 0, a real source type, so -1 is stored
  // instead.
  m_turbine.m_eSourceType = m_pSource->currentIndex() >= 0 ? m_pSource->currentData().toInt() : -1;
  m_turbine.m_strSourceText = m_pSourceText->text().toStdString();
  m_turbine.m_strNotes = m_pNotes->toPlainText().toStdString();
  m_turbine.m_fRotorDiameter = ReadEditedFloat(*m_pRotorDiameter, m_turbine.m_fRotorDiameter);
  m_turbine.m_fRatedPower = ReadEditedFloat(*m_pRatedPower, m_turbine.m_fRatedPower);
  // Only 0 and 1 are written. Load shows any type other than 0 as stall, so such a value comes
  // back as 1.
  m_turbine.m_ePowerRegulationType = m_pStall->isChecked() ? 1 : 0;
  m_turbine.m_afHubHeights = m_afHubHeights;
  for (CTurbinePage* pPage : m_apPages) {
    pPage->SaveToTurbine();
  }
}

std::string CDlgTurbinePropertiesEdit::GetWarning() const {
  // A number that is none keeps OK disabled: the warning names the field
  // and its range, as the other dialogs' notices do.
  if (const std::vector<QLineEdit*> broken = FindBrokenNumberFields(*this); !broken.empty()) {
    // Only the first broken field is named; the next one shows once this is mended.
    return DescribeNumberFieldRule(*GetNumberFieldRule(*broken.front())).toStdString();
  }
  if (m_turbine.m_strDescription.empty()) {
    return "You must enter a description for this turbine.";
  }
  // The library's names are told apart regardless of letter case, so the
  // edited turbine renamed in another case alone would find itself.
  std::string lowerName = m_turbine.m_strDescription;
  // Example: opened as "Alpha 90", the name "ALPHA 90" passes without a lookup, while "Beta 90" is
  // looked up in the library. An unchanged name isn't looked up either.
  std::string lowerInitial = m_strInitialDescription;
  utilities::ToLowerCase(lowerName);
  utilities::ToLowerCase(lowerInitial);
  if (m_turbine.m_strDescription != m_strInitialDescription && lowerName != lowerInitial &&
      m_library.ContainsTurbineName(m_turbine.m_strDescription)) {
    return "A turbine with this name already exists.";
  }
  // Both lists need at least one point, but only while hysteresis is enabled; empty lists are fine
  // otherwise.
  if (m_turbine.m_bEnableHighWindHysteresis && m_turbine.m_CutOutConditions.m_aPoints.empty()) {
    return "To enable HWH for this turbine, you must specify at least one value of cut-out speed.";
  }
  if (m_turbine.m_bEnableHighWindHysteresis && m_turbine.m_RestartConditions.m_aPoints.empty()) {
    return "To enable HWH for this turbine, you must specify at least one value of restart speed.";
  }
  // What OK lets through, the library reads at the next start.
  if (const std::optional<callbacks::general_exception> refusal = GetRefusal()) {
    return GetExceptionSentence(*refusal) + " " + refusal->GetDetail();
  }
  // An empty text is the sign of acceptance that Validate and the OK handler test for.
  return {};
}

// Turns the model check's exception into a value, so GetWarning can ask on each change. Exceptions
// of other types pass through to the caller.
std::optional<callbacks::general_exception> CDlgTurbinePropertiesEdit::GetRefusal() const {
  try {
    aeolyx_engine_lib::CheckTurbineModel(m_turbine);
  } catch (const callbacks::general_exception& e) {
    return e;
  }
  return std::nullopt;
}

void CDlgTurbinePropertiesEdit::Validate() {
  // The free source text belongs to type 0 alone. The index is tested first because missing item
  // data also converts to 0 and would show the field with nothing selected.
  const bool bOther = m_pSource->currentIndex() >= 0 && m_pSource->currentData().toInt() == 0;
  m_pSourceText->setVisible(bOther);
  m_pSourceText->setEnabled(bOther);
  const std::string warning = GetWarning();
  m_pWarningText->setText(QString::fromStdString(warning));
  m_pWarningIcon->setVisible(!warning.empty());
  m_pOK->setEnabled(warning.empty());
}

void CDlgTurbinePropertiesEdit::SaveAndValidate() {
  // Signals raised while Load fills the controls end here.
  if (m_bUpdating) {
    return;
  }
  Save();
  Validate();
}

// The Save after Load brings the turbine to what the controls can hold, so the checks judge what
// OK would hand over. It calls Save directly, past the m_bUpdating test.
void CDlgTurbinePropertiesEdit::RefreshAll() {
  Load();
  Save();
  Validate();
}

void CDlgTurbinePropertiesEdit::OnGridCellChanged(int /*row*/, int /*col*/) {
  // A paste changes many cells one by one; these calls are skipped, and the whole paste is stored
  // and checked once when it finishes.
  if (!m_bPasting) {
    SaveAndValidate();
  }
}

void CDlgTurbinePropertiesEdit::OnGridPasteFinished() {
  m_bPasting = false;
  SaveAndValidate();
}

std::optional<std::string> CDlgTurbinePropertiesEdit::ImportFile(const std::string& path) {
  // On refusal the controls aren't refreshed, so what the user typed stays. After success
  // m_strInitialDescription remains the opening name, so an imported name is checked against the
  // library like a typed one.
  if (const std::optional<SRefusedTurbineFile> refused = LoadTurbineFileWithReason(path, m_turbine)) {
    return DescribeRefusedTurbineFile(*refused);
  }
  RefreshAll();
  return std::nullopt;
}

bool CDlgTurbinePropertiesEdit::ExportFile(const std::string& path) {
  // Brings in fields that aren't stored as they change, such as the notes, before the file is
  // written.
  Save();
  return WriteTurbineFile(path, m_turbine);
}

void CDlgTurbinePropertiesEdit::OnImport() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  // The chooser is asked for a single file, and only the first path is used; an empty list ends
  // the import quietly.
  const std::vector<std::string> paths = pPrompts->ChooseFilesToOpen({this, {}, kTurbineImportFilter, "wtp", {}}, false);
  if (paths.empty()) {
    return;
  }
  if (const std::optional<std::string> reason = ImportFile(paths.front())) {
    Warn(this, *reason);
  }
}

void CDlgTurbinePropertiesEdit::OnExport() {
  Save();
  ExportTurbineWithPrompt(this, m_turbine);
}

bool EditTurbineProperties(QWidget* pParent, aeolyx_engine_lib::CTurbineProperties& turbine,
                           const CTurbineLibrary& library, const std::string& caption, bool bEditMode) {
  CDlgTurbinePropertiesEdit dialog(turbine, library, pParent);
  // These members must be set before DoModal: OnInitDialog reads the caption, and the help topic
  // depends on the edit mode.
  dialog.m_strPlacementSection = CDlgTurbinePropertiesEdit::kPlacementSection;
  dialog.m_strCaption = caption;
  dialog.setWindowTitle(QString::fromStdString(caption));
  dialog.m_bEditMode = bEditMode;
  // Any result but OK leaves the caller's turbine as it was, imported values included.
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  turbine = dialog.GetTurbine();
  return true;
}

}  // namespace ui
