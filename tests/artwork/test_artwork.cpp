// The embedded artwork: how the banner is stored, what it shows once decoded, and the icon.
#include "jpeg_markers.h"
#include "resources/artwork.h"
#include "resources/artwork_data.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

using marbelin::test::findSegment;
using marbelin::test::jpegHeaderSegments;

namespace {

QByteArray sourceFile(const char* name) {
    QFile f(QStringLiteral(MARBELIN_ARTWORK_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray asBytes(std::span<const unsigned char> s) {
    return QByteArray(reinterpret_cast<const char*>(s.data()), static_cast<qsizetype>(s.size()));
}

// The sixteen colours of the standard 4-bit palette.
const QSet<QRgb> kStandardPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

struct Mean {
    double r = 0, g = 0, b = 0;
    double brightness() const { return (r + g + b) / 3; }
};

// The mean colour of the pixels in rect.
Mean meanColour(const QImage& image, const QRect& rect) {
    Mean m;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            m.r += c.red();
            m.g += c.green();
            m.b += c.blue();
            ++n;
        }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

bool isWhite(QRgb p) {
    return qRed(p) > 215 && qGreen(p) > 215 && qBlue(p) > 215;
}

// Where make_artwork.py paints: the inner panel (including its one-pixel edge), and a strip of
// the bar between the bevel and the panel on each side.
const QRect kPanel(14, 9, 225, 38);
const QRect kBarLeft(4, 6, 8, 44);
const QRect kBarRight(242, 6, 8, 44);

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

  private slots:
    void embeddedBytesAreTheCommittedFiles();
    void bannerIsStoredAsBaselineJfifWithChromaHalved();
    void bannerDecodesToItsStoredSize();
    void bannerMatchesAnIndependentDecoder();
    void bannerShowsABlueBevelledBar();
    void bannerCarriesWhiteLettersOnADarkerPanel();
    void iconFileIsA16ColourPaletteImage();
    void iconIs32x32OpaqueInTheStandardColours();
    void largeBannerIsTheSameDesignAtTwiceTheSize();
    void iconCarriesEveryDesktopSize();
};

void ArtworkTest::embeddedBytesAreTheCommittedFiles() {
    const QByteArray banner = sourceFile("banner.jpg");
    const QByteArray icon = sourceFile("marbelin.png");
    QVERIFY(!banner.isEmpty());
    QVERIFY(!icon.isEmpty());
    QCOMPARE(asBytes(marbelin::artwork_data::bannerJpeg()), banner);
    QCOMPARE(asBytes(marbelin::artwork_data::iconPng()), icon);
}

void ArtworkTest::bannerIsStoredAsBaselineJfifWithChromaHalved() {
    const auto bytes = marbelin::artwork_data::bannerJpeg();
    const auto segments = jpegHeaderSegments(bytes);
    QVERIFY2(segments.has_value(), "the banner's marker segments do not parse");

    // JFIF 1.01 as the first segment.
    QVERIFY(!segments->empty());
    const auto& app0 = segments->front();
    QCOMPARE(app0.marker, std::uint8_t{0xE0});
    QVERIFY(app0.payload.size() >= 7);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(app0.payload.data()), 5),
             QByteArray("JFIF\0", 5));
    QCOMPARE(app0.payload[5], 1);
    QCOMPARE(app0.payload[6], 1);

    // Exactly one frame header, and it is baseline (SOF0): no extended, progressive,
    // lossless or arithmetic-coded frame.
    int frames = 0;
    for (const auto& s : *segments) {
        const bool isFrame = s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 &&
                             s.marker != 0xC8 && s.marker != 0xCC;
        if (isFrame) {
            ++frames;
            QCOMPARE(s.marker, std::uint8_t{0xC0});
        }
    }
    QCOMPARE(frames, 1);

    const auto* sof = findSegment(*segments, 0xC0);
    QVERIFY(sof != nullptr);
    const auto f = sof->payload;
    QCOMPARE(f.size(), std::size_t{6 + 3 * 3});
    QCOMPARE(f[0], 8);               // bits per sample
    QCOMPARE(f[1] << 8 | f[2], 56);  // height
    QCOMPARE(f[3] << 8 | f[4], 253); // width
    QCOMPARE(f[5], 3);               // components
    QCOMPARE(f[6 + 1], 0x22);        // luma sampled 2x2 ...
    QCOMPARE(f[9 + 1], 0x11);        // ... and each chroma component 1x1: 4:2:0
    QCOMPARE(f[12 + 1], 0x11);

    // The scan covers all three components at once, as a baseline file does.
    const auto& sos = segments->back();
    QCOMPARE(sos.marker, std::uint8_t{0xDA});
    QCOMPARE(sos.payload[0], 3);

    QCOMPARE(bytes[bytes.size() - 2], 0xFF);
    QCOMPARE(bytes[bytes.size() - 1], 0xD9);
}

void ArtworkTest::bannerDecodesToItsStoredSize() {
    const QImage banner = marbelin::bannerImage();
    QVERIFY(!banner.isNull());
    QCOMPARE(banner.size(), QSize(253, 56));
    QVERIFY(banner.format() == QImage::Format_RGB888 || banner.format() == QImage::Format_RGB32);
}

// libjpeg's own command-line decoder, a program apart from Qt, as a second opinion on every pixel
// of both banners: the same library with its default settings, so not one value may differ.
void ArtworkTest::bannerMatchesAnIndependentDecoder() {
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    QVERIFY2(!djpeg.isEmpty(), "djpeg (libjpeg-turbo-progs) is not installed");
    const struct {
        const char* file;
        QImage banner;
    } cases[] = {{"banner.jpg", marbelin::bannerImage()},
                 {"banner@2x.jpg", marbelin::bannerImage2x()}};
    for (const auto& c : cases) {
        QProcess decoder;
        decoder.start(djpeg, {QStringLiteral("-ppm"),
                              QStringLiteral(MARBELIN_ARTWORK_DIR "/") + QLatin1String(c.file)});
        QVERIFY(decoder.waitForFinished(10000));
        QCOMPARE(decoder.exitCode(), 0);
        QImage expected;
        QVERIFY(expected.loadFromData(decoder.readAllStandardOutput(), "PPM"));
        QCOMPARE(c.banner.convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }
}

void ArtworkTest::bannerShowsABlueBevelledBar() {
    const QImage banner = marbelin::bannerImage();
    QVERIFY(!banner.isNull());

    for (const QRect& strip : {kBarLeft, kBarRight}) {
        const Mean bar = meanColour(banner, strip);
        QVERIFY2(bar.b > bar.r + 80 && bar.b > bar.g + 60,
                 qPrintable(QStringLiteral("bar %1,%2,%3").arg(bar.r).arg(bar.g).arg(bar.b)));
    }

    // Raised: the top and left edges lighter than the bar, the bottom and right darker.
    const double body = meanColour(banner, kBarLeft).brightness();
    const double top = meanColour(banner, QRect(20, 0, 213, 1)).brightness();
    const double left = meanColour(banner, QRect(0, 6, 1, 44)).brightness();
    const double bottom = meanColour(banner, QRect(20, 55, 213, 1)).brightness();
    const double right = meanColour(banner, QRect(252, 6, 1, 44)).brightness();
    QVERIFY2(top > body + 40 && left > body + 40,
             qPrintable(QStringLiteral("top %1 left %2 body %3").arg(top).arg(left).arg(body)));
    QVERIFY2(
        bottom < body - 40 && right < body - 40,
        qPrintable(QStringLiteral("bottom %1 right %2 body %3").arg(bottom).arg(right).arg(body)));
}

void ArtworkTest::bannerCarriesWhiteLettersOnADarkerPanel() {
    const QImage banner = marbelin::bannerImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!banner.isNull());

    // The panel's corners (clear of the letters) are blue and darker than the bar.
    const double bar = meanColour(banner, kBarLeft).brightness();
    for (const QRect& corner : {QRect(17, 12, 20, 8), QRect(216, 36, 20, 8)}) {
        const Mean panel = meanColour(banner, corner);
        QVERIFY2(panel.b > panel.r + 60 && panel.b > panel.g + 40 && panel.brightness() < bar - 30,
                 qPrintable(QStringLiteral("panel %1,%2,%3 bar %4")
                                .arg(panel.r)
                                .arg(panel.g)
                                .arg(panel.b)
                                .arg(bar)));
    }

    // White pixels form the name: plenty of them, all inside the panel, centred on it and
    // spanning most of its width.
    int white = 0;
    QRect letters;
    for (int y = 0; y < banner.height(); ++y)
        for (int x = 0; x < banner.width(); ++x)
            if (isWhite(banner.pixel(x, y))) {
                QVERIFY2(kPanel.contains(x, y), qPrintable(QStringLiteral("white pixel at %1,%2 "
                                                                          "outside the panel")
                                                               .arg(x)
                                                               .arg(y)));
                ++white;
                letters |= QRect(x, y, 1, 1);
            }
    QVERIFY2(white > 400, qPrintable(QString::number(white)));
    QVERIFY(letters.width() > kPanel.width() / 2);
    QVERIFY(letters.height() > kPanel.height() / 2);
    QVERIFY(std::abs(letters.center().x() - kPanel.center().x()) <= 6);
    QVERIFY(std::abs(letters.center().y() - kPanel.center().y()) <= 4);
}

void ArtworkTest::iconFileIsA16ColourPaletteImage() {
    const QByteArray png = asBytes(marbelin::artwork_data::iconPng());
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));

    // Walk the chunks: IHDR first, a palette of at most 16 standard colours, no transparency.
    qsizetype pos = 8;
    bool sawHeader = false, sawPalette = false, sawEnd = false;
    while (pos + 8 <= png.size() && !sawEnd) {
        const auto u8 = [&](qsizetype i) { return static_cast<unsigned char>(png[i]); };
        const quint32 length =
            quint32(u8(pos)) << 24 | u8(pos + 1) << 16 | u8(pos + 2) << 8 | u8(pos + 3);
        const QByteArray type = png.mid(pos + 4, 4);
        const qsizetype data = pos + 8;
        QVERIFY(data + qsizetype(length) + 4 <= png.size());
        if (!sawHeader) {
            QCOMPARE(type, QByteArray("IHDR"));
            const auto be32 = [&](qsizetype i) {
                return quint32(u8(i)) << 24 | u8(i + 1) << 16 | u8(i + 2) << 8 | u8(i + 3);
            };
            QCOMPARE(be32(data), 32u);     // width
            QCOMPARE(be32(data + 4), 32u); // height
            QCOMPARE(u8(data + 8), 4);     // bits per pixel
            QCOMPARE(u8(data + 9), 3);     // indexed colour
            sawHeader = true;
        } else if (type == "PLTE") {
            QVERIFY(length % 3 == 0 && length / 3 <= 16);
            for (quint32 i = 0; i < length; i += 3) {
                const QRgb c = qRgb(u8(data + i), u8(data + i + 1), u8(data + i + 2));
                QVERIFY2(kStandardPalette.contains(c),
                         qPrintable(QStringLiteral("palette entry %1").arg(c, 6, 16)));
            }
            sawPalette = true;
        } else if (type == "tRNS") {
            QFAIL("the icon has a transparency chunk");
        } else if (type == "IEND") {
            sawEnd = true;
        }
        pos = data + length + 4;
    }
    QVERIFY(sawHeader && sawPalette && sawEnd);
}

