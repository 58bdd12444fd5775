// How the three series and the CO2 comfort bands are named and coloured
// wherever they appear: chart, legend, axes, cursor read-out, record table,
// statistics and CSV. Beneath every folder, so that whichever shows a series
// reads the same name and colour without reaching into another.
#pragma once

// The series names: legend labels, name texts on the chart, cursor read-out,
// and the headings built from them.
inline constexpr const char *wTemperature = "Air Temp.";
inline constexpr const char *wTemperature2 = "CO2";
inline constexpr const char *wHumidity = "Humidity";
inline constexpr const char *wTempC = "Temp.(C)";
inline constexpr const char *wTempF = "Temp.(F)";
// The names by channel: temperature, CO2, humidity.
inline constexpr const char *wSeriesName[3] = {wTemperature, wTemperature2, wHumidity};

// Plot colours, [data set][channel: temperature, CO2, humidity], 0xRRGGBB.
// The legend wears them, and each axis the colour of the data set 0 series it
// carries.
inline constexpr int arrPlotColor[2][3] = {{0x800000, 0x808000, 0x0000FF}, {0xFF00FF, 0xFFFF00, 0x000080}};

// The CO2 comfort bands, from the lowest: good, moderate, poor, bad; light
// green, yellow, orange and red, 0xRRGGBB, drawn translucent. Good below the
// first threshold, moderate below the second, poor below the third, bad from
// the third up (ppm, ascending); local.ini may move the thresholds.
constexpr int CO2_BAND_COUNT = 4;
inline constexpr int co2BandColour[CO2_BAND_COUNT] = {0x90EE90, 0xFFFF66, 0xFFA500, 0xFF4040};
inline constexpr int co2BandDefaultThreshold[CO2_BAND_COUNT - 1] = {1000, 1400, 2000};
