/*
 * Edits a column that combines others, either a list of specific columns chosen row by row or
 * every visible column of a type and subtype. The numeric kind drives the pane: it decides the
 * wording, the number of rows, their labels, whether a type may be used and whether later rows
 * follow the first one's units. Control values go into the definition through StoreControls, and
 * the row lists, enabled states and header are then derived from the definition's inputs. Handlers
 * therefore store before they refresh, and store again where refilling a list may have changed its
 * selection.
 */
#include "ui/dataset/subdlg_cc_combine_columns.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <string>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/lists/calculated_column_type_collection.h"
#include "widgets/lists/column_type_collection.h"
#include "ui/dataset/subdlg_cc_column_choice.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;

// What the pane says for one kind and how many rows it uses. m_nRows bounds both the rows shown
// and the rows StoreControls reads, so it must not exceed the number of row controls.
struct SKindWords {
  std::int32_t m_iKind;
  int m_nRows;
  const char* m_pPhrase;
  // Said instead when exactly two input columns are found.
  const char* m_pPhraseOfTwo;
  bool m_bFirstLabels;  // "of", then "and"
};

// Kinds 306 to 309 work on exactly two operands; the others accept up to ten. A new kind needs an
// entry here and a look at RowLabels, TakesColumnsOfType and FollowsFirstUnits, which test the
// same codes.
constexpr std::array<SKindWords, 10> kKinds = {{
    {300, 10, "the average", nullptr, true},
    {301, 10, "the median", nullptr, true},
    {302, 10, "primary when valid, backup otherwise", nullptr, false},
    {303, 10, "the largest", "the larger", true},
    {304, 10, "the least", "the lesser", true},
    {305, 10, "the sum", nullptr, true},
    {306, 2, "the difference", nullptr, false},
    {307, 2, "the absolute difference", nullptr, false},
    {308, 2, "numerator divided by denominator", nullptr, false},
    {309, 2, "the product", nullptr, false},
}};

// Finds the entry by linear search. An unknown kind gets the first entry, the average, so callers
// can use the reference without a check.
const SKindWords& WordsOfKind(std::int32_t kind) {
  for (const SKindWords& words : kKinds) {
    if (words.m_iKind == kind) {
      return words;
    }
  }
  return kKinds.front();
}

// Gives one label for each row the kind shows: ten for 302 and for the default case, two for 306
// to 309. The list may thus be shorter than the array of row controls, and UpdateControlStates
// checks the index before using it.
std::vector<std::string> RowLabels(std::int32_t kind) {
  switch (kind) {
    case 302:
      return {"primary",    "backup",     "2nd backup", "3rd backup", "4th backup",
              "5th backup", "6th backup", "7th backup", "8th backup", "9th backup"};
    case 306:
    case 307:
      return {"between", "and"};
    case 308:
      return {"numerator", "denominator"};
    case 309:
      return {"of", "multiplied by"};
    default:
      return {"of", "and", "and", "and", "and", "and", "and", "and", "and", "and"};
  }
}

// The kinds whose inputs may be all columns of a type.
bool TakesColumnsOfType(std::int32_t kind) { return kind == 300 || kind == 301 || (kind >= 303 && kind <= 305); }

// The kinds whose later rows follow the first column's units.
bool FollowsFirstUnits(std::int32_t kind) { return kind >= 300 && kind <= 307; }

}  // namespace

