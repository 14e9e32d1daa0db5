/*
 * Lets the user pick columns, period, time step and text format for a delimited export, and keeps
 * m_settings, the widgets and the stored profile in step. The constructor builds the widgets,
 * reads the profile and connects the signals; OnInitDialog later fills the lists and loads the
 * settings into them. A user change ends in OnSettingsChanged, which hands the two preview flags
 * to ApplyChange. m_bFillingColumns and m_bUpdating mute that path while code changes the widgets.
 * The lists have to be filled before LoadControls, which selects among their entries.
 */
#include "ui/export/page_export_time_series.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/time_choices.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/export/export_page_controls.h"
#include "ui/export/export_period_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::EDateFormatPattern;
using aeolyx_engine_lib::EDateRangeType;
using aeolyx_engine_lib::ENumberFormat;
using aeolyx_engine_lib::ETimeFormatPattern;
using aeolyx_engine_lib::ETimeStepInclusionCriterion;

// The code the settings keep when no entry of a list is chosen.
constexpr char kNoCharacter = static_cast<char>(255);

// The number in each pair is cast to EDateFormatPattern and also written to the profile, so
// changing a number changes what a stored choice means.
const std::vector<std::pair<int, std::string>>& DateFormats() {
  static const std::vector<std::pair<int, std::string>> formats = {
      {0, "YYYYMMDD"}, {1, "YYMMDD"}, {2, "DDMMYYYY"}, {3, "DDMMYY"}, {4, "MMDDYY"}, {5, "MMDDYYYY"}};
  return formats;
}
// The codes are ETimeFormatPattern values and don't follow the list order: HH:MM comes first with
// code 3, which is also what SaveControls falls back to when nothing is selected.
const std::vector<std::pair<int, std::string>>& TimeFormats() {
  static const std::vector<std::pair<int, std::string>> formats = {
      {3, "HH:MM"}, {5, "HH:MM:SS"}, {2, "HHMM"}, {4, "HHMMSS"}};
  return formats;
}
// Apart from kNoDateDelimiter, an entry is keyed by the character's own code, so a selected value
// casts straight back to the delimiter: '-' is held as 45.
const std::vector<std::pair<int, std::string>>& DateDelimiters() {
  static const std::vector<std::pair<int, std::string>> delimiters = {
      {aeolyx_engine_lib::kNoDateDelimiter, "<none>"}, {'.', "period"}, {' ', "space"}, {'/', "/"}, {'-', "-"}};
  return delimiters;
}
const std::vector<std::pair<int, std::string>>& FileDelimiters() {
  static const std::vector<std::pair<int, std::string>> delimiters = {
      {'\t', "tab"}, {',', "comma"}, {' ', "space"}, {CPageExportTimeSeries::kCustomDelimiter, "<custom>"}};
  return delimiters;
}

// The custom entry's own code is left out of the match, so a user's delimiter that happens to be
// 'c' counts as unlisted and shows as custom. A comma gives true, a semicolon false.
bool IsListedFileDelimiter(char delimiter) {
  return delimiter != CPageExportTimeSeries::kCustomDelimiter &&
         std::any_of(FileDelimiters().begin(), FileDelimiters().end(),
                     [delimiter](const auto& entry) { return entry.first == delimiter; });
}

// Gives the fallback when the combo has no selection, whatever the failed call may have done to
// value.
std::int64_t SelectedOr(const CComboBoxOfIntegers& combo, std::int64_t fallback) {
  std::int64_t value = fallback;
  return combo.GetSelectedItemData(value) ? value : fallback;
}

}  // namespace

