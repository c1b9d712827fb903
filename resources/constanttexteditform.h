#pragma once
// The generated form of the static text editor, for code that reads its
// table and buttons (editor.ui->tableWidget ...) from any folder.

#include "resources/constanttextedit.h"
#include "ui_constanttextedit.h"
