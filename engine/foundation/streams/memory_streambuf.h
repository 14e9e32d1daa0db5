#pragma once
// Stream buffers that put a standard byte stream on top of memory, so that
// an archive can be written into, or read from, a block of bytes without a
// copy through a string stream. Neither touches a file.

#include <ios>
#include <streambuf>
#include <string>

namespace utilities {

// Collects output in a caller's byte string, which must outlive the buffer.
// An empty string first gets 1,000,000 bytes of room; when full, the string
// doubles. At destruction the string is cut to the bytes written (up to the
// write position).
class file_export_streambuf : public std::streambuf {
 public:
  explicit file_export_streambuf(std::string& target);
  file_export_streambuf(const file_export_streambuf&) = delete;
  file_export_streambuf& operator=(const file_export_streambuf&) = delete;
  ~file_export_streambuf() override;

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  // Only the output side moves; positions are kept within the string.
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
  // So that an absolute position (seekp) works as well.
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  // Spans the put area over the whole string, with the write position at `offset`.
  void SetPutArea(std::size_t offset);

  std::string* m_pTarget;
};

// Serves input from a caller's byte range, which must outlive the buffer.
// Positions are kept within the range.
class file_import_streambuf : public std::streambuf {
 public:
  file_import_streambuf(const char* first, const char* end);
  file_import_streambuf(const file_import_streambuf&) = delete;
  file_import_streambuf& operator=(const file_import_streambuf&) = delete;
  ~file_import_streambuf() override;

 protected:
  int_type pbackfail(int_type ch) override;
  std::streamsize showmanyc() override;
  int_type underflow() override;
  int_type uflow() override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
};

}  // namespace utilities
