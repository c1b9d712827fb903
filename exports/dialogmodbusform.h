#pragma once
// The generated form of the Modbus command table, for code that reaches its
// table and buttons (dialog.ui->tableWidget ...). Include this header rather
// than the generated one, so that the form is found from every folder.

#include "exports/dialogmodbus.h"
#include "ui_dialogmodbus.h"
