/*
 * Loads pictures from module resources into atlas slots and draws them as textured quads. A load
 * reads and decodes the resource, cuts it either into square tiles of a plain image or into the
 * frames of a sprite sheet, and adds each piece to CGlTextureAtlas in row order. The column and
 * row counts tell the two kinds apart: they are zero for a plain image, and each kind has its own
 * draw methods. The public draws pass through one of three shared methods, which check the
 * texture, let PrepareDraw set matrix, colour and blending, and end in DrawQuad. They draw into
 * the context current on the calling thread and use its GlDrawState to skip repeated matrix and
 * bind calls.
 */
#include "CGlTexture.h"

#include "GlSceneState.h"
#include "classlib/ResourceAccess.h"
#include "gl/PictureDecoder.h"
#include "resources/ResourceModuleFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Dara {

namespace {

constexpr float RadiansToDegrees = 57.295776F;

bool DeviceReady(const CGlDevice* device) {
    return device != nullptr && device->GetRenderContext() != nullptr &&
           device->GetDeviceContext() != nullptr;
}

// Keeps the texels of even rows and even columns: a buffer of half the size.
std::vector<BYTE> HalveTexels(const std::vector<BYTE>& texels, int width, int height) {
    // The lower bound of 1 keeps a one-texel side from vanishing. An odd side loses its last row
    // or column: 1025 becomes 512.
    const int halfWidth = std::max(1, width / 2);
    const int halfHeight = std::max(1, height / 2);
    std::vector<BYTE> half(static_cast<std::size_t>(halfWidth) * halfHeight * 4);
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            // With a width of 8, target texel (2, 1) has index 1 * 4 + 2 = 6 and is read from
            // index 2 * 8 + 4 = 20.
            std::memcpy(&half[(static_cast<std::size_t>(y) * halfWidth + x) * 4],
                        &texels[(static_cast<std::size_t>(2 * y) * width + 2 * x) * 4], 4);
        }
    }
    return half;
}

} // namespace

// A decoded picture in memory, four bytes a pixel with alpha last, rows from the top without
// padding. It lives only for the length of a load.
struct CGlTexture::Picture {
    int width = 0;
    int height = 0;
    std::vector<BYTE> rgba;

    // The picture's pixels of the square (left, top, width, height) with alpha not 0, into the top left
    // of a zeroed buffer of bufferWidth x bufferHeight.
    std::vector<BYTE> Cut(int left, int top, int cutWidth, int cutHeight, int bufferWidth,
                          int bufferHeight) const {
        std::vector<BYTE> texels(static_cast<std::size_t>(bufferWidth) * bufferHeight * 4, 0);
        // The cut is clamped at the picture's edge and the rest of the buffer stays transparent:
        // cutting 256 columns from 256 on in a picture 300 wide copies 44 and leaves 212 clear.
        const int right = std::min(left + cutWidth, width);
        const int bottom = std::min(top + cutHeight, height);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const BYTE* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                // Skipped pixels keep the buffer's zeros, so the hidden colour of a fully
                // transparent pixel never reaches the texture.
                if (pixel[3] != 0) {
                    std::memcpy(&texels[(static_cast<std::size_t>(y - top) * bufferWidth + (x - left)) * 4],
                                pixel, 4);
                }
            }
        }
        return texels;
    }
};

CGlTexture::~CGlTexture() {
    ReleaseTexture();
}

// The angle is in radians, and the centre is measured from the draw position, not from the
// screen's corner. ReleaseTexture resets all three, and a load calls it, so set the rotation after
// loading.
void CGlTexture::SetRotation(float cx, float cy, float angle) {
    m_centreX = cx;
    m_centreY = cy;
    m_angle = angle;
}

// Both tests are needed: a picture that could not be decoded still sets m_loaded but leaves no
// slots.
bool CGlTexture::IsNull() const {
    return m_loaded == 0 || m_slots.empty();
}

