#pragma once
// The interface language, which every label table and message of the editor
// reads. The main window switches it; everything below reads it.

// 0 while the interface is English, 1 while it is Chinese.
extern int languageIndex;
