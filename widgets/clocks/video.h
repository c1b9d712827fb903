#pragma once
// The video kind: the one video window of a page (video_0). videoID names a
// file of the project's Video folder; the four digits it begins with are the
// video's number, which the module finds the file by. mode says what
// entering the page does: "SinglePlay" plays the file once and then does
// the eight (writeAddr, writeAddr_value) writes (an address 0xFFFF writes
// nothing), "RepeatPlay" plays it over and over, "Pause", "Continue" and
// "Close" pause, resume, or stop and hide it. progress (0..100) is carried
// into the record. The canvas shows the placeholder picture that names the
// file (the canvas's scratch picture) while videoID is set, else the name.
//
// Line: video_0:parameterAddr,X,Y,W,H,videoID,progress,mode,hiddenSwitch,
//       name,writeAddr0,writeAddr_value0,...,writeAddr7,writeAddr_value7;lock;
// The last value is followed by ";"; the older edition has no lock. The
// texts end at "," or ";". hiddenSwitch has no row and is kept as it is.

#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

constexpr int videoWriteCount = 8;

struct VideoRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF;
    QString videoID;                             // bare file name in Video
    uint32_t progress = 0;                       // 0..100
    QString mode = QStringLiteral("SinglePlay"); // Continue, Pause, Close, SinglePlay, RepeatPlay
    QString hiddenSwitch = QStringLiteral("Disable");
    std::array<uint16_t, videoWriteCount> writeAddr{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::array<uint16_t, videoWriteCount> writeAddr_value{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                          0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};

extern VideoRecord videoEditRecord;
extern const WidgetKind videoKind;
extern const KindKit<VideoRecord> videoKit;

// clang-format off
// 0 while the one slot is free, -1 when a video stands on the page.
inline int video_FreeSlot() { return videoKit.freeSlot(); }
// The page's video below canvas from the new-widget rectangle, showing its
// name, SinglePlay, no file, no writes; nextWriteAddress untouched. 1, or 0
// when the page has its video already.
inline int video_New(QWidget *canvas) { return videoKit.newWidget(canvas); }
inline QString video_ToCfgLine(const VideoRecord &record) { return videoKit.toCfgLine(record); }
// Never fails: a progress above 100 reads 100; the texts as they stand (an
// unknown mode compiles to 0); an empty address or value is 0xFFFF, one
// without "x" 0.
inline VideoRecord video_FromCfgLine(const QString &line) { return videoKit.fromCfgLine(line); }
inline void video_CommitLine(const QString &name, QStringList &lines) { videoKit.commitLine(name, lines); }
// A canvas label below canvas for the line: the placeholder naming videoID
// drawn at W x H (and left in the canvas's scratch picture) while videoID
// is set, else its name; "" when made, else "Error Video index:" and the
// slot (any slot but 0).
inline QString video_Restore(const QString &line, QWidget *canvas) { return videoKit.restore(line, canvas); }
// The 25 rows: name, parameterAddr, X, Y, W, H, videoID (a file of Video),
// progress, mode (the five play modes), then writeAddr0, its value, ...
// writeAddr7, its value.
inline void video_FillParaTable(const VideoRecord &record) { videoKit.fillParaTable(record); }
// clang-format on
// The table into videoEditRecord through the line reader (hiddenSwitch
// kept; a locked video's geometry kept, the page clamp, the label moved),
// then the line committed into lines and the table filled again. The apply
// dispatcher then draws the placeholder of a set videoID at W x H.
void video_FromParaTable(QStandardItemModel &model, QStringList &lines);

// The 49-byte display record of the line: the video number (0xFFFF for a
// videoID without four leading digits), the rectangle turned with the
// screen, the mode's code, progress and the eight pairs; the 45-byte
// parameter block when parameterAddr is set and it fits (else reported).
// Returns 49.
int video_FlashRecord(RecordWriter &out, const QString &line);

// The video's row of DisplayWidget.csv: no variable, parameterAddr, "46".
void video_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
