#pragma once
// The generated form of the language text editor, for code that reads its
// table and buttons (editor.ui->tableWidget ...) from any folder.

#include "resources/languagetexteditor.h"
#include "ui_languagetexteditor.h"
