// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the files data/ writes and reads back: the data file's header
// and its error values, and the values of local.ini that data/ reads and
// names beyond those of base/ini_words.h.
// They are part of the files, not texts for people: a translation of the
// program never reaches them, so that a file written on one PC reads the same
// on every other, whatever language either speaks.
#pragma once

// The first word of each of the data file's six header lines, in their
// order. The device type follows its mark in one word ("#23"); the other
// lines give their field after a blank ("ID= QX-314").
inline constexpr const char *FILE_DEVICE_MARK = "#";
inline constexpr const char *FILE_DATE_WORD = "Date:";
inline constexpr const char *FILE_ID_WORD = "ID=";
inline constexpr const char *FILE_SAMPLE_RATE_WORD = "Sample_Rate=";
inline constexpr const char *FILE_TOTAL_RECORDS_WORD = "Total_Records=";
inline constexpr const char *FILE_UNIT_WORD = "Unit:";
inline constexpr const char *FILE_HEADER_WORDS[6] = {FILE_DEVICE_MARK,      FILE_DATE_WORD,          FILE_ID_WORD,
                                                     FILE_SAMPLE_RATE_WORD, FILE_TOTAL_RECORDS_WORD, FILE_UNIT_WORD};

// What an error value is written as, in the data file and in the CSV alike:
// this letter and the logger's code ("E03").
inline constexpr char FILE_ERROR_LETTER = 'E';

// The name suggested for a file of a data set that has no identifier: the
// files of a site are named alike whatever language each PC speaks.
inline constexpr const char *FILE_NAME_WITHOUT_ID = "data";

// The values of local.ini's [Report] that data/ventilation.cpp reads and
// writes, beside the file's other words in base/ini_words.h: Days =
// "Mon-Fri", "Mon,Wed,Sat" or "all" (by weekday, Sunday 0), Hours =
// "08:00-16:00", "22:00-06:00" (an end before the start is the next
// morning's) or "all". Read in any letter case.
inline constexpr const char *INI_WORD_WEEKDAY[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr const char *INI_WORD_ALL = "all";
// [Report] Profile, and ventarium-cli report --profile, by ReportProfile.
inline constexpr const char *INI_WORD_PROFILE[5] = {"school-natural", "school-mechanical", "categories", "guide-values",
                                                    "custom"};
// [General] Date Format takes the orders of base/ini_words.h, and reads any
// other value as this one, which the data file's texts name as well.
inline constexpr const char *INI_WORD_MDY = "M-D-Y";