// Hands each slot back to the atlas before forgetting it. The zeroed column and row counts also
// return the object to the plain image kind, which LoadImageTiles depends on. The mirror flag is
// left as it was.
bool CGlTexture::ReleaseTexture() {
    for (CGlTextureAtlas::Slot& slot : m_slots) {
        CGlTextureAtlas::Remove(slot);
    }
    m_slots.clear();
    m_width = m_height = 0;
    m_columns = m_rows = 0;
    m_angle = m_centreX = m_centreY = 0;
    m_loaded = 0;
    return true;
}

void CGlTexture::AbandonTextures() {
    // A page is only deleted while its own group's context is current, so giving the places back is safe.
    ReleaseTexture();
}

bool CGlTexture::LoadImageResource(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type,
                                   int format) {
    // Quality level 0 asks for the half-size form of the tiles.
    return LoadImageTiles(device, module, name, type, format, GetQualityLevel() == 0);
}

bool CGlTexture::LoadSheetResource(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type,
                                   int format, int columns, int rows) {
    return LoadSpriteSheet(device, module, name, type, format, columns, rows, GetQualityLevel() == 0);
}

// On false, bytes and length are left unchanged. A resource of zero length counts as a failure.
bool CGlTexture::LoadResourceBytes(HINSTANCE module, LPCWSTR name, LPCWSTR type,
                                   std::unique_ptr<BYTE[]>& bytes, DWORD& length) {
    HRSRC resource = FindResource(module, name, type);
    if (resource == nullptr) {
        return false;
    }
    const DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (size == 0 || data == nullptr) {
        return false;
    }
    // Resource memory belongs to the module and is not to be written, while the unscrambling works
    // in place, so it gets a copy of its own.
    bytes = std::make_unique<BYTE[]>(size);
    std::memcpy(bytes.get(), data, size);
    length = size;
    UnscrambleResource(bytes.get(), length);
    return true;
}

// The length goes through a std::size_t because UnscramblePicture takes it by reference and may
// change it; the decoder must then see the new length.
bool CGlTexture::UnscrambleResource(BYTE* bytes, DWORD& length) {
    std::size_t size = length;
    const bool unscrambled = orvanta::resources::UnscramblePicture(bytes, size);
    length = static_cast<DWORD>(size);
    return unscrambled;
}

// The result is at least 2: 1 gives 2, 100 gives 128, and 1024 stays 1024. Above 1024 the size is
// returned as it is, so 1025 stays 1025. Loading and drawing must both use this method, or the
// texture coordinates would no longer match the padding.
int CGlTexture::NextPowerOfTwo(int n) {
    if (n > 1024) {
        return n;
    }
    int power = 2;
    while (power < n) {
        power *= 2;
    }
    return power;
}

// False means that the resource could not be read. If only the decoding fails, the result is true
// with an empty picture of size 0 x 0, and the load then ends with no slots, which IsNull reports.
bool CGlTexture::ReadPicture(HINSTANCE module, LPCWSTR name, LPCWSTR type, int format, Picture& picture) {
    std::unique_ptr<BYTE[]> bytes;
    DWORD length = 0;
    if (!LoadResourceBytes(module, name, type, bytes, length)) {
        return false;
    }
    orvanta::gl::DecodedPicture decoded;
    if (orvanta::gl::DecodePicture(bytes.get(), length, format, decoded)) {
        picture.width = decoded.width;
        picture.height = decoded.height;
        picture.rgba = std::move(decoded.rgba);
        // Without a usable alpha channel each pixel is made opaque; otherwise Cut would drop the
        // pixels whose alpha byte happens to be 0.
        if (!decoded.alphaValid) {
            for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
                picture.rgba[i] = 255;
            }
        }
    }
    return true;
}

// The order of the calls is the order of m_slots, and the draws work out a tile's or frame's place
// from its index alone.
void CGlTexture::UploadTexture(const std::vector<BYTE>& texels, int width, int height, bool linear) {
    m_slots.push_back(CGlTextureAtlas::Add(texels, width, height, linear));
}

