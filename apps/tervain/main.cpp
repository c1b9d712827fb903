/*
 * Starts the editor as Edition::Tervain and returns runEditor's result as the exit code.
 */
#include "mainwindow/editorentry.h"

int main(int argc, char **argv)
{
    return runEditor(argc, argv, Edition::Tervain);
}
