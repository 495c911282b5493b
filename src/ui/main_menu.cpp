/*
 * Describes the main window's menu bar as data. MainMenuTable returns the drop-down menus in
 * display order, each with its items' control names, captions, hidden flags and actions, followed
 * by a top-level item that acts by itself. frmMain builds its menus from this table and also
 * searches a fresh copy by name in trigger, so control names are the keys both sides share.
 * Actions are closures over frmMain&, made inline or by helpers that open a window, show a tip or
 * do nothing.
 */
#include "ui/main_menu.h"

#include <QUrl>
#include <QUrlQuery>

#include "common/open_links.h"
#include "data/startup.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "ui/bet_cost_calculator_window.h"
#include "ui/blue_surround_window.h"
#include "ui/cold_hot_window.h"
#include "ui/combination_calculator_window.h"
#include "ui/consecutive_chart_window.h"
#include "ui/edge_code_window.h"
#include "ui/follow_window.h"
#include "ui/formula_stats_window.h"
#include "ui/history_comparator_window.h"
#include "ui/history_window.h"
#include "ui/kill_recommendation_window.h"
#include "ui/learn_records_window.h"
#include "ui/learn_settings_window.h"
#include "ui/main_window.h"
#include "ui/position_stats_windows.h"
#include "ui/red_surround_window.h"
#include "ui/sales_window.h"
#include "ui/segment_chart_window.h"
#include "ui/tail_chart_window.h"
#include "ui/tail_rowcol_window.h"
#include "ui/trend_chart_window.h"
#include "ui/user_formula_window.h"
#include "ui/window_registry.h"