CPageExportTimeSeries::CPageExportTimeSeries(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportBase(workbook, aeolyx_engine_lib::EExportKind::TIME_SERIES, kTemplateID, dialog) {
  setWindowTitle(QStringLiteral("Time Series"));
  BuildControls();
  // Set before the profile is read: it is the default there, and a stored criterion replaces it.
  m_settings.m_eTimeStepInclusionCriterion = ETimeStepInclusionCriterion::ALL_TIME_STEPS;
  ReadProfileSettings();
  // Taken after the profile read, so a stored semicolon is already in the custom text when the
  // list shows the custom entry.
  m_strCustomDelimiter = std::string(1, m_settings.m_cDelimiter);
  ConnectControls();
}

CPageExportTimeSeries::~CPageExportTimeSeries() = default;

// Puts the column list in grid column 0 and the options beside it, counting row upwards so that an
// added row shifts those below it.
void CPageExportTimeSeries::BuildControls() {
  QGridLayout& grid = GetOptionsLayout();
  // Labels are kept with their ID because UpdateControls picks out the time-stamp labels by ID,
  // and the tooltip loop below finds its labels the same way.
  const auto label = [this](int nID, const char* text) {
    QLabel* pLabel = MakeExportLabel(this, nID, text);
    m_apLabels.emplace_back(nID, pLabel);
    return pLabel;
  };
  const auto divider = [this](int nID, const char* text) {
    auto* pLine = MakeExportControl<cdxCRotBevelLine>(this, nID);
    pLine->setText(QString::fromUtf8(text));
    m_apLabels.emplace_back(nID, pLine);
    return pLine;
  };
  m_pSelectAllColumns = MakeExportControl<QCheckBox>(this, kSelectAllColumnsID);
  m_pSelectAllColumns->setText(QStringLiteral("Select all"));
  m_pSelectAllColumns->setTristate(true);
  m_pColumns = MakeExportControl<CCheckboxListOfColumns>(this, kColumnListID);
  auto* pColumns = new QVBoxLayout;
  pColumns->addWidget(m_pColumns, 1);
  pColumns->addWidget(m_pSelectAllColumns);
  // Spans rows 0 to 11. The preview rows, 15 and 16, also start in column 0, so the span has to
  // end above them.
  grid.addLayout(pColumns, 0, 0, 12, 1);

  int row = 0;
  m_pPeriod = std::make_unique<CExportPeriodControls>(
      *this, grid, row, "Export",
      CExportPeriodControls::AllOrInterval(aeolyx_engine_lib::EDateRangeType::AGGREGATE_POR_EXPORTED_DATASETS), false);
  // Rows 0 to 2 belong to the period block; the time step goes into row 3.
  row += 3;
  grid.addWidget(label(3330, "Time step"), row, 1);
  m_pTimeStep = MakeExportControl<CComboBoxOfTimeSteps>(this, kTimeStepID);
  grid.addWidget(m_pTimeStep, row, 2);
  m_pCustomStep = MakeExportControl<QLineEdit>(this, kCustomStepID);
  // Limits typing to whole minutes from 1 to 1000000, though the box can still be empty while the
  // user edits.
  m_pCustomStep->setValidator(new QIntValidator(1, 1000000, m_pCustomStep));
  m_pMinutes = MakeExportLabel(this, 3760, "minutes");
  auto* pCustom = new QHBoxLayout;
  pCustom->addWidget(m_pCustomStep);
  pCustom->addWidget(m_pMinutes);
  grid.addLayout(pCustom, row, 3);
  ++row;
  m_pFileHeader = MakeExportControl<QCheckBox>(this, kFileHeaderID);
  m_pFileHeader->setText(QStringLiteral("Export file header"));
  m_pTimeStamps = MakeExportControl<QCheckBox>(this, kTimeStampsID);
  m_pTimeStamps->setText(QStringLiteral("Export time stamps"));
  grid.addWidget(m_pFileHeader, row, 1, 1, 2);
  grid.addWidget(m_pTimeStamps, row, 3);
  ++row;
  m_pDateFormat = MakeExportControl<CComboBoxOfIntegers>(this, kDateFormatID);
  grid.addWidget(label(2790, "Date format"), row, 1);
  grid.addWidget(m_pDateFormat, row, 2);
  ++row;
  m_pDateDelimiter = MakeExportControl<CComboBoxOfIntegers>(this, kDateDelimiterID);
  grid.addWidget(label(2786, "Date delimiter"), row, 1);
  grid.addWidget(m_pDateDelimiter, row, 2);
  ++row;
  m_pTimeFormat = MakeExportControl<CComboBoxOfIntegers>(this, kTimeFormatID);
  grid.addWidget(label(3306, "Time format"), row, 1);
  grid.addWidget(m_pTimeFormat, row, 2);
  ++row;
  m_pTimeStampMeaning = MakeExportControl<CComboBoxOfIntegers>(this, kTimeStampMeaningID);
  grid.addWidget(label(3322, "Time stamps indicate"), row, 1);
  grid.addWidget(m_pTimeStampMeaning, row, 2);
  grid.addWidget(label(5618, "of time step"), row, 3);
  ++row;
  m_pSystemNumbers = MakeExportControl<QRadioButton>(this, kSystemNumbersID);
  m_pSystemNumbers->setText(QStringLiteral("Windows settings"));
  m_pNorthAmerican = MakeExportControl<QRadioButton>(this, kNorthAmericanID);
  m_pNorthAmerican->setText(QStringLiteral("North American"));
  // Apart from the period's radios.
  auto* pNumbers = new QButtonGroup(this);
  // Qt treats auto-exclusive radio buttons under one parent as a single set, so without this group
  // choosing a number format would clear the period choice.
  pNumbers->addButton(m_pSystemNumbers);
  pNumbers->addButton(m_pNorthAmerican);
  grid.addWidget(label(5608, "Number format"), row, 1);
  grid.addWidget(m_pSystemNumbers, row, 2);
  grid.addWidget(m_pNorthAmerican, row, 3);
  ++row;
  grid.addWidget(divider(5184, "Other settings"), row, 1, 1, 3);
  ++row;
  m_pFileDelimiter = MakeExportControl<CComboBoxOfIntegers>(this, kFileDelimiterID);
  m_pCustomDelimiterText = MakeExportControl<QLineEdit>(this, kCustomDelimiterID);
  m_pCustomDelimiterText->setMaxLength(1);
  grid.addWidget(label(2892, "File delimiter"), row, 1);
  grid.addWidget(m_pFileDelimiter, row, 2);
  grid.addWidget(m_pCustomDelimiterText, row, 3);
  ++row;
  m_pMissingData = MakeExportControl<QLineEdit>(this, kMissingDataID);
  m_pMissingData->setMaxLength(20);
  grid.addWidget(label(5562, "Missing data point"), row, 1);
  grid.addWidget(m_pMissingData, row, 2);
  ++row;
  m_pInclusion = MakeExportControl<CComboBoxOfIntegers>(this, kInclusionID);
  grid.addWidget(label(3328, "Export"), row, 1);
  grid.addWidget(m_pInclusion, row, 2, 1, 2);
  ++row;
  m_pFlagStatus = MakeExportControl<QCheckBox>(this, kFlagStatusID);
  m_pFlagStatus->setText(QStringLiteral("Also export flag status"));
  grid.addWidget(m_pFlagStatus, row, 1, 1, 3);
  ++row;
  grid.addWidget(divider(5198, "Preview settings"), row, 0, 1, 4);
  ++row;
  m_pAutoPreview = MakeExportControl<QCheckBox>(this, kAutoPreviewID);
  m_pAutoPreview->setText(QStringLiteral("Automatically update preview"));
  m_pUpdatePreview = MakeButton(this, kUpdatePreviewID, "Update Preview");
  grid.addWidget(m_pAutoPreview, row, 0, 1, 2);
  grid.addWidget(m_pUpdatePreview, row, 2);
  // Gives the column list the spare width; no other column gets a stretch here.
  grid.setColumnStretch(0, 2);

  m_pCustomStep->setToolTip(QStringLiteral(
      "If you change the time step, Aeolyte will average time steps together or divide them as necessary"));
  m_pDateFormat->setToolTip(QStringLiteral("In what format do you wish the date values to appear in the file?"));
  m_pDateDelimiter->setToolTip(
      QStringLiteral("Choose the character you wish to separate year, month, and day values"));
  m_pTimeFormat->setToolTip(QStringLiteral("In what format do you wish the time values to appear in the file?"));
  m_pTimeStampMeaning->setToolTip(QStringLiteral(
      "Choose whether you want each line of the export file to report the beginning or the end of the time step"));
  m_pFileDelimiter->setToolTip(
      QStringLiteral("The file delimiter separates one data value from the next in the export file"));
  m_pMissingData->setToolTip(
      QStringLiteral("This value will appear in place of data points that are empty or filtered out"));
  m_pInclusion->setToolTip(QStringLiteral(
      "Choose whether you want the export file to include every time step, or only those that contain sufficient "
      "data"));
  // The labels explain what their controls do.
  const std::pair<int, QWidget*> labelled[] = {{2790, m_pDateFormat},    {2786, m_pDateDelimiter},
                                               {3306, m_pTimeFormat},    {3322, m_pTimeStampMeaning},
                                               {2892, m_pFileDelimiter}, {5562, m_pMissingData},
                                               {3328, m_pInclusion}};
  // Copies a control's tooltip to the label with the matching ID. It has to follow the setToolTip
  // calls above, or the labels would get empty text.
  for (const auto& [nID, pControl] : labelled) {
    for (const auto& [nLabelID, pLabel] : m_apLabels) {
      if (nLabelID == nID) {
        pLabel->setToolTip(pControl->toolTip());
      }
    }
  }
  m_pMinutes->setToolTip(m_pCustomStep->toolTip());
  m_pCustomDelimiterText->setToolTip(m_pFileDelimiter->toolTip());
}

// Most connections use clicked, activated and textEdited, which Qt sends for user actions and not
// for setChecked, setCurrentIndex or setText. LoadControls can therefore set those widgets without
// muting anything.
void CPageExportTimeSeries::ConnectControls() {
  const auto changed = [this] { OnSettingsChanged(); };
  for (QCheckBox* pBox : {m_pFileHeader, m_pTimeStamps, m_pFlagStatus}) {
    connect(pBox, &QCheckBox::clicked, this, changed);
  }
  m_pPeriod->Connect(*this, changed);
  for (QRadioButton* pButton : {m_pSystemNumbers, m_pNorthAmerican}) {
    connect(pButton, &QRadioButton::clicked, this, changed);
  }
  for (CComboBoxOfIntegers* pCombo : {m_pDateFormat, m_pDateDelimiter, m_pTimeFormat, m_pTimeStampMeaning,
                                      m_pFileDelimiter, m_pInclusion}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, changed);
  }
  for (QLineEdit* pEdit : {m_pCustomStep, m_pCustomDelimiterText, m_pMissingData}) {
    connect(pEdit, &QLineEdit::textEdited, this, changed);
  }
  // itemChanged also fires for changes made by code. LoadControls raises m_bUpdating for that
  // reason, and FillColumnList raises m_bFillingColumns, which OnSettingsChanged tests.
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    if (!m_bUpdating) {
      OnSettingsChanged();
    }
  });
  // Has its own handler because a new step also updates the custom minutes box.
  connect(m_pTimeStep, QOverload<int>::of(&QComboBox::activated), this, [this] { OnTimeStepChanged(); });
  connect(m_pSelectAllColumns, &QCheckBox::clicked, this, [this] { ToggleAllItems(*m_pColumns); });
  connect(m_pAutoPreview, &QCheckBox::clicked, this, [this] {
    // Saving comes first, as the test below reads the member and not the check box. Switching on
    // runs the usual change path; switching off only refreshes the controls.
    SaveControls();
    if (m_bAutoUpdatePreview) {
      OnSettingsChanged();
    } else {
      UpdateControls();
    }
  });
  connect(m_pUpdatePreview, &QPushButton::clicked, this, [this] {
    // UpdatePreview clears m_bPreviewPending, so UpdateControls has to follow it to grey the
    // button again.
    UpdatePreview();
    UpdateControls();
  });
}

