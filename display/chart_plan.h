// What the chart is to show, as the chart view draws it.
#pragma once

struct ChartPlan {
  // Visible ranges of the x axis and of the temperature, CO2 and humidity scales.
  double xMin = 1, xMax = 1000;
  double valueMin[3] = {0, 0, 0};
  double valueMax[3] = {50, 9999, 100};
};
