#pragma once

#include <QPixmap>

// The three pictures of the status bar's activity lamp: 1 plain, 2 a small
// red dot, 3 a large red dot.
namespace ActivityLamp {

constexpr int kPlain = 1;
constexpr int kSmallDot = 2;
constexpr int kLargeDot = 3;

QPixmap Picture(int index);

}  // namespace ActivityLamp
