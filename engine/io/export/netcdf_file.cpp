/*
 * Builds a netCDF-4 file in memory through a table of library functions and hands the finished
 * bytes to a stream. Dimensions come first, then the variables that use their ids, with chunks and
 * attributes; EndDefinitions follows, then the values, and Close last. A failed call made on the
 * way is turned into an exception by Check, and the destructor discards a file that was never
 * closed.
 */
#include "engine/io/export/netcdf_file.h"

#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/foundation/system/general_exception.h"
#include "platform/netcdf_library.h"

namespace aeolyx_engine_lib {
namespace {

constexpr int kNetCDF4Mode = 0x1000;  // NC_NETCDF4
constexpr int kChunked = 0;            // NC_CHUNKED
// A chunk cache of no bytes; the library wants slots and a preemption
// all the same.
constexpr std::size_t kNoCacheSlots = 1;
constexpr float kNoCachePreemption = 1.0f;
// The library's first block of memory for the file; it grows as needed.
constexpr std::size_t kInitialMemory = std::size_t{1} << 20;
// Shuffle groups the bytes of equal rank before compression, which tends to help with numbers that
// change little; level 1 is the fastest of deflate's compressing levels.
constexpr int kShuffle = 1;
constexpr int kDeflate = 1;
constexpr int kDeflateLevel = 1;

std::string VariableName(int variable) { return "variable " + std::to_string(variable); }

}  // namespace

CNetCDFFile::CNetCDFFile(const platform::SNetCDFFunctions& library, const std::string& path)
    : m_library(library), m_sPath(path) {
  // A local takes the id first, so m_iFile is set only once the create call has succeeded.
  int file = -1;
  Check(m_library.nc_create_mem(path.c_str(), kNetCDF4Mode, kInitialMemory, &file), "nc_create_mem", path.c_str());
  m_iFile = file;
}

// A negative id means that nothing is open, as after a successful Close. The status of the abort
// is ignored, since a destructor may run during another exception.
CNetCDFFile::~CNetCDFFile() {
  if (m_iFile >= 0) {
    m_library.nc_abort(m_iFile);
  }
}

// Zero is the library's status for success. A failure names the call, its object and the path,
// such as "nc_def_dim (flag) failed for `site.nc`:" followed by the library's own text.
void CNetCDFFile::Check(int status, const char* call, const std::string& object) const {
  if (status != 0) {
    throw callbacks::general_exception(
        "ERROR_EXPORT_NETCDF_CALL_FAILED",
        std::string(call) + " (" + object + ") failed for `" + m_sPath + "`: " + m_library.nc_strerror(status), 3);
  }
}

// A length of 0 is the library's value for an unlimited dimension, so an empty one is defined as
// unlimited and reads back as 0 while nothing is written along it.
int CNetCDFFile::DefineDimension(const char* name, std::size_t length) {
  int dimension = -1;
  Check(m_library.nc_def_dim(m_iFile, name, length, &dimension), "nc_def_dim", name);
  return dimension;
}

// The ids go from slowest to fastest varying, which fixes the order in which Put expects the
// values.
int CNetCDFFile::DefineVariable(const char* name, ENetCDFType type, std::initializer_list<int> dimensions) {
  int variable = -1;
  Check(m_library.nc_def_var(m_iFile, name, type, static_cast<int>(dimensions.size()), dimensions.begin(), &variable),
        "nc_def_var", name);
  // The library refuses filters on variable-length types: texts stay
  // uncompressed.
  if (type != NETCDF_STRING) {
    Check(m_library.nc_def_var_deflate(m_iFile, variable, kShuffle, kDeflate, kDeflateLevel), "nc_def_var_deflate",
          name);
  }
  return variable;
}

// The list needs one length for each dimension of the variable, because the library reads that
// many from the bare pointer.
void CNetCDFFile::DefineChunks(int variable, std::initializer_list<std::size_t> lengths) {
  Check(m_library.nc_def_var_chunking(m_iFile, variable, kChunked, lengths.begin()), "nc_def_var_chunking",
        VariableName(variable));
  // Without a cache a chunk is not held back for later writes, so blocks should cover whole
  // chunks; a chunk written in parts may have to be read and unpacked again.
  Check(m_library.nc_set_var_chunk_cache(m_iFile, variable, 0, kNoCacheSlots, kNoCachePreemption),
        "nc_set_var_chunk_cache", VariableName(variable));
}

void CNetCDFFile::PutAttribute(int variable, const char* name, const std::string& text) {
  const char* values[] = {text.c_str()};
  Check(m_library.nc_put_att_string(m_iFile, variable, name, 1, values), "nc_put_att_string", name);
}

void CNetCDFFile::PutAttribute(int variable, const char* name, std::int32_t value) {
  Check(m_library.nc_put_att_int(m_iFile, variable, name, NETCDF_INT, 1, &value), "nc_put_att_int", name);
}

void CNetCDFFile::PutAttribute(int variable, const char* name, std::uint64_t value) {
  // std::uint64_t may be unsigned long, a type distinct from the one the library takes, so the
  // value is copied and not its pointer cast.
  const unsigned long long values[] = {value};
  Check(m_library.nc_put_att_ulonglong(m_iFile, variable, name, NETCDF_UINT64, 1, values), "nc_put_att_ulonglong",
        name);
}

void CNetCDFFile::PutAttribute(int variable, const char* name, double value) {
  Check(m_library.nc_put_att_double(m_iFile, variable, name, NETCDF_DOUBLE, 1, &value), "nc_put_att_double", name);
}

void CNetCDFFile::PutAttribute(int variable, const char* name, float value) {
  Check(m_library.nc_put_att_float(m_iFile, variable, name, NETCDF_FLOAT, 1, &value), "nc_put_att_float", name);
}

void CNetCDFFile::EndDefinitions() { Check(m_library.nc_enddef(m_iFile), "nc_enddef", "file"); }

// No count goes to the library: it writes the whole variable, so the vector must hold the product
// of the dimension lengths, 12 for 2 by 6. This holds for each Put. An empty vector is skipped, as
// its data pointer may be null.
void CNetCDFFile::Put(int variable, const std::vector<std::string>& values) {
  if (values.empty()) {
    return;
  }
  // These pointers lead into the caller's strings, which outlive the call.
  std::vector<const char*> texts;
  texts.reserve(values.size());
  for (const std::string& value : values) {
    texts.push_back(value.c_str());
  }
  Check(m_library.nc_put_var_string(m_iFile, variable, texts.data()), "nc_put_var_string", VariableName(variable));
}

void CNetCDFFile::Put(int variable, const std::vector<std::int32_t>& values) {
  if (!values.empty()) {
    Check(m_library.nc_put_var_int(m_iFile, variable, values.data()), "nc_put_var_int", VariableName(variable));
  }
}

void CNetCDFFile::Put(int variable, const std::vector<std::uint8_t>& values) {
  if (!values.empty()) {
    Check(m_library.nc_put_var_uchar(m_iFile, variable, values.data()), "nc_put_var_uchar", VariableName(variable));
  }
}

void CNetCDFFile::Put(int variable, const std::vector<std::int64_t>& values) {
  if (!values.empty()) {
    static_assert(sizeof(long long) == sizeof(std::int64_t));
    Check(m_library.nc_put_var_longlong(m_iFile, variable, reinterpret_cast<const long long*>(values.data())),
          "nc_put_var_longlong", VariableName(variable));
  }
}

void CNetCDFFile::Put(int variable, const std::vector<float>& values) {
  if (!values.empty()) {
    Check(m_library.nc_put_var_float(m_iFile, variable, values.data()), "nc_put_var_float", VariableName(variable));
  }
}

void CNetCDFFile::Put(int variable, const std::vector<double>& values) {
  if (!values.empty()) {
    Check(m_library.nc_put_var_double(m_iFile, variable, values.data()), "nc_put_var_double", VariableName(variable));
  }
}

// Both lists need one entry per dimension. Start {1, 0} with count {1, 6} writes six values to row
// 1, read from values without gaps.
void CNetCDFFile::PutBlock(int variable, std::initializer_list<std::size_t> start,
                           std::initializer_list<std::size_t> count, const float* values) {
  Check(m_library.nc_put_vara_float(m_iFile, variable, start.begin(), count.begin(), values), "nc_put_vara_float",
        VariableName(variable));
}

void CNetCDFFile::PutBlock(int variable, std::initializer_list<std::size_t> start,
                           std::initializer_list<std::size_t> count, const std::uint8_t* values) {
  Check(m_library.nc_put_vara_uchar(m_iFile, variable, start.begin(), count.begin(), values), "nc_put_vara_uchar",
        VariableName(variable));
}

void CNetCDFFile::Close(std::ostream& out) {
  platform::SNetCDFMemory memory{};
  const int status = m_library.nc_close_memio(m_iFile, &memory);
  // Only a successful close clears the id; after a failure the destructor still aborts the file.
  if (status == 0) {
    m_iFile = -1;
  }
  // The library leaves the block to the caller. Taking ownership before Check frees it even if
  // Check or the write throws; after a failed close the pointer may be null, which is not freed.
  const std::unique_ptr<void, decltype(&std::free)> owned(memory.memory, &std::free);
  Check(status, "nc_close_memio", "file");
  out.write(static_cast<const char*>(memory.memory), static_cast<std::streamsize>(memory.size));
}

}  // namespace aeolyx_engine_lib
