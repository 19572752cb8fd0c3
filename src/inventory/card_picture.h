#pragma once

#include <QByteArray>

class QLabel;

namespace inventory {

// A picture file's bytes as a stock card stores them: a large picture (over
// 1 MB, or over 1024 pixels a side) scaled down and kept as JPEG; empty when
// the bytes are no picture.
QByteArray storablePicture(const QByteArray& file);
// Shows a stored picture in a picture box ("Resim Yok" without one).
void showPicture(QLabel* box, const QByteArray& image);

}  // namespace inventory
