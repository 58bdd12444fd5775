// The text data file: six header lines and one line per record, every line
// ended by CR LF on every system. Data set 0 is saved; a file loads into data
// set 0 or, for comparison, data set 1.
//
//    #23
// Date: 2024-03-06
// ID= QX-314
// Sample_Rate= 00:01:00
// Total_Records= 9
// Unit: C
//     1  2024-03-05 14:30:00   21.4    415   48.2
//     2  2024-03-05 14:31:00   21.5  E03   48.0
//
// A record line is "%5d  %10s %8s " and three value fields (temperature, CO2,
// humidity), each a blank, the value and a blank; an error value is "E" and its
// code. The reader splits lines into words and recognises the header by
// position only.
#pragma once

#include <string>

class QIODevice;

// Appends one value field: " E03 " for an error, else " %5.1f " (oneDecimal
// 1, temperature and humidity) or " %5.0f " (CO2).
void BuildFileValStr(std::string &out, double value, char oneDecimal);
// Data set 0 as its file holds it, dated today.
std::string buildDataFileText();

// The value of one value word: "E<n>" is 10000 + n, anything else the number
// it starts with (0 when it starts with none).
double GetFileVal(const char *token);

// What a read found: whether the records agree with the declared count.
enum class ReadOutcome { CountMatches, CountDiffers };
// Empties the data set and fills it from the file's lines. The value ranges
// are left to the caller, who folds them over the filled set.
ReadOutcome readDataFile(QIODevice &file, unsigned char set);
