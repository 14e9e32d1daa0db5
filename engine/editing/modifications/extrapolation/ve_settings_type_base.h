#pragma once
// What a vertical-extrapolation source asks of the settings type
// that owns it: to fill one of its lookup tables from a data frame. The
// owner knows the quantity, the lookup type and the analysis settings; the
// source knows only which table is missing. `index` is the
// source's position in the owner's list. A computation that cannot
// fill its table leaves it outdated, and the source asks again on
// the next request.

#include <cstddef>

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaShearParameterByHour;
class CVizadivaShearParameterByMonth;
class CVizadivaShearParameterByMonthAndHour;
class CVizadivaShearParameterBySector;
class CVizadivaShearParameterBySectorAndHour;
class CVizadivaShearParameterBySectorAndMonth;

class IVESettingsTypeBase {
 public:
  virtual ~IVESettingsTypeBase() = default;

  virtual void ComputeShearParameterConstant(float& constant, const CDataFrame& frame, std::size_t index) = 0;
  virtual void ComputeShearParametersByMonth(CVizadivaShearParameterByMonth& table, const CDataFrame& frame,
                                             std::size_t index) = 0;
  virtual void ComputeShearParametersByHour(CVizadivaShearParameterByHour& table, const CDataFrame& frame,
                                            std::size_t index) = 0;
  // Both by-sector tables: the owner's lookup type says which profile.
  virtual void ComputeShearParametersBySector(CVizadivaShearParameterBySector& table, const CDataFrame& frame,
                                              std::size_t index) = 0;
  virtual void ComputeShearParametersByMonthAndHour(CVizadivaShearParameterByMonthAndHour& table,
                                                    const CDataFrame& frame, std::size_t index) = 0;
  virtual void ComputeShearParametersBySectorAndMonth(CVizadivaShearParameterBySectorAndMonth& table,
                                                      const CDataFrame& frame, std::size_t index) = 0;
  // Both by-sector-and-hour tables, as the by-sector ones.
  virtual void ComputeShearParametersBySectorAndHour(CVizadivaShearParameterBySectorAndHour& table,
                                                     const CDataFrame& frame, std::size_t index) = 0;

 protected:
  IVESettingsTypeBase() = default;
  IVESettingsTypeBase(const IVESettingsTypeBase&) = default;
  IVESettingsTypeBase& operator=(const IVESettingsTypeBase&) = default;
};

}  // namespace aeolyx_engine_lib
