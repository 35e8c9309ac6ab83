// The data folders of a bench program that runs the pages: ini/ and
// database/ beside its bin/ folder, made afresh with the delivered database,
// and removed again when the object goes.
#pragma once

#include <filesystem>

namespace bench_support {

class ProgramDataFolders {
 public:
  ProgramDataFolders();
  ~ProgramDataFolders();
  ProgramDataFolders(const ProgramDataFolders&) = delete;
  ProgramDataFolders& operator=(const ProgramDataFolders&) = delete;

 private:
  void Remove() const;
  std::filesystem::path root_;
};

}  // namespace bench_support
