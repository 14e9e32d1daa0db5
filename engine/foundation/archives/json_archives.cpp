#include "engine/foundation/archives/json_archives.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/error/en.h>
#include <rapidjson/istreamwrapper.h>
#include <rapidjson/reader.h>

#include "engine/foundation/texts/ascii_digit.h"

namespace utilities {

namespace {

// Exponents are read up to this size; a larger one changes nothing above.
constexpr std::int64_t kExponentCap = 1'000'000;

// Whether a well-formed number that is out of the range of doubles is so
// by being too small (it is then zero) rather than too large: the decimal
// exponent of its first significant digit is negative.
bool IsBelowOne(std::string_view token) {
  std::size_t i = token.front() == '-' ? 1 : 0;
  const std::size_t integer = i;
  while (i < token.size() && IsDigit(token[i])) {
    ++i;
  }
  const auto integerDigits = static_cast<std::int64_t>(i - integer);
  std::optional<std::int64_t> first;
  for (std::size_t k = integer; k < i && !first; ++k) {
    if (token[k] != '0') {
      first = integerDigits - 1 - static_cast<std::int64_t>(k - integer);
    }
  }
  if (i < token.size() && token[i] == '.') {
    const std::size_t fraction = ++i;
    while (i < token.size() && IsDigit(token[i])) {
      ++i;
    }
    for (std::size_t k = fraction; k < i && !first; ++k) {
      if (token[k] != '0') {
        first = -static_cast<std::int64_t>(k - fraction + 1);
      }
    }
  }
  if (!first) {
    return true;
  }
  std::int64_t exponent = 0;
  if (i < token.size()) {
    ++i;
    const bool negative = i < token.size() && token[i] == '-';
    for (; i < token.size(); ++i) {
      if (IsDigit(token[i])) {
        exponent = std::min<std::int64_t>(exponent * 10 + (token[i] - '0'), kExponentCap);
      }
    }
    exponent = negative ? -exponent : exponent;
  }
  return *first + exponent < 0;
}

// Whether the token (well formed, as the parser passed it) is a number
// without fraction or exponent.
bool IsIntegerToken(std::string_view token) {
  return token.find_first_not_of("-0123456789") == std::string_view::npos;
}

// The number token converted by std::from_chars into the document.
bool AddNumber(RAPIDJSON_NAMESPACE::Document& document, std::string_view token) {
  const char* first = token.data();
  const char* last = first + token.size();
  if (IsIntegerToken(token)) {
    const auto whole = [](std::from_chars_result result, const char* end) {
      return result.ec == std::errc() && result.ptr == end;
    };
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    if (token.front() == '-' && whole(std::from_chars(first, last, signedValue), last)) {
      return document.Int64(signedValue);
    }
    if (token.front() != '-' && whole(std::from_chars(first, last, unsignedValue), last)) {
      return document.Uint64(unsignedValue);
    }
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range && IsBelowOne(token)) {
    value = token.front() == '-' ? -0.0 : 0.0;
  } else if (error != std::errc() || end != last) {
    throw cereal::Exception("A number of the JSON text is out of range: " + std::string(token.substr(0, 40)));
  }
  return document.Double(value);
}

// The parser's events, handed to the document as they come, except that a
// number (which the parser keeps as its text) is converted here.
class CNumberConvertingHandler {
 public:
  using Ch = char;
  explicit CNumberConvertingHandler(RAPIDJSON_NAMESPACE::Document& document) : m_document(document) {}

  bool Null() { return m_document.Null(); }
  bool Bool(bool value) { return m_document.Bool(value); }
  // The parser hands every number over as its text; these are not called.
  bool Int(int value) { return m_document.Int(value); }
  bool Uint(unsigned value) { return m_document.Uint(value); }
  bool Int64(std::int64_t value) { return m_document.Int64(value); }
  bool Uint64(std::uint64_t value) { return m_document.Uint64(value); }
  bool Double(double value) { return m_document.Double(value); }
  bool RawNumber(const Ch* text, RAPIDJSON_NAMESPACE::SizeType length, bool) {
    return AddNumber(m_document, std::string_view(text, length));
  }
  bool String(const Ch* text, RAPIDJSON_NAMESPACE::SizeType length, bool copy) {
    return m_document.String(text, length, copy);
  }
  bool StartObject() { return m_document.StartObject(); }
  bool Key(const Ch* text, RAPIDJSON_NAMESPACE::SizeType length, bool copy) {
    return m_document.Key(text, length, copy);
  }
  bool EndObject(RAPIDJSON_NAMESPACE::SizeType count) { return m_document.EndObject(count); }
  bool StartArray() { return m_document.StartArray(); }
  bool EndArray(RAPIDJSON_NAMESPACE::SizeType count) { return m_document.EndArray(count); }

 private:
  RAPIDJSON_NAMESPACE::Document& m_document;
};

constexpr unsigned kParseFlags = RAPIDJSON_NAMESPACE::kParseNumbersAsStringsFlag |
                                 RAPIDJSON_NAMESPACE::kParseNanAndInfFlag |
                                 RAPIDJSON_NAMESPACE::kParseIterativeFlag;

// The archive keeps its document and its stack of open objects private;
// the explicit instantiations below may name them and define the friends
// that reach them.
auto& ArchiveDocument(cereal::JSONInputArchive& ar);
auto& ArchiveStack(cereal::JSONInputArchive& ar);

template <auto Member>
struct SDocumentAccess {
  friend auto& ArchiveDocument(cereal::JSONInputArchive& ar) { return ar.*Member; }
};
template <auto Member>
struct SStackAccess {
  friend auto& ArchiveStack(cereal::JSONInputArchive& ar) { return ar.*Member; }
};

template struct SDocumentAccess<&cereal::JSONInputArchive::itsDocument>;
template struct SStackAccess<&cereal::JSONInputArchive::itsIteratorStack>;

// The archive reads the document from its start, as if it had parsed it.
void Adopt(cereal::JSONInputArchive& ar, RAPIDJSON_NAMESPACE::Document& document) {
  RAPIDJSON_NAMESPACE::Document& own = ArchiveDocument(ar);
  own.Swap(document);
  auto& stack = ArchiveStack(ar);
  stack.clear();
  const RAPIDJSON_NAMESPACE::Document& read = own;
  if (read.IsArray()) {
    stack.emplace_back(read.Begin(), read.End());
  } else {
    stack.emplace_back(read.MemberBegin(), read.MemberEnd());
  }
}

}  // namespace

SJSONDocument::SJSONDocument(std::istream& stream) {
  RAPIDJSON_NAMESPACE::IStreamWrapper input(stream);
  RAPIDJSON_NAMESPACE::Reader reader;
  const auto parse = [&reader, &input](RAPIDJSON_NAMESPACE::Document& document) {
    CNumberConvertingHandler handler(document);
    return !reader.Parse<kParseFlags>(input, handler).IsError();
  };
  m_document.Populate(parse);
  if (reader.HasParseError()) {
    // The parser's error, of the kind the archive gives for it.
    const std::string text = "The JSON text is damaged at byte " + std::to_string(reader.GetErrorOffset()) + ": " +
                             RAPIDJSON_NAMESPACE::GetParseError_En(reader.GetParseErrorCode());
    throw cereal::RapidJSONException(text.c_str());
  }
}

CJSONInputArchive::CJSONInputArchive(std::istream& stream, bool skipNullMembers)
    : SJSONDocument(stream), cereal::JSONInputArchive(m_emptyText), m_bSkipNullMembers(skipNullMembers) {
  Adopt(*this, m_document);
}

}  // namespace utilities
