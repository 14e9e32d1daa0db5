#include "ui/dataset/page_config_basic_properties.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/site/coordinate_grammar.h"
#include "engine/vocabulary/site/site_not_known.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "grids/google_map_runt.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/dialogs/smart_color_dialog.h"
#include "widgets/lists/dataset_type_collection.h"
#include "widgets/program_icons.h"
#include "ui/dataset/dlg_configure_dataset.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CLocation;

// The background of a name the workbook refuses.
const QColor kInvalidNameColor(255, 220, 220);
// The duration of the period of record in days.
constexpr std::int32_t kDurationInDays = 3;

// The number in a field; 0 for a text without one.
double ReadNumber(const QLineEdit& field) { return utilities::StringToDouble(field.text().toStdString(), false, 0.0); }

// The number as the place grammar reads it back exactly: fixed notation,
// a whole number without a point.
std::string GrammarNumber(double value) {
  std::array<char, 400> text{};
  const std::to_chars_result written =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return written.ec == std::errc() ? std::string(text.data(), written.ptr) : std::string();
}

// The degree, minute and second fields of one coordinate, each keeping its
// rule, as one text for the place grammar to read whole: the degrees field
// alone as typed (any form of the grammar); with minutes or seconds, whole
// degrees, minutes (0 when only seconds are given) and seconds, with the
// hemisphere the degrees carry ("-0", "45 S") after them.
std::string JoinDegreeFields(const QLineEdit* const (&fields)[3], bool latitude) {
  const std::string degrees = fields[0]->text().trimmed().toStdString();
  const QString minutes = fields[1]->text().trimmed();
  const QString seconds = fields[2]->text().trimmed();
  if (minutes.isEmpty() && seconds.isEmpty()) {
    return degrees;
  }
  const std::optional<aeolyx_engine_lib::SCoordinateText> read =
      aeolyx_engine_lib::ReadCoordinateText(degrees, latitude);
  if (!read) {
    return degrees;
  }
  std::string text = GrammarNumber(read->m_dDegrees);
  for (const QString* pPart : {&minutes, &seconds}) {
    if (pPart == &minutes || !pPart->isEmpty()) {
      text.push_back(' ');
      text.append(GrammarNumber(ReadFiniteNumber(*pPart).value_or(0.0)));
    }
  }
  text.push_back(' ');
  text.push_back(read->m_cHemisphere);
  return text;
}

// The degrees as the degree field shows them: the southern or western
// hemisphere with a minus sign, "-0" included.
QString FormatDegrees(std::int32_t degrees, char hemisphere, char negativeHemisphere) {
  return (hemisphere == negativeHemisphere ? QStringLiteral("-") : QString()) + QString::number(degrees);
}

double SignedDecimal(double magnitude, char hemisphere, char negativeHemisphere) {
  return hemisphere == negativeHemisphere ? -magnitude : magnitude;
}

// The shift of every time stamp, in microseconds, when the stamps stop
// marking one point of their step and mark another.
std::int64_t TimeStampShift(std::int32_t oldPosition, std::int32_t newPosition, std::int64_t step) {
  const std::int64_t half = step / 2;
  switch (oldPosition * 10 + newPosition) {
    case 12:
      return -half;
    case 13:
      return -step;
    case 21:
      return half;
    case 23:
      return -half;
    case 31:
      return step;
    case 32:
      return half;
    default:
      return 0;
  }
}

CComboBoxOfIntegers* MakeCombo(QWidget* pParent, int nID, const std::vector<std::pair<int, std::string>>& entries) {
  auto* pCombo = new CComboBoxOfIntegers(pParent);
  SetControlID(*pCombo, nID);
  pCombo->FillFromPairs(entries);
  return pCombo;
}

// Far above any mast or site, in metres or feet.
constexpr double kLargestHeight = 1e5;

QLineEdit* MakeEdit(QWidget* pParent, int nID) {
  auto* pEdit = new QLineEdit(pParent);
  SetControlID(*pEdit, nID);
  return pEdit;
}

QLabel* MakeHeading(QWidget* pParent, const QString& caption) {
  auto* pLine = new cdxCRotBevelLine(pParent);
  pLine->setText(caption);
  return pLine;
}

QLabel* MakeStatic(QWidget* pParent, int nID) {
  auto* pLabel = new QLabel(pParent);
  SetControlID(*pLabel, nID);
  return pLabel;
}

}  // namespace

