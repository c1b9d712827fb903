#pragma once

#include <QString>

// Asks where to save a new project file, starting in the open project's
// folder (with none open, in lastProjectFolder): the chosen
// path, always ending in ".uiprj" (added when the name has no suffix), or ""
// when cancelled or when the name has another suffix.
QString askProjectSavePath();
