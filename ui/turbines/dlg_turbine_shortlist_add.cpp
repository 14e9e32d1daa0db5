/*
 * Lets the user choose a library turbine, a hub height and a colour, either for a new shortlist
 * entry or for a copy of an existing one. The choices live in m_turbine, m_iHubHeight,
 * m_fCustomHubHeight and m_color, and UpdateData moves them between these members and the
 * controls. User actions first read the controls into the members, then refresh the enabled and
 * visible states, which depend on both. The library is held by reference, so it must outlive the
 * dialog, and turbine indexes taken from the combo count into its turbine list.
 */
#include "ui/turbines/dlg_turbine_shortlist_add.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "engine/foundation/texts/string_utilities.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/dialogs/smart_color_dialog.h"
#include "ui/turbines/dlg_turbine_properties_view.h"
#include "ui/turbines/turbine_library.h"
#include "ui/turbines/turbine_pages.h"
#include "ui/turbines/turbine_shortlist.h"

namespace ui {

namespace {

// Position n here belongs to listed height n. The numbers do not run in step with the position
// (the last is 5936, after 5952), so they have to be looked up and cannot be computed.
constexpr std::array<int, CDlgTurbineShortlistAdd::kListedHeightRadios> kHeightRadioIDs = {
    5934, 5938, 5940, 5942, 5944, 5946, 5948, 5950, 5952, 5936};
// Item data of the group combo's first entry. The other entries carry their index in the library's
// group list, which starts at 0, so -1 cannot clash with them.
constexpr int kAllTurbines = -1;

}  // namespace

// m_turbine and the height index keep their defaults here. OnInitDialog fills them from the
// library's first turbine.
CDlgTurbineShortlistAdd::CDlgTurbineShortlistAdd(const CTurbineLibrary& library, std::uint32_t colour,
                                                 std::string datasetName, std::vector<float> datasetHeights,
                                                 QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_color(colour),
      m_library(library),
      m_bAdd(true),
      m_strDatasetName(std::move(datasetName)),
      m_afDatasetHeights(std::move(datasetHeights)) {
  CreateControls();
}

// The entry's values are copied into the members, so changes in the dialog do not reach the
// caller's entry. The caller reads the members back afterwards.
CDlgTurbineShortlistAdd::CDlgTurbineShortlistAdd(const CTurbineLibrary& library,
                                                 const aeolyx_engine_lib::STurbineOutputEntry& entry,
                                                 std::string datasetName, std::vector<float> datasetHeights,
                                                 QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_color(entry.m_nColour),
      m_turbine(entry.m_properties),
      m_iHubHeight(entry.m_nHubHeightIndex),
      m_fCustomHubHeight(entry.m_fCustomHubHeight),
      m_library(library),
      m_bAdd(false),
      m_strDatasetName(std::move(datasetName)),
      m_afDatasetHeights(std::move(datasetHeights)) {
  CreateControls();
}

CDlgTurbineShortlistAdd::~CDlgTurbineShortlistAdd() = default;

// Builds the widgets for both modes but puts no turbine data in them. The signals connected at the
// end (activated, textEdited, idClicked) are sent by Qt for user actions and not for changes made
// in code, so UpdateData(false) does not set off these handlers again.
void CDlgTurbineShortlistAdd::CreateControls() {
  setWindowTitle(m_bAdd ? QStringLiteral("Add Turbine to Shortlist")
                        : QStringLiteral("Edit Properties of Shortlisted Turbine"));
  auto* pLayout = new QVBoxLayout(this);
  auto* pChoice = new QGridLayout;
  pChoice->addWidget(MakeLabelWithID(this, -1, "Turbine group"), 0, 0);
  m_pcmbGroup = MakeControlWithID<CComboBoxOfIntegers>(this, 3366);
  pChoice->addWidget(m_pcmbGroup, 0, 1, 1, 2);
  pChoice->addWidget(MakeLabelWithID(this, -1, "Wind turbine"), 1, 0);
  m_pcmbTurbine = MakeControlWithID<CComboBoxOfIntegers>(this, 3362);
  m_pcmbTurbine->setMinimumWidth(260);
  pChoice->addWidget(m_pcmbTurbine, 1, 1);
  m_pbtnView = MakeControlWithID<QPushButton>(this, 1430);
  m_pbtnView->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  m_pbtnView->setToolTip(QStringLiteral("View the turbine's properties"));
  pChoice->addWidget(m_pbtnView, 1, 2);
  pLayout->addLayout(pChoice);

  pLayout->addWidget(MakeLabelWithID(this, 4834, "Hub height"));
  auto* pHeights = new QGridLayout;
  auto* pGroup = new QButtonGroup(this);
  m_pradCustom = MakeControlWithID<QRadioButton>(this, 5954);
  m_pradCustom->setText(QStringLiteral("Custom height"));
  // Button 0 is the custom height and button n + 1 is listed height n, the same numbering
  // UpdateData uses for its radio value.
  pGroup->addButton(m_pradCustom, 0);
  for (std::size_t n = 0; n < kListedHeightRadios; ++n) {
    m_apradHeights[n] = MakeControlWithID<QRadioButton>(this, kHeightRadioIDs[n]);
    pGroup->addButton(m_apradHeights[n], static_cast<int>(n) + 1);
    // Fills two columns of five from top to bottom: n = 7 goes to row 2, column 1. The custom
    // height then takes row 5, below both columns.
    pHeights->addWidget(m_apradHeights[n], static_cast<int>(n % 5), static_cast<int>(n / 5));
  }
  auto* pCustom = new QHBoxLayout;
  pCustom->addWidget(m_pradCustom);
  m_pedtCustom = MakeControlWithID<QLineEdit>(this, 4042);
  m_pedtCustom->setAlignment(Qt::AlignRight);
  m_pedtCustom->setMaximumWidth(80);
  SetNumberField(*m_pedtCustom, QStringLiteral("Custom height"), 0.01, 10000.0);
  pCustom->addWidget(m_pedtCustom);
  m_plblMetres = MakeLabelWithID(this, 4836, "m");
  pCustom->addWidget(m_plblMetres);
  pCustom->addStretch(1);
  pHeights->addLayout(pCustom, 5, 0, 1, 2);
  pLayout->addLayout(pHeights);

  auto* pColour = new QHBoxLayout;
  pColour->addWidget(MakeLabelWithID(this, 3542, "Color"));
  m_pSwatch = MakeControlWithID<CColorStatic>(this, 3538);
  m_pSwatch->setFixedSize(40, 18);
  pColour->addWidget(m_pSwatch);
  auto* pChoose = MakeControlWithID<QPushButton>(this, 1264);
  pChoose->setText(QStringLiteral("..."));
  pChoose->setMaximumWidth(32);
  pColour->addWidget(pChoose);
  pColour->addStretch(1);
  pLayout->addLayout(pColour);

  auto* pNote = new QHBoxLayout;
  m_pNoteCaption = MakeLabelWithID(this, 5594, "Note:");
  pNote->addWidget(m_pNoteCaption, 0, Qt::AlignTop);
  m_pNote = MakeLabelWithID(this, 5596, "");
  m_pNote->setWordWrap(true);
  pNote->addWidget(m_pNote, 1);
  pLayout->addLayout(pNote);
  auto* pWarning = new QHBoxLayout;
  m_pWarningIcon = MakeLabelWithID(this, 6996, "");
  const int nIcon = style()->pixelMetric(QStyle::PM_SmallIconSize);
  m_pWarningIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(nIcon, nIcon));
  pWarning->addWidget(m_pWarningIcon, 0, Qt::AlignTop);
  m_pWarning = MakeLabelWithID(
      this, 6998,
      "The current dataset does not contain speed data at this hub height. Aeolyte will not be able to model this "
      "turbine until you synthesize speed data at this height with the Vertical Extrapolation window.");
  m_pWarning->setWordWrap(true);
  pWarning->addWidget(m_pWarning, 1);
  pLayout->addLayout(pWarning);
  AddOkAndHelpButtons(*pLayout, true);
  SetTurbineDialogMinimumSize(*this, 6000, 4000);

  connect(m_pcmbTurbine, &QComboBox::activated, this, [this] { OnTurbineChanged(); });
  connect(m_pcmbGroup, &QComboBox::activated, this, [this] {
    UpdateData(true);
    FillTurbineList();
    UpdateData(false);
    UpdateControlStates();
  });
  connect(m_pedtCustom, &QLineEdit::textEdited, this, [this] {
    UpdateData(true);
    UpdateControlStates();
  });
  connect(pGroup, &QButtonGroup::idClicked, this, [this] {
    UpdateData(true);
    UpdateControlStates();
  });
  connect(pChoose, &QPushButton::clicked, this, [this] { OnChooseColour(); });
  connect(m_pbtnView, &QPushButton::clicked, this, [this] {
    // Brings m_turbine up to date with the combo, so the viewer shows the turbine now selected.
    UpdateData(true);
    CDlgTurbinePropertiesView view(m_turbine, this);
    view.DoModal();
  });
}

// The order matters: m_turbine must be set before FillTurbineList looks for its match, and the
// radios need their labels before the chosen one is checked.
bool CDlgTurbineShortlistAdd::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  const platform::CWaitCursor wait;
  const auto& turbines = m_library.GetTurbines();
  if (m_bAdd && !turbines.empty()) {
    m_turbine = turbines.front().m_properties;
    // A turbine without listed heights starts on the custom height, which is index -1.
    m_iHubHeight = m_turbine.m_afHubHeights.empty() ? -1 : 0;
  }
  m_pcmbGroup->AddItem("<All turbines>", kAllTurbines);
  const auto& groups = m_library.GetGroups();
  for (std::size_t n = 0; n < groups.size(); ++n) {
    m_pcmbGroup->AddItem(groups[n].m_group.GetName(), static_cast<std::int64_t>(n));
  }
  // Selecting in code does not send activated, so the turbine list is filled by hand on the next
  // line.
  m_pcmbGroup->setCurrentIndex(0);
  FillTurbineList();
  RelabelHeightRadios();
  UpdateData(false);
  UpdateControlStates();
  std::vector<std::string> heights;
  for (const float height : m_afDatasetHeights) {
    heights.push_back(GetShortHeightText(height) + "m");
  }
  m_pNote->setText(QString::fromStdString("Dataset '" + m_strDatasetName + "' contains wind speed at " +
                                          utilities::JoinAsList(heights) + "."));
  return false;
}

// Rebuilds the turbine combo for the selected group. Even for a group, the item data is the index
// in the whole library and not the place in the group, so UpdateData can look the turbine up
// without knowing the group.
void CDlgTurbineShortlistAdd::FillTurbineList() {
  m_pcmbTurbine->clear();
  const auto& turbines = m_library.GetTurbines();
  // Stays at all turbines if the combo has no selection to report.
  std::int64_t group = kAllTurbines;
  m_pcmbGroup->GetSelectedItemData(group);
  if (group == kAllTurbines) {
    for (std::size_t n = 0; n < turbines.size(); ++n) {
      m_pcmbTurbine->AddItem(turbines[n].m_properties.m_strDescription, static_cast<std::int64_t>(n));
    }
  } else if (group >= 0 && static_cast<std::size_t>(group) < m_library.GetGroups().size()) {
    const CTurbineGroup& chosen = m_library.GetGroups()[static_cast<std::size_t>(group)].m_group;
    for (std::size_t n = 0; n < chosen.GetEntryCount(); ++n) {
      const int index = m_library.FindTurbine(chosen.GetEntryFileName(n), chosen.GetEntryFolder(n));
      // A group names its turbines by file and folder, and an entry the library cannot find is
      // left out of the list.
      if (index >= 0) {
        m_pcmbTurbine->AddItem(turbines[static_cast<std::size_t>(index)].m_properties.m_strDescription, index);
      }
    }
  }
  const int match = m_library.FindMatchingTurbine(m_turbine);
  if (match < 0 || !m_pcmbTurbine->SelectItemData(match)) {
    m_pcmbTurbine->setCurrentIndex(m_pcmbTurbine->count() > 0 ? 0 : -1);
  }
}

// With three listed heights, radios 0 to 2 get texts and the other seven are cleared and hidden.
// Must run whenever m_turbine changes, or the radios would offer the previous turbine's heights.
void CDlgTurbineShortlistAdd::RelabelHeightRadios() {
  const auto& heights = m_turbine.m_afHubHeights;
  for (std::size_t n = 0; n < kListedHeightRadios; ++n) {
    const bool listed = n < heights.size();
    m_apradHeights[n]->setText(listed ? QString::fromStdString(GetShortHeightText(heights[n]) + "m") : QString());
    m_apradHeights[n]->setVisible(listed);
  }
}

// Puts the current choices into a temporary entry and asks that, so the dialog gets its height by
// the same rule as a shortlisted turbine.
float CDlgTurbineShortlistAdd::GetHubHeight() const {
  aeolyx_engine_lib::STurbineOutputEntry entry;
  entry.m_properties.m_afHubHeights = m_turbine.m_afHubHeights;
  entry.m_nHubHeightIndex = m_iHubHeight;
  entry.m_fCustomHubHeight = m_fCustomHubHeight;
  return entry.GetHubHeight();
}

// With no dataset heights at all none can match, so this returns true and the warning shows while
// the note is hidden.
bool CDlgTurbineShortlistAdd::IsHubHeightWithoutSpeedData() const {
  const float height = GetHubHeight();
  return std::none_of(m_afDatasetHeights.begin(), m_afDatasetHeights.end(),
                      [height](float h) { return AreHubHeightsMatching(h, height); });
}

// True reads the controls into the members, false writes the members to the controls. The write
// replaces the custom height text too, so read first wherever the user may have typed.
void CDlgTurbineShortlistAdd::UpdateData(bool bSaveAndValidate) {
  if (bSaveAndValidate) {
    std::int64_t index = -1;
    // Without a valid selection m_turbine keeps its value, as when the combo is empty.
    if (m_pcmbTurbine->GetSelectedItemData(index) && index >= 0 &&
        static_cast<std::size_t>(index) < m_library.GetTurbines().size()) {
      m_turbine = m_library.GetTurbines()[static_cast<std::size_t>(index)].m_properties;
    }
    int radio = 0;
    for (std::size_t n = 0; n < kListedHeightRadios; ++n) {
      if (m_apradHeights[n]->isChecked()) {
        radio = static_cast<int>(n) + 1;
      }
    }
    // Radio 0 is custom and becomes -1. If the third listed radio is checked, n = 2 gives radio 3
    // and so index 2.
    m_iHubHeight = radio - 1;
    m_fCustomHubHeight = ReadEditNumber(*m_pedtCustom);
  } else {
    const int radio = m_iHubHeight + 1;
    m_pradCustom->setChecked(radio <= 0 || radio > static_cast<int>(kListedHeightRadios));
    for (std::size_t n = 0; n < kListedHeightRadios; ++n) {
      // Qt does not let the checked button of an exclusive group be unchecked directly. It goes
      // off when another is checked, so the passes with false do no harm whatever the order.
      m_apradHeights[n]->setChecked(static_cast<int>(n) + 1 == radio);
    }
    ShowEditFloat(*m_pedtCustom, m_fCustomHubHeight);
    m_pSwatch->SetBackgroundColor(m_color);
  }
}

// Takes the height from the members and the selections from the combos, so the members must be
// current before the call.
void CDlgTurbineShortlistAdd::UpdateControlStates() {
  std::int64_t index = -1;
  m_pbtnView->setEnabled(m_pcmbTurbine->GetSelectedItemData(index) && index >= 0);
  std::int64_t group = kAllTurbines;
  m_pcmbGroup->GetSelectedItemData(group);
  const bool groupHasEntries = group == kAllTurbines ||
                               (group >= 0 && static_cast<std::size_t>(group) < m_library.GetGroups().size() &&
                                m_library.GetGroups()[static_cast<std::size_t>(group)].m_group.GetEntryCount() > 0);
  m_pcmbTurbine->setEnabled(groupHasEntries);
  m_pedtCustom->setEnabled(m_iHubHeight < 0);
  m_plblMetres->setEnabled(m_iHubHeight < 0);
  m_pNoteCaption->setVisible(!m_afDatasetHeights.empty());
  m_pNote->setVisible(!m_afDatasetHeights.empty());
  const bool warn = IsHubHeightWithoutSpeedData();
  m_pWarning->setVisible(warn);
  m_pWarningIcon->setVisible(warn);
}

// Keeps the hub height as close as it can when the model changes. Coming from 80 m to a turbine
// listing 65, 78 and 100 m, the distances are 15, 2 and 20, so index 1 is chosen.
void CDlgTurbineShortlistAdd::OnTurbineChanged() {
  // Must be taken before UpdateData replaces m_turbine, because the same index may mean another
  // height on the new turbine.
  const float before = GetHubHeight();
  UpdateData(true);
  RelabelHeightRadios();
  const auto& heights = m_turbine.m_afHubHeights;
  if (!heights.empty()) {
    std::size_t nearest = 0;
    for (std::size_t n = 1; n < heights.size(); ++n) {
      // The strict comparison keeps the earlier height on a tie.
      if (std::fabs(heights[n] - before) < std::fabs(heights[nearest] - before)) {
        nearest = n;
      }
    }
    // Set after UpdateData(true), which would otherwise overwrite it with the radio still checked
    // for the old turbine.
    m_iHubHeight = static_cast<std::int32_t>(nearest);
  }
  UpdateData(false);
  UpdateControlStates();
}

void CDlgTurbineShortlistAdd::OnChooseColour() {
  // Saves the typed custom height and the other choices first, since UpdateData(false) below
  // rewrites the controls from the members.
  UpdateData(true);
  CSmartColorDialog dialog("Graphs", "Colors", m_color, this);
  if (dialog.DoModal() == IDOK) {
    dialog.StoreCustomColors();
    m_color = dialog.GetColor();
    UpdateData(false);
    UpdateControlStates();
  }
}

// Reads the controls a last time, so the caller finds the final choices in the members. A custom
// height that fails the test leaves the dialog open, while a listed height passes without it.
void CDlgTurbineShortlistAdd::accept() {
  UpdateData(true);
  // A custom height that is no positive number would name columns "nan".
  if (m_iHubHeight < 0 && !(std::isfinite(m_fCustomHubHeight) && m_fCustomHubHeight > 0.0f)) {
    return;
  }
  CHTMLHelpDialog::accept();
}

}  // namespace ui
