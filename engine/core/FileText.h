#pragma once
// Reads a whole file into memory in one go: parsing from a string is several times faster than
// parsing from a stream a character at a time.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// The file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace Engine
