/*
 * Lets the user pick a dataset, a report definition, its sections and a few settings, then has
 * CReportGenerator make either one document to save or a folder of exported graphs and tables. The
 * constructor builds the controls and loads the definitions; OnInitDialog then fills the combos
 * that depend on the workbook. The report combo's item data is an index into
 * m_lstReportDefinitions, and the section check boxes write straight into the selected definition,
 * which the generator is given. Changes of dataset, report or setting end in UpdateControlStates,
 * which derives visibility and enabling from the current selections. OnCreateReport works on a
 * copy of the filter panel's criteria.
 */
#include "reports/window/dlg_view_reports.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/time/year_month.h"
#include "platform/profile_store.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "reports/generator/report_generator.h"
#include "reports/window/report_definitions.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/time_choices.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {
namespace {

// The least room kept for the filter panel; FitFilterPlaceholder raises it when the panel asks for
// more.
constexpr int kFilterWidth = 320;
constexpr int kFilterHeight = 200;
constexpr int kSectionListHeight = 180;
// Where the folder and the file type (its extension) of the last report
// written are kept.
constexpr const char* kReportsSection = "Reports";
constexpr const char* kReportFolderEntry = "LastReportFolder";
// The extension is stored without its dot, since CreateWordReport adds the dot when it builds the
// proposed name.
constexpr const char* kReportTypeEntry = "LastReportType";

// Without registered prompts the message is dropped silently, so callers must not rely on the user
// having seen it.
void ShowMessage(QWidget* pParent, const std::string& text, platform::EMessageBoxIcon icon) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    platform::SMessageBoxRequest request;
    request.pParent = pParent;
    request.strText = text;
    request.eIcon = icon;
    pPrompts->ShowMessageBox(request);
  }
}

cdxCRotBevelLine* MakeBevel(QWidget* pParent, int nID, const char* szText) {
  auto* pBevel = MakeControlWithID<cdxCRotBevelLine>(pParent, nID);
  pBevel->setText(QString::fromUtf8(szText));
  return pBevel;
}

}  // namespace

CDlgViewReports::CDlgViewReports(aeolyx_engine_lib::CWorkbook* pWorkbook, std::vector<std::string> folders,
                                 QWidget* pParent)
    : CDlgWorkbookFiltered(pWorkbook, IDD_VIEW_REPORTS, pParent), m_aFolders(std::move(folders)) {
  // A report is about one dataset.
  m_bOfferAllDatasetsEntry = false;
  // The order matters: loading fills the report combo and the section list, and measures the
  // layout, all of which CreateControls makes.
  CreateControls();
  LoadReportDefinitions();
}

CDlgViewReports::~CDlgViewReports() = default;

