/*
 * Runs a five-step dialog that settles how a text file is read and lists the file's lines below
 * the steps. Pages change m_settings and call back here for detection; the results land in m_file
 * and m_scan, and RebuildListColumns then redraws the list from them. Line indexing and the period
 * job report by messages posted to the dialog, which event() handles. IsPageComplete decides how
 * far the user may go, and accept() copies the settings to the caller. The file must be mapped
 * before a scan, and a scan must exist before the structure can be detected.
 */
#include "ui/importwizard/dlg_file_import_wizard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "platform/wait_cursor.h"
#include "platform/window_message_event.h"
#include "platform/window_messages.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/dialogs/wizard_property_sheet.h"
#include "widgets/registered_messages.h"
#include "ui/importwizard/page_import_date_time_config.h"
#include "ui/importwizard/page_import_file_conversion.h"
#include "ui/importwizard/page_import_file_delimiter.h"
#include "ui/importwizard/page_import_file_structure.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CMemoryMappedImportFile;
using aeolyx_engine_lib::CTimedScanResults;
using aeolyx_engine_lib::EHowValueZidSet;

// Column widths in pixels. The wide one applies while no delimiter splits the lines, so that the
// text of a whole line has room.
constexpr int kListColumnWidth = 100;
constexpr int kTextColumnWidth = 1000;
// Fields the number style is judged by.
constexpr std::uint64_t kNumberStyleFields = 1000;

QLabel* MakeField(QWidget* pParent, int nID) {
  auto* pLabel = new QLabel(pParent);
  pLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (nID != 0) {
    SetControlID(*pLabel, nID);
  }
  return pLabel;
}

}  // namespace

// m_file and m_scan are references to the caller's holders, so replacing either here replaces it
// for the caller at once, also when the dialog is later cancelled. Only m_settings is a copy.
CDlgFileImportWizard::CDlgFileImportWizard(aeolyx_engine_lib::CImportFileFormatHandler& formats,
                                           aeolyx_engine_lib::CTextFileReadSettings& settings, FileHolder& file,
                                           ScanHolder& scan, QWidget* pParent)
    : CHTMLHelpDialog(IDD_FILE_IMPORT_WIZARD, pParent),
      m_formats(formats),
      m_callerSettings(settings),
      m_settings(settings),
      m_file(file),
      m_scan(scan),
      m_lineModel(m_lineTable) {
  setWindowTitle(QStringLiteral("Import Wizard"));
  // Brings file and settings to the same path before a control exists. With a.csv mapped and b.csv
  // in the settings, b.csv is mapped and the scan of a.csv dropped. With an open file and no path
  // in the settings, the settings start over for that file. A file that is not open is mapped
  // again when the settings name a path.
  if (m_file != nullptr) {
    const std::string& name = m_file->GetFilePath();
    if ((!m_settings.m_sFilePath.empty() && m_settings.m_sFilePath != name) || !IsFileOpen()) {
      if (!m_settings.m_sFilePath.empty()) {
        m_file = std::make_unique<CMemoryMappedImportFile>(m_settings.m_sFilePath, true, m_formats.GetReceiver().lock());
        m_scan.reset();
      }
    } else if (m_settings.m_sFilePath.empty() && !name.empty()) {
      ResetSettingsFor(name);
    }
  }
  BuildControls();
}

CDlgFileImportWizard::~CDlgFileImportWizard() {
  // Both jobs hold callbacks that post to this dialog, so they are ended in the destructor body,
  // while the dialog and its members still exist.
  m_periodTask.Stop();
  m_lineTable.Stop();
}

