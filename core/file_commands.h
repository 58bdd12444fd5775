// The File menu's Save, Export and Load commands: dialogs, questions, the data file,
// and everything a saved or loaded data set redraws.
#pragma once

// The Save command: data set 0 into a file the user chooses.
void SaveFileCallBack();
// The two Load commands: set 0 for the first file, 1 for the comparison file.
void LoadFileCallBack(int set);
// The Export CSV command: data set 0 into a CSV file the user chooses; when
// data set 0 holds no records, the comparison set instead, so that a file
// loaded only for comparison can be exported too.
void ExportCsvCallBack();
// Reads the file named by dataSets.fileName into the data set and shows it.
void load_file(unsigned char set);