bool CGlTexture::LoadImageTiles(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type, int format,
                                bool low) {
    // A device that is not ready leaves the present picture in place. Past this check the old
    // picture is released first, so a failed read leaves the texture empty.
    if (!DeviceReady(device)) {
        return false;
    }
    ReleaseTexture();
    Picture picture;
    if (!ReadPicture(module, name, type, format, picture)) {
        return false;
    }
    m_width = picture.width;
    m_height = picture.height;
    // Linear filtering needs level 2 and full-size tiles.
    const bool linear = !low && GetQualityLevel() == 2;
    for (int y = 0; y < m_height; y += TileSize) {
        for (int x = 0; x < m_width; x += TileSize) {
            // Tiles at the right and bottom edge are full squares too, padded with clear texels,
            // so DrawTiles can divide by TileSize for each of them.
            const auto tile = picture.Cut(x, y, TileSize, TileSize, TileSize, TileSize);
            if (low) {
                // The half-size tile needs no special case when drawn, because texture coordinates
                // are fractions of the tile.
                UploadTexture(HalveTexels(tile, TileSize, TileSize), TileSize / 2, TileSize / 2, false);
            } else {
                UploadTexture(tile, TileSize, TileSize, linear);
            }
        }
    }
    m_loaded = 1;
    return true;
}

bool CGlTexture::LoadSpriteSheet(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type, int format,
                                 int columns, int rows, bool low) {
    if (!DeviceReady(device) || columns <= 0 || rows <= 0) {
        return false;
    }
    ReleaseTexture();
    Picture picture;
    if (!ReadPicture(module, name, type, format, picture)) {
        return false;
    }
    // When the picture divides evenly, the slot index of a cell is row * columns + column, which
    // is the frame number the draws take. With 400 x 120 in 4 columns and 2 rows, frames are 100 x
    // 60 and the second row starts at frame 4.
    const int frameWidth = picture.width / columns;
    const int frameHeight = picture.height / rows;
    // A picture narrower than its columns or lower than its rows would cut cells of no size forever.
    if (!picture.rgba.empty() && (frameWidth == 0 || frameHeight == 0)) {
        return false;
    }
    m_width = picture.width;
    m_height = picture.height;
    // Non-zero counts mark this texture as a sheet: CanDrawImage now refuses it and CanDrawFrame
    // accepts it.
    m_columns = static_cast<unsigned>(columns);
    m_rows = static_cast<unsigned>(rows);
    // Each frame sits in the top left of a padded texture: 100 x 60 goes into 128 x 64.
    const int textureWidth = NextPowerOfTwo(frameWidth);
    const int textureHeight = NextPowerOfTwo(frameHeight);
    const bool linear = !low && GetQualityLevel() == 2;
    // The size tests stop a zero step from looping without end.
    for (int y = 0; frameHeight > 0 && y < m_height; y += frameHeight) {
        for (int x = 0; frameWidth > 0 && x < m_width; x += frameWidth) {
            const auto frame = picture.Cut(x, y, frameWidth, frameHeight, textureWidth, textureHeight);
            if (low) {
                UploadTexture(HalveTexels(frame, textureWidth, textureHeight), std::max(1, textureWidth / 2),
                              std::max(1, textureHeight / 2), false);
            } else {
                UploadTexture(frame, textureWidth, textureHeight, linear);
            }
        }
    }
    m_loaded = 1;
    return true;
}

// Gives 0 for a plain image, which has no columns, and so avoids dividing by zero.
int CGlTexture::FrameWidth() const {
    return m_columns == 0 ? 0 : m_width / static_cast<int>(m_columns);
}

int CGlTexture::FrameHeight() const {
    return m_rows == 0 ? 0 : m_height / static_cast<int>(m_rows);
}

// Accepts plain images only. It also guarantees at least one slot, hence a positive m_width, which
// DrawTiles divides by indirectly.
bool CGlTexture::CanDrawImage(CGlDevice* device) const {
    return !IsNull() && device != nullptr && device->GetRenderContext() != nullptr && m_columns == 0 &&
           m_rows == 0;
}

