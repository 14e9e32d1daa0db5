/*
 * Shows one turbine in a read-only dialog and turns its numbers, time stamps and web address into
 * display text. The constructor does most of the work: it formats the general fields into a grid
 * of labels, then fills the hub heights and four tab pages, which are told to be read-only and
 * read from m_turbine. OnInitDialog fits the window to the screen before it is used, and
 * GetFieldText finds a label again by its control ID. ViewTurbineProperties runs the whole as a
 * modal dialog.
 */
#include "ui/turbines/dlg_turbine_properties_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "grids/array_grid.h"
#include "widgets/control_ids.h"
#include "widgets/controls/hyper_link.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/turbines/dlg_turbine_properties_edit.h"
#include "ui/turbines/turbine_pages.h"

namespace ui {
namespace {

// Despite the names this is the size the window opens with, in twips of 1/1440 inch: 880 by about
// 703 pixels at 96 dpi. The minimum set in the constructor is two thirds of it.
constexpr int kViewerMinimumWidthTwips = 13200;
constexpr int kViewerMinimumHeightTwips = 10550;

}  // namespace

std::string FormatTurbineRating(float value) {
  const float magnitude = std::fabs(value);
  const int significant = magnitude < 100.0f ? std::max(0, 2 - utilities::GetOrderOfMagnitude(magnitude)) : 0;
  // Every decimal the stored number has, so that 1234.54 kW never reads
  // as 1,235: the shortest text that reads back as the float.
  std::array<char, 64> shortest{};
  // Fixed notation keeps exponents out, which would spoil the count of decimals below. The buffer
  // of 64 characters is enough for any float: the largest has 39 digits and the smallest needs
  // fewer than 50 characters.
  const char* pEnd =
      std::to_chars(shortest.data(), shortest.data() + shortest.size(), value, std::chars_format::fixed).ptr;
  const std::string_view text(shortest.data(), static_cast<std::size_t>(pEnd - shortest.data()));
  const std::size_t point = text.find('.');
  // For "1234.54" the point is at index 4 of 7 characters, so 7 - 4 - 1 = 2 decimals. A whole
  // number has no point and counts as 0.
  const int stored = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, std::max(significant, stored), true);
}

std::string FormatTurbineStamp(const aeolyx_engine_lib::SDateTime& stamp) {
  return stamp.IsValid() ? date_time_functions::FormatDateTime(stamp, 2, 3, ' ', false, false) : "N/A";
}

// Accepts a fixed list of schemes rather than excluding some, so file and javascript addresses
// fail, as does an address without any scheme. Blanks around the address are ignored for this
// check.
bool IsOpenableWebsite(const std::string& address) {
  const QUrl url(QString::fromStdString(address).trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                           scheme == QLatin1String("mailto"));
}

