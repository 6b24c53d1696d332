// One picture held as OpenGL textures: a single image cut into 128 x 128 tiles (64 x 64 at quality 0),
// or a sprite sheet cut into frames of power-of-two textures, with the draw operations of the scene.
// Pixels of alpha 0, and texels beyond the picture, are zero, so linear filtering bleeds no colour.
#pragma once

#include "CGlDevice.h"
#include "CGlTextureAtlas.h"
#include "classlib/WinTypes.h"

#include <climits>
#include <memory>
#include <vector>

namespace Dara {

class CGlTexture {
public:
    static constexpr int TileSize = 128;
    static constexpr int AllFrames = INT_MAX;

    CGlTexture() = default;
    ~CGlTexture();
    CGlTexture(const CGlTexture&) = delete;
    CGlTexture& operator=(const CGlTexture&) = delete;

    void SetRotation(float cx, float cy, float angle);
    void SetMirror(int on) { m_mirror = on; }
    bool IsNull() const;
    bool ReleaseTexture();
    // Forgets the texture names without deleting them, for a context that is gone or not current (the
    // context's own deletion frees them); otherwise as ReleaseTexture.
    void AbandonTextures();

    bool LoadImageResource(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type, int format);
    bool LoadSheetResource(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type, int format,
                           int columns, int rows);

    // The resource's bytes, unscrambled, in a buffer of the caller's.
    static bool LoadResourceBytes(HINSTANCE module, LPCWSTR name, LPCWSTR type,
                                  std::unique_ptr<BYTE[]>& bytes, DWORD& length);
    static bool UnscrambleResource(BYTE* bytes, DWORD& length);
    static int NextPowerOfTwo(int n);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    unsigned GetColumns() const { return m_columns; }
    unsigned GetRows() const { return m_rows; }
    std::size_t GetTextureCount() const { return m_slots.size(); }
    bool IsLoaded() const { return m_loaded != 0; }

    bool DrawImage(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh);
    bool DrawImageTinted(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                         DWORD tint);
    bool DrawImageFaded(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                        BYTE alpha);
    bool DrawImageGlow(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh);
    bool DrawImageGlowFaded(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                            BYTE alpha);
    bool DrawImageAt(CGlDevice* device, int x, int y);
    bool DrawImagePart(CGlDevice* device, int x, int y, int w, int h, int sx, int sy);
    bool DrawImageTintedAt(CGlDevice* device, int x, int y, DWORD tint);
    bool DrawImageFadedAt(CGlDevice* device, int x, int y, BYTE alpha);
    bool DrawImagePartFaded(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, BYTE alpha);
    bool DrawImageGlowAt(CGlDevice* device, int x, int y);

    bool DrawFrame(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD tint,
                   int frame);
    bool DrawFrameGlow(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                       DWORD tint, int frame);
    bool DrawFrameUntinted(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                           int frame);
    bool DrawFrameGlowUntinted(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                               int frame);
    bool DrawFrameAt(CGlDevice* device, int x, int y, DWORD tint, int frame);
    bool DrawFrameAtUntinted(CGlDevice* device, int x, int y, int frame);
    bool DrawFrameAtFaded(CGlDevice* device, int x, int y, BYTE alpha, int frame);
    bool DrawFrameGlowAt(CGlDevice* device, int x, int y, DWORD tint, int frame);
    bool DrawFrameGlowAtUntinted(CGlDevice* device, int x, int y, int frame);
    bool DrawFrameGlowAtFaded(CGlDevice* device, int x, int y, BYTE alpha, int frame);

private:
    struct Picture;
    // Where the quads of one draw go: corners are placed on the CPU (turned about the centre, then moved
    // to the draw position), so the model-view matrix stays identity from draw to draw.
    struct Placement {
        float x = 0;
        float y = 0;
        float centreX = 0;
        float centreY = 0;
        float cosine = 1;
        float sine = 0;
        bool turned = false;

        void Vertex(float vx, float vy) const;
    };

    bool LoadImageTiles(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type, int format,
                        bool low);
    bool LoadSpriteSheet(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type, int format,
                         int columns, int rows, bool low);
    bool ReadPicture(HINSTANCE module, LPCWSTR name, LPCWSTR type, int format, Picture& picture);
    void UploadTexture(const std::vector<BYTE>& texels, int width, int height, bool linear);

    bool CanDrawImage(CGlDevice* device) const;
    bool CanDrawFrame(CGlDevice* device, int frame, bool allowAll) const;
    Placement PrepareDraw(GlDrawState* state, int x, int y, DWORD tint, bool glow) const;
    void BindTexture(GlDrawState* state, GLuint name) const;
    // (u0, v0)-(u1, v1) are coordinates in the tile or frame, mapped here into its place on the page.
    void DrawQuad(GlDrawState* state, const CGlTextureAtlas::Slot& slot, const Placement& placement, float x0,
                  float y0, float x1, float y1, float u0, float v0, float u1, float v1) const;
    void DrawTiles(GlDrawState* state, const Placement& placement, int w, int h, int sx, int sy, int sw,
                   int sh) const;
    void DrawSheetFrame(GlDrawState* state, const Placement& placement, int frame, int w, int h, int sx,
                        int sy, int sw, int sh) const;
    void DrawSheetFrameAt(GlDrawState* state, const Placement& placement, int frame) const;
    bool DrawImageWith(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                       DWORD tint, bool glow);
    bool DrawFrameWith(CGlDevice* device, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                       DWORD tint, bool glow, int frame);
    bool DrawFrameAtWith(CGlDevice* device, int x, int y, DWORD tint, bool glow, int frame);
    int FrameWidth() const;
    int FrameHeight() const;

    int m_width = 0;
    int m_height = 0;
    unsigned m_columns = 0;
    unsigned m_rows = 0;
    float m_angle = 0;
    float m_centreX = 0;
    float m_centreY = 0;
    int m_mirror = 0;
    BYTE m_loaded = 0;
    // One place per tile (row by row) or frame.
    std::vector<CGlTextureAtlas::Slot> m_slots;
};

} // namespace Dara
