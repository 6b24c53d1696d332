/*
 * Turns a PNG or JPEG held in memory into packed RGBA rows. DecodePicture picks the decoder by
 * format number and hands back either a whole picture or an empty one. Both decoders check the
 * size from the file's header before any pixel memory is allocated, and both refuse a file that is
 * cut short. PNG goes through libpng's simplified API; JPEG goes through libjpeg, whose fatal
 * errors come back by longjmp.
 */
#include "PictureDecoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace orvanta::gl {

namespace {

// The sides are tested before the product, which is computed in long long: 16384 x 1024 is exactly
// the pixel limit and passes, 16384 x 1025 does not.
bool WithinLimits(long long width, long long height) {
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

// A whole PNG file ends with its IEND chunk; without it the file was cut.
bool EndsWithPngEnd(const std::uint8_t* bytes, std::size_t length) {
    static constexpr std::uint8_t End[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // The length test must come first: with fewer than 12 bytes the subtraction would point before
    // the buffer. Bytes appended after the end chunk also make the file fail.
    return length >= sizeof End && std::equal(End, End + sizeof End, bytes + length - sizeof End);
}

bool DecodePng(const std::uint8_t* bytes, std::size_t length, DecodedPicture& picture) {
    if (!EndsWithPngEnd(bytes, length)) {
        return false;
    }
    // libpng requires the struct zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes, length) == 0) {
        return false;
    }
    if (!WithinLimits(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    // Must be read before the format is overwritten below, which sets the alpha flag for every
    // file.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means packed rows, top one first, each width * 4 bytes.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0 || PNG_IMAGE_FAILED(image)) {
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.alphaValid = alpha;
    picture.rgba = std::move(pixels);
    return true;
}

// manager must stay the first member: libjpeg hands back a pointer to it, and the handlers cast
// that pointer to the whole struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    bool damaged;
};

// libjpeg does not expect error_exit to return, and its default handler ends the process; the jump
// lands in DecodeJpegInto instead.
[[noreturn]] void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

// A warning (premature end of data, a corrupt marker) means a damaged file: refused.
void JpegMessage(j_common_ptr info, int level) {
    // Warnings come with level -1, trace messages with 0 or more. Decoding goes on after a
    // warning, so it is only noted here for the row loop to see.
    if (level < 0) {
        reinterpret_cast<JpegErrors*>(info->err)->damaged = true;
    }
}

void JpegSilent(j_common_ptr) {}

// Plain data only between setjmp and longjmp: the rows go into a buffer the caller owns.
bool DecodeJpegInto(const std::uint8_t* bytes, std::size_t length, std::vector<std::uint8_t>& rows,
                    int& width, int& height) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegMessage;
    errors.manager.output_message = JpegSilent;
    errors.damaged = false;
    // Set before the decompressor is created, since each libjpeg call from there on may jump back
    // here.
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !WithinLimits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A libjpeg-turbo colour space: four bytes a pixel with alpha filled in as 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    rows.resize(static_cast<std::size_t>(width) * height * 4);
    while (info.output_scanline < info.output_height && !errors.damaged) {
        JSAMPROW row = rows.data() + static_cast<std::size_t>(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Finishing with rows still unread is itself an error in libjpeg, so a damaged picture is only
    // destroyed. Finishing can also raise a warning, which is why the flag is read again for the
    // result.
    if (!errors.damaged) {
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return !errors.damaged;
}

bool DecodeJpeg(const std::uint8_t* bytes, std::size_t length, DecodedPicture& picture) {
    std::vector<std::uint8_t> rows;
    int width = 0;
    int height = 0;
    if (!DecodeJpegInto(bytes, length, rows, width, height)) {
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.alphaValid = false;
    picture.rgba = std::move(rows);
    return true;
}

} // namespace

bool DecodePicture(const std::uint8_t* bytes, std::size_t length, int format, DecodedPicture& picture) {
    picture = DecodedPicture();
    if (bytes == nullptr || length == 0) {
        return false;
    }
    bool decoded = false;
    if (format == PicturePng) {
        decoded = DecodePng(bytes, length, picture);
    } else if (format == PictureJpeg) {
        decoded = DecodeJpeg(bytes, length, picture);
    }
    // This also covers an unknown format, for which no decoder ran.
    if (!decoded) {
        picture = DecodedPicture();
    }
    return decoded;
}

} // namespace orvanta::gl
