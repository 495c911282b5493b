#pragma once
// A fresh supplied database in a temporary program folder, opened on the shared connection.
#include <string>

#include "platform/desktop/recording_desktop.h"
#include "support/temp_folder.h"

namespace ssq::testing {

class TempDatabase {
 public:
  TempDatabase();
  ~TempDatabase();
  const std::string& folder() const { return folder_; }
  std::string path() const;
  // Runs SQL on the shared connection; throws on failure.
  void exec(const std::string& sql);

 private:
  TempFolder tmp_;
  std::string folder_ = tmp_.path().string();
};

// Creates the supplied database file at path with the given password.
void CreateSuppliedDatabase(const std::string& path, const std::string& password);

}  // namespace ssq::testing