CPageConfigBasicProperties::CPageConfigBasicProperties(std::int32_t nTimeStampPosition, CDlgConfigureDataset& dialog)
    : CPageConfig(dialog, kTemplateID), m_nTimeStampPosition(nTimeStampPosition) {
  WriteToLogWithTimeStamp("Constructing basic properties tab");
  setWindowTitle(QStringLiteral("Basic Properties"));
  m_pName = MakeEdit(this, kNameID);
  m_pName->setAutoFillBackground(true);
  m_pcmbType = new CComboBoxOfIntegers(this);
  SetControlID(*m_pcmbType, kTypeID);
  m_pNickname = MakeEdit(this, kNicknameID);
  m_pColor = new CColorStatic(this);
  SetControlID(*m_pColor, kColorSwatchID);
  m_pColor->setFixedSize(40, 18);
  m_pColor->m_bFrame = true;
  m_pColorButton = MakeButton(this, kColorButtonID, "...");
  m_pColorDescription = MakeStatic(this, kColorDescriptionID);
  m_pColorDescription->setVisible(m_dialog.IsMaster());
  m_pDescription = new QPlainTextEdit(this);
  SetControlID(*m_pDescription, kDescriptionID);
  m_pDescription->setFixedHeight(48);
  m_pDescription->installEventFilter(this);
  m_pDegreeForm = new QRadioButton(QStringLiteral("Deg/min/sec"), this);
  SetControlID(*m_pDegreeForm, kDegreeFormID);
  m_pDecimalForm = new QRadioButton(QStringLiteral("Decimal degrees"), this);
  SetControlID(*m_pDecimalForm, kDecimalFormID);
  m_pLatitude = MakeEdit(this, kLatitudeID);
  m_pLongitude = MakeEdit(this, kLongitudeID);
  const int anDegreeIDs[6] = {kLatitudeDegreesID,  kLatitudeMinutesID,  kLatitudeSecondsID,
                              kLongitudeDegreesID, kLongitudeMinutesID, kLongitudeSecondsID};
  for (int n = 0; n < 6; ++n) {
    m_apDegreeFields[n] = MakeEdit(this, anDegreeIDs[n]);
  }
  m_pDegreeLabel = new QLabel(QStringLiteral("deg / min / sec"), this);
  m_pDecimalLabel = new QLabel(QStringLiteral("degrees (south and west negative)"), this);
  m_pMap = MakeButton(this, kMapID, "Map");
  m_pUTM = MakeEdit(this, kUTMID);
  m_pUTM->setReadOnly(true);
  m_pElevation = MakeEdit(this, kElevationID);
  m_pcmbElevationUnit = new CComboBoxOfIntegers(this);
  SetControlID(*m_pcmbElevationUnit, kElevationUnitID);
  m_pcmbTimeZone = new CComboBoxOfIntegers(this);
  SetControlID(*m_pcmbTimeZone, kTimeZoneID);
  m_pPeriod = MakeStatic(this, kPeriodID);
  m_pDuration = MakeStatic(this, kDurationID);
  m_pTimeStep = MakeStatic(this, kTimeStepID);
  m_pTimeStampsLabel = MakeStatic(this, kTimeStampsLabelID);
  m_pTimeStampsLabel->setText(QStringLiteral("Time stamps indicate"));
  m_pcmbTimeStamps = MakeCombo(this, kTimeStampsID, {{1, "start"}, {2, "middle"}, {3, "end"}});
  m_pTimeStampsTail = MakeStatic(this, kTimeStampsTailID);
  m_pTimeStampsTail->setText(QStringLiteral("of time step"));
  m_pcmbShearProfile = MakeCombo(this, kShearProfileID, {{0, "Logarithmic law"}, {1, "Power law"}});
  m_pcmbShearAggregation = MakeCombo(this, kShearAggregationID,
                                     {{2, "Aggregate profile - mean"},
                                      {3, "Aggregate profile - MoMM"},
                                      {0, "Time series - mean"},
                                      {1, "Time series - median"}});
  m_pcmbIECEdition = MakeCombo(this, kIECEditionID, {{0, "2nd edition (1999)"}, {1, "3rd edition (2005)"}});
  m_pcmbWeibull =
      MakeCombo(this, kWeibullID, {{1, "Maximum likelihood"}, {2, "Least squares"}, {3, "ZIdP"}, {4, "Layoutra"}});
  m_pColocation = MakeEdit(this, kColocationID);
  m_pRatioColumns = new QCheckBox(QStringLiteral("Create ratio column for each pair of colocated speed sensors"), this);
  SetControlID(*m_pRatioColumns, kRatioColumnsID);
  m_pCalmThreshold = MakeEdit(this, kCalmThresholdID);
  // A site may be left without a location or an elevation.
  SetCoordinateField(*m_pLatitude, QStringLiteral("Latitude"), true, true);
  SetCoordinateField(*m_pLongitude, QStringLiteral("Longitude"), false, true);
  const std::array<std::pair<const char*, double>, 6> degreeFields{{{"Latitude degrees", 90.0},
                                                                    {"Latitude minutes", 60.0},
                                                                    {"Latitude seconds", 60.0},
                                                                    {"Longitude degrees", 180.0},
                                                                    {"Longitude minutes", 60.0},
                                                                    {"Longitude seconds", 60.0}}};
  // The degrees carry the coordinate's sign or hemisphere ("-0", "45 S").
  for (std::size_t n = 0; n < degreeFields.size(); ++n) {
    const double most = degreeFields[n].second;
    const QString name = QString::fromUtf8(degreeFields[n].first);
    if (most == 60.0) {
      SetNumberField(*m_apDegreeFields[n], name, 0.0, most, true);
    } else {
      SetCoordinateField(*m_apDegreeFields[n], name, most == 90.0, true);
    }
  }
  SetCoordinateParts(*m_apDegreeFields[0], *m_apDegreeFields[1], *m_apDegreeFields[2]);
  SetCoordinateParts(*m_apDegreeFields[3], *m_apDegreeFields[4], *m_apDegreeFields[5]);
  SetNumberField(*m_pElevation, QStringLiteral("Elevation"), -kLargestHeight, kLargestHeight, true);
  SetNumberField(*m_pColocation, QStringLiteral("Colocation distance"), 0.0, kLargestHeight);
  SetNumberField(*m_pCalmThreshold, QStringLiteral("Calm threshold"), 0.0, 100.0);
  // Their fixed choices never shrink below their texts.
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pcmbTimeZone, m_pcmbShearAggregation}) {
    pCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  }
  m_pCalmLabel = MakeStatic(this, kCalmLabelID);

  auto* pLayout = new QGridLayout(this);
  auto* pNames = new QFormLayout;
  pNames->addRow(QStringLiteral("Name"), m_pName);
  pNames->addRow(QStringLiteral("Type"), m_pcmbType);
  pNames->addRow(QStringLiteral("Nickname"), m_pNickname);
  auto* pColorRow = new QHBoxLayout;
  pColorRow->addWidget(m_pColor);
  pColorRow->addWidget(m_pColorButton);
  pColorRow->addWidget(m_pColorDescription);
  pColorRow->addStretch();
  pNames->addRow(QStringLiteral("Color"), pColorRow);
  pNames->addRow(QStringLiteral("Description"), m_pDescription);
  pLayout->addLayout(pNames, 0, 0);

  auto* pLocation = new QGridLayout;
  pLocation->addWidget(MakeHeading(this, QStringLiteral("Location")), 0, 0, 1, 5);
  pLocation->addWidget(m_pDegreeForm, 1, 0, 1, 2);
  pLocation->addWidget(m_pDecimalForm, 1, 2, 1, 3);
  pLocation->addWidget(new QLabel(QStringLiteral("Latitude"), this), 2, 0);
  pLocation->addWidget(new QLabel(QStringLiteral("Longitude"), this), 3, 0);
  for (int n = 0; n < 6; ++n) {
    pLocation->addWidget(m_apDegreeFields[n], 2 + n / 3, 1 + n % 3);
  }
  pLocation->addWidget(m_pLatitude, 2, 1, 1, 3);
  pLocation->addWidget(m_pLongitude, 3, 1, 1, 3);
  pLocation->addWidget(m_pDegreeLabel, 4, 1, 1, 3);
  pLocation->addWidget(m_pDecimalLabel, 4, 1, 1, 3);
  pLocation->addWidget(m_pMap, 2, 4);
  pLocation->addWidget(new QLabel(QStringLiteral("UTM"), this), 5, 0);
  pLocation->addWidget(m_pUTM, 5, 1, 1, 4);
  pLocation->addWidget(new QLabel(QStringLiteral("Elevation"), this), 6, 0);
  pLocation->addWidget(m_pElevation, 6, 1, 1, 2);
  pLocation->addWidget(m_pcmbElevationUnit, 6, 3, 1, 2);
  pLocation->addWidget(new QLabel(QStringLiteral("Time zone"), this), 7, 0);
  pLocation->addWidget(m_pcmbTimeZone, 7, 1, 1, 4);
  pLayout->addLayout(pLocation, 1, 0);

  auto* pPeriod = new QFormLayout;
  pPeriod->addRow(MakeHeading(this, QStringLiteral("Period of record and time step")));
  pPeriod->addRow(QStringLiteral("POR:"), m_pPeriod);
  pPeriod->addRow(QStringLiteral("POR duration:"), m_pDuration);
  pPeriod->addRow(QStringLiteral("Length of time step:"), m_pTimeStep);
  auto* pStamps = new QHBoxLayout;
  pStamps->addWidget(m_pTimeStampsLabel);
  pStamps->addWidget(m_pcmbTimeStamps);
  pStamps->addWidget(m_pTimeStampsTail);
  pStamps->addStretch();
  pPeriod->addRow(pStamps);
  pLayout->addLayout(pPeriod, 0, 1);

  auto* pCalculation = new QFormLayout;
  pCalculation->addRow(MakeHeading(this, QStringLiteral("Calculation settings")));
  pCalculation->addRow(QStringLiteral("Wind shear profile"), m_pcmbShearProfile);
  pCalculation->addRow(QStringLiteral("Shear aggregation method"), m_pcmbShearAggregation);
  pCalculation->addRow(QStringLiteral("Edition of IEC standard 61400-1"), m_pcmbIECEdition);
  pCalculation->addRow(QStringLiteral("Weibull fit algorithm"), m_pcmbWeibull);
  pCalculation->addRow(QStringLiteral("Colocation threshold (m)"), m_pColocation);
  pCalculation->addRow(m_pRatioColumns);
  pCalculation->addRow(m_pCalmLabel, m_pCalmThreshold);
  pLayout->addLayout(pCalculation, 1, 1);
  pLayout->setRowStretch(2, 1);
  WriteToLogWithTimeStamp("Finished constructing basic properties tab");
}

