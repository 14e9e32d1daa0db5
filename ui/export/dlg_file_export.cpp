/*
 * Runs the export dialog: a property sheet with one page per export format, a dataset list above
 * it and a row of buttons with a status line below. The pages hold the settings, and the dialog
 * asks the active one for them when it exports or saves settings. Pages report their checks
 * through ShowCheckResult, and ShowStatusLine merges that report with the state of the number
 * fields to decide whether Export is enabled. A change of dataset marks all pages and reloads the
 * active one. ArrangeControls fits the row and the sheet to the window, also when the status text
 * changes.
 */
#include "ui/export/dlg_file_export.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "engine/io/export/workbook_exporter.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/export/export_failure_message.h"
#include "ui/export/export_file_types.h"
#include "ui/export/export_settings_files.h"
#include "ui/export/page_export_aeolyx.h"
#include "ui/export/page_export_combined_data.h"
#include "ui/export/page_export_epe.h"
#include "ui/export/page_export_json.h"
#include "ui/export/page_export_layoutra.h"
#include "ui/export/page_export_meteodyn.h"
#include "ui/export/page_export_netcdf.h"
#include "ui/export/page_export_time_series.h"
#include "ui/export/page_export_windfarmer.h"
#include "ui/export/page_export_wra.h"
#include "ui/export/page_export_windsim.h"
#include "ui/export/page_export_xml.h"
#include "ui/export/page_export_zidp_tab.h"

