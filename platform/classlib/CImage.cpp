/*
 * Loads an image file into a bitmap and draws it on a target device context. The shorter BitBlt
 * and Draw overloads fill in the missing sizes and offsets and pass on to the fullest one, which
 * draws through WithSource. BitBlt copies with a raster operation, while Draw blends by the
 * image's alpha.
 */
#include "CImage.h"

#include "CDC.h"
#include "resources/ResourceRegistry.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <filesystem>
#include <optional>
#include <string_view>

HRESULT CImage::Load(LPCWSTR path) {
    // Comes before the checks, so a failed load does not keep the earlier image.
    Destroy();
    if (path == nullptr) {
        return E_FAIL;
    }
    // The client's path is written with '\' and may differ in case from the file's.
    const std::u16string_view clientPath(path);
    // The current folder is read at each call, so a relative path follows later changes of it.
    const std::optional<std::filesystem::path> file =
        orvanta::resources::ResolvePath(std::filesystem::current_path(), clientPath);
    if (!file) {
        return E_FAIL;
    }
    QImageReader reader(QString::fromStdString(file->string()));
    const QImage image = reader.read();
    if (image.isNull() || !m_bitmap.AttachImage(image)) {
        return E_FAIL;
    }
    return S_OK;
}

int CImage::GetWidth() const {
    return IsNull() ? 0 : m_bitmap.Image()->width();
}
int CImage::GetHeight() const {
    return IsNull() ? 0 : m_bitmap.Image()->height();
}

// Selects the bitmap into a temporary memory context and returns what drawing returns. Without a
// target or an image, drawing is not called and the result is FALSE.
template <typename Drawing> BOOL CImage::WithSource(HDC dc, Drawing drawing) const {
    CDC* target = CDC::FromHandle(dc);
    if (target == nullptr || IsNull()) {
        return FALSE;
    }
    CDC source;
    source.CreateCompatibleDC(target);
    if (source.SelectObject(&m_bitmap) == nullptr) {
        return FALSE;
    }
    return drawing(*target, source);
}

BOOL CImage::BitBlt(HDC dc, int x, int y, DWORD rop) const {
    return BitBlt(dc, x, y, GetWidth(), GetHeight(), 0, 0, rop);
}

BOOL CImage::BitBlt(HDC dc, int x, int y, int width, int height, int srcX, int srcY, DWORD rop) const {
    return WithSource(dc, [&](CDC& target, CDC& source) {
        return target.BitBlt(x, y, width, height, &source, srcX, srcY, rop);
    });
}

BOOL CImage::Draw(HDC dc, int x, int y) const {
    return Draw(dc, x, y, GetWidth(), GetHeight());
}

BOOL CImage::Draw(HDC dc, int x, int y, int width, int height) const {
    return Draw(dc, x, y, width, height, 0, 0, GetWidth(), GetHeight());
}

BOOL CImage::Draw(HDC dc, const RECT& dest) const {
    // The right and bottom edges are exclusive: left 10 and right 110 give a width of 100.
    return Draw(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
}

BOOL CImage::Draw(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight) const {
    return WithSource(dc, [&](CDC& target, CDC& source) {
        // The constant alpha of 255 leaves the pixels' own alpha to decide the blend.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return target.AlphaBlend(x, y, width, height, &source, srcX, srcY, srcWidth, srcHeight, blend);
    });
}

BOOL CImage::CopyTo(CBitmap& target) const {
    if (IsNull()) {
        return FALSE;
    }
    // Done only after the null check, so copying from an empty image leaves the target as it was.
    target.DeleteObject();
    return target.AttachImage(*m_bitmap.Image());
}
