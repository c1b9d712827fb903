#pragma once
// A stand-in widget kind for tests of the kind dispatch, installed in one row
// of the registry while alive. Its editing record is a name, a rectangle and a
// lock state; its line is "name:X,Y,W,H,lock;".

#include "widgets/kinds.h"

#include <QString>

struct TestKindRecord {
    QString name;
    int x = 0, y = 0, w = 0, h = 0;
    int lockState = 1;
};

class TestKind {
public:
    // Installs the stand-in functions in the row of that prefix.
    explicit TestKind(const QString &prefix);
    ~TestKind();
    TestKind(const TestKind &) = delete;
    TestKind &operator=(const TestKind &) = delete;

    // The editing record of the stand-in kind (shared by every TestKind).
    static TestKindRecord editRecord;
    static QString lineOf(const TestKindRecord &record);
    // The line of a record with these fields (the others at their defaults).
    static QString lineOf(const QString &name, int x, int y = 0, int w = 0);
    // The line reader: the inverse of lineOf (missing numbers read as 0).
    static TestKindRecord recordOf(const QString &line);

private:
    WidgetKind *row;
    const KindFunctions *previous;
};
