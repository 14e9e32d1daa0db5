/*
 * Builds the dialog's controls and fills them in two stages. The constructor sets the texts,
 * either from an older record that it converts into m_olderRecord or, when the revision carries
 * none, from the revision itself. OnInitDialog then creates the grid and fills the lists and the
 * results table. Both stages record what they found in flags such as m_bOlderRecord,
 * m_bAppendShown and m_bResultsShown, which UpdateVisibility turns into shown and hidden controls.
 * LayoutControls then divides the height between the settings and the results, so it has to run
 * after the results are filled.
 */
#include "ui/revise/dlg_revision_properties.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/revision.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "grids/formatters/mod_results_before_and_after_table.h"
#include "grids/formatters/new_data_columns_table.h"
#include "grids/formatters/reconstruction_results_table.h"
#include "grids/grid_formatted_data.h"
#include "engine/history/modification_kind_names.h"
#include "engine/history/older_modification_texts.h"
#include "engine/history/revision_texts.h"
#include "widgets/control_ids.h"
#include "widgets/lists/append_status_summary.h"
#include "widgets/lists/list_ctrl_append_status.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/revise/older_record_description.h"
#include "ui/revise/older_record_results.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CRevision;

// Used in LayoutControls directly as pixels, while the constructor's positions are dialog units
// and the minimum size below is in twips.
constexpr int kPropertiesEdgeGap = 6;
// A twip is 1/1440 inch, so at 96 dots per inch 12000 twips come to 800 pixels.
constexpr int kPropertiesMinimumWidthTwips = 12000;
constexpr int kPropertiesMinimumHeightTwips = 9500;

// Adds one caption and value pair at height nTop, in dialog units; the value starts empty and its
// text can be selected for copying. ppLabel hands the caption back for rows that UpdateVisibility
// may hide, since the caption has to disappear together with its value.
QLabel* AddValueRow(QWidget* pDialog, int nLabelID, const char* szLabel, int nValueID, int nTop, QLabel** ppLabel = nullptr) {
  QLabel* pLabel = MakeLabelWithID(pDialog, nLabelID, szLabel);
  pLabel->setGeometry(DialogUnitsToPixels(6, nTop, 60, 10));
  QLabel* pValue = MakeLabelWithID(pDialog, nValueID, "");
  pValue->setGeometry(DialogUnitsToPixels(70, nTop, 300, 10));
  pValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (ppLabel != nullptr) {
    *ppLabel = pLabel;
  }
  return pValue;
}

// The results of the revision's kind read from its snapshot; null when
// they do not read.
template <class TResults>
std::unique_ptr<TResults> LoadRevisionResults(const CRevision& revision) {
  // TResults has to match the revision's m_iResultsType, which the callers test before they choose
  // it. An empty snapshot is turned down before any reading, and a failed read discards the partly
  // filled object, so a caller sees either complete results or null.
  auto pResults = std::make_unique<TResults>();
  if (revision.m_abResultsSnapshot.empty() || !revision.LoadSnapshots(nullptr, pResults.get(), nullptr)) {
    return nullptr;
  }
  return pResults;
}

// Passes the same format arguments as the constructor does for a current revision's date, so old
// and new dates look alike.
QString OlderDateText(const LegacyFileOpen::SLegacyDate& date) {
  return QString::fromStdString(date_time_functions::FormatDateTime(
      aeolyx_engine_lib::SDateTime(std::nullopt, date.ToTimePoint()), 1, 3, ' ', false, false));
}

}  // namespace