// The current settings are passed as defaults, so they have to hold usable values before this
// call. Without a profile application they stay as they are.
void CPageExportTimeSeries::ReadProfileSettings() {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  if (pApplication == nullptr) {
    return;
  }
  aeolyx_engine_lib::SFileExportSettings& s = m_settings;
  const auto readInt = [pApplication](const char* entry, std::int32_t value) {
    return utilities::ReadProfileInt(*pApplication, kProfileSection, entry, value);
  };
  // Only a stored 1 means on; 0, 2 or another number means off.
  s.m_bExportFileHeader = readInt("ExportFileHeader", s.m_bExportFileHeader ? 1 : 0) == 1;
  s.m_bExportTimeStamps = readInt("ExportTimeStamps", s.m_bExportTimeStamps ? 1 : 0) == 1;
  s.m_eDateFormatPattern = static_cast<EDateFormatPattern>(readInt("DateFormat", static_cast<int>(s.m_eDateFormatPattern)));
  s.m_dateDelimiter = static_cast<char>(readInt("DateDelimiter", s.m_dateDelimiter));
  s.m_eTimeFormatPattern = static_cast<ETimeFormatPattern>(readInt("TimeFormat", static_cast<int>(s.m_eTimeFormatPattern)));
  s.m_iTimeStampMeaning = readInt("TimeStampMeaning", s.m_iTimeStampMeaning);
  const std::string delimiter =
      utilities::ReadProfileString(*pApplication, kProfileSection, "FileDelimiter", std::string(1, s.m_cDelimiter));
  // front() needs at least one character, so an empty text keeps the delimiter already set.
  if (!delimiter.empty()) {
    s.m_cDelimiter = delimiter.front();
  }
  s.m_sMissingDataIndicator =
      utilities::ReadProfileString(*pApplication, kProfileSection, "MissingDataPointIndicator", s.m_sMissingDataIndicator);
  s.m_eTimeStepInclusionCriterion = static_cast<ETimeStepInclusionCriterion>(
      readInt("TimeStepInclusionCriterion", static_cast<int>(s.m_eTimeStepInclusionCriterion)));
  s.m_eNumberFormat = static_cast<ENumberFormat>(readInt("NumberFormat", static_cast<int>(s.m_eNumberFormat)));
}