void CDlgViewReports::CreateControls() {
  CreateDatasetCombo();
  m_pReportCaption = MakeLabelWithID(this, IDC_REPORTS_REPORT_CAPTION, "Report");
  m_pcmbReports = MakeControlWithID<CComboBoxOfIntegers>(this, IDC_REPORTS_REPORT);
  m_pcmbReports->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_pFormatCaption = MakeLabelWithID(this, IDC_REPORTS_FORMAT_CAPTION, "Format");
  m_pradWord = MakeControlWithID<QRadioButton>(this, IDC_REPORTS_WORD);
  m_pradWord->setText(QStringLiteral("MS Word report"));
  m_pradBulk = MakeControlWithID<QRadioButton>(this, IDC_REPORTS_BULK);
  m_pradBulk->setText(QStringLiteral("Bulk export"));
  // The group makes the two formats exclude each other, so testing m_pradBulk alone is enough to
  // tell which one is chosen.
  auto* pFormats = new QButtonGroup(this);
  pFormats->addButton(m_pradWord);
  pFormats->addButton(m_pradBulk);
  m_pradWord->setChecked(true);
  m_pbtnCreate = MakeButton(this, IDC_REPORTS_CREATE, "Create Report");
  m_pbevSections = MakeBevel(this, IDC_REPORTS_SECTIONS_BEVEL, "Sections");
  m_pSectionList = MakeControlWithID<CCheckboxList>(this, IDC_REPORTS_SECTION_LIST);
  m_pSectionList->setMinimumHeight(kSectionListHeight);
  m_pSectionList->SetCallback(this);
  m_pbevSettings = MakeBevel(this, IDC_REPORTS_SETTINGS_BEVEL, "Settings");
  m_plblColumn = MakeLabelWithID(this, IDC_REPORTS_COLUMN_CAPTION, "Data column");
  m_pcmbDataColumn = MakeControlWithID<CComboBoxOfColumns>(this, IDC_REPORTS_COLUMN);
  m_plblMonth = MakeLabelWithID(this, IDC_REPORTS_MONTH_CAPTION, "Month");
  m_pcmbMonth = MakeControlWithID<CComboBoxOfYearMonths>(this, IDC_REPORTS_MONTH);
  m_pFilterPlaceholder = MakeControlWithID<QWidget>(this, IDC_FILTER_PLACEHOLDER);
  m_pFilterPlaceholder->setMinimumSize(kFilterWidth, kFilterHeight);
  // The filter lets eventFilter see the placeholder move or resize, which is when the panel has to
  // be put in place again.
  m_pFilterPlaceholder->installEventFilter(this);

  auto* pTop = new QGridLayout;
  pTop->addWidget(m_pDatasetCaption, 0, 0);
  pTop->addWidget(m_pcmbDatasets, 0, 1);
  pTop->addWidget(m_pReportCaption, 1, 0);
  pTop->addWidget(m_pcmbReports, 1, 1);
  pTop->addWidget(m_pFormatCaption, 2, 0);
  auto* pFormatRow = new QHBoxLayout;
  pFormatRow->addWidget(m_pradWord);
  pFormatRow->addWidget(m_pradBulk);
  pFormatRow->addStretch();
  pTop->addLayout(pFormatRow, 2, 1);
  pTop->addWidget(m_pbtnCreate, 3, 1, Qt::AlignLeft);
  pTop->setColumnStretch(1, 1);

  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(m_pbevSections);
  pLeft->addWidget(m_pSectionList, 1);
  auto* pRight = new QVBoxLayout;
  pRight->addWidget(m_pbevSettings);
  auto* pSettings = new QGridLayout;
  pSettings->addWidget(m_plblColumn, 0, 0);
  pSettings->addWidget(m_pcmbDataColumn, 0, 1);
  pSettings->addWidget(m_plblMonth, 1, 0);
  pSettings->addWidget(m_pcmbMonth, 1, 1);
  pSettings->setColumnStretch(1, 1);
  pRight->addLayout(pSettings);
  pRight->addWidget(m_pFilterPlaceholder, 1);
  auto* pBody = new QHBoxLayout;
  pBody->addLayout(pLeft, 1);
  pBody->addLayout(pRight, 1);
  // Constructing the layout with this installs it on the dialog; FitFilterPlaceholder calls
  // layout() without a null test and depends on it.
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pTop);
  pMain->addLayout(pBody, 1);

  // The activated signal comes from a user's choice and not from setCurrentIndex, so filling the
  // combo in code does not run this handler. The sections are refilled before the states are
  // updated because both follow the newly selected definition.
  connect(m_pcmbReports, qOverload<int>(&QComboBox::activated), this, [this] {
    FillSectionList();
    UpdateControlStates();
    m_pcmbReports->setFocus();
  });
  connect(m_pbtnCreate, &QPushButton::clicked, this, [this] { OnCreateReport(); });
  for (QRadioButton* pButton : {m_pradWord, m_pradBulk}) {
    connect(pButton, &QRadioButton::clicked, this, [this] { UpdateControlStates(); });
  }
  // The casts give the braced list a single element type; two different combo classes would not
  // deduce one.
  for (QComboBox* pCombo : {static_cast<QComboBox*>(m_pcmbDataColumn), static_cast<QComboBox*>(m_pcmbMonth)}) {
    connect(pCombo, qOverload<int>(&QComboBox::activated), this, [this, pCombo] {
      OnSettingsChanged();
      pCombo->setFocus();
    });
  }
}