// Accepts sheets only. AllFrames passes only where the caller can handle it; other frame numbers
// must index an existing slot, since the draws use them unchecked.
bool CGlTexture::CanDrawFrame(CGlDevice* device, int frame, bool allowAll) const {
    if (IsNull() || device == nullptr || device->GetRenderContext() == nullptr || m_columns == 0 ||
        m_rows == 0) {
        return false;
    }
    return (allowAll && frame == AllFrames) ||
           (frame >= 0 && static_cast<std::size_t>(frame) < m_slots.size());
}

// Turns the point about the centre, then moves it to the draw position. For a quarter turn about
// (50, 50), the corner (0, 0) has dx = dy = -50 and lands at (100, 0). With y pointing down, a
// positive angle therefore turns clockwise on the screen.
void CGlTexture::Placement::Vertex(float vx, float vy) const {
    if (!turned) {
        glVertex2f(x + vx, y + vy);
        return;
    }
    const float dx = vx - centreX;
    const float dy = vy - centreY;
    glVertex2f(x + centreX + cosine * dx - sine * dy, y + centreY + sine * dx + cosine * dy);
}

// Position and rotation go into the Placement and are applied to each vertex, not to the matrix.
// The matrix can then stay at identity from draw to draw, so quads of one texture can share a
// batch.
CGlTexture::Placement CGlTexture::PrepareDraw(GlDrawState* state, int x, int y, DWORD tint, bool glow) const {
    // Without a state nothing is known about the matrix, so it is loaded each time.
    if (state == nullptr || !state->modelViewIdentity) {
        glLoadIdentity();
        if (state != nullptr) {
            state->modelViewIdentity = true;
        }
    }
    Placement placement;
    placement.x = static_cast<float>(x);
    placement.y = static_cast<float>(y);
    // Very small angles count as none, which spares the usual upright draw the trigonometry.
    if (std::fabs(m_angle) > 0.00001F) {
        // The turn as the fixed-function pipeline would build it from degrees.
        const double radians = static_cast<double>(m_angle * RadiansToDegrees) * (std::numbers::pi / 180.0);
        placement.turned = true;
        placement.centreX = m_centreX;
        placement.centreY = m_centreY;
        placement.cosine = static_cast<float>(std::cos(radians));
        placement.sine = static_cast<float>(std::sin(radians));
    }
    float alpha = static_cast<float>(tint >> 24) / 255.0F;
    const BYTE global = GetGlobalDrawAlpha();
    // The global alpha scales the tint's own: 128 in both gives about 0.5 * 0.5 = 0.25.
    if (global != 255) {
        alpha *= static_cast<float>(global) / 255.0F;
    }
    glColor4f(static_cast<float>((tint >> 16) & 0xFF) / 255.0F,
              static_cast<float>((tint >> 8) & 0xFF) / 255.0F, static_cast<float>(tint & 0xFF) / 255.0F,
              alpha);
    // Glow adds the picture to what lies beneath, but only at quality level 2; at lower levels a
    // glow draw blends like any other. The && binds tighter than the ?:, so both conditions
    // together choose GL_ONE.
    glBlendFunc(GL_SRC_ALPHA, glow && GetQualityLevel() == 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    return placement;
}

// Skips the bind when the state already records this name. That holds only as long as other code
// that binds textures invalidates the state.
void CGlTexture::BindTexture(GlDrawState* state, GLuint name) const {
    if (state != nullptr && state->boundTexture == name) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    if (state != nullptr) {
        state->boundTexture = name;
    }
}

void CGlTexture::DrawQuad(GlDrawState* state, const CGlTextureAtlas::Slot& slot, const Placement& placement,
                          float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                          float v1) const {
    BindTexture(state, slot.name);
    // The incoming coordinates run from 0 to 1 within the slot and are mapped to its part of the
    // atlas page: offset 0.25 and scale 0.125 turn 0.5 into 0.3125.
    u0 = slot.offsetU + u0 * slot.scaleU;
    u1 = slot.offsetU + u1 * slot.scaleU;
    v0 = slot.offsetV + v0 * slot.scaleV;
    v1 = slot.offsetV + v1 * slot.scaleV;
    // Swapping after the mapping flips the quad's picture while staying inside its slot. The
    // corners themselves keep their places.
    if (m_mirror != 0) {
        std::swap(u0, u1);
    }
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    placement.Vertex(x0, y0);
    glTexCoord2f(u1, v0);
    placement.Vertex(x1, y0);
    glTexCoord2f(u1, v1);
    placement.Vertex(x1, y1);
    glTexCoord2f(u0, v1);
    placement.Vertex(x0, y1);
    glEnd();
}

// Draws the source rectangle stretched to w x h, as one quad for each tile it touches. Slots come
// in row order, so pieceX and pieceY can lay the pieces out one after another. The source should
// lie within the picture's width, because a row counts as finished only when its pieces fill w.
void CGlTexture::DrawTiles(GlDrawState* state, const Placement& placement, int w, int h, int sx, int sy,
                           int sw, int sh) const {
    if (sw <= 0 || sh <= 0) {
        return;
    }
    // Rounds up, so a picture one pixel wider than TileSize has two columns, as the loading loop
    // made them.
    const int tileColumns = (m_width + TileSize - 1) / TileSize;
    const float scaleX = static_cast<float>(w) / static_cast<float>(sw);
    const float scaleY = static_cast<float>(h) / static_cast<float>(sh);
    float pieceX = 0;
    float pieceY = 0;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const int tileLeft = static_cast<int>(i % tileColumns) * TileSize;
        const int tileTop = static_cast<int>(i / tileColumns) * TileSize;
        // The overlap of source and tile in picture pixels; tiles without any are skipped and do
        // not move the piece position.
        const int left = std::max(sx, tileLeft);
        const int top = std::max(sy, tileTop);
        const int right = std::min(sx + sw, tileLeft + TileSize);
        const int bottom = std::min(sy + sh, tileTop + TileSize);
        if (right <= left || bottom <= top) {
            continue;
        }
        const float pieceWidth = static_cast<float>(right - left) * scaleX;
        const float pieceHeight = static_cast<float>(bottom - top) * scaleY;
        // Mirroring also reverses the order of the pieces: with w 300, a first piece 256 wide goes
        // to 44 instead of 0. DrawQuad then flips the picture inside each piece, and the two
        // together mirror the whole.
        const float destinationX = m_mirror != 0 ? static_cast<float>(w) - pieceX - pieceWidth : pieceX;
        DrawQuad(state, m_slots[i], placement, destinationX, pieceY, destinationX + pieceWidth,
                 pieceY + pieceHeight, static_cast<float>(left - tileLeft) / TileSize,
                 static_cast<float>(top - tileTop) / TileSize,
                 static_cast<float>(right - tileLeft) / TileSize,
                 static_cast<float>(bottom - tileTop) / TileSize);
        pieceX += pieceWidth;
        // Half a pixel of tolerance absorbs the rounding of the summed float widths, so the next
        // row starts where it should.
        if (pieceX >= static_cast<float>(w) - 0.5F) {
            pieceX = 0;
            pieceY += pieceHeight;
        }
    }
}

