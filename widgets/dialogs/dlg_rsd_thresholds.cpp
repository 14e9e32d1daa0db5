#include "widgets/dialogs/dlg_rsd_thresholds.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <limits>
#include <string>
#include <tuple>

#include "engine/foundation/texts/number_text.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/rot_bevel_line.h"

namespace ui {
namespace {

using aeolyx_engine_lib::SThresholdSet;

// A row of the dialog: its label and the minimum and maximum edits (0 for
// none).
struct SRow {
  const char* m_szLabel;
  int m_nMinimumID;
  float SThresholdSet::* m_pMinimum;
  int m_nMaximumID;
  float SThresholdSet::* m_pMaximum;
};

const std::vector<SRow>& FirstGroupRows() {
  static const std::vector<SRow> rows{
      {"Correlation coefficient (R\u00b2)", 1036, &SThresholdSet::m_fMinimumRSquaredOverall, 0, nullptr},
      {"Mean deviation (m/s)", 1033, &SThresholdSet::m_fMinimumMeanDeviation, 1032,
       &SThresholdSet::m_fMaximumMeanDeviation},
      {"Std. dev. of deviation (m/s)", 0, nullptr, 1034, &SThresholdSet::m_fMaximumStdDevOfDeviation}};
  return rows;
}

const std::vector<SRow>& SecondGroupRows() {
  static const std::vector<SRow> rows{
      {"Data recovery ratio (%)", 1014, &SThresholdSet::m_fMinimumDRRInPercent, 0, nullptr},
      {"Linear regression slope", 1020, &SThresholdSet::m_fMinimumSlope, 1012, &SThresholdSet::m_fMaximumSlope},
      {"Linear regression offset (m/s)", 1016, &SThresholdSet::m_fMinimumOffset, 1008,
       &SThresholdSet::m_fMaximumOffset},
      {"Correlation coefficient (R\u00b2)", 1018, &SThresholdSet::m_fMinimumRSquaredOverall, 0, nullptr},
      {"Correlation coefficient (R\u00b2) in dominant sectors", 1019,
       &SThresholdSet::m_fMinimumRSquaredDominantSectors, 0, nullptr},
      {"Mean deviation (m/s)", 1007, &SThresholdSet::m_fMinimumMeanDeviation, 1006,
       &SThresholdSet::m_fMaximumMeanDeviation},
      {"Std. dev. of deviation (m/s)", 0, nullptr, 1010, &SThresholdSet::m_fMaximumStdDevOfDeviation}};
  return rows;
}

}  // namespace

CDlgRSDTestThresholds::CDlgRSDTestThresholds(QWidget* pParent) : CHTMLHelpDialog(IDD_RSD_TEST_THRESHOLDS, pParent) {
  setWindowTitle(QStringLiteral("RSD Comparison Test Thresholds"));
  setSizeGripEnabled(true);
  auto* pLayout = new QGridLayout(this);
  auto* pIntro = new QLabel(
      QStringLiteral("Enter the thresholds to define whether the remote sensing device (RSD) passes the comparison "
                     "test."),
      this);
  pIntro->setWordWrap(true);
  SetControlID(*pIntro, 4798);
  pLayout->addWidget(pIntro, 0, 0, 1, 3);
  int nRow = 1;
  const auto addGroup = [&](int nHeadingID, const char* szHeading, const std::vector<SRow>& rows, bool bSecond) {
    auto* pHeading = new cdxCRotBevelLine(this);
    pHeading->setText(QString::fromUtf8(szHeading));
    SetControlID(*pHeading, nHeadingID);
    pLayout->addWidget(pHeading, nRow++, 0, 1, 3);
    pLayout->addWidget(new QLabel(QStringLiteral("Minimum"), this), nRow, 1);
    pLayout->addWidget(new QLabel(QStringLiteral("Maximum"), this), nRow++, 2);
    for (const SRow& row : rows) {
      pLayout->addWidget(new QLabel(QString::fromUtf8(row.m_szLabel), this), nRow, 0);
      for (const auto& [nID, pValue, nColumn] :
           {std::tuple{row.m_nMinimumID, row.m_pMinimum, 1}, std::tuple{row.m_nMaximumID, row.m_pMaximum, 2}}) {
        if (nID == 0) {
          continue;
        }
        auto* pEdit = new QLineEdit(this);
        SetControlID(*pEdit, nID);
        pLayout->addWidget(pEdit, nRow, nColumn);
        m_aEdits.push_back({pValue, bSecond, pEdit});
        connect(pEdit, &QLineEdit::textChanged, this, [this] {
          SaveEdits();
          RefreshButtons();
        });
      }
      ++nRow;
    }
  };
  addGroup(5026, "Reference speed above 2 m/s", FirstGroupRows(), false);
  addGroup(5024, "Reference speed between 4 and 16 m/s", SecondGroupRows(), true);
  auto* pButtons = new QDialogButtonBox(this);
  m_pbtnRestoreDefaults = pButtons->addButton(QStringLiteral("Restore Defaults"), QDialogButtonBox::ResetRole);
  QPushButton* pOK = pButtons->addButton(QDialogButtonBox::Ok);
  QPushButton* pCancel = pButtons->addButton(QDialogButtonBox::Cancel);
  pCancel->setDefault(true);
  SetControlID(*m_pbtnRestoreDefaults, IDC_RSD_THRESHOLDS_RESTORE_DEFAULTS);
  SetControlID(*pOK, IDOK);
  SetControlID(*pCancel, IDCANCEL);
  pLayout->addWidget(pButtons, nRow, 0, 1, 3);
  connect(pOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_pbtnRestoreDefaults, &QPushButton::clicked, this, [this] {
    m_Thresholds.m_Above2MPS = SThresholdSet();
    m_Thresholds.m_4to16MPS = SThresholdSet();
    LoadEdits();
    RefreshButtons();
  });
}

CDlgRSDTestThresholds::~CDlgRSDTestThresholds() = default;

bool CDlgRSDTestThresholds::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  LoadEdits();
  RefreshButtons();
  return true;
}

float& CDlgRSDTestThresholds::ValueOf(const SEdit& edit) {
  SThresholdSet* pGroup = edit.m_bSecondGroup ? &m_Thresholds.m_4to16MPS : &m_Thresholds.m_Above2MPS;
  return pGroup->*edit.m_pValue;
}

void CDlgRSDTestThresholds::LoadEdits() {
  for (const SEdit& edit : m_aEdits) {
    const QSignalBlocker block(edit.m_pEdit);
    ShowKeptNumber(*edit.m_pEdit, ValueOf(edit));
  }
}

void CDlgRSDTestThresholds::SaveEdits() {
  for (const SEdit& edit : m_aEdits) {
    // A text without a digit is no number, the user's intent unknown; one
    // shown and left untouched is the number shown.
    ValueOf(edit) = static_cast<float>(ReadKeptNumberOr(*edit.m_pEdit, [](const QString& typed) {
      const std::string text = typed.toStdString();
      return utilities::HasDigit(text) ? utilities::StringToDouble(text) : std::numeric_limits<double>::quiet_NaN();
    }));
  }
}

void CDlgRSDTestThresholds::RefreshButtons() {
  m_pbtnRestoreDefaults->setEnabled(!(m_Thresholds.m_Above2MPS == SThresholdSet()) ||
                                    !(m_Thresholds.m_4to16MPS == SThresholdSet()));
}

}  // namespace ui