// The base class goes first, then the dataset combo is enabled, because the month and column
// combos are filled from the selected dataset. UpdateControlStates comes last so that it sees the
// final selections.
bool CDlgViewReports::OnInitDialog() {
  CDlgWorkbookFiltered::OnInitDialog();
  EnableDatasetCombo();
  PositionFilterSubdialog();
  FillMonthCombo();
  FillDataColumnCombo();
  UpdateControlStates();
  return true;
}

// Qt sends LayoutRequest when a layout has been invalidated, for instance by a changed size hint
// or a control shown or hidden. The sizes are fitted first, then the base class handles the event
// as usual.
bool CDlgViewReports::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::LayoutRequest) {
    FitFilterPlaceholder();
  }
  return CDlgWorkbookFiltered::event(pEvent);
}

// Runs on layout requests, on refresh and after the section list is filled, so it has to settle:
// each minimum is set only when it differs, since setting one can cause another layout request. It
// also works before the filter panel exists, and then fits just the window.
void CDlgViewReports::FitFilterPlaceholder() {
  // The panel's rows decide its size; the placeholder keeps room for them.
  if (GetFilterSubdialog() != nullptr) {
    // A little more than the panel asks for: its combos round their room.
    constexpr int kPanelSlack = 8;
    // Each dimension takes the larger value: a hint of 340 by 190 becomes 348 by 190 with the
    // slack, then 348 by 200 against the 320 by 200 floor.
    const QSize needed = (GetFilterSubdialog()->sizeHint() + QSize(kPanelSlack, 0))
                             .expandedTo(QSize(kFilterWidth, kFilterHeight));
    if (m_pFilterPlaceholder->minimumSize() != needed) {
      m_pFilterPlaceholder->setMinimumSize(needed);
    }
  }
  // The window never squeezes the panel or the section names; a pane grows
  // with it.
  const QSize least = layout()->totalMinimumSize();
  if (minimumSize() != least) {
    setMinimumSize(least);
  }
  // Width and height are clamped separately, so a least size of 700 by 500 against a current 640
  // by 520 gives 60 by 0. QSize::isEmpty() is true for that, as one side is zero; the tests on
  // width and height are what catch a shortage in one direction.
  const QSize deficit = (least - size()).expandedTo(QSize(0, 0));
  if (!deficit.isEmpty() || deficit.width() > 0 || deficit.height() > 0) {
    // The dialog may be embedded in another window. The outer window then grows by the shortage,
    // and the dialog itself is also enlarged to its least size.
    QWidget* pTop = window();
    pTop->resize(pTop->size() + deficit);
    if (pTop != this) {
      resize(size().expandedTo(least));
    }
  }
}

bool CDlgViewReports::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // The panel is not in the layout: it follows its placeholder.
  if (pWatched == m_pFilterPlaceholder && GetFilterSubdialog() != nullptr &&
      (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize)) {
    // The event is only observed: it still goes on to the base class, so the placeholder gets its
    // normal handling.
    PositionFilterSubdialog();
  }
  return CDlgWorkbookFiltered::eventFilter(pWatched, pEvent);
}

// The placeholder is fitted after the base class has refreshed, so that it measures the panel as
// it now stands. Both fill methods try to keep the user's earlier month and column.
void CDlgViewReports::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  FitFilterPlaceholder();
  FillMonthCombo();
  FillDataColumnCombo();
  UpdateControlStates();
}

// The months and columns on offer belong to the dataset, so both combos are refilled before the
// control states are worked out.
void CDlgViewReports::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  FillMonthCombo();
  FillDataColumnCombo();
  UpdateControlStates();
}

