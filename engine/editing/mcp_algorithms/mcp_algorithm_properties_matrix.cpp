#include "engine/editing/mcp_algorithms/mcp_algorithm_properties_matrix.h"

#include <algorithm>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/mcp/mcp_curve_fits.h"
#include "engine/analysis/mcp/mcp_properties_cells.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

using namespace mcp_cells;

CMCPAlgorithmPropertiesMatrix::CMCPAlgorithmPropertiesMatrix(const CMCPAlgorithmSettings& settings)
    : CMCPAlgorithmPropertiesOfFit(settings), m_pOutputFrame(std::make_unique<CDataFrame>()) {}

CMCPAlgorithmPropertiesMatrix::CMCPAlgorithmPropertiesMatrix(const CMCPAlgorithmPropertiesMatrix& other)
    : CMCPAlgorithmPropertiesMatrix(CMCPAlgorithmSettingsMatrix()) {
  Assign(other);
}

CMCPAlgorithmPropertiesMatrix::~CMCPAlgorithmPropertiesMatrix() = default;

std::string CMCPAlgorithmPropertiesMatrix::GetOverallEquationText() const {
  return GetLineEquationText(m_overallFit.m_Line);
}

std::string CMCPAlgorithmPropertiesMatrix::GetEquationText(const CMCPDivision& /*division*/) const {
  return GetOverallEquationText();
}

void CMCPAlgorithmPropertiesMatrix::GetCurvePoints(const CMCPDivision& /*division*/, std::vector<float>& x,
                                                   std::vector<float>& y) const {
  x = {GetCurveStart(), GetReferenceMaximum()};
  y = x;
}

void CMCPAlgorithmPropertiesMatrix::WriteReport(callbacks::CTextReport& report) const {
  WriteNestedReport(report, false, [&](std::int32_t y, std::int32_t t) {
    report.AddLine("Sector\tTime steps\tR2");
    // GCC 12 takes the literal put before the temporary for a copy beyond any object's size.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    WriteSectorRows(report, *this, y, t,
                    [&](const CMCPDivision& cell) { return "\t" + Fixed(GetFitFor(cell).m_Line.m_fR2, 3); });
#pragma GCC diagnostic pop
  });
}

void CMCPAlgorithmPropertiesMatrix::Assign(const CMCPAlgorithmPropertiesMatrix& other) {
  CopyBaseFrom(other);
  m_overallFit = other.m_overallFit;
  m_aFits = other.m_aFits;
}

void CMCPAlgorithmPropertiesMatrix::PrepareOutputColumn(const CDataColumn& source) {
  // A new frame is the cleared one: no columns, no grid, no steps.
  m_pOutputFrame = std::make_unique<CDataFrame>();
  CDataFrameChangerComplete changer(*m_pOutputFrame);
  const CTimeContext grid = source.GetTimeContext();
  if (!date_time_functions::AreTimeContextsIdentical(*m_pOutputFrame, grid) && grid.GetTimeStep() > 0 &&
      grid.GetReferenceDate().m_tp.m_bValid) {
    changer.SetTimeStep(grid.GetTimeStep());
    changer.SetReferenceDate(grid.GetReferenceDate());
  }
  CDataColumn column;
  {
    CDataColumnChangerForOrphans orphan(column);
    orphan.SetColumnID(m_sOutputColumnID);
    orphan.SetType(static_cast<std::int32_t>(EMeasurementType::HWS));
    orphan.SetSubtype(1);
    orphan.SetUnits(SUnits{ToCode(EUnit::METRES_PER_SECOND), ""});
    orphan.SetHeight(source.GetHeight(0.0f));
    orphan.FillValues(static_cast<std::uint64_t>(source.GetNumberOfTimeSteps()), MissingValue);
    orphan.AddCalibrationEvent(CCalibrationEvent(), source.GetStart());
  }
  changer.AddColumn(column, false);
}

}  // namespace aeolyx_engine_lib
