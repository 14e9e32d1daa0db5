#pragma once
// A private copy of a workbook adjustment's extension settings in an
// orphan adjustment (one the workbook's list does not hold), and the
// extension run on it: the bootstrap test runs one per iteration, each with
// its own random seed, without touching the adjustment under test.

namespace aeolyx_engine_lib {

class CLongTermAdjustment;

class COrphanLTAChanger {
 public:
  explicit COrphanLTAChanger(CLongTermAdjustment& orphan) : m_pOrphan(&orphan) {}

  // Nothing unless the adjustment is an orphan. The target and its three
  // chosen columns, the reference and its three chosen columns, the
  // restrictions, description, selection, comparison step, unfitted copies
  // of the speed algorithms, the direction and temperature settings (the
  // source fits them first where it has the data), the synthesis choices
  // and copies of both figure sets. Reads the source, which may fit: the
  // caller serialises copies of one source.
  void CopyFrom(CLongTermAdjustment& source);
  // False, with a debug line, for an orphan outside a workbook; otherwise
  // the extension run.
  bool SynthesizeData();

 private:
  CLongTermAdjustment* m_pOrphan;  // never owned
};

}  // namespace aeolyx_engine_lib