// Replaces the whole list of definitions, so pointers obtained earlier from GetSelectedDefinition
// or GetSections must not be kept across this call. The selection is carried over by its index,
// with -1 standing for none.
void CDlgViewReports::LoadReportDefinitions() {
  std::int64_t nSelected = -1;
  m_pcmbReports->GetSelectedItemData(nSelected);
  m_pcmbReports->clear();
  std::vector<aeolyx_engine_lib::SRefusedReportTemplate> refused;
  m_lstReportDefinitions = ui::LoadReportDefinitions(m_aFolders, &refused);
  // A template left out for its content is named, so that its author
  // learns why it is missing from the list.
  for (const aeolyx_engine_lib::SRefusedReportTemplate& entry : refused) {
    ShowMessage(this,
                GetExceptionSentence(callbacks::general_exception(entry.m_sKey, entry.m_sPath)) + "\n\n" +
                    entry.m_sPath,
                platform::EMessageBoxIcon::Warning);
  }
  for (std::size_t i = 0; i < m_lstReportDefinitions.size(); ++i) {
    // The index stored here is what GetSelectedDefinition uses to reach the definition, so the
    // combo and the list must be filled together.
    m_pcmbReports->AddItem(m_lstReportDefinitions[i]->m_strTitle, static_cast<std::int64_t>(i));
  }
  // If the former index is no longer there, the first report is selected; with an empty list
  // nothing is.
  if (!m_pcmbReports->SelectItemData(nSelected) && m_pcmbReports->count() > 0) {
    m_pcmbReports->setCurrentIndex(0);
  }
  FillSectionList();
}

// The range test protects the list access in GetSelectedDefinition: a missing selection, a
// negative index or one past the end all count as no report.
bool CDlgViewReports::IsReportSelected() const {
  std::int64_t nData = -1;
  return m_pcmbReports->GetSelectedItemData(nData) && nData >= 0 &&
         nData < static_cast<std::int64_t>(m_lstReportDefinitions.size());
}

// The pointer is owned by m_lstReportDefinitions and is null when no report is selected. It is not
// const because section check boxes change the definition through it.
aeolyx_engine_lib::CReportDefinition* CDlgViewReports::GetSelectedDefinition() const {
  std::int64_t nData = -1;
  if (!IsReportSelected() || !m_pcmbReports->GetSelectedItemData(nData)) {
    return nullptr;
  }
  return m_lstReportDefinitions[static_cast<std::size_t>(nData)].get();
}

// The kind of report is told from its title, with case respected: "Monthly Summary" matches and
// "monthly summary" does not. Changing a template's title can therefore change which settings are
// shown and whether the chosen month is applied.
bool CDlgViewReports::IsMonthlyReport() const {
  const aeolyx_engine_lib::CReportDefinition* pDefinition = GetSelectedDefinition();
  return pDefinition != nullptr && pDefinition->m_strTitle.find("Monthly") != std::string::npos;
}

// Also decided by the title. The answer controls both the display of the column combo and whether
// ChosenColumnKey passes its selection on.
bool CDlgViewReports::IsDataColumnReport() const {
  const aeolyx_engine_lib::CReportDefinition* pDefinition = GetSelectedDefinition();
  return pDefinition != nullptr && pDefinition->m_strTitle.find("Data Column Report") != std::string::npos;
}

// Pairs each section's title with a pointer to its exclusion flag inside the definition, so that
// callers can read and change it in place. The order is that of the definition, and the check box
// indexes rely on it. The pointers hold only while the definition and its section list stay as
// they are.
std::vector<std::pair<std::string, bool*>> CDlgViewReports::GetSections() const {
  std::vector<std::pair<std::string, bool*>> sections;
  aeolyx_engine_lib::CReportDefinition* pDefinition = GetSelectedDefinition();
  if (pDefinition == nullptr) {
    return sections;
  }
  // A definition keeps its sections in one of two lists depending on its format. The loops take
  // references because the address of a flag in a copy would dangle.
  if (pDefinition->m_bNewFormat) {
    for (auto& section : pDefinition->m_lstNewSections) {
      sections.emplace_back(section.m_Title.m_strText, &section.m_bExcluded);
    }
  } else {
    for (auto& section : pDefinition->m_lstSections) {
      sections.emplace_back(section.m_Title.m_strText, &section.m_bExcluded);
    }
  }
  return sections;
}

