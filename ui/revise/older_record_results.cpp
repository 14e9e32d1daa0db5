/*
 * Unpacks the outcome stored in an older record's block. The record's kind number picks the
 * settings type, since the settings must be read to get at the results behind them; the settings
 * are then dropped. Both readers return false for a kind they do not handle.
 */
#include "ui/revise/older_record_results.h"

#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_settings_records.h"
#include "widgets/lists/append_status_summary.h"

namespace ui {
namespace {

namespace lfo = LegacyFileOpen;

// The block read as the settings' kind; the dataset stored after them is
// not needed here.
template <class TSettings, class TResults>
bool UnpackResults(const lfo::CLegacyDataModification& record, TResults& results) {
  // The default-made settings object supplies the kind code and is then filled by the read; of the
  // three outputs, `results` alone reaches the caller.
  TSettings settings;
  lfo::SLegacyWindDataSequence content;
  return record.UnpackSettingsAndResults(settings.GetKindCode(), settings, results, content);
}

}  // namespace

bool ReadOlderFileResults(const lfo::CLegacyDataModification& record, CAppendStatusSummary& summary) {
  // Cleared before anything can fail, so that a false return does not leave the entries of an
  // earlier record.
  summary.m_aResults.clear();
  lfo::SLegacyModResultsImportOrAppend results;
  bool bRead = false;
  // Import and append differ in their settings type but share one results type, so one loop below
  // serves both.
  if (record.m_nType == lfo::SLegacyModSettingsImport().GetKindCode()) {
    bRead = UnpackResults<lfo::SLegacyModSettingsImport>(record, results);
  } else if (record.m_nType == lfo::SLegacyModSettingsAppend().GetKindCode()) {
    bRead = UnpackResults<lfo::SLegacyModSettingsAppend>(record, results);
  }
  if (!bRead) {
    return false;
  }
  for (const lfo::SLegacyImportResult& item : results.m_aResults) {
    summary.m_aResults.emplace_back(item);
  }
  return true;
}

bool ReadOlderBeforeAndAfter(const lfo::CLegacyDataModification& record,
                             lfo::SLegacyModResultsBeforeAndAfter& results) {
  lfo::SLegacyModResultsBeforeAndAfterRecord read;
  bool bRead = false;
  if (record.m_nType == lfo::SLegacyModSettingsApplyScaleAndOffset().GetKindCode()) {
    bRead = UnpackResults<lfo::SLegacyModSettingsApplyScaleAndOffset>(record, read);
  } else if (record.m_nType == lfo::SLegacyModSettingsSpecialAdjustments().GetKindCode()) {
    bRead = UnpackResults<lfo::SLegacyModSettingsSpecialAdjustments>(record, read);
  } else if (record.m_nType == lfo::SLegacyModSettingsCorrectTowerDistortion().GetKindCode()) {
    bRead = UnpackResults<lfo::SLegacyModSettingsCorrectTowerDistortion>(record, read);
  }
  if (bRead) {
    // Handed over after a successful read, so on false the caller's object keeps what it held.
    results = std::move(read.m_results);
  }
  return bRead;
}

}  // namespace ui
