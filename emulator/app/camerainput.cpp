/*
 * Counts and opens cameras through a pair of functions that can be replaced and start out as Qt's.
 * newCameraInput returns an adapter that forwards to one QCamera. Installing another layer affects
 * later calls only; inputs already made stay as they are.
 */
#include "emulator/app/camerainput.h"

#include <QCamera>
#include <QCameraInfo>

namespace {

class QtCameraInput : public CameraInput {
public:
    // The QCamera is a child of this object and is deleted with it.
    QtCameraInput(const QCameraInfo &info, QObject *parent) : CameraInput(parent), camera(new QCamera(info, this)) {}

    void setSurface(QAbstractVideoSurface *surface) override { camera->setViewfinder(surface); }
    void start() override { camera->start(); }
    void stop() override { camera->stop(); }

private:
    QCamera *camera;
};

int qtCameraCount()
{
    return QCameraInfo::availableCameras().size();
}

CameraInput *qtCameraInput(QObject *parent)
{
    const QList<QCameraInfo> cameras = QCameraInfo::availableCameras();
    return cameras.isEmpty() ? nullptr : new QtCameraInput(cameras.first(), parent);
}

CameraLayer layerInForce{qtCameraCount, qtCameraInput};

} // namespace

void setCameraLayer(const CameraLayer &layer)
{
    // Each half falls back separately, so a layer may replace count and keep Qt's make.
    layerInForce.count = layer.count ? layer.count : qtCameraCount;
    layerInForce.make = layer.make ? layer.make : qtCameraInput;
}

int availableCameraCount()
{
    return layerInForce.count();
}

CameraInput *newCameraInput(QObject *parent)
{
    return layerInForce.make(parent);
}
