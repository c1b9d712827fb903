#pragma once
// Main-window tests start, and leave the next test, as on a first run: no
// editor settings file beside the program, the newer edition.

void startEditorAfresh();
