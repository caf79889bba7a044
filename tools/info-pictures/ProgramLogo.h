#pragma once
// The program's logo, the picture at the left of a printed chart's title block (bitmap 350):
// a compass rose over a wave in the program's navy and sea colours, on white.
#include <QImage>

inline constexpr int kProgramLogoWidth = 240;
inline constexpr int kProgramLogoHeight = 160;

QImage DrawProgramLogo();
