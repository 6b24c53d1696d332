// What a device's owner is told about the device: made, lost, reset, and each frame to render.
#pragma once

class CD3DDevice;

class ID3DDeviceSink {
public:
    virtual ~ID3DDeviceSink() = default;

    virtual void OnInitDevice(CD3DDevice* device, int width, int height) = 0;
    virtual void OnLostDevice(CD3DDevice* device, int width, int height) = 0;
    virtual void OnResetDevice(CD3DDevice* device, int width, int height) = 0;
    virtual void OnRenderWindow(CD3DDevice* device, int width, int height) = 0;
};
