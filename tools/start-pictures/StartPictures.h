#pragma once
// The pictures of the program's start: the splash (476) and the pictures of the start-up
// progress window (1029 setting up, 22106 tides, 22103 routes and waypoints). The program
// finds them as "Start<number>.png" beside itself (see outside/setupkit/InitialisingSoftware.h).
#include <QImage>

inline constexpr int kStartPictureNumbers[] = {476, 1029, 22106, 22103};

// A null image for any other number.
QImage DrawStartPicture(int number);
