/*
 * These tests write pictures with WritePng into a temporary folder made for the test and check
 * what is on disk afterwards. One decodes the file with libpng's simplified reader and compares it
 * pixel by pixel with the source. The other makes writing fail in several ways and checks that an
 * existing file and the folder's contents are unchanged.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_size_limit_test_helper.h"
#include "platform/files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PngFile : public ::testing::Test {
 protected:
  void SetUp() override { m_folder = CreateUniqueTempFolder("aeolyte_png"); }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(m_folder, error);
  }

  // A 5 x 3 picture of distinct colours, with padding after each row.
  static std::vector<std::uint8_t> Picture() {
    // A row takes 24 bytes: 5 pixels of 4 bytes and 4 bytes of padding. The padding keeps the
    // value 0xEE, so a writer that ignored the row length would shift later rows and fail the
    // comparison.
    std::vector<std::uint8_t> bytes(3 * 24, 0xEE);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        std::uint8_t* p = bytes.data() + y * 24 + x * 4;
        p[0] = static_cast<std::uint8_t>(10 * x);       // blue
        p[1] = static_cast<std::uint8_t>(50 + 40 * y);  // green
        p[2] = static_cast<std::uint8_t>(200 - x - y);  // red
        p[3] = 0xFF;
      }
    }
    return bytes;
  }

  // The file's pixels as red, green and blue bytes, read back by libpng.
  static std::vector<std::uint8_t> ReadRgb(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
      return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, here 5 * 3 = 15 bytes each and 45 in all.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
      return {};
    }
    // The sizes are set on success alone. After a failed read the caller's zeros remain, and its
    // size assertions stop the test before it indexes the empty vector.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
  }

  std::string m_folder;
};

TEST_F(PngFile, ThePicturesPixelsReadBackUnchanged) {
  const std::vector<std::uint8_t> picture = Picture();
  const std::string path = m_folder + "plot.png";
  ASSERT_TRUE(WritePng(path, {picture.data(), 24, 5, 3}));
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> rgb = ReadRgb(path, width, height);
  ASSERT_EQ(width, 5);
  ASSERT_EQ(height, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // The two buffers have different layouts: for x = 4, y = 2 the decoded pixel starts at (2 *
      // 5 + 4) * 3 = 42 and the source pixel at 2 * 24 + 4 * 4 = 64.
      const std::uint8_t* p = rgb.data() + (y * 5 + x) * 3;
      const std::uint8_t* q = picture.data() + y * 24 + x * 4;
      EXPECT_EQ(p[0], q[2]) << x << "," << y;
      EXPECT_EQ(p[1], q[1]) << x << "," << y;
      EXPECT_EQ(p[2], q[0]) << x << "," << y;
    }
  }
}

TEST_F(PngFile, ATargetThatCannotBeWrittenIsReportedAndLeftAlone) {
  const std::vector<std::uint8_t> picture = Picture();
  fs::create_directory(m_folder + "folder.png");
  const std::string existing = m_folder + "old.png";
  std::ofstream(existing) << "old";
  struct SCase {
    std::string path;
    SRgb32Pixels pixels;
  };
  // The cases are a parent folder that does not exist, a target that is itself a folder, and a
  // width of 0, which WritePng rejects before it opens a replacement.
  const std::vector<SCase> cases{
      {m_folder + "missing/plot.png", {picture.data(), 24, 5, 3}},
      {m_folder + "folder.png", {picture.data(), 24, 5, 3}},
      {existing, {picture.data(), 24, 0, 3}},
  };
  for (const SCase& c : cases) {
    EXPECT_FALSE(WritePng(c.path, c.pixels)) << c.path;
  }
  // A disk that fills up half way through: the old file stays whole.
  std::vector<std::uint8_t> noise(400 * 400 * 4);
  for (std::size_t i = 0; i < noise.size(); ++i) {
    // Scattered byte values compress poorly, so the encoded picture outgrows the 4096-byte limit
    // below; a plain one could fit.
    noise[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  }
  {
    const testing::CFileSizeLimit limit(4096);
    EXPECT_FALSE(WritePng(existing, {noise.data(), 1600, 400, 400}));
  }
  std::ifstream stream(existing);
  std::string text;
  stream >> text;
  EXPECT_EQ(text, "old");
  // The two entries are folder.png and old.png, so a leftover temporary file would raise the
  // count.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace platform