bool CPageConfigBasicProperties::OnInitDialog() {
  WriteToLogWithTimeStamp("Initializing basic properties tab");
  CPageConfig::OnInitDialog();
  for (const SDatasetTypeEntry& entry : CDatasetTypeCollection()) {
    m_pcmbType->AddItem(entry.m_strName, entry.m_iTypeIndex);
    m_pcmbType->setItemIcon(m_pcmbType->count() - 1, QIcon(LoadProgramIcon(entry.m_nIconID)));
  }
  for (const std::int32_t unit : utilities::GetUnitsOfCategory(
           utilities::GetUnitCategory(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES)))) {
    m_pcmbElevationUnit->AddItem(utilities::GetUnitText(unit), unit);
  }
  const auto& zones = date_time_functions::GetTimeZoneTable();
  for (std::size_t n = 0; n < zones.size(); ++n) {
    m_pcmbTimeZone->AddItem(std::string(zones[n].m_sDescription), static_cast<std::int64_t>(n));
  }

  connect(m_pName, &QLineEdit::textEdited, this, [this] { OnNameChanged(); });
  connect(m_pNickname, &QLineEdit::editingFinished, this, [this] { OnNicknameDone(); });
  connect(m_pColorButton, &QPushButton::clicked, this, [this] { OnChooseColor(); });
  connect(m_pDegreeForm, &QRadioButton::clicked, this, [this] { OnLocationForm(true); });
  connect(m_pDecimalForm, &QRadioButton::clicked, this, [this] { OnLocationForm(false); });
  for (QLineEdit* pField : {m_pLatitude, m_pLongitude, m_pElevation}) {
    connect(pField, &QLineEdit::textEdited, this, [this] { OnLocationFields(); });
  }
  for (QLineEdit* pField : m_apDegreeFields) {
    connect(pField, &QLineEdit::textEdited, this, [this] { OnLocationFields(); });
  }
  connect(m_pcmbElevationUnit, QOverload<int>::of(&QComboBox::activated), this, [this] { OnLocationFields(); });
  connect(m_pcmbTimeZone, QOverload<int>::of(&QComboBox::activated), this, [this] { OnTimeZone(); });
  connect(m_pcmbTimeStamps, QOverload<int>::of(&QComboBox::activated), this, [this] { OnTimeStamps(); });
  connect(m_pcmbType, QOverload<int>::of(&QComboBox::activated), this, [this] {
    std::int64_t code = 0;
    if (m_pcmbType->GetSelectedItemData(code)) {
      m_dialog.GetSettings().m_pDatasetType = static_cast<std::int32_t>(code);
    }
    Apply();
  });
  auto& settings = m_dialog.GetSettings();
  connect(m_pcmbShearProfile, QOverload<int>::of(&QComboBox::activated), this, [this, &settings] {
    OnMethodCode(m_pcmbShearProfile, 1, &aeolyx_engine_lib::SDataFrameMetadata::m_eShearLaw,
                 settings.m_pWindShearProfile);
  });
  connect(m_pcmbShearAggregation, QOverload<int>::of(&QComboBox::activated), this, [this, &settings] {
    OnMethodCode(m_pcmbShearAggregation, 3, &aeolyx_engine_lib::SDataFrameMetadata::m_eSAMSpeed,
                 settings.m_pShearAggregationMethod);
  });
  connect(m_pcmbIECEdition, QOverload<int>::of(&QComboBox::activated), this, [this, &settings] {
    OnMethodCode(m_pcmbIECEdition, 1, &aeolyx_engine_lib::SDataFrameMetadata::m_eIECStandardEdition,
                 settings.m_pIECStdEdition);
  });
  connect(m_pcmbWeibull, QOverload<int>::of(&QComboBox::activated), this, [this, &settings] {
    OnMethodCode(m_pcmbWeibull, 4, &aeolyx_engine_lib::SDataFrameMetadata::m_eWeibullFitAlgorithm,
                 settings.m_pWeibullFitAlgorithm);
  });
  connect(m_pCalmThreshold, &QLineEdit::textEdited, this, [this] {
    m_dialog.GetSettings().m_pCalmThreshold = static_cast<float>(ReadNumber(*m_pCalmThreshold));
    Apply();
  });
  connect(m_pColocation, &QLineEdit::textEdited, this, [this] {
    m_dialog.GetSettings().m_pColocationThreshold = static_cast<float>(ReadNumber(*m_pColocation));
    Apply();
  });
  connect(m_pRatioColumns, &QCheckBox::clicked, this, [this](bool bChecked) {
    m_dialog.GetSettings().m_pCreateSpeedRatioColumns = bChecked;
    Apply();
  });
  connect(m_pMap, &QPushButton::clicked, this, [this] { OnShowMap(); });

  LoadControls();
  UpdateControlStates();
  m_ToolTip.AddTool(m_pName, "The site name appears in reports to identify the site");
  m_ToolTip.AddTool(m_pDescription, "A description of the data file");
  for (QWidget* pField : std::initializer_list<QWidget*>{m_pLatitude, m_pLongitude, m_apDegreeFields[0],
                                                         m_apDegreeFields[1], m_apDegreeFields[2], m_apDegreeFields[3],
                                                         m_apDegreeFields[4], m_apDegreeFields[5]}) {
    m_ToolTip.AddTool(pField, "The latitude and longitude appear in exported tab files");
  }
  m_ToolTip.AddTool(m_pUTM, "The UTM zone, easting, and northing coordinates based on the WGS-84 datum");
  m_ToolTip.AddTool(m_pElevation,
                    "Aeolyte uses the elevation to estimate pressure and temperature if the dataset "
                    "does not contain pressure and temperature data");
  m_ToolTip.AddTool(m_pcmbElevationUnit, "Choose appropriate units for the elevation");
  m_ToolTip.AddTool(m_pCalmThreshold, "Aeolyte ignores wind speeds below the calm threshold when creating wind roses");
  m_ToolTip.AddTool(m_pcmbWeibull,
                    "All Weibull calculations in the dataset will use this algorithm. You can set the "
                    "default in Tools > Options.");
  m_ToolTip.AddTool(m_pcmbShearProfile,
                    "This setting defaults to your choice in Tools > Options when you create a new dataset");
  m_ToolTip.AddTool(m_pcmbShearAggregation,
                    "The method of calculating mean shear. This setting defaults to your "
                    "choice in Tools > Options when you create a new dataset");
  m_ToolTip.AddTool(m_pcmbIECEdition,
                    "This setting affects the Turbulence Analysis window. When you create a new "
                    "dataset it defaults to your choice in Tools > Options");
  m_ToolTip.AddTool(m_pColocation,
                    "How close is close enough to consider two sensors at the same height? Set this "
                    "value's default in Tools > Options.");
  m_ToolTip.AddTool(m_pRatioColumns,
                    "Automatically add a calculated column of the ratio of speeds from each pair of "
                    "colocated anemometers. Set default in Tools > Options.");
  WriteToLogWithTimeStamp("Finished initializing basic properties tab");
  return false;
}

