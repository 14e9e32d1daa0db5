/*
 * Shows and edits the line ranges of the file's header, column labels and data, on a grid of
 * controls that two wizard pages share. On the structure page, the wizard detects the sections,
 * LoadControls turns their start lines into from/to ranges, and edits go back through SaveControls
 * to MoveSectionStarts. The anomalies page builds the same controls but hides them behind a short
 * text.
 */
#include "ui/importwizard/page_import_file_structure.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "engine/foundation/texts/number_text.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "platform/wait_cursor.h"
#include "widgets/control_ids.h"
#include "ui/importwizard/dlg_file_import_wizard.h"

namespace ui {

namespace {

QLineEdit* AddEdit(QWidget& page, QGridLayout& layout, int nID, int row, int column) {
  auto* pEdit = new QLineEdit(&page);
  SetControlID(*pEdit, nID);
  pEdit->setMaximumWidth(90);
  layout.addWidget(pEdit, row, column);
  return pEdit;
}

// A typed line number: rounded to a whole number, 0 for a text that is no
// number.
std::int64_t ReadLineNumber(const QLineEdit& edit) {
  const double value = utilities::StringToDouble(edit.text().toStdString(), false, 0.0);
  // Infinity and NaN have no defined result in llround, so they become 0 first. A typed 12.6 gives
  // 13.
  return std::isfinite(value) ? static_cast<std::int64_t>(std::llround(value)) : 0;
}

}  // namespace

void CFileStructureControls::Build(QWidget& page) {
  auto* pLayout = new QGridLayout(&page);
  pLayout->addWidget(new QLabel(QStringLiteral("Section of File"), &page), 0, 0);
  pLayout->addWidget(new QLabel(QStringLiteral("Line Numbers"), &page), 0, 1, 1, 3);
  const char* rows[] = {"File header", "Column headers", "Time series data"};
  const int ids[][2] = {{IDC_STRUCTURE_HEADER_FROM, IDC_STRUCTURE_HEADER_TO},
                        {IDC_STRUCTURE_LABELS_FROM, IDC_STRUCTURE_LABELS_TO},
                        {IDC_STRUCTURE_DATA_FROM, IDC_STRUCTURE_DATA_TO}};
  // Holds the addresses of the member pointers, so the loop can store each new edit in its member.
  // The rows here, in ids and in the captions must keep the same order, or a field gets another
  // section's control ID.
  QLineEdit** edits[][2] = {{&m_pHeaderFrom, &m_pHeaderTo}, {&m_pLabelsFrom, &m_pLabelsTo}, {&m_pDataFrom, &m_pDataTo}};
  for (int row = 0; row < 3; ++row) {
    pLayout->addWidget(new QLabel(QString::fromUtf8(rows[row]), &page), row + 1, 0);
    *edits[row][0] = AddEdit(page, *pLayout, ids[row][0], row + 1, 1);
    pLayout->addWidget(new QLabel(QStringLiteral("to"), &page), row + 1, 2);
    *edits[row][1] = AddEdit(page, *pLayout, ids[row][1], row + 1, 3);
  }
  m_pScan = MakeButton(&page, IDC_STRUCTURE_SCAN, "Scan to Determine File Structure");
  pLayout->addWidget(m_pScan, 1, 4, 3, 1, Qt::AlignVCenter);
  pLayout->setColumnStretch(5, 1);
  pLayout->setRowStretch(4, 1);
}

// -1 stands for a section that was not found and shows as an empty field.
std::string LineNumberText(std::int64_t line) { return line == -1 ? std::string() : std::to_string(line); }

CPageImportFileStructure::CPageImportFileStructure(CDlgFileImportWizard& wizard)
    : CImportWizardPage(IDD_IMPORT_FILE_STRUCTURE, wizard, "file structure") {
  setWindowTitle(QStringLiteral("Columns"));
  m_controls.Build(*this);
  for (QLineEdit* pEdit : {m_controls.m_pHeaderFrom, m_controls.m_pHeaderTo, m_controls.m_pLabelsFrom,
                           m_controls.m_pLabelsTo, m_controls.m_pDataFrom, m_controls.m_pDataTo}) {
    // QLineEdit emits textEdited for typing but not for setText or clear, so filling the fields in
    // LoadControls does not move the sections.
    connect(pEdit, &QLineEdit::textEdited, this, [this] { OnEditChange(); });
  }
  connect(m_controls.m_pScan, &QPushButton::clicked, this, [this] { OnScanFileStructure(); });
}

void CPageImportFileStructure::LoadControls() {
  aeolyx_engine_lib::CMemoryMappedImportFile* pFile = m_wizard.GetFile();
  std::uint64_t h = 0;
  std::uint64_t b = 0;
  std::uint64_t d = 0;
  // The open test comes before the call through pFile, so the pointer is not used while no file is
  // open. With no file or no block starts, all four line members become -1 and the fields are
  // emptied.
  if (!m_wizard.IsFileOpen() || !pFile->GetBlockStartLineNumbers(h, b, d)) {
    m_nHeaderStart = m_nLabelLine = m_nFirstDataLine = m_nLastDataLine = -1;
    for (QLineEdit* pEdit : {m_controls.m_pHeaderFrom, m_controls.m_pHeaderTo, m_controls.m_pLabelsFrom,
                             m_controls.m_pLabelsTo, m_controls.m_pDataFrom, m_controls.m_pDataTo}) {
      pEdit->clear();
    }
    return;
  }
  // A line number counts only when the file also has a pointer to that section's start; otherwise
  // the section is marked -1.
  const auto known = [](const char* start, std::uint64_t line) {
    return start != nullptr ? static_cast<std::int64_t>(line) : std::int64_t{-1};
  };
  const std::int64_t H = known(pFile->GetFirstLine(), h);
  const std::int64_t B = known(pFile->GetLabelLine(), b);
  const std::int64_t D = known(pFile->GetDataStart(), d);
  const auto lines = static_cast<std::int64_t>(m_wizard.GetLineTable().GetCount());
  m_nHeaderStart = H;
  m_nLabelLine = B;
  m_nFirstDataLine = D;
  // The header ends just before the labels or, failing that, before the data. With H=1, B=5, D=7
  // and 100 lines the ranges are 1 to 4, 5 to 6 and 7 to 100. If the data start is unknown (-1) or
  // lies above the header, and no labels follow the header, the header runs to the last line.
  std::int64_t headerTo = H;
  if (B != -1 && B > H) {
    headerTo = B - 1;
  } else if (D != -1 && D > H) {
    headerTo = D - 1;
  } else if (D < H) {
    headerTo = lines;
  }
  const std::int64_t labelsTo = D != -1 && D > B ? D - 1 : B;
  // A header below the data ends the data: with H=50 and D=1 the data runs from 1 to 49. Otherwise
  // it runs to the last line.
  m_nLastDataLine = H != -1 && H > D ? H - 1 : lines;
  const auto show = [](QLineEdit* pEdit, std::int64_t line) {
    pEdit->setText(QString::fromStdString(LineNumberText(line)));
  };
  show(m_controls.m_pHeaderFrom, H);
  show(m_controls.m_pHeaderTo, headerTo);
  show(m_controls.m_pLabelsFrom, B);
  show(m_controls.m_pLabelsTo, labelsTo);
  show(m_controls.m_pDataFrom, D);
  show(m_controls.m_pDataTo, m_nLastDataLine);
}

// The ends of the header and label ranges are not read back, since LoadControls derives them from
// the starts. A field without a number gives 0 here, while LoadControls marks a missing section
// with -1.
void CPageImportFileStructure::SaveControls() {
  m_nHeaderStart = ReadLineNumber(*m_controls.m_pHeaderFrom);
  m_nLabelLine = ReadLineNumber(*m_controls.m_pLabelsFrom);
  m_nFirstDataLine = ReadLineNumber(*m_controls.m_pDataFrom);
  m_nLastDataLine = ReadLineNumber(*m_controls.m_pDataTo);
}

void CPageImportFileStructure::OnEditChange() {
  SaveControls();
  // Only the three section starts go to the wizard; the last data line stays in this page's
  // member.
  if (m_wizard.IsFileOpen()) {
    m_wizard.MoveSectionStarts(m_nHeaderStart, m_nLabelLine, m_nFirstDataLine);
  }
  m_wizard.ShowStep(*this);
}

void CPageImportFileStructure::OnScanFileStructure() {
  SaveControls();
  // Header detection runs only with an open file and an existing scan; without them the button
  // just refreshes the step.
  if (m_wizard.IsFileOpen() && m_wizard.GetScan() != nullptr) {
    const platform::CWaitCursor wait;
    m_wizard.DetectHeaderLines();
    // The lines found show at once.
    LoadControls();
  }
  m_wizard.ShowStep(*this);
}

bool CPageImportFileStructure::OnSetActive() {
  const platform::CWaitCursor wait;
  update();
  m_wizard.ShowStep(*this);
  m_wizard.DetectFileStructure(*this, false);
  // Has to follow the detection, which settles the block starts that LoadControls reads. The step
  // is then shown a second time to reflect them.
  LoadControls();
  m_wizard.ShowStep(*this);
  return true;
}

CPageImportDateTimeAnomalies::CPageImportDateTimeAnomalies(CDlgFileImportWizard& wizard)
    : CImportWizardPage(IDD_IMPORT_FILE_STRUCTURE, wizard, "date/time anomalies") {
  setWindowTitle(QStringLiteral("Columns"));
  m_controls.Build(*this);
  // The template's line fields stay empty on this step: shown, they read as
  // the file-structure step without its numbers. The step says what it is.
  for (QWidget* pControl : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    pControl->hide();
  }
  // Created after the loop, which hides every direct child the page has at that point; made
  // earlier, this label would be hidden too.
  auto* pText = new QLabel(QStringLiteral("The time stamps of the file are read: the status beside OK gives the "
                                          "period of record found. OK imports the file."),
                           this);
  pText->setWordWrap(true);
  // The cast relies on Build having installed a QGridLayout on the page. The text can share cells
  // with the controls because hidden widgets take no room in a Qt layout.
  static_cast<QGridLayout*>(layout())->addWidget(pText, 0, 0, 1, 6);
}

bool CPageImportDateTimeAnomalies::OnInitDialog() {
  CImportWizardPage::OnInitDialog();
  // The shared controls bring a scan button that this page connects to nothing, so it is disabled
  // here and again on each activation.
  m_controls.m_pScan->setEnabled(false);
  m_wizard.ShowStep(*this);
  return true;
}

bool CPageImportDateTimeAnomalies::OnSetActive() {
  const platform::CWaitCursor wait;
  m_controls.m_pScan->setEnabled(false);
  m_wizard.ShowStep(*this);
  return true;
}

}  // namespace ui
