#pragma once

#include <QString>

// The main window calls this for a new project: asks where to save the project
// file; the chosen path, always ending in ".uiprj", or "" when cancelled.
QString askProjectSavePath();
