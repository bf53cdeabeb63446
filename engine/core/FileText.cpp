/*
 * Reads a file in binary mode by seeking to its end for the size, then filling a string in one
 * read.
 */
#include "engine/core/FileText.h"

#include <fstream>

namespace Engine {

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(text.data(), size);
        // A short read counts as failure, whereas an empty file yields an empty string.
        if (in.gcount() != size) return std::nullopt;
    } else if (size < 0) {
        return std::nullopt;
    }
    return text;
}

}  // namespace Engine