// Writes the entries that ReadProfileSettings reads, under the same names, so the two have to
// change together. The chosen columns, period, time step, flag status and automatic preview aren't
// written here.
void CPageExportTimeSeries::SaveProfileSettings() {
  utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  if (pApplication == nullptr) {
    return;
  }
  const aeolyx_engine_lib::SFileExportSettings& s = m_settings;
  const auto writeInt = [pApplication](const char* entry, std::int32_t value) {
    utilities::WriteProfileInt(*pApplication, kProfileSection, entry, value);
  };
  writeInt("ExportFileHeader", s.m_bExportFileHeader ? 1 : 0);
  writeInt("ExportTimeStamps", s.m_bExportTimeStamps ? 1 : 0);
  writeInt("DateFormat", static_cast<int>(s.m_eDateFormatPattern));
  writeInt("DateDelimiter", s.m_dateDelimiter);
  writeInt("TimeFormat", static_cast<int>(s.m_eTimeFormatPattern));
  writeInt("TimeStampMeaning", s.m_iTimeStampMeaning);
  // Stores the character in use, not the list's custom code. A custom semicolon is written as a
  // semicolon, and the next session shows it as custom because the list doesn't hold it.
  utilities::WriteProfileString(*pApplication, kProfileSection, "FileDelimiter", std::string(1, s.m_cDelimiter));
  utilities::WriteProfileString(*pApplication, kProfileSection, "MissingDataPointIndicator", s.m_sMissingDataIndicator);
  writeInt("TimeStepInclusionCriterion", static_cast<int>(s.m_eTimeStepInclusionCriterion));
  writeInt("NumberFormat", static_cast<int>(s.m_eNumberFormat));
}