namespace ui {
namespace {

// The gap between the buttons and the client area's right and bottom edges.
constexpr int kEdgeGap = 5;
// The sheet ends this far above the warning line.
constexpr int kSheetGap = 2;
// The smallest dialog size in twips, 1440 to the inch, so that it follows the screen's resolution:
// at 96 dots per inch 13400 twips are about 893 pixels.
constexpr int kMinimumWidthTwips = 13400;
constexpr int kMinimumHeightTwips = 9900;
// Labels and patterns alternate between the bars, and a double bar ends the list. Saving and
// loading settings share it.
constexpr const char* kSettingsFilter = "XML Files (*.xml)|*.xml|JSON Files (*.json)|*.json|All Files (*.*)|*.*||";

// Without prompts the warning is dropped silently, so callers must not rely on it having been
// seen.
void Warn(QWidget* pParent, const std::string& text) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox(
        {pParent, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

}  // namespace

// Creates the controls and pages and gives them starting positions in dialog units. Filling the
// dataset list and fitting the layout wait for OnInitDialog.
CDlgFileExport::CDlgFileExport(aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID, QWidget* pParent,
                               const std::string& workbookPath, const std::string& documentTitle)
    : CDlgEmbeddedPropertySheet(kTemplateID, kSheetPlaceholderID, pParent),
      m_workbook(workbook),
      m_strDatasetID(datasetID),
      m_pDatasetLabel(new QLabel(QStringLiteral("Dataset"), this)),
      m_pDatasets(new CComboBoxOfDatasets(this)),
      m_pExport(MakeButton(this, kExportID, "Export...")),
      m_pClose(MakeButton(this, IDCANCEL, "Close")),
      m_pExportSettings(MakeButton(this, kExportSettingsID, "Export Settings...")),
      m_pImportSettings(MakeButton(this, kImportSettingsID, "Import Settings...")),
      m_pHelp(MakeButton(this, IDHELP, "Help")),
      m_pWarningIcon(new QLabel(this)),
      m_pWarningText(new QLabel(QStringLiteral("Warning message"), this)) {
  // The caption ends in a blank, as the program has always shown it.
  setWindowTitle(QStringLiteral("Export Data"));
  SetControlID(*m_pDatasetLabel, kDatasetLabelID);
  SetControlID(*m_pDatasets, kDatasetComboID);
  SetControlID(*m_pWarningIcon, kWarningIconID);
  SetControlID(*m_pWarningText, kWarningTextID);
  resize(DialogUnitsToPixels(0, 0, 540, 350).size());
  setMinimumSize(utilities::TwipsToPixelsX(kMinimumWidthTwips), utilities::TwipsToPixelsY(kMinimumHeightTwips));
  m_pDatasetLabel->setGeometry(DialogUnitsToPixels(4, 6, 30, 10));
  m_pDatasets->setGeometry(DialogUnitsToPixels(36, 4, 160, 14));
  GetPlaceholder()->setGeometry(DialogUnitsToPixels(4, 20, 532, 306));
  m_pHelp->setGeometry(DialogUnitsToPixels(4, 332, 45, 14));
  m_pImportSettings->setGeometry(DialogUnitsToPixels(54, 332, 70, 14));
  m_pExportSettings->setGeometry(DialogUnitsToPixels(128, 332, 70, 14));
  m_pWarningIcon->setGeometry(DialogUnitsToPixels(206, 332, 14, 14));
  m_pWarningText->setGeometry(DialogUnitsToPixels(222, 330, 160, 18));
  m_pWarningText->setWordWrap(true);
  // The height of the empty template line is kept as the minimum; ArrangeControls overwrites the
  // label's geometry, so it could not be read back later.
  m_nWarningTextHeight = m_pWarningText->height();
  m_pClose->setGeometry(DialogUnitsToPixels(440, 332, 45, 14));
  m_pExport->setGeometry(DialogUnitsToPixels(490, 332, 45, 14));
  m_pExport->setDefault(true);
  // Hidden until ShowStatusLine has something to report.
  m_pWarningIcon->hide();
  m_pWarningText->hide();
  // Ahead of the dialogs' guard, which takes the fields' news for itself
  // and knows no Export button.
  installEventFilter(this);
  connect(m_pExport, &QPushButton::clicked, this, [this] { OnExport(); });
  connect(m_pClose, &QPushButton::clicked, this, [this] { reject(); });
  connect(m_pExportSettings, &QPushButton::clicked, this, [this] { OnExportSettings(); });
  connect(m_pImportSettings, &QPushButton::clicked, this, [this] { OnImportSettings(); });
  connect(m_pDatasets, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSelChangeDataset(); });

  // The order here is the order of the sheet's pages. OnImportSettings uses a position in this
  // list as the page index, so both must be filled in the same order.
  m_apPages.push_back(new CPageExportTimeSeries(m_workbook, *this));
  m_apPages.push_back(new CPageExportCombinedData(m_workbook, *this));
  m_apPages.push_back(new CPageExportWRA(m_workbook, *this));
  m_apPages.push_back(new CPageExportZIdPTab(m_workbook, *this));
  m_apPages.push_back(new CPageExportLayoutra(m_workbook, *this, workbookPath));
  m_apPages.push_back(new CPageExportWindSim(m_workbook, *this, documentTitle));
  m_apPages.push_back(new CPageExportMeteodynWT(m_workbook, *this));
  m_apPages.push_back(new CPageExportWindFarmer(m_workbook, *this));
  m_apPages.push_back(new CPageExportEPE(m_workbook, *this));
  m_apPages.push_back(new CPageExportXML(m_workbook, *this));
  m_apPages.push_back(new CPageExportJSON(m_workbook, *this, workbookPath));
  m_apPages.push_back(new CPageExportAeolyx(m_workbook, *this));
  // The netCDF library is linked into the program, so the page is always
  // offered.
  m_apPages.push_back(new CPageExportNetCDF(m_workbook, *this));
  for (CPageExportBase* pPage : m_apPages) {
    GetSheet().AddPage(pPage);
  }
  // Each page fills itself when first shown: opening the dialog previews
  // the page it opens on, not all thirteen.
  GetSheet().m_bActivateAllPages = false;
}

CDlgFileExport::~CDlgFileExport() = default;

// Gives null when no page is active or the active one is not an export page, so callers have to
// check.
CPageExportBase* CDlgFileExport::GetActiveExportPage() const {
  // The sheet is not a const member of the base.
  auto& sheet = const_cast<CDlgFileExport*>(this)->GetSheet();
  return dynamic_cast<CPageExportBase*>(sheet.GetActivePage());
}

// Settles on a valid dataset first, then lets the base class set up the sheet, and fills the list
// and arranges the controls last.
bool CDlgFileExport::OnInitDialog() {
  m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  // The pages look up the dataset while the sheet visits them.
  if (m_workbook.GetDataset(m_strDatasetID) == nullptr) {
    // An unknown ID falls back to the workbook's first dataset, or to an empty ID when there is
    // none.
    const std::vector<std::string> ids = m_workbook.GetDatasetIDs(false);
    m_strDatasetID = ids.empty() ? std::string() : ids.front();
  }
  const bool bFocus = CDlgEmbeddedPropertySheet::OnInitDialog();
  m_pDatasets->FillFromWorkbookSelecting(m_workbook, m_strDatasetID, false, false, false);
  // Does nothing when the list selected the dataset asked for. If it settled on another, the pages
  // are switched to that one.
  OnSelChangeDataset();
  const CPageExportBase* pActive = GetActiveExportPage();
  // A page that exports several datasets does not depend on the single choice, so the list is
  // disabled for it.
  EnableDatasetList(pActive == nullptr || !pActive->ExportsSeveralDatasets());
  ArrangeControls();
  return bFocus;
}

void CDlgFileExport::EnableDatasetList(bool bEnable) {
  m_pDatasetLabel->setEnabled(bEnable);
  m_pDatasets->setEnabled(bEnable);
}

// The result is stored, not just shown, so that ShowStatusLine can bring it back once a number
// field that hid it is corrected.
void CDlgFileExport::ShowCheckResult(const std::string& message, bool bError, bool bWarning) {
  m_strCheckMessage = message;
  m_bCheckError = bError;
  m_bCheckWarning = bWarning;
  ShowStatusLine();
}

// An error shows the warning icon and disables Export; a mere warning shows the information icon
// and leaves Export enabled. With neither, the line is hidden.
void CDlgFileExport::ShowStatusLine() {
  QString text = QString::fromStdString(m_strCheckMessage);
  bool bError = m_bCheckError;
  bool bShow = m_bCheckError || m_bCheckWarning;
  // A broken field takes precedence over the page's message, and only the first one's rule is
  // shown. The stored check result is left alone, so correcting the field restores it.
  const std::vector<QLineEdit*> broken = FindBrokenNumberFields(*this);
  if (!broken.empty()) {
    text = DescribeNumberFieldRule(*GetNumberFieldRule(*broken.front()));
    bError = true;
    bShow = true;
  }
  m_pWarningText->setText(text);
  m_pWarningIcon->setPixmap(
      style()->standardIcon(bError ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  m_pWarningIcon->setVisible(bShow);
  m_pWarningText->setVisible(bShow);
  m_pExport->setEnabled(!bError);
  // The text may now need another height, which changes the room left for the sheet. Before the
  // sheet is initialized this is skipped, and OnInitDialog arranges everything at its end.
  if (GetSheet().IsInitialized()) {
    ArrangeControls();
  }
}

// A number field's event refreshes the status line at once and is then still passed to the base
// class.
bool CDlgFileExport::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == this && pEvent->type() == GetNumberFieldEventType()) {
    ShowStatusLine();
  }
  return CDlgEmbeddedPropertySheet::eventFilter(pWatched, pEvent);
}

void CDlgFileExport::OnSelChangeDataset() {
  const std::string selected = m_pDatasets->GetSelectedDatasetID();
  // Choosing the current dataset again must not reload the page.
  if (selected.empty() || selected == m_strDatasetID) {
    return;
  }
  m_strDatasetID = selected;
  for (CPageExportBase* pPage : m_apPages) {
    // All pages are marked, but only the active one is reloaded here, so a hidden page costs
    // nothing until it is needed.
    pPage->m_bDatasetChanged = true;
  }
  if (CPageExportBase* pActive = GetActiveExportPage()) {
    pActive->ReloadForDataset();
  }
}

// Saves the page's controls, asks for the target, runs the exporter and reports a failure.
// Cancelling the file dialog ends it without a message.
void CDlgFileExport::OnExport() {
  // A held-back export (a refused field, a page's own reason) asks for no
  // file.
  if (!FindBrokenNumberFields(*this).empty() || !m_pExport->isEnabled()) {
    return;
  }
  CPageExportBase* pPage = GetActiveExportPage();
  if (pPage == nullptr) {
    ShowWarning("Aeolyte encountered an error and failed to export file.");
    return;
  }
  // The settings must be current before they are read, because the file type and the proposed name
  // are derived from them.
  pPage->SaveControls();
  pPage->SaveProfileSettings();
  // A reference to the page's own settings, so the file name set further down is stored in the
  // page as well.
  aeolyx_engine_lib::SFileExportSettings& settings = pPage->GetSettings();
  const aeolyx_engine_lib::CDataset* pDataset = m_workbook.GetDataset(m_strDatasetID);
  // Stays null when the dataset is not found; the file type and the proposed name are then worked
  // out without a data frame.
  const aeolyx_engine_lib::CDataFrame* pFrame = pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
  const SExportFileType type = GetExportFileType(settings, pFrame);
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(
      {this, {}, type.m_strFilter, type.m_strExtension,
       GetProposedExportFileName(m_workbook, settings, pFrame, type.m_strExtension)});
  if (!path.has_value() || path->empty()) {
    return;
  }
  // The target comes only from the save dialog, never from imported
  // settings.
  settings.m_sFileName = *path;
  const platform::CWaitCursor wait;
  // Collects the exceptions the exporter reports, so that the message can give the cause. It must
  // be set before the export starts.
  const std::shared_ptr<SInvisibleLogger> pLogger = SInvisibleLogger::Create();
  aeolyx_engine_lib::CWorkbookExporter exporter(m_workbook, settings);
  exporter.SetCallbackReceiver(pLogger);
  if (exporter.ExportToTextFile(false, nullptr) != aeolyx_engine_lib::kExportSucceeded) {
    // The first exception is taken as the cause. When none was logged, the message is built from
    // the path alone.
    const std::optional<callbacks::general_exception> failure =
        pLogger->HasExceptions() ? std::optional(pLogger->GetFirstException()) : std::nullopt;
    ShowWarning(MakeExportFailureMessage(*path, failure ? &*failure : nullptr));
  }
}

void CDlgFileExport::OnExportSettings() {
  CPageExportBase* pPage = GetActiveExportPage();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPage == nullptr || pPrompts == nullptr) {
    return;
  }
  // Brings what is typed on the page into its settings; otherwise the file would hold the values
  // of the last save.
  pPage->SaveControls();
  const std::optional<std::string> path =
      pPrompts->ChooseFileToSave({nullptr, {}, kSettingsFilter, "xml", "ExportSettings"});
  if (!path.has_value() || path->empty()) {
    return;
  }
  if (!SaveExportSettingsFile(*path, pPage->GetSettings())) {
    ShowWarning("Failed to export file.");
  }
}

// Loads a settings file, switches to the page that handles its format and shows the settings
// there.
void CDlgFileExport::OnImportSettings() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::vector<std::string> paths = pPrompts->ChooseFilesToOpen({nullptr, {}, kSettingsFilter, "xml", {}}, false);
  if (paths.empty() || paths.front().empty()) {
    return;
  }
  // Loaded into the dialog's own object, not into a page, so a file that cannot be read leaves the
  // page's settings unchanged.
  if (!LoadExportSettingsFile(paths.front(), m_exportSettings)) {
    ShowWarning("Unable to import file.");
    return;
  }
  const auto match = std::find_if(m_apPages.begin(), m_apPages.end(), [this](const CPageExportBase* pPage) {
    return pPage->ExportsKind(m_exportSettings.m_eFormat);
  });
  // Without a page for the format the active page and its settings stay as they are.
  if (match != m_apPages.end()) {
    CPageExportBase& page = **match;
    // The offset in the list is the sheet's index: a match on the fifth entry, the Layoutra page,
    // activates page 4.
    GetSheet().SetActivePage(static_cast<int>(match - m_apPages.begin()));
    // The page receives the loaded settings, and its former ones end up in m_exportSettings. The
    // controls are loaded after that, since they show what the page now holds.
    std::swap(page.GetSettings(), m_exportSettings);
    page.LoadControls();
    page.OnSettingsChanged();
  }
  EnableDatasetList(true);
}

