#pragma once
// The page design history on disk: Plugin/PageNNNN.cfb1 .. Plugin/PageNNNN.cfb50
// of the open project (projectDir).

#include <QString>

constexpr int maxPageSnapshots = 50;

// Path of snapshot n of a page.
QString pageSnapshotPath(int page, int n);
// The highest n (1..50) whose snapshot of the page exists, gaps included; 0 for none.
int lastPageSnapshotNumber(int page);
// Deletes the page snapshot files of the open project, and nothing else.
void deletePageSnapshots();