bool CPageExportTimeSeries::OnInitDialog() {
  const platform::CWaitCursor wait;
  CPageExportBase::OnInitDialog();
  FillColumnList();
  FillTimeSteps();
  FillFormatCombos();
  m_pInclusion->FillFromPairs(
      {{0, "all time steps"}, {1, "time steps with any valid data"}, {2, "time steps with valid data in every column"}});
  m_pInclusion->SelectItemData(static_cast<std::int64_t>(m_settings.m_eTimeStepInclusionCriterion));
  m_pTimeStampMeaning->FillFromPairs({{1, "start"}, {2, "middle"}, {3, "end"}});
  // Cached here and in ReloadForDataset, since UpdateControls uses it on each run to show or hide
  // the flag box.
  m_bHasFlaggedSegments = DatasetHasFlaggedSegments();
  // An interval that is already valid is kept, whereas ReloadForDataset replaces it with the new
  // dataset's whole period.
  if (!m_settings.m_drSpecifiedDateRange.IsValid()) {
    m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  }
  LoadControls();
  m_bFillingColumns = false;
  UpdateControls();
  return true;
}

// Items added by the fill can send itemChanged; the flag makes OnSettingsChanged ignore it, or a
// half-filled list could be saved as the user's choice. The flag is false afterwards, whatever it
// was before.
void CPageExportTimeSeries::FillColumnList() {
  m_bFillingColumns = true;
  FillColumnsOfDataset(*m_pColumns);
  m_bFillingColumns = false;
}

