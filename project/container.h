#pragma once
// The protected form of project and page files: a 16-byte header with a
// keyed CRC-32, then the UTF-8 text rotated left by four bits.

#include <QStringList>
#include <cstdint>

enum ContainerCheck {
    ContainerPlain = 0, // not a container (or unreadable): read as plain text
    ContainerGood = 1,  // checksum right under the key
    ContainerBad = 2,   // carries the tag but fails the check: damaged or another key
};

// Builds the container bytes of text under key (exposed for tests and the compile).
QByteArray buildProjectContainer(const QString &text, uint32_t key, uint32_t *checksum = nullptr);
// Writes text as a container keyed by supplierKey; logs "Save crc: 0x........" on success.
// Returns a FileWriteResult.
int writeProjectContainer(const QString &text, const QString &fileName);
int checkProjectContainer(uint32_t key, const QString &fileName);
// The same of a file's bytes.
int checkProjectContainerBytes(uint32_t key, const QByteArray &bytes);
// The lines of a container file; the checksum is not verified here (callers
// check first). Each step goes to the log unless logged is false.
QStringList readProjectContainer(const QString &fileName, bool logged = true);
// The same of a file's bytes.
QStringList readProjectContainerBytes(const QByteArray &bytes, bool logged = true);