CSubdlgCCCombineColumns::CSubdlgCCCombineColumns(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                                 const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
                                                 ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pHeader(new QLabel(QStringLiteral("'New Column Name' equals average"), this)),
      m_pKinds(new QListWidget(this)),
      m_pOfLabel(new QLabel(QStringLiteral("of"), this)),
      m_pSpecificColumns(new QRadioButton(QStringLiteral("specific data columns"), this)),
      m_pColumnsOfType(new QRadioButton(QStringLiteral("all data columns of a type"), this)),
      m_pTypeLabel(new QLabel(QStringLiteral("type"), this)),
      m_pcmbType(new CComboBoxOfIntegers(this)),
      m_pSubtypeLabel(new QLabel(QStringLiteral("subtype"), this)),
      m_pcmbSubtype(new CComboBoxOfIntegers(this)) {
  SetControlID(*m_pHeader, kHeaderID);
  SetControlID(*m_pKinds, kKindListID);
  SetControlID(*m_pSpecificColumns, kSpecificColumnsID);
  SetControlID(*m_pColumnsOfType, kColumnsOfTypeID);
  SetControlID(*m_pTypeLabel, kTypeLabelID);
  SetControlID(*m_pcmbType, kTypeComboID);
  SetControlID(*m_pSubtypeLabel, kSubtypeLabelID);
  SetControlID(*m_pcmbSubtype, kSubtypeComboID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Calculate"), this), 0, 0);
  pGrid->addWidget(m_pKinds, 1, 0, 4, 1);
  pGrid->addWidget(m_pOfLabel, 0, 1);
  pGrid->addWidget(m_pSpecificColumns, 1, 1);
  pGrid->addWidget(m_pColumnsOfType, 2, 1);
  pGrid->addWidget(m_pHeader, 5, 0, 1, 2);
  for (std::size_t n = 0; n < m_apRows.size(); ++n) {
    m_apRowLabels[n] = new QLabel(this);
    m_apRowLabels[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_apRows[n] = new CComboBoxOfColumns(this);
    SetControlID(*m_apRowLabels[n], kRowLabelIDs[n]);
    SetControlID(*m_apRows[n], kRowComboIDs[n]);
    // Rows start below the header in grid row 5. Ten of them fill grid rows 6 to 15, right up to
    // the type controls at 16, so more rows would mean moving those.
    pGrid->addWidget(m_apRowLabels[n], 6 + static_cast<int>(n), 0);
    pGrid->addWidget(m_apRows[n], 6 + static_cast<int>(n), 1);
  }
  pGrid->addWidget(m_pTypeLabel, 16, 0);
  pGrid->addWidget(m_pcmbType, 16, 1);
  pGrid->addWidget(m_pSubtypeLabel, 17, 0);
  pGrid->addWidget(m_pcmbSubtype, 17, 1);
  pGrid->setRowStretch(18, 1);
  PrepareDefinition();
}

CSubdlgCCCombineColumns::~CSubdlgCCCombineColumns() = default;

// The lists are filled before LoadControls selects entries in them, and signals are connected
// after both. The first row has a handler of its own because its units decide what the later rows
// may offer.
void CSubdlgCCCombineColumns::OnInitDialog() {
  FillKindList();
  RefreshRows(0);
  FillTypeLists();
  LoadControls();
  UpdateControlStates();
  connect(m_pKinds, &QListWidget::currentRowChanged, this, [this] { OnKindChosen(); });
  connect(m_pSpecificColumns, &QRadioButton::clicked, this, [this] { OnControlChanged(); });
  connect(m_pColumnsOfType, &QRadioButton::clicked, this, [this] { OnControlChanged(); });
  connect(m_pcmbType, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_pcmbSubtype, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_apRows[0], &QComboBox::activated, this, [this] { OnFirstRowChosen(); });
  for (std::size_t n = 1; n < m_apRows.size(); ++n) {
    connect(m_apRows[n], &QComboBox::activated, this, [this] { OnLaterRowChosen(); });
  }
}

void CSubdlgCCCombineColumns::PrepareControls() { RefreshRows(0); }

// Each item carries its kind code in Qt::UserRole, which GetSelectedKind and LoadControls use for
// matching; the text is only for display. The blocker is needed on a refill because clear and
// setCurrentRow emit currentRowChanged, which would run OnKindChosen on a half-filled list.
void CSubdlgCCCombineColumns::FillKindList() {
  const QSignalBlocker blocker(m_pKinds);
  m_pKinds->clear();
  const CCalculatedColumnTypeCollection collection;
  for (const auto& type : collection.GetTypesOfClass(aeolyx_engine_lib::CALCULATED_CLASS_COMBINE_COLUMNS)) {
    auto* pItem = new QListWidgetItem(QString::fromStdString(type.m_strLongName), m_pKinds);
    pItem->setData(Qt::UserRole, type.m_iKind);
  }
  m_pKinds->setCurrentRow(0);
}

void CSubdlgCCCombineColumns::FillTypeLists() {
  const CColumnTypeCollection collection;
  m_pcmbType->clear();
  for (const SColumnTypeEntry& entry : collection) {
    m_pcmbType->AddItem(entry.m_strLongName, entry.m_iType);
  }
  m_pcmbSubtype->clear();
  for (const SColumnSubtypeEntry& entry : collection.GetSubtypes()) {
    m_pcmbSubtype->AddItem(entry.m_strShortName, entry.m_iSubtype);
  }
  m_pcmbType->setCurrentIndex(0);
  m_pcmbSubtype->setCurrentIndex(0);
}

// Refills one row's list, with nRow counted from 0. The kind and the first input are taken from
// the definition, so both must be stored before a refresh for the units filter to be current.
void CSubdlgCCCombineColumns::RefreshRow(int nRow) {
  if (m_pDataFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame& frame = *m_pDataFrame;
  std::vector<CComboBoxOfColumns::CColumnOption> options;
  if (nRow >= 2) {
    options.emplace_back(kNoneOptionID, "<none>");
  }
  const std::vector<CDataColumn*> inputs = m_definition.GetInputColumns(frame);
  // The first row is never filtered, since it sets the units. Kinds 308 and 309 are not filtered
  // either, as a quotient or a product may mix units: with 308 the denominator can be any column
  // of the frame.
  const CDataColumn* pFirst =
      nRow > 0 && FollowsFirstUnits(m_definition.m_iTypeCode) && !inputs.empty() ? inputs.front() : nullptr;
  std::vector<CDataColumn*> columns;
  for (const std::string& id : frame.GetColumnIDs()) {
    // The lookup result is not checked here because OfferColumns skips null entries.
    columns.push_back(frame.FindColumnByID(id));
  }
  OfferColumns(*m_apRows[static_cast<std::size_t>(nRow)], frame, columns, pFirst, options);
}

void CSubdlgCCCombineColumns::RefreshRows(int nFirst) {
  for (int nRow = nFirst; nRow < static_cast<int>(m_apRows.size()); ++nRow) {
    RefreshRow(nRow);
  }
}

// Falls back to the definition's kind while no list item is current, for instance when the list is
// empty.
std::int32_t CSubdlgCCCombineColumns::GetSelectedKind() const {
  const QListWidgetItem* pItem = m_pKinds->currentItem();
  return pItem != nullptr ? pItem->data(Qt::UserRole).toInt() : m_definition.m_iTypeCode;
}

bool CSubdlgCCCombineColumns::IsTypeMode() const { return m_pColumnsOfType->isChecked(); }

void CSubdlgCCCombineColumns::LoadControls() {
  {
    // currentRowChanged also fires when code changes the row. Unblocked, it would run
    // OnKindChosen, which stores the controls and so overwrites the definition before the rows
    // below have been loaded from it.
    const QSignalBlocker blocker(m_pKinds);
    for (int n = 0; n < m_pKinds->count(); ++n) {
      if (m_pKinds->item(n)->data(Qt::UserRole).toInt() == m_definition.m_iTypeCode) {
        m_pKinds->setCurrentRow(n);
      }
    }
  }
  m_pSpecificColumns->setChecked(m_definition.m_bSpecificColumns);
  m_pColumnsOfType->setChecked(!m_definition.m_bSpecificColumns);
  const std::vector<CDataColumn*> inputs =
      m_pDataFrame != nullptr ? m_definition.GetInputColumns(*m_pDataFrame) : std::vector<CDataColumn*>();
  for (std::size_t n = 0; n < m_apRows.size(); ++n) {
    if (m_definition.m_bSpecificColumns && n < inputs.size() && m_pDataFrame != nullptr) {
      m_apRows[n]->SelectDataColumn(*m_pDataFrame, inputs[n]->GetID());
    } else {
      // Rows 1 and 2 have no "<none>": they fall back to their first column.
      m_apRows[n]->SelectSpecialOption(kNoneOptionID);
    }
  }
  // In the mode of specific columns the type lists keep what they show, so switching modes does
  // not lose the user's choice there.
  if (!m_definition.m_bSpecificColumns) {
    const aeolyx_engine_lib::CColumnExpression query = m_definition.GetCombinedTypeExpression();
    m_pcmbType->SelectItemData(query.m_typekey.m_iType);
    m_pcmbSubtype->SelectItemData(query.m_typekey.m_iSubtype);
  }
}

// Writes the controls into the definition, replacing its inputs as a whole. Without a frame only
// the kind is stored, since column IDs cannot be checked and a query needs the dataset's ID.
void CSubdlgCCCombineColumns::StoreControls() {
  const std::int32_t kind = GetSelectedKind();
  std::int64_t type = -1;
  std::int64_t subtype = -1;
  m_pcmbType->GetSelectedItemData(type);
  m_pcmbSubtype->GetSelectedItemData(subtype);
  m_definition.SetTypeCode(kind);
  if (m_pDataFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame& frame = *m_pDataFrame;
  if (IsTypeMode()) {
    m_definition.ClearInputs();
    if (TakesColumnsOfType(kind)) {
      m_definition.m_bSpecificColumns = false;
      m_definition.SetInputExpression(
          aeolyx_engine_lib::INPUT_LIST_COLUMN,
          aeolyx_engine_lib::CColumnExpression(
              frame.GetDatasetID(),
              aeolyx_engine_lib::STypeSubtypeKey{static_cast<std::int32_t>(type), static_cast<std::int32_t>(subtype)},
              aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER));
    }
    return;
  }
  m_definition.m_bSpecificColumns = true;
  std::vector<std::string> ids;
  const int nRows = WordsOfKind(kind).m_nRows;
  for (int n = 0; n < nRows; ++n) {
    const std::string id = m_apRows[static_cast<std::size_t>(n)]->GetSelectedColumnKey().m_sColumnID;
    if (id.empty() || frame.FindColumnByID(id) == nullptr) {
      break;
    }
    ids.push_back(id);
  }
  // Clearing first removes a type query or a longer list of columns left from an earlier choice.
  m_definition.ClearInputs();
  m_definition.SetCombinedColumns(ids);
}

// Derives texts, visibility and enabled states from the selected kind, the mode button and the
// number of inputs the definition finds. That number is only current after StoreControls.
void CSubdlgCCCombineColumns::UpdateControlStates() {
  const std::int32_t kind = GetSelectedKind();
  const SKindWords& words = WordsOfKind(kind);
  const bool bTypeMode = IsTypeMode();
  const std::size_t nFound =
      m_pDataFrame != nullptr ? m_definition.GetInputColumns(*m_pDataFrame).size() : std::size_t{0};
  // For kind 303, two inputs read "the larger" and three "the largest".
  const char* pPhrase = words.m_pPhraseOfTwo != nullptr && nFound == 2 ? words.m_pPhraseOfTwo : words.m_pPhrase;
  m_pHeader->setText(QStringLiteral("This column equals ") + QString::fromUtf8(pPhrase) +
                     (bTypeMode ? QStringLiteral(" of all columns with") : QString()));
  const std::vector<std::string> labels = RowLabels(kind);
  const bool bOfType = TakesColumnsOfType(kind);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pOfLabel, m_pSpecificColumns, m_pColumnsOfType,
                                                                m_pTypeLabel, m_pcmbType, m_pSubtypeLabel,
                                                                m_pcmbSubtype}) {
    pControl->setEnabled(bOfType);
  }
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pTypeLabel, m_pcmbType, m_pSubtypeLabel, m_pcmbSubtype}) {
    pControl->setVisible(bTypeMode);
  }
  const std::size_t nShown = static_cast<std::size_t>(words.m_nRows);
  // Enables the filled rows and one more, so that columns are added without gaps. An average with
  // 3 inputs enables 4 rows; a difference with 2 gives min(3, 2) = 2.
  const std::size_t nEnabled = std::min(nFound + 1, nShown);
  for (std::size_t n = 0; n < m_apRows.size(); ++n) {
    m_apRowLabels[n]->setText(n < labels.size() ? QString::fromStdString(labels[n]) : QString());
    const bool bShown = !bTypeMode && n < nShown;
    m_apRowLabels[n]->setVisible(bShown);
    m_apRows[n]->setVisible(bShown);
    m_apRowLabels[n]->setEnabled(n < nEnabled);
    m_apRows[n]->setEnabled(n < nEnabled);
  }
}

// The first store hands the new kind to the definition, because RefreshRow reads it there to
// decide on the units filter. Going from 308 to 305, for example, narrows the later rows to the
// first column's units. The first row's list does not depend on the kind, so refreshing starts at
// index 1.
void CSubdlgCCCombineColumns::OnKindChosen() {
  if (m_bInitialised) {
    StoreControls();
    UpdateControlStates();
  }
  RefreshRows(1);
  // The refreshed rows may have fallen back to other columns: the host
  // validates what the rows now hold.
  if (m_bInitialised) {
    StoreControls();
    UpdateControlStates();
    NotifyHost();
  } else {
    UpdateControlStates();
  }
}

// Stores first so that the refreshed rows are filtered by the new first column and not the
// previous one.
void CSubdlgCCCombineColumns::OnFirstRowChosen() {
  if (m_bInitialised) {
    StoreControls();
    UpdateControlStates();
  }
  // Rows whose column lost the first column's units fall back to "<none>".
  RefreshRows(1);
  StoreControls();
  LoadControls();
  UpdateControlStates();
  if (m_bInitialised) {
    NotifyHost();
  }
}

// No list is refilled here, since a later row does not affect the units the others offer.
void CSubdlgCCCombineColumns::OnLaterRowChosen() {
  if (m_bInitialised) {
    StoreControls();
    UpdateControlStates();
    NotifyHost();
  }
  // A "<none>" ends the list: the rows after it show "<none>" too.
  LoadControls();
  // Run again after the reload so that the enabled rows match the rows as they now stand.
  UpdateControlStates();
}

}  // namespace ui