void CPageConfigBasicProperties::ReactToDatasetSelection() {
  LoadControls();
  UpdateControlStates();
  NoteDatasetSelection();
}

void CPageConfigBasicProperties::LoadControls() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  m_bLoading = true;
  const auto& metadata = pFrame->GetMetadata();
  const CLocation& location = metadata.m_location;
  m_pName->setText(QString::fromStdString(m_dialog.GetSettings().m_idNewDatasetID));
  m_pcmbType->SelectItemData(metadata.m_eStationType);
  m_pNickname->setText(QString::fromStdString(metadata.m_sNickname));
  m_pColor->SetBackgroundColor(metadata.m_crColor);
  m_pColorDescription->setText(QString::fromStdString(utilities::GetColorName(metadata.m_crColor)));
  {
    const QSignalBlocker blocker(m_pDescription);
    m_pDescription->setPlainText(QString::fromStdString(metadata.m_sSiteDescription));
  }
  m_pDegreeForm->setChecked(location.m_eCoordinateSystem == CLocation::DMS);
  m_pDecimalForm->setChecked(location.m_eCoordinateSystem != CLocation::DMS);
  m_pLatitude->setText(
      QString::number(SignedDecimal(location.m_DD.m_dLatitude, location.m_DD.m_cLatitudeHemisphere, 'S'), 'f', 6));
  m_pLongitude->setText(
      QString::number(SignedDecimal(location.m_DD.m_dLongitude, location.m_DD.m_cLongitudeHemisphere, 'W'), 'f', 6));
  const CLocation::CLocationDMS& dms = location.m_DMS;
  m_apDegreeFields[0]->setText(FormatDegrees(dms.m_iLatitudeDegrees, dms.m_cLatitudeHemisphere, 'S'));
  m_apDegreeFields[1]->setText(QString::number(dms.m_iLatitudeMinutes));
  m_apDegreeFields[2]->setText(QString::number(dms.m_fLatitudeSeconds, 'f', 3));
  m_apDegreeFields[3]->setText(FormatDegrees(dms.m_iLongitudeDegrees, dms.m_cLongitudeHemisphere, 'W'));
  m_apDegreeFields[4]->setText(QString::number(dms.m_iLongitudeMinutes));
  m_apDegreeFields[5]->setText(QString::number(dms.m_fLongitudeSeconds, 'f', 3));
  // A place never given shows empty fields, not the point 0, 0.
  if (!location.IsKnown()) {
    for (QLineEdit* pField : {m_pLatitude, m_pLongitude, m_apDegreeFields[0], m_apDegreeFields[1], m_apDegreeFields[2],
                              m_apDegreeFields[3], m_apDegreeFields[4], m_apDegreeFields[5]}) {
      pField->clear();
      pField->setPlaceholderText(QString::fromUtf8(aeolyx_engine_lib::kSiteNotKnownText));
    }
  }
  // An elevation never given shows an empty field, not a measured 0 m.
  if (location.HasElevation()) {
    m_pElevation->setText(QString::number(location.GetElevation()));
  } else {
    m_pElevation->clear();
    m_pElevation->setPlaceholderText(QString::fromUtf8(aeolyx_engine_lib::kSiteNotKnownText));
  }
  m_pcmbElevationUnit->SelectItemData(location.GetElevationUnit());
  const auto& zones = date_time_functions::GetTimeZoneTable();
  const auto* pZone = date_time_functions::FindTimeZone(pFrame->GetReferenceDate().m_oiUTCOffsetMinutes);
  if (pZone != nullptr) {
    m_pcmbTimeZone->SelectItemData(pZone - zones.data());
  }
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  const std::int64_t step = pFrame->GetTimeStep();
  const std::int64_t durationMicroseconds = step * pFrame->GetNumberOfTimeSteps();
  const aeolyx_engine_lib::SDateTime& start = pFrame->GetReferenceDate();
  m_pPeriod->setText(QString::fromStdString(preferences.FormatTimeSpan(
      start, {true, start.GetTicks() + durationMicroseconds * aeolyx_engine_lib::kTicksPerMicrosecond}, true, false,
      false)));
  m_pDuration->setText(QString::fromStdString(preferences.FormatDurationInUnit(
      durationMicroseconds * aeolyx_engine_lib::kNanosecondsPerMicrosecond, kDurationInDays, 1, true)));
  m_pTimeStep->setText(QString::fromStdString(
      preferences.FormatDuration(step * aeolyx_engine_lib::kNanosecondsPerMicrosecond, ' ', true)));
  m_pcmbTimeStamps->SelectItemData(m_nTimeStampPosition);
  m_pcmbShearProfile->SelectItemData(metadata.m_eShearLaw);
  m_pcmbShearAggregation->SelectItemData(metadata.m_eSAMSpeed);
  m_pcmbIECEdition->SelectItemData(metadata.m_eIECStandardEdition);
  m_pcmbWeibull->SelectItemData(metadata.m_eWeibullFitAlgorithm);
  m_pColocation->setText(QString::number(metadata.m_fColocationThreshold));
  m_pRatioColumns->setChecked(metadata.m_bAddColocatedSpeedRatioColumns);
  m_pCalmThreshold->setText(QString::number(metadata.m_fCalmThreshold));
  m_bLoading = false;
}