namespace ssq {

namespace {

// The pointer is captured as is, so text must outlive the action; each call here passes a string
// literal.
MenuAction tip(const char* text) {
  return [text](frmMain&) { ShowTip(text); };
}

// A non-empty action that does nothing, so the item still gets a menu entry. An empty MenuAction
// would be skipped by frmMain::buildMenus.
MenuAction nothing() {
  return [](frmMain&) {};
}

// Opens W through openWindow<W> and ignores the main window it is given.
template <class W>
MenuAction open() {
  return [](frmMain&) { openWindow<W>(); };
}

}  // namespace

void OpenBuyTicketPage() {
  OpenSettingsLink(AppSettings().buyUrl, "购买彩票", kBuyUrlKey);
}

// Returns an empty string when no home page is configured. Otherwise s=vornk is appended to any
// query the home page already has: a query x=1 becomes x=1&s=vornk.
QString SiteAddressWithKey() {
  QString home = QString::fromStdString(AppSettings().homeUrl);
  if (home.isEmpty()) return {};
  QUrl url(home);
  QUrlQuery query(url);
  query.addQueryItem("s", "vornk");
  url.setQuery(query);
  return url.toString();
}

std::vector<MenuSpec> MainMenuTable() {
  std::vector<MenuSpec> t;
  // The three update entries call frmMain's own handlers, which refuse to start while another
  // update is running.
  t.push_back({"m_update",
               "数据管理",
               {{"m_u", "更新开奖数据", false, [](frmMain& w) { w.m_u_Click(); }},
                {"up_jc", "更新奖池信息", false, [](frmMain& w) { w.up_jc_Click(); }},
                {"up_cq", "更新出球顺序", false, [](frmMain& w) { w.up_cq_Click(); }},
                {"m_hostory", "历史开奖数据", false, open<frmHistory>()}}});
  // Settings and records open modal over the main window. 学习记录 is hidden but still has an action,
  // so frmMain connects it, and menuItem and trigger can find it.
  t.push_back({"m_study",
               " 智能学习",
               {{"m_rs", "学习设置", false, [](frmMain& w) { openModal<frmXUEXI>(&w); }},
                {"m_xuexi", "开始学习", false, [](frmMain& w) { w.m_xuexi_Click(); }},
                {"m_sr", "学习记录", true, [](frmMain& w) { openModal<frmxxjl>(&w); }}}});
  // Hidden entries with a tip action are still built, only not shown.
  t.push_back({"m_zst",
               " 走势图",
               {{"m_zst_cg", "常规走势图", false, open<frmZST>()},
                {"m_zst_hmd", "号码段走势", false, open<frmWeizhi1107568>()},
                {"m_wszst", "尾数走势图", false, open<frmWeiShu>()},
                {"m_lhzst", "连号走势图", false, open<frmLHzst>()},
                {"m_chonghaozst", "重号走势图", true, tip("未开放")},
                {"m_wshlt", "尾数行列图", false, open<frmWeiHangLie>()},
                {"m_bianmaHanglie", "边码行列图", true, tip("未开放")},
                {"m_sale", "在线销售表", false, open<frmSale>()}}});
  // 下期号码查询器 is hidden and its action does nothing.
  t.push_back({"m_tool",
               " 分析工具",
               {{"m_lsbj", "历史号码比较器", false, open<frmLSBJ>()},
                {"m_zdtxd", "自助式寻找胆码", false, open<ZDY_XDM>()},
                {"m_xqhmcx", "下期号码查询器", true, nothing()},
                {"m_plzh", "排列组合计算器", false, open<frmMtoN>()},
                {"m_danfujs", "胆拖|复式计算器", false, open<frmDFjishuan>()}}});
  t.push_back({"m_cgtj",
               " 常规统计",
               {{"m_redJG", "红球组合间隔统计", false, open<frmJianGe>()},
                {"m_redhezhi", "红球组合和值统计", false, open<frmHeZhi>()},
                {"m_redLengRe", "红球分期冷热统计", false, open<frmLengRe>()},
                {"m_redBm", "红球边码统计分析", false, open<frmBianMa>()},
                {"hong_haomagenshui", "红球号码跟随统计", false, open<frmHongHaomaGens>()}}});
  t.push_back({"m_danmashama",
               " 胆码|杀码",
               {{"m_danzhu", "智能围红", false, open<frm18MaWeiHong>()},
                {"m_znweilan", "智能围蓝", false, open<frmWeiLan>()},
                {"m_shamatujian", "杀码推荐", false, open<frmSHAMA>()},
                {"m_sdsh", "公式胆杀", false, open<frmShaHao>()}}});
  // Both entries only show a tip.
  t.push_back({"m_quanming",
               "  全民参与",
               {{"m_ts", "全民投票杀号", false, tip("该功能暂不开放！")},
                {"m_zd", "全民投票找胆", false, tip("该功能暂不开放！")}}});
  t.push_back({"m_about",
               " 关于软件",
               {{"m_lxwm", "联系我们", false,
                 [](frmMain&) { OpenSettingsLink(AppSettings().contactUrl, "联系我们", kContactUrlKey); }},
                {"m_guanfang", "官方网站", false,
                 [](frmMain&) { OpenSettingsLink(AppSettings().homeUrl, "官方网站", kHomeUrlKey); }},
                {"m_help", "软件帮助", false, [](frmMain&) { OpenHelpFile(); }},
                {"m_updatesoft", "更新软件", false, [](frmMain&) { RunUpdater(true); }}}});
  // The final entry is a top-level item without a drop-down. Its caption is the configured home
  // page, or 官方网站 when none is set, read once each time the table is built.
  QString site = QString::fromStdString(AppSettings().homeUrl);
  t.push_back({"m_guangfang", site.isEmpty() ? QStringLiteral("官方网站") : site, {}, [](frmMain&) {
                 // The home page is read again at click time, with the key added.
                 // SiteAddressWithKey gives an empty string when no home page is set.
                 OpenSettingsLink(SiteAddressWithKey().toStdString(), "官方网站", kHomeUrlKey);
               }});
  return t;
}

}  // namespace ssq
