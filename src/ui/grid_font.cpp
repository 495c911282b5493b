/*
 * Resolves the font name a grid asks for to an installed family, and scales grid column widths to
 * that font. The name itself is used when installed. Otherwise the first installed entry of a
 * condensed or CJK list, chosen by the name, is used, and failing that the application's font.
 * Each name is resolved once and cached. GridPixelsPerTwip compares the font's digit width to half
 * its em to widen columns.
 */
#include "ui/grid_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>

namespace ssq {

namespace {

// Installed stand-ins, best first.
const QStringList kCjkFamilies = {
    "SimSun",           "NSimSun",           "Noto Serif CJK SC",   "AR PL UMing CN",
    "Noto Sans CJK SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Droid Sans Fallback"};
const QStringList kNarrowFamilies = {"Liberation Sans Narrow", "Nimbus Sans Narrow", "Arial Narrow",
                                     "DejaVu Sans Condensed"};

// For example, "宋体" counts through its characters at U+2E80 or above, and "SimHei" through its
// prefix.
bool isCjkName(const QString& name) {
  return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x2E80; }) ||
         name.startsWith("Sim", Qt::CaseInsensitive) || name.startsWith("NSim", Qt::CaseInsensitive);
}

QString installedFrom(const QStringList& families) {
  for (const QString& f : families)
    if (QFontDatabase::hasFamily(f)) return f;
  return {};
}

// The family a grid names, or the one drawn in its place.
QString familyFor(const QString& name) {
  // The cache lives for the whole process, so a font installed after a name's first lookup is not
  // picked up for that name.
  static QHash<QString, QString> resolved;
  auto it = resolved.constFind(name);
  if (it != resolved.constEnd()) return *it;
  QString family = name;
  if (!QFontDatabase::hasFamily(name)) {
    if (name.contains("Narrow", Qt::CaseInsensitive) || name.contains("Condensed", Qt::CaseInsensitive))
      family = installedFrom(kNarrowFamilies);
    else if (isCjkName(name))
      family = installedFrom(kCjkFamilies);
    else
      family.clear();
    // Reached also when no entry of the chosen list is installed.
    if (family.isEmpty()) family = QFontInfo(QApplication::font()).family();
  }
  resolved.insert(name, family);
  return family;
}

}  // namespace

QFont GridFont(const std::string& name, double points, bool bold) {
  QFont f(familyFor(QString::fromStdString(name)));
  // A size of zero or less keeps the family's default size.
  if (points > 0) f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

double GridPixelsPerTwip(const QFont& font) {
  const QFontMetricsF m(font);
  // The average advance of the ten digits.
  const double digit = m.horizontalAdvance(QStringLiteral("0123456789")) / 10;
  const double halfEm = QFontInfo(font).pixelSize() / 2.0;
  // For example, digits 8 pixels wide in a 14-pixel font give 8 / 7 ≈ 1.14 and about 0.076 pixels
  // per twip. Narrower digits still get 1/15, because of the max.
  const double widen = halfEm > 0 ? digit / halfEm : 1;
  return std::max(1.0, widen) / static_cast<double>(kTwipsPerPixel);
}

}  // namespace ssq
