#pragma once
// A site mast and a reference mast on one 10-minute grid for the MCP
// algorithm tests, and the package that relates them.

#include <memory>
#include <vector>

#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/flags/default_flags.h"

namespace aeolyx_engine_lib::testing {

class CMCPMasts {
 public:
  // Both masts with `steps` steps from the start, every value 1.
  explicit CMCPMasts(std::uint64_t steps, const char* start = "2021-01-01T00:00") {
    m_pSite = AddDataset(m_workbook, "Site", start, steps).m_pDataFrame.get();
    m_pReference = AddDataset(m_workbook, "Ref", start, steps).m_pDataFrame.get();
    AddColumn(*m_pSite, "WS", 3, 1, 80.0f);
    AddColumn(*m_pSite, "Out", 3, 1, 80.0f);
    AddColumn(*m_pReference, "WS", 3, 1, 60.0f).GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;  // m/s
    AddColumn(*m_pReference, "WD", 5, 1, 58.0f);
    CFlagManager& flags = m_pSite->GetFlagManagerForWriting(TestWriteKey());
    for (const CFlag& flag : GetDefaultFlagSet()) {
      flags.AddFlagIfNew(flag);
    }
    flags.SetSpecialPurposeFlagIDs({"Tower shading", "Invalid", "Synthesized"});
  }

  // The pairs (reference i, target i) on the first steps.
  CMCPMasts(const std::vector<float>& reference, const std::vector<float>& target) : CMCPMasts(reference.size()) {
    Reference() = reference;
    Target() = target;
  }

  std::vector<float>& Target() { return Values(*m_pSite, "WS"); }
  std::vector<float>& Output() { return Values(*m_pSite, "Out"); }
  std::vector<float>& Reference() { return Values(*m_pReference, "WS"); }
  std::vector<float>& Direction() { return Values(*m_pReference, "WD"); }

  // Target on reference over the steps first .. last (all by default),
  // with or without the direction.
  std::unique_ptr<CMCPDataPackage> MakePackage(bool withDirection = true, std::int64_t first = 0,
                                               std::int64_t last = -1) const {
    auto package = std::make_unique<CMCPDataPackage>();
    package->m_kTarget = TriKey("Site", "", "WS");
    package->m_kReference = TriKey("Ref", "", "WS");
    if (withDirection) {
      package->m_kReferenceDirection = TriKey("Ref", "", "WD");
    }
    const std::int64_t end = last < 0 ? m_pSite->GetNumberOfTimeSteps() - 1 : last;
    package->m_ConcurrentPeriod = CSegmentChain(*m_pSite, CSegment(first, end));
    return package;
  }
  CSegmentChain Chain(std::int64_t first, std::int64_t last) const { return CSegmentChain(*m_pSite, CSegment(first, last)); }

  CWorkbook m_workbook;
  CDataFrame* m_pSite = nullptr;
  CDataFrame* m_pReference = nullptr;

 private:
  static std::vector<float>& Values(CDataFrame& frame, const std::string& id) {
    return frame.FindColumnByID(id)->GetValuesForWriting(TestWriteKey());
  }
};

}  // namespace aeolyx_engine_lib::testing
