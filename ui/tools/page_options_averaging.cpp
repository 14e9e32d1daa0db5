/*
 * Offers the resampling settings as number edits, radio buttons and a check box, and carries them
 * between the stored preferences and the page. One table of ranges drives the edits, their tips,
 * and the reading and writing of coverages; its row index is also the index into the edits and the
 * taken values. ShowValues fills the controls, TakeValues copies them into members once every edit
 * is accepted, and StoreValues writes those members. StoreValues therefore needs a successful
 * TakeValues before it, or it would write the members' initial values, such as a coverage of 0 for
 * each range.
 */
#include "ui/tools/page_options_averaging.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/tools/options_controls.h"

namespace ui {
namespace {

using Preferences = aeolyx_engine_lib::IEngineLibUserPreferences;

// The getters answer in float while the edits yield double, so a value such as 33.3 comes back
// slightly different without having been edited. The tolerance keeps that from counting as a
// change.
constexpr double kSameWithin = 0.0001;
constexpr const char* kMethodKey = "SDDownsampleMethod";
constexpr const char* kTwoStageKey = "DownsampleSubHourToDayOrLongerTwoStepAveraging";

}  // namespace

// Each row ties a getter to the key that StoreValues writes, and both must mean the same setting,
// or the page would show one value and store another. A new row also needs kRanges raised.
const std::array<CPageOptionsAveraging::SRange, CPageOptionsAveraging::kRanges>& CPageOptionsAveraging::GetRanges() {
  static const std::array<SRange, kRanges> ranges{{
      {5546, "Three hours or less", 5544, 5548, "DownsampleMinDataCoverage3Hour",
       &Preferences::GetDownsampleMinDataCoverage3Hour,
       "When averaging to time steps of 3hrs or less, Aeolyte will leave blank "
       "time step with data recovery lower "
       "than this value"},
      {5540, "One day or less", 5538, 5542, "DownsampleMinDataCoverage24Hour",
       &Preferences::GetDownsampleMinDataCoverage24Hour,
       "When averaging to time steps of 24hrs or less, Aeolyte will leave "
       "blank time step with data recovery lower "
       "than this value"},
      {5534, "One week or less", 5532, 5536, "DownsampleMinDataCoverage1Week",
       &Preferences::GetDownsampleMinDataCoverage1Week,
       "When averaging to time steps of 1 week or less, Aeolyte will leave "
       "blank time step with data recovery lower "
       "than this value"},
      {5528, "One month or less", 5526, 5530, "DownsampleMinDataCoverage1Month",
       &Preferences::GetDownsampleMinDataCoverage1Month,
       "When averaging to time steps of 1 month or less, Aeolyte will leave "
       "blank time step with data recovery lower "
       "than this value"},
      {5552, "Greater than one month", 5550, 5554, "DownsampleMinDataCoverageGreaterThan1Month",
       &Preferences::GetDownsampleMinDataCoverageGreaterThan1Month,
       "When averaging to time steps longer than 1 month, Aeolyte will leave "
       "blank time step with data recovery "
       "lower than this value"},
  }};
  return ranges;
}

// The position in this array is the number that gets stored: 5882 stands for method 0, 5872 for 1
// and 5870 for 2. Reordering it would give settings already stored another meaning.
const std::array<int, 3>& CPageOptionsAveraging::GetMethodIDs() {
  static const std::array<int, 3> ids{5882, 5872, 5870};
  return ids;
}

CPageOptionsAveraging::CPageOptionsAveraging()
    : CPageOptions(kTemplateID, "Resampling"),
      m_pTwoStage(options::MakeCheck(this, kTwoStageID,
                                     "Average from sub-hourly to daily (or longer) time steps in two "
                                     "stages, first to hourly time steps")) {
  auto* pLayout = new QGridLayout(this);
  // The next free grid line. It is advanced by the last widget placed on a line, so widgets that
  // share a line must leave it alone until then.
  int nLine = 0;
  pLayout->addWidget(options::MakeHeading(this, 5170, "Minimum data coverage rate"), nLine++, 0, 1, 4);
  pLayout->addWidget(options::MakeLabel(this, -1, "When averaging to time steps of:"), nLine++, 0, 1, 4);
  for (std::size_t n = 0; n < kRanges; ++n) {
    const SRange& range = GetRanges()[n];
    QLabel* pLabel = options::MakeLabel(this, range.m_nLabelID, range.m_szLabel);
    m_apEdits[n] = options::MakeNumberEdit(this, range.m_nEditID, range.m_szLabel, 0.0, 100.0, false);
    QLabel* pPercent = options::MakeLabel(this, range.m_nPercentID, "%");
    pLayout->addWidget(pLabel, nLine, 0);
    pLayout->addWidget(m_apEdits[n], nLine, 1);
    // Only the percent sign moves on to the next line, which keeps label, edit and sign of a range
    // side by side.
    pLayout->addWidget(pPercent, nLine++, 2);
  }
  pLayout->addWidget(options::MakeHeading(this, 5284, "Averaging of standard deviation data"), nLine++, 0, 1, 4);
  pLayout->addWidget(options::MakeLabel(this, 7054, "When averaging standard deviation data:"), nLine++, 0, 1, 4);
  // The group makes the three buttons exclude each other. Its ids equal the array index, though
  // GetCheckedMethod asks the buttons themselves.
  auto* pGroup = new QButtonGroup(this);
  const std::array<const char*, 3> methods{"Calculate simple mean", "Calculate root mean square",
                                           "Consider both means and standard deviations"};
  for (std::size_t n = 0; n < methods.size(); ++n) {
    m_apMethods[n] = options::MakeRadio(this, GetMethodIDs()[n], methods[n]);
    pGroup->addButton(m_apMethods[n], static_cast<int>(n));
    pLayout->addWidget(m_apMethods[n], nLine++, 0, 1, 4);
  }
  pLayout->addWidget(options::MakeHeading(this, 5184, "Other settings"), nLine++, 0, 1, 4);
  pLayout->addWidget(m_pTwoStage, nLine++, 0, 1, 4);
  // The empty column 3 and the line after the last widget take up the spare room, so the controls
  // stay together at the top left.
  pLayout->setColumnStretch(3, 1);
  pLayout->setRowStretch(nLine, 1);
}

bool CPageOptionsAveraging::OnInitDialog() {
  CPageOptions::OnInitDialog();
  m_ToolTip.AddTool(FindControl(*this, 5170),
                    "Below the minimum data coverage, Aeolyte will consider "
                    "the longer time step to contain no data");
  for (std::size_t n = 0; n < kRanges; ++n) {
    const SRange& range = GetRanges()[n];
    // Label, edit and percent sign share one tip, so it appears wherever the pointer rests on the
    // three.
    for (const int nID : {range.m_nLabelID, range.m_nEditID, range.m_nPercentID}) {
      m_ToolTip.AddTool(FindControl(*this, nID), range.m_szTip);
    }
  }
  m_ToolTip.AddTool(m_apMethods[0],
                    "Aeolyte will calculate the simple mean of the standard "
                    "deviations of the smaller time steps");
  m_ToolTip.AddTool(m_apMethods[1],
                    "Aeolyte will calculate the square root of the mean of the "
                    "squares of the standard deviations of "
                    "the smaller time steps");
  m_ToolTip.AddTool(m_apMethods[2],
                    "Aeolyte will consider both the standard deviations and "
                    "the means of the smaller time steps");
  return true;
}

void CPageOptionsAveraging::ShowValues() {
  const Preferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  for (std::size_t n = 0; n < kRanges; ++n) {
    ShowKeptNumber(*m_apEdits[n], (preferences.*GetRanges()[n].m_pfnRead)());
  }
  const std::int32_t method = preferences.GetSDDownsampleMethod();
  // Qt ignores unchecking the checked button of an exclusive group, so the change comes from
  // checking the matching one. Going from method 0 to 2, the call for button 0 does nothing and
  // the call for button 2 clears it.
  for (std::size_t n = 0; n < m_apMethods.size(); ++n) {
    m_apMethods[n]->setChecked(static_cast<std::int32_t>(n) == method);
  }
  m_pTwoStage->setChecked(preferences.GetDownsampleSubHourToDayOrLongerTwoStepAveraging());
}

std::int32_t CPageOptionsAveraging::GetCheckedMethod() const {
  for (std::size_t n = 0; n < m_apMethods.size(); ++n) {
    if (m_apMethods[n]->isChecked()) {
      return static_cast<std::int32_t>(n);
    }
  }
  // No button is checked, as on a fresh page when the stored method lies outside 0 to 2.
  return -1;
}

bool CPageOptionsAveraging::IsSameSetting(double stored, double taken) {
  if (std::isnan(stored) || std::isnan(taken)) {
    return false;
  }
  // A stored zero cannot be the divisor below, so the difference is measured absolutely.
  if (stored == 0.0) {
    return std::fabs(taken) <= kSameWithin;
  }
  // Without this case the relative difference to a taken zero would be 1 whatever was stored, and
  // even 0.00005 against 0 would count as a change.
  if (taken == 0.0) {
    return std::fabs(stored) <= kSameWithin;
  }
  // Relative to the stored value: 80 against 80.005 gives 0.0000625 and is the same, 80 against
  // 80.01 gives 0.000125 and is a change.
  return std::fabs((stored - taken) / stored) <= kSameWithin;
}

bool CPageOptionsAveraging::TakeValues(SOptionsRejection& rejection) {
  // Collected locally first, so that a refusal at the third edit, say, leaves the values taken
  // earlier untouched as a whole.
  std::array<double, kRanges> taken{};
  for (std::size_t n = 0; n < kRanges; ++n) {
    // Above 100 % every longer time step would be empty.
    const std::optional<double> coverage = options::TakeDecimal(*m_apEdits[n], rejection);
    if (!coverage) {
      return false;
    }
    taken[n] = *coverage;
  }
  m_afTaken = taken;
  m_nTakenMethod = GetCheckedMethod();
  m_bTakenTwoStage = m_pTwoStage->isChecked();
  return true;
}

void CPageOptionsAveraging::StoreValues() {
  const Preferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  for (std::size_t n = 0; n < kRanges; ++n) {
    // The comparison has to come before the writes below, since afterwards the getters could
    // already answer with the new values and no change would be noticed.
    if (!IsSameSetting((preferences.*GetRanges()[n].m_pfnRead)(), m_afTaken[n])) {
      m_bSettingsChanged = true;
    }
  }
  if (m_nTakenMethod != preferences.GetSDDownsampleMethod() ||
      m_bTakenTwoStage != preferences.GetDownsampleSubHourToDayOrLongerTwoStepAveraging()) {
    m_bSettingsChanged = true;
  }
  // All values are written, changed or not; the flag only tells the opener whether resampled data
  // need making again.
  for (std::size_t n = 0; n < kRanges; ++n) {
    options::WriteDecimal(options::kSettings, GetRanges()[n].m_szKey, m_afTaken[n]);
  }
  options::WriteInt(options::kSettings, kMethodKey, m_nTakenMethod);
  options::WriteCheck(options::kSettings, kTwoStageKey, m_bTakenTwoStage);
}

}  // namespace ui
