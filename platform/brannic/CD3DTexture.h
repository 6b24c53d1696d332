// A picture on the device: loaded from a compiled-in resource or from a file, drawn into the device's
// back buffer with the picture's own alpha, whole, as a sub-rectangle, or stretched. A picture that is
// missing or does not decode leaves the texture null, and every draw of a null texture does nothing.
#pragma once

#include "classlib/WinTypes.h"

#include <memory>

class CD3DDevice;
class QImage;

class CD3DTexture {
public:
    CD3DTexture();
    ~CD3DTexture();
    CD3DTexture(const CD3DTexture&) = delete;
    CD3DTexture& operator=(const CD3DTexture&) = delete;

    // A resource of the program by name (or MAKEINTRESOURCE number) and type ("PNG"); the instance
    // handle is not needed, every resource is in the program. Replaces what was loaded before.
    bool LoadImageW(CD3DDevice* device, HINSTANCE instance, LPCWSTR resourceName, LPCWSTR resourceType);
    // A file; the path may use '\' and differ in case from the file's (relative to the current folder).
    bool LoadImageW(CD3DDevice* device, LPCWSTR path, int flags);

    // The whole picture at (x, y).
    bool DrawImage(CD3DDevice* device, int x, int y, BYTE alpha = 0xFF) const;
    // The part (srcX, srcY, width, height) at (x, y), unscaled.
    bool DrawImage(CD3DDevice* device, int x, int y, int width, int height, int srcX, int srcY,
                   BYTE alpha = 0xFF) const;
    // The part (srcX, srcY, srcWidth, srcHeight) stretched over (x, y, width, height).
    bool DrawImage(CD3DDevice* device, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                   int srcHeight, BYTE alpha = 0xFF) const;

    int GetWidth() const;
    int GetHeight() const;
    bool IsNull() const;
    // Releases the picture; the texture is null afterwards.
    void Destory();

private:
    // Takes the picture; false for a null one.
    bool Keep(const QImage& image);

    std::unique_ptr<QImage> m_image;
};
