// decodeJpeg on arbitrary bytes: damaged data is refused quietly, other valid pictures decode
// to the pixels Qt's own reader sees.
#include "jpeg_markers.h"
#include "resources/artwork_data.h"
#include "resources/jpeg_decode.h"
#include "stderr_capture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

using marbelin::decodeJpeg;
using marbelin::test::findSegment;
using marbelin::test::jpegHeaderSegments;
using marbelin::test::StderrCapture;

namespace {

QByteArray banner() {
    const auto s = marbelin::artwork_data::bannerJpeg();
    return QByteArray(reinterpret_cast<const char*>(s.data()), static_cast<qsizetype>(s.size()));
}

const unsigned char* bytesOf(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// Offset of the banner's frame header payload (after marker and length), and of its scan data.
qsizetype sofPayload(const QByteArray& jpeg) {
    const auto segs = jpegHeaderSegments({bytesOf(jpeg), std::size_t(jpeg.size())});
    // The frame header is looked up by marker 0xC0, so the banner has to stay a baseline JPEG. The
    // 4 skips two marker bytes and two length bytes: a segment at 158 has its payload at 162.
    return segs ? qsizetype(findSegment(*segs, 0xC0)->offset) + 4 : -1;
}
qsizetype scanData(const QByteArray& jpeg) {
    const auto segs = jpegHeaderSegments({bytesOf(jpeg), std::size_t(jpeg.size())});
    // A JPEG segment's length counts its own two bytes but not the marker, hence the extra 2: a
    // last header segment at 600 with length 12 puts the scan data at 614.
    return segs ? qsizetype(segs->back().offset + 2 + segs->back().length) : -1;
}

// Overwrites as many bytes as with holds, so the size and all later offsets stay put; the caller's
// array is untouched because jpeg comes by value.
QByteArray patched(QByteArray jpeg, qsizetype at, QByteArray with) {
    return jpeg.replace(at, with.size(), with);
}

QByteArray noise(qsizetype n, quint32 seed) {
    QByteArray out(n, '\0');
    for (auto& c : out) {
        // A linear congruential generator that wraps at 32 bits: one seed gives the same bytes on
        // each run, so a failing row can be repeated. The top byte is taken because the low bits
        // repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return out;
}

QByteArray encode(const QImage& image, bool progressive = false, bool optimized = false) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.setOptimizedWrite(optimized);
    // A failed write gives an empty array, which decodesOtherValidPictures tells apart from a
    // refused picture.
    if (!writer.write(image))
        return {};
    return out;
}

QImage gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // Red follows x, green y and blue their sum. std::max keeps each divisor at 1 or more: a 1x1
    // picture computes 0 * 255 / 1 and is black, instead of dividing by zero.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qRgb(x * 255 / std::max(1, w - 1), y * 255 / std::max(1, h - 1),
                                (x + y) * 255 / std::max(1, w + h - 2)));
    return image;
}

bool haveQtJpeg() {
    return QImageReader::supportedImageFormats().contains("jpeg");
}

} // namespace

class JpegDecodeTest : public QObject {
    Q_OBJECT

  private slots:
    void refusesDamagedData_data();
    void refusesDamagedData();
    void refusesANullPointer();
    void refusesPicturesAboveTheSizeLimit();
    void decodesOtherValidPictures_data();
    void decodesOtherValidPictures();
};

void JpegDecodeTest::refusesDamagedData_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray b = banner();
    const qsizetype sof = sofPayload(b), scan = scanData(b);
    // Either helper returns -1 when the headers cannot be read; the cuts and patches below need
    // real offsets, so no row is added then.
    QVERIFY(sof > 0 && scan > 0);

    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("one byte") << QByteArray("\xFF");
    QTest::newRow("start marker only") << QByteArray("\xFF\xD8");
    QTest::newRow("start and end markers, no image") << QByteArray("\xFF\xD8\xFF\xD9");
    QTest::newRow("noise") << noise(4096, 1);
    QTest::newRow("start marker then noise") << QByteArray("\xFF\xD8") + noise(4096, 2);
    QTest::newRow("a PNG file") << QByteArray(
        reinterpret_cast<const char*>(marbelin::artwork_data::iconPng().data()),
        qsizetype(marbelin::artwork_data::iconPng().size()));
    QTest::newRow("cut in the tables") << b.left(100);
    // A frame header payload has 6 fixed bytes and 3 for each component, so 15 bytes are a
    // complete one for three components.
    QTest::newRow("cut after the frame header") << b.left(sof + 15);
    QTest::newRow("cut at the scan data") << b.left(scan);
    QTest::newRow("cut in the scan") << b.left(scan + 64);
    QTest::newRow("cut halfway") << b.left(b.size() / 2);
    QTest::newRow("end marker missing") << b.left(b.size() - 2);
    QTest::newRow("last byte missing") << b.left(b.size() - 1);
    QTest::newRow("end marker in the middle of the scan")
        << patched(b, (scan + b.size()) / 2, QByteArray("\xFF\xD9"));
    QTest::newRow("scan replaced by noise") << b.left(scan) + noise(b.size() - scan, 3);
    // The payload holds the sample precision at 0, the height at 1, the width at 3 and the number
    // of components at 5. The explicit length 2 is needed because a QByteArray made from a plain
    // literal ends at the first NUL.
    QTest::newRow("zero width") << patched(b, sof + 3, QByteArray("\0\0", 2));
    QTest::newRow("zero height") << patched(b, sof + 1, QByteArray("\0\0", 2));
    QTest::newRow("12-bit samples") << patched(b, sof, QByteArray("\x0C"));
    QTest::newRow("no components") << patched(b, sof + 5, QByteArray("\0", 1));
    // Byte 7 is the first component's sampling: the high four bits are horizontal, the low four
    // vertical, so 0x02 means 0 across and 2 down.
    QTest::newRow("sampling factor 0") << patched(b, sof + 7, QByteArray("\x02"));
}