void CDlgFileImportWizard::BuildControls() {
  auto* pLayout = new QVBoxLayout(this);
  auto* pFiles = new QGridLayout;
  pFiles->addWidget(new QLabel(QStringLiteral("File"), this), 0, 0);
  m_pFileName = MakeField(this, IDC_WIZARD_FILE_NAME);
  m_pFileName->setAutoFillBackground(true);
  pFiles->addWidget(m_pFileName, 0, 1);
  m_pOriginalFileLabel = MakeField(this, IDC_WIZARD_ORIGINAL_FILE_LABEL);
  m_pOriginalFileLabel->setText(QStringLiteral("Original File"));
  pFiles->addWidget(m_pOriginalFileLabel, 0, 2);
  m_pOriginalFile = MakeField(this, IDC_WIZARD_ORIGINAL_FILE);
  pFiles->addWidget(m_pOriginalFile, 0, 3);
  pFiles->addWidget(new QLabel(QStringLiteral("Folder"), this), 1, 0);
  m_pFolder = MakeField(this, IDC_WIZARD_FOLDER);
  pFiles->addWidget(m_pFolder, 1, 1);
  m_pOriginalFolderLabel = MakeField(this, IDC_WIZARD_ORIGINAL_FOLDER_LABEL);
  m_pOriginalFolderLabel->setText(QStringLiteral("Original Folder"));
  pFiles->addWidget(m_pOriginalFolderLabel, 1, 2);
  m_pOriginalFolder = MakeField(this, IDC_WIZARD_ORIGINAL_FOLDER);
  pFiles->addWidget(m_pOriginalFolder, 1, 3);
  pFiles->setColumnStretch(1, 1);
  pFiles->setColumnStretch(3, 1);
  pLayout->addLayout(pFiles);

  m_pStepHeader = new cdxCRotBevelLine(this);
  SetControlID(*m_pStepHeader, IDC_WIZARD_STEP_HEADER);
  pLayout->addWidget(m_pStepHeader);

  m_pSheet = new CWizardPropertySheet(QStringLiteral("Text File Import Wizard"), this);
  m_pSheet->setMinimumHeight(230);
  m_pConversionPage = new CPageImportFileConversion(*this);
  m_pDelimiterPage = new CPageImportFileDelimiter(*this);
  m_pStructurePage = new CPageImportFileStructure(*this);
  m_pDateTimePage = new CPageImportDateTimeConfig(*this);
  m_pAnomaliesPage = new CPageImportDateTimeAnomalies(*this);
  // The order of this list is the step order. GetActivePage indexes its own array by the sheet's
  // position and ShowStep numbers the pages by hand, so a page added or moved here has to be moved
  // in both of them too.
  for (CSmartPropertyPage* pPage : {static_cast<CSmartPropertyPage*>(m_pConversionPage),
                                    static_cast<CSmartPropertyPage*>(m_pDelimiterPage),
                                    static_cast<CSmartPropertyPage*>(m_pStructurePage),
                                    static_cast<CSmartPropertyPage*>(m_pDateTimePage),
                                    static_cast<CSmartPropertyPage*>(m_pAnomaliesPage)}) {
    m_pSheet->AddPage(pPage);
  }
  pLayout->addWidget(m_pSheet, 3);

  auto* pColumns = new QHBoxLayout;
  pColumns->addWidget(new QLabel(QStringLiteral("Columns to display"), this));
  m_pColumnsToDisplay = new CComboBoxOfIntegers(this);
  SetControlID(*m_pColumnsToDisplay, IDC_WIZARD_COLUMNS_TO_DISPLAY);
  m_pColumnsToDisplay->AddItem("10", 10);
  m_pColumnsToDisplay->AddItem("20", 20);
  m_pColumnsToDisplay->AddItem("All", static_cast<std::int64_t>(kAllColumns));
  // Selects 10, which matches the initial value of m_nColumnsToDisplay. Setting the index in code
  // does not emit activated, so the list is not rebuilt from here.
  m_pColumnsToDisplay->setCurrentIndex(0);
  pColumns->addWidget(m_pColumnsToDisplay);
  m_pColumnsFoundText = MakeField(this, IDC_WIZARD_COLUMNS_FOUND);
  pColumns->addWidget(m_pColumnsFoundText);
  pColumns->addStretch();
  pLayout->addLayout(pColumns);
  connect(m_pColumnsToDisplay, &QComboBox::activated, this, [this] { OnColumnsToDisplayChanged(); });

  m_pLineList = new QTableView(this);
  SetControlID(*m_pLineList, IDC_WIZARD_LINE_LIST);
  m_pLineList->setModel(&m_lineModel);
  m_pLineList->verticalHeader()->hide();
  // A fixed row height from the font. ShowStep and HintVisibleRows divide the viewport height by
  // it to learn how many rows fit.
  m_pLineList->verticalHeader()->setDefaultSectionSize(m_pLineList->fontMetrics().height() + 4);
  m_pLineList->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pLineList->setWordWrap(false);
  pLayout->addWidget(m_pLineList, 4);
  // Scrolling changes the rows in view, so the model is told again which ones to have ready.
  connect(m_pLineList->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { HintVisibleRows(); });

  auto* pBottom = new QHBoxLayout;
  m_pStatus = MakeField(this, IDC_WIZARD_STATUS);
  pBottom->addWidget(m_pStatus, 1);
  m_pOk = MakeButton(this, IDOK, "OK");
  QPushButton* pCancel = MakeButton(this, IDCANCEL, "Cancel");
  pBottom->addWidget(m_pOk);
  pBottom->addWidget(pCancel);
  pLayout->addLayout(pBottom);
  connect(m_pOk, &QPushButton::clicked, this, [this] { accept(); });
  connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
  resize(900, 700);
}

