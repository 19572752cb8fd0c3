/*
 * Shows, replaces and clears the picture kept with a stock card. storablePicture turns a chosen
 * file into the bytes to store: a picture within 1 MB and 1024 pixels a side is kept as it is, and
 * a larger one is rescaled if needed and re-encoded as JPEG. CardPicture keeps the card id given
 * to showCard, and load and remove act on that id through StockCardService, then redraw the label
 * from the bytes written. Until showCard gets an id, both buttons stay disabled and load refuses.
 */
#include "inventory/card_picture.h"

#include "inventory/stock_cards.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"

#include <QBuffer>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace inventory {

namespace {

constexpr qint64 kPictureBytes = 1024 * 1024;
constexpr int kPictureSide = 1024;

}  // namespace

// Returns empty for empty or undecodable bytes. Example: a 4000x2000 photo is scaled to 1024x512
// and saved as JPEG at quality 85; a 900x900 picture of 2 MB is not scaled, but the JPEG
// re-encoding is what makes it smaller.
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
    // Converting to RGB32 drops any alpha channel before the JPEG save, so transparent areas lose
    // their transparency.
    smaller.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 85);
    return bytes;
}

CardPicture::CardPicture(ui::AppContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    box = new QLabel(this);
    box->setObjectName(QStringLiteral("cxDBImage1"));
    box->setFixedSize(170, 170);
    box->setFrameShape(QFrame::StyledPanel);
    box->setAlignment(Qt::AlignCenter);
    loadButton = ui::makeButton(this, "btnresim", QStringLiteral("Resim Yükle"));
    removeButton = ui::makeButton(this, "btnresimsil", QStringLiteral("Resmi Sil"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(loadButton);
    buttons->addWidget(removeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(loadButton, &QPushButton::clicked, this, &CardPicture::load);
    connect(removeButton, &QPushButton::clicked, this, &CardPicture::remove);
    // Starting with no card shows "Resim Yok" and disables both buttons.
    showCard(std::nullopt);
}

void CardPicture::showCard(std::optional<qint64> id)
{
    card_ = id;
    QByteArray image;
    // The picture is read only when a session exists; without one the card id is still kept and
    // the label shows no picture.
    if (card_ && context_.hasSession())
        ui::guarded(this, [&] { image = StockCardService(context_.session()).picture(*card_); });
    show(image);
    // The buttons follow whether a card is set, not whether it has a picture, so "Resmi Sil" is
    // enabled on a card without one.
    loadButton->setEnabled(card_.has_value());
    removeButton->setEnabled(card_.has_value());
}

void CardPicture::show(const QByteArray& image)
{
    QPixmap pixmap;
    if (!image.isEmpty() && pixmap.loadFromData(image)) {
        // The picture is fitted to 164x164, six pixels under the 170-pixel box, so it stays inside
        // the frame.
        box->setPixmap(pixmap.scaled(box->size() - QSize(6, 6), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        box->setPixmap(QPixmap());
        box->setText(QStringLiteral("Resim Yok"));
    }
}

bool CardPicture::load()
{
    if (!card_) {
        ui::dialogs::message(this, QStringLiteral("Önce Bir Stok Kartı Seçiniz"));
        return false;
    }
    const auto path = ui::dialogs::openFileName(this, QStringLiteral("Resim Seç"),
                                                QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (!path)
        return false;
    QFile file(*path);
    // A file that cannot be opened reads as empty bytes, so it gets the same refusal as a file
    // that is no picture.
    const QByteArray bytes = storablePicture(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    if (bytes.isEmpty()) {
        ui::dialogs::message(this, QStringLiteral("Resim Okunamadı: ") + *path);
        return false;
    }
    const qint64 id = *card_;
    if (!ui::guarded(this, [&] { StockCardService(context_.session()).setPicture(id, bytes); }))
        return false;
    // The stored bytes are shown rather than the file itself, so the label matches what the card
    // now holds.
    show(bytes);
    return true;
}

bool CardPicture::remove()
{
    if (!card_)
        return false;
    if (!ui::dialogs::confirm(this, QStringLiteral("Stok Resmini Silmek İstediğinize Emin misiniz ?")))
        return false;
    const qint64 id = *card_;
    // Empty bytes are the stored value for no picture; on success the label falls back to "Resim
    // Yok".
    if (!ui::guarded(this, [&] { StockCardService(context_.session()).setPicture(id, {}); }))
        return false;
    show({});
    return true;
}

}  // namespace inventory
