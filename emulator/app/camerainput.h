#pragma once
// The computer's cameras behind one small interface: how many there are,
// and an input from the first of them that shows its frames on a surface.
// Tests install a layer of their own (none, or a camera that delivers what
// they present). The default is Qt's camera list and camera. GUI thread only.

#include <QObject>

class QAbstractVideoSurface;

class CameraInput : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The surface its frames are presented on (not owned).
    virtual void setSurface(QAbstractVideoSurface *surface) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

struct CameraLayer {
    int (*count)() = nullptr;
    // An input from the first camera, owned by parent.
    CameraInput *(*make)(QObject *parent) = nullptr;
};
// Installs layer; a null member restores that part of Qt's.
void setCameraLayer(const CameraLayer &layer);
int availableCameraCount();
// Null when there is no camera.
CameraInput *newCameraInput(QObject *parent);
