#pragma once
// The generated form of the time-stamp dialog, for code that reads its box
// and its editor (dialog.ui->checkBox_Time ...) from any folder.

#include "resources/dialogtime.h"
#include "ui_dialogtime.h"
