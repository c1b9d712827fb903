#pragma once
// Process-wide state of the main window and design canvas.

// 0 while the interface is English, 1 while it is Chinese.
extern int languageIndex;
// Canvas zoom; design and canvas pixels convert through it.
extern double zoomFactor;

// Column widths of the parameter table, fixed once by the main window and
// restored after every refill.
extern int paraKeyColumnWidth;
extern int paraDataColumnWidth;