// The revision is kept by reference and read again in OnInitDialog, so it must outlive the dialog.
// The user, start and end rows write their captions into m_pUserLabel, m_pStartLabel and
// m_pEndLabel while the members are still being initialized; this works because each caption
// pointer is declared before its value and has no initializer that could overwrite it later.
CDlgRevisionProperties::CDlgRevisionProperties(const CRevision& revision, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_revision(revision),
      m_pType(AddValueRow(this, 6438, "Revision type:", IDC_REVISION_TYPE, 8)),
      m_pDate(AddValueRow(this, 6434, "Event date:", IDC_REVISION_DATE, 22)),
      m_pUser(AddValueRow(this, IDC_REVISION_USER_LABEL, "User name:", IDC_REVISION_USER, 36, &m_pUserLabel)),
      m_pDescription(AddValueRow(this, 3936, "Description:", IDC_REVISION_DESCRIPTION, 50)),
      m_pAnyOfLabel(MakeLabelWithID(this, IDC_REVISION_ANY_OF_LABEL, "with any of:")),
      m_pAnyOf(MakeControlWithID<QListWidget>(this, IDC_REVISION_ANY_OF)),
      m_pColumnsLabel(MakeLabelWithID(this, IDC_REVISION_COLUMNS_LABEL, "")),
      m_pColumns(MakeControlWithID<QListWidget>(this, IDC_REVISION_COLUMNS)),
      m_pStart(AddValueRow(this, IDC_REVISION_START_LABEL, "Starting:", IDC_REVISION_START, 64, &m_pStartLabel)),
      m_pEnd(AddValueRow(this, IDC_REVISION_END_LABEL, "Ending:", IDC_REVISION_END, 78, &m_pEndLabel)),
      m_pSettingsLabel(MakeLabelWithID(this, IDC_REVISION_SETTINGS_LABEL, "Settings:")),
      m_pSettings(MakeControlWithID<QPlainTextEdit>(this, IDC_REVISION_SETTINGS)),
      m_pResultsLabel(MakeLabelWithID(this, IDC_REVISION_RESULTS_LABEL, "Results:")),
      m_pResults(MakeControlWithID<CGridFormattedData>(this, IDC_REVISION_RESULTS)),
      m_pAppendList(MakeControlWithID<CListCtrlAppendStatus>(this, IDC_REVISION_APPEND_LIST)),
      m_pClose(MakeButton(this, IDCANCEL, "Close")),
      m_pHelp(MakeButton(this, IDHELP, "Help")) {
  setWindowTitle(QStringLiteral("Revision Properties"));
  resize(DialogUnitsToPixels(0, 0, 420, 330).size());
  setMinimumSize(utilities::TwipsToPixelsX(kPropertiesMinimumWidthTwips), utilities::TwipsToPixelsY(kPropertiesMinimumHeightTwips));
  m_pDescription->setWordWrap(true);
  m_pSettingsLabel->setGeometry(DialogUnitsToPixels(6, 68, 60, 10));
  m_pSettings->setReadOnly(true);
  m_pSettings->setGeometry(DialogUnitsToPixels(70, 68, 340, 150));
  m_pResultsLabel->setGeometry(DialogUnitsToPixels(6, 224, 60, 10));
  m_pResults->setGeometry(DialogUnitsToPixels(70, 224, 340, 80));
  // Covers much of the area of the settings and results. For a current revision the settings are
  // hidden whenever this list is shown.
  m_pAppendList->setGeometry(DialogUnitsToPixels(20, 68, 380, 236));
  m_pClose->setDefault(true);
  connect(m_pClose, &QPushButton::clicked, this, [this] { reject(); });

  m_pAnyOfLabel->setGeometry(DialogUnitsToPixels(6, 64, 60, 10));
  m_pAnyOf->setGeometry(DialogUnitsToPixels(70, 64, 150, 40));
  m_pColumnsLabel->setGeometry(DialogUnitsToPixels(6, 92, 60, 10));
  m_pColumns->setGeometry(DialogUnitsToPixels(70, 92, 200, 120));
  // An older record that is present but empty counts as none, and the revision is then described
  // by its own fields.
  if (revision.m_pOlderRecord && !revision.m_pOlderRecord->empty()) {
    m_olderRecord = aeolyx_engine_lib::LegacyModificationFromRevision(revision, {});
    m_bOlderRecord = true;
    FillOlderRecordFields();
  } else {
    namespace texts = aeolyx_engine_lib::modification_texts;
    m_pType->setText(QString::fromStdString(texts::GetModificationKindName(revision.m_iSettingsKind)));
    m_pDate->setText(
        QString::fromStdString(date_time_functions::FormatDateTime(revision.m_dtCreated, 1, 3, ' ', false, false)));
    m_pUser->setText(QString::fromStdString(revision.m_sUserName));
    // The same function supplies both texts; only the flag differs between the description and the
    // settings.
    m_pDescription->setText(QString::fromStdString(texts::DescribeRevision(revision, false)));
    m_pSettings->setPlainText(QString::fromStdString(texts::DescribeRevision(revision, true)));
    // Decided by the type of the results, before they are read. If the snapshot later fails to
    // load, the list is still shown, with headings but no rows.
    m_bAppendShown = revision.m_iResultsType == aeolyx_engine_lib::MOD_RESULTS_APPEND_FILES;
  }
}

// Fills the texts from m_olderRecord, so the conversion in the constructor must come first. It
// also sets the flags that UpdateVisibility needs for an older record.
void CDlgRevisionProperties::FillOlderRecordFields() {
  const LegacyFileOpen::CLegacyDataModification& record = m_olderRecord;
  m_pType->setText(QString::fromStdString(aeolyx_engine_lib::modification_texts::GetModificationKindName(record.m_nType)));
  // The modification time is taken as a bare day count and wrapped as a valid date, because
  // OlderDateText accepts only that type.
  const LegacyFileOpen::SLegacyDate modified{LegacyFileOpen::kLegacyDateValid, record.m_dtModified.m_dDays};
  m_pDate->setText(OlderDateText(modified));
  // Both ends of the period are written whatever their status; UpdateVisibility shows each one
  // only if its date is valid.
  m_pStart->setText(OlderDateText(record.m_dtStart));
  m_pEnd->setText(OlderDateText(record.m_dtEnd));
  m_pUser->setText(QString::fromStdString(record.m_sUser));
  const SOlderRecordDescription description = DescribeOlderRecord(record);
  m_pDescription->setText(QString::fromStdString(description.m_strDescription));
  m_pSettings->setPlainText(
      QString::fromStdString(aeolyx_engine_lib::modification_texts::DescribeLegacyModification(record, true)));
  m_strColumnCaption = description.m_strColumnCaption;
  m_bDescriptionIsSummary = description.m_bSummary;
  m_pColumnsLabel->setText(QString::fromStdString(m_strColumnCaption));
  m_bAppendShown = IsOlderAppendKind(record.m_nType);
}

CDlgRevisionProperties::~CDlgRevisionProperties() = default;

// The grid must exist before FillResultsTable displays anything in it. The return value is the
// base class's answer about the focus, passed on unchanged.
bool CDlgRevisionProperties::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  m_pResults->CreateGrid();
  m_pResults->setFrameShape(QFrame::StyledPanel);
  m_pResults->setFrameShadow(QFrame::Sunken);
  UpdateVisibility();
  m_pColumns->clear();
  if (m_bOlderRecord) {
    for (const std::string& name : m_olderRecord.m_asDataColumns) {
      // Blank names are skipped here and in UpdateVisibility's test, so a record with only blank
      // names shows no column list at all.
      if (!name.empty()) {
        m_pColumns->addItem(QString::fromStdString(name));
      }
    }
  }
  // Nothing records what a column had to hold: the list stays empty.
  m_pAnyOf->clear();
  FillAppendList();
  FillResultsTable();
  // The second pass is needed because m_bResultsShown and the number of entries in m_pAnyOf are
  // settled only by the filling above. The layout follows, as it reads the same flag and the
  // preferred table height.
  UpdateVisibility();
  LayoutControls();
  return bFocus;
}