// Puts the step back to the dataset's own. LoadControls doesn't select a step, so one chosen
// earlier is dropped when the dataset changes.
void CPageExportTimeSeries::FillTimeSteps() {
  m_pTimeStep->Fill(true, true);
  m_pTimeStep->SelectItemData(CComboBoxOfTimeSteps::kOriginalItemData);
}

void CPageExportTimeSeries::FillFormatCombos() {
  m_pDateFormat->FillFromPairs(DateFormats());
  m_pTimeFormat->FillFromPairs(TimeFormats());
  m_pDateDelimiter->FillFromPairs(DateDelimiters());
  m_pDateDelimiter->SelectItemData(m_settings.m_dateDelimiter);
  m_pFileDelimiter->FillFromPairs(FileDelimiters());
  m_pFileDelimiter->SelectItemData(IsListedFileDelimiter(m_settings.m_cDelimiter) ? m_settings.m_cDelimiter
                                                                                 : kCustomDelimiter);
}

bool CPageExportTimeSeries::DatasetHasFlaggedSegments() const {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame();
  return pFrame != nullptr && pFrame->GetSpy().HasFlaggedColumns();
}

void CPageExportTimeSeries::LoadControls() {
  CPageExportBase::LoadControls();
  const aeolyx_engine_lib::SFileExportSettings& s = m_settings;
  m_pPeriod->Load(s);
  m_pFileHeader->setChecked(s.m_bExportFileHeader);
  m_pTimeStamps->setChecked(s.m_bExportTimeStamps);
  m_pFlagStatus->setChecked(s.m_bExportFlagColumn);
  m_pAutoPreview->setChecked(m_bAutoUpdatePreview);
  m_pCustomStep->setText(QString::number(m_nCustomTimeStepMinutes));
  m_pCustomDelimiterText->setText(QString::fromStdString(m_strCustomDelimiter));
  m_pMissingData->setText(QString::fromStdString(s.m_sMissingDataIndicator));
  m_pSystemNumbers->setChecked(s.m_eNumberFormat == ENumberFormat::OS_SETTINGS);
  // An exclusive group ignores the unchecking of its checked button, so when North American is
  // loaded it is this line that clears the other one. A format other than OS_SETTINGS counts as
  // North American.
  m_pNorthAmerican->setChecked(s.m_eNumberFormat != ENumberFormat::OS_SETTINGS);
  // Unticking and ticking send itemChanged along the way. Without the flag a partial list could be
  // saved over the very settings being read here.
  m_bUpdating = true;
  m_pColumns->UncheckAll();
  // With no stored column list, all columns stay unticked.
  if (s.m_oakColumnsToExport.has_value()) {
    m_pColumns->CheckColumnKeys(*s.m_oakColumnsToExport, false);
  }
  m_bUpdating = false;
  m_pDateFormat->SelectItemData(static_cast<std::int64_t>(s.m_eDateFormatPattern));
  m_pTimeFormat->SelectItemData(static_cast<std::int64_t>(s.m_eTimeFormatPattern));
  m_pDateDelimiter->SelectItemData(s.m_dateDelimiter);
  m_pFileDelimiter->SelectItemData(IsListedFileDelimiter(s.m_cDelimiter) ? s.m_cDelimiter : kCustomDelimiter);
  m_pTimeStampMeaning->SelectItemData(s.m_iTimeStampMeaning);
  m_pInclusion->SelectItemData(static_cast<std::int64_t>(s.m_eTimeStepInclusionCriterion));
}

