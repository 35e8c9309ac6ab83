// Number-list files: one number a line, GBK on disk (CR LF or LF).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The file's lines without their line ends (a last empty line is not one);
// nullopt when the file does not exist or cannot be read.
std::optional<std::vector<std::u16string>> ReadNumberFile(const std::filesystem::path& file);

}  // namespace core
