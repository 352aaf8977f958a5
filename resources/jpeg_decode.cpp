#include "resources/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace marbelin {
namespace {

// libjpeg reports errors through a callback that must not return; its default one prints the
// message and calls exit(). Ours jumps back into the decoder instead, and it treats warnings
// (corrupt or missing data, which libjpeg would otherwise patch over and only print) the same
// way, so that a damaged picture is refused as a whole and nothing reaches standard error.
struct ErrorManager {
    jpeg_error_mgr pub; // first, so that a j_common_ptr's err can be cast back to this
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    if (level < 0) // a warning; levels 0 and up are trace messages
        jumpBack(cinfo);
}

void discardMessage(j_common_ptr) {}

// The decoder state lives in the caller so that the functions below, which may be left by a
// longjmp, hold nothing that needs destroying: a jump skips no destructor.
struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    bool created = false;
};

bool create(Decoder& d) {
    d.cinfo.err = jpeg_std_error(&d.err.pub);
    d.err.pub.error_exit = jumpBack;
    d.err.pub.emit_message = onMessage;
    d.err.pub.output_message = discardMessage;
    if (setjmp(d.err.jump))
        return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    return true;
}

// Reads the header and starts decompression to 8-bit RGB.
bool start(Decoder& d, const unsigned char* data, std::size_t size) {
    if (setjmp(d.err.jump))
        return false;
    jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d.cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    if (std::size_t{d.cinfo.image_width} * d.cinfo.image_height > kMaxJpegPixels)
        return false;
    d.cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.cinfo);
    return d.cinfo.output_components == 3;
}

bool readRows(Decoder& d, uchar* bits, qsizetype bytesPerLine) {
    if (setjmp(d.err.jump))
        return false;
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = bits + d.cinfo.output_scanline * bytesPerLine;
        if (jpeg_read_scanlines(&d.cinfo, &row, 1) != 1)
            return false; // the source never suspends, so this means no more data
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

} // namespace

QImage decodeJpeg(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0)
        return {};
    Decoder d;
    QImage image;
    bool ok = create(d) && start(d, data, size);
    if (ok) {
        image = QImage(static_cast<int>(d.cinfo.output_width),
                       static_cast<int>(d.cinfo.output_height), QImage::Format_RGB888);
        ok = !image.isNull() && readRows(d, image.bits(), image.bytesPerLine());
    }
    if (d.created)
        jpeg_destroy_decompress(&d.cinfo);
    return ok ? image : QImage();
}

} // namespace marbelin
