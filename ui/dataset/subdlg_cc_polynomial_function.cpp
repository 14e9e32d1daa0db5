/*
 * Edits a polynomial as a source column, a degree and one coefficient row per term, and shows the
 * resulting formula. All seven rows are built once; changing the degree only shows or hides them.
 * StoreControls takes the degree from the combo box into m_nDegree and stores that many
 * coefficients plus one, after which UpdateControlStates sets the visible rows and the formula. In
 * the other direction PrepareControls derives m_nDegree from the stored coefficients, and
 * LoadControls fills the controls.
 */
#include "ui/dataset/subdlg_cc_polynomial_function.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"
#include "ui/dataset/subdlg_cc_fields.h"

namespace ui {
namespace {

// The index is the degree of the term, here as in kPowers and in the header's ID arrays, so all of
// them must keep the same order and length.
constexpr std::array<const char*, 7> kTermNames = {"Zeroeth degree", "First degree",  "Second degree",
                                                   "Third degree",   "Fourth degree", "Fifth degree",
                                                   "Sixth degree"};
// The constant term has no power of x, hence the empty first entry.
constexpr std::array<const char*, 7> kPowers = {"", "x", "x ^ 2", "x ^ 3", "x ^ 4", "x ^ 5", "x ^ 6"};

}  // namespace

CSubdlgCCPolynomialFunction::CSubdlgCCPolynomialFunction(
    aeolyx_engine_lib::CDataFrame* pDataFrame, const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
    ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pcmbSource(new CComboBoxOfColumns(this)),
      m_pcmbDegree(new CComboBoxOfIntegers(this)),
      m_pFormula(new QLabel(this)) {
  SetControlID(*m_pcmbSource, kSourceComboID);
  SetControlID(*m_pcmbDegree, kDegreeComboID);
  SetControlID(*m_pFormula, kFormulaID);
  m_pFormula->setAlignment(Qt::AlignCenter);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Original data column"), this), 0, 0);
  pGrid->addWidget(m_pcmbSource, 0, 1, 1, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("Degree of polynomial"), this), 1, 0);
  pGrid->addWidget(m_pcmbDegree, 1, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Polynomial term"), this), 2, 0);
  pGrid->addWidget(new QLabel(QStringLiteral("Coefficient"), this), 2, 1, Qt::AlignCenter);
  for (std::size_t n = 0; n < kTermNames.size(); ++n) {
    m_apRowLabels[n] = new QLabel(QString::fromUtf8(kTermNames[n]), this);
    m_apCoefficients[n] = new QLineEdit(this);
    m_apCoefficients[n]->setAlignment(Qt::AlignRight);
    m_apPowers[n] = new QLabel(QString::fromUtf8(kPowers[n]), this);
    SetControlID(*m_apRowLabels[n], kRowLabelIDs[n]);
    SetControlID(*m_apCoefficients[n], kCoefficientIDs[n]);
    SetControlID(*m_apPowers[n], kPowerIDs[n]);
    // Terms occupy layout rows 3 to 9, the sixth degree being 3 + 6 = 9. The fixed rows 10 to 12
    // below depend on there being exactly seven terms.
    const int nRow = 3 + static_cast<int>(n);
    pGrid->addWidget(m_apRowLabels[n], nRow, 0);
    pGrid->addWidget(m_apCoefficients[n], nRow, 1);
    pGrid->addWidget(m_apPowers[n], nRow, 2);
  }
  pGrid->addWidget(new QLabel(QStringLiteral("Resulting function:"), this), 10, 0);
  pGrid->addWidget(m_pFormula, 11, 0, 1, 3);
  pGrid->setColumnStretch(1, 1);
  pGrid->setRowStretch(12, 1);
  // Comes after the widgets are built, so that anything it triggers finds the combo boxes and the
  // coefficient arrays filled with valid pointers.
  PrepareDefinition();
}

void CSubdlgCCPolynomialFunction::OnInitDialog() {
  if (m_pDataFrame != nullptr) {
    FillWithUserColumns(*m_pcmbSource, *m_pDataFrame);
  }
  for (int nDegree = 0; nDegree <= kMostDegree; ++nDegree) {
    m_pcmbDegree->AddItem(std::to_string(nDegree), nDegree);
  }
  // A starting selection only; LoadControls replaces it with m_nDegree.
  m_pcmbDegree->SelectItemData(1);
  UpdateControlStates();
  connect(m_pcmbSource, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_pcmbDegree, &QComboBox::activated, this, [this] { OnControlChanged(); });
  for (QLineEdit* pEdit : m_apCoefficients) {
    connect(pEdit, &QLineEdit::textChanged, this, [this] { OnControlChanged(); });
  }
}

void CSubdlgCCPolynomialFunction::PrepareControls() {
  // Three coefficients mean degree 2. An empty list is handled apart, as it would otherwise give a
  // degree of -1 and hide every row.
  m_nDegree = m_definition.m_afCoefficients.empty() ? 0 : static_cast<int>(m_definition.m_afCoefficients.size()) - 1;
}

void CSubdlgCCPolynomialFunction::UpdateControlStates() {
  for (std::size_t n = 0; n < m_apCoefficients.size(); ++n) {
    // For degree 2 the rows 0, 1 and 2 are shown and the other four are hidden.
    const bool bShown = static_cast<int>(n) <= m_nDegree;
    m_apRowLabels[n]->setVisible(bShown);
    m_apCoefficients[n]->setVisible(bShown);
    m_apPowers[n]->setVisible(bShown);
  }
  m_pFormula->setText(QString::fromStdString(m_definition.GetFunctionText()));
}

void CSubdlgCCPolynomialFunction::StoreControls() {
  // Before initialisation the edits do not yet reflect the definition, and storing them would
  // replace its coefficients.
  if (!m_bInitialised) {
    return;
  }
  std::int64_t degree = 0;
  // With no degree selected the polynomial falls back to its constant term.
  m_nDegree = m_pcmbDegree->GetSelectedItemData(degree) ? static_cast<int>(degree) : 0;
  // The hidden higher edits keep their texts for a later raise.
  std::vector<float> coefficients;
  // The second bound keeps the index within the seven edits. Coefficients are stored from the
  // constant upwards, and a zero in the highest term is kept, so the chosen degree survives a
  // later PrepareControls.
  for (int n = 0; n <= m_nDegree && n <= kMostDegree; ++n) {
    coefficients.push_back(static_cast<float>(ReadNumberField(*m_apCoefficients[static_cast<std::size_t>(n)])));
  }
  m_definition.SetFirstSourceColumnID(m_pcmbSource->GetSelectedColumnKey().m_sColumnID);
  m_definition.m_afCoefficients = coefficients;
}

void CSubdlgCCPolynomialFunction::LoadControls() {
  std::vector<float> coefficients = m_definition.m_afCoefficients;
  // Works on a copy, so the padding never reaches the definition. Stored values 1 and 2 become 1,
  // 2 and five zeros, which also overwrites any text left in the hidden edits.
  coefficients.resize(m_apCoefficients.size(), 0.0f);
  for (std::size_t n = 0; n < m_apCoefficients.size(); ++n) {
    WriteNumberField(*m_apCoefficients[n], coefficients[n]);
  }
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbSource, *m_pDataFrame, m_definition.GetFirstSourceColumn(*m_pDataFrame), false);
  }
  // The degree is not worked out again here, so m_nDegree must already match the definition,
  // through PrepareControls or StoreControls.
  m_pcmbDegree->SelectItemData(m_nDegree);
}

}  // namespace ui
