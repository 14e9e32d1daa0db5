#pragma once
// The bases of the statistics units. A unit takes columns of the workbook,
// a filter and its settings, computes one analysis result and keeps it for
// the windows, tables, plots and reports that read it. It reports progress
// and cancellation through the receiver of its transmitter base.

#include "engine/foundation/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CVizadivaSettings;
class CWorkbook;

class CVizadiva : public callbacks::CCallbackTransmitter {
 public:
  CVizadiva() = default;
  CVizadiva(const CVizadiva&) = default;
  CVizadiva& operator=(const CVizadiva&) = default;
  ~CVizadiva() override;

  // Set by the owner when the workbook changed; a unit clears it once its
  // results are complete, so its stored results may be reused only while
  // it is clear.
  virtual void SetDirty(bool dirty) { m_bDirty = dirty; }
  bool IsDirty() const { return m_bDirty; }

 private:
  bool m_bDirty = true;
};

// A unit that fills one table of the tables window.
class CVizadivaDiscerning : public CVizadiva {
 public:
  ~CVizadivaDiscerning() override;

  // Computes the table for the dataset and filter of the settings; false
  // when an input is missing. The base computes nothing.
  virtual bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);
};

}  // namespace aeolyx_engine_lib
