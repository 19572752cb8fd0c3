#pragma once

#include "ui/app_context.h"

#include <QByteArray>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace inventory {

// A picture file's bytes as a stock card stores them: a large picture (over
// 1 MB, or over 1024 pixels a side) scaled down and kept as JPEG; empty when
// the bytes are no picture.
QByteArray storablePicture(const QByteArray& file);

// The picture of a stock card with its "Resim Yükle" and "Resmi Sil" buttons.
class CardPicture : public QWidget {
    Q_OBJECT
public:
    explicit CardPicture(ui::AppContext& context, QWidget* parent = nullptr);

    // The card whose picture is shown (none: no card, the buttons are off).
    void showCard(std::optional<qint64> id);
    bool load();    // "Resim Yükle": asks for a file and stores it
    bool remove();  // "Resmi Sil", after confirmation

    QLabel* box = nullptr;
    QPushButton* loadButton = nullptr;
    QPushButton* removeButton = nullptr;

private:
    void show(const QByteArray& image);

    ui::AppContext& context_;
    std::optional<qint64> card_;
};

}  // namespace inventory
