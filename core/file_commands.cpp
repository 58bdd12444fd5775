#include "core/file_commands.h"

// Still to be wired to the dialogs.
void SaveFileCallBack() {}
void LoadFileCallBack(int) {}
void load_file(unsigned char) {}