// The scan comes before ActivateStartPage because the steps passed there need m_scan and the
// columns to judge whether they are complete. A file that is not open leaves the wizard on step 1,
// since no page is complete without one.
bool CDlgFileImportWizard::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pSheet->InitSheet();
  if (IsFileOpen()) {
    StartScanIfNeeded();
  } else {
    m_pStatus->setText(QStringLiteral("Could not open file"));
  }
  LoadControls();
  ActivateStartPage();
  UpdateControls();
  return false;
}

bool CDlgFileImportWizard::IsFileOpen() const { return m_file != nullptr && m_file->IsOpen(); }

// Null while the sheet has no active page. Callers compare the result with a page pointer, so null
// simply matches none of them.
CSmartPropertyPage* CDlgFileImportWizard::GetActivePage() const {
  const int active = m_pSheet->GetActiveIndex();
  if (active < 0) {
    return nullptr;
  }
  CSmartPropertyPage* const pages[] = {m_pConversionPage, m_pDelimiterPage, m_pStructurePage, m_pDateTimePage,
                                       m_pAnomaliesPage};
  return pages[active];
}

void CDlgFileImportWizard::ActivateStartPage() {
  // Each step settles on activation what the importer's detection left
  // open (a file imported with the wizard asked for is scanned more
  // briefly), so the steps are passed as Next would pass them.
  const int last = m_pSheet->GetPageCount() - 1;
  m_pSheet->SetActivePage(0);
  // Activation may change the settings, so a page is judged only after it has become active. The
  // walk stops at the first incomplete page, or at the last page, which is not tested.
  while (m_pSheet->GetActiveIndex() < last && IsPageComplete(*GetActivePage())) {
    m_pSheet->SetActivePage(m_pSheet->GetActiveIndex() + 1);
  }
  m_pSheet->LayOutWizard();
}

// Fills the file fields and the column count from the current settings and tints the file name
// when no file is open. Only the first two pages are reloaded from here.
void CDlgFileImportWizard::LoadControls() {
  const std::string& path = m_settings.m_sFilePath;
  const std::string& original = m_settings.m_sOriginalFilePath;
  m_pFileName->setText(QString::fromStdString(file_functions::GetFileNameWithExtension(path)));
  m_pFolder->setText(QString::fromStdString(file_functions::GetDriveAndDirectory(path)));
  m_pOriginalFile->setText(QString::fromStdString(file_functions::GetFileNameWithExtension(original)));
  m_pOriginalFolder->setText(QString::fromStdString(file_functions::GetDriveAndDirectory(original)));
  m_pColumnsFoundText->setText(m_nColumnsFound > 0 ? QStringLiteral("of %1 columns found").arg(m_nColumnsFound)
                                                   : QString());
  QPalette palette = m_pFileName->palette();
  // The normal window colour has to be put back explicitly, since a file opened after a failed one
  // would otherwise keep the pink.
  palette.setColor(QPalette::Window, IsFileOpen() ? this->palette().color(QPalette::Window) : QColor(255, 220, 220));
  m_pFileName->setPalette(palette);
  for (const auto& page : {static_cast<CImportWizardPage*>(m_pConversionPage),
                           static_cast<CImportWizardPage*>(m_pDelimiterPage)}) {
    page->LoadControls();
  }
}