void CPageConfigBasicProperties::UpdateControlStates() {
  m_dialog.UpdateUI();
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  std::string calm = "Calm threshold";
  if (pFrame != nullptr) {
    const std::int32_t speedQuantity =
        aeolyx_engine_lib::GetQuantityOfColumnType(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
    const aeolyx_engine_lib::SUnits units =
        aeolyx_engine_lib::CDataFrameQuery(pFrame).GetUnitsOfFirstColumnOfQuantity(speedQuantity);
    calm += " (" + (units.m_iUnits > 0 ? utilities::GetUnitText(units.m_iUnits) : units.m_sUnits) + ")";
  }
  m_pCalmLabel->setText(QString::fromStdString(calm));
  const std::int32_t system = pFrame != nullptr ? pFrame->GetMetadata().m_location.m_eCoordinateSystem : CLocation::UNKNOWN;
  const bool bDegrees = system == CLocation::DMS || (system == CLocation::UNKNOWN && m_pDegreeForm->isChecked());
  for (QLineEdit* pField : m_apDegreeFields) {
    pField->setVisible(bDegrees);
  }
  m_pDegreeLabel->setVisible(bDegrees);
  m_pLatitude->setVisible(!bDegrees);
  m_pLongitude->setVisible(!bDegrees);
  m_pDecimalLabel->setVisible(!bDegrees);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pTimeStampsLabel, m_pcmbTimeStamps, m_pTimeStampsTail}) {
    pControl->setVisible(m_nTimeStampPosition != 0);
  }
  const CLocation location = pFrame != nullptr ? pFrame->GetMetadata().m_location : CLocation();
  // No map of a place not known.
  m_pMap->setEnabled(location.IsKnown());
  m_pUTM->setText(QString::fromStdString(!location.IsKnown()
                                             ? std::string(aeolyx_engine_lib::kSiteNotKnownText)
                                             : location.m_UTM.Format()));
  QPalette palette = m_pName->palette();
  palette.setColor(QPalette::Base, IsNameValid() ? m_pNickname->palette().color(QPalette::Base) : kInvalidNameColor);
  m_pName->setPalette(palette);
}

