#pragma once
// Forward declarations of the archive types, so that headers can declare
// save/load without pulling the archive library in.

namespace cereal {
class BinaryOutputArchive;
class BinaryInputArchive;
class XMLOutputArchive;
class XMLInputArchive;
class JSONOutputArchive;
class JSONInputArchive;
}  // namespace cereal
