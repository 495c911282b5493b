#pragma once
// The documents and addresses the menus open, and why one cannot be opened.
#include <string>

namespace ssq {

// Opens an address of the [links] settings for the menu item named item. An empty address is explained,
// naming key and the settings file; one the system cannot open is named with the reason.
void OpenSettingsLink(const std::string& address, const std::string& item, const std::string& key);

// Opens ssqhelp.chm of the program folder; a missing file, or one the system cannot open, is told.
void OpenHelpFile();

}  // namespace ssq