// With no report selected the list keeps its old rows; UpdateControlStates hides it in that case.
void CDlgViewReports::FillSectionList() {
  if (GetSelectedDefinition() == nullptr) {
    return;
  }
  // Stops OnSectionCheckChanged from writing flags back while the rows are still being built.
  m_bFillingSections = true;
  m_pSectionList->ClearItems();
  const std::vector<std::pair<std::string, bool*>> sections = GetSections();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::string& title = sections[i].first;
    // An untitled section is named by its place counted from one, so the third becomes "Section
    // 3".
    m_pSectionList->AddItem(title.empty() ? QStringLiteral("Section %1").arg(i + 1) : QString::fromStdString(title));
    // A tick means included while the definition stores excluded, hence the negation here and
    // again in OnSectionCheckChanged.
    m_pSectionList->SetCheck(static_cast<int>(i), !*sections[i].second, false);
  }
  m_bFillingSections = false;
  // Wide enough for every section's name beside the scroll bar.
  int nWidest = 0;
  for (int i = 0; i < m_pSectionList->GetItemCount(); ++i) {
    nWidest = std::max(nWidest, m_pSectionList->GetItemButton(i)->sizeHint().width());
  }
  constexpr int kListMargins = 16;
  // With a widest name of 200 pixels and a scroll bar of 17, the minimum is 200 + 17 + 16 = 233.
  m_pSectionList->setMinimumWidth(nWidest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kListMargins);
  // A wider list raises the layout's minimum, so the window must be fitted again.
  FitFilterPlaceholder();
  update();
}

// The index is the row in the list, which matches the order of GetSections. The flag is changed in
// the loaded definition itself, so the choice survives switching to another report and back, until
// the definitions are reloaded.
void CDlgViewReports::OnSectionCheckChanged(int index, bool checked) {
  if (m_bFillingSections || GetSelectedDefinition() == nullptr) {
    return;
  }
  const std::vector<std::pair<std::string, bool*>> sections = GetSections();
  if (index >= 0 && index < static_cast<int>(sections.size())) {
    *sections[static_cast<std::size_t>(index)].second = !checked;
  }
  update();
  UpdateControlStates();
}

// Leaves the combo untouched when the workbook has no datasets. Otherwise the old choice must be
// read before refilling, which replaces the rows.
void CDlgViewReports::FillMonthCombo() {
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  const aeolyx_engine_lib::CYearMonth selected = m_pcmbMonth->GetSelectedYearMonth();
  const std::string datasetID = GetDatasetCombo()->GetSelectedDatasetID();
  // With no dataset selected the range spans the workbook; otherwise it covers just the selected
  // dataset.
  const aeolyx_engine_lib::CDateRange range =
      datasetID.empty() ? m_pWorkbook->GetSpy().GetOverallDateRangeOfWorkbook(true)
                        : m_pWorkbook->GetSpy().GetOverallDateRange({datasetID});
  // Built from the same range as the combo, so that a position in this array serves as the combo's
  // row.
  const aeolyx_engine_lib::CYearMonthArray months(range);
  m_pcmbMonth->FillFromDateRange(range);
  // The remembered month when it is there, else the latest.
  int nIndex = m_pcmbMonth->count() - 1;
  for (std::size_t i = 0; i < months.m_aMonths.size(); ++i) {
    if (months.m_aMonths[i] == selected) {
      nIndex = static_cast<int>(i);
    }
  }
  // For January to March, a remembered February gives row 1 and a month outside the range gives
  // row 2, the last. An empty combo gives -1, which means no selection.
  m_pcmbMonth->setCurrentIndex(nIndex);
}