void CPageExportTimeSeries::SaveControls() {
  CPageExportBase::SaveControls();
  aeolyx_engine_lib::SFileExportSettings& s = m_settings;
  s.m_oakColumnsToExport = m_pColumns->GetCheckedColumnKeys();
  m_pPeriod->Save(s, GetDatasetTimeZone());
  s.m_bExportFileHeader = m_pFileHeader->isChecked();
  s.m_bExportTimeStamps = m_pTimeStamps->isChecked();
  s.m_bExportFlagColumn = m_pFlagStatus->isChecked();
  s.m_eDateFormatPattern = static_cast<EDateFormatPattern>(SelectedOr(*m_pDateFormat, 0));
  s.m_eTimeFormatPattern = static_cast<ETimeFormatPattern>(SelectedOr(*m_pTimeFormat, 3));
  // The cast through unsigned char makes the fallback 255 and not -1 where char is signed; casting
  // the result to char gives kNoCharacter again.
  s.m_dateDelimiter = static_cast<char>(SelectedOr(*m_pDateDelimiter, static_cast<unsigned char>(kNoCharacter)));
  s.m_iTimeStampMeaning = static_cast<std::int32_t>(SelectedOr(*m_pTimeStampMeaning, 1));
  s.m_eTimeStepInclusionCriterion = static_cast<ETimeStepInclusionCriterion>(SelectedOr(*m_pInclusion, -1));
  s.m_bMentionAeolyxInHeader = false;
  s.m_bMentionFlagsInHeader = false;
  m_bAutoUpdatePreview = m_pAutoPreview->isChecked();
  // toInt gives 0 when the box is empty.
  m_nCustomTimeStepMinutes = m_pCustomStep->text().toInt();
  // The settings hold -1 for the dataset's own step and a number of minutes otherwise.
  if (m_pTimeStep->IsOriginalSelected()) {
    s.m_iExportTimeStepInMinutes = -1;
  } else if (m_pTimeStep->IsCustomSelected()) {
    s.m_iExportTimeStepInMinutes = m_nCustomTimeStepMinutes;
  } else {
    // List steps come in microseconds: 600,000,000 divided by 60,000,000 per minute is stored as
    // 10.
    s.m_iExportTimeStepInMinutes =
        static_cast<std::int32_t>(m_pTimeStep->GetSelectedTimeStep() / aeolyx_engine_lib::kMicrosecondsPerMinute);
  }
  m_strCustomDelimiter = m_pCustomDelimiterText->text().toStdString();
  const char selected = static_cast<char>(SelectedOr(*m_pFileDelimiter, static_cast<unsigned char>(kNoCharacter)));
  // The custom code only marks the entry, so the typed character replaces it: with ';' in the box,
  // m_cDelimiter becomes ';'. The text has to be read before this test.
  if (selected == kCustomDelimiter) {
    // An empty custom text exports tab-delimited.
    s.m_cDelimiter = m_strCustomDelimiter.empty() ? '\t' : m_strCustomDelimiter.front();
  } else {
    s.m_cDelimiter = selected;
  }
  s.m_eNumberFormat = m_pNorthAmerican->isChecked() ? ENumberFormat::NORTH_AMERICAN : ENumberFormat::OS_SETTINGS;
  s.m_sMissingDataIndicator = m_pMissingData->text().toStdString();
  // Last, because it has to see all the values stored above.
  CheckSettings();
}

bool CPageExportTimeSeries::HasColumnsToExport() const { return SettingsListColumns(); }

