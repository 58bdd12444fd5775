// The program's own settings record, filled from local.ini at start-up.
#pragma once

constexpr unsigned char DATE_FORMAT_MDY = 0;
constexpr unsigned char DATE_FORMAT_DMY = 1;
constexpr unsigned char DATE_FORMAT_YMD = 2;

struct LocalSettings {
  char retrievePath[260];
  char savePath[260];
  unsigned char dateFormat; // order of day, month and year in every date text
};

extern LocalSettings sLocal;