void CDlgFileImportWizard::UpdateControls() {
  // Only a conversion leaves an original of another name.
  const bool renamed = !m_settings.m_sOriginalFilePath.empty() &&
                       file_functions::GetFileNameWithExtension(m_settings.m_sFilePath) !=
                           file_functions::GetFileNameWithExtension(m_settings.m_sOriginalFilePath);
  for (QWidget* pField : {m_pOriginalFileLabel, m_pOriginalFile, m_pOriginalFolderLabel, m_pOriginalFolder}) {
    pField->setVisible(renamed);
  }
  m_pColumnsToDisplay->setEnabled(m_nColumnsFound != 0);
  // OK opens on the last step alone, so settings are handed back only after the wizard has reached
  // it.
  m_pOk->setEnabled(IsFileOpen() && GetActivePage() == m_pAnomaliesPage);
}

std::string CDlgFileImportWizard::FormatStepTitle(int step, const std::string& name) const {
  return "Step " + std::to_string(step) + " of " + std::to_string(m_pSheet->GetPageCount()) + ": " + name;
}

// Takes the page as an argument rather than asking the sheet, because the sheet may still report
// the previous page as active; the move from step 3 to 4 below is recognised by exactly that.
void CDlgFileImportWizard::ShowStep(CSmartPropertyPage& page) {
  const auto& wizardPage = static_cast<const CImportWizardPage&>(page);
  // Each page its own step, in the sheet's order, so that the heading's
  // count is reached.
  const int step = &page == m_pConversionPage  ? 1
                   : &page == m_pDelimiterPage ? 2
                   : &page == m_pStructurePage ? 3
                   : &page == m_pDateTimePage  ? 4
                                               : 5;
  m_pStepHeader->setText(QString::fromStdString(FormatStepTitle(step, wizardPage.GetStepName())));
  const bool complete = IsPageComplete(page);
  if (QWidget* pBack = FindControl(*m_pSheet, ID_WIZBACK)) {
    pBack->setEnabled(&page != m_pConversionPage);
  }
  if (QWidget* pNext = FindControl(*m_pSheet, ID_WIZNEXT)) {
    // Next needs a complete page and a page to go to. Completeness is worked out once above, as it
    // may read the file.
    pNext->setEnabled(complete && &page != m_pAnomaliesPage);
  }
  if (&page == m_pDateTimePage && GetActivePage() == m_pStructurePage && m_file != nullptr) {
    // From step 3 to 4: the first data line comes into view.
    const std::int64_t first = m_pStructurePage->m_nFirstDataLine - 1;
    const int top = m_pLineList->rowAt(0);
    const int perPage = std::max(1, m_pLineList->viewport()->height() / m_pLineList->verticalHeader()->defaultSectionSize());
    const int d = perPage / 5;
    // Scrolls only when the first data line is above the view or too far below its top. With 20
    // rows in view, d is 4; from top 0, data row 50 lies beyond row 6, so row 66 is asked for.
    // Scrolling down to it leaves about rows 47 to 66 in view, with row 50 near the top.
    if (first >= 0 && (first < top || first >= top + d + 2)) {
      // Going up, the target is d rows before the data: for row 10 and d 4 that is row 6. When the
      // data starts within the first d rows there is no such row, and -1 leaves the list where it
      // is.
      const std::int64_t row = first > top + d ? first + 4 * d : (first > d ? first - d : -1);
      if (row >= 0 && row < m_lineModel.rowCount()) {
        m_pLineList->scrollTo(m_lineModel.index(static_cast<int>(row), 0));
      }
    }
  }
  UpdateControls();
}

