#include "inventory/card_picture.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace inventory {

namespace {

constexpr qint64 kPictureBytes = 1024 * 1024;
constexpr int kPictureSide = 1024;

}  // namespace

QByteArray storablePicture(const QByteArray& file)
{
    QImage image;
    if (file.isEmpty() || !image.loadFromData(file))
        return {};
    if (file.size() <= kPictureBytes && image.width() <= kPictureSide && image.height() <= kPictureSide)
        return file;
    const QImage smaller = image.width() > kPictureSide || image.height() > kPictureSide
                               ? image.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               : image;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    smaller.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 85);
    return bytes;
}

void showPicture(QLabel* box, const QByteArray& image)
{
    QPixmap pixmap;
    if (!image.isEmpty() && pixmap.loadFromData(image)) {
        box->setPixmap(pixmap.scaled(box->size() - QSize(6, 6), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        box->setPixmap(QPixmap());
        box->setText(QStringLiteral("Resim Yok"));
    }
}

}  // namespace inventory