// Starts from an empty set of columns so that a repeated call does not add the headings twice. An
// older record and a current revision then take separate paths, and with nothing to read the list
// keeps just its headings.
void CDlgRevisionProperties::FillAppendList() {
  while (m_pAppendList->GetColumnCount() > 0) {
    m_pAppendList->removeColumn(0);
  }
  m_pAppendList->InsertColumns();
  m_pAppendList->setSelectionBehavior(QAbstractItemView::SelectRows);
  if (m_bOlderRecord) {
    CAppendStatusSummary summary;
    if (m_olderRecord.m_nType == 117) {
      // The files of the oldest appends, each with its status line.
      summary.SizeForFiles(m_olderRecord.m_asFileRecords);
      for (std::size_t n = 0; n < summary.m_aResults.size(); ++n) {
        summary.m_aResults[n].ParseLegacyStatusLine(m_olderRecord.m_asFileRecords[n]);
      }
    } else {
      // Later imports and appends packed each file's result.
      ReadOlderFileResults(m_olderRecord, summary);
    }
    if (!summary.m_aResults.empty()) {
      m_pAppendList->FillFromSummary(summary);
    }
    return;
  }
  // Both the settings kind and the results type must say append; otherwise the snapshot would be
  // read as the wrong class.
  if (m_revision.m_iSettingsKind != aeolyx_engine_lib::MOD_KIND_APPEND || !m_bAppendShown) {
    return;
  }
  if (auto pResults = LoadRevisionResults<aeolyx_engine_lib::CModResultsAppendFiles>(m_revision)) {
    m_pAppendList->FillFromAppendResults(*pResults);
  }
}