bool CPageConfigBasicProperties::IsNameValid() const {
  const auto& settings = m_dialog.GetSettings();
  return m_dialog.GetWorkbook().IsValidNewDatasetID(settings.m_idDataset, settings.m_idNewDatasetID);
}

void CPageConfigBasicProperties::CommitEdits() {
  OnNicknameDone();
  OnDescriptionDone();
}

bool CPageConfigBasicProperties::OnEscapeKey() {
  if (IsNameValid()) {
    return false;
  }
  m_pName->setText(QString::fromStdString(m_dialog.GetSettings().m_idDataset));
  m_dialog.RevertDatasetName();
  UpdateControlStates();
  return true;
}

void CPageConfigBasicProperties::Apply() {
  if (m_bLoading) {
    return;
  }
  ApplyPendingChanges();
  UpdateControlStates();
}

void CPageConfigBasicProperties::ApplyAndReload() {
  if (m_bLoading) {
    return;
  }
  ApplyPendingChanges();
  LoadControls();
  UpdateControlStates();
}

void CPageConfigBasicProperties::OnNameChanged() {
  m_dialog.GetSettings().m_idNewDatasetID = m_pName->text().trimmed().toStdString();
  UpdateControlStates();
  InvalidateControl(m_pName);
}

void CPageConfigBasicProperties::OnNicknameDone() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  const std::string nickname = m_pNickname->text().toStdString();
  if (pFrame != nullptr && nickname != pFrame->GetMetadata().m_sNickname) {
    m_dialog.GetSettings().m_pNickname = nickname;
    Apply();
  }
}

