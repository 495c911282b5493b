#pragma once
// An empty folder of its own under the system's temporary folder, removed with all it holds.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace ssq::testing {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "kavmora") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace ssq::testing