void CGlTexture::DrawSheetFrame(GlDrawState* state, const Placement& placement, int frame, int w, int h,
                                int sx, int sy, int sw, int sh) const {
    // Coordinates are fractions of the padded texture, not of the frame: for a frame 100 wide in a
    // texture of 128, the right edge is 100 / 128 = 0.78125.
    const auto textureWidth = static_cast<float>(NextPowerOfTwo(FrameWidth()));
    const auto textureHeight = static_cast<float>(NextPowerOfTwo(FrameHeight()));
    DrawQuad(state, m_slots[static_cast<std::size_t>(frame)], placement, 0, 0, static_cast<float>(w),
             static_cast<float>(h), static_cast<float>(sx) / textureWidth,
             static_cast<float>(sy) / textureHeight, static_cast<float>(sx + sw) / textureWidth,
             static_cast<float>(sy + sh) / textureHeight);
}

// Draws at the original size by showing the whole padded texture at its padded size, so one texel
// of a full-size load covers one pixel. The clear padding adds nothing to the screen.
void CGlTexture::DrawSheetFrameAt(GlDrawState* state, const Placement& placement, int frame) const {
    const auto textureWidth = static_cast<float>(NextPowerOfTwo(FrameWidth()));
    const auto textureHeight = static_cast<float>(NextPowerOfTwo(FrameHeight()));
    if (frame != AllFrames) {
        DrawQuad(state, m_slots[static_cast<std::size_t>(frame)], placement, 0, 0, textureWidth,
                 textureHeight, 0, 0, 1, 1);
        return;
    }
    // Puts the sheet back together by stepping in frame sizes, not texture sizes. With frames 100
    // wide in textures of 128, the second starts at 100 and the first one's 28 clear columns
    // merely overlap it.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const auto left = static_cast<float>(FrameWidth() * static_cast<int>(i % m_columns));
        const auto top = static_cast<float>(FrameHeight() * static_cast<int>(i / m_columns));
        DrawQuad(state, m_slots[i], placement, left, top, left + textureWidth, top + textureHeight, 0, 0, 1,
                 1);
    }
}