void JpegDecodeTest::refusesDamagedData() {
    QFETCH(QByteArray, bytes);
    StderrCapture capture;
    QVERIFY(capture.active());
    const QImage image = decodeJpeg(bytesOf(bytes), std::size_t(bytes.size()));
    // Read before the checks, so that the text holds what was printed during the decoding and can
    // serve as the failure message.
    const QByteArray printed = capture.text();
    // Had the decoder exited the process, this test program would have stopped with a failure.
    QVERIFY(image.isNull());
    QVERIFY2(printed.isEmpty(), printed.constData());
}

void JpegDecodeTest::refusesANullPointer() {
    StderrCapture capture;
    QVERIFY(capture.active());
    QVERIFY(decodeJpeg(nullptr, 0).isNull());
    QVERIFY(decodeJpeg(nullptr, 100).isNull());
    QCOMPARE(capture.text(), QByteArray());
}

// A complete, valid file whose picture has one row more than the limit allows.
void JpegDecodeTest::refusesPicturesAboveTheSizeLimit() {
    if (!haveQtJpeg())
        QSKIP("Qt's JPEG writer is not installed");
    const int side = 1 << 12;
    // Ties the test to the limit: 4096 * 4096 is 16777216 pixels, and if kMaxJpegPixels changes,
    // this stops compiling until side is adapted.
    static_assert(std::size_t{side} * side == marbelin::kMaxJpegPixels);
    QImage big(side, side + 1, QImage::Format_RGB32);
    big.fill(qRgb(10, 20, 200));
    const QByteArray bytes = encode(big);
    QVERIFY(!bytes.isEmpty());
    // Releases some 64 MiB of pixels, at 4 bytes each, before the decoder runs.
    big = QImage();
    QVERIFY(decodeJpeg(bytesOf(bytes), std::size_t(bytes.size())).isNull());

    // The same picture cropped to the limit is fine; keep it narrow to stay quick.
    const QByteArray small = encode(gradient(side, 16));
    QCOMPARE(decodeJpeg(bytesOf(small), std::size_t(small.size())).size(), QSize(side, 16));
}

void JpegDecodeTest::decodesOtherValidPictures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    if (!haveQtJpeg())
        return;
    QTest::newRow("1x1") << encode(gradient(1, 1)) << QSize(1, 1);
    QTest::newRow("odd size 17x9") << encode(gradient(17, 9)) << QSize(17, 9);
    QTest::newRow("greyscale") << encode(
                                      gradient(40, 30).convertToFormat(QImage::Format_Grayscale8))
                               << QSize(40, 30);
    QTest::newRow("progressive") << encode(gradient(64, 48), true) << QSize(64, 48);
    QTest::newRow("optimised Huffman tables")
        << encode(gradient(64, 48), false, true) << QSize(64, 48);
}

void JpegDecodeTest::decodesOtherValidPictures() {
    // The skip has to come before QFETCH: without Qt's JPEG support the data function adds no
    // rows, and there would be nothing to fetch.
    if (!haveQtJpeg())
        QSKIP("Qt's JPEG reader is not installed");
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QVERIFY(!bytes.isEmpty());

    StderrCapture capture;
    QVERIFY(capture.active());
    const QImage decoded = decodeJpeg(bytesOf(bytes), std::size_t(bytes.size()));
    QCOMPARE(capture.text(), QByteArray());
    QVERIFY(!decoded.isNull());
    // The loop below runs over size, so a decoded picture of other dimensions has to end the test
    // here.
    QCOMPARE(decoded.size(), size);

    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    const QImage expected = reader.read().convertToFormat(QImage::Format_RGB32);
    const QImage actual = decoded.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            const int diff = std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                                       std::abs(qBlue(a) - qBlue(e))});
            // Two decoders may round differently, so the worst channel may be off by 2: 100
            // against 102 passes, 100 against 103 fails.
            if (diff > 2)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(a, 8, 16)
                                     .arg(e, 8, 16)));
        }
}

// Supplies main; the .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(JpegDecodeTest)
#include "test_jpeg_decode.moc"
