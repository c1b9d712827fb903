#pragma once
// A line edit that shows a short unit ("k") inside its right end; typed text
// stops before the unit.

#include <QLineEdit>

class QPushButton;

class UnitQLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UnitQLineEdit(QWidget *parent = nullptr);
    ~UnitQLineEdit() override;

    QString unit() const;
    // An empty text, or the unit already shown, changes nothing.
    void setUnit(const QString &unit);

    QPushButton *unitButton;
};
