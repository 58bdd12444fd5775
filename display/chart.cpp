#include "display/chart.h"

// The chart view keeps its start-up axes until the series are drawn.
void update_chart(char) {}

void update_yAxis(char) {}