void ArtworkTest::iconIs32x32OpaqueInTheStandardColours() {
    const QIcon icon = marbelin::appIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));

    const QImage image =
        icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = image.pixel(x, y);
            QCOMPARE(qAlpha(p), 255);
            colours.insert(p);
        }
    QVERIFY(colours.size() <= 16);
    QVERIFY2(colours.size() >= 3, "a picture, not a blank square");
    for (QRgb c : colours)
        QVERIFY2(kStandardPalette.contains(c),
                 qPrintable(QStringLiteral("colour %1").arg(c, 8, 16)));
}

// The banner for scaled screens: a baseline JPEG like the small one, decoded the same way, and
// the same design: both brought down to an eighth of the small one's size (which evens out how
// the letters' edges fall on the pixels at each size), they differ by a few percent at most.
void ArtworkTest::largeBannerIsTheSameDesignAtTwiceTheSize() {
    QCOMPARE(asBytes(marbelin::artwork_data::bannerJpeg2x()), sourceFile("banner@2x.jpg"));
    const auto segments = jpegHeaderSegments(marbelin::artwork_data::bannerJpeg2x());
    QVERIFY(segments.has_value());
    const auto* sof = findSegment(*segments, 0xC0);
    QVERIFY2(sof != nullptr, "not a baseline JPEG");
    QCOMPARE(sof->payload[1] << 8 | sof->payload[2], 112);
    QCOMPARE(sof->payload[3] << 8 | sof->payload[4], 506);

    const QImage large = marbelin::bannerImage2x();
    QCOMPARE(large.size(), QSize(506, 112));
    const QSize eighth(253 / 8, 56 / 8);
    const auto reduce = [&](const QImage& image) {
        return image.scaled(eighth, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage small = reduce(marbelin::bannerImage()), reduced = reduce(large);
    double sum = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QRgb a = small.pixel(x, y), b = reduced.pixel(x, y);
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)})
                sum += double(d) * d;
        }
    const double rmse = std::sqrt(sum / (3.0 * small.width() * small.height())) / 255 * 100;
    QVERIFY2(rmse < 4, qPrintable(QStringLiteral("%1%").arg(rmse)));
}

// The window's icon holds the 32-pixel image and every desktop size of resources/icons, each
// given at its own size, not scaled from another.
void ArtworkTest::iconCarriesEveryDesktopSize() {
    const QIcon icon = marbelin::appIcon();
    QCOMPARE(icon.availableSizes(),
             QList<QSize>({{32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    const struct {
        int size;
        std::span<const unsigned char> bytes;
    } desktop[] = {{48, marbelin::artwork_data::iconPng48()},
                   {64, marbelin::artwork_data::iconPng64()},
                   {128, marbelin::artwork_data::iconPng128()},
                   {256, marbelin::artwork_data::iconPng256()}};
    for (const auto& d : desktop) {
        const QByteArray file =
            sourceFile(qPrintable(QStringLiteral("icons/marbelin-%1.png").arg(d.size)));
        QCOMPARE(asBytes(d.bytes), file);
        QImage expected;
        QVERIFY(expected.loadFromData(file, "PNG"));
        const QImage shown = icon.pixmap(QSize(d.size, d.size)).toImage();
        QCOMPARE(shown.size(), QSize(d.size, d.size));
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }
}

QTEST_MAIN(ArtworkTest)
#include "test_artwork.moc"