// Without a column to export the options are disabled, but the column list and its select-all box
// are left alone here so that the user can tick one. Much of the state comes from m_settings, so
// changed controls have to be saved before this runs.
void CPageExportTimeSeries::UpdateControls() {
  CPageExportBase::UpdateControls();
  const bool bColumns = HasColumnsToExport();
  const bool bStamps = bColumns && m_settings.m_bExportTimeStamps;
  const bool bInterval = bColumns && m_settings.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE;
  for (QWidget* pControl : std::initializer_list<QWidget*>{
           m_pTimeStep, m_pFileHeader, m_pTimeStamps, m_pSystemNumbers, m_pNorthAmerican,
           m_pIncludeLabel, m_pFlagList, m_pSelectAllFlags, m_pFileDelimiter, m_pMissingData, m_pInclusion,
           m_pFlagStatus, m_pAutoPreview, m_pPreviewDivider}) {
    pControl->setEnabled(bColumns);
  }
  m_pPeriod->Enable(bColumns, bInterval);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pDateFormat, m_pDateDelimiter, m_pTimeFormat,
                                                           m_pTimeStampMeaning}) {
    pControl->setEnabled(bStamps);
  }
  for (const auto& [nID, pLabel] : m_apLabels) {
    // These five labels follow the time-stamp options; 5618 is the text behind the list of
    // time-stamp meanings. The label of a further time-stamp option needs its ID here, or it would
    // stay enabled with time stamps off.
    const bool bStampLabel = nID == 2790 || nID == 2786 || nID == 3306 || nID == 3322 || nID == 5618;
    pLabel->setEnabled(bStampLabel ? bStamps : bColumns);
  }
  // The minutes box shows only for the custom step; while hidden it keeps its text.
  const bool bCustomStep = m_pTimeStep->IsCustomSelected();
  m_pCustomStep->setVisible(bCustomStep);
  m_pMinutes->setVisible(bCustomStep);
  m_pCustomStep->setEnabled(bColumns);
  std::int64_t delimiter = 0;
  // GetSelectedItemData has to stand before the comparison because it fills delimiter. With no
  // selection the box is hidden.
  m_pCustomDelimiterText->setVisible(bColumns && m_pFileDelimiter->GetSelectedItemData(delimiter) &&
                                     delimiter == kCustomDelimiter);
  m_pFlagStatus->setVisible(m_bHasFlaggedSegments);
  // The button works only while a preview is due, so it greys out after each run.
  m_pUpdatePreview->setEnabled(bColumns && m_bPreviewPending);
  ShowOverallCheckState(*m_pSelectAllColumns, *m_pColumns);
}

void CPageExportTimeSeries::OnSettingsChanged() {
  // Both flags are tested because filling the list and loading its ticks raise different ones.
  if (m_bFillingColumns || m_bUpdating) {
    return;
  }
  ApplyChange(m_bAutoUpdatePreview, m_bPreviewPending);
}

// Carries a chosen step into the custom minutes box, so that switching to the custom entry starts
// from it: after a 10-minute step the box reads 10. The first save is needed to get the new step
// into m_settings.
void CPageExportTimeSeries::OnTimeStepChanged() {
  if (m_bFillingColumns) {
    return;
  }
  SaveControls();
  m_bFillingColumns = true;
  m_bPreviewPending = true;
  // The dataset's own step is stored as -1 and leaves the box as it was.
  if (m_settings.m_iExportTimeStepInMinutes >= 1) {
    m_pCustomStep->setText(QString::number(m_settings.m_iExportTimeStepInMinutes));
  }
  m_bFillingColumns = false;
  // Saves again so that m_nCustomTimeStepMinutes takes the text just set, as setText sends no
  // textEdited. The flag has to be down before OnSettingsChanged, which would otherwise return at
  // once.
  SaveControls();
  OnSettingsChanged();
}

// Clears the pending flag itself, so it makes no difference whether the button or an automatic
// update asked for the preview.
void CPageExportTimeSeries::UpdatePreview() {
  RunPreview();
  m_bPreviewPending = false;
}

void CPageExportTimeSeries::ReloadForDataset() {
  // A call without a dataset change returns here and keeps the user's interval and time step.
  if (!m_bDatasetChanged) {
    return;
  }
  ResetFromDataset();
  // The interval starts as the new dataset's whole period.
  m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  // Before initialisation the lists aren't filled yet; OnInitDialog does that later and keeps the
  // interval set above if it is valid.
  if (!IsInitialised()) {
    return;
  }
  m_bHasFlaggedSegments = DatasetHasFlaggedSegments();
  // The lists are refilled before FinishReload, so that it works on the new dataset's columns and
  // steps.
  FillColumnList();
  FillTimeSteps();
  FinishReload();
}

}  // namespace ui