void CDlgViewReports::FillDataColumnCombo() {
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  // Read before the combo is refilled, so that the same column can be selected again afterwards if
  // the new dataset has it.
  const aeolyx_engine_lib::TriKey selected = m_pcmbDataColumn->GetSelectedColumnKey();
  aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(GetDatasetCombo()->GetSelectedDatasetID());
  aeolyx_engine_lib::CDataFrame* pFrame = pDataset != nullptr ? pDataset->GetDataFrame(std::string()) : nullptr;
  if (pFrame == nullptr) {
    // No dataset or no frame leaves nothing to choose from, and columns of the previous dataset
    // must not stay on offer.
    m_pcmbDataColumn->clear();
    return;
  }
  m_pcmbDataColumn->FillFromDataColumns(*pFrame, pFrame->GetColumns());
  m_pcmbDataColumn->SelectColumnKey(m_pWorkbook, selected);
}

// The conditions build on each other: a report counts only with a dataset, and the month and
// column settings count only with a report of their kind. Controls are hidden, not destroyed, so
// their selections remain; code that uses them must check the report's kind, as ChosenColumnKey
// and OnCreateReport do.
void CDlgViewReports::UpdateControlStates() {
  const bool bDataset = !GetDatasetCombo()->GetSelectedDatasetID().empty();
  const bool bReport = bDataset && IsReportSelected();
  m_pcmbReports->setEnabled(bDataset && m_pcmbReports->count() > 0);
  m_pbtnCreate->setEnabled(bReport);
  m_pbevSections->setVisible(bReport);
  m_pSectionList->setVisible(bReport);
  if (GetFilterSubdialog() != nullptr) {
    GetFilterSubdialog()->setVisible(bReport);
  }
  const bool bMonthly = bReport && IsMonthlyReport();
  const bool bColumn = bReport && IsDataColumnReport();
  // The heading stays as long as at least one of the two settings below it is shown.
  m_pbevSettings->setVisible(bMonthly || bColumn);
  for (QWidget* pControl : {static_cast<QWidget*>(m_plblMonth), static_cast<QWidget*>(m_pcmbMonth)}) {
    pControl->setVisible(bMonthly);
    pControl->setEnabled(bMonthly);
  }
  for (QWidget* pControl : {static_cast<QWidget*>(m_plblColumn), static_cast<QWidget*>(m_pcmbDataColumn)}) {
    pControl->setVisible(bColumn);
    pControl->setEnabled(bColumn);
  }
  update();
}

void CDlgViewReports::OnSettingsChanged() {
  if (GetFilterSubdialog() != nullptr) {
    GetFilterSubdialog()->UpdateData(true);
  }
  UpdateControlStates();
}

aeolyx_engine_lib::TriKey CDlgViewReports::ChosenColumnKey() const {
  // The combo keeps a column even while hidden: only a report about one
  // column reads it, every other section takes its own type's column.
  return IsDataColumnReport() ? m_pcmbDataColumn->GetSelectedColumnKey() : aeolyx_engine_lib::TriKey();
}

// Gives an empty string when no report is selected. The column and month parts stay empty unless
// the report uses them, and the definition's title stands in when it has no name.
std::string CDlgViewReports::ProposeFileName() const {
  const aeolyx_engine_lib::CReportDefinition* pDefinition = GetSelectedDefinition();
  if (pDefinition == nullptr) {
    return {};
  }
  std::string column;
  if (const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(ChosenColumnKey())) {
    column = pColumn->GetLabel(false);
  }
  std::string month;
  if (IsMonthlyReport()) {
    const aeolyx_engine_lib::CYearMonth yearMonth = m_pcmbMonth->GetSelectedYearMonth();
    // An unset month falls outside 1 to 12 and is left out of the name. The test also keeps the
    // index for GetMonthNames, which counts from zero, in range: month 3 of 2024 looks up entry 2
    // and gives the year followed by that month's long name.
    if (yearMonth.m_iMonthOneIndexed >= 1 && yearMonth.m_iMonthOneIndexed <= 12) {
      month = std::to_string(yearMonth.m_iYear) + " " +
              std::string(date_time_functions::GetMonthNames(yearMonth.m_iMonthOneIndexed - 1).m_sLongName);
    }
  }
  return MakeReportFileName(pDefinition->m_strName.empty() ? pDefinition->m_strTitle : pDefinition->m_strName,
                            GetDatasetCombo()->GetSelectedDatasetID(), column, month);
}