// Picks a formatter by the kind of results and displays it. Results that are missing, unreadable
// or of another type leave m_bResultsShown false, and the table and its caption stay hidden.
void CDlgRevisionProperties::FillResultsTable() {
  using namespace aeolyx_engine_lib;
  const std::int32_t decimals = GetUserPreferences().GetDecimalsHWS();
  std::unique_ptr<CGridFormatter> pFormatter;
  // Declared outside the branch so that it is still alive when its formatter is displayed after
  // the switch.
  LegacyFileOpen::SLegacyModResultsBeforeAndAfter olderResults;
  if (m_bOlderRecord) {
    if (ReadOlderBeforeAndAfter(m_olderRecord, olderResults)) {
      pFormatter = std::make_unique<CGridFormatterLegacyModResultsBeforeAndAfterSpeed>(olderResults);
    }
  } else {
    switch (m_revision.m_iResultsType) {
      case MOD_RESULTS_BEFORE_AND_AFTER:
        if (auto pResults = LoadRevisionResults<CModResultsBeforeAndAfter>(m_revision)) {
          pFormatter = std::make_unique<CGridFormatterModResultsBeforeAndAfter>(*pResults, decimals, true, true);
        }
        break;
      case MOD_RESULTS_NEW_DATA_COLUMNS:
        if (auto pResults = LoadRevisionResults<CModResultsNewDataColumns>(m_revision)) {
          pFormatter = std::make_unique<CGridFormatterModResultsNewDataColumns>(*pResults, decimals, true);
        }
        break;
      case MOD_RESULTS_RECONSTRUCTION:
        if (auto pResults = LoadRevisionResults<CModResultsReconstruction>(m_revision)) {
          // The formatter reads the results while the table is filled.
          CGridFormatterModResultsReconstruction formatter(pResults.get());
          // Displayed here and not after the switch, because pResults is freed at the end of this
          // block.
          m_pResults->DisplayFormatter(formatter, false);
          m_bResultsShown = true;
        }
        break;
      default:
        break;
    }
  }
  if (pFormatter) {
    m_pResults->DisplayFormatter(*pFormatter, false);
    m_bResultsShown = true;
  }
  if (m_bResultsShown) {
    // Begins with a margin of 28 pixels and adds the heading band and the height of each row. With
    // a 40 pixel band in two heading rows and five rows of 20, the result is 28 + 40 + 100 = 168.
    m_nPreferredResultsHeight = 28;
    for (int row = 0; row < m_pResults->GetNumberOfHeadingRows(); ++row) {
      m_nPreferredResultsHeight += m_pResults->GetHeadingBandHeight() / std::max(1, m_pResults->GetNumberOfHeadingRows());
    }
    for (int row = 0; row < m_pResults->GetNumberOfRows(); ++row) {
      m_nPreferredResultsHeight += m_pResults->GetRowHeight(row);
    }
  }
}

