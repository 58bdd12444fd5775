// Display work done on every timer tick after the session step: the cursor
// read-out, the hover labels of the file names and the port status.
#pragma once

void refreshPanel();
