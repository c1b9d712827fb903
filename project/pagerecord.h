#pragma once
// The page record: attributes of one page, and its "Page:" line in the page
// file. The page list entry owns number, picture, colour and name; the line
// owns the neighbours, return values, slide options and report flag, and its
// copies of picture, colour and name are only logged by the readers.

#include <QString>
#include <cstdint>

struct PageRecord {
    int32_t pageEntryNumber = 0; // -1 when the entry's prefix has no digit
    int32_t X = 0;
    int32_t Y = 0;
    int32_t W = 0;
    int32_t H = 0;
    int32_t slideAreaTopY = 0;
    int32_t slideAreaBottomY = 0;
    uint16_t leftPage_returnValue = 0;
    uint16_t rightPage_returnValue = 0;
    uint16_t topPage_returnValue = 0;
    uint16_t bottomPage_returnValue = 0;
    QString leftPage;
    QString rightPage;
    QString topPage;
    QString bottomPage;
    QString pageImageName;
    QString pageColorText;
    QString pageName;
    QString slideEffect;  // "Enable" or "Disable"
    QString reportToHost; // "Enable" or "Disable"
};

// Sets X, Y, the band, the return values, the neighbours and both switches
// ("Disable") of currentPageRecord; number, size, background and name stay.
void resetPageRecord();

// The "Page:" line of a record (of currentPageRecord without argument).
// Separators that would shift the following fields on reload are dropped.
QString pageRecordToPageLine(const PageRecord &record);
QString pageRecordToPageLine();

// The page-file loader's reader: neighbours, return values, switches and band
// into currentPageRecord, all other fields kept; logs picture, colour and
// name only when not empty.
void pageRecordFromPageLine(const QString &line);
// The compile's reader: the same scan into a fresh record; always logs all three.
PageRecord parsePageLine(const QString &line);

// Names the user enters for a page (its name, picture, neighbours) end up in
// fields split at ";", "," and ":" and in one line of a file; such texts are
// refused where they are typed. True when the text is safe to store.
bool isSafeRecordName(const QString &text);
// The text without ";" and line breaks (and "," when the field also ends at
// ","): what the writers store of a field that slipped past the check.
QString withoutRecordSeparators(const QString &text, bool commaSplits);
// The message shown when a name is refused.
QString unsafeRecordNameMessage();
