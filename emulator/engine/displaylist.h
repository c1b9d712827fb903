#pragma once
// The page's display list: every display widget started at page entry (its
// snapshot taken, its kind's set-up handler called), or drawn alone when the
// page is rendered for the slide strip. Work thread only.
//
// The list is held whole in displayListBuffer until the next page entry (the
// second pass and the refreshes read it again). A page without a display
// part loads only its vice list. Codes without a row are stepped over; what
// page entry does with a kind's records is its row's (handlers.h): a table
// the page holds once first, by its first record; then, record by record,
// the row's page entry alone, or the snapshots, the set-up and the counter;
// then the second pass when a row wants it.

#include <QString>
#include <cstdint>

void enterPageWidgets(uint16_t page);
void showPageDisplayWidgets(uint16_t page);

// The display list of the page into displayListBuffer; false (and the buffer
// left as it is) when the page has no display part.
bool loadDisplayList(uint16_t page);

// Raises the counters a kind's row names (countedPerWalk, countedPerPage).
struct DisplayKind;
void raiseKindCounter(const DisplayKind &kind);

// The media folder's files (plain files, sorted by name without regard to
// case, so the same everywhere) whose base name (before its first ".")
// contains key, case-sensitively: the path of the last one, "" when none
// matches.
QString lastMediaFileContaining(const QString &folder, const QString &key);
