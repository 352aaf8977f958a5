#include "resources/artwork.h"

#include "resources/artwork_data.h"
#include "resources/jpeg_decode.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <memory>
#include <span>
#include <vector>

namespace marbelin {

namespace {

// The icon's pictures, each decoded only when a pixmap of it is first asked for: the window
// manager of an X11 desktop is offered every size as the window is shown, while a window that is
// never shown on a desktop (offscreen rendering, the tests) needs none of them, and decoding
// the four large PNGs up front would cost every start.
class EmbeddedIconEngine : public QIconEngine {
  public:
    struct Picture {
        int size; // square
        std::span<const unsigned char> png;
    };

    explicit EmbeddedIconEngine(std::vector<Picture> pictures)
        : pictures_(std::move(pictures)), decoded_(pictures_.size()) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const std::size_t i = bestFor(size);
        if (decoded_[i].isNull())
            decoded_[i].loadFromData(pictures_[i].png.data(),
                                     static_cast<uint>(pictures_[i].png.size()), "PNG");
        const QPixmap& picture = decoded_[i];
        if (picture.isNull() ||
            (picture.width() <= size.width() && picture.height() <= size.height()))
            return picture;
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = pictures_[bestFor(size)].size;
        return QSize(side, side).boundedTo(size);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Picture& p : pictures_)
            sizes << QSize(p.size, p.size);
        return sizes;
    }

    QIconEngine* clone() const override { return new EmbeddedIconEngine(*this); }
    QString key() const override { return QStringLiteral("marbelin-embedded"); }

  private:
    // The smallest picture at least as large as asked for, else the largest.
    std::size_t bestFor(const QSize& size) const {
        std::size_t best = pictures_.size() - 1;
        for (std::size_t i = pictures_.size(); i-- > 0;)
            if (pictures_[i].size >= size.width() && pictures_[i].size >= size.height())
                best = i;
        return best;
    }

    std::vector<Picture> pictures_; // smallest first
    std::vector<QPixmap> decoded_;
};

} // namespace

QImage bannerImage() {
    const auto bytes = artwork_data::bannerJpeg();
    return decodeJpeg(bytes.data(), bytes.size());
}

QImage bannerImage2x() {
    const auto bytes = artwork_data::bannerJpeg2x();
    return decodeJpeg(bytes.data(), bytes.size());
}

QIcon appIcon() {
    return QIcon(new EmbeddedIconEngine({{32, artwork_data::iconPng()},
                                         {48, artwork_data::iconPng48()},
                                         {64, artwork_data::iconPng64()},
                                         {128, artwork_data::iconPng128()},
                                         {256, artwork_data::iconPng256()}}));
}

} // namespace marbelin