void CDlgViewReports::OnCreateReport() {
  aeolyx_engine_lib::CReportDefinition* pDefinition = GetSelectedDefinition();
  const aeolyx_engine_lib::CFilterCriteria* pPanelCriteria = GetFilterCriteria();
  const std::string datasetID = GetDatasetCombo()->GetSelectedDatasetID();
  if (pDefinition == nullptr || pPanelCriteria == nullptr || datasetID.empty()) {
    return;
  }
  // A copy, so that the month set below applies to this report alone and the panel's own criteria
  // stay as the user left them.
  aeolyx_engine_lib::CFilterCriteria criteria = *pPanelCriteria;
  if (IsMonthlyReport()) {
    aeolyx_engine_lib::CYearMonthArray months;
    // A monthly report covers exactly one month, so this one-element list replaces any year-months
    // taken from the panel.
    months.m_aMonths.push_back(m_pcmbMonth->GetSelectedYearMonth());
    // Through the change accessor, which drops the kept selection.
    criteria.GetTimeCriterionForChange().m_yearMonths = months;
  }
  const bool bBulk = m_pradBulk->isChecked();
  // A report without items asks nothing and says nothing.
  if (!HasReportItems(*pDefinition, bBulk)) {
    return;
  }
  // The criteria passed on are the local copy, which lives until the report is finished.
  if (bBulk) {
    CreateBulkReport(datasetID, criteria);
  } else {
    CreateWordReport(datasetID, criteria);
  }
}

// Expects a selected definition, which OnCreateReport has checked, since it is dereferenced here
// without another test. Cancelling the folder choice ends the export without a message.
void CDlgViewReports::CreateBulkReport(const std::string& datasetID, aeolyx_engine_lib::CFilterCriteria& criteria) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::optional<std::string> folder = pPrompts->ChooseFolder(this, "Choose Bulk Export Folder", {});
  if (!folder) {
    return;
  }
  if (!file_functions::CreateDirectoryPath(*folder)) {
    ShowMessage(this, "Aeolyte could not create the folder.", platform::EMessageBoxIcon::None);
    return;
  }
  CReportGenerator::SBulkCounts counts;
  {
    // The inner block ends the wait cursor before the result is shown in a message box.
    const platform::CWaitCursor wait;
    CReportGenerator generator(*m_pWorkbook, {datasetID}, ChosenColumnKey(), criteria,
                               *GetSelectedDefinition());
    counts = generator.CreateBulkReport(*folder);
  }
  // The figures the selection could not make are named apart from those
  // that could not be written: their reasons stand in the folder.
  const std::string notMade =
      counts.nNotMade > 0 ? " " + utilities::UInt64ToString(counts.nNotMade, true) +
                                " graphs and tables could not be made from the report's selection; a text file in "
                                "the folder gives each one's reason."
                          : std::string();
  // The result is told by three counts. Ten written and two failed gives a warning; ten written
  // and none failed gives the success text; none written, none failed and three not made gives the
  // not-made text alone. What remains, such as none written and two failed, is reported as a
  // complete failure.
  if (counts.nWritten > 0 && counts.nFailed > 0) {
    ShowMessage(this, "Aeolyte failed to export " + utilities::UInt64ToString(counts.nFailed, true) +
                          " of the requested graphs and tables." + notMade, platform::EMessageBoxIcon::Warning);
  } else if (counts.nWritten > 0) {
    ShowMessage(this, "Aeolyte exported " + utilities::UInt64ToString(counts.nWritten, true) +
                          " graphs and tables to " + *folder + "." + notMade,
                platform::EMessageBoxIcon::Information);
  } else if (counts.nFailed == 0 && counts.nNotMade > 0) {
    // The text starts with a space so that it can follow another sentence; here it stands alone
    // and the space is cut. It cannot be empty in this branch because nNotMade is above zero.
    ShowMessage(this, notMade.substr(1), platform::EMessageBoxIcon::Information);
  } else {
    ShowMessage(this, "Aeolyte failed to export any graphs or tables to " + *folder + "." + notMade,
                platform::EMessageBoxIcon::Warning);
  }
}

