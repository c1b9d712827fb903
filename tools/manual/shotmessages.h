#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>

// The offscreen platform says at each shown window that it keeps no size
// hints; that says nothing about the pictures, so the build's output goes
// without it. Every other message goes out as before.
inline void quietOffscreenMessages()
{
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
            if (previous) previous(type, context, message);
            else std::fprintf(stderr, "%s\n", qPrintable(message));
        });
}
