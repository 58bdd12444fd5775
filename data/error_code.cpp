// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/error_code.h"

#include <cmath>
#include <cstdio>

#include "base/fill_text.h"
#include "data/state.h"
#include "data/texts.h"

std::string errorCodeDigits(double value) {
  // The code stays a double: a value read from a file may be far beyond any
  // int, and the largest double has 309 digits.
  const double code = std::trunc(value - VALUE_ERROR_BASE);
  char digits[400];
  if (code < 100)
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(code));
  else
    std::snprintf(digits, sizeof digits, "%.0f", code);
  return digits;
}

std::string errorCodeText(double value) { return fillText(TEXT_ERROR_CODE, errorCodeDigits(value)); }

std::string errorValueTip(double value) {
  if (!isErrorValue(value))
    return {};
  char number[400];
  std::snprintf(number, sizeof number, "%.0f", std::trunc(value - VALUE_ERROR_BASE));
  return fillText(TEXT_ERROR_VALUE_TIP, errorCodeText(value), number);
}
