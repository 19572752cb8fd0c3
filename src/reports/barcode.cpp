/*
 * Checks barcode data and has zint draw it as vector shapes that a report can scale to its page.
 * encodeBarcode rejects empty data and malformed EAN-13 input, and returns Code 39 data that has
 * characters outside that set as text. Otherwise it encodes with zint, copies the dark rectangles
 * and the human-readable strings into a BarcodeShape, and frees the zint symbol. Failures come
 * back in the shape's error field, not as exceptions.
 */
#include "reports/barcode.h"

#include <zint.h>
#include <QRegularExpression>

namespace reports {

bool code39Encodable(const QString& text)
{
    // An empty string passes this loop, but encodeBarcode rejects empty data before it calls this.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || u == u' ' || u == u'-' ||
                        u == u'.' || u == u'$' || u == u'/' || u == u'+' || u == u'%';
        if (!ok)
            return false;
    }
    return true;
}

BarcodeShape encodeBarcode(BarcodeType type, const QString& data, bool humanReadable)
{
    BarcodeShape shape;
    if (data.isEmpty()) {
        shape.error = QStringLiteral("boş barkod");
        return shape;
    }
    if (type == BarcodeType::Ean13) {
        // zint's EANX would also make EAN-8 or add-on symbols of shorter data.
        static const QRegularExpression digits(QStringLiteral("^\\d{12,13}$"));
        if (!digits.match(data).hasMatch()) {
            shape.error = QStringLiteral("EAN-13 için 12 ya da 13 rakam gerekir");
            return shape;
        }
    }
    // Unlike the other failures, this one sets asText, so the caller can print the data as text.
    if (type == BarcodeType::Code39 && !code39Encodable(data)) {
        shape.error = QStringLiteral("Code 39 küçük harf ve Türkçe harf basamaz, yazı olarak basıldı");
        shape.asText = true;
        return shape;
    }
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol) {
        shape.error = QStringLiteral("zint kullanılamıyor");
        return shape;
    }
    switch (type) {
        case BarcodeType::Code39:
            symbol->symbology = BARCODE_CODE39;
            break;
        case BarcodeType::Code128:
            symbol->symbology = BARCODE_CODE128;
            break;
        case BarcodeType::Ean13:
            symbol->symbology = BARCODE_EANX;
            break;
    }
    // The data is handed over as UTF-8 bytes, so zint is told to read it as Unicode.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = humanReadable ? 1 : 0;
    const QByteArray bytes = data.toUtf8();
    int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // zint codes below ZINT_ERROR are warnings, so encoding goes on and vectors are built. An
    // error from either step ends here with zint's own message.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol, 0);
    if (rc >= ZINT_ERROR) {
        shape.error = QString::fromLatin1(symbol->errtxt);
        ZBarcode_Delete(symbol);
        return shape;
    }
    // Sizes and positions are copied in zint's units. Scaling them to the page is left to the
    // caller.
    const zint_vector* v = symbol->vector;
    shape.size = QSizeF(v->width, v->height);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        if (r->colour != 8)  // white boxes are gaps
            shape.bars.emplace_back(r->x, r->y, r->width, r->height);
    for (const zint_vector_string* s = v->strings; s; s = s->next) {
        BarcodeShape::Text t;
        t.x = s->x;
        t.y = s->y;
        t.size = s->fsize;
        t.width = s->width;
        t.halign = s->halign;
        t.text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        shape.texts.push_back(t);
    }
    // The vector lists belong to the symbol, so everything is copied out before the symbol is
    // deleted.
    ZBarcode_Delete(symbol);
    return shape;
}

}  // namespace reports
