#pragma once
#include <string>

namespace ssq {

// The folder of the running executable, without a trailing separator.
std::string ProgramFolder();
// Tests point it elsewhere.
void SetProgramFolder(const std::string& folder);

}  // namespace ssq
