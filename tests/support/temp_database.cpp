/*
 * Builds a fresh database from the schema file in a temporary program folder and opens it on the
 * shared connection, with default settings and empty draw state, so each test starts alike. The
 * destructor closes the connection and clears the program folder before the temporary folder is
 * removed.
 */
#include "support/temp_database.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/database.h"
#include "data/draw_state.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"

namespace ssq::testing {

void CreateSuppliedDatabase(const std::string& path, const std::string& password) {
  std::ifstream in(KAVMORA_SCHEMA_FILE, std::ios::binary);
  std::stringstream schema;
  schema << in.rdbuf();
  Connection c;
  std::string err;
  if (!c.create(path, password, err) || !c.executeScript(schema.str(), err))
    throw std::runtime_error("cannot create database: " + err);
}

TempDatabase::TempDatabase() {
  std::filesystem::create_directories(folder_ + "/data");
  SetProgramFolder(folder_);
  SetAppSettings(Settings{});
  CreateSuppliedDatabase(path(), Settings{}.dbPassword);
  std::string err;
  if (!Conn().open(path(), Settings{}.dbPassword, err)) throw std::runtime_error(err);
  // MaxKjqh and KjCount are cleared so they match the empty database rather than one opened before
  // it.
  MaxKjqh.clear();
  KjCount = 0;
}

TempDatabase::~TempDatabase() {
  Conn().close();
  SetProgramFolder("");
}

std::string TempDatabase::path() const {
  return folder_ + "/data/ssq.db";
}

void TempDatabase::exec(const std::string& sql) {
  std::string err;
  if (!Conn().executeScript(sql, err)) throw std::runtime_error(err + " in: " + sql);
}

}  // namespace ssq::testing