void CPageConfigBasicProperties::OnDescriptionDone() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  const std::string description = m_pDescription->toPlainText().toStdString();
  if (pFrame != nullptr && description != pFrame->GetMetadata().m_sSiteDescription) {
    m_dialog.GetSettings().m_pDescription = description;
    Apply();
  }
}

bool CPageConfigBasicProperties::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pDescription && pEvent->type() == QEvent::FocusOut) {
    OnDescriptionDone();
  }
  return CPageConfig::eventFilter(pWatched, pEvent);
}

void CPageConfigBasicProperties::OnChooseColor() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  CSmartColorDialog dialog("Colors", "Dataset", pFrame != nullptr ? pFrame->GetMetadata().m_crColor : 0, this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  dialog.StoreCustomColors();
  m_dialog.GetSettings().m_pColor = dialog.GetColor();
  ApplyAndReload();
}

void CPageConfigBasicProperties::OnLocationForm(bool bDegrees) {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  CLocation location = pFrame->GetMetadata().m_location;
  // A place not known stays so: the form only picks the fields to type it
  // in, where a stored form would make the point 0, 0.
  if (!location.IsKnown()) {
    UpdateControlStates();
    return;
  }
  location.m_eCoordinateSystem = bDegrees ? CLocation::DMS : CLocation::DD;
  m_dialog.GetSettings().m_pLocation = location;
  ApplyAndReload();
}