// The device is only checked; the drawing goes to the current context, so the state is taken from
// there. PrepareDraw runs while the arguments are evaluated, before the first quad. True means the
// draw was allowed, even if the source rectangle is empty.
bool CGlTexture::DrawImageWith(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                               DWORD tint, bool glow) {
    if (!CanDrawImage(device)) {
        return false;
    }
    GlDrawState* state = CGlDevice::CurrentDrawState();
    DrawTiles(state, PrepareDraw(state, x, y, tint, glow), w, h, sx, sy, sw, sh);
    return true;
}

bool CGlTexture::DrawFrameWith(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                               DWORD tint, bool glow, int frame) {
    // AllFrames is refused here, because a source rectangle applies to a single frame and
    // DrawSheetFrame indexes m_slots directly.
    if (!CanDrawFrame(device, frame, false)) {
        return false;
    }
    GlDrawState* state = CGlDevice::CurrentDrawState();
    DrawSheetFrame(state, PrepareDraw(state, x, y, tint, glow), frame, w, h, sx, sy, sw, sh);
    return true;
}

bool CGlTexture::DrawFrameAtWith(CGlDevice* device, int x, int y, DWORD tint, bool glow, int frame) {
    // AllFrames is allowed here, as DrawSheetFrameAt has a branch for it.
    if (!CanDrawFrame(device, frame, true)) {
        return false;
    }
    GlDrawState* state = CGlDevice::CurrentDrawState();
    DrawSheetFrameAt(state, PrepareDraw(state, x, y, tint, glow), frame);
    return true;
}

namespace {

constexpr DWORD White = 0xFFFFFFFF;

// Packs the alpha above a white tint, so only the opacity changes: 128 gives 0x80FFFFFF.
DWORD Faded(BYTE alpha) {
    return static_cast<DWORD>(alpha) << 24 | 0xFFFFFF;
}

} // namespace

bool CGlTexture::DrawImage(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    return DrawImageWith(device, x, y, w, h, sx, sy, sw, sh, White, false);
}

bool CGlTexture::DrawImageTinted(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw,
                                 int sh, DWORD tint) {
    return DrawImageWith(device, x, y, w, h, sx, sy, sw, sh, tint, false);
}

bool CGlTexture::DrawImageFaded(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                                BYTE alpha) {
    return DrawImageWith(device, x, y, w, h, sx, sy, sw, sh, Faded(alpha), false);
}

bool CGlTexture::DrawImageGlow(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw,
                               int sh) {
    return DrawImageWith(device, x, y, w, h, sx, sy, sw, sh, White, true);
}

