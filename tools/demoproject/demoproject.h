#pragma once
// The demo project: two pages that use the built widget kinds (text labels,
// a static text, a number, an image-digit number, a slider and buttons),
// written with the editor's own writers of page files, page list, settings
// and static text table. Its font files are drawn from a TrueType font of
// the system with the project's font-bin writer; its pictures are drawn
// here. What it writes does not depend on the time or the machine's
// settings, so that two runs with one font give the same files.

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

// Where the demo's widgets are, for a look at what the panel shows.
namespace demo {
// Page 0: the title, the static text, the number; the button of each page.
constexpr QRect titleRect(0, 40, 800, 48);
constexpr QRect staticRect(80, 120, 640, 32);
constexpr QRect numberRect(320, 210, 80, 32);
constexpr QRect buttonRect(300, 380, 200, 60);
// Page 1: the caption, the slider and the image-digit number.
constexpr QRect sliderCaptionRect(100, 60, 600, 32);
constexpr QRect sliderRect(100, 150, 600, 60);
constexpr QRect digitsRect(352, 250, 96, 48);
// The texts' colours, and the variable the slider sets and both numbers show.
constexpr QRgb demoTextColour = 0xFFFFFFFF;
constexpr QRgb demoStaticColour = 0xFFFFE060;
constexpr QRgb demoNumberColour = 0xFF60E0FF;
constexpr uint16_t demoValueAddress = 0x0100;
} // namespace demo

// The TrueType fonts the demo is drawn with, from the Debian package
// fonts-dejavu-core that tools/setup installs: the monospaced one for the
// font files, the bold one for the texts inside pictures.
QString demoFontFile();
QString demoPictureFontFile();

// The project file's name in its folder.
QString demoProjectFileName();

// Writes the demo into dir (made as needed; files of the same names are
// replaced). The files written are named relative to dir in *written when
// given. Returns an empty text, or what failed.
QString writeDemoProject(const QString &dir, const QString &fontFile = demoFontFile(),
                         const QString &pictureFontFile = demoPictureFontFile(), QStringList *written = nullptr);
