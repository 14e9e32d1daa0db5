/*
 * Edits seven loss percentages and shows the single factor they combine to. The constructor fills
 * the fields from the opener's values, and typing in any of them runs OnFactorEdited, which reads
 * the seven fields again and refreshes the label. The opener reads the results from the dialog
 * object after it closes, so that object must outlive the modal call.
 */
#include "ui/turbines/dlg_turbine_loss_calculator.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/foundation/texts/number_text.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/number_fields.h"
#include "ui/turbines/turbine_output_estimate.h"
#include "ui/turbines/turbine_pages.h"

namespace ui {

CDlgTurbineLossCalculator::CDlgTurbineLossCalculator(const std::array<float, 7>& lossFactors, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_afFactors(lossFactors),
      m_fOverall(ui::GetOverallLossFactor(lossFactors)),
      m_pOverall(MakeLabelWithID(this, kOverallID, "")) {
  setWindowTitle(QStringLiteral("Turbine Loss Calculator"));
  const char* labels[7] = {"Availability losses (%)", "Wake effects losses (%)", "Turbine performance losses (%)",
                           "Electrical losses (%)",   "Environmental losses (%)", "Curtailment losses (%)",
                           "Other losses (%)"};
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(MakeTurbineHeading(this, 5162, "Loss factors"));
  auto* pGrid = new QGridLayout;
  for (std::size_t n = 0; n < kFactorIDs.size(); ++n) {
    const int nRow = static_cast<int>(n);
    m_apEdits[n] = MakeControlWithID<QLineEdit>(this, kFactorIDs[n]);
    m_apEdits[n]->setAlignment(Qt::AlignRight);
    ShowEditFloat(*m_apEdits[n], m_afFactors[n]);
    QString name = QString::fromLatin1(labels[n]);
    // Drops the four characters " (%)", so "Wake effects losses (%)" names its field as "Wake
    // effects losses" in the rule text.
    name.chop(4);
    SetNumberField(*m_apEdits[n], name, 0.0, 100.0);
    pGrid->addWidget(MakeLabelWithID(this, -1, labels[n]), nRow, 0);
    pGrid->addWidget(m_apEdits[n], nRow, 1);
    // textEdited answers typing only, so filling the fields from code starts no calculation.
    connect(m_apEdits[n], &QLineEdit::textEdited, this, [this] { OnFactorEdited(); });
  }
  pGrid->addWidget(MakeLabelWithID(this, -1, "Overall loss factor (%)"), 7, 0);
  m_pOverall->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pGrid->addWidget(m_pOverall, 7, 1);
  pLayout->addLayout(pGrid);
  auto* pNote = new QHBoxLayout;
  QLabel* pIcon = MakeLabelWithID(this, 4884, "");
  const int nIcon = style()->pixelMetric(QStyle::PM_SmallIconSize);
  pIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(nIcon, nIcon));
  pNote->addWidget(pIcon);
  QLabel* pText = MakeLabelWithID(this, 6994, "Loss factors combine multiplicatively rather than additively.");
  pText->setWordWrap(true);
  pNote->addWidget(pText, 1);
  pLayout->addLayout(pNote);
  AddOkAndHelpButtons(*pLayout, true);
  // Shows the factor computed from the opener's values, so the label is right before anything is
  // typed.
  m_pOverall->setText(FloatForEdit(m_fOverall));
}

CDlgTurbineLossCalculator::~CDlgTurbineLossCalculator() = default;

// Reads every field rather than the edited one, which keeps m_afFactors and m_fOverall in step
// after each keystroke. The combined value is a product: 10 % and 10 % give 1 - 0.9 * 0.9, or 19
// %.
void CDlgTurbineLossCalculator::OnFactorEdited() {
  for (std::size_t n = 0; n < m_apEdits.size(); ++n) {
    // The factor shown while its text is untouched, else the leading number
    // of the text; none counts as 0.
    m_afFactors[n] = static_cast<float>(ReadKeptNumberOr(
        *m_apEdits[n], [](const QString& text) { return utilities::StringToDouble(text.toStdString(), false, 0.0); }));
  }
  m_fOverall = ui::GetOverallLossFactor(m_afFactors);
  m_pOverall->setText(FloatForEdit(m_fOverall));
}

}  // namespace ui