bool CGlTexture::DrawImageGlowFaded(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw,
                                    int sh, BYTE alpha) {
    return DrawImageWith(device, x, y, w, h, sx, sy, sw, sh, Faded(alpha), true);
}

// Source and target are both the whole picture, so nothing is scaled. On an empty texture the
// sizes are 0 and the check in DrawImageWith returns false.
bool CGlTexture::DrawImageAt(CGlDevice* device, int x, int y) {
    return DrawImageWith(device, x, y, m_width, m_height, 0, 0, m_width, m_height, White, false);
}

// The source takes the target's width and height, so a part is copied without scaling; sx and sy
// choose where it starts.
bool CGlTexture::DrawImagePart(CGlDevice* device, int x, int y, int w, int h, int sx, int sy) {
    return DrawImageWith(device, x, y, w, h, sx, sy, w, h, White, false);
}

bool CGlTexture::DrawImageTintedAt(CGlDevice* device, int x, int y, DWORD tint) {
    return DrawImageWith(device, x, y, m_width, m_height, 0, 0, m_width, m_height, tint, false);
}

bool CGlTexture::DrawImageFadedAt(CGlDevice* device, int x, int y, BYTE alpha) {
    return DrawImageWith(device, x, y, m_width, m_height, 0, 0, m_width, m_height, Faded(alpha), false);
}

bool CGlTexture::DrawImagePartFaded(CGlDevice* device, int x, int y, int w, int h, int sx, int sy,
                                    BYTE alpha) {
    return DrawImageWith(device, x, y, w, h, sx, sy, w, h, Faded(alpha), false);
}

bool CGlTexture::DrawImageGlowAt(CGlDevice* device, int x, int y) {
    return DrawImageWith(device, x, y, m_width, m_height, 0, 0, m_width, m_height, White, true);
}

// The source rectangle is in pixels of the frame, counted from its own top left, not from that of
// the sheet.
bool CGlTexture::DrawFrame(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                           DWORD tint, int frame) {
    return DrawFrameWith(device, x, y, w, h, sx, sy, sw, sh, tint, false, frame);
}

bool CGlTexture::DrawFrameGlow(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                               DWORD tint, int frame) {
    return DrawFrameWith(device, x, y, w, h, sx, sy, sw, sh, tint, true, frame);
}

bool CGlTexture::DrawFrameUntinted(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw,
                                   int sh, int frame) {
    return DrawFrameWith(device, x, y, w, h, sx, sy, sw, sh, White, false, frame);
}

bool CGlTexture::DrawFrameGlowUntinted(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw,
                                       int sh, int frame) {
    return DrawFrameWith(device, x, y, w, h, sx, sy, sw, sh, White, true, frame);
}

// This and the other draws that take only a position accept AllFrames, which paints the whole
// sheet with its top left at (x, y).
bool CGlTexture::DrawFrameAt(CGlDevice* device, int x, int y, DWORD tint, int frame) {
    return DrawFrameAtWith(device, x, y, tint, false, frame);
}

bool CGlTexture::DrawFrameAtUntinted(CGlDevice* device, int x, int y, int frame) {
    return DrawFrameAtWith(device, x, y, White, false, frame);
}

bool CGlTexture::DrawFrameAtFaded(CGlDevice* device, int x, int y, BYTE alpha, int frame) {
    return DrawFrameAtWith(device, x, y, Faded(alpha), false, frame);
}

bool CGlTexture::DrawFrameGlowAt(CGlDevice* device, int x, int y, DWORD tint, int frame) {
    return DrawFrameAtWith(device, x, y, tint, true, frame);
}

bool CGlTexture::DrawFrameGlowAtUntinted(CGlDevice* device, int x, int y, int frame) {
    return DrawFrameAtWith(device, x, y, White, true, frame);
}

bool CGlTexture::DrawFrameGlowAtFaded(CGlDevice* device, int x, int y, BYTE alpha, int frame) {
    return DrawFrameAtWith(device, x, y, Faded(alpha), true, frame);
}

} // namespace Dara
