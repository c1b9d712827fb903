#pragma once
// Text files that Windows tools saved again may begin with several UTF-8
// byte-order marks (EF BB BF), each tool adding its own; none of them is text.

#include <QByteArray>

// The bytes after every leading byte-order mark.
QByteArray withoutByteOrderMarks(const QByteArray &bytes);
