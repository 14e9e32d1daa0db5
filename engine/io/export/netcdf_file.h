#pragma once
// One NetCDF file being made through the netCDF-C library loaded at run
// time. The library builds it in memory and Close hands its bytes to the
// caller's stream, so that a full disk is met by the program's own checked
// writes, never inside the library. Every call's status is checked: a
// failed call throws callbacks::general_exception
// "ERROR_EXPORT_NETCDF_CALL_FAILED" whose detail names the call, the object
// and the library's reason. A file not closed is aborted when the object
// goes, whatever happened.

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {
struct SNetCDFFunctions;
}

namespace aeolyx_engine_lib {

// The library's type codes used by the export.
enum ENetCDFType : int {
  NETCDF_INT = 4,
  NETCDF_FLOAT = 5,
  NETCDF_DOUBLE = 6,
  NETCDF_UBYTE = 7,
  NETCDF_INT64 = 10,
  NETCDF_UINT64 = 11,
  NETCDF_STRING = 12,
};
// The variable ID that names the file itself (global attributes).
inline constexpr int kNetCDFGlobal = -1;

class CNetCDFFile {
 public:
  // Creates a netCDF-4 file in memory; the path names it in messages.
  CNetCDFFile(const platform::SNetCDFFunctions& library, const std::string& path);
  CNetCDFFile(const CNetCDFFile&) = delete;
  CNetCDFFile& operator=(const CNetCDFFile&) = delete;
  // Aborts the file when Close did not, ignoring the status: the caller is
  // already on a failure path.
  ~CNetCDFFile();

  // A length of 0 makes an unlimited dimension.
  int DefineDimension(const char* name, std::size_t length);
  // Compressed (shuffle on, deflate level 1) unless it holds texts.
  int DefineVariable(const char* name, ENetCDFType type, std::initializer_list<int> dimensions);
  // Chunks of these lengths, one per dimension, rather than the library's
  // choice, for a variable written in whole chunks only: it has no chunk
  // cache, so each chunk is compressed and stored as it is written, once.
  void DefineChunks(int variable, std::initializer_list<std::size_t> lengths);
  void PutAttribute(int variable, const char* name, const std::string& text);
  void PutAttribute(int variable, const char* name, std::int32_t value);
  void PutAttribute(int variable, const char* name, std::uint64_t value);
  void PutAttribute(int variable, const char* name, double value);
  void PutAttribute(int variable, const char* name, float value);
  void EndDefinitions();
  // Whole variables; an empty collection writes nothing.
  void Put(int variable, const std::vector<std::string>& values);
  void Put(int variable, const std::vector<std::int32_t>& values);
  void Put(int variable, const std::vector<std::uint8_t>& values);
  void Put(int variable, const std::vector<std::int64_t>& values);
  void Put(int variable, const std::vector<float>& values);
  void Put(int variable, const std::vector<double>& values);
  // The block of a variable from start, count long in each dimension,
  // from values laid out as that block.
  void PutBlock(int variable, std::initializer_list<std::size_t> start, std::initializer_list<std::size_t> count,
                const float* values);
  void PutBlock(int variable, std::initializer_list<std::size_t> start, std::initializer_list<std::size_t> count,
                const std::uint8_t* values);
  // Ends the file and writes its bytes to the stream, whose state the
  // caller checks.
  void Close(std::ostream& out);

 private:
  void Check(int status, const char* call, const std::string& object) const;

  const platform::SNetCDFFunctions& m_library;
  std::string m_sPath;
  int m_iFile = -1;
};

}  // namespace aeolyx_engine_lib
