#pragma once
// The generated form of the project settings dialog, for code that reads or
// fills its fields (dialog.ui->lineEdit_XSIZE ...). Include this header rather
// than the generated one, so that the form is found from every folder.

#include "project/dialogprojectsetting.h"
#include "ui_dialogprojectsetting.h"