// Pages are told apart by address, and the answer comes from the settings and the file rather than
// from the controls. Without an open file no step is complete, which also keeps Next disabled.
bool CDlgFileImportWizard::IsPageComplete(const CSmartPropertyPage& page) {
  if (!IsFileOpen()) {
    return false;
  }
  if (&page == m_pConversionPage) {
    return true;
  }
  if (&page == m_pDelimiterPage) {
    // File type 1 passes without a delimiter, so none of the tests below apply to it.
    if (m_settings.m_eFileType.value == 1) {
      return true;
    }
    const auto& delimiter = m_settings.m_cDelimiter;
    // A delimiter that is set but 0 counts as none; OpenOtherFile leaves it that way until one is
    // detected or chosen.
    if (!delimiter.IsSet() || delimiter.value == 0 || m_scan == nullptr || m_scan->m_nLinesScanned == 0) {
      return false;
    }
    // The check writes its counts into a local object, so asking whether the step is complete
    // leaves the shared scan as it was.
    CTimedScanResults check;
    return m_file->CheckPrescribedDelimiter(delimiter.value, check);
  }
  if (&page == m_pStructurePage) {
    // A last data line of -1 is exempt from the order test: first 5 and last 3 is incomplete,
    // first 5 and last -1 is complete.
    return m_file->GetLabelLine() != nullptr && m_file->GetDataStart() != nullptr &&
           !(m_pStructurePage->m_nFirstDataLine > m_pStructurePage->m_nLastDataLine &&
             m_pStructurePage->m_nLastDataLine != -1);
  }
  if (&page == m_pDateTimePage) {
    const auto& options = m_settings.m_timeSeriesConfig;
    // A valid prescribed start replaces the time-stamp test altogether; the configured stamp
    // columns are then not looked at, only the step has to be above 0.
    if (options.m_startTime.IsSet() && options.m_startTime.value.m_bValid) {
      // A prescribed start needs its step too.
      return options.m_timeStep.IsSet() && options.m_timeStep.value > 0;
    }
    return !m_settings.m_dateTimeConfiguration.value.IsEmpty() &&
           TestDateTime();
  }
  // The last page ends up here. It has no step after it, so nothing depends on its being complete.
  return false;
}

// Drops every setting made so far. The path must not refer to a string inside m_settings, which
// the first assignment overwrites. Both paths become equal, so UpdateControls hides the fields of
// the original file.
void CDlgFileImportWizard::ResetSettingsFor(const std::string& path) {
  m_settings = aeolyx_engine_lib::CTextFileReadSettings();
  aeolyx_engine_lib::GetDomainPreferences().SetConverterDefaults(m_settings);
  m_settings.m_sFilePath = path;
  m_settings.m_sOriginalFilePath = path;
}

void CDlgFileImportWizard::OpenOtherFile(const std::string& path) {
  if (GetActivePage() != m_pConversionPage) {
    return;
  }
  // The table and the model refer to text in the mapped file, so they let go of it before m_file
  // is replaced. Emptying the table also matters for StartScanIfNeeded, which does nothing while
  // lines are present.
  m_lineTable.Clear();
  m_lineModel.SetFile(nullptr);
  m_scan.reset();
  ResetSettingsFor(path);
  m_file = std::make_unique<CMemoryMappedImportFile>(path, true, m_formats.GetReceiver().lock());
  m_nColumnsFound = m_nColumnsShown = 0;
  if (m_file->GetFilePath() == path && IsFileOpen()) {
    m_settings.m_cDelimiter = {};
    // With delimiter 0, the rebuild during the scan start counts no columns and lists whole lines,
    // until the delimiter step takes a character.
    m_settings.m_cDelimiter.Set(0, EHowValueZidSet::BY_USER);
    LoadControls();
    StartScanIfNeeded();
    // Goes on to the delimiter step only after the scan has filled m_scan, which that step's
    // detection reuses. On failure the wizard stays on step 1.
    m_pSheet->SetActivePage(1);
  } else {
    m_pStatus->setText(QStringLiteral("Could not open file"));
    LoadControls();
  }
  UpdateControls();
}

// ---- The list of lines ----------------------------------------------------