std::optional<CLocation> CPageConfigBasicProperties::ReadLocationFields() const {
  // A text a site field refuses changes nothing: the field's notice says why.
  for (const QLineEdit* pField : {m_pLatitude, m_pLongitude, m_pElevation, m_apDegreeFields[0], m_apDegreeFields[1],
                                  m_apDegreeFields[2], m_apDegreeFields[3], m_apDegreeFields[4], m_apDegreeFields[5]}) {
    if (!pField->isHidden() && !KeepsNumberFieldRule(pField->text(), *GetNumberFieldRule(*pField))) {
      return std::nullopt;
    }
  }
  CLocation location;
  std::int64_t unit = -1;
  if (!m_pcmbElevationUnit->GetSelectedItemData(unit)) {
    unit = -1;
  }
  // A blank field leaves the site without an elevation.
  if (m_pElevation->text().trimmed().isEmpty()) {
    location.ClearElevation(static_cast<std::int32_t>(unit));
  } else {
    location.SetElevation(static_cast<float>(ReadNumber(*m_pElevation)), static_cast<std::int32_t>(unit));
  }
  // Until both coordinates are given the place stays not known.
  const bool degrees = m_pDegreeForm->isChecked();
  for (const QLineEdit* pField :
       {degrees ? m_apDegreeFields[0] : m_pLatitude, degrees ? m_apDegreeFields[3] : m_pLongitude}) {
    if (pField->text().trimmed().isEmpty()) {
      return location;
    }
  }
  const std::string latitude =
      degrees ? JoinDegreeFields({m_apDegreeFields[0], m_apDegreeFields[1], m_apDegreeFields[2]}, true)
              : m_pLatitude->text().toStdString();
  const std::string longitude =
      degrees ? JoinDegreeFields({m_apDegreeFields[3], m_apDegreeFields[4], m_apDegreeFields[5]}, false)
              : m_pLongitude->text().toStdString();
  // Each field keeps the rule of its part of the grammar, so the grammar
  // takes the whole.
  if (!location.ParseLatitude(latitude) || !location.ParseLongitude(longitude)) {
    return std::nullopt;
  }
  // The form the user picked, whatever form the text was typed in.
  location.m_eCoordinateSystem = degrees ? CLocation::DMS : CLocation::DD;
  return location;
}

void CPageConfigBasicProperties::OnLocationFields() {
  if (const std::optional<CLocation> location = ReadLocationFields()) {
    m_dialog.GetSettings().m_pLocation = *location;
    Apply();
  }
}

void CPageConfigBasicProperties::OnTimeZone() {
  std::int64_t index = 0;
  const auto& zones = date_time_functions::GetTimeZoneTable();
  if (!m_pcmbTimeZone->GetSelectedItemData(index) || index < 0 || static_cast<std::size_t>(index) >= zones.size()) {
    return;
  }
  m_dialog.GetSettings().m_pTimeZone = zones[static_cast<std::size_t>(index)].m_oiOffsetMinutes;
  ApplyAndReload();
  m_pcmbTimeZone->setFocus();
}

void CPageConfigBasicProperties::OnTimeStamps() {
  std::int64_t code = -1;
  if (!m_pcmbTimeStamps->GetSelectedItemData(code)) {
    code = -1;
  }
  const std::int32_t previous = m_nTimeStampPosition;
  m_nTimeStampPosition = static_cast<std::int32_t>(code);
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (m_nTimeStampPosition == previous || pFrame == nullptr) {
    return;
  }
  const std::int64_t shift = TimeStampShift(previous, m_nTimeStampPosition, pFrame->GetTimeStep());
  if (shift != 0) {
    const aeolyx_engine_lib::SDateTime& reference = pFrame->GetReferenceDate();
    aeolyx_engine_lib::SDateTime shifted = reference;
    shifted.m_tp.m_iTicks += shift * aeolyx_engine_lib::kTicksPerMicrosecond;
    m_dialog.GetSettings().m_pReferenceDate = shifted;
    ApplyAndReload();
  }
  m_pcmbTimeStamps->setFocus();
}

void CPageConfigBasicProperties::OnMethodCode(CComboBoxOfIntegers* pCombo, std::int32_t nLast,
                                              std::int32_t aeolyx_engine_lib::SDataFrameMetadata::*pField,
                                              std::optional<std::int32_t>& item) {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  std::int64_t code = -1;
  // The frame's own choice again is no edit: it leaves no revision.
  if (pCombo->GetSelectedItemData(code) && code >= 0 && code <= nLast &&
      (pFrame == nullptr || pFrame->GetMetadata().*pField != code)) {
    item = static_cast<std::int32_t>(code);
  }
  Apply();
}

void CPageConfigBasicProperties::OnShowMap() {
  const CDataFrame* pFrame = m_dialog.GetDataFrame();
  if (pFrame == nullptr) {
    return;
  }
  const CLocation& location = pFrame->GetMetadata().m_location;
  const std::string& datasetID = m_dialog.GetSettings().m_idDataset;
  CGoogleMapRunt runt(m_pDesktop != nullptr ? *m_pDesktop : platform::GetDesktopWeb());
  if (!runt.ShowLocation(SignedDecimal(location.m_DD.m_dLatitude, location.m_DD.m_cLatitudeHemisphere, 'S'),
                         SignedDecimal(location.m_DD.m_dLongitude, location.m_DD.m_cLongitudeHemisphere, 'W'),
                         datasetID.empty() ? "Measurement Location" : datasetID)) {
    if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
      pPrompts->ShowMessageBox({this,
                                "Aeolyte cannot show this location on a map because your computer is not connected "
                                "to the internet.",
                                {},
                                platform::EMessageBoxButtons::Ok,
                                platform::EMessageBoxIcon::Information});
    }
  }
}

}  // namespace ui
