#pragma once
// The compile's work on one page's lines, through the kind registry only:
// the pairing pre-pass, the page's display and touch parts, and its vice
// list. Widget kinds come from kindOfName; what a kind does here is its
// row's KindBuild and its buildFacts, withPairingLink, flashRecord and
// vicePageRecord roles.
//
// A line whose kind lacks a role the step needs is a build error
// "Page" + page index + ": " + name + ": not compiled yet", logged and
// added to compileErrorLog; nothing is appended for it.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Bytes one record may take.
constexpr int recordBufferBytes = 16384;

// The pre-pass of one page: every line of a kind with withPairingLink reset
// to 0xFFFF; then, unless pairingOff, the seven host steps give each host
// that holds display widgets the page's next link (1, 2, ...) and those
// widgets its link (the last host wins). All steps read the reset lines.
QStringList pairPageLines(const QStringList &lines, bool pairingOff);

// The display and touch parts of one page (passes 1 to 9).
struct PageParts {
    QByteArray display;
    QByteArray touch;
};
PageParts buildPageParts(int pageIndex, const QStringList &lines);

// The page's vice records in line order.
QByteArray buildViceList(int pageIndex, const QStringList &lines);