void CDlgFileImportWizard::StartScanIfNeeded() {
  // Makes repeated calls harmless: a running index or a filled table is kept. Reading the lines
  // anew therefore takes a cleared table first.
  if (!IsFileOpen() || m_lineTable.IsIndexing() || m_lineTable.GetCount() > 0) {
    return;
  }
  // A scan the caller already filled is kept and passed on; only a missing one or one without
  // scanned lines is replaced.
  if (m_scan == nullptr || m_scan->m_nLinesScanned == 0) {
    m_scan = std::make_unique<CTimedScanResults>();
  }
  m_pStatus->clear();
  m_lineModel.SetFile(m_file.get());
  const bool finished = m_lineTable.Scan(*m_file, *m_scan, m_settings.m_iLineWhereDelimiterDetected,
                                         [this](bool last) {
                                           // The callback posts a message instead of touching the
                                           // list, so the update runs later from the dialog's own
                                           // event loop. The parameter is 0 for the last report
                                           // and 1 while more follow, as event() reads it.
                                           platform::PostWindowMessage(this, UWM_UPDATE_TO_LINES_STARTS_ARRAY, 0,
                                                                       last ? 0 : 1);
                                         });
  RebuildListColumns();
  UpdateLineCount(finished);
}

void CDlgFileImportWizard::RebuildListColumns() {
  // Painting is held back while columns, rows and widths change one after another, so the list is
  // not drawn half changed.
  m_pLineList->setUpdatesEnabled(false);
  const auto& delimiter = m_settings.m_cDelimiter;
  m_nColumnsFound = delimiter.IsSet() && delimiter.value != 0 && m_scan != nullptr
                        ? CountColumnsFound(*m_scan, delimiter.value)
                        : 0;
  // With 37 columns found and 10 to display, 10 are shown. With no usable delimiter both counts
  // are 0, and the columns after the first get the wide width for unsplit text.
  m_nColumnsShown = std::min(m_nColumnsFound, m_nColumnsToDisplay);
  m_lineModel.SetColumns(m_nColumnsShown, delimiter.value);
  m_lineModel.SetRowCount(m_lineTable.GetCount());
  m_pLineList->setColumnWidth(0, kListColumnWidth);
  for (int column = 1; column < m_lineModel.columnCount(); ++column) {
    m_pLineList->setColumnWidth(column, m_nColumnsShown > 0 ? kListColumnWidth : kTextColumnWidth);
  }
  LoadControls();
  m_pLineList->setUpdatesEnabled(true);
  HintVisibleRows();
  UpdateControls();
}

void CDlgFileImportWizard::UpdateLineCount(bool finished) {
  const std::uint64_t count = m_lineTable.GetCount();
  m_lineModel.SetRowCount(count);
  m_pStatus->setText(QString::fromStdString(DescribeLineCount(count, finished)));
  HintVisibleRows();
}

// The final count is taken from the table before its indexing is closed. Earlier reports only
// refresh the count and the rows.
void CDlgFileImportWizard::OnLineStartsUpdate(bool finished) {
  UpdateLineCount(finished);
  if (finished) {
    m_lineTable.FinishIndexing();
  }
}

void CDlgFileImportWizard::HintVisibleRows() {
  const int first = std::max(0, m_pLineList->rowAt(0));
  int last = m_pLineList->rowAt(m_pLineList->viewport()->height() - 1);
  // rowAt gives -1 when the rows end above the bottom edge, so the last row is estimated. A
  // viewport 200 pixels high with rows of 20 gives 0 + 10, cut to row 3 in a list of four. An
  // empty list gives -1, which is below first, and no hint is sent.
  if (last < 0) {
    last = std::min(m_lineModel.rowCount() - 1, first + m_pLineList->viewport()->height() /
                                                            std::max(1, m_pLineList->verticalHeader()->defaultSectionSize()));
  }
  if (last >= first) {
    m_lineModel.OnCacheHint(static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(last));
  }
}

void CDlgFileImportWizard::OnColumnsToDisplayChanged() {
  const platform::CWaitCursor wait;
  std::int64_t value = -1;
  // Without a selected item the limit becomes 0, so the list falls back to unsplit lines.
  m_nColumnsToDisplay = m_pColumnsToDisplay->GetSelectedItemData(value) ? static_cast<std::uint64_t>(value) : 0;
  RebuildListColumns();
}