void CDlgFileExport::ShowWarning(const std::string& text) { Warn(this, text); }

void CDlgFileExport::resizeEvent(QResizeEvent* pEvent) {
  CDlgEmbeddedPropertySheet::resizeEvent(pEvent);
  // Resize events can arrive before the sheet is set up, when there is nothing to arrange yet.
  if (GetSheet().IsInitialized()) {
    ArrangeControls();
  }
}

// Moves the controls by the distance they are off, not to fixed places, so calling it again at the
// same size changes nothing.
void CDlgFileExport::ArrangeControls() {
  const QRect client = rect();
  // Measured on Export, the outermost button: with the client bottom at 699 and the button's at
  // 680, the row moves down by 699 - 5 - 680 = 14 pixels. The other buttons start on the same line
  // and take the same shift.
  const int dy = client.bottom() - kEdgeGap - m_pExport->geometry().bottom();
  const int dx = client.right() - kEdgeGap - m_pExport->geometry().right();
  for (QPushButton* pButton : {m_pHelp, m_pImportSettings, m_pExportSettings}) {
    pButton->move(pButton->x(), pButton->y() + dy);
  }
  // These two keep to the right edge and so move sideways as well; the three before them stay at
  // the left.
  for (QPushButton* pButton : {m_pClose, m_pExport}) {
    pButton->move(pButton->x() + dx, pButton->y() + dy);
  }
  // The warning line fills the room between Export Settings and Close, as
  // tall as its text needs, its bottom on the buttons': a long message of
  // the exporter's checks wraps instead of being cut, and the sheet gives
  // up the height.
  const int nLeft = m_pExportSettings->geometry().right() + 1 + kEdgeGap;
  const int nTextLeft = nLeft + m_pWarningIcon->width() + kEdgeGap;
  // At least 1, as a narrow window could otherwise give a zero or negative width to the height
  // calculation.
  const int nTextWidth = std::max(1, m_pClose->x() - kEdgeGap - nTextLeft);
  const int nBottom = m_pExport->geometry().bottom();
  const int nTextHeight = std::max(m_nWarningTextHeight, m_pWarningText->heightForWidth(nTextWidth));
  // QRect's bottom is the last pixel inside, hence the 1: with a bottom of 694 and a height of 40
  // the text starts at 655 and covers 655 to 694.
  m_pWarningText->setGeometry(nTextLeft, nBottom + 1 - nTextHeight, nTextWidth, nTextHeight);
  m_pWarningIcon->move(nLeft, nBottom + 1 - m_pExport->height());
  CEmbeddedPropertySheet& sheet = GetSheet();
  QRect place = sheet.geometry();
  place.setRight(client.right() - kEdgeGap);
  // The higher of icon and text sets the limit, so the sheet shrinks when the text wraps and grows
  // back when it gets shorter.
  place.setBottom(std::min(m_pWarningIcon->y(), m_pWarningText->y()) - kSheetGap);
  sheet.setGeometry(place);
}

// Opens the dialog on the workbook's first dataset; a workbook without datasets opens none.
void RunFileExportDialog(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent, const std::string& workbookPath,
                         const std::string& documentTitle) {
  const std::vector<std::string> ids = workbook.GetDatasetIDs(false);
  if (ids.empty()) {
    return;
  }
  CDlgFileExport dialog(workbook, ids.front(), pParent, workbookPath, documentTitle);
  // Set before the dialog runs, so that it already has its placement section and page key when it
  // opens.
  dialog.m_strPlacementSection = CDlgFileExport::kPlacementSection;
  dialog.m_strPageKey = CDlgFileExport::kPageKey;
  dialog.DoModal();
}

}  // namespace ui
