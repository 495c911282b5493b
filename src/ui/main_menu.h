#pragma once
// The main window's menu bar as one ordered table; items whose window is not built yet have no action.
#include <QString>
#include <functional>
#include <vector>

namespace ssq {

class frmMain;
using MenuAction = std::function<void(frmMain&)>;

struct MenuItemSpec {
  QString name;
  QString caption;
  bool hidden = false;
  MenuAction action;
};

struct MenuSpec {
  QString name;
  QString caption;
  std::vector<MenuItemSpec> items;
  MenuAction action;  // a top-level item that acts by itself
};

std::vector<MenuSpec> MainMenuTable();

// The web pages and files the menus and buttons hand to the system.
void OpenBuyTicketPage();
// The home page with the query key s=vornk.
QString SiteAddressWithKey();

}  // namespace ssq
