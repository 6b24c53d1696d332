// Constants and records of the platform's drawing interface, as the clients use them.
#pragma once

#include "WinTypes.h"

using HGDIOBJ = void*;

// Raster operations (ternary: the byte at bits 16..23 is the truth table over pattern, source, destination).
enum : DWORD {
    // Each table row is numbered pattern * 4 + source * 2 + destination, and the bit of that
    // number is the resulting bit. SRCAND has the byte 0x88, bits 3 and 7: the two rows where
    // source and destination are both 1, whatever the pattern.
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328,
    NOTSRCCOPY = 0x00330008,
    NOTSRCERASE = 0x001100A6,
    MERGECOPY = 0x00C000CA,
    MERGEPAINT = 0x00BB0226,
    // 0xF0 sets rows 4 to 7, where the pattern bit is 1, so the result depends on neither source
    // nor destination.
    PATCOPY = 0x00F00021,
    PATPAINT = 0x00FB0A09,
    // 0x5A sets rows 1, 3, 4 and 6, where pattern and destination differ. The source plays no
    // part, so drawing the same shape twice restores the surface.
    PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

// DrawText formats.
enum : UINT {
    // Top and left are zero, the absence of the other alignment bits. They can't be tested with &;
    // check that the center, right or bottom bits are clear instead.
    DT_TOP = 0x00000000,
    DT_LEFT = 0x00000000,
    DT_CENTER = 0x00000001,
    DT_RIGHT = 0x00000002,
    DT_VCENTER = 0x00000004,
    DT_BOTTOM = 0x00000008,
    DT_WORDBREAK = 0x00000010,
    DT_SINGLELINE = 0x00000020,
    DT_EXPANDTABS = 0x00000040,
    DT_NOCLIP = 0x00000100,
    DT_CALCRECT = 0x00000400,
    DT_NOPREFIX = 0x00000800,
    DT_EDITCONTROL = 0x00002000,
    DT_END_ELLIPSIS = 0x00008000,
};

// Text alignment of TextOut.
enum : UINT {
    // These values are fields, not single flags. TA_CENTER (6) contains the bit of TA_RIGHT (2),
    // and TA_BASELINE (24) that of TA_BOTTOM (8), so mask the field first and compare: (align & 6)
    // == 6 means centered, (align & 6) == 2 means right.
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

// Background modes.
enum : int {
    TRANSPARENT = 1,
    OPAQUE = 2,
};

// Font weights.
enum : int {
    FW_DONTCARE = 0,
    FW_THIN = 100,
    FW_EXTRALIGHT = 200,
    FW_LIGHT = 300,
    FW_NORMAL = 400,
    FW_MEDIUM = 500,
    FW_SEMIBOLD = 600,
    FW_BOLD = 700,
    FW_EXTRABOLD = 800,
    FW_HEAVY = 900,
};

// Character sets, precisions, qualities, pitches and families of a font request.
enum : BYTE {
    // Several independent lists share this enum, so equal numbers recur: 2 is a character set, a
    // precision, a quality and a pitch. The field that holds a value decides its meaning, and the
    // compiler won't notice a constant from the wrong list.
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,

    OUT_DEFAULT_PRECIS = 0,
    OUT_STRING_PRECIS = 1,
    OUT_CHARACTER_PRECIS = 2,
    OUT_STROKE_PRECIS = 3,
    OUT_TT_PRECIS = 4,
    OUT_DEVICE_PRECIS = 5,
    OUT_RASTER_PRECIS = 6,
    OUT_TT_ONLY_PRECIS = 7,
    OUT_OUTLINE_PRECIS = 8,

    CLIP_DEFAULT_PRECIS = 0,
    CLIP_CHARACTER_PRECIS = 1,
    CLIP_STROKE_PRECIS = 2,

    DEFAULT_QUALITY = 0,
    DRAFT_QUALITY = 1,
    PROOF_QUALITY = 2,
    NONANTIALIASED_QUALITY = 3,
    ANTIALIASED_QUALITY = 4,
    CLEARTYPE_QUALITY = 5,

    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,

    // The family fills the high four bits and the pitch the low ones, so one byte carries both:
    // FIXED_PITCH | FF_MODERN is 0x31.
    FF_DONTCARE = 0x00,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
    FF_SCRIPT = 0x40,
    FF_DECORATIVE = 0x50,
};

// Pen styles.
enum : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};

// Brush styles.
enum : UINT {
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HOLLOW = BS_NULL,
};

// Stock objects.
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    SYSTEM_FONT = 13,
    DEFAULT_GUI_FONT = 17,
};

// Region combination modes, region kinds and polygon fill modes.
enum : int {
    // Modes and kinds overlap in value: 1 is RGN_AND as a mode, NULLREGION as a kind and ALTERNATE
    // as a fill mode.
    RGN_AND = 1,
    RGN_OR = 2,
    RGN_XOR = 3,
    RGN_DIFF = 4,
    RGN_COPY = 5,

    RGN_ERROR = 0,
    NULLREGION = 1,
    SIMPLEREGION = 2,
    COMPLEXREGION = 3,

    ALTERNATE = 1,
    WINDING = 2,
};
// Zero marks failure, while an empty result is NULLREGION (1). A nonzero test therefore means "it
// worked", not "there is an area".
constexpr int ERROR = RGN_ERROR;

// GetPixel outside the surface.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// AlphaBlend.
enum : BYTE {
    AC_SRC_OVER = 0x00,
    AC_SRC_ALPHA = 0x01,
};

// SourceConstantAlpha scales the whole source from 0 (invisible) to 255 (unchanged). With
// AC_SRC_ALPHA in AlphaFormat the pixels' own alpha applies too, and their colors must already be
// multiplied by it.
struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};

// The count includes the terminating zero, which leaves 31 characters for the name.
constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
    // The sign matters: a negative height asks for the character height, a positive one for the
    // cell height including internal leading, and zero for a default.
    LONG lfHeight;
    LONG lfWidth;
    // Angles are in tenths of a degree: 900 is a quarter turn.
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTW;
using LPLOGFONT = LOGFONTW*;

// tmHeight is tmAscent plus tmDescent. Internal leading lies within that height; external leading
// lies outside it and is added between lines.
struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICW;
using LPTEXTMETRIC = TEXTMETRICW*;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Bytes from one row to the next, padding included, so row y starts at y * bmWidthBytes. Five
    // pixels of 24 bits need 15 bytes but take 16; a step computed from the width alone would skew
    // the picture.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};