// Derives the visibility of the optional controls from the flags and the record, without changing
// any of those, so it can be called again at any time.
void CDlgRevisionProperties::UpdateVisibility() {
  const bool bOlder = m_bOlderRecord;
  // Without an older record this comes from a default record, and it is used only where bOlder is
  // true.
  const std::int32_t kind = m_olderRecord.m_nType;
  const bool bSettings = bOlder ? IsOlderSettingsKind(kind) : !m_bAppendShown;
  m_pUserLabel->setVisible(!bOlder || !m_olderRecord.m_sUser.empty());
  // isVisibleTo tells whether the caption would show once the dialog does; isVisible would be
  // false for as long as the dialog itself is hidden.
  m_pUser->setVisible(m_pUserLabel->isVisibleTo(this));
  const bool bAnyOf = m_pAnyOf->count() > 0;
  m_pAnyOfLabel->setVisible(bAnyOf);
  m_pAnyOf->setVisible(bAnyOf);
  // The list is dropped when the description already sums up the record.
  const bool bColumns = bOlder && !m_bDescriptionIsSummary &&
                        std::any_of(m_olderRecord.m_asDataColumns.begin(), m_olderRecord.m_asDataColumns.end(),
                                    [](const std::string& name) { return !name.empty(); });
  m_pColumnsLabel->setVisible(bColumns);
  m_pColumns->setVisible(bColumns);
  const bool bPeriod = bOlder && IsOlderPeriodKind(kind);
  // Start and end are judged separately, so a record with only one valid date shows just that row.
  const bool bStart = bPeriod && m_olderRecord.m_dtStart.m_iStatus == LegacyFileOpen::kLegacyDateValid;
  const bool bEnd = bPeriod && m_olderRecord.m_dtEnd.m_iStatus == LegacyFileOpen::kLegacyDateValid;
  m_pStartLabel->setVisible(bStart);
  m_pStart->setVisible(bStart);
  m_pEndLabel->setVisible(bEnd);
  m_pEnd->setVisible(bEnd);
  m_pAppendList->setVisible(m_bAppendShown);
  m_pSettingsLabel->setVisible(bSettings);
  m_pSettings->setVisible(bSettings);
  m_pResults->setVisible(m_bResultsShown);
  m_pResultsLabel->setVisible(m_bResultsShown);
}

// Places the controls from the bottom up: the buttons first, then what lies above them. It
// measures from the settings caption, which it never moves, so repeated calls at one size give the
// same layout.
void CDlgRevisionProperties::LayoutControls() {
  const int nButtonsTop = height() - kPropertiesEdgeGap - m_pClose->height();
  m_pClose->move(width() - kPropertiesEdgeGap - m_pClose->width(), nButtonsTop);
  m_pHelp->move(kPropertiesEdgeGap, nButtonsTop);
  QRect description = m_pDescription->geometry();
  description.setRight(width() - kPropertiesEdgeGap);
  m_pDescription->setGeometry(description);
  // The list begins 5 pixels below the description and ends about 10 above the buttons. The lower
  // bound of 1 keeps the height positive in a very small window.
  m_pAppendList->setGeometry(30, description.bottom() + 5, width() - 60,
                             std::max(1, nButtonsTop - 10 - description.bottom() - 5));
  const int nTop = m_pSettingsLabel->y();
  const int nFree = nButtonsTop - nTop - 24;
  QRect settings(m_pSettings->x(), nTop, width() - m_pSettings->x(), 0);
  if (m_bResultsShown) {
    // The table gets its preferred height, but at most half the free height and never less than
    // 100. With nTop 110 and nButtonsTop 534, nFree is 400; a preferred height of 150 is kept, and
    // the settings get 400 - 150 - 24 = 226.
    int nTable = m_nPreferredResultsHeight > 0 ? std::max(std::min(m_nPreferredResultsHeight, nFree / 2), 100)
                                               : nFree / 3;
    settings.setHeight(std::max(1, nFree - nTable - 24));
    const int nTableTop = settings.bottom() + 5;
    m_pResultsLabel->move(m_pSettingsLabel->x(), nTableTop);
    // The table takes all that remains down to the buttons, so it can end up taller than nTable:
    // in the same example it starts at 340 and is 190 high.
    m_pResults->setGeometry(m_pSettings->x(), nTableTop, width() - 15 - m_pSettings->x(),
                            std::max(1, nButtonsTop - 4 - nTableTop));
  } else {
    settings.setHeight(std::max(1, nButtonsTop - 24 - nTop));
  }
  m_pSettings->setGeometry(settings);
}

// The constructor has already created every control that LayoutControls touches, so a resize that
// arrives before OnInitDialog finds valid pointers.
void CDlgRevisionProperties::resizeEvent(QResizeEvent* pEvent) {
  CHTMLHelpDialog::resizeEvent(pEvent);
  LayoutControls();
}

}  // namespace ui
