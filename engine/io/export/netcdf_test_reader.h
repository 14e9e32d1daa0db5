#pragma once
// A netCDF file read back through the netCDF-C library itself, for the
// tests of what an export writes.

#include <gtest/gtest.h>
#include <netcdf.h>

#include <optional>
#include <string>
#include <vector>

namespace aeolyx_engine_lib::testing {

// Reads the file back through the netCDF-C library itself.
class CNetCDFReader {
 public:
  explicit CNetCDFReader(const std::string& path) { m_iStatus = nc_open(path.c_str(), NC_NOWRITE, &m_iFile); }
  ~CNetCDFReader() {
    if (m_iStatus == NC_NOERR) {
      nc_close(m_iFile);
    }
  }
  bool IsOpen() const { return m_iStatus == NC_NOERR; }

  std::size_t DimensionLength(const char* name) const {
    int id = -1;
    std::size_t length = 0;
    EXPECT_EQ(nc_inq_dimid(m_iFile, name, &id), NC_NOERR) << name;
    nc_inq_dimlen(m_iFile, id, &length);
    return length;
  }
  int Variable(const char* name) const {
    int id = -1;
    EXPECT_EQ(nc_inq_varid(m_iFile, name, &id), NC_NOERR) << name;
    return id;
  }
  std::string StringAttribute(int variable, const char* name) const {
    char* value = nullptr;
    EXPECT_EQ(nc_get_att_string(m_iFile, variable, name, &value), NC_NOERR) << name;
    std::string text = value != nullptr ? value : "";
    nc_free_string(1, &value);
    return text;
  }
  template <typename T, typename F>
  std::vector<T> Read(const char* name, std::size_t count, F get) const {
    std::vector<T> values(count);
    EXPECT_EQ(get(m_iFile, Variable(name), values.data()), NC_NOERR) << name;
    return values;
  }
  std::vector<std::string> Strings(const char* name, std::size_t count) const {
    std::vector<char*> pointers(count);
    EXPECT_EQ(nc_get_var_string(m_iFile, Variable(name), pointers.data()), NC_NOERR) << name;
    std::vector<std::string> texts(pointers.begin(), pointers.end());
    nc_free_string(count, pointers.data());
    return texts;
  }

  // A global attribute of doubles, none when the file does not hold it.
  std::optional<double> GlobalDouble(const char* name) const {
    double value = 0.0;
    if (nc_get_att_double(m_iFile, NC_GLOBAL, name, &value) != NC_NOERR) {
      return std::nullopt;
    }
    return value;
  }

  int m_iFile = -1;
  int m_iStatus = NC_NOERR;
};

}  // namespace aeolyx_engine_lib::testing
