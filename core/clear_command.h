// SPDX-License-Identifier: GPL-3.0-or-later
// The Clear button: both data sets emptied and the chart and table with them.
#pragma once

void cClearCallBack();