// The report is generated before a file name is asked for, so a failure is reported without
// troubling the user for a path. The generator is declared outside the inner block because its
// document is fetched after the save dialog.
void CDlgViewReports::CreateWordReport(const std::string& datasetID, aeolyx_engine_lib::CFilterCriteria& criteria) {
  CReportGenerator generator(*m_pWorkbook, {datasetID}, ChosenColumnKey(), criteria,
                             *GetSelectedDefinition());
  {
    const platform::CWaitCursor wait;
    if (!generator.CreateWordReport()) {
      ShowMessage(this, "Aeolyte failed to create the report.", platform::EMessageBoxIcon::None);
      return;
    }
  }
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  platform::SFileDialogRequest request;
  request.pParent = this;
  request.strTitle = "Save Report";
  // The filter is a series of label and pattern pairs separated by bars, with a double bar at the
  // end. The web type is inserted between two others, so its constant has to end with a bar of its
  // own.
  request.strFilter = std::string("MS Word Files (*.doc)|*.doc|") + kWebReportFileType + "All Files (*.*)|*.*||";
  request.strDefaultExtension = "doc";
  // The dialog opens in the folder of the last report written, with its
  // file type: the proposed name has that type's extension.
  platform::CProfileStore* pProfile = GetApplicationProfile();
  const std::string folder = pProfile != nullptr ? pProfile->ReadProfileString(kReportsSection, kReportFolderEntry, {}) : "";
  const std::string type =
      pProfile != nullptr ? pProfile->ReadProfileString(kReportsSection, kReportTypeEntry, {}) : "";
  // Without a remembered type the name goes out bare and the default extension above is left to
  // apply; with "doc" remembered, the name gets ".doc" appended.
  const std::string name = type.empty() ? ProposeFileName() : ProposeFileName() + "." + type;
  // Without a remembered folder the bare name is used, so the request names no starting folder.
  request.strInitialPath = folder.empty() ? name : (std::filesystem::path(folder) / name).string();
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(request);
  if (!path) {
    return;
  }
  const std::filesystem::path chosen(*path);
  // The type is the user's pick, kept also when the file cannot be
  // written; the folder only once a report is in it.
  if (pProfile != nullptr) {
    const std::string extension = chosen.extension().string();
    // The dot is removed: ".doc" is stored as "doc". A name without an extension stores an empty
    // type, and the next proposal then has none either.
    pProfile->WriteProfileString(kReportsSection, kReportTypeEntry, extension.empty() ? "" : extension.substr(1));
  }
  std::string whyNot;
  // The document is asked for only now because its content depends on the chosen path. On failure
  // the reason in whyNot goes into the message, and the remembered folder stays as it was.
  if (!WriteTextToFile(*path, generator.GetDocumentForPath(*path), &whyNot)) {
    ShowMessage(this, MakeReportNotWrittenText(*path, whyNot), platform::EMessageBoxIcon::Warning);
  } else if (pProfile != nullptr) {
    pProfile->WriteProfileString(kReportsSection, kReportFolderEntry, chosen.parent_path().string());
  }
}

}  // namespace ui