// The widgets are created with the dialog or its tabs as parent, so Qt deletes them with it and
// the destructor has nothing to free.
CDlgTurbinePropertiesView::CDlgTurbinePropertiesView(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                                     QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_turbine(turbine),
      m_afHubHeights(turbine.m_afHubHeights),
      m_pWebsite(new CHyperLink(this)),
      m_pHubHeights(new CArrayGrid(this)),
      m_pTabs(MakeControlWithID<QTabWidget>(this, 6766)) {
  setWindowTitle(QStringLiteral("Wind Turbine Properties"));
  SetControlID(*m_pWebsite, 7004);
  m_pWebsite->setToolTip(QStringLiteral("An optional field used to specify the manufacturer's website"));
  if (IsOpenableWebsite(turbine.m_strWebsite)) {
    m_pWebsite->SetLink(turbine.m_strWebsite, turbine.m_strWebsite);
  } else {
    // Any other address is shown, never opened.
    m_pWebsite->setTextFormat(Qt::PlainText);
    m_pWebsite->setText(QString::fromStdString(turbine.m_strWebsite));
  }
  // A source of the kind "Other" without its own text says its kind
  // rather than nothing.
  const std::string source = turbine.m_eSourceType == 0 && !turbine.m_strSourceText.empty()
                                 ? turbine.m_strSourceText
                                 : aeolyx_engine_lib::CTurbineProperties::GetSourceTypeText(turbine.m_eSourceType);
  // The order here is the order on screen. The ID -1 marks the row that gets the link control
  // instead of a label, and the IDs of the others are what GetFieldText searches for.
  const struct {
    int nID;
    const char* szLabel;
    std::string text;
  } fields[] = {{3932, "Description:", turbine.m_strDescription},
                {5426, "Manufacturer:", turbine.m_strManufacturer},
                {-1, "Website:", {}},
                {1110, "Author:", turbine.m_strAuthor},
                {6590, "Source:", source},
                {6444, "Rotor diameter (m):", FormatTurbineRating(turbine.m_fRotorDiameter)},
                {6370, "Rated power (kW):", FormatTurbineRating(turbine.m_fRatedPower)},
                {5708, "Power regulation:", turbine.m_ePowerRegulationType == 0 ? "Pitch control" : "Stall control"},
                {3728, "Created:", FormatTurbineStamp(turbine.m_dtCreated)},
                {4908, "Last modified:", FormatTurbineStamp(turbine.m_dtLastModified)}};
  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QHBoxLayout;
  auto* pGeneral = new QGridLayout;
  pGeneral->addWidget(MakeTurbineHeading(this, 5134, "General"), 0, 0, 1, 2);
  int nRow = 1;
  for (const auto& field : fields) {
    // The diameter is the first of the ratings, so their heading goes in above it and takes a row
    // of its own. Moving that entry in the table moves the heading too.
    if (field.nID == 6444) {
      pGeneral->addWidget(MakeTurbineHeading(this, 5240, "Ratings"), nRow++, 0, 1, 2);
    }
    pGeneral->addWidget(MakeLabelWithID(this, -1, field.szLabel), nRow, 0);
    if (field.nID < 0) {
      pGeneral->addWidget(m_pWebsite, nRow, 1);
    } else {
      QLabel* pValue = MakeLabelWithID(this, field.nID, field.text.c_str());
      // QLabel guesses the format by default and would render markup found in a turbine's text;
      // plain text shows it as written.
      pValue->setTextFormat(Qt::PlainText);
      pValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
      pGeneral->addWidget(pValue, nRow, 1);
    }
    ++nRow;
  }
  pGeneral->setColumnStretch(1, 1);
  pTop->addLayout(pGeneral, 3);
  auto* pDetails = new QVBoxLayout;
  pDetails->addWidget(MakeTurbineHeading(this, 5118, "Details"));
  auto* pNotes = MakeControlWithID<QPlainTextEdit>(this, 5598);
  pNotes->setReadOnly(true);
  pNotes->setPlainText(QString::fromStdString(turbine.m_strNotes));
  pNotes->setMaximumHeight(fontMetrics().height() * 5);
  pDetails->addWidget(MakeLabelWithID(this, 5600, "Notes:"));
  pDetails->addWidget(pNotes);
  SetControlID(*m_pHubHeights, 4510);
  // The column keeps the address of a member, not of a local, because the grid goes on reading it
  // after the constructor has returned.
  m_pHubHeights->AddColumn(QStringLiteral("Hub Heights"), QStringLiteral("(m)"), 1, &m_afHubHeights);
  m_pHubHeights->m_nRowCount = static_cast<int>(m_afHubHeights.size());
  m_pHubHeights->CreateGrid();
  m_pHubHeights->SetEditable(false);
  m_pHubHeights->SetColumnWidth(-1, 25);
  // Wide enough for the heading in the current font plus 24 pixels, and never below 60.
  m_pHubHeights->SetColumnWidth(
      0, std::max(60, m_pHubHeights->fontMetrics().horizontalAdvance(QStringLiteral("Hub Heights")) + 24));
  m_pHubHeights->m_aiFixedWidthColumns = {0};
  m_pHubHeights->setMinimumWidth(m_pHubHeights->GetTotalWidth() + 24);
  pDetails->addWidget(m_pHubHeights, 1);
  pTop->addLayout(pDetails, 2);
  pLayout->addLayout(pTop);

  m_apPages = {new CTurbineCurvesPage(CTurbineCurvesPage::POWER, m_turbine, true, m_pTabs),
               new CTurbineCurvesPage(CTurbineCurvesPage::DERATING, m_turbine, true, m_pTabs),
               new CTurbineTemperaturePage(m_turbine, true, m_pTabs),
               new CTurbineHysteresisPage(m_turbine, true, m_pTabs)};
  // Matched to the pages by index, so both lists must keep the same order and length.
  const char* titles[4] = {"Power Curve", "Derating", "Temperature Shutdown", "HWH"};
  for (std::size_t n = 0; n < m_apPages.size(); ++n) {
    m_pTabs->addTab(m_apPages[n], QString::fromLatin1(titles[n]));
    m_apPages[n]->RefreshFromTurbine();
  }
  pLayout->addWidget(m_pTabs, 1);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "&Help"));
  pButtons->addStretch(1);
  QPushButton* pExport = MakeButton(this, kExportID, "&Export File...");
  QPushButton* pClose = MakeButton(this, IDCANCEL, "&Close");
  pButtons->addWidget(pExport);
  pButtons->addWidget(pClose);
  pLayout->addLayout(pButtons);
  SetTurbineDialogMinimumSize(*this, kViewerMinimumWidthTwips * 2 / 3, kViewerMinimumHeightTwips * 2 / 3);
  connect(pClose, &QPushButton::clicked, this, [this] { reject(); });
  connect(pExport, &QPushButton::clicked, this, [this] { ExportTurbineWithPrompt(this, m_turbine); });
}

CDlgTurbinePropertiesView::~CDlgTurbinePropertiesView() = default;

// Limits the opening size to the free area of the screen, so that on a small display the buttons
// at the bottom stay within reach. The base class runs first, and its answer about the focus is
// passed on unchanged.
bool CDlgTurbinePropertiesView::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  const QSize available = screen()->availableGeometry().size();
  resize(std::min(available.width(), utilities::TwipsToPixelsX(kViewerMinimumWidthTwips)),
         std::min(available.height(), utilities::TwipsToPixelsY(kViewerMinimumHeightTwips)));
  return bFocus;
}

// Returns an empty text for an unknown ID just as for an empty field, so a caller cannot tell the
// two apart.
QString CDlgTurbinePropertiesView::GetFieldText(int nID) const {
  const auto* pLabel = FindControlAs<QLabel>(*this, nID);
  return pLabel != nullptr ? pLabel->text() : QString();
}

// The placement section is set before DoModal. The call returns only when the user has closed the
// window, so the dialog can live on the stack.
void ViewTurbineProperties(QWidget* pParent, const aeolyx_engine_lib::CTurbineProperties& turbine) {
  CDlgTurbinePropertiesView dialog(turbine, pParent);
  dialog.m_strPlacementSection = CDlgTurbinePropertiesView::kPlacementSection;
  dialog.DoModal();
}

}  // namespace ui