bool CDlgFileImportWizard::event(QEvent* pEvent) {
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    if (pMessage->GetMessage() == UWM_UPDATE_TO_LINES_STARTS_ARRAY) {
      OnLineStartsUpdate(pMessage->GetLParam() == 0);
      pMessage->SetResult(0);
      return true;
    }
    if (pMessage->GetMessage() == UWM_UPDATE_TO_POR_CALACULATION) {
      // Progress may still be queued after the user has left the step; it is then answered but not
      // shown. The percentage travels in the low 16 bits.
      if (GetActivePage() == m_pDateTimePage) {
        m_pDateTimePage->OnPeriodOfRecordProgress(static_cast<int>(pMessage->GetLParam() & 0xffff));
      }
      pMessage->SetResult(1);
      return true;
    }
  }
  return CHTMLHelpDialog::event(pEvent);
}

// ---- Detection ------------------------------------------------------------

void CDlgFileImportWizard::ApplyChosenDelimiter(const CSmartPropertyPage& page) {
  if (!IsFileOpen() || &page != m_pDelimiterPage) {
    return;
  }
  const platform::CWaitCursor wait;
  // Starts from an empty result so that counts from a delimiter tried earlier cannot add to those
  // of the new one. The rebuild then counts the columns from it.
  m_scan = std::make_unique<CTimedScanResults>();
  const bool splits = m_file->CheckPrescribedDelimiter(m_settings.m_cDelimiter.value, *m_scan);
  RebuildListColumns();
  if (!splits) {
    m_settings.ResetDateTimeConfiguration();
  }
}

// Tries the cheap way first: an existing scan with lines is narrowed down, and a single remaining
// candidate is taken. Otherwise, or on a rescan, the file is scanned again for all candidate
// characters.
void CDlgFileImportWizard::DetectDelimiter(const CSmartPropertyPage& page, bool rescan) {
  if (!IsFileOpen() || &page != m_pDelimiterPage) {
    return;
  }
  // Taking a delimiter is three steps in this order: store it, let the file check it, then rebuild
  // the list, which counts columns from the refreshed scan. m_scan must not be null here.
  const auto take = [this](char candidate) {
    m_settings.m_cDelimiter.Set(candidate, EHowValueZidSet::BY_USER);
    // The file counts its columns by the delimiter taken.
    m_file->CheckPrescribedDelimiter(candidate, *m_scan);
    RebuildListColumns();
  };
  if (m_scan != nullptr && m_scan->m_nLinesScanned > 0 && !rescan) {
    // Also true for no candidates at all, not just for several.
    if (m_scan->GetNumberOfCandidates() != 1) {
      m_file->RefineDelimiterCandidates(*m_scan);
    }
    if (m_scan->GetNumberOfCandidates() == 1) {
      take(m_scan->GetCandidates().front());
      return;
    }
  }
  m_settings.ResetDateTimeConfiguration();
  m_scan = std::make_unique<CTimedScanResults>();
  m_file->ScanForDelimiter(CPageImportFileDelimiter::GetCandidateCharacters(), *m_scan,
                           m_settings.m_iLineWhereDelimiterDetected);
  if (m_scan->GetNumberOfCandidates() > 1) {
    const platform::CWaitCursor wait;
    m_file->RefineDelimiterCandidates(*m_scan);
  }
  if (m_scan->GetNumberOfCandidates() == 1) {
    take(m_scan->GetCandidates().front());
    return;
  }
  // Reached when none or several candidates remain. No delimiter is taken then, and the one in the
  // settings stays as it is for the user to decide.
  UpdateControls();
}

// An exception from the format lookup or from the detection is turned into false, so callers see
// just one kind of failure.
bool CDlgFileImportWizard::DetectHeaderLines() {
  if (!IsFileOpen() || m_scan == nullptr) {
    return false;
  }
  try {
    aeolyx_engine_lib::IFileImportFormat* pFormat = m_formats.GetFileType(m_settings.m_eFileType.value);
    return m_file->DetectHeaderLines(pFormat, m_settings, *m_scan);
  } catch (const callbacks::general_exception&) {
    return false;
  }
}

