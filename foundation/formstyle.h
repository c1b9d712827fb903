#pragma once
// Style rules every form of the editor carries after its own.
//
// A form that gives a combo box a background of its own (the settings form
// gives each box "background-color: white") makes the style sheet paint the
// current and hovered entries of the drop-down list in that background:
// white text on white. The shared rules give every combo box and its list
// their highlight colours, which win over the box's background there.
//
// The rules go on each form rather than on the application: a style sheet
// on the application stops the point sizes the forms set on a parent (the
// tool bar's 10 pt) from reaching its children.

#include <QString>

class QWidget;

QString sharedFormStyleRules();

// Sets the form's own rules followed by the shared ones.
void setFormStyleSheet(QWidget *form, const QString &formRules);
