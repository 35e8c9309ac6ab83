// Whole-file reads and writes for the text classes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base::text {

// The file's bytes, or nullopt when it cannot be opened (missing, no rights).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);
// Replaces the file's content through a temporary file beside it, so a crash
// leaves either the old or the new content. Throws std::runtime_error.
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);
// The same with the content in pieces, written one after the other.
void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::string_view>& pieces);

}  // namespace base::text