void CDlgFileImportWizard::DetectFileStructure(const CSmartPropertyPage& page, bool rescan) {
  if (!IsFileOpen() || m_scan == nullptr || &page != m_pStructurePage) {
    return;
  }
  // Starts already present are kept, including those moved by MoveSectionStarts, unless a rescan
  // is asked for. The result is not needed here, as IsPageComplete looks at the label and data
  // starts itself.
  if (rescan || m_file->GetFirstLine() == nullptr || m_file->GetLabelLine() == nullptr ||
      m_file->GetDataStart() == nullptr) {
    const platform::CWaitCursor wait;
    DetectHeaderLines();
  }
  if (!m_settings.m_eNumberStyle.IsSet()) {
    // Decimal point or comma from the numbers of the data lines, once the
    // delimiter splits them.
    m_file->DetectNumberStyle(m_settings, kNumberStyleFields);
  }
}

void CDlgFileImportWizard::MoveSectionStarts(std::int64_t headerLine, std::int64_t labelLine,
                                             std::int64_t firstDataLine) {
  const auto startOf = [this](std::int64_t line) -> const char* {
    const char* start = nullptr;
    if (line < 1 || !m_lineTable.TryGetLineStart(static_cast<std::uint64_t>(line - 1), start)) {
      return nullptr;
    }
    return start;
  };
  if (const char* start = startOf(headerLine)) {
    m_file->SetFirstLine(start);
  }
  if (const char* start = startOf(labelLine)) {
    m_file->SetLabelLine(start);
  }
  if (const char* start = startOf(firstDataLine)) {
    m_file->SetDataStart(start);
  }
}

bool CDlgFileImportWizard::TestDateTime() {
  // Asks the settings first, so the file is read only when at least year, month and day can be
  // formed.
  if (!IsFileOpen() || !m_settings.IsDateTimeConfigurationSufficient(date_time_parsing::EDateTimePart::DayOfMonth)) {
    return false;
  }
  try {
    return m_file->CheckPrescribedDateTimeParameters(m_settings, date_time_parsing::EDateTimePart::DayOfMonth, false);
  } catch (const callbacks::general_exception&) {
    return false;
  }
}

bool CDlgFileImportWizard::DetectDateTimeConfiguration() {
  if (!IsFileOpen()) {
    return false;
  }
  // Old columns are forgotten before the search. If detection reports nothing, the configuration
  // it left in the settings is still tried on the data.
  m_settings.ResetDateTimeConfiguration();
  bool found = false;
  try {
    found = m_file->DetectDateTimeParameters(m_settings, true);
  } catch (const callbacks::general_exception&) {
    found = false;
  }
  return found || TestDateTime();
}

void CDlgFileImportWizard::StartPeriodOfRecordTask() {
  // The old job ends before any of the early returns, so a step that has become incomplete is not
  // left with a job on outdated columns.
  m_periodTask.Stop();
  const auto& start = m_settings.m_timeSeriesConfig.m_startTime;
  if ((start.IsSet() && start.value.m_bValid) || !IsPageComplete(*m_pDateTimePage)) {
    return;
  }
  const std::int64_t first = m_pStructurePage->m_nFirstDataLine;
  const std::int64_t last = m_pStructurePage->m_nLastDataLine;
  // A last line of -1 is below any valid first line, so no job starts until both ends are known.
  if (first < 1 || last < first) {
    return;
  }
  m_periodTask.Start(m_lineTable, static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(last),
                     m_file->GetEnd(), m_settings.m_cDelimiter.value, m_settings.m_dateTimeConfiguration.value,
                     [this](int percent) { platform::PostWindowMessage(this, UWM_UPDATE_TO_POR_CALACULATION, 0, percent); });
}

void CDlgFileImportWizard::accept() {
  // The copy is made before the base class closes the dialog. Cancel does not pass here, so the
  // caller's settings stay untouched then.
  m_callerSettings = m_settings;
  CHTMLHelpDialog::accept();
}

}  // namespace ui
