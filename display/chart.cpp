#include "display/chart.h"

// Still to be drawn.
void update_chart(char) {}
void update_channel(int, char) {}
void update_yAxis(char) {}
void mDataChartCallBack(ChartEvent) {}
void mDataChart_2CallBack() {}
void xAxisTimeRecordsCallBack(int) {}
void cShowChannelCallBack(int, bool) {}
void cCursorCallBack(bool) {}
void cRedrawCallBack() {}
void mRedrawCallBack() {}
void cClearCallBack() {}
void zoomStyleCallBack(int) {}
void cursorReadoutText(int, int, int, char *text, std::size_t size) {
  if (size > 0)
    text[0] = '\0';
}
