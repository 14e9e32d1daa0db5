#pragma once
// The netCDF-C library, loaded when the first NetCDF file is written rather
// than linked, so that the program starts and every other export works on a
// machine without it. Only the calls the NetCDF export makes are looked up.
// Files are made in the library's memory and written out by the caller: a
// write the disk refuses inside the library would leave a file it can
// neither close nor abort, and its exit handler would then crash the
// process.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The bytes of a file made in memory, as the library hands them over
// (NC_memio); the memory is then the caller's, to free with std::free.
struct SNetCDFMemory {
  std::size_t size;
  void* memory;
  int flags;
};

struct SNetCDFFunctions {
  int (*nc_create_mem)(const char* path, int mode, std::size_t initialSize, int* ncid);
  int (*nc_def_dim)(int ncid, const char* name, std::size_t length, int* dimid);
  int (*nc_def_var)(int ncid, const char* name, int type, int ndims, const int* dimids, int* varid);
  int (*nc_def_var_deflate)(int ncid, int varid, int shuffle, int deflate, int level);
  int (*nc_def_var_chunking)(int ncid, int varid, int storage, const std::size_t* chunkLengths);
  int (*nc_set_var_chunk_cache)(int ncid, int varid, std::size_t size, std::size_t slots, float preemption);
  int (*nc_enddef)(int ncid);
  int (*nc_close_memio)(int ncid, SNetCDFMemory* memory);
  int (*nc_abort)(int ncid);
  int (*nc_put_att_string)(int ncid, int varid, const char* name, std::size_t length, const char** values);
  int (*nc_put_att_int)(int ncid, int varid, const char* name, int type, std::size_t length, const int* values);
  int (*nc_put_att_ulonglong)(int ncid, int varid, const char* name, int type, std::size_t length,
                              const unsigned long long* values);
  int (*nc_put_att_double)(int ncid, int varid, const char* name, int type, std::size_t length,
                           const double* values);
  int (*nc_put_att_float)(int ncid, int varid, const char* name, int type, std::size_t length, const float* values);
  int (*nc_put_var_string)(int ncid, int varid, const char** values);
  int (*nc_put_var_int)(int ncid, int varid, const int* values);
  int (*nc_put_var_uchar)(int ncid, int varid, const unsigned char* values);
  int (*nc_put_var_longlong)(int ncid, int varid, const long long* values);
  int (*nc_put_var_float)(int ncid, int varid, const float* values);
  int (*nc_put_var_double)(int ncid, int varid, const double* values);
  int (*nc_put_vara_float)(int ncid, int varid, const std::size_t* start, const std::size_t* count,
                           const float* values);
  int (*nc_put_vara_uchar)(int ncid, int varid, const std::size_t* start, const std::size_t* count,
                           const unsigned char* values);
  const char* (*nc_strerror)(int status);
};

// The functions of the first library of the names that loads and has every
// call; it stays loaded for the life of the process. Null when none does.
// Safe to call from several threads.
const SNetCDFFunctions* LoadNetCDFLibrary();
// The library file names tried, in order (the system's netCDF-C by
// default). Tests and packaging may name others.
void SetNetCDFLibraryNames(std::vector<std::string> names);
std::vector<std::string> GetNetCDFLibraryNames();

}  // namespace platform
