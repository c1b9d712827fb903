#pragma once
// The editor's main window for tests outside the main window's own: it leaves
// the editor settings file beside the test programs alone when it goes, since
// the main window's tests read and write that file at the same time.

#include "mainwindow/mainwindow.h"

#include <QSettings>

class QuietMainWindow : public MainWindow {
public:
    ~QuietMainWindow() override
    {
        delete editorSettings;
        editorSettings = nullptr;
    }
};
