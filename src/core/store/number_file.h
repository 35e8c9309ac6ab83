// Number-list files: one number a line (CR LF or LF), GBK on disk as the
// program writes them; a file edited elsewhere and saved as UTF-8 or UTF-16
// with a byte-order mark is read in that encoding.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The file's lines without their line ends (a last empty line is not one);
// nullopt when the file does not exist or cannot be read.
std::optional<std::vector<std::u16string>> ReadNumberFile(const std::filesystem::path& file);

// The numbers a sent row stands for: its own `sendlist` text when it went to
// one number, else the lines of the number-list file `sendlist` names;
// nullopt when that file is missing or unreadable.
std::optional<std::vector<std::u16string>> SentRowNumbers(int listCount, const std::u16string& sendList);

}  // namespace core
