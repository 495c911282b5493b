#pragma once
#include <QFont>
#include <string>

namespace ssq {

// Twips per pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

// The font a grid draws a cell in: the named font when the system has it, otherwise a legible stand-in
// of the same size (a CJK font for a Chinese name, a condensed sans for a narrow one, else the
// application's font).
QFont GridFont(const std::string& name, double points, bool bold = false);

// Pixels per twip for a grid drawn in font. The grids' widths were made for 宋体, whose digits are half
// an em wide (15 twips per pixel at 96 dpi); a font with wider digits widens every column alike.
double GridPixelsPerTwip(const QFont& font);

}  // namespace ssq
