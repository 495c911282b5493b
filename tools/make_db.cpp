// Creates the supplied database: an encrypted file holding every table, view and required row.
// Usage: make_db schema.sql output.db [settings.ini]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/db/connection.h"
#include "platform/settings/settings.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_db schema.sql output.db [settings.ini]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream schema;
  schema << in.rdbuf();
  ssq::Settings settings = argc > 3 ? ssq::LoadSettings(argv[3]) : ssq::Settings{};
  std::filesystem::remove(argv[2]);
  ssq::Connection c;
  std::string err;
  if (!c.create(argv[2], settings.dbPassword, err) || !c.executeScript(schema.str(), err)) {
    std::cerr << "make_db: " << err << "\n";
    return 1;
  }
  c.close();
  // Copy the settings beside the database so the program finds them.
  if (argc > 3) {
    auto target = std::filesystem::path(argv[2]).parent_path() / "settings.ini";
    std::filesystem::copy_file(argv[3], target, std::filesystem::copy_options::overwrite_existing);
  }
  return 0;
}
